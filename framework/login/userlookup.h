#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace zd {

// Where a table keeps its login names and hashed passwords. Table and column names are
// fixed by the callers, never taken from input.
struct TUserTable {
    QString table;
    QString nameColumn;
    QString passColumn;
    QStringList columns;  // read back for the caller, after ID
    QString condition;    // further condition with its own :NAME parameters; may be empty
    SqlParams conditionParams;
};

// The first row (by ID) whose name equals the typed one (bound, never pasted into the
// text) and whose stored password matches; its ID then the columns asked for. A password
// an older database still holds as typed is replaced by its hash on the spot.
std::optional<QVariantList> FindLoginRow(Connection& conn, const TUserTable& users, const QString& name,
                                         const QString& password);

}  // namespace zd
