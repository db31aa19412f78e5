/*
 * Checks the window that adds a single stock card, starting from a scanned barcode. On opening it
 * looks the barcode up in a separate product catalogue and, if it is found, asks whether to take
 * over the details. OK then checks the lengths and writes a card and its one unit, each pointing
 * at the other. The tests drive this through Dialog or through the ShowYeniStok hook, and queue
 * presenter answers before the window opens, because the question comes at that moment. The last
 * test compares the SQL Server batch text for a filled TYeniStok.
 */
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "masterdata/stock/yenistok.h"
#include "masterdata/stock/yenistokkayit.h"
#include "masterdata/stock/zddm.h"
#include "platform/text/clock.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Adds to the stock fixture a catalogue holding one product and two KDV departments with rates 1
// and 20.
class YeniStokTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        catalogue = std::make_unique<TzdDM>();
        catalogue->conn().Execute("INSERT INTO TBLSTOKLAR VALUES('KAT1', 'Katalog Çayı', '8690001', 'PAKET', 18, "
                                  "42.5, 'Gıda', 'İçecek')");
        Insert("TBLYAZARKASAKDVDEPARTMANLAR", {{"ADI", "Gıda"}, {"KDV", 1}});
        Insert("TBLYAZARKASAKDVDEPARTMANLAR", {{"ADI", "Genel"}, {"KDV", 20}});
    }
    void TearDown() override
    {
        // The catalogue is made after the base fixture and so goes before it.
        catalogue.reset();
        StockTest::TearDown();
    }
    std::unique_ptr<TyeniStokFrm> Dialog(const QString& barkod)
    {
        auto dialog = std::make_unique<TyeniStokFrm>(main.get());
        // The barcode has to be set before show, since opening the window is what uses it. The
        // event loop then runs once so that queued work is finished before a test looks at the
        // fields.
        dialog->FBarkod = barkod;
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }
    // Gives the first row keyed by column name, or an empty map when nothing matches; a missing
    // row then shows up as failed comparisons on default values.
    QVariantMap Row(const QString& sql)
    {
        const ResultSet result = Conn().Fetch(sql);
        QVariantMap row;
        if (!result.rows.empty())
            for (int i = 0; i < result.columns.size(); ++i)
                row.insert(result.columns[i].name, result.rows.front().value(i));
        return row;
    }

    std::unique_ptr<TzdDM> catalogue;
};

TEST_F(YeniStokTest, AnUnknownBarcodeStartsTheCardAndOkWritesItWithItsOneUnit)
{
    // A fixed clock makes the stored KAYITTARIHI comparable to the second.
    Clock::SetFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    auto dialog = Dialog("8690999");
    EXPECT_EQ(dialog->windowTitle(), "Stok Ekle");
    // A barcode missing from the catalogue raises no question; it simply becomes both code and
    // barcode.
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_EQ(dialog->stokKodu->text(), "8690999");
    EXPECT_EQ(dialog->Barkod->text(), "8690999");
    EXPECT_EQ(dialog->cinsi->text(), "");
    EXPECT_EQ(dialog->KDV->value(), 8);
    EXPECT_TRUE(dialog->KDVDCB->isChecked());
    EXPECT_EQ(dialog->Fiyat1->value(), 0);
    EXPECT_EQ(dialog->birimAdi->text(), "ADET");
    EXPECT_EQ(dialog->kdvLB->count(), 2);
    EXPECT_EQ(dialog->kdvLB->currentIndex(), -1);
    // Sixty characters against a limit of 50: the name is cut on saving, not refused. A letter of
    // two UTF-8 bytes shows that characters are counted, not bytes.
    dialog->cinsi->setText(QString(60, QChar(u'ç')));
    dialog->kdvLB->setCurrentIndex(1);
    // Setting the index in code does not make Qt send activated, so the user's choice has to be
    // imitated by hand.
    emit dialog->kdvLB->activated(1);
    EXPECT_EQ(dialog->KDV->value(), 20);
    dialog->Fiyat1->setValue(12.75);
    SaveScreenshot(*dialog, "yenistok");
    dialog->okButton->click();
    ASSERT_EQ(dialog->result(), int(QDialog::Accepted)) << (presenter.Shown().isEmpty() ? "" : presenter.Last().text.toStdString());

    const QVariantMap card = Row("SELECT * FROM TBLSTOKLAR");
    const QVariantMap unit = Row("SELECT * FROM TBLBIRIMLEREX");
    EXPECT_EQ(card["STOKKODU"].toString(), "8690999");
    EXPECT_EQ(card["CINSI"].toString(), QString(50, QChar(u'ç')));
    EXPECT_EQ(card["KDV"].toInt(), 20);
    EXPECT_EQ(card["KDVDAHIL"].toInt(), 1);
    // The second department gives the rate 20 and is stored as group 2.
    EXPECT_EQ(card["KDVGRUBU"].toInt(), 2);
    // Card and unit refer to each other: ANABIRIM holds the unit's number and STOKID the card's.
    EXPECT_EQ(card["ANABIRIM"].toInt(), unit["KARTNO"].toInt());
    EXPECT_EQ(unit["STOKID"].toInt(), card["KARTNO"].toInt());
    EXPECT_EQ(card["KAYITTARIHI"].toString(), "2024-03-05 10:20:30");
    EXPECT_EQ(card["DELETED"].toInt(), 0);
    EXPECT_EQ(unit["BARKOD"].toString(), "8690999");
    EXPECT_EQ(unit["BIRIMADI"].toString(), "ADET");
    EXPECT_DOUBLE_EQ(unit["CARPAN"].toDouble(), 1);
    EXPECT_DOUBLE_EQ(unit["SATISFIYATI1"].toDouble(), 12.75);
    EXPECT_EQ(unit["SATISFIYATIPB1"].toInt(), 0);
}

TEST_F(YeniStokTest, TheCatalogueFillsTheCardOnYesAndOnlyCodeAndBarcodeOnNo)
{
    // Answer 1 is No and 0 is Yes. Each is used up by the next window, so it has to be queued
    // before that window is made.
    presenter.QueueAnswer(1);
    auto refused = Dialog("8690001");
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, "Bilgi");
    EXPECT_EQ(presenter.Last().text, "Bu Ürün Veri Tabanımızda\r\n\r\nKatalog Çayı\r\n\r\nOlarak Bulundu\r\n\r\n"
                                     "Eğer Doğru Ürün İse Otomatik Bilgiler Eklensin mi?\r\n\r\n \n\r");
    EXPECT_EQ(refused->stokKodu->text(), "8690001");
    EXPECT_EQ(refused->Barkod->text(), "8690001");
    EXPECT_EQ(refused->cinsi->text(), "");
    EXPECT_EQ(refused->birimAdi->text(), "ADET");
    // After a No the usual starting values remain, such as 8 here where the catalogue has 18.
    EXPECT_EQ(refused->KDV->value(), 8);

    presenter.QueueAnswer(0);
    auto taken = Dialog("8690001");
    // On Yes the catalogue's own code replaces the barcode that would otherwise serve as the code.
    EXPECT_EQ(taken->stokKodu->text(), "KAT1");
    EXPECT_EQ(taken->cinsi->text(), "Katalog Çayı");
    EXPECT_EQ(taken->grup->text(), "Gıda");
    EXPECT_EQ(taken->AltGrup->text(), "İçecek");
    EXPECT_EQ(taken->birimAdi->text(), "PAKET");
    EXPECT_EQ(taken->KDV->value(), 18);
    EXPECT_DOUBLE_EQ(taken->Fiyat1->value(), 42.5);
}

TEST_F(YeniStokTest, AdditionsInARowTakeConsecutiveNumbersAroundReservations)
{
    // Cards reach 4 and their reservation 6, so the next are 7 and 8. Units reach 40 and their
    // reservation 41, so the next are 42 and 43. The second addition has to count the first one's
    // stored rows, which by then exceed the reservations.
    AddStok(4, "S4", 40);
    Insert("IDRESERV", {{"MODULID", 2}, {"KARTNO", 6}});
    Insert("IDRESERV", {{"MODULID", 8}, {"KARTNO", 41}});
    int opened = 0;
    presenter.OnDialog("yeniStokFrm", [&](QDialog& dialog) {
        auto& form = static_cast<TyeniStokFrm&>(dialog);
        // The handler has to show the form itself, so that the barcode is in the fields before OK
        // is triggered.
        form.show();
        ++opened;
        form.cinsi->setText("Yeni " + form.FBarkod);
        form.cmdOK->trigger();
        return form.result();
    });
    ASSERT_TRUE(OperationHooks().ShowYeniStok);
    EXPECT_TRUE(OperationHooks().ShowYeniStok("111"));
    EXPECT_TRUE(OperationHooks().ShowYeniStok("222"));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(Column("SELECT KARTNO || '/' || ANABIRIM FROM TBLSTOKLAR WHERE STOKKODU IN ('111', '222') ORDER BY KARTNO"),
              (QStringList{"7/42", "8/43"}));
    EXPECT_EQ(Column("SELECT STOKID FROM TBLBIRIMLEREX WHERE BARKOD IN ('111', '222') ORDER BY KARTNO"),
              (QStringList{"7", "8"}));
}

TEST_F(YeniStokTest, TooLongAValueIsRefusedBeforeAnythingIsWritten)
{
    // Names the edit by its object name, with a length over its limit and the exact message
    // expected.
    struct Case {
        const char* control;
        int length;
        QString text;
    };
    // The four cases after the code go just one character over, which pins each limit exactly. The
    // name has no case, as it is cut instead.
    for (const Case& c : QList<Case>{{"stokKodu", 60, "Stok Kodu en fazla 50 karakter olabilir.\r\n\r\nLütfen kontrol edin"},
                                     {"grup", 51, "Grup Adı en fazla 50 karakter olabilir.\r\n\r\nLütfen kontrol edin"},
                                     {"AltGrup", 33, "Alt Grup Adı en fazla 32 karakter olabilir.\r\n\r\nLütfen kontrol edin"},
                                     {"Barkod", 41, "Barkod en fazla 40 karakter olabilir.\r\n\r\nLütfen kontrol edin"},
                                     {"birimAdi", 17, "Birim Adı en fazla 16 karakter olabilir.\r\n\r\nLütfen kontrol edin"}}) {
        SCOPED_TRACE(c.control);
        // A fresh window for each case keeps one overlong value from hiding the next.
        auto dialog = Dialog("123");
        dialog->findChild<QLineEdit*>(QLatin1String(c.control))->setText(QString(c.length, 'A'));
        dialog->cmdOK->trigger();
        EXPECT_NE(dialog->result(), int(QDialog::Accepted));
        EXPECT_EQ(presenter.Last().remark, "Hatalı Giriş");
        EXPECT_EQ(presenter.Last().text, c.text);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
    }
}

TEST_F(YeniStokTest, AFailingUnitInsertLeavesNoCardAndKeepsTheInput)
{
    // The card is valid and only its unit fails, so an empty TBLSTOKLAR shows that the two are
    // stored as one step.
    FailInsertsInto("TBLBIRIMLEREX");
    auto dialog = Dialog("555");
    dialog->cinsi->setText("Kalsın");
    dialog->cmdOK->trigger();
    EXPECT_NE(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(presenter.Last().remark, "Stok Kaydedilemedi");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->cinsi->text(), "Kalsın");
}

TEST_F(YeniStokTest, TheMainWindowMakesTheCatalogueThroughItsHook)
{
    // The fixture's catalogue goes first, so that Current can only be the one the hook makes.
    catalogue.reset();
    ASSERT_TRUE(MainHooks().createProductDM);
    std::unique_ptr<QObject> made = MainHooks().createProductDM(*main->DataMod());
    ASSERT_NE(qobject_cast<TzdDM*>(made.get()), nullptr);
    EXPECT_EQ(TzdDM::Current(), made.get());
    made.reset();
    // Destroying the module must also clear Current, or later look-ups would use a dead object.
    EXPECT_EQ(TzdDM::Current(), nullptr);
}

TEST(YeniStokBatchTest, SqlServerBatchNumbersAroundReservationsAndCutsTheName)
{
    TYeniStok stok;
    stok.StokKodu = "K'1";
    stok.Cinsi = "Çay";
    stok.Barkod = "869";
    stok.Grup = "G";
    stok.AltGrup = "A";
    stok.BirimAdi = "ADET";
    // The fraction is dropped, not rounded: 18.7 goes into the text as 18.
    stok.KDV = 18.7;
    stok.KDVDahil = true;
    stok.Fiyat1 = 1.5;
    stok.KDVDepartmani = 3;
    // Values stand in the text itself, so the quote in K'1 is doubled. Both numbers are drawn
    // before the first insert, which lets the card carry its ANABIRIM at once without a later
    // update. The price is written with four decimals, 1.5 as 1.5000.
    EXPECT_EQ(YeniStokBatchText(stok).toStdString(),
              "Declare @SK Int, @BK Int\r\n"
              "SELECT @SK = MAX(K) + 1 FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WITH(UPDLOCK, HOLDLOCK) "
              "WHERE MODULID = 2 UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLSTOKLAR WITH(UPDLOCK, HOLDLOCK)) AS A\r\n"
              "SELECT @BK = MAX(K) + 1 FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WITH(UPDLOCK, HOLDLOCK) "
              "WHERE MODULID = 8 UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLBIRIMLEREX WITH(UPDLOCK, HOLDLOCK)) AS A\r\n"
              "INSERT INTO TBLSTOKLAR(    CINSI,STOKKODU,KOD1,KOD2,KOD3,KOD4,KOD5,KDV,KDVDAHIL,ANABIRIM,    "
              "KARTNO,ALTSEVIYE,USTSEVIYE,GIREN,CIKAN,ISTIHBARAT,KAYITTARIHI,DELETED,    "
              "RESIM,STOKTIPI,SATF1DTARIH,SATF2DTARIH,SATF3DTARIH,SATF4DTARIH,    "
              "ETKENMADDE,TEDARIKCI,MALIYET,GRUPADI,ISLEMUYARISI,UYARIACIKLAMA, KDVGRUBU)  SELECT "
              "CONVERT(NVARCHAR(50), 'Çay'),'K''1','','','','','',18,1,@BK,@SK,0, 0,0, 0, NULL,GETDATE(),0, NULL,0,"
              "GETDATE(),GETDATE(),GETDATE(),GETDATE(),'G',0,0,'A','','', 3\r\n"
              "INSERT INTO TBLBIRIMLEREX(   KARTNO,STOKID,KAYITTARIHI,   BARKOD,BIRIMADI,CARPAN,EN,BOY,YUKSEKLIK,   "
              "SATISFIYATI1,SATISFIYATI2,SATISFIYATI3,   SATISFIYATIPB1,SATISFIYATIPB2,SATISFIYATIPB3,   "
              "ALISFIYATI1,ALISFIYATI2,ALISFIYATI3,ALISFIYATI4,   ALISFIYATIPB1,ALISFIYATIPB2,ALISFIYATIPB3,ALISFIYATIPB4)  "
              "SELECT @BK, @SK, GETDATE(),'869','ADET', 1, 0, 0, 0, 1.5000, 0, 0,0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0");
}

}  // namespace
