#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zd {

// The variables of a report, looked up without regard to case. A text value is an
// expression of the report ('OCAK' is the text OCAK, <BelgeNo> + 1 a calculation);
// any other value (number, date, Boolean) is taken as it is.
class ReportVariables {
public:
    struct Variable {
        QString name;
        QVariant value;
    };

    int Count() const { return static_cast<int>(m_items.size()); }
    const Variable& At(int index) const { return m_items.at(index); }
    QStringList Names() const;
    int IndexOf(const QString& name) const;
    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }
    QVariant Value(const QString& name) const;

    void Set(const QString& name, const QVariant& value); // created when missing
    void Create(const QString& name);                     // an empty variable unless it exists
    void Remove(const QString& name);
    void Clear() { m_items.clear(); }

private:
    QList<Variable> m_items;
};

} // namespace zd
