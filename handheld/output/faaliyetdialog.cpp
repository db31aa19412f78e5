/*
 * Shows the activities of a span of days in a list and opens the print dialog for the same span.
 * The two times given are reduced to whole days once, in the constructor, and both the list and
 * the print dialog work from that stored range.
 */
#include "handheld/output/faaliyetdialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/output/raporlistesidialog.h"
#include "handheld/core/messagesink.h"
#include "handheld/output/faaliyetyazdirdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

CFaaliyetDialog::CFaaliyetDialog(const QDateTime& ilk, const QDateTime& son, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Günlük Faaliyetler"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
    , m_aralik(CTarihAraligi::Gunler(ilk, son))
{
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    kapat->setDefault(true);
    connect(yazdir, &QPushButton::clicked, this, &CFaaliyetDialog::Yazdir);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(AddControl(kIdStatic, new QLabel(QStringLiteral("Static"), this)));
    layout->addWidget(m_liste, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(yazdir);
    row->addWidget(kapat);
    layout->addLayout(row);
}

void CFaaliyetDialog::OnInitDialog()
{
    // Two text columns and then the amount columns, which must stay in the order of
    // FaaliyetKolonu's results: a return gives 2 and so belongs under the fifth caption.
    m_liste->SetColumns(QStringLiteral("Müşteri, 100;Tarih, 90;Satış F., 90;Alış F., 90;İade F., 90;Stok Ç., 90;"
                                       "Sipariş, 90;Tahsilat, 90"));
    RaporListesiniDoldur(*m_liste, [this] { return GunlukFaaliyetSatirlari(m_aralik); });
}

void CFaaliyetDialog::Yazdir()
{
    CFaaliyetYazdirDialog dialog(m_aralik, this);
    RunHandheldDialog(dialog);
}

} // namespace zd
