#pragma once

#include "schema/builder/schemabuilder.h"

#include <QString>
#include <functional>

class QTextStream;

namespace zd {

// A ready-to-use installation in the program folder on SQLite files: the options file,
// the main database with one company and its period, the period database with its seed rows and its
// attachments database, and one user with every right. The administration program's
// set-up wizard runs the same routine for a local installation.
struct TEmbeddedSetupNames {
    QString mainDatabase = QStringLiteral("ZANDRELANA");
    QString firmaKodu = QStringLiteral("001");
    QString firmaAdi = QStringLiteral("Merkez Firma");
    QString donemAdi;        // empty: the current year
    QString periodDatabase;  // empty: "ZANDREL" + the period name
    QString userName = QStringLiteral("yonetici");
    QString fullName = QStringLiteral("Sistem Yöneticisi");
};

struct TEmbeddedSetupResult {
    QString userName;
    QString password;  // generated; shown once, stored only as its hash
    QString adminPassword;  // generated; shown once, stored protected as [GUVENLIK] KVT705
    QString donemAdi;
    QString periodDatabase;
};

// True when the program folder already holds an options file.
bool IsSetUp();

// A random password of 12 letters and digits, without look-alikes (0/O, 1/l/I).
QString GenerateInitialPassword();

// Builds everything through the schema builders: first a marker naming the files the run
// will make, then the databases; onReady then gets the result (the command prints the
// password there), the options file is written whole (atomically) and the marker removed
// last. A run that finds the marker of one that did not finish removes the files it names
// and says so through onStep; a database file it does not name is never rebuilt: the run
// stops before it starts. A failing run removes what it made and raises DbError (or
// std::runtime_error) with the server's message.
TEmbeddedSetupResult RunEmbeddedSetup(const TEmbeddedSetupNames& names = {},
                                      const std::function<void(const QString&)>& onStep = {},
                                      const std::function<void(const TEmbeddedSetupResult&)>& onReady = {});

// The command-line entry: sets up when there is no options file and prints the user
// name and password and the administrator's password once, before the options file is
// written. An installation without an administrator password gets one, printed the same
// way. 0 on success or when already set up, 1 on failure.
int RunSetupCommand(QTextStream& out, QTextStream& err);

}  // namespace zd
