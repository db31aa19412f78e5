/*
 * Shows stored documents or collections in a list with a total and lets the user view, edit or
 * cancel the selected row. The base class runs the buttons and the order of the steps, while the
 * two derived dialogs supply columns, rows, questions and the dialog to open. An integer key ties
 * a row to its record: the list keeps it as item data and the derived dialog looks the record up
 * by it. The lists open through menu commands, which exist once RegisterBelgeListesiCommands has
 * run.
 */
#include "handheld/sales/belgelistesidialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/tahsilatdialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstddef>

namespace zd {

namespace {

constexpr int kKuponAlisi = 13;

// A list command: the list's kind (document type or collection mode) and whether off route.
struct CListeKomutu {
    int command;
    int tip;
    bool rootDisi;
};

template <class Dialog, std::size_t N>
void RegisterListeler(const CListeKomutu (&komutlar)[N])
{
    for (const CListeKomutu& komut : komutlar) {
        // The entry is captured by value, so the stored handler does not depend on the loop's
        // reference.
        MenuCommands().insert(komut.command, [komut](QWidget* parent) {
            // A new dialog is built for each call, so each opening reads the data file again.
            Dialog dialog(komut.tip, komut.rootDisi, parent);
            RunHandheldDialog(dialog);
        });
    }
}

} // namespace

CBelgeListesiDialog::CBelgeListesiDialog(int templateId, const QString& caption, const QString& iptalText,
                                         QWidget* parent)
    : CHandheldDialog(templateId, caption, parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_toplam(AddControl(kIdToplam, new QLineEdit(this)))
    , m_iptal(AddControl(kIdIptal, new QPushButton(iptalText, this)))
{
    auto* detay = AddControl(kIdDetay, new QPushButton(QStringLiteral("Detay"), this));
    auto* duzelt = AddControl(kIdDuzelt, new QPushButton(QStringLiteral("Düzelt"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("&Kapat"), this));
    connect(detay, &QPushButton::clicked, this, &CBelgeListesiDialog::OnDetay);
    connect(duzelt, &QPushButton::clicked, this, &CBelgeListesiDialog::OnDuzelt);
    connect(m_iptal, &QPushButton::clicked, this, &CBelgeListesiDialog::OnIptal);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    LayOutList(m_liste, {detay, duzelt, m_iptal, kapat}, QStringLiteral("Toplam"), m_toplam);
}

void CBelgeListesiDialog::OnInitDialog()
{
    // The virtual steps run here and not in the constructor, where the derived dialog's versions
    // could not be reached yet. The columns have to stand before the rows are added.
    SetKolonlar();
    m_liste->SetExtendedStyle(m_liste->ExtendedStyle() | CListeKontrol::kStyleFullRowSelect);
    Fill();
    m_iptal->setVisible(IsIptalGorunur());
    // Without a settings row nothing may be cancelled, whatever SILME's own default.
    m_iptal->setEnabled(HasBit(AyarIntOfRow(CAyar::Silme).value_or(0), IptalBiti()));
}

QString CBelgeListesiDialog::ToplamText() const
{
    return m_toplam->text();
}

void CBelgeListesiDialog::Fill()
{
    // The rows go before their records, so no row is left on the screen with a key that leads
    // nowhere. Doldur then starts from an empty list and an empty map.
    m_liste->DeleteItems(kRowAny);
    Bosalt();
    Doldur();
}

QList<int> CBelgeListesiDialog::AddRows(const QList<QStringList>& texts)
{
    QList<int> anahtarlar;
    anahtarlar.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        anahtarlar.append(++m_sonAnahtar);
    // Key i belongs to text i, and the keys are returned in that order so that the caller can file
    // its records under them.
    m_liste->AppendItems(texts, anahtarlar);
    return anahtarlar;
}

void CBelgeListesiDialog::SetToplam(double toplam)
{
    m_toplam->setText(ListeToplami(toplam));
}

int CBelgeListesiDialog::SeciliSatir() const
{
    // Callers take a negative row as no selection.
    return m_liste->GetNextRow(kRowSelected, -1);
}

void CBelgeListesiDialog::OnDetay()
{
    const int row = SeciliSatir();
    // Viewing is open to sent and closed records too, so no refusal is asked, and the list is not
    // read again afterwards.
    if (row >= 0)
        Ac(m_liste->GetItemData(row), kGoruntule);
}

void CBelgeListesiDialog::OnDuzelt()
{
    const int row = SeciliSatir();
    if (row < 0)
        return;
    const int anahtar = m_liste->GetItemData(row);
    // Asked before the edit dialog opens, so a refused record is never opened for editing from
    // here.
    const QString engel = DuzeltmeEngeli(anahtar);
    if (!engel.isEmpty()) {
        HandheldMessage(engel, CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    // An accepted edit may have changed what the row shows, so the list is read again; after a
    // cancelled one it stays as it is.
    if (Ac(anahtar, kDuzelt) == QDialog::Accepted)
        Fill();
}

void CBelgeListesiDialog::OnIptal()
{
    if (HandheldMessage(IptalSorusu(), CMessageButtons::OkCancel, QStringLiteral("Danışma"), this)
        != CMessageAnswer::Ok)
        return;
    const int row = SeciliSatir();
    // Both the row and the key are passed on, since the documents dialog takes out that single row
    // while the collections dialog needs just the key.
    if (row >= 0)
        Iptal(row, m_liste->GetItemData(row));
}

void CBelgeListesiDialog::done(int result)
{
    // QDialog leads both accept and reject through done, so rows and records are cleared whichever
    // way the dialog ends. The base call comes last because it ends the dialog.
    m_liste->DeleteItems(kRowAny);
    Bosalt();
    CHandheldDialog::done(result);
}

// Documents

CFaturalarDialog::CFaturalarDialog(int faturaTipi, bool rootDisi, QWidget* parent)
    : CBelgeListesiDialog(kTemplateId, CFaturaDialog::BaslikOf(faturaTipi), QStringLiteral("Belge Iptal"), parent)
    , m_faturaTipi(faturaTipi)
    , m_rootDisi(rootDisi)
{
}

void CFaturalarDialog::SetKolonlar()
{
    Liste()->SetColumns(QStringLiteral("No, 50;Tipi, 40;Müşteri, 100;Tarih, 85;Tutarı, 70"));
}

void CFaturalarDialog::Doldur()
{
    // One function makes a row's texts, the other gives its amount. The amount is NetTutar, the
    // same value Iptal later takes off the total.
    ShowRows(
        ReadFaturaListesi(m_faturaTipi, m_rootDisi), m_satirlar,
        [this](const FaturaListeSatiri& satir) { return FaturaListeMetinleri(satir, m_faturaTipi); },
        [](const FaturaListeSatiri& satir) { return satir.NetTutar; });
}

bool CFaturalarDialog::IsIptalGorunur() const
{
    // Coupon purchases offer no cancel here, whatever the SILME setting allows.
    return m_faturaTipi != kKuponAlisi;
}

int CFaturalarDialog::IptalBiti() const
{
    return kSilmeFatura;
}

QString CFaturalarDialog::IptalSorusu() const
{
    return QStringLiteral("Dikkat bu Fatura silinecektir.\r\nEmin misiniz?");
}

QString CFaturalarDialog::DuzeltmeEngeli(int anahtar) const
{
    // An unknown key yields a default row, with ID -1 and no refusal.
    return FaturaDuzeltmeEngeli(m_satirlar.value(anahtar), m_faturaTipi);
}

int CFaturalarDialog::Ac(int anahtar, int acilisModu)
{
    const FaturaListeSatiri satir = m_satirlar.value(anahtar);
    CFaturaDialog dialog(this);
    dialog.SetFaturaTipi(m_faturaTipi);
    dialog.SetAcilisModu(acilisModu);
    dialog.SetFaturaId(satir.ID);
    dialog.SetBelgeNo(satir.FaturaNo);
    dialog.SetAraIslem(m_rootDisi);
    return RunHandheldDialog(dialog);
}

void CFaturalarDialog::Iptal(int row, int anahtar)
{
    const FaturaListeSatiri satir = m_satirlar.value(anahtar);
    // After a refusal or a failure the row, its record and the total stay untouched; the user has
    // been told already.
    if (!IptalFatura(satir, m_faturaTipi, this))
        return;
    // The total is read back from its field and lowered, without a new query: 250.00 less a row of
    // 103.00 leaves 147.00.
    SetToplam(TextAsDouble(ToplamText()) - satir.NetTutar);
    // Record and row go together, so the keys in the list and in the map keep matching.
    m_satirlar.remove(anahtar);
    Liste()->DeleteItem(row, false);
}

// Collections

CTahsilatlarDialog::CTahsilatlarDialog(int tahsilatModu, bool rootDisi, QWidget* parent)
    : CBelgeListesiDialog(kTemplateId, QStringLiteral("Yapılan Tahsilatlar"), QStringLiteral("İptal"), parent)
    , m_tahsilatModu(tahsilatModu)
    , m_rootDisi(rootDisi)
{
}

void CTahsilatlarDialog::SetKolonlar()
{
    Liste()->SetColumns(QStringLiteral("Müşteri, 100;Tarih, 90;Tutarı, 70"));
}

void CTahsilatlarDialog::Doldur()
{
    // The texts need no extra argument here, so the function is passed directly. The amount is
    // Tutari, as a collection has no tax or discount fields.
    ShowRows(ReadTahsilatListesi(m_tahsilatModu, m_rootDisi), m_satirlar, &TahsilatListeMetinleri,
             [](const TahsilatListeSatiri& satir) { return satir.Tutari; });
}

int CTahsilatlarDialog::IptalBiti() const
{
    return kSilmeTahsilat;
}

QString CTahsilatlarDialog::IptalSorusu() const
{
    return QStringLiteral("Dikkat bu Tahsilat silinecektir.\r\nEmin misiniz?");
}

QString CTahsilatlarDialog::DuzeltmeEngeli(int anahtar) const
{
    return TahsilatDuzeltmeEngeli(m_satirlar.value(anahtar));
}

int CTahsilatlarDialog::Ac(int anahtar, int acilisModu)
{
    const TahsilatListeSatiri satir = m_satirlar.value(anahtar);
    CTahsilatDialog dialog(this);
    dialog.SetAcilisModu(acilisModu);
    dialog.SetTahsilatID(satir.ID);
    dialog.SetEvrakID(satir.EvrakID);
    dialog.SetTahsilatModu(m_tahsilatModu);
    return RunHandheldDialog(dialog);
}

void CTahsilatlarDialog::Iptal(int, int anahtar)
{
    // A cancelled collection is followed by a full reread, so the row number is not needed.
    if (IptalTahsilat(m_satirlar.value(anahtar), this))
        Fill();
}

void RegisterBelgeListesiCommands()
{
    // Each entry is command, document type and off-route mark: 32822 and 32793 both list type 8,
    // the first on the route and the second off it.
    static constexpr CListeKomutu kFaturaListeleri[] = {
        {32801, 0, false}, {32802, 2, false}, {32787, 4, false}, {32804, 1, false}, {32789, 3, false},
        {32790, 12, false}, {32791, 13, false}, {32822, 8, false}, {32793, 8, true},
    };
    // Here the middle number is the collection mode: 10288 and 32795 share mode 0 and differ in
    // the off-route mark.
    static constexpr CListeKomutu kTahsilatListeleri[] = {
        {10288, 0, false}, {32830, 2, false}, {32795, 0, true}, {32796, 1, false},
    };
    RegisterListeler<CFaturalarDialog>(kFaturaListeleri);
    RegisterListeler<CTahsilatlarDialog>(kTahsilatListeleri);
}

} // namespace zd
