#pragma once

#include "documents/faturaforms.h"
#include "documents/registerdocuments.h"
#include "platform/text/clock.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/tradefixture.h"

#include <QStringList>

// The tables named, made on the connection as the schema defines them.
inline void CreateSchemaTables(zd::Connection& connection, const QStringList& tables)
{
    zd::TDbSchemaConnection conn(connection);
    zd::TSQLiteTables schema;
    zd::TSQLiteTable builder;
    for (const QString& table : tables)
        schema.CreateTable(conn, builder, table);
}

// The table renamed away while the scope lasts, so that every select of it fails.
class TableRenamedAway {
public:
    TableRenamedAway(zd::Connection& connection, const QString& table) : m_connection(connection), m_table(table)
    {
        m_connection.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_X").arg(m_table));
    }
    ~TableRenamedAway() { m_connection.Execute(QStringLiteral("ALTER TABLE %1_X RENAME TO %1").arg(m_table)); }

    TableRenamedAway(const TableRenamedAway&) = delete;
    TableRenamedAway& operator=(const TableRenamedAway&) = delete;

private:
    zd::Connection& m_connection;
    QString m_table;
};

// The trade fixture at 10:30 of its first day, with the tables of every document window and
// the document links, the document windows registered.
class DocumentTablesTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        TradeDataTest::SetUp();
        zd::Clock::SetFixed(QDateTime(Day1(), QTime(10, 30)));
        QStringList tables{QStringLiteral("TBLTABLELINK")};
        for (const zd::TFaturaFormKind& kind : zd::FaturaFormKinds())
            for (const QString& table : {zd::FaturaHeaderTable(kind.type), zd::FaturaLineTable(kind.type)})
                if (table != QLatin1String("TBLSATFATBASLIK") && table != QLatin1String("TBLSATFATHAREKET"))
                    tables << table;
        CreateSchemaTables(Conn(), tables);
        zd::RegisterDocumentForms();
    }
};
