/*
 * Computes a running balance over a dataset in one pass from first row to last, counting a missing
 * or null amount as 0.
 */
#include "reports/reportsystem/linetotal.h"

#include "platform/db/dataset.h"

#include <QStringList>

namespace zd {

namespace {

double Number(TDataSet& q, const QString& name)
{
    const TField* field = q.FindField(name);
    return field && !field->IsNull() ? field->AsFloat() : 0;
}

}  // namespace

void CalcLineTotal(TDataSet& q, const QString& Flds)
{
    if (!q.Active() || q.IsEmpty())
        return;
    const QStringList parts = Flds.split(u';');
    const QString subtracted = parts.value(0);
    const QString added = parts.value(1);
    // Looked up before the cursor moves, so an unknown column raises with the position unchanged.
    TField& total = q.FieldByName(parts.value(2));
    const ControlsGuard guard(q);
    const int recNo = q.RecNo();
    double sum = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // Rows with ADD 100, SUB 30 and then ADD 0, SUB 20 get the totals 70 and 50.
        sum = sum + Number(q, added) - Number(q, subtracted);
        total.WriteBuffer(sum);
    }
    q.SetRecNo(recNo);
}

}  // namespace zd
