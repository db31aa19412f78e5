/*
 * Proposes document numbers and decides whether a number or a total may be used, reading the local
 * database without changing it. Both checks return the message to show, and an empty text means
 * that the document passes.
 */
#include "handheld/sales/faturakontrolleri.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"

namespace zd {

qint64 ProposeFaturaNo(int faturaTipi, qint64 ilkFatNo)
{
    const qint64 ilk = faturaTipi == 8 || faturaTipi == 9 ? 1 : ilkFatNo;
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Max(Coalesce(FaturaNo, 0)) + 1 From Fatura Where FaturaTipi = ?"), {faturaTipi});
    // Text that is no number converts to 0, so a kind without documents falls back to the first
    // number. With a first number of 100, a highest stored 41 proposes 100 and a highest 120
    // proposes 121.
    const qint64 sonraki = query.Eof() ? 0 : query.GetText(0).toLongLong();
    return sonraki > ilk ? sonraki : ilk;
}

QString CheckFaturaNo(const QString& numara, int faturaTipi, bool duzeltme)
{
    if (numara.trimmed().isEmpty())
        return QStringLiteral("Evrak Nosu boş olamaz");
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Count(*) From Fatura Where FaturaNo = ? And FaturaTipi = ?"),
        {numara.trimmed().toLongLong(), faturaTipi});
    if (query.Eof())
        return QStringLiteral("Veri Tabanı Hatası\r\nProgramdan çıkıp tekrar girin\r\n");
    // An edit passes whatever the count, since its own stored row would be found as well.
    if (duzeltme || query.GetInt(0) == 0)
        return QString();
    return QStringLiteral("Evrak Nosu zaten kullanılmış\r\nEvrak Nosunu değiştirin\r\n");
}

bool HasLimitKontrolu(int faturaTipi)
{
    return faturaTipi == 0 || faturaTipi == 3 || faturaTipi == 6;
}

QString CheckLimitler(const CLimitBilgisi& bilgi)
{
    if (bilgi.kapali)
        return QString();
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select Coalesce(RiskLimiti, 0), Coalesce(Bakiye, 0) + Coalesce(Satis, 0) - "
                       "Coalesce(Tahsilat, 0) From Musteri Where DBIND = ?"),
        {bilgi.musteriDBIND});
    if (query.Eof())
        return QStringLiteral("Müşteri bulunamadı...");
    const double riskLimiti = query.GetFloat(0);
    const double bakiye = query.GetFloat(1);
    // A risk limit of 0 means no limit. With a limit of 1000 and a balance of 800, a total of 200
    // still passes and 200.01 is refused.
    if (riskLimiti != 0.0 && bakiye + bilgi.toplam > riskLimiti)
        return HandheldFormat(QStringLiteral("Müşteri Limiti Aşıldı.\r\nEn Fazla Satış Miktarı %.02f Olabilir"),
                              riskLimiti);
    if (!bilgi.duzeltme) {
        if (!CheckFaturaSayisi(bilgi.unvan))
            return QStringLiteral("Fatura sayısı çok fazla...");
        if (bilgi.toplam > GetFaturaLimiti(bilgi.unvan))
            return QStringLiteral("Fatura Limiti aşılmış...");
    } else if (bilgi.toplam > GetFaturaLimiti(bilgi.unvan) + bilgi.orijinalTutar) {
        // An edit may exceed the limit by its original amount: a limit of 500 and an original 300
        // allow 800.
        return QStringLiteral("Fatura Limiti aşılmış...");
    }
    return QString();
}

} // namespace zd
