#include "platform/text/inifile.h"

#include "platform/text/codepage.h"
#include "platform/text/numbertext.h"
#include "platform/text/turkish.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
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

// The file as lines, with the line break it used (written back the same way).
struct IniText {
    QStringList lines;
    QString lineBreak = QStringLiteral("\n");
    bool readable = true; // false when the file exists but could not be read
};

IniText Load(const QString& fileName)
{
    IniText text;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        text.readable = !file.exists();
        return text;
    }
    const QString content = DecodeUtf8OrCp1254(file.readAll());
    if (content.contains(QLatin1String("\r\n")))
        text.lineBreak = QStringLiteral("\r\n");
    // A lone CR ends a line too, as in files from old editors.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    text.lines = content.split(lineBreak);
    if (!text.lines.isEmpty() && text.lines.last().isEmpty())
        text.lines.removeLast();
    return text;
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
    QByteArray bytes;
    for (const QString& line : text.lines)
        bytes.append(line.toUtf8()).append(text.lineBreak.toLatin1());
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
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return t.mid(1, close - 1).trimmed();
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

// Lines [header, end) of the first section of that name; header is -1 when there is none.
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionRange FindSection(const IniText& text, const QString& section)
{
    SectionRange range;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const auto name = SectionName(text.lines[i]);
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (AsciiSameText(*name, section.trimmed()))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = text.lines.size();
    return range;
}

qsizetype FindKey(const IniText& text, const SectionRange& range, const QString& key)
{
    if (range.header < 0)
        return -1;
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const auto kv = KeyValue(text.lines[i]);
        if (kv && AsciiSameText(kv->first, key.trimmed()))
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
    QStringList sections;
    for (const QString& line : Load(m_fileName).lines) {
        const auto name = SectionName(line);
        if (name && std::none_of(sections.cbegin(), sections.cend(),
                                 [&](const QString& known) { return AsciiSameText(known, *name); }))
            sections.append(*name);
    }
    return sections;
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
