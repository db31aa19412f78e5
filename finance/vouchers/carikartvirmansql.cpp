/*
 * Builds the SQL text of a transfer between current accounts; nothing here runs a statement. One
 * group moves TBLCARI balances by the lines, the other copies header and lines between the stored
 * tables and the window's work tables. Applying and reversing share one builder and differ in
 * sign, source table and condition, so their rounding stays equal. Dialect differences such as
 * null handling and index hints come from the TBaseTable passed in.
 */
#include "finance/vouchers/carikartvirmansql.h"

#include "framework/data/basetable.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

const char kStoredLines[] = "TBLCARIVIRMANDETAY";

// Numbers go into the statements as plain digits whatever the user's locale: 1250 gives 1250,
// without a group separator.
QString Num(int value)
{
    return QString::number(value);
}

// The two balances of the accounts named by the lines of the source, moved by sign ("-" or "+").
QString LineBalancesUpdate(const TBaseTable& d, const QString& source, const QString& condition, const char* sign)
{
    // A null amount or rate counts as 0, so such a line adds nothing to the sum.
    const QString tutar = d.WithIsNull(QStringLiteral("TUTAR"), QStringLiteral("0"));
    const QString kur = d.WithIsNull(QStringLiteral("KUR"), QStringLiteral("0"));
    // The subquery is tied to the account row being updated, and its closing bracket is part of
    // this text.
    const QString ofAccount = QStringLiteral(" FROM ") + source + QStringLiteral(" WHERE ") + condition +
                              QStringLiteral(" AND CARIID = TBLCARI.KARTNO)");
    // Rounding sits inside SUM: three lines of 1.00 at rate 1.333 move the local balance by 3 x
    // 1.33 = 3.99, not by 4.00. The final IN condition is needed too, because an account without
    // lines would get a null sum and lose its balance.
    return QStringLiteral("Update TBLCARI SET BAKIYE = ") + d.WithIsNull(QStringLiteral("BAKIYE"), QStringLiteral("0")) +
           u' ' + QLatin1String(sign) + QStringLiteral(" (Select SUM(ROUND(") + tutar + QStringLiteral(", 2))") +
           ofAccount + QStringLiteral(", TLBAKIYE = ") + d.WithIsNull(QStringLiteral("TLBAKIYE"), QStringLiteral("0")) +
           u' ' + QLatin1String(sign) + QStringLiteral(" (Select SUM(ROUND(") + tutar + QStringLiteral(" * ") + kur +
           QStringLiteral(", 2))") + ofAccount + QStringLiteral(" WHERE KARTNO IN(SELECT CARIID FROM ") + source +
           QStringLiteral(" WHERE ") + condition + u')';
}

}  // namespace

QString VirmanTargetAccountsSQL(int sourceKartNo)
{
    return QStringLiteral("Select KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI from TBLCARI WHERE DELETED = 0 AND KARTNO <> ") +
           Num(sourceKartNo);
}

QString VirmanApplyLinesSQL(const TBaseTable& d, const QString& linesTable)
{
    return LineBalancesUpdate(d, linesTable, QStringLiteral("EDITSTATUS <> 3"), "-");
}

QString VirmanReverseLinesSQL(const TBaseTable& d, int belgeId)
{
    // The hint may be empty in a dialect without one; the joining space is then left out as well.
    const QString hint = d.WithIndex(QStringLiteral("TBLCARIVIRMANDETAY_BASLIKID"));
    const QString source = QLatin1String(kStoredLines) + (hint.isEmpty() ? hint : u' ' + hint);
    // The lines are read as they stand when the statement runs, so it has to run before the stored
    // lines are replaced.
    return LineBalancesUpdate(d, source, QStringLiteral("BASLIKID = ") + Num(belgeId), "+");
}

QString VirmanLoadHeaderSQL(const TBaseTable& d, const QString& baslikTable, int belgeId, const QString& localSymbol)
{
    // Insert and select lists pair by position, so a new column goes into both at the same place.
    // The account rate is worked back from the totals: 100 at rate 30 is 3000 local, and an
    // account total of 75 gives 40. The outer joins keep the header when its account, employee or
    // currency row is missing.
    return QStringLiteral("INSERT INTO ") + baslikTable +
           QStringLiteral("( CARIDOVIZKURU, NOTLAR, KASA, ACIKLAMA, BELGENO, TARIH, CARIID, PERSONELID, DOVIZID, KUR, "
                          "TUTARI,  CARIDOVIZTUTARI, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5,  KAYITTARIHI, "
                          "DELETED, YIL, AY, KARTNO, FIRMAKODU, FIRMAADI, PARABIRIMI, PERSONELADI)   SELECT ") +
           d.SafeDivide(QStringLiteral("B.TUTARI * B.KUR"), QStringLiteral("B.CARIDOVIZTUTARI")) +
           QStringLiteral(", B.NOTLAR, B.KASA, B.ACIKLAMA, B.BELGENO, B.TARIH, B.CARIID, B.PERSONELID, B.DOVIZID, B.KUR, "
                          "B.TUTARI,  B.CARIDOVIZTUTARI, B.OZELKOD1, B.OZELKOD2, B.OZELKOD3, B.OZELKOD4, B.OZELKOD5,  "
                          "B.KAYITTARIHI, B.DELETED, B.YIL, B.AY, B.KARTNO,  C.FIRMAKODU, C.FIRMAADI, ") +
           d.WithIsNull(QStringLiteral("D.SEMBOL"), QuotedStr(localSymbol)) + QStringLiteral(", ") +
           d.ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")}) +
           QStringLiteral(" from TBLCARIVIRMAN B ") + d.WithIndex(QStringLiteral("TBLCARIVIRMAN_KARTNO")) +
           QStringLiteral(" Left Outer Join TBLCARI C ") + d.WithIndex(QStringLiteral("TBLCARI_KARTNO")) +
           QStringLiteral(" ON C.KARTNO = B.CARIID  Left Outer Join TBLPERSONEL P ") +
           d.WithIndex(QStringLiteral("TBLPERSONEL_KARTNO")) +
           QStringLiteral(" ON P.KARTNO = B.PERSONELID  Left Outer Join TBLDOVIZLER D ON D.KARTNO = B.DOVIZID  WHERE "
                          "B.KARTNO = ") +
           Num(belgeId);
}

QString VirmanLoadLinesSQL(const TBaseTable& d, const QString& detayTable, int belgeId, const QString& localSymbol)
{
    // KUR is the rate stored with the line, while PB and PBSTR follow the currency the account has
    // at loading.
    return QStringLiteral("INSERT INTO ") + detayTable +
           QStringLiteral("(ID, BASLIKID, CARIID, TUTAR, ACIKLAMA, SIRANO, KUR, PB, PBSTR, EDITSTATUS) SELECT VD.ID, "
                          "VD.BASLIKID, VD.CARIID, VD.TUTAR, VD.ACIKLAMA, VD.SIRANO, VD.KUR, C.DOVIZID, ") +
           d.WithIsNull(QStringLiteral("D.SEMBOL"), QuotedStr(localSymbol)) +
           QStringLiteral(", 0 FROM TBLCARIVIRMANDETAY VD ") + d.WithIndex(QStringLiteral("TBLCARIVIRMANDETAY_BASLIKID")) +
           QStringLiteral(" Left Outer Join TBLCARI C ON C.KARTNO = VD.CARIID Left Outer Join TBLDOVIZLER D ON "
                          "D.KARTNO = C.DOVIZID Where BASLIKID = ") +
           Num(belgeId);
}

QString VirmanInsertLinesSQL(const QString& detayTable, int kartNo)
{
    // BASLIKID is the number passed in, not the one in the work table, and ID is not copied.
    return QStringLiteral("INSERT INTO TBLCARIVIRMANDETAY(BASLIKID, CARIID, TUTAR, ACIKLAMA, KUR, SIRANO)  SELECT ") +
           Num(kartNo) + QStringLiteral(", CARIID, TUTAR, ACIKLAMA, KUR, SIRANO  FROM ") + detayTable;
}

}  // namespace zd
