// Preparing and writing a 10,000-row, 6-column list to PDF, beside drawing the same
// text lines straight onto a PDF writer in one loop.
#include "platform/report/report.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 6;
constexpr double kRowHeight = 18.9; // 0.5 cm

// Both benchmarks take their cell texts from here, so they lay out the same content. Row 0 gives
// 1, STK00001, Ürün adı 1, Grup 0, 0,00 and 0,50.
QString CellText(int row, int column)
{
    switch (column) {
    case 0:
        return QString::number(row + 1);
    case 1:
        return QStringLiteral("STK%1").arg(row + 1, 5, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("Ürün adı %1").arg(row + 1);
    case 3:
        return QStringLiteral("Grup %1").arg(row % 17);
    case 4:
        return QStringLiteral("%1,00").arg(row % 1000);
    default:
        return QStringLiteral("%1,50").arg(row % 250);
    }
}

void BuildList(zd::TReport& report)
{
    zd::ReportMemTable* table = report.CreateTable(QStringLiteral("listeT"));
    // The field names F0 to F5 are what the memo expressions below refer to, so the two loops must
    // build them alike.
    for (int c = 0; c < kColumns; ++c)
        table->AddField({QStringLiteral("F%1").arg(c), zd::ftString, 40});
    for (int r = 0; r < kRows; ++r) {
        QVariantList values;
        for (int c = 0; c < kColumns; ++c)
            values << CellText(r, c);
        table->AppendRow(values);
    }
    zd::ReportPage* page = report.AddPage(QStringLiteral("Sayfa"));
    zd::ReportBand* data = page->AddBand(zd::ReportBand::MasterData, QStringLiteral("MasterData1"));
    data->dataset = QStringLiteral("listeT");
    data->height = kRowHeight;
    // Columns start 3.1 cm apart and are 3 cm wide, which leaves a gap of 0.1 cm. The sixth one
    // ends at 5 * 3.1 + 3 = 18.5 cm.
    for (int c = 0; c < kColumns; ++c) {
        auto* memo = data->Add<zd::ReportMemo>(QStringLiteral("F%1VIEW").arg(c));
        memo->SetRect(c * zd::Cm(3.1), 0, zd::Cm(3), kRowHeight);
        memo->text = QStringLiteral("[listeT.\"F%1\"]").arg(c);
        memo->wordWrap = false;
    }
}

void ReportToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    zd::TReport report;
    BuildList(report);
    // The table and the page layout are built once, before the loop. What is timed is preparing
    // the pages and writing the PDF, over the same file name each time.
    for (auto _ : state) {
        if (!report.Prepare() || !report.ExportToPdf(dir.filePath(QStringLiteral("liste.pdf"))))
            state.SkipWithError("report failed");
    }
    // The page count comes from the last Prepare, so it is read after the loop.
    state.counters["pages"] = static_cast<double>(report.Prepared().pages.size());
}

void DirectPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("direkt.pdf")));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With no margins on the writer, positions count from the paper's edge and the loop
        // applies its own margins.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        painter.setFont(font);
        // Layout is computed at 96 units per inch and multiplied by 6.25 for the 600 dpi writer.
        const double scale = 600.0 / 96.0;
        const double top = 37.8, bottom = 1122.5 - 37.8;
        double y = top;
        for (int r = 0; r < kRows; ++r) {
            // The break comes before a row that would cross the bottom margin. The usable height
            // is 1084.7 - 37.8 = 1046.9, so 55 rows of 18.9 fit and 10,000 rows take 182 pages.
            if (y + kRowHeight > bottom) {
                writer.newPage();
                y = top;
            }
            // drawText with a point takes the text's baseline, hence the 14 units added below the
            // row's top. The 2 units are a small inset from the column's left edge.
            for (int c = 0; c < kColumns; ++c)
                painter.drawText(QPointF((37.8 + 2 + c * zd::Cm(3.1)) * scale, (y + 14) * scale), CellText(r, c));
            y += kRowHeight;
        }
        painter.end();
    }
}

BENCHMARK(ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DirectPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
