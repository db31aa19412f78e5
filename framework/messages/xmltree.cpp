/*
 * Turns the bytes of a language file into a tree of elements and back. Parsing first settles the
 * encoding from the byte order mark or the declaration, decodes the whole text, then builds the
 * tree with a stack of open elements. The encoding is stored with the tree as one of three
 * canonical names, and writing uses it again, with numeric references for characters it cannot
 * hold. Element names, attributes and nesting are kept; comments and text between tags are not, so
 * they disappear when a file is saved. Lookups compare names exactly and take the first match.
 */
#include "framework/messages/xmltree.h"

#include "platform/text/codepage.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zd {

namespace {

// A language file is four levels deep; a tree far deeper would overflow the stack
// when it is freed or written.
constexpr qsizetype kMaxDepth = 64;

const QString kIso8859_9 = QStringLiteral("ISO-8859-9");
const QString kCp1254 = QStringLiteral("windows-1254");
const QString kUtf8 = QStringLiteral("UTF-8");

// The canonical name of an encoding the suite writes, or empty.
QString KnownEncoding(const QString& declared)
{
    // Spellings are levelled before comparing: "ISO_8859-9" and "iso-8859-9" both become
    // "iso88599". A missing declaration counts as UTF-8, which is XML's default.
    const QString name = declared.trimmed().toLower().remove(QLatin1Char('_')).remove(QLatin1Char('-'));
    if (name.isEmpty() || name == u"utf8")
        return kUtf8;
    if (name == u"iso88599" || name == u"latin5" || name == u"l5" || name == u"isoir148" || name == u"csisolatin5")
        return kIso8859_9;
    if (name == u"windows1254" || name == u"cp1254")
        return kCp1254;
    return {};
}

// The declaration has to stand at the very start, so 200 bytes are enough, and its ASCII
// characters read the same as Latin-1. Without a match the result is empty, which KnownEncoding
// takes as UTF-8.
QString DeclaredEncoding(const QByteArray& bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?encoding\s*=\s*["']([^"']*)["'])"));
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(200)));
    return match.hasMatch() ? match.captured(1) : QString();
}

// A byte order mark wins over the declaration. The encoding handed back is the one to write with,
// which is not necessarily the one the bytes were in.
std::optional<QString> Decode(const QByteArray& bytes, QString& encoding, QString* error)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = kUtf8;
        return QString::fromUtf8(bytes.mid(3));
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        encoding = kUtf8;  // written back in UTF-8, which holds every character
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(decoder.decode(bytes.mid(2)));
    }
    const QString declared = DeclaredEncoding(bytes);
    encoding = KnownEncoding(declared);
    if (encoding == kIso8859_9)
        return DecodeText(bytes, CodePage::Iso8859_9);
    if (encoding == kCp1254)
        return DecodeText(bytes, CodePage::Cp1254);
    if (encoding == kUtf8)
        return DecodeUtf8OrCp1254(bytes);
    // Reached when a declared name is not one the writer knows. Qt's decoder may still read it: a
    // file in ISO-8859-1 is read as such and later written in UTF-8.
    QStringDecoder decoder(declared.toLatin1().constData());
    if (!decoder.isValid()) {
        if (error)
            *error = QStringLiteral("Tanınmayan karakter kodlaması: ") + declared;
        return std::nullopt;
    }
    encoding = kUtf8;
    return QString(decoder.decode(bytes));
}

// Attributes must come before the children, because the stream writer accepts them only directly
// after the start of their element. The recursion goes as deep as the tree, which kMaxDepth bounds
// for parsed files.
void WriteElement(QXmlStreamWriter& writer, const XmlElement& element)
{
    writer.writeStartElement(element.name);
    for (const auto& [name, value] : element.attributes)
        writer.writeAttribute(name, value);
    for (const XmlElement& child : element.children)
        WriteElement(writer, child);
    writer.writeEndElement();
}

}  // namespace

bool XmlElement::HasAttribute(const QString& attribute) const
{
    for (const auto& pair : attributes) {
        if (pair.first == attribute)
            return true;
    }
    return false;
}

// A missing attribute and an empty one both give an empty text; HasAttribute tells them apart.
QString XmlElement::Attribute(const QString& attribute) const
{
    for (const auto& pair : attributes) {
        if (pair.first == attribute)
            return pair.second;
    }
    return {};
}

// Replaces the value in place, so an attribute keeps its position and does not appear twice.
void XmlElement::SetAttribute(const QString& attribute, const QString& value)
{
    for (auto& pair : attributes) {
        if (pair.first == attribute) {
            pair.second = value;
            return;
        }
    }
    attributes.append({attribute, value});
}

const XmlElement* XmlElement::Child(const QString& childName) const
{
    for (const XmlElement& child : children) {
        if (child.name == childName)
            return &child;
    }
    return nullptr;
}

XmlElement* XmlElement::Child(const QString& childName)
{
    // Casting const away is allowed because this overload runs on an object that is not const.
    return const_cast<XmlElement*>(std::as_const(*this).Child(childName));
}

// The reference holds until another child is added to the same parent, since the list may then
// move its elements.
XmlElement& XmlElement::EnsureChild(const QString& childName)
{
    if (XmlElement* child = Child(childName))
        return *child;
    children.append(XmlElement{childName, {}, {}});
    return children.last();
}

std::optional<XmlFileContent> ParseXmlFile(const QByteArray& bytes, QString* error)
{
    XmlFileContent content;
    const std::optional<QString> text = Decode(bytes, content.encoding, error);
    if (!text)
        return std::nullopt;

    // Already decoded: the reader must not decode the text again by its declaration.
    QXmlStreamReader reader(*text);
    // The elements begun but not yet ended, outermost first. At its end an element is moved into
    // the one before it: EVET into STRINGS, STRINGS into the root, and the root into the content.
    QList<XmlElement> open;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // Tested before adding, so 64 open elements are accepted and the 65th makes the whole
            // parse fail.
            if (open.size() >= kMaxDepth) {
                reader.raiseError(QStringLiteral("Öğeler çok derin iç içe"));
                break;
            }
            XmlElement element{reader.name().toString(), {}, {}};
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
            open.append(std::move(element));
        } else if (reader.isEndElement()) {
            // The list cannot be empty here, as the reader reports an end without a matching start
            // as an error.
            XmlElement element = open.takeLast();
            if (open.isEmpty()) {
                content.root = std::move(element);
                haveRoot = true;
            } else {
                open.last().children.append(std::move(element));
            }
        }
    }
    // A file cut off midway ends with a reader error, so a partial tree is not returned. The
    // caller may pass no error pointer.
    if (reader.hasError() || !haveRoot) {
        if (error) {
            *error = reader.hasError() ? QStringLiteral("%1 (satır %2, sütun %3)")
                                             .arg(reader.errorString())
                                             .arg(reader.lineNumber())
                                             .arg(reader.columnNumber())
                                       : QStringLiteral("Kök öğe yok");
        }
        return std::nullopt;
    }
    return content;
}

QByteArray WriteXmlFile(const XmlFileContent& content)
{
    // Content with an encoding name that is not known is written as ISO-8859-9; an empty name
    // means UTF-8.
    const QString encoding = KnownEncoding(content.encoding).isEmpty() ? kIso8859_9 : KnownEncoding(content.encoding);
    QString body;
    QXmlStreamWriter writer(&body);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    WriteElement(writer, content.root);
    body += QLatin1Char('\n');

    // Written by hand, since the stream writer works on a QString and the declaration has to name
    // the encoding used for the bytes below.
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(encoding);
    if (encoding == kUtf8)
        return (declaration + body).toUtf8();

    const CodePage page = encoding == kCp1254 ? CodePage::Cp1254 : CodePage::Iso8859_9;
    QString escaped;
    escaped.reserve(body.size());
    // Goes by whole code points, so a character outside the basic plane, such as U+1F600, becomes
    // one reference with the number 128512 and not two halves. The euro sign turns into 8364 in
    // ISO-8859-9 but stays itself in windows-1254.
    for (const char32_t codePoint : body.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        if (CanEncode(character, page))
            escaped += character;
        else
            escaped += QStringLiteral("&#%1;").arg(static_cast<uint>(codePoint));
    }
    return EncodeText(declaration + escaped, page);
}

// References work in attribute values but not in element names, so a name must fit the encoding as
// it is. Names starting with "xml" in any case are reserved by the XML standard.
bool IsWritableXmlName(const QString& name, const QString& encoding)
{
    // A letter or underscore comes first, then digits, dots and hyphens may follow: "Panel_2"
    // passes, while "2Panel", "My Panel" and an empty name do not.
    static const QRegularExpression xmlName(QRegularExpression::anchoredPattern(QStringLiteral(R"([\p{L}_][\p{L}\p{N}_.\-]*)")));
    if (!xmlName.match(name).hasMatch() || name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    const QString known = KnownEncoding(encoding);
    if (known == kCp1254)
        return CanEncode(name, CodePage::Cp1254);
    if (known == kUtf8)
        return true;
    // An encoding that is not known is tested as ISO-8859-9, the same fallback WriteXmlFile uses.
    return CanEncode(name, CodePage::Iso8859_9);
}

}  // namespace zd
