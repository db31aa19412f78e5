/*
 * Builds the records the save tests feed to SaveFatura and reads back what was stored. Satir makes
 * a plain line, Iade and Kupon turn it into a return or a coupon, and Belge wraps the lines in a
 * document with its totals worked out. FaturaKaydiTest adds the coupon row to the sales fixture
 * and offers one-value queries and a snapshot of the counters.
 */
#pragma once

#include "salesfixture.h"

#include "handheld/sales/faturadialog.h"
#include "handheld/sales/faturakaydi.h"

// Rows and documents for the save as the entry dialog hands them over, on the sales fixture
// with one coupon good (Kuponlar ID 1, DBIND 950).
namespace zd {

// A line in lira with one piece per unit, so the lira price equals the price and the piece count
// equals the quantity. A test that changes Carpan afterwards does not change ToplamAdet.
inline FaturaSatirKaydi Satir(double miktar, double fiat, double kdv = 8, int stokId = 1)
{
    FaturaSatirKaydi satir;
    satir.StokID = stokId;
    satir.StokKodu = QStringLiteral("S%1").arg(stokId);
    satir.Cinsi = QStringLiteral("Çay");
    satir.Birimi = QStringLiteral("ADET");
    satir.BirimExID = QStringLiteral("71");
    satir.ParaBirimi = QStringLiteral("TL");
    satir.Miktari = miktar;
    satir.Fiati = fiat;
    satir.YTLFiati = fiat;
    satir.KDV = kdv;
    satir.Carpan = 1;
    satir.KoliAdedi = 1;
    satir.ToplamAdet = miktar;
    return satir;
}

// A return is a negative price with a positive quantity; the flag, not the sign, tells it from a
// coupon.
inline FaturaSatirKaydi Iade(double miktar, double fiat)
{
    FaturaSatirKaydi satir = Satir(miktar, -fiat);
    satir.Iade = 1;
    return satir;
}

// The code K1 is the one SetUp gives the coupon row, so the two must change together.
inline FaturaSatirKaydi Kupon(double miktar, double fiat)
{
    FaturaSatirKaydi satir = Satir(miktar, -fiat);
    satir.StokKodu = QStringLiteral("K1");
    satir.Kupon = 1;
    return satir;
}

inline CFaturaKaydi Belge(int tip, QList<FaturaSatirKaydi> satirlar, const QString& belgeNo = QStringLiteral("7"))
{
    CFaturaKaydi kayit;
    kayit.faturaTipi = tip;
    kayit.musteriDBIND = QStringLiteral("501");
    kayit.unvan = QStringLiteral("Ayşe Market");
    kayit.konu = CFaturaDialog::BaslikOf(tip);
    kayit.belgeNo = belgeNo;
    kayit.tarih = QStringLiteral("15-05-2014");
    kayit.root.KM = 1234;
    kayit.koliToplami = 3;
    kayit.satirlar = std::move(satirlar);
    // The list has been moved from, so the totals are taken from kayit.satirlar. The coupon total
    // has to be in place before KayitToplamlari runs, because it is one of its inputs.
    kayit.baslik.kuponToplami = KuponToplami(kayit.satirlar);
    const CKayitToplamlari toplam = KayitToplamlari(kayit.satirlar, kayit.baslik, kayit.baslik.kuponToplami);
    // The text is fixed at this point: a test that sets header discounts on the result keeps a
    // total without them.
    kayit.toplamText = ToplamText(toplam.tutari - kayit.baslik.kuponToplami, toplam.kdv);
    return kayit;
}

class FaturaKaydiTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        ExecLocalSQL(QStringLiteral("Insert Into Kuponlar (ID, DBIND, StokKodu, Cinsi) Values (1, '950', 'K1', 'Kupon')"));
    }

    // Reads the first column of the first row; -999 stands for no row, so a missing record is not
    // mistaken for a zero.
    static double Value(const char* sql, const QVariantList& parameters = {})
    {
        CLocalQuery query = LocalDatabase().ExecQuery(QString::fromUtf8(sql), parameters);
        return query.Eof() ? -999.0 : query.GetFloat(0);
    }
    static QString Text(const char* sql, const QVariantList& parameters = {})
    {
        CLocalQuery query = LocalDatabase().ExecQuery(QString::fromUtf8(sql), parameters);
        return query.Eof() ? QString() : query.GetText(0);
    }
    // Every counter a save moves, as text, so the comparison is exact.
    static QString Counters()
    {
        QString text;
        for (const char* sql : {"Select Satis From Stok", "Select Satis From TumStoklar", "Select Satis From Kuponlar",
                                "Select Satis || '/' || Siparis || '/' || Tahsilat From Musteri",
                                "Select Satis || '/' || Siparis || '/' || Tahsilat From TumMusteriler",
                                "Select SERINO || '/' || STOKDBIND || '/' || STOKTA From SERINO Order By SERINO"}) {
            CLocalQuery query = LocalDatabase().ExecQuery(QString::fromUtf8(sql));
            // Rows end with a semicolon and queries with a line break, so a value cannot slip from
            // one table into the next unnoticed.
            for (; !query.Eof(); query.NextRow())
                text += query.GetText(0) + u';';
            text += u'\n';
        }
        return text;
    }
};

} // namespace zd
