/*
 * Shows a customer's orders in one list dialog and a chosen order's header and lines in a second
 * one. SetMusteri must run before the first dialog opens, because OnInitDialog reads the orders by
 * that DBIND. Each row carries its order's ID as item data, which OnDetay hands to
 * CEskiSiparisDetay as the key for its own read. Neither dialog writes anything back.
 */
#include "handheld/sales/eskisiparisdialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/messagesink.h"
#include "handheld/sales/eskisiparisler.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

CEskiSiparisler::CEskiSiparisler(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Eski Siparişler"), parent)
    , m_unvanAlani(AddControl(kIdUnvan, new QLabel(this)))
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* detay = AddControl(kIdDetay, new QPushButton(QStringLiteral("Detay"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    connect(detay, &QPushButton::clicked, this, &CEskiSiparisler::OnDetay);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_liste, &QAbstractItemView::doubleClicked, this, &CEskiSiparisler::OnDetay);
    // LayOutList takes a single widget above the buttons, so the title and the list are wrapped
    // together. The stretch of 1 gives spare height to the list.
    auto* ust = new QWidget(this);
    auto* layout = new QVBoxLayout(ust);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_unvanAlani);
    layout->addWidget(m_liste, 1);
    LayOutList(ust, {detay, kapat});
}

void CEskiSiparisler::SetMusteri(const QString& dbind, const QString& unvan)
{
    m_musteriDBIND = dbind;
    m_unvan = unvan;
}

void CEskiSiparisler::OnInitDialog()
{
    m_unvanAlani->setText(m_unvan);
    m_liste->InsertColumn(0, QStringLiteral("Tür"), CKolonHizasi::Left, 73);
    m_liste->InsertColumn(1, QStringLiteral("Tarih"), CKolonHizasi::Left, 73);
    m_liste->InsertColumn(2, QStringLiteral("No"), CKolonHizasi::Left, 68);
    m_liste->InsertColumn(3, QStringLiteral("Tutarı"), CKolonHizasi::Right, 75);
    m_liste->SetExtendedStyle(m_liste->ExtendedStyle() | CListeKontrol::kStyleFullRowSelect);
    // Texts and IDs are collected in step: entry i of both lists belongs to the same order. If
    // they got out of step, "Detay" would open another order.
    QList<QStringList> metinler;
    QList<int> idler;
    for (const CEskiSiparisSatiri& siparis : ReadEskiSiparisler(m_musteriDBIND)) {
        metinler.append(siparis.metinler);
        idler.append(siparis.id);
    }
    m_liste->AppendItems(metinler, idler);
}

void CEskiSiparisler::OnDetay()
{
    // The search starts at -1, before the first row, and a negative result means that no row is
    // selected.
    const int row = m_liste->GetNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    CEskiSiparisDetay detay(m_liste->GetItemData(row), this);
    RunHandheldDialog(detay);
}

CEskiSiparisDetay::CEskiSiparisDetay(int siparisId, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Eski Sipariş Detayları"), parent)
    , m_siparisId(siparisId)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* baslik = new QFormLayout;
    baslik->setContentsMargins(0, 0, 0, 0);
    baslik->setVerticalSpacing(1);
    const std::pair<int, const char*> alanlar[] = {
        {kIdMusteri, "Müşteri"}, {kIdSiparisNo, "Sipariş No"}, {kIdTarih, "Sipariş Tarihi"}, {kIdTutari, "Sipariş Tutarı"}};
    // Each label is registered under its control ID, since OnInitDialog finds it again through
    // Control by that ID. Until then it shows "Static".
    for (const auto& [id, etiket] : alanlar)
        baslik->addRow(QString::fromUtf8(etiket), AddControl(id, new QLabel(QStringLiteral("Static"), this)));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* ust = new QWidget(this);
    auto* layout = new QVBoxLayout(ust);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(baslik);
    layout->addWidget(m_liste, 1);
    LayOutList(ust, {kapat});
}

void CEskiSiparisDetay::OnInitDialog()
{
    m_liste->InsertColumn(0, QStringLiteral("StokKodu"), CKolonHizasi::Left, 40);
    m_liste->InsertColumn(1, QStringLiteral("Cinsi"), CKolonHizasi::Left, 60);
    m_liste->InsertColumn(2, QStringLiteral("Fiatı"), CKolonHizasi::Right, 75);
    m_liste->InsertColumn(3, QStringLiteral("Miktarı"), CKolonHizasi::Right, 75);
    m_liste->SetExtendedStyle(m_liste->ExtendedStyle() | CListeKontrol::kStyleFullRowSelect);
    // The header labels are filled only when the order was found; otherwise they keep their
    // initial text and the list gets whatever lines were read.
    const CEskiSiparisDetayi detay = ReadEskiSiparisDetayi(m_siparisId);
    if (detay.bulundu) {
        Control<QLabel>(kIdMusteri)->setText(detay.unvan);
        Control<QLabel>(kIdSiparisNo)->setText(detay.siparisNo);
        Control<QLabel>(kIdTarih)->setText(detay.tarih);
        Control<QLabel>(kIdTutari)->setText(detay.tutari);
    }
    // These rows open nothing, so they need no key: the ID list is simply one 0 per line, three
    // zeros for three lines, to match the texts in length.
    m_liste->AppendItems(detay.satirlar, QList<int>(detay.satirlar.size(), 0));
}

} // namespace zd
