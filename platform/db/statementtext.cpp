/*
 * Rewrites SQL text before it reaches a server: picks the form of a dialect switch that fits the
 * driver, lists the :NAME parameters, or turns them into "?". The scanners walk the text once from
 * left to right and ask SkipQuotedOrComment at each position first, so a brace, comma or colon
 * inside quotes or a comment is plain text to them. Nothing is kept between calls.
 */
#include "platform/db/statementtext.h"

namespace zd {
namespace {

// End (one past) of the quoted text or comment starting at i, or i when none starts there.
qsizetype SkipQuotedOrComment(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s.at(i);
    if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
        const QChar close = (c == u'[') ? QChar(u']') : c;
        qsizetype j = i + 1;
        while (j < n) {
            if (s.at(j) == close) {
                // A doubled quote is part of the text: 'it''s' is one literal. Square brackets
                // have no such rule here, so the first "]" ends the name.
                if (close != u']' && j + 1 < n && s.at(j + 1) == close) { j += 2; continue; }
                return j + 1;
            }
            ++j;
        }
        // A quote left open takes the rest of the text, so nothing after it counts as a switch or
        // a parameter.
        return n;
    }
    if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
        // The line break itself is not skipped; the caller copies or passes it as ordinary text.
        const qsizetype eol = s.indexOf(u'\n', i);
        return eol < 0 ? n : eol;
    }
    if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

bool NameMatchesDriver(const QString& name, DbDriver driver)
{
    const QString n = name.trimmed().toUpper();
    switch (driver) {
    case DbDriver::SQLite: return n == u"SQLITE";
    case DbDriver::MSSQL: return n == u"MSSQL";
    case DbDriver::MySQL: return n == u"MYSQL";
    case DbDriver::Firebird: return n == u"FB" || n == u"FIREBIRD" || n == u"IB";
    case DbDriver::Postgre: return n == u"PG" || n == u"POSTGRESQL";
    case DbDriver::None: return false;
    }
    return false;
}

// Parses "{iif (args)}" at i; on success fills args and end (one past "}").
bool ParseSwitch(const QString& s, qsizetype i, QStringList* args, qsizetype* end)
{
    // The output arguments count only when true is returned: args may be partly filled on a
    // failure.
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    auto skipBlanks = [&] { while (j < n && s.at(j).isSpace()) ++j; };
    skipBlanks();
    if (s.mid(j, 3).compare(QLatin1String("iif"), Qt::CaseInsensitive) != 0) return false;
    j += 3;
    skipBlanks();
    if (j >= n || s.at(j) != u'(') return false;
    ++j;
    int depth = 0;
    qsizetype argStart = j;
    args->clear();
    while (j < n) {
        const qsizetype skipped = SkipQuotedOrComment(s, j);
        // Commas and brackets inside quotes must not split an argument or change the depth.
        if (skipped != j) { j = skipped; continue; }
        const QChar c = s.at(j);
        if (c == u'(') ++depth;
        else if (c == u')') {
            // At depth 0 this bracket closes the iif itself; deeper ones belong to a call such as
            // ISNULL(1, 0), whose comma does not split either.
            if (depth == 0) {
                args->append(s.mid(argStart, j - argStart).trimmed());
                ++j;
                skipBlanks();
                if (j >= n || s.at(j) != u'}') return false;
                *end = j + 1;
                return true;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            args->append(s.mid(argStart, j - argStart).trimmed());
            argStart = j + 1;
        }
        ++j;
    }
    return false;
}

QString ChooseForm(const QStringList& args, DbDriver driver)
{
    // Five arguments (MSSQL, a, MYSQL, b, c) make two pairs and a last form c. With an even count
    // there is no last form, and a driver that matches no pair gets an empty text.
    const qsizetype pairs = args.size() / 2;
    for (qsizetype p = 0; p < pairs; ++p)
        if (NameMatchesDriver(args.at(2 * p), driver)) return args.at(2 * p + 1);
    return (args.size() % 2 == 1) ? args.last() : QString();
}

// Calls onParam(start, length of ":NAME") for every parameter.
template <typename F>
void ForEachParam(const QString& s, F onParam)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = SkipQuotedOrComment(s, i);
        if (skipped != i) { i = skipped; continue; }
        if (s.at(i) == u':') {
            // Both colons are passed at once; otherwise the second one in A::INT would start a
            // parameter named INT.
            if (i + 1 < n && s.at(i + 1) == u':') { i += 2; continue; }
            qsizetype j = i + 1;
            while (j < n && IsNameChar(s.at(j))) ++j;
            // A name may not begin with a digit, so an unquoted 12:30 holds no parameter.
            if (j > i + 1 && !s.at(i + 1).isDigit()) {
                onParam(i, j - i);
                i = j;
                continue;
            }
        }
        ++i;
    }
}

}  // namespace

QString ApplyDialectSwitch(const QString& sql, DbDriver driver)
{
    // Every switch opens with a brace: most texts have none, and a brace is found faster.
    if (!sql.contains(u'{') || !sql.contains(QLatin1String("iif"), Qt::CaseInsensitive)) return sql;
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = SkipQuotedOrComment(sql, i);
        if (skipped != i) { out += QStringView(sql).mid(i, skipped - i); i = skipped; continue; }
        QStringList args;
        qsizetype end = 0;
        // A brace that opens no complete switch, or one with fewer than two arguments, is copied
        // as it stands.
        if (sql.at(i) == u'{' && ParseSwitch(sql, i, &args, &end) && args.size() >= 2) {
            // The chosen form may hold a switch of its own; the forms not chosen are dropped
            // unread.
            out += ApplyDialectSwitch(ChooseForm(args, driver), driver);
            i = end;
            continue;
        }
        out += sql.at(i);
        ++i;
    }
    return out;
}

QStringList ParamNames(const QString& sql)
{
    QStringList names;
    ForEachParam(sql, [&](qsizetype start, qsizetype len) {
        const QString name = sql.mid(start + 1, len - 1);
        // Names differing only in case are one parameter, kept in the spelling seen first.
        bool known = false;
        for (const QString& k : names)
            if (k.compare(name, Qt::CaseInsensitive) == 0) { known = true; break; }
        if (!known) names.append(name);
    });
    return names;
}

QString ToPositionalParams(const QString& sql, QStringList* names)
{
    QString out;
    qsizetype last = 0;
    names->clear();
    ForEachParam(sql, [&](qsizetype start, qsizetype len) {
        // last is the end of the text already copied. "A = :X Or B = :X" gives "A = ? Or B = ?"
        // with names X, X: repeats stay, one for each "?".
        out += QStringView(sql).mid(last, start - last);
        out += u'?';
        names->append(sql.mid(start + 1, len - 1));
        last = start + len;
    });
    out += QStringView(sql).mid(last);
    return out;
}

}  // namespace zd
