#pragma once

#include <QStringList>

namespace zd {

class Connection;

// The rows every new period database starts with: the central cash box, the central and
// scrap warehouses, the eighteen foreign currencies (their KARTNO is what documents and
// rates refer to) and the nine carpet production operations, one statement each, in order.
QStringList PeriodSeedStatements();

// Writes them on conn, standing on the period database, in one transaction.
void WritePeriodSeedRows(Connection& conn);

}  // namespace zd
