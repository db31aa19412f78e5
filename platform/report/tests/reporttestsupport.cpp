/*
 * Builds the fixtures the report tests share: a small SQLite database, a grouped report over its
 * STOK table, and two readers that turn output back into plain text. SampleDatabase creates and
 * fills the tables through its own connection. BuildGroupedList then takes a connection to such a
 * database and describes the pages, bands and memos without preparing anything itself. Once the
 * report has been prepared, PageTexts reads the texts from memory, while PdfText runs an external
 * program on a PDF file. The row values are computed from a counter, so group sizes and sums can
 * be worked out by hand.
 */
#include "reporttestsupport.h"

#include <QProcess>

namespace zd::test {

SampleDatabase::SampleDatabase(const QString& path)
{
    // Driver and file name are set before the first Execute, which needs to know what to work on.
    connection.Settings().driver = DbDriver::SQLite;
    connection.Settings().database = path;
    // FATURAID in FATURAHAREKET holds the KARTNO of FATURA; the three invoices have 2, 1 and 3
    // lines, so a master-detail test can tell them apart by count.
    connection.Execute(QStringLiteral(
        "CREATE TABLE STOK (KARTNO INTEGER, GRUP TEXT, STOKKODU TEXT, CINSI TEXT, TUTAR FLOAT);"
        "CREATE TABLE FATURA (KARTNO INTEGER, BELGENO TEXT, CARI TEXT);"
        "CREATE TABLE FATURAHAREKET (FATURAID INTEGER, CINSI TEXT, MIKTARI FLOAT);"
        "INSERT INTO FATURA VALUES (1, 'B0000001', 'Ankara Gıda'), (2, 'B0000002', 'İzmir Tekstil'), (3, 'B0000003', 'Çorum Un');"
        "INSERT INTO FATURAHAREKET VALUES (1, 'Çay', 2), (1, 'Şeker', 5), (2, 'Kumaş', 10), (3, 'Un', 50), (3, 'Maya', 1), (3, 'Tuz', 3)"));
    const QString groups[] = {QStringLiteral("Gıda"), QStringLiteral("Temizlik"), QStringLiteral("Züccaciye")};
    QList<QVariantList> rows;
    // Integer division puts rows 1-40, 41-80 and 81-120 into groups 0, 1 and 2. Row 41 gives (41 -
    // 1) / 40 = 1, code STK0041 and TUTAR 41.25. The group sums are 830, 2430 and 4030, together
    // 7290; a quarter is exact in binary, so adding the rows brings no rounding error.
    for (int i = 1; i <= 120; ++i)
        rows.append({i, groups[(i - 1) / 40], QStringLiteral("STK%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Ürün %1").arg(i), i + 0.25});
    connection.ExecuteArray(QStringLiteral("INSERT INTO STOK VALUES (?, ?, ?, ?, ?)"), rows);
}

namespace {

ReportMemo* Memo(ReportBand* band, const QString& name, double left, double top, double width, double height, const QString& text)
{
    auto* m = band->Add<ReportMemo>(name);
    m->SetRect(left, top, width, height);
    m->text = text;
    m->wordWrap = false;
    return m;
}

} // namespace

void BuildGroupedList(TReport& report, Connection* connection)
{
    // Starts from an empty report, so that a report which already has content can be passed in.
    report.Clear();
    report.defaultConnection = connection;
    ReportQuery* q = report.CreateQuery(QStringLiteral("stokQ"));
    // The dataset and the expressions below use this user name, Stoklar, not the query's name
    // stokQ; renaming it means changing them too.
    q->SetUserName(QStringLiteral("Stoklar"));
    // Sorting by GRUP keeps the rows of a group together, which GroupHeader1's condition on GRUP
    // relies on; KARTNO fixes the order inside a group.
    q->SetSql(QStringLiteral("SELECT KARTNO, GRUP, STOKKODU, CINSI, TUTAR FROM STOK\nORDER BY GRUP, KARTNO"));
    report.showOutline = true;

    ReportPage* page = report.AddPage(QStringLiteral("Sayfa"));
    ReportBand* header = page->AddBand(ReportBand::PageHeader, QStringLiteral("PageHeader1"));
    header->height = Cm(1.5);
    ReportMemo* title = Memo(header, QStringLiteral("Baslik"), 0, 0, Cm(19), Cm(0.7), QStringLiteral("<b>Stok Listesi</b>"));
    title->markup = true;
    title->font.setPointSizeF(14);
    title->alignment = Qt::AlignHCenter | Qt::AlignTop;
    // Lefts and widths are in centimetres with a gap of 0.2 between columns: 2.2 + 3.5 + 0.2 =
    // 5.9. The last column ends at 14.1 + 4.9 = 19, the width of the title and the lines. The
    // header labels and the data memos both use this table, so they stay aligned.
    const struct {
        const char* name;
        double left, width;
        const char* caption;
        const char* field;
        bool number;
    } columns[] = {
        {"KARTNO", 0, 2, "No", "KARTNO", true},
        {"STOKKODU", 2.2, 3.5, "Stok Kodu", "STOKKODU", false},
        {"CINSI", 5.9, 8, "Cinsi", "CINSI", false},
        {"TUTAR", 14.1, 4.9, "Tutar", "TUTAR", true},
    };
    for (const auto& c : columns) {
        ReportMemo* label = Memo(header, QLatin1String(c.name) + QStringLiteral("LABEL"), Cm(c.left), Cm(0.9), Cm(c.width), Cm(0.5),
                                 QStringLiteral("<b>%1</b>").arg(QLatin1String(c.caption)));
        label->markup = true;
        label->frame.bottom = true;
        if (c.number)
            label->alignment = Qt::AlignRight | Qt::AlignTop;
    }

    ReportBand* group = page->AddBand(ReportBand::GroupHeader, QStringLiteral("GroupHeader1"));
    group->height = Cm(0.7);
    group->condition = QStringLiteral("<Stoklar.\"GRUP\">");
    group->outlineText = QStringLiteral("Stoklar.\"GRUP\"");
    auto* fill = group->Add<ReportShape>(QStringLiteral("GrupZemin"));
    fill->SetRect(0, 0, Cm(19), Cm(0.6));
    fill->fill = QColor(Qt::yellow);
    ReportMemo* groupText = Memo(group, QStringLiteral("GrupBaslik"), 0, 0, Cm(19), Cm(0.6), QStringLiteral("Grup = <b>[Stoklar.\"GRUP\"]</b>"));
    groupText->markup = true;

    ReportBand* data = page->AddBand(ReportBand::MasterData, QStringLiteral("MasterData1"));
    data->height = Cm(0.5);
    data->dataset = QStringLiteral("Stoklar");
    for (const auto& c : columns) {
        ReportMemo* value = Memo(data, QLatin1String(c.name) + QStringLiteral("VIEW"), Cm(c.left), 0, Cm(c.width), Cm(0.5),
                                 QStringLiteral("[Stoklar.\"%1\"]").arg(QLatin1String(c.field)));
        if (c.number) {
            value->alignment = Qt::AlignRight | Qt::AlignTop;
            // TUTAR gets a format with decimals, the other number column, KARTNO, one without.
            value->format = {ReportDisplayFormat::Number, QLatin1String(QByteArray(c.field) == "TUTAR" ? "#,#0.#0" : "#,#0")};
        }
    }

    ReportBand* footer = page->AddBand(ReportBand::GroupFooter, QStringLiteral("GroupFooter1"));
    footer->height = Cm(0.8);
    auto* line = footer->Add<ReportLine>(QStringLiteral("GrupCizgi"));
    line->SetRect(0, 2, Cm(19), 1);
    ReportMemo* groupName = Memo(footer, QStringLiteral("GrupToplamAdi"), 0, Cm(0.15), Cm(8), Cm(0.5),
                                 QStringLiteral("<b>[Stoklar.\"GRUP\"]</b> Toplamı ([COUNT(MasterData1)] kalem)"));
    groupName->markup = true;
    // Left and width repeat the TUTAR column, so the sum stands right below the amounts it adds.
    ReportMemo* sum = Memo(footer, QStringLiteral("GrupToplam"), Cm(14.1), Cm(0.15), Cm(4.9), Cm(0.5),
                           QStringLiteral("<b>[SUM(<Stoklar.\"TUTAR\">)]</b>"));
    sum->markup = true;
    sum->alignment = Qt::AlignRight | Qt::AlignTop;
    sum->format = {ReportDisplayFormat::Number, QStringLiteral("#,#0.#0")};

    ReportBand* summary = page->AddBand(ReportBand::ReportSummary, QStringLiteral("ReportSummary1"));
    summary->height = Cm(0.8);
    // This SUM names its data band because the memo stands in the report summary, outside the
    // group that the footer's SUM belongs to.
    ReportMemo* total = Memo(summary, QStringLiteral("GenelToplam"), Cm(8), Cm(0.2), Cm(11), Cm(0.5),
                             QStringLiteral("<b>Genel Toplam: [SUM(<Stoklar.\"TUTAR\">, MasterData1)]</b>"));
    total->markup = true;
    total->alignment = Qt::AlignRight | Qt::AlignTop;
    total->format = {ReportDisplayFormat::Number, QStringLiteral("#,#0.#0")};

    ReportBand* pageFooter = page->AddBand(ReportBand::PageFooter, QStringLiteral("PageFooter1"));
    pageFooter->height = Cm(1);
    auto* footerLine = pageFooter->Add<ReportLine>(QStringLiteral("AltCizgi"));
    footerLine->SetRect(0, 5, Cm(19), 1);
    Memo(pageFooter, QStringLiteral("Tarih"), 0, Cm(0.3), Cm(8), Cm(0.5), QStringLiteral("[Date] tarihinde yazdırıldı"));
    ReportMemo* pageNo = Memo(pageFooter, QStringLiteral("SayfaNo"), Cm(14), Cm(0.3), Cm(5), Cm(0.5), QStringLiteral("[Page#] / [TotalPages#]"));
    pageNo->alignment = Qt::AlignRight | Qt::AlignTop;
}

QList<QStringList> PageTexts(const TReport& report)
{
    QList<QStringList> pages;
    for (const auto& page : report.Prepared().pages) {
        QStringList texts;
        for (const auto& item : page.items)
            if (item.kind == PreparedItem::Text)
                texts << item.text;
        // A page without texts still adds an empty list, so the index in the result stays the page
        // index.
        pages << texts;
    }
    return pages;
}

QString PdfText(const QString& pdf)
{
    QProcess p;
    // The final "-" sends the text to standard output, where it is read back below; no temporary
    // file is needed.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds. If the program cannot be started, nothing is read and the result
    // is an empty string.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace zd::test
