/*
 * Provides the SQL functions that answer balances, stock quantities, prices, orders and serial
 * numbers as one text each, and defines the tables some of them read. Each function first turns
 * its arguments into integers or codes, fails the call if it cannot, and then runs its own
 * statements on the calling connection. Orders, their lines and serial numbers are walked in
 * steps: the caller passes back the last id it holds and gets what follows, until "0" or "-1"
 * marks the end.
 */
#include "exchange/online/onlinereadfunctions.h"

#include "exchange/datafile/datafiledef.h"

#include <QByteArray>
#include <QByteArrayList>
#include <optional>
#include <sqlite3.h>

namespace zd {

namespace {

// The most ids or serial-number pairs one answer carries; the handheld asks again for the rest.
constexpr int kPage = 50;

// Texts compare without regard to case and numbers keep 8 decimals, as in the handheld's file.
DataFileColumn Column(const char* name, DataFileType type, int length = 0)
{
    DataFileColumn column;
    column.name = QString::fromLatin1(name);
    column.type = type;
    if (type == DataFileType::Varchar) {
        column.length = length;
        column.noCase = true;
    }
    if (type == DataFileType::Numeric) {
        // 18 digits with 8 decimals leave 10 before the point.
        column.precision = 18;
        column.scale = 8;
    }
    return column;
}

DataFileColumn Integer(const char* name) { return Column(name, DataFileType::Integer); }
DataFileColumn Number(const char* name) { return Column(name, DataFileType::Numeric); }
DataFileColumn Text(const char* name, int length) { return Column(name, DataFileType::Varchar, length); }

QList<DataFileTable> BuildTables()
{
    // This key numbers the records only; the functions search by SIPARISID, SATIRID, STOKDBIND and
    // DEPOID.
    const DataFileColumn id = Column("ID", DataFileType::Key);
    return {
        {QStringLiteral("DEPOSTOK"), {id, Integer("STOKDBIND"), Integer("DEPOID"), Number("MIKTAR")}},
        {QStringLiteral("ONLINESIPARIS"),
         {id, Integer("SIPARISID"), Integer("MusteriID"), Text("Tarih", 12), Number("ALTISKONTO1"),
          Number("ALTISKONTO2"), Text("SiparisNo", 32), Number("KDV"), Number("Tutari"), Text("ParaBirimi", 8),
          Number("Kur")}},
        {QStringLiteral("ONLINESIPARISSATIR"),
         {id, Integer("SIPARISID"), Integer("SATIRID"), Integer("StokNo"), Integer("BirimEx"), Number("Fiati"),
          Number("Miktari"), Number("Iskonto1"), Number("Iskonto2"), Number("Iskonto3"), Number("Iskonto4"),
          Number("Giden"), Number("Kalan"), Integer("OpsiyonGun")}},
        {QStringLiteral("ONLINESERINO"),
         {id, Integer("SATIRID"), Integer("STOKDBIND"), Integer("DEPOID"), Text("SERINO", 50)}},
    };
}

// One statement of a function's own on the connection's file, finalised on leaving.
class Statement {
public:
    // A failed prepare leaves m_statement null. Binding then has no effect and Step gives false,
    // so the caller sees it as no row.
    Statement(sqlite3_context* context, const char* sql)
    {
        sqlite3_prepare_v2(sqlite3_context_db_handle(context), sql, -1, &m_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, qint64 value)
    {
        sqlite3_bind_int64(m_statement, index, value);
        return *this;
    }
    Statement& Bind(int index, const QByteArray& text)
    {
        // SQLite takes its own copy, as callers pass temporaries that are gone before Step runs.
        sqlite3_bind_text(m_statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Step() { return m_statement && sqlite3_step(m_statement) == SQLITE_ROW; }
    qint64 Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    // The cell as text; a ";" inside would shift the fields of the answer, so it becomes ",".
    QByteArray Field(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QByteArray(text ? text : "").replace(';', ',');
    }
    // A NULL cell becomes an empty field, so the places of the others hold: 5, NULL, 7 gives
    // "5;;7".
    QByteArray Row(char separator) const
    {
        QByteArrayList cells;
        for (int column = 0; column < sqlite3_column_count(m_statement); ++column)
            cells.append(Field(column));
        return cells.join(separator);
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

void Answer(sqlite3_context* context, const QByteArray& text)
{
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// An error result fails the whole calling statement, where a NULL would have given the client a
// row with an empty cell.
void NotFound(sqlite3_context* context)
{
    sqlite3_result_error(context, "Bulunamadı", -1);
}

// Blanks around the number are dropped, so " 12 " gives 12; "", "12a" and "12.0" give nothing.
std::optional<qint64> AsInteger(const QByteArray& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// An integer argument, or a text holding one (the depot id of a NETSIS office comes quoted).
std::optional<qint64> IntegerArgument(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_INTEGER)
        return sqlite3_value_int64(value);
    if (sqlite3_value_type(value) == SQLITE_TEXT)
        return AsInteger(QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value))));
    // A real number is refused even when whole, as are NULL and a blob.
    return std::nullopt;
}

// The type decides, not the content: the text '15' is a code, the integer 15 is a DBIND.
bool IsCode(sqlite3_value* value)
{
    return sqlite3_value_type(value) == SQLITE_TEXT;
}

QByteArray TextArgument(sqlite3_value* value)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value)));
}

// The stock's DBIND: the argument itself, or the DBIND of the stock with that code.
std::optional<qint64> StockOf(sqlite3_context* context, sqlite3_value* value, bool byCode)
{
    // Without byCode a text is read as a number too, so '15' then means DBIND 15.
    if (!byCode || !IsCode(value))
        return IntegerArgument(value);
    Statement stock(context, "Select DBIND From TumStoklar Where StokKodu = ?");
    if (!stock.Bind(1, TextArgument(value)).Step())
        return std::nullopt;
    // A stock whose DBIND is not an integer counts as unknown.
    return AsInteger(stock.Field(0));
}

bool Exists(sqlite3_context* context, const char* sql, qint64 value)
{
    Statement statement(context, sql);
    return statement.Bind(1, value).Step();
}

void ReadBakiye(sqlite3_context* context, int, sqlite3_value** argv)
{
    const bool byCode = IsCode(argv[0]);
    const std::optional<qint64> dbind = byCode ? std::nullopt : IntegerArgument(argv[0]);
    if (!byCode && !dbind)
        return NotFound(context);
    // Coalesce keeps two cases apart: a customer without a balance answers 0, while one not in the
    // file gives no row and so an error.
    Statement customer(context, byCode ? "Select Coalesce(Bakiye, 0) From TumMusteriler Where FirmaKodu = ?"
                                       : "Select Coalesce(Bakiye, 0) From TumMusteriler Where DBIND = ?");
    // A text is bound in both cases. Against an integer column SQLite converts it for the
    // comparison, so '15' finds 15 there as well. dbind is read only when it was set above.
    customer.Bind(1, byCode ? TextArgument(argv[0]) : QByteArray::number(*dbind));
    if (!customer.Step())
        return NotFound(context);
    Answer(context, customer.Field(0));
}

// A stock the depot holds nothing of answers 0, as long as both are known.
void Envanter(sqlite3_context* context, sqlite3_value** argv, bool byCode)
{
    const std::optional<qint64> stock = StockOf(context, argv[0], byCode);
    const std::optional<qint64> depot = IntegerArgument(argv[1]);
    if (!stock || !depot)
        return NotFound(context);
    // Sum without a group gives one row even when nothing matches, with NULL in it, so IsNull and
    // not Step tells that the depot has no record of the stock. Several records are added up.
    Statement quantity(context, "Select Sum(MIKTAR) From DEPOSTOK Where STOKDBIND = ? And DEPOID = ?");
    if (quantity.Bind(1, *stock).Bind(2, *depot).Step() && !quantity.IsNull(0))
        return Answer(context, quantity.Field(0));
    // A depot is known if DEPOSTOK has it with some stock; a stock is known from DEPOSTOK or
    // TumStoklar. If depot 2 holds only stock 7, asking it for a listed stock 9 answers 0, while a
    // depot 5 found nowhere is an error.
    const bool known = Exists(context, "Select 1 From DEPOSTOK Where DEPOID = ?", *depot)
        && (Exists(context, "Select 1 From DEPOSTOK Where STOKDBIND = ?", *stock)
            || Exists(context, "Select 1 From TumStoklar Where DBIND = Cast(? As Text)", *stock));
    if (!known)
        return NotFound(context);
    Answer(context, "0");
}

// A text as first argument is looked up as a stock code.
void ReadEnvanter(sqlite3_context* context, int, sqlite3_value** argv)
{
    Envanter(context, argv, true);
}

// The first argument is the DBIND itself, even when it comes as text.
void ReadDepoEnvanter(sqlite3_context* context, int, sqlite3_value** argv)
{
    Envanter(context, argv, false);
}

// The two forms look up different things: an integer is the DBIND of a unit, while a code names a
// stock and takes its unit with the lowest ID. The four prices come back joined by commas, with 0
// for a NULL.
void ReadFiat(sqlite3_context* context, int, sqlite3_value** argv)
{
    const bool byCode = IsCode(argv[0]);
    const std::optional<qint64> dbind = byCode ? std::nullopt : IntegerArgument(argv[0]);
    if (!byCode && !dbind)
        return NotFound(context);
    Statement unit(context,
                   byCode ? "Select Coalesce(SATISFIYATI, 0), Coalesce(SATISFIYATI1, 0), Coalesce(SATISFIYATI2, 0), "
                            "Coalesce(SATISFIYATI3, 0) From TumBirimlerEx Where STOKNO = "
                            "(Select DBIND From TumStoklar Where StokKodu = ?) Order By ID Limit 1"
                          : "Select Coalesce(SATISFIYATI, 0), Coalesce(SATISFIYATI1, 0), Coalesce(SATISFIYATI2, 0), "
                            "Coalesce(SATISFIYATI3, 0) From TumBirimlerEx Where DBIND = ?");
    unit.Bind(1, byCode ? TextArgument(argv[0]) : QByteArray::number(*dbind));
    if (!unit.Step())
        return NotFound(context);
    Answer(context, unit.Row(','));
}

// Positive ids above the highest read, ascending, then ids of 0 or below under the lowest read,
// descending; "0" when there is none left.
void ReadSiparisID(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<qint64> highest = IntegerArgument(argv[0]);
    const std::optional<qint64> lowest = IntegerArgument(argv[1]);
    if (!highest || !lowest)
        return NotFound(context);
    // With orders 3, 8, -1 and -2 in the file, the arguments 0 and 0 answer "3;8;-1;-2"; passing
    // back 8 and -2 then answers "0". Distinct lists an order once even if it has several records.
    QByteArrayList ids;
    Statement positive(context, "Select Distinct SIPARISID From ONLINESIPARIS Where SIPARISID > ? And SIPARISID > 0 "
                                "Order By SIPARISID Limit ?");
    positive.Bind(1, *highest).Bind(2, kPage);
    while (positive.Step())
        ids.append(positive.Field(0));
    Statement others(context, "Select Distinct SIPARISID From ONLINESIPARIS Where SIPARISID < ? And SIPARISID <= 0 "
                              "Order By SIPARISID Desc Limit ?");
    // The second list only fills what the first left of the page: after 48 positive ids its limit
    // is 2. On a full page the loop does not step at all.
    others.Bind(1, *lowest).Bind(2, kPage - ids.size());
    while (ids.size() < kPage && others.Step())
        ids.append(others.Field(0));
    Answer(context, ids.isEmpty() ? QByteArray("0") : ids.join(';'));
}

void ReadSiparis(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<qint64> id = IntegerArgument(argv[0]);
    if (!id)
        return NotFound(context);
    Statement order(context, "Select MusteriID, Tarih, ALTISKONTO1, ALTISKONTO2, SiparisNo, KDV, Tutari, ParaBirimi, "
                             "Kur From ONLINESIPARIS Where SIPARISID = ? Order By ID Limit 1");
    // An order not in the file answers "0" here, not an error; only an argument that is no integer
    // fails the call.
    Answer(context, order.Bind(1, *id).Step() ? order.Row(';') : QByteArray("0"));
}

void ReadSiparisSatir(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<qint64> id = IntegerArgument(argv[0]);
    const std::optional<qint64> after = IntegerArgument(argv[1]);
    if (!id || !after)
        return NotFound(context);
    Statement line(context, "Select SATIRID, StokNo, BirimEx, Fiati, Miktari, Iskonto1, Iskonto2, Iskonto3, Iskonto4, "
                            "Giden, Kalan, OpsiyonGun From ONLINESIPARISSATIR Where SIPARISID = ? And SATIRID > ? "
                            "Order By SATIRID Limit 1");
    Answer(context, line.Bind(1, *id).Bind(2, *after).Step() ? line.Row(';') : QByteArray("0"));
}

void ReadSeriNo(sqlite3_context* context, int, sqlite3_value** argv)
{
    const std::optional<qint64> stock = IntegerArgument(argv[0]);
    const std::optional<qint64> after = IntegerArgument(argv[1]);
    const std::optional<qint64> depot = IntegerArgument(argv[2]);
    if (!stock || !after || !depot)
        return NotFound(context);
    Statement serials(context, "Select SATIRID, SERINO From ONLINESERINO Where STOKDBIND = ? And DEPOID = ? "
                               "And SATIRID > ? Order By SATIRID Limit ?");
    // The numbers follow the placeholders in the SQL, where the depot stands before SATIRID, and
    // not the order of the call's arguments.
    serials.Bind(1, *stock).Bind(2, *depot).Bind(3, *after).Bind(4, kPage);
    QByteArrayList pairs;
    while (serials.Step())
        pairs.append(serials.Row(';'));
    // Pairs and their two fields share one separator, so rows 11, A and 12, B give "11;A;12;B" and
    // the reader must take the fields two at a time.
    Answer(context, pairs.isEmpty() ? QByteArray("-1") : pairs.join(';'));
}

} // namespace

const QList<DataFileTable>& OnlineReadTableDefinitions()
{
    // Built at the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QList<DataFileTable> tables = BuildTables();
    return tables;
}

TOnlineServerFunctions OnlineReadFunctions()
{
    // SQLite refuses a call with another number of arguments, so these counts must cover every
    // argv index the function reads.
    return {
        {QStringLiteral("ReadBakiye"), 1, &ReadBakiye},
        {QStringLiteral("ReadEnvanter"), 2, &ReadEnvanter},
        {QStringLiteral("ReadDepoEnvanter"), 2, &ReadDepoEnvanter},
        {QStringLiteral("ReadFiat"), 1, &ReadFiat},
        {QStringLiteral("ReadSiparisID"), 2, &ReadSiparisID},
        {QStringLiteral("ReadSiparis"), 1, &ReadSiparis},
        {QStringLiteral("ReadSiparisSatir"), 2, &ReadSiparisSatir},
        {QStringLiteral("ReadSeriNo"), 3, &ReadSeriNo},
    };
}

} // namespace zd
