/*
 * Lets the user set a port and a heading name, both prefilled from the report settings, and writes
 * the sales report to that port. Yazdir takes the fields as they stand at the click, so edits made
 * after OnInitDialog count for that print. The port is open only while the texts are being sent.
 */
#include "handheld/output/detaylisatisraporudialog.h"

#include "handheld/output/detaylisatisraporu.h"
#include "handheld/output/raporlistesidialog.h"
#include "handheld/output/raporyazdirma.h"

#include <QLineEdit>
#include <QPushButton>

namespace zd {

CDetayliSatisRaporu::CDetayliSatisRaporu(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Detaylı Faaliyet Raporu"), parent)
    , m_port(AddControl(kIdPort, new QLineEdit(this)))
    , m_personel(AddControl(kIdPersonel, new QLineEdit(this)))
{
    auto* kapat = AddControl(kIdCancel, new QPushButton(QStringLiteral("Kapat"), this));
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(yazdir, &QPushButton::clicked, this, &CDetayliSatisRaporu::Yazdir);
    AlanlarVeDugmeler(this, {{QStringLiteral("Yazıcı Portu"), m_port}, {QStringLiteral("Bölge/Personel Adı"), m_personel}},
                      {kapat, yazdir});
}

void CDetayliSatisRaporu::OnInitDialog()
{
    const CRaporAyarlari ayarlar = ReadRaporAyarlari();
    m_port->setText(ayarlar.port);
    // The name is optional in the settings; without one the field starts empty.
    m_personel->setText(ayarlar.personel.value_or(QString()));
}

void CDetayliSatisRaporu::Yazdir()
{
    const QString port = m_port->text();
    if (port.isEmpty())
        return;
    // All texts are built before the port is opened, so an exception from the reading leaves no
    // open port behind.
    const QStringList metinler = DetayliSatisRaporuMetinleri(m_personel->text());
    m_yazici.Open(port);
    m_yazici.SelectTurkishTable();
    for (const QString& metin : metinler)
        m_yazici.Write(metin);
    m_yazici.Close();
}

} // namespace zd
