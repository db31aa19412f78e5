#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zd {

struct LogEntry {
    QDateTime time;
    QString title;
    QString text;
};

// The program's error log: one line per entry, appended to the file as each entry is
// added. Writing never reads the file, which earlier runs leave to grow without limit.
class TLogFile {
public:
    explicit TLogFile(const QString& fileName);
    const QString& FileName() const;
    // The entries this object added, as given (the file holds them on one line each).
    const QList<LogEntry>& Entries() const;
    // time = zd::Clock::Now(); appended to the file at once, which is created owner-only
    // (an older file readable by others is narrowed to owner-only).
    bool Add(const QString& title, const QString& text);
    static QString FormatLine(const LogEntry& entry);     // without the CR LF; inner line breaks become blanks
    static std::optional<LogEntry> ParseLine(const QString& line);
    // The entries of the file in order, read one line at a time; lines without a
    // bracketed date are skipped.
    static void ReadEntries(const QString& fileName, const std::function<void(const LogEntry&)>& each);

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
