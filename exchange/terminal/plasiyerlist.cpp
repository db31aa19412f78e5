/*
 * Turns the inherited personnel list into the salesmen's by setting captions, module, card class
 * and SQL. The replacement needs the exact text "PERSONELTIP = 0" in the inherited statements; if
 * it is absent, they stay unchanged.
 */
#include "exchange/terminal/plasiyerlist.h"

#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "masterdata/personnel/personelsql.h"
#include "platform/db/query.h"

namespace zd {

TplasiyerlerFrm::TplasiyerlerFrm(QWidget* parent) : TpersonelListFrm(parent)
{
    setObjectName(QStringLiteral("TplasiyerlerFrm"));
    setWindowTitle(QStringLiteral("Plasiyer Tanımları"));
    SetModulID(19);
    SetActionCaption(QStringLiteral("Plasiyer"));
    SetEditDialogClass(QStringLiteral("TplasiyerEditFrm"));
    // Picking and searching offer salesmen only.
    for (QString* sql : {&SelectSQL, &SearchSQL})
        sql->replace(QStringLiteral("PERSONELTIP = 0"), QStringLiteral("PERSONELTIP = 1"));
    // Composing the list SQL needs a table builder even without a main form; SQLite's then stands
    // in.
    const std::unique_ptr<TBaseTable> builder =
        GetMainForm() ? GetMainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    mainQ->SetSQLText(PersonelListSQL(*builder, QStringLiteral("1")));
}

}  // namespace zd
