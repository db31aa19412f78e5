#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zd {

struct LogEntry {
    QDateTime time;
    QString title;
    QString text;
};

// The program's error log: one line per entry, kept in memory and appended to the
// file as each entry is added.
class TLogFile {
public:
    explicit TLogFile(const QString& fileName);  // reads the existing entries back
    const QString& FileName() const;
    const QList<LogEntry>& Entries() const;
    bool Add(const QString& title, const QString& text); // time = zd::Clock::Now(); appended to the file at once
    static QString FormatLine(const LogEntry& entry);     // without the CR LF; inner line breaks become blanks
    static std::optional<LogEntry> ParseLine(const QString& line);

private:
    QString m_fileName;
    QList<LogEntry> m_entries;
};

// The program folder's file named after the executable with ".log".
QString ProgramLogFileName();

// The program's log: App().log when set, else one log of this run in the program
// folder named after the executable with ".log".
TLogFile& ProgramLog();

}  // namespace zd
