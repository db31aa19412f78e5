/*
 * Calls the read functions as SQL over a freshly made server file and compares the one cell that
 * comes back. The fixture makes the file in a temporary folder, opens a connection and registers
 * the functions on it; a test fills the tables through Exec and asks through Call, where an absent
 * answer means that the call failed. The paged functions take the last id already seen and return
 * what follows it, or an end mark once nothing is left.
 */
#include "exchange/datafile/datafiledef.h"
#include "exchange/online/onlinereadfunctions.h"
#include "exchange/online/onlineserverfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace zd {
namespace {

// The server's file with the read functions on a connection of its own, as each session has them.
class OnlineReadFunctionsTest : public ::testing::Test {
protected:
    // The file comes first, since the functions query tables that must already be there.
    void SetUp() override
    {
        EnsureOnlineServerFile(m_folder.path());
        ASSERT_EQ(sqlite3_open(OnlineServerFilePath(m_folder.path()).toUtf8().constData(), &m_db), SQLITE_OK);
        // SQLite ties a registered function to its connection, so another connection would need
        // this loop again.
        for (const TOnlineServerFunction& function : OnlineReadFunctions())
            sqlite3_create_function_v2(m_db, function.name.toUtf8().constData(), function.arguments, SQLITE_UTF8,
                                       nullptr, function.call, nullptr, nullptr, nullptr);
    }
    void TearDown() override { sqlite3_close(m_db); }

    void Exec(const char* sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    }

    // The one cell of the call; none when it failed.
    std::optional<QString> Call(const char* sql)
    {
        // Stays null when preparing fails; the step then gives no row and finalize does nothing,
        // so the answer stays absent.
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        std::optional<QString> answer;
        // An error raised by the function ends the step without a row. A NULL result is still a
        // row and gives a null string, not an absent answer.
        if (sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return answer;
    }

    QTemporaryDir m_folder;
    sqlite3* m_db = nullptr;
};

TEST_F(OnlineReadFunctionsTest, AnswerFromTheOfficesTablesOrFailForWhatTheyDoNotKnow)
{
    // Stock 10 has two units and amounts in depots 3 and 4, while stock 11 has neither.
    Exec("Insert Into TumMusteriler (DBIND, FirmaKodu, Bakiye) Values ('1', 'O''NEIL', 100.5);"
         "Insert Into TumStoklar (DBIND, StokKodu) Values ('10', 'S10'), ('11', 'S11');"
         "Insert Into TumBirimlerEx (DBIND, STOKNO, SATISFIYATI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3) Values "
         "('501', '10', 10, 11.5, 12, 13), ('502', '10', 20, 21, 22, 23);"
         "Insert Into DEPOSTOK (STOKDBIND, DEPOID, MIKTAR) Values (10, 3, 12.5), (10, 4, 2)");
    struct Case {
        const char* sql;
        std::optional<QString> answer;
    };
    // A known stock without a row in a known depot counts as 0, as 11 in depot 3. The unknown
    // stock 12 fails, and so does depot 9, which no row names. ReadFiat('S10') gives the prices of
    // unit 501, not 502, and S11 fails as it has no unit.
    const Case cases[] = {
        {"Select ReadBakiye(1)", QStringLiteral("100.5")},
        {"Select ReadBakiye('O''NEIL')", QStringLiteral("100.5")},
        {"Select ReadBakiye(2)", std::nullopt},
        {"Select ReadBakiye('YOK')", std::nullopt},
        {"Select ReadEnvanter(10, 3)", QStringLiteral("12.5")},
        {"Select ReadEnvanter('S10', '4')", QStringLiteral("2")},
        {"Select ReadEnvanter(11, 3)", QStringLiteral("0")},
        {"Select ReadEnvanter(12, 3)", std::nullopt},
        {"Select ReadEnvanter(10, 9)", std::nullopt},
        {"Select ReadEnvanter('YOK', '3')", std::nullopt},
        {"Select ReadDepoEnvanter(10, 4)", QStringLiteral("2")},
        {"Select ReadDepoEnvanter(10, 5)", std::nullopt},
        {"Select ReadFiat(501)", QStringLiteral("10,11.5,12,13")},
        {"Select ReadFiat('S10')", QStringLiteral("10,11.5,12,13")},
        {"Select ReadFiat(503)", std::nullopt},
        {"Select ReadFiat('S11')", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.sql), c.answer) << c.sql;
}

TEST_F(OnlineReadFunctionsTest, OrdersComeInPagesOfFiftyIdsAndOneLineAtATime)
{
    QStringList values;
    for (int id = 1; id <= 60; ++id)
        values.append(QStringLiteral("(%1, 'N;%1')").arg(id));
    // The negative ids come after the positive ones in the pages. Id 0 appears in none of them,
    // and a bare 0 is the answer when nothing is left.
    values.append(QStringLiteral("(0, 'sıfır'), (-1, 'eksi'), (-3, 'eksi')"));
    Exec(QStringLiteral("Insert Into ONLINESIPARIS (SIPARISID, SiparisNo) Values %1;"
                        "Update ONLINESIPARIS Set MusteriID = 4, Tarih = '01.02.2026', Tutari = 9.5 Where SIPARISID = 7;"
                        "Insert Into ONLINESIPARISSATIR (SIPARISID, SATIRID, StokNo, Fiati) Values (7, 2, 10, 1.5), "
                        "(7, 5, 11, 2), (8, 1, 12, 3)")
             .arg(values.join(u','))
             .toUtf8()
             .constData());
    QStringList first;
    for (int id = 1; id <= 50; ++id)
        first.append(QString::number(id));
    QStringList second;
    for (int id = 51; id <= 60; ++id)
        second.append(QString::number(id));
    second << QStringLiteral("-1") << QStringLiteral("-3");
    // The two arguments are the last positive and the last negative id seen: (50, 0) goes on with
    // 51 to 60, then -1 and -3. The stored number 'N;7' comes back as 'N,7', because a semicolon
    // parts the fields. Lines follow the last line id, so order 7 gives 2, then 5, then 0.
    const struct {
        const char* sql;
        std::optional<QString> answer;
    } cases[] = {
        {"Select ReadSiparisID(0, 0)", first.join(u';')},
        {"Select ReadSiparisID(50, 0)", second.join(u';')},
        {"Select ReadSiparisID(60, -3)", QStringLiteral("0")},
        {"Select ReadSiparis(7)", QStringLiteral("4;01.02.2026;;;N,7;;9.5;;")},
        {"Select ReadSiparis(99)", QStringLiteral("0")},
        {"Select ReadSiparisSatir(7, 0)", QStringLiteral("2;10;;1.5;;;;;;;;")},
        {"Select ReadSiparisSatir(7, 2)", QStringLiteral("5;11;;2;;;;;;;;")},
        {"Select ReadSiparisSatir(7, 5)", QStringLiteral("0")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call(c.sql), c.answer) << c.sql;
}

TEST_F(OnlineReadFunctionsTest, SerialNumbersComeInPagesOfTheirStockAndDepot)
{
    QStringList values;
    for (int line = 1; line <= 55; ++line)
        values.append(QStringLiteral("(%1, 10, 3, 'SN%1')").arg(line));
    // Another depot and another stock, neither of which may turn up in the pages asked for below.
    values.append(QStringLiteral("(56, 10, 4, 'BASKA'), (57, 11, 3, 'DIGER')"));
    Exec(QStringLiteral("Insert Into ONLINESERINO (SATIRID, STOKDBIND, DEPOID, SERINO) Values %1")
             .arg(values.join(u','))
             .toUtf8()
             .constData());
    const std::optional<QString> page = Call("Select ReadSeriNo(10, -1, 3)");
    ASSERT_TRUE(page);
    // Fifty serials of two fields, the line and the number.
    EXPECT_EQ(page->split(u';').size(), 100);
    EXPECT_TRUE(page->startsWith(QStringLiteral("1;SN1;2;SN2;")));
    EXPECT_EQ(Call("Select ReadSeriNo(10, 50, 3)"), QStringLiteral("51;SN51;52;SN52;53;SN53;54;SN54;55;SN55"));
    // The end mark here is -1, unlike the 0 of the orders.
    EXPECT_EQ(Call("Select ReadSeriNo(10, 55, 3)"), QStringLiteral("-1"));
}

TEST(OnlineReadTables, AreInTheServerFileButNotOpenToTheHandheldsStatements)
{
    QTemporaryDir folder;
    EnsureOnlineServerFile(folder.path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(OnlineServerFilePath(folder.path()).toUtf8().constData(), &db), SQLITE_OK);
    for (const DataFileTable& table : OnlineReadTableDefinitions()) {
        SCOPED_TRACE(table.name.toStdString());
        // The functions' own statements read these tables, but they are not on the list of the
        // server's client tables.
        EXPECT_FALSE(IsOnlineServerTable(table.name));
        const QByteArray sql = QStringLiteral("Select * From %1").arg(table.name).toUtf8();
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_column_count(statement), table.columns.size());
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

} // namespace
} // namespace zd
