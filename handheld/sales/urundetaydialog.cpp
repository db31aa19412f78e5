/*
 * Edits one sales line at a time and adds the finished lines to m_belge, which collects them until
 * the dialog is closed. A product arrives from the two lists, a search, the product dialog, a
 * barcode or a serial number; each path settles code, name and units and then calls FindFiyat to
 * fill in price, tax, discounts and stock. Adding goes through AddSatirlar, and AddVePromosyon
 * follows a successful add with ApplyPromosyon, which may add a free line and then clears the
 * fields for the next product. The order of product, unit, price and quantity matters throughout,
 * because a later step overwrites fields set by an earlier one.
 */
#include "handheld/sales/urundetaydialog.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/featuregates.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/fiyatbulma.h"
#include "handheld/sales/fiyatedit.h"
#include "handheld/sales/promosyon.h"
#include "handheld/sales/urundetayhooks.h"
#include "handheld/sales/urunokuma.h"
#include "handheld/sales/urunsecdialog.h"
#include "platform/text/turkish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// Sets both the number of entries in m_ozelKodNo and the highest OzelKod column that a search may
// name.
constexpr int kOzelKodSayisi = 8;

// Selects the item equal to the text, Turkish letter case ignored; a missing text is put in
// its sorted place first when asked for.
void SelectListText(QComboBox* liste, const QString& text, bool ekle)
{
    int index = -1;
    for (int i = 0; i < liste->count() && index < 0; ++i) {
        if (TurkishSameText(liste->itemText(i), text))
            index = i;
    }
    if (index < 0 && ekle) {
        index = 0;
        // Stops at the first item that does not sort before the text, which gives the right place
        // only while the list is in TurkishSort order.
        while (index < liste->count() && TurkishCompareText(liste->itemText(index), text) < 0)
            ++index;
        liste->insertItem(index, text);
    }
    // Setting the index in code does not emit activated, so the handlers for code, name and unit
    // do not run from here; callers have to follow up with FillBirimler or FindFiyat themselves.
    // Without a match and without ekle the selection stays as it was.
    if (index >= 0)
        liste->setCurrentIndex(index);
}

void ClearList(QComboBox* liste)
{
    // The items stay in the list; just the selection goes. Typed text can stand without a selected
    // item, so it is cleared separately.
    liste->setCurrentIndex(-1);
    if (liste->isEditable())
        liste->clearEditText();
}

QComboBox* UrunListesi(QWidget* parent)
{
    auto* liste = new QComboBox(parent);
    liste->setEditable(true);
    // Typed text is never added to the items by the box itself, so the check in OnEkle compares
    // against real entries and not against what was just typed.
    liste->setInsertPolicy(QComboBox::NoInsert);
    // The width does not follow the longest item, so a long product name cannot widen the dialog.
    liste->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return liste;
}

bool IsEnter(QEvent* event)
{
    // The cast below is valid for key events only, so the type is checked first.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The parts of a stock row that tie the two product lists and the unit list together.
struct CStokSatiri {
    QString stokKodu;
    QString cinsi;
    QString birimi;
};

std::optional<CStokSatiri> ReadStok(int faturaTipi, const QString& kolon, const QString& deger)
{
    // The column name becomes part of the SQL text, so callers pass a fixed name; the value sought
    // is bound. When several products share a name, the one with the lowest ID is taken, and no
    // match gives an empty result.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select StokKodu, Cinsi, Birimi From %1 Where %2 = ? Order By ID Limit 1")
            .arg(GetStokTableName(faturaTipi), kolon),
        {deger});
    if (query.Eof())
        return std::nullopt;
    return CStokSatiri{query.GetText(0), query.GetText(1), query.GetText(2)};
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order here.
// m_sonOkumaAlani copies the m_barkod pointer, so m_barkod has to be declared before it.
CUrunDetayDialog::CUrunDetayDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Ürün Detayları"), parent)
    , m_barkod(AddControl(kIdBarkod, new QLineEdit(this)))
    , m_seriNo(AddControl(kIdSeriNo, new QLineEdit(this)))
    , m_sonOkumaAlani(m_barkod)
    , m_ozelKodNo(AddControl(kIdOzelKodNo, new QComboBox(this)))
    , m_ozelKod(AddControl(kIdOzelKod, new QLineEdit(this)))
    , m_stokKodu(AddControl(kIdStokKodu, UrunListesi(this)))
    , m_cinsi(AddControl(kIdCinsi, UrunListesi(this)))
    , m_fiyat(AddControl(kIdFiyat, new CFiyatEdit(this)))
    , m_paraBirimi(AddControl(kIdParaBirimi, new QLineEdit(this)))
    , m_kdv(AddControl(kIdKdv, new CSayiEdit(this)))
    , m_kdvDahil(AddControl(kIdKdvDahil, new QCheckBox(QStringLiteral("KDV D."), this)))
    , m_miktar(AddControl(kIdMiktar, new CSayiEdit(this)))
    , m_birim(AddControl(kIdBirim, new QComboBox(this)))
    , m_iskonto{AddControl(kIdIskonto1, new CSayiEdit(this)), AddControl(kIdIskonto2, new CSayiEdit(this)),
                AddControl(kIdIskonto3, new CSayiEdit(this)), AddControl(kIdIskonto4, new CSayiEdit(this))}
    , m_opsiyon(AddControl(kIdOpsiyon, new CSayiEdit(this)))
    , m_depoMiktari(AddControl(kIdDepoMiktari, new QLineEdit(this)))
    , m_tlFiyat(AddControl(kIdTLFiyat, new QLineEdit(this)))
    , m_duzenlenebilir(AddControl(kIdDuzenlenebilir, new QCheckBox(QStringLiteral("Düzenlenebilir"), this)))
    , m_malFazlasi(AddControl(kIdMalFazlasi, new QCheckBox(QStringLiteral("Mal Fazlası"), this)))
    , m_parcaSayisi(AddControl(kIdParcaSayisi, new QLabel(this)))
    , m_depo(AddControl(kIdDepo, new QPushButton(QStringLiteral("Depo"), this)))
{
    m_paraBirimi->setReadOnly(true);
    m_depoMiktari->setReadOnly(true);
    m_tlFiyat->setReadOnly(true);
    // The callback captures this; the price field is a child of the dialog and is destroyed with
    // it.
    m_fiyat->SetYildizKodu([this](const QString& kod) { return SelectFiyatListesi(kod); });
    m_birim->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ozelKodNo->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    auto* ozelKodAra = AddControl(kIdOzelKodAra, new QPushButton(QStringLiteral("..."), this));
    auto* urunSec = AddControl(kIdUrunSec, new QPushButton(QStringLiteral("..."), this));
    auto* cinsiAra = AddControl(kIdCinsiAra, new QPushButton(QStringLiteral("..."), this));
    auto* ekle = AddControl(kIdEkle, new QPushButton(QStringLiteral("Ekle"), this));
    for (QPushButton* button : {ozelKodAra, urunSec, cinsiAra})
        button->setFixedWidth(22);
    connect(ozelKodAra, &QPushButton::clicked, this, &CUrunDetayDialog::OnOzelKodAra);
    connect(urunSec, &QPushButton::clicked, this, &CUrunDetayDialog::OnUrunSec);
    connect(cinsiAra, &QPushButton::clicked, this, &CUrunDetayDialog::OnCinsiAra);
    connect(ekle, &QPushButton::clicked, this, &CUrunDetayDialog::OnEkle);
    connect(m_depo, &QPushButton::clicked, this, &CUrunDetayDialog::OnDepo);
    // activated fires on a choice by the user and not on setCurrentIndex, so the code and name
    // handlers can set each other's list without calling each other in a loop.
    connect(m_stokKodu, &QComboBox::activated, this, &CUrunDetayDialog::OnStokKoduSecildi);
    connect(m_birim, &QComboBox::activated, this, &CUrunDetayDialog::FindFiyat);
    connect(m_cinsi, &QComboBox::activated, this, &CUrunDetayDialog::OnCinsiSecildi);
    // Covers a name that was typed and not picked: the signal comes on Enter and when the field
    // loses the focus.
    connect(m_cinsi->lineEdit(), &QLineEdit::editingFinished, this, &CUrunDetayDialog::OnCinsiSecildi);
    connect(m_fiyat, &CSayiEdit::SayiEditKillFocus, this, &CUrunDetayDialog::ShowTLFiyat);
    connect(m_miktar, &CSayiEdit::SayiEditKillFocus, this, &CUrunDetayDialog::AdjustBirim);

    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    // row is raised inside the last addWidget of each grid line, so a widget added to a line must
    // go before the call that carries row++.
    int row = 0;
    grid->addWidget(label("Barkod"), row, 0);
    grid->addWidget(m_barkod, row, 1);
    grid->addWidget(label("Seri No"), row, 2);
    grid->addWidget(m_seriNo, row++, 3, 1, 2);
    grid->addWidget(label("Özel Kod"), row, 0);
    grid->addWidget(m_ozelKodNo, row, 1);
    grid->addWidget(m_ozelKod, row, 2, 1, 2);
    grid->addWidget(ozelKodAra, row++, 4);
    grid->addWidget(label("Stok Kodu"), row, 0);
    grid->addWidget(m_stokKodu, row, 1, 1, 3);
    grid->addWidget(urunSec, row++, 4);
    grid->addWidget(label("Cinsi"), row, 0);
    grid->addWidget(m_cinsi, row, 1, 1, 3);
    grid->addWidget(cinsiAra, row++, 4);
    grid->addWidget(label("Fiatı"), row, 0);
    grid->addWidget(m_fiyat, row, 1);
    grid->addWidget(m_paraBirimi, row++, 2, 1, 3);
    grid->addWidget(label("KDV"), row, 0);
    grid->addWidget(m_kdv, row, 1);
    grid->addWidget(m_kdvDahil, row++, 2, 1, 3);
    grid->addWidget(label("Miktarı"), row, 0);
    grid->addWidget(m_miktar, row, 1);
    grid->addWidget(m_birim, row++, 2, 1, 3);
    grid->addWidget(label("1. İsk."), row, 0);
    grid->addWidget(m_iskonto[0], row, 1);
    grid->addWidget(label("2. İsk."), row, 2);
    grid->addWidget(m_iskonto[1], row++, 3, 1, 2);
    grid->addWidget(label("3. İsk."), row, 0);
    grid->addWidget(m_iskonto[2], row, 1);
    grid->addWidget(label("4. İsk."), row, 2);
    grid->addWidget(m_iskonto[3], row++, 3, 1, 2);
    grid->addWidget(label("Ops. Gün"), row, 0);
    grid->addWidget(m_opsiyon, row, 1);
    grid->addWidget(label("Depo"), row, 2);
    grid->addWidget(m_depoMiktari, row++, 3, 1, 2);
    grid->addWidget(label("TL Fiatı"), row, 0);
    grid->addWidget(m_tlFiyat, row, 1);
    grid->addWidget(m_parcaSayisi, row++, 2, 1, 3);
    grid->addWidget(m_duzenlenebilir, row, 0, 1, 2);
    grid->addWidget(m_malFazlasi, row++, 2, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Four buttons share the width of the screen.
    QWidget* tamamIptal = CreateOkCancelButtons();
    auto* alt = new QHBoxLayout;
    alt->setSpacing(2);
    // The Ok and Cancel buttons exist only after CreateOkCancelButtons, so it has to run before
    // Control looks them up. With the Ignored policy the stretch factors alone set the widths: 1,
    // 1 and 2 parts, the last shared by Ok and Cancel.
    for (QPushButton* button : {m_depo, ekle, Control<QPushButton>(kIdOk), Control<QPushButton>(kIdCancel)})
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    alt->addWidget(m_depo, 1);
    alt->addWidget(ekle, 1);
    alt->addWidget(tamamIptal, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(alt);
    // There is nothing to accept yet; ApplyPromosyon enables the button after the first successful
    // add.
    Control<QPushButton>(kIdOk)->setEnabled(false);
}

void CUrunDetayDialog::SetKurlar(double dolarKuru, double euroKuru)
{
    // Storing the rates does not refresh the screen. They are used the next time the TL price is
    // worked out, so they should be set before OnInitDialog, which prices the first product.
    m_dolarKuru = dolarKuru;
    m_euroKuru = euroKuru;
}

void CUrunDetayDialog::AddBelgeMiktari(const QString& stokKodu, double toplamAdet)
{
    m_belge.miktarlar.AddBelgeMiktari(stokKodu, toplamAdet);
}

double CUrunDetayDialog::GetBelgeMiktari(const QString& stokKodu) const
{
    return m_belge.miktarlar.GetBelgeMiktari(stokKodu, m_belge.faturaTipi);
}

QString CUrunDetayDialog::StokKodu() const { return m_stokKodu->currentText(); }
QString CUrunDetayDialog::Cinsi() const { return m_cinsi->currentText(); }
QString CUrunDetayDialog::Birim() const { return m_birim->currentText(); }

bool CUrunDetayDialog::Duzenlenebilir() const
{
    return m_duzenlenebilir->isChecked();
}

void CUrunDetayDialog::OnInitDialog()
{
    const int faturaTipi = m_belge.faturaTipi;
    m_depo->setText(faturaTipi == 14 ? QStringLiteral("Sayım") : QStringLiteral("Depo"));
    // The button is usable only when a hook for it has been installed.
    m_depo->setEnabled(bool(UrunDetayHooks().runDepoDagitimi));
    SetUp();
}

// Steps 2 to 10 of the set-up; a missing settings row ends it where it is read.
void CUrunDetayDialog::SetUp()
{
    const int faturaTipi = m_belge.faturaTipi;
    CLocalQuery ayar = LocalDatabase().ExecQuery(QStringLiteral("Select STOKDOLDUR, SILME From AYARLAR"));
    if (ayar.Eof())
        return;
    m_stokListesiDolu = ayar.GetInt(0) == 1;
    const int silme = ayar.GetInt(1);
    m_birimUyarla = HasBit(silme, kSilmeBirimAyari);
    ayar.Finalize();

    // Must happen before the first FindFiyat, which passes both defaults on in its request.
    if (m_varsayilanIskonto.isEmpty())
        m_varsayilanIskonto = QStringLiteral("0");
    if (m_varsayilanOpsiyon.isEmpty())
        m_varsayilanOpsiyon = QStringLiteral("0");
    m_stokKodu->clear();
    m_cinsi->clear();
    // With the setting off, both lists stay empty and disabled, and the two search buttons do
    // nothing because they test the same flag.
    if (m_stokListesiDolu) {
        FillUrunListeleri(QString(), {});
    } else {
        m_stokKodu->setEnabled(false);
        m_cinsi->setEnabled(false);
    }

    CLocalQuery izin = LocalDatabase().ExecQuery(QStringLiteral("Select FiatDegis, Iskonto, Opsiyon From Ayarlar"));
    if (izin.Eof())
        return;
    const bool fiatDegis = izin.GetInt(0) == 1;
    const bool iskonto = izin.GetInt(1) == 1;
    const bool opsiyon = izin.GetInt(2) == 1;
    izin.Finalize();
    m_fiyat->setEnabled(fiatDegis);
    m_kdvDahil->setEnabled(fiatDegis);
    m_kdv->setEnabled(fiatDegis);
    for (CSayiEdit* alan : m_iskonto)
        alan->setEnabled(iskonto);
    m_opsiyon->setEnabled(opsiyon);

    if (m_stokKodu->count() > 0)
        m_stokKodu->setCurrentIndex(0);
    // The field itself accepts negative quantities; OnEkle is what refuses zero and below.
    m_miktar->SetRange(-9999999.0, 9999999.0);
    m_miktar->SetFormat(3, true);
    m_miktar->SetValue(1.0);
    m_fiyat->SetFormat(4, true);
    // Selecting the first item above ran no handler, so its name, units and price are loaded here.
    OnStokKoduSecildi();
    // While this box is checked, a scan only fills the fields; unchecked, a scanned product is
    // added to the document at once.
    m_duzenlenebilir->setChecked(true);
    m_malFazlasi->setChecked(false);
    ShowParcaSayisi();

    if (m_musteriDBIND.isEmpty())
        m_musteriDBIND = QStringLiteral("-1");
    m_dovizAcik = IsDovizEnabled();

    // Type 13 switches these fields off whatever the permissions read above allow.
    if (faturaTipi == 13) {
        for (QWidget* alan : {static_cast<QWidget*>(m_paraBirimi), static_cast<QWidget*>(m_kdv),
                              static_cast<QWidget*>(m_kdvDahil), static_cast<QWidget*>(m_opsiyon)})
            alan->setEnabled(false);
        for (CSayiEdit* alan : m_iskonto)
            alan->setEnabled(false);
        m_malFazlasi->setVisible(false);
    } else {
        m_barkod->setEnabled(IsModulFeatureAllowed(8, faturaTipi));
        // A feature gate can only narrow the permission: a field disabled through the settings
        // stays disabled even when the feature is allowed for this type.
        for (CSayiEdit* alan : m_iskonto)
            alan->setEnabled(alan->isEnabled() && IsModulFeatureAllowed(10, faturaTipi));
        m_opsiyon->setEnabled(m_opsiyon->isEnabled() && IsModulFeatureAllowed(12, faturaTipi));
        m_depoMiktari->setEnabled(IsModulFeatureAllowed(11, faturaTipi));
        m_malFazlasi->setVisible(IsModulFeatureAllowed(0, faturaTipi));
    }
    m_parcaSayisi->setVisible(IsModulFeatureAllowed(6, faturaTipi));
    // Comes after the feature check, which may have shown the box; the settings bit can hide it
    // but not show it.
    if (!HasBit(silme, kSilmeMalFazlasi))
        m_malFazlasi->setVisible(false);
    m_seriNo->setEnabled(faturaTipi == 0 || faturaTipi == 2 || faturaTipi == 3 || faturaTipi == 5
                         || faturaTipi == 10);

    // Item i is the number i + 1, which OnOzelKodAra relies on to turn the index into a column
    // number.
    m_ozelKodNo->clear();
    for (int i = 1; i <= kOzelKodSayisi; ++i)
        m_ozelKodNo->addItem(QString::number(i));
    m_ozelKodNo->setCurrentIndex(0);
    m_barkod->setFocus();
}

// Both product lists from the stock rows the filter leaves, each sorted.
void CUrunDetayDialog::FillUrunListeleri(const QString& filtre, const QVariantList& degerler)
{
    // The two lists are sorted separately, so the same index in each does not mean the same
    // product. That is why a selection is carried over by a lookup in the stock table. The filter,
    // when given, starts with a space because it is put directly behind the table name.
    QStringList kodlar;
    QStringList adlar;
    for (CLocalQuery query = LocalDatabase().ExecQuery(
             QStringLiteral("Select StokKodu, Cinsi From %1%2").arg(GetStokTableName(m_belge.faturaTipi), filtre),
             degerler);
         !query.Eof(); query.NextRow()) {
        kodlar.append(query.GetText(0));
        adlar.append(query.GetText(1));
    }
    TurkishSort(kodlar);
    TurkishSort(adlar);
    m_stokKodu->clear();
    m_cinsi->clear();
    m_stokKodu->addItems(kodlar);
    m_cinsi->addItems(adlar);
}

CSatirAlanlari CUrunDetayDialog::Alanlar() const
{
    // Takes the fields as they stand at the moment of the call, which lets ApplyPromosyon change
    // product, quantity and discount and add a second line the same way.
    CSatirAlanlari alanlar;
    alanlar.cinsi = Cinsi();
    alanlar.stokKodu = StokKodu();
    alanlar.birimi = Birim();
    alanlar.paraBirimi = m_paraBirimi->text();
    alanlar.seriNo = m_seriNo->text();
    alanlar.fiyat = m_fiyat->GetValue();
    alanlar.miktar = m_miktar->GetValue();
    alanlar.kdv = m_kdv->GetValue();
    alanlar.kdvDahil = m_kdvDahil->isChecked();
    alanlar.iskonto1 = m_iskonto[0]->GetValue();
    alanlar.iskonto2 = m_iskonto[1]->GetValue();
    alanlar.iskonto3 = m_iskonto[2]->GetValue();
    alanlar.iskonto4 = m_iskonto[3]->GetValue();
    alanlar.opsiyonGun = m_opsiyon->GetValue();
    alanlar.malFazlasi = m_malFazlasi->isChecked();
    return alanlar;
}

void CUrunDetayDialog::FindFiyat()
{
    const CFiyatIstegi istek{m_belge.faturaTipi, m_musteriDBIND, m_varsayilanIskonto, m_varsayilanOpsiyon,
                             StokKodu(), Cinsi(), Birim()};
    // Without a unit, name or code there is nothing to price, and the fields keep what they show.
    if (istek.birimAdi.isEmpty() || istek.cinsi.isEmpty() || istek.stokKodu.isEmpty())
        return;
    if (m_belge.faturaTipi == 14)
        ShowParcaSayisi();
    // The zd:: prefix is needed, as the member of the same name would otherwise be found first. On
    // failure the fields below are left alone.
    if (!zd::FindFiyat(istek, m_degerler))
        return;
    m_kdvDahil->setChecked(m_degerler.KdvDahil);
    m_fiyat->SetValue(m_degerler.Fiyat);
    m_kdv->SetValue(m_degerler.KDV);
    // Discounts typed earlier are replaced here, so a caller that wants its own discount has to
    // set it after this method.
    const double iskontolar[] = {m_degerler.Iskonto1, m_degerler.Iskonto2, m_degerler.Iskonto3, m_degerler.Iskonto4};
    for (int i = 0; i < 4; ++i)
        m_iskonto[i]->SetValue(iskontolar[i]);
    m_opsiyon->SetValue(m_degerler.OpsiyonGun);
    m_paraBirimi->setText(m_degerler.ParaBirimi);
    m_fiyat->setReadOnly(false);
    // Stock and TL price come last: the TL price is worked out from the price and currency fields
    // just filled in.
    ShowDepoMiktari();
    ShowTLFiyat();
}

void CUrunDetayDialog::ShowTLFiyat()
{
    m_tlFiyat->setText(zd::ShowTLFiyat(m_fiyat->GetValue(), m_paraBirimi->text(), m_dolarKuru, m_euroKuru));
}

std::optional<double> CUrunDetayDialog::SelectFiyatListesi(const QString& kod)
{
    // Looks up the price for a code typed into the price field; no result leaves currency and TL
    // price as they are.
    const std::optional<CListeFiyati> liste =
        zd::SelectFiyatListesi(m_belge.faturaTipi, StokKodu(), Birim(), kod, m_dovizAcik);
    if (!liste)
        return std::nullopt;
    m_paraBirimi->setText(liste->paraBirimi);
    // The new price is not in m_fiyat yet, as it is only being returned, so the member ShowTLFiyat
    // would still work with the old one.
    m_tlFiyat->setText(zd::ShowTLFiyat(liste->fiyat, liste->paraBirimi, m_dolarKuru, m_euroKuru));
    return liste->fiyat;
}

void CUrunDetayDialog::ShowDepoMiktari()
{
    // For type 14 this field belongs to ShowParcaSayisi, which shows the quantity already on the
    // document.
    if (m_belge.faturaTipi == 14)
        return;
    if (!IsModulFeatureAllowed(11, m_belge.faturaTipi)) {
        m_depoMiktari->setText(QStringLiteral("0.00"));
        return;
    }
    if (const std::optional<double> kalan = GetKalanMiktar(m_belge, StokKodu(), Birim()))
        m_depoMiktari->setText(HandheldFormat(QStringLiteral("%.02f"), *kalan));
}

void CUrunDetayDialog::ShowParcaSayisi()
{
    m_parcaSayisi->setText(HandheldFormat(QStringLiteral("Toplam %d Parça"), m_belge.satirlar.Count()));
    if (m_belge.faturaTipi == 14)
        m_depoMiktari->setText(HandheldFormat(QStringLiteral("%.02f"), GetBelgeMiktari(StokKodu())));
}

void CUrunDetayDialog::FillBirimler()
{
    // Rebuilds the units for the current code. An empty code locks the price field and leaves the
    // list empty, so no unit of the previous product remains.
    const QString stokKodu = StokKodu();
    m_fiyat->setReadOnly(stokKodu.isEmpty());
    m_birim->clear();
    if (stokKodu.isEmpty())
        return;
    const std::optional<CStokSatiri> stok = ReadStok(m_belge.faturaTipi, QStringLiteral("StokKodu"), stokKodu);
    QStringList birimler;
    // Leaves out the product's own unit, which is appended from the stock row below. It is thus
    // listed once, even when the unit table does not hold it.
    for (CLocalQuery query = LocalDatabase().ExecQuery(
             QStringLiteral("Select u.BIRIMADI From %2 u Join %1 s On s.ID = "
                            "(Select Min(ID) From %1 Where StokKodu = ?) "
                            "Where u.STOKNO = s.DBIND And u.BIRIMADI <> s.Birimi Order By u.ID")
                 .arg(GetStokTableName(m_belge.faturaTipi), GetBirimTableName(m_belge.faturaTipi)),
             {stokKodu});
         !query.Eof(); query.NextRow())
        birimler.append(query.GetText(0));
    if (stok)
        birimler.append(stok->birimi);
    TurkishSort(birimler);
    m_birim->addItems(birimler);
    if (m_birim->count() > 0) {
        m_birim->setCurrentIndex(0);
        // This prices the first unit in sort order, while the product's own unit is selected just
        // after. With Adet and Koli listed and Koli the product's own, the price shown is that of
        // Adet until the caller runs FindFiyat again, so callers must do so.
        FindFiyat();
    }
    if (stok)
        SelectListText(m_birim, stok->birimi, false);
    ShowDepoMiktari();
}

void CUrunDetayDialog::OnStokKoduSecildi()
{
    // Runs before the lookup, so the unit list is emptied or rebuilt even for a code that is not
    // in the stock table.
    FillBirimler();
    const std::optional<CStokSatiri> stok = ReadStok(m_belge.faturaTipi, QStringLiteral("StokKodu"), StokKodu());
    if (!stok)
        return;
    SelectListText(m_cinsi, stok->cinsi, true);
    if (m_birim->count() > 0)
        SelectListText(m_birim, stok->birimi, false);
    FindFiyat();
}

void CUrunDetayDialog::OnCinsiSecildi()
{
    const std::optional<CStokSatiri> stok = ReadStok(m_belge.faturaTipi, QStringLiteral("Cinsi"), Cinsi());
    if (!stok)
        return;
    // The code has to be in place before FillBirimler, which reads it from this list.
    SelectListText(m_stokKodu, stok->stokKodu, true);
    FillBirimler();
    SelectListText(m_birim, stok->birimi, false);
    FindFiyat();
}

void CUrunDetayDialog::OnCinsiAra()
{
    if (!m_stokListesiDolu)
        return;
    // Read before the lists are refilled, since that clears the text being searched for.
    const QString cinsi = Cinsi();
    if (cinsi.isEmpty())
        FillUrunListeleri(QString(), {});
    else
        FillUrunListeleri(QStringLiteral(" Where instr(Cinsi, ?) > 0"), {cinsi});
    if (m_stokKodu->count() > 0)
        m_stokKodu->setCurrentIndex(0);
    OnStokKoduSecildi();
}

void CUrunDetayDialog::OnOzelKodAra()
{
    if (!m_stokListesiDolu)
        return;
    const QString ozelKod = m_ozelKod->text();
    // The column by the list's item, never by a text.
    const int numara = qBound(1, m_ozelKodNo->currentIndex() + 1, kOzelKodSayisi);
    if (ozelKod.isEmpty())
        FillUrunListeleri(QString(), {});
    else
        FillUrunListeleri(QStringLiteral(" Where substr(OzelKod%1, 1, length(?)) = ?").arg(numara), {ozelKod, ozelKod});
    if (m_stokKodu->count() > 0)
        m_stokKodu->setCurrentIndex(0);
    OnStokKoduSecildi();
}

void CUrunDetayDialog::SelectUrun(const QString& stokKodu, const QString& cinsi)
{
    // Code and name are put into the lists if a search has filtered them out. Price fields are not
    // final on return, so callers go on to FindFiyat, after choosing another unit where they have
    // one.
    SelectListText(m_cinsi, cinsi, true);
    SelectListText(m_stokKodu, stokKodu, true);
    FillBirimler();
}

void CUrunDetayDialog::OnUrunSec()
{
    CUrunSecDialog dialog(this);
    dialog.SetMusteriDBIND(m_musteriDBIND);
    dialog.SetFaturaTipi(m_belge.faturaTipi);
    // Cancelling the product dialog leaves the line as it was.
    if (RunHandheldDialog(dialog) != QDialog::Accepted)
        return;
    SelectUrun(dialog.Secim().stokKodu, dialog.Secim().cinsi);
    FindFiyat();
    m_fiyat->setReadOnly(false);
}

void CUrunDetayDialog::AdjustBirim()
{
    if (!m_birimUyarla || StokKodu().isEmpty())
        return;
    const std::optional<CBirimUyarlamasi> uyarlama = FindBirimUyarlamasi(StokKodu(), m_miktar->GetValue());
    if (!uyarlama)
        return;
    SelectListText(m_birim, uyarlama->birimAdi, true);
    // The quantity is restated in the new unit: 24 with a factor of 12 becomes 2. The price is
    // then looked up again, as it depends on the unit.
    m_miktar->SetValue(m_miktar->GetValue() / uyarlama->carpan);
    FindFiyat();
}

void CUrunDetayDialog::OnDepo()
{
    if (!StokKodu().isEmpty() && UrunDetayHooks().runDepoDagitimi)
        UrunDetayHooks().runDepoDagitimi(this, StokKodu(), m_belge.faturaTipi);
}

bool CUrunDetayDialog::AddSatirlar(CEklemeModu mod)
{
    // The lines are added to m_belge itself. When the result carries a remaining quantity, it
    // replaces the typed one, whether or not the add succeeded.
    const CEklemeSonucu sonuc = zd::AddSatirlar(m_belge, Alanlar(), mod, this);
    if (sonuc.kalanMiktar) {
        m_miktar->SetValue(RoundToDigits(*sonuc.kalanMiktar, 2));
        // Sets the text after the value so that two decimals are shown, although the field is set
        // up with a format of 3.
        m_miktar->setText(HandheldFormat(QStringLiteral("%.02f"), *sonuc.kalanMiktar));
    }
    return sonuc.basarili;
}

void CUrunDetayDialog::AddVePromosyon(CEklemeModu mod)
{
    // After a failed add the fields keep their contents, so the user can correct them and try
    // again.
    if (AddSatirlar(mod))
        ApplyPromosyon();
}

void CUrunDetayDialog::ApplyPromosyon()
{
    // Copied first, because SelectUrun below puts the free product in the list. The promotion is
    // judged by the document's whole quantity of the product, the line just added included.
    const QString stokKodu = StokKodu();
    if (const std::optional<CPromosyonSatiri> promosyon = FindPromosyon(stokKodu, GetBelgeMiktari(stokKodu))) {
        // The free line carries the extra product's own name.
        const std::optional<CStokSatiri> extra =
            ReadStok(m_belge.faturaTipi, QStringLiteral("StokKodu"), promosyon->stokKodu);
        SelectUrun(promosyon->stokKodu, extra ? extra->cinsi : Cinsi());
        // Quantity and the 100 percent discount have to be set after this call, since it fills in
        // the discounts of the free product.
        FindFiyat();
        if (promosyon->miktar > 0.0) {
            m_miktar->SetValue(promosyon->miktar);
            m_iskonto[0]->SetValue(100.0);
            // Calls AddSatirlar and not AddVePromosyon, so a free line does not lead to another
            // promotion.
            AddSatirlar(CEklemeModu::Duz);
        }
    }
    ClearList(m_cinsi);
    ClearList(m_stokKodu);
    m_seriNo->clear();
    m_miktar->SetValue(1.0);
    m_kdv->SetValue(0.0);
    // Empties the field after its value was set to 0, so it shows no figure until the next product
    // is priced.
    m_kdv->clear();
    Control<QPushButton>(kIdOk)->setEnabled(true);
    m_malFazlasi->setChecked(false);
    ShowParcaSayisi();
    // With the box unchecked no message appears, so one scan can follow another without a box to
    // close.
    if (Duzenlenebilir())
        HandheldMessage(QStringLiteral("Ürün Eklendi"), CMessageButtons::Ok, HandheldCaption(), this);
}

void CUrunDetayDialog::OnEkle()
{
    if (m_fiyat->GetValue() <= 0.0) {
        HandheldMessage(QStringLiteral("Fiat 0 olamaz.\r\nTekrar deneyin\r\n"), CMessageButtons::Ok, HandheldCaption(),
                        this);
        m_fiyat->setFocus();
        return;
    }
    if (m_miktar->GetValue() <= 0.0) {
        HandheldMessage(QStringLiteral("Miktar 0 olamaz.\r\nTekrar deneyin\r\n"), CMessageButtons::Ok,
                        HandheldCaption(), this);
        m_miktar->setFocus();
        return;
    }
    // Kept because a successful add clears the name field; the last line of this method selects
    // the name again.
    const QString cinsi = Cinsi();
    const QString aranan = TurkishFold(cinsi);
    bool bilinen = false;
    // The beginning of a listed name is enough, letter case ignored: "kol" is accepted when "Kola"
    // is in the list.
    for (int i = 0; i < m_cinsi->count() && !bilinen; ++i)
        bilinen = TurkishFold(m_cinsi->itemText(i)).startsWith(aranan);
    if (!bilinen) {
        HandheldMessage(QStringLiteral("Bilinmeyen Ürün"), CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    AddVePromosyon(CEklemeModu::Duz);
    SelectListText(m_cinsi, cinsi, false);
}

void CUrunDetayDialog::ReadBarkod()
{
    const std::optional<COkunanUrun> urun = FindBarkod(m_belge.faturaTipi, m_barkod->text());
    // An unknown barcode leaves both the line and the scanned text in place.
    if (!urun)
        return;
    SelectUrun(urun->stokKodu, urun->cinsi);
    // The quantity comes from the barcode lookup and replaces the typed one.
    m_miktar->SetValue(urun->miktar);
    if (!urun->birimAdi.isEmpty())
        SelectListText(m_birim, urun->birimAdi, true);
    // Comes after the barcode's unit has been selected, so the price belongs to that unit and not
    // to the product's own.
    FindFiyat();
    m_barkod->clear();
    if (!Duzenlenebilir())
        AddVePromosyon(CEklemeModu::Duz);
}

void CUrunDetayDialog::ReadSeriNo()
{
    const QString seriNo = m_seriNo->text();
    if (seriNo.isEmpty())
        return;
    const std::optional<COkunanUrun> urun = FindSeriNo(seriNo);
    if (!urun) {
        HandheldMessage(QStringLiteral("Seri Numarası Bulunamadı veya Kullanılmış"), CMessageButtons::Ok,
                        HandheldCaption(), this);
        return;
    }
    SelectUrun(urun->stokKodu, urun->cinsi);
    SelectListText(m_birim, urun->birimAdi, true);
    const int sayi = m_belge.satirlar.Count();
    // Takes over the quantity of the document's last line, so a row of serial numbers repeats it;
    // the first line starts with 1.
    m_miktar->SetValue(sayi > 0 ? m_belge.satirlar.At(sayi - 1).Miktari : 1.0);
    FindFiyat();
    if (!Duzenlenebilir())
        AddVePromosyon(CEklemeModu::SeriAlani);
    // The add reads the serial number from this field through Alanlar, so it may not be cleared
    // any earlier.
    m_seriNo->clear();
}

void CUrunDetayDialog::reject()
{
    // Cancelling drops all the lines collected so far, not just the one being edited. Escape ends
    // here too, as QDialog handles that key through reject().
    m_belge.satirlar.DeleteAll();
    CHandheldDialog::reject();
}

bool CUrunDetayDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnter(event)) {
        if (watched == m_miktar) {
            // Moving the focus away makes the quantity field report that it was left, which runs
            // AdjustBirim, so unit and quantity are settled before the line is added.
            m_barkod->setFocus();
            AddVePromosyon(CEklemeModu::Duz);
            // Returns to the field last used for reading, barcode or serial number, ready for the
            // next product.
            m_sonOkumaAlani->setFocus();
            // Returning true consumes the key; otherwise Enter would go on to the field and the
            // dialog, where it can press the default button.
            return true;
        }
        if (watched == m_seriNo) {
            m_sonOkumaAlani = m_seriNo;
            ReadSeriNo();
            m_seriNo->setFocus();
            return true;
        }
        if (watched == m_barkod) {
            m_sonOkumaAlani = m_barkod;
            ReadBarkod();
            // When the line is to be edited, the focus goes on to the product code; otherwise it
            // stays here for the next scan.
            if (Duzenlenebilir())
                m_stokKodu->setFocus();
            return true;
        }
    }
    return CHandheldDialog::eventFilter(watched, event);
}

} // namespace zd
