/*
 * Writes a document to the printer as running text: heading, items, totals, balances. Items and
 * totals are read from the local database here, while the balances come ready from the caller.
 * kdvYaz steers both the item and the totals step, so that prices without VAT meet a totals block
 * that lists the VAT, and prices with VAT meet one that does not. The amount found by the totals
 * step also goes into the balance block and decides whether that block is printed.
 */
#include "handheld/output/fisbaskisi.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yaziciport.h"
#include "handheld/output/toplambaskisi.h"

#include <optional>

namespace zd {

namespace {

constexpr int kUnvanUzunlugu = 37;
constexpr int kBirimUzunlugu = 12;

// The receipt's text passes through here, so printer type 1 silences it in one place; the queries
// and sums around it still run.
void Write(CYaziciPort& yazici, const QString& text)
{
    if (ProgramSettings().YaziciTipi != 1)
        yazici.Write(text);
}

void WriteSatirlar(CYaziciPort& yazici, int faturaId, int faturaTipi, bool kdvYaz)
{
    // The left joins keep a line whose stock or unit row is missing, so it still appears among the
    // items.
    CLocalQuery rows = LocalDatabase().ExecQuery(
        QStringLiteral("Select S.Cinsi, D.Miktari, D.Birimi, D.Fiati, D.KDV, D.SatirNet From FaturaDetay D "
                       "Left Outer Join %1 S On S.ID = D.StokID Left Outer Join %2 B On B.ID = D.BirimExID "
                       "Where D.FaturaID = ?")
            .arg(GetStokTableName(faturaTipi), GetBirimTableName(faturaTipi)),
        {faturaId});
    for (; !rows.Eof(); rows.NextRow()) {
        // The format pads a unit to five characters but does not cut it, so this limit is what
        // bounds the column.
        const QString birim = TruncateText(rows.GetText(2), kBirimUzunlugu);
        const double miktar = rows.GetFloat(1);
        const double fiati = rows.GetFloat(3);
        // The VAT per unit comes from the line's net, not from its price: without kdvYaz, fiati
        // 10, quantity 2, KDV 20 and SatirNet 18 give 10 + 20 * 18 / 200 = 11.80, and the line
        // shows 23.60.
        const int kdv = rows.GetInt(4);
        // A line of quantity 0 has no price with VAT of its own: its price is shown as it is.
        const double birimFiati = kdvYaz || miktar == 0.0 ? fiati : fiati + kdv * rows.GetFloat(5) / (miktar * 100);
        if (kdvYaz) {
            Write(yazici, HandheldFormat(QStringLiteral("%s\r\n %5.3f %-5s %5.02f %2d %6.02f\n"), rows.GetText(0), miktar,
                                         birim, birimFiati, kdv, miktar * birimFiati));
        } else {
            Write(yazici, HandheldFormat(QStringLiteral("%s\r\n %5.3f %-5s %5.02f %6.02f\n"), rows.GetText(0), miktar,
                                         birim, birimFiati, miktar * birimFiati));
        }
    }
}

// The totals block; the amount of the document as the balances show it, none without the row.
std::optional<double> WriteToplamlar(CYaziciPort& yazici, int faturaId, bool kdvYaz)
{
    if (kdvYaz) {
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select  Sum(Detay.Fiati * Detay.Miktari),    Fatura.Tutari - Fatura.Iskonto1 - "
                           "Fatura.Iskonto2, Fatura.KDV  From Fatura  Left Outer Join FaturaDetay Detay On Fatura.ID = "
                           "Detay.FaturaID  Where Fatura.ID = ? Group By Fatura.ID"),
            {faturaId});
        // Group By makes a missing document yield no row. A bare Sum would return one row of
        // NULLs, and this test would not notice.
        if (query.Eof())
            return std::nullopt;
        // The discount is not read but derived as g - m, so the block adds up: g 100, m 90 and k
        // 18 print a discount of 10 and a grand total of 108.
        const double g = query.GetFloat(0);
        const double m = query.GetFloat(1);
        const double k = query.GetFloat(2);
        const QString s = QStringLiteral(" ");
        Write(yazici, HandheldFormat(QStringLiteral("\n%17s    ---------------\r\n%s       Toplam: %8.02f\r\n"
                                                    "%s      Iskonto: %8.02f\r\n%s   Ara Toplam: %8.02f\r\n"
                                                    "%s          KDV: %8.02f\r\n%s Genel Toplam: %8.02f\r\n"),
                                     s, s, g, s, g - m, s, m, s, k, s, m + k));
        return m + k;
    }
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select  Fatura.Tutari + Fatura.KDV,  Fatura.Iskonto1 + Fatura.Iskonto2 + Fatura.SatirIskontosu  "
                       "From Fatura  Where Fatura.ID = ? "),
        {faturaId});
    if (query.Eof())
        return std::nullopt;
    const double a = query.GetFloat(0);
    const double i = query.GetFloat(1);
    const QString s = QStringLiteral(" ");
    Write(yazici, HandheldFormat(QStringLiteral("\n%s---------------\r\n%s     Toplam : %8.02f\r\n"
                                                "%s     Iskonto: %8.02f\r\n%sGenel Toplam: %8.02f\r\n"),
                                 QString(), QString(), a + i, s, i, s, a));
    return a;
}

// The caption becomes part of the format string, so it must not contain a percent sign.
QString BakiyeSatiri(const QString& caption, double bakiye)
{
    const CBakiyeYonu yon = BakiyeYonu(bakiye);
    return HandheldFormat(caption + QStringLiteral(": %7.02f%s\r\n"), yon.tutar, QString::fromLatin1(yon.suffix));
}

} // namespace

void PrintFis(CYaziciPort& yazici, int faturaId, int faturaTipi, const QString& unvan, bool kdvYaz,
              const CBakiyeler& bakiyeler)
{
    Write(yazici, HandheldFormat(QStringLiteral("\n%s\nTarih  :%s\n\n"), TruncateText(unvan, kUnvanUzunlugu),
                                 GetDateTimeText()));
    WriteSatirlar(yazici, faturaId, faturaTipi, kdvYaz);
    const std::optional<double> tutar = WriteToplamlar(yazici, faturaId, kdvYaz);
    // Without the document's row the balances are left out, but the heading and any items have
    // already gone to the printer.
    if (!tutar)
        return;
    Write(yazici, QStringLiteral("\r\n"));
    Write(yazici, BakiyeSatiri(QStringLiteral("   Eski Bakiye"), bakiyeler.eskiBakiye));
    Write(yazici, HandheldFormat(QStringLiteral("    Fat. Tutar: %7.02f\r\n"), *tutar));
    Write(yazici, BakiyeSatiri(QStringLiteral("    Son Bakiye"), bakiyeler.sonBakiye));
}

} // namespace zd
