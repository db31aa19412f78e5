#pragma once

#include <QDate>
#include <QString>

namespace zd {

class TBaseTable;

// "#,#0" for no decimals, else "#,#0." with n-1 "#" and one "0".
QString DecimalsFormat(int decimals);
// An account balance as the header shows it: "0.00" for none, the amount with the
// decimals followed by " B" for a debit and " A" (the absolute amount) for a credit.
QString BakiyeText(double balance, int decimals);
// The caption standing in for code, name and title of a special account number
// (-1 "PEŞİN", -2 "AÇILIŞ", -3 "DEVİR"); empty for a real account.
QString SpecialAccountText(int kartNo);

// The lines' display columns from their local amount and the two rates written with
// three decimals; a rate that reads 0.000 leaves its column empty instead of failing.
QString CurrencyColumnsUpdate(const TBaseTable& builder, const QString& detayTable, double cariKur, double kur);

// The live documents of the table with this number other than the document itself.
QString BelgeNoCountSQL(const TBaseTable& builder, const QString& mainTable, const QString& belgeNo, int kartNo);

// The header row of a new document in the work table. belgeNoLiteral is already quoted.
struct TNewHeaderValues {
    QString firmaKodu, firmaAdi, firmaUnvani, paraBirimi;
    int personelId = 0;
    QString belgeNoLiteral;
    int cariId = -1;
    int dovizId = 0;
    double kur = 1;
};
QString NewHeaderInsert(const TBaseTable& builder, const QString& baslikTable, const TNewHeaderValues& values);

}  // namespace zd

namespace zd {

// The line-item header's defaults for a new document: warehouse card 1, the due date and
// days of the account's option, the balance text, no sub-discounts; extra is appended.
QString NewFaturaDefaultsUpdate(const TBaseTable& builder, const QString& baslikTable, const QDate& vade, int gun,
                                const QString& bakiyeText, const QString& extra);

// The withholding ratios of the lines: first the row 0 of 1/1 with no text, then every
// stored ratio with its text "PAY/PAYDA".
QString TevkifatOranlariSQL(const TBaseTable& builder);

}  // namespace zd
