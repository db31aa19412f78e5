/*
 * Shows the vouchers of one kind and starts, opens or cancels them. FListType selects a row of the
 * kind table, and the first show turns that row into the captions, columns, edit class and query,
 * so the type has to be set before the window is shown. Opening and cancelling pass the same three
 * checks, a known kind, a current row and an allowed date, before the kind's own routine is
 * called. The list is read again only when that routine reports success.
 */
#include "finance/lists/finansmanlist.h"

#include "finance/lists/finanslistsql.h"
#include "framework/commands/stdconst.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/readers.h"
#include "framework/operations/recordfill.h"
#include "framework/operations/zdislemler.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"

namespace zd {

namespace {

constexpr int kRightDelete = 8;

// The lists a cancelled voucher changes when one of them is hosted in the main window.
const QStringList kHostedLists = {QStringLiteral("zd::TcariKartlarFrm"), QStringLiteral("zd::TcariKartlarOzetFrm"),
                                  QStringLiteral("zd::TkasaIslemListFrm")};

// The columns FormShow shows or hides by the kind's accountColumns flag.
const char* const kAccountColumns[] = {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI"};

}  // namespace

// FListType is not set yet at this point, so the columns of all kinds are laid out here and
// whatever depends on the kind waits for FormShow.
TfinansmanListFrm::TfinansmanListFrm(QWidget* parent) : TbaseMiniListForm(parent)
{
    setObjectName(QStringLiteral("TfinansmanListFrm"));
    miniGrid->setObjectName(QStringLiteral("miniGridDBTableView1"));
    SetIndexField(QStringLiteral("KARTNO"));
    SetKeyField(QStringLiteral("KARTNO"));
    AddMovementColumns({
        {"BELGENO", "Belge No", 90},     {"TARIH", "Tarih", 86},          {"ACIKLAMA", "Açıklama", 180},
        {"FIRMAKODU", "Firma Kodu", 90}, {"FIRMAADI", "Firma Adı", 160},  {"FIRMAUNVANI", "Firma Ünvanı", 180},
        {"PERSONEL", "Personel", 120},   {"TUTARI", "Tutarı", 100},
    });
    ShowAmountTotal(QStringLiteral("#,#0.#0"));
    // Set after each opening, because the format belongs to the query's field and not to the grid
    // column; a result without TUTARI is passed over.
    mainQ->AfterOpen = [](TDataSet& d) {
        if (TField* tutari = d.FindField(QStringLiteral("TUTARI")))
            tutari->SetDisplayFormat(QStringLiteral("#,#0.#0"));
    };
    miniGrid->LayoutChanged();
}

const TFinansListKind* TfinansmanListFrm::Kind() const
{
    return FinansListKind(FListType);
}

QString TfinansmanListFrm::GetKindCaption() const
{
    const TFinansListKind* kind = Kind();
    return kind ? QString::fromUtf8(kind->kindCaption) : QString();
}

QString TfinansmanListFrm::GetEditFormClass() const
{
    const TFinansListKind* kind = Kind();
    return kind ? QLatin1String(kind->editorClass) : QString();
}

QString TfinansmanListFrm::GetLayoutName() const
{
    // Follows the module number, which FormShow derives from the kind, so the name is settled only
    // after that.
    return ModulAdi(ModulID());
}

void TfinansmanListFrm::FormShow()
{
    const TFinansListKind* kind = Kind();
    // An active query means the window is already set up; a second pass would add the user columns
    // again. An unknown kind skips the setup, yet the base show below still runs.
    if (kind && !mainQ->Active()) {
        SetModulID(IslemModulNo(FListType));
        SetIniCaption(QString::number(FListType));
        FUseRaporMenu = true;
        FUseTemplateMenu = true;
        FRaporMenuQ = mainQ;
        FTemplateMenuQ = mainQ;
        const QString suffix = QLatin1String(kind->suffix);
        SetTableName(QStringLiteral("TBLCARI") + suffix);
        SetActionCaption(GetKindCaption());
        setWindowTitle(QString::fromUtf8(kind->windowCaption));
        for (const char* column : kAccountColumns)
            miniGrid->View().columns[miniGrid->ColumnIndex(QLatin1String(column))].visible = kind->accountColumns;
        QString userFieldsSQL, captions, fields;
        QStringList userFields;
        // Asks by ModulID, so the module has to be set first. The fields arrive as one text parted
        // by semicolons: "A;B" becomes two entries, each selected as a UTA column. Without user
        // fields both variables stay empty and the query has no such join.
        if (GetDataMod() && GetUserFieldsSQL(ModulID(), userFieldsSQL, captions, fields)) {
            AddGridColumns(miniGrid, fields, captions);
            userFields = fields.split(QLatin1Char(';'));
        }
        SetEditDialogClass(GetEditFormClass());
        miniGrid->LayoutChanged();
        mainQ->SetSQLText(FinansmanListSQL(*Table(), suffix, userFieldsSQL, userFields));
    }
    TbaseMiniListForm::FormShow();
    // Done after the base show, so that these captions and visibilities are the ones that last.
    HideAction(cmdEdit);
    HideAction(cmdCopy);
    cmdNew->setText(QStringLiteral("Yeni ") + GetKindCaption());
    cmdDelete->setText(QStringLiteral("Belge İptal"));
    cmdDelete->setVisible(true);
    cmdView->setText(QStringLiteral("Belge Detayları"));
    ActionList1Update();
}

// The base sets its states first and these two overwrite them: viewing needs a row, cancelling a
// row and the delete right.
void TfinansmanListFrm::ActionList1Update()
{
    TbaseMiniListForm::ActionList1Update();
    const bool rows = HasRows();
    cmdView->setEnabled(rows);
    cmdDelete->setEnabled(rows && HasRight(kRightDelete));
}

// Without an active user, or with the back-dated right, the row is not looked at. Otherwise only
// the date part counts: if today is the 10th, a voucher of the 10th at 00:00 passes and one of the
// 9th brings the rights error. An empty list would bring that error too, which is why callers test
// HasRows first.
bool TfinansmanListFrm::CanOpenDated()
{
    if (!App().activeUser || App().activeUser->GeriyeDonukIslem())
        return true;
    if (HasRows() && mainQ->FieldByName(QStringLiteral("TARIH")).AsDateTime().date() >= Clock::Today())
        return true;
    TZdIslemler::YetkiHatasi();
    return false;
}

void TfinansmanListFrm::NewRecord()
{
    if (TCommonMainForm* main = GetMainForm())
        main->Islemler().YeniIslem(FListType);
}

void TfinansmanListFrm::OnDBView()
{
    const TFinansListKind* kind = Kind();
    if (!kind || !HasRows() || !CanOpenDated())
        return;
    TSelectCari cari;
    ClearCari(cari);
    // The settlements (16 and 17) are opened with the cleared account. The other kinds read the
    // card unless CARIID is null, as it is for the special accounts.
    if (FListType != 16 && FListType != 17)
        if (const QVariant cariId = mainQ->FieldByName(QStringLiteral("CARIID")).Value(); !cariId.isNull())
            ReadCari(cariId, QStringLiteral("KARTNO"), cari);
    // Applies the kind's member pointer to the current hooks. A routine nobody registered is an
    // empty function, and the command then does nothing.
    const auto& launcher = OperationHooks().*(kind->editor);
    if (launcher && launcher(mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(), cari))
        ReFreshTables();
}

void TfinansmanListFrm::DeleteRecord()
{
    const TFinansListKind* kind = Kind();
    if (!kind || !HasRows() || !CanOpenDated())
        return;
    // The settlements' routines neither ask nor log: the list base does both around them.
    if (!kind->routineAsks) {
        TbaseMiniListForm::DeleteRecord();
        return;
    }
    // The routine has its own question, so going through the base would ask twice. The key is
    // taken before the cancelling, while the row is still current; a refused or failed one leaves
    // the list as it is.
    if (const QVariant key = CurrentKey(); DeleteRecordData(key))
        AfterDeleteRecord(key);
}

bool TfinansmanListFrm::DeleteRecordData(const QVariant& keyValue)
{
    const TFinansListKind* kind = Kind();
    return kind && kind->deleteRoutine(keyValue.toInt());
}

// The key is not needed, as the whole list is read again. The hosted lists follow because a
// voucher can change account and cash figures as well.
void TfinansmanListFrm::AfterDeleteRecord(const QVariant&)
{
    ReFreshTables();
    RefreshHostedList(kHostedLists, edEdit);
}

}  // namespace zd
