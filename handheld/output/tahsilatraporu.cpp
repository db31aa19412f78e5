/*
 * Makes the collections report per date and customer, for the list and for paper.
 * TahsilatRaporuSatirlari fills the temporary table Rapor with one union statement, reads it back
 * grouped and returns rows and totals, which TahsilatRaporuSayfasi places on the page. The list
 * has the amount Tutari in column 2, ahead of the kinds of payment, while paper prints it last.
 */
#include "handheld/output/tahsilatraporu.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"

#include <algorithm>

namespace zd {

namespace {

const QString kCreate = QStringLiteral(
    "Create Temp Table Rapor(  Tarih Char(10),  Musteri Char(40),  Tutari Float default 0,  Nakit Float default 0,  "
    "Cek Float default 0,  Senet Float default 0,  VISA Float default 0);");

// The conditions exclude one another, so no collection enters through two parts. The parts differ
// otherwise only in the table that gives the customer's name.
QString Insert()
{
    const QString parca = QStringLiteral("Select T.Tarih, M.Unvani, T.Tutari, %1 From Tahsilat T Left Outer Join %2 M "
                                         "On T.MusteriID = M.ID %3 Where %4");
    const auto kisim = [&parca](const char* tablo, const char* kosul) {
        // All four markers are replaced in one pass, so inserted SQL is not searched for markers
        // again.
        return parca.arg(OdemeKolonlari(), QLatin1String(tablo), OdemeBaglantilari(), QLatin1String(kosul));
    };
    return OdemeToplamlari()
        + QStringLiteral("Insert Into temp.Rapor (Tarih, Musteri, Tutari, Nakit, Cek, Senet, VISA) ")
        + kisim("Musteri", "T.Modul = 1 And T.AraIslem = 0") + QStringLiteral(" Union All ")
        + kisim("TumMusteriler", "T.Modul = 1 And T.AraIslem = 1") + QStringLiteral(" Union All ")
        + kisim("TumMusteriler", "T.Modul = 2");
}

QString Tutar(double deger)
{
    // At least 7 characters wide: 12.5 becomes two blanks and 12.50.
    return HandheldFormat("%7.02f", deger);
}

} // namespace

CRaporSonucu TahsilatRaporuSatirlari()
{
    CRaporSonucu sonuc;
    sonuc.toplamlar = QList<double>(kTahsilatToplamlari, 0.0);
    // Declared before the query and so destroyed after it: Rapor is dropped when nothing reads it
    // any more.
    const CRaporTablosu tablo(kCreate);
    ExecLocalSQL(Insert());
    // Sorted ascending, but the reversal below puts the greatest Tarih text first and, within one
    // date, the last name first.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select  Tarih, Musteri, Sum(Tutari) As Tutari, Sum(Nakit) As Nakit, Sum(Cek)As Cek, Sum(Senet) As Senet,  "
        "Sum(VISA) As VISA from Rapor  Group By Tarih, Musteri Order By Tarih, Musteri; "));
    for (; !query.Eof(); query.NextRow()) {
        QStringList satir{query.GetText(0), query.GetText(1)};
        for (int column = 2; column <= 6; ++column)
            satir.append(Tutar(query.GetFloat(column)));
        sonuc.toplamlar[kToplamNakit] += query.GetFloat(3);
        sonuc.toplamlar[kToplamCek] += query.GetFloat(4);
        sonuc.toplamlar[kToplamSenet] += query.GetFloat(5);
        sonuc.toplamlar[kToplamVisa] += query.GetFloat(6);
        // Summed from Tutari on its own, not from the four kinds of payment.
        sonuc.toplamlar[kToplamTahsilat] += query.GetFloat(2);
        sonuc.satirlar.append(satir);
    }
    query.Finalize();
    // Each row went in at the top of the list.
    std::reverse(sonuc.satirlar.begin(), sonuc.satirlar.end());
    return sonuc;
}

QString ToplamTahsilatYazisi(double toplam)
{
    return HandheldFormat("Toplam Tahsilat Tutarı: %.02f", toplam);
}

CListeSayfasi TahsilatRaporuSayfasi(const QList<double>& toplamlar)
{
    CListeSayfasi duzen;
    duzen.basliklar = {{1, QStringLiteral("Tarih")}, {11, QStringLiteral("Müşteri")}, {31, QStringLiteral("Nakit")},
                       {41, QStringLiteral("Çek")},  {51, QStringLiteral("Senet")},   {61, QStringLiteral("VISA")},
                       {71, QStringLiteral("Toplam")}};
    // Page column, list column and, for the name, a cut at 19 characters: from column 11 it ends
    // at 29 and leaves a blank before Nakit at 31.
    duzen.alanlar = {{1, 0}, {11, 1, 19}, {31, 3}, {41, 4}, {51, 5}, {61, 6}, {71, 2}};
    double toplam = 0;
    for (int i = kToplamNakit; i <= kToplamVisa; ++i) {
        // This fits the captions only while the kinds are numbered from 0 to 3: Nakit lands at 31
        // + 10 * 0 = 31 and VISA at 31 + 10 * 3 = 61.
        duzen.toplamlar.append({31 + 10 * i, Tutar(toplamlar.value(i))});
        toplam += toplamlar.value(i);
    }
    // The printed total is the sum of the four kinds, whereas the dialog's label shows
    // kToplamTahsilat.
    duzen.toplamlar.append({71, Tutar(toplam)});
    return duzen;
}

} // namespace zd
