/*
 * Turns search criteria into SQL text. A "Filtre" row or a "Gelişmiş Arama" line becomes a small
 * condition, the conditions are wrapped in parentheses and joined, and FindStatement hangs the
 * result on a base query. What differs between servers (the LIKE word, Boolean and date forms) is
 * asked of the TBaseTable builder. Input that does not fit its field raises TFindRefusal, which
 * passes through the joining functions to the caller. No search state is kept between calls.
 */
#include "framework/lists/findcondition.h"

#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/text/sqltext.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <sqlite3.h>

namespace zd {

namespace {

// Shared by FindOperators and MakeCondition, which recognises these two by their text because they
// need no value.
const QString kBos = QStringLiteral("Boş");
const QString kDolu = QStringLiteral("Dolu");

// An inner quote is doubled so that it cannot end the literal: O'Neil becomes 'O''Neil'.
QString Quoted(const QString& text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A number as typed ("," or "." as the decimal separator), written in SQL's form.
QString SqlNumber(const QString& text)
{
    QString typed = text.trimmed();
    // Only one separator survives the pattern below: "1,5" becomes 1.5, while "1.234,5" becomes
    // "1.234.5" and is refused.
    typed.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(typed).hasMatch())
        throw TFindRefusal(QStringLiteral("Geçersiz Sayı: ") + text.trimmed()
                           + QStringLiteral("\r\n\r\nBu alana yalnızca sayı girilebilir"));
    // The decimals are counted from the typed text so that formatting keeps them: "12,50" has its
    // point at 2 and a length of 5, which gives 2 decimals.
    const qsizetype point = typed.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(typed.size() - point - 1);
    return FloatToSQLText(QLocale::c().toDouble(typed), decimals);
}

// Tries 05.03.2024, then 5.3.2024, then the ISO form. The ISO attempt reads ten characters, so
// "2024-03-05 14:30" loses its time. The date goes to the builder as midnight.
QString SqlDate(const TBaseTable& builder, const QString& text)
{
    const QString typed = text.trimmed();
    QDate date = QDate::fromString(typed, QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(typed, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(typed.left(10), Qt::ISODate);
    if (!date.isValid())
        throw TFindRefusal(QStringLiteral("Geçersiz Tarih: ") + typed
                           + QStringLiteral("\r\n\r\nTarihi gg.aa.yyyy biçiminde girin"));
    return Quoted(builder.DateToStr(QDateTime(date, QTime(0, 0)), false));
}

// The parentheses keep an OR inside one part from mixing with an AND between the parts. An empty
// list gives an empty string, which FindStatement takes as no condition.
QString Parenthesized(const QStringList& parts, const QString& joint)
{
    QStringList wrapped;
    for (const QString& part : parts)
        wrapped << u'(' + part + u')';
    return wrapped.join(joint);
}

}  // namespace

// TFindForm stores this number in FIELDTYPE and later reads it back to choose the cell editor and
// the form of the condition.
int GetFieldKind(TFieldType type)
{
    switch (type) {
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar:
        return fkText;
    case ftMemo: case ftFmtMemo: case ftWideMemo:
        return fkMemo;
    case ftSmallint: case ftInteger: case ftLargeint: case ftWord: case ftFloat: case ftCurrency: case ftBCD:
    case ftFMTBcd: case ftAutoInc:
        return fkNumber;
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        return fkDate;
    case ftBoolean:
        return fkBoolean;
    default:
        return fkOther;
    }
}

// The position is part of the contract: MakeCondition uses the index in its number table and in
// its switch, so a moved or inserted entry must be changed in all three places.
const QStringList& FindOperators()
{
    static const QStringList operators = {
        QStringLiteral("Başlar"), QStringLiteral("Biter"),     QStringLiteral("İçerir"), QStringLiteral("İçermez"),
        QStringLiteral("Eşittir"), QStringLiteral("Farklıdır"), kBos,                     kDolu,
        QStringLiteral("Büyük"),  QStringLiteral("Küçük")};
    return operators;
}

// The order of the tests matters. The two null tests come first as they work without a value;
// after them an empty value means the row sets no condition. A Boolean row ignores its operator
// and is compared for equality.
QString MakeCondition(const TBaseTable& builder, const TFindCriterion& c)
{
    const QString& f = c.field;
    if (c.op == kBos)
        return f + QStringLiteral(" IS NULL");
    if (c.op == kDolu)
        return f + QStringLiteral(" IS NOT NULL");
    if (c.value.isEmpty())
        return QString();
    const QString like = u' ' + builder.LikeString() + u' ';
    // -1 for an operator that is not in the list; such a row is compared for equality.
    const int index = int(FindOperators().indexOf(c.op));
    if (c.kind == fkBoolean)
        return f + QStringLiteral(" = ") + builder.BoolValueToStr(c.value.trimmed());
    if (c.kind == fkNumber) {
        // Parallel to FindOperators. "İçerir" has no substring meaning for a number and becomes
        // equality, so the value "1,5" gives = 1.5. The two empty slots belong to the null tests,
        // which have already returned.
        static const char* const ops[] = {" < ", " > ", " = ", " <> ", " = ", " <> ", "", "", " > ", " < "};
        return f + QString::fromLatin1(index >= 0 ? ops[index] : " = ") + SqlNumber(c.value);
    }
    // A date on SQLite compares as a date; elsewhere dates are the server's text form.
    const bool dateLiteral = c.kind == fkDate && builder.ServerType() == ssSQLite;
    // The patterns below add their own outer quotes and percent signs, so here only the inner
    // quotes are doubled.
    const QString v = QString(c.value).replace(u'\'', QStringLiteral("''"));
    // Evaluated only by the comparison operators. A date row with "İçerir" therefore takes a
    // fragment such as "03.2024" as a pattern, without being refused as an incomplete date.
    const auto literal = [&] { return dateLiteral ? SqlDate(builder, c.value) : Quoted(c.value); };
    // "Eşittir" is index 4 and shares the default branch with unlisted operators; 6 and 7 returned
    // above.
    switch (index) {
    case 0: return f + like + u'\'' + v + QStringLiteral("%'");
    case 1: return f + like + QStringLiteral("'%") + v + u'\'';
    case 2: return f + like + QStringLiteral("'%") + v + QStringLiteral("%'");
    case 3: return f + QStringLiteral(" Not ") + builder.LikeString() + QStringLiteral(" '%") + v + QStringLiteral("%'");
    case 5: return f + QStringLiteral(" <> ") + literal();
    case 8: return f + QStringLiteral(" > ") + literal();
    case 9: return f + QStringLiteral(" < ") + literal();
    default: return f + QStringLiteral(" = ") + literal();
    }
}

QString FilterCondition(const TBaseTable& builder, const QList<TFindCriterion>& rows, bool orJoin)
{
    QStringList parts;
    // Rows without a condition are dropped here, otherwise an empty pair of parentheses would
    // break the statement.
    for (const TFindCriterion& row : rows)
        if (const QString condition = MakeCondition(builder, row); !condition.isEmpty())
            parts << condition;
    return Parenthesized(parts, orJoin ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
}

// With the lines "ab" and "cd", text columns A and B and orJoin false, the result has the shape
// ((A like ab) OR (A like cd)) AND ((B like ab) OR (B like cd)).
QString AdvancedCondition(const TBaseTable& builder, const QList<TFindColumn>& columns, const QStringList& lines,
                          bool orJoin)
{
    // The two-character operators stand before the single ones. With ">" tried first, ">=5" would
    // leave "=5" as the number, which SqlNumber refuses.
    static const QRegularExpression comparison(QStringLiteral("^\\s*(<>|<=|>=|=|<|>)?\\s*(\\S+)\\s*$"));
    QStringList groups;
    for (const TFindColumn& column : columns) {
        QStringList parts;
        for (const QString& line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            const QString& f = column.field;
            switch (column.kind) {
            case fkText: case fkMemo: case fkDate:
                parts << f + u' ' + builder.LikeString() + u' ' + Quoted(u'%' + line + u'%');
                break;
            case fkNumber: {
                const QRegularExpressionMatch m = comparison.match(line);
                if (!m.hasMatch())
                    throw TFindRefusal(QStringLiteral("Geçersiz Sayı Karşılaştırması: ") + line.trimmed()
                                       + QStringLiteral("\r\n\r\nÖrnek: > 100"));
                const QString op = m.captured(1).isEmpty() ? QStringLiteral("=") : m.captured(1);
                parts << f + u' ' + op + u' ' + SqlNumber(m.captured(2));
                break;
            }
            case fkBoolean: {
                const QString t = line.trimmed();
                // "1" or a word beginning with T or t means true; other non-blank text means
                // false.
                const bool yes = t == u"1" || t.startsWith(u'T') || t.startsWith(u't');
                parts << f + (yes ? QStringLiteral(" = 1") : QStringLiteral(" = 0"));
                break;
            }
            default:
                break;
            }
        }
        // A column of another kind has no parts and must not add an empty group.
        if (!parts.isEmpty())
            groups << Parenthesized(parts, QStringLiteral(" OR "));
    }
    return Parenthesized(groups, orJoin ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
}

// searchSQL must be able to take a Where at its end; TFindForm ensures this by wrapping its query
// as a derived table.
QString FindStatement(const QString& searchSQL, const QString& condition, const QString& orderBy)
{
    QString sql = searchSQL;
    if (!condition.isEmpty())
        sql += QStringLiteral(" Where ") + condition;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

void CheckReadOnlyQuery(Connection& connection, bool sqlite, const QString& sql)
{
    const QString refused = QStringLiteral("Yalnızca tek bir SELECT sorgusu çalıştırılabilir.\r\n\r\n"
                                           "Veri değiştiren ya da birden çok komut içeren metinler reddedilir");
    const QString text = sql.trimmed();
    if (text.isEmpty())
        throw TFindRefusal(refused);
    if (sqlite) {
        sqlite3* db = connection.SqliteHandle();
        const QByteArray utf8 = text.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // Preparing compiles the first statement without running it and leaves tail at the text
        // after it. Blanks and semicolons may remain there. Text holding nothing but a comment
        // compiles to no statement and is refused too.
        const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, &tail);
        const bool single = rc == SQLITE_OK && stmt && QByteArray(tail).trimmed().replace(';', "").trimmed().isEmpty();
        const bool readOnly = stmt && sqlite3_stmt_readonly(stmt) != 0;
        // The message is copied before the next call on the connection can replace it.
        const QString failure = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        if (!failure.isEmpty())
            throw TFindRefusal(QStringLiteral("Sorgu Hatalı\r\n") + failure);
        if (!single || !readOnly)
            throw TFindRefusal(refused);
        return;
    }
    // Other servers: one SELECT (or WITH) statement, no second one and no SELECT ... INTO.
    static const QRegularExpression start(QStringLiteral("^(SELECT|WITH)\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression into(QStringLiteral("\\bINTO\\b"), QRegularExpression::CaseInsensitiveOption);
    QString body = text;
    while (body.endsWith(u';'))
        body.chop(1);
    // Semicolons and INTO count only outside literals, so a search for 'a;b' passes. A doubled
    // quote flips the flag twice and leaves the scan inside the literal.
    QString outsideQuotes;
    bool quoted = false;
    for (QChar ch : body) {
        if (ch == u'\'')
            quoted = !quoted;
        else if (!quoted)
            outsideQuotes += ch;
    }
    if (!start.match(body).hasMatch() || outsideQuotes.contains(u';') || into.match(outsideQuotes).hasMatch())
        throw TFindRefusal(refused);
}

}  // namespace zd
