#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace zd {

class Connection;
class TBaseTable;

// The month names of the ledger's texts, 1 to 12.
QString AyAdi(int month);
// The year a payroll month belongs to on the day given: this year, or last year for a month
// after the current one (December posted in January is last December's).
int BordroYili(int month, const QDate& today);

// The working time of one day (option SAAT, "08:00" by default); an invalid time for a
// text that is not one.
QTime GunlukCalismaSaati(const QString& text);

// Payroll, salary payment, advance, leave and working hours over the staff ledger and the
// work tables of their windows. Every posting runs in one transaction: a failure raises and
// leaves the tables as they were.
class TPersonelBordro {
public:
    TPersonelBordro(Connection& conn, const TBaseTable& builder) : m_conn(conn), m_builder(builder) {}

    // The columns of the work tables, for the builder of the window that makes them (the
    // builder adds the ID).
    static void DefineBordroTable(TBaseTable& builder);
    static void DefineCalismaTable(TBaseTable& builder);
    static void DefineMaasTable(TBaseTable& builder);

    // Fills the payroll table with the salary of everybody who has hours in the month:
    // minutes worked x MAAS / monthDays / hours of a day / 60. The number of people listed.
    int ListBordro(const QString& table, int month, int year, const QTime& dailyTime, int monthDays);
    // The listing's query: one row per person or loom with TEZGAHADI, hours, ATKI and UCRET.
    QString BordroListSQL(const QString& table) const;
    // Replaces the month's payroll rows (TIP 1, 2, 3, 5) of everybody by the table's.
    void PostBordro(const QString& table, int month, int year);

    // Fills the payment table with every person's open balance (credit over debit).
    void FillMaasOdeme(const QString& table);
    // Pays the offered amounts above 0.0001 as this month's salary payments; the month's
    // earlier payments stay (the offers are net of them).
    void PostMaasOdeme(const QString& table, const QDateTime& now);

    // An advance of a non-zero amount; nothing for 0. The description is kept to 32 characters.
    bool PostAvans(int kartNo, const QDate& date, const QString& text, double amount);
    // A sick report (rapor true) or annual leave of the person.
    void PostIzinRapor(bool rapor, int kartNo, const QDate& start, const QDate& end);

    // The stored hours of the day, and every live person not among them with the default time.
    void ListCalisma(const QString& table, const QDate& day, const QTime& defaultTime);
    // The day's stored hours replaced by the table's.
    void SaveCalisma(const QString& table, const QDate& day);

private:
    // SAAT is stored as the builder's zero date with the time.
    QDateTime StoredTime(const QTime& time) const;

    Connection& m_conn;
    const TBaseTable& m_builder;
};

}  // namespace zd
