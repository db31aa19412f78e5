#include "finance/portfolio/senetbilgi.h"
#include "finance/vouchers/cariforms.h"
#include "finance/vouchers/tests/testvoucher.h"

#include "finance/portfolio/tests/dialogsteps.h"
#include "platform/ui/calcedit.h"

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
};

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
