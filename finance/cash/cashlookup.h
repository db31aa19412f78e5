#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;

namespace zd {

class TBaseDataModule;
class TQuery;

// Opens the select into the query and fills the box with its rows: the shown fields joined
// by " - ", each item keyed by the key field; the box takes the first row's key.
void OpenLookup(TBaseDataModule& dm, TQuery& query, QComboBox& box, const QString& sql, const QString& keyField,
                const QStringList& listFields);
// The chosen item's key; invalid when none is chosen.
QVariant LookupValue(const QComboBox& box);
// Chooses the item of the key; none when no item has it.
void SetLookupValue(QComboBox& box, const QVariant& key);
// The currencies with the local one as KARTNO 0 under its symbol.
QString DovizLookupSql(const QString& localSymbol);

}  // namespace zd
