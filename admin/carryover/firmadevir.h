#pragma once

#include "admin/carryover/devirtexts.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zd {

class Connection;
class TBaseTable;

// What the main database knows of the target period.
struct TDevirHedef {
    bool known = false;
    QString firmaKodu;
    QString firmaAdi;
    QString donemAdi;
};

inline const QString kKendiUzerine = QStringLiteral("Firma Kendi Üzerine Devredilemez");

// Why the names may not be carried over (empty when they may): the same database or none
// chosen (kKendiUzerine), a name the database-name rule refuses, the main database as target.
QString DevirNameRefusal(const TDevirNames& names);

// On SQLite: the connection on an empty main database with the target, the source and the
// main database attached under their names, in that order, so that a statement naming a
// table without its database reaches the target's. The files must exist.
void OpenDevirConnection(Connection& conn, const TDevirNames& names);

// Carries the company of one period database over into another on a connection that
// reaches the three databases by name (SQL Server's master, or OpenDevirConnection): the
// plain tables with their IDs, the carpet master data re-linked by code, the open carpet
// orders, the opening balances from the source's closing position with the target's
// balances recomputed, and the period marker. One transaction: a failure leaves the target
// as it was, and a second run gives the same target.
class TFirmaDevir {
public:
    TFirmaDevir(Connection& conn, const TBaseTable& d, TDevirNames names);

    // Every progress text of a run, in order.
    static QStringList StepTexts();

    // The target's period row of the main database.
    TDevirHedef Hedef();
    // Why the run may not start (empty when it may): the target is no period database, or
    // its period name is no year.
    QString Refusal();
    // The question before the run, naming the target with its company and period.
    QString Question();

    // Raises DbError; Step() then names the step that failed.
    void Run();
    const QString& Step() const { return m_step; }

    std::function<void(const QString&)> OnStep;

private:
    bool OnServer() const;  // SQL Server's batches and session
    void SetStep(const QString& text);
    void Empty(const QString& table);
    void CopyPlain(const QString& table);
    void CopyLabels();
    void CopyOrders();
    void WriteOpenings();
    void Recompute();

    Connection& m_conn;
    const TBaseTable& m_d;
    TDevirNames m_names;
    QString m_step;
};

}  // namespace zd
