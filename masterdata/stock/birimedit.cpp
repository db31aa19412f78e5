/*
 * Edits one stock unit row in a dialog, with its barcode, sizes and prices, on a dataset that the
 * caller provides and writes. The constructor builds the controls and sorts them into lists:
 * FControls for binding and locking, FCurrencies for the currency boxes, FAlisControls for those
 * that also need the edit right of module 26. FormShow binds them to FBirimExQ, reads that right
 * and sets the purchase tab, the locks and the OK buttons, so the dataset has to be set by then.
 * Changes in the row come back through OnDataChange, which keeps OK enabled only while the unit
 * has a name.
 */
#include "masterdata/stock/birimedit.h"

#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/stock/barkodislem.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/turkish.h"
#include "platform/ui/dbcontrols.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zd {
namespace {

constexpr int kAlisFiyatModul = 26;
// Masks for the right read in FormShow: 1 shows the purchase tab and 4 unlocks FAlisControls. A
// right of 5 gives both, while 1 alone shows the tab with its controls locked.
constexpr int kViewBit = 1;
constexpr int kEditBit = 4;

}  // namespace

const QStringList& TBirimEditFrm::BirimAdlari()
{
    // These are proposals only, since the combo box has a line edit and takes other names too. Qt
    // reads the literals as UTF-8, so the source must stay in that encoding.
    static const QStringList names{"ADET", "KĞ",    "PAKET", "TENEKE", "METRE", "M2",   "M3",  "LT",
                                   "PORSİYON", "LİTRE", "PALET", "DÜZİNE", "KASA",  "KOLİ", "BALYA"};
    return names;
}

TBirimEditFrm::TBirimEditFrm(QWidget* parent)
    : TbaseEditDialog(parent), pages(new QTabWidget(ClientArea())), satisPage(new QWidget(pages)),
      alisPage(new QWidget(pages)), birimAdiCB(new TcxDBComboBox(ClientArea())), barkodEdit(nullptr),
      barkodMenu(nullptr)
{
    setObjectName(QStringLiteral("BirimEditFrm"));
    setWindowTitle(QStringLiteral("Birim Detayları"));
    myPanel->SetHeader(QStringLiteral("Birim Detayları"));
    myPanel->SetRemark(QStringLiteral("Stok Birim Detaylarını Girin"));
    SetHeaderImageIndex(45);
    SetNewRecordButtonEnable(false);
    cmdOK->setText(QStringLiteral("Tamam"));
    okButton->setText(cmdOK->text());
    cancelButton->setText(QStringLiteral("İptal"));

    auto* top = new QWidget(ClientArea());
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    birimAdiCB->setObjectName(QStringLiteral("BIRIMADI"));
    birimAdiCB->addItems(BirimAdlari());
    birimAdiCB->DataBinding().SetDataField(QStringLiteral("BIRIMADI"));
    // After the combo box has written what was typed, so the upper case is written last.
    connect(birimAdiCB, &QComboBox::editTextChanged, this, [this](const QString& text) {
        const QString upper = TurkishUpper(text);
        // Ends the recursion: setText fires this signal again, and the second pass finds the text
        // already in upper case.
        if (upper != text) {
            // setText moves the cursor to the end, which would disturb typing in the middle of a
            // name, so the position is put back.
            const int at = birimAdiCB->lineEdit()->cursorPosition();
            birimAdiCB->lineEdit()->setText(upper);
            birimAdiCB->lineEdit()->setCursorPosition(at);
        }
    });
    grid->addWidget(new QLabel(QStringLiteral("Birim Adı"), top), 0, 0);
    grid->addWidget(birimAdiCB, 0, 1);
    FControls << birimAdiCB;
    barkodEdit = AddEdit(top, 0, 2, "BARKOD", "Barkod");
    barkodMenu = CreateBarkodMenu(this, false, [this](int tag) { OnBarkodMenu(tag); });
    AddEditButton(barkodEdit, -1, [this] { barkodMenu->popup(barkodEdit->mapToGlobal(barkodEdit->rect().bottomLeft())); });
    AddEdit(top, 1, 0, "CARPAN", "Çarpan");
    AddEdit(top, 1, 2, "PLUNO", "PLU No");
    AddEdit(top, 2, 0, "EN", "En (m)");
    AddEdit(top, 2, 2, "BOY", "Boy (m)");
    AddEdit(top, 3, 0, "YUKSEKLIK", "Yük. (m)");

    satisPage->setObjectName(QStringLiteral("satisPage"));
    alisPage->setObjectName(QStringLiteral("alisPage"));
    // Both pages need their grid before the loop, because AddEdit and AddCurrency cast
    // page->layout() to QGridLayout without a test.
    new QGridLayout(satisPage);
    new QGridLayout(alisPage);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray satis = "SATISFIYATI" + QByteArray::number(n);
        const QByteArray alis = "ALISFIYATI" + QByteArray::number(n);
        AddEdit(satisPage, n - 1, 0, satis.constData(), (QByteArray::number(n) + ". Satış Fiyatı").constData());
        AddCurrency(satisPage, n - 1, 2, ("SATISFIYATIPB" + QByteArray::number(n)).constData());
        FAlisControls << AddEdit(alisPage, n - 1, 0, alis.constData(), (QByteArray::number(n) + ". Alış Fiyatı").constData());
        FAlisControls << AddCurrency(alisPage, n - 1, 2, ("ALISFIYATIPB" + QByteArray::number(n)).constData());
    }
    // The minimum sale price sits on the sales page but is locked with the purchase prices; the
    // four sale prices above are not in this list.
    FAlisControls << AddEdit(satisPage, 4, 0, "MINUMUMFIYAT", "Min. Satış Fiyatı")
                  << AddCurrency(satisPage, 4, 2, "MINUMUMFIYATPB")
                  << AddEdit(alisPage, 4, 0, "MAXIMUMFIYAT", "Max. Alış Fiyatı")
                  << AddCurrency(alisPage, 4, 2, "MAXIMUMFIYATPB");
    // Found by the object names that AddEdit gave them, so this must come after those calls; a
    // changed field name would put a null pointer into the list.
    for (const char* name : {"BOY", "YUKSEKLIK", "PLUNO"})
        FAlisControls << findChild<QWidget*>(QLatin1String(name));
    pages->setObjectName(QStringLiteral("pages"));
    pages->addTab(satisPage, QStringLiteral("Satış Fiyatları"));
    pages->addTab(alisPage, QStringLiteral("Alış Fiyatları"));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(top);
    layout->addWidget(pages);
    resize(560, 400);
}

TBirimEditFrm::~TBirimEditFrm()
{
    // The handler set in Bind captures this dialog, so the dataset must get its former handler
    // back before the dialog is gone. The dataset therefore has to be alive here.
    if (FBirimExQ)
        FBirimExQ->OnDataChange = FPreviousDataChange;
}

TcxDBTextEdit* TBirimEditFrm::AddEdit(QWidget* page, int row, int column, const char* field, const char* caption)
{
    const QLatin1String name(field);
    // Only BARKOD gets a plain text edit; the other fields, PLUNO included, get a calculator edit.
    TcxDBTextEdit* control = name == QLatin1String("BARKOD") ? new TcxDBTextEdit(page) : new TcxDBCalcEdit(page);
    control->setObjectName(name);
    control->DataBinding().SetDataField(name);
    auto* grid = static_cast<QGridLayout*>(page->layout());
    grid->addWidget(new QLabel(QString::fromUtf8(caption), page), row, column);
    // An edit takes two grid columns, label and control, which is why callers place a currency box
    // at column 2 beside an edit at 0.
    grid->addWidget(control, row, column + 1);
    FControls << control;
    return control;
}

TcxDBLookupComboBox* TBirimEditFrm::AddCurrency(QWidget* page, int row, int column, const char* field)
{
    auto* box = new TcxDBLookupComboBox(page);
    box->setObjectName(QLatin1String(field));
    box->DataBinding().SetDataField(QLatin1String(field));
    static_cast<QGridLayout*>(page->layout())->addWidget(box, row, column);
    // Listed twice on purpose of use: ApplyReadOnly walks FControls, while Bind needs FCurrencies
    // to set the list source.
    FControls << box;
    FCurrencies << box;
    return box;
}

void TBirimEditFrm::CreateEditTempTable()
{
    // The row is the caller's; there is no table of its own.
}

void TBirimEditFrm::OpenQueries() {}

void TBirimEditFrm::SaveRecord()
{
    // The caller writes the row.
}

// Does nothing for a single control; ApplyReadOnly sets the locks for the whole of FControls.
void TBirimEditFrm::SetComponentEditMode(QObject*, bool) {}

void TBirimEditFrm::SetEditMode(bool editable)
{
    // Kept in a field because FormShow applies the locks again once the right is known. The OK
    // buttons take up the new value at the next mainDSDataChange.
    FEditable = editable;
    ApplyReadOnly();
}

void TBirimEditFrm::ApplyReadOnly()
{
    const bool alisEditable = (FRights & kEditBit) != 0;
    // A dialog that is not editable locks everything; in an editable one a missing edit bit locks
    // just the controls in FAlisControls.
    for (QWidget* control : FControls)
        SetDataControlReadOnly(control, !FEditable || (!alisEditable && FAlisControls.contains(control)));
}

void TBirimEditFrm::Bind()
{
    for (QWidget* control : FControls) {
        if (auto* edit = qobject_cast<TcxDBTextEdit*>(control))
            edit->DataBinding().SetDataSet(FBirimExQ);
        else if (auto* combo = qobject_cast<TcxDBComboBox*>(control))
            combo->DataBinding().SetDataSet(FBirimExQ);
    }
    for (TcxDBLookupComboBox* box : FCurrencies) {
        box->SetListSource(FDovizQ, QStringLiteral("KARTNO"), QStringLiteral("SEMBOL"));
        box->DataBinding().SetDataSet(FBirimExQ);
    }
    if (FBirimExQ) {
        // The caller may have its own handler on the row, so it is kept, called first on each
        // change and restored by the destructor.
        FPreviousDataChange = FBirimExQ->OnDataChange;
        FBirimExQ->OnDataChange = [this](TDataSet& dataSet, TField* field) {
            if (FPreviousDataChange)
                FPreviousDataChange(dataSet, field);
            // A null field names no single field, so the name is checked then too; changes to
            // other fields cannot affect the OK buttons.
            if (!field || field->FieldName().compare(QLatin1String("BIRIMADI"), Qt::CaseInsensitive) == 0)
                mainDSDataChange();
        };
    }
}

void TBirimEditFrm::mainDSDataChange()
{
    TField* name = FBirimExQ ? FBirimExQ->FindField(QStringLiteral("BIRIMADI")) : nullptr;
    // A name of blanks counts as empty, and a missing BIRIMADI field also leaves OK disabled.
    const bool named = name && !name->AsString().trimmed().isEmpty();
    cmdOK->setEnabled(named && FEditable);
    okButton->setEnabled(cmdOK->isEnabled());
}

void TBirimEditFrm::FormShow()
{
    TbaseEditDialog::FormShow();
    pages->setCurrentIndex(0);
    // Binds once per dataset. A second Bind on the same one would save the dialog's own handler as
    // the previous one, and it would then call itself without end.
    if (FBirimExQ && birimAdiCB->DataBinding().DataSet() != FBirimExQ)
        Bind();
    TBaseDataModule* dm = GetDataMod();
    // Must precede ApplyReadOnly, which reads FRights. Without a data module the right is 0, so
    // the purchase tab is hidden and FAlisControls stay locked.
    FRights = dm ? dm->ReadModulRight(kAlisFiyatModul) : 0;
    pages->setTabVisible(pages->indexOf(alisPage), (FRights & kViewBit) != 0);
    ApplyReadOnly();
    mainDSDataChange();
    cmdOKUpdate();
}

void TBirimEditFrm::cmdOKExecute()
{
    if (!FBirimExQ || !cmdOK->isEnabled())
        return;
    TField& carpan = FBirimExQ->FieldByName(QStringLiteral("CARPAN"));
    // A factor of 0 or -2 becomes 1, while 0.5 is kept. This comes before the base class call so
    // that the OK step works on the corrected row.
    if (carpan.AsFloat() <= 0) {
        GetDataMod()->EditDataset(FBirimExQ);
        carpan.SetValue(1);
    }
    TbaseEditDialog::cmdOKExecute();
}

void TBirimEditFrm::OnBarkodMenu(int tag)
{
    // The helper lives for this one call, which suits the references it holds. Its result is not
    // needed, as a new barcode is already in the bound row.
    if (TBaseDataModule* dm = GetDataMod(); dm && FBirimExQ)
        TBarkodIslem(*dm, *FBirimExQ, FBirimExTable).Run(tag);
}

}  // namespace zd
