/*
 * Writes the rows of the two design tables out as SQL text and plays such a text back.
 * DesignTables fixes both what is exported and what ParseDesignBackup accepts, while
 * RestoreDesignBackup names the tables itself. The restore runs its strings exactly as given, so
 * pass it only a list for which ParseDesignBackup returned true.
 */
#include "framework/zdmain/designbackup.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QRegularExpression>

namespace zd {

const QStringList& DesignTables()
{
    static const QStringList tables = {QStringLiteral("TBLFATURAPRINTDIZAYN"), QStringLiteral("TBLTAHSILATDIZAYN")};
    return tables;
}

QString DesignBackupText(TBaseDataModule& dataModule, TBaseTable& builder)
{
    QStringList lines;
    for (const QString& table : DesignTables()) {
        TQuery query(&dataModule.conn());
        dataModule.openQuery(QStringLiteral("Select * from ") + table, &query);
        builder.SetTempTable(false);
        builder.SetTableName(table);
        builder.CopyFrom(query);
        for (query.First(); !query.Eof(); query.Next()) {
            builder.InsertSQL(query);
            lines << builder.Text() + u';';
        }
        query.Close();
    }
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

namespace {

bool IsDesignInsert(const QString& statement)
{
    static const QRegularExpression insert(
        QStringLiteral("^INSERT\\s+INTO\\s+(%1)\\s*\\(").arg(DesignTables().join(u'|')),
        QRegularExpression::CaseInsensitiveOption);
    return insert.match(statement).hasMatch();
}

}  // namespace

bool ParseDesignBackup(const QString& text, QStringList& statements)
{
    statements.clear();
    QStringList found;
    QString current;
    bool quoted = false;
    // A semicolon ends a statement only outside quotes: VALUES ('a;b'); yields one statement with
    // a;b kept inside it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (quoted) {
            current += c;
            if (c == u'\'')
                quoted = false;  // a doubled quote reopens at once
            continue;
        }
        if (c == u'\'') {
            quoted = true;
        } else if (c == u';') {
            found << current.trimmed();
            current.clear();
            continue;
        } else if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*') || c == u'"' || c == u'[' || c == u'`') {
            return false;  // comments and quoted names could hide what runs
        }
        current += c;
    }
    if (quoted)
        return false;
    found << current.trimmed();
    // The newline after the last semicolon trims to an empty string and is dropped here. An empty
    // text therefore gives an empty list and true.
    found.removeAll(QString());
    for (const QString& statement : found)
        if (!IsDesignInsert(statement))
            return false;
    // Reached only when each statement has passed, so a refused text leaves the caller an empty
    // list, not a partial one.
    statements = found;
    return true;
}

void RestoreDesignBackup(Connection& conn, const QStringList& statements)
{
    TransactionScope scope(conn);
    // The old rows go before the inserts, and an exception from a statement leaves before Commit.
    conn.Execute(QStringLiteral("DELETE FROM TBLTAHSILATDIZAYN"));
    conn.Execute(QStringLiteral("DELETE FROM TBLFATURAPRINTDIZAYN"));
    for (const QString& statement : statements)
        conn.Execute(statement);
    scope.Commit();
}

}  // namespace zd
