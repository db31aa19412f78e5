/*
 * Prepares a test for the card forms: once the office fixture is up, the form classes are
 * registered and the tables of the cards, their log and the reserved numbers are created. A test
 * can then open a form by its class name and insert its own rows.
 */
#pragma once

#include "masterdata/cards/registercards.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"

#include <initializer_list>

// The office main window on a period database with the small card tables.
class CardsTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        // Must come first, since the connection used below belongs to the base fixture.
        OfficeMainTest::SetUp();
        zd::RegisterCards();
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLDEPOLAR", "TBLRENKLER", "TBLBEDENLER", "TBLDEMIRBAS", "TBLAMBALAJ",
                                  "TBLTEVKIFATORANLARI", "TBLSTOKGRUPLAR", "TBLBAYRAKKODLARI", "TBLSTOKHAREKETTANIMLAR",
                                  "TBLBIRIMLEREX", "IDRESERV", "TBLLOG", "TBLKULLANICITANIMLIALANLAR"})
            schema.CreateTable(conn, builder, QLatin1String(table));
    }
};
