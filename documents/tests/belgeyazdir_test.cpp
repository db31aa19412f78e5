/*
 * Drives the print dialog of a stored document from its template list to the text on the finished
 * pages. The fixture stores one invoice and one voucher, and each test opens the dialog on a
 * document by operation type and card number, clicks its buttons and reads what reached the
 * viewer, the printer or the designer. The presenter answers windows that would otherwise wait for
 * a user, so its handlers have to be registered before the click that opens them. The printer
 * callback and the designer hook are shared state outside the fixture, which TearDown resets. The
 * SQL builders, the discount calculation and the layout builder are also called directly, without
 * a click.
 */
#include "documents/belgeyazdir.h"
#include "documents/registerdocuments.h"
#include "framework/commands/stdconst.h"
#include "framework/core/appoptions.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basetable.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "platform/report/report.h"
#include "reports/viewer/viewrapor.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// Reads the prepared pages, so the report must have been prepared before; the texts come out in
// page order and, within a page, in item order. Items of another kind, such as lines or pictures,
// are skipped.
QStringList Texts(const TReport& report)
{
    QStringList texts;
    for (const PreparedPage& page : report.Prepared().pages)
        for (const PreparedItem& item : page.items)
            if (item.kind == PreparedItem::Text)
                texts << item.text;
    return texts;
}

// The "-" makes pdftotext write to standard output instead of a file. If the tool cannot be
// started or needs more than 30 seconds the result is empty, and a caller looking for a text in it
// then fails.
QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    return process.waitForFinished(30000) ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

// A stored sales invoice 10 of two lines at VAT 10 and 20, and collection voucher 20 with
// a cash and a cheque line.
class BelgeYazdirTest : public TradeDataTest {
protected:
    // The base set-up has to run first, because the connection and the rows this one builds on
    // come from it. The two voucher tables are created before the inserts that fill them.
    void SetUp() override
    {
        TradeDataTest::SetUp();
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLCARIGIRIS", "TBLCARIGIRISDETAY"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        RegisterDocumentForms();
        // The second stock carries VAT 20 beside the first line's 10, which gives the invoice two
        // VAT groups instead of one.
        Insert("TBLSTOKLAR", {{"KARTNO", 2}, {"STOKKODU", "S002"}, {"CINSI", "Ayran"}, {"KDV", 20}, {"DELETED", 0}});
        Insert("TBLSATFATBASLIK", {{"KARTNO", 10}, {"BELGENO", "A0000010"}, {"CARIID", 1}, {"TARIH", "2024-03-04 00:00:00"},
                                   {"DEPOID", 1}, {"PERSONELID", 7}, {"DELETED", 0}});
        // The stored sums agree with each other: 2 x 100 is 200, 10 % of it is 20, 5 % of the
        // remaining 180 is 9, together 29. VAT of 10 % on the remaining 171 is 17.1. The print
        // data tests rely on these numbers.
        Insert("TBLSATFATHAREKET", {{"FATURAID", 10}, {"STOKID", 1}, {"BIRIMID", 1}, {"SIRANO", 1}, {"MIKTARI", 2.0},
                                    {"FIYATI", 100.0}, {"ISKONTO1", 10.0}, {"ISKONTO2", 5.0}, {"ISKONTOTOPLAMI", 29.0},
                                    {"KDV", 10.0}, {"KDVTUTARI", 17.1}});
        // One piece at 50 without discount: the base stays 50 and 20 % VAT is 10. ISKONTO1 and
        // ISKONTO2 are not stored here, and the printed second discount is still expected as 0.
        Insert("TBLSATFATHAREKET", {{"FATURAID", 10}, {"STOKID", 2}, {"BIRIMID", 1}, {"SIRANO", 2}, {"MIKTARI", 1.0},
                                    {"FIYATI", 50.0}, {"ISKONTOTOPLAMI", 0.0}, {"KDV", 20.0}, {"KDVTUTARI", 10.0}});
        Insert("TBLCARIGIRIS", {{"KARTNO", 20}, {"BELGENO", "T0000020"}, {"CARIID", 1}, {"PERSONELID", 7}, {"DELETED", 0}});
        Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 20}, {"ISLEM", 0}, {"TUTAR", 100.0}});
        Insert("TBLCARIGIRISDETAY", {{"BASLIKID", 20}, {"ISLEM", 1}, {"TUTAR", 300.0}});
        // The accessor returns a reference to one shared callback, so a test that assigns to it
        // changes it for whoever prints next. The value found here is what TearDown restores.
        m_savedPrinter = BelgeYazdirPrinter();
    }

    void TearDown() override
    {
        // A test's callback may capture its local variables by reference, as the one writing the
        // PDF does with its path. It must be replaced before another test could call it with those
        // locals gone.
        BelgeYazdirPrinter() = m_savedPrinter;
        // The designer hook is emptied rather than restored, for the same reason: the lambda
        // assigned to it holds references to locals of its test.
        FormHooks().designReport = nullptr;
        TradeDataTest::TearDown();
    }

    void Option(const QString& section, const QString& key, const QString& value)
    {
        main->Options().ReaderWriter()->WriteString(section, key, value);
    }

    // The template entries of the section: caption and file, in order.
    void Templates(const QString& section, const QList<QPair<QString, QString>>& entries)
    {
        // Entries are numbered from 0, so two templates write COUNT=2 and the keys CAPTION0,
        // FILENAME0, CAPTION1 and FILENAME1. Keys left from a longer earlier list are not removed;
        // the new COUNT is what shortens it.
        Option(section, QStringLiteral("COUNT"), QString::number(entries.size()));
        for (int i = 0; i < entries.size(); ++i) {
            Option(section, QStringLiteral("CAPTION%1").arg(i), entries[i].first);
            Option(section, QStringLiteral("FILENAME%1").arg(i), entries[i].second);
        }
    }

    std::unique_ptr<TbelgeYazdirFrm> Shown(int islem, int kartNo)
    {
        // The operation type and card number are set between construction and show, because the
        // constructor does not get them while the list and the title depend on them. The dialog is
        // shown without its own event loop, so the test goes on at once. The caller owns it and
        // drops it before TearDown.
        auto dialog = std::make_unique<TbelgeYazdirFrm>(main.get());
        dialog->FIslemTipi = islem;
        dialog->FIslemKartNo = kartNo;
        dialog->show();
        return dialog;
    }

    // The new layout of a sales invoice (or of the tables of the key given) with its number and
    // every line's stock code printed.
    QString InvoiceLayout(const QString& key = QStringLiteral("SATFAT"))
    {
        TReport report;
        TSQLiteTable builder;
        // The queries are built for card number 10, the stored invoice. The empty last argument of
        // the VAT query means that no temporary line table is named, so the stored lines are
        // summed.
        BuildNewBelgeLayout(report, 2, BelgeSorgulari(builder, key, 10), KdvGruplariSQL(key, 10, {}));
        // The new layout already has one page, and the bands are added to that one. The master
        // band follows the header dataset and the detail band the line dataset, so the detail memo
        // is printed once per invoice line.
        ReportPage* page = report.Pages().front().get();
        ReportBand* master = page->AddBand(ReportBand::MasterData, QStringLiteral("Baslik"));
        master->dataset = QStringLiteral("baslikQ");
        master->height = 20;
        master->Add<ReportMemo>(QStringLiteral("No"))->text = QStringLiteral("Belge [baslikQ.\"BELGENO\"]");
        ReportBand* detail = page->AddBand(ReportBand::DetailData, QStringLiteral("Satir"));
        detail->dataset = QStringLiteral("detayQ");
        detail->height = 20;
        detail->Add<ReportMemo>(QStringLiteral("Kod"))->text =
            QStringLiteral("[detayQ.\"STOKKODU\"] isk [detayQ.\"ISKONTO2TOPLAMI\"]");
        // Both bands hold exactly one memo at this point, so front() reaches it. The memo fills
        // the band's height of 20.
        for (ReportBand* band : {master, detail})
            band->objects.front()->SetRect(0, 0, 500, 20);
        // The default key gives SATFATFATURASI.FR3, the name that the viewer's title is later
        // compared with.
        const QString file = pathInProgramFolder(key + QStringLiteral("FATURASI.FR3"));
        // An ASSERT cannot be used in a function that returns a value, so a failed save is
        // recorded and the test goes on.
        EXPECT_TRUE(report.SaveToFile(file));
        return file;
    }

private:
    TBelgePrinter m_savedPrinter;
};

}  // namespace

TEST_F(BelgeYazdirTest, TheListComesFromTheKindsSectionAndDecidesTheButtons)
{
    // The name is written with a dotless ı in its first word and a plain i at its end. It has to
    // be spelled exactly as the dialog spells it, otherwise the entries are written to a section
    // that is not read.
    const QString sales = QString::fromUtf8("RAPORSatısFaturasi_YAZDIR");
    const struct {
        const char* name;
        int islem;
        QString section;
        QList<QPair<QString, QString>> entries;
        int select;  // -1: as the dialog selected
        QStringList captions;
        bool fileButtons;
    } cases[] = {
        {"two templates, the first selected", 2, sales, {{"Fatura A4", "A4.FR3"}, {"Fatura A5", "A5.FR3"}}, -1,
         {"Fatura A4", "Fatura A5"}, true},
        {"an entry without a file", 2, sales, {{"Fatura A4", "A4.FR3"}, {"Taslak", ""}}, 1, {"Fatura A4", "Taslak"}, false},
        {"no COUNT", 3, QString(), {}, -1, {}, false},
        {"the cash sale reads the section without a group", 31, QStringLiteral("RAPOR_YAZDIR"), {{"Fiş", "FIS.FR3"}}, -1,
         {"Fiş"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without COUNT writes nothing, so operation 3 has to cope with a section that
        // does not exist: an empty list, no current row and the file buttons off.
        if (!c.section.isEmpty())
            Templates(c.section, c.entries);
        auto dialog = Shown(c.islem, 10);
        QStringList captions;
        for (int i = 0; i < dialog->fnLB->count(); ++i)
            captions << dialog->fnLB->item(i)->text();
        EXPECT_EQ(captions, c.captions);
        // Checked before the case picks its own row, so it shows the dialog's own choice: the
        // first entry, or -1 for an empty list.
        EXPECT_EQ(dialog->fnLB->currentRow(), c.captions.isEmpty() ? -1 : 0);
        if (c.select >= 0)
            dialog->fnLB->setCurrentRow(c.select);
        // These three buttons work on the selected template's file. With the row "Taslak", whose
        // file name is empty, they are off although an entry is selected.
        for (QPushButton* button : {dialog->cxButton1, dialog->cxButton2, dialog->cxButton4})
            EXPECT_EQ(button->isEnabled(), c.fileButtons) << button->text().toStdString();
        // A new layout and the editing of the list need no template, so both stay possible with an
        // empty list; otherwise a first template could not be made from here.
        EXPECT_TRUE(dialog->cxButton3->isEnabled());
        EXPECT_TRUE(dialog->cxButton5->isEnabled());
        EXPECT_EQ(dialog->okButton->text(), QStringLiteral("Kapat"));
        EXPECT_FALSE(dialog->cancelButton->isVisible());
        EXPECT_EQ(dialog->windowTitle(), ModulAdi(IslemModulNo(c.islem)) + QStringLiteral(" Yazdır"));
    }
    // The second case left an entry without a file in this section, so the list is written again
    // before the picture is taken.
    Templates(sales, {{"Fatura A4", "A4.FR3"}, {"Fatura A5", "A5.FR3"}});
    auto dialog = Shown(2, 10);
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("belge-yazdir")).isEmpty());
}

TEST_F(BelgeYazdirTest, OnScreenAndToThePrinterTheDocumentPrintsWithItsLines)
{
    const QString sales = QString::fromUtf8("RAPORSatısFaturasi_YAZDIR");
    Templates(sales, {{"Fatura", InvoiceLayout()}});
    QStringList shown;
    QString caption;
    // The texts are copied inside the handler, while the viewer and its report exist. The cast is
    // unchecked and relies on the handler's name belonging to that window class.
    presenter.OnDialog(QStringLiteral("viewRaporFrm"), [&](QDialog& dialog) {
        auto& viewer = static_cast<TviewRaporFrm&>(dialog);
        caption = viewer.windowTitle();
        shown = Texts(*viewer.FReport);
        return int(QDialog::Accepted);
    });
    auto dialog = Shown(2, 10);
    dialog->cxButton1->click();
    EXPECT_EQ(caption, QStringLiteral("SATFATFATURASI.FR3"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Belge A0000010"))) << shown.join(" | ").toStdString();
    // the second discount took 5 % of what the first left of 200: 9
    EXPECT_TRUE(shown.contains(QStringLiteral("S001 isk 9"))) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("S002 isk 0"))) << shown.join(" | ").toStdString();
    // The account of the printed invoice is passed on as a report variable; invoice 10 belongs to
    // account 1.
    EXPECT_EQ(main->DataMod()->report().Variables().Value(QStringLiteral("CARIID")).toInt(), 1);

    const QString pdf = pathInProgramFolder(QStringLiteral("varsayilan.pdf"));
    // Stands in for the real printer: the prepared report is printed into a PDF whose text can be
    // read back. Returning true tells the dialog that the job was accepted.
    BelgeYazdirPrinter() = [&](const TReport& report) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        report.Print(printer);
        return true;
    };
    dialog->cxButton2->click();
    const QString printed = PdfText(pdf);
    for (const char* text : {"A0000010", "S001", "S002"})
        EXPECT_TRUE(printed.contains(QLatin1String(text))) << text << printed.toStdString();

    // A printer that takes nothing is said.
    BelgeYazdirPrinter() = [](const TReport&) { return false; };
    const int before = presenter.Shown().size();
    dialog->cxButton2->click();
    // Exactly one message may be added by the refused job. This is an ASSERT because the next
    // check reads the last message, which would otherwise be an older one.
    ASSERT_EQ(presenter.Shown().size(), before + 1);
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("yazıcıya gönderilemedi"))) << presenter.Last().text.toStdString();
}

// Works on a table in memory with the columns the calculation reads and fills. For 50 x 2 with
// four times 10 %, the remainder goes 100, 90, 81, 72.9, so the discounts are 10, 9, 8.1 and 7.29.
TEST_F(BelgeYazdirTest, TheDiscountBreakdownTakesEachDiscountFromWhatTheOneBeforeLeft)
{
    const struct {
        const char* name;
        double fiyat, miktar, kdv;
        double iskonto[4];
        double toplam[4];
        double kdvDahilFiyat;
    } cases[] = {
        {"10 and 5 of 200", 100, 2, 10, {10, 5, 0, 0}, {20, 9, 0, 0}, 110},
        {"four discounts", 50, 2, 0, {10, 10, 10, 10}, {10, 9, 8.1, 7.29}, 50},
        {"a fraction survives", 145, 1, 20, {10, 0, 0, 0}, {14.5, 0, 0, 0}, 174},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportMemTable lines(QStringLiteral("detayQ"));
        QList<ReportField> fields;
        for (const char* name : {"FIYATI", "MIKTARI", "KDV", "ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4", "ISKONTO1TOPLAMI",
                                 "ISKONTO2TOPLAMI", "ISKONTO3TOPLAMI", "ISKONTO4TOPLAMI", "KDVDAHILFIYAT", "KDVDAHILTUTAR"})
            fields.append(ReportField{QLatin1String(name), ftFloat});
        lines.SetFields(fields);
        // The values are matched to the fields by position: price, quantity, VAT, four rates, then
        // six zeros for the result columns. A field added to the list above needs its value here
        // at the same place.
        lines.AppendRow({c.fiyat, c.miktar, c.kdv, c.iskonto[0], c.iskonto[1], c.iskonto[2], c.iskonto[3], 0, 0, 0, 0, 0, 0});
        CalculateIskontoDetay(lines);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(lines.Value(0, QStringLiteral("ISKONTO%1TOPLAMI").arg(k + 1)).toDouble(), c.toplam[k], 1e-9) << k + 1;
        // The price with VAT leaves the discounts out: 100 at 10 % gives 110 although the line is
        // discounted, and the line total is 110 x 2 = 220.
        EXPECT_NEAR(lines.Value(0, QStringLiteral("KDVDAHILFIYAT")).toDouble(), c.kdvDahilFiyat, 1e-9);
        EXPECT_NEAR(lines.Value(0, QStringLiteral("KDVDAHILTUTAR")).toDouble(), c.kdvDahilFiyat * c.miktar, 1e-9);
    }
}

TEST_F(BelgeYazdirTest, ThePrintDataOfADocumentAndOfAVoucher)
{
    // The lines' zero columns hold fractions on SQLite.
    auto invoice = Shown(2, 10);
    // Called directly, so the queries get their SQL without a template or a print.
    invoice->CreateReportData();
    ReportQuery lines(QStringLiteral("detayQ"));
    lines.SetConnection(&Conn());
    // The dialog's SQL is run again through the query class of the reports, because it is the
    // field type seen there that matters. A discount column typed as whole numbers could not carry
    // a value such as 14.5.
    lines.SetSql(invoice->detayQ->SQLText());
    lines.Open();
    ASSERT_EQ(lines.RowCount(), 2);
    const int column = lines.FieldIndex(QStringLiteral("ISKONTO1TOPLAMI"));
    ASSERT_GE(column, 0);
    EXPECT_EQ(lines.Fields().at(column).type, ftFloat);
    invoice->baslikQ->Open();
    EXPECT_EQ(invoice->baslikQ->FieldByName(QStringLiteral("DEPO")).AsString(), QStringLiteral("Merkez Depo"));
    EXPECT_EQ(invoice->baslikQ->FieldByName(QStringLiteral("PERSONEL")).AsString(), QStringLiteral("Ali Veli"));

    // VAT groups of the stored lines, one row per rate.
    ReportQuery kdv(QStringLiteral("KDVQ"));
    kdv.SetConnection(&Conn());
    // Grouping alone promises no order of the rows, so the order is added to have rate 10 in row 0
    // and rate 20 in row 1.
    kdv.SetSql(KdvGruplariSQL(QStringLiteral("SATFAT"), 10, QString()) + QStringLiteral(" ORDER BY KDV"));
    kdv.Param(QStringLiteral("KARTNO")).current = 10;
    kdv.Open();
    ASSERT_EQ(kdv.RowCount(), 2);
    EXPECT_DOUBLE_EQ(kdv.Value(0, QStringLiteral("KDV")).toDouble(), 10);
    // 2 x 100 less the stored discount of 29.
    EXPECT_DOUBLE_EQ(kdv.Value(0, QStringLiteral("KDVMATRAHI")).toDouble(), 171);
    EXPECT_DOUBLE_EQ(kdv.Value(0, QStringLiteral("KDVTUTARI")).toDouble(), 17.1);
    EXPECT_DOUBLE_EQ(kdv.Value(1, QStringLiteral("KDVMATRAHI")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(kdv.Value(1, QStringLiteral("KDVTUTARI")).toDouble(), 10);
    // With a temporary line table named, the query reads that table whole and has no KARTNO
    // condition, so the card number 0 plays no part. The comparison covers the text to the letter,
    // including the carriage return before FROM.
    EXPECT_EQ(KdvGruplariSQL(QStringLiteral("SATFAT"), 0, QStringLiteral("temp.HARDETAY_5")),
              QStringLiteral("SELECT KDV, SUM(MIKTARI * FIYATI - ISKONTOTOPLAMI) AS KDVMATRAHI, SUM(KDVTUTARI) AS KDVTUTARI \r "
                             "FROM temp.HARDETAY_5 GROUP BY KDV"));

    // A collection voucher: its lines' kinds by name, its header without a warehouse.
    auto voucher = Shown(1, 20);
    voucher->CreateReportData();
    voucher->detayQ->Open();
    QStringList kinds;
    for (voucher->detayQ->First(); !voucher->detayQ->Eof(); voucher->detayQ->Next())
        kinds << voucher->detayQ->FieldByName(QStringLiteral("ISLEMADI")).AsString();
    // The stored kinds 0 and 1 come out as the words for cash and cheque, in the order of the
    // inserts.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("NAKİT"), QStringLiteral("ÇEK")}));
    voucher->baslikQ->Open();
    EXPECT_EQ(voucher->baslikQ->FieldByName(QStringLiteral("BELGENO")).AsString(), QStringLiteral("T0000020"));
    EXPECT_EQ(voucher->baslikQ->FindField(QStringLiteral("DEPO")), nullptr);
    // its account through the voucher's number
    voucher->cariQ->ParamByName(QStringLiteral("CARIID")) = 20;
    // The parameter is set before the query opens. It holds the voucher's card number 20, not an
    // account number, and the query finds account 1 with the code C001 from it.
    voucher->cariQ->Open();
    EXPECT_EQ(voucher->cariQ->FieldByName(QStringLiteral("FIRMAKODU")).AsString(), QStringLiteral("C001"));
}

TEST_F(BelgeYazdirTest, ANewLayoutHasTheDatasetsOfItsKind)
{
    const struct {
        const char* name;
        int islem;
        QStringList datasets;
    } cases[] = {
        {"sales invoice", 2, {"baslikQ", "detayQ", "cariQ", "KDVQ"}},
        {"waybill", 157, {"baslikQ", "detayQ", "cariQ"}},
        {"collection voucher", 1, {"baslikQ", "detayQ", "cariQ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TReport report;
        TSQLiteTable builder;
        const QString key = BelgeTabloAnahtari(c.islem);
        // Vouchers and trade documents take their queries from different builders, and the card
        // numbers 20 and 10 are those stored by the fixture. The VAT query is handed over for each
        // kind, but only the sales invoice is expected to turn it into a dataset.
        const TBelgeSorgulari sql =
            IsFinansBelgesi(c.islem) ? FinansSorgulari(builder, key, 20) : BelgeSorgulari(builder, key, 10);
        BuildNewBelgeLayout(report, c.islem, sql, KdvGruplariSQL(key, 10, QString()));
        QStringList names;
        for (const ReportDataset* dataset : report.Datasets())
            names << dataset->Name();
        // Compares the order as well as the names.
        EXPECT_EQ(names, c.datasets);
        EXPECT_EQ(report.dataPage.name, QStringLiteral("ZDData"));
        ASSERT_EQ(report.Pages().size(), 1u);
        EXPECT_EQ(report.Pages().front()->name, QStringLiteral("Sayfa"));
        EXPECT_EQ(report.Pages().front()->paperWidth, 210);
        EXPECT_EQ(report.Pages().front()->paperHeight, 297);
        EXPECT_EQ(report.FindDataset(QStringLiteral("detayQ"))->UserName(), QStringLiteral("İşlem Detayları"));
        ReportParam* cari = report.FindDataset(QStringLiteral("cariQ"))->FindParam(QStringLiteral("CARIID"));
        ASSERT_NE(cari, nullptr);
        // The voucher's account is looked up through an expression, while the other kinds take
        // CARIID from the header row as their master.
        EXPECT_EQ(cari->binding, IsFinansBelgesi(c.islem) ? ReportParam::Expression : ReportParam::Master);
        if (ReportDataset* kdv = report.FindDataset(QStringLiteral("KDVQ"))) {
            EXPECT_EQ(kdv->UserName(), QStringLiteral("KDV Grupları"));
            EXPECT_EQ(kdv->FindParam(QStringLiteral("KARTNO"))->master, QStringLiteral("baslikQ"));
        }
    }

    // "Yeni Dizayn" prepares the layout with the document's data and opens the designer on it.
    TReport* designed = nullptr;
    QStringList datasets;
    // The hook receives the report by reference. Its address can be kept, since the report belongs
    // to the data module and outlives the click.
    FormHooks().designReport = [&](TReport& report) {
        designed = &report;
        for (const ReportDataset* dataset : report.Datasets())
            datasets << dataset->Name();
    };
    auto dialog = Shown(2, 10);
    dialog->cxButton3->click();
    ASSERT_EQ(designed, &main->DataMod()->report());
    EXPECT_EQ(datasets, (QStringList{"baslikQ", "detayQ", "cariQ", "KDVQ"}));
    // The variable BELGENO holds the card number 10, not the printed number A0000010.
    EXPECT_EQ(designed->Variables().Value(QStringLiteral("BELGENO")).toInt(), 10);
    EXPECT_EQ(designed->Variables().Value(QStringLiteral("CARIID")).toInt(), 1);
}

TEST_F(BelgeYazdirTest, EditingTheListReloadsItAndThePrintCommandOpensTheDialog)
{
    const QString sales = QString::fromUtf8("RAPORSatısFaturasi_YAZDIR");
    Templates(sales, {{"Fatura", "A4.FR3"}});
    QString editedCaption;
    presenter.OnDialog(QStringLiteral("raporListfrm"), [&](QDialog& dialog) {
        editedCaption = dialog.windowTitle();
        // The section changes while the list editor is open, as a user's edit would. The second
        // entry can appear in the dialog only if the list is read again after the editor closes.
        Templates(sales, {{"Fatura", "A4.FR3"}, {"İrsaliyeli", "IRS.FR3"}});
        return int(QDialog::Accepted);
    });
    auto dialog = Shown(2, 10);
    dialog->cxButton5->click();
    EXPECT_EQ(editedCaption, QStringLiteral("Rapor Menüsü Ögeleri"));
    EXPECT_EQ(dialog->fnLB->count(), 2);

    // The editors' "Yazdır && Kapat" and the main window's print by number reach the dialog.
    ASSERT_TRUE(MainHooks().printBelge);
    // Both start at -1, a value the call does not pass, so a handler that is never reached fails
    // the checks.
    int islem = -1, kartNo = -1;
    presenter.OnDialog(QStringLiteral("TbelgeYazdirFrm"), [&](QDialog& shown) {
        auto& print = static_cast<TbelgeYazdirFrm&>(shown);
        islem = print.FIslemTipi;
        kartNo = print.FIslemKartNo;
        return int(QDialog::Accepted);
    });
    MainHooks().printBelge(1, 20);
    EXPECT_EQ(islem, 1);
    EXPECT_EQ(kartNo, 20);
}

TEST_F(BelgeYazdirTest, AnOperationWithoutTablesSaysSoAndShowsNothing)
{
    // The service record has no table key: its header cannot be read, and a layout over
    // tables that do not exist does not prepare.
    Templates(QStringLiteral("RAPOR_YAZDIR"), {{"Fatura", InvoiceLayout(QStringLiteral("YOK"))}});
    // The viewer must stay closed, so reaching this handler is itself the failure; it still
    // answers, so that the test can end.
    presenter.OnDialog(QStringLiteral("viewRaporFrm"), [](QDialog&) {
        ADD_FAILURE() << "a report that did not prepare was shown";
        return int(QDialog::Rejected);
    });
    auto dialog = Shown(8, 10);
    const int before = presenter.Shown().size();
    dialog->cxButton1->click();
    // More than one message may come, so only growth is required and the last text is examined.
    // The ASSERT keeps that text from being an older message.
    ASSERT_GT(presenter.Shown().size(), before);
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("Belge başlığı okunamadı"))) << presenter.Last().text.toStdString();
}
