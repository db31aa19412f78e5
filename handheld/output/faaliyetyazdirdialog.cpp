/*
 * Fills a port field and the salesman's name from the report settings, then prints the activities
 * of a date range on request. A press of the button opens the port, sends the heading straight to
 * it and lays the table out in m_sayfa, a buffer that is sent afterwards as a whole. OnInitDialog
 * has to run first, since the heading uses m_personel.
 */
#include "handheld/output/faaliyetyazdirdialog.h"

#include "handheld/core/settings.h"
#include "handheld/output/raporlistesidialog.h"
#include "handheld/output/raporyazdirma.h"

#include <QLineEdit>
#include <QPushButton>

namespace zd {

CFaaliyetYazdirDialog::CFaaliyetYazdirDialog(const CTarihAraligi& aralik, QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Faaliyet Yazdır"), parent)
    , m_port(AddControl(kIdPort, new QLineEdit(this)))
    , m_aralik(aralik)
{
    auto* yazdir = AddControl(kIdYazdir, new QPushButton(QStringLiteral("Yazdır"), this));
    auto* kapat = AddControl(kIdOk, new QPushButton(QStringLiteral("Kapat"), this));
    kapat->setDefault(true);
    connect(yazdir, &QPushButton::clicked, this, &CFaaliyetYazdirDialog::Yazdir);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    AlanlarVeDugmeler(this, {{QStringLiteral("Port"), m_port}}, {yazdir, kapat});
}

void CFaaliyetYazdirDialog::OnInitDialog()
{
    const CRaporAyarlari ayarlar = ReadRaporAyarlari();
    m_port->setText(ayarlar.port);
    m_personel = ayarlar.personel.value_or(QStringLiteral("Bilinmiyor"));
}

void CFaaliyetYazdirDialog::Yazdir()
{
    const QString port = m_port->text();
    if (port.isEmpty())
        return;
    m_yazici.Open(port);
    m_sayfa.SetSize(66, 80);
    // The page outlives a press, so the table of the last run is wiped before the next one is
    // placed.
    m_sayfa.Clear();
    m_yazici.Write(PersonelBasligi(m_personel));
    FaaliyetSayfasiniDoldur(m_aralik, m_sayfa);
    if (ProgramSettings().YaziciTipi == 0)
        m_sayfa.Print(m_yazici, true);
}

} // namespace zd
