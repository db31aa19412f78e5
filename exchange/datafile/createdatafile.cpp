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
    const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("bellek yetersiz");
    if (db && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw DataFileError(QStringLiteral("Veri dosyası oluşturulamadı: %1: %2").arg(path, reason));
}

void Exec(sqlite3* db, const QString& sql, const QString& path)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db, path);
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
    // The file carries the route's customers and prices: owner-only from the start, and SQLite
    // gives its journal the same permissions.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    if (!file.exists())
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    else if (file.size() == 0)
        file.setPermissions(ownerOnly);
    file.close();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Handle db(raw, &sqlite3_close);
    if (rc != SQLITE_OK)
        Fail(db.get(), path);
    Exec(db.get(), QStringLiteral("BEGIN"), path);
    for (const QString& statement : statements)
        Exec(db.get(), statement, path);
    Exec(db.get(), QStringLiteral("COMMIT"), path);
}

} // namespace zd
