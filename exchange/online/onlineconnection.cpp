/*
 * Serves one client socket: a request is read whole, answered into m_reply and sent back before
 * the next is awaited. The first byte picks the operation, and until a login succeeds on this
 * connection other operations get only a status. Opening attaches the server file and registers
 * the server functions on it; statements then pass the authorizer and run to their end before a
 * byte of their reply is written. A statement failing inside the client's transaction rolls it
 * back and sets m_aborted, which refuses further statements until the client ends that
 * transaction.
 */
#include "exchange/online/onlineconnection.h"

#include "exchange/online/onlineserverfile.h"
#include "framework/core/passwordhash.h"
#include "platform/text/paths.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>

namespace zd {

namespace {

enum Opcode : unsigned char { kLogin = 1, kOpen = 2, kClose = 3, kVersion = 7, kExecute = 8, kQuery = 9 };

const QByteArray kNotFound = QStringLiteral("Bulunamadı").toUtf8();
const QByteArray kRolledBack = QStringLiteral("İşlem geri alındı").toUtf8();
const QByteArray kNoDatabase = QStringLiteral("Veritabanı açık değil").toUtf8();

// False means a time-out or a poll error. A hang-up counts as readable, so the read that follows
// finds the end of the stream. An interrupted wait starts again with the full time.
bool WaitReadable(int socket, std::chrono::milliseconds timeout)
{
    pollfd entry{socket, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// The request's path names Online/Online.lum directly inside the folder, the two names' case
// ignored; "\" is a separator and ".." is resolved first.
bool NamesServerFile(const QString& requested, const QString& folder)
{
    QString path = FromStoredPath(requested);
    if (QDir::isRelativePath(path))
        path = folder + QLatin1Char('/') + path;
    // cleanPath works on the text alone and follows no links; IsInside deals with those.
    const QFileInfo file(QDir::cleanPath(path));
    const QFileInfo online(file.path());
    return file.fileName().compare(QLatin1String("Online.lum"), Qt::CaseInsensitive) == 0
        && online.fileName().compare(QLatin1String("Online"), Qt::CaseInsensitive) == 0
        && QDir::cleanPath(online.path()) == QDir::cleanPath(folder);
}

// canonicalFilePath resolves symbolic links and is empty for a path that does not exist, so a
// missing file or folder gives false. The added slash keeps siblings out: /data/ab/x does not
// start with /data/a/.
bool IsInside(const QString& path, const QString& folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

// Bytes a string field takes on the wire.
qint64 FieldSize(const std::optional<QByteArray>& text)
{
    if (!text)
        return 1;
    // The last 1 is the closing zero. A text of 252 bytes takes 1 + 252 + 1 = 254, one of 253
    // takes 5 + 253 + 1 = 259.
    return (text->size() >= 253 ? 5 : 1) + text->size() + 1;
}

} // namespace

// Settings, functions and authorizer are kept by reference and must outlive the connection. The
// socket stays the caller's: it is shut down here but not closed.
TOnlineConnection::TOnlineConnection(int socket, QString peer, const TOnlineServerSettings& settings,
                                     const TOnlineServerFunctions& functions, const TOnlineAuthorizer& authorizer, TOnlineConnectionLimits limits, Log log)
    : m_socket(socket)
    , m_peer(std::move(peer))
    , m_settings(settings)
    , m_functions(functions)
    , m_authorizer(authorizer)
    , m_limits(limits)
    , m_log(std::move(log))
{
}

TOnlineConnection::~TOnlineConnection()
{
    CloseDatabase();
}

void TOnlineConnection::Run()
{
    m_log(QStringLiteral("Bağlantı açıldı: %1").arg(m_peer));
    for (;;) {
        if (!WaitReadable(m_socket, m_limits.idle)) {
            m_log(QStringLiteral("Bağlantı zaman aşımıyla kapatıldı: %1").arg(m_peer));
            break;
        }
        // One deadline covers reading the request, running it and sending the reply, so a slow
        // request leaves less time for its answer. The idle wait before it is not counted.
        const OnlineDeadline deadline = std::chrono::steady_clock::now() + m_limits.exchange;
        const int status = m_request.Receive(m_socket, deadline);
        if (status == kOnlineTooLarge || (status == kOnlineShortReply && m_request.ReplyLength() < 0))
            m_log(QStringLiteral("Okunamayan istek, bağlantı kapatıldı: %1").arg(m_peer));
        if (status != kOnlineOk)
            break;
        m_reply.Rewind();
        const bool goOn = Answer();
        if (m_reply.Send(m_socket, deadline) != kOnlineOk || !goOn)
            break;
    }
    // The file is closed first, so an open transaction is undone and its locks are gone before the
    // client sees the connection end.
    CloseDatabase();
    ::shutdown(m_socket, SHUT_RDWR);
    m_log(QStringLiteral("Bağlantı kapandı: %1").arg(m_peer));
}

// Only Login can return false; other failures are answered with a status and the connection goes
// on.
bool TOnlineConnection::Answer()
{
    const unsigned char opcode = m_request.GetByte();
    if (m_request.Failed()) {
        m_reply.PutInt32(kOnlineBadRequest);
        return true;
    }
    if (opcode == kLogin)
        return Login();
    if (!m_loggedIn) {
        m_reply.PutInt32(kOnlineNotLoggedIn);
        return true;
    }
    switch (opcode) {
    case kOpen:
        OpenDatabase();
        break;
    case kClose:
        CloseDatabase();
        m_reply.PutInt32(kOnlineOk);
        break;
    case kVersion:
        m_reply.PutInt32(kOnlineOk);
        m_reply.PutString(ZD_VERSION);
        break;
    case kExecute:
        Execute(OnlineStatementKind::Execute);
        break;
    case kQuery:
        Execute(OnlineStatementKind::Query);
        break;
    default:
        m_reply.PutInt32(kOnlineBadRequest);
        break;
    }
    return true;
}

// Refusals add up over the whole connection and a success does not reset them: the first and
// second return true, the third fails 3 < 3 and closes. A malformed request is not counted.
bool TOnlineConnection::Login()
{
    int userSize = 0;
    int passwordSize = 0;
    const char* user = m_request.GetString(&userSize);
    const char* password = m_request.GetString(&passwordSize);
    if (m_request.Failed()) {
        m_reply.PutInt32(kOnlineBadRequest);
        return true;
    }
    // The size counts the closing zero. qMax keeps a size of 0 from becoming -1, which fromUtf8
    // takes as a text to measure up to its zero.
    const QString typedUser = QString::fromUtf8(user, qMax(0, userSize - 1));
    const QString typedPassword = QString::fromUtf8(password, qMax(0, passwordSize - 1));
    // The password is checked even for a wrong user, so the time does not tell which was wrong.
    const bool passwordMatches = VerifyPassword(m_settings.passwordHash, typedPassword) == PasswordMatch::Hash;
    // With no user in the settings every login is refused, even one with an empty name.
    if (!m_settings.user.isEmpty() && SamePassword(typedUser, m_settings.user) && passwordMatches) {
        m_loggedIn = true;
        m_reply.PutInt32(kOnlineOk);
        m_log(QStringLiteral("Giriş yapıldı: %1 (%2)").arg(m_settings.user, m_peer));
        return true;
    }
    ++m_refusals;
    m_reply.PutInt32(kOnlineLoginRefused);
    m_log(QStringLiteral("Giriş reddedildi (%1. deneme): %2").arg(m_refusals).arg(m_peer));
    return m_refusals < kOnlineLoginAttempts;
}

// The reply has two layers: kOnlineOk says the request was understood, then PutResult tells how
// the opening went. A file already open is closed, and its transaction rolled back, even if the
// new path is then refused.
void TOnlineConnection::OpenDatabase()
{
    int size = 0;
    const char* path = m_request.GetString(&size);
    m_request.GetInt32(); // the flags: the file is always opened for reading and writing
    if (m_request.Failed()) {
        m_reply.PutInt32(kOnlineBadRequest);
        return;
    }
    CloseDatabase();
    m_reply.PutInt32(kOnlineOk);
    // The file to open is built from the settings' folder; the client's path is only compared with
    // it.
    const QString file = OnlineServerFilePath(m_settings.folder);
    if (!path || !NamesServerFile(QString::fromUtf8(path, size - 1), m_settings.folder)
        || !QFileInfo(file).isFile() || !IsInside(file, m_settings.folder)) {
        PutResult(SQLITE_ERROR, kNotFound);
        return;
    }
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. A failed
    // open may still hand back a handle, which has to be closed.
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        PutResult(SQLITE_ERROR, kNotFound);
        return;
    }
    sqlite3_busy_timeout(m_db, 5000);
    // Functions belong to the handle, so each opening registers them again.
    for (const TOnlineServerFunction& function : m_functions)
        sqlite3_create_function_v2(m_db, function.name.toUtf8().constData(), function.arguments, SQLITE_UTF8,
                                   nullptr, function.call, nullptr, nullptr, nullptr);
    PutResult(SQLITE_OK, QByteArray());
}

void TOnlineConnection::CloseDatabase()
{
    if (!m_db)
        return;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
    m_aborted = false;
}

void TOnlineConnection::PutResult(int code, const QByteArray& message)
{
    m_reply.PutInt32(code);
    m_reply.PutString(message.constData());
}

// Only a query's reply carries rows. Its list starts with the column names, so 2 columns and 3
// rows send 2 + 3 * 2 = 8 texts; a failed query sends 0, 0 and 0.
void TOnlineConnection::Execute(OnlineStatementKind kind)
{
    int size = 0;
    const char* text = m_request.GetString(&size);
    if (m_request.Failed()) {
        m_reply.PutInt32(kOnlineBadRequest);
        return;
    }
    const QByteArray sql = text ? QByteArray(text, size - 1) : QByteArray();
    QByteArray message;
    std::vector<std::optional<QByteArray>> texts;
    int rows = 0;
    int columns = 0;
    const int code = RunStatement(sql, kind, &message, kind == OnlineStatementKind::Query ? &texts : nullptr,
                                  &rows, &columns);
    m_reply.PutInt32(kOnlineOk);
    PutResult(code, message);
    if (kind != OnlineStatementKind::Query)
        return;
    m_reply.PutInt32(rows);
    m_reply.PutInt32(columns);
    m_reply.PutInt32(static_cast<qint32>(texts.size()));
    for (const std::optional<QByteArray>& cell : texts)
        m_reply.PutString(cell ? cell->constData() : nullptr);
}

int TOnlineConnection::RunStatement(const QByteArray& sql, OnlineStatementKind kind, QByteArray* message,
                                    std::vector<std::optional<QByteArray>>* texts, int* rows, int* columns)
{
    if (!m_db) {
        *message = kNoDatabase;
        return SQLITE_ERROR;
    }
    const QString keyword = LeadingKeyword(sql);
    const bool ends = keyword == QLatin1String("COMMIT") || keyword == QLatin1String("END")
        || keyword == QLatin1String("ROLLBACK");
    // Other statements are refused because they would now run outside the lost transaction and be
    // kept. COMMIT and END report an error, so the client learns nothing was saved, while ROLLBACK
    // already has what it asks for.
    if (m_aborted) {
        // The transaction is gone; its end is answered without running anything.
        if (ends)
            m_aborted = false;
        if (ends && keyword == QLatin1String("ROLLBACK"))
            return SQLITE_OK;
        *message = kRolledBack;
        return SQLITE_ERROR;
    }
    // Read before the statement runs, since some errors make SQLite roll back by itself and the
    // state afterwards would not tell.
    const bool inTransaction = !sqlite3_get_autocommit(m_db);
    sqlite3_stmt* statement = nullptr;
    int code = m_authorizer.Prepare(m_db, sql, kind, &statement);
    if (code == SQLITE_OK) {
        const int count = sqlite3_column_count(statement);
        // The reply's fixed part: status, code, a short text, R, C, the list's count.
        qint64 replySize = 4 + 4 + 64 + 4 + 4 + 4;
        if (texts) {
            *columns = count;
            for (int i = 0; i < count; ++i) {
                texts->emplace_back(QByteArray(sqlite3_column_name(statement, i)));
                replySize += FieldSize(texts->back());
            }
        }
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!texts)
                continue;
            for (int i = 0; i < count; ++i) {
                const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                texts->emplace_back(cell ? std::optional<QByteArray>(QByteArray(cell)) : std::nullopt);
                replySize += FieldSize(texts->back());
            }
            ++*rows;
            // Checked after each whole row, so one query cannot gather cells without end.
            if (replySize > kMaxOnlinePayload) {
                rc = SQLITE_TOOBIG;
                break;
            }
        }
        // The low byte of an extended code is its primary code: 2067, a unique constraint, gives
        // 19. A query stopped for its size leaves no error in the handle, so its text comes from
        // sqlite3_errstr.
        code = rc == SQLITE_DONE ? SQLITE_OK : rc & 0xFF;
        *message = code == SQLITE_TOOBIG ? QByteArray(sqlite3_errstr(code)) : QByteArray(sqlite3_errmsg(m_db));
        sqlite3_finalize(statement);
    } else {
        *message = code == SQLITE_AUTH ? QByteArray(sqlite3_errstr(code)) : QByteArray(sqlite3_errmsg(m_db));
    }
    if (code != SQLITE_OK && texts) {
        texts->clear();
        *rows = 0;
        *columns = 0;
    }
    if (code != SQLITE_OK && inTransaction) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A failed COMMIT is itself the client's end of the transaction, so no later one is
        // awaited.
        m_aborted = !ends;
    }
    return code;
}

} // namespace zd
