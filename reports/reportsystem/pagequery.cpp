/*
 * Runs the selects behind report pages. OpenPageQuery builds the full text and opens it;
 * ReplacePageQuery does the same on a query in use and puts the former text back on a database
 * error.
 */
#include "reports/reportsystem/pagequery.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

#include <QStringList>

namespace zd {

QString PageQueryText(sserverType server, const QString& sql)
{
    QStringList lines{sql};
    if (const QString first = CreateTableBuilder(server)->DateFormatLine(); !first.isEmpty())
        lines.prepend(first);
    return lines.join(u'\n');
}

namespace {

void OpenText(TBaseDataModule& dm, TQuery& q, const QString& text)
{
    q.Close();
    q.SetSQLText(text);
    q.Open();
    dm.AssignFloatFieldFormat(&q, QStringLiteral("#,#0.#0"));
}

}  // namespace

void OpenPageQuery(TBaseDataModule& dm, TQuery& q, const QString& sql)
{
    OpenText(dm, q, PageQueryText(dm.ServerType(), sql));
}

void ReplacePageQuery(TBaseDataModule& dm, TQuery& q, const QString& sql)
{
    const QString previous = q.SQLText();
    const bool wasOpen = q.Active();
    try {
        OpenPageQuery(dm, q, sql);
    } catch (const DbError&) {
        // The former text already holds the date-format line, so it goes through OpenText;
        // OpenPageQuery would add that line a second time.
        if (wasOpen)
            OpenText(dm, q, previous);
        else
            q.SetSQLText(previous);
        throw;
    }
}

}  // namespace zd
