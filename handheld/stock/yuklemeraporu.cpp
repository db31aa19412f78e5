/*
 * Builds the load report rows from the Stok table and prints them with totals. The print takes its
 * figures as text from the list it is given and does not query the database again, so paper and
 * list agree. The column order of YuklemeRaporuSatirlari must therefore match kDepo, kYukleme and
 * kSatis.
 */
#include "handheld/stock/yuklemeraporu.h"

#include "handheld/core/listestore.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yazicisayfa.h"

#include <algorithm>

namespace zd {

namespace {

constexpr int kIlkSatir = 3;
constexpr int kDepo = 2;
constexpr int kYukleme = 3;
constexpr int kSatis = 4;

// Width 8 with three decimals right-aligns the figures: 3.5 becomes three spaces and 3.500.
QString Miktar(double miktar)
{
    return HandheldFormat("%8.03f", miktar);
}

QString Cizgi()
{
    return QString(80, QLatin1Char('-'));
}

void Baslik(CYaziciSayfa& sayfa)
{
    sayfa.PutText(1, 1, QStringLiteral("Stok Kodu"));
    sayfa.PutText(11, 1, QStringLiteral("Cinsi"));
    sayfa.PutText(44, 1, QStringLiteral("Yükleme"));
    sayfa.PutText(53, 1, QStringLiteral("Satış"));
    sayfa.PutText(62, 1, QStringLiteral("Kalan"));
    sayfa.PutText(71, 1, QStringLiteral("Talep"));
    sayfa.PutText(1, 2, Cizgi());
}

// Prints the full page and starts the next one under the header.
void YeniSayfa(CYaziciSayfa& sayfa, CYaziciPort& yazici, int& satir)
{
    sayfa.Print(yazici, true);
    sayfa.Clear();
    Baslik(sayfa);
    satir = kIlkSatir;
}

} // namespace

QList<QStringList> YuklemeRaporuSatirlari()
{
    QList<QStringList> satirlar;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select StokKodu, Cinsi, S.Miktar - Satis As Depo,  Coalesce(S.Yukleme, 0) As Yukleme, Satis "
                       "From Stok S"));
    for (; !query.Eof(); query.NextRow()) {
        satirlar.append({query.GetText(0), query.GetText(1), Miktar(query.GetFloat(2)), Miktar(query.GetFloat(3)),
                         Miktar(query.GetFloat(4))});
    }
    // The query has no Order By, so this turns round whatever order the database gives.
    std::reverse(satirlar.begin(), satirlar.end());
    return satirlar;
}

void YazdirYuklemeRaporu(const CListeDeposu& liste, CYaziciPort& yazici, CYaziciSayfa& sayfa)
{
    const int satirlar = liste.GetItemCount();
    // Few rows get a page of their own length: 10 rows give 42 lines, with data on 3 to 12, the
    // rule on 13 and the totals on 14. kMaxLines caps the size, and longer lists spread over
    // pages.
    sayfa.SetSize(std::min(satirlar + 32, int(CYaziciSayfa::kMaxLines)), 80);
    sayfa.Clear();
    Baslik(sayfa);
    int satir = kIlkSatir;
    double yukleme = 0;
    double satis = 0;
    double depo = 0;
    for (int row = 0; row < satirlar; ++row) {
        if (satir > sayfa.My())
            YeniSayfa(sayfa, yazici, satir);
        sayfa.PutText(1, satir, TruncateText(liste.GetItemText(row, 0), 15));
        sayfa.PutText(11, satir, TruncateText(liste.GetItemText(row, 1), 37));
        sayfa.PutText(44, satir, liste.GetItemText(row, kYukleme));
        sayfa.PutText(53, satir, liste.GetItemText(row, kSatis));
        sayfa.PutText(62, satir, liste.GetItemText(row, kDepo));
        // The sums add the rounded text, not the stored values, so the totals agree with the
        // printed rows: 0.0004 shows as 0.000 and adds nothing.
        yukleme += TextAsDouble(liste.GetItemText(row, kYukleme));
        satis += TextAsDouble(liste.GetItemText(row, kSatis));
        depo += TextAsDouble(liste.GetItemText(row, kDepo));
        ++satir;
    }
    // The rule and the totals need two lines together, hence satir + 1. Testing satir alone could
    // leave the rule on the last line and no room for the totals.
    if (satir + 1 > sayfa.My())
        YeniSayfa(sayfa, yazici, satir);
    sayfa.PutText(1, satir, Cizgi());
    ++satir;
    sayfa.PutText(11, satir, QStringLiteral("Toplamlar"));
    sayfa.PutText(44, satir, HandheldFormat("%8.3f", yukleme));
    sayfa.PutText(53, satir, HandheldFormat("%8.3f", satis));
    sayfa.PutText(62, satir, HandheldFormat("%8.3f", depo));
    sayfa.Print(yazici, true);
}

} // namespace zd
