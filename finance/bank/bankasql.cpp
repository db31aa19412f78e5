/*
 * Builds the SQL texts for bank documents and runs none of them. One group fills the work tables,
 * either with a fresh header or with a stored header and its lines; the others list the live
 * documents and the portfolio papers at a bank. Whatever differs between servers, such as dates,
 * index hints and null handling, comes from the table builder passed in, so the same call serves
 * each server type.
 */
#include "finance/bank/bankasql.h"

#include "framework/data/basetable.h"
#include "platform/text/clock.h"
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"

namespace zd {

QString NewBankaHeaderInsert(const TBaseTable& d, const QString& baslikTable, const TYeniBankaBasligi& values)
{
    // The order must match the column list below, since values are paired by position. TARIH gets
    // today at midnight, KAYITTARIHI the current time as well.
    const QStringList items{
        QuotedStr(values.bankaKodu),
        QuotedStr(values.bankaAdi),
        values.belgeNoLiteral,
        QuotedStr(d.DateToStr(QDateTime(Clock::Today(), QTime(0, 0)), false)),
        QString::number(values.bankaId),
        QStringLiteral("0"),
        QuotedStr(d.DateToStr(Clock::Now(), true)),
        QStringLiteral("0"),
        QString::number(values.kartNo),
        FloatToSQLText(values.kur, 2),
    };
    // A SELECT without FROM yields exactly one row, so this inserts one header.
    return QStringLiteral("INSERT INTO ") + baslikTable +
           QStringLiteral(" (BANKAKODU, BANKAADI, BELGENO, TARIH, BANKAID, TUTARI, KAYITTARIHI, DELETED, KARTNO, "
                          "BASLIKKURU) SELECT ") +
           items.join(QStringLiteral(", "));
}

QString BankaHeaderLoadSQL(const TBaseTable& d, const QString& baslikTable, const QString& mainTable, int belgeId)
{
    // The outer join keeps a header whose bank card is missing; its BANKAADI and BANKAKODU are
    // then null. The index name is derived from the table: TBLBANKATAKAS gives
    // TBLBANKATAKAS_KARTNO.
    return QStringLiteral("INSERT INTO ") + baslikTable +
           QStringLiteral(" (BANKAADI, BANKAKODU, ACIKLAMA, BELGENO, TARIH, BANKAID, TUTARI, KAYITTARIHI, DELETED, YIL, "
                          "AY, KARTNO, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5, BASLIKKURU) "
                          "SELECT B.BANKAADI, B.BANKAKODU, H.ACIKLAMA, H.BELGENO, H.TARIH, H.BANKAID, H.TUTARI, "
                          "H.KAYITTARIHI, H.DELETED, H.YIL, H.AY, H.KARTNO, H.OZELKOD1, H.OZELKOD2, H.OZELKOD3, "
                          "H.OZELKOD4, H.OZELKOD5, H.BASLIKKURU FROM ") +
           mainTable + QStringLiteral(" H ") + d.WithIndex(mainTable + QStringLiteral("_KARTNO")) +
           QStringLiteral(" LEFT OUTER JOIN TBLBANKALAR B ON H.BANKAID = B.KARTNO WHERE H.KARTNO = ") +
           QString::number(belgeId);
}

QString BankaLinesLoadSQL(const TBaseTable& d, const QString& detayTable, const QString& lineTable,
                          const QStringList& columns, int belgeId)
{
    // The same list serves the INSERT and the SELECT, so each name must exist in both tables, and
    // EDITSTATUS must not be among them. ID and TUTARI give "(ID, TUTARI, EDITSTATUS) SELECT ID,
    // TUTARI, 0". At least one column is needed, or the text would begin with a comma.
    const QString list = columns.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO ") + detayTable + QStringLiteral(" (") + list +
           QStringLiteral(", EDITSTATUS) SELECT ") + list + QStringLiteral(", 0 FROM ") + lineTable + u' ' +
           d.WithIndex(lineTable + QStringLiteral("_BASLIKID")) + QStringLiteral(" WHERE BASLIKID = ") +
           QString::number(belgeId);
}

QString BankaListSQL(const TBaseTable& d, const QString& headerTable, const QString& userFieldsSQL,
                     const QStringList& userFields)
{
    QString select = QStringLiteral("Select ");
    for (const QString& field : userFields)
        select += QStringLiteral("UTA.") + field + QStringLiteral(", ");
    select += QStringLiteral("BN.KARTNO AS BANKAID, B.KARTNO, BN.BANKAKODU, BN.BANKAADI, BELGENO, TARIH, TUTARI, "
                             "ACIKLAMA, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5 FROM ") +
              headerTable + QStringLiteral(" B LEFT OUTER JOIN TBLBANKALAR BN ON  BN.KARTNO = B.BANKAID ");
    // The pivot is joined by document, so userFieldsSQL must return a KARTNO column beside the
    // named fields. Without user fields neither the join nor a "UTA." column appears.
    if (!userFields.isEmpty())
        select += QStringLiteral("LEFT OUTER JOIN (") + userFieldsSQL + QStringLiteral(") UTA ON UTA.KARTNO = B.KARTNO");
    return select + QStringLiteral(" WHERE ") + d.WithIsNull(QStringLiteral("B.DELETED"), QStringLiteral("0")) +
           QStringLiteral(" = 0");
}

int BankaIslemOfModul(int modul)
{
    // Module 39 gives 20 and module 40 gives 21, the operations under which incoming and outgoing
    // wires are cancelled. Callers must take 0 as "not a bank document".
    switch (modul) {
    case 37: return 13;
    case 38: return 14;
    case 39: return 20;
    case 40: return 21;
    case 41: return 22;
    case 42: return 23;
    case 69: return 92;
    case 79: return 163;
    default: return 0;
    }
}

}  // namespace zd

namespace zd {

QString BankaEvraklariSQL(const TBaseTable& d)
{
    const bool mssql = d.ServerType() == ssMSSQL;
    // T-SQL names the separator once; the other servers write it in place.
    const QString ch = mssql ? QStringLiteral("@Ch") : QStringLiteral("'/'");
    const QString takasta =
        mssql ? QStringLiteral("'Takasta' + @Ch + T.BELGENO + @Ch + CONVERT(VARCHAR, T.TARIH, 104)")
              : d.ConcatText({QStringLiteral("'Takasta'"), ch, QStringLiteral("T.BELGENO"), ch,
                              d.DateFieldToStr(QStringLiteral("T.TARIH"))});
    // The declaration must stand before the query that uses @Ch, so it heads the whole batch.
    const QString head = mssql ? QStringLiteral("Declare @Ch VarChar(1)\nSet @Ch = '/'\n") : QString();
    // The bank of a document in state 7 is that of its clearing document, otherwise its own BANKA.
    // The outer SELECT exists because a WHERE can't use the computed BANKAID at its own level.
    // Clearing lines are matched by EVRAKID and ISLEM together, so a cheque and a bond with the
    // same id stay apart. The CASE in the IN list gives each kind its one accepted state: ISLEM 1
    // needs 7, ISLEM 4 needs 0, and other kinds get -1.
    return head + QStringLiteral("Select * From (\nSELECT Case G.STATUS When 7 Then T.BANKAID Else G.BANKA End AS BANKAID,\n"
                                 "Case G.STATUS When 7 Then ") +
           takasta +
           QStringLiteral(" Else G.DURUM End AS EVRAKDURUM, G.*\n"
                          "FROM TUMEVRAKLAR G\n"
                          "Left Outer Join TBLBANKATAKASDETAY D On D.EVRAKID = G.EVRAKID And D.ISLEM = G.ISLEM\n"
                          "Left Outer Join TBLBANKATAKAS T On T.KARTNO = D.BASLIKID\n"
                          "Left Outer Join TBLBANKALAR B On T.BANKAID = B.KARTNO\n"
                          "WHERE G.STATUS IN(CASE WHEN G.ISLEM IN(1,2) THEN 7 WHEN G.ISLEM IN(3,4,6) THEN 0 else -1 END)\n"
                          ") A WHERE BANKAID = :KARTNO");
}

}  // namespace zd
