#pragma once

#include "platform/db/connection.h"
#include "reports/outsideexport/mikrocolumns.h"
#include "reports/outsideexport/zdexportlist.h"

#include <QHash>
#include <map>
#include <QVariant>
#include <memory>
#include <vector>

namespace zd {

// The Mikro column layout and the connection to its database, from section [MIKRO] of the
// options. On SQL Server each batch is sent whole inside its own transaction. On SQLite the
// outside database is the file DATABASE + ".db" of the program folder, and each batch runs
// in its SQLite form: the same variables computed with bound statements and the same two
// INSERTs, so that the rows equal those the batch would write.
class TMicroExport : public TZDExport {
public:
    // Reads the options and connects; raises DbError when the outside database cannot be
    // reached or, on SQLite, names one of the program's own databases.
    explicit TMicroExport(TAppOptions* options);
    ~TMicroExport() override;

    QString FServer;
    QString FDatabase;
    QString FServerUser;
    QString FPassword;

    // The batch as SQL Server receives it: one transaction that any failing statement ends.
    static QString ServerScript(const QStringList& batch);

protected:
    bool ScriptRuns() const override { return !m_sqlite; }
    void ExecuteScript() override;
    void AddDepoHareketBaslik(const TExportRow& header) override;
    void AddDepoHareketDetay(const TExportRow& line) override;
    void AddFaturaBaslik(int kind, const TExportRow& header) override;
    void AddFaturaDetay(int kind, const TExportRow& line) override;

private:
    // What the SQLite form computes where the batch reads the outside tables.
    enum class Lookup { NextStokSira, SeriFromSira, NextCariSira, NextCariRecNo, NextStokInd, NextSatir, UnitPointer };
    struct Step {
        enum Kind { Assign, Compute, Insert } kind;
        QString var;    // upper case: T-SQL variable names ignore case here
        QVariant value;
        Lookup lookup = Lookup::NextSatir;
        QString table;
        const std::vector<OutsideColumn>* columns = nullptr;
    };

    void Set(const QString& var, const QString& tsql, const QVariant& value, const QString& separator = QStringLiteral(" = "));
    void Computed(const QString& line, const QString& var, Lookup lookup);
    void AddInsert(const QString& table, const std::vector<OutsideColumn>& columns);
    void AddLineStart(const QString& comment, const TExportRow& line);
    void AddUnitLookup();
    void RunSqlite();
    QVariant LookupValue(Lookup lookup, const QHash<QString, QVariant>& vars);
    // Compiled once per export on the outside connection.
    PreparedStatement& Statement(const QString& sql);
    PreparedStatement& InsertStatement(const QString& table, const std::vector<OutsideColumn>& columns);

    std::unique_ptr<Connection> m_connection;
    bool m_sqlite = false;
    QString m_readLock;
    std::vector<Step> m_steps;
    QHash<QString, QStringList> m_insertLines;
    // Declared after the connection, so they are finalized before it closes.
    std::map<QString, std::unique_ptr<PreparedStatement>> m_statements;
    QHash<QString, PreparedStatement*> m_inserts;  // by table
};

}  // namespace zd
