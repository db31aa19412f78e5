#pragma once

#include "framework/core/servertype.h"
#include "platform/db/connection.h"
#include "schema/builder/schemabuilder.h"

#include <memory>

namespace zd {

// What a database step does: drop, create and build the database (stKur) or bring the
// existing one up to date (stGuncelle).
enum TDBSetupType { stKur, stGuncelle };

// The builders by server type; nullptr for any server type but SQL Server and SQLite,
// for which nothing is built.
std::unique_ptr<TSchemaBuilder> MakeMainDatabase(sserverType serverType);
std::unique_ptr<TSchemaBuilder> MakePeriodDatabase(sserverType serverType);
std::unique_ptr<TSchemaBuilder> MakeBelgelerDatabase(sserverType serverType);

// The attachments database that belongs to a period database.
QString BelgelerDatabaseName(const QString& periodDatabase);

// One database step on conn, whose settings name the server (driver, and on SQL Server
// server, user and password; the database is set here). A rebuild on SQL Server first
// drops and creates the database standing on "master"; then conn is opened on the
// database, the schema name is read and the rebuild or the update runs. On SQLite the
// database is the file name + ".db" in the program folder and the whole run is one
// transaction; a rebuild is made in a new file beside it that replaces it only once
// committed, so a run killed or failing at any point leaves the old database whole.
// conn stays open on the database.
// Returns false, doing nothing, when conn's server is neither SQL Server nor SQLite;
// a failing step raises DbError. The name must be a plain name (letters, digits, "_").
bool RunMainDatabaseStep(Connection& conn, const QString& name, TDBSetupType type,
                         const TOnMessageEvent& onMessage = {});
// The attachments database of the period database periodName.
bool RunBelgelerDatabaseStep(Connection& conn, const QString& periodName, TDBSetupType type,
                             const TOnMessageEvent& onMessage = {});
// The period database, with the functions its views call made before the tables and
// the others after them.
bool RunPeriodDatabaseStep(Connection& conn, const QString& name, TDBSetupType type,
                           const TOnMessageEvent& onMessage = {});

} // namespace zd
