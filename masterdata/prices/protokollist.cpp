/*
 * Lists the protocols of one kind and connects them to the editor and to deletion. SetProtokolType
 * stores the kind and derives the title, action caption, module number and query from it.
 * CreateEditDialog passes the same kind on, so a protocol saved from here gets the TIP this list
 * filters by.
 */
#include "masterdata/prices/protokollist.h"

#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "masterdata/prices/protokoledit.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

namespace zd {

TprotokolListForm::TprotokolListForm(QWidget* parent) : TbaseMiniListForm(parent)
{
    setObjectName(QStringLiteral("protokolListForm"));
    SetTableName(QStringLiteral("TBLPROTOKOLBASLIK"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    SetEditDialogClass(QStringLiteral("TprotokolEditDlg"));
    miniGrid->AddColumn(QStringLiteral("KOD"), QStringLiteral("Protokol Kodu"), 120);
    miniGrid->AddColumn(QStringLiteral("PROTOKOLADI"), QStringLiteral("Protokol Adı"), 240);
    for (const auto& [field, caption] : {std::pair{"BASLAMA", "Başlama Tarihi"}, std::pair{"BITIS", "Bitiş Tarihi"}})
        miniGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), 100).displayFormat =
            QStringLiteral("dd.mm.yyyy");
    miniGrid->LayoutChanged();
    HideAction(cmdCopy);
    // Gives the form a complete default state; ShowProtokolList sets the requested kind
    // afterwards.
    SetProtokolType(ptSatis);
    resize(720, 460);
}

void TprotokolListForm::SetProtokolType(TProtokolType tip)
{
    FTip = tip;
    const QString tur = ProtokolTuru(tip);
    setWindowTitle(tur + QStringLiteral(" Protokolleri"));
    SetActionCaption(tur + QStringLiteral(" Protokol"));
    SetModulID(tip == ptSatis ? 77 : 78);
    // Sets the query text without opening the query here.
    mainQ->SetSQLText(ProtokolListSQL(tip));
}

// Sales and purchase lists have separate names, so their layouts do not mix.
QString TprotokolListForm::GetLayoutName() const
{
    return FTip == ptSatis ? QStringLiteral("SATIS") : QStringLiteral("ALIS");
}

QWidget* TprotokolListForm::CreateEditDialog(const QString& formClass)
{
    QWidget* editor = TbaseMiniListForm::CreateEditDialog(formClass);
    // An editor of another class is returned unchanged.
    if (auto* protokol = qobject_cast<TprotokolEditDlg*>(editor))
        protokol->FTip = FTip;
    return editor;
}

bool TprotokolListForm::DeleteRecordData(const QVariant& keyValue)
{
    // A null key would convert to 0 and run the deletes for ID 0.
    if (keyValue.isNull())
        return false;
    // Runs inside the list's deletion scope, so the four deletes stand or fall together.
    GetDataMod()->conn().Execute(ProtokolSilSQL(keyValue.toInt()));
    return true;
}

void TprotokolListForm::ActionList1Update()
{
    TbaseMiniListForm::ActionList1Update();
    // Comes after the base update, which could otherwise switch the command on again.
    cmdCopy->setEnabled(false);
}

void ShowProtokolList(TProtokolType tip)
{
    // The form lives on the stack, which suits a dialog that blocks until closed.
    TprotokolListForm form(MainForm());
    form.SetProtokolType(tip);
    Presenter().RunDialog(form);
}

}  // namespace zd
