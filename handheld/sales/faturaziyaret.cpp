/*
 * Composes the Turkish visit text of a document and stores it as a Ziyaret row; the caller
 * supplies what was done, for a cancellation through IptalZiyaretIslemi.
 */
#include "handheld/sales/faturaziyaret.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"

namespace zd {

QString FaturaZiyaretAciklamasi(const CFaturaZiyareti& ziyaret, const QString& islem)
{
    QString text = HandheldFormat(QStringLiteral("%s Tarihinde\r\n%s e uğranıldı.\r\n"), ziyaret.tarih, ziyaret.unvan)
        + islem;
    // The text so far is passed as an argument, not as the format, so a percent sign in the title
    // stays plain text.
    if (!ziyaret.adres.isEmpty())
        text = HandheldFormat(QStringLiteral("%s\r\nAdres: %s\r\n"), text, ziyaret.adres);
    return text;
}

void WriteFaturaZiyaret(const CFaturaZiyareti& ziyaret, const QString& islem)
{
    // MusteriID becomes null when no TumMusteriler row has this key.
    ExecLocalSQL(QStringLiteral("Insert Into Ziyaret (KM, MusteriID, Konu, Sonuc, Tarih, Aciklama, IslemZamani) "
                                "Values (?, (Select ID From TumMusteriler Where DBIND = ? Limit 1), ?, ?, ?, ?, ?)"),
                 {ziyaret.km, ziyaret.musteriDBIND, ziyaret.konu, QStringLiteral("işlem Yapıldı"), ziyaret.tarih,
                  FaturaZiyaretAciklamasi(ziyaret, islem), GetDateTimeText()});
}

QString IptalZiyaretIslemi()
{
    return QStringLiteral("İşlem İptal edildi.\r\n");
}

} // namespace zd
