/*
 * Assembles the SELECT texts for the personnel windows and executes nothing. Parts that depend on
 * the database, such as null replacement, text joining and date text, come from the builder passed
 * in. Callers set the text on a query and supply :ID or :KARTNO when they open it. The column
 * aliases are a contract with the grids and forms, which look fields up by name.
 */
#include "masterdata/personnel/personelsql.h"

#include "framework/data/basetable.h"
#include "masterdata/sqlbase/dbsqls.h"

#include <QStringList>

namespace zd {

namespace {

// TIP of TBLPERSONELHAREKET: its caption and the document operation that edits the row.
struct LedgerKind {
    int tip;
    const char* caption;
    int islem;
};

// Both CASE expressions of the ledger are generated from this table, so a new TIP needs only one
// entry here to get its caption and its operation.
constexpr LedgerKind kLedgerKinds[] = {{0, "ÖDEME", 102}, {1, "MAAŞ", 88},  {2, "DOKUMA", 2},
                                       {3, "ÜCRETLİ İŞ", 3}, {4, "AVANS", 87}, {5, "PRİM", 5}};

// With true the result begins CASE TIP WHEN 0 THEN 'ÖDEME', with false CASE TIP WHEN 0 THEN 102.
// There is no ELSE, so a TIP outside the table gives NULL. Captions are quoted as they stand and
// must not contain an apostrophe.
QString LedgerCase(bool caption)
{
    QString text = QStringLiteral("CASE TIP");
    for (const LedgerKind& kind : kLedgerKinds)
        text += QStringLiteral(" WHEN %1 THEN %2")
                    .arg(kind.tip)
                    .arg(caption ? QStringLiteral("'") + QString::fromUtf8(kind.caption) + u'\''
                                 : QString::number(kind.islem));
    return text + QStringLiteral(" END");
}

}  // namespace

QString PersonelListTypes()
{
    return QStringList{"0", "4", "5", "6", "7", "8"}.join(u',');
}

// The types are pasted into IN(...) unchanged, so they have to be a comma-separated list of
// numbers such as "0,4,5,6,7,8".
QString PersonelListSQL(const TBaseTable& builder, const QString& types)
{
    // Each part is replaced by an empty text when null, because joining with NULL could make the
    // whole name NULL. A person with AD "Ali" and no SOYAD is listed as "Ali" with a trailing
    // space.
    const QString name = builder.ConcatText({builder.WithIsNull(QStringLiteral("AD"), QStringLiteral("''")),
                                             QStringLiteral("' '"),
                                             builder.WithIsNull(QStringLiteral("SOYAD"), QStringLiteral("''"))});
    return QStringLiteral("Select ID, KARTNO, ") + name +
           QStringLiteral(" AS ADISOYADI, GOREVI From TBLPERSONEL\nWhere DELETED = 0  AND PERSONELTIP IN(") + types +
           QStringLiteral(")\nOrder By AD, SOYAD");
}

QString PersonelDetaySQL()
{
    return QStringLiteral(
        "Select ID, AD, SOYAD, RESIM, ADRES, TELEFON1, TELEFON2, KANGRUBU, MESLEGI, TAHSILI, EHLIYETSINIFI, "
        "DEPARTMAN, GOREVI, CINSIYET, MEDENIHAL, EMAIL, WEB, KOD1, KOD2, KOD3, KOD4, KOD5, KARTNO From TBLPERSONEL "
        "Where TBLPERSONEL.ID = :ID");
}

// KARTNO means two things here: the output column is the ledger row's own ID, while the parameter
// :KARTNO is the person's number, returned as CARIID. DURUM is cast to 32 characters to give the
// running balance a text column to be written into.
QString PersonelHareketSQL(const TBaseTable& builder)
{
    const QString numeric = QStringLiteral("NUMERIC(50, 8)");
    const QStringList columns = {
        QStringLiteral("ID"),
        QStringLiteral("ID AS KARTNO"),
        QStringLiteral("PERSONELID AS CARIID"),
        TypedColumn(builder.DateFieldToStr(QStringLiteral("TARIH")), QStringLiteral("TARIH"), QStringLiteral("NVARCHAR(10)")),
        TypedColumn(LedgerCase(true), QStringLiteral("ISLEM"), QStringLiteral("NVARCHAR(16)")),
        TypedColumn(LedgerCase(false), QStringLiteral("ISLEMTIPI"), QStringLiteral("Integer")),
        QStringLiteral("ACIKLAMA"),
        TypedColumn(QStringLiteral("BORC"), QStringLiteral("BORC"), numeric, 2),
        TypedColumn(QStringLiteral("ALACAK"), QStringLiteral("ALACAK"), numeric, 2),
        TypedColumn(QStringLiteral("CAST('' AS NVARCHAR(32))"), QStringLiteral("DURUM"), QStringLiteral("NVARCHAR(32)")),
    };
    return QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" From TBLPERSONELHAREKET ") +
           builder.WithIndex(QStringLiteral("TBLPERSONELHAREKET_PERSONELID")) +
           QStringLiteral(" Where PERSONELID = :KARTNO Order By TARIH, ID");
}

// The inner query totals the ledger per person; the outer one can then calculate with BORC and
// ALACAK by name. Totals of 150 and 200 give BAKIYE 50 and DURUM 'A', the reverse gives 'B', and
// equal totals give '-'.
QString PersonelOzetSQL(const TBaseTable& builder)
{
    const QString numeric = QStringLiteral("NUMERIC(50, 8)");
    // A person without ledger rows has NULL sums; taking the difference as 0 gives such a person
    // '-' instead of falling through to 'A'.
    const QString fark = builder.WithIsNull(QStringLiteral("BORC - ALACAK"), QStringLiteral("0"));
    const QString sum = QStringLiteral("(SELECT SUM(%1) FROM TBLPERSONELHAREKET WHERE PERSONELID = P.KARTNO) AS %2");
    return QStringLiteral("Select ID, KARTNO, AD, SOYAD, TELEFON1, TELEFON2, EHLIYETSINIFI, KANGRUBU, DEPARTMAN, GOREVI, "
                          "TAHSILI, ") +
           TypedColumn(QStringLiteral("BORC"), QStringLiteral("BORC"), numeric, 2) + QStringLiteral(", ") +
           TypedColumn(QStringLiteral("ALACAK"), QStringLiteral("ALACAK"), numeric, 2) + QStringLiteral(", ") +
           TypedColumn(QStringLiteral("ABS(BORC - ALACAK)"), QStringLiteral("BAKIYE"), numeric, 2) + QStringLiteral(", ") +
           TypedColumn(QStringLiteral("CASE WHEN ") + fark + QStringLiteral(" = 0 THEN '-' WHEN ") + fark +
                           QStringLiteral(" > 0 THEN 'B' ELSE 'A' END"),
                       QStringLiteral("DURUM"), QStringLiteral("NVARCHAR(1)")) +
           QStringLiteral("\nFROM (Select ID, KARTNO, AD, SOYAD, TELEFON1, TELEFON2, EHLIYETSINIFI, KANGRUBU, DEPARTMAN, "
                          "GOREVI, TAHSILI, ") +
           sum.arg(builder.WithIsNull(QStringLiteral("BORC"), QStringLiteral("0")), QStringLiteral("BORC")) +
           QStringLiteral(", ") +
           sum.arg(builder.WithIsNull(QStringLiteral("ALACAK"), QStringLiteral("0")), QStringLiteral("ALACAK")) +
           QStringLiteral(" FROM TBLPERSONEL P WHERE DELETED = 0) D\nOrder By AD, SOYAD");
}

}  // namespace zd
