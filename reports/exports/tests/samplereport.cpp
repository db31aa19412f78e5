/*
 * Builds the report that the export tests write and read back. The three text functions serve both
 * sides: BuildSampleReport fills the report with them and the tests search the exports for the
 * same strings, so a changed text stays in step.
 */
#include "reports/exports/tests/samplereport.h"

namespace zd::test {

QString SampleTitle() { return QStringLiteral("Stok Listesi Şubat"); }
// The number is padded with zeros to four digits, so row 7 is STK0007.
QString SampleCode(int row) { return QStringLiteral("STK%1").arg(row, 4, 10, QLatin1Char('0')); }
QString SampleName(int row) { return QStringLiteral("Çağ Işık Ürün %1").arg(row); }

void BuildSampleReport(TReport& report, int rows)
{
    report.Clear();
    ReportMemTable* table = report.CreateTable(QStringLiteral("stokT"));
    table->SetUserName(QStringLiteral("Stoklar"));
    table->SetFields({{QStringLiteral("KOD"), ftString, 20}, {QStringLiteral("ADI"), ftString, 60}});
    for (int i = 1; i <= rows; ++i)
        table->AppendRow({SampleCode(i), SampleName(i)});

    ReportPage* page = report.AddPage(QStringLiteral("Sayfa1"));
    ReportBand* header = page->AddBand(ReportBand::PageHeader, QStringLiteral("PageHeader1"));
    header->height = Cm(1);
    auto* title = header->Add<ReportMemo>(QStringLiteral("Baslik"));
    title->SetRect(0, 0, Cm(12), Cm(0.8));
    title->text = SampleTitle();
    title->font.setPointSizeF(14);

    ReportBand* data = page->AddBand(ReportBand::MasterData, QStringLiteral("MasterData1"));
    // The band and the memo expressions refer to the table by its user name, not by "stokT"; these
    // must match.
    data->dataset = QStringLiteral("Stoklar");
    data->height = Cm(0.6);
    auto* code = data->Add<ReportMemo>(QStringLiteral("KOD"));
    code->SetRect(0, 0, Cm(3), Cm(0.5));
    code->text = QStringLiteral("[Stoklar.\"KOD\"]");
    auto* name = data->Add<ReportMemo>(QStringLiteral("ADI"));
    // The name starts half a centimetre after the code's edge, at a left edge of its own, and so
    // forms a second column.
    name->SetRect(Cm(3.5), 0, Cm(9), Cm(0.5));
    name->text = QStringLiteral("[Stoklar.\"ADI\"]");
}

}  // namespace zd::test
