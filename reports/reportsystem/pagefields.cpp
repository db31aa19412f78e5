/*
 * Pairs a page's field list with its caption list by position and reads the visibility flag after
 * each name's first colon.
 */
#include "reports/reportsystem/pagefields.h"

#include <QStringList>

namespace zd {

QList<TPageField> ParsePageFields(const QString& Fields, const QString& Captions)
{
    const QStringList entries = Fields.split(u';');
    const QStringList captions = Captions.split(u';');
    QList<TPageField> result;
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        TPageField field;
        const qsizetype colon = entry.indexOf(u':');
        field.column = colon < 0 ? entry : entry.left(colon);
        field.visible = colon < 0 || entry.mid(colon + 1) == QLatin1String("1");
        // The fallback is the whole entry, flag included: "TUTAR:0" without a caption is captioned
        // "TUTAR:0".
        field.caption = i < captions.size() && !captions[i].isEmpty() ? captions[i] : entry;
        result << field;
    }
    return result;
}

}  // namespace zd
