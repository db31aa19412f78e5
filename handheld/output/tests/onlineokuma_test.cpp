/*
 * Runs the handheld's online read against a real server on loopback and checks the rows left in
 * the local data file, the status texts and the calls the server saw. Tests put data into the
 * server's file and the local tables, call Oku with the steps they want, then compare rows as
 * text. Where the real read functions can't give the wanted answer, a scripted server takes three
 * of them from TESTCEVAP and logs their arguments into TESTCAGRI. Those tables must exist before
 * such a function is called, and each server start needs the settings row written again with its
 * port.
 */
#include "handheld/output/onlinebilgioku.h"
#include "handheld/output/onlineokuma.h"
#include "handheld/output/onlinesonuc.h"
#include "handheld/output/tests/onlineokumafixture.h"
#include "testsupport/killtest.h"
#include "testsupport/onlinerelay.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zd {
namespace {

using namespace std::chrono_literals;

// A stand-in for a server function that answers what the test put into TESTCEVAP for its
// arguments (or for "*"), fails without one, and logs every call into TESTCAGRI.
void Scripted(sqlite3_context* context, const char* name, int argc, sqlite3_value** argv)
{
    // The arguments joined by commas are both the lookup key and the logged text: a call with 10,
    // -1 and 3 becomes "10,-1,3".
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i]))));
    const QByteArray joined = arguments.join(u',').toUtf8();
    // Log and lookup run on the connection that is executing the calling statement, so no second
    // connection has to wait for its lock.
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* log = nullptr;
    // The call is logged before the answer is looked up, so a call that ends in the error "yok"
    // leaves its row as well.
    sqlite3_prepare_v2(db, "Insert Into TESTCAGRI (FONKSIYON, ARGS) Values (?, ?)", -1, &log, nullptr);
    sqlite3_bind_text(log, 1, name, -1, SQLITE_STATIC);
    sqlite3_bind_text(log, 2, joined.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_step(log);
    sqlite3_finalize(log);
    sqlite3_stmt* answer = nullptr;
    // ARGS = '*' is 0 for an exact match and 1 for the wildcard, so the exact answer sorts first.
    // Only one row is stepped, which makes "*" the fallback when both exist.
    sqlite3_prepare_v2(db, "Select CEVAP From TESTCEVAP Where FONKSIYON = ? And ARGS In (?, '*') Order By ARGS = '*'",
                       -1, &answer, nullptr);
    sqlite3_bind_text(answer, 1, name, -1, SQLITE_STATIC);
    sqlite3_bind_text(answer, 2, joined.constData(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(answer) == SQLITE_ROW)
        sqlite3_result_text(context, reinterpret_cast<const char*>(sqlite3_column_text(answer, 0)), -1,
                            SQLITE_TRANSIENT);
    else
        sqlite3_result_error(context, "yok", -1);
    // Finalized only after the result is set: the column's text lives in this statement, and
    // SQLITE_TRANSIENT has made SQLite copy it by then.
    sqlite3_finalize(answer);
}

// Starts from the real read functions and replaces the call of three of them by name. The rest
// keep working on the server's file, so a scripted test can still use FillServer for them.
TOnlineServerFunctions WithScripted()
{
    TOnlineServerFunctions functions = OnlineReadFunctions();
    for (TOnlineServerFunction& function : functions) {
        // The + turns the lambda into a plain function pointer. It can capture nothing, so each
        // one has to carry its function's name as a literal.
        if (function.name == QLatin1String("ReadFiat"))
            function.call = +[](sqlite3_context* c, int n, sqlite3_value** v) { Scripted(c, "ReadFiat", n, v); };
        if (function.name == QLatin1String("ReadSiparisID"))
            function.call = +[](sqlite3_context* c, int n, sqlite3_value** v) { Scripted(c, "ReadSiparisID", n, v); };
        if (function.name == QLatin1String("ReadSeriNo"))
            function.call = +[](sqlite3_context* c, int n, sqlite3_value** v) { Scripted(c, "ReadSeriNo", n, v); };
    }
    return functions;
}

// Adds the read itself, the scripted server and the collected status texts to the fixture. Each
// call of Oku makes a new client and reader, while the local data file and the server's file last
// for the whole test, so a second read meets the rows of the first.
class OnlineOkumaTest : public OnlineOkumaFixture {
protected:
    void SetUp() override
    {
        // The base starts the server on a port the system picks, so the settings row can only be
        // written afterwards.
        OnlineOkumaFixture::SetUp();
        SetAyarlar(server->Port());
    }

    // The read over a client of its own, through `port` (the server's unless a relay's).
    bool Oku(const COnlineOkumaAdimlari& adimlar, bool netsis = false, quint16 port = 0)
    {
        COnlineIstemci client;
        client.SetTimeouts(1000ms, 2000ms);
        if (!Connect(client, port ? port : server->Port())) {
            // ADD_FAILURE rather than an ASSERT, which can't be used in a function that returns a
            // value.
            ADD_FAILURE() << "no connection";
            return false;
        }
        // The depot is fixed at 3, the default of SetAyarlar and the depot FillServer's matching
        // rows belong to.
        COnlineOkuma okuma(client, LocalDatabase(), netsis, QStringLiteral("3"),
                           [this](const QString& text) { durumlar.append(text); });
        return okuma.Oku(adimlar);
    }

    static COnlineOkumaAdimlari Hepsi() { return {true, true, true, true, true, true}; }

    // The tables go into the server's file, which outlives the restart. The new server has a new
    // port, so the settings row is written again.
    void UseScriptedServer()
    {
        // The integer key numbers the calls as they come, so a query ordered by ID gives them in
        // sequence.
        OnServer(QStringLiteral("Create Table TESTCEVAP (FONKSIYON Text, ARGS Text, CEVAP Text);"
                                "Create Table TESTCAGRI (ID Integer Primary Key, FONKSIYON Text, ARGS Text)"));
        StartServer(WithScripted());
        SetAyarlar(server->Port());
    }
    void Script(const char* function, const QString& arguments, const QString& answer)
    {
        // The three texts are put between quotes as they are, so none of them may contain a single
        // quote.
        OnServer(QStringLiteral("Insert Into TESTCEVAP Values ('%1', '%2', '%3')")
                     .arg(QLatin1String(function), arguments, answer));
    }

    // Status texts in the order the reader reported them, added up over all reads of a test.
    QStringList durumlar;
};

// The server knows customers 1 and 2 only. Their balance is replaced and their Satis and Tahsilat
// go from 7 and 8 to 0, while customer 3 keeps the 5, 7 and 8 that AddMusteri wrote.
TEST_F(OnlineOkumaTest, BalancesComeByDbindAndAnUnknownCustomerKeepsItsValues)
{
    FillServer();
    AddMusteri(QStringLiteral("Ahmet"), QStringLiteral("1"), QStringLiteral("A1"));
    AddMusteri(QStringLiteral("Mehmet"), QStringLiteral("2"), QStringLiteral("B2"));
    AddMusteri(QStringLiteral("Yeni"), QStringLiteral("3"), QStringLiteral("C3"));
    ASSERT_TRUE(Oku({.bakiyeler = true}));
    for (const char* table : {"Musteri", "TumMusteriler"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Rows(QStringLiteral("Select DBIND, Bakiye, Satis, Tahsilat From %1 Order By DBIND").arg(QLatin1String(table))),
                  QStringLiteral("1|100.5|0|0\n2|-20|0|0\n3|5|7|8"));
    }
    // One heading, then each customer's name once, although two tables are updated. The unknown
    // customer is reported too.
    EXPECT_EQ(durumlar, (QStringList{QStringLiteral("Bakiyeler Alınıyor"), QStringLiteral("Ahmet"),
                                     QStringLiteral("Mehmet"), QStringLiteral("Yeni")}));
}

// The local DBINDs 77 and 88 differ from the server's 1 and 10, so values can only arrive if the
// customer and the stock are matched by code.
TEST_F(OnlineOkumaTest, ANetsisOfficeIsAskedByCodesWithTheirQuotesDoubled)
{
    OnServer(QStringLiteral("Insert Into TumMusteriler (DBIND, FirmaKodu, Bakiye) Values ('1', 'O''NEIL', 42);"
                            "Insert Into TumStoklar (DBIND, StokKodu) Values ('10', 'S''10');"
                            "Insert Into DEPOSTOK (STOKDBIND, DEPOID, MIKTAR) Values (10, 3, 6)"));
    AddMusteri(QStringLiteral("O'Neil"), QStringLiteral("77"), QStringLiteral("O'NEIL"));
    AddStok(QStringLiteral("88"), QStringLiteral("S'10"), QStringLiteral("Çay"));
    ExecLocalSQL(QStringLiteral("Update AYARLAR Set VERSION = 'netsis'"));
    EXPECT_TRUE(ReadNetsisFlag());
    // The relay stands between client and server and keeps the requests, so the SQL text can be
    // checked as it was sent.
    test::OnlineRelay relay(server->Port());
    ASSERT_TRUE(Oku({.bakiyeler = true, .envanterler = true}, ReadNetsisFlag(), relay.Port()));
    EXPECT_EQ(Rows(QStringLiteral("Select Bakiye From Musteri Union All Select Bakiye From TumMusteriler")),
              QStringLiteral("42\n42"));
    EXPECT_EQ(Rows(QStringLiteral("Select Yukleme From Stok Union All Select Yukleme From TumStoklar")),
              QStringLiteral("6\n6"));
    const QByteArray requests = relay.Requests(0).join();
    EXPECT_TRUE(requests.contains("Select ReadBakiye('O''NEIL')"));
    EXPECT_TRUE(requests.contains("Select ReadEnvanter('S''10', '3')"));
}

// Depot 3 holds 12.5 of stock 10 and depot 4 holds 99, so 12.5 shows that the depot was respected.
// The server has no stock 11, which keeps its starting 4.
TEST_F(OnlineOkumaTest, InventoriesAreAskedForTheSettingsDepot)
{
    FillServer();
    AddStok(QStringLiteral("10"), QStringLiteral("S10"), QStringLiteral("Çay"));
    AddStok(QStringLiteral("11"), QStringLiteral("S11"), QStringLiteral("Kahve"));
    ASSERT_TRUE(Oku({.envanterler = true}));
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, Yukleme From Stok Union All Select DBIND, Yukleme From TumStoklar")),
              QStringLiteral("10|12.5\n11|4\n10|12.5\n11|4"));
    EXPECT_EQ(durumlar.first(), QStringLiteral("Envanterler Alınıyor"));
}

TEST_F(OnlineOkumaTest, OnlyFourPricesChangeAUnit)
{
    UseScriptedServer();
    struct Case {
        const char* answer;
        const char* prices;
    };
    // Four numbers are needed and a fifth is ignored. Too few, or one that isn't a number, leaves
    // all prices at the 1 to 4 of AddBirim: "10,11,x,13" doesn't even write its first two.
    const Case cases[] = {
        {"10,11,12,13", "10|11|12|13"},
        {"10,11,12,13,14", "10|11|12|13"},
        {"10,11", "1|2|3|4"},
        {"10", "1|2|3|4"},
        {"10,11,x,13", "1|2|3|4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Units and answers are cleared for each case, because the server and both files are
        // shared. An old answer for 501 would otherwise compete with the new one.
        ExecLocalSQL(QStringLiteral("Delete From TumBirimlerEx"));
        ExecLocalSQL(QStringLiteral("Delete From BirimlerEx"));
        OnServer(QStringLiteral("Delete From TESTCEVAP"));
        AddBirim(QStringLiteral("501"), QStringLiteral("10"));
        Script("ReadFiat", QStringLiteral("501"), QString::fromLatin1(c.answer));
        // An answer that can't be used is no failure of the read: Oku returns true in all five
        // cases.
        ASSERT_TRUE(Oku({.fiatlar = true}));
        const QString expected = QString::fromLatin1(c.prices);
        EXPECT_EQ(Rows(QStringLiteral("Select SATISFIYATI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3 From TumBirimlerEx "
                                      "Union All Select SATISFIYATI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3 From "
                                      "BirimlerEx")),
                  expected + u'\n' + expected);
    }
}

// The server has prices for unit 501 only, yet 601 and 602 get them: with the flag set they are
// found through the stock, not through the unit's DBIND.
TEST_F(OnlineOkumaTest, ANetsisOfficesPricesGoToEveryUnitOfTheStock)
{
    FillServer();
    AddStok(QStringLiteral("10"), QStringLiteral("S10"), QStringLiteral("Çay"));
    AddBirim(QStringLiteral("601"), QStringLiteral("10"));
    AddBirim(QStringLiteral("602"), QStringLiteral("10"));
    ASSERT_TRUE(Oku({.fiatlar = true}, true));
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, SATISFIYATI, SATISFIYATI3 From TumBirimlerEx")),
              QStringLiteral("601|10|13\n602|10|13"));
}

// The first read fixes the expected rows and the second must not add to them. Stock type 100
// matters here, since serial numbers aren't read for a stock of type 0.
TEST_F(OnlineOkumaTest, AReadTwiceWritesTransfersOrdersAndSerialNumbersOnce)
{
    FillServer();
    AddStok(QStringLiteral("10"), QStringLiteral("S10"), QStringLiteral("Çay"), 100);
    AddBirim(QStringLiteral("501"), QStringLiteral("10"));
    ASSERT_TRUE(Oku(Hepsi()));
    const QString sevk = Rows(QStringLiteral("Select GONDERENDEPO, STOKID, BIRIMID, MIKTAR, KABULEDILEN From DEPOSEVK"));
    // One of three detail lines comes: 10 pieces from depot 7, not yet accepted. The line with 5
    // of 5 accepted is left out, and so is the transfer to depot 4.
    EXPECT_EQ(sevk, QStringLiteral("7|10|501|10.0|0.0"));
    const QString siparis = Rows(QStringLiteral("Select ID, SiparisNo, MusteriID, Tarih, Tutari, ParaBirimi, Kur, "
                                                "ALTISKONTO1, ALTISKONTO2, SIPARISID, KDV From EskiSiparis"));
    // ID is numbered locally from 1 and SIPARISID keeps the server's number, which may be
    // negative.
    EXPECT_EQ(siparis, QStringLiteral("1||1|01.02.2026|150.25|USD|1.5|1|2|5|18\n2|S-2|2|02.02.2026|40|TL|1|0|0|-2|8"));
    const QString satirlar = Rows(
        QStringLiteral("Select SiparisID, StokNo, Fiati, Miktari, SatirID, Giden, Kalan, Sevkedilen, BirimEx, "
                       "Iskonto1, Iskonto2, OpsiyonGun From EskiSiparisSatir Order By ID"));
    // The first column is the local order ID, 1 or 2, not the server's 5 or -2. NULL discounts and
    // terms arrive as 0.
    EXPECT_EQ(satirlar, QStringLiteral("1|10|2.5|3|3|1|2|0|501|5|0|30\n1|10|4|1|7|0|1|0|501|0|0|0\n"
                                       "1|10|6|2|9|0|2|0|501|1|0|0\n2|10|1|1|1|0|1|0|501|0|0|0"));
    const QString seriler = Rows(QStringLiteral("Select SERINO, STOKDBIND, SATIRDBIND, STOKTA From SERINO"));
    EXPECT_EQ(seriler, QStringLiteral("SN1|10|101|1\nSN2|10|102|1"));

    ASSERT_TRUE(Oku(Hepsi()));
    EXPECT_EQ(Rows(QStringLiteral("Select GONDERENDEPO, STOKID, BIRIMID, MIKTAR, KABULEDILEN From DEPOSEVK")), sevk);
    EXPECT_EQ(Rows(QStringLiteral("Select SiparisNo, MusteriID, SIPARISID From EskiSiparis")),
              QStringLiteral("|1|5\nS-2|2|-2"));
    // Three lines of order 5 and one of order -2; a doubled read would give 8.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From EskiSiparisSatir")), 4);
    EXPECT_EQ(Rows(QStringLiteral("Select SERINO, STOKDBIND, SATIRDBIND, STOKTA From SERINO")), seriler);
}

// Both stocks have 120 serial numbers in depot 3, but only stock 10 is of type 100, so nothing may
// come for stock 11.
TEST_F(OnlineOkumaTest, SerialNumbersComeInPagesOfTheirDepot)
{
    AddStok(QStringLiteral("10"), QStringLiteral("S10"), QStringLiteral("Çay"), 100);
    AddStok(QStringLiteral("11"), QStringLiteral("S11"), QStringLiteral("Kahve"), 0);
    QStringList values;
    for (int line = 1; line <= 120; ++line)
        values.append(QStringLiteral("(%1, 10, 3, 'SN%1'), (%1, 11, 3, 'X%1')").arg(line));
    OnServer(QStringLiteral("Insert Into ONLINESERINO (SATIRID, STOKDBIND, DEPOID, SERINO) Values ") + values.join(u','));
    // SN1 is already there before the read. The total must still be 120, not 121.
    ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, SATIRDBIND) Values ('SN1', 10, 1)"));
    ASSERT_TRUE(Oku({.seriNumaralari = true}));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO Where STOKDBIND = 10")), 120);
    EXPECT_EQ(Count(QStringLiteral("Select Count(Distinct SATIRDBIND) From SERINO")), 120);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO Where STOKDBIND = 11")), 0);
}

// The wildcard gives the same answer whatever position is asked for, so a loop that waited for an
// empty answer would never end. The reader must stop once an answer brings nothing new.
TEST_F(OnlineOkumaTest, AServerRepeatingItselfEndsThePaging)
{
    UseScriptedServer();
    FillServer();
    AddStok(QStringLiteral("10"), QStringLiteral("S10"), QStringLiteral("Çay"), 100);
    Script("ReadSiparisID", QStringLiteral("*"), QStringLiteral("5"));
    Script("ReadSeriNo", QStringLiteral("*"), QStringLiteral("101;SN1;102;SN2"));
    ASSERT_TRUE(Oku({.siparisler = true, .seriNumaralari = true}));
    EXPECT_EQ(Rows(QStringLiteral("Select SIPARISID From EskiSiparis")), QStringLiteral("5"));
    // The first call starts at 0, the second continues after order 5 and gets 5 again, which ends
    // the loop.
    EXPECT_EQ(ServerRows(QStringLiteral("Select ARGS From TESTCAGRI Where FONKSIYON = 'ReadSiparisID' Order By ID")),
              QStringLiteral("0,0\n5,0"));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO")), 2);
    EXPECT_EQ(ServerRows(QStringLiteral("Select ARGS From TESTCAGRI Where FONKSIYON = 'ReadSeriNo' Order By ID")),
              QStringLiteral("10,-1,3\n10,102,3"));
}

} // namespace
} // namespace zd
