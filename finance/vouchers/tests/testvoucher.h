#pragma once

#include "finance/portfolio/cekbilgi.h"
#include "finance/portfolio/tests/dialogsteps.h"
#include "finance/vouchers/finansbase.h"
#include "platform/ui/calcedit.h"
#include "finance/vouchers/finanskinds.h"
#include "framework/operations/readers.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/tradefixture.h"

#include <QPushButton>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A voucher of any kind whose balances move by the kind's rule; it offers cash lines and
// writes no portfolio documents, so the whole save runs before the voucher forms exist.
class TtestFinansForm : public zd::TfinansBaseForm {
public:
    TtestFinansForm(QWidget* parent, zd::TFinansType kind) : TfinansBaseForm(parent)
    {
        FFinansType = kind;
        FMainTableName = QLatin1String(zd::FinansTypeTraits(kind).headerTable);
        FDetayTableName = QLatin1String(zd::FinansTypeTraits(kind).lineTable);
    }

    int GetModulNo() override { return zd::FinansTypeTraits(FFinansType).modulNo; }
    bool AddFinansLine() override
    {
        AddCashLine();
        return true;
    }
    void SaveLineDocuments() override {}
    void LoadChequeRows() override {}
    void LoadBondRows() override {}
    void LoadCardRows() override {}
    void PostDocument() override { PostBalance(zd::FinansBakiyeSign(FFinansType)); }
    void ReverseDocument() override { ReverseBalance(zd::FinansBakiyeSign(FFinansType)); }
    void BalancesPosted() override
    {
        if (afterBalances)
            afterBalances();
    }

    using TfinansBaseForm::Baslik;
    using TfinansBaseForm::Line;

    // The current line's amount, as the user types it into "Tutarı".
    void SetAmount(double tutar)
    {
        detayQ->Edit();
        Line(QStringLiteral("TUTAR")).SetValue(tutar);
        detayQ->Post();
    }

    std::function<void()> afterBalances;
};

// The period database with the voucher, portfolio and closing tables, the documents view
// as a table the tests fill, and a TL account 1 at 250 with risk limit 1000; today is
// 11 March 2025 with a dollar buying rate of 35.
class VoucherTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        TradeDataTest::SetUp();
        zd::Clock::SetFixed(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
        zd::TDbSchemaConnection conn(Conn());
        zd::TSQLiteTables schema;
        zd::TSQLiteTable builder;
        for (const char* table :
             {"TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCARICIKIS", "TBLCARICIKISDETAY", "TBLCARIGIRISIADE",
              "TBLCARIGIRISIADEDETAY", "TBLCARICIKISIADE", "TBLCARICIKISIADEDETAY", "TBLCARIGIRISTAHSIL",
              "TBLCARIGIRISTAHSILDETAY", "TBLCARICIKISTAHSIL", "TBLCARICIKISTAHSILDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS",
              "TBLVISAGIRIS", "TBLSAHSICEK", "TBLSAHSISENET", "TBLSAHSIVISA", "TBLKASALAR", "TBLBANKALAR"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Conn().Execute(QStringLiteral(
            "Create Table TUMEVRAKLAR(ISLEM INTEGER, STATUS INTEGER, EVRAKID INTEGER, GCARIID INTEGER, CCARIID INTEGER, "
            "GFIRMAKODU NVARCHAR(50), GFIRMAADI NVARCHAR(50), GFIRMAUNVANI NVARCHAR(100), CFIRMAKODU NVARCHAR(50), "
            "CFIRMAADI NVARCHAR(50), CFIRMAUNVANI NVARCHAR(100), PORTFOYNO NVARCHAR(20), KESIDEEDEN NVARCHAR(50), "
            "VADE DATETIME, TUTARI NUMERIC(18, 8), PARABIRIMI NVARCHAR(5), DOVIZID INTEGER, GISLEMNO INTEGER)"));
        Insert("TBLKASALAR", {{"ID", 1}, {"KASAADI", "Merkez Kasa"}, {"DELETED", 0}});
        Insert("TBLKURLAR", {{"TARIH", "2025-03-11 00:00:00"}, {"DOVIZID", 1}, {"ALIS", 35.0}, {"SATIS", 35.5}});
        Conn().Execute(QStringLiteral("Update TBLCARI Set BAKIYE = 250, TLBAKIYE = 250, RISKLIMITI = 1000 Where KARTNO = 1"));
    }
    void TearDown() override
    {
        zd::Clock::SetFixed(QDateTime());
        TradeDataTest::TearDown();
    }

    // A voucher window of the form on the account, shown.
    template <class Form, class... Args>
    std::unique_ptr<Form> ShowVoucher(int belgeId, int kartNo, Args... args)
    {
        auto form = std::make_unique<Form>(main.get(), args...);
        zd::TSelectCari cari;
        zd::ReadCari(kartNo, QStringLiteral("KARTNO"), cari);
        form->SetIslemCari(cari);
        form->SetIslemBelge(belgeId);
        form->show();
        return form;
    }

    std::unique_ptr<TtestFinansForm> Open(zd::TFinansType kind, int belgeId = -1, int kartNo = 1)
    {
        return ShowVoucher<TtestFinansForm>(belgeId, kartNo, kind);
    }

    // A new voucher of cash lines of the amounts, saved; its KARTNO.
    int SaveCash(zd::TFinansType kind, const QList<double>& amounts, int kartNo = 1)
    {
        auto form = Open(kind, -1, kartNo);
        for (double amount : amounts) {
            form->AddCashLine();
            form->SetAmount(amount);
        }
        EXPECT_TRUE(form->SaveDocument());
        return form->FIslemNo;
    }

    // The IDs the next portfolio picker lists; the picker is cancelled.
    QList<int> Listed(const std::function<void()>& pick)
    {
        QList<int> ids;
        presenter.OnDialog(QStringLiteral("TselectForm"), [&ids](QDialog& dialog) {
            auto& picker = static_cast<zd::TselectForm&>(dialog);
            picker.show();
            zd::TDataSet& rows = picker.Query();
            for (rows.First(); !rows.Eof(); rows.Next())
                ids << rows.FieldByName(QStringLiteral("ID")).AsInteger();
            dialog.reject();
            return int(QDialog::Rejected);
        });
        pick();
        return ids;
    }

    // The next cheque dialog is answered: Halkbank, number A10, due 30 April 2025, 1,250.
    void AnswerChequeDialog()
    {
        OnDialogShown<zd::TcekBilgi>(presenter, QStringLiteral("TcekBilgi"), [](zd::TcekBilgi& d) {
            d.Banka->setEditText(QStringLiteral("Halkbank"));
            TypeInto(d.Belge, QStringLiteral("A10"));
            d.Vade->setDate(QDate(2025, 4, 30));
            TypeInto(d.Tutar, QStringLiteral("1250"));
            return ClickOk(d);
        });
    }

    void AnswerChequeSeries(int count) { ::AnswerChequeSeries(presenter, count); }

    QVariantList Balance(int kartNo)
    {
        const auto rows = Conn().Fetch(QStringLiteral("Select BAKIYE, TLBAKIYE From TBLCARI Where KARTNO = %1").arg(kartNo)).rows;
        return rows.empty() ? QVariantList() : QVariantList{rows.front().value(0).toDouble(), rows.front().value(1).toDouble()};
    }

    // Every row of the tables, as text, to compare a database before and after.
    QStringList Snapshot(const QStringList& tables)
    {
        QStringList rows;
        for (const QString& table : tables)
            for (const QVariantList& row : Conn().Fetch(QStringLiteral("Select * From ") + table + " Order By 1").rows) {
                QStringList cells;
                for (const QVariant& cell : row)
                    cells << cell.toString();
                rows << table + u':' + cells.join(u'|');
            }
        return rows;
    }
};
