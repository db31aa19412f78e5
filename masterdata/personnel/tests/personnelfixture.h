#pragma once

#include "framework/operations/selectform.h"
#include "masterdata/personnel/registerpersonnel.h"
#include "platform/db/connection.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"

#include <QVariantMap>
#include <functional>

// The office main window on a period database with the personnel tables of the schema.
class PersonnelTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        zd::RegisterPersonnel();
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table : {"TBLPERSONEL", "TBLPERSONELEGITIM", "TBLPERSONELZIMMET", "TBLPERSONELHAREKET",
                                  "TBLPERSONELCALISMASAATLERI", "TBLPERSONELIZIN", "TBLPERSONELRAPOR", "TBLDEPOLAR",
                                  "IDRESERV", "TBLLOG", "TBLKULLANICITANIMLIALANLAR", "TBLTEZGAHLAR", "TBLEXTRAISLER",
                                  "TBLCARI"})
            schema.CreateTable(conn, builder, QLatin1String(table));
    }

    // A live card of type 0 unless the values say otherwise (KARTNO and AD at least).
    void AddPerson(const QVariantMap& values)
    {
        QVariantMap row{{"DELETED", 0}, {"PERSONELTIP", 0}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        Insert("TBLPERSONEL", row);
    }
    // The next picker is handled by the function, shown first.
    void OnPicker(std::function<int(zd::TselectForm&)> handler)
    {
        presenter.OnDialog(QStringLiteral("TselectForm"), [handler](QDialog& dialog) {
            auto& form = static_cast<zd::TselectForm&>(dialog);
            form.show();
            return handler(form);
        });
    }
};
