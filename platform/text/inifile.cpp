#include "platform/text/inifile.h"

#include "platform/text/codepage.h"
#include "platform/text/numbertext.h"
#include "platform/text/turkish.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <mutex>
#include <optional>
#include <utility>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zd {

namespace {

// Writers of this process take turns, so that two read-modify-write cycles do not lose a key.
std::mutex g_writeMutex;

// The file as lines, with the line break and the encoding it used (written back the same way).
struct IniText {
    QStringList lines;
    QString lineBreak = QStringLiteral("\n");
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool byteOrderMark = false;
    bool readable = true; // false when the file exists but could not be read or decoded
};

// A file with a byte-order mark is read in its encoding; one without in UTF-8, else cp1254.
// An odd UTF-16 length, or text that still holds a NUL (UTF-16 without a mark, UTF-32, a
// binary file), is not an INI file's text.
bool Decode(const QByteArray& bytes, IniText& text, QString& content)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (bytes.size() % 2 != 0)
            return false;
        text.encoding = bytes.startsWith("\xFF") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        text.byteOrderMark = true;
        QStringDecoder decoder(text.encoding);
        content = decoder(bytes);
        if (decoder.hasError())
            return false;
    } else {
        text.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
        content = DecodeUtf8OrCp1254(bytes);
    }
    return !content.contains(QChar(u'\0'));
}

IniText Load(const QString& fileName)
{
    IniText text;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        text.readable = !file.exists();
        return text;
    }
    QString content;
    if (!Decode(file.readAll(), text, content)) {
        text.readable = false;
        return text;
    }
    if (content.contains(QLatin1String("\r\n")))
        text.lineBreak = QStringLiteral("\r\n");
    // A lone CR ends a line too, as in files from old editors.
    qsizetype start = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const QChar c = content.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        text.lines.append(content.mid(start, i - start));
        if (c == u'\r' && i + 1 < content.size() && content.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < content.size())
        text.lines.append(content.mid(start));
    return text;
}

QByteArray Encode(const IniText& text)
{
    QString content;
    for (const QString& line : text.lines)
        content.append(line).append(text.lineBreak);
    QStringEncoder encoder(text.encoding,
                           text.byteOrderMark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder(content);
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, p, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += written;
        left -= written;
    }
    return true;
}

// mkstemp's pattern after the target's name: a dot and six letters or digits.
const char kTemporarySuffix[] = ".XXXXXX";

// A temporary file beside the target, created owner-only, then renamed over it.
bool Save(const QString& fileName, const IniText& text)
{
    const QByteArray bytes = Encode(text);
    const QByteArray target = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    QByteArray temporary = target + kTemporarySuffix;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

std::optional<QString> SectionName(const QString& line)
{
    const QStringView t = QStringView(line).trimmed();
    if (t.size() < 2 || !t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed().toString();
}

// Key and value of a "key=value" line; comments and other lines have none.
std::optional<std::pair<QString, QString>> KeyValue(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return std::nullopt;
    const qsizetype equals = t.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    return std::make_pair(t.left(equals).trimmed(), t.mid(equals + 1).trimmed());
}

// Lines [header, end) of a section; header is -1 when there is none.
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
};

// The name with only A-Z folded, the way sections and keys are compared.
QString AsciiFolded(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

// The sections of a text, found in one pass. Of several sections of one name the first
// is the one read and written; the others keep their lines untouched.
class SectionIndex {
public:
    explicit SectionIndex(const IniText& text)
    {
        qsizetype open = -1; // the section whose end is the next header
        for (qsizetype i = 0; i < text.lines.size(); ++i) {
            const auto name = SectionName(text.lines[i]);
            if (!name)
                continue;
            if (open >= 0) {
                m_ranges[open].end = i;
                open = -1;
            }
            const QString folded = AsciiFolded(*name);
            if (m_first.contains(folded))
                continue;
            open = m_ranges.size();
            m_first.insert(folded, open);
            m_ranges.append({i, -1});
            m_names.append(*name);
        }
        if (open >= 0)
            m_ranges[open].end = text.lines.size();
    }

    SectionRange Find(const QString& section) const
    {
        const auto found = m_first.constFind(AsciiFolded(section.trimmed()));
        return found == m_first.cend() ? SectionRange{} : m_ranges[*found];
    }

    // Each name once, spelt as its first section, in file order.
    const QStringList& Names() const { return m_names; }

private:
    QHash<QString, qsizetype> m_first;
    QList<SectionRange> m_ranges;
    QStringList m_names;
};

SectionRange FindSection(const IniText& text, const QString& section)
{
    return SectionIndex(text).Find(section);
}

qsizetype FindKey(const IniText& text, const SectionRange& range, const QString& key)
{
    if (range.header < 0)
        return -1;
    const QString name = key.trimmed();
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const auto kv = KeyValue(text.lines[i]);
        if (kv && AsciiSameText(kv->first, name))
            return i;
    }
    return -1;
}

std::optional<QString> ReadValue(const QString& fileName, const QString& section, const QString& key)
{
    const IniText text = Load(fileName);
    const qsizetype line = FindKey(text, FindSection(text, section), key);
    if (line < 0)
        return std::nullopt;
    return KeyValue(text.lines[line])->second;
}

// A name no read would find again (a key holding "=" or read as a comment or a section
// header, a section holding "]") is refused: written, it would be lost and pile up.
bool FoundAgain(const QString& section, const QString& key)
{
    const auto header = SectionName(QLatin1Char('[') + section + QLatin1Char(']'));
    const QString line = key + QLatin1Char('=');
    const auto keyValue = KeyValue(line);
    return header && *header == section && !SectionName(line) && keyValue && keyValue->first == key;
}

// A line break inside a name or value would start a line of its own in the file.
QString OneLine(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result.trimmed();
}

template <typename Change>
bool Modify(const QString& fileName, Change change)
{
    std::lock_guard lock(g_writeMutex);
    IniText text = Load(fileName);
    if (!text.readable)
        return false; // writing now would replace what we could not read
    if (!change(text))
        return true;
    return Save(fileName, text);
}

} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return ReadValue(m_fileName, section, key).value_or(defaultValue);
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const auto value = ReadValue(m_fileName, section, key);
    return value ? StrToIntDef(*value, defaultValue) : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    const auto value = ReadValue(m_fileName, section, key);
    if (!value || value->isEmpty())
        return defaultValue;
    return StrToIntDef(*value, 1) != 0;
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = OneLine(section);
    const QString keyName = OneLine(key);
    if (!FoundAgain(sectionName, keyName))
        return false;
    const QString line = keyName + QLatin1Char('=') + OneLine(value);
    return Modify(m_fileName, [&](IniText& text) {
        const SectionRange range = FindSection(text, sectionName);
        if (range.header < 0) {
            if (!text.lines.isEmpty() && !text.lines.last().trimmed().isEmpty())
                text.lines.append(QString());
            text.lines.append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
            text.lines.append(line);
            return true;
        }
        const qsizetype existing = FindKey(text, range, keyName);
        if (existing >= 0) {
            if (text.lines[existing] == line)
                return false;
            text.lines[existing] = line;
            return true;
        }
        // After the last non-blank line of the section, before the blank lines that part it from the next.
        qsizetype insertAt = range.end;
        while (insertAt > range.header + 1 && text.lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        text.lines.insert(insertAt, line);
        return true;
    });
}

bool IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(Load(m_fileName), section).header >= 0;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    return ReadValue(m_fileName, section, key).has_value();
}

QStringList IniFile::ReadSections() const
{
    return SectionIndex(Load(m_fileName)).Names();
}

QStringList IniFile::ReadSection(const QString& section) const
{
    const IniText text = Load(m_fileName);
    const SectionRange range = FindSection(text, section);
    QStringList keys;
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        if (const auto kv = KeyValue(text.lines[i]))
            keys.append(kv->first);
    }
    return keys;
}

bool IniFile::EraseSection(const QString& section)
{
    return Modify(m_fileName, [&](IniText& text) {
        const SectionRange range = FindSection(text, section);
        if (range.header < 0)
            return false;
        text.lines.remove(range.header, range.end - range.header);
        return true;
    });
}

bool IniFile::DeleteKey(const QString& section, const QString& key)
{
    return Modify(m_fileName, [&](IniText& text) {
        const qsizetype line = FindKey(text, FindSection(text, section), key);
        if (line < 0)
            return false;
        text.lines.remove(line);
        return true;
    });
}

void RemoveIniWriteLeftovers(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString prefix = info.fileName() + QLatin1Char('.');
    const qsizetype length = info.fileName().size() + qsizetype(sizeof kTemporarySuffix) - 1;
    QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.size() == length && name.startsWith(prefix)
            && std::all_of(name.cbegin() + prefix.size(), name.cend(),
                           [](QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }))
            folder.remove(name);
    }
}

} // namespace zd
