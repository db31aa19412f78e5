/*
 * Parses count files into barcode and quantity pairs, in file order; LoadFromFile collects the
 * text lines and passes them to LoadFromLines, which replaces the earlier list.
 */
#include "admin/counts/sayimlist.h"

#include "platform/text/numbertext.h"

#include <QFile>
#include <QTextStream>

namespace zd {

bool TSayimList::LoadFromFile(const QString& fileName)
{
    Reset();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines << stream.readLine();
    LoadFromLines(lines);
    return true;
}

void TSayimList::LoadFromLines(const QStringList& lines)
{
    Reset();
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // The first ";" wins even after a blank: "8690001 ;7;8" leaves "7;8" as quantity, which is
        // no number, so the line is skipped.
        qsizetype separator = line.indexOf(QLatin1Char(';'));
        if (separator < 0)
            separator = line.indexOf(QLatin1Char(' '));
        if (separator < 0)
            continue;
        TSayimData data;
        data.Barkod = line.left(separator).trimmed();
        if (!TryStrToFloat(line.mid(separator + 1).trimmed(), &data.Miktar, QLatin1Char('.')))
            continue;
        m_items.push_back(data);
    }
}

}  // namespace zd
