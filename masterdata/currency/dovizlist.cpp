/*
 * Lists the currency cards whose DELETED flag is 0 and removes a card from the list by setting
 * that flag.
 */
#include "masterdata/currency/dovizlist.h"

#include "framework/data/basedatamod.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

namespace zd {

TdovizForm::TdovizForm(QWidget* parent) : TbaseMiniListForm(parent)
{
    setObjectName(QStringLiteral("dovizForm"));
    setWindowTitle(QStringLiteral("Dövizler"));
    SetTableName(QStringLiteral("TBLDOVIZLER"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    SetEditDialogClass(QStringLiteral("TDovizEditForm"));
    SetActionCaption(QStringLiteral("Döviz"));
    mainQ->SetSQLText(QStringLiteral("Select * from TBLDOVIZLER Where DELETED = 0"));
    miniGrid->AddColumn(QStringLiteral("SEMBOL"), QStringLiteral("Sembol"));
    miniGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
}

// Keeping the row leaves KARTNO available to the rates stored under it, and lets KurEkleSql fall
// back to a deleted card when no live one carries the code.
bool TdovizForm::DeleteRecordData(const QVariant& keyValue)
{
    GetDataMod()->conn().Execute(QStringLiteral("UPDATE TBLDOVIZLER SET DELETED = 1 WHERE ID = :ID"),
                                 {{QStringLiteral("ID"), keyValue}});
    return true;
}

}  // namespace zd
