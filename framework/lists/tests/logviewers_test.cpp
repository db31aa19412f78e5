/*
 * Checks the two log windows and the SQL text behind them. The fixture fills a period database
 * with log entries and the records they point to, and a separate main database with the users,
 * because the windows take user names from there. The window tests set the module, and for one
 * record its number, before show() and then read the rows of logQ. The last test needs no
 * database: it compares the statements written for SQL Server as text.
 */
#include "framework/forms/tests/formfixture.h"

#include "framework/commands/stdconst.h"
#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/lists/logstatements.h"
#include "framework/lists/logviewers.h"
#include "framework/lists/registerlists.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/databasename.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/screenshot.h"

#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Given both to the options and to SqliteDatabaseFile(), so that the windows read the same file
// the fixture fills.
const QString kMainDatabase = QStringLiteral("ZANDREL");

class LogViewersTest : public FormRootTest {
protected:
    void SetUp() override
    {
        FormRootTest::SetUp();
        RegisterLists();
        main->Options().SetDatabase(kMainDatabase);
        CreateTables(Conn(), schema::PeriodTables());
        // A second connection, used only to create and fill the main database; it is closed before
        // a window opens.
        Connection mainDb;
        mainDb.Settings().driver = DbDriver::SQLite;
        mainDb.Settings().database = SqliteDatabaseFile(kMainDatabase);
        CreateTables(mainDb, schema::MainDatabaseTables());
        // User 1 is the only one here, so entries logged by user 2 must show an empty name.
        mainDb.Execute(QStringLiteral("INSERT INTO TBLKULLANICILAR(ID, USERNAME, FULLNAME) VALUES(1, 'ali', 'Ali Veli')"));
        mainDb.Close();
        // The period's own user table is not the one shown: user 2 was deleted from the main database.
        Conn().Execute(QStringLiteral("INSERT INTO TBLKULLANICILAR(ID, USERNAME, FULLNAME) VALUES(2, 'eski', 'Eski Kullanıcı')"));
        // One record for each module that gets a description below. The numbers 7, 8, 5 and 9
        // return as the last argument of the Log() calls, and cash movement 5 points to operation
        // 2, which supplies "Tahsilat".
        for (const char* sql : {
                 "INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI) VALUES(7, 'C7', 'Ada', 'Ada Ltd')",
                 "INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU) VALUES(8, 'S8')",
                 "INSERT INTO TBLKASAISLEMLER(ID, ISLEMADI) VALUES(2, 'Tahsilat')",
                 "INSERT INTO TBLKASAHAREKET(ID, ISLEM, ACIKLAMA) VALUES(5, 2, 'Fiş 5')",
                 "INSERT INTO TBLSATFATBASLIK(KARTNO, BELGENO) VALUES(9, 'F-9')",
             })
            Conn().Execute(QString::fromUtf8(sql));
        // The arguments are user, time, module, operation and record number. Operations 1, 2 and 3
        // are added, changed and deleted. The last entry belongs to module 70, for which no
        // description is expected.
        Log(1, "2026-03-02 09:15:00", 1, 1, 7);
        Log(2, "2026-03-02 10:00:05", 1, 2, 7);
        Log(1, "2026-03-03 11:30:00", 1, 3, 7);
        Log(1, "2026-03-01 08:00:00", 2, 1, 8);
        Log(1, "2026-03-04 08:00:00", 35, 1, 5);
        Log(1, "2026-03-04 09:00:00", 12, 2, 9);
        Log(1, "2026-03-04 10:00:00", 70, 1, 1);
    }
    void TearDown() override
    {
        // The hooks are shared by the whole program and outlive the fixture, so they are emptied
        // here, or a later test would still find them set.
        MainHooks() = MainWindowHooks();
        FormRootTest::TearDown();
    }
    Connection& Conn() { return main->DataMod()->conn(); }
    // Adds one log entry. Each arg() call fills the lowest-numbered marker left, so the calls have
    // to follow the order %1 to %5.
    void Log(int user, const char* when, int modul, int islem, int kayit)
    {
        Conn().Execute(QStringLiteral("INSERT INTO TBLLOG(USERID, TARIH, MODUL, ISLEM, KAYITNO) VALUES(%1, '%2', %3, %4, %5)")
                           .arg(user).arg(QString::fromLatin1(when)).arg(modul).arg(islem).arg(kayit));
    }
    // Reads the whole result as text, with the columns in the order of the given fields. It starts
    // with First(), so the query may stand on any row, and it leaves the query at its end.
    static QList<QStringList> Rows(TQuery& q, const QStringList& fields)
    {
        QList<QStringList> rows;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList row;
            for (const QString& field : fields)
                row << q.FieldByName(field).AsString();
            rows << row;
        }
        return rows;
    }
};

TEST_F(LogViewersTest, ModuleHistoryNamesEveryOperationUserAndRecord)
{
    TislemLogFrm form(main.get());
    // Set before show(), because the list is already filled when the window is open.
    form.FModulID = 1;
    form.show();
    const QStringList fields{"TARIH", "SAAT", "FULLNAME", "MODULADI", "ISLEM", "ACIKLAMA"};
    // One stored TARIH is split into a date and a time column. The second entry is by user 2, who
    // is missing from the main database, so the name is empty but the row stays. Four backslashes
    // in the source are two in the text, the separator between code, name and title.
    const QList<QStringList> expected = {
        {"02.03.2026", "09:15:00", "Ali Veli", ModulAdi(1), "KAYIT EKLEDİ", "C7\\\\Ada\\\\Ada Ltd"},
        {"02.03.2026", "10:00:05", "", ModulAdi(1), "KAYDI DEĞİŞTİRDİ", "C7\\\\Ada\\\\Ada Ltd"},
        {"03.03.2026", "11:30:00", "Ali Veli", ModulAdi(1), "KAYDI SİLDİ", "C7\\\\Ada\\\\Ada Ltd"},
    };
    EXPECT_EQ(Rows(*form.logQ, fields), expected);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("İşlem Geçmişleri"));
    EXPECT_EQ(form.myPanel->Header(), QStringLiteral("İşlemler Geçmişi"));
    EXPECT_FALSE(form.cancelButton->isVisible());
}

TEST_F(LogViewersTest, EveryModuleWithItsDescription)
{
    // FModulID keeps its initial value, with which the window lists all modules.
    TislemLogFrm form(main.get());
    form.show();
    // Keyed by module, so the three entries of module 1 fall together and the order of the rows
    // doesn't matter.
    QMap<int, QString> descriptions;
    for (const QStringList& row : Rows(*form.logQ, {"MODUL", "ACIKLAMA"}))
        descriptions[row[0].toInt()] = row[1];
    // The description is built differently for each module: an invoice shows only its number, a
    // cash movement its operation and text. The stock card was given only a code, which appears in
    // both parts. Module 70 yields an empty text, not a missing row.
    const QMap<int, QString> expected = {
        {1, "C7\\\\Ada\\\\Ada Ltd"}, {2, "S8\\\\S8"}, {12, "F-9"}, {35, "Tahsilat\\\\Fiş 5"}, {70, ""}};
    EXPECT_EQ(descriptions, expected);
    SaveScreenshot(form, QStringLiteral("islemlog"));
}

TEST_F(LogViewersTest, RecordHistoryKnowsOnlyAddedAndChanged)
{
    TlogViewForm form(main.get());
    // This window shows a single record, so it needs the module and the record number together.
    form.FModulID = 1;
    form.FKartNo = 7;
    form.show();
    // The third entry is a deletion. The CASE of this statement names only operations 1 and 2, so
    // the row is listed with an empty operation.
    const QList<QStringList> expected = {
        {"Ali Veli", "KAYIT EKLEDİ"}, {"", "KAYDI DEĞİŞTİRDİ"}, {"Ali Veli", ""}};
    EXPECT_EQ(Rows(*form.logQ, {"FULLNAME", "ISLEM"}), expected);
    EXPECT_EQ(form.myPanel->Remark(), ModulAdi(1) + QStringLiteral(" için işlem geçmişi"));
}

TEST_F(LogViewersTest, TheHooksOpenTheViewers)
{
    QStringList run;
    // The presenter finds the handler by the dialog's object name, which is what makes the cast to
    // the form type valid.
    presenter.OnDialog(QStringLiteral("islemLogFrm"), [&](QDialog& d) {
        run << QString::number(static_cast<TislemLogFrm&>(d).FModulID);
        return 1;
    });
    presenter.OnDialog(QStringLiteral("logViewForm"), [&](QDialog& d) {
        auto& form = static_cast<TlogViewForm&>(d);
        run << QStringLiteral("%1/%2").arg(form.FModulID).arg(form.FKartNo);
        return 1;
    });
    // -1 stands for all modules and has to reach the window unchanged.
    MainHooks().showModuleLog(-1);
    MainHooks().showRecordLog(2, 8);
    EXPECT_EQ(run, (QStringList{"-1", "2/8"}));
}

TEST(LogStatements, SqlServerTextWordForWord)
{
    // Only the text is compared, so no SQL Server is needed.
    const std::unique_ptr<TBaseTable> builder = CreateTableBuilder(ssMSSQL);
    const QString sql = ModuleLogSQL(*builder, true, QStringLiteral("ZANDREL"), 1);
    // The first lines are checked by position. Those after the long CASE over the modules are only
    // looked for, because their position shifts with the number of branches.
    const QStringList lines = sql.split(u'\n');
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Select"));
    // Convert style 104 gives the date as dd.mm.yyyy and 108 the time as hh:mm:ss, the form the
    // window tests expect from SQLite.
    EXPECT_EQ(lines[1], QStringLiteral("  L.MODUL, L.KAYITNO, Convert(VarChar(10), L.TARIH, 104) AS TARIH,"));
    EXPECT_EQ(lines[2], QStringLiteral("  Convert(VarChar(10), L.TARIH, 108) AS SAAT, K.FULLNAME,  CASE L.ISLEM WHEN 1 THEN "
                                       "'KAYIT EKLEDİ' WHEN 2 THEN 'KAYDI DEĞİŞTİRDİ' WHEN 3 THEN 'KAYDI SİLDİ' END AS ISLEM,"));
    EXPECT_EQ(lines[3], QStringLiteral("   CASE L.MODUL"));
    EXPECT_TRUE(lines.contains(QStringLiteral("  END AS ACIKLAMA")));
    EXPECT_TRUE(lines.contains(QStringLiteral("from TBLLOG L")));
    // The users are in another database on the same server, hence the name with database and owner
    // in front of the table.
    EXPECT_TRUE(lines.contains(QStringLiteral("LEFT OUTER JOIN ZANDREL.dbo.TBLKULLANICILAR K ON K.ID = L.USERID")));
    EXPECT_TRUE(lines.contains(QStringLiteral("WHERE MODUL = 1")));
    EXPECT_TRUE(sql.contains(QStringLiteral("WITH(INDEX=TBLCARI_KARTNO)")));
    EXPECT_TRUE(sql.contains(QStringLiteral("TOP 1")));
    EXPECT_TRUE(sql.contains(QStringLiteral("WHEN 7 THEN N'Kur Girişi'")));
    // With -1 the condition on the module is left out altogether.
    EXPECT_FALSE(ModuleLogSQL(*builder, true, QStringLiteral("ZANDREL"), -1).contains(QStringLiteral("WHERE MODUL")));

    const QStringList record = RecordLogSQL(*builder, QStringLiteral("ZANDREL"), 4, 12).split(u'\n');
    // Just the first five lines are compared; what follows them is not checked here.
    EXPECT_EQ(record.mid(0, 5),
              (QStringList{"Select",
                           "L.TARIH, K.FULLNAME, CASE L.ISLEM WHEN 1 THEN 'KAYIT EKLEDİ' WHEN 2 THEN 'KAYDI DEĞİŞTİRDİ' END AS ISLEM",
                           "from TBLLOG L", "LEFT OUTER JOIN ZANDREL.dbo.TBLKULLANICILAR K ON K.ID = L.USERID",
                           "WHERE MODUL = 4 AND KAYITNO = 12"}));
}

}  // namespace
