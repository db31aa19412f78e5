/*
 * Runs the data module against a SQLite database in the program folder and checks the connection
 * parameters it builds for the other servers. Settings go into the shared options before a
 * connection is opened, and statements then pass through ExecQuery, openQuery or GetDBValue. A
 * failing statement is written to a file and logged; outside a transaction scope it is also shown
 * in a box, while inside one it is raised to the scope. The tests watch these effects through the
 * dump file, the log and a scripted presenter.
 */
#include "framework/data/dm.h"
#include "platform/text/clock.h"
#include "testsupport/appservicesfixture.h"
#include "testsupport/scriptedpresenter.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

// Prepares SQLite options for user 7 and a new module for each test. The presenter takes the place
// of real message boxes, so a failure can be counted and read without anyone answering it.
class DataModuleTest : public AppServicesTest {
protected:
    void SetUp() override
    {
        AppServicesTest::SetUp();
        options().SetServerType(ssSQLite);
        options().SetFirmaDatabase(QStringLiteral("DONEM"));
        options().SetUserID(7);
        // Reads the member at each call, so a test can switch logging on and off while the module
        // lives.
        App().isLogEnabled = [this] { return logEnabled; };
        dm = std::make_unique<TmainDM>();
    }
    void TearDown() override
    {
        // The module goes first, while the application services of the base class still exist.
        // Left to the member's destructor, it would outlive them.
        dm.reset();
        AppServicesTest::TearDown();
    }
    QString FailedSql() const
    {
        QFile f(TBaseDataModule::FailedSqlFileName());
        // The marker for a file that cannot be opened keeps that case apart from an empty dump.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
    }
    // Goes through the module's shared temporary query, so a result opened there with openQuery is
    // closed by this call.
    int Count(const QString& table) { return dm->GetDBValue(QStringLiteral("Select Count(*) From ") + table).toInt(); }

    bool logEnabled = true;
    ScriptedPresenter presenter;
    // Declared after the presenter it refers to, so it is destroyed before it.
    ScopedPresenter scoped{presenter};
    std::unique_ptr<TmainDM> dm;
};

TEST_F(DataModuleTest, ConnectionParametersOfEveryServerType)
{
    options().SetServer(QStringLiteral("SRV\\SQL"));
    options().SetServerUser(QStringLiteral("sa"));
    options().SetPassword(QStringLiteral("pw"));
    options().SetServerPort(1433);
    // Only SQL Server carries the port, behind a comma in the server name. Firebird adds its
    // protocol and character set, and a module without a server type has no parameters at all.
    const struct { sserverType type; QStringList params; } cases[] = {
        {ssMSSQL, {"DriverID=MSSQL", "MARS=yes", "Database=DONEM", "user_Name=sa", "password=pw", "Server=SRV\\SQL,1433"}},
        {ssMYSQL, {"DriverID=MySQL", "Database=DONEM", "user_Name=sa", "password=pw", "Server=SRV\\SQL"}},
        {ssFirebird, {"DriverID=IB", "Protocol=TCPIP", "Database=DONEM", "user_Name=sa", "password=pw",
                      "Server=SRV\\SQL", "CharacterSet=WIN1254"}},
        {ssPostgre, {"DriverID=pg", "Database=DONEM", "user_Name=sa", "password=pw", "Server=SRV\\SQL"}},
        {ssNone, {}},
    };
    for (const auto& c : cases) {
        options().SetServerType(c.type);
        // Each case opens a module of its own. The open fails, yet the parameters can be read
        // afterwards, so they are filled before the connection is tried.
        TmainDM other;
        EXPECT_THROW(other.conn().Open(), DbError);  // no such server here
        EXPECT_EQ(other.ConnectionParams(), c.params) << c.type;
        EXPECT_FALSE(other.conn().IsOpen());
    }
    options().SetServerType(ssMSSQL);
    // A port of -1 means none: the comma and the number disappear from the server text.
    options().SetServerPort(-1);
    options().ReaderWriter()->WriteInteger(QStringLiteral("SERVER"), QStringLiteral("MARS"), 0);
    TmainDM ms;
    EXPECT_THROW(ms.conn().Open(), DbError);
    EXPECT_EQ(ms.ConnectionParams().at(1), QStringLiteral("MARS=no"));
    EXPECT_EQ(ms.ConnectionParams().last(), QStringLiteral("Server=SRV\\SQL"));
    EXPECT_EQ(ms.conn().Settings().server, QStringLiteral("SRV\\SQL"));
    EXPECT_FALSE(ms.conn().Settings().mars);

    options().SetServerType(ssSQLite);
    dm->conn().Open();
    EXPECT_EQ(dm->ConnectionParams(), (QStringList{"DriverID=SQLite", "Database=DONEM", "OpenMode=CreateUTF16",
                                                   "Collations=True", "StringFormat=Unicode"}));
    // The parameter list keeps the bare name DONEM, while the connection's settings hold the full
    // path in the program folder with .db added.
    EXPECT_EQ(dm->conn().Settings().database, pathInProgramFolder(QStringLiteral("DONEM.db")));
    EXPECT_EQ(dm->ServerType(), ssSQLite);

    // A database name that leads out of the program folder is refused when the connection is
    // opened.
    options().SetFirmaDatabase(QStringLiteral("../DONEM"));
    TmainDM refused;
    EXPECT_THROW(refused.conn().Open(), DbError);
}

TEST_F(DataModuleTest, FailingOpenDumpsTheTextShowsTheBoxAndRaises)
{
    const QString sql = QStringLiteral("Select * From YOKTABLO");
    // With true the text is opened as a query and a failure raises. Without it, as further down,
    // the text is executed and a failure only answers false.
    EXPECT_THROW(dm->ExecQuery(sql, true), DbError);
    EXPECT_EQ(FailedSql(), sql);
    EXPECT_EQ(dm->tempQuery().SQLText(), sql);
    // Masks out the owner's bits and expects the rest to be zero: nobody else may read or write
    // the file, which holds the full statement.
    EXPECT_EQ(QFile::permissions(TBaseDataModule::FailedSqlFileName()) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
    // Only the beginning is compared, because the server's own message follows.
    EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("SQL Cümlesinde Hata\r\n\r\nSQL Dosyası ") +
                                                 TBaseDataModule::FailedSqlFileName() +
                                                 QStringLiteral(" Olarak Saklanacak\r\n\r\nHata:")));

    // An executed statement is reported the same way and answers false.
    const QString bad = QStringLiteral("Update YOKTABLO Set A = 1");
    EXPECT_FALSE(dm->ExecQuery(bad));
    EXPECT_EQ(FailedSql(), bad);
    EXPECT_EQ(presenter.Shown().size(), 2);
    EXPECT_TRUE(dm->ExecQuery(QStringLiteral("Create Table T(A INTEGER)")));
}

TEST_F(DataModuleTest, InsideAScopeAFailureRaisesAndNothingOfTheScopeStays)
{
    ASSERT_TRUE(dm->ExecQuery(QStringLiteral("Create Table T(A INTEGER NOT NULL)")));
    // Taken after the table is created, so that only entries of the failing scope are counted.
    const qsizetype logged = log().Entries().size();
    const QString bad = QStringLiteral("Insert Into T Values(NULL)");
    try {
        TransactionScope scope(dm->conn());
        dm->ExecQuery(QStringLiteral("Insert Into T Values(1)"));
        dm->CommitToDB();  // nothing inside a scope commits
        // Inside a scope the failure must raise, not answer false; otherwise the code would go on
        // to Commit and keep the first insert without the second.
        dm->ExecQuery(bad);
        scope.Commit();
        FAIL() << "the failing statement should raise to the scope";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Reported());
    }
    // Also proves that CommitToDB did nothing: had it committed, the row with 1 would still be
    // there.
    EXPECT_EQ(Count(QStringLiteral("T")), 0);
    EXPECT_EQ(FailedSql(), bad);
    EXPECT_TRUE(presenter.Shown().isEmpty());
    // One entry for the failure, where the same kind of failure outside a scope leaves two, the
    // second coming from the box.
    EXPECT_EQ(log().Entries().size(), logged + 1);
}

TEST_F(DataModuleTest, BatchRunsThroughExecQueryAndTempQueryIsReused)
{
    options().ReaderWriter()->WriteBool(QStringLiteral("GENEL"), QStringLiteral("SQLTRACE"), true);
    EXPECT_TRUE(dm->ExecQuery(QStringLiteral("Create Table T(KOD NVARCHAR(10), TARIH DATETIME);\n"
                                             "Insert Into T Values('a', '2024-01-05 00:00:00');\n"
                                             "Insert Into T Values('b', '2024-01-06 00:00:00')")));
    dm->openQuery(QStringLiteral("Select * From T"));
    EXPECT_EQ(dm->tempQuery().RecordCount(), 2);
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select KOD From T Where TARIH > '2024-01-05 12:00:00'")).toString(),
              QStringLiteral("b"));
    // GetDBValue borrowed the shared query, then closed it and cleared its text. The two rows
    // opened before are gone, so they have to be read before such a call.
    EXPECT_FALSE(dm->tempQuery().Active());
    EXPECT_TRUE(dm->tempQuery().SQL().isEmpty());
    QFile trace(pathInProgramFolder(QStringLiteral("Zandrel.Trc")));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(trace.readAll().contains("Insert Into T Values('b'"));
}

TEST_F(DataModuleTest, GetDBValueGivesTypedEmptyValues)
{
    dm->ExecQuery(QStringLiteral("Create Table T(KARTNO INTEGER, KOD NVARCHAR(10), TUTAR NUMERIC(18, 8), B BOOLEAN)"));
    const QVariant count = dm->GetDBValue(QStringLiteral("Select Count(*) From T"));
    // Count and Max are expressions without a declared column type in SQLite, so the type cannot
    // simply be taken from the table. They must still not come back as text.
    EXPECT_NE(count.typeId(), QMetaType::QString);
    EXPECT_EQ(count.toInt(), 0);
    const QVariant max = dm->GetDBValue(QStringLiteral("Select Max(KARTNO) From T"));
    EXPECT_NE(max.typeId(), QMetaType::QString);
    EXPECT_EQ(max.toInt(), 0);
    // The table is empty, so no row is returned at all, whereas Max above returned one row with a
    // null. Both give an empty value that fits the column: text, 0 or false.
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select KOD From T")), QVariant(QString()));
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select TUTAR From T")), QVariant(0));
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select B From T")), QVariant(false));

    TQuery* own = dm->CreateQ();
    // The first column decides the type of the empty value: KOD first gives an empty text, KARTNO
    // first gives 0.
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select KOD, KARTNO From T"), own), QVariant(QString()));
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select KARTNO, KOD From T"), own), QVariant(0));
    dm->ExecQuery(QStringLiteral("Insert Into T Values(5, 'x', 1.5, 1)"));
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select Max(KARTNO) From T"), own).toInt(), 5);
    // A query passed in is closed after the call but not destroyed. It remains the caller's to
    // delete.
    EXPECT_FALSE(own->Active());
    delete own;
}

TEST_F(DataModuleTest, SaveLogWritesABoundRowWhenTheLogIsOn)
{
    dm->ExecQuery(QStringLiteral("Create Table TBLLOG(ID INTEGER PRIMARY KEY AUTOINCREMENT, USERID INTEGER, "
                                 "TARIH DATETIME, MODUL INTEGER, ISLEM INTEGER, KAYITNO INTEGER)"));
    Clock::SetFixed(QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7)));
    logEnabled = false;
    // The arguments are not in the order of the columns: 12 goes to MODUL, 99 to KAYITNO and 3 to
    // ISLEM. The user number 7 and the time come from the options and the fixed clock.
    dm->SaveLog(12, 99, 3);
    EXPECT_EQ(Count(QStringLiteral("TBLLOG")), 0);
    logEnabled = true;
    dm->SaveLog(12, 99, 3);
    Clock::SetFixed(QDateTime());
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select USERID || '|' || TARIH || '|' || MODUL || '|' || ISLEM || '|' || "
                                            "KAYITNO From TBLLOG")).toString(),
              QStringLiteral("7|2024-03-04 05:06:07|12|3|99"));
}

TEST_F(DataModuleTest, ReadAndFillKeepsEachTextOnce)
{
    dm->ExecQuery(QStringLiteral("Create Table T(SEHIR NVARCHAR(20) COLLATE TURKISH_CI, KOD INTEGER);"
                                 "Insert Into T Values('İzmir', 35); Insert Into T Values('Ankara', 6);"
                                 "Insert Into T Values('ankara', 6); Insert Into T Values('Bursa', 16)"));
    // Equal to İzmir when case is folded the Turkish way, where i pairs with İ. The row is
    // therefore skipped and the existing spelling stays; with one Ankara and Bursa the list ends
    // at three.
    QStringList list{QStringLiteral("izmir")};
    QVariantList objects{QVariant(0)};
    dm->ReadAndFill(QStringLiteral("T"), QStringLiteral("SEHIR"), QStringLiteral("KOD"), true, false,
                    QStringLiteral("KOD > 0"), list, &objects);
    // Sorting moves the texts only, so from here on they no longer line up with the objects. Just
    // the two sizes are compared.
    list.sort();
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(objects.size(), 3);
    EXPECT_TRUE(list.contains(QStringLiteral("Bursa")));
    EXPECT_FALSE(list.contains(QStringLiteral("İzmir")));
    dm->ReadAndFill(QStringLiteral("T"), QStringLiteral("SEHIR"), QString(), false, true, QString(), list);
    EXPECT_EQ(list.size(), 3);
}

TEST_F(DataModuleTest, TablesRightsAndFormats)
{
    dm->ExecQuery(QStringLiteral("Create Table TBLCARI(A INTEGER, T NUMERIC(18, 8), D DATETIME)"));
    EXPECT_TRUE(dm->TableExists(QStringLiteral("tblcari")));
    EXPECT_FALSE(dm->TableExists(QStringLiteral("TBLYOK")));
    QStringList names;
    EXPECT_TRUE(dm->ReadTableNames(names));
    EXPECT_EQ(names, QStringList{QStringLiteral("TBLCARI")});

    activeUser().RightList().AddRight(12, RightView | RightEdit);
    EXPECT_EQ(dm->ReadModulRight(12), RightView | RightEdit);

    dm->openQuery(QStringLiteral("Select * From TBLCARI"));
    // Reaches the NUMERIC column and leaves the integer one without a format.
    dm->AssignFloatFieldFormat(&dm->tempQuery(), QStringLiteral("#,#0.#0"));
    EXPECT_EQ(dm->tempQuery().FieldByName(QStringLiteral("T")).DisplayFormat(), QStringLiteral("#,#0.#0"));
    EXPECT_TRUE(dm->tempQuery().FieldByName(QStringLiteral("A")).DisplayFormat().isEmpty());

    dm->EditDataset(&dm->tempQuery());  // empty: a new row
    EXPECT_EQ(dm->tempQuery().State(), dsInsert);
    dm->tempQuery().FieldByName(QStringLiteral("A")).SetValue(3);
    dm->PostDataset(&dm->tempQuery());
    EXPECT_EQ(dm->tempQuery().State(), dsBrowse);
    // The query now has a row, so the same call edits that row and does not add another.
    dm->EditDataset(&dm->tempQuery());
    dm->tempQuery().FieldByName(QStringLiteral("A")).SetValue(4);
    EXPECT_THROW(dm->PostDataset(&dm->tempQuery()), DbError);  // no key: the row cannot be found again
    dm->tempQuery().Cancel();

    // A transaction a text opened itself is committed by CommitToDB.
    dm->conn().Execute(QStringLiteral("BEGIN; Insert Into TBLCARI(A) Values(1)"));
    dm->CommitToDB();
    EXPECT_FALSE(dm->conn().HasOpenTransaction());
    // The 3 shows that the failed change to 4 was not stored, and the 1 shows that the text's own
    // transaction was committed.
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select Group_Concat(A) From TBLCARI")).toString(), QStringLiteral("3,1"));
}

TEST_F(DataModuleTest, AFailureOutsideAScopeIsRolledBackDumpedShownAndLogged)
{
    // The deferred reference is checked at commit, so inserting 5 without a parent succeeds at
    // first.
    ASSERT_TRUE(dm->ExecQuery(QStringLiteral(
        "Create Table P(ID INTEGER PRIMARY KEY);"
        "Create Table C(P INTEGER REFERENCES P(ID) DEFERRABLE INITIALLY DEFERRED)")));
    const char* const texts[] = {
        "Insert Into YOK Values('çğüşİı')",
        // The text's own transaction fails only at its commit.
        "BEGIN; Insert Into C Values(5)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const QString sql = QString::fromUtf8(text);
        // Both counts are taken anew in each round, as the log and the presenter keep what the
        // round before added.
        const qsizetype logged = log().Entries().size();
        const qsizetype shown = presenter.Shown().size();
        EXPECT_FALSE(dm->ExecQuery(sql));
        EXPECT_FALSE(dm->conn().HasOpenTransaction());
        EXPECT_EQ(FailedSql(), sql);
        EXPECT_EQ(presenter.Shown().size(), shown + 1);
        // The connection's error entry, then the error box's own.
        EXPECT_EQ(log().Entries().size(), logged + 2);
    }
    // The row with 5 had been accepted before the commit failed, so an empty table proves the
    // rollback.
    EXPECT_EQ(Count(QStringLiteral("C")), 0);
}

TEST_F(DataModuleTest, GetDBValueKeepsIntegersBeyond32Bits)
{
    // Above the 32-bit limit of 2147483647; cut to 32 bits, the value would become 705032704.
    dm->ExecQuery(QStringLiteral("Create Table T(N INTEGER); Insert Into T Values(5000000000)"));
    EXPECT_EQ(dm->GetDBValue(QStringLiteral("Select N From T")).toLongLong(), 5000000000LL);
}
