/*
 * Fills combo boxes from a select and moves keys in and out of them, so a dialog works with
 * database keys while the user sees text. Each row's key travels as its item's data, which reading
 * and choosing later go by.
 */
#include "finance/cash/cashlookup.h"

#include "framework/data/basedatamod.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/sqltext.h"

#include <QComboBox>

namespace zd {

void OpenLookup(TBaseDataModule& dm, TQuery& query, QComboBox& box, const QString& sql, const QString& keyField,
                const QStringList& listFields)
{
    dm.openQuery(sql, &query);
    box.clear();
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList shown;
        for (const QString& field : listFields)
            shown << query.FieldByName(field).AsString();
        box.addItem(shown.join(QStringLiteral(" - ")), query.FieldByName(keyField).Value());
    }
    box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

QVariant LookupValue(const QComboBox& box)
{
    return box.currentIndex() < 0 ? QVariant() : box.currentData();
}

void SetLookupValue(QComboBox& box, const QVariant& key)
{
    // Keys are compared as integers, so a key that does not convert counts as 0 and chooses the
    // first item keyed 0.
    for (int i = 0; i < box.count(); ++i)
        if (box.itemData(i).toInt() == key.toInt()) {
            box.setCurrentIndex(i);
            return;
        }
    box.setCurrentIndex(-1);
}

QString DovizLookupSql(const QString& localSymbol)
{
    return QStringLiteral("Select ID, SEMBOL, KARTNO From TBLDOVIZLER Where DELETED = 0 UNION ALL SELECT 0, ") +
           QuotedStr(localSymbol) + QStringLiteral(", 0");
}

}  // namespace zd
