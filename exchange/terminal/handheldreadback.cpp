/*
 * Turns a handheld data file into SQL for the period database and, on request, runs it there. The
 * read-back opens the file, starts the transaction, lets the batch read its settings and build its
 * text, then saves and executes that text before committing.
 */
#include "exchange/terminal/handheldreadback.h"

#include "exchange/terminal/terminaldm.h"
#include "platform/db/connection.h"
#include "platform/db/ownerfile.h"

namespace zd {

THandheldReadBackResult ReadHandheldBack(Connection& period, const TBaseTable& builder, const QString& dataFile,
                                         const THandheldReadBackOptions& options,
                                         const THandheldBatchContext& context,
                                         const THandheldBatch::Progress& progress)
{
    TterminalDM terminal;
    terminal.ConnectToDatabase(dataFile);
    THandheldReadBackResult result;
    // Opened before the batch is built: the numbers it reads stay under the write lock.
    TransactionScope scope(period);
    THandheldBatch batch(terminal.conn(), period, builder, context);
    batch.ReadAyarlar();
    batch.BuildBatch(progress);
    // The batch is plain text in memory by now, so the file is no longer needed.
    terminal.Disconnect();
    const QString text = batch.SqlText();
    // Written before anything runs: a failed write throws while the transaction is still
    // uncommitted.
    if (!options.sqlFile.isEmpty() && !WriteOwnerOnlyFile(options.sqlFile, text.toUtf8(), false))
        throw std::runtime_error(QStringLiteral("%1 dosyası yazılamadı.").arg(options.sqlFile).toStdString());
    // Without execute, nothing is committed and executed stays false, yet rowCount and
    // withoutAccount still describe the built batch.
    if (options.execute) {
        period.Execute(text);
        scope.Commit();
        result.executed = true;
    }
    result.rowCount = batch.RowCount();
    result.withoutAccount = batch.WithoutAccount();
    return result;
}

QList<int> HandheldTargetModules(const QString& dataFile)
{
    TterminalDM terminal;
    terminal.ConnectToDatabase(dataFile);
    return THandheldBatch::FileModules(terminal.conn());
}

}  // namespace zd
