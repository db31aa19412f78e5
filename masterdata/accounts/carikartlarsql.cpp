/*
 * Builds the SQL text for account cards and their documents, offers, yarn and monthly totals;
 * nothing here runs a statement. Keys mostly stay as :ID or :KARTNO for the caller to bind, while
 * filters, table names and the integers of the monthly and BA/BS statements are written into the
 * text. Where a builder is passed, null handling, text joining and literals go through it. The
 * three HesapDetay statements work on one table and run in order: zero rows, sums, read back.
 */
#include "masterdata/accounts/carikartlarsql.h"

#include "framework/data/basetable.h"
#include "masterdata/sqlbase/dbsqls.h"

#include <QStringList>

namespace zd {

namespace {

// The target statement must already have a condition, as the text starts with AND. An empty filter
// adds nothing, because a bare AND would break the SQL.
QString FiltreEki(const QString& cariFiltre)
{
    return cariFiltre.isEmpty() ? QString() : QStringLiteral(" AND ") + cariFiltre;
}

// code \ name \ title of the card under the alias.
QString UcluAd(const TBaseTable& builder, const QString& alias)
{
    const QString sep = QStringLiteral("'\\'");
    // The alias is glued straight onto the column names, so it must bring its own dot and may add
    // a column prefix: "A." gives A.FIRMAKODU, "E.G" gives E.GFIRMAKODU.
    return builder.ConcatText(
        {alias + QStringLiteral("FIRMAKODU"), sep, alias + QStringLiteral("FIRMAADI"), sep, alias + QStringLiteral("FIRMAUNVANI")});
}

}  // namespace

// Type 2 is buyer and supplier at once, so both kinds take it in. The leading AND needs a
// condition in front of it.
QString CariKarTipKosulu(TCariKarTip tip)
{
    switch (tip) {
    case cktAlicilar: return QStringLiteral(" AND FIRMATIPI IN (0, 2)");
    case cktSaticilar: return QStringLiteral(" AND FIRMATIPI IN (1, 2)");
    case cktFasonAlinanlar: return QStringLiteral(" AND FIRMATIPI = 6");
    case cktFasonVerilenler: return QStringLiteral(" AND FIRMATIPI = 7");
    case cktTumCariler: break;
    }
    return QString();
}

// Goes between the brackets of IN( ), so it must not be empty: cktTumCariler spells out 0 to 7.
// That includes type 4, which CariKartlarListSQL leaves out.
QString CariKarTipListesi(TCariKarTip tip)
{
    switch (tip) {
    case cktAlicilar: return QStringLiteral("0,2");
    case cktSaticilar: return QStringLiteral("1,2");
    case cktFasonAlinanlar: return QStringLiteral("6");
    case cktFasonVerilenler: return QStringLiteral("7");
    case cktTumCariler: break;
    }
    return QStringLiteral("0, 1, 2, 3, 4, 5, 6, 7");
}

// The type returned passes CariKarTipKosulu for the same kind, so the new card belongs to the list
// it was made from. Without a kind it is 2, which suits both buyers and suppliers.
int CariKarTipYeniKart(TCariKarTip tip)
{
    switch (tip) {
    case cktAlicilar: return 0;
    case cktSaticilar: return 1;
    case cktFasonAlinanlar: return 6;
    case cktFasonVerilenler: return 7;
    case cktTumCariler: break;
    }
    return 2;
}

QString CariKartlarListSQL(TCariKarTip tip, const QString& cariFiltre)
{
    // FIRMATIPI <> 4 only matters for cktTumCariler, whose own condition is empty; the other kinds
    // exclude type 4 by themselves.
    return QStringLiteral("Select ID, FIRMAKODU, FIRMAADI, FIRMAUNVANI, KARTNO, SEHIR, ILCE, KOD1, TELEFON1, CIHAZNO "
                          "From TBLCARI\nWhere DELETED = 0 AND FIRMATIPI <> 4") +
           CariKarTipKosulu(tip) + FiltreEki(cariFiltre) + QStringLiteral("\nORDER BY FIRMAKODU");
}

QString CariKartlarSelectSQL(TCariKarTip tip, const QString& cariFiltre)
{
    return QStringLiteral("Select ID, FIRMAKODU, FIRMAUNVANI, CIHAZNO From TBLCARI Where DELETED = 0 AND FIRMATIPI IN(") +
           CariKarTipListesi(tip) + QStringLiteral(") ") + FiltreEki(cariFiltre) + QStringLiteral(" Order By FIRMAKODU");
}

QString CariKartlarSearchSQL(TCariKarTip tip, const QString& cariFiltre)
{
    return QStringLiteral("Select ID, FIRMAKODU, FIRMAUNVANI, CIHAZNO, FIRMAADI, RISKLIMITI, VERGIDAIRESI, VERGINO, URL, "
                          "EMAIL, KOD1, KOD2, KOD3, KOD4, KOD5 From TBLCARI Where DELETED = 0 AND FIRMATIPI IN(") +
           CariKarTipListesi(tip) + u')' + FiltreEki(cariFiltre);
}

QString CariKartDetaySQL(const TBaseTable& builder, const QString& yerelSembol)
{
    // The outer joins keep a card that has no currency row or main account; the symbol then falls
    // back to yerelSembol. A.KARTNO > 0 stops an ANAHESAP of 0 from matching a card numbered 0.
    return QStringLiteral("Select C.*, ") + builder.WithIsNull(QStringLiteral("D.SEMBOL"), builder.TextLiteral(yerelSembol)) +
           QStringLiteral(" AS DOVIZSEMBOL, ") + UcluAd(builder, QStringLiteral("A.")) +
           QStringLiteral(" AS ANAHESAPNAME\nFrom TBLCARI C LEFT OUTER JOIN TBLDOVIZLER D ON D.KARTNO = C.DOVIZID"
                          "\nLEFT OUTER JOIN TBLCARI A ON A.KARTNO = C.ANAHESAP AND A.KARTNO > 0"
                          "\nWhere C.ID =:ID");
}

QString CariDovizBakiyeSQL(const TBaseTable& builder)
{
    // A null on one side would make the difference null and SUM would skip the row. BORC 100 with
    // a null ALACAK has to count as 100.
    const QString sum = QStringLiteral("SUM(") + builder.WithIsNull(QStringLiteral("BORC"), QStringLiteral("0")) +
                        QStringLiteral(" - ") + builder.WithIsNull(QStringLiteral("ALACAK"), QStringLiteral("0")) + u')';
    return QStringLiteral("Select DOVIZ, ") + TypedColumn(sum, QStringLiteral("BAKIYE"), QStringLiteral("NUMERIC(50, 8)"), 2) +
           QStringLiteral(", ") + TypedColumn(QStringLiteral("''"), QStringLiteral("BAKIYESTR"), QStringLiteral("NVARCHAR(30)")) +
           QStringLiteral("\nFrom CARIDOKUM WHERE CARIID = :KARTNO\nGROUP BY DOVIZ");
}

QString CariEvrakSQL(const TBaseTable& builder)
{
    const QString sep = QStringLiteral("'/'");
    const QString takasta = builder.ConcatText({builder.TextLiteral(QStringLiteral("Takasta")), sep, QStringLiteral("T.BELGENO"),
                                                sep, builder.DateFieldToStr(QStringLiteral("T.TARIH")), sep,
                                                QStringLiteral("B.BANKAKODU")});
    // STATUS = 7 is part of the join, not only of the CASE, so documents outside clearing stay in
    // the result without a clearing row and show their own DURUM.
    return QStringLiteral("Select E.*, CASE WHEN E.STATUS = 7 THEN ") + takasta +
           QStringLiteral(" ELSE E.DURUM END AS EVRAKDURUM\nFrom TUMEVRAKLAR E"
                          "\nLEFT OUTER JOIN TBLBANKATAKASDETAY TD ON TD.EVRAKID = E.EVRAKID AND TD.ISLEM = E.ISLEM "
                          "AND E.STATUS = 7"
                          "\nLEFT OUTER JOIN TBLBANKATAKAS T ON T.KARTNO = TD.BASLIKID"
                          "\nLEFT OUTER JOIN TBLBANKALAR B ON B.KARTNO = T.BANKAID"
                          "\nWHERE E.GCARIID = :KARTNO AND E.STATUS IN (0, 3, 5, 6, 7) AND E.ISLEM <> 7");
}

QString CariCiroSQL(const TBaseTable& builder)
{
    // The search goes by CCARIID, but FIRMA is joined from the G columns of the row, so it need
    // not name the account asked for.
    return QStringLiteral("Select E.*, ") + UcluAd(builder, QStringLiteral("E.G")) +
           QStringLiteral(" AS FIRMA from TUMEVRAKLAR E WHERE CCARIID = :KARTNO AND STATUS IN(0, 3)");
}

QString CariTeklifSQL(const TBaseTable& builder)
{
    return QStringLiteral("Select ID, 156 AS ISLEMTIPI, KARTNO, CARIID, BELGENO, ACIKLAMA, TARIH, TUTARI From "
                          "TBLTEKLIFBASLIK ") +
           builder.WithIndex(QStringLiteral("TBLTEKLIFBASLIK_CARIID")) +
           QStringLiteral(" WHERE DELETED = 0 AND CARIID = :KARTNO");
}

QString CariTeklifSatirSQL(const TBaseTable& builder)
{
    // BIRIMID of TBLTEKLIFMASRAF holds the ID of an offer line, whereas H.BIRIMID below is the
    // unit. The subquery keeps one row per line, where a join would repeat the line for each
    // expense. No expenses give null, turned into 0.
    const QString odenen = QStringLiteral("(Select SUM(M.ODENEN) From TBLTEKLIFMASRAF M WHERE M.BIRIMID = H.ID)");
    // TUTAR is price times quantity, less discount, plus tax: 10 * 3 with 2 off and 5 tax gives
    // 33.
    return QStringLiteral("Select H.ID, S.STOKKODU, S.CINSI, H.MIKTARI, B.BIRIMADI, H.FIYATI, ") +
           TypedColumn(QStringLiteral("(H.FIYATI * H.MIKTARI) - H.ISKONTOTOPLAMI + H.KDVTUTARI"), QStringLiteral("TUTAR"),
                       QStringLiteral("NUMERIC(50, 8)")) +
           QStringLiteral(", ") +
           TypedColumn(builder.WithIsNull(odenen, QStringLiteral("0")), QStringLiteral("ODENEN"),
                       QStringLiteral("NUMERIC(50, 8)")) +
           QStringLiteral("\nFrom TBLTEKLIFHAREKET H LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = H.STOKID"
                          "\nLEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = H.BIRIMID"
                          "\nWHERE FATURAID = :KARTNO");
}

QString CariTeklifMasrafSQL(const TBaseTable& builder)
{
    return QStringLiteral("Select * FROM TBLTEKLIFMASRAF ") + builder.WithIndex(QStringLiteral("TBLTEKLIFMASRAF_BIRIMID")) +
           QStringLiteral(" ORDER BY BIRIMID");
}

QString CariTaksitSQL()
{
    // Details without a voucher drop out despite the outer join, since a null G.DELETED fails the
    // test for 0.
    return QStringLiteral("Select G.KARTNO, 1 AS ISLEMTIPI, CARIID, TARIH, BELGENO, G.ACIKLAMA,  PORTFOYNO, VADE, TUTAR, "
                          "D.ACIKLAMA AS DETAYACIKLAMA from TBLCARIGIRISDETAY D  LEFT OUTER JOIN TBLCARIGIRIS G ON "
                          "G.KARTNO = D.BASLIKID  WHERE G.DELETED = 0 AND D.ISLEM = 8 AND D.STATUS = 0 AND CARIID = "
                          ":KARTNO");
}

QString CariFasoncuIplikSQL(const TBaseTable& builder)
{
    const QString depo = TypedColumn(QStringLiteral("SUM(I.GIREN - I.CIKAN)"), QStringLiteral("DEPO"),
                                     QStringLiteral("NUMERIC(50, 8)"));
    // Grouping goes by the texts and not by STOKID or RENKID, so stocks with the same CINSI,
    // batch, unit, colour and packing add up in one row. A balance of 0 still gives a row.
    return QStringLiteral("Select I.CARIID, I.LOTNO, S.CINSI, ") + depo +
           QStringLiteral(", B.BIRIMADI, R.ACIKLAMA AS RENK, M.ACIKLAMA AS AMBALAJ\nFrom ") +
           builder.TableFunctionName(QStringLiteral("DOKUMAIPLIKDURUMU")) +
           QStringLiteral(" I LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = I.STOKID"
                          "\nLEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = I.BIRIMID"
                          "\nLEFT OUTER JOIN TBLRENKLER R ON R.ID = I.RENKID"
                          "\nLEFT OUTER JOIN TBLAMBALAJ M ON M.ID = I.AMBALAJID"
                          "\nWHERE I.CARIID = :KARTNO"
                          "\nGROUP BY I.CARIID, I.LOTNO, S.CINSI, B.BIRIMADI, R.ACIKLAMA, M.ACIKLAMA");
}

QString CariListesiSQL(const TBaseTable& builder, const QString& yerelSembol, const QString& cariFiltre)
{
    // The position in the array is the FIRMATIPI value (2 is "Alıcı/Satıcı"), so the order is
    // fixed and the loop bound of 8 must follow the length.
    static const char* const kTipler[] = {"Alıcı",     "Satıcı",    "Alıcı/Satıcı",       "Perakende",
                                          "Temsilci",  "Müstahsil", "Fason Alınan Firma", "Fason Verilen Firma"};
    QString tip = QStringLiteral("CASE C.FIRMATIPI");
    for (int i = 0; i < 8; ++i)
        tip += QStringLiteral(" WHEN %1 THEN ").arg(i) + builder.TextLiteral(QString::fromUtf8(kTipler[i]));
    tip += QStringLiteral(" ELSE NULL END");
    const QString numeric = QStringLiteral("NUMERIC(50, 8)");
    // BAKIYE is split by sign: 150 gives BORC 150 and ALACAK 0, -40 gives 0 and 40, and 0 or null
    // gives 0 on both sides. Neither side is negative and at most one is non-zero, which the
    // filters of TcariListFrm build on.
    QString sql =
        QStringLiteral("Select C.FIRMAKODU, C.FIRMAADI, C.FIRMAUNVANI, C.YETKILI, C.POSTAKODU, C.REFERANS, C.KEFIL, "
                       "C.REFERANSTEL, C.KEFILTEL, C.GRUPADI, C.SEHIR, C.KOD1, C.KOD2, C.KOD3, C.KOD4, C.KOD5, ") +
        builder.ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")}) +
        QStringLiteral(" AS SORUMLUPERSONEL, ") + TypedColumn(tip, QStringLiteral("FIRMATIPI"), QStringLiteral("NVARCHAR(32)")) +
        QStringLiteral(", ") + builder.WithIsNull(QStringLiteral("D.SEMBOL"), builder.TextLiteral(yerelSembol)) +
        QStringLiteral(" AS PARABIRIMI, ") +
        TypedColumn(QStringLiteral("CASE WHEN C.BAKIYE > 0 THEN C.BAKIYE ELSE 0 END"), QStringLiteral("BORC"), numeric) +
        QStringLiteral(", ") +
        TypedColumn(QStringLiteral("CASE WHEN C.BAKIYE < 0 THEN -C.BAKIYE ELSE 0 END"), QStringLiteral("ALACAK"), numeric) +
        QStringLiteral(", A.FIRMAUNVANI AS ANAHESAP\nfrom TBLCARI C"
                       "\nLEFT OUTER JOIN TBLPERSONEL P ON P.KARTNO = C.SORUMLUPERSONEL"
                       "\nLEFT OUTER JOIN TBLDOVIZLER D ON D.KARTNO = C.DOVIZID"
                       "\nLEFT OUTER JOIN TBLCARI A ON A.KARTNO = C.ANAHESAP AND A.KARTNO > 0"
                       "\nWHERE C.DELETED = 0");
    // TBLCARI is joined twice, so the filter's column needs an alias, and the filter must begin
    // with that column name. KOD1 = 'A' becomes (C.KOD1 = 'A' OR A.KOD1 = 'A'): a card stays when
    // it or its main account matches.
    if (!cariFiltre.isEmpty())
        sql += QStringLiteral(" AND (C.") + cariFiltre + QStringLiteral(" OR A.") + cariFiltre + u')';
    return sql;
}

QString HesapDetayAySQL(const QString& table, int ay)
{
    // There is no column list, so the work table needs the order AY, ALACAK, BORC, TLALACAK,
    // TLBORC, the same as in HesapDetayToplamSQL. The zero row makes a month without movements
    // appear.
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral("  SELECT ") + QString::number(ay) +
           QStringLiteral(", 0, 0, 0, 0");
}

QString HesapDetayToplamSQL(const QString& table, int cariId)
{
    QStringList sums;
    // {iif (SQLITE, ...)} is a template and not SQL: one branch must be chosen before the database
    // gets the text. The single arg call fills both %1 places.
    for (const char* field : {"ALACAK", "BORC", "TLALACAK", "TLBORC"})
        sums << QStringLiteral("{iif (SQLITE, CAST(SUM(%1) AS NUMERIC(18, 4)), SUM(%1))}").arg(QLatin1String(field));
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral("  Select AY,") + sums.join(QStringLiteral(", ")) +
           QStringLiteral(" from CARIDOKUM WHERE CARIID = ") + QString::number(cariId) + QStringLiteral(" Group By AY");
}

QString HesapDetaySQL(const QString& table)
{
    // Summing again merges a month's zero row with its totals row: 0 and 250 give 250, a lone zero
    // row gives 0.
    QStringList sums;
    for (const char* field : {"ALACAK", "BORC", "TLALACAK", "TLBORC"})
        sums << TypedColumn(QStringLiteral("SUM(%1)").arg(QLatin1String(field)), QLatin1String(field),
                            QStringLiteral("NUMERIC(18, 4)"));
    return QStringLiteral("Select AY, ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table +
           QStringLiteral(" GROUP BY AY");
}

QString BabsSQL(int ay, int yil, int kartNo)
{
    // KDV comes off only on the side that has an amount; otherwise a sale's tax would lower the
    // purchases. KUR stands outside SUM, hence one row per rate, which the caller must add up.
    // ALACAK 118 with KDV 18 at rate 30 gives ALACAKLI 3000.
    return QStringLiteral("Select  ROUND(SUM(CASE WHEN ALACAK <> 0.0000 THEN ALACAK - KDV ELSE 0 END) * KUR, 2) AS "
                          "ALACAKLI,  ROUND(SUM(CASE WHEN BORC <> 0.0000 THEN BORC - KDV ELSE 0 END) * KUR, 2) AS BORCLU  "
                          "from CARIDOKUM WHERE ISLEMTIPI IN(2,3,4,5,24,25,54,55,63,64,172,173,175,176)  AND AY = ") +
           QString::number(ay) + QStringLiteral(" AND YIL = ") + QString::number(yil) +
           QStringLiteral(" AND CARIID = ") + QString::number(kartNo) + QStringLiteral(" GROUP BY KUR");
}

}  // namespace zd
