/*
 * Small rules for finding stock and pricing a line, each depending on its arguments alone.
 */
#include "documents/stokbulkurallari.h"

#include "platform/text/sqltext.h"
#include "platform/text/turkish.h"

namespace zd {

double GrossUpIskonto(double d, double p)
{
    if (d <= 0)
        return p;
    if (d >= 100)
        return 0;
    // A price of 80 after 20 percent off gives 80 * 100 / 80 = 100. The checks above keep the
    // divisor over 0.
    return p * 100 / (100 - d);
}

int FiyatSeviyesiText(const QString& text)
{
    // "*3" passes; "*5", "3" and "*12" do not.
    if (text.size() != 2 || text.at(0) != u'*' || text.at(1) < u'1' || text.at(1) > u'4')
        return 0;
    return text.at(1).digitValue();
}

QString StokAramaKosulu(const QString& column, const QString& text)
{
    return column + QStringLiteral(" LIKE ") + QuotedStr(text + u'%', column);
}

bool IsTartilanBirim(const QString& birimAdi)
{
    const QString upper = TurkishUpper(birimAdi.trimmed());
    return upper == QStringLiteral("KG") || upper == QStringLiteral("KĞ");
}

QString LineProtokolStokKodu(const QString& recordValue)
{
    if (recordValue.isEmpty() || recordValue == QLatin1String("0") || recordValue == QLatin1String("-1"))
        return QStringLiteral("-1");
    return recordValue;
}

}  // namespace zd
