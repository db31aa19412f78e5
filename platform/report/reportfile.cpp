// The layout file of the report engine (".fr3" files of the suite), an XML document:
//
// <zdreport version="1" outline="0|1">
//   <variables>
//     <variable name="N" type="text|int|float|bool|date">value</variable>  text: an expression
//   </variables>
//   <datasets datapage="ZDData" datapagewidth="1000" datapageheight="1000">   the designer's data page
//     <query name="baslikQ" username="İşlem Başlığı" left="100" top="100">   on the report's connection;
//                                                          left and top: its place on the data page
//       <sql>SELECT ...</sql>
//       <param name="KARTNO" type="3" binding="value|expression|master" master="baslikQ">value or expression</param>
//     </query>
//     <table name="T" username="U" left="" top=""><field name="F" type="3" size="0" required="0"/></table>
//   </datasets>
//   A layout without a data page (the older files) has none of these attributes; they load
//   as an unnamed page with every dataset at 0, 0.
//   <script>the layout's script</script>
//   <page name="Sayfa" paperwidth="210" paperheight="297" orientation="portrait|landscape"
//         marginleft="10" margintop="10" marginright="10" marginbottom="10">          (mm)
//     <band type="reporttitle|pageheader|columnheader|masterdata|detaildata|groupheader|
//                 groupfooter|pagefooter|reportsummary" name="" top="" height="" width=""
//           dataset="" rowcount="1" condition="" outline="" startnewpage="0" reprint="0"
//           columns="1" columnwidth="0" columngap="0" visible="1" onbeforeprint="">   (pixels)
//       Objects; each has name, left, top, width, height (pixels, 37.8 per cm) and may have
//       frame="ltrb" framewidth framecolor fill (colours "#rrggbb" or "#aarrggbb"),
//       visible="1" onbeforeprint="" as the bands have:
//       <memo font="Arial" fontsize="10" fontstyle="biu" color halign="left|center|right"
//             valign="top|center|bottom" wordwrap="1" markup="0" format="number|date" pattern="">text</memo>
//       <line penwidth="1" color diagonal="0"/>
//       <shape shape="rectangle|roundrect|ellipse" linecolor linewidth/>
//       <gradient begincolor endcolor orientation="horizontal|vertical"/>
//       <picture keepaspect="1">PNG as base64</picture>
//       <checkbox expression="" checked="0" checkcolor/>
//       <barcode type="EAN13" showtext="1" color>text with [fields]</barcode>
//       <richtext>HTML</richtext>
//       <chart title="" legend="1"><series kind="bar|line|pie" dataset value label title/></chart>
//       <crosstab dataset rows="A;B" columns="C" cells="D" showcorner="0" showtitle="0"
//                 font fontsize cellwidth cellheight/>
//       <ole .../>  kept with its attributes and printed as an empty frame
//     </band>
//   </page>
// </zdreport>
//
// Unknown elements and attributes are skipped with a note; what is known still loads.
#include "platform/report/report.h"

#include <QBuffer>
#include <QDateTime>
#include <QDomDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

namespace zd {

namespace {

// The order must be that of ReportBand::Type. Page casts the position found here to the enum, and
// SaveToXml indexes the array with the band's type, so "masterdata" at position 3 has to be the
// enum value 3. A new entry also needs the limit of nine in Page's search loop raised.
const char* const kBandTypes[] = {"reporttitle", "pageheader", "columnheader", "masterdata", "detaildata",
                                  "groupheader", "groupfooter", "pagefooter", "reportsummary"};

// Writes up to 12 significant digits without trailing zeros, so 210.0 gives "210" and 75.6 gives
// "75.6" instead of its long binary expansion. The decimal sign is a point whatever the locale,
// which is what Num expects on loading.
QString Number(double v)
{
    return QString::number(v, 'g', 12);
}

// An invalid colour means no colour and becomes an empty text, which ColorOf turns back into an
// invalid one. Alpha is written only when it matters: opaque red is "#ff0000", while red with
// alpha 128 is "#80ff0000".
QString ColorText(const QColor& c)
{
    if (!c.isValid())
        return {};
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// Counterpart of ColorText. A text that QColor cannot parse also ends as an invalid colour, the
// same as an empty one.
QColor ColorOf(const QString& text)
{
    return text.isEmpty() ? QColor() : QColor(text);
}

// Flag reads exactly these two texts back, so a different spelling for true would load as false.
QString Bool(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Attributes known for every object; the others are checked per kind.
const QStringList& CommonAttributes()
{
    // These are the names Geometry writes. The list also filters the attributes kept for an <ole>:
    // a name added to Geometry but not here would be kept with the element and then written a
    // second time, and an element with a repeated attribute is not well-formed XML.
    static const QStringList names = {QStringLiteral("name"), QStringLiteral("left"), QStringLiteral("top"),
                                      QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("frame"),
                                      QStringLiteral("framewidth"), QStringLiteral("framecolor"), QStringLiteral("fill"),
                                      QStringLiteral("visible"), QStringLiteral("onbeforeprint")};
    return names;
}

// Writes the objects of a band onto the stream SaveToXml has open. It keeps only a reference to
// that stream and adds at its current position, so it may be used only while the <band> element is
// open.
class Writer {
public:
    explicit Writer(QXmlStreamWriter& w) : m_w(w) {}

    // Each case opens one element, through Begin or directly, and leaves it open for the shared
    // writeEndElement after the switch. Within a case attributes come before text and child
    // elements, since the stream writer accepts attributes only right after a start tag.
    void Object(const ReportObject& o)
    {
        switch (o.Kind()) {
        case ObjectKind::Memo: {
            const auto& m = static_cast<const ReportMemo&>(o);
            Begin("memo", o);
            m_w.writeAttribute("font", m.font.family());
            m_w.writeAttribute("fontsize", Number(m.font.pointSizeF()));
            // The letters are collected in the fixed order b, i, u, so bold and underlined gives
            // "bu". The reader only looks for each letter and does not depend on the order.
            QString style;
            if (m.font.bold())
                style += QLatin1Char('b');
            if (m.font.italic())
                style += QLatin1Char('i');
            if (m.font.underline())
                style += QLatin1Char('u');
            if (!style.isEmpty())
                m_w.writeAttribute("fontstyle", style);
            m_w.writeAttribute("color", ColorText(m.textColor));
            // The alignment is a set of flags, so each direction is tested by its bit. What is
            // neither right nor centred is written as "left", and likewise what is neither bottom
            // nor centred as "top"; these are also the reader's defaults.
            m_w.writeAttribute("halign", m.alignment & Qt::AlignRight ? "right" : m.alignment & Qt::AlignHCenter ? "center" : "left");
            m_w.writeAttribute("valign", m.alignment & Qt::AlignBottom ? "bottom" : m.alignment & Qt::AlignVCenter ? "center" : "top");
            m_w.writeAttribute("wordwrap", Bool(m.wordWrap));
            m_w.writeAttribute("markup", Bool(m.markup));
            // A memo without a display format gets neither attribute. The reader takes a missing
            // format as None, so the pair is written together or not at all.
            if (m.format.kind != ReportDisplayFormat::None) {
                m_w.writeAttribute("format", m.format.kind == ReportDisplayFormat::Number ? "number" : "date");
                m_w.writeAttribute("pattern", m.format.pattern);
            }
            m_w.writeCharacters(m.text);
            break;
        }
        case ObjectKind::Line: {
            const auto& l = static_cast<const ReportLine&>(o);
            Begin("line", o);
            m_w.writeAttribute("penwidth", Number(l.penWidth));
            m_w.writeAttribute("color", ColorText(l.color));
            m_w.writeAttribute("diagonal", Bool(l.diagonal));
            break;
        }
        case ObjectKind::Shape: {
            const auto& s = static_cast<const ReportShape&>(o);
            Begin("shape", o);
            m_w.writeAttribute("shape", s.shape == ReportShape::Ellipse ? "ellipse" : s.shape == ReportShape::RoundRectangle ? "roundrect" : "rectangle");
            m_w.writeAttribute("linecolor", ColorText(s.lineColor));
            m_w.writeAttribute("linewidth", Number(s.lineWidth));
            break;
        }
        case ObjectKind::Gradient: {
            const auto& g = static_cast<const ReportGradient&>(o);
            Begin("gradient", o);
            m_w.writeAttribute("begincolor", ColorText(g.beginColor));
            m_w.writeAttribute("endcolor", ColorText(g.endColor));
            m_w.writeAttribute("orientation", g.orientation == Qt::Vertical ? "vertical" : "horizontal");
            break;
        }
        case ObjectKind::Picture: {
            const auto& p = static_cast<const ReportPicture&>(o);
            Begin("picture", o);
            m_w.writeAttribute("keepaspect", Bool(p.keepAspect));
            // The image goes through PNG in memory and then base64, so that it can stand as plain
            // text in the element. A null image skips the save and leaves an empty text, which
            // loads back as no image.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!p.image.isNull())
                p.image.save(&buffer, "PNG");
            m_w.writeCharacters(QString::fromLatin1(png.toBase64()));
            break;
        }
        case ObjectKind::CheckBox: {
            const auto& c = static_cast<const ReportCheckBox&>(o);
            Begin("checkbox", o);
            m_w.writeAttribute("expression", c.expression);
            m_w.writeAttribute("checked", Bool(c.checked));
            m_w.writeAttribute("checkcolor", ColorText(c.checkColor));
            break;
        }
        case ObjectKind::Barcode: {
            const auto& b = static_cast<const ReportBarcode&>(o);
            Begin("barcode", o);
            m_w.writeAttribute("type", b.barcodeType);
            m_w.writeAttribute("showtext", Bool(b.showText));
            m_w.writeAttribute("color", ColorText(b.color));
            m_w.writeCharacters(b.text);
            break;
        }
        case ObjectKind::RichText:
            Begin("richtext", o);
            // The HTML is written as escaped character data, not as child elements: "<b>" becomes
            // "&lt;b&gt;". The reader's text() returns it unescaped, so the markup never mixes
            // with the layout's own elements.
            m_w.writeCharacters(static_cast<const ReportRichText&>(o).html);
            break;
        case ObjectKind::Chart: {
            const auto& c = static_cast<const ReportChart&>(o);
            Begin("chart", o);
            m_w.writeAttribute("title", c.title);
            m_w.writeAttribute("legend", Bool(c.legend));
            // Series are child elements, so they follow the chart's own attributes, and each
            // closes itself here. Their order in the file is their order in the chart.
            for (const auto& s : c.series) {
                m_w.writeStartElement("series");
                m_w.writeAttribute("kind", s.kind == ReportChart::Series::Pie ? "pie" : s.kind == ReportChart::Series::Line ? "line" : "bar");
                m_w.writeAttribute("dataset", s.dataset);
                m_w.writeAttribute("value", s.valueField);
                m_w.writeAttribute("label", s.labelField);
                m_w.writeAttribute("title", s.title);
                m_w.writeEndElement();
            }
            break;
        }
        case ObjectKind::CrossTab: {
            const auto& c = static_cast<const ReportCrossTab&>(o);
            Begin("crosstab", o);
            m_w.writeAttribute("dataset", c.dataset);
            // The field lists are joined with the separator that List splits on, so rows A and B
            // become "A;B" and an empty list becomes an empty attribute.
            m_w.writeAttribute("rows", c.rowFields.join(QLatin1Char(';')));
            m_w.writeAttribute("columns", c.columnFields.join(QLatin1Char(';')));
            m_w.writeAttribute("cells", c.cellFields.join(QLatin1Char(';')));
            m_w.writeAttribute("showcorner", Bool(c.showCorner));
            m_w.writeAttribute("showtitle", Bool(c.showTitle));
            m_w.writeAttribute("font", c.font.family());
            m_w.writeAttribute("fontsize", Number(c.font.pointSizeF()));
            m_w.writeAttribute("cellwidth", Number(c.cellWidth));
            m_w.writeAttribute("cellheight", Number(c.cellHeight));
            break;
        }
        case ObjectKind::Unsupported: {
            const auto& u = static_cast<const ReportUnsupported&>(o);
            // The element takes the stored type name, or "ole" when the object has none. Begin is
            // not used because the kept attributes go before the common ones.
            m_w.writeStartElement(u.typeName.isEmpty() ? QStringLiteral("ole") : u.typeName);
            // These hold only names outside CommonAttributes, so Geometry can add the common ones
            // without repeating any. The common values come from the object's fields, so a move or
            // rename made since loading is saved.
            for (const auto& [key, value] : u.attributes)
                m_w.writeAttribute(key, value);
            Geometry(o);
            break;
        }
        }
        // Closes the element the chosen case opened; a new case that closes its own would end the
        // surrounding <band> here.
        m_w.writeEndElement();
    }

private:
    QXmlStreamWriter& m_w;

    // Opens the element with the common attributes first; the caller adds those of its kind while
    // the start tag is still open.
    void Begin(const char* element, const ReportObject& o)
    {
        m_w.writeStartElement(element);
        Geometry(o);
    }

    // Name and rectangle are always written. Frame, fill, visibility and the event are left out
    // when they equal what Make assumes for a missing attribute, which keeps the file short
    // without changing what loads.
    void Geometry(const ReportObject& o)
    {
        m_w.writeAttribute("name", o.name);
        m_w.writeAttribute("left", Number(o.left));
        m_w.writeAttribute("top", Number(o.top));
        m_w.writeAttribute("width", Number(o.width));
        m_w.writeAttribute("height", Number(o.height));
        // The sides are letters of "ltrb", so a frame on the left and bottom is "lb". Width and
        // colour are written only along with at least one side; without one, the reader falls back
        // to a width of 1 and the object's own frame colour.
        if (o.frame.Any()) {
            QString sides;
            if (o.frame.left)
                sides += QLatin1Char('l');
            if (o.frame.top)
                sides += QLatin1Char('t');
            if (o.frame.right)
                sides += QLatin1Char('r');
            if (o.frame.bottom)
                sides += QLatin1Char('b');
            m_w.writeAttribute("frame", sides);
            m_w.writeAttribute("framewidth", Number(o.frame.width));
            m_w.writeAttribute("framecolor", ColorText(o.frame.color));
        }
        // An invalid fill means none, and a missing attribute reads back as an invalid colour.
        if (o.fill.isValid())
            m_w.writeAttribute("fill", ColorText(o.fill));
        // Only the hidden state is written, because Flag takes a missing "visible" as true.
        if (!o.visible)
            m_w.writeAttribute("visible", Bool(false));
        if (!o.onBeforePrint.isEmpty())
            m_w.writeAttribute("onbeforeprint", o.onBeforePrint);
    }
};

using Attributes = QList<std::pair<QString, QString>>;

// The attributes of each <ole> of a band in the order the file gives them (the DOM keeps
// no order), so that they are written back as they came.
QList<Attributes> OleAttributesInOrder(const QByteArray& xml)
{
    // One entry for each <ole> directly inside a <band>, in document order. The common attributes
    // are left out so that an entry can be compared with what Object collects from the DOM.
    QList<Attributes> result;
    QXmlStreamReader r(xml);
    // Names of the elements open at the moment, the innermost last.
    QStringList open;
    // atEnd is also true after a parse error, so the loop ends on bad input and returns what was
    // found until then.
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The element itself is not on the stack yet, so last() is its parent.
            if (r.name() == QLatin1String("ole") && !open.isEmpty() && open.last() == QLatin1String("band")) {
                Attributes attributes;
                for (const QXmlStreamAttribute& a : r.attributes())
                    if (!CommonAttributes().contains(a.qualifiedName().toString()))
                        attributes.append({a.qualifiedName().toString(), a.value().toString()});
                result << attributes;
            }
            // Every start tag is pushed, whatever its name, so that the pop at each end tag leaves
            // the right parent on top. An empty element such as <ole/> also reports both a start
            // and an end.
            open << r.name().toString();
        } else if (token == QXmlStreamReader::EndElement && !open.isEmpty()) {
            open.removeLast();
        }
    }
    return result;
}

// Fills a report from the DOM tree, one method for each part of the layout. Missing or unreadable
// values fall back to defaults, and unknown elements become notes on the report, so nothing in
// here makes a load fail. The report is held by reference, while the list of attributes is the
// reader's own copy, used up as the <ole> objects are met.
class Reader {
public:
    Reader(TReport& report, QList<Attributes> oleAttributes) : m_report(report), m_oleAttributes(std::move(oleAttributes)) {}

    void Root(const QDomElement& root)
    {
        // Only "1" turns the outline on; a missing attribute leaves it off.
        m_report.showOutline = root.attribute(QStringLiteral("outline")) == QLatin1String("1");
        // The sections are taken as they come, and their order does not matter here: bands and
        // objects keep dataset names as text and look nothing up. Each <page> adds a page, while a
        // second <script> would replace the first.
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const QString tag = e.tagName();
            if (tag == QLatin1String("variables"))
                Variables(e);
            else if (tag == QLatin1String("datasets"))
                Datasets(e);
            else if (tag == QLatin1String("script"))
                m_report.script = e.text();
            else if (tag == QLatin1String("page"))
                Page(e);
            else
                Skip(e, QStringLiteral("rapor"));
        }
    }

private:
    TReport& m_report;
    // Entries not claimed yet by an <ole> object; InFileOrder removes each one it uses.
    QList<Attributes> m_oleAttributes;

    // The same attributes as the file wrote them, taken from the stream's list once.
    void InFileOrder(Attributes& attributes)
    {
        // The DOM may list attributes in any order, so both sides are sorted before they are
        // compared. Attributes b="2" a="1" in the file and a="1" b="2" from the DOM sort to the
        // same list, and the object then gets the file's order, b before a.
        Attributes sorted = attributes;
        std::sort(sorted.begin(), sorted.end());
        // The match is by content, not by position, so entries left over from an <ole> in a
        // skipped band do not shift the others. Among equal sets the first in the file wins, which
        // fits since the reader walks the document in the same order. Without a match the
        // attributes keep the DOM's order.
        for (auto it = m_oleAttributes.begin(); it != m_oleAttributes.end(); ++it) {
            Attributes candidate = *it;
            std::sort(candidate.begin(), candidate.end());
            if (candidate == sorted) {
                attributes = *it;
                // Erasing ends the use of the iterator, so the return must follow at once. It also
                // leaves a second <ole> with the same attributes its own entry.
                m_oleAttributes.erase(it);
                return;
            }
        }
    }

    // Leaves a note that the unknown element was skipped, naming where it was found and its line
    // in the file. The caller does the actual skipping by not reading the element, which drops its
    // children too.
    void Skip(const QDomElement& e, const QString& where)
    {
        m_report.AddNote(QStringLiteral("%1 içinde tanınmayan <%2> (satır %3) atlandı").arg(where, e.tagName()).arg(e.lineNumber()));
    }

    // Only reports: an unknown attribute gets a note and the object is still loaded. The names
    // passed in are those of the object's kind, as the common ones are checked here for all kinds.
    void CheckAttributes(const QDomElement& e, const QStringList& known)
    {
        const QDomNamedNodeMap attributes = e.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QString name = attributes.item(i).nodeName();
            // The three arguments go in with one call, so a percent sign in an object's name is
            // not taken for a placeholder.
            if (!known.contains(name) && !CommonAttributes().contains(name))
                m_report.AddNote(QStringLiteral("<%1 name=\"%2\"> üzerindeki tanınmayan %3 özelliği atlandı")
                                     .arg(e.tagName(), e.attribute(QStringLiteral("name")), name));
        }
    }

    // A missing, empty or non-numeric attribute gives the fallback. A number that parses is
    // returned as it is, without a range check, so limits such as the one on columns are the
    // caller's task.
    static double Num(const QDomElement& e, const char* name, double fallback = 0)
    {
        bool ok = false;
        const double v = e.attribute(QLatin1String(name)).toDouble(&ok);
        return ok ? v : fallback;
    }

    // The fallback applies only to a missing or empty attribute. A text other than "1" is false,
    // even where the fallback is true.
    static bool Flag(const QDomElement& e, const char* name, bool fallback)
    {
        const QString v = e.attribute(QLatin1String(name));
        return v.isEmpty() ? fallback : v == QLatin1String("1");
    }

    // A code outside the field types reads as ftUnknown, as a missing one does.
    static TFieldType FieldType(const QDomElement& e)
    {
        // toInt gives 0 for a missing or non-numeric text. The range check comes before the cast,
        // so the field types must stay contiguous from ftUnknown to ftSingle.
        const int code = e.attribute(QStringLiteral("type")).toInt();
        return code >= ftUnknown && code <= ftSingle ? static_cast<TFieldType>(code) : ftUnknown;
    }

    void Variables(const QDomElement& parent)
    {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName() != QLatin1String("variable")) {
                Skip(e, QStringLiteral("değişkenler"));
                continue;
            }
            // A variable without a type is read as text.
            const QString type = e.attribute(QStringLiteral("type"), QStringLiteral("text"));
            const QString text = e.text();
            // Stays invalid for a type not listed below. That is how "null", which SaveToXml
            // writes for a variable without a value, comes back as one.
            QVariant value;
            if (type == QLatin1String("int"))
                value = text.toLongLong();
            else if (type == QLatin1String("float"))
                value = text.toDouble();
            else if (type == QLatin1String("bool"))
                value = text == QLatin1String("1");
            else if (type == QLatin1String("date"))
                value = QDateTime::fromString(text, Qt::ISODate);
            else if (type == QLatin1String("text"))
                value = text;
            m_report.Variables().Set(e.attribute(QStringLiteral("name")), value);
        }
    }

    void Datasets(const QDomElement& parent)
    {
        // In a layout without a data page these attributes are missing, which gives an empty name
        // and a size of 0 by 0. SaveToXml tests the empty name to leave the attributes out again.
        m_report.dataPage.name = parent.attribute(QStringLiteral("datapage"));
        m_report.dataPage.width = Num(parent, "datapagewidth");
        m_report.dataPage.height = Num(parent, "datapageheight");
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // Set by whichever branch creates the dataset, for the part common to both kinds
            // below. An unknown element must leave through continue, since the pointer would still
            // be null there.
            ReportDataset* ds = nullptr;
            if (e.tagName() == QLatin1String("query")) {
                ReportQuery* q = m_report.CreateQuery(e.attribute(QStringLiteral("name")));
                q->SetSql(e.firstChildElement(QStringLiteral("sql")).text());
                for (QDomElement p = e.firstChildElement(QStringLiteral("param")); !p.isNull(); p = p.nextSiblingElement(QStringLiteral("param"))) {
                    ReportParam& param = q->Param(p.attribute(QStringLiteral("name")));
                    param.type = FieldType(p);
                    const QString binding = p.attribute(QStringLiteral("binding"));
                    // A missing or unknown binding is read as a plain value.
                    param.binding = binding == QLatin1String("expression") ? ReportParam::Expression
                                    : binding == QLatin1String("master")   ? ReportParam::Master
                                                                           : ReportParam::Value;
                    param.master = p.attribute(QStringLiteral("master"));
                    // The element's text is the value or the expression, depending on the binding.
                    // It is kept as text even for a numeric type; the type is stored beside it.
                    param.value = p.text();
                }
                ds = q;
            } else if (e.tagName() == QLatin1String("table")) {
                ReportMemTable* t = m_report.CreateTable(e.attribute(QStringLiteral("name")));
                // Only the field definitions are in the layout, no rows. A missing size reads as 0
                // and a missing "required" as false.
                for (QDomElement f = e.firstChildElement(QStringLiteral("field")); !f.isNull(); f = f.nextSiblingElement(QStringLiteral("field")))
                    t->AddField(ReportField{f.attribute(QStringLiteral("name")), FieldType(f),
                                            f.attribute(QStringLiteral("size")).toInt(), f.attribute(QStringLiteral("required")) == QLatin1String("1")});
                ds = t;
            } else {
                Skip(e, QStringLiteral("veri kümeleri"));
                continue;
            }
            ds->SetUserName(e.attribute(QStringLiteral("username")));
            // Older files have no place for their datasets, so these come out as 0, 0.
            ds->left = Num(e, "left");
            ds->top = Num(e, "top");
        }
    }

    void Page(const QDomElement& e)
    {
        // The fallbacks are an A4 sheet, 210 by 297 mm, with margins of 10 mm. Landscape is a flag
        // of its own, and the paper size is stored as the file gives it, without swapping the
        // sides.
        ReportPage* page = m_report.AddPage(e.attribute(QStringLiteral("name")));
        page->paperWidth = Num(e, "paperwidth", 210);
        page->paperHeight = Num(e, "paperheight", 297);
        page->landscape = e.attribute(QStringLiteral("orientation")) == QLatin1String("landscape");
        page->marginLeft = Num(e, "marginleft", 10);
        page->marginTop = Num(e, "margintop", 10);
        page->marginRight = Num(e, "marginright", 10);
        page->marginBottom = Num(e, "marginbottom", 10);
        for (QDomElement b = e.firstChildElement(); !b.isNull(); b = b.nextSiblingElement()) {
            const QString type = b.attribute(QStringLiteral("type"));
            // Stays -1 when the type is not in kBandTypes, which covers a missing type attribute
            // as well.
            int index = -1;
            for (int i = 0; i < 9; ++i)
                if (type == QLatin1String(kBandTypes[i]))
                    index = i;
            // Both a foreign element and a band of unknown type end here. The objects of such a
            // band are not read, since the loop over them is never reached.
            if (b.tagName() != QLatin1String("band") || index < 0) {
                Skip(b, page->name);
                continue;
            }
            ReportBand* band = page->AddBand(static_cast<ReportBand::Type>(index), b.attribute(QStringLiteral("name")));
            band->top = Num(b, "top");
            band->height = Num(b, "height");
            band->width = Num(b, "width");
            band->dataset = b.attribute(QStringLiteral("dataset"));
            // The value is read as a double and cut to an integer, so "2.9" gives 2 rows.
            band->rowCount = static_cast<int>(Num(b, "rowcount", 1));
            band->condition = b.attribute(QStringLiteral("condition"));
            band->outlineText = b.attribute(QStringLiteral("outline"));
            band->startNewPage = Flag(b, "startnewpage", false);
            band->reprintOnNewPage = Flag(b, "reprint", false);
            // Held at 1 or more: "0" and "-2" both load as 1, so that a band always has a column.
            band->columns = std::max(1, static_cast<int>(Num(b, "columns", 1)));
            band->columnWidth = Num(b, "columnwidth");
            band->columnGap = Num(b, "columngap");
            band->visible = Flag(b, "visible", true);
            band->onBeforePrint = b.attribute(QStringLiteral("onbeforeprint"));
            // Objects are added in file order, and SaveToXml writes them in the order the band
            // holds them.
            for (QDomElement o = b.firstChildElement(); !o.isNull(); o = o.nextSiblingElement())
                Object(*band, o);
        }
    }

    // Creates an object of the given kind in the band and fills what all kinds share, the reading
    // side of Geometry. Object calls it first in each branch and then sets the fields of the kind
    // on the returned pointer.
    template <class T> T* Make(ReportBand& band, const QDomElement& e)
    {
        T* o = band.Add<T>(e.attribute(QStringLiteral("name")));
        o->SetRect(Num(e, "left"), Num(e, "top"), Num(e, "width"), Num(e, "height"));
        // A missing attribute gives an empty text, so all four sides are off. The letters may
        // stand in any order.
        const QString sides = e.attribute(QStringLiteral("frame"));
        o->frame.left = sides.contains(QLatin1Char('l'));
        o->frame.top = sides.contains(QLatin1Char('t'));
        o->frame.right = sides.contains(QLatin1Char('r'));
        o->frame.bottom = sides.contains(QLatin1Char('b'));
        o->frame.width = Num(e, "framewidth", 1);
        // Without the attribute the frame keeps the colour it was constructed with; reading the
        // missing text through ColorOf would replace that with an invalid colour.
        if (e.hasAttribute(QStringLiteral("framecolor")))
            o->frame.color = ColorOf(e.attribute(QStringLiteral("framecolor")));
        // Here a missing attribute is meant to give an invalid colour, which stands for no fill.
        o->fill = ColorOf(e.attribute(QStringLiteral("fill")));
        o->visible = Flag(e, "visible", true);
        o->onBeforePrint = e.attribute(QStringLiteral("onbeforeprint"));
        return o;
    }

    // Separates a missing attribute, which gives the fallback, from an empty one, which gives an
    // invalid colour. An object saved without a colour therefore loads without one instead of
    // turning black.
    static QColor ColorAttribute(const QDomElement& e, const char* name, const QColor& fallback)
    {
        return e.hasAttribute(QLatin1String(name)) ? ColorOf(e.attribute(QLatin1String(name))) : fallback;
    }

    // Empty parts are dropped: "A;B" gives two names, "A;;B" the same two, and an empty attribute
    // an empty list instead of a list with one empty name.
    static QStringList List(const QDomElement& e, const char* name)
    {
        return e.attribute(QLatin1String(name)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }

    // Picks the kind by the element's name, the reverse of Writer::Object. An attribute added for
    // a kind has to be handled in both places and listed in the CheckAttributes call of its
    // branch, or loading will report it as unknown.
    void Object(ReportBand& band, const QDomElement& e)
    {
        const QString tag = e.tagName();
        if (tag == QLatin1String("memo")) {
            CheckAttributes(e, {QStringLiteral("font"), QStringLiteral("fontsize"), QStringLiteral("fontstyle"), QStringLiteral("color"),
                                QStringLiteral("halign"), QStringLiteral("valign"), QStringLiteral("wordwrap"), QStringLiteral("markup"),
                                QStringLiteral("format"), QStringLiteral("pattern")});
            auto* m = Make<ReportMemo>(band, e);
            m->font.setFamily(e.attribute(QStringLiteral("font"), QStringLiteral("Arial")));
            m->font.setPointSizeF(Num(e, "fontsize", 10));
            const QString style = e.attribute(QStringLiteral("fontstyle"));
            m->font.setBold(style.contains(QLatin1Char('b')));
            m->font.setItalic(style.contains(QLatin1Char('i')));
            m->font.setUnderline(style.contains(QLatin1Char('u')));
            m->textColor = ColorAttribute(e, "color", Qt::black);
            const QString h = e.attribute(QStringLiteral("halign")), v = e.attribute(QStringLiteral("valign"));
            // One horizontal and one vertical flag are combined. Missing or unknown texts give
            // left and top.
            m->alignment = (h == QLatin1String("right") ? Qt::AlignRight : h == QLatin1String("center") ? Qt::AlignHCenter : Qt::AlignLeft)
                           | (v == QLatin1String("bottom") ? Qt::AlignBottom : v == QLatin1String("center") ? Qt::AlignVCenter : Qt::AlignTop);
            // Word wrap is on and markup off when the attributes are missing, so a plain memo
            // loads with its text taken literally.
            m->wordWrap = Flag(e, "wordwrap", true);
            m->markup = Flag(e, "markup", false);
            const QString format = e.attribute(QStringLiteral("format"));
            // An unknown format name reads as None; the pattern is stored either way.
            m->format.kind = format == QLatin1String("number") ? ReportDisplayFormat::Number
                             : format == QLatin1String("date") ? ReportDisplayFormat::Date
                                                               : ReportDisplayFormat::None;
            m->format.pattern = e.attribute(QStringLiteral("pattern"));
            m->text = e.text();
        } else if (tag == QLatin1String("line")) {
            CheckAttributes(e, {QStringLiteral("penwidth"), QStringLiteral("color"), QStringLiteral("diagonal")});
            auto* l = Make<ReportLine>(band, e);
            l->penWidth = Num(e, "penwidth", 1);
            l->color = ColorAttribute(e, "color", Qt::black);
            l->diagonal = Flag(e, "diagonal", false);
        } else if (tag == QLatin1String("shape")) {
            CheckAttributes(e, {QStringLiteral("shape"), QStringLiteral("linecolor"), QStringLiteral("linewidth")});
            auto* s = Make<ReportShape>(band, e);
            const QString shape = e.attribute(QStringLiteral("shape"));
            s->shape = shape == QLatin1String("ellipse") ? ReportShape::Ellipse
                       : shape == QLatin1String("roundrect") ? ReportShape::RoundRectangle
                                                             : ReportShape::Rectangle;
            s->lineColor = ColorAttribute(e, "linecolor", Qt::black);
            s->lineWidth = Num(e, "linewidth", 1);
        } else if (tag == QLatin1String("gradient")) {
            CheckAttributes(e, {QStringLiteral("begincolor"), QStringLiteral("endcolor"), QStringLiteral("orientation")});
            auto* g = Make<ReportGradient>(band, e);
            g->beginColor = ColorAttribute(e, "begincolor", Qt::white);
            g->endColor = ColorAttribute(e, "endcolor", Qt::gray);
            g->orientation = e.attribute(QStringLiteral("orientation")) == QLatin1String("vertical") ? Qt::Vertical : Qt::Horizontal;
        } else if (tag == QLatin1String("picture")) {
            CheckAttributes(e, {QStringLiteral("keepaspect")});
            auto* p = Make<ReportPicture>(band, e);
            p->keepAspect = Flag(e, "keepaspect", true);
            // The reverse of the writer's PNG and base64 steps. The format is named, so the data
            // is read as PNG and not guessed from its content.
            p->image.loadFromData(QByteArray::fromBase64(e.text().toLatin1()), "PNG");
        } else if (tag == QLatin1String("checkbox")) {
            CheckAttributes(e, {QStringLiteral("expression"), QStringLiteral("checked"), QStringLiteral("checkcolor")});
            auto* c = Make<ReportCheckBox>(band, e);
            c->expression = e.attribute(QStringLiteral("expression"));
            c->checked = Flag(e, "checked", false);
            c->checkColor = ColorAttribute(e, "checkcolor", Qt::black);
        } else if (tag == QLatin1String("barcode")) {
            CheckAttributes(e, {QStringLiteral("type"), QStringLiteral("showtext"), QStringLiteral("color")});
            auto* b = Make<ReportBarcode>(band, e);
            // The fallbacks give an EAN13 code with its text shown, in black.
            b->barcodeType = e.attribute(QStringLiteral("type"), QStringLiteral("EAN13"));
            b->showText = Flag(e, "showtext", true);
            b->color = ColorAttribute(e, "color", Qt::black);
            b->text = e.text();
        } else if (tag == QLatin1String("richtext")) {
            Make<ReportRichText>(band, e)->html = e.text();
        } else if (tag == QLatin1String("chart")) {
            CheckAttributes(e, {QStringLiteral("title"), QStringLiteral("legend")});
            auto* c = Make<ReportChart>(band, e);
            c->title = e.attribute(QStringLiteral("title"));
            c->legend = Flag(e, "legend", true);
            // Looks only at <series> children, so other elements inside a chart are passed over
            // without a note. A missing or unknown kind gives a bar series.
            for (QDomElement s = e.firstChildElement(QStringLiteral("series")); !s.isNull(); s = s.nextSiblingElement(QStringLiteral("series"))) {
                ReportChart::Series series;
                const QString kind = s.attribute(QStringLiteral("kind"));
                series.kind = kind == QLatin1String("pie") ? ReportChart::Series::Pie
                              : kind == QLatin1String("line") ? ReportChart::Series::Line
                                                              : ReportChart::Series::Bar;
                series.dataset = s.attribute(QStringLiteral("dataset"));
                series.valueField = s.attribute(QStringLiteral("value"));
                series.labelField = s.attribute(QStringLiteral("label"));
                series.title = s.attribute(QStringLiteral("title"));
                c->series << series;
            }
        } else if (tag == QLatin1String("crosstab")) {
            CheckAttributes(e, {QStringLiteral("dataset"), QStringLiteral("rows"), QStringLiteral("columns"), QStringLiteral("cells"),
                                QStringLiteral("showcorner"), QStringLiteral("showtitle"), QStringLiteral("font"), QStringLiteral("fontsize"),
                                QStringLiteral("cellwidth"), QStringLiteral("cellheight")});
            auto* c = Make<ReportCrossTab>(band, e);
            c->dataset = e.attribute(QStringLiteral("dataset"));
            c->rowFields = List(e, "rows");
            c->columnFields = List(e, "columns");
            c->cellFields = List(e, "cells");
            c->showCorner = Flag(e, "showcorner", false);
            c->showTitle = Flag(e, "showtitle", false);
            c->font.setFamily(e.attribute(QStringLiteral("font"), QStringLiteral("Arial")));
            // The default size is 8 points here, against 10 for a memo.
            c->font.setPointSizeF(Num(e, "fontsize", 8));
            // With 37.8 pixels to the centimetre, the defaults are a cell of 2 cm (75.6 / 37.8) by
            // 0.5 cm (18.9 / 37.8).
            c->cellWidth = Num(e, "cellwidth", 75.6);
            c->cellHeight = Num(e, "cellheight", 18.9);
        } else if (tag == QLatin1String("ole")) {
            // The object keeps what it cannot interpret: Make reads the common attributes into
            // fields and the rest is stored as name and value pairs for saving. CheckAttributes is
            // not called, as no attribute is lost here.
            auto* u = Make<ReportUnsupported>(band, e);
            u->typeName = tag;
            const QDomNamedNodeMap attributes = e.attributes();
            for (int i = 0; i < attributes.count(); ++i)
                if (!CommonAttributes().contains(attributes.item(i).nodeName()))
                    u->attributes.append({attributes.item(i).nodeName(), attributes.item(i).nodeValue()});
            // Must come after the loop, because the complete set of attributes is what identifies
            // the entry in the file's list.
            InFileOrder(u->attributes);
        } else {
            Skip(e, band.name);
        }
    }
};

} // namespace

// Returns false with m_lastError set and noted only for text that is not well-formed XML or has
// another root element. Unknown parts inside a valid layout lead to notes and still to true.
bool TReport::LoadFromXml(const QByteArray& xml)
{
    // Runs before anything is parsed, so what it drops is gone even when the load then fails. The
    // notes and the error text are added after it for the same reason.
    Clear();
    QDomDocument document;
    QString message;
    int line = 0, column = 0;
    if (!document.setContent(xml, &message, &line, &column)) {
        // The parser's message is put in last, so a percent sign in it is not taken for a
        // placeholder by a later arg call.
        m_lastError = QStringLiteral("Rapor dosyası okunamadı (satır %1, sütun %2): %3").arg(line).arg(column).arg(message);
        AddNote(m_lastError);
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("zdreport")) {
        m_lastError = QStringLiteral("Rapor dosyası değil: kök öğe <%1>").arg(root.tagName());
        AddNote(m_lastError);
        return false;
    }
    // The same bytes are parsed a second time as a stream, only to learn the order of the <ole>
    // attributes. The DOM has accepted the text by now, and the reader lives just for this
    // statement.
    Reader(*this, OleAttributesInOrder(xml)).Root(root);
    return true;
}

// Writes variables, datasets, script and pages in that order onto one stream. Start and end calls
// have to balance, as writeEndElement closes whichever element is innermost.
QByteArray TReport::SaveToXml() const
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement("zdreport");
    w.writeAttribute("version", "1");
    w.writeAttribute("outline", Bool(showOutline));
    w.writeStartElement("variables");
    for (int i = 0; i < m_variables.Count(); ++i) {
        const auto& v = m_variables.At(i);
        w.writeStartElement("variable");
        w.writeAttribute("name", v.name);
        const QVariant& value = v.value;
        // The type attribute comes from the value held now, not from a declared type, and tells
        // Variables how to read the text back. A value of a kind not listed goes out as its text
        // and returns as a string.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            w.writeAttribute("type", "int");
            w.writeCharacters(QString::number(value.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            w.writeAttribute("type", "float");
            // A whole value such as 3.0 is written as "3"; the type "float" is what makes it load
            // as a double again.
            w.writeCharacters(Number(value.toDouble()));
            break;
        case QMetaType::Bool:
            w.writeAttribute("type", "bool");
            w.writeCharacters(Bool(value.toBool()));
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            w.writeAttribute("type", "date");
            // A plain date is written with a time of midnight and comes back as a date and time.
            // ISO format reads the same under any locale.
            w.writeCharacters(value.toDateTime().toString(Qt::ISODate));
            break;
        default:
            // "null" keeps a variable without a value apart from one holding an empty text. The
            // reader has no branch for it and so leaves the value invalid.
            w.writeAttribute("type", value.isValid() ? "text" : "null");
            w.writeCharacters(value.toString());
            break;
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement("datasets");
    // An unnamed data page marks a layout without one. It is written without the page attributes
    // and without the datasets' places, which load as 0, 0.
    const bool hasDataPage = !dataPage.name.isEmpty();
    if (hasDataPage) {
        w.writeAttribute("datapage", dataPage.name);
        w.writeAttribute("datapagewidth", Number(dataPage.width));
        w.writeAttribute("datapageheight", Number(dataPage.height));
    }
    for (const ReportDataset* ds : m_datasets) {
        // A dataset without a kind name has no element in the layout, so it is left out; bands
        // that refer to it still keep its name.
        if (ds->KindName().isEmpty())
            continue;
        w.writeStartElement(ds->KindName());
        w.writeAttribute("name", ds->Name());
        // A user name equal to the name is written as an empty attribute, and the reader hands
        // that empty text to SetUserName.
        w.writeAttribute("username", ds->UserName() == ds->Name() ? QString() : ds->UserName());
        if (hasDataPage) {
            w.writeAttribute("left", Number(ds->left));
            w.writeAttribute("top", Number(ds->top));
        }
        // The element's tag came from KindName, the content is chosen by the class. The two must
        // agree, since Datasets looks for <sql> and <param> only under "query" and for <field>
        // only under "table".
        if (const auto* q = dynamic_cast<const ReportQuery*>(ds)) {
            w.writeTextElement("sql", q->SqlText());
            for (const auto& p : q->Params()) {
                w.writeStartElement("param");
                w.writeAttribute("name", p.name);
                // Field types are stored as the number of the enum value, so renumbering
                // TFieldType would change the meaning of saved layouts.
                w.writeAttribute("type", QString::number(p.type));
                w.writeAttribute("binding", p.binding == ReportParam::Expression ? "expression" : p.binding == ReportParam::Master ? "master" : "value");
                // Left out when empty; the reader then gets the same empty text from the missing
                // attribute.
                if (!p.master.isEmpty())
                    w.writeAttribute("master", p.master);
                w.writeCharacters(p.value.toString());
                w.writeEndElement();
            }
        } else {
            for (const auto& f : ds->Fields()) {
                w.writeStartElement("field");
                w.writeAttribute("name", f.name);
                w.writeAttribute("type", QString::number(f.type));
                w.writeAttribute("size", QString::number(f.size));
                w.writeAttribute("required", Bool(f.required));
                w.writeEndElement();
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    if (!script.isEmpty())
        w.writeTextElement("script", script);
    // Shares the stream, so each object lands inside the band opened last.
    Writer objects(w);
    for (const auto& page : m_pages) {
        w.writeStartElement("page");
        w.writeAttribute("name", page->name);
        w.writeAttribute("paperwidth", Number(page->paperWidth));
        w.writeAttribute("paperheight", Number(page->paperHeight));
        w.writeAttribute("orientation", page->landscape ? "landscape" : "portrait");
        w.writeAttribute("marginleft", Number(page->marginLeft));
        w.writeAttribute("margintop", Number(page->marginTop));
        w.writeAttribute("marginright", Number(page->marginRight));
        w.writeAttribute("marginbottom", Number(page->marginBottom));
        for (const auto& band : page->bands) {
            w.writeStartElement("band");
            w.writeAttribute("type", kBandTypes[band->type]);
            w.writeAttribute("name", band->name);
            w.writeAttribute("top", Number(band->top));
            w.writeAttribute("height", Number(band->height));
            w.writeAttribute("width", Number(band->width));
            // Other bands leave these five out and load with the defaults: an empty dataset, one
            // row, one column and widths of 0.
            if (band->IsData()) {
                w.writeAttribute("dataset", band->dataset);
                w.writeAttribute("rowcount", QString::number(band->rowCount));
                w.writeAttribute("columns", QString::number(band->columns));
                w.writeAttribute("columnwidth", Number(band->columnWidth));
                w.writeAttribute("columngap", Number(band->columnGap));
            }
            if (!band->condition.isEmpty())
                w.writeAttribute("condition", band->condition);
            if (!band->outlineText.isEmpty())
                w.writeAttribute("outline", band->outlineText);
            w.writeAttribute("startnewpage", Bool(band->startNewPage));
            w.writeAttribute("reprint", Bool(band->reprintOnNewPage));
            // As for objects, only a hidden band is marked, because a missing attribute loads as
            // visible.
            if (!band->visible)
                w.writeAttribute("visible", Bool(false));
            if (!band->onBeforePrint.isEmpty())
                w.writeAttribute("onbeforeprint", band->onBeforePrint);
            // Comes after the band's last attribute, since the first child element closes the
            // start tag.
            for (const auto& o : band->objects)
                objects.Object(*o);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

} // namespace zd
