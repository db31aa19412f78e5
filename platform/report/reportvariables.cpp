/*
 * Keeps a report's variables in a list in the order they were added, with name lookups going
 * through IndexOf, which ignores case.
 */
#include "platform/report/reportvariables.h"

namespace zd {

QStringList ReportVariables::Names() const
{
    QStringList names;
    for (const auto& v : m_items)
        names << v.name;
    return names;
}

int ReportVariables::IndexOf(const QString& name) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportVariables::Value(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? QVariant() : m_items[i].value;
}

// Overwriting keeps the name as first spelled: Set("YIL", 1) followed by Set("yil", 2) leaves one
// variable, YIL, holding 2.
void ReportVariables::Set(const QString& name, const QVariant& value)
{
    const int i = IndexOf(name);
    if (i >= 0)
        m_items[i].value = value;
    else
        m_items.append(Variable{name, value});
}

// Unlike Set, this leaves the value of an existing variable alone.
void ReportVariables::Create(const QString& name)
{
    if (!Contains(name))
        m_items.append(Variable{name, QVariant()});
}

void ReportVariables::Remove(const QString& name)
{
    const int i = IndexOf(name);
    if (i >= 0)
        m_items.removeAt(i);
}

} // namespace zd
