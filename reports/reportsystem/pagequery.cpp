#include "reports/reportsystem/pagequery.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"

#include <QStringList>

namespace zd {

QString PageQueryText(sserverType server, const QString& sql)
{
    QStringList lines{sql};
    if (const QString first = CreateTableBuilder(server)->DateFormatLine(); !first.isEmpty())
        lines.prepend(first);
    return lines.join(u'\n');
}

void OpenPageQuery(TBaseDataModule& dm, TQuery& q, const QString& sql)
{
    q.Close();
    q.SetSQLText(PageQueryText(dm.ServerType(), sql));
    q.Open();
    dm.AssignFloatFieldFormat(&q, QStringLiteral("#,#0.#0"));
}

}  // namespace zd
