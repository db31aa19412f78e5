/*
 * Turns the layout texts of a FATURADIZAYN row into text placed on a printer page.
 * FaturaDizaynKaydi loads the row and hands out raw field texts by column name. The Place
 * functions parse such a text on each call, format the value by its width and decimals and put it
 * on the page behind the caption. Parsing never fails: an unusable text gives a switched-off
 * field, which the Place functions skip.
 */
#include "handheld/core/dizayn.h"

#include "exchange/datafile/datafiledef.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/printftext.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yazicisayfa.h"

#include <algorithm>
#include <stdexcept>

namespace zd {

namespace {

// The columns of the row that are not layout fields.
const QStringList kOtherColumns = {QStringLiteral("DIZAYNTYPE"), QStringLiteral("BOSBIRAK"), QStringLiteral("PORT"),
                                   QStringLiteral("BASLARKENYAZ"), QStringLiteral("BITERKENYAZ")};

// The widest a value can be placed; a larger number from a layout would only give blanks.
constexpr int kMaxWidth = 256;

// The next number's text of the rest of a field, or `missing` when the rest is empty.
QString NextNumber(QString& rest, const QString& missing)
{
    // Takes the number off the front of `rest`: "12,3,20" returns "12" and leaves "3,20".
    // `missing` applies only when nothing is left, so the gap in "5,,10" returns an empty text
    // instead.
    if (rest.isEmpty())
        return missing;
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    QString number;
    if (comma < 0) {
        number = rest;
        rest.clear();
    } else {
        number = rest.left(comma);
        rest.remove(0, comma + 1);
    }
    return number;
}

void Place(CYaziciSayfa& page, const CDizaynAlani& alan, const QString& valueText)
{
    page.PutText(alan.a, alan.b, alan.caption + QLatin1Char(' ') + valueText);
}

} // namespace

CDizaynAlani DizaynAlaniCoz(const QString& alanText)
{
    CDizaynAlani alan;
    if (alanText.isEmpty() || alanText.startsWith(QLatin1Char('*')))
        return alan;
    const qsizetype open = alanText.indexOf(QLatin1Char('('));
    if (open < 0)
        return alan;
    alan.caption = alanText.left(open);
    QString rest = alanText.mid(open + 1);
    const qsizetype close = rest.indexOf(QLatin1Char(')'));
    // Only the first closing bracket is dropped and it may be absent. "Tarih(5,3,10)" gives
    // caption "Tarih", a = 5, b = 3, c = 10 and, with nothing left for it, d = 2.
    if (close >= 0)
        rest.remove(close, 1);
    const QString minusOne = QStringLiteral("-1");
    alan.a = TextAsInt(NextNumber(rest, minusOne));
    alan.b = TextAsInt(NextNumber(rest, minusOne));
    alan.c = TextAsInt(NextNumber(rest, minusOne));
    alan.d = TextAsInt(NextNumber(rest, QStringLiteral("2")));
    alan.on = true;
    return alan;
}

QString DizaynTextValue(const CDizaynAlani& alan, const QString& value)
{
    return alan.c < 0 ? value : TruncateText(value, alan.c);
}

QString DizaynAmountValue(const CDizaynAlani& alan, double value, const QString& suffix, int extra)
{
    // A negative count would break the format text built below, so it becomes 0.
    const int decimals = std::clamp(alan.d, 0, kMaxWidth);
    if (alan.c < 0)
        return HandheldFormat(HandheldFormat(QStringLiteral("%%.0%df"), decimals), value) + suffix;
    // The format is built in two steps. With c = 8 and d = 2 the inner call gives "%8.02f", which
    // turns 1234.5 into " 1234.50". The cut then falls at 8 + 2 + 1 = 11 characters, leaving room
    // for three characters of suffix. The width is a minimum, so a longer number is not shortened
    // before that cut.
    const int width = std::min(alan.c, kMaxWidth);
    const QString text = HandheldFormat(HandheldFormat(QStringLiteral("%%%d.0%df"), width, decimals), value) + suffix;
    return TruncateText(text, width + decimals + extra);
}

void PlaceDizaynText(CYaziciSayfa& page, const QString& alanText, const QString& value)
{
    const CDizaynAlani alan = DizaynAlaniCoz(alanText);
    if (alan.on)
        Place(page, alan, DizaynTextValue(alan, value));
}

void PlaceDizaynAmount(CYaziciSayfa& page, const QString& alanText, double value)
{
    const CDizaynAlani alan = DizaynAlaniCoz(alanText);
    if (alan.on)
        Place(page, alan, DizaynAmountValue(alan, value));
}

const QStringList& FaturaDizaynKaydi::AlanColumns()
{
    // Built once from the data file definition. A column added to the table there becomes a layout
    // field by itself unless it is listed in kOtherColumns.
    static const QStringList columns = [] {
        QStringList names;
        for (const DataFileColumn& column : FindDataFileTable(QStringLiteral("FATURADIZAYN"))->columns) {
            if (!kOtherColumns.contains(column.name))
                names.append(column.name);
        }
        return names;
    }();
    return columns;
}

QString FaturaDizaynKaydi::Key(const QString& column)
{
    // QString::toUpper ignores the locale, so "i" becomes "I" and not the Turkish dotted capital.
    // Reading and writing both pass through here and therefore meet at the same hash key.
    const QString key = column.toUpper();
    if (!AlanColumns().contains(key))
        throw std::invalid_argument("FATURADIZAYN has no field column " + column.toStdString());
    return key;
}

QString FaturaDizaynKaydi::Alan(const QString& column) const
{
    return m_alanlar.value(Key(column));
}

void FaturaDizaynKaydi::SetAlan(const QString& column, const QString& alanText)
{
    m_alanlar.insert(Key(column), alanText);
}

bool FaturaDizaynKaydi::Load(DizaynTipi kind)
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select * From FATURADIZAYN WHERE DIZAYNTYPE = ?"),
                                                  {int(kind)});
    const bool found = !query.Eof();
    if (found) {
        auto text = [&query](const QString& column) {
            const int index = query.FieldIndex(column);
            return index < 0 ? QString() : query.GetText(index);
        };
        // Each field column is overwritten, with an empty text if the result lacks it, so no field
        // of an earlier kind survives a successful load.
        for (const QString& column : AlanColumns())
            m_alanlar.insert(column, text(column));
        const int bosBirak = query.FieldIndex(QStringLiteral("BOSBIRAK"));
        BOSBIRAK = bosBirak < 0 ? 0 : query.GetInt(bosBirak, 0);
        // The line end is added even to an empty text, so after a load neither of the two texts is
        // empty.
        baslarkenYaz = text(QStringLiteral("BASLARKENYAZ")) + QStringLiteral("\r\n");
        biterkenYaz = text(QStringLiteral("BITERKENYAZ")) + QStringLiteral("\r\n");
    }
    query.Finalize();
    return found;
}

} // namespace zd
