/*
 * Reads the summary's figures with a single statement and lays them out on a page in three payment
 * blocks and a closing list. The statement is a row of 17 independent sums, so the order in which
 * they are joined and the column numbers read back must change together.
 */
#include "handheld/output/faaliyetozeti.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/yazicisayfa.h"
#include "handheld/output/raporyazdirma.h"

#include <QStringList>
#include <numeric>

namespace zd {

namespace {

// Both table names and order: the position here is the index into each array of four and the line
// in Blok.
const char* const kOdemeTablolari[] = {"Nakit", "Cek", "Senet", "VISA"};

QString Toplam(const QString& secim)
{
    // A Sum over no rows is null; this makes it 0 and keeps the subselect a single column.
    return QStringLiteral("Coalesce((%1), 0)").arg(secim);
}

// The four payment sums of the collections with that module; all of them without one.
QStringList OdemeToplamlari(int modul)
{
    QStringList sums;
    for (const char* tablo : kOdemeTablolari) {
        const QString table = QLatin1String(tablo);
        // With module 0 the payment table is summed alone, without the join, so payments of
        // modules other than 1 and 2 count as well, and the third block may exceed the first two
        // together.
        sums.append(Toplam(modul == 0 ? QStringLiteral("Select Sum(Tutari) From %1").arg(table)
                                      : QStringLiteral("Select Sum(L.Tutari) From %1 L Inner Join Tahsilat T On "
                                                       "L.TahsilatID = T.ID Where T.Modul = %2")
                                            .arg(table)
                                            .arg(modul)));
    }
    return sums;
}

QString FaturaToplami(const QString& kosul)
{
    // The condition is put straight after the column name, so it must begin with its operator.
    return Toplam(QStringLiteral("Select Sum(Tutari) From Fatura Where FaturaTipi %1").arg(kosul));
}

// Fills eight rows from y: heading, rule, four amounts, rule and total. Each label is 18
// characters and the amount 10, which gives the 28 of the rule.
void Blok(CYaziciSayfa& sayfa, int y, const QString& baslik, const std::array<double, 4>& degerler)
{
    static const char* const kYazilar[] = {"  Nakit Tahsilat: %10.02f", "    Çek Tahsilat: %10.02f",
                                           "  Senet Tahsilat: %10.02f", "   VISA Tahsilat: %10.02f"};
    sayfa.PutText(1, y, baslik);
    sayfa.PutText(1, y + 1, Cizgi(28));
    for (int i = 0; i < 4; ++i)
        sayfa.PutText(1, y + 2 + i, HandheldFormat(QString::fromUtf8(kYazilar[i]), degerler[i]));
    sayfa.PutText(1, y + 6, Cizgi(28));
    sayfa.PutText(1, y + 7,
                  HandheldFormat(" Toplam Tahsilat: %10.02f", std::accumulate(degerler.begin(), degerler.end(), 0.0)));
}

} // namespace

CFaaliyetOzeti ReadFaaliyetOzeti()
{
    // Columns 0 to 3 are module 1, 4 to 7 module 2, 8 to 11 all payments, and 12 to 16 the single
    // totals. Every type outside 0, 2, 4 and 11 falls under the second document sum, so type 1 is
    // counted there along with 3.
    const QStringList sums = OdemeToplamlari(1) + OdemeToplamlari(2) + OdemeToplamlari(0)
        + QStringList{FaturaToplami(QStringLiteral("In (0, 2, 4)")), FaturaToplami(QStringLiteral("Not In (0, 2, 4, 11)")),
                      FaturaToplami(QStringLiteral("= 11")), Toplam(QStringLiteral("Select Sum(Tutari) From Tahsilat")),
                      Toplam(QStringLiteral("Select Sum(Tutar) From Harcama"))};
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select ") + sums.join(QStringLiteral(", ")));
    CFaaliyetOzeti ozet;
    for (int i = 0; i < 4; ++i) {
        ozet.normal[i] = query.GetFloat(i);
        ozet.evrak[i] = query.GetFloat(4 + i);
        ozet.toplam[i] = query.GetFloat(8 + i);
    }
    ozet.satis = query.GetFloat(12);
    ozet.alis = query.GetFloat(13);
    ozet.siparis = query.GetFloat(14);
    ozet.tahsilat = query.GetFloat(15);
    ozet.harcama = query.GetFloat(16);
    return ozet;
}

void FaaliyetOzetiSayfasi(const CFaaliyetOzeti& ozet, CYaziciSayfa& sayfa)
{
    // Blocks start 9 rows apart, one more than they fill, which leaves a blank row: the first ends
    // at 8 and the next starts at 10.
    Blok(sayfa, 1, QStringLiteral("Normal Tahsilatlar"), ozet.normal);
    Blok(sayfa, 10, QStringLiteral("Evrak Tahsilatları"), ozet.evrak);
    Blok(sayfa, 19, QStringLiteral("Toplam Tahsilatlar"), ozet.toplam);
    sayfa.PutText(1, 28, QStringLiteral("Faaliyet Özeti"));
    sayfa.PutText(1, 29, Cizgi(28));
    sayfa.PutText(1, 30, HandheldFormat(" Toplam Satışlar: %10.02f", ozet.satis));
    sayfa.PutText(1, 31, HandheldFormat("  Toplam Alışlar: %10.02f", ozet.alis));
    sayfa.PutText(1, 32, HandheldFormat("  Toplam Sipariş: %10.02f", ozet.siparis));
    // This comes from Tahsilat itself, while the total of the block above adds the four payment
    // tables.
    sayfa.PutText(1, 33, HandheldFormat(" Toplam Tahsilat: %10.02f", ozet.tahsilat));
    sayfa.PutText(1, 34, HandheldFormat("  Toplam Harcama: %10.02f", ozet.harcama));
}

} // namespace zd
