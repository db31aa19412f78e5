/*
 * Turns a spreadsheet file into an in-memory Workbook, choosing one of three readers by the
 * extension of the file name. The two zipped XML kinds take whole entries out of the archive
 * through ZipReader and walk them with a stream reader, while the older binary kind is asked for
 * its cells one by one through libfreexl. For Open XML the style and shared string tables are
 * built before the sheets, since cells refer to both by index. The readers share no state: each
 * fills its own Workbook, or returns nothing and leaves a message in *error.
 */
#include "reports/spreadsheet/workbookreader.h"

#include "platform/script/scriptvalue.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <freexl.h>
#include <memory>
#include <zip.h>

namespace zd {

namespace {

// A repeat count of an OpenDocument row or cell is honoured for filled cells up to this
// many; the rest of a sheet's "repeat to the end" padding is empty anyway.
constexpr int kMaxRepeat = 1024;

// A document may bind these namespaces to other prefixes, so a lookup by URI finds the attribute
// whatever prefix the file uses.
const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kConfigNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");

// Owns one read-only archive handle for as long as a reader needs entries from it. A failed open
// leaves the handle null instead of reporting an error.
class ZipReader {
public:
    explicit ZipReader(const QString& path)
    {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    }
    ~ZipReader()
    {
        // Discarding closes the archive without writing anything back, which is enough for one
        // that was only read.
        if (m_zip)
            zip_discard(m_zip);
    }
    // A copy would hold the same handle and discard it a second time.
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool IsOpen() const { return m_zip != nullptr; }
    // The entry's bytes; nothing when the archive holds no such entry.
    std::optional<QByteArray> Entry(const QString& name) const
    {
        zip_stat_t stat;
        // An archive that did not open answers like one without the entry, so the callers need no
        // separate open check. The size counts only when libzip marks it as valid, because the
        // buffer below is made from it.
        if (!m_zip || zip_stat(m_zip, name.toUtf8().constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        zip_file_t* file = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!file)
            return std::nullopt;
        QByteArray bytes(qsizetype(stat.size), '\0');
        const zip_int64_t read = stat.size ? zip_fread(file, bytes.data(), stat.size) : 0;
        zip_fclose(file);
        // A short read and the -1 of a failed one both end here, so a caller gets the complete
        // entry or nothing.
        if (read != zip_int64_t(stat.size))
            return std::nullopt;
        return bytes;
    }

private:
    zip_t* m_zip = nullptr;
};

QString NotAWorkbook(const QString& path)
{
    return QStringLiteral("Dosya bir çalışma kitabı değil: %1").arg(path);
}

// ---- Office Open XML ----------------------------------------------------------------

// Column and row (from 0) of an "AB12" reference; -1 when it is none.
std::pair<int, int> CellPosition(QStringView reference)
{
    // The letters are digits of a base 26 number without a zero: for "AB12", A gives 1 and B gives
    // 1 * 26 + 2 = 28, so the column from 0 is 27 and the row is 11.
    int column = 0, i = 0;
    while (i < reference.size() && reference[i].isLetter())
        column = column * 26 + (reference[i++].toUpper().unicode() - u'A' + 1);
    bool ok = false;
    const int row = reference.mid(i).toInt(&ok);
    // An absent reference has no letters and leaves column at 0; "AB" fails on the row number and
    // "AB0" on its range.
    if (column == 0 || !ok || row < 1)
        return {-1, -1};
    return {column - 1, row - 1};
}

// Quoted text, bracketed parts and escaped characters are cut out first, because their letters are
// no format codes: the d of "[Red]0.00" would otherwise make a plain number a date.
bool IsDateFormatCode(QString code)
{
    code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.")));
    // A single m is enough, so a time code such as "h:mm" counts as a date format too.
    return code.contains(QRegularExpression(QStringLiteral("[dDyY]|[mM]{1,5}")));
}

// One flag for each xf of cellXfs, in file order, so that the style index of a cell can be used on
// the list directly. It relies on the numFmt elements standing before cellXfs, as the format
// orders them.
QList<bool> DateStyles(const QByteArray& styles)
{
    QHash<int, bool> customDates;
    QList<bool> cellFormats;
    QXmlStreamReader xml(styles);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Other parts of the styles hold xf elements as well; counting those would shift the
        // indexes.
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"numFmt")
            customDates.insert(attributes.value(QLatin1String("numFmtId")).toInt(), IsDateFormatCode(attributes.value(QLatin1String("formatCode")).toString()));
        else if (xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && xml.name() == u"xf") {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            // A format defined in the file decides by its code, even under a built-in number.
            // Without a definition the number itself decides: 14 gives true, 2 gives false.
            cellFormats << (customDates.contains(id) ? customDates.value(id) : (id >= 14 && id <= 22) || (id >= 45 && id <= 47));
        }
    }
    return cellFormats;
}

// The texts of the elements t of each si; phonetic runs are left out.
QStringList SharedStrings(const QByteArray& part)
{
    QStringList strings;
    QXmlStreamReader xml(part);
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // Every si adds an entry, even one without text, because cells address the strings by
        // position. The pieces of a rich text are then appended to that last entry.
        if (xml.isStartElement() && xml.name() == u"si")
            strings << QString();
        else if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0 && !strings.isEmpty())
            strings.last() += xml.readElementText();
    }
    return strings;
}

// The type attribute tells how the raw value is read: as an index into the shared strings, as
// text, as a Boolean or, for the remaining types, as a number. An index past the list gives an
// empty string, and a cell with neither type nor value keeps only its formula.
WorkbookCell XlsxCell(const QString& type, const QString& value, const QString& inlineText, const QString& formula,
                      bool dateStyle, const QStringList& shared)
{
    WorkbookCell cell;
    cell.formula = formula;
    if (type == u"s")
        cell.value = shared.value(value.toInt());
    else if (type == u"inlineStr")
        cell.value = inlineText;
    else if (type == u"str" || type == u"e")
        cell.value = value;
    else if (type == u"b")
        cell.value = value == u"1";
    else if (!value.isEmpty()) {
        // Dates are stored as plain day counts, so only the cell's style can tell 45000 the number
        // from 45000 the day.
        const double number = value.toDouble();
        cell.value = dateStyle ? QVariant(ScriptValue::DateTimeFromDays(number)) : QVariant(number);
    }
    return cell;
}

// Fills the sheet from one worksheet part. Row and cell references are optional in the format, so
// the position is also counted along and used where a reference is absent.
void ReadXlsxSheet(const QByteArray& part, const QList<bool>& dateStyles, const QStringList& shared, WorkbookSheet& sheet)
{
    QXmlStreamReader xml(part);
    int row = -1, nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            // A row without a number follows the previous one; as row starts at -1, the first such
            // row becomes 0.
            row = r > 0 ? r - 1 : row + 1;
            nextColumn = 0;
            continue;
        }
        if (xml.name() != u"c" || row < 0)
            continue;
        const auto attributes = xml.attributes();
        auto [column, cellRow] = CellPosition(attributes.value(QLatin1String("r")));
        // Without a usable reference the cell goes right after the one before it: following "C5"
        // that is column 3, counted from 0.
        if (column < 0) {
            column = nextColumn;
            cellRow = row;
        }
        nextColumn = column + 1;
        const QString type = attributes.value(QLatin1String("t")).toString();
        const int style = attributes.value(QLatin1String("s")).toInt();
        QString value, inlineText, formula;
        // Reads the children up to the end of this c. Each branch has to consume its child
        // completely, or the loop would step into it.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"f")
                formula = xml.readElementText();
            else if (xml.name() == u"is")
                inlineText = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else
                xml.skipCurrentElement();
        }
        // A cell without a style attribute reads as style 0, the format's default, and an index
        // past the list counts as no date.
        WorkbookCell cell = XlsxCell(type, value, inlineText, formula, dateStyles.value(style), shared);
        // Cells that carry only formatting are left out, which keeps the sheet sparse.
        if (!cell.IsEmpty())
            sheet.At(cellRow, column) = std::move(cell);
    }
}

QString PartPath(const QString& target)
{
    // A target with a leading slash counts from the archive root, others from the folder of the
    // workbook part: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". Entry names
    // themselves have no leading slash.
    return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
}

// The workbook part names the sheets and gives relation ids, and the relations part maps those ids
// to entries. Both are required, so an archive of some other kind is turned away here.
std::optional<Workbook> ReadXlsx(const QString& path, QString* error)
{
    const ZipReader zip(path);
    const auto workbookPart = zip.Entry(QStringLiteral("xl/workbook.xml"));
    const auto relsPart = zip.Entry(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbookPart || !relsPart) {
        *error = NotAWorkbook(path);
        return std::nullopt;
    }
    QHash<QString, QString> targets;
    for (QXmlStreamReader xml(*relsPart); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), xml.attributes().value(QLatin1String("Target")).toString());
    // Styles and shared strings are optional parts; when absent they become empty lists and the
    // cells still load.
    const QList<bool> dateStyles = DateStyles(zip.Entry(QStringLiteral("xl/styles.xml")).value_or(QByteArray()));
    const QStringList shared = SharedStrings(zip.Entry(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    Workbook workbook;
    for (QXmlStreamReader xml(*workbookPart); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"workbookView") {
            // The index is taken as the file gives it and is not checked against the number of
            // sheets; a caller has to bring it into range before using it.
            workbook.activeSheet = attributes.value(QLatin1String("activeTab")).toInt();
        } else if (xml.name() == u"sheet") {
            WorkbookSheet sheet;
            sheet.name = attributes.value(QLatin1String("name")).toString();
            QString relation;
            // The relation id carries a namespace prefix chosen by the file, so it is found by its
            // local name; sheetId has a different local name and does not match.
            for (const auto& attribute : attributes)
                if (attribute.name() == u"id")
                    relation = attribute.value().toString();
            // A sheet whose part cannot be found is still added, empty, so that the active index
            // keeps pointing at the right one.
            if (const auto part = zip.Entry(PartPath(targets.value(relation))))
                ReadXlsxSheet(*part, dateStyles, shared, sheet);
            workbook.sheets.push_back(std::move(sheet));
        }
    }
    if (workbook.sheets.empty()) {
        *error = NotAWorkbook(path);
        return std::nullopt;
    }
    return workbook;
}

// ---- OpenDocument ---------------------------------------------------------------------

QString OdfText(QXmlStreamReader& xml)
{
    // Each paragraph of a cell becomes one line. Other children, such as a cell comment, are
    // skipped so that their text does not mix in. On return the reader stands at the end of the
    // cell.
    QStringList paragraphs;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"p")
            paragraphs << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    return paragraphs.join(u'\n');
}

WorkbookCell OdfCell(QXmlStreamReader& xml)
{
    // The attributes have to be taken before OdfText moves the reader off the start element.
    const auto attributes = xml.attributes();
    const QString type = attributes.value(kOfficeNs, QLatin1String("value-type")).toString();
    auto office = [&](const char* name) {
        return attributes.value(kOfficeNs, QLatin1String(name)).toString();
    };
    WorkbookCell cell;
    const QString formula = attributes.value(kTableNs, QLatin1String("formula")).toString();
    if (!formula.isEmpty())
        cell.formula = A1Formula(formula);
    // Read for every type, because this also moves the reader past the cell's children; numbers,
    // Booleans and dates then use their exact attribute instead of the displayed text.
    const QString text = OdfText(xml);
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        cell.value = office("value").toDouble();
    } else if (type == u"boolean") {
        cell.value = office("boolean-value") == u"true";
    } else if (type == u"date") {
        const QString value = office("date-value");
        // Nineteen characters cover "2024-05-17T08:30:00" and cut off any fraction of a second. If
        // that does not parse, the first ten are tried as a date at midnight.
        QDateTime date = QDateTime::fromString(value.left(19), Qt::ISODate);
        if (!date.isValid())
            date = QDateTime(QDate::fromString(value.left(10), Qt::ISODate), QTime(0, 0));
        cell.value = date;
    } else if (!type.isEmpty()) {
        // Strings and the types not handled above keep the displayed text. A cell without a type
        // gets no value, even if it has text.
        cell.value = text;
    }
    return cell;
}

// The reader enters on a start element and leaves on its matching end, which lets ReadOds go
// straight on to the next table.
void ReadOdfTable(QXmlStreamReader& xml, WorkbookSheet& sheet)
{
    int row = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"table-row-group" || xml.name() == u"table-rows" || xml.name() == u"table-header-rows") {
            ReadOdfTable(xml, sheet);
            continue;
        }
        if (xml.name() != u"table-row") {
            xml.skipCurrentElement();
            continue;
        }
        const int rowRepeat = std::max(1, xml.attributes().value(QLatin1String("number-rows-repeated")).toInt());
        std::vector<std::pair<int, WorkbookCell>> cells;
        int column = 0;
        while (xml.readNextStartElement()) {
            const int repeat = std::max(1, xml.attributes().value(QLatin1String("number-columns-repeated")).toInt());
            WorkbookCell cell;
            if (xml.name() == u"table-cell")
                cell = OdfCell(xml);
            else
                xml.skipCurrentElement();  // a covered cell of a merge
            if (!cell.IsEmpty())
                for (int i = 0; i < std::min(repeat, kMaxRepeat); ++i)
                    cells.emplace_back(column + i, cell);
            // A covered cell stores nothing but still moves the column on, so the cells after a
            // merge keep their place.
            column += repeat;
        }
        if (!cells.empty())
            for (int i = 0; i < std::min(rowRepeat, kMaxRepeat); ++i)
                for (const auto& [c, cell] : cells)
                    sheet.At(row + i, c) = cell;
        row += rowRepeat;
    }
}

// The name of the sheet that was in front when the document was saved, taken from the first
// matching setting.
QString OdsActiveTable(const std::optional<QByteArray>& settings)
{
    if (!settings)
        return {};
    for (QXmlStreamReader xml(*settings); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"config-item" &&
            xml.attributes().value(kConfigNs, QLatin1String("name")) == u"ActiveTable")
            return xml.readElementText();
    return {};
}

std::optional<Workbook> ReadOds(const QString& path, QString* error)
{
    const ZipReader zip(path);
    const auto content = zip.Entry(QStringLiteral("content.xml"));
    if (!content) {
        *error = NotAWorkbook(path);
        return std::nullopt;
    }
    Workbook workbook;
    QXmlStreamReader xml(*content);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"table" &&
            xml.namespaceUri() == kTableNs) {
            WorkbookSheet sheet;
            sheet.name = xml.attributes().value(kTableNs, QLatin1String("name")).toString();
            ReadOdfTable(xml, sheet);
            workbook.sheets.push_back(std::move(sheet));
        }
    }
    // The loop also ends on malformed XML, so the error is checked here to keep a half-read
    // document from passing as a whole one.
    if (xml.hasError() || workbook.sheets.empty()) {
        *error = NotAWorkbook(path);
        return std::nullopt;
    }
    // The settings give the active sheet by name while Workbook wants an index. If no sheet has
    // that name, activeSheet stays at its default.
    const QString active = OdsActiveTable(zip.Entry(QStringLiteral("settings.xml")));
    for (size_t i = 0; i < workbook.sheets.size(); ++i)
        if (workbook.sheets[i].name == active)
            workbook.activeSheet = int(i);
    return workbook;
}

// ---- Excel 97 -------------------------------------------------------------------------

QVariant XlsValue(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        // Widened to double so that whole and fractional numbers reach the caller as one type, as
        // in the other readers.
        return double(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
        // The library hands dates over as text, so they are parsed back; a day without a time
        // becomes midnight.
        return QDateTime(QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate), QTime(0, 0));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QString::fromLatin1(cell.value.text_value);
    default:
        // An invalid variant marks a cell without content, which ReadXls then leaves out.
        return {};
    }
}

// Only names and values are filled in here; formulas and the active sheet keep their defaults.
std::optional<Workbook> ReadXls(const QString& path, QString* error)
{
    const void* raw = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &raw) != FREEXL_OK) {
        // A failed open can still leave an allocated handle behind, which has to be closed as
        // well.
        if (raw)
            freexl_close(raw);
        *error = NotAWorkbook(path);
        return std::nullopt;
    }
    // From here on the handle is closed on every way out, including the early return below.
    const std::unique_ptr<const void, int (*)(const void*)> handle(raw, freexl_close);
    unsigned int count = 0;
    if (freexl_get_info(raw, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        *error = NotAWorkbook(path);
        return std::nullopt;
    }
    Workbook workbook;
    for (unsigned short s = 0; s < count; ++s) {
        WorkbookSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(raw, s, &name) == FREEXL_OK && name)
            sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        // Dimensions and cell values refer to the worksheet selected last, so the selection must
        // come first. A sheet that fails here is still added, without cells.
        if (freexl_select_active_worksheet(raw, s) == FREEXL_OK && freexl_worksheet_dimensions(raw, &rows, &columns) == FREEXL_OK)
            for (unsigned int r = 0; r < rows; ++r)
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(raw, r, c, &value) != FREEXL_OK)
                        continue;
                    const QVariant cell = XlsValue(value);
                    if (cell.isValid())
                        sheet.At(int(r), int(c)).value = cell;
                }
        workbook.sheets.push_back(std::move(sheet));
    }
    return workbook;
}

}  // namespace

std::optional<Workbook> ReadWorkbook(const QString& path, QString* error)
{
    // Only the last extension counts, in any case: "Rapor.XLSX" goes to ReadXlsx. The content is
    // not examined to choose a reader, and error must not be null.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return ReadXlsx(path, error);
    if (suffix == u"ods")
        return ReadOds(path, error);
    if (suffix == u"xls")
        return ReadXls(path, error);
    *error = NotAWorkbook(path);
    return std::nullopt;
}

}  // namespace zd
