/*
 * Runs the carry-over from end to end on SQLite files and compares the SQL Server statements as
 * plain text, without a server. The fixture builds a source, a target and a main database in the
 * program folder, points the application options at them and scripts the answers to message boxes.
 * The dialog tests then press OK in code and read the target back. One fixture connection moves
 * from file to file and is closed again before the dialog or a child process works on them. That a
 * target stayed unchanged is shown by comparing text dumps of its rows taken before and after.
 */
#include "admin/carryover/devirtexts.h"
#include "admin/carryover/firmadevir.h"
#include "admin/carryover/firmadevirfrm.h"
#include "admin/carryover/registercarryover.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/formclasses.h"
#include "platform/db/databasename.h"
#include "schema/functions/sqlitefunctions.h"
#include "schema/views/tests/perioddbfixture.h"
#include "testsupport/scriptedpresenter.h"
#include "testsupport/killtest.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <ostream>

// Stands outside the namespaces below because GoogleTest finds it through the namespace of the
// argument, and QString lives in the global one. It makes a failed comparison print readable text.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace zd;

namespace {

const QString kS = QStringLiteral("DONEM2024");
const QString kT = QStringLiteral("DONEM2025");
const char* const kDay = "2024-03-04 00:00:00";

// Two period databases (S with a year's work, T with older cards, openings and orders) and
// the main database "ANA" that knows T as the period "2025" of company "F1".
class CarryOverTest : public PeriodDatabaseTest {
protected:
    // The order matters. The base fixture provides DONEM.db, the connection is closed before that
    // file is copied as S and T, and both are filled before the options are loaded. The connection
    // is closed again at the end of the filling, so the dialog finds the files free.
    void SetUp() override
    {
        RegisterPeriodFunctions();
        PeriodDatabaseTest::SetUp();
        connection.Close();
        for (const QString& name : {kS, kT})
            ASSERT_TRUE(QFile::copy(pathInProgramFolder("DONEM.db"), pathInProgramFolder(name + ".db")));
        On("ANA");
        connection.Execute("CREATE TABLE TBLFIRMALAR (ID INTEGER PRIMARY KEY AUTOINCREMENT, FIRMAKODU TEXT, FIRMAADI TEXT)");
        connection.Execute("CREATE TABLE TBLDONEMLER (ID INTEGER PRIMARY KEY AUTOINCREMENT, FIRMAID INTEGER, "
                           "DONEMADI TEXT, DATABASEADI TEXT)");
        Insert("TBLFIRMALAR", {{"ID", 1}, {"FIRMAKODU", "F1"}, {"FIRMAADI", "Deneme Halı"}});
        Insert("TBLDONEMLER", {{"FIRMAID", 1}, {"DONEMADI", "2024"}, {"DATABASEADI", kS}});
        Insert("TBLDONEMLER", {{"FIRMAID", 1}, {"DONEMADI", "2025"}, {"DATABASEADI", kT}});
        // This period has no database file. FillLists has to leave it out, which the list test
        // checks by expecting just S and T.
        Insert("TBLDONEMLER", {{"FIRMAID", 1}, {"DONEMADI", "2026"}, {"DATABASEADI", "YOKDONEM"}});
        FillSource();
        FillTarget();
        connection.Close();
        // The whole of App() is kept, so TearDown can put it back before m_options is destroyed
        // and no pointer to dead options stays behind.
        m_saved = App();
        {
            TIniReaderWriter ini(OptionsFileName());
            ini.WriteString("SERVER", "DATABASE", "ANA");
            // The ini file stores a number one below the enum value. With another offset the
            // loaded type would not be ssSQLite and the dialog would take its server branch.
            ini.WriteInteger("SERVER", "SERVERTYPE", int(ssSQLite) - 1);
        }
        m_options = std::make_unique<TAppOptions>(scIniFile);
        m_options->SetValue(OptionsFileName());
        m_options->Load();
        App().options = m_options.get();
        m_scope = std::make_unique<ScopedPresenter>(presenter);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the scripted presenter is released first, then the application
        // state returns, and the base fixture cleans up last.
        m_scope.reset();
        App() = m_saved;
        PeriodDatabaseTest::TearDown();
    }

    // The fixture's connection moved onto the database of the name.
    void On(const QString& name)
    {
        // Closed before the settings change, since they take effect on opening. SQLite creates a
        // missing file on opening, which is how the DONEMBOS database of the refusal test comes
        // into being.
        connection.Close();
        connection.Settings().database = pathInProgramFolder(name + ".db");
        connection.Open();
    }

    // The amounts here are the inputs of the figures expected in
    // CarriesTheCompanyIntoTheTargetPeriod, so a change on one side needs the same change on the
    // other.
    void FillSource()
    {
        On(kS);
        Insert("TBLDOVIZLER", {{"KARTNO", 1}, {"SEMBOL", "USD"}});
        Insert("TBLCARI", {{"KARTNO", 1}, {"FIRMAKODU", "TL1"}, {"FIRMAADI", "TL Müşteri"}, {"DOVIZID", 0}, {"DELETED", 0}});
        Insert("TBLCARI", {{"KARTNO", 2}, {"FIRMAKODU", "USD1"}, {"FIRMAADI", "Dolar Müşteri"}, {"DOVIZID", 1}, {"DELETED", 0}});
        // The accounts' closing position from an opening, a sales invoice and a collection each:
        // 1000 + 400 - 149.50 TL, and 60 + 50 - 10 USD worth 1800 + 1500 - 300 TL.
        Insert("TBLDEVIR", {{"MODULID", 1}, {"KARTNO", 1}, {"DEVIR", 1000}, {"TLDEVIR", 1000}, {"DOVIZDEVIR", 1000}, {"PB", 0}, {"KUR", 1}});
        Insert("TBLDEVIR", {{"MODULID", 1}, {"KARTNO", 2}, {"DEVIR", 60}, {"TLDEVIR", 1800}, {"DOVIZDEVIR", 60}, {"PB", 1}, {"KUR", 30}});
        const struct {
            const char* table;
            int kartNo;
            int cariId;
            double tutari;
            double cariDoviz;
        } documents[] = {{"TBLSATFATBASLIK", 2, 1, 400, 400}, {"TBLSATFATBASLIK", 3, 2, 1500, 50},
                         {"TBLCARIGIRIS", 1, 1, 149.5, 149.5}, {"TBLCARIGIRIS", 2, 2, 300, 10}};
        // TUTARI holds the lira amount and CARIDOVIZTUTARI the amount in the account's currency:
        // invoice 3 is 1500 TL and 50 USD. The sales invoices start at KARTNO 2 because the stock
        // movement further down uses number 1 in the same table.
        for (const auto& doc : documents)
            Insert(doc.table, {{"KARTNO", doc.kartNo}, {"CARIID", doc.cariId}, {"TARIH", kDay}, {"KAYITTARIHI", kDay},
                               {"BELGENO", "D" + QString::number(doc.kartNo)}, {"DELETED", 0}, {"TUTARI", doc.tutari},
                               {"CARIDOVIZTUTARI", doc.cariDoviz}, {"KUR", 1}});
        Insert("TBLSTOKLAR", {{"KARTNO", 7}, {"STOKKODU", "S7"}, {"ANABIRIM", 70}, {"DELETED", 0}});
        Insert("TBLSTOKLAR", {{"KARTNO", 8}, {"STOKKODU", "S8"}, {"ANABIRIM", 80}, {"DELETED", 0}});
        Insert("TBLBIRIMLEREX", {{"KARTNO", 70}, {"STOKID", 7}, {"CARPAN", 1}});
        Insert("TBLBIRIMLEREX", {{"KARTNO", 80}, {"STOKID", 8}, {"CARPAN", 1}});
        Insert("TBLDEPOLAR", {{"KARTNO", 2}, {"KOD", "D2"}});
        // Stock 7 receives 30 and gives out 12, both in warehouse 2, so its opening there must be
        // 18. These headers set no TUTARI, and the balance expected of account 1 does not include
        // them.
        Header("TBLALFATBASLIK", 1, 1);
        Line("TBLALFATHAREKET", 1, 7, 70, 30, 2);
        Header("TBLSATFATBASLIK", 1, 1);
        Line("TBLSATFATHAREKET", 1, 7, 70, 12, 2);
        // A count without a warehouse.
        Insert("TBLSAYIM", {{"BIRIMID", 80}, {"MIKTAR", 5}, {"TARIH", kDay}});
        // The bank has an opening of 500 and no movement, so the same 500 must arrive in the
        // target.
        Insert("TBLBANKALAR", {{"ID", 4}, {"BANKAADI", "Banka"}});
        Insert("TBLDEVIR", {{"MODULID", 3}, {"KARTNO", 4}, {"DEVIR", 500}});
        Insert("TBLKASALAR", {{"ID", 1}, {"KASAADI", "Merkez"}});
        Insert("TBLKASALAR", {{"ID", 2}, {"KASAADI", "Şube"}});
        Insert("TBLKASAISLEMLER", {{"ID", 1}, {"ISLEMADI", "Giriş"}, {"TIP", 0}});
        // Till 1 holds two currencies, 100 in currency 0 and 20 in currency 1. They must arrive as
        // two openings and not as one sum of 120.
        for (const auto& [kasa, pb, tutar] : {std::tuple{1, 0, 100.0}, {1, 1, 20.0}, {2, 0, 50.0}})
            Insert("TBLKASAHAREKET", {{"KASA", kasa}, {"PARABIRIMI", pb}, {"TUTAR", tutar}, {"ISLEM", 1}, {"TARIH", kDay}});
        // Carpet master data: a yarn, a quality with one yarn S does not know and no AKTIF.
        Insert("TBLIPLIK", {{"ID", 1}, {"KOD", "Y1"}});
        // The ID 5 is chosen to differ from the 1 the quality gets in the target, so rows that
        // still carried the old ID would show up. JUT 99 matches no yarn, while GEVSEKCOZGU 0
        // means the field was empty from the start, and both must end as 0.
        Insert("TBLKALITELER", {{"ID", 5}, {"KOD", "Q1"}, {"IPLIK", 1}, {"JUT", 99}, {"BERKCOZGU", 1}, {"GEVSEKCOZGU", 0}});
        Insert("TBLEBATLAR", {{"ID", 3}, {"KOD", "E1"}});
        Insert("TBLDESENLER", {{"ID", 4}, {"KOD", "DS1"}});
        Insert("TBLRENKLER", {{"ID", 6}, {"KOD", "R1"}});
        Insert("TBLBARKODKODLAMALAR", {{"ID", 11}, {"KOD", "KAL"}, {"TIP", 1}});
        // The apostrophe and the semicolon would break a statement that quoted the text wrongly or
        // was split at semicolons. KALITE 11 matches the coding KAL and must survive, while EBAT
        // 99 matches no size and must become 0.
        Insert("TBLETIKETTANIMLAR", {{"ID", 2}, {"KOD", "Etiket'1"}, {"ACIKLAMA", "Ana; etiket"}, {"KALITE", 11},
                                     {"EBAT", 99}, {"DIZAYN", "<dizayn/>"}});
        Insert("TBLFIYATLISTELERI", {{"CARIID", 1}, {"KALITEID", 5}, {"FIYAT", 12.5}, {"PB", 0}});
        Insert("TBLHALISEVIYELER", {{"KALITEID", 5}, {"DESENID", 4}, {"EBATID", 3}, {"RENKID", 6}, {"MINIMUM", 1}, {"MAXIMUM", 9}});
        // VESKO is left out on purpose, because the target is expected to hold 0 there and not
        // NULL.
        Insert("TBLMUADILKODLAR", {{"KALITEID", 5}, {"DESENID", 4}, {"EBATID", 3}, {"RENKID", 6}, {"KOD", "M1"}});
        Insert("TBLSEVKIYATSEKILLERI", {{"ID", 3}, {"ACIKLAMA", "Kargo"}});
        Insert("TBLSEVKIYATGONDERIFIYATLARI", {{"GONDERIID", 3}, {"CARIID", 1}, {"FIYAT", 40}});
        // Orders: open, closed, deleted, fully shipped.
        const struct {
            int kartNo;
            int kapandi;
            int deleted;
            double sevk;
        } orders[] = {{21, 0, 0, 2}, {22, 1, 0, 0}, {23, 0, 1, 0}, {24, 0, 0, 5}};
        // Just order 21 qualifies: 2 of its 5 pieces are shipped. Order 22 is closed, 23 is
        // deleted, and 24 has shipped 5 of 5.
        for (const auto& o : orders) {
            Insert("TBLURETIMALSIPBASLIK", {{"KARTNO", o.kartNo}, {"BELGENO", "B00000" + QString::number(o.kartNo)},
                                            {"CARIID", 1}, {"KAPANDI", o.kapandi}, {"DELETED", o.deleted}, {"TARIH", kDay}});
            Insert("TBLURETIMALSIPHAREKET", {{"FATURAID", o.kartNo}, {"KALITEID", 5}, {"EBATID", 3}, {"MIKTARI", 5},
                                             {"SEVKEDILEN", o.sevk}, {"M2", 6}});
        }
        // The open order's shipped line goes with it.
        Insert("TBLURETIMALSIPHAREKET", {{"FATURAID", 21}, {"KALITEID", 5}, {"EBATID", 3}, {"MIKTARI", 1},
                                         {"SEVKEDILEN", 1}, {"M2", 1.5}});
    }

    // These rows must all be gone after a run: the account with its balance and opening of 77, the
    // quality 40 and the two orders. The order numbers also serve the numbering test, where
    // B0000041 counts and BX12 does not.
    void FillTarget()
    {
        On(kT);
        Insert("TBLCARI", {{"KARTNO", 50}, {"FIRMAKODU", "ESKI"}, {"FIRMAADI", "Eski Cari"}, {"BAKIYE", 77}});
        Insert("TBLDEVIR", {{"MODULID", 1}, {"KARTNO", 50}, {"DEVIR", 77}});
        Insert("TBLKALITELER", {{"ID", 40}, {"KOD", "ESKI"}});
        Insert("TBLURETIMALSIPBASLIK", {{"KARTNO", 9}, {"BELGENO", "B0000041"}});
        Insert("TBLURETIMALSIPBASLIK", {{"KARTNO", 10}, {"BELGENO", "BX12"}});
    }

    // Writes a document header with no discounts, in warehouse 2. Its KARTNO is the number that
    // Line takes as faturaId to attach a movement to it.
    void Header(const QString& table, int kartNo, int cariId)
    {
        Insert(table, {{"KARTNO", kartNo}, {"CARIID", cariId}, {"TARIH", kDay}, {"KAYITTARIHI", kDay}, {"BELGENO", "F1"},
                       {"DELETED", 0}, {"ALTISKONTO1Y", 0}, {"ALTISKONTO2Y", 0}, {"DEPOID", 2}});
    }
    // Discount, tax and cost are 0 and the rate is 1, so the quantity and the price are the only
    // figures a caller has to think about.
    void Line(const QString& table, int faturaId, int stokId, int birimId, double miktari, double fiyati)
    {
        Insert(table, {{"FATURAID", faturaId}, {"STOKID", stokId}, {"BIRIMID", birimId}, {"MIKTARI", miktari},
                       {"FIYATI", fiyati}, {"ISKONTOTOPLAMI", 0}, {"KDVTUTARI", 0}, {"MALIYET", 0}, {"KUR", 1},
                       {"DOVIZID", 0}, {"DEPOID", 2}});
    }

    // The rows of a select on the fixture's connection, one line each.
    QString RowsText(const QString& sql)
    {
        QString text;
        for (const QVariantList& row : connection.Fetch(sql).rows) {
            QStringList values;
            // NULL gets its own word, so a column that changes between NULL and an empty text
            // makes two dumps differ.
            for (const QVariant& v : row)
                values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            text += values.join('|') + '\n';
        }
        return text;
    }

    // Every table of the database with every row, as text.
    QString Dump(const QString& name)
    {
        // Sorting by rowid fixes the order of the rows, so equal contents give equal text.
        // Triggers and other schema objects do not enter the dump, just the tables and their rows.
        // The connection is closed before returning, which lets the caller copy, replace or reopen
        // the file.
        On(name);
        QString text;
        for (const QVariantMap& table : Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            const QString t = table.value("name").toString();
            text += "## " + t + "\n" + RowsText("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        }
        connection.Close();
        return text;
    }

    // The rows of a table by ID without the columns given, as text.
    QString TableText(const QString& name, const QString& table, const QStringList& without)
    {
        On(name);
        // The column list is read from the opened database itself. Taking out a name the table
        // does not have changes nothing, so one list of exclusions fits tables of different
        // shapes. The table needs an ID column for the sorting.
        QStringList columns = ColumnsOf(table);
        for (const QString& column : without)
            columns.removeAll(column);
        const QString text = RowsText("SELECT " + columns.join(", ") + " FROM " + table + " ORDER BY ID");
        connection.Close();
        return text;
    }

    // The dialog shown with the source and target chosen.
    std::unique_ptr<TfirmaDevirFrm> Dialog(const QString& kaynak = kS, const QString& hedef = kT)
    {
        auto form = std::make_unique<TfirmaDevirFrm>();
        // Showing the form leads to FormShow, which fills the lists, so the choice can be made
        // only afterwards. A name that is not in the list leaves the box without a choice, because
        // the boxes are not editable.
        form->show();
        form->kaynakDB->setCurrentText(kaynak);
        form->hedefDB->setCurrentText(hedef);
        return form;
    }
    // Runs the dialog's OK with "Evet" to the question; true when it closed with OK.
    bool RunDialog(const QString& kaynak = kS, const QString& hedef = kT)
    {
        // The answer has to be queued before OK, since cmdOKExecute asks its question and finishes
        // the whole run before it returns.
        presenter.QueueAnswer(0);
        auto form = Dialog(kaynak, hedef);
        form->cmdOKExecute();
        return form->result() == QDialog::Accepted;
    }
    QList<QVariantMap> TRows(const QString& sql)
    {
        On(kT);
        QList<QVariantMap> rows = Rows(sql);
        connection.Close();
        return rows;
    }
    QVariant TValue(const QString& sql)
    {
        const QList<QVariantMap> rows = TRows(sql);
        // Meant for a select with one column, as a map orders its values by column name and not by
        // position. No row gives an invalid QVariant, which reads as 0 or as an empty text.
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    // Adds a trigger to T's own schema that fails the statements it matches.
    void FailInTarget(const QString& name, const QString& when)
    {
        On(kT);
        // The second argument carries the timing, the event, the table and an optional WHEN.
        // RAISE(ABORT) makes the matching statement fail with the given text, which the failure
        // test then looks for in the message box.
        connection.Execute(QStringLiteral("CREATE TRIGGER %1 %2 BEGIN SELECT RAISE(ABORT, 'ENJEKTE HATA'); END").arg(name, when));
        connection.Close();
    }

    ScriptedPresenter presenter;

private:
    std::unique_ptr<ScopedPresenter> m_scope;
    std::unique_ptr<TAppOptions> m_options;
    AppServices m_saved;
};

// ---------------------------------------------------------------- SQL Server texts

TEST(CarryOverTexts, SqlServerFormsAreKeptAsText)
{
    // The builder just produces text here, so no connection is needed. The comparisons are exact
    // down to spaces, and a harmless rewording of a statement has to be repeated in the expected
    // text.
    const TMSSQLTable ms;
    const TDevirNames n{"DONEM2024", "DONEM2025", "ZANDRELANA"};
    // IDs are copied as they are, which SQL Server allows only while IDENTITY_INSERT is on. A
    // session can have it on for one table at a time, so it must go off again before the next
    // copy.
    EXPECT_EQ(PlainCopyLines(ms, n, "TBLBANKALAR", {"ID", "KARTNO", "BANKAADI"}),
              QStringList({"SET IDENTITY_INSERT DONEM2025.dbo.TBLBANKALAR ON", "INSERT INTO DONEM2025.dbo.TBLBANKALAR(",
                           "  ID,KARTNO,BANKAADI)", "SELECT", "  ID,KARTNO,BANKAADI", "FROM DONEM2024.dbo.TBLBANKALAR",
                           "SET IDENTITY_INSERT DONEM2025.dbo.TBLBANKALAR OFF"}));
    // TRUNCATE also resets the identity counter, so rows inserted without an ID start again at the
    // seed.
    EXPECT_EQ(ms.EmptyTableText("DONEM2025", "TBLDEVIR"), QStringList{"TRUNCATE TABLE DONEM2025.dbo.TBLDEVIR"});
    EXPECT_EQ(ms.NextPrefixedNumberSQL("DONEM2025.dbo.TBLURETIMALSIPBASLIK", "B"),
              "Select ISNULL(MAX(CAST(ISNULL(RIGHT(ISNULL(BELGENO, 0), LEN(BELGENO) - 1), 0) AS INTEGER)), 0) + 1 AS ID "
              "FROM DONEM2025.dbo.TBLURETIMALSIPBASLIK WHERE BELGENO LIKE 'B%'");
    // The lines form one batch because @KartNo and @BelgeNo live no longer than the batch that
    // declares them. Number 42 is padded to seven digits behind the B, giving B0000042.
    const QStringList batch = OrderBatchText(ms, n, 21, OrderBelgeNo(42)).split('\n');
    ASSERT_EQ(batch.size(), 6);
    EXPECT_EQ(batch[0], "Declare @KartNo Int, @BelgeNo nVarChar(32)");
    EXPECT_EQ(batch[1], "Set @BelgeNo = 'B0000042'");
    EXPECT_EQ(batch[2], "Set @KartNo = (Select ISNULL(MAX(KARTNO), 0) + 1 FROM DONEM2025.dbo.TBLURETIMALSIPBASLIK)");
    // The header's column list and its select list must run in the same order, as INSERT pairs
    // them by position. KARTNO and BELGENO come from the variables and the rest from the source
    // order.
    EXPECT_TRUE(batch[3].startsWith("INSERT INTO DONEM2025.dbo.TBLURETIMALSIPBASLIK (KARTNO, BELGENO, CARIID, TUTARI, "));
    EXPECT_TRUE(batch[3].endsWith("SELECT @KartNo, @BelgeNo, CARIID, TUTARI, ACIKLAMA, TARIH, ISKONTOTIP, ALTISKONTO1Y, "
                                  "ALTISKONTO2Y, ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU, OZELKOD1, OZELKOD2, OZELKOD3, "
                                  "OZELKOD4, OZELKOD5, DOVIZID, KUR, DEPOID, PERSONELID, CARIDOVIZTUTARI, KDV, AY, YIL, "
                                  "DELETED, KAYITTARIHI, VADE, KAPANDI, M2, BARKODID, GONDERISEKLI, TERMINTARIHI, MASRAF, "
                                  "PRIMORANI, SEVKADRESI, FATURANO, NOTLAR, TESLIMATATAHSILAT FROM "
                                  "DONEM2024.dbo.TBLURETIMALSIPBASLIK WHERE KARTNO = 21"));
    EXPECT_TRUE(batch[4].startsWith("INSERT INTO DONEM2025.dbo.TBLURETIMALSIPHAREKET (FATURAID, STOKID, "));
    EXPECT_TRUE(batch[4].endsWith("FROM DONEM2024.dbo.TBLURETIMALSIPHAREKET WHERE FATURAID = 21 ORDER BY ID"));
    EXPECT_EQ(batch[5], "UPDATE DONEM2025.dbo.TBLURETIMALSIPBASLIK SET M2 = (SELECT SUM(H.M2) FROM "
                        "DONEM2025.dbo.TBLURETIMALSIPHAREKET H WHERE H.FATURAID = TBLURETIMALSIPBASLIK.KARTNO)");
    // Four selects are joined: accounts as module 1, stock as 2, banks as 3 and tills as 35. The
    // CASE gives a rate of 1 for a zero balance, where there is nothing to divide by, and a
    // warehouse below 1 counts as warehouse 1.
    EXPECT_EQ(OpeningInsertText(ms, n),
              "INSERT INTO DONEM2025.dbo.TBLDEVIR (MODULID, KARTNO, DEVIR, TLDEVIR, DOVIZDEVIR, PB, KUR, DEPO) "
              "SELECT 1, A.CARIID, A.DEVIR, A.TLDEVIR, A.DEVIR, ISNULL(C.DOVIZID, 0), CASE WHEN A.DEVIR = 0 THEN 1 ELSE "
              + ms.SafeDivide("A.TLDEVIR", "A.DEVIR")
              + " END, 0 FROM (SELECT CARIID, SUM(CARIBORC) - SUM(CARIALACAK) AS DEVIR, SUM(TLBORC) - SUM(TLALACAK) AS "
                "TLDEVIR FROM DONEM2024.dbo.CARIDOKUM GROUP BY CARIID) A LEFT OUTER JOIN DONEM2024.dbo.TBLCARI C ON "
                "C.KARTNO = A.CARIID UNION ALL SELECT 2, X.STOKID, SUM(X.GIREN) - SUM(X.CIKAN), 0, NULL, NULL, NULL, "
                "CASE WHEN X.DEPO < 1 THEN 1 ELSE X.DEPO END FROM (SELECT STOKID, ISNULL(GIRISDEPO, 1) AS DEPO, "
                "SUM(GIREN) AS GIREN, 0 AS CIKAN FROM DONEM2024.dbo.STOKHAREKET GROUP BY STOKID, ISNULL(GIRISDEPO, 1) "
                "UNION ALL SELECT STOKID, ISNULL(CIKISDEPO, 1) AS DEPO, 0 AS GIREN, SUM(CIKAN) AS CIKAN FROM "
                "DONEM2024.dbo.STOKHAREKET GROUP BY STOKID, ISNULL(CIKISDEPO, 1)) X GROUP BY X.STOKID, X.DEPO UNION ALL "
                "SELECT 3, BANKAID, SUM(ISNULL(GIREN, 0)) - SUM(ISNULL(CIKAN, 0)), 0, NULL, NULL, NULL, 0 FROM "
                "DONEM2024.dbo.BANKAHAREKET GROUP BY BANKAID UNION ALL SELECT 35, KASA, SUM(GIREN) - SUM(CIKAN), 0, NULL, "
                "PARABIRIMI, NULL, 0 FROM DONEM2024.dbo.KASAHAREKET GROUP BY KASA, PARABIRIMI");
    // The marker row stores the period's name in KARTNO, which explains why a period whose name is
    // not a year is refused as a target.
    EXPECT_EQ(MarkerInsertText(ms, n), "INSERT INTO DONEM2025.dbo.TBLDEVIR(MODULID, KARTNO) SELECT -99999, DONEMADI from "
                                       "ZANDRELANA.dbo.TBLDONEMLER WHERE DATABASEADI = 'DONEM2025'");
    // The dialog uses this count as the upper end of its progress bar, so a new step has to be
    // added to the texts as well.
    EXPECT_EQ(TFirmaDevir::StepTexts().size(), 46);
}

// ---------------------------------------------------------------- the run on SQLite

TEST_F(CarryOverTest, CarriesTheCompanyIntoTheTargetPeriod)
{
    ASSERT_TRUE(RunDialog());
    // The question is the one box of a successful run. A second box would mean that an error was
    // reported.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_TRUE(presenter.Last().text.contains("DONEM2025 (F1 Deneme Halı, 2025 dönemi)"));

    // The plain copies equal S's, IDs included; T's balances and counters are recomputed.
    for (const TDevirTable& table : DevirPlainTables()) {
        SCOPED_TRACE(table.table.toStdString());
        // These columns are left out on both sides because the source rows were inserted without
        // them, while the run works them out anew from the carried openings.
        const QStringList recomputed = {"BAKIYE", "TLBAKIYE", "GIREN", "CIKAN"};
        EXPECT_EQ(TableText(kT, table.table, recomputed), TableText(kS, table.table, recomputed));
    }
    // Guards the loop above, where two empty tables would also compare as equal.
    EXPECT_FALSE(TableText(kT, "TBLCARI", {}).isEmpty());

    // The quality re-linked by code: the yarn T lacks gives 0, AKTIF NULL 1.
    const QList<QVariantMap> kalite = TRows("SELECT * FROM TBLKALITELER");
    ASSERT_EQ(kalite.size(), 1);
    // The old quality with ID 40 is gone and the numbering starts at 1 again, so source ID 5
    // becomes 1.
    EXPECT_EQ(kalite[0]["ID"].toInt(), 1);
    EXPECT_EQ(kalite[0]["IPLIK"].toInt(), 1);
    EXPECT_EQ(kalite[0]["JUT"].toInt(), 0);
    EXPECT_EQ(kalite[0]["GEVSEKCOZGU"].toInt(), 0);
    EXPECT_EQ(kalite[0]["AKTIF"].toInt(), 1);
    const QList<QVariantMap> etiket = TRows("SELECT * FROM TBLETIKETTANIMLAR");
    ASSERT_EQ(etiket.size(), 1);
    EXPECT_EQ(etiket[0]["KOD"].toString(), "Etiket'1");
    EXPECT_EQ(etiket[0]["KALITE"].toInt(), 11);
    EXPECT_EQ(etiket[0]["EBAT"].toInt(), 0);
    EXPECT_EQ(etiket[0]["DIZAYN"].toString(), "<dizayn/>");
    // References to the quality have to follow it from 5 to 1. Design 4, size 3 and colour 6 keep
    // their numbers, which gives 1/4/3/6 in the stock levels.
    EXPECT_EQ(TValue("SELECT KALITEID FROM TBLFIYATLISTELERI").toInt(), 1);
    EXPECT_EQ(TValue("SELECT KALITEID || '/' || DESENID || '/' || EBATID || '/' || RENKID FROM TBLHALISEVIYELER").toString(), "1/4/3/6");
    EXPECT_EQ(TValue("SELECT KALITEID || '/' || VESKO || '/' || KOD FROM TBLMUADILKODLAR").toString(), "1/0/M1");
    EXPECT_EQ(TValue("SELECT GONDERIID FROM TBLSEVKIYATGONDERIFIYATLARI").toInt(), 3);

    // Only the open order, with all its lines, under the next numbers of the emptied table.
    const QList<QVariantMap> orders = TRows("SELECT KARTNO, BELGENO, M2 FROM TBLURETIMALSIPBASLIK");
    ASSERT_EQ(orders.size(), 1);
    // Order 21 becomes number 1 with the document number B0000001, and not 42, because the
    // target's older orders are removed before the next number is taken. Its area is 6 + 1.5 = 7.5
    // from the two lines.
    EXPECT_EQ(orders[0]["KARTNO"].toInt(), 1);
    EXPECT_EQ(orders[0]["BELGENO"].toString(), "B0000001");
    EXPECT_DOUBLE_EQ(orders[0]["M2"].toDouble(), 7.5);
    EXPECT_EQ(TValue("SELECT COUNT(*) FROM TBLURETIMALSIPHAREKET WHERE FATURAID = 1").toInt(), 2);
    EXPECT_EQ(TValue("SELECT COUNT(*) FROM TBLURETIMALSIPHAREKET").toInt(), 2);

    // The openings.
    const QList<QVariantMap> cari = TRows("SELECT * FROM TBLDEVIR WHERE MODULID = 1 ORDER BY KARTNO");
    ASSERT_EQ(cari.size(), 2);
    for (const char* column : {"DEVIR", "TLDEVIR", "DOVIZDEVIR"})
        EXPECT_DOUBLE_EQ(cari[0][column].toDouble(), 1250.5) << column;
    EXPECT_EQ(cari[0]["PB"].toInt(), 0);
    EXPECT_DOUBLE_EQ(cari[0]["KUR"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(cari[1]["DEVIR"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(cari[1]["DOVIZDEVIR"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(cari[1]["TLDEVIR"].toDouble(), 3000);
    EXPECT_EQ(cari[1]["PB"].toInt(), 1);
    // The rate is derived from the two balances, 3000 TL / 100 USD = 30, and not copied from a
    // document.
    EXPECT_DOUBLE_EQ(cari[1]["KUR"].toDouble(), 30);
    EXPECT_DOUBLE_EQ(TValue("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 1").toDouble(), 1250.5);
    EXPECT_DOUBLE_EQ(TValue("SELECT TLBAKIYE FROM TBLCARI WHERE KARTNO = 2").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(TValue("SELECT DEVIR FROM TBLDEVIR WHERE MODULID = 2 AND KARTNO = 7 AND DEPO = 2").toDouble(), 18);
    // The count of 5 named no warehouse, so it must turn up in warehouse 1.
    EXPECT_DOUBLE_EQ(TValue("SELECT SUM(DEVIR) FROM TBLDEVIR WHERE MODULID = 2 AND KARTNO = 8 AND DEPO = 1").toDouble(), 5);
    EXPECT_DOUBLE_EQ(TValue("SELECT GIREN - CIKAN FROM TBLSTOKLAR WHERE KARTNO = 7").toDouble(), 18);
    EXPECT_DOUBLE_EQ(TValue("SELECT DEVIR FROM TBLDEVIR WHERE MODULID = 3 AND KARTNO = 4").toDouble(), 500);
    const QList<QVariantMap> kasa = TRows("SELECT PB, DEVIR FROM TBLDEVIR WHERE MODULID = 35 AND KARTNO = 1 ORDER BY PB");
    ASSERT_EQ(kasa.size(), 2);
    EXPECT_DOUBLE_EQ(kasa[0]["DEVIR"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(kasa[1]["DEVIR"].toDouble(), 20);
    // Exactly one marker row may exist, and its KARTNO is the year taken from the period's name.
    EXPECT_EQ(TValue("SELECT COUNT(*) || '/' || MAX(KARTNO) FROM TBLDEVIR WHERE MODULID = -99999").toString(), "1/2025");

    // T's statement shows each carried balance once, on its side, dated 1 January 2025.
    const QList<QVariantMap> dokum = TRows("SELECT CARIID, BORC, ALACAK, TLBORC, TARIH FROM CARIDOKUM ORDER BY CARIID");
    ASSERT_EQ(dokum.size(), 2);
    EXPECT_DOUBLE_EQ(dokum[0]["BORC"].toDouble(), 1250.5);
    EXPECT_DOUBLE_EQ(dokum[0]["ALACAK"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(dokum[1]["BORC"].toDouble(), 100);
    EXPECT_DOUBLE_EQ(dokum[1]["TLBORC"].toDouble(), 3000);
    EXPECT_TRUE(dokum[0]["TARIH"].toString().startsWith("2025-01-01"));
}

// Works because a run empties the tables it fills and numbering starts over. Rows left from the
// first run, or IDs that went on counting, would make the two dumps differ.
TEST_F(CarryOverTest, ASecondRunGivesTheSameTarget)
{
    ASSERT_TRUE(RunDialog());
    const QString first = Dump(kT);
    ASSERT_TRUE(RunDialog());
    EXPECT_EQ(Dump(kT), first);
}

TEST_F(CarryOverTest, AFailureAtAnyStepLeavesTheTargetAsItWas)
{
    // The cases break the run at points from the early copies to the last marker. The WHEN
    // conditions let earlier work pass: ordinary openings go in until the row with -99999 comes,
    // and accounts may be updated until a balance other than 0 is written.
    const struct {
        const char* name;
        std::function<void()> inject;
        const char* step;
        const char* message;  // the server's, or ours
    } cases[] = {
        {"column missing in the target",
         [this] {
             On(kT);
             connection.Execute("ALTER TABLE TBLBAYRAKKODLARI DROP COLUMN BIRIMADI");
             connection.Close();
         },
         "Bayrak Kodları Transfer Ediliyor", "TBLBAYRAKKODLARI tablosunda BIRIMADI kolonu yok"},
        {"table missing at the 20th copy",
         [this] {
             On(kT);
             connection.Execute("DROP TABLE TBLBARKODKODLAMALAR");
             connection.Close();
         },
         "Operasyonlar Bilgileri Transfer Ediliyor", "no such table"},
        {"failing order insert", [this] { FailInTarget("F_SIP", "BEFORE INSERT ON TBLURETIMALSIPBASLIK"); },
         "Halı Siparişleri Transfer Ediliyor", "ENJEKTE HATA"},
        {"failing recomputation", [this] { FailInTarget("F_CARI", "BEFORE UPDATE ON TBLCARI WHEN NEW.BAKIYE <> 0"); },
         "Bakiyeler Yeniden Hesaplanıyor", "ENJEKTE HATA"},
        {"failing marker", [this] { FailInTarget("F_DONEM", "BEFORE INSERT ON TBLDEVIR WHEN NEW.MODULID = -99999"); },
         "Dönem Bilgisi Yazılıyor", "ENJEKTE HATA"},
    };
    const QString target = pathInProgramFolder(kT + ".db");
    const QString pristine = pathInProgramFolder("PRISTINE.db");
    ASSERT_TRUE(QFile::copy(target, pristine));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QFile::copy does not overwrite, so the target of the previous case is removed first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(pristine, target));
        c.inject();
        // Taken after the injection, because dropping a column or a table changes the dump by
        // itself.
        const QString before = Dump(kT);
        presenter.QueueAnswer(0);
        auto form = Dialog();
        form->cmdOKExecute();
        EXPECT_NE(form->result(), QDialog::Accepted);
        EXPECT_TRUE(form->okButton->isEnabled());
        EXPECT_EQ(presenter.Last().instruction, "Hata");
        // The heading of the box names the step that was running, which proves that the run got as
        // far as the case intends.
        EXPECT_EQ(presenter.Last().remark, QString::fromUtf8(c.step));
        EXPECT_TRUE(presenter.Last().text.contains(QString::fromUtf8(c.message))) << presenter.Last().text.toStdString();
        EXPECT_TRUE(presenter.Last().text.contains("kalmıştır")) << presenter.Last().text.toStdString();
        // Destroying the form closes its connection, so the dump reads what is really left in the
        // file and not the state of an open transaction.
        form.reset();
        EXPECT_EQ(Dump(kT), before);
    }
}

// Not a test of its own but the body of the child process. The DISABLED_ prefix keeps it out of
// normal runs, and the kill test below starts it by its full name.
TEST(CarryOverKillChild, DISABLED_Run)
{
    ASSERT_TRUE(zd::test::IsKillChild());
    // Registration does not cross a process border, so the child has to repeat what SetUp did in
    // the parent.
    RegisterPeriodFunctions();
    const TDevirNames names{kS, kT, "ANA"};
    Connection conn;
    OpenDevirConnection(conn, names);
    // Installed after the connection is opened, so the counted points belong to the run and not to
    // the opening.
    zd::test::KillAtStatements(conn.SqliteHandle());
    const TSQLiteTable d;
    TFirmaDevir(conn, d, names).Run();
}

// Killed at any statement of the run, as a power cut would, T opens as it was before the
// run or as the whole run left it.
TEST_F(CarryOverTest, AKilledRunLeavesTheTargetAsItWasOrCarriedOver)
{
    const QString child = QStringLiteral("CarryOverKillChild.DISABLED_Run");
    const QString target = pathInProgramFolder(kT + ".db");
    const QString pristine = pathInProgramFolder("PRISTINE.db");
    ASSERT_TRUE(QFile::copy(target, pristine));
    // The -wal and -shm files go too. SQLite would otherwise find the journal of a killed run
    // beside a fresh copy of the target.
    const auto restore = [&] {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(target + suffix);
        ASSERT_TRUE(QFile::copy(pristine, target));
    };
    const QString before = Dump(kT);
    // Kill point 0 lets the child run to its end. That run supplies the number of points passed
    // and the finished target that the later dumps are compared with.
    const zd::test::KillChildResult counted = zd::test::RunKillChild(child, 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    const QString after = Dump(kT);
    // If both dumps were equal, the comparison in the loop would pass whatever the run did.
    ASSERT_NE(after, before);
    int untouched = 0;
    for (int at : zd::test::SpreadKillPoints(counted.pointsPassed, 25)) {
        SCOPED_TRACE(at);
        restore();
        const zd::test::KillChildResult r = zd::test::RunKillChild(child, at, programFolder());
        ASSERT_TRUE(r.killed) << r.output.toStdString();
        // Opening the file for the dump gives SQLite the chance to roll back or finish what the
        // killed process left in its journal.
        const QString left = Dump(kT);
        EXPECT_TRUE(left == before || left == after);
        untouched += left == before;
    }
    // With about 25 points spread over the run, more than 20 must leave the old state. This shows
    // that the changes become visible together near the end and not step by step.
    EXPECT_GT(untouched, 20);
}

TEST_F(CarryOverTest, RefusalsWriteNothing)
{
    On("ANA");
    Insert("TBLDONEMLER", {{"FIRMAID", 1}, {"DONEMADI", "Yeni Dönem"}, {"DATABASEADI", "DONEMYIL"}});
    connection.Close();
    // The same contents as T under a period called "Yeni Dönem", so the name of the period is what
    // gets this target refused.
    ASSERT_TRUE(QFile::copy(pathInProgramFolder(kT + ".db"), pathInProgramFolder("DONEMYIL.db")));
    On("DONEMBOS");
    // A single table makes DONEMBOS a valid SQLite file that still is not a period database.
    connection.Execute("CREATE TABLE TBLCARI (ID INTEGER)");
    connection.Close();
    const QString before = Dump(kT);
    const struct {
        const char* name;
        QString kaynak;
        QString hedef;
        bool answered;  // the question comes, "Hayır" is pressed
        const char* remark;
        const char* text;
    } cases[] = {
        {"same source and target", kS, kS, false, "Firma Kendi Üzerine Devredilemez", ""},
        {"none chosen", QString(), QString(), false, "Firma Kendi Üzerine Devredilemez", ""},
        {"no to the question", kS, kT, true, "", ""},
        {"main database as target", kS, "ANA", false, "Firma Devir", "Ana veritabanı (ANA) hedef firma olamaz"},
        {"period name no year", kS, "DONEMYIL", false, "Firma Devir", "\"Yeni Dönem\" bir yıl değil"},
        {"no period database", kS, "DONEMBOS", false, "Firma Devir", "DONEMBOS bir dönem veritabanı değil"},
        {"name outside the rule", "DONEM2024\" AS X; --", kT, false, "Firma Devir", "Geçersiz veritabanı adı"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype shown = presenter.Shown().size();
        // Button 1 is the "Hayır" of the question. The other cases queue nothing, because they
        // must end before a question is asked.
        if (c.answered)
            presenter.QueueAnswer(1);
        auto form = Dialog(c.kaynak, c.hedef);
        // Names the lists do not offer, as another server's catalogue could.
        for (const auto& [list, name] : {std::pair{form->kaynakDB, c.kaynak}, {form->hedefDB, c.hedef}})
            if (!name.isEmpty() && list->findText(name) < 0) {
                list->addItem(name);
                list->setCurrentText(name);
            }
        form->cmdOKExecute();
        EXPECT_NE(form->result(), QDialog::Accepted);
        // One box per case: either the question or a single error, never an error followed by a
        // question.
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        if (c.answered) {
            EXPECT_EQ(presenter.Last().buttons.size(), 2);
        } else {
            EXPECT_EQ(presenter.Last().instruction, "Hata");
            EXPECT_EQ(presenter.Last().remark, QString::fromUtf8(c.remark));
            EXPECT_TRUE(presenter.Last().text.contains(QString::fromUtf8(c.text))) << presenter.Last().text.toStdString();
        }
        // The label is shown just before the run starts, so a hidden label proves that no step was
        // reached.
        EXPECT_TRUE(form->StatusLabel->isHidden());
    }
    EXPECT_EQ(Dump(kT), before);
}

TEST_F(CarryOverTest, NextOrderNumberSkipsNumbersWithOtherCharacters)
{
    const TSQLiteTable lite;
    On(kT);
    // B0000041 and BX12 stand in T: the next is 42, "BX12" is no number of the series.
    EXPECT_EQ(Value(lite.NextPrefixedNumberSQL("TBLURETIMALSIPBASLIK", "B")).toInt(), 42);
    // With no order left the series starts at 1, the number a run relies on after it has emptied
    // the table.
    connection.Execute("DELETE FROM TBLURETIMALSIPBASLIK");
    EXPECT_EQ(Value(lite.NextPrefixedNumberSQL("TBLURETIMALSIPBASLIK", "B")).toInt(), 1);
    connection.Close();
}

TEST_F(CarryOverTest, ListsHoldThePeriodsWhoseFilesExist)
{
    RegisterCarryOverForms();
    // Created without a parent, so the unique_ptr is the sole owner.
    const std::unique_ptr<QWidget> registered(CreateFormOfClass("TfirmaDevirFrm", nullptr));
    EXPECT_NE(qobject_cast<TfirmaDevirFrm*>(registered.get()), nullptr);
    auto form = Dialog();
    QStringList items;
    for (int i = 0; i < form->kaynakDB->count(); ++i)
        items << form->kaynakDB->itemText(i);
    // The order comes from the ORDER BY in FillLists. YOKDONEM is missing for want of a file, and
    // ANA because it is not entered as a period.
    EXPECT_EQ(items, QStringList({kS, kT}));
    EXPECT_EQ(form->hedefDB->count(), 2);
    EXPECT_EQ(form->windowTitle(), "Firma Devir");
    EXPECT_EQ(form->HeaderImageIndex(), 315);
}

TEST_F(CarryOverTest, ScreenshotDuringARun)
{
    presenter.QueueAnswer(0);
    auto form = Dialog();
    bool taken = false;
    QStringList steps;
    // The handler runs inside setValue, in the middle of the carry-over, so it sees the dialog as
    // a user would at that step. Value 0 is the reset before the first step and carries no step
    // text.
    QObject::connect(form->ProgressBar, &QProgressBar::valueChanged, form.get(), [&](int value) {
        if (value == 0)
            return;
        steps << form->StatusLabel->text();
        if (!taken && form->StatusLabel->text() == "Cari Kartlar Transfer Ediliyor") {
            taken = true;
            EXPECT_FALSE(form->okButton->isEnabled());
            EXPECT_FALSE(form->cancelButton->isEnabled());
            // The account cards are the eighth step. Another step placed before them moves this
            // number.
            EXPECT_EQ(value, 8);
            SaveScreenshot(*form, "firmadevir");
        }
    });
    form->cmdOKExecute();
    EXPECT_TRUE(taken);
    // The texts must arrive once each and in the declared order, so a step that is skipped,
    // repeated or reported out of turn fails here.
    EXPECT_EQ(steps, TFirmaDevir::StepTexts());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

}  // namespace
