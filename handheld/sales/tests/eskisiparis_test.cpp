/*
 * Fills a local database with three past orders of two customers who share one title, then opens
 * the order list and the detail dialog on top of it and compares the rows and labels they show.
 * Orders are picked by the customer's key, so the shared title proves that the title plays no
 * part. A modal dialog blocks the click that opens it, so its checks are queued in the fixture's
 * sink beforehand and run while it is up. The last test reaches the same list through the document
 * dialog's button.
 */
#include "salesfixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/settings.h"
#include "handheld/sales/eskisiparisdialog.h"
#include "handheld/sales/eskisiparisler.h"
#include "handheld/sales/faturadialog.h"
#include "testsupport/screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

class EskiSiparisTest : public SalesFixture {
protected:
    // The base set-up comes first because the inserts below need its database and its customer
    // 501.
    void SetUp() override
    {
        SalesFixture::SetUp();
        // A second customer of the same title, off the route.
        ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (2, '502', 'Ayşe Market')"));
        // The sign of the fourth argument decides the kind shown: -5 is listed as "Verilen Sip.",
        // while 0 and 7 are both listed as "Alınan Sip".
        AddSiparis(1, "S-1", 501, -5, 150.5);
        AddSiparis(2, "S-2", 501, 0, 20);
        AddSiparis(3, "S-3", 502, 7, 99);
        ExecLocalSQL(QStringLiteral("Insert Into EskiSiparisSatir (ID, SiparisID, StokNo, Fiati, Miktari) Values "
                                    "(1, 1, 900, 12.5, 4), (2, 1, 777, 3, 2), (3, 3, 900, 1, 1)"));
    }
    void TearDown() override
    {
        // Hooks and menu steps are shared by the whole process, so one left set would leak into
        // the next test.
        FaturaDialogHooks() = {};
        MenuFlowSteps() = {};
        SalesFixture::TearDown();
    }
    static void AddSiparis(int id, const char* no, int musteri, int siparisId, double tutari)
    {
        ExecLocalSQL(QStringLiteral("Insert Into EskiSiparis (ID, SiparisNo, MusteriID, Tarih, Tutari, SIPARISID) "
                                    "Values (?, ?, ?, '01.05.2014', ?, ?)"),
                     {id, QString::fromLatin1(no), musteri, tutari, siparisId});
    }
    static QStringList Rows(const CListeKontrol& liste) { return ListeSatirlari(liste); }
    static std::unique_ptr<CEskiSiparisler> Open(const char* dbind)
    {
        // The key is set before the dialog is shown, as the tests read the list right after this
        // without another call to fill it.
        auto dialog = std::make_unique<CEskiSiparisler>();
        dialog->SetMusteri(QString::fromLatin1(dbind), QStringLiteral("Ayşe Market"));
        dialog->show();
        return dialog;
    }
    static QStringList Header(const CEskiSiparisDetay& detay)
    {
        QStringList texts;
        for (int id : {CEskiSiparisDetay::kIdMusteri, CEskiSiparisDetay::kIdSiparisNo, CEskiSiparisDetay::kIdTarih,
                       CEskiSiparisDetay::kIdTutari})
            texts.append(detay.Control<QLabel>(id)->text());
        return texts;
    }
};

TEST_F(EskiSiparisTest, ACustomerSeesOnlyItsOwnOrdersByKind)
{
    auto dialog = Open("501");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Eski Siparişler"));
    EXPECT_EQ(dialog->Control<QLabel>(CEskiSiparisler::kIdUnvan)->text(), QStringLiteral("Ayşe Market"));
    EXPECT_EQ(Rows(*dialog->Liste()), (QStringList{QStringLiteral("Verilen Sip.|01.05.2014|S-1|150.5"),
                                                   QStringLiteral("Alınan Sip|01.05.2014|S-2|20")}));
    // Item data holds the order's ID: row 1 is S-2, inserted with ID 2.
    EXPECT_EQ(dialog->Liste()->GetItemData(1), 2);
    EXPECT_EQ(dialog->Liste()->Store().ColumnAt(3).alignment, CKolonHizasi::Right);
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("eski-siparisler")).isEmpty());

    EXPECT_EQ(Rows(*Open("502")->Liste()), QStringList{QStringLiteral("Alınan Sip|01.05.2014|S-3|99")});
    EXPECT_EQ(Open("777")->Liste()->GetItemCount(), 0);
    // Pasted into a quoted SQL literal this key would match all orders. An empty result shows that
    // it is compared as plain text.
    EXPECT_TRUE(ReadEskiSiparisler(QStringLiteral("501' Or '1' = '1")).isEmpty());
}

TEST_F(EskiSiparisTest, DetayShowsTheSelectedOrderWithItsLines)
{
    auto dialog = Open("501");
    dialog->OnDetay();
    EXPECT_TRUE(sink.dialogs.isEmpty()) << "nothing is selected";

    QStringList header;
    QStringList lines;
    // Values are copied out while the dialog is up, because the references into it must not be
    // used once the click has returned.
    sink.dialogScripts.append([&](QDialog& shown) {
        auto& detay = static_cast<CEskiSiparisDetay&>(shown);
        header = Header(detay);
        lines = Rows(*detay.Liste());
        EXPECT_EQ(detay.windowTitle(), QStringLiteral("Eski Sipariş Detayları"));
        EXPECT_FALSE(SaveScreenshot(detay, QStringLiteral("eski-siparis-detay")).isEmpty());
        return QDialog::Accepted;
    });
    // Selection has to precede the click: the earlier call to OnDetay without one opened nothing.
    dialog->Liste()->SetRowStates(0, kRowSelected | kRowFocused);
    QTest::mouseClick(dialog->Control<QPushButton>(CEskiSiparisler::kIdDetay), Qt::LeftButton);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10057")});
    EXPECT_EQ(header, (QStringList{QStringLiteral("Ayşe Market"), QStringLiteral("S-1"), QStringLiteral("01.05.2014"),
                                   QStringLiteral("150.5")}));
    // Product 777 is not in the full stock list.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("S1|Çay|12.5|4"), QStringLiteral("||3|2")}));
}

TEST_F(EskiSiparisTest, AnOrderWithoutARowLeavesTheHeaderAsItIs)
{
    // No order has ID 42, so the four labels keep their initial text "Static" and the list stays
    // empty.
    CEskiSiparisDetay detay(42);
    detay.show();
    EXPECT_EQ(Header(detay), QStringList(4, QStringLiteral("Static")));
    EXPECT_EQ(detay.Liste()->GetItemCount(), 0);
    EXPECT_FALSE(ReadEskiSiparisDetayi(42).bulundu);
}

// "Siparişler" opens the orders of the document's customer by its key.
TEST_F(EskiSiparisTest, TheDocumentsOrdersButtonOpensTheCustomersOrders)
{
    // Level and settings row are both needed: the button is disabled at level 0, and the
    // document's set-up stops early without a row in AYARLAR.
    ProgramSettings().ModulSeviyesi = 4;
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ILKFATNO, SILME, MUSTERIDOLDUR) Values (0, 7, 1)"));
    RootKaydi root;
    // This is the customer's local row ID, not the key 501 under which the orders are stored; the
    // dialog has to translate one into the other.
    root.CariID = 1;
    root.Unvani = QStringLiteral("Ayşe Market");
    CFaturaDialog fatura;
    fatura.SetRootKaydi(root);
    fatura.show();
    QPushButton* siparisler = fatura.Control<QPushButton>(CFaturaDialog::kIdSiparisler);
    ASSERT_TRUE(siparisler->isEnabled());
    QStringList rows;
    QString unvan;
    sink.dialogScripts.append([&](QDialog& shown) {
        rows = Rows(*static_cast<CEskiSiparisler&>(shown).Liste());
        unvan = shown.findChild<QLabel*>(QString::number(CEskiSiparisler::kIdUnvan))->text();
        return QDialog::Accepted;
    });
    QTest::mouseClick(siparisler, Qt::LeftButton);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10056")});
    EXPECT_EQ(unvan, QStringLiteral("Ayşe Market"));
    // Matching by title would give three rows, S-3 of customer 502 among them.
    EXPECT_EQ(rows.size(), 2) << "not the other customer's order of the same title";
}

} // namespace
