/*
 * Reads the vehicle's stock from the Stok table as display texts and prints such a list page by
 * page. The printing takes its texts from the caller's list, so it runs no query of its own. Both
 * sides depend on the same column order, starting with code, name and depot.
 */
#include "handheld/stock/aracenvanteri.h"

#include "handheld/core/listestore.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yazicisayfa.h"

namespace zd {

namespace {

constexpr int kSayfaSatiri = 66;
constexpr int kIlkSatir = 3;

void Baslik(CYaziciSayfa& sayfa)
{
    sayfa.PutText(1, 1, QStringLiteral("Stok Kodu"));
    sayfa.PutText(21, 1, QStringLiteral("Cinsi"));
    sayfa.PutText(65, 1, QStringLiteral("Miktarı"));
    sayfa.PutText(1, 2, QString(80, QLatin1Char('-')));
}

} // namespace

QString EnvanterMiktarText(double miktar)
{
    // Subtracting doubles can leave a trace such as 0.00005, which gets this short text; 2.5
    // becomes "2.500" with five spaces in front.
    if (miktar > 0 && miktar < 0.0001)
        return QStringLiteral("0.000");
    return HandheldFormat("%10.03f", miktar);
}

QList<QStringList> AracEnvanteriSatirlari()
{
    QList<QStringList> satirlar;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select StokKodu, Cinsi, Miktar - Satis As Depo, Yukleme, Satis From Stok"));
    for (; !query.Eof(); query.NextRow()) {
        satirlar.append({query.GetText(0), query.GetText(1), EnvanterMiktarText(query.GetFloat(2)),
                         EnvanterMiktarText(query.GetFloat(3)), EnvanterMiktarText(query.GetFloat(4))});
    }
    return satirlar;
}

void YazdirAracEnvanteri(const CListeDeposu& liste, CYaziciPort& yazici, CYaziciSayfa& sayfa)
{
    sayfa.SetSize(kSayfaSatiri, 81);
    sayfa.Clear();
    Baslik(sayfa);
    int satir = kIlkSatir;
    for (int row = 0; row < liste.GetItemCount(); ++row) {
        // The cuts keep the columns apart: code in 1 to 20, name in 21 to 63, quantity from 65.
        sayfa.PutText(1, satir, TruncateText(liste.GetItemText(row, 0), 20));
        sayfa.PutText(21, satir, TruncateText(liste.GetItemText(row, 1), 43));
        sayfa.PutText(65, satir, TruncateText(liste.GetItemText(row, 2), 15));
        if (++satir > kSayfaSatiri) {
            sayfa.Print(yazici, true);
            sayfa.Clear();
            Baslik(sayfa);
            satir = kIlkSatir;
        }
    }
    // Two lines below the last row; beyond the page the page reports it and the line is lost.
    sayfa.PutText(1, satir + 1, QString(80, QLatin1Char('-')));
    sayfa.Print(yazici, true);
}

} // namespace zd
