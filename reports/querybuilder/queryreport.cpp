/*
 * Builds a list report for an arbitrary statement in code. The query is created and opened first,
 * because the columns come from the field names it then reports; the page header, data row and
 * footer follow, each field giving one memo in the header and one in the row. The overload without
 * a layout only supplies the default texts and options.
 */
#include "reports/querybuilder/queryreport.h"

#include "platform/report/report.h"

namespace zd {

namespace {

// A memo is 100 wide, which leaves a gap of 5 to the next column.
constexpr double kFieldStep = 105;
constexpr double kHeaderWidth = 800;

// Returns the memo so that the caller can set what the parameters do not cover, such as wordWrap.
ReportMemo* Memo(ReportBand& band, const QString& name, const QRectF& rect, const QString& text, bool bold = false,
                 bool centred = false)
{
    ReportMemo* memo = band.Add<ReportMemo>(name);
    memo->SetRect(rect.left(), rect.top(), rect.width(), rect.height());
    memo->text = text;
    memo->font.setBold(bold);
    if (centred)
        memo->alignment = Qt::AlignHCenter | Qt::AlignTop;
    return memo;
}

void Line(ReportBand& band, const QString& name, double left, double top, double width)
{
    band.Add<ReportLine>(name)->SetRect(left, top, width, 0);
}

ReportBand* Band(ReportPage& page, ReportBand::Type type, const QString& name, double width, double height)
{
    ReportBand* band = page.AddBand(type, name);
    band->width = width;
    band->height = height;
    return band;
}

}  // namespace

void BuildQueryReport(TReport& report, Connection& connection, const QString& sql)
{
    BuildQueryReport(report, connection, sql,
                     {QStringLiteral("Brumelka Kullanıcı Tanımlı Sorgu Raporu"),
                      QStringLiteral("Brumelka ile [date] Tarihinde Yazdırılmıştır"), false, false});
}

void BuildQueryReport(TReport& report, Connection& connection, const QString& sql, const QueryReportLayout& layout)
{
    report.Clear();
    report.dataPage = {QStringLiteral("ZDData"), 1000, 1000};
    report.defaultConnection = &connection;
    ReportQuery* query = report.CreateQuery(QStringLiteral("KullaniciQ"));
    query->SetUserName(QStringLiteral("Alanlar"));
    query->left = 100;
    query->top = 100;
    query->SetConnection(&connection);
    query->SetSql(sql);
    if (!layout.skipEmptySql || !sql.trimmed().isEmpty())
        query->Open();

    ReportPage* page = report.AddPage(QStringLiteral("SAYFA"));
    page->paperWidth = 210;
    page->paperHeight = 297;
    ReportBand* header = Band(*page, ReportBand::PageHeader, QStringLiteral("HEADER"), kHeaderWidth, 100);
    Memo(*header, QStringLiteral("BASLIK"), {35, 10, 750, 25}, layout.title, true, true);
    Memo(*header, QStringLiteral("TARIH"), {700, 25, 125, 20}, QStringLiteral("[Date]"));
    Line(*header, QStringLiteral("BASLIKCIZGI"), 1, 98, 800);
    ReportBand* data = Band(*page, ReportBand::MasterData, QStringLiteral("MASTERDATA"), 800, 21);
    data->top = 140;
    // The band finds its rows by the query's name, while the value memos below refer to its user
    // name, Alanlar. Renaming the query means keeping both in step.
    data->dataset = query->Name();
    const QStringList fields = query->FieldNames();
    // Only the left edge is tested: column 7 starts at 735 and is kept although it ends at 835;
    // column 8 would start at 840.
    for (int i = 0; i < fields.size() && (!layout.columnsWithinHeader || i * kFieldStep <= kHeaderWidth); ++i) {
        const QString& field = fields.at(i);
        // A field TUTAR gives the memos TUTARBASLIK and TUTARVIEW. The captions end at 95, just
        // above the line at 98.
        Memo(*header, field + QStringLiteral("BASLIK"), {i * kFieldStep, 75, 100, 20}, field, true);
        ReportMemo* view = Memo(*data, field + QStringLiteral("VIEW"), {i * kFieldStep, 0, 100, 20},
                                QStringLiteral("[Alanlar.\"") + field + QStringLiteral("\"]"));
        view->wordWrap = false;
    }
    ReportBand* footer = Band(*page, ReportBand::PageFooter, QStringLiteral("FOOTER"), 300, 40);
    footer->top = 200;
    Line(*footer, QStringLiteral("FOOTERCIZGI"), 1, 1, 800);
    Memo(*footer, QStringLiteral("FOOTERBASLIK"), {35, 10, 650, 20}, layout.footer, true, true);
    Memo(*footer, QStringLiteral("FOOTERSAYFA"), {670, 10, 120, 25}, QStringLiteral("Sayfa:  [Page#] / [TotalPages#]"));
}

}  // namespace zd
