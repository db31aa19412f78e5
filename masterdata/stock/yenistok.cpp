/*
 * Runs the dialog that adds one stock card with its unit for a given barcode. ShowYeniStok sets
 * FBarkod before the dialog runs, because FormShow copies it into the fields and the catalogue
 * check looks it up. A catalogue match may then overwrite the fields if the user agrees. OK
 * gathers the fields through Values, checks their lengths and saves, and the dialog closes as
 * accepted after a successful save.
 */
#include "masterdata/stock/yenistok.h"

#include "framework/data/basedatamod.h"
#include "framework/messages/zdcomp.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "masterdata/stock/yenistokkayit.h"
#include "masterdata/stock/zddm.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/turkish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>
#include <exception>

namespace zd {

TyeniStokFrm::TyeniStokFrm(QWidget* parent)
    : TminiDialog(parent), stokKodu(new QLineEdit(ClientArea())), cinsi(new QLineEdit(ClientArea())),
      Barkod(new QLineEdit(ClientArea())), KDV(new QDoubleSpinBox(ClientArea())),
      KDVDCB(new QCheckBox(QStringLiteral("Dahil"), ClientArea())), Fiyat1(new QDoubleSpinBox(ClientArea())),
      grup(new QLineEdit(ClientArea())), AltGrup(new QLineEdit(ClientArea())), birimAdi(new QLineEdit(ClientArea())),
      kdvLB(new QComboBox(ClientArea())), kdvQ(new TQuery(nullptr, this))
{
    setObjectName(QStringLiteral("yeniStokFrm"));
    setWindowTitle(QStringLiteral("Stok Ekle"));
    myPanel->SetHeader(QStringLiteral("Stok Ekle"));
    myPanel->SetRemark(QStringLiteral("Yeni Stok Bilgilerini girin"));
    SetHeaderImageIndex(30);
    const QList<std::pair<QWidget*, const char*>> names = {
        {stokKodu, "stokKodu"}, {cinsi, "cinsi"}, {Barkod, "Barkod"},   {KDV, "KDV"},         {KDVDCB, "KDVDCB"},
        {Fiyat1, "Fiyat1"},     {grup, "grup"},   {AltGrup, "AltGrup"}, {birimAdi, "birimAdi"}, {kdvLB, "kdvLB"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    // textEdited fires for typing but not for setText, so the call inside does not recurse, and
    // codes filled in by the program are not upper-cased here. setText moves the cursor to the
    // end, hence the saved position.
    connect(stokKodu, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = stokKodu->cursorPosition();
        stokKodu->setText(TurkishUpper(text));
        stokKodu->setCursorPosition(at);
    });
    // Without decimals the value survives the cast to a whole number in the save. Fiyat1 likewise
    // has the four decimals the SQL Server text writes.
    KDV->setDecimals(0);
    KDV->setRange(0, 100);
    KDV->setValue(8);
    KDVDCB->setChecked(true);
    Fiyat1->setDecimals(4);
    Fiyat1->setRange(0, 1e12);
    birimAdi->setText(QStringLiteral("ADET"));
    auto* kdvRow = new QWidget(ClientArea());
    auto* kdvLayout = new QHBoxLayout(kdvRow);
    kdvLayout->setContentsMargins(0, 0, 0, 0);
    kdvLayout->addWidget(KDV);
    kdvLayout->addWidget(KDVDCB);
    auto* form = new QFormLayout(ClientArea());
    form->addRow(QStringLiteral("Stok Kodu"), stokKodu);
    form->addRow(QStringLiteral("Ürün Cinsi"), cinsi);
    form->addRow(QStringLiteral("Barkod"), Barkod);
    form->addRow(QStringLiteral("KDV"), kdvRow);
    form->addRow(QStringLiteral("Satıs Fiyatı 1"), Fiyat1);
    form->addRow(QStringLiteral("Grup Adı"), grup);
    form->addRow(QStringLiteral("Alt Grup Adı"), AltGrup);
    form->addRow(QStringLiteral("Birim Adı"), birimAdi);
    form->addRow(QStringLiteral("KDV Departmanı"), kdvLB);
    // activated reports a choice by the user and not setCurrentIndex, so clearing the selection in
    // FormShow leaves the KDV value alone.
    connect(kdvLB, &QComboBox::activated, this, [this] { kdvLBChange(); });
    resize(440, 440);
}

void TyeniStokFrm::FormShow()
{
    TminiDialog::FormShow();
    stokKodu->setText(FBarkod);
    Barkod->setText(FBarkod);
    kdvLB->clear();
    // A failed query must not stop the dialog from opening. Each item carries the pair ID and KDV,
    // which kdvLBChange and Values read by position.
    try {
        if (TBaseDataModule* dm = GetDataMod()) {
            dm->openQuery(QStringLiteral("Select * from TBLYAZARKASAKDVDEPARTMANLAR"), kdvQ);
            for (kdvQ->First(); !kdvQ->Eof(); kdvQ->Next())
                kdvLB->addItem(kdvQ->FieldByName(QStringLiteral("ADI")).AsString(),
                               QVariantList{kdvQ->FieldByName(QStringLiteral("ID")).AsInteger(),
                                            kdvQ->FieldByName(QStringLiteral("KDV")).AsInteger()});
        }
    } catch (const std::exception&) {
        // The data module showed the failure; the card can be added without a department.
    }
    // A combo box selects the first item added to it when empty. Resetting to -1 leaves no
    // department chosen, which Values turns into 0.
    kdvLB->setCurrentIndex(-1);
    cinsi->setFocus();
    // The zero timer fires after this handler has returned to the event loop, so the question does
    // not hold up the showing of the window.
    QTimer::singleShot(0, this, [this] { CheckCatalogue(); });
}

// Each way out before the assignments leaves the fields as FormShow filled them: no catalogue, no
// match, a refusal or a read error.
void TyeniStokFrm::CheckCatalogue()
{
    TzdDM* catalogue = TzdDM::Current();
    QString name;
    try {
        if (!catalogue || !catalogue->CheckBarkod(FBarkod, name))
            return;
    } catch (const std::exception&) {
        // An unreadable catalogue offers nothing; its module showed why.
        return;
    }
    if (!AskYesNo(QStringLiteral("Bilgi"), QStringLiteral("Bu Ürün Veri Tabanımızda\r\n\r\n") + name +
                                               QStringLiteral("\r\n\r\n") + QStringLiteral("Olarak Bulundu\r\n\r\n") +
                                               QStringLiteral("Eğer Doğru Ürün İse Otomatik Bilgiler Eklensin mi?\r\n\r\n \n\r")))
        return;
    // Read into a local record first, so a failure partway cannot leave the form half filled.
    TKatalogUrun urun;
    try {
        if (!catalogue->ReadUrun(FBarkod, urun))
            return;
    } catch (const std::exception&) {
        return;
    }
    // Replaces whatever was typed in these fields meanwhile. KDVDCB and the department keep their
    // state, and the spin boxes clamp values to their ranges.
    stokKodu->setText(urun.StokKodu);
    cinsi->setText(urun.Cinsi);
    Barkod->setText(urun.Barkod);
    grup->setText(urun.Grup);
    AltGrup->setText(urun.AltGrup);
    birimAdi->setText(urun.Birim);
    KDV->setValue(urun.KDV);
    Fiyat1->setValue(urun.Fiyati);
}

void TyeniStokFrm::kdvLBChange()
{
    // With nothing selected the data is an empty list, and KDV keeps its value.
    const QVariantList department = kdvLB->currentData().toList();
    if (department.size() == 2)
        KDV->setValue(department.at(1).toInt());
}

TYeniStok TyeniStokFrm::Values() const
{
    TYeniStok stok;
    stok.StokKodu = stokKodu->text();
    stok.Cinsi = cinsi->text();
    stok.Barkod = Barkod->text();
    stok.Grup = grup->text();
    stok.AltGrup = AltGrup->text();
    stok.BirimAdi = birimAdi->text();
    stok.KDV = KDV->value();
    stok.KDVDahil = KDVDCB->isChecked();
    stok.Fiyat1 = Fiyat1->value();
    const QVariantList department = kdvLB->currentData().toList();
    // Position 0 is the department's ID; 0 stands for none chosen.
    stok.KDVDepartmani = department.isEmpty() ? 0 : department.at(0).toInt();
    return stok;
}

void TyeniStokFrm::cmdOKExecute()
{
    const TYeniStok stok = Values();
    // Checked before the database is touched. A text that is too long, a missing data module or a
    // failed save all return without accept(), so the dialog stays open with the entry intact.
    const QString tooLong = YeniStokLengthError(stok);
    if (!tooLong.isEmpty()) {
        ShowErrorBox(QStringLiteral("Hatalı Giriş"), tooLong);
        return;
    }
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    try {
        SaveYeniStok(*dm, stok);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Stok Kaydedilemedi"), ErrorText(error));
        return;
    }
    accept();
}

// FBarkod has to be set before RunDialog, since FormShow reads it as the window opens.
bool ShowYeniStok(const QString& barkod)
{
    TyeniStokFrm dialog;
    dialog.FBarkod = barkod;
    return Presenter().RunDialog(dialog) == QDialog::Accepted;
}

}  // namespace zd
