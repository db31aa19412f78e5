/*
 * Checks a finished installation by using it, not by trusting that files exist. ExpectWorkingLogin
 * follows the chain from the options file to the main database, then to the company, the period,
 * the period's two databases and the program login, and stops at the first broken link in the
 * options. The folder lists and the passwords cut from the command's output give the set-up tests
 * something to compare and to log in with.
 */
#include "installationcheck.h"

#include "framework/core/appoptions.h"
#include "framework/core/userrights.h"
#include "framework/login/logindata.h"
#include "framework/login/mainconnection.h"
#include "framework/login/presetlogin.h"
#include "framework/login/programlogin.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/text/inifile.h"
#include "platform/text/paths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zd::setuptest {

namespace {

// A failed ASSERT leaves this helper alone, so the caller goes on to its next check. The file is
// tested first because SQLite by default creates a missing database, and an empty one passes the
// integrity check.
void ExpectWholeDatabase(const QString& name, const QString& table)
{
    ASSERT_TRUE(QFile::exists(SqliteDatabaseFile(name))) << name.toStdString();
    Connection conn;
    conn.Settings().driver = DbDriver::SQLite;
    conn.Settings().database = SqliteDatabaseFile(name);
    EXPECT_EQ(conn.Fetch("PRAGMA integrity_check").rows.at(0).value(0).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(conn.TableNames().contains(table)) << name.toStdString();
}

} // namespace

QStringList ProgramFolderFiles()
{
    // Hidden files count too, so a leftover dot file makes the comparison with InstalledFiles
    // fail. Both functions use the same sort(), so the lists can be compared with ==.
    QStringList files = QDir(ProgramFolder()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

QStringList InstalledFiles(const QString& donemAdi)
{
    // For the period "2025" the last two are ZANDREL2025.db and ZANDREL2025BELGELER.db.
    QStringList files{"Zandrel.Dat", "Zandrel.Key", "ZANDRELANA.db", "ZANDREL" + donemAdi + ".db",
                      "ZANDREL" + donemAdi + "BELGELER.db"};
    files.sort();
    return files;
}

void ExpectWorkingLogin(const QString& userName, const QString& password)
{
    const IniFile ini(OptionsFileName());
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    options.Load();
    Connection conn;
    ConnectMainDatabase(conn, options);

    TProgramLoginChoice choice;
    // A missing FIRMAID reads as -1; if no company has that id, the name stays empty and the
    // assertion below ends the check.
    choice.firmaId = ini.ReadInteger("SERVER", "FIRMAID", -1);
    for (const TFirmaItem& firma : ReadFirmalar(conn))
        if (firma.id == choice.firmaId)
            choice.firmaAdi = firma.adi;
    ASSERT_FALSE(choice.firmaAdi.isEmpty()) << "no company " << choice.firmaId;
    choice.donemText = ini.ReadString("SERVER", "DONEM", "");
    // The options file names the period by its text, so the id and the database name have to be
    // looked up among this company's periods.
    for (const TDonemItem& donem : ReadDonemler(conn, choice.firmaId)) {
        if (donem.donemAdi == choice.donemText) {
            choice.donemId = donem.id;
            choice.donemAdi = donem.donemAdi;
            choice.databaseAdi = donem.databaseAdi;
        }
    }
    ASSERT_FALSE(choice.databaseAdi.isEmpty()) << "no period " << choice.donemText.toStdString();
    ExpectWholeDatabase(choice.databaseAdi, "TBLCARI");
    ExpectWholeDatabase(choice.databaseAdi + "BELGELER", "TBLEKLIBELGELER");

    choice.userName = userName;
    choice.password = password;
    TActiveUser activeUser;
    EXPECT_TRUE(CheckProgramLogin(conn, choice, options, activeUser)) << password.toStdString();
}

QString PrintedPassword(const QString& output)
{
    // At least one space must stand before the colon, so the "Yönetici Şifresi:" line does not
    // match. "Şifre   : abc" gives "abc".
    return QRegularExpression(QStringLiteral("Şifre +: (\\S+)")).match(output).captured(1);
}

QString PrintedAdminPassword(const QString& output)
{
    return QRegularExpression(QStringLiteral("Yönetici Şifresi: (\\S+)")).match(output).captured(1);
}

void ExpectAdminLogin(const QString& password)
{
    // Stops here when no password was printed: an empty text counts as contained in any file and
    // would confuse the check below.
    ASSERT_FALSE(password.isEmpty());
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    EXPECT_TRUE(CheckPresetLogin(AdminLoginPair(options), QStringLiteral("admin"), password));
    QFile file(OptionsFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains(password.toUtf8()));
    // Without this, the check above would also pass on a file into which no password was ever
    // written.
    EXPECT_TRUE(text.contains("KVT705="));
}

} // namespace zd::setuptest
