/*
 * Creates data files in a temporary folder and reads them back through SQLite itself, so that the
 * table definitions, the generated SQL and the stored schema are checked against one another and
 * against a golden text. Schema tests pass the path given to CreateDataFile on to Master, whose
 * rows then go to Dump, Count or a comparison by place. Two tests look at the definitions alone
 * and create no file. The rest cover the currency default, a second creation, file permissions and
 * an unreachable folder.
 */
#include "exchange/datafile/createdatafile.h"
#include "exchange/datafile/datafiledef.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using namespace zd;

namespace {

struct MasterRow {
    QString type;
    QString name;
    QString sql;
};

// The framework builds a new fixture for each test, so each gets its own empty folder and file
// names can't collide between tests. The folder is removed with the fixture.
class DataFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // Opens the file read-only, so that looking at it can't create or alter it. A file that can't
    // be opened or queried gives an empty list, which the callers notice through their counts.
    static QList<MasterRow> Master(const QString& path)
    {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        sqlite3_stmt* stmt = nullptr;
        // The name filter leaves out SQLite's own entries, such as sqlite_sequence for
        // AUTOINCREMENT keys and the automatic indexes behind UNIQUE, which would upset the
        // counts. Ordering by rowid gives the creation order.
        sqlite3_prepare_v2(db.get(),
                           "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY rowid",
                           -1, &stmt, nullptr);
        QList<MasterRow> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            auto text = [stmt](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))); };
            rows.append({text(0), text(1), text(2)});
        }
        // Must come before db goes out of scope, since sqlite3_close refuses to close a connection
        // that still has an open statement.
        sqlite3_finalize(stmt);
        return rows;
    }

    // The layout has to agree with the golden file to the byte: a line such as "-- table Stok",
    // the SQL, then a blank line. The three-argument arg() fills all places in one pass, so a
    // percent sign in the SQL is left as it is.
    static QString Dump(const QList<MasterRow>& rows)
    {
        QString text;
        for (const MasterRow& row : rows)
            text += QStringLiteral("-- %1 %2\n%3\n\n").arg(row.type, row.name, row.sql);
        return text;
    }

    static QString Golden()
    {
        QFile file(QStringLiteral(ZD_DATAFILE_GOLDEN));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZD_DATAFILE_GOLDEN;
        return QString::fromUtf8(file.readAll());
    }

    static int Count(const QList<MasterRow>& rows, const QString& type)
    {
        return int(std::count_if(rows.begin(), rows.end(), [&type](const MasterRow& row) { return row.type == type; }));
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(DataFileTest, RouteFileMatchesTheGoldenSchema)
{
    const QString path = PathOf(QStringLiteral("route.lum"));
    CreateDataFile(path, QStringLiteral("TL"), DataFileContent::TablesAndIndexes);
    const QList<MasterRow> rows = Master(path);
    EXPECT_EQ(Dump(rows).toStdString(), Golden().toStdString());
    EXPECT_EQ(Count(rows, QStringLiteral("table")), 53);
    EXPECT_EQ(Count(rows, QStringLiteral("index")), 14);
}

TEST_F(DataFileTest, SharedFileHasEveryTableAndNoIndex)
{
    const QString path = PathOf(QStringLiteral("Constant.lum"));
    CreateDataFile(path, QStringLiteral("TL"), DataFileContent::Tables);
    const QList<MasterRow> rows = Master(path);
    // Stops the test on a wrong size, because the loop below uses the same index for both lists.
    ASSERT_EQ(rows.size(), 53);
    EXPECT_EQ(Count(rows, QStringLiteral("table")), 53);
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].name, DataFileTables()[i].name) << "creation order at " << i;
}

// Every currency column carries the office program's currency, quoted, and only those columns.
TEST_F(DataFileTest, CurrencyDefaultComesFromTheCaller)
{
    struct Case {
        const char* currency;
        const char* expectedDefault;
    };
    // The expected texts keep their quotes because SQLite reports a default as SQL source. The
    // empty code falls back to TL, and the quote inside O'X is doubled within the literal.
    const Case cases[] = {{"USD", "'USD'"}, {"", "'TL'"}, {"O'X", "'O''X'"}};
    for (const Case& c : cases) {
        // The pointer difference is the case's index, giving cur0.lum, cur1.lum and cur2.lum. Each
        // case needs a new name, as creating over a finished file fails.
        const QString path = PathOf(QStringLiteral("cur%1.lum").arg(&c - cases));
        CreateDataFile(path, QString::fromUtf8(c.currency), DataFileContent::Tables);
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
        int currencyColumns = 0;
        for (const DataFileTable& table : DataFileTables()) {
            sqlite3_stmt* stmt = nullptr;
            const QByteArray sql = "SELECT name, dflt_value FROM pragma_table_info('" + table.name.toUtf8() + "') ORDER BY cid";
            ASSERT_EQ(sqlite3_prepare_v2(db.get(), sql.constData(), -1, &stmt, nullptr), SQLITE_OK);
            int column = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // Rows arrive in cid order, the order of the columns in the file, so a running
                // counter pairs each with its definition.
                const DataFileColumn& def = table.columns[column++];
                const char* dflt = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                if (def.defaultKind == DataFileDefault::Currency) {
                    ++currencyColumns;
                    EXPECT_STREQ(dflt, c.expectedDefault) << qPrintable(table.name) << "." << qPrintable(def.name);
                } else {
                    // A column without a default reports null, which has to be tested before a
                    // std::string is built from it.
                    EXPECT_TRUE(dflt == nullptr || std::string(dflt) != c.expectedDefault)
                        << qPrintable(table.name) << "." << qPrintable(def.name);
                }
            }
            sqlite3_finalize(stmt);
            EXPECT_EQ(column, table.columns.size()) << qPrintable(table.name);
        }
        // The loop takes the kind from the definitions, so a column that lost its Currency kind
        // would still agree with its file. The fixed total catches that.
        EXPECT_EQ(currencyColumns, 28) << c.currency;
    }
}

// Column counts as the file format gives them, plus the columns the handheld also uses.
TEST_F(DataFileTest, TablesHaveTheirColumnCounts)
{
    // In a sum the second number counts columns placed after those of the format: ADRESLER with 3
    // + 2 has its extra ones at positions 3 and 4.
    const std::pair<const char*, int> counts[] = {
        {"AYARLAR", 34}, {"Musteri", 37}, {"TumMusteriler", 38}, {"ADRESLER", 3 + 2}, {"Stok", 27},
        {"TumStoklar", 32}, {"Kuponlar", 17 + 9}, {"BIRIMLEREX", 27}, {"TUMBIRIMLEREX", 27}, {"KUPONBIRIMLEREX", 18},
        {"MUADILKODLAR", 3}, {"SERINO", 5}, {"DEPOLAR", 3}, {"BANKALAR", 3}, {"BANKAKARTLAR", 2}, {"BAYRAKKOD", 2},
        {"HARCAMABILGI", 3}, {"Fatura", 24}, {"FaturaDetay", 26}, {"EskiFatura", 12}, {"EskiFaturaHareket", 15},
        {"EskiSiparis", 11}, {"EskiSiparisSatir", 15 + 2}, {"CariHareket", 10}, {"Tahsilat", 14}, {"NAKIT", 5},
        {"CEK", 16}, {"SENET", 17}, {"VISA", 12}, {"ZIMMET", 26}, {"Ziyaret", 9}, {"ROOT", 5}, {"RAFKONTROL", 12},
        {"INASE", 31}, {"HARCAMA", 5}, {"LOG", 5}, {"SAYIM", 5 + 1}, {"HAREKETBASLIK", 5}, {"HAREKETDETAY", 5},
        {"YUKLEMEBASLIK", 4}, {"YUKLEMEDETAY", 5}, {"Talep", 5}, {"DEPOSEVK", 6}, {"DEPOGONDERBASLIK", 8},
        {"DEPOGONDERDETAY", 6}, {"PROTOKOL", 13}, {"PROTOKOLBASLIK", 7}, {"PROTOKOLCARI", 5}, {"PROTOKOLSTOK", 11},
        {"PROMOSYON", 12}, {"FATURADIZAYN", 97}, {"TAHSILATDIZAYN", 19}, {"GENELDIZAYN", 4}};
    // Keeps this list complete, so that a table can't be left out of it unnoticed.
    ASSERT_EQ(std::size(counts), 53u);
    for (const auto& [name, count] : counts) {
        const DataFileTable* table = FindDataFileTable(QString::fromLatin1(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->columns.size(), count) << name;
    }
}

// Readers that select by position rely on these places.
TEST_F(DataFileTest, ColumnsKeepTheirPositions)
{
    struct Case {
        const char* table;
        const char* column;
        int position;
    };
    // Musteri and TumMusteriler hold BARKOD and OzelKod in opposite order, so both are pinned. The
    // -1 states that FATURADIZAYN has no ID column, and 96 is the last place of its 97.
    const Case cases[] = {
        {"Musteri", "BARKOD", 15}, {"Musteri", "OzelKod", 16}, {"TumMusteriler", "OzelKod", 15},
        {"TumMusteriler", "BARKOD", 16}, {"TumMusteriler", "Grubu", 37},
        {"Kuponlar", "KDVMUHASEBEKODU", 16}, {"Kuponlar", "STOKTIPI", 17}, {"Kuponlar", "OzelKod8", 25},
        {"SAYIM", "ADET", 4}, {"SAYIM", "BARKOD", 5}, {"ADRESLER", "ADRESID", 3}, {"ADRESLER", "GRUBU", 4},
        {"EskiSiparisSatir", "OpsiyonGun", 14}, {"EskiSiparisSatir", "Sevk", 15}, {"EskiSiparisSatir", "DBIND", 16},
        {"FATURADIZAYN", "FATURASATIR", 0}, {"FATURADIZAYN", "ID", -1}, {"FATURADIZAYN", "SERINO", 96}};
    for (const Case& c : cases)
        EXPECT_EQ(FindDataFileTable(QString::fromLatin1(c.table))->IndexOf(QString::fromLatin1(c.column)), c.position)
            << c.table << "." << c.column;
}

TEST_F(DataFileTest, CreatingOverAnExistingFileFailsAndChangesNothing)
{
    const QString path = PathOf(QStringLiteral("twice.lum"));
    CreateDataFile(path, QStringLiteral("TL"), DataFileContent::Tables);
    const QList<MasterRow> before = Master(path);
    try {
        // Currency and content both differ from the first call, so anything written by the second
        // would show in the dump as another default or an added index.
        CreateDataFile(path, QStringLiteral("USD"), DataFileContent::TablesAndIndexes);
        FAIL() << "a second creation must fail";
    } catch (const DataFileError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("already exists"))) << error.what();
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Veri dosyası oluşturulamadı: "))) << error.what();
    }
    EXPECT_EQ(Dump(Master(path)).toStdString(), Dump(before).toStdString());
}

// The file holds the route's customers and prices.
TEST_F(DataFileTest, OnlyTheOwnerMayReadTheFile)
{
    const struct {
        const char* name;
        bool existsEmpty;
    } cases[] = {{"new.lum", false}, {"empty.lum", true}};
    for (const auto& c : cases) {
        const QString path = PathOf(QString::fromLatin1(c.name));
        if (c.existsEmpty) {
            QFile empty(path);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
            // Widens the permissions on purpose, so the test shows that creation narrows those of
            // a file that was already there. An existing file is accepted here because it is
            // empty.
            empty.setPermissions(empty.permissions() | QFile::ReadOther | QFile::ReadGroup);
        }
        CreateDataFile(path, QStringLiteral("TL"), DataFileContent::TablesAndIndexes);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // The mask drops execute bits and Qt's separate flags for the current user, leaving read
        // and write for owner, group and others to compare.
        EXPECT_EQ(QFile::permissions(path) & (others | QFile::ReadOwner | QFile::WriteOwner),
                  QFile::ReadOwner | QFile::WriteOwner)
            << c.name;
        EXPECT_EQ(Count(Master(path), QStringLiteral("table")), DataFileTables().size()) << c.name;
    }
}

// A missing parent folder is not created; the caller gets a DataFileError.
TEST_F(DataFileTest, UnwritablePlaceIsReported)
{
    EXPECT_THROW(CreateDataFile(PathOf(QStringLiteral("missing/folder/x.lum")), QStringLiteral("TL"),
                                DataFileContent::Tables),
                 DataFileError);
}

} // namespace
