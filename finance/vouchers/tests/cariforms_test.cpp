#include "finance/portfolio/senetbilgi.h"
#include "finance/vouchers/cariforms.h"
#include "finance/vouchers/tests/testvoucher.h"

#include "finance/portfolio/tests/dialogsteps.h"
#include "platform/ui/calcedit.h"

#include "framework/operations/selectform.h"

#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class AccountVoucherTest : public VoucherTest {
protected:
    template <class Form>
    std::unique_ptr<Form> Show(int belgeId = -1)
    {
        return ShowVoucher<Form>(belgeId, 1);
    }

    template <class Form>
    void ExpectCancelAddsNothing(const QString& caption)
    {
        SCOPED_TRACE(caption.toStdString());
        auto form = Show<Form>();
        EXPECT_EQ(form->windowTitle(), caption);
        const bool saveEnabled = form->cmdSave->isEnabled();
        presenter.OnDialog(QStringLiteral("TbelgeTipi"), [](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(form->AddFinansLine());
        EXPECT_TRUE(presenter.DialogsRun().contains(QStringLiteral("zd::TbelgeTipi")));
        EXPECT_EQ(form->detayQ->RecordCount(), 0);
        EXPECT_EQ(form->cmdSave->isEnabled(), saveEnabled);
    }

    void Pick(int id, const std::function<void()>& picker)
    {
        presenter.OnDialog(QStringLiteral("TselectForm"), [id](QDialog& dialog) {
            auto& select = static_cast<TselectForm&>(dialog);
            select.show();
            select.Query().Locate(QStringLiteral("ID"), {id});
            return int(QDialog::Accepted);
        });
        picker();
    }

    // The documents and the voucher lines that carry them.
    QString States()
    {
        return Column("Select (Select STATUS From TBLCEKGIRIS Where ID = 21) || ' ' || (Select STATUS From "
                      "TBLCARIGIRISDETAY Where ID = 1) || ' ' || (Select STATUS From TBLCARICIKISDETAY Where ID = 1) || ' ' "
                      "|| (Select STATUS From TBLSAHSICEK Where ID = 41) || ' ' || (Select STATUS From TBLCARICIKISDETAY "
                      "Where ID = 2)")
            .value(0);
    }
};

TEST_F(AccountVoucherTest, AReturnOfIssuedDocumentsEndsThemAndTheirPaymentLinesReturned)
{
    // Received cheque 21, brought in by collection voucher 5 and endorsed to account 1 on
    // payment voucher 7, which also issued own cheque 41 to it.
    Insert("TBLCEKGIRIS", {{"ID", 21}, {"BASLIKID", 5}, {"STATUS", 3}, {"TUTARI", 500}, {"PORTFOYNO", "P21"}});
    Insert("TBLCARIGIRISDETAY", {{"ID", 1}, {"BASLIKID", 5}, {"ISLEM", 1}, {"STATUS", 3}, {"PORTFOYNO", "P21"}});
    Insert("TBLCARICIKISDETAY", {{"ID", 1}, {"BASLIKID", 7}, {"ISLEM", 9}, {"STATUS", 3}, {"EVRAKID", 21}});
    Insert("TBLSAHSICEK", {{"ID", 41}, {"BASLIKID", 7}, {"STATUS", 0}, {"TUTARI", 300}, {"PORTFOYNO", "S1"}});
    Insert("TBLCARICIKISDETAY",
           {{"ID", 2}, {"BASLIKID", 7}, {"ISLEM", 4}, {"STATUS", 0}, {"EVRAKID", 41}, {"PORTFOYNO", "S1"}});
    for (const auto& [islem, status, id, tutar] : {std::tuple{1, 3, 21, 500}, std::tuple{4, 0, 41, 300}})
        Insert("TUMEVRAKLAR", {{"ISLEM", islem}, {"STATUS", status}, {"EVRAKID", id}, {"CCARIID", 1},
                               {"CFIRMAKODU", "C001"}, {"PORTFOYNO", id == 21 ? "P21" : "S1"},
                               {"VADE", "2025-04-01 00:00:00"}, {"TUTARI", tutar}, {"PARABIRIMI", "TL"}, {"DOVIZID", 0}});
    auto form = Show<TodemeIadeFrm>();
    Pick(21, [&] { form->SelectPortfolioCheque(); });
    Pick(41, [&] { form->SelectOwnDocument(4); });
    ASSERT_EQ(form->detayQ->RecordCount(), 2);
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    EXPECT_EQ(States(), QStringLiteral("4 0 4 4 4"));
    EXPECT_EQ(Balance(1), (QVariantList{-550.0, -550.0}));

    auto edit = Show<TodemeIadeFrm>(kartNo);
    edit->detayQ->SetRecNo(1);
    ASSERT_EQ(edit->detayQ->FieldByName(QStringLiteral("EVRAKID")).AsInteger(), 21);
    presenter.QueueAnswer(0);
    edit->cmdSatirSilExecute();
    ASSERT_TRUE(edit->SaveDocument());
    edit.reset();
    EXPECT_EQ(States(), QStringLiteral("0 0 0 4 4"));
    EXPECT_EQ(Balance(1), (QVariantList{-50.0, -50.0}));
}

TEST_F(AccountVoucherTest, CancellingTheChooserAddsNoLine)
{
    ExpectCancelAddsNothing<TcariGirisForm>(QStringLiteral("Cari Giriş Bordrosu"));
    ExpectCancelAddsNothing<TcariCikisForm>(QStringLiteral("Cari Çıkış Bordrosu"));
    ExpectCancelAddsNothing<TtahsilatIadeFrm>(QStringLiteral("Cari Giriş İade Bordrosu"));
    ExpectCancelAddsNothing<TodemeIadeFrm>(QStringLiteral("Cari Çıkış İade Bordrosu"));
}

TEST_F(AccountVoucherTest, APaymentStoresItsOwnBondsAndItsLinesCarryTheirIds)
{
    auto form = Show<TcariCikisForm>();
    for (const char* belge : {"S-1", "S-2"}) {
        OnDialogShown<TsenetBilgi>(presenter, QStringLiteral("TsenetBilgi"), [belge](TsenetBilgi& d) {
            TypeInto(d.Belge, QString::fromLatin1(belge));
            TypeInto(d.Tutar, QStringLiteral("75"));
            d.Vade->setDate(QDate(2025, 6, 1));
            return ClickOk(d);
        });
        form->AddOwnBond();
    }
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    form.reset();
    EXPECT_EQ(Balance(1), (QVariantList{400.0, 400.0}));
    EXPECT_EQ(Column("Select ID || '/' || PORTFOYNO || '/' || BELGENO || '/' || STATUS From TBLSAHSISENET Order By ID"),
              (QStringList{"1/B00000001/S-1/0", "2/B00000002/S-2/0"}));
    EXPECT_EQ(Column("Select ISLEM || '/' || EVRAKID || '/' || PORTFOYNO From TBLCARICIKISDETAY Order By SIRANO"),
              (QStringList{"5/1/B00000001", "5/2/B00000002"}));

    auto stored = Show<TcariCikisForm>(kartNo);
    EXPECT_EQ(Column("Select EVRAKID || '/' || BELGENO || '/' || EDITSTATUS From temp." + stored->SenetlerTableName() +
                     " Order By SIRANO"),
              (QStringList{"1/S-1/0", "2/S-2/0"}));
    ASSERT_TRUE(stored->ExecSQL("Update " + stored->DetayTableName() + " Set ACIKLAMA = 'düzeltme', EDITSTATUS = 2"));
    ASSERT_TRUE(stored->SaveDocument());
    stored.reset();
    EXPECT_EQ(Column("Select ID From TBLSAHSISENET Order By ID"), (QStringList{"1", "2"}));
    EXPECT_EQ(Balance(1), (QVariantList{400.0, 400.0}));
}

}  // namespace
