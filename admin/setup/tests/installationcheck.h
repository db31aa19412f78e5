#pragma once

#include <QString>
#include <QStringList>

// What a finished installation in the program folder must hold and allow.
namespace zd::setuptest {

// The files of the program folder, sorted.
QStringList ProgramFolderFiles();
// The files a finished set-up leaves for the period of that name (the installation key
// among them): nothing more.
QStringList InstalledFiles(const QString& donemAdi);
// The options file leads to the company and period in the main database, the period and
// attachments databases open whole, and the program login takes the user and password.
void ExpectWorkingLogin(const QString& userName, const QString& password);
// The password a run of the set-up command printed; empty when it printed none.
QString PrintedPassword(const QString& output);
// The administrator's password it printed; empty when it printed none.
QString PrintedAdminPassword(const QString& output);
// The administration program admits "admin" with the password, and the options file
// holds it only protected.
void ExpectAdminLogin(const QString& password);

} // namespace zd::setuptest
