/*
 * Runs the program's SQL over one connection and turns failures into a log line, a dump file and a
 * message. openQuery and GetDBValue both end in ExecQuery, which decides between commit, rollback
 * and rethrow according to the transaction scope. Calls given no query share m_tempQuery, so rows
 * held there last only until the next such call. ReadAndFill opens that shared query directly, so
 * its errors go straight to the caller without ExecQuery's dump and message.
 */
#include "framework/data/basedatamod.h"

#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/core/userrights.h"
#include "framework/messages/messages.h"
#include "platform/db/ownerfile.h"
#include "platform/text/paths.h"
#include "platform/text/sqltext.h"
#include "platform/text/turkish.h"

namespace zd {
namespace {

// Byte columns count with the numbers here. Types not tested, such as texts and memos, fall
// through to the empty string.
QVariant EmptyValueOf(TFieldType type)
{
    if (IsIntegerType(type) || IsFloatType(type) || IsDateTimeType(type) || type == ftBytes || type == ftVarBytes)
        return QVariant(0);
    if (type == ftBoolean) return QVariant(false);
    return QVariant(QString());
}

}  // namespace

// m_conn is declared before m_tempQuery in the class, so the connection already exists when the
// query is built on it. The callbacks capture this, so the connection must not outlive the module.
TBaseDataModule::TBaseDataModule(QObject* parent)
    : QObject(parent), m_conn(std::make_unique<Connection>()), m_tempQuery(new TQuery(m_conn.get(), this))
{
    m_conn->Settings().programName = App().applicationTitle;
    m_conn->AfterConnect = [this](Connection&) { connAfterConnect(); };
    m_conn->OnError = [this](const DbError& error) { connError(error); };
    CreateReportObjects();
}

// Without the explicit delete, the QObject base would delete the child queries only after the
// members, m_conn included, are gone. Queries from CreateQ are children too and go here unless the
// caller deleted them earlier.
TBaseDataModule::~TBaseDataModule()
{
    // Queries go before the connection they run on.
    qDeleteAll(findChildren<TQuery*>(Qt::FindDirectChildrenOnly));
    m_conn->Close();
}

QString TBaseDataModule::FailedSqlFileName() { return ProgramFilePath(QStringLiteral("HATALI.SQL")); }

void TBaseDataModule::SetupTrace()
{
    TAppOptions* options = App().options;
    if (!options) return;
    m_conn->Trace().SetFileName(ProgramFilePath(QStringLiteral("Zandrel.Trc")));
    m_conn->Trace().SetEnabled(options->ReaderWriter()->ReadBool(QStringLiteral("GENEL"), QStringLiteral("SQLTRACE"), false));
}

int TBaseDataModule::ReadModulRight(int modul)
{
    // Without a signed-in user nothing is allowed.
    return App().activeUser ? App().activeUser->RightList().ModulRight(modul) : 0;
}

// The setting makes SQL Server read 03.04.2024 as 3 April. It goes straight to the connection
// because ExecQuery calls this method itself and would recurse.
void TBaseDataModule::RunDateFormat()
{
    if (ServerType() == ssMSSQL) m_conn->Execute(QStringLiteral("Set DateFormat DMY"));
}

// Runs after each connect because the date format belongs to the server session and a new session
// starts without it.
void TBaseDataModule::connAfterConnect()
{
    RunDateFormat();
    ReportAfterConnect();
}

void TBaseDataModule::connError(const DbError& error)
{
    ProgramLog().Add(QStringLiteral("Hata: "), error.Message());
}

void TBaseDataModule::openQuery(const QString& sql, TQuery* query)
{
    ExecQuery(sql, true, query);
}

// An executed statement goes to the connection itself, so the text and rows of the given query
// stay as they are; only an open replaces them.
bool TBaseDataModule::ExecQuery(const QString& sql, bool open, TQuery* query)
{
    TQuery* q = query ? query : m_tempQuery;
    if (!q->GetConnection()) q->SetConnection(m_conn.get());
    try {
        if (open) {
            q->Close();
            q->SQL().clear();
            // The flag governs opens only; the other branch sends the date format before each
            // statement.
            if (FInsertDateFormat) RunDateFormat();
            q->SQL().append(sql);
            q->Open();
        } else {
            RunDateFormat();
            m_conn->Execute(sql);
        }
        // A transaction the text began itself ends here; its failing commit is the text's failure.
        if (!m_conn->InTransactionScope()) m_conn->CommitOpenTransaction();
    } catch (DbError& error) {
        // Read once, so that rollback, message box and rethrow below all follow the same answer.
        const bool inScope = m_conn->InTransactionScope();
        if (!inScope) m_conn->RollbackOpenTransaction();
        // The failed text is dumped from the shared query whichever query ran it, so rows still
        // open in tempQuery are closed by any failure here.
        m_tempQuery->Close();
        m_tempQuery->SetSQLText(sql);
        // An error raised again through an outer ExecQuery carries the mark and is not dumped or
        // shown a second time.
        if (!error.Reported()) {
            const QString fileName = FailedSqlFileName();
            if (!inScope)
                ShowErrorBox(QStringLiteral("Hatalı SQL Cümlesi"),
                             QStringLiteral("SQL Cümlesinde Hata\r\n\r\nSQL Dosyası ") + fileName +
                                 QStringLiteral(" Olarak Saklanacak\r\n\r\n") + QStringLiteral("Hata:") + error.Message());
            WriteOwnerOnlyFile(fileName, m_tempQuery->SQLText().toUtf8(), false);
            error.SetReported();
        }
        // The bare throw passes on the same object, so the reported mark set above travels with
        // it.
        if (inScope || open) throw;
        return false;
    }
    return true;
}

// The value is taken before closeQ because the fields belong to the open query. Select Max(ID) on
// an empty table returns one row holding NULL, so an integer column gives 0. If the open fails,
// the exception leaves before closeQ.
QVariant TBaseDataModule::GetDBValue(const QString& sql, TQuery* query)
{
    TQuery* q = query ? query : m_tempQuery;
    openQuery(sql, q);
    QVariant value;
    if (q->FieldCount() == 0) value = QVariant(QString());
    else if (q->IsEmpty() || q->Fields(0).IsNull()) value = EmptyValueOf(q->Fields(0).DataType());
    else value = q->Fields(0).Value();
    closeQ(q);
    return value;
}

void TBaseDataModule::closeQ(TQuery* query)
{
    if (!query) return;
    query->Close();
    query->SQL().clear();
}

// Only sets the text; the caller opens the query afterwards.
void TBaseDataModule::querySQL(TQuery* query, const QString& text)
{
    if (!query) return;
    closeQ(query);
    query->SetSQLText(text);
}

TQuery* TBaseDataModule::CreateQ()
{
    return new TQuery(m_conn.get(), this);
}

// A dataset in edit or insert state without changes is left in that state, neither posted nor
// cancelled.
void TBaseDataModule::PostDataset(TDataSet* dataSet)
{
    if (dataSet && dataSet->Modified() && (dataSet->State() == dsEdit || dataSet->State() == dsInsert)) dataSet->Post();
}

void TBaseDataModule::EditDataset(TDataSet* dataSet)
{
    if (dataSet) dataSet->Edit();
}

void TBaseDataModule::CommitToDB()
{
    // Inside a transaction scope the scope alone commits.
    if (!m_conn->InTransactionScope()) m_conn->CommitOpenTransaction();
}

void TBaseDataModule::AssignFloatFieldFormat(TDataSet* dataSet, const QString& format)
{
    if (!dataSet) return;
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        if (IsFloatType(dataSet->Fields(i).DataType())) dataSet->Fields(i).SetDisplayFormat(format);
}

// With objects, Distinct applies to the pair of columns, so one field value can come back in
// several rows; ReadAndFillDataSet then keeps the object of the first. The condition is SQL
// without the word Where.
void TBaseDataModule::ReadAndFill(const QString& table, const QString& field, const QString& objectField,
                                  bool addObjects, bool clear, const QString& condition, QStringList& list,
                                  QVariantList* objects)
{
    QString sql = (addObjects && !objectField.isEmpty())
                      ? QStringLiteral("Select Distinct(%1), %2 from %3").arg(field, objectField, table)
                      : QStringLiteral("Select Distinct(%1) from %2").arg(field, table);
    if (!condition.isEmpty()) sql += QLatin1String(" Where ") + condition;
    TQuery& q = *m_tempQuery;
    if (!q.GetConnection()) q.SetConnection(m_conn.get());
    q.Close();
    q.SetSQLText(sql);
    q.Open();
    ReadAndFillDataSet(q, field, objectField, addObjects, clear, list, objects);
    closeQ(&q);
}

// With clear off, entries already in the list count as known, and positions in both lists match
// only if they were equally long on entry. The dataset is left on its first row.
void TBaseDataModule::ReadAndFillDataSet(TDataSet& dataSet, const QString& field, const QString& objectField,
                                         bool addObjects, bool clear, QStringList& list, QVariantList* objects)
{
    if (clear) {
        list.clear();
        if (objects) objects->clear();
    }
    const bool withObjects = addObjects && objects && !objectField.isEmpty();
    ControlsGuard guard(dataSet);
    dataSet.First();
    while (!dataSet.Eof()) {
        const QString text = dataSet.FieldByName(field).AsString();
        const bool known = std::any_of(list.cbegin(), list.cend(),
                                       [&](const QString& item) { return TurkishSameText(item, text); });
        if (!known) {
            list.append(text);
            if (withObjects) objects->append(dataSet.FieldByName(objectField).Value());
        }
        dataSet.Next();
    }
    dataSet.First();
}

// Does nothing at this level; a derived data module can override it.
void TBaseDataModule::SaveLog(int, int, int) {}

bool TBaseDataModule::ReadTableNames(QStringList& list)
{
    list = m_conn->TableNames();
    return true;
}

// SQL Server is asked through GetDBValue, which uses and closes tempQuery; the BASE TABLE test
// keeps views out. For other servers the names are compared here, ignoring ASCII case.
bool TBaseDataModule::TableExists(const QString& name)
{
    if (ServerType() == ssMSSQL)
        return GetDBValue(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE  TABLE_TYPE='BASE TABLE' "
                                         "AND TABLE_NAME = ") + QuotedStr(name)).toInt() > 0;
    QStringList names;
    ReadTableNames(names);
    return std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return AsciiSameText(n, name); });
}

}  // namespace zd
