/*
 * Drives CZimmetEvraklariDialog against Zimmet rows put straight into the local database. Rows go
 * in first, because the dialog is opened on customer 501 afterwards and its list is then read
 * back. A scripted message sink stands in for the user: it records message texts and runs a script
 * in place of a dialog shown by the menu step.
 */
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/scriptedmessagesink.h"
#include "handheld/sales/salesmenucommands.h"
#include "handheld/sales/zimmetevraklaridialog.h"
#include "salesfixture.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

class ZimmetEvraklariTest : public SalesFixture {
protected:
    static void AddZimmet(int id, const char* evrakTipi, const char* tutar, const char* kalan, const char* tahsilat,
                          const char* firmaAdi = "Ayşe Market")
    {
        // The type and the three amounts go into the SQL as bare text, so a test can pass NULL as
        // well as a number; the id and the company name are bound as values.
        ExecLocalSQL(QStringLiteral("Insert Into Zimmet (ID, EVRAKTIPI, TUTAR, KALAN, TAHSILAT, FIRMAIND, FIRMAADI, "
                                    "KESIDEEDEN, VADE) Values (?, %1, %2, %3, %4, 501, ?, 'Ali Veli', '01-06-2014')")
                         .arg(QLatin1String(evrakTipi), QLatin1String(tutar), QLatin1String(kalan),
                              QLatin1String(tahsilat)),
                     {id, QString::fromUtf8(firmaAdi)});
    }
    static std::unique_ptr<CZimmetEvraklariDialog> Open()
    {
        auto dialog = std::make_unique<CZimmetEvraklariDialog>(QStringLiteral("501"));
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // A window that does not become active in time marks the test as failed but does not stop
        // it, and the dialog is still returned to its owner.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }
};

TEST_F(ZimmetEvraklariTest, ListsTheOpenDocumentsWithWhatIsStillOpen)
{
    // What is open is KALAN less TAHSILAT: 500 - 200 = 300 for document 1, 600 - 600 = 0 for
    // document 2 and 600 - 100 = 500 for document 3.
    AddZimmet(1, "2", "900", "500", "200", "  ");
    AddZimmet(2, "2", "600", "600", "600");
    AddZimmet(3, "NULL", "1000", "600", "100", " Ayşe Market ");
    auto dialog = Open();
    CListeKontrol* liste = dialog->Liste();
    ASSERT_EQ(liste->GetItemCount(), 2) << "a fully collected document is not listed";
    const QStringList first{QStringLiteral("Çek"), QStringLiteral("01-06-2014"), QStringLiteral("    900.00"),
                            QStringLiteral("    600.00"), QStringLiteral("    300.00"), QStringLiteral("Keşideci: Ali Veli")};
    for (int column = 0; column < first.size(); ++column)
        EXPECT_EQ(liste->GetItemText(0, column), first[column]) << column;
    // Row 1 is document 3, whose NULL type shows as Senet. Its settled part is 1000 - 500 = 500,
    // while document 1 above has 900 - 300 = 600.
    EXPECT_EQ(liste->GetItemText(1, 0), QStringLiteral("Senet"));
    EXPECT_EQ(liste->GetItemText(1, 3), QStringLiteral("    500.00"));
    EXPECT_EQ(liste->GetItemText(1, 4), QStringLiteral("    500.00"));
    EXPECT_EQ(liste->GetItemData(1), 3);
    // The total adds the open amounts of the listed rows, 300 + 500.
    EXPECT_EQ(dialog->Control<QLabel>(CZimmetEvraklariDialog::kIdToplam)->text(), QStringLiteral("Evrak Toplamı: 800.00"));
    EXPECT_EQ(dialog->Control<QLabel>(CZimmetEvraklariDialog::kIdFirma)->text(), QStringLiteral("Ayşe Market"));
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("zimmetevraklari")).isEmpty());
}

TEST_F(ZimmetEvraklariTest, TamamNeedsADocument)
{
    AddZimmet(1, "2", "900", "500", "200");
    CScriptedMessageSink sink;
    auto dialog = Open();
    dialog->accept();
    // The sink has to exist before accept(), as it takes the message text that the check compares.
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Evrak Seçilmedi")});
    EXPECT_TRUE(dialog->isVisible());
    dialog->Liste()->SetRowStates(0, kRowSelected);
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->EvrakID(), 1);
}

TEST_F(ZimmetEvraklariTest, TheMenuStepGivesTheChosenDocument)
{
    AddZimmet(7, "2", "900", "500", "200");
    RegisterSalesMenuCommands();
    CScriptedMessageSink sink;
    sink.dialogScripts.append([](QDialog& dialog) {
        auto& zimmet = static_cast<CZimmetEvraklariDialog&>(dialog);
        zimmet.Liste()->SetRowStates(0, kRowSelected);
        zimmet.accept();
        return zimmet.result();
    });
    // Starts at a value no row has, so the check on 7 shows that the step wrote the id.
    int evrakId = -1;
    ASSERT_TRUE(MenuFlowSteps().zimmetEvraklari(QStringLiteral("501"), evrakId));
    EXPECT_EQ(evrakId, 7);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10034")});
}

} // namespace
