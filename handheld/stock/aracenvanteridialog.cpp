#include "handheld/stock/aracenvanteridialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/stock/aracenvanteri.h"
#include "handheld/stock/portyazdirma.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

CAracEnvanteriDialog::CAracEnvanteriDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Araç Envanteri"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    kapat->setDefault(true);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    connect(yazdir, &QPushButton::clicked, this, &CAracEnvanteriDialog::Yazdir);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(kapat);
    buttons->addWidget(yazdir);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_liste, 1);
    layout->addLayout(buttons);
}

void CAracEnvanteriDialog::OnInitDialog()
{
    m_liste->InsertColumn(0, QStringLiteral("Stok Kodu"), CKolonHizasi::Left, 50);
    m_liste->InsertColumn(1, QStringLiteral("Cinsi"), CKolonHizasi::Left, 70);
    m_liste->InsertColumn(2, QStringLiteral("Depo"), CKolonHizasi::Right, 50);
    m_liste->InsertColumn(3, QStringLiteral("Yükleme"), CKolonHizasi::Right, 50);
    m_liste->InsertColumn(4, QStringLiteral("Satış"), CKolonHizasi::Right, 50);
    m_liste->SetExtendedStyle(CListeKontrol::kStyleFullRowSelect);
    try {
        const QList<QStringList> satirlar = AracEnvanteriSatirlari();
        m_liste->AppendItems(satirlar, QList<int>(satirlar.size(), 0));
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; the list stays empty
    }
}

void CAracEnvanteriDialog::Yazdir()
{
    PrintOnChosenPort(this, m_yazici, [this] { YazdirAracEnvanteri(m_liste->Store(), m_yazici, m_sayfa); });
}

} // namespace zd
