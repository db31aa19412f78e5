/*
 * Reads documents and collections as one kind of record, keeps those whose date lies in the range,
 * and puts each amount under the column of its kind. The list and the printed page use separate
 * queries but share the record reader, the date filter and FaaliyetKolonu. The range is tested in
 * code on the date texts, not in the SQL.
 */
#include "handheld/output/faaliyetler.h"

#include "exchange/datafile/datetext.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yazicisayfa.h"
#include "handheld/output/raporyazdirma.h"

#include <QHash>

namespace zd {

namespace {

// The first row below the captions that holds an activity.
constexpr int kIlkSatir = 3;

// The statement must give five columns in the order of CFaaliyet's fields: islem, altIslem, name,
// date, amount. The amount is read twice, as text for printing and as a number for adding.
QList<CFaaliyet> Faaliyetler(const QString& sql)
{
    QList<CFaaliyet> faaliyetler;
    CLocalQuery query = LocalDatabase().ExecQuery(sql);
    for (; !query.Eof(); query.NextRow()) {
        faaliyetler.append({query.GetInt(0), query.GetInt(1), query.GetText(2), query.GetText(3), query.GetText(4),
                            query.GetFloat(4)});
    }
    return faaliyetler;
}

// The rows of a day share their date text: each text is read once.
class CAralikSecici {
public:
    // Keeps a reference to the range, so the range must outlive the selector.
    explicit CAralikSecici(const CTarihAraligi& aralik) : m_aralik(aralik) {}
    bool operator()(const QString& tarih)
    {
        auto found = m_okunan.constFind(tarih);
        if (found == m_okunan.constEnd())
            found = m_okunan.insert(tarih, m_aralik.IsInRange(tarih));
        return *found;
    }

private:
    const CTarihAraligi& m_aralik;
    QHash<QString, bool> m_okunan;
};

int SayfaKolonu(int kolon)
{
    // Each column is 10 wide after the customer at 1 and the date at 11: column 0 starts at 21 and
    // column 5 at 71, which ends at 80 and matches the captions.
    return 21 + 10 * kolon;
}

} // namespace

CTarihAraligi CTarihAraligi::Gunler(const QDateTime& ilk, const QDateTime& son)
{
    return {ilk.date(), son.date()};
}

bool CTarihAraligi::IsInRange(const QString& tarih) const
{
    const QDate date = ParseHandheldDate(tarih);
    return date.isValid() && date >= ilk && date <= son;
}

int FaaliyetKolonu(const CFaaliyet& faaliyet)
{
    // Tested first because collections carry altIslem 0 and would otherwise be taken for sales.
    if (faaliyet.islem == 2)
        return 5;
    switch (faaliyet.altIslem) {
    case 0:
        return 0;
    case 3:
        return 1;
    case 1:
        return 2;
    case 2:
        return 3;
    case 11:
        return 4;
    default:
        return -1;
    }
}

QList<QStringList> GunlukFaaliyetSatirlari(const CTarihAraligi& aralik)
{
    // Orders (11) take their customer from TumMusteriler, the rest from Musteri. The first select
    // leaves out type 11 so that no order is listed twice.
    const QList<CFaaliyet> faaliyetler = Faaliyetler(QStringLiteral(
        "Select 1 As Islem, F.FaturaTipi As AltIslem, M.Unvani, F.Tarih, F.Tutari From Fatura F "
        "Inner Join Musteri M On F.MusteriID = M.ID Where F.FaturaTipi <> 11 "
        "Union All Select 1, 11, M.Unvani, F.Tarih, F.Tutari From Fatura F "
        "Inner Join TumMusteriler M On F.MusteriID = M.ID Where F.FaturaTipi = 11 "
        "Union All Select 2, 0, M.Unvani, T.Tarih, T.Tutari From Tahsilat T Inner Join Musteri M On T.MusteriID = M.ID"));
    QList<QStringList> satirlar;
    CAralikSecici icinde(aralik);
    for (const CFaaliyet& faaliyet : faaliyetler) {
        if (!icinde(faaliyet.tarih))
            continue;
        QStringList satir{faaliyet.unvani, faaliyet.tarih};
        // All amount cells start empty, so a type without a column still gets its row, with only
        // customer and date.
        satir.append(QStringList(kFaaliyetKolonlari, QString()));
        const int kolon = FaaliyetKolonu(faaliyet);
        if (kolon >= 0)
            satir[2 + kolon] = HandheldFormat("%.02f", faaliyet.tutari);
        satirlar.append(satir);
    }
    return satirlar;
}

QList<CFaaliyet> YazdirilacakFaaliyetler()
{
    // The date here is IslemZamani, not the Tarih of the list, so an activity dated one day and
    // entered the next can fall in different ranges. Orders are joined to Musteri too, so one
    // whose customer is only in TumMusteriler is not printed.
    return Faaliyetler(QStringLiteral(
        "Select 1, F.FaturaTipi, M.Unvani, F.IslemZamani, F.Tutari From Fatura F Inner Join Musteri M On F.MusteriID = M.ID "
        "Union All Select 2, 0, M.Unvani, T.IslemZamani, T.Tutari From Tahsilat T Inner Join Musteri M On T.MusteriID = M.ID"));
}

void FaaliyetSayfasiniDoldur(const CTarihAraligi& aralik, CYaziciSayfa& sayfa)
{
    const QList<CSayfaYazisi> basliklar{{1, QStringLiteral("Müşteri")}, {11, QStringLiteral("Tarih")},
                                         {21, QStringLiteral("Satış")},   {31, QStringLiteral("Alış")},
                                         {41, QStringLiteral("İade")},    {51, QStringLiteral("Stok Ç.")},
                                         {61, QStringLiteral("Sipariş")}, {71, QStringLiteral("Tahsilat")}};
    BaslikSatirlari(sayfa, basliklar);
    double toplamlar[kFaaliyetKolonlari] = {};
    int satir = kIlkSatir;
    CAralikSecici icinde(aralik);
    for (const CFaaliyet& faaliyet : YazdirilacakFaaliyetler()) {
        if (!icinde(faaliyet.tarih))
            continue;
        sayfa.PutText(1, satir, TruncateText(faaliyet.unvani, 10));
        sayfa.PutText(11, satir, faaliyet.tarih.left(10));
        const int kolon = FaaliyetKolonu(faaliyet);
        if (kolon >= 0) {
            // Cut to the column's 10 places so that it cannot run into the next one; the total
            // below adds the full number, not the cut text.
            sayfa.PutText(SayfaKolonu(kolon), satir, TruncateText(faaliyet.tutariText, 10));
            toplamlar[kolon] += faaliyet.tutari;
        }
        ++satir;
    }
    // The rule goes on the first free row and the totals under it. With no activity in range that
    // is row 3, with six totals of 0.00 on row 4.
    sayfa.PutText(1, satir, Cizgi(80));
    for (int kolon = 0; kolon < kFaaliyetKolonlari; ++kolon)
        sayfa.PutText(SayfaKolonu(kolon), satir + 1, HandheldFormat("%7.02f", toplamlar[kolon]));
}

} // namespace zd
