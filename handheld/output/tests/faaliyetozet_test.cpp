/*
 * Checks the totals that ReadFaaliyetOzeti sums from stored collections, payments, invoices and
 * expenses, and the bytes that CFaaliyetOzet sends to its port. The first test reads the totals
 * directly, while the other two press the dialog's OK button and look at what reached the
 * fixture's pty. Press ties the click to the capture and empties the buffer, so that one printout
 * is never mixed with the next.
 */
#include "raporfixture.h"

#include "handheld/core/menucommands.h"
#include "handheld/output/faaliyetozet.h"
#include "handheld/output/faaliyetozeti.h"
#include "handheld/output/outputmenu.h"
#include "handheld/output/reportcommands.h"

#include <QPushButton>

using namespace zd;

namespace {

class FaaliyetOzetTest : public RaporFixture {
protected:
    QByteArray Press(CFaaliyetOzet& dialog)
    {
        dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->click();
        const QByteArray bytes = Received();
        // Without this a second press would return the first summary again in front of its own.
        pty.ClearBytes();
        return bytes;
    }
};

TEST_F(FaaliyetOzetTest, EachKindOfCollectionCountsInItsBlock)
{
    AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
    const int normal = AddTahsilat({.modul = 1, .tutari = 100});
    AddOdeme("NAKIT", normal, 10);
    AddOdeme("CEK", normal, 20, 2); // as stored, without the rate
    AddOdeme("SENET", normal, 30);
    AddOdeme("VISA", normal, 40);
    AddOdeme("NAKIT", AddTahsilat({.modul = 2, .tutari = 5}), 5);
    AddOdeme("NAKIT", AddTahsilat({.modul = 3, .tutari = 7}), 7);
    for (int tipi : {0, 2, 4})
        AddFatura({.tipi = tipi, .tutari = 100.0 * (tipi + 1)});
    for (int tipi : {1, 3, 5})
        AddFatura({.tipi = tipi, .tutari = 1});
    AddFatura({.tipi = 11, .tutari = 60});
    AddHarcama(12.5);
    AddHarcama(2.5);
    const CFaaliyetOzeti ozet = ReadFaaliyetOzeti();
    // The four places are cash, cheque, note and card, in the order the payments were added above.
    EXPECT_EQ(ozet.normal, (std::array<double, 4>{10, 20, 30, 40}));
    EXPECT_EQ(ozet.evrak, (std::array<double, 4>{5, 0, 0, 0}));
    // Cash adds up over all three modules, 10 + 5 + 7 = 22, though the 7 is in neither block
    // above.
    EXPECT_EQ(ozet.toplam, (std::array<double, 4>{22, 20, 30, 40})) << "Modul 3 only among all collections";
    // Types 0, 2 and 4 give 100 + 300 + 500 = 900; the odd types give 1 each, so a type on the
    // wrong side changes both sums.
    EXPECT_DOUBLE_EQ(ozet.satis, 900);
    EXPECT_DOUBLE_EQ(ozet.alis, 3);
    EXPECT_DOUBLE_EQ(ozet.siparis, 60);
    EXPECT_DOUBLE_EQ(ozet.tahsilat, 112);
    EXPECT_DOUBLE_EQ(ozet.harcama, 15);
}

TEST_F(FaaliyetOzetTest, EveryTamamPrintsTheSummaryAndTheDialogStaysOpen)
{
    RegisterOutputMenuCommands();
    AddAyarlar(QStringLiteral("COM4"), QStringLiteral("Veli"));
    QByteArray first;
    QByteArray second;
    bool open = false;
    // The script runs while the menu command has the dialog open, so both presses and the closing
    // click must happen in here.
    sink.dialogScripts.append([&](QDialog& dialog) {
        auto& ozet = static_cast<CFaaliyetOzet&>(dialog);
        first = Press(ozet);
        second = Press(ozet);
        open = ozet.isVisible();
        ozet.Control<QPushButton>(CHandheldDialog::kIdCancel)->click();
        return ozet.result();
    });
    EXPECT_TRUE(RunMenuCommand(kCmdFaaliyetOzeti, nullptr));
    EXPECT_EQ(sink.dialogs, QStringList{"10048"});
    EXPECT_TRUE(open);
    ExpectGolden(first, QStringLiteral("faaliyet-ozeti.golden"));
    EXPECT_EQ(first.count("\r\n"), 2 + 45);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FaaliyetOzetTest, EmptiedPortPrintsNothing)
{
    CFaaliyetOzet dialog;
    dialog.show();
    // With the port field empty, OK neither writes, closes the dialog nor reports anything.
    dialog.Control<QLineEdit>(CPortEditDialog::kIdPort)->clear();
    EXPECT_TRUE(Press(dialog).isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(sink.messages.isEmpty()) << "no position errors of an unsized page";
}

} // namespace
