/*
 * Builds a SQLite data file from the table definitions, or brings an existing one up to them, in
 * one transaction per call. Each entry point opens the file through OpenOwnerOnly and sends its
 * statements through Exec, where a failure goes to Fail, which rolls back and throws. The
 * connection is held by a Handle, so it is closed on the way out in both cases.
 */
#include "exchange/datafile/createdatafile.h"

#include "exchange/datafile/datafiledef.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <sqlite3.h>

namespace zd {

namespace {

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

[[noreturn]] void Fail(sqlite3* db, const QString& path)
{
    // The message is read before the rollback, because the next call on the connection replaces
    // it. A null db means SQLite could not allocate the connection.
    const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("bellek yetersiz");
    // Autocommit is off only inside a transaction. SQLite may already have rolled back by itself,
    // for instance on a full disk, and a second ROLLBACK would be an error.
    if (db && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw DataFileError(QStringLiteral("Veri dosyası oluşturulamadı: %1: %2").arg(path, reason));
}

void Exec(sqlite3* db, const QString& sql, const QString& path)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db, path);
}

// The columns the file's table has, upper-cased; empty when the table is missing.
QStringList ExistingColumns(sqlite3* db, const QString& table, const QString& path)
{
    sqlite3_stmt* raw = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &raw, nullptr) != SQLITE_OK)
        Fail(db, path);
    // Finalized before the caller closes the connection; sqlite3_close refuses while a statement
    // is still open.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    QStringList columns;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        columns.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 1))).toUpper());
    // The loop also ends on an error. Unchecked, a broken read would look like a short column
    // list, and existing columns would be added again.
    if (rc != SQLITE_DONE)
        Fail(db, path);
    return columns;
}

// The file carries customers and prices: owner-only from the start, and SQLite gives its
// journal the same permissions.
Handle OpenOwnerOnly(const QString& path)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    // A missing file is created with its permissions already set, and an empty one is narrowed
    // before data goes in. A file with content keeps the permissions it has.
    if (!file.exists())
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    else if (file.size() == 0)
        file.setPermissions(ownerOnly);
    file.close();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before the result is checked, since a failed open can still return a connection that
    // holds the message and must be closed.
    Handle db(raw, &sqlite3_close);
    if (rc != SQLITE_OK)
        Fail(db.get(), path);
    return db;
}

} // namespace

DataFileError::DataFileError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString DataFileError::Message() const
{
    return QString::fromStdString(what());
}

void CreateDataFile(const QString& path, const QString& currencyCode, DataFileContent content)
{
    QStringList statements = CreateTableStatements(currencyCode);
    if (content == DataFileContent::TablesAndIndexes)
        statements += CreateIndexStatements();
    const Handle db = OpenOwnerOnly(path);
    Exec(db.get(), QStringLiteral("BEGIN"), path);
    for (const QString& statement : statements)
        Exec(db.get(), statement, path);
    Exec(db.get(), QStringLiteral("COMMIT"), path);
}

void EnsureDataFileTables(const QString& path, const QStringList& tables, const QString& currencyCode)
{
    // All names are resolved before the file is opened, so an unknown name leaves no new file
    // behind.
    QList<DataFileTable> definitions;
    for (const QString& name : tables) {
        const DataFileTable* table = FindDataFileTable(name);
        if (!table)
            throw DataFileError(QStringLiteral("Veri dosyasında böyle bir tablo yok: %1").arg(name));
        definitions.append(*table);
    }
    EnsureDataFileTables(path, definitions, currencyCode);
}

void EnsureDataFileTables(const QString& path, const QList<DataFileTable>& tables, const QString& currencyCode)
{
    const Handle db = OpenOwnerOnly(path);
    // Takes the write lock at once, so no other connection can change a table between reading its
    // columns and altering it.
    Exec(db.get(), QStringLiteral("BEGIN IMMEDIATE"), path);
    for (const DataFileTable& table : tables) {
        const QStringList existing = ExistingColumns(db.get(), table.name, path);
        if (existing.isEmpty()) {
            Exec(db.get(), CreateTableSQL(table, currencyCode), path);
            continue;
        }
        // Only absent columns are added; a column present with another type or default stays as it
        // is. SQLite cannot add a primary key, or a NOT NULL column without a default, to an
        // existing table.
        for (const DataFileColumn& column : table.columns) {
            if (!existing.contains(column.name.toUpper()))
                Exec(db.get(),
                     QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, ColumnDefinitionSQL(column, currencyCode)),
                     path);
        }
    }
    Exec(db.get(), QStringLiteral("COMMIT"), path);
}

} // namespace zd
