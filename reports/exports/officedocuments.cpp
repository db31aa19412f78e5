/*
 * Writes reports and workbooks as office documents: SpreadsheetML, the OpenDocument formats, and
 * XLSX, DOCX and PPTX. Each XML part is made by XmlPart from a callback, and except for
 * SpreadsheetML, which is a single XML text, the parts are then packed by ZipArchive. The parts
 * refer to each other by names, relationship ids and style indexes that are written in separate
 * places, so a change to one must be made in its partner too. Spreadsheets keep typed values from
 * the workbook cells, while DOCX and PPTX carry text only.
 */
#include "reports/exports/exportfile.h"
#include "reports/exports/exportwriters.h"
#include "reports/exports/textcells.h"
#include "reports/exports/workbook.h"

#include "platform/script/scriptvalue.h"

#include <QXmlStreamWriter>

namespace zd {

namespace {

// The sheet name for the exports that put all pages on one sheet.
const QString kSheetName = QStringLiteral("Sayfa1");

// Builds one XML part; the writer starts the document and closes it.
template <class Body>
QByteArray XmlPart(Body body)
{
    // The body gets the writer and adds the root element. Ending the document also closes elements
    // that are still open, so a missing end tag does not fail here but moves later elements to the
    // wrong level.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    body(xml);
    xml.writeEndDocument();
    return bytes;
}

// Takes a column index from 0 and counts in base 26 without a zero digit, hence the - 1 in both
// steps. Index 0 gives A and 25 gives Z. Index 26 becomes 27: 26 % 26 gives A, 26 / 26 leaves 1,
// which gives another A, so AA.
QString ColumnLetters(int column)
{
    QString letters;
    for (++column; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar(u'A' + (column - 1) % 26));
    return letters;
}

// Page units are pixels at 96 per inch and an inch has 1440 twips, so a pixel is 15. A page 794
// wide gives 11910.
int Twips(double pixels) { return int(pixels * 15); }
// An inch has 914400 EMU, so a pixel is 9525. A page 794 wide gives 7562850.
qint64 Emu(double pixels) { return qint64(pixels * 9525); }

const QByteArray kRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Serves twice: as the start of each relationship type, and as the namespace of the r:id
// attributes that point to a relationship.
const QString kOfficeRel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// The id is what the owning part uses in r:id, the type is only the last piece of the full type
// address, and the target is a path relative to the folder of the owning part.
struct Rel {
    QString id, type, target;
};

QByteArray Relationships(const QList<Rel>& rels)
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("Relationships"));
        xml.writeDefaultNamespace(QString::fromLatin1(kRelationshipsNs));
        for (const Rel& rel : rels) {
            // An empty element stays open for attributes until the next element is written, so its
            // attributes must follow at once.
            xml.writeEmptyElement(QStringLiteral("Relationship"));
            xml.writeAttribute(QStringLiteral("Id"), rel.id);
            xml.writeAttribute(QStringLiteral("Type"), kOfficeRel + u'/' + rel.type);
            xml.writeAttribute(QStringLiteral("Target"), rel.target);
        }
        xml.writeEndElement();
    });
}

// The two defaults cover relationship files and plain XML by extension; parts with a type of their
// own need an override. Override names start with a slash, unlike the entry names in the zip, and
// the types are given without their common beginning.
QByteArray ContentTypes(const QList<QPair<QString, QString>>& overrides)
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("Types"));
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
        xml.writeAttribute(QStringLiteral("ContentType"),
                           QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
        xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
        for (const auto& [part, type] : overrides) {
            xml.writeEmptyElement(QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), part);
            xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-") + type);
        }
        xml.writeEndElement();
    });
}

// ---- OpenDocument -----------------------------------------------------------------

const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

// Attributes have to be written before any child, so the formula and the value come first and the
// text paragraphs last. Numbers, truth values and dates carry only the typed attribute and no
// display text.
void WriteOdfCell(QXmlStreamWriter& xml, const WorkbookCell& cell)
{
    if (cell.IsEmpty()) {
        xml.writeEmptyElement(kTableNs, QStringLiteral("table-cell"));  // lets a long text run over it
        return;
    }
    xml.writeStartElement(kTableNs, QStringLiteral("table-cell"));
    if (!cell.formula.isEmpty())
        xml.writeAttribute(kTableNs, QStringLiteral("formula"), QStringLiteral("of:=") + OdfFormula(cell.formula));
    const QVariant& value = cell.value;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        xml.writeAttribute(kOfficeNs, QStringLiteral("value-type"), QStringLiteral("float"));
        // 17 significant digits are enough to read back the same double.
        xml.writeAttribute(kOfficeNs, QStringLiteral("value"), QString::number(value.toDouble(), 'g', 17));
        break;
    case QMetaType::Bool:
        xml.writeAttribute(kOfficeNs, QStringLiteral("value-type"), QStringLiteral("boolean"));
        xml.writeAttribute(kOfficeNs, QStringLiteral("boolean-value"),
                           value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        xml.writeAttribute(kOfficeNs, QStringLiteral("value-type"), QStringLiteral("date"));
        // Must match the cell style name in WriteOdfDateStyle, otherwise the date shows in the
        // reader's default form.
        xml.writeAttribute(kTableNs, QStringLiteral("style-name"), QStringLiteral("tarih"));
        xml.writeAttribute(kOfficeNs, QStringLiteral("date-value"),
                           value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        break;
    default:
        xml.writeAttribute(kOfficeNs, QStringLiteral("value-type"), QStringLiteral("string"));
        // A line break in the value starts a new paragraph: "a", a break and "b" give two.
        for (const QString& line : value.toString().split(u'\n'))
            xml.writeTextElement(kTextNs, QStringLiteral("p"), line);
    }
    xml.writeEndElement();
}

// Rows are written at their own length and may differ. The column element is repeated instead of
// written per column, so no widths are passed on, and max keeps the repeat count at 1 for a sheet
// without columns.
void WriteOdfTable(QXmlStreamWriter& xml, const WorkbookSheet& sheet)
{
    const int columns = sheet.ColumnCount();
    xml.writeStartElement(kTableNs, QStringLiteral("table"));
    xml.writeAttribute(kTableNs, QStringLiteral("name"), sheet.name);
    xml.writeEmptyElement(kTableNs, QStringLiteral("table-column"));
    xml.writeAttribute(kTableNs, QStringLiteral("number-columns-repeated"), QString::number(std::max(1, columns)));
    for (const auto& row : sheet.rows) {
        xml.writeStartElement(kTableNs, QStringLiteral("table-row"));
        for (const WorkbookCell& cell : row)
            WriteOdfCell(xml, cell);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

const QString kNumberNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
const QString kStyleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");

// The date style that the date cells name: day.month.year as the program shows dates.
void WriteOdfDateStyle(QXmlStreamWriter& xml)
{
    // Two styles work together: the date style gunayyil describes the format, and the cell style
    // tarih points to it. Cells can name only the second one.
    xml.writeStartElement(kOfficeNs, QStringLiteral("automatic-styles"));
    xml.writeStartElement(kNumberNs, QStringLiteral("date-style"));
    xml.writeAttribute(kStyleNs, QStringLiteral("name"), QStringLiteral("gunayyil"));
    // The separators are told from the fields by their first character. With the long style, day
    // and month get two digits and the year four, as in 05.03.2024.
    for (const char* part : {"day", ".", "month", ".", "year"}) {
        if (*part == '.') {
            xml.writeTextElement(kNumberNs, QStringLiteral("text"), QStringLiteral("."));
            continue;
        }
        xml.writeEmptyElement(kNumberNs, QLatin1String(part));
        xml.writeAttribute(kNumberNs, QStringLiteral("style"), QStringLiteral("long"));
    }
    xml.writeEndElement();
    // The family has to be table-cell, since that is the kind of element that uses the style.
    xml.writeEmptyElement(kStyleNs, QStringLiteral("style"));
    xml.writeAttribute(kStyleNs, QStringLiteral("name"), QStringLiteral("tarih"));
    xml.writeAttribute(kStyleNs, QStringLiteral("family"), QStringLiteral("table-cell"));
    xml.writeAttribute(kStyleNs, QStringLiteral("data-style-name"), QStringLiteral("gunayyil"));
    xml.writeEndElement();
}

// The view settings that name the table a spreadsheet opens on.
QByteArray OdfActiveTableSettings(const QString& table)
{
    // The settings are nested by position: a set for the view, an indexed map of views, and one
    // entry for the first view. The five end calls after the loop close these levels and the two
    // office elements.
    const QString configNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeNamespace(kOfficeNs, QStringLiteral("office"));
        xml.writeNamespace(configNs, QStringLiteral("config"));
        xml.writeStartElement(kOfficeNs, QStringLiteral("document-settings"));
        xml.writeAttribute(kOfficeNs, QStringLiteral("version"), QStringLiteral("1.2"));
        xml.writeStartElement(kOfficeNs, QStringLiteral("settings"));
        xml.writeStartElement(configNs, QStringLiteral("config-item-set"));
        xml.writeAttribute(configNs, QStringLiteral("name"), QStringLiteral("ooo:view-settings"));
        xml.writeStartElement(configNs, QStringLiteral("config-item-map-indexed"));
        xml.writeAttribute(configNs, QStringLiteral("name"), QStringLiteral("Views"));
        xml.writeStartElement(configNs, QStringLiteral("config-item-map-entry"));
        // ActiveTable takes the table's name, not its index, so it must equal the name
        // WriteOdfTable writes.
        for (const auto& [name, value] : {QPair{QStringLiteral("ViewId"), QStringLiteral("view1")},
                                          QPair{QStringLiteral("ActiveTable"), table}}) {
            xml.writeStartElement(configNs, QStringLiteral("config-item"));
            xml.writeAttribute(configNs, QStringLiteral("name"), name);
            xml.writeAttribute(configNs, QStringLiteral("type"), QStringLiteral("string"));
            xml.writeCharacters(value);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// settings: the settings part, none when empty.
template <class Body>
QByteArray OpenDocument(const QString& mimeType, const QString& bodyTag, Body body, QString* error,
                        const QByteArray& settings = QByteArray())
{
    // Namespaces declared before the first element are attached to it, which fixes the prefixes
    // for the whole part. The body callback runs inside the element called bodyTag and must leave
    // no element of its own open.
    const QByteArray content = XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeNamespace(kOfficeNs, QStringLiteral("office"));
        xml.writeNamespace(kTableNs, QStringLiteral("table"));
        xml.writeNamespace(kTextNs, QStringLiteral("text"));
        xml.writeNamespace(kNumberNs, QStringLiteral("number"));
        xml.writeNamespace(kStyleNs, QStringLiteral("style"));
        // No element uses this prefix; the "of:=" at the start of formula values refers to it.
        xml.writeNamespace(QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:of:1.2"), QStringLiteral("of"));
        xml.writeStartElement(kOfficeNs, QStringLiteral("document-content"));
        xml.writeAttribute(kOfficeNs, QStringLiteral("version"), QStringLiteral("1.2"));
        // Automatic styles must stand before the body. They are written for text documents too,
        // because their tables use the same date cells.
        WriteOdfDateStyle(xml);
        xml.writeStartElement(kOfficeNs, QStringLiteral("body"));
        xml.writeStartElement(kOfficeNs, bodyTag);
        body(xml);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
    const QString manifestNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    const QByteArray manifest = XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeNamespace(manifestNs, QStringLiteral("manifest"));
        xml.writeStartElement(manifestNs, QStringLiteral("manifest"));
        xml.writeAttribute(manifestNs, QStringLiteral("version"), QStringLiteral("1.2"));
        // The entry for "/" gives the type of the whole package and must agree with the mimetype
        // part. The settings part is listed only when it is also packed below.
        QList<QPair<QString, QString>> entries{{QStringLiteral("/"), mimeType},
                                               {QStringLiteral("content.xml"), QStringLiteral("text/xml")}};
        if (!settings.isEmpty())
            entries.append({QStringLiteral("settings.xml"), QStringLiteral("text/xml")});
        for (const auto& [path, type] : entries) {
            xml.writeEmptyElement(manifestNs, QStringLiteral("file-entry"));
            xml.writeAttribute(manifestNs, QStringLiteral("full-path"), path);
            xml.writeAttribute(manifestNs, QStringLiteral("media-type"), type);
        }
        xml.writeEndElement();
    });
    // The format wants mimetype as the first entry and uncompressed, so its position here goes
    // with the true passed to ZipArchive.
    QList<QPair<QString, QByteArray>> parts{{QStringLiteral("mimetype"), mimeType.toLatin1()},
                                            {QStringLiteral("META-INF/manifest.xml"), manifest},
                                            {QStringLiteral("content.xml"), content}};
    if (!settings.isEmpty())
        parts.append({QStringLiteral("settings.xml"), settings});
    return ZipArchive(parts, true, error);
}

// ---- Presentation parts that every slide needs ---------------------------------------

const QString kDrawingNs = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPresentationNs = QStringLiteral("http://schemas.openxmlformats.org/presentationml/2006/main");

// Leaves cSld and spTree open on purpose: the caller adds its shapes and then closes both. The
// group takes id 1, so shapes have to start at 2.
void WriteEmptyShapeTree(QXmlStreamWriter& xml)
{
    xml.writeStartElement(kPresentationNs, QStringLiteral("cSld"));
    xml.writeStartElement(kPresentationNs, QStringLiteral("spTree"));
    xml.writeStartElement(kPresentationNs, QStringLiteral("nvGrpSpPr"));
    xml.writeEmptyElement(kPresentationNs, QStringLiteral("cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), QString());
    xml.writeEmptyElement(kPresentationNs, QStringLiteral("cNvGrpSpPr"));
    xml.writeEmptyElement(kPresentationNs, QStringLiteral("nvPr"));
    xml.writeEndElement();
    xml.writeEmptyElement(kPresentationNs, QStringLiteral("grpSpPr"));
}

// Shared by slides, the layout and the master, which differ in their root element and in the
// shapes the callback adds. The master also gets its colour map and the list of its layouts.
template <class Shapes>
QByteArray SlidePart(const QString& root, Shapes shapes, bool master)
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeNamespace(kDrawingNs, QStringLiteral("a"));
        xml.writeNamespace(kOfficeRel, QStringLiteral("r"));
        xml.writeNamespace(kPresentationNs, QStringLiteral("p"));
        xml.writeStartElement(kPresentationNs, root);
        WriteEmptyShapeTree(xml);
        shapes(xml);
        xml.writeEndElement();  // spTree
        xml.writeEndElement();  // cSld
        if (master) {
            // The schema wants the colour map after the slide content and before the layout list.
            xml.writeEmptyElement(kPresentationNs, QStringLiteral("clrMap"));
            // Each pair is split at "=": "bg1=lt1" becomes the attribute bg1 with the value lt1, a
            // colour name that ThemePart defines.
            for (const char* pair : {"bg1=lt1", "tx1=dk1", "bg2=lt2", "tx2=dk2", "accent1=accent1", "accent2=accent2",
                                     "accent3=accent3", "accent4=accent4", "accent5=accent5", "accent6=accent6",
                                     "hlink=hlink", "folHlink=folHlink"}) {
                const QString p = QString::fromLatin1(pair);
                xml.writeAttribute(p.section(u'=', 0, 0), p.section(u'=', 1));
            }
            xml.writeStartElement(kPresentationNs, QStringLiteral("sldLayoutIdLst"));
            xml.writeEmptyElement(kPresentationNs, QStringLiteral("sldLayoutId"));
            // One above the master's id in PptxDocument. Master and layout ids share one number
            // range from 2147483648 up and must not repeat.
            xml.writeAttribute(QStringLiteral("id"), QStringLiteral("2147483649"));
            // Points to the first relationship of the master, which is the layout.
            xml.writeAttribute(kOfficeRel, QStringLiteral("id"), QStringLiteral("rId1"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    });
}

// A theme needs colours, fonts and formats even though the text boxes use little of them; the
// master refers to it through its relationships.
QByteArray ThemePart()
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeNamespace(kDrawingNs, QStringLiteral("a"));
        xml.writeStartElement(kDrawingNs, QStringLiteral("theme"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Zandrel"));
        xml.writeStartElement(kDrawingNs, QStringLiteral("themeElements"));
        xml.writeStartElement(kDrawingNs, QStringLiteral("clrScheme"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Zandrel"));
        // These are the twelve colours of a scheme in the order the schema requires. "dk1=000000"
        // becomes a dk1 element with the colour inside it.
        for (const char* pair : {"dk1=000000", "lt1=FFFFFF", "dk2=1F497D", "lt2=EEECE1", "accent1=4F81BD",
                                 "accent2=C0504D", "accent3=9BBB59", "accent4=8064A2", "accent5=4BACC6",
                                 "accent6=F79646", "hlink=0000FF", "folHlink=800080"}) {
            const QString p = QString::fromLatin1(pair);
            xml.writeStartElement(kDrawingNs, p.section(u'=', 0, 0));
            xml.writeEmptyElement(kDrawingNs, QStringLiteral("srgbClr"));
            xml.writeAttribute(QStringLiteral("val"), p.section(u'=', 1));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(kDrawingNs, QStringLiteral("fontScheme"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Zandrel"));
        for (const char* tag : {"majorFont", "minorFont"}) {
            xml.writeStartElement(kDrawingNs, QString::fromLatin1(tag));
            // The three font elements are required; just the Latin one names a typeface, and the
            // empty ones leave the choice to the program.
            for (const char* script : {"latin", "ea", "cs"}) {
                xml.writeEmptyElement(kDrawingNs, QString::fromLatin1(script));
                xml.writeAttribute(QStringLiteral("typeface"), script[0] == 'l' ? QStringLiteral("Arial") : QString());
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(kDrawingNs, QStringLiteral("fmtScheme"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Zandrel"));
        for (const char* list : {"fillStyleLst", "lnStyleLst", "effectStyleLst", "bgFillStyleLst"}) {
            xml.writeStartElement(kDrawingNs, QString::fromLatin1(list));
            // The schema asks for at least three entries in each of the four lists, so the same
            // plain entry is repeated.
            for (int i = 0; i < 3; ++i) {
                const QString l = QString::fromLatin1(list);
                // A line style wraps the fill that follows and is closed after it; an effect style
                // has no fill, so it is finished here and skips the rest.
                if (l == QStringLiteral("lnStyleLst")) {
                    xml.writeStartElement(kDrawingNs, QStringLiteral("ln"));
                    xml.writeAttribute(QStringLiteral("w"), QStringLiteral("9525"));
                } else if (l == QStringLiteral("effectStyleLst")) {
                    xml.writeStartElement(kDrawingNs, QStringLiteral("effectStyle"));
                    xml.writeEmptyElement(kDrawingNs, QStringLiteral("effectLst"));
                    xml.writeEndElement();
                    continue;
                }
                xml.writeStartElement(kDrawingNs, QStringLiteral("solidFill"));
                xml.writeEmptyElement(kDrawingNs, QStringLiteral("schemeClr"));
                // phClr stands for the colour of the shape that uses the style.
                xml.writeAttribute(QStringLiteral("val"), QStringLiteral("phClr"));
                xml.writeEndElement();
                if (l == QStringLiteral("lnStyleLst"))
                    xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();  // fmtScheme
        xml.writeEndElement();  // themeElements
        xml.writeEndElement();
    });
}

// Writes one text box at the item's place on the page. The id must be unique on the slide and also
// numbers the box's name.
void WriteTextShape(QXmlStreamWriter& xml, int id, const PreparedItem& item, const QString& text)
{
    xml.writeStartElement(kPresentationNs, QStringLiteral("sp"));
    xml.writeStartElement(kPresentationNs, QStringLiteral("nvSpPr"));
    xml.writeEmptyElement(kPresentationNs, QStringLiteral("cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Metin %1").arg(id));
    xml.writeStartElement(kPresentationNs, QStringLiteral("cNvSpPr"));
    xml.writeAttribute(QStringLiteral("txBox"), QStringLiteral("1"));
    xml.writeEndElement();
    xml.writeEmptyElement(kPresentationNs, QStringLiteral("nvPr"));
    xml.writeEndElement();
    xml.writeStartElement(kPresentationNs, QStringLiteral("spPr"));
    xml.writeStartElement(kDrawingNs, QStringLiteral("xfrm"));
    xml.writeEmptyElement(kDrawingNs, QStringLiteral("off"));
    xml.writeAttribute(QStringLiteral("x"), QString::number(Emu(item.rect.left())));
    xml.writeAttribute(QStringLiteral("y"), QString::number(Emu(item.rect.top())));
    xml.writeEmptyElement(kDrawingNs, QStringLiteral("ext"));
    // A width or height below one pixel is raised to one, so the size is at least 9525 and never
    // negative.
    xml.writeAttribute(QStringLiteral("cx"), QString::number(Emu(std::max(1.0, item.rect.width()))));
    xml.writeAttribute(QStringLiteral("cy"), QString::number(Emu(std::max(1.0, item.rect.height()))));
    xml.writeEndElement();
    xml.writeStartElement(kDrawingNs, QStringLiteral("prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(kDrawingNs, QStringLiteral("avLst"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(kPresentationNs, QStringLiteral("txBody"));
    // Zero insets let the text start at the edge of the item; the built-in margins would shift it
    // and make lines wrap earlier than on the page.
    xml.writeEmptyElement(kDrawingNs, QStringLiteral("bodyPr"));
    xml.writeAttribute(QStringLiteral("wrap"), QStringLiteral("square"));
    xml.writeAttribute(QStringLiteral("lIns"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("tIns"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("rIns"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("bIns"), QStringLiteral("0"));
    xml.writeEmptyElement(kDrawingNs, QStringLiteral("lstStyle"));
    // Without a style the text gets 10 points.
    const double points = item.style ? item.style->font.pointSizeF() : 10;
    // Each line becomes its own paragraph, and an empty line keeps its height through an empty
    // run.
    for (const QString& line : text.split(u'\n')) {
        xml.writeStartElement(kDrawingNs, QStringLiteral("p"));
        xml.writeStartElement(kDrawingNs, QStringLiteral("r"));
        xml.writeEmptyElement(kDrawingNs, QStringLiteral("rPr"));
        xml.writeAttribute(QStringLiteral("lang"), QStringLiteral("tr-TR"));
        // Sizes are in hundredths of a point: 10.5 gives 1050. A font set in pixels reports -1
        // points and falls back to 1000.
        xml.writeAttribute(QStringLiteral("sz"), QString::number(int(points > 0 ? points * 100 : 1000)));
        if (item.style && item.style->font.bold())
            xml.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
        xml.writeTextElement(kDrawingNs, QStringLiteral("t"), line);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

}  // namespace

// All pages go onto one sheet, and each cell is stored as a string, so numbers keep the look they
// have in the report.
QByteArray SpreadsheetMlDocument(const PreparedReport& prepared)
{
    const TextTable table = BuildTextTable(AllPages(prepared));
    const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    return XmlPart([&](QXmlStreamWriter& xml) {
        // Must stand before the root element; it lets Windows open the XML file in Excel instead
        // of a browser.
        xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
        xml.writeNamespace(ns, QStringLiteral("ss"));
        xml.writeStartElement(ns, QStringLiteral("Workbook"));
        xml.writeDefaultNamespace(ns);
        xml.writeStartElement(ns, QStringLiteral("Worksheet"));
        xml.writeAttribute(ns, QStringLiteral("Name"), kSheetName);
        xml.writeStartElement(ns, QStringLiteral("Table"));
        for (double width : table.columnWidths) {
            xml.writeEmptyElement(ns, QStringLiteral("Column"));
            // 96 pixels are 72 points, so a column of 100 pixels gets 75.
            xml.writeAttribute(ns, QStringLiteral("Width"), QString::number(int(width * 0.75)));  // points
        }
        for (const auto& row : table.rows) {
            xml.writeStartElement(ns, QStringLiteral("Row"));
            for (const QString& cell : row) {
                // Empty cells are written too, just without data: cells carry no index here, so
                // leaving one out would move the rest of the row to the left.
                xml.writeStartElement(ns, QStringLiteral("Cell"));
                if (!cell.isEmpty()) {
                    xml.writeStartElement(ns, QStringLiteral("Data"));
                    xml.writeAttribute(ns, QStringLiteral("Type"), QStringLiteral("String"));
                    xml.writeCharacters(cell);
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

// The sheet to open on is written only when it is not the first and really exists. For index 0, a
// negative index or one past the end, the settings stay empty and OpenDocument leaves that part
// out.
QByteArray OdsWorkbook(const Workbook& workbook, QString* error)
{
    return OpenDocument(
        QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"), QStringLiteral("spreadsheet"),
        [&](QXmlStreamWriter& xml) {
            for (const WorkbookSheet& sheet : workbook.sheets)
                WriteOdfTable(xml, sheet);
        },
        error,
        workbook.activeSheet > 0 && size_t(workbook.activeSheet) < workbook.sheets.size()
            ? OdfActiveTableSettings(workbook.sheets[size_t(workbook.activeSheet)].name)
            : QByteArray());
}

QByteArray OdsDocument(const PreparedReport& prepared, QString* error)
{
    // The outer braces build the workbook and the inner ones its list of one sheet; the other
    // members keep their defaults.
    return OdsWorkbook({{SheetOf(BuildTextTable(AllPages(prepared)), kSheetName)}}, error);
}

QByteArray OdtDocument(const PreparedReport& prepared, QString* error)
{
    return OpenDocument(
        QStringLiteral("application/vnd.oasis.opendocument.text"), QStringLiteral("text"),
        [&](QXmlStreamWriter& xml) {
            // Each page becomes a table of its own in the text, named Sayfa1, Sayfa2 and so on,
            // with the same cell writer as for spreadsheets.
            for (size_t i = 0; i < prepared.pages.size(); ++i)
                WriteOdfTable(xml, SheetOf(BuildTextTable({&prepared.pages[i]}), QStringLiteral("Sayfa%1").arg(i + 1)));
        },
        error);
}

namespace {

const QString kSpreadsheetNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");

// Cell format 1 is the day.month.year that date cells take, as the program shows dates.
QByteArray XlsxStyles()
{
    // Cells refer to formats by their position in cellXfs, so the date format must stay second.
    // Number formats of a document's own start at 164; the ids below are reserved for built-in
    // ones.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd.mm.yyyy\"/></numFmts>"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Arial\"/></font></fonts>"
        "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
        "<borders count=\"1\"><border/></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"164\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
        "</styleSheet>");
}

// The attributes depend on the type and must come before the children, so the type is examined
// twice: first for s or t, then for the value. Numbers need neither attribute. An invalid value
// writes no v element, so a formula then stands alone and is calculated by the reader.
void WriteXlsxCell(QXmlStreamWriter& xml, const WorkbookCell& cell, const QString& reference)
{
    xml.writeStartElement(QStringLiteral("c"));
    xml.writeAttribute(QStringLiteral("r"), reference);
    const QVariant& value = cell.value;
    const int type = value.typeId();
    const bool isDate = type == QMetaType::QDateTime || type == QMetaType::QDate;
    const bool isNumber = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
    // Dates are plain day counts; style 1 is what makes them show as dates.
    if (isDate)
        xml.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
    else if (type == QMetaType::Bool)
        xml.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
    else if (!isNumber && value.isValid())
        xml.writeAttribute(QStringLiteral("t"), cell.formula.isEmpty() ? QStringLiteral("inlineStr") : QStringLiteral("str"));
    // The formula has to come before the value, which holds its last known result.
    if (!cell.formula.isEmpty())
        xml.writeTextElement(QStringLiteral("f"), cell.formula);
    if (isDate) {
        xml.writeTextElement(QStringLiteral("v"), QString::number(ScriptValue::DaysFromDateTime(value.toDateTime()), 'g', 17));
    } else if (isNumber) {
        xml.writeTextElement(QStringLiteral("v"), QString::number(value.toDouble(), 'g', 17));
    } else if (type == QMetaType::Bool) {
        xml.writeTextElement(QStringLiteral("v"), value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    } else if (value.isValid() && !cell.formula.isEmpty()) {
        // Text from a formula goes into v with type str; text without one is written as an inline
        // string below, which saves a shared string part.
        xml.writeTextElement(QStringLiteral("v"), value.toString());
    } else if (value.isValid()) {
        xml.writeStartElement(QStringLiteral("is"));
        xml.writeStartElement(QStringLiteral("t"));
        // Without it, spaces at the start and end of the text would be lost.
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(value.toString());
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

QByteArray XlsxSheet(const WorkbookSheet& sheet)
{
    return XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("worksheet"));
        xml.writeDefaultNamespace(kSpreadsheetNs);
        // The column list must come before sheetData, and an empty one is not valid, hence the
        // check.
        if (!sheet.columnWidths.empty()) {
            xml.writeStartElement(QStringLiteral("cols"));
            for (size_t c = 0; c < sheet.columnWidths.size(); ++c) {
                xml.writeEmptyElement(QStringLiteral("col"));
                // Columns count from 1 here, and min and max are the same because each column has
                // its own width.
                xml.writeAttribute(QStringLiteral("min"), QString::number(c + 1));
                xml.writeAttribute(QStringLiteral("max"), QString::number(c + 1));
                // Widths are in characters of about 7 pixels: 70 pixels give 10.0.
                xml.writeAttribute(QStringLiteral("width"), QString::number(std::max(1.0, sheet.columnWidths[c] / 7), 'f', 1));
                xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            }
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("sheetData"));
        for (size_t r = 0; r < sheet.rows.size(); ++r) {
            xml.writeStartElement(QStringLiteral("row"));
            xml.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
            // Empty cells can be left out because each cell carries its address: row index 0 and
            // column index 2 give C1. Rows are written even when they have no cells.
            for (size_t c = 0; c < sheet.rows[r].size(); ++c)
                if (!sheet.rows[r][c].IsEmpty())
                    WriteXlsxCell(xml, sheet.rows[r][c], ColumnLetters(int(c)) + QString::number(r + 1));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

}  // namespace

QByteArray XlsxWorkbook(const Workbook& workbook, QString* error)
{
    const QByteArray workbookPart = XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeDefaultNamespace(kSpreadsheetNs);
        // Declared after the start tag, so it belongs to the workbook element and covers the r:id
        // attributes of the sheets inside it.
        xml.writeNamespace(kOfficeRel, QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("bookViews"));
        xml.writeEmptyElement(QStringLiteral("workbookView"));
        // A negative index opens the first sheet.
        xml.writeAttribute(QStringLiteral("activeTab"), QString::number(std::max(0, workbook.activeSheet)));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("sheets"));
        // Sheet number i + 1 is used for sheetId, for the relationship id and for the part's file
        // name. The second loop below has to count in the same way, or the sheets would be mixed
        // up.
        for (size_t i = 0; i < workbook.sheets.size(); ++i) {
            xml.writeEmptyElement(QStringLiteral("sheet"));
            xml.writeAttribute(QStringLiteral("name"), workbook.sheets[i].name);
            xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            xml.writeAttribute(kOfficeRel, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
    const QString sml = QStringLiteral("officedocument.spreadsheetml.");
    QList<QPair<QString, QString>> overrides = {{QStringLiteral("/xl/workbook.xml"), sml + QStringLiteral("sheet.main+xml")},
                                                {QStringLiteral("/xl/styles.xml"), sml + QStringLiteral("styles+xml")}};
    QList<Rel> workbookRels;
    QList<QPair<QString, QByteArray>> sheetParts;
    // Each sheet needs three things: a content type, a relationship and the part itself. The
    // relationship target is relative to xl, while the other two names include that folder.
    for (size_t i = 0; i < workbook.sheets.size(); ++i) {
        const QString part = QStringLiteral("worksheets/sheet%1.xml").arg(i + 1);
        overrides.append({QStringLiteral("/xl/") + part, sml + QStringLiteral("worksheet+xml")});
        workbookRels.append({QStringLiteral("rId%1").arg(i + 1), QStringLiteral("worksheet"), part});
        sheetParts.append({QStringLiteral("xl/") + part, XlsxSheet(workbook.sheets[i])});
    }
    // The styles take the first id after the sheets: with three sheets rId4.
    workbookRels.append({QStringLiteral("rId%1").arg(workbook.sheets.size() + 1), QStringLiteral("styles"),
                         QStringLiteral("styles.xml")});
    // The type list comes first and the sheet parts last; false means that no entry is stored
    // uncompressed.
    QList<QPair<QString, QByteArray>> entries = {
        {QStringLiteral("[Content_Types].xml"), ContentTypes(overrides)},
        {QStringLiteral("_rels/.rels"),
         Relationships({{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}})},
        {QStringLiteral("xl/workbook.xml"), workbookPart},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), Relationships(workbookRels)},
        {QStringLiteral("xl/styles.xml"), XlsxStyles()}};
    entries.append(sheetParts);
    return ZipArchive(entries, false, error);
}

QByteArray XlsxDocument(const PreparedReport& prepared, QString* error)
{
    return XlsxWorkbook({{SheetOf(BuildTextTable(AllPages(prepared)), kSheetName)}}, error);
}

QByteArray DocxDocument(const PreparedReport& prepared, QString* error)
{
    const QString w = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    const QByteArray document = XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeNamespace(w, QStringLiteral("w"));
        xml.writeStartElement(w, QStringLiteral("document"));
        xml.writeStartElement(w, QStringLiteral("body"));
        // Puts attributes into the w namespace, which WordprocessingML needs; xml:space below is
        // written directly because it belongs to another one.
        auto attribute = [&](const QString& name, const QString& value) { xml.writeAttribute(w, name, value); };
        for (size_t i = 0; i < prepared.pages.size(); ++i) {
            // A paragraph with a page break goes before each page but the first. It also keeps two
            // tables apart, which Word would otherwise join into one.
            if (i > 0) {
                xml.writeStartElement(w, QStringLiteral("p"));
                xml.writeStartElement(w, QStringLiteral("r"));
                xml.writeEmptyElement(w, QStringLiteral("br"));
                attribute(QStringLiteral("type"), QStringLiteral("page"));
                xml.writeEndElement();
                xml.writeEndElement();
            }
            const TextTable table = BuildTextTable({&prepared.pages[i]});
            // A table without rows is not valid. The break has been written already, so the empty
            // page still counts.
            if (table.rows.empty())
                continue;
            xml.writeStartElement(w, QStringLiteral("tbl"));
            xml.writeStartElement(w, QStringLiteral("tblPr"));
            xml.writeEmptyElement(w, QStringLiteral("tblW"));
            // Width 0 with type auto lets the grid and the cell widths decide.
            attribute(QStringLiteral("w"), QStringLiteral("0"));
            attribute(QStringLiteral("type"), QStringLiteral("auto"));
            xml.writeEndElement();
            xml.writeStartElement(w, QStringLiteral("tblGrid"));
            for (double width : table.columnWidths) {
                xml.writeEmptyElement(w, QStringLiteral("gridCol"));
                attribute(QStringLiteral("w"), QString::number(Twips(width)));
            }
            xml.writeEndElement();
            for (const auto& row : table.rows) {
                xml.writeStartElement(w, QStringLiteral("tr"));
                for (size_t c = 0; c < row.size(); ++c) {
                    xml.writeStartElement(w, QStringLiteral("tc"));
                    xml.writeStartElement(w, QStringLiteral("tcPr"));
                    xml.writeEmptyElement(w, QStringLiteral("tcW"));
                    // Repeats the grid's width for the column, so rows must not have more cells
                    // than there are column widths.
                    attribute(QStringLiteral("w"), QString::number(Twips(table.columnWidths[c])));
                    attribute(QStringLiteral("type"), QStringLiteral("dxa"));
                    xml.writeEndElement();
                    // Every table cell must contain a paragraph, so it is written for empty text
                    // too, only without runs.
                    xml.writeStartElement(w, QStringLiteral("p"));
                    const QStringList lines = row[c].split(u'\n');
                    // Splitting an empty text still gives one empty line; the second condition
                    // keeps that from becoming a run. Later lines start with a break inside the
                    // same paragraph: "a", a break and "b" give two runs.
                    for (int l = 0; l < lines.size() && !row[c].isEmpty(); ++l) {
                        xml.writeStartElement(w, QStringLiteral("r"));
                        if (l > 0)
                            xml.writeEmptyElement(w, QStringLiteral("br"));
                        xml.writeStartElement(w, QStringLiteral("t"));
                        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                        xml.writeCharacters(lines[l]);
                        xml.writeEndElement();
                        xml.writeEndElement();
                    }
                    xml.writeEndElement();
                    xml.writeEndElement();
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        // The section settings must be the last child of the body. There is one section, so the
        // first page's size applies to the whole document.
        if (!prepared.pages.empty()) {
            xml.writeStartElement(w, QStringLiteral("sectPr"));
            xml.writeEmptyElement(w, QStringLiteral("pgSz"));
            attribute(QStringLiteral("w"), QString::number(Twips(prepared.pages.front().width)));
            attribute(QStringLiteral("h"), QString::number(Twips(prepared.pages.front().height)));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
    return ZipArchive(
        {{QStringLiteral("[Content_Types].xml"),
          ContentTypes({{QStringLiteral("/word/document.xml"),
                         QStringLiteral("officedocument.wordprocessingml.document.main+xml")}})},
         {QStringLiteral("_rels/.rels"),
          Relationships({{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("word/document.xml")}})},
         {QStringLiteral("word/document.xml"), document}},
        false, error);
}

// One slide per page, every text a text box where the page has it.
QByteArray PptxDocument(const PreparedReport& prepared, QString* error)
{
    const QString pml = QStringLiteral("officedocument.presentationml.");
    // These four parts are there whatever the report holds; each slide adds its own entry in the
    // loop below.
    QList<QPair<QString, QString>> overrides{
        {QStringLiteral("/ppt/presentation.xml"), pml + QStringLiteral("presentation.main+xml")},
        {QStringLiteral("/ppt/slideMasters/slideMaster1.xml"), pml + QStringLiteral("slideMaster+xml")},
        {QStringLiteral("/ppt/slideLayouts/slideLayout1.xml"), pml + QStringLiteral("slideLayout+xml")},
        {QStringLiteral("/ppt/theme/theme1.xml"), QStringLiteral("officedocument.theme+xml")}};
    // Ids 1 and 2 are taken by the master and the theme, so slides start at rId3. The slide list
    // in the presentation part uses the same i + 3.
    QList<Rel> presentationRels{
        {QStringLiteral("rId1"), QStringLiteral("slideMaster"), QStringLiteral("slideMasters/slideMaster1.xml")},
        {QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("theme/theme1.xml")}};
    QList<QPair<QString, QByteArray>> slides;
    for (size_t i = 0; i < prepared.pages.size(); ++i) {
        const PreparedPage& page = prepared.pages[i];
        const QString name = QStringLiteral("slide%1.xml").arg(i + 1);
        overrides << QPair{QStringLiteral("/ppt/slides/") + name, pml + QStringLiteral("slide+xml")};
        presentationRels << Rel{QStringLiteral("rId%1").arg(i + 3), QStringLiteral("slide"), QStringLiteral("slides/") + name};
        // The callback runs inside SlidePart, so it may refer to page and to the local id by
        // reference.
        slides << QPair{QStringLiteral("ppt/slides/") + name, SlidePart(QStringLiteral("sld"), [&](QXmlStreamWriter& xml) {
                            // Id 1 belongs to the shape group. The number goes up only for items
                            // with text, so the ids have no gaps.
                            int id = 2;
                            for (const PreparedItem& item : page.items) {
                                const QString text = PlainTextOf(item);
                                if (!text.isEmpty())
                                    WriteTextShape(xml, id++, item, text);
                            }
                        }, false)};
        // Each slide needs a relationship file of its own that names its layout, and the layout in
        // turn leads to the master and the theme.
        slides << QPair{QStringLiteral("ppt/slides/_rels/") + name + QStringLiteral(".rels"),
                        Relationships({{QStringLiteral("rId1"), QStringLiteral("slideLayout"),
                                        QStringLiteral("../slideLayouts/slideLayout1.xml")}})};
    }
    // All slides share one size, taken from the first page. Without pages it is A4 at 96 dots per
    // inch: 210 by 297 mm is about 794 by 1123 pixels.
    const double width = prepared.pages.empty() ? 794 : prepared.pages.front().width;
    const double height = prepared.pages.empty() ? 1123 : prepared.pages.front().height;
    const QByteArray presentation = XmlPart([&](QXmlStreamWriter& xml) {
        xml.writeNamespace(kDrawingNs, QStringLiteral("a"));
        xml.writeNamespace(kOfficeRel, QStringLiteral("r"));
        xml.writeNamespace(kPresentationNs, QStringLiteral("p"));
        xml.writeStartElement(kPresentationNs, QStringLiteral("presentation"));
        xml.writeStartElement(kPresentationNs, QStringLiteral("sldMasterIdLst"));
        xml.writeEmptyElement(kPresentationNs, QStringLiteral("sldMasterId"));
        // The lowest id allowed for a master; the layout uses the next one.
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("2147483648"));
        xml.writeAttribute(kOfficeRel, QStringLiteral("id"), QStringLiteral("rId1"));
        xml.writeEndElement();
        xml.writeStartElement(kPresentationNs, QStringLiteral("sldIdLst"));
        for (size_t i = 0; i < prepared.pages.size(); ++i) {
            xml.writeEmptyElement(kPresentationNs, QStringLiteral("sldId"));
            // Slide ids must be 256 or more, so the first slide gets 256 and the second 257.
            xml.writeAttribute(QStringLiteral("id"), QString::number(256 + i));
            xml.writeAttribute(kOfficeRel, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 3));
        }
        xml.writeEndElement();
        xml.writeEmptyElement(kPresentationNs, QStringLiteral("sldSz"));
        xml.writeAttribute(QStringLiteral("cx"), QString::number(Emu(width)));
        xml.writeAttribute(QStringLiteral("cy"), QString::number(Emu(height)));
        xml.writeEmptyElement(kPresentationNs, QStringLiteral("notesSz"));
        // The notes page is the slide's size turned by a quarter, hence the swapped values.
        xml.writeAttribute(QStringLiteral("cx"), QString::number(Emu(height)));
        xml.writeAttribute(QStringLiteral("cy"), QString::number(Emu(width)));
        xml.writeEndElement();
    });
    // The master and the layout hold no shapes; they exist because a presentation is not valid
    // without them.
    auto noShapes = [](QXmlStreamWriter&) {};
    // The master and the layout point at each other, so their two relationship files must be
    // changed together. In the master's file rId1 has to stay the layout, since SlidePart refers
    // to it by that id.
    QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("[Content_Types].xml"), ContentTypes(overrides)},
        {QStringLiteral("_rels/.rels"),
         Relationships({{QStringLiteral("rId1"), QStringLiteral("officeDocument"), QStringLiteral("ppt/presentation.xml")}})},
        {QStringLiteral("ppt/presentation.xml"), presentation},
        {QStringLiteral("ppt/_rels/presentation.xml.rels"), Relationships(presentationRels)},
        {QStringLiteral("ppt/slideMasters/slideMaster1.xml"), SlidePart(QStringLiteral("sldMaster"), noShapes, true)},
        {QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"),
         Relationships({{QStringLiteral("rId1"), QStringLiteral("slideLayout"), QStringLiteral("../slideLayouts/slideLayout1.xml")},
                        {QStringLiteral("rId2"), QStringLiteral("theme"), QStringLiteral("../theme/theme1.xml")}})},
        {QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), SlidePart(QStringLiteral("sldLayout"), noShapes, false)},
        {QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
         Relationships({{QStringLiteral("rId1"), QStringLiteral("slideMaster"), QStringLiteral("../slideMasters/slideMaster1.xml")}})},
        {QStringLiteral("ppt/theme/theme1.xml"), ThemePart()}};
    entries += slides;
    return ZipArchive(entries, false, error);
}

}  // namespace zd
