#pragma once

#include "platform/db/connection.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"

#include <QVariantMap>

// Every row of the select as its cells joined by "|".
inline QStringList RowTexts(zd::Connection& conn, const QString& sql)
{
    QStringList rows;
    for (const QVariantList& row : conn.Fetch(sql).rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// The office main window on a period database with the tables salesmen, routes and the
// shared handheld file read.
class TerminalTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLPERSONEL", "TBLPERSONELEGITIM", "TBLPERSONELZIMMET", "TBLPERSONELHAREKET",
                                  "TBLDEPOLAR", "TBLKASALAR", "IDRESERV", "TBLLOG", "TBLKULLANICITANIMLIALANLAR",
                                  "TBLCARI", "TBLSTOKLAR", "TBLBIRIMLEREX", "TBLDOVIZLER", "TBLBOLGELER",
                                  "TBLBOLGECARILER"})
            schema.CreateTable(conn, builder, QLatin1String(table));
    }

    void AddCari(int kartNo, const QString& kod, const QVariantMap& extra = {})
    {
        QVariantMap row{{"KARTNO", kartNo}, {"FIRMAKODU", kod}, {"FIRMAADI", kod + QStringLiteral(" Adı")},
                        {"FIRMAUNVANI", kod + QStringLiteral(" Ünvanı")}, {"DELETED", 0}};
        row.insert(extra);
        Insert(QStringLiteral("TBLCARI"), row);
    }
    void AddRoute(int id, const QString& kod, const QVariantMap& extra = {})
    {
        QVariantMap row{{"ID", id}, {"BOLGEKODU", kod}, {"ACIKLAMA", kod + QStringLiteral(" bölgesi")}, {"DELETED", 0}};
        row.insert(extra);
        Insert(QStringLiteral("TBLBOLGELER"), row);
    }
    void AddRouteCustomer(int route, int kartNo, const QString& barkod = QString(), int ekstre = 0)
    {
        Insert(QStringLiteral("TBLBOLGECARILER"),
               {{"BOLGEID", route}, {"CARIKARTNO", kartNo}, {"BARKOD", barkod}, {"EKSTRE", ekstre}});
    }
};
