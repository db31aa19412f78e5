#include "documents/belgeyazdir.h"
#include "documents/registerdocuments.h"
#include "finance/vouchers/tests/testvoucher.h"

#include <QAction>
#include <QDialog>
#include <gtest/gtest.h>

using namespace zd;

// "Yazdır && Kapat" of a collection voucher saves it and opens the document print dialog
// on the voucher's operation and number, whose lines name their kinds.
TEST_F(VoucherTest, PrintAndCloseOpensThePrintDialogOfTheVoucher)
{
    RegisterDocumentForms();
    int islem = -1, kartNo = -1;
    QStringList kinds;
    bool hasDepo = true;
    presenter.OnDialog(QStringLiteral("TbelgeYazdirFrm"), [&](QDialog& dialog) {
        auto& print = static_cast<TbelgeYazdirFrm&>(dialog);
        print.show();  // what the modal run does first
        islem = print.FIslemTipi;
        kartNo = print.FIslemKartNo;
        // a cheque line beside the saved cash line
        Insert("TBLCARIGIRISDETAY", {{"BASLIKID", kartNo}, {"ISLEM", 1}, {"TUTAR", 50.0}, {"SIRANO", 2}});
        print.CreateReportData();
        print.detayQ->Open();
        for (print.detayQ->First(); !print.detayQ->Eof(); print.detayQ->Next())
            kinds << print.detayQ->FieldByName(QStringLiteral("ISLEMADI")).AsString();
        print.baslikQ->Open();
        hasDepo = print.baslikQ->FindField(QStringLiteral("DEPO")) != nullptr;
        return int(QDialog::Accepted);
    });
    auto form = Open(ftCariGiris);
    form->AddCashLine();
    form->SetAmount(120);
    form->cmdPrintExecute();
    EXPECT_EQ(islem, 1);
    EXPECT_EQ(kartNo, form->FIslemNo);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLCARIGIRIS WHERE KARTNO = %1").arg(kartNo)), 1);
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("NAKİT"), QStringLiteral("ÇEK")}));
    EXPECT_FALSE(hasDepo);
}
