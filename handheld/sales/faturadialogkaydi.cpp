/*
 * Copies the entry dialog's fields, totals and rows into one record, hands that to SaveFatura, and
 * touches the dialog again only once the write has succeeded.
 */
#include "handheld/sales/faturadialogkaydi.h"

#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/messagesink.h"
#include "handheld/sales/faturadialog.h"

namespace zd {

CFaturaKaydi FaturaKaydiOf(const CFaturaDialog& dialog)
{
    CFaturaKaydi kayit;
    kayit.faturaTipi = dialog.FaturaTipi();
    // Depends on the mode, not on the id held: a new document gives -1 even if FaturaId() is
    // already set.
    kayit.eskiFaturaId = dialog.AcilisModu() == CFaturaDialog::Duzelt ? dialog.FaturaId() : -1;
    kayit.musteriDBIND = dialog.Musteri().dbind;
    kayit.unvan = dialog.Unvan();
    kayit.konu = CFaturaDialog::BaslikOf(dialog.FaturaTipi());
    kayit.belgeNo = dialog.BelgeNoText();
    kayit.tarih = dialog.TarihText();
    kayit.toplamText = dialog.ToplamAlani();
    kayit.ozelKod1 = dialog.OzelKod1();
    kayit.ozelKod2 = dialog.OzelKod2();
    kayit.kapali = dialog.KapaliSecili();
    kayit.araIslem = dialog.AraIslemSecili();
    kayit.koliToplami = dialog.KoliToplami();
    kayit.root = dialog.Root();
    kayit.baslik = dialog.Baslik();
    kayit.toplamlar = dialog.Toplamlar();
    kayit.satirlar = dialog.Satirlar();
    return kayit;
}

bool KaydetFatura(CFaturaDialog& dialog)
{
    const CFaturaKaydi kayit = FaturaKaydiOf(dialog);
    try {
        // If SaveFatura throws, SetFaturaId never runs and the dialog keeps its previous id; other
        // exception types pass to the caller.
        dialog.SetFaturaId(SaveFatura(kayit));
    } catch (const CLocalDatabaseError&) {
        HandheldMessage(QStringLiteral("Belge kaydedilemedi. Hiçbir değişiklik yazılmadı."));
        return false;
    }
    dialog.SetBelgeNo(kayit.belgeNo);
    dialog.SetOrijinalTutar(0.0);
    // Runs last so the hook sees the new id and number; it returns nothing, so it cannot turn the
    // result into false.
    if (FaturaDialogHooks().kaydedildi)
        FaturaDialogHooks().kaydedildi(dialog);
    return true;
}

} // namespace zd
