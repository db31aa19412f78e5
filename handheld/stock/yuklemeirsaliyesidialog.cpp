/*
 * Reads goods into the list of the base dialog and saves them as a load note from the chosen
 * warehouse. accept checks the warehouse before it hands over to the base class, and Kaydet passes
 * the warehouse on by its name, not by its DBIND.
 */
#include "handheld/stock/yuklemeirsaliyesidialog.h"

#include "handheld/core/messagesink.h"
#include "handheld/stock/depokutusu.h"
#include "handheld/stock/stokfisleri.h"
#include "handheld/stock/urunokuma.h"

#include <QComboBox>

namespace zd {

CYuklemeIrsaliyesi::CYuklemeIrsaliyesi(QWidget* parent)
    : CSayimListeDialog({kTemplateId, kIdListe, kIdToplam, kIdEkle, kIdSil, "Ekle", "Sil"},
                        QStringLiteral("Yükleme İrsaliyesi"), kOkumaDepoHareket, CBirlestirme::Barkod, parent)
    , m_cikisDepo(AddControl(kIdCikisDepo, new QComboBox(this)))
{
    InsertAboveList(CreateDepoKutusu(m_cikisDepo, QStringLiteral("Çıkış Deposu"), this));
}

void CYuklemeIrsaliyesi::accept()
{
    // The index is below 0 when the box is empty or nothing is chosen.
    if (m_cikisDepo->currentIndex() < 0) {
        HandheldMessage(QStringLiteral("Çıkış Deposu seçilmedi."), CMessageButtons::Ok, HandheldCaption(), this);
        return;
    }
    CSayimListeDialog::accept();
}

void CYuklemeIrsaliyesi::Kaydet(const QList<SayimSatiri>& satirlar)
{
    KaydetYuklemeIrsaliyesi(m_cikisDepo->currentText(), satirlar);
}

} // namespace zd
