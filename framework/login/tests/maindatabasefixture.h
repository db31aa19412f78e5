#pragma once

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "platform/db/connection.h"
#include "testsupport/programfolderfixture.h"

#include <QString>
#include <memory>

// A program folder with an SQLite main database built by the schema builder, options
// that name it and a connection on it.
class MainDatabaseTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    int AddFirma(const QString& kod, const QString& adi);
    int AddDonem(int firmaId, const QString& donemAdi, const QString& databaseAdi);
    // pass is stored as given: a hash, or a plain value of an older database.
    int AddUser(const QString& name, const QString& pass, const QString& fullName, int cariOzelKod = 0,
                const QString& cariOkDeger = QString(), int cariIslem = 0, int geriyeDonuk = 0);
    void AddRight(int userId, int modul, int yetki);
    QString StoredPass(int userId);

    zd::Connection mainConn;
    std::unique_ptr<zd::TAppOptions> options;
    zd::TActiveUser activeUser;
    zd::AppServices savedApp;
};
