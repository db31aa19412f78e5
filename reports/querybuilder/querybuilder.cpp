/*
 * Links the query diagram's model to the connected database. ReadCatalogue lists the known objects
 * and has to run before a table name can be resolved; AddObject and FillFields look names up there
 * and learn the columns by opening selects that return no rows. SetSql and LoadDiagram let the
 * model read its input first and then fill in the fields. The catalogue and the field reads share
 * m_fieldQuery, so one must be finished before the other starts.
 */
#include "reports/querybuilder/querybuilder.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace zd {

namespace {

// The false condition brings back the columns without any data, however large the table is.
const QString kFieldListPattern = QStringLiteral("Select * from %1 Where 1 = 0");

// Only ASCII letters, digits and the underscore pass, with no leading digit; a name with a blank
// or a Turkish letter gets quoted.
bool IsPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Two parameters give "(NULL, NULL)" and none gives "()", so the parentheses of a function call
// are always there.
QString NullArguments(int count)
{
    QStringList nulls;
    for (int i = 0; i < count; ++i) nulls.append(QStringLiteral("NULL"));
    return QLatin1Char('(') + nulls.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// "dbo.TBLCARI" and "[TBLCARI]" name the catalogue's TBLCARI.
QString BareName(QString name)
{
    // Function tables are kept in the model with their arguments, so "F(NULL, NULL)" has to be cut
    // back to "F" before the lookup.
    name = name.section(QLatin1Char('('), 0, 0).trimmed();
    if (name.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) name = name.mid(4);
    if (name.size() > 1 && ((name.startsWith(u'[') && name.endsWith(u']')) ||
                            (name.startsWith(u'"') && name.endsWith(u'"'))))
        name = name.mid(1, name.size() - 2);
    return name;
}

}  // namespace

TQueryBuilder::TQueryBuilder(TBaseDataModule& dataModule, TBaseTable& tableBuilder, TQuery& fieldQuery,
                             TQuery& paramQuery)
    : m_dm(dataModule), m_tableBuilder(tableBuilder), m_fieldQuery(fieldQuery), m_paramQuery(paramQuery)
{
}

void TQueryBuilder::ReadCatalogue()
{
    // Emptied before the check below, so a server without catalogue SQL leaves no known names
    // instead of stale ones.
    m_objects.clear();
    m_highlighted.clear();
    const QString sql = m_tableBuilder.ObjectCatalogueSQL();
    if (sql.isEmpty())
        return;
    m_dm.openQuery(sql, &m_fieldQuery);
    for (m_fieldQuery.First(); !m_fieldQuery.Eof(); m_fieldQuery.Next())
        AddCatalogueRow(m_fieldQuery.FieldByName(QStringLiteral("NAME")).AsString().trimmed(),
                        m_fieldQuery.FieldByName(QStringLiteral("Owner")).AsString().trimmed(),
                        m_fieldQuery.FieldByName(QStringLiteral("Object_Type")).AsString().trimmed());
    m_fieldQuery.Close();
    m_fieldQuery.SQL().clear();
}

void TQueryBuilder::AddCatalogueRow(const QString& name, const QString& owner, const QString& objectType)
{
    auto is = [&](const char* type) { return objectType.compare(QLatin1String(type), Qt::CaseInsensitive) == 0; };
    // Functions are taken before the owner test, so they count under any owner, but they are not
    // added to the highlighted names.
    if (is("Table Function") || is("Inline Function")) {
        m_objects.append({name, okFunction});
        return;
    }
    if (owner.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
        return;
    if (is("User Table"))
        m_objects.append({name, okTable});
    else if (is("view"))
        m_objects.append({name, okView});
    m_highlighted.append(name);
}

// The result has the catalogue's spelling, whatever the case of the name asked for. For an unknown
// name it is empty and kind is left alone.
QString TQueryBuilder::KnownName(const QString& name, int* kind) const
{
    const QString bare = BareName(name);
    for (const CatalogueObject& object : m_objects)
        if (object.name.compare(bare, Qt::CaseInsensitive) == 0) {
            if (kind) *kind = object.kind;
            return object.name;
        }
    return QString();
}

// "Select A From T Where B = 1" becomes "Select A From T WHERE 1=0": everything from the first
// WHERE on is replaced.
QString TQueryBuilder::SubQueryFieldSql(const QString& subQuery)
{
    const qsizetype where = subQuery.toUpper().indexOf(QLatin1String("WHERE"));
    return where < 0 ? subQuery + QStringLiteral(" WHERE 1=0") : subQuery.left(where) + QStringLiteral("WHERE 1=0");
}

int TQueryBuilder::ParameterCount(const QString& function)
{
    const QString sql = m_tableBuilder.FunctionParametersSQL();
    if (sql.isEmpty())
        return 0;
    m_paramQuery.Close();
    m_paramQuery.SetSQLText(sql);
    // The parameter has to be set between the new SQL text and Open; the row count is then the
    // number of parameters.
    m_paramQuery.ParamByName(QStringLiteral("NAME")) = function;
    m_paramQuery.Open();
    const int count = m_paramQuery.RecordCount();
    m_paramQuery.Close();
    return count;
}

QString TQueryBuilder::ObjectText(const QString& name, int* kind, QString* error)
{
    int known = okTable;
    QString text = KnownName(name, &known);
    if (text.isEmpty()) {
        if (error) *error = QStringLiteral("Veritabanında böyle bir tablo yok: ") + name;
        return QString();
    }
    if (kind) *kind = known;
    // The parameter lookup needs the catalogue's plain name, while the text may be quoted in the
    // next step.
    const QString bare = text;
    if (!IsPlainName(text))
        text = m_dm.conn().QuoteIdentifier(text);
    if (known == okFunction)
        text += NullArguments(ParameterCount(bare));
    return text;
}

QString TQueryBuilder::FieldListSql(const QueryTable& table, QString* error)
{
    if (table.IsSubQuery())
        return SubQueryFieldSql(table.name);
    const QString text = ObjectText(table.name, nullptr, error);
    return text.isEmpty() ? QString() : kFieldListPattern.arg(text);
}

QStringList TQueryBuilder::ReadFields(const QString& sql)
{
    m_dm.openQuery(sql, &m_fieldQuery);
    QStringList fields;
    // Field names are there even though the result has no rows.
    for (int i = 0; i < m_fieldQuery.FieldCount(); ++i) fields.append(m_fieldQuery.Fields(i).FieldName());
    m_fieldQuery.Close();
    return fields;
}

bool TQueryBuilder::AddObject(const QString& name, int kind, const QPoint& position, QString* error)
{
    int known = okGroup;
    const QString text = ObjectText(name, &known, error);
    // A known name of another kind is refused too, such as a view asked for as a table. ObjectText
    // reported no error in that case, so it is set here.
    if (text.isEmpty() || known != kind) {
        if (error && !text.isEmpty()) *error = QStringLiteral("Veritabanında böyle bir tablo yok: ") + name;
        return false;
    }
    const QStringList fields = ReadFields(kFieldListPattern.arg(text));
    // With two tables in the model the next goes to x = 20 + 2 * 200 = 420. The point (0, 0)
    // counts as no position.
    const QPoint place = position.isNull() ? QPoint(20 + int(m_model.tables.size()) * 200, 20) : position;
    m_model.AddTable(text, fields, place, kind == okFunction);
    return true;
}

void TQueryBuilder::FillFields()
{
    for (QueryTable& table : m_model.tables) {
        // Tables that already have fields are not queried again.
        if (!table.fields.isEmpty())
            continue;
        QString error;
        // The error is dropped on purpose of the loop: an unknown table is skipped and the rest
        // still get their fields.
        const QString sql = FieldListSql(table, &error);
        if (sql.isEmpty())
            continue;
        try {
            table.fields = ReadFields(sql);
        } catch (const DbError&) {
            // The data module has shown it; the table stays without fields.
        }
    }
}

bool TQueryBuilder::SetSql(const QString& sql, QuerySyntaxError* error)
{
    // A text the model rejects returns here, before any field query is opened.
    if (!m_model.SetSql(sql, error))
        return false;
    FillFields();
    return true;
}

bool TQueryBuilder::LoadDiagram(const QString& fileName, QString* error)
{
    if (!m_model.LoadDiagram(fileName, error))
        return false;
    FillFields();
    return true;
}

}  // namespace zd
