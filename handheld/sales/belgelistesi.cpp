/*
 * Reads stored documents and collections from the local data file, turns them into list texts, and
 * decides on and carries out their cancels. A caller reads typed rows, shows their texts and hands
 * the same row back for an edit or a cancel. The refusal functions judge that row as it was read
 * and do not look at the data file again, so a stale row gives a stale answer. A cancel passes its
 * refusals first, then deletes and logs inside one transaction.
 */
#include "handheld/sales/belgelistesi.h"

#include "handheld/core/cancellation.h"
#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/sales/faturadialog.h"

namespace zd {

namespace {

// The join in ReadFaturaListesi has the same 13 written into its text, so the two have to change
// together.
constexpr int kKuponAlisi = 13;

// The collection's Modul by the list's mode.
int ModulOf(int tahsilatModu)
{
    // The stored number is the mode plus one: 0 gives 1, 1 gives 2, 2 gives 3. An unknown mode is
    // read as mode 0.
    switch (tahsilatModu) {
    case 1: return 2;
    case 2: return 3;
    default: return 1;
    }
}

// A piece that came in with the document and has been sold since cannot be taken back; the
// pieces are matched by serial number and by their line's stock.
bool HasSatilanSeriNo(int faturaId, int faturaTipi)
{
    // Pieces come in with an incoming document alone, so the other directions need no query.
    if (BelgeYonu(faturaTipi) != CBelgeYonu::Giren)
        return false;
    // The line's stock id is turned into its DBIND, because SERINO holds its pieces by DBIND.
    // Lines without a serial number are left out, and STOKTA 0 marks a piece that is gone.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Count(*) From FaturaDetay d Join %1 s On s.ID = d.StokID "
                       "Join SERINO r On r.SERINO = d.SERINO And r.STOKDBIND = s.DBIND "
                       "Where d.FaturaID = ? And Coalesce(d.SERINO, '') <> '' And r.STOKTA = 0")
            .arg(GetStokTableName(faturaTipi)),
        {faturaId});
    // A Count without grouping gives one row even when nothing matches, so no end check is needed.
    return query.GetInt(0) > 0;
}

// Runs the cancel and its log row in one scope: the cancel's own scope joins it, and a failing
// log row takes the cancel back with it.
template <class Cancel, class Log>
bool CancelWithLog(const QString& failureText, QWidget* parent, Cancel&& cancel, Log&& log)
{
    // The transaction lives inside the try block, so its scope has ended before the failure
    // message opens and waits for the user.
    try {
        CLocalTransaction transaction;
        if (cancel() != 1)
            return false; // told already; leaving the scope rolls back
        // The log row is written before the commit, while it can still undo the cancel.
        log();
        transaction.Commit();
        return true;
    } catch (const CLocalDatabaseError&) {
        HandheldMessage(failureText, CMessageButtons::Ok, HandheldCaption(), parent);
        return false;
    }
}

} // namespace

QList<FaturaListeSatiri> ReadFaturaListesi(int faturaTipi, bool rootDisi)
{
    QList<FaturaListeSatiri> satirlar;
    // rootDisi picks both the customer table and the AraIslem filter, so the customer ids are
    // looked up in the table that belongs to the rows read.
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Fatura.FaturaNo, Fatura.ID, Fatura.MusteriID, Fatura.KDV, Fatura.Tarih, Fatura.Tutari, "
                       "Fatura.Kapali, Musteri.Unvani, Coalesce(Fatura.ToplamKoli, -1), Coalesce(Kupon.ToplamKoli, -1), "
                       "Fatura.Tutari + Fatura.KDV - Fatura.Iskonto1 - Fatura.Iskonto2 As NetTutar, Fatura.SendServer "
                       "From Fatura Left Outer Join %1 Musteri On Fatura.MusteriID = Musteri.ID "
                       "Left Outer Join Fatura Kupon On Fatura.ID = Kupon.ToplamKoli and Kupon.FaturaTipi = 13 "
                       "Where Fatura.FaturaTipi = ? and Fatura.AraIslem = ?")
            .arg(GetMusteriTableName(faturaTipi, rootDisi)),
        {faturaTipi, rootDisi ? 1 : 0});
    for (; !query.Eof(); query.NextRow()) {
        FaturaListeSatiri satir;
        // The numbers follow the select list; a column put in between shifts the ones after it.
        satir.FaturaNo = query.GetText(0);
        satir.ID = query.GetInt(1, -1);
        satir.MusteriID = query.GetInt(2, -1);
        satir.KDV = query.GetFloat(3);
        satir.Tarih = query.GetText(4);
        satir.Tutari = query.GetFloat(5);
        satir.Kapali = query.GetInt(6);
        satir.Unvani = query.GetText(7);
        satir.KuponSatisi = query.GetInt(8, -1);
        // Computed by the query: a Tutari of 100, a KDV of 18 and discounts of 10 and 5 give 103.
        satir.NetTutar = query.GetFloat(10);
        satir.SendServer = query.GetInt(11);
        satirlar.append(satir);
    }
    return satirlar;
}

QStringList FaturaListeMetinleri(const FaturaListeSatiri& satir, int faturaTipi)
{
    // The texts have to stay in the column order of the documents dialog. The amount is padded to
    // at least ten characters, so 103.5 becomes four spaces and 103.50.
    return {satir.FaturaNo, CFaturaDialog::BaslikOf(faturaTipi), satir.Unvani, satir.Tarih,
            HandheldFormat(QStringLiteral("%10.02f"), satir.NetTutar)};
}

QList<TahsilatListeSatiri> ReadTahsilatListesi(int tahsilatModu, bool rootDisi)
{
    QList<TahsilatListeSatiri> satirlar;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Tahsilat.Tarih, Tahsilat.Tutari, Musteri.Unvani, Tahsilat.ID, TumMusteriler.Unvani, "
                       "AraIslem, FaturaID, EvrakID, Tahsilat.SendServer From Tahsilat "
                       "Left Outer Join Musteri On Tahsilat.MusteriID = Musteri.ID "
                       "Left Outer Join TumMusteriler On Tahsilat.MusteriID = TumMusteriler.ID "
                       "Where AraIslem = ? and Modul = ? Order By Musteri.Unvani"),
        {rootDisi ? 1 : 0, ModulOf(tahsilatModu)});
    for (; !query.Eof(); query.NextRow()) {
        TahsilatListeSatiri satir;
        satir.Tarih = query.GetText(0);
        satir.Tutari = query.GetFloat(1);
        satir.ID = query.GetInt(3, -1);
        // Both customer tables are joined on the same id, which can be a different customer in
        // each, so the title is chosen row by row. The condition groups as mode 1 or AraIslem 1,
        // then picks between the two titles.
        satir.Unvani = tahsilatModu == 1 || query.GetInt(5) == 1 ? query.GetText(4) : query.GetText(2);
        satir.FaturaID = query.GetInt(6, -1);
        satir.EvrakID = query.GetInt(7, -1);
        satir.SendServer = query.GetInt(8);
        satirlar.append(satir);
    }
    return satirlar;
}

QStringList TahsilatListeMetinleri(const TahsilatListeSatiri& satir)
{
    return {satir.Unvani, satir.Tarih, HandheldFormat(QStringLiteral("%.2f"), satir.Tutari)};
}

QString ListeToplami(double toplam)
{
    // Two decimals and no padding, so 1234.5 becomes 1234.50. The documents dialog reads this text
    // back as a number when a row is cancelled, so the format has to stay readable for
    // TextAsDouble.
    return HandheldFormat(QStringLiteral("%.02f"), toplam);
}

// A closed document is not edited either: its save would write it again beside the
// collection that closed it, which stays booked.
QString FaturaDuzeltmeEngeli(const FaturaListeSatiri& satir, int faturaTipi)
{
    // The first reason that applies is the one told: sent, then closed, then bought within a sale.
    if (satir.SendServer == 1)
        return QStringLiteral("Server'e gönderilen faturalar düzeltilemez.\r\n");
    if (satir.Kapali == 1)
        return QStringLiteral("Kapalı Fatura Düzeltilemez");
    // KuponSatisi is filled from ToplamKoli for any document type, so it means a sale just for
    // type 13. A coupon purchase made on its own has no positive id there and stays editable.
    if (faturaTipi == kKuponAlisi && satir.KuponSatisi > 0)
        return QStringLiteral("Satış içinde yapılan kupon alımları düzeltilemez.\r\n"
                              "Kupon Bilgilerini ilgili faturadan düzeltin");
    return {};
}

QString FaturaIptalEngeli(const FaturaListeSatiri& satir)
{
    // The type is not asked here; the documents dialog hides its cancel button for coupon
    // purchases.
    if (satir.SendServer == 1)
        return QStringLiteral("Server'e gönderilen faturalar iptal edilemez.\r\n");
    if (satir.Kapali == 1)
        return QStringLiteral("Kapalı Fatura İptal Edilemez");
    return {};
}

QString TahsilatDuzeltmeEngeli(const TahsilatListeSatiri& satir)
{
    return satir.SendServer == 1 ? QStringLiteral("Server'e gönderilen tahsilatlar düzeltilemez.\r\n") : QString();
}

QString TahsilatIptalEngeli(const TahsilatListeSatiri& satir)
{
    return satir.SendServer == 1 ? QStringLiteral("Server'e gönderilen Tahsilatlar iptal edilemez.\r\n") : QString();
}

bool IptalFatura(const FaturaListeSatiri& satir, int faturaTipi, QWidget* parent)
{
    const QString engel = FaturaIptalEngeli(satir);
    if (!engel.isEmpty()) {
        HandheldMessage(engel, CMessageButtons::Ok, HandheldCaption(), parent);
        return false;
    }
    // Asked before the delete, which would take out the very pieces the query looks for.
    if (HasSatilanSeriNo(satir.ID, faturaTipi)) {
        HandheldMessage(QStringLiteral("Faturada Satılan Seri Numaraları Var\r\nİptal Edilemez"), CMessageButtons::Ok,
                        HandheldCaption(), parent);
        return false;
    }
    // The serial numbers go back with the stock: DeleteFatura puts sold pieces in stock again,
    // marks a returned piece sold and takes out the pieces a purchase brought.
    const bool siparis = BelgeYonu(faturaTipi) == CBelgeYonu::Siparis;
    // The lambdas run inside the helper, so the log text is built after the delete has reported 1.
    return CancelWithLog(
        FaturaIptalHataMetni(), parent, [&] { return DeleteFatura(satir.ID, faturaTipi); },
        [&] {
            // Orders are logged under their own name, other documents as Fatura. The amount logged
            // is Tutari, not the net amount the list shows.
            WriteLog(siparis ? QStringLiteral("Siparis") : QStringLiteral("Fatura"), QStringLiteral("Silme"),
                     HandheldFormat(QStringLiteral("%s (%s Nolu) Tutar: %10.02f"), satir.Unvani, satir.FaturaNo,
                                    satir.Tutari));
        });
}

bool IptalTahsilat(const TahsilatListeSatiri& satir, QWidget* parent)
{
    const QString engel = TahsilatIptalEngeli(satir);
    if (!engel.isEmpty()) {
        HandheldMessage(engel, CMessageButtons::Ok, HandheldCaption(), parent);
        return false;
    }
    // Having been sent is the one refusal for a collection, so the delete and its log row follow
    // directly.
    return CancelWithLog(
        TahsilatIptalHataMetni(), parent, [&] { return DeleteTahsilat(satir.ID, satir.FaturaID); },
        [&] {
            WriteLog(QStringLiteral("Tahsilat"), QStringLiteral("Silme"),
                     HandheldFormat(QStringLiteral("%s Tutar: %0.02f"), satir.Unvani, satir.Tutari));
        });
}

} // namespace zd
