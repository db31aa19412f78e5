#pragma once

#include "testsupport/tradefixture.h"

#include <QDate>
#include <QString>

// The trade fixture grown with the cash boxes, their kinds, the vouchers' and bank cash
// documents' tables, the view KASAHAREKET and the income and expense entries: box 1
// "Merkez" and box 2 "Şube", kind 1 "Satış Geliri" (income) and kind 2 "Kira" (expense),
// currency 2 EUR beside the fixture's USD.
class CashTest : public TradeDataTest {
protected:
    void SetUp() override;

    // A manual movement of the kind on the day (time given as "HH:mm:ss"); its ID.
    int Manual(int kasa, int islem, double tutar, const QDate& day, int paraBirimi = 0,
               const QString& time = QStringLiteral("00:00:00"));
    // A collection (in) or payment (out) voucher's line of the kind of money in box kasa.
    int VoucherLine(bool in, int kasa, int evrakTipi, double tutar, const QDate& day, int dovizId = 0,
                    const QString& time = QStringLiteral("00:00:00"));
    // A bank cash deposit (13, out of the box) or withdrawal (14, into it) of bank 1.
    int BankCash(int islemTipi, int kasa, double tutar, const QDate& day);
    // TBLLOG rows of the module and record as "operation" texts, in order.
    QStringList LogOf(int modul, int kayitNo);
    static QString Stamp(const QDate& day, const QString& time = QStringLiteral("00:00:00"))
    {
        return day.toString(QStringLiteral("yyyy-MM-dd ")) + time;
    }

private:
    int m_nextHeader = 1;
};
