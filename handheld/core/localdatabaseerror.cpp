/*
 * Builds the error that the local database layer throws and reports it. Raise constructs the
 * object, passes its text to HandheldMessage and then throws it; the text joins the name from
 * CodeName, the number and the engine's message.
 */
#include "handheld/core/localdatabaseerror.h"

#include "handheld/core/messagesink.h"

namespace zd {

// Code 5 with "database is locked" becomes "SQLITE_BUSY[5]: database is locked". The message is
// filled in last, so a "%1" inside it stays as it is.
CLocalDatabaseError::CLocalDatabaseError(int code, const QString& message)
    : m_code(code)
    , m_message(message)
    , m_text(QStringLiteral("%1[%2]: %3").arg(CodeName(code)).arg(code).arg(message))
    , m_utf8(m_text.toStdString())
{
}

QString CLocalDatabaseError::CodeName(int code)
{
    // The position in the table is the code, so the order must not change: entry 19 is
    // SQLITE_CONSTRAINT.
    static const char* const names[] = {
        "SQLITE_OK",     "SQLITE_ERROR",    "SQLITE_INTERNAL", "SQLITE_PERM",     "SQLITE_ABORT",
        "SQLITE_BUSY",   "SQLITE_LOCKED",   "SQLITE_NOMEM",    "SQLITE_READONLY", "SQLITE_INTERRUPT",
        "SQLITE_IOERR",  "SQLITE_CORRUPT",  "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN",
        "SQLITE_PROTOCOL", "SQLITE_EMPTY",  "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
        "SQLITE_MISMATCH", "SQLITE_MISUSE", "SQLITE_NOLFS",    "SQLITE_AUTH",     "SQLITE_FORMAT",
        "SQLITE_RANGE"};
    if (code >= 0 && code < int(std::size(names)))
        return QString::fromLatin1(names[code]);
    switch (code) {
    case 100:
        return QStringLiteral("SQLITE_ROW");
    case 101:
        return QStringLiteral("SQLITE_DONE");
    case kLayerErrorCode:
        return QStringLiteral("CPPSQLITE_ERROR");
    // Other codes, extended ones included, share this name; the number in the text still tells
    // them apart.
    default:
        return QStringLiteral("UNKNOWN_ERROR");
    }
}

void CLocalDatabaseError::Raise(int code, const QString& message)
{
    CLocalDatabaseError error(code, message);
    // The message goes out before the throw, so code that catches the error need not show it
    // again.
    HandheldMessage(error.Text());
    throw error;
}

} // namespace zd
