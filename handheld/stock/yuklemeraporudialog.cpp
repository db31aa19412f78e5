#include "handheld/stock/yuklemeraporudialog.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/stock/portyazdirma.h"
#include "handheld/stock/yuklemeraporu.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

struct BeklemeImleci {
    BeklemeImleci() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BeklemeImleci() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

CYuklemeRaporu::CYuklemeRaporu(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Yükleme Raporu"), parent)
    , m_liste(AddControl(kIdListe, new CListeKontrol(this)))
{
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    connect(yazdir, &QPushButton::clicked, this, &CYuklemeRaporu::Yazdir);
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(yazdir);
    buttons->addWidget(kapat);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_liste, 1);
    layout->addLayout(buttons);
}

void CYuklemeRaporu::OnInitDialog()
{
    m_liste->SetColumns(QStringLiteral("Stok Kodu, 50;Cinsi, 74;Depo, 50;Yükleme, 50;Satış, 50"));
    const BeklemeImleci bekle;
    try {
        const QList<QStringList> satirlar = YuklemeRaporuSatirlari();
        m_liste->AppendItems(satirlar, QList<int>(satirlar.size(), 0));
    } catch (const CLocalDatabaseError&) {
        // shown by the layer; the list stays empty
    }
}

void CYuklemeRaporu::Yazdir()
{
    PrintOnChosenPort(this, m_yazici, [this] { YazdirYuklemeRaporu(m_liste->Store(), m_yazici, m_sayfa); });
}

} // namespace zd
