#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace zd {

class Connection;
class TBaseTable;

// A day's warehouse transfers against their acceptances. Quantities are compared in base
// units (each line's quantity times its unit's factor) and the missing sender or receiver
// is filled per stock and warehouse pair, so a transfer in boxes and its acceptance in
// pieces meet on one row.

// The statements that fill the work table (already created and empty) for the day named
// by tarih (an SQL expression), and the select of the result.
QStringList GonderKabulFillSteps(const TBaseTable& d, const QString& table, const QString& tarih);
QString GonderKabulSelect(const TBaseTable& d, const QString& table);
// The whole analysis as the one SQL Server batch, with the day bound as :TARIH.
QString GonderKabulBatchText();
// The work table's columns.
void DefineHareketlerTable(TBaseTable& d);
// SQLite: fills the work table for the day; the result is then read by GonderKabulSelect.
void GonderKabulDoldur(Connection& conn, const TBaseTable& d, const QString& table, const QDate& tarih);

}  // namespace zd
