/*
 * Reads orders and their lines from the local database as ready display texts. The list read gives
 * each order's ID, and the detail read takes that ID to fetch the header and the lines in two
 * separate queries. An unknown customer gives an empty list, an unknown order a result with
 * bulundu false.
 */
#include "handheld/sales/eskisiparisler.h"

#include "handheld/core/localdatabase.h"

namespace zd {

QList<CEskiSiparisSatiri> ReadEskiSiparisler(const QString& musteriDBIND)
{
    QList<CEskiSiparisSatiri> siparisler;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select ID, SIPARISID, Tarih, SiparisNo, Tutari From EskiSiparis Where MusteriID = ?"),
        {musteriDBIND});
    for (; !query.Eof(); query.NextRow()) {
        // The office marks the orders it gave with a negative SIPARISID.
        const QString tur = query.GetInt(1) < 0 ? QStringLiteral("Verilen Sip.") : QStringLiteral("Alınan Sip");
        siparisler.append({query.GetInt(0, -1), {tur, query.GetText(2), query.GetText(3), query.GetText(4)}});
    }
    return siparisler;
}

CEskiSiparisDetayi ReadEskiSiparisDetayi(int siparisId)
{
    CEskiSiparisDetayi detay;
    CLocalQuery baslik = LocalDatabase().ExecQuery(
        QStringLiteral("Select M.Unvani, S.SiparisNo, S.Tarih, S.Tutari from EskiSiparis S "
                       "Left Outer Join TumMusteriler M On M.DBIND = S.MusteriID Where S.ID = ?"),
        {siparisId});
    // The outer join keeps an order whose customer is not in TumMusteriler, so bulundu tells
    // whether the order exists, not whether its title was found.
    if (!baslik.Eof()) {
        detay.bulundu = true;
        detay.unvan = baslik.GetText(0);
        detay.siparisNo = baslik.GetText(1);
        detay.tarih = baslik.GetText(2);
        detay.tutari = baslik.GetText(3);
    }
    // The header query is finished before the second one starts, as its single row has been
    // copied.
    baslik.Finalize();
    CLocalQuery satirlar = LocalDatabase().ExecQuery(
        QStringLiteral("Select St.StokKodu, St.Cinsi, Sp.Fiati, Sp.Miktari From EskiSiparisSatir Sp "
                       "Left Outer Join TumStoklar St On St.DBIND = Sp.StokNo "
                       "Left Outer Join EskiSiparis S On S.ID = Sp.SiparisID Where S.ID = ?"),
        {siparisId});
    // A line whose product has no card still gives a row, with its price and quantity.
    for (; !satirlar.Eof(); satirlar.NextRow())
        detay.satirlar.append({satirlar.GetText(0), satirlar.GetText(1), satirlar.GetText(2), satirlar.GetText(3)});
    return detay;
}

} // namespace zd
