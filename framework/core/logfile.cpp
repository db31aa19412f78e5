#include "framework/core/logfile.h"

#include "framework/core/appservices.h"
#include "platform/text/clock.h"
#include "platform/text/codepage.h"
#include "platform/text/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zd {

namespace {

const QString kTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");
const QString kKind = QStringLiteral("Error>");

QDateTime ParseTime(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, kTimeFormat);
    if (!time.isValid())  // older files wrote days, months and hours without leading zeros
        time = QDateTime::fromString(text, QStringLiteral("d.M.yyyy H:mm:ss"));
    return time;
}

}  // namespace

TLogFile::TLogFile(const QString& fileName)
    : m_fileName(fileName)
{
}

const QString& TLogFile::FileName() const
{
    return m_fileName;
}

const QList<LogEntry>& TLogFile::Entries() const
{
    return m_entries;
}

bool TLogFile::Add(const QString& title, const QString& text)
{
    const LogEntry entry{Clock::Now(), title, text};
    m_entries.append(entry);

    // Appended, never rewritten: a crash while writing cannot cost the earlier entries.
    // The entries quote customer data: owner-only, like the databases and the trace.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered, ownerOnly))
        return false;
    file.setPermissions(ownerOnly);
    QByteArray bytes;
    const qint64 size = file.size();
    if (size > 0 && file.seek(size - 1) && file.read(1) != "\n")
        bytes = "\r\n";  // the last write was cut short; keep its rest on a line of its own
    bytes += FormatLine(entry).toUtf8() + "\r\n";
    return file.write(bytes) == bytes.size();
}

void TLogFile::ReadEntries(const QString& fileName, const std::function<void(const LogEntry&)>& each)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Decoded line by line: a file begun in cp1254 goes on in UTF-8.
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (std::optional<LogEntry> entry = ParseLine(DecodeUtf8OrCp1254(line)))
            each(*entry);
    }
}

QString TLogFile::FormatLine(const LogEntry& entry)
{
    // A line break of a message would end the entry early and could start a forged one.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString title = entry.title;
    title.replace(lineBreak, QStringLiteral(" ")).replace(QLatin1Char('>'), QStringLiteral(">>"));
    QString text = entry.text;
    text.replace(lineBreak, QStringLiteral(" "));
    return QLatin1Char('[') + entry.time.toString(kTimeFormat) + QLatin1Char(']') + kKind + title
        + QLatin1Char('>') + text;
}

std::optional<LogEntry> TLogFile::ParseLine(const QString& line)
{
    if (!line.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    LogEntry entry;
    entry.time = ParseTime(line.mid(1, close - 1));
    if (!entry.time.isValid())
        return std::nullopt;

    QString rest = line.mid(close + 1);
    if (!rest.startsWith(kKind)) {
        entry.text = rest;
        return entry;
    }
    qsizetype i = kKind.size();
    while (i < rest.size()) {
        const QChar c = rest.at(i);
        if (c == QLatin1Char('>')) {
            if (i + 1 < rest.size() && rest.at(i + 1) == QLatin1Char('>')) {
                entry.title += c;
                i += 2;
                continue;
            }
            entry.text = rest.mid(i + 1);
            return entry;
        }
        entry.title += c;
        ++i;
    }
    return entry;
}

QString ProgramLogFileName()
{
    QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("Zandrel");
    return ProgramFilePath(base + QStringLiteral(".log"));
}

TLogFile& ProgramLog()
{
    if (TLogFile* log = App().log)
        return *log;
    static TLogFile runLog(ProgramLogFileName());
    return runLog;
}

}  // namespace zd
