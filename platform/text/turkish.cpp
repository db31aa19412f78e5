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

// Below it every letter folds to one letter by the simple mappings.
constexpr char16_t kLastLatinLetter = 0x0250;

char16_t AsciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

bool MatchFrom(const QString& p, qsizetype pi, const QString& t, qsizetype ti, QChar escape)
{
    while (pi < p.size()) {
        const QChar c = p.at(pi);
        if (!escape.isNull() && c == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t.at(ti) != p.at(pi + 1))
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (c == u'%') {
            while (pi < p.size() && p.at(pi) == u'%')
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = ti; k <= t.size(); ++k) {
                if (MatchFrom(p, pi, t, k, escape))
                    return true;
            }
            return false;
        }
        if (ti >= t.size())
            return false;
        if (c != u'_' && c != t.at(ti))
            return false;
        ++pi;
        ++ti;
    }
    return ti == t.size();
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
    // Searches fold every row they compare: Latin letters (the whole of Turkish) are folded one
    // by one in a single copy; anything beyond goes through the full case mapping.
    QString folded(text.size(), Qt::Uninitialized);
    QChar* out = folded.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= kLastLatinLetter)
            return TurkishLower(text).toCaseFolded();
        if (c == u'I') {
            const bool dotAbove = i + 1 < text.size() && text[i + 1] == QChar(0x0307);
            *out++ = dotAbove ? u'i' : u'ı';
            i += dotAbove ? 1 : 0;
        } else if (c == u'İ') {
            *out++ = u'i';
        } else {
            *out++ = QChar(char16_t(QChar::toCaseFolded(QChar::toLower(char32_t(c)))));
        }
    }
    folded.truncate(out - folded.constData());
    return folded;
}

bool TurkishSameText(const QString& a, const QString& b)
{
    return TurkishFold(a) == TurkishFold(b);
}

bool FoldedLikeMatch(const QString& foldedPattern, const QString& foldedText, QChar foldedEscape)
{
    return MatchFrom(foldedPattern, 0, foldedText, 0, foldedEscape);
}

bool TurkishLikeMatch(const QString& pattern, const QString& text, QChar escape)
{
    return FoldedLikeMatch(TurkishFold(pattern), TurkishFold(text),
                           escape.isNull() ? escape : TurkishFold(QString(escape)).at(0));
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
