#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zd {

class Connection;
class TBaseTable;

// The postings every document, voucher and deletion moves balances, stock counters and
// portfolio documents through, so that taking a document back undoes exactly what was
// posted. sign is +1 to post, -1 to take back.

// TBLCARI of the account: BAKIYE by the amount in the account's currency, TLBAKIYE by the
// lira amount, each rounded to 2 decimals half away from zero; a missing balance counts 0.
void PostCariBakiye(Connection& conn, const TBaseTable& d, int cariId, double dovizTutari, double tlTutari, int sign);
// The same update as a statement with its values written in, for a batch.
QString CariBakiyeText(const TBaseTable& d, int cariId, double dovizTutari, double tlTutari, int sign);

enum class StokSayac { Giren, Cikan };

// "UPDATE TBLSTOKLAR" / "SET CIKAN = ISNULL(CIKAN, 0) - :MIKTAR WHERE KARTNO = :KARTNO" and
// its GIREN and "+" forms, the null default written by the builder.
QString StokSayacSql(const TBaseTable& d, StokSayac sayac, int sign);
// The same update with the quantity expression and the card number written in, for a batch.
QString StokSayacText(const TBaseTable& d, StokSayac sayac, int sign, const QString& miktar, int stokId);

struct StokMiktari {
    int stokId = 0;
    double miktar = 0;  // in base units
};
// One parameterised update run as an array over the lines.
void PostStokSayaclari(Connection& conn, const TBaseTable& d, StokSayac sayac, int sign,
                       const QList<StokMiktari>& satirlar);

// A stored document as it is stored now, for taking it back (or counting it again): its
// header's totals (CARIDOVIZTUTARI, TUTARI x KUR, a NULL as 0) on the header's account when
// that is a real one, and its lines' base quantities (a line without a unit row moves 0)
// on the counter; read in the caller's transaction, so posting a saved document and taking
// it back later move the balance by the same rounded amounts. cariId, when given, stands for
// the header's account.
void PostStoredCariBakiye(Connection& conn, const TBaseTable& d, const QString& baslikTablosu, int kartNo, int sign,
                          std::optional<int> cariId = std::nullopt);
void PostStoredStokSayaclari(Connection& conn, const TBaseTable& d, const QString& hareketTablosu, int faturaId,
                             StokSayac sayac, int sign);

struct HavaleSatiri {
    int cariId = 0;
    double tutar = 0;
};
// A wire's lines on their accounts. TUTAR is in the bank account's currency: TLBAKIYE moves
// by TUTAR x (selling rate of the bank account's currency), BAKIYE by that / (selling rate
// of the account's currency), the rates of TBLKURLAR on the date; a missing rate counts 1.
// One parameterised update run as an array over the lines; SQL Server's text sets the
// day-first date format before it.
QString HavaleSql(const TBaseTable& d, const QDate& tarih, int bankaDovizId, int sign);
void PostHavaleSatirlari(Connection& conn, const TBaseTable& d, const QList<HavaleSatiri>& satirlar,
                         const QDate& tarih, int bankaDovizId, int sign);
// The stored lines of a live wire (header table, its lines in table + "DETAY") at its stored
// date and its stored bank's currency: what saving it posted, taken back with the other sign.
void PostKayitliHavale(Connection& conn, const TBaseTable& d, const QString& tablo, int kartNo, int sign);

// Portfolio states of cheques, bonds and card documents.
enum PortfoyDurum { pdPortfoyde = 0, pdOdendi = 1, pdKismiOdendi = 2, pdCiro = 3, pdIade = 4, pdTakasta = 7 };

// The document table of a voucher line's kind: 1 and 9 received cheques, 2 and 10
// received bonds, 4 own cheques, 5 own bonds; empty for the other kinds.
QString EvrakTablosu(int satirIslem);
// The kinds of voucher lines that carry the same sort of document as the kind: "1, 9" ...
QString AyniEvrakTurleri(int satirIslem);
// The document table of a bank document's line: 1 cheque, 2 bond, 3 card document.
QString BankaEvrakTablosu(int satirIslem);

// The document's STATUS.
void SetEvrakDurum(Connection& conn, const QString& tablo, int evrakId, int durum);
// The collection-voucher lines of the kinds that brought the received document in (its
// BASLIKID and PORTFOYNO).
void SetGirisSatiriDurum(Connection& conn, const QString& tablo, int evrakId, const QString& turler, int durum);
// The payment-voucher lines of the kinds that issued the own document (its BASLIKID and
// PORTFOYNO).
void SetSahsiSatiriDurum(Connection& conn, const QString& tablo, int evrakId, const QString& turler, int durum);
// The payment-voucher lines of the kinds that gave the document away.
void SetCikisSatiriDurum(Connection& conn, int evrakId, const QString& turler, int durum);

}  // namespace zd
