#pragma once

#include <QString>
#include <QStringList>

namespace zd {

class Connection;
class TBaseDataModule;
class TBaseTable;

// The print designs and the receipt designs, in backup order.
const QStringList& DesignTables();

// One INSERT statement per row of the two design tables, each ended by ";". Raises the
// data module's error when a table cannot be read, so no partial backup is ever written.
QString DesignBackupText(TBaseDataModule& dataModule, TBaseTable& builder);
// The statements of a backup text: only INSERTs into the two design tables, outside
// quoted text no comments and no second statement. False for any other text.
bool ParseDesignBackup(const QString& text, QStringList& statements);
// Empties both design tables and runs the statements, all in one transaction.
void RestoreDesignBackup(Connection& conn, const QStringList& statements);

}  // namespace zd
