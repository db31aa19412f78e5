#include "raporfixture.h"

#include "handheld/core/menucommands.h"
#include "handheld/output/faaliyetdialog.h"
#include "handheld/output/faaliyetyazdirdialog.h"
#include "handheld/output/outputmenu.h"
#include "handheld/output/reportcommands.h"
#include "handheld/output/tarihsecdialog.h"
#include "handheld/output/urunsatisraporu.h"
#include "testsupport/screenshot.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using namespace zd;

namespace {

const CTarihAraligi kGun{QDate(2014, 5, 15), QDate(2014, 5, 15)};

// Ahmet and Mehmet on the route; an order's customer in the full list only.
class FaaliyetTest : public RaporFixture {
protected:
    void SetUp() override
    {
        RaporFixture::SetUp();
        AddMusteri("Musteri", 1, QStringLiteral("Ahmet"));
        AddMusteri("Musteri", 2, QStringLiteral("Mehmet"));
        AddMusteri("TumMusteriler", 5, QStringLiteral("Sipariş Veren"));
    }

    // Customer, date and the amount in the column of its kind among the six.
    static QStringList Row(const QString& musteri, const QString& tarih, int kolon = -1, const QString& tutar = {})
    {
        QStringList row{musteri, tarih};
        row.append(QStringList(6, QString()));
        if (kolon >= 0)
            row[2 + kolon] = tutar;
        return row;
    }

    QByteArray PrintOnce(CFaaliyetYazdirDialog& dialog)
    {
        dialog.Control<QPushButton>(CFaaliyetYazdirDialog::kIdYazdir)->click();
        const QByteArray bytes = Received();
        pty.ClearBytes();
        return bytes;
    }
};

TEST_F(FaaliyetTest, DateDialogProposesNowAndHandsBackThePickedDates)
{
    CTarihSecDialog dialog;
    dialog.show();
    auto* ilk = dialog.Control<QDateEdit>(CTarihSecDialog::kIdIlkTarih);
    auto* son = dialog.Control<QDateEdit>(CTarihSecDialog::kIdSonTarih);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tarihleri Seçin"));
    EXPECT_EQ(ilk->date(), QDate(2014, 5, 15));
    EXPECT_EQ(son->date(), QDate(2014, 5, 15));
    EXPECT_EQ(dialog.IlkTarih(), QDateTime(QDate(2014, 5, 15), QTime(9, 5))) << "now, before the salesman picks";
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdCancel)->text(), QStringLiteral("İptal"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("tarih-sec")).isEmpty());
    ilk->setDate(QDate(2014, 5, 1));
    dialog.accept();
    EXPECT_EQ(dialog.IlkTarih(), QDateTime(QDate(2014, 5, 1), QTime(9, 5)));
    EXPECT_EQ(dialog.SonTarih(), QDateTime(QDate(2014, 5, 15), QTime(9, 5)));
}

TEST_F(FaaliyetTest, RangeTakesWholeDaysAndNoTextThatIsNotADate)
{
    const CTarihAraligi aralik = CTarihAraligi::Gunler(QDateTime(QDate(2014, 3, 5), QTime(14, 30)),
                                                       QDateTime(QDate(2014, 3, 5), QTime(9, 0)));
    struct Case {
        const char* tarih;
        bool inside;
    } const cases[] = {{"05-03-2014", true},          {"05.03.2014 23:59:59", true}, {"04-03-2014", false},
                       {"06-03-2014", false},         {"", false},                   {"5 Mart 2014", false},
                       {"31-02-2014", false}};
    for (const Case& c : cases)
        EXPECT_EQ(aralik.IsInRange(QString::fromUtf8(c.tarih)), c.inside) << c.tarih;
}

TEST_F(FaaliyetTest, DailyActivitiesShowEachAmountUnderItsKind)
{
    AddFatura({.tipi = 2, .tutari = 120});
    AddFatura({.tipi = 0, .tutari = 99.5});
    AddFatura({.musteriId = 2, .tipi = 3, .tutari = 10});
    AddFatura({.tipi = 1, .tutari = 7});
    AddFatura({.tipi = 4, .tutari = 40});
    AddFatura({.tipi = 0, .tarih = QStringLiteral("16-05-2014"), .tutari = 5});
    AddFatura({.tipi = 0, .tarih = QStringLiteral("bugün"), .tutari = 5});
    AddFatura({.musteriId = 5, .tipi = 11, .tutari = 300});
    AddTahsilat({.tutari = 30});
    AddTahsilat({.musteriId = 99, .tutari = 30}); // the customer is missing from the route
    CFaaliyetDialog dialog(QDateTime(QDate(2014, 5, 15), QTime(14, 30)), QDateTime(QDate(2014, 5, 15), QTime(9, 0)));
    dialog.show();
    const QString gun = QStringLiteral("15-05-2014");
    const QList<QStringList> expected{Row("Ahmet", gun, 3, "120.00"), Row("Ahmet", gun, 0, "99.50"),
                                      Row("Mehmet", gun, 1, "10.00"), Row("Ahmet", gun, 2, "7.00"),
                                      Row("Ahmet", gun),              Row("Sipariş Veren", gun, 4, "300.00"),
                                      Row("Ahmet", gun, 5, "30.00")};
    ASSERT_EQ(dialog.Liste()->GetItemCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row)
        EXPECT_EQ(Cells(dialog.Liste(), row), expected[row]) << row;
    const QStringList captions{"Müşteri", "Tarih", "Satış F.", "Alış F.", "İade F.", "Stok Ç.", "Sipariş", "Tahsilat"};
    ASSERT_EQ(dialog.Liste()->Store().ColumnCount(), 8);
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(dialog.Liste()->Store().ColumnAt(column).caption, captions[column]);
        EXPECT_EQ(dialog.Liste()->Store().ColumnAt(column).width, column == 0 ? 100 : 90);
    }
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Günlük Faaliyetler"));
    EXPECT_EQ(dialog.Control<QLabel>(CFaaliyetDialog::kIdStatic)->text(), QStringLiteral("Static"));
    EXPECT_EQ(dialog.Control<QPushButton>(CFaaliyetDialog::kIdYazdir)->text(), QStringLiteral("Yazdır"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Kapat"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("gunluk-faaliyetler")).isEmpty());
}

TEST_F(FaaliyetTest, MenuAsksForTheDatesThenListsThemAndPrintsTheSameDays)
{
    RegisterOutputMenuCommands();
    AddFatura({.tipi = 0, .tutari = 10, .islemZamani = QStringLiteral("14.05.2014 18:00:00")});
    AddFatura({.tipi = 0, .tarih = QStringLiteral("14-05-2014"), .tutari = 20,
               .islemZamani = QStringLiteral("15.05.2014 08:00:00")});
    sink.dialogScripts.append([](QDialog& dialog) {
        dialog.findChild<QDateEdit*>(QString::number(CTarihSecDialog::kIdIlkTarih))->setDate(QDate(2014, 5, 14));
        dialog.findChild<QDateEdit*>(QString::number(CTarihSecDialog::kIdSonTarih))->setDate(QDate(2014, 5, 14));
        dialog.accept();
        return dialog.result();
    });
    int listed = -1;
    sink.dialogScripts.append([&listed](QDialog& dialog) {
        auto& faaliyetler = static_cast<CFaaliyetDialog&>(dialog);
        listed = faaliyetler.Liste()->GetItemCount();
        faaliyetler.Yazdir();
        return int(QDialog::Accepted);
    });
    QByteArray printed;
    sink.dialogScripts.append([this, &printed](QDialog& dialog) {
        static_cast<CFaaliyetYazdirDialog&>(dialog).Yazdir();
        printed = Received();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(RunMenuCommand(kCmdGunlukFaaliyetler, nullptr));
    EXPECT_EQ(sink.dialogs, (QStringList{"10036", "10032", "10033"}));
    EXPECT_EQ(listed, 1) << "the document dated the 14th";
    EXPECT_TRUE(printed.contains("Ahmet     14.05.201410\r\n")) << "the print goes by the time of entry";
    EXPECT_FALSE(printed.contains("15.05.201420"));

    sink.dialogs.clear();
    EXPECT_TRUE(RunMenuCommand(kCmdGunlukFaaliyetler, nullptr)); // no script left: the dates are cancelled
    EXPECT_EQ(sink.dialogs, QStringList{"10036"});
}

TEST_F(FaaliyetTest, EveryReportCommandOpensItsDialog)
{
    RegisterOutputMenuCommands();
    struct Case {
        int command;
        const char* dialog;
    } const cases[] = {{kCmdGunlukFaaliyetler, "10036"},  {kCmdDetayliSatisRaporu, "10039"},
                       {kCmdTahsilatRaporu, "10047"},     {kCmdPlasiyerRaporu, "10050"},
                       {kCmdTolkPlasiyerRaporu, "10053"}, {kCmdFaaliyetOzeti, "10048"},
                       {kCmdUrunIadeRaporu, "10304"}};
    for (const Case& c : cases) {
        sink.dialogs.clear();
        EXPECT_TRUE(RunMenuCommand(c.command, nullptr));
        EXPECT_EQ(sink.dialogs, QStringList{c.dialog}) << c.command;
    }
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(FaaliyetTest, PrintWithoutSettingsProposesCom4AndAnUnknownSalesman)
{
    CFaaliyetYazdirDialog dialog(kGun);
    dialog.show();
    EXPECT_EQ(dialog.Control<QLineEdit>(CFaaliyetYazdirDialog::kIdPort)->text(), QStringLiteral("COM4"));
    EXPECT_EQ(dialog.Personel(), QStringLiteral("Bilinmiyor"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Faaliyet Yazdır"));
    EXPECT_EQ(dialog.Control<QPushButton>(CFaaliyetYazdirDialog::kIdYazdir)->text(), QStringLiteral("Yazdır"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Kapat"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("faaliyet-yazdir")).isEmpty());
    EXPECT_TRUE(PrintOnce(dialog).startsWith("Personel: Bilinmiyor                     Tarih: 15.05.2014 09:05:00\r\n\r\n"));
    EXPECT_TRUE(sink.messages.isEmpty()) << "this print shows no completion message";
}

TEST_F(FaaliyetTest, SettingsRowGivesPortAndSalesmanWithCom4ForANullPort)
{
    AddAyarlar(QVariant(), QStringLiteral("Veli"));
    CFaaliyetYazdirDialog dialog(kGun);
    dialog.show();
    EXPECT_EQ(dialog.Control<QLineEdit>(CFaaliyetYazdirDialog::kIdPort)->text(), QStringLiteral("COM4"));
    EXPECT_EQ(dialog.Personel(), QStringLiteral("Veli"));
}

TEST_F(FaaliyetTest, PrintListsTheDaysActivitiesAndTotalsThemPerKind)
{
    AddMusteri("Musteri", 3, QStringLiteral("Abcdefghijklmnopqrstuvwxy"));
    AddFatura({.musteriId = 3, .tipi = 0, .tutari = 120});
    AddFatura({.tipi = 0, .tutari = 1234.56789});
    AddFatura({.tipi = 3, .tutari = 10});
    AddFatura({.tipi = 1, .tutari = 7.25});
    AddFatura({.tipi = 2, .tutari = 5});
    AddFatura({.tipi = 11, .tutari = 300});
    AddFatura({.tipi = 4, .tutari = 40});
    AddFatura({.tipi = 0, .tutari = 50, .islemZamani = QStringLiteral("okunamaz")});
    AddTahsilat({.musteriId = 2, .tutari = 30});
    AddTahsilat({.musteriId = 2, .tutari = 70, .islemZamani = QStringLiteral("16.05.2014 08:00:00")});
    CFaaliyetYazdirDialog dialog(kGun);
    dialog.show();
    ExpectGolden(PrintOnce(dialog), QStringLiteral("faaliyet-yazdir.golden"));
}

TEST_F(FaaliyetTest, EverySecondPrintOpensThePortAgainAndPrintsAgain)
{
    AddFatura({.tipi = 0, .tutari = 120});
    CFaaliyetYazdirDialog dialog(kGun);
    dialog.show();
    const QByteArray first = PrintOnce(dialog);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(dialog.Yazici().IsOpen()) << "open until the dialog goes";
    EXPECT_EQ(PrintOnce(dialog), first);
    EXPECT_TRUE(dialog.Yazici().IsPrintComplete());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(FaaliyetTest, NothingReachesThePrinterWithoutAPrinterOrAPort)
{
    AddFatura({.tipi = 0, .tutari = 120});
    {
        ProgramSettings().YaziciTipi = 1;
        CFaaliyetYazdirDialog dialog(kGun);
        dialog.show();
        EXPECT_TRUE(PrintOnce(dialog).isEmpty()) << "not even the heading";
        ProgramSettings().YaziciTipi = 0;
    }
    CFaaliyetYazdirDialog dialog(kGun);
    dialog.show();
    dialog.Control<QLineEdit>(CFaaliyetYazdirDialog::kIdPort)->clear();
    EXPECT_TRUE(PrintOnce(dialog).isEmpty());
    EXPECT_FALSE(dialog.Yazici().IsOpen());
    EXPECT_TRUE(sink.messages.isEmpty()) << "no position errors of an unsized page";
}

TEST_F(FaaliyetTest, ReturnsReportSumsTheQuantityPerProductAndUnit)
{
    RegisterOutputMenuCommands();
    ExecLocalSQL(QStringLiteral("Insert Into TumStoklar (ID, Cinsi) Values (7, 'Çay'), (8, 'Şeker')"));
    ExecLocalSQL(QStringLiteral("Insert Into TUMBIRIMLEREX (ID, BIRIMADI) Values (1, 'ADET'), (2, 'KOLI')"));
    const int iade = AddFatura({.tipi = 1});
    AddDetay(iade, 7, 3);
    AddDetay(AddFatura({.tipi = 1}), 7, 2);
    AddDetay(iade, 7, 1, 0, 0, 0, QStringLiteral("2"));
    AddDetay(AddFatura({.tipi = 0}), 8, 9); // a sale is not a return
    QList<QStringList> rows;
    sink.dialogScripts.append([&rows](QDialog& dialog) {
        auto& rapor = static_cast<CUrunSatisRaporu&>(dialog);
        for (int row = 0; row < rapor.Liste()->GetItemCount(); ++row)
            rows.append(Cells(rapor.Liste(), row));
        EXPECT_EQ(rapor.windowTitle(), QStringLiteral("Ürün Satış Raporları"));
        const QStringList captions{"Cinsi", "Miktari", "Birimi"};
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(rapor.Liste()->Store().ColumnAt(column).caption, captions[column]);
            EXPECT_EQ(rapor.Liste()->Store().ColumnAt(column).alignment,
                      column == 0 ? CKolonHizasi::Left : CKolonHizasi::Right);
        }
        EXPECT_FALSE(SaveScreenshot(rapor, QStringLiteral("urun-iade-raporu")).isEmpty());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(RunMenuCommand(kCmdUrunIadeRaporu, nullptr));
    EXPECT_EQ(rows, (QList<QStringList>{{"Çay", "5", "ADET"}, {"Çay", "1", "KOLI"}}));
}

} // namespace
