#pragma once

#include "finance/bank/bankabelgeleri.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "testsupport/tradefixture.h"

#include <memory>

namespace zd {
class TBaseMainForm;
}

// The office main window of these tests, with the real document operations.
std::unique_ptr<zd::TBaseMainForm> MakeBankMain();

// The office main window with the document operations on a period database that holds the
// bank tables besides the trade ones: banks 1 (local currency), 2 and 3 (US dollars), cash
// boxes 1 and 2, a local-currency supplier 3, an account 4 in euros (a currency without
// rates), the dollar selling rate 30 on Day3, the day the clock shows. The user has every
// right on the bank modules.
class BankaTest : public TradeDataTest {
protected:
    static QDate Day3() { return QDate(2024, 3, 6); }

    void SetUp() override;

    // The bank tables and rows on the period database.
    void FillBankData();

    template <class Form>
    std::unique_ptr<Form> NewForm(int bankaKartNo)
    {
        auto form = std::make_unique<Form>(main.get());
        zd::TSelectBanka banka;
        banka.ID = -1;
        if (bankaKartNo > 0)
            zd::ReadBanka(bankaKartNo, QStringLiteral("KARTNO"), banka);
        form->SetIslemBanka(banka);
        form->show();
        return form;
    }

    template <class Form>
    std::unique_ptr<Form> OpenStored(int belgeId, int bankaKartNo)
    {
        auto form = std::make_unique<Form>(main.get());
        zd::TSelectBanka banka;
        zd::ReadBanka(bankaKartNo, QStringLiteral("KARTNO"), banka);
        form->SetIslemBanka(banka);
        form->SetIslemBelge(belgeId);
        form->show();
        return form;
    }

    // A line of the key and amount, posted.
    static void AddLine(zd::TbankaHareketBaseFrm& form, const QString& keyField, const QVariant& key, const QVariant& amount);
    // A saved wire of one line per (account, amount) on the bank and day; its KARTNO.
    int SaveWire(bool incoming, int bankaKartNo, const QList<QPair<int, double>>& lines, const QDate& day = Day3());

    QString Balances() { return Column("Select KARTNO || ':' || BAKIYE || '/' || TLBAKIYE From TBLCARI Order By KARTNO").join(' '); }
    double Bakiye(int kartNo) { return Value(QStringLiteral("Select BAKIYE From TBLCARI Where KARTNO = %1").arg(kartNo)).toDouble(); }
    double TLBakiye(int kartNo) { return Value(QStringLiteral("Select TLBAKIYE From TBLCARI Where KARTNO = %1").arg(kartNo)).toDouble(); }
    int WorkRows(zd::TbankaHareketBaseFrm& form, const QString& condition = QString())
    {
        return Count("Select COUNT(*) From temp." + form.DetayTableName() + condition);
    }
};
