/*
 * Prints the activity summary on the port entered: the personnel heading is written directly to
 * the port, then the figures are placed on the cleared page and printed below it.
 */
#include "handheld/output/faaliyetozet.h"

#include "handheld/output/faaliyetozeti.h"
#include "handheld/output/raporyazdirma.h"

namespace zd {

CFaaliyetOzet::CFaaliyetOzet(QWidget* parent)
    : CPortEditDialog(parent)
{
}

void CFaaliyetOzet::OnOk()
{
    if (Port().isEmpty())
        return;
    m_yazici.Open(Port());
    m_yazici.SelectTurkishTable();
    m_sayfa.SetSize(45, 30);
    m_sayfa.Clear();
    m_yazici.Write(PersonelBasligi(RaporPersoneli()));
    FaaliyetOzetiSayfasi(ReadFaaliyetOzeti(), m_sayfa);
    m_sayfa.Print(m_yazici, true);
    m_yazici.Close();
}

} // namespace zd
