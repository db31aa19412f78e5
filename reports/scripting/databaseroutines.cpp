/*
 * Gives scripts their database routines: running SQL, reading a value, picking records, building
 * filters and exporting to Excel. Each routine takes its arguments by position from the
 * LibraryCall, and the table near the end ties it to its script declaration. A script may run on
 * the window thread or on a thread of its own; SQL goes through the connection of the calling
 * thread, while work that opens a window is handed to the window thread.
 */
#include "framework/commands/stdconst.h"
#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/lists/findform.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/pickers.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/script/scriptwindowthread.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridexport.h"
#include "reports/scripting/libraryroutines.h"

namespace zd {

namespace {

// A failed statement stops the calling script once the data module has reported it.
ScriptValue ExecSQL(LibraryCall& c)
{
    const QString sql = c.Text(0);
    // A background script uses its own connection and bypasses the data module; here a failure
    // surfaces as whatever Execute raises, not as the ScriptError below.
    if (!OnWindowThread()) {
        ScriptConnection().Execute(sql);
        return {};
    }
    if (!RequireDataMod(c).ExecQuery(sql))
        throw ScriptError(QStringLiteral("SQL komutu çalıştırılamadı"));
    return {};
}

// The period connection's server or file and database; never its password.
ScriptValue ConnectionString(LibraryCall&)
{
    const ConnectionSettings& s = ScriptConnection().Settings();
    if (s.driver == DbDriver::SQLite)
        return ScriptValue(QStringLiteral("Driver=SQLite;Database=") + s.database);
    return ScriptValue(QStringLiteral("Driver=MSSQL;Server=%1;Database=%2").arg(s.server, s.database));
}

// Returns the first column of the first row. On a background thread a result without rows or
// columns gives 0, so a script cannot tell it from a stored 0.
ScriptValue GetDBValue(LibraryCall& c)
{
    if (OnWindowThread())
        return ScriptValue::FromVariant(RequireDataMod(c).GetDBValue(c.Text(0)));
    TQuery query(&ScriptConnection());
    query.SetSQLText(c.Text(0));
    query.Open();
    if (query.IsEmpty() || query.FieldCount() == 0)
        return ScriptValue(0);
    return ScriptValue::FromVariant(query.Fields(0).Value());
}

ScriptValue SelectRecord(LibraryCall& c)
{
    QString result;
    RunOnWindowThread([&] {
        // The result is cleared on cancel, so the script gets an empty text even if the picker had
        // already written something into it.
        if (!SelectFromSQL(c.Text(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), c[6].ToBool(), result))
            result.clear();
    });
    return ScriptValue(result);
}

// Filter is written only on OK.
ScriptValue ReadSQLFilter(LibraryCall& c)
{
    QString where;
    bool ok = false;
    RunOnWindowThread([&] {
        // The optional arguments are passed in the reverse of their declared order: 9 is
        // IndexField, 8 OrderBy, 7 FilteredCaptions, 6 FilteredFields and 5 SelectListFields.
        ok = GetSearchCondition(c.Text(0), c.Text(1), c.Text(2), where, c.Text(9), c.Text(8), c.Text(7), c.Text(6),
                                c.Text(5));
    });
    if (ok)
        c[10] = ScriptValue(where);
    return ScriptValue(ok);
}

// FIELDNAME in TBLPROTOKOLSTOK is a position in this array: 0 is STOKKODU, 4 is KOD1 and 8 is
// KOD5. Reordering the entries would turn stored conditions onto other columns.
const char* const kProtocolColumns[] = {"STOKKODU", "CINSI", "ETKENMADDE", "GRUPADI", "KOD1",
                                        "KOD2",     "KOD3",  "KOD4",       "KOD5"};

// The stock conditions of every price protocol in force today, joined with Filter.
ScriptValue CreateProtokolStokQueryFilter(LibraryCall& c)
{
    Connection& connection = ScriptConnection();
    const QString select = QStringLiteral("SELECT S.OPERAND, S.FIELDNAME, S.VALUE FROM TBLPROTOKOLSTOK S WHERE S.PROTOKOLID IN "
                                          "(SELECT B.ID FROM TBLPROTOKOLBASLIK B WHERE %1)");
    ResultSet rows;
    if (connection.Driver() == DbDriver::SQLite) {
        // SQLite compares these dates as text, which works because both sides have the form
        // yyyy-MM-dd. date() cuts off a time of day, so a protocol ending on 2024-03-15 at 18:00
        // still counts through all of that day.
        const QString today = Clock::Now().date().toString(Qt::ISODate);
        rows = connection.Fetch(select.arg(QStringLiteral("date(B.BASLAMA) <= :T AND date(B.BITIS) >= :T")), {{"T", today}});
    } else {
        rows = connection.Fetch(QStringLiteral("Set DateFormat DMY\n")
                                + select.arg(QStringLiteral("B.BASLAMA <= CAST(GETDATE() AS DATE) "
                                                            "AND B.BITIS >= CAST(GETDATE() AS DATE)")));
    }
    QString result;
    for (const QVariantList& row : rows.rows) {
        const int field = row.value(1).toInt();
        // A position outside the array, such as 9, is skipped, and the other rows still build the
        // filter.
        if (field < 0 || field >= int(std::size(kProtocolColumns)))
            continue;
        const QString condition =
            MakeFilterCondition(row.value(0).toInt(), QLatin1String(kProtocolColumns[field]), row.value(2).toString());
        if (!condition.isEmpty())
            AppendWithSeparator(result, condition, QStringLiteral(" AND "));
    }
    // The caller's filter goes last. With no usable row and an empty Filter the routine returns an
    // empty text, so a script must not put WHERE in front of it unconditionally.
    const QString filter = c.Text(0);
    if (!filter.isEmpty())
        AppendWithSeparator(result, filter, QStringLiteral(" AND "));
    return ScriptValue(result);
}

ScriptValue CreateKampanyaQuery(LibraryCall&)
{
    return ScriptValue(QString());
}

ScriptValue CalcCariHesapDetay(LibraryCall& c)
{
    auto& query = static_cast<TQuery&>(DataSetArgument(c[0]));
    // The calculator comes from a hook as a plain QObject and is owned here until the routine
    // returns. An unset hook, a null result and an object of another type all end in the same
    // script error.
    std::unique_ptr<QObject> made = MainHooks().newSQLBase ? MainHooks().newSQLBase() : nullptr;
    auto* sql = qobject_cast<TSQLBase*>(made.get());
    if (!sql)
        throw ScriptError(QStringLiteral("Cari hesap hesaplaması kullanılamıyor"));
    sql->CalcCariHesapDetay(query);
    return {};
}

// Every dataset already fetches all its rows.
ScriptValue QueryLoadAllRecords(LibraryCall& c)
{
    // The call is kept for its check alone: DataSetArgument raises when the argument is not a
    // dataset.
    DataSetArgument(c[0]);
    return {};
}

// The rows are fetched on the script's own thread (its connection); the grid that exports
// them is a window and is made on the window thread while the script waits.
ScriptValue CreateXLSFromSQL(LibraryCall& c)
{
    TDataSet& dataSet = DataSetArgument(c[1]);
    dataSet.Open();
    QString error;
    bool written = false;
    RunOnWindowThread([&] {
        TcxGrid grid;
        // Empty captions are kept so that later ones hold their position: fields \"A;B;C\" with
        // captions \"Kod;;Ad\" give the headings Kod, B and Ad. A caption list that is too short
        // falls back to field names in the same way.
        const QStringList fields = c.Text(2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        const QStringList captions = c.Text(3).split(QLatin1Char(';'));
        for (int i = 0; i < fields.size(); ++i)
            grid.AddColumn(fields[i], i < captions.size() && !captions[i].isEmpty() ? captions[i] : fields[i]);
        grid.SetDataSet(&dataSet);
        written = ExportGridToFile(grid.View(), GridExportKind::Excel, c.Text(0), &error);
        // The grid is detached while both objects still exist, before it goes out of scope and the
        // dataset is closed below.
        grid.SetDataSet(nullptr);
    });
    // Closed before the error is raised, so a failed export does not leave the dataset open. The
    // error is thrown out here, on the script's thread, and not inside the window thread's lambda.
    dataSet.Close();
    if (!written)
        throw ScriptError(error);
    return {};
}

constexpr LibraryRoutine kDatabase[] = {
    {"procedure ExecSQL(S: String)", ExecSQL},
    {"function ConnectionString: String", ConnectionString},
    {"function GetDBValue(SQL: String): Variant", GetDBValue},
    {"function SelectRecord(SQL, Fields, Captions, IndexField, QSearchCaptions, QSearchFields: String; "
     "MultiSelect: Boolean): String",
     SelectRecord},
    {"function ReadSQLFilter(TableName, SQL, SearchFilter, Fields, Captions, SelectListFields, FilteredFields, "
     "FilteredCaptions, OrderBy, IndexField: String; var Filter: String): Boolean",
     ReadSQLFilter},
    {"function CreateProtokolStokQueryFilter(Filter: String): String", CreateProtokolStokQueryFilter},
    {"function CreateKampanyaQuery(Filter: String): String", CreateKampanyaQuery},
    {"procedure CalcCariHesapDetay(Q: TFDQuery)", CalcCariHesapDetay},
    {"procedure QueryLoadAllRecords(Q: TFDQuery)", QueryLoadAllRecords},
    {"procedure CreateXLSFromSQL(outputName: String; Q: TFDQuery; FLDS, Captions: String)", CreateXLSFromSQL},
};

}  // namespace

// The span points into a constexpr array with static lifetime, so callers may keep it.
std::span<const LibraryRoutine> DatabaseRoutines()
{
    return kDatabase;
}

}  // namespace zd
