#include "platform/text/turkish.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace zd {

namespace {

// QString's own case mapping is Unicode's default, which knows nothing of the dotless i.
QString ReplaceDottedPairs(QString text, QChar from1, QChar to1, QChar from2, QChar to2)
{
    for (QChar& c : text) {
        if (c == from1)
            c = to1;
        else if (c == from2)
            c = to2;
    }
    return text;
}

const QCollator& TurkishCollator()
{
    // One per thread: QCollator is not safe to share, and creating one costs far more than a compare.
    thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

char16_t AsciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

QString TurkishUpper(const QString& text)
{
    return ReplaceDottedPairs(text, u'i', u'İ', u'ı', u'I').toUpper();
}

QString TurkishLower(const QString& text)
{
    // Decomposed text writes "İ" as "I" and a combining dot above: that pair is "i".
    QString composed = text;
    composed.replace(QStringLiteral("I\u0307"), QStringLiteral("i"));
    return ReplaceDottedPairs(composed, u'İ', u'i', u'I', u'ı').toLower();
}

QString TurkishFold(const QString& text)
{
    return TurkishLower(text).toCaseFolded();
}

bool TurkishSameText(const QString& a, const QString& b)
{
    return TurkishFold(a) == TurkishFold(b);
}

int TurkishCompareText(const QString& a, const QString& b)
{
    return TurkishCollator().compare(a, b);
}

void TurkishSort(QStringList& list)
{
    const QCollator& collator = TurkishCollator();
    std::stable_sort(list.begin(), list.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

bool AsciiSameText(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i].unicode()) != AsciiLower(b[i].unicode()))
            return false;
    }
    return true;
}

} // namespace zd
