/*
 * Builds several small table editors from one dialog class, each described by an entry in a static
 * list. The constructor turns the entry into captions, columns and row hooks; the data is read
 * only when the dialog is shown and a data module exists. The grid edits mainQ directly, so a row
 * is checked when it is posted, and a failed check throws to stop the post. On destruction a row
 * still being edited is posted or dropped, depending on the entry, before the queries close.
 */
#include "masterdata/cards/griddialog.h"

#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zd {

namespace {

// The user sees the text with a request to check it, while the exception carries the bare text. It
// is marked as reported because the box has already been shown.
[[noreturn]] void Refuse(const QString& text)
{
    ShowErrorBox(QStringLiteral("Hatalı Giriş"), text + QStringLiteral("\r\n\r\nLütfen kontrol edin"));
    DbError error(text);
    error.SetReported();
    throw error;
}

// Documents divide the VAT by it.
void CheckTevkifat(TDataSet& row)
{
    if (row.FieldByName(QStringLiteral("PAYDA")).AsInteger() == 0)
        Refuse(QStringLiteral("Payda sıfır olamaz."));
}

// Only two digits can match the start of a barcode.
void CheckBayrakKodu(TDataSet& row)
{
    // Both ends are allowed: 0 and 99 pass, -1 and 100 are refused.
    const int kod = row.FieldByName(QStringLiteral("KOD")).AsInteger();
    if (kod < 0 || kod > 99)
        Refuse(QStringLiteral("Bayrak kodu 0 ile 99 arasında olmalı."));
}

// A new movement kind brings stock in until it is unticked.
void NewGirisKind(TDataSet& row)
{
    row.FieldByName(QStringLiteral("GIRIS")).SetValue(1);
}

}  // namespace

// Entries are filled by position, so a new member of GridDialogKind in the middle would shift the
// values after it. Trailing members left out keep their defaults. An entry with listSQL also needs
// listField, and that field has to be among its columns, because FormShow looks the column up by
// it.
const QList<GridDialogKind>& GridDialogKinds()
{
    static const QList<GridDialogKind> kinds{
        {"TambalajFrm", "Ambalajlar", "Ambalajlama Şekilleri", 265, "TBLAMBALAJ",
         {{"ACIKLAMA", "Ambalajlama Şekli"}}, true},
        {"TtevkifatOranlariFrm", "KDV Tevkifat Oranları", "Alış / Satışlarda Uygulanacak KDV Tevkifat Oranları", 280,
         "TBLTEVKIFATORANLARI", {{"ACIKLAMA", "Açıklama"}, {"PAY", "Pay"}, {"PAYDA", "Payda"}}, false,
         false, false, false, nullptr, nullptr, CheckTevkifat},
        {"TstokgrupTanimlariFrm", "Stok Grup Tanımları", "Hızlı Stok Girişlerinde Kullanılacak Stok Grupları", 45,
         "TBLSTOKGRUPLAR",
         {{"ACIKLAMA", "Açıklama"}, {"KDV", "KDV"}, {"KDVDAHIL", "KDV Dahil", true}, {"KAR", "Kar %"},
          {"ETKENMADDE", "Grup Adı"}, {"GRUPADI", "Alt Grup Adı"}, {"KOD1", "1. Özel Kod"}, {"KOD2", "2. Özel Kod"},
          {"KOD3", "3. Özel Kod"}, {"KOD4", "4. Özel Kod"}, {"KOD5", "5. Özel Kod"}},
         true, true},
        {"TbayrakKodlariFrm", "Bayrak Kodları", "Kilolu Ürünlerde Barkod Başlama Bilgileri", 19, "TBLBAYRAKKODLARI",
         {{"KOD", "Kod"}, {"BIRIMADI", "Birim Adı"}}, true, false, true, true, "BIRIMADI",
         "Select DISTINCT(BIRIMADI) AS BIRIMADI FROM TBLBIRIMLEREX", CheckBayrakKodu},
        {"TstokHareketTanimFrm", "Stok Hareket Tanımları", "Stok Hareketlerinde Kullanılacak Alan Tanımları", 49,
         "TBLSTOKHAREKETTANIMLAR", {{"ACIKLAMA", "Açıklama"}, {"GIRIS", "Giriş", true}}, true, false, false, true, nullptr,
         nullptr, nullptr, NewGirisKind},
    };
    return kinds;
}

TsmallGridDialog::TsmallGridDialog(const GridDialogKind& kind, QWidget* parent)
    : TminiDialog(parent), mainQ(new TQuery(nullptr, this)), listQ(new TQuery(nullptr, this)),
      mainGrid(new TcxGrid(ClientArea())), m_kind(kind)
{
    // The object name is the class name without its first letter: TambalajFrm gives ambalajFrm.
    setObjectName(QString::fromLatin1(kind.className).mid(1));
    setWindowTitle(QString::fromUtf8(kind.caption));
    myPanel->SetHeader(QString::fromUtf8(kind.caption));
    myPanel->SetRemark(QString::fromUtf8(kind.remark));
    SetHeaderImageIndex(kind.headerImage);
    cancelButton->setVisible(false);
    if (kind.okReadsKapat) {
        okButton->setText(QStringLiteral("Kapat"));
        cmdOK->setText(QStringLiteral("Kapat"));
    }
    mainQ->setObjectName(QStringLiteral("mainQ"));
    mainQ->SetKeyFields(QStringLiteral("ID"));
    listQ->setObjectName(QStringLiteral("listQ"));
    if (kind.check)
        mainQ->BeforePost = kind.check;
    if (kind.newRow)
        mainQ->OnNewRecord = kind.newRow;
    mainGrid->setObjectName(QStringLiteral("mainGrid"));
    mainGrid->SetDataSet(mainQ);
    for (const GridDialogColumn& c : kind.columns) {
        GridColumn& column = mainGrid->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.caption), 100);
        column.checkBox = c.checkBox;
        // listField may be null, so it is tested before the comparison. The matching column
        // becomes a combo box that also takes typed text; its items arrive in FormShow.
        if (kind.listField && QLatin1String(c.field) == QLatin1String(kind.listField)) {
            column.editor = GridCellEditor::Combo;
            column.comboEditable = true;
        }
    }
    mainGrid->LayoutChanged();
    mainGrid->SetShowGroupBox(false);
    mainGrid->SetEditable(true);
    mainGrid->SetAppendable(true);
    mainGrid->SetGoToNextCellOnEnter(kind.enterToNextCell);
    mainGrid->SetFocusFirstCellOnNewRecord(kind.enterToNextCell);
    mainGrid->SetAlwaysShowEditor(kind.alwaysShowEditor);
    auto* sil = new QAction(QStringLiteral("Satır Sil"), mainGrid);
    sil->setObjectName(QStringLiteral("cmdSatirSil"));
    sil->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The shortcut also has to work while a cell editor inside the grid has the focus, but not
    // elsewhere in the dialog.
    sil->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mainGrid->addAction(sil);
    connect(sil, &QAction::triggered, this, &TsmallGridDialog::DeleteRow);
    (new QVBoxLayout(ClientArea()))->addWidget(mainGrid);
    // More than four columns get the wide window: the stock groups with eleven open at 980, the
    // others at 520.
    resize(kind.columns.size() > 4 ? 980 : 520, 460);
}

// The queries and the grid are child objects, still alive at this point, so the pending row can be
// finished here.
TsmallGridDialog::~TsmallGridDialog()
{
    CloseQuery();
}

void TsmallGridDialog::FormShow()
{
    TminiDialog::FormShow();
    TBaseDataModule* dm = GetDataMod();
    // An open mainQ means the data is already loaded, so showing the dialog again neither reads
    // twice nor repeats the combo items.
    if (!dm || mainQ->Active())
        return;
    for (TQuery* query : {mainQ, listQ})
        query->SetConnection(&dm->conn());
    try {
        if (m_kind.listSQL) {
            dm->openQuery(QLatin1String(m_kind.listSQL), listQ);
            GridColumn& column = mainGrid->View().columns[mainGrid->ColumnIndex(QLatin1String(m_kind.listField))];
            for (listQ->First(); !listQ->Eof(); listQ->Next()) {
                const QString value = listQ->FieldByName(QLatin1String(m_kind.listField)).AsString();
                column.comboItems << TcxImageComboBoxItem{value, value, -1};
            }
            // The items went straight into the column's own list, so the grid is told to rebuild
            // its layout.
            mainGrid->LayoutChanged();
        }
        dm->openQuery(QStringLiteral("Select * from ") + QLatin1String(m_kind.table), mainQ);
    } catch (const DbError&) {
        return;  // reported by the data module
    }
}

void TsmallGridDialog::DeleteRow()
{
    if (!mainQ->Active() || mainQ->IsEmpty())
        return;
    // A new row that was never posted is simply dropped, without a question. A stored row is
    // deleted only after confirmation, asked through the main form if there is one.
    if (mainQ->State() == dsInsert) {
        mainQ->Cancel();
        return;
    }
    TCommonMainForm* main = GetMainForm();
    if (!(main ? main->ConfirmDelete() : ConfirmDelete()))
        return;
    mainQ->Delete();
}

void TsmallGridDialog::CloseQuery()
{
    // Once closed, a further call does nothing.
    if (!mainQ->Active())
        return;
    if (m_kind.keepsPendingEdit) {
        // The cell editor's text first, then the row.
        QWidget* focused = QApplication::focusWidget();
        // Text in an open cell editor is not yet in the row. Emitting commitData makes the view
        // write it back, which has to happen before the state is tested and the row posted.
        if (focused && mainGrid->Site()->isAncestorOf(focused))
            emit mainGrid->Site()->itemDelegate()->commitData(focused);
        try {
            if (mainQ->State() == dsEdit || mainQ->State() == dsInsert)
                mainQ->Post();
        } catch (const std::exception&) {
            // A row that fails its check is given up. Catching everything matters because the
            // destructor calls this method, and an exception leaving a destructor ends the
            // program.
            mainQ->Cancel();  // the check showed why
        }
    } else if (mainQ->State() == dsEdit || mainQ->State() == dsInsert) {
        mainQ->Cancel();
    }
    mainQ->Close();
    listQ->Close();
}

}  // namespace zd
