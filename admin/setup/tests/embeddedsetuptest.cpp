/*
 * Runs the set-up for real in a test program folder and checks what it leaves on disk. Some tests
 * call RunEmbeddedSetup with chosen names, others go through RunSetupCommand and read the
 * passwords back from its printed text. Results are checked through the options file, direct SQL
 * on the SQLite files, folder listings and logins. The failure tests plant a marker, a database or
 * a folder first, then check what was removed, what was kept and whether the set-up can run again.
 */
#include "admin/setup/embeddedsetup.h"

#include "framework/core/appoptions.h"
#include "framework/core/passwordhash.h"
#include "platform/db/connection.h"
#include "platform/text/inifile.h"
#include "testsupport/programfolderfixture.h"

#include "installationcheck.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

using namespace zd;

namespace {

class EmbeddedSetupTest : public ProgramFolderTest {
protected:
    // Opens the named file of the program folder with a connection of its own, so a query sees
    // what the set-up committed to disk and not the state of a connection it used.
    ResultSet Fetch(const QString& database, const QString& sql)
    {
        Connection conn;
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(database + QStringLiteral(".db"));
        return conn.Fetch(sql);
    }
};

// A fixed period name keeps the expected file names independent of the clock: "2024" gives
// ZANDREL2024 and ZANDREL2024BELGELER.
TEST_F(EmbeddedSetupTest, BuildsAnInstallationTheLoginCanUse)
{
    TEmbeddedSetupNames names;
    names.donemAdi = QStringLiteral("2024");
    QStringList steps;
    QByteArray marker;
    QFile::Permissions markerPermissions;
    const TEmbeddedSetupResult result = RunEmbeddedSetup(names, [&](const QString& s) {
        // The first step is reported after the marker is written and before the main database is
        // built. The marker has to be read here, because it is gone once the run returns.
        if (steps.isEmpty()) {
            QFile f(pathInProgramFolder("Zandrel.Kurulum"));
            markerPermissions = f.permissions();
            marker = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        steps << s;
    });
    // One step for each of the three databases and one for the options file. Cleaning up an
    // unfinished run would add another in front.
    EXPECT_EQ(steps.size(), 4);
    // While it builds, the run's marker names what it makes; only its owner may read it.
    EXPECT_EQ(marker, "ZANDRELANA.db\nZANDREL2024.db\nZANDREL2024BELGELER.db\nZandrel.Dat.yeni\nZandrel.Key\n");
    // Qt also reports the current user's access in the User flags. They are masked out, so what is
    // left must be exactly the owner's read and write.
    EXPECT_EQ(markerPermissions & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFile::exists(pathInProgramFolder("Zandrel.Kurulum")));
    EXPECT_EQ(result.periodDatabase, QStringLiteral("ZANDREL2024"));
    EXPECT_EQ(result.userName, QStringLiteral("yonetici"));
    // The classes leave out I, O, l, 0 and 1, as the generator's alphabet does.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-HJ-NP-Za-km-z2-9]{12}$")).match(result.password).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-HJ-NP-Za-km-z2-9]{12}$")).match(result.adminPassword).hasMatch());
    EXPECT_NE(result.adminPassword, result.password);
    ASSERT_TRUE(IsSetUp());

    const IniFile ini(OptionsFileName());
    EXPECT_EQ(ini.ReadString("SERVER", "DATABASE", ""), QStringLiteral("ZANDRELANA"));
    EXPECT_EQ(ini.ReadInteger("SERVER", "SERVERTYPE", -1), 2);
    EXPECT_EQ(ini.ReadString("SERVER", "DONEM", ""), QStringLiteral("2024"));
    EXPECT_EQ(ini.ReadString("SERVER", "LASTUSERNAME", ""), QStringLiteral("yonetici"));
    // The company's ID comes from the insert, so it is compared with the table's row below. The -1
    // default makes a missing entry fail there.
    const int firmaId = ini.ReadInteger("SERVER", "FIRMAID", -1);

    const ResultSet firms = Fetch("ZANDRELANA", "Select ID, FIRMAKODU, FIRMAADI from TBLFIRMALAR");
    ASSERT_EQ(firms.rows.size(), 1u);
    EXPECT_EQ(firms.rows[0][0].toInt(), firmaId);
    const ResultSet periods = Fetch("ZANDRELANA", "Select FIRMAID, DONEMADI, DATABASEADI from TBLDONEMLER");
    ASSERT_EQ(periods.rows.size(), 1u);
    EXPECT_EQ(periods.rows[0], (QVariantList{firmaId, "2024", "ZANDREL2024"}));

    const ResultSet users = Fetch("ZANDRELANA", "Select ID, USERNAME, PASS, GERIYEDONUKISLEM, CARIOKDEGER from TBLKULLANICILAR");
    ASSERT_EQ(users.rows.size(), 1u);
    const QString stored = users.rows[0][2].toString();
    EXPECT_TRUE(IsPasswordHash(stored));
    // The match kind matters as well as the success: it shows that the password was checked
    // against a hash.
    EXPECT_EQ(VerifyPassword(stored, result.password), PasswordMatch::Hash);
    EXPECT_EQ(users.rows[0][3].toInt(), 1);
    EXPECT_EQ(users.rows[0][4].toString(), QString());
    const ResultSet rights = Fetch("ZANDRELANA", "Select Count(*), Min(MODULID), Max(MODULID), Min(YETKI), Max(YETKI) "
                                                 "from TBLYETKILER WHERE USERID = " + users.rows[0][0].toString());
    // Modules 1 to 91 give 91 rows. A smallest and a largest YETKI of 15 together mean that each
    // row holds full rights.
    EXPECT_EQ(rights.rows[0], (QVariantList{91, 1, 91, 15, 15}));

    // The period and attachments databases come from the schema builders.
    EXPECT_EQ(Fetch("ZANDREL2024", "Select Count(*) from TBLCARI").rows[0][0].toInt(), 0);
    // The count of 0 also proves that the table exists, since the query would fail without it.
    EXPECT_EQ(Fetch("ZANDREL2024BELGELER", "Select Count(*) from TBLEKLIBELGELER").rows[0][0].toInt(), 0);
    // The password is nowhere in clear.
    for (const QString& file : {QStringLiteral("Zandrel.Dat"), QStringLiteral("ZANDRELANA.db")}) {
        QFile f(pathInProgramFolder(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // Searches the raw bytes, so the password would be found wherever it lay in the file, not
        // only in the field meant for it.
        EXPECT_FALSE(text.contains(result.password.toUtf8())) << file.toStdString();
        EXPECT_FALSE(text.contains(result.adminPassword.toUtf8())) << file.toStdString();
    }
    setuptest::ExpectAdminLogin(result.adminPassword);
}

// The second run must report the finished installation, print no password again and leave the
// options file byte for byte as it was.
TEST_F(EmbeddedSetupTest, CommandPrintsThePasswordOnceAndLeavesAnInstallationAlone)
{
    QString out1, err1, out2, err2;
    QTextStream o1(&out1), e1(&err1), o2(&out2), e2(&err2);
    EXPECT_EQ(RunSetupCommand(o1, e1), 0);
    // Picks the user's password only: in the administrator's line "Şifre" is followed by "si", not
    // by spaces and a colon.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Şifre +: (\\S+)")).match(out1);
    ASSERT_TRUE(m.hasMatch()) << out1.toStdString();
    EXPECT_TRUE(err1.isEmpty());
    // Shown before the options file makes the installation count as finished.
    EXPECT_LT(out1.indexOf(m.captured(0)), out1.indexOf("Ayar dosyası yazılıyor"));
    EXPECT_TRUE(out1.endsWith("Kurulum tamamlandı.\n")) << out1.toStdString();
    setuptest::ExpectWorkingLogin("yonetici", m.captured(1));
    // Taken after the login check, so that anything a login might write is already part of the
    // comparison.
    const QByteArray before = [&] { QFile f(OptionsFileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    EXPECT_EQ(RunSetupCommand(o2, e2), 0);
    EXPECT_TRUE(out2.contains(QStringLiteral("Kurulum zaten yapılmış")));
    EXPECT_FALSE(out2.contains(m.captured(1)));
    QFile f(OptionsFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// An installation made before the administrator password existed gets one at its next run,
// printed once; the run after that leaves the file alone.
TEST_F(EmbeddedSetupTest, AnInstallationWithoutAdministratorPasswordGetsOne)
{
    QString out1, err1, out2, err2, out3, err3;
    QTextStream o1(&out1), e1(&err1), o2(&out2), e2(&err2), o3(&out3), e3(&err3);
    ASSERT_EQ(RunSetupCommand(o1, e1), 0);
    setuptest::ExpectAdminLogin(setuptest::PrintedAdminPassword(out1));
    {
        // Deleting the stored password recreates the older state that LacksAdminPassword looks
        // for. The block ends the IniFile before the next run reads the file.
        IniFile ini(OptionsFileName());
        ASSERT_TRUE(ini.DeleteKey("GUVENLIK", "KVT705"));
    }
    ASSERT_EQ(RunSetupCommand(o2, e2), 0) << err2.toStdString();
    const QString admin = setuptest::PrintedAdminPassword(out2);
    // The replacement is newly generated, so the administrator password printed by the first run
    // is not expected back.
    EXPECT_NE(admin, setuptest::PrintedAdminPassword(out1));
    setuptest::ExpectAdminLogin(admin);
    // Only the administrator's entry is added; the user's password from the first run must still
    // work.
    setuptest::ExpectWorkingLogin("yonetici", setuptest::PrintedPassword(out1));

    ASSERT_EQ(RunSetupCommand(o3, e3), 0);
    EXPECT_TRUE(setuptest::PrintedAdminPassword(out3).isEmpty()) << out3.toStdString();
    setuptest::ExpectAdminLogin(admin);
}

// Any std::exception will do, so the test does not depend on which step refuses the name.
TEST_F(EmbeddedSetupTest, AFailedRunLeavesNoOptionsFileAndCanRunAgain)
{
    TEmbeddedSetupNames names;
    // A period database name that is given is used as it stands; only an empty one is replaced by
    // a derived name.
    names.periodDatabase = QStringLiteral("BAD NAME");
    EXPECT_THROW(RunEmbeddedSetup(names), std::exception);
    EXPECT_FALSE(IsSetUp());

    // Both runs use the same main database name. Had the first left ZANDRELANA.db behind without a
    // marker, this one would stop at the existing file.
    const TEmbeddedSetupResult result = RunEmbeddedSetup();
    EXPECT_TRUE(IsSetUp());
    const ResultSet users = Fetch("ZANDRELANA", "Select Count(*) from TBLKULLANICILAR");
    EXPECT_EQ(users.rows[0][0].toInt(), 1);
    EXPECT_FALSE(result.password.isEmpty());
}

// Without an options file the databases of an earlier installation may still hold its data.
// The marker of an unfinished run covers only the files it names, never such a database.
TEST_F(EmbeddedSetupTest, AnExistingDatabaseIsNeverRebuilt)
{
    // The three names a run for period 2024 uses. Each takes its turn as the database already
    // there, once without a marker and once with one, which makes six cases.
    const QStringList databases{"ZANDRELANA", "ZANDREL2024", "ZANDREL2024BELGELER"};
    for (const bool marked : {false, true}) {
        for (const QString& existing : databases) {
            SCOPED_TRACE(existing.toStdString() + (marked ? " marked" : ""));
            {
                // The row stands for a company's data and survives only if the file is not
                // rebuilt. The block closes the connection before the set-up looks at the file.
                Connection conn;
                conn.Settings().driver = DbDriver::SQLite;
                conn.Settings().database = pathInProgramFolder(existing + ".db");
                conn.Execute("CREATE TABLE KAYIT(AD TEXT)");
                conn.Execute("INSERT INTO KAYIT VALUES('müşteri')");
            }
            QFile marker(pathInProgramFolder("Zandrel.Kurulum"));
            if (marked) {
                ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
                // The marker names the two databases that are absent. With ZANDREL2024 present it
                // holds ZANDRELANA.db and ZANDREL2024BELGELER.db, so the clean-up runs but must
                // not touch the existing file.
                for (const QString& other : databases)
                    if (other != existing)
                        marker.write(other.toUtf8() + ".db\n");
                marker.close();
            }
            TEmbeddedSetupNames names;
            names.donemAdi = QStringLiteral("2024");
            try {
                RunEmbeddedSetup(names);
                ADD_FAILURE() << "set up over an existing database";
            } catch (const std::exception& e) {
                // Checking the path as well as the text makes sure that the planted file stopped
                // the run and not some other error.
                EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Veritabanı dosyası zaten var: ")
                                                                   + pathInProgramFolder(existing + ".db")))
                    << e.what();
            }
            EXPECT_FALSE(IsSetUp());
            EXPECT_EQ(Fetch(existing, "Select AD from KAYIT").rows.at(0).at(0).toString(), QStringLiteral("müşteri"));
            // The check covers all three files before the first is built, so even a conflict on
            // the last name leaves no new database.
            for (const QString& other : databases) {
                if (other != existing) {
                    EXPECT_FALSE(QFileInfo::exists(pathInProgramFolder(other + ".db"))) << other.toStdString();
                }
            }
            ASSERT_TRUE(QFile::remove(pathInProgramFolder(existing + ".db")));
            // A run stopped by an existing database leaves an earlier marker in place, so it is
            // removed before the next case. Without a marker the call just returns false.
            marker.remove();
        }
    }
}

// A folder with the options file's name makes the final rename impossible, after all three
// databases are built. RunEmbeddedSetup does not ask IsSetUp itself, so the folder does not stop
// it earlier.
TEST_F(EmbeddedSetupTest, AFailedRunRemovesTheDatabasesItMade)
{
    // The last step fails: the options file cannot be written.
    ASSERT_TRUE(QDir().mkpath(OptionsFileName()));
    TEmbeddedSetupNames names;
    names.donemAdi = QStringLiteral("2024");
    EXPECT_THROW(RunEmbeddedSetup(names), std::exception);
    // An empty list covers the databases, the staged options file, the installation key and the
    // marker alike.
    EXPECT_EQ(setuptest::ProgramFolderFiles(), QStringList()); // only the folder in the way

    ASSERT_TRUE(QDir(OptionsFileName()).removeRecursively());
    EXPECT_EQ(RunEmbeddedSetup(names).periodDatabase, QStringLiteral("ZANDREL2024"));
    EXPECT_TRUE(IsSetUp());
}

// What a run killed midway left, as its marker names it: the marker's files go with their
// companions, lines that are no file of the set-up stay, and the set-up runs again.
TEST_F(EmbeddedSetupTest, AnUnfinishedRunIsCleanedUpAndSetUpAgain)
{
    // Append mode creates a missing file. A failed ASSERT here leaves only the lambda, not the
    // test.
    const auto touch = [&](const QString& name) {
        QFile f(pathInProgramFolder(name));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    };
    // Leftovers of each kind: a database with its write-ahead log, a rebuild file with its journal
    // though its database is absent, and a staged options file with a temporary file beside it.
    // Notlar.txt belongs to the user.
    for (const char* name : {"ZANDRELANA.db", "ZANDRELANA.db-wal", "ZANDREL2024.db.yeni", "ZANDREL2024.db.yeni-journal",
                             "Zandrel.Dat.yeni", "Zandrel.Dat.yeni.Ab12Cd", "Notlar.txt"})
        touch(name);
    ASSERT_TRUE(QDir(programFolder()).mkdir("alt"));
    touch("alt/ICERI.db");
    QFile marker(pathInProgramFolder("Zandrel.Kurulum"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // The first four lines are names a run writes. "alt/ICERI.db" and "../ZANDRELANA.db" end in
    // .db but are no plain database names, and Notlar.txt fits no accepted form, so these three
    // are ignored.
    marker.write("ZANDRELANA.db\nZANDREL2024.db\nZANDREL2024BELGELER.db\nZandrel.Dat.yeni\nalt/ICERI.db\nNotlar.txt\n"
                 "../ZANDRELANA.db\n");
    marker.close();

    TEmbeddedSetupNames names;
    names.donemAdi = QStringLiteral("2024");
    QStringList steps;
    const TEmbeddedSetupResult result = RunEmbeddedSetup(names, [&](const QString& s) { steps << s; });
    ASSERT_FALSE(steps.isEmpty());
    // The message lists the accepted marker lines, not the files found: ZANDREL2024BELGELER.db is
    // named although it was never created.
    EXPECT_EQ(steps.first(), QStringLiteral("Yarım kalan kurulum temizlendi: ZANDRELANA.db, ZANDREL2024.db, "
                                            "ZANDREL2024BELGELER.db, Zandrel.Dat.yeni"));
    QStringList expected = setuptest::InstalledFiles("2024") << "Notlar.txt";
    // The extra name was appended at the end, so the list is sorted again before it is compared.
    expected.sort();
    EXPECT_EQ(setuptest::ProgramFolderFiles(), expected);
    EXPECT_TRUE(QFileInfo::exists(pathInProgramFolder("alt/ICERI.db")));
    setuptest::ExpectWorkingLogin("yonetici", result.password);
}

// Killed after the options file was in place and before its marker went, the installation
// is finished: the next run leaves it alone and drops the marker, which would otherwise
// name real books to a later set-up.
TEST_F(EmbeddedSetupTest, AMarkerBesideAFinishedInstallationIsDropped)
{
    QString out1, err1, out2, err2;
    QTextStream o1(&out1), e1(&err1), o2(&out2), e2(&err2);
    ASSERT_EQ(RunSetupCommand(o1, e1), 0);
    const QStringList installed = setuptest::ProgramFolderFiles();
    QFile marker(pathInProgramFolder("Zandrel.Kurulum"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // The marker lists the whole installation, databases included. Acting on it would delete them,
    // so this run must drop the marker without reading it as a clean-up list.
    marker.write(installed.join('\n').toUtf8());
    marker.close();

    EXPECT_EQ(RunSetupCommand(o2, e2), 0);
    EXPECT_TRUE(out2.contains(QStringLiteral("Kurulum zaten yapılmış"))) << out2.toStdString();
    // An unchanged list shows both that the marker is gone and that no installed file went with
    // it.
    EXPECT_EQ(setuptest::ProgramFolderFiles(), installed);
    setuptest::ExpectWorkingLogin("yonetici", setuptest::PrintedPassword(out1));
}

}  // namespace
