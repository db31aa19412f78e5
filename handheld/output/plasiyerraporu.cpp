/*
 * Builds a per-customer report through a temporary table and lays it out for the list and for
 * paper. Both variants share the code and differ by the CPlasiyerRaporuTuru passed in, whose SQL
 * fragments go into the insert. PlasiyerRaporuSatirlari fills the table with one union statement,
 * reads it back grouped and returns rows and totals, and the totals go on to
 * PlasiyerRaporuSayfasi. The values keep one order throughout: Zimmet, EvrakTahsilat, Satis,
 * Nakit, Cek, Senet, VISA.
 */
#include "handheld/output/plasiyerraporu.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"

#include <algorithm>

namespace zd {

namespace {

constexpr int kDegerler = 7;
// The columns lie 9 apart: "%8.02f" takes 8 characters up to 99999.99 and leaves one blank.
constexpr int kSayfaKolonlari[kDegerler] = {17, 26, 35, 44, 53, 62, 71};

const QString kCreate = QStringLiteral(
    "Create temp Table Rapor(   Musteri Char(40),   Zimmet Float Default 0,   EvrakTahsilat Float Default 0,   "
    "Satis Float Default 0,   Nakit Float Default 0,   Cek Float Default 0,   Senet Float Default 0,   "
    "VISA Float Default 0,   KALAN Float Default 0 ); ");

// Each branch of the union fills its own value columns and puts 0 in the others, so grouping by
// Musteri later adds the branches up. The outer joins keep amounts whose customer is not found,
// under a null name.
QString Insert(const CPlasiyerRaporuTuru& tur)
{
    // Used twice: AraIslem 0 takes the customer's name from Musteri, AraIslem 1 from
    // TumMusteriler.
    const QString tahsilatlar = QStringLiteral(
        "Select M.Unvani, 0, 0, 0, %1, 0 From Tahsilat T Left Outer Join %2 M On T.MusteriID = M.ID %3 "
        "Where T.Modul = 1 And T.AraIslem = %4");
    return OdemeToplamlari()
        + QStringLiteral("Insert Into temp.Rapor (Musteri, Zimmet, EvrakTahsilat, Satis, Nakit, Cek, Senet, VISA, KALAN) "
                         "Select FirmaAdi, %1, 0, 0, 0, 0, 0, 0, "
                         "IFNULL(Sum(Kur * Kalan), 0) -  IFNULL(Sum(TAHSILAT * KUR), 0) From Zimmet Group By FirmaAdi ")
              .arg(tur.zimmetTutari)
        + QStringLiteral(" Union All ") + tahsilatlar.arg(OdemeKolonlari(), QStringLiteral("Musteri"), OdemeBaglantilari(), QStringLiteral("0"))
        + QStringLiteral(" Union All ")
        + tahsilatlar.arg(OdemeKolonlari(), QStringLiteral("TumMusteriler"), OdemeBaglantilari(), QStringLiteral("1"))
        + QStringLiteral(" Union All Select M.Unvani, 0, IFNULL(Sum(T.Tutari * T.Kur), 0), 0, 0, 0, 0, 0, 0 "
                         "From Tahsilat T Left Outer Join TumMusteriler M On T.MusteriID = M.ID Where T.Modul = 2 "
                         "Group By M.Unvani")
        + QStringLiteral(" Union All Select M.Unvani, 0, 0, Sum(F.IslemKuru * F.Tutari), 0, 0, 0, 0, 0 "
                         "From Fatura F Left Outer Join Musteri M On F.MusteriID = M.ID "
                         "Where F.AraIslem = 0 And F.FaturaTipi In %1 Group By F.MusteriID")
              .arg(tur.satisTipleri);
}

} // namespace

const CPlasiyerRaporuTuru kPlasiyerRaporu{
    10050,
    QStringLiteral("Plasiyer Raportu"),
    QStringLiteral("Zimmet"),
    QStringLiteral("Zimmet"),
    QStringLiteral("Evr. Tah."),
    QStringLiteral("IFNULL(Sum(Kur * Tutar), 0)"),
    QStringLiteral("(0, 2, 4)"),
};

// Two settings change the figures: Zimmet sums Kur * Kalan instead of Kur * Tutar, and FaturaTipi
// 3 counts as a sale where the other report counts 4.
const CPlasiyerRaporuTuru kTolkPlasiyerRaporu{
    10053,
    QStringLiteral("TOLK Plasiyer Raporu"),
    QStringLiteral("Zimmet Kalan"),
    QStringLiteral("Zim. Kl"),
    QStringLiteral("Evr.Tah."),
    QStringLiteral("IFNULL(Sum(Kur * Kalan), 0)"),
    QStringLiteral("(0, 2, 3)"),
};

QString PlasiyerRaporuKolonlari(const CPlasiyerRaporuTuru& tur)
{
    return QStringLiteral("Müşteri, 75;%1, 50;Evr. Tah, 50;Satış, 50;Nakit, 50;Çek, 50;Senet,50;VISA,50").arg(tur.zimmetKolonu);
}

CRaporSonucu PlasiyerRaporuSatirlari(const CPlasiyerRaporuTuru& tur)
{
    CRaporSonucu sonuc;
    // Zeros up front, so an empty report still has a total for each value.
    sonuc.toplamlar = QList<double>(kDegerler, 0.0);
    // Must outlive the query, because its destructor drops Rapor; an exception further down drops
    // the table as well.
    const CRaporTablosu tablo(kCreate);
    ExecLocalSQL(Insert(tur));
    // Read in descending name order, which the reversal after the loop turns round: C, B, A
    // becomes A, B, C.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select   Musteri,   IFNULL(Sum(Zimmet), 0) As Zimmet,   IFNULL(Sum(EvrakTahsilat), 0) As EvrakTahsilat,   "
        "IFNULL(Sum(Satis), 0) As Satis,   IFNULL(Sum(Nakit), 0) As Nakit,   IFNULL(Sum(Cek), 0) As Cek,   "
        "IFNULL(Sum(Senet), 0) As Senet,   IFNULL(Sum(VISA), 0) As VISA,   IFNULL(Sum(KALAN), 0) As KALAN  "
        "from Rapor Group By Musteri Order By Musteri Desc"));
    for (; !query.Eof(); query.NextRow()) {
        QStringList satir{query.GetText(0)};
        for (int i = 0; i < kDegerler; ++i) {
            // Column 0 is the name, so value i sits at 1 + i. The total adds the number itself,
            // not the rounded text.
            const double deger = query.GetFloat(1 + i);
            satir.append(HandheldFormat("%8.02f", deger));
            sonuc.toplamlar[i] += deger;
        }
        sonuc.satirlar.append(satir);
    }
    query.Finalize();
    // Each row went in at the top of the list.
    std::reverse(sonuc.satirlar.begin(), sonuc.satirlar.end());
    return sonuc;
}

CListeSayfasi PlasiyerRaporuSayfasi(const CPlasiyerRaporuTuru& tur, const QList<double>& toplamlar)
{
    CListeSayfasi duzen;
    duzen.basliklar = {{1, QStringLiteral("Müşteri")},   {17, tur.zimmetYazisi},        {26, tur.evrakYazisi},
                       {35, QStringLiteral("Satış")},     {44, QStringLiteral("  Nakit")}, {53, QStringLiteral("   Çek")},
                       {62, QStringLiteral("Senet")},     {71, QStringLiteral("VISA")}};
    // Cut to 16 characters, the name ends just before the first value at page column 17.
    duzen.alanlar.append({1, 0, 16});
    for (int i = 0; i < kDegerler; ++i) {
        // A value and its total share one page column; value() gives 0 for a total that is not
        // there.
        duzen.alanlar.append({kSayfaKolonlari[i], 1 + i});
        duzen.toplamlar.append({kSayfaKolonlari[i], HandheldFormat("%8.02f", toplamlar.value(i))});
    }
    return duzen;
}

} // namespace zd
