/*
 * Defines three vouchers as thin variants of CSayimListeDialog. Each passes its control ids,
 * reading mode and merge rule to the base, and forwards loading and saving to its own pair of
 * database functions.
 */
#include "handheld/stock/stokfisdialoglari.h"

#include "handheld/core/deviceprofile.h"
#include "handheld/stock/stokfisleri.h"
#include "handheld/stock/urunokuma.h"

namespace zd {

CDepoHareketDialog::CDepoHareketDialog(QWidget* parent)
    : CSayimListeDialog({kTemplateId, kIdListe, kIdToplam, kIdBarkodOku, kIdSatirSil},
                        QStringLiteral("Depo Hareket Fişi"), kOkumaDepoHareket, CBirlestirme::Barkod, parent)
{
}

QList<SayimSatiri> CDepoHareketDialog::LoadSatirlar()
{
    return LoadDepoHareket();
}

void CDepoHareketDialog::Kaydet(const QList<SayimSatiri>& satirlar)
{
    KaydetDepoHareket(satirlar);
}

// The 0 as the last id makes the base leave out the delete button.
CSayimDialog::CSayimDialog(QWidget* parent)
    : CSayimListeDialog({kTemplateId, kIdListe, kIdToplam, kIdBarkodOku, 0}, QStringLiteral("Araç Depo Sayım"),
                        kOkumaSayim, CBirlestirme::Barkod, parent)
{
}

void CSayimDialog::OnInitDialog()
{
    resize(FromDialogUnits(0, 0, 160, 180).size());
    // The base step is still needed: it sets the columns and loads the saved lines.
    CSayimListeDialog::OnInitDialog();
}

QList<SayimSatiri> CSayimDialog::LoadSatirlar()
{
    return LoadSayim();
}

void CSayimDialog::Kaydet(const QList<SayimSatiri>& satirlar)
{
    KaydetSayim(satirlar);
}

// With the Stok rule, two different barcodes of one known stock add up in a single row.
CTalepDialog::CTalepDialog(QWidget* parent)
    : CSayimListeDialog({kTemplateId, kIdListe, kIdToplam, kIdBarkodOku, kIdSatirSil}, QStringLiteral("Taleplerim"),
                        kOkumaTalep, CBirlestirme::Stok, parent)
{
}

QList<SayimSatiri> CTalepDialog::LoadSatirlar()
{
    return LoadTalep();
}

void CTalepDialog::Kaydet(const QList<SayimSatiri>& satirlar)
{
    KaydetTalep(satirlar);
}

} // namespace zd
