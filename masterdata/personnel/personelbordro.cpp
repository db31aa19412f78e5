/*
 * Holds the SQL of the personnel payroll, from daily hours to paid salaries. SaveCalisma stores
 * working times per day, ListBordro sums a month of them into salary rows of a temporary table,
 * and PostBordro writes those rows to the ledger TBLPERSONELHAREKET. There ALACAK is what a person
 * has earned and BORC what was paid, so FillMaasOdeme takes the difference as the amount due, and
 * PostMaasOdeme and PostAvans book payments. Each writing method runs its statements in one
 * TransactionScope and commits last, so a refill or replacement counts as one step.
 */
#include "masterdata/personnel/personelbordro.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QStringList>

namespace zd {

namespace {

// These capitalised names go into the ledger texts; index 0 is month 1.
constexpr const char* kAylar[] = {"OCAK", "ŞUBAT", "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                  "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};

QDateTime MonthStart(int month, int year) { return QDateTime(QDate(year, month, 1), QTime(0, 0)); }

// The last day of the month in that year, leap years counted.
QDate LastDay(int month, int year)
{
    return QDate(year, month, 1).addMonths(1).addDays(-1);
}

// Gives a half-open range, BASLA included and BIT excluded, so times on the last day are still
// covered. For December 2024 it runs from 2024-12-01 to just before 2025-01-01.
SqlParams MonthRange(int month, int year)
{
    return {{QStringLiteral("BASLA"), MonthStart(month, year)}, {QStringLiteral("BIT"), MonthStart(month, year).addMonths(1)}};
}

}  // namespace

// A month outside 1 to 12 gives an empty string instead of reading past the array.
QString AyAdi(int month)
{
    return month >= 1 && month <= 12 ? QString::fromUtf8(kAylar[month - 1]) : QString();
}

// A month later than the current one is taken from last year. With today in March 2025, month 12
// gives 2024, while months 1 to 3 give 2025.
int BordroYili(int month, const QDate& today)
{
    return month > today.month() ? today.year() - 1 : today.year();
}

// Blank text counts as 08:00. Text such as "7:30" fits the first format and "7:30:00" the second;
// anything else yields an invalid QTime, which ListBordro rejects.
QTime GunlukCalismaSaati(const QString& text)
{
    const QString value = text.trimmed().isEmpty() ? QStringLiteral("08:00") : text.trimmed();
    QTime time = QTime::fromString(value, QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(value, QStringLiteral("H:mm:ss"));
    return time;
}

// TEZGAH identifies whom a row belongs to: a positive value is a person's KARTNO, a negative one
// the negated ID in TBLTEZGAHLAR. What ISID refers to depends on TIP: a TBLEXTRAISLER ID for 1, a
// TBLCARI KARTNO for 3.
void TPersonelBordro::DefineBordroTable(TBaseTable& builder)
{
    TBaseFieldList& f = builder.FieldList();
    f.AddField(QStringLiteral("BOLUM"), ftString, fkData, 32, 0, QString(), true, true);
    for (const char* column : {"VARDIYA", "TEZGAH", "ATKI", "TIP"})
        f.AddField(QLatin1String(column), ftInteger, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("UCRET"), ftBCD, fkData, 18, 4, QString(), true, true);
    f.AddField(QStringLiteral("ISID"), ftInteger, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("CALISMASAATI"), ftString, fkData, 64, 0, QString(), true, true);
}

// PERSONEL holds a KARTNO. SAAT is a date-time field although only the time matters; StoredTime
// supplies its date part.
void TPersonelBordro::DefineCalismaTable(TBaseTable& builder)
{
    TBaseFieldList& f = builder.FieldList();
    f.AddField(QStringLiteral("PERSONEL"), ftInteger, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("SAAT"), ftDateTime, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("ACIKLAMA"), ftWideString, fkData, 50, 0, QString(), true, true);
}

// ODEME keeps four decimals, which the 0.0001 limit used when listing and paying relies on.
void TPersonelBordro::DefineMaasTable(TBaseTable& builder)
{
    TBaseFieldList& f = builder.FieldList();
    f.AddField(QStringLiteral("PERSONELID"), ftInteger, fkData, 0, 0, QString(), true, true);
    f.AddField(QStringLiteral("ADSOYAD"), ftWideString, fkData, 64, 0, QString(), true, true);
    f.AddField(QStringLiteral("ODEME"), ftBCD, fkData, 18, 4, QString(), true, true);
}

// Pays by the minute: monthly salary divided by month days, daily hours and 60. A salary of 24000
// with 30 days and 8 hours gives about 1.6667 a minute, so 9600 minutes earn 16000. Returns the
// number of rows written, one for each person with hours in the month.
int TPersonelBordro::ListBordro(const QString& table, int month, int year, const QTime& dailyTime, int monthDays)
{
    // The daily time is a divisor in the wage formula, so an invalid or zero value is refused
    // before anything is deleted.
    if (!dailyTime.isValid() || dailyTime == QTime(0, 0))
        throw DbError(QStringLiteral("Günlük çalışma saati geçersiz"));
    // Converts the time to decimal hours: 07:30 is 27000000 milliseconds, which gives 7.5.
    const double hours = dailyTime.msecsSinceStartOfDay() / 3600000.0;
    // Builds the hours text in SQL from the summed minutes: 9630 minutes divide into 160 whole
    // hours, and the remaining 30 follow the colon.
    const QString hoursText = m_builder.ConcatText(
        {QStringLiteral("CAST(CAST((TOTDAKIKA / 60) AS INT) AS VARCHAR(16))"), QStringLiteral("':'"),
         QStringLiteral("CAST(A.TOTDAKIKA - (CAST((TOTDAKIKA / 60) AS INT) * 60) AS VARCHAR(16))")});
    SqlParams params = MonthRange(month, year);
    // Both divisors are passed as doubles so that the division keeps its fraction.
    params << SqlParam{QStringLiteral("AYDAKIGUN"), double(monthDays > 0 ? monthDays : 30)}
           << SqlParam{QStringLiteral("CALISMASAATI"), hours};
    TransactionScope scope(m_conn);
    // The table may hold an earlier listing; without the delete, listing twice would double the
    // rows.
    m_conn.Execute(QStringLiteral("DELETE FROM ") + table);
    // The rows get TIP 2, which PostBordro books as salary. The inner join leaves out hours whose
    // PERSONELID has no matching KARTNO in TBLPERSONEL.
    m_conn.Execute(
        QStringLiteral("INSERT INTO ") + table +
            QStringLiteral("(VARDIYA, BOLUM, TEZGAH, TIP, ATKI, UCRET, ISID, CALISMASAATI)\n"
                           "SELECT -1, 'PERSONEL', PERSONELID, 2, 0, "
                           "TOTDAKIKA * (((P.MAAS / :AYDAKIGUN) / :CALISMASAATI) / 60) AS UCRET, 0, ") +
            hoursText +
            QStringLiteral("\nFROM (SELECT PERSONELID, SUM(") + m_builder.MinutesOfDay(QStringLiteral("SAAT")) +
            QStringLiteral(") AS TOTDAKIKA FROM TBLPERSONELCALISMASAATLERI PCS "
                           "WHERE PCS.TARIH >= :BASLA AND PCS.TARIH < :BIT GROUP BY PERSONELID) A\n"
                           "INNER JOIN TBLPERSONEL P ON P.KARTNO = A.PERSONELID"),
        params);
    const ResultSet count = m_conn.Fetch(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    scope.Commit();
    return count.rows.empty() ? 0 : count.rows.front().value(0).toInt();
}

// Names each row by the sign of TEZGAH: 12 is looked up as person 12, while -7 finds the
// TBLTEZGAHLAR row with ID 7. The name columns appear in GROUP BY because the select uses them
// beside the sums.
QString TPersonelBordro::BordroListSQL(const QString& table) const
{
    const QString name = m_builder.ConcatText(
        {m_builder.WithIsNull(QStringLiteral("P.AD"), QStringLiteral("''")), QStringLiteral("' '"),
         m_builder.WithIsNull(QStringLiteral("P.SOYAD"), QStringLiteral("''"))});
    const QString loom = m_builder.ConcatText({QStringLiteral("T.KOD"), QStringLiteral("', '"), QStringLiteral("T.ACIKLAMA")});
    return QStringLiteral("SELECT B.BOLUM, B.TEZGAH, CASE WHEN B.TEZGAH > 0 THEN ") + name + QStringLiteral(" ELSE ") + loom +
           QStringLiteral(" END AS TEZGAHADI, B.CALISMASAATI, SUM(B.ATKI) AS ATKI, SUM(B.UCRET) AS UCRET\nFROM ") + table +
           QStringLiteral(" B LEFT OUTER JOIN TBLPERSONEL P ON P.KARTNO = B.TEZGAH "
                          "LEFT OUTER JOIN TBLTEZGAHLAR T ON T.ID * -1 = B.TEZGAH\n"
                          "GROUP BY B.BOLUM, B.TEZGAH, P.AD, P.SOYAD, T.KOD, T.ACIKLAMA, B.CALISMASAATI ORDER BY B.TEZGAH");
}

// Replaces the month's earnings in the ledger, so posting the same month again does not add them
// twice.
void TPersonelBordro::PostBordro(const QString& table, int month, int year)
{
    SqlParams params = MonthRange(month, year);
    // Rows are dated at midnight of the month's last day, 29 February for 2024. That lies inside
    // the range deleted below, so the next posting finds them.
    params << SqlParam{QStringLiteral("TARIH"), QDateTime(LastDay(month, year), QTime(0, 0))}
           << SqlParam{QStringLiteral("MAASI"), AyAdi(month) + QStringLiteral(" AYI MAAŞI")};
    const QString firma =
        m_builder.ConcatText({QStringLiteral("C.FIRMAKODU"), QStringLiteral("', '"), QStringLiteral("C.FIRMAUNVANI")});
    TransactionScope scope(m_conn);
    // Removes the types written by the insert below, for everyone in the month. Type 0, salary
    // payments, and type 4, advances, stay. A new type added to the insert must be added here too.
    m_conn.Execute(QStringLiteral("DELETE FROM TBLPERSONELHAREKET WHERE TIP IN(1, 2, 3, 5) AND TARIH >= :BASLA AND "
                                  "TARIH < :BIT"),
                   MonthRange(month, year));
    // Translates the table's TIP into ledger types: 0 becomes 2, 1 becomes 3 and 2 becomes 1. The
    // second select books TIP 3 as 5, with the firm as its text. Sums go to ALACAK with BORC 0;
    // salary rows carry a text such as "MART AYI MAAŞI".
    m_conn.Execute(
        QStringLiteral("INSERT INTO TBLPERSONELHAREKET(TARIH, TIP, PERSONELID, ACIKLAMA, ALACAK, BORC)\n"
                       "SELECT :TARIH, CASE B.TIP WHEN 0 THEN 2 WHEN 1 THEN 3 WHEN 2 THEN 1 END, B.TEZGAH, "
                       "CASE B.TIP WHEN 0 THEN 'DOKUMA' WHEN 1 THEN I.ISADI WHEN 2 THEN :MAASI ELSE 'BİLİNMİYOR' END, "
                       "SUM(B.UCRET), 0 FROM ") +
            table +
            QStringLiteral(" B LEFT OUTER JOIN TBLEXTRAISLER I ON I.ID = B.ISID AND B.TIP = 1 WHERE B.TIP <> 3 "
                           "GROUP BY B.TEZGAH, B.TIP, I.ISADI\n"
                           "UNION ALL\nSELECT :TARIH, 5, B.TEZGAH, ") +
            firma + QStringLiteral(", SUM(B.UCRET), 0 FROM ") + table +
            QStringLiteral(" B LEFT OUTER JOIN TBLCARI C ON C.KARTNO = B.ISID WHERE B.TIP = 3 "
                           "GROUP BY B.TEZGAH, C.FIRMAKODU, C.FIRMAUNVANI"),
        params);
    scope.Commit();
}

// Works out each balance over the whole ledger, not one month, so unpaid amounts carry forward.
// Earnings of 20000 and an advance of 5000 leave 15000. NULL amounts count as 0. Zero and negative
// balances are written as well, and readers filter them out.
void TPersonelBordro::FillMaasOdeme(const QString& table)
{
    const QString name = m_builder.ConcatText({m_builder.WithIsNull(QStringLiteral("P.AD"), QStringLiteral("''")),
                                               QStringLiteral("' '"),
                                               m_builder.WithIsNull(QStringLiteral("P.SOYAD"), QStringLiteral("''"))});
    TransactionScope scope(m_conn);
    m_conn.Execute(QStringLiteral("DELETE FROM ") + table);
    m_conn.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral("(PERSONELID, ADSOYAD, ODEME) SELECT H.PERSONELID, ") +
                   name + QStringLiteral(", SUM(") + m_builder.WithIsNull(QStringLiteral("H.ALACAK"), QStringLiteral("0")) +
                   QStringLiteral(") - SUM(") + m_builder.WithIsNull(QStringLiteral("H.BORC"), QStringLiteral("0")) +
                   QStringLiteral(") FROM TBLPERSONELHAREKET H LEFT OUTER JOIN TBLPERSONEL P ") +
                   m_builder.WithIndex(QStringLiteral("TBLPERSONEL_KARTNO")) +
                   QStringLiteral(" ON H.PERSONELID = P.KARTNO GROUP BY H.PERSONELID, P.AD, P.SOYAD"));
    scope.Commit();
}

// Books each payment as BORC with type 0, which lowers the balance FillMaasOdeme finds next time.
// The amounts come from the table, edits included, and a row set to 0 is skipped. The month in the
// text is that of now, not of the payroll being paid.
void TPersonelBordro::PostMaasOdeme(const QString& table, const QDateTime& now)
{
    TransactionScope scope(m_conn);
    m_conn.Execute(QStringLiteral("INSERT INTO TBLPERSONELHAREKET(TARIH, TIP, PERSONELID, ACIKLAMA, ALACAK, BORC) "
                                  "SELECT :TARIH, 0, PERSONELID, :ACIKLAMA, 0, ODEME FROM ") +
                       table + QStringLiteral(" WHERE ODEME > 0.0001"),
                   {{QStringLiteral("TARIH"), now},
                    {QStringLiteral("ACIKLAMA"), AyAdi(now.date().month()) + QStringLiteral("  AYI MAAŞ ÖDEMESİ")}});
    scope.Commit();
}

bool TPersonelBordro::PostAvans(int kartNo, const QDate& date, const QString& text, double amount)
{
    // A zero amount writes nothing, and the false result tells the dialog that no list has to be
    // refreshed.
    if (amount == 0)
        return false;
    TransactionScope scope(m_conn);
    // An advance is booked as BORC with type 4, so it reduces the next salary payment and survives
    // a repeated PostBordro. The text is cut to the 32 characters that the dialog also allows.
    m_conn.Execute(QStringLiteral("INSERT INTO TBLPERSONELHAREKET(PERSONELID, TARIH, ACIKLAMA, BORC, ALACAK, TIP) "
                                  "VALUES(:PERSONELID, :TARIH, :ACIKLAMA, :BORC, 0, 4)"),
                   {{QStringLiteral("PERSONELID"), kartNo},
                    {QStringLiteral("TARIH"), QDateTime(date, QTime(0, 0))},
                    {QStringLiteral("ACIKLAMA"), text.left(32)},
                    {QStringLiteral("BORC"), amount}});
    scope.Commit();
    return true;
}

// Both tables take the same three columns, so only the table name depends on rapor. The dates are
// stored at midnight.
void TPersonelBordro::PostIzinRapor(bool rapor, int kartNo, const QDate& start, const QDate& end)
{
    TransactionScope scope(m_conn);
    m_conn.Execute(QStringLiteral("INSERT INTO ") +
                       (rapor ? QStringLiteral("TBLPERSONELRAPOR") : QStringLiteral("TBLPERSONELIZIN")) +
                       QStringLiteral("(PERSONELID, BASLAMA, BITIS) VALUES(:PERSONELID, :BASLAMA, :BITIS)"),
                   {{QStringLiteral("PERSONELID"), kartNo},
                    {QStringLiteral("BASLAMA"), QDateTime(start, QTime(0, 0))},
                    {QStringLiteral("BITIS"), QDateTime(end, QTime(0, 0))}});
    scope.Commit();
}

// The SAAT column needs a full date-time, so the time is put on a fixed day: 08:00 becomes
// 1900-01-01 08:00.
QDateTime TPersonelBordro::StoredTime(const QTime& time) const
{
    return QDateTime(QDate(1900, 1, 1), time);
}

// Gives the day one row for each person who is not deleted, taking stored hours where they exist
// and the default time otherwise.
void TPersonelBordro::ListCalisma(const QString& table, const QDate& day, const QTime& defaultTime)
{
    // Covers the whole day with the next midnight excluded, so a row dated exactly then belongs to
    // the following day.
    const SqlParams range{{QStringLiteral("BASLA"), QDateTime(day, QTime(0, 0))},
                          {QStringLiteral("BIT"), QDateTime(day.addDays(1), QTime(0, 0))}};
    TransactionScope scope(m_conn);
    m_conn.Execute(QStringLiteral("DELETE FROM ") + table);
    m_conn.Execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral("(PERSONEL, SAAT, ACIKLAMA) SELECT PERSONELID, SAAT, ACIKLAMA FROM "
                                      "TBLPERSONELCALISMASAATLERI WHERE TARIH >= :BASLA AND TARIH < :BIT"),
                   range);
    // Has to run after the first insert, because it leaves out persons already in the table. The
    // other way round, persons with stored hours would appear twice.
    m_conn.Execute(QStringLiteral("INSERT INTO ") + table +
                       QStringLiteral("(PERSONEL, SAAT, ACIKLAMA) SELECT KARTNO, :SAAT, '' FROM TBLPERSONEL WHERE ") +
                       m_builder.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) +
                       QStringLiteral(" = 0 AND KARTNO NOT IN(Select PERSONEL FROM ") + table + u')',
                   {{QStringLiteral("SAAT"), StoredTime(defaultTime)}});
    scope.Commit();
}

// Replaces the day's stored hours with the table's rows, including those that still have the
// default time. A person missing from the table therefore has no hours for that day afterwards.
void TPersonelBordro::SaveCalisma(const QString& table, const QDate& day)
{
    const QDateTime start(day, QTime(0, 0));
    TransactionScope scope(m_conn);
    m_conn.Execute(QStringLiteral("DELETE FROM TBLPERSONELCALISMASAATLERI WHERE TARIH >= :BASLA AND TARIH < :BIT"),
                   {{QStringLiteral("BASLA"), start}, {QStringLiteral("BIT"), start.addDays(1)}});
    // TARIH is midnight of the day, which falls inside the range deleted above and inside the
    // month range that ListBordro sums.
    m_conn.Execute(QStringLiteral("INSERT INTO TBLPERSONELCALISMASAATLERI(PERSONELID, TARIH, SAAT, ACIKLAMA) "
                                  "SELECT PERSONEL, :TARIH, SAAT, ACIKLAMA FROM ") +
                       table,
                   {{QStringLiteral("TARIH"), start}});
    scope.Commit();
}

}  // namespace zd
