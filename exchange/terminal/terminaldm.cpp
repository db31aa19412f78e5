/*
 * Manages the SQLite file that travels to the handheld, from opening to closing. ConnectToDatabase
 * has to come first, and the tables must exist before CreateIndexes runs. Tables and indexes are
 * each created as one joined batch inside a transaction.
 */
#include "exchange/terminal/terminaldm.h"

#include "exchange/datafile/datafiledef.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"

namespace zd {

TterminalDM::TterminalDM(QObject* parent) : TBaseDataModule(parent)
{
    FServerType = ssSQLite;
}

void TterminalDM::ConnectToDatabase(const QString& path)
{
    // The query is closed before its connection, here and in Disconnect, so no statement is still
    // open on the old file.
    tempQuery().Close();
    conn().Close();
    ConnectionSettings& settings = conn().Settings();
    // Resetting everything first keeps settings of an earlier connection from leaking into this
    // one.
    settings = ConnectionSettings();
    settings.driver = DbDriver::SQLite;
    settings.database = path;
    settings.rollbackJournal = true;
    conn().Open();
}

void TterminalDM::Disconnect()
{
    tempQuery().Close();
    conn().Close();
}

void TterminalDM::CreateDatabase()
{
    if (!conn().IsOpen())
        return;
    tempQuery().Close();
    TransactionScope scope(conn());
    conn().Execute(CreateTableStatements(DefaultCurrencyCode()).join(QStringLiteral(";\n")));
    scope.Commit();
}

void TterminalDM::CreateIndexes()
{
    tempQuery().Close();
    TransactionScope scope(conn());
    conn().Execute(CreateIndexStatements().join(QStringLiteral(";\n")));
    scope.Commit();
}

QString DefaultCurrencyCode()
{
    TAppOptions* options = App().options;
    const QString code = options ? options->ReaderWriter()->ReadString(QStringLiteral("GENEL"), QStringLiteral("DEFAULTPB"),
                                                                         QStringLiteral("TL"))
                                 : QString();
    // Covers both a missing options object and a setting stored as empty text.
    return code.isEmpty() ? QStringLiteral("TL") : code;
}

}  // namespace zd
