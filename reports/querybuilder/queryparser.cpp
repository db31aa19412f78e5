/*
 * Turns the text of one SELECT into a TQueryModel by recursive descent. Scan splits the whole text
 * into tokens first; Parser then walks them from left to right, clause by clause, and fills a
 * model of its own. Expressions are not analysed: their extent is found by counting parentheses
 * and looking for stop words, and their text is cut out of the statement as typed. A syntax error
 * is thrown as SqlError where it is found and caught in SetSql, which replaces the current model
 * only after the whole statement has been read.
 */
#include "reports/querybuilder/querymodel.h"

#include <QSet>

namespace zd {

namespace {

// start and end are offsets into the statement from 0, end being one past the last character.
// Quoted covers "name" and [name], Text covers 'text'; both keep their delimiters.
struct Token {
    enum Kind { Word, Quoted, Text, Number, Symbol, End };
    Kind kind = End;
    QString text;
    int start = 0;
    int end = 0;
    // A quoted token does not match, so [ORDER] can be a name while ORDER is a keyword.
    bool Is(const char* word) const
    {
        return (kind == Word || kind == Symbol) && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsName() const { return kind == Word || kind == Quoted; }
};

class SqlError {
public:
    SqlError(QString message, Token token) : message(std::move(message)), token(std::move(token)) {}
    QString message;
    Token token;
};

// Comments and white space yield no token. The list closes with an End token even for an empty
// text, so the parser can report an error at the end like one at a word.
QList<Token> Scan(const QString& sql)
{
    QList<Token> tokens;
    int i = 0;
    const int n = int(sql.size());
    // i is captured by reference: the reported token reaches from start to wherever scanning has
    // stopped.
    auto fail = [&](int start, const QString& message) {
        throw SqlError(message, Token{Token::Symbol, sql.mid(start, i - start), start, i});
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const int start = i;
            const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = close < 0 ? n : close + 2;
            if (close < 0) fail(start, QStringLiteral("Kapanmamış açıklama"));
            continue;
        }
        Token t;
        t.start = i;
        if (c.isLetter() || c == u'_' || c == u'@' || c == u'#') {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == u'_' || sql.at(i) == u'@' ||
                             sql.at(i) == u'#' || sql.at(i) == u'$'))
                ++i;
            t.kind = Token::Word;
        } else if (c.isDigit()) {
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == u'.')) ++i;
            t.kind = Token::Number;
        } else if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            for (;;) {
                if (i >= n) fail(t.start, QStringLiteral("Kapanmamış metin"));
                if (sql.at(i) == close) {
                    // A doubled quote belongs to the text, so 'A''B' is one token; a bracketed
                    // name ends at its first ].
                    if (close != u']' && i + 1 < n && sql.at(i + 1) == close) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            t.kind = c == u'\'' ? Token::Text : Token::Quoted;
        } else {
            static const QSet<QString> pairs{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                             QStringLiteral("!="), QStringLiteral("||")};
            i += pairs.contains(sql.mid(i, 2)) ? 2 : 1;
            t.kind = Token::Symbol;
        }
        t.end = i;
        t.text = sql.mid(t.start, t.end - t.start);
        tokens.append(t);
    }
    tokens.append(Token{Token::End, QString(), n, n});
    return tokens;
}

// Words not accepted as an unquoted table name or alias. Without this the WHERE after FROM TBLCARI
// would become the alias of TBLCARI.
bool IsClauseWord(const Token& t)
{
    static const char* const words[] = {"SELECT", "DISTINCT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "BY",
                                        "ON", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS",
                                        "AS", "ASC", "DESC", "UNION", "AND", "OR", "NOT"};
    for (const char* w : words)
        if (t.Is(w)) return true;
    return false;
}

// The form in which ColumnFor compares: letter case and the length of a gap do not count, but SUM(
// X ) and SUM(X) still differ.
QString Simplified(const QString& text) { return text.simplified().toUpper(); }

class Parser {
public:
    explicit Parser(const QString& sql) : m_sql(sql), m_tokens(Scan(sql)) {}

    TQueryModel Parse()
    {
        Expect("SELECT");
        if (Peek().Is("DISTINCT")) {
            Next();
            m_model.distinct = true;
        }
        ReadColumns();
        Expect("FROM");
        ReadTable();
        ReadJoins();
        if (Peek().Is("WHERE")) {
            Next();
            // Stop words count only outside parentheses, so the ORDER or GROUP of a sub-query
            // stays in the condition.
            m_model.where = ReadExpression({"GROUP", "HAVING", "ORDER"});
        }
        if (Peek().Is("GROUP")) {
            Next();
            Expect("BY");
            for (const QString& item : ReadList({"HAVING", "ORDER"}))
                ColumnFor(item).grouped = true;
        }
        if (Peek().Is("HAVING")) {
            Next();
            m_model.having = ReadExpression({"ORDER"});
        }
        if (Peek().Is("ORDER")) {
            Next();
            Expect("BY");
            for (QString item : ReadList({})) {
                SortOrder order = SortOrder::Ascending;
                const QString upper = item.toUpper();
                // The space in the pattern protects a column whose name merely ends in DESC, and
                // chop removes it with the word.
                if (upper.endsWith(QLatin1String(" DESC"))) {
                    order = SortOrder::Descending;
                    item.chop(5);
                } else if (upper.endsWith(QLatin1String(" ASC"))) {
                    item.chop(4);
                }
                ColumnFor(item.trimmed()).sort = order;
            }
        }
        if (Peek().Is(";"))
            Next();
        // Whatever no clause has taken up is an error here, for example a CROSS JOIN, which
        // ReadJoins leaves unread.
        if (Peek().kind != Token::End)
            throw SqlError(QStringLiteral("Beklenmeyen ifade: ") + Peek().text, Peek());
        return m_model;
    }

private:
    // Beyond the end the End token is returned again, so a lookahead such as Peek(2) needs no
    // bounds check.
    const Token& Peek(int ahead = 0) const { return m_tokens.at(qMin<qsizetype>(m_pos + ahead, m_tokens.size() - 1)); }
    const Token& Next() { return m_tokens.at(qMin<qsizetype>(m_pos++, m_tokens.size() - 1)); }
    void Expect(const char* word)
    {
        if (!Peek().Is(word))
            throw SqlError(QStringLiteral("%1 beklenirken '%2' bulundu").arg(QLatin1String(word), Peek().text), Peek());
        Next();
    }
    // last is inclusive. The cut keeps the spacing and comments between the tokens.
    QString TextOf(int first, int last) const
    {
        return m_sql.mid(m_tokens.at(first).start, m_tokens.at(last).end - m_tokens.at(first).start);
    }

    // Tokens up to a top-level stop word or comma; the index past the last one.
    int ReadUntil(std::initializer_list<const char*> stops, bool atComma)
    {
        // The token that stops the reading is left for the caller to examine.
        int depth = 0;
        for (;;) {
            const Token& t = Peek();
            if (t.kind == Token::End || (depth == 0 && t.Is(";")))
                break;
            if (depth == 0 && ((atComma && t.Is(",")) || std::any_of(stops.begin(), stops.end(),
                                                                     [&](const char* s) { return t.Is(s); })))
                break;
            // A closing parenthesis at the top ends a sub-query or an argument list.
            if (t.Is(")") && depth == 0)
                break;
            if (t.Is("(")) ++depth;
            if (t.Is(")")) --depth;
            Next();
        }
        // Only the end of the text breaks the loop with parentheses still open.
        if (depth > 0)
            throw SqlError(QStringLiteral("Kapanmamış parantez"), Peek());
        return int(m_pos);
    }

    QString ReadExpression(std::initializer_list<const char*> stops)
    {
        const int first = int(m_pos);
        const int end = ReadUntil(stops, false);
        if (end == first)
            throw SqlError(QStringLiteral("İfade bekleniyordu"), Peek());
        return TextOf(first, end - 1);
    }

    QStringList ReadList(std::initializer_list<const char*> stops)
    {
        QStringList items;
        for (;;) {
            items.append(ReadExpression(stops));
            if (!Peek().Is(","))
                return items;
            Next();
        }
    }

    void ReadColumns()
    {
        for (;;) {
            const int first = int(m_pos);
            const int end = ReadUntil({"FROM"}, true);
            if (end == first)
                throw SqlError(QStringLiteral("Alan bekleniyordu"), Peek());
            int last = end - 1;
            QueryColumn column;
            const Token& tail = m_tokens.at(last);
            const Token& before = m_tokens.at(qMax(first, last - 1));
            // The last name is an alias only if the token before it can end an expression. In
            // C.FIRMAADI a dot precedes it, so it stays in the expression; in SUM(S.MIKTAR) TOPLAM
            // a parenthesis does, so TOPLAM is the alias.
            if (last > first && tail.IsName() && !IsClauseWord(tail) &&
                (before.IsName() || before.Is(")") || before.kind == Token::Number || before.kind == Token::Text)) {
                column.alias = tail.text;
                --last;
                // In 1 AS ALAN1 the token before the alias is AS itself; it is dropped and the
                // expression is 1.
                if (m_tokens.at(last).Is("AS") && last > first) --last;
            }
            column.expression = TextOf(first, last);
            // A bare * adds no column, so SELECT * leaves the list empty; C.* is kept as an
            // expression.
            if (column.expression != QLatin1String("*"))
                m_model.columns.append(column);
            if (!Peek().Is(","))
                return;
            Next();
        }
    }

    // The returned reference points into m_model.tables and holds only until the next table is
    // appended.
    QueryTable& ReadTable()
    {
        QueryTable table;
        const Token& first = Peek();
        if (first.Is("(")) {
            Next();
            const int start = int(m_pos);
            // Without stop words the sub-query runs to its own closing parenthesis, clauses and
            // commas included.
            const int end = ReadUntil({}, false);
            if (!Peek().Is(")")) throw SqlError(QStringLiteral("Kapanmamış parantez"), Peek());
            if (end == start || !m_tokens.at(start).Is("SELECT"))
                throw SqlError(QStringLiteral("Alt sorgu bekleniyordu"), m_tokens.at(start));
            table.name = TextOf(start, end - 1);
            Next();
        } else {
            if (!first.IsName() || IsClauseWord(first))
                throw SqlError(QStringLiteral("Tablo adı bekleniyordu"), first);
            const int start = int(m_pos);
            Next();
            // An owner prefix, as in dbo.TBLCARI, remains part of the name.
            while (Peek().Is(".") && Peek(1).IsName()) {
                Next();
                Next();
            }
            if (Peek().Is("(")) {
                table.procedure = true;
                Next();
                ReadUntil({}, false);
                Expect(")");
            }
            table.name = TextOf(start, int(m_pos) - 1);
        }
        if (Peek().Is("AS")) Next();
        if (Peek().IsName() && !IsClauseWord(Peek()))
            table.alias = Next().text;
        // Links name their tables by key, so a table used twice needs an alias. The error points
        // at the last token read, the alias or the end of the name.
        if (m_model.FindTable(table.Key()))
            throw SqlError(QStringLiteral("Aynı tablo adı iki kez: ") + table.Key(), m_tokens.at(m_pos - 1));
        // New tables stand in a row at 20, 220, 420 and so on.
        table.position = QPoint(20 + int(m_model.tables.size()) * 200, 20);
        m_model.tables.append(table);
        return m_model.tables.last();
    }

    void ReadJoins()
    {
        for (;;) {
            if (Peek().Is(",")) {
                Next();
                ReadTable();
                continue;
            }
            JoinKind kind = JoinKind::Inner;
            const Token& t = Peek();
            if (t.Is("INNER")) Next();
            else if (t.Is("LEFT") || t.Is("RIGHT") || t.Is("FULL")) {
                kind = t.Is("LEFT") ? JoinKind::Left : t.Is("RIGHT") ? JoinKind::Right : JoinKind::Full;
                Next();
                if (Peek().Is("OUTER")) Next();
            } else if (!t.Is("JOIN"))
                return;
            Expect("JOIN");
            const QString joined = ReadTable().Key();
            Expect("ON");
            // Each equality becomes a link of its own with the kind of the join. A comparison
            // other than = fails at once, and an OR is left over for Parse to reject.
            for (;;) {
                // With C joined ON C.KARTNO = S.CARIID the sides are swapped below, giving a link
                // from S.CARIID to C.KARTNO; Left and Right depend on that direction.
                const auto [leftTable, leftField] = ReadReference();
                Expect("=");
                const auto [rightTable, rightField] = ReadReference();
                // Kept from the tables before towards the joined one.
                if (leftTable.compare(joined, Qt::CaseInsensitive) == 0)
                    m_model.links.append(QueryLink{rightTable, rightField, leftTable, leftField, kind});
                else
                    m_model.links.append(QueryLink{leftTable, leftField, rightTable, rightField, kind});
                if (!Peek().Is("AND"))
                    break;
                Next();
            }
        }
    }

    std::pair<QString, QString> ReadReference()
    {
        // table refers to the token, not to the reading position, so it stays valid after the Next
        // calls. Only tables read so far are known: ON cannot name one that is joined later.
        const Token& table = Peek();
        if (!table.IsName() || !Peek(1).Is(".") || !Peek(2).IsName())
            throw SqlError(QStringLiteral("Bağlantı koşulu tablo.alan = tablo.alan olmalı"), table);
        if (!m_model.FindTable(table.text))
            throw SqlError(QStringLiteral("Bilinmeyen tablo: ") + table.text, table);
        Next();
        Next();
        return {m_model.FindTable(table.text)->Key(), Next().text};
    }

    // Looks an item up by expression or alias, the first match winning. One that is not selected
    // is added as a hidden column, as for ORDER BY KARTNO when only TUTAR is selected. Use the
    // reference before the next append.
    QueryColumn& ColumnFor(const QString& item)
    {
        const QString wanted = Simplified(item);
        for (QueryColumn& column : m_model.columns)
            if (Simplified(column.expression) == wanted || Simplified(column.alias) == wanted)
                return column;
        m_model.columns.append(QueryColumn{item, QString(), SortOrder::None, false, false});
        return m_model.columns.last();
    }

    // Only a reference: the statement has to outlive the parser.
    const QString& m_sql;
    QList<Token> m_tokens;
    qsizetype m_pos = 0;
    TQueryModel m_model;
};

}  // namespace

bool TQueryModel::SetSql(const QString& sql, QuerySyntaxError* error)
{
    try {
        TQueryModel parsed = Parser(sql).Parse();
        // A table found under the same key and name keeps its place and known fields. An alias now
        // given to another table starts with the parser's place and no fields.
        for (QueryTable& table : parsed.tables)
            if (const QueryTable* old = FindTable(table.Key()); old && old->name == table.name) {
                table.position = old->position;
                table.fields = old->fields;
            }
        *this = parsed;
        return true;
    } catch (const SqlError& e) {
        // A token from 27 to 29 gets position 30; the caller returns to its start with 30 - 2 - 1
        // = 27.
        if (error)
            *error = QuerySyntaxError{e.message, e.token.text, e.token.end + 1};
        return false;
    }
}

}  // namespace zd
