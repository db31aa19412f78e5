/*
 * Turns a SmallCardKind into a working list: the constructor hands captions, keys, query text and
 * columns to TbaseMiniListForm, which does the rest. Deleting runs the type's own statement, so
 * the same method marks a warehouse as deleted but removes a colour's row.
 */
#include "masterdata/cards/smallcardlist.h"

#include "framework/data/basedatamod.h"
#include "masterdata/cards/smallcards.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

namespace zd {

TsmallCardListForm::TsmallCardListForm(const SmallCardKind& kind, QWidget* parent)
    : TbaseMiniListForm(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(kind.listClass).mid(1));
    setWindowTitle(QString::fromUtf8(kind.listCaption));
    SetModulID(kind.module);
    SetTableName(QLatin1String(kind.table));
    SetKeyField(QLatin1String(kind.keyField));
    SetIndexField(QLatin1String(kind.indexField));
    SetEditDialogClass(QLatin1String(kind.editClass));
    SetActionCaption(QString::fromUtf8(kind.actionCaption));
    mainQ->SetSQLText(QLatin1String(kind.listSQL));
    for (const auto& [field, caption] : kind.columns)
        miniGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 140);
    miniGrid->LayoutChanged();
}

bool TsmallCardListForm::DeleteRecordData(const QVariant& keyValue)
{
    TBaseDataModule* dm = GetDataMod();
    // With no data module or no usable key nothing is run, yet the result is true, so true does
    // not prove that a row was deleted.
    if (!dm || keyValue.isNull() || keyValue.toString().isEmpty())
        return true;
    // KEY must be a value of the type's keyField: KARTNO for warehouses, ID for the other types.
    dm->conn().Execute(QLatin1String(m_kind.deleteSQL), {{QStringLiteral("KEY"), keyValue}});
    return true;
}

}  // namespace zd
