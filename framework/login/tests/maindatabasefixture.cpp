/*
 * Sets up a complete small installation for each test: an options file, options loaded from it,
 * and an SQLite main database with its tables. The order matters, because the options load what
 * the file already says and the database step runs with App() pointing at them. The Add helpers
 * insert rows through mainConn and return the new ID where a test needs it.
 */
#include "framework/login/tests/maindatabasefixture.h"

#include "framework/core/readerwriter.h"
#include "schema/builder/databasestep.h"

using namespace zd;

void MainDatabaseTest::SetUp()
{
    ProgramFolderTest::SetUp();
    // App() is shared by the whole process, so its state is kept here and put back in TearDown.
    savedApp = App();
    {
        // The inner block ends the writer's life before the options open the same file.
        TIniReaderWriter ini(OptionsFileName());
        ini.WriteString("SERVER", "DATABASE", "TESTANA");
        // The file keeps the server type one lower than the enum value.
        ini.WriteInteger("SERVER", "SERVERTYPE", int(ssSQLite) - 1);
    }
    options = std::make_unique<TAppOptions>(scIniFile);
    options->SetValue(OptionsFileName());
    options->Load();
    App().options = options.get();
    App().activeUser = &activeUser;
    mainConn.Settings().driver = DbDriver::SQLite;
    ASSERT_TRUE(RunMainDatabaseStep(mainConn, "TESTANA", stKur));
}

void MainDatabaseTest::TearDown()
{
    mainConn.Close();
    // App() holds plain pointers to this fixture's options and activeUser, which die with it, so
    // they must not remain there.
    App() = savedApp;
    ProgramFolderTest::TearDown();
}

int MainDatabaseTest::AddFirma(const QString& kod, const QString& adi)
{
    mainConn.Execute("INSERT INTO TBLFIRMALAR(FIRMAKODU, FIRMAADI) VALUES(:K, :A)", {{"K", kod}, {"A", adi}});
    // Must follow its INSERT on the same connection, before another insert changes the last ID.
    return int(mainConn.LastInsertId());
}

int MainDatabaseTest::AddDonem(int firmaId, const QString& donemAdi, const QString& databaseAdi)
{
    mainConn.Execute("INSERT INTO TBLDONEMLER(FIRMAID, DONEMADI, DATABASEADI) VALUES(:F, :D, :B)",
                     {{"F", firmaId}, {"D", donemAdi}, {"B", databaseAdi}});
    return int(mainConn.LastInsertId());
}

int MainDatabaseTest::AddUser(const QString& name, const QString& pass, const QString& fullName, int cariOzelKod,
                              const QString& cariOkDeger, int cariIslem, int geriyeDonuk)
{
    // The parameters are matched by name, so each letter in VALUES needs its entry in the list
    // below.
    mainConn.Execute("INSERT INTO TBLKULLANICILAR(USERNAME, PASS, FULLNAME, CARIOZELKOD, CARIOKDEGER, CARIISLEM, "
                     "GERIYEDONUKISLEM) VALUES(:U, :P, :F, :K, :D, :I, :G)",
                     {{"U", name}, {"P", pass}, {"F", fullName}, {"K", cariOzelKod}, {"D", cariOkDeger},
                      {"I", cariIslem}, {"G", geriyeDonuk}});
    return int(mainConn.LastInsertId());
}

void MainDatabaseTest::AddRight(int userId, int modul, int yetki)
{
    mainConn.Execute("INSERT INTO TBLYETKILER(USERID, MODULID, YETKI) VALUES(:U, :M, :Y)",
                     {{"U", userId}, {"M", modul}, {"Y", yetki}});
}

QString MainDatabaseTest::StoredPass(int userId)
{
    // Expects the user to exist, since the first row is taken without a check.
    return mainConn.Fetch("Select PASS from TBLKULLANICILAR WHERE ID = :ID", {{"ID", userId}}).rows.at(0).at(0).toString();
}
