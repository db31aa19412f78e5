#pragma once

#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "masterdata/accounts/registeraccounts.h"
#include "platform/db/connection.h"
#include "platform/ui/cxgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"

#include <QVariantMap>

// The office main window on a period database with the account tables of the schema and a
// CARIDOKUM table standing in for the movement view.
class AccountsTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        zd::RegisterAccounts();
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLCARI", "TBLCARIBANKALAR", "TBLCARIGRUPLAR", "TBLPERSONEL", "TBLSEVKIYATSEKILLERI",
                                  "TBLDOVIZLER", "IDRESERV", "TBLBELGEBASLIKLARI", "TBLLOG", "TBLKULLANICITANIMLIALANLAR"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Conn().Execute(QStringLiteral(
            "Create Table CARIDOKUM(ID INTEGER, CARIID INTEGER, KAYITTARIHI DATETIME, KARTNO INTEGER, "
            "TARIH DATETIME, BELGENO NVARCHAR(20), ACIKLAMA NVARCHAR(60), ISLEM NVARCHAR(30), DOVIZ NVARCHAR(5), "
            "AY INTEGER, YIL INTEGER, TLDURUM NVARCHAR(30), CARIDURUM NVARCHAR(30), TUTARI NUMERIC(18, 8), "
            "ISLEMTIPI INTEGER, KUR NUMERIC(18, 8), BORC NUMERIC(18, 8), TLALACAK NUMERIC(18, 8), "
            "TLBORC NUMERIC(18, 8), CARIBORC NUMERIC(18, 8), CARIALACAK NUMERIC(18, 8), ALACAK NUMERIC(18, 8), "
            "TOPLAMKG NUMERIC(18, 8), KDV NUMERIC(18, 8))"));
    }
    void TearDown() override
    {
        if (zd::App().activeUser) {
            zd::App().activeUser->SetCariFiltre(QString());
            zd::App().activeUser->RightList().Reset();
        }
        OfficeMainTest::TearDown();
    }

    // A live card of the columns given (KARTNO and FIRMAKODU at least).
    void AddCard(const QVariantMap& values)
    {
        QVariantMap row{{"DELETED", 0}, {"FIRMATIPI", 2}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        Insert("TBLCARI", row);
    }
    // The texts a grid shows in the column of the field, top to bottom.
    static QStringList Shown(zd::TcxGrid& grid, const QString& field)
    {
        QStringList values;
        const int column = int(grid.Model().Sections().indexOf(grid.ColumnIndex(field)));
        for (int row = 0; row < grid.Model().rowCount(); ++row)
            values << grid.Model().data(grid.Model().index(row, column)).toString();
        return values;
    }
};
