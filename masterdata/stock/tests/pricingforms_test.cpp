/*
 * Drives the pricing, costing, warehouse and label windows as a user would and checks both what
 * they show and what reaches the tables. A test fills the database before it opens a form, because
 * forms read their data on opening, then edits through the form's dataset and triggers an action
 * or calls the form's method. Messages and nested dialogs go to the fixture's presenter, which
 * records them and lets a registered handler answer a dialog. Expected numbers in grids are
 * written with a decimal comma.
 */
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basedatamod.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/depodurumfrm.h"
#include "masterdata/stock/etiketyazdir.h"
#include "masterdata/stock/gonderkabulfrm.h"
#include "masterdata/stock/satisfiyatguncelle.h"
#include "masterdata/stock/stokmaliyetfrm.h"
#include "masterdata/stock/tests/pricingfixture.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/reportdataset.h"
#include "platform/report/reportobjects.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/pivotgrid.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class PricingFormsTest : public PricingTest {
protected:
    // The form is shown before it is returned and has read its data by then. A test that must set
    // something earlier, such as a card list, builds the form itself.
    template <class T>
    std::unique_ptr<T> Open()
    {
        auto form = std::make_unique<T>(main.get());
        form->show();
        return form;
    }
    // Sets a field of the record shown in the row of the stock code and posts it.
    void Edit(TDataSet& ds, const QString& kod, const QString& field, const QVariant& value)
    {
        // Stops at the first row with the code. An unknown code leaves the dataset at its end, so
        // the row has to exist before the edit below.
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName("STOKKODU").AsString() == kod)
                break;
        ds.Edit();
        ds.FieldByName(field).SetValue(value);
        ds.Post();
    }
    QVariant FieldOf(TDataSet& ds, const QString& kod, const QString& field)
    {
        // The search moves the current record as well. An unknown code gives an invalid value,
        // which reads as 0 when converted to a number.
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName("STOKKODU").AsString() == kod)
                return ds.FieldByName(field).Value();
        return QVariant();
    }
};

TEST_F(PricingFormsTest, SalePricesFollowTheRowsEditsAndOkWritesThePricedUnits)
{
    // The three cards end differently at OK: A has cost and margin, B lacks the margin and takes
    // the one applied later, and C has no cost and so keeps its old price of 7.
    AddKart(1, "A", 100, 0, 20);
    AddKart(2, "B", 50, 0);
    AddKart(3, "C", 0, 0);
    Conn().Execute("UPDATE TBLBIRIMLEREX SET SATISFIYATI1 = 7");
    auto form = Open<TsatisFiyatGuncelleFrm>();
    EXPECT_EQ(form->windowTitle(), "Satış Fiyatları Güncelle");
    EXPECT_EQ(form->karOrani->toolTip(), "Kar Oranı Belirtilmemiş Stoklarda Uygulanacak Kar Oranı");
    TQuery& q = *form->fiyatQ;
    ASSERT_EQ(q.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(FieldOf(q, "A", "SATISFIYATI").toDouble(), 120);
    SaveScreenshot(*form, "satisfiyatguncelle");

    // Price and margin recompute each other. Over a cost of 100 a price of 150 gives 50 percent
    // and a price of 100 gives 0; then a margin of 30 gives the price 130.
    Edit(q, "A", "SATISFIYATI", 150);
    EXPECT_NEAR(FieldOf(q, "A", "YKARORANI").toDouble(), 50, 1e-4);
    Edit(q, "A", "SATISFIYATI", 100);
    EXPECT_NEAR(FieldOf(q, "A", "YKARORANI").toDouble(), 0, 1e-9);
    Edit(q, "A", "YKARORANI", 30);
    EXPECT_DOUBLE_EQ(FieldOf(q, "A", "SATISFIYATI").toDouble(), 130);

    // The margin fills only B, 50 * 1.10 = 55. The price edited for A stays at 130, as it already
    // has a margin.
    form->karOrani->setValue(10);
    ASSERT_TRUE(form->Uygula());
    EXPECT_DOUBLE_EQ(FieldOf(q, "B", "SATISFIYATI").toDouble(), 55);
    EXPECT_DOUBLE_EQ(FieldOf(q, "A", "SATISFIYATI").toDouble(), 130);

    form->cmdOK->trigger();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(Column("SELECT SATISFIYATI1 FROM TBLBIRIMLEREX ORDER BY KARTNO").join(","), "130,55,7");
    // The name is fetched while the form lives. Once the form is destroyed its work table is gone,
    // and reading it has to fail.
    const QString table = form->WorkTable();
    form.reset();
    EXPECT_THROW(Conn().Fetch("SELECT * FROM " + table), DbError);
}

TEST_F(PricingFormsTest, CancelWritesNothingAndAListOfOtherThanNumbersReadsNothing)
{
    AddKart(1, "A", 100, 0, 20);
    {
        auto form = std::make_unique<TsatisFiyatGuncelleFrm>(main.get());
        form->FKartNoList = "1";
        form->show();
        EXPECT_EQ(form->fiyatQ->RecordCount(), 1);
        form->reject();
    }
    // The form had proposed 120 for the unit, but the table still reads 0, because rejecting
    // writes none of the proposals.
    EXPECT_EQ(Value("SELECT SATISFIYATI1 FROM TBLBIRIMLEREX").toDouble(), 0);

    auto form = std::make_unique<TsatisFiyatGuncelleFrm>(main.get());
    // A refused list must not act like an empty one, which would read every card: no row is read,
    // and a message appears.
    form->FKartNoList = "1,2;3";
    form->show();
    EXPECT_EQ(form->fiyatQ->RecordCount(), 0);
    EXPECT_EQ(presenter.Last().remark, "Hatalı Giriş");
}

TEST_F(PricingFormsTest, CostingWritesTheChosenPriceAndShowsAFailure)
{
    AddKart(1, "A", 3, 18);
    Insert("STOKANALIZ", {{"STOKNO", 1}, {"MINALF", 1}, {"MAXALF", 9}, {"ORTALF", 5}, {"SONALF", 10}});
    auto form = Open<TstokmaliyetFrm>();
    // Option 3, the last purchase price, is preselected. With VAT ticked it writes 10 * 1.18 =
    // 11.8.
    EXPECT_TRUE(form->secenekler[3]->isChecked());
    EXPECT_EQ(form->secenekler[3]->text(), "Son ALIŞ FİYATI");
    SaveScreenshot(*form, "stokmaliyet");
    form->kdvDahil->setChecked(true);
    form->cmdOK->trigger();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_DOUBLE_EQ(Value("SELECT MALIYET FROM TBLSTOKLAR").toDouble(), 11.8);

    // From here on every update of the card table fails. The window has to stay open behind the
    // message so that the user can try again, and the cost remains at 11.8.
    FailUpdatesOf("TBLSTOKLAR", "1");
    auto again = Open<TstokmaliyetFrm>();
    again->secenekler[0]->setChecked(true);
    again->cmdOK->trigger();
    EXPECT_EQ(presenter.Last().remark, "Hata");
    EXPECT_TRUE(again->isVisible());
    EXPECT_DOUBLE_EQ(Value("SELECT MALIYET FROM TBLSTOKLAR").toDouble(), 11.8);
}

TEST_F(PricingFormsTest, APriceGridRowIsWrittenWhenPosted)
{
    AddKart(1, "A", 3, 8);
    AddBirim(11, 1, "KOLİ", "", {{"ID", 11}});
    auto form = Open<TtopluFiyatDegistirFrm>();
    EXPECT_FALSE(form->cancelButton->isVisible());
    ASSERT_EQ(form->fiyatQ->RecordCount(), 2);
    // The grid is for editing existing units only: the name column is read-only, and Append is
    // refused.
    EXPECT_TRUE(form->cxGrid1->View().columns[form->cxGrid1->ColumnIndex("CINSI")].readOnly);
    EXPECT_FALSE(form->fiyatQ->Append());
    SaveScreenshot(*form, "toplufiyat");
    form->fiyatQ->First();
    form->fiyatQ->Edit();
    form->fiyatQ->FieldByName("KDV").SetValue(18);
    form->fiyatQ->FieldByName("SATISFIYATI1").SetValue(4.25);
    // Post is the moment of writing, with no OK needed. The VAT goes to the card and the price to
    // unit 10; the comma at the end of the expected text stands before unit 11, whose price is
    // still null.
    form->fiyatQ->Post();
    EXPECT_EQ(Value("SELECT KDV FROM TBLSTOKLAR").toInt(), 18);
    EXPECT_EQ(Column("SELECT SATISFIYATI1 FROM TBLBIRIMLEREX ORDER BY KARTNO").join(","), "4.25,");
}

class DepoFormsTest : public PricingFormsTest {
protected:
    void SetUp() override
    {
        PricingFormsTest::SetUp();
        Insert("TBLDEPOLAR", {{"KARTNO", 1}, {"KOD", "M"}, {"ACIKLAMA", "MERKEZ"}, {"DELETED", 0}});
        Insert("TBLDEPOLAR", {{"KARTNO", 2}, {"KOD", "A1"}, {"ACIKLAMA", "ARAÇ 1"}, {"DELETED", 0}});
        Insert("TBLDEPOLAR", {{"KARTNO", 3}, {"KOD", "B"}, {"ACIKLAMA", "BOŞ"}, {"DELETED", 0}});
        AddKart(1, "A", 1, 8);
        AddKart(2, "B", 1, 8);
        // The first element names the tuple type, so the others can be plain brace lists.
        // Warehouse 3 gets no stock.
        for (const auto& [stok, depo, miktar] : {std::tuple{1, 1, 10}, {1, 2, 5}, {2, 2, 3}})
            Insert("DEPOSTOKDURUMU", {{"STOKID", stok}, {"DEPOID", depo}, {"DEPO", miktar}});
    }
};

TEST_F(DepoFormsTest, TheDistributionPivotShowsCellsAndTotals)
{
    auto form = Open<TdepoDurumuAnalizFrm>();
    EXPECT_EQ(form->okButton->text(), "Kapat");
    EXPECT_FALSE(form->cancelButton->isVisible());
    const TcxPivotGrid& p = *form->cxPivotGrid;
    QStringList lines;
    for (int r = 0; r < p.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < p.ColumnCount(); ++c)
            cells << p.Text(r, c);
        lines << cells.join("|");
    }
    // Headers and totals are cells of the same grid. B has nothing in MERKEZ, so that cell is
    // empty and not 0,00, and BOŞ gets no column because no stock row mentions it. The columns are
    // in alphabetical order, unlike the warehouse numbers.
    EXPECT_EQ(lines, QStringList({"|ARAÇ 1|MERKEZ|Genel Toplam", "A|5,00|10,00|15,00", "B|3,00||3,00",
                                  "Genel Toplam|8,00|10,00|18,00"}));
    SaveScreenshot(*form, "depodurumanaliz");

    // Printed as a cross-tab of the same areas, previewed through the dialog seam.
    form->PrintPivot();
    // Printing leaves the cross-tab in the data module's report under this name, so its areas can
    // be examined afterwards.
    auto* cross = dynamic_cast<ReportCrossTab*>(main->DataMod()->report().FindObject("ZDCROSSTAB"));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->rowFields, QStringList({"STOKKODU"}));
    EXPECT_EQ(cross->columnFields, QStringList({"DEPOADI"}));
    EXPECT_EQ(cross->cellFields, QStringList({"DEPO"}));
    // This has to hold before the last dialog is read, since constLast must not be called on an
    // empty list.
    ASSERT_FALSE(presenter.DialogsRun().isEmpty());
    EXPECT_TRUE(presenter.DialogsRun().constLast().endsWith("TReportPreviewWindow"));
}

TEST_F(DepoFormsTest, OneWarehouseShowsItsStocksAndAnEmptyOneNothing)
{
    auto form = Open<TdepoDurumuFrm>();
    ASSERT_EQ(form->depoQ->RecordCount(), 3);
    EXPECT_EQ(form->detayQ->RecordCount(), 1);
    // Moving the selection refills the detail: record 0 has one stock, record 1 has two and record
    // 2 has none. Record numbers start at 0, so record 1 is warehouse 2.
    form->depoGrid->Site()->setCurrentIndex(form->depoGrid->Model().IndexOfRecord(1));
    EXPECT_EQ(form->detayQ->RecordCount(), 2);
    SaveScreenshot(*form, "depodurum");
    form->depoGrid->Site()->setCurrentIndex(form->depoGrid->Model().IndexOfRecord(2));
    EXPECT_EQ(form->detayQ->RecordCount(), 0);
}

TEST_F(DepoFormsTest, TheStockListCountsAndSums)
{
    // The quantity comes from these counters and not from the warehouse rows made in SetUp: A has
    // 15 and B has 3 - 3 = 0, so the footer sums to 15,00, while the warehouse rows would give
    // 18,00.
    Conn().Execute("UPDATE TBLSTOKLAR SET GIREN = 15, CIKAN = 0 WHERE KARTNO = 1");
    Conn().Execute("UPDATE TBLSTOKLAR SET GIREN = 3, CIKAN = 3 WHERE KARTNO = 2");
    auto form = Open<TstokListesiFrm>();
    EXPECT_EQ(form->stokQ->RecordCount(), 2);
    EXPECT_EQ(form->cxGrid1->FooterText("STOKKODU"), "2 Adet");
    EXPECT_EQ(form->cxGrid1->FooterText("DEPO"), "15,00");
    EXPECT_FALSE(form->cxGrid1->View().columns[form->cxGrid1->ColumnIndex("KOD3")].visible);
    SaveScreenshot(*form, "stoklistesi");
}

TEST_F(PricingFormsTest, TheTransferAnalysisReadsTheChosenDay)
{
    // The clock has to be fixed before the form opens, because the date field takes its first
    // value from it.
    Clock::SetFixed(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    Insert("TBLDEPOLAR", {{"KARTNO", 1}, {"KOD", "M"}, {"ACIKLAMA", "MERKEZ"}, {"DELETED", 0}});
    AddKart(1, "A", 1, 8);
    // Only an acceptance exists for the day. With 0 sent against 4 accepted the row is FAZLA.
    Insert("TBLDEPOKABULBASLIK", {{"KARTNO", 1}, {"TARIH", "2025-06-10 10:00:00"}, {"PERSONELID", 0}, {"DEPOID", 1},
                                  {"GIRDEPOID", 1}, {"DELETED", 0}});
    Insert("TBLDEPOKABULHAREKET", {{"FATURAID", 1}, {"STOKID", 1}, {"BIRIMID", 10}, {"MIKTARI", 4}});
    auto form = Open<TdepoGonderKabulAnalizFrm>();
    EXPECT_EQ(form->tarih->date(), QDate(2025, 6, 10));
    ASSERT_TRUE(form->AnalizClick());
    ASSERT_EQ(form->aQ->RecordCount(), 1);
    EXPECT_EQ(form->aQ->FieldByName("DURUM").AsString(), "FAZLA");
    EXPECT_EQ(form->cxGrid1->FooterText("KABULEDILEN"), "4,00");
    SaveScreenshot(*form, "gonderkabul");
    // No slip lies on the next day, so a second analysis in the same window has to clear the row
    // of the first.
    form->tarih->setDate(QDate(2025, 6, 11));
    ASSERT_TRUE(form->AnalizClick());
    EXPECT_EQ(form->aQ->RecordCount(), 0);
}

class EtiketFormTest : public PricingFormsTest {
protected:
    void SetUp() override
    {
        PricingFormsTest::SetUp();
        AddKart(1, "A", 1, 8);
        AddKart(2, "B", 1, 8);
    }
    // A layout whose "stokQ" reads the feed: one memo per label with the barcode and the expiry date.
    QString Layout()
    {
        TReport report;
        ReportQuery* q = report.CreateQuery("stokQ");
        // The data band repeats for each record of this query, and the left join gives one record
        // per feed row. A unit that stands twice in STOKLAR therefore prints two labels.
        q->SetSql("SELECT B.BARKOD FROM STOKLAR S LEFT OUTER JOIN TBLBIRIMLEREX B ON B.KARTNO = S.BIRIMID ORDER BY B.BARKOD");
        // Creating the variable here makes its name known to the memo's expression; the form
        // supplies the date when it prints.
        report.Variables().Create("SONKULLANMATARIHI");
        ReportPage* page = report.AddPage("Sayfa");
        ReportBand* data = page->AddBand(ReportBand::MasterData, "MasterData1");
        data->height = Cm(0.6);
        data->dataset = "stokQ";
        auto* memo = data->Add<ReportMemo>("Etiket");
        memo->SetRect(0, 0, Cm(10), Cm(0.5));
        memo->text = "[stokQ.\"BARKOD\"] SKT [SONKULLANMATARIHI]";
        const QString path = pathInProgramFolder("etiket.fr3");
        EXPECT_TRUE(report.SaveToFile(path));
        return path;
    }
};

TEST_F(EtiketFormTest, ScannedUnitsPrintTheirCountsToThePrinter)
{
    auto form = Open<TetiketYazdirfrm>();
    form->barkodEdit->setFocus();
    // Four scans follow: 86910 twice, an unknown code and 86920. Only two rows result, since a
    // repeated or unknown barcode adds none.
    QTest::keyClicks(form->barkodEdit, "86910");
    QTest::keyClick(form->barkodEdit, Qt::Key_Return);
    // After Return the field is empty and still has the focus, so the next scan can follow without
    // a click.
    EXPECT_TRUE(form->barkodEdit->text().isEmpty());
    EXPECT_EQ(form->focusWidget(), form->barkodEdit);
    QTest::keyClicks(form->barkodEdit, "86910");
    QTest::keyClick(form->barkodEdit, Qt::Key_Return);
    QTest::keyClicks(form->barkodEdit, "YOK");
    QTest::keyClick(form->barkodEdit, Qt::Key_Return);
    // The count applies to units scanned from now on: unit 20 gets 2 labels, and unit 10 keeps the
    // 1 it was added with, which the feed below shows as 10,20,20.
    form->adet->setValue(2);
    QTest::keyClicks(form->barkodEdit, "86920");
    QTest::keyClick(form->barkodEdit, Qt::Key_Return);
    ASSERT_EQ(form->stokQ->RecordCount(), 2);
    SaveScreenshot(*form, "etiketyazdir");

    form->etiketDizayn->setText(Layout());
    form->skTarih->setDate(QDate(2026, 1, 31));
    // Output goes to a PDF file instead of a device, so the printed text can be read back and
    // counted.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = pathInProgramFolder("etiket.pdf");
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(form->Yazdir(printer));
    EXPECT_EQ(Column("SELECT BIRIMID FROM STOKLAR ORDER BY BIRIMID").join(","), "10,20,20");
    QProcess text;
    // This needs the pdftotext program on the machine; if it cannot start, the wait below fails
    // the test. The layout option keeps the text of a label on one line, and the dash sends the
    // result to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // The variable holds the quoted date, so the layout's expression reads the date itself.
    EXPECT_EQ(printed.count("86910 SKT 31.01.2026"), 1) << printed.toStdString();
    EXPECT_EQ(printed.count("86920 SKT 31.01.2026"), 2) << printed.toStdString();
    // Printing also stores the path of the chosen layout in the settings.
    EXPECT_EQ(App().options->ReaderWriter()->ReadString("ETIKET", "DIZAYNDOSYASI", ""), form->etiketDizayn->text());

    // A count of 0 prints nothing.
    form->stokQ->First();
    form->stokQ->Edit();
    form->stokQ->FieldByName("ADET").SetValue(0);
    form->stokQ->Post();
    ASSERT_TRUE(form->BuildFeed());
    EXPECT_EQ(Column("SELECT BIRIMID FROM STOKLAR").join(","), "20,20");
}

TEST_F(EtiketFormTest, ChangedPricesAndClearingAndThePrinterChoice)
{
    Conn().Execute("UPDATE TBLSTOKLAR SET SATF1DTARIH = '2025-06-10 12:00:00'");
    Clock::SetFixed(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    // The handler has to be registered before FiyatDegisenler opens the picker. It plays the
    // user's part inside the dialog, and its return value becomes the dialog's result.
    presenter.OnDialog("fiyatDegisenUrunSecFrm", [](QDialog& dialog) {
        auto& picker = static_cast<TfiyatDegisenUrunSecFrm&>(dialog);
        // The end time is moved to the end of the day so that the changes at 12:00 fall inside the
        // range; the clock stands at 9:00.
        picker.sonSaat->setTime(QTime(23, 59));
        picker.Listele();
        EXPECT_EQ(picker.fiyatQ->RecordCount(), 2);
        SaveScreenshot(picker, "fiyatdegisen");
        picker.SecimYap(true);
        return int(QDialog::Accepted);
    });
    auto form = Open<TetiketYazdirfrm>();
    form->FiyatDegisenler();
    // Each card has a single unit here, so two picked cards make two rows. Their count stays null
    // and is not taken from the count field.
    EXPECT_EQ(form->stokQ->RecordCount(), 2);
    EXPECT_TRUE(form->stokQ->FieldByName("ADET").IsNull());
    form->stokQ->First();
    form->stokQ->Edit();
    // EKLE marks a row. SecilenleriTemizle removes the marked row and leaves the other, while
    // HepsiniTemizle removes rows whatever their mark.
    form->stokQ->FieldByName("EKLE").SetValue(1);
    form->stokQ->Post();
    form->SecilenleriTemizle();
    EXPECT_EQ(form->stokQ->RecordCount(), 1);
    form->HepsiniTemizle();
    EXPECT_EQ(form->stokQ->RecordCount(), 0);

    // "Stok Seç" with a single candidate takes it without the picker.
    form->barkodEdit->setText("86910");
    form->BarkodEkle();
    // The number of dialogs run so far is kept, so that an equal number afterwards proves that no
    // picker opened. Unit 10 is listed by now, which leaves unit 20 as the one candidate.
    const qsizetype dialogs = presenter.DialogsRun().size();
    form->StokSec();
    EXPECT_EQ(presenter.DialogsRun().size(), dialogs);
    EXPECT_EQ(form->stokQ->RecordCount(), 2);
    // Both units are listed, so no candidate is left and the call changes nothing.
    form->StokSec();
    EXPECT_EQ(form->stokQ->RecordCount(), 2);

    // The wanted printer is chosen when the list has it; otherwise the third argument is the
    // answer.
    EXPECT_EQ(TetiketYazdirfrm::SecilenYazici({"PDF", "Etiket"}, "Etiket", "PDF"), "Etiket");
    EXPECT_EQ(TetiketYazdirfrm::SecilenYazici({"PDF"}, "Eski Yazıcı", "PDF"), "PDF");
}

}  // namespace

namespace {

TEST_F(DepoFormsTest, TheCommandsHooksOpenTheWindowsModally)
{
    QStringList opened;
    // Each handler notes the name of its dialog and rejects at once, so no window waits for input.
    // The list is captured by reference and has to outlive the calls below.
    for (const char* name : {"depoDurumuAnalizFrm", "depoDurumuFrm", "stokListesiFrm", "topluFiyatDegistirFrm",
                             "satisFiyatGuncelleFrm"})
        presenter.OnDialog(QLatin1String(name), [&opened](QDialog& dialog) {
            opened << dialog.objectName();
            return int(QDialog::Rejected);
        });
    // The hooks are called in the order of the names above, so the joined text shows that each
    // call opened its own window once.
    OperationHooks().ShowDepoDurumuAnaliz();
    OperationHooks().ShowDepoDurumu();
    OperationHooks().ShowStokListesi();
    OperationHooks().ShowTopluFiyatDegistir();
    OperationHooks().ShowSatisFiyatGuncelle("1", -1);
    EXPECT_EQ(opened.join(","), "depoDurumuAnalizFrm,depoDurumuFrm,stokListesiFrm,topluFiyatDegistirFrm,satisFiyatGuncelleFrm");
}

}  // namespace
