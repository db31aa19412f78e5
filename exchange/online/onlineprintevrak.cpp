/*
 * Provides the SQL function that inserts its three arguments and the current time into
 * ONLINEYAZDIR on the calling statement's own connection, so a rollback by the client takes the
 * row back too.
 */
#include "exchange/online/onlineprintevrak.h"

#include "platform/text/clock.h"

#include <sqlite3.h>

namespace zd {

namespace {

void PrintEvrak(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "INSERT INTO ONLINEYAZDIR (FaturaTipi, FaturaNo, Personel, Zaman) VALUES (?, ?, ?, ?)", -1, &statement,
        nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray zaman = Clock::Now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toUtf8();
        sqlite3_bind_int64(statement, 1, sqlite3_value_int64(arguments[0]));
        sqlite3_bind_int64(statement, 2, sqlite3_value_int64(arguments[1]));
        sqlite3_bind_value(statement, 3, arguments[2]);
        sqlite3_bind_text(statement, 4, zaman.constData(), int(zaman.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(statement);
    }
    // A failed prepare leaves the statement null, which finalize ignores. After a failed step,
    // finalize leaves that error in the connection for sqlite3_errmsg to read.
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE)
        sqlite3_result_int(context, 1);
    else
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
}

} // namespace

TOnlineServerFunction PrintEvrakFunction()
{
    return {QStringLiteral("PrintEvrak"), 3, &PrintEvrak};
}

} // namespace zd
