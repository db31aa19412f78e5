/*
 * Sets up two small list windows, the cash boxes and the kinds of manual movements. Each
 * constructor hands the base form its table, key, edit dialog and query, and adds the grid columns
 * that show the query's fields. Deleting in either list goes through MarkDeleted, and the DELETED
 * = 0 in each query then hides the row.
 */
#include "finance/cash/kasalist.h"

#include "finance/cash/kasakayit.h"
#include "framework/data/basedatamod.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

namespace zd {

namespace {

// The row itself stays, so joins by ID still find it: the cash book keeps the box's name and an
// entry keeps the TIP that decides its sign. The table name is joined into the text because SQL
// cannot bind one; the key is bound.
void MarkDeleted(TBaseDataModule& dm, const QString& table, const QVariant& key)
{
    dm.conn().Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET DELETED = 1 WHERE ID = :ID"),
                      {{QStringLiteral("ID"), key}});
}

}  // namespace

TkasaListForm::TkasaListForm(QWidget* parent) : TbaseMiniListForm(parent)
{
    setObjectName(QStringLiteral("kasaListForm"));
    setWindowTitle(QStringLiteral("Kasa Tanımları"));
    SetModulID(kKasaModul);
    SetTableName(QStringLiteral("TBLKASALAR"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    SetActionCaption(QStringLiteral("Kasa"));
    SetEditDialogClass(QStringLiteral("TkasaEditFrm"));
    mainQ->SetSQLText(QStringLiteral("Select * from TBLKASALAR\nWhere DELETED = 0"));
    miniGrid->AddColumn(QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı"), 200);
    miniGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 260);
}

bool TkasaListForm::DeleteRecordData(const QVariant& keyValue)
{
    MarkDeleted(*GetDataMod(), QStringLiteral("TBLKASALAR"), keyValue);
    return true;
}

TkasaIslemleriList::TkasaIslemleriList(QWidget* parent) : TbaseMiniListForm(parent)
{
    setObjectName(QStringLiteral("kasaIslemleriList"));
    setWindowTitle(QStringLiteral("Kasa İşlem Tanımları"));
    SetTableName(QStringLiteral("TBLKASAISLEMLER"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    SetActionCaption(QStringLiteral("İşlem"));
    SetEditDialogClass(QStringLiteral("TkasaIslemEditFrm"));
    // TIP is replaced by its caption under the same name, so the grid rows hold text and not the
    // number. 0 reads as 'Gelir', anything else as 'Gider'.
    mainQ->SetSQLText(QStringLiteral("Select ID, Case TIP WHEN 0 THEN 'Gelir' Else 'Gider' End As TIP, ISLEMADI "
                                     "From TBLKASAISLEMLER Where DELETED = 0"));
    miniGrid->AddColumn(QStringLiteral("TIP"), QStringLiteral("İşlem Tipi"), 100);
    miniGrid->AddColumn(QStringLiteral("ISLEMADI"), QStringLiteral("İşlem Adı"), 260);
}

bool TkasaIslemleriList::DeleteRecordData(const QVariant& keyValue)
{
    MarkDeleted(*GetDataMod(), QStringLiteral("TBLKASAISLEMLER"), keyValue);
    return true;
}

}  // namespace zd
