#pragma once

#include <QString>
#include <QStringList>

namespace zd {

class Connection;
class TBaseTable;

// The opening balances of TBLDEVIR as the editors work on them: the work tables, their
// loading from the stored rows and the saves. Texts take the work table as statements name it.

// The account editor's work table columns (after the builder's auto-increment ID).
void DefineCariDevirTable(TBaseTable& d);
// Splits each stored balance into its debit or its credit side.
QString CariDevirLoadText(const TBaseTable& d, const QString& workTable);
QString CariDevirSelectText(const QString& workTable);
QStringList CariDevirSaveTexts(const QString& workTable);
// In one transaction: the account openings replaced by the work table's rows (those whose
// balances add up to 0 dropped) and every live account's balance recomputed.
void SaveCariDevir(Connection& conn, const TBaseTable& d, const QString& workTable);

void DefineStokDevirTable(TBaseTable& d);
// Every stored stock opening with its own unit; a row of a deleted card comes with an empty
// code and keeps its card.
QString StokDevirLoadText(const TBaseTable& d, const QString& workTable);
QString StokDevirSelectText(const QString& workTable);
QStringList StokDevirSaveTexts(const QString& workTable);
// In one transaction: the stock openings replaced by the work table's rows with a quantity
// and every card's counters recomputed.
void SaveStokDevir(Connection& conn, const TBaseTable& d, const QString& workTable);

// The bank (module 3) and cash box (module 35) openings, straight on TBLDEVIR.
inline constexpr int kBankaDevirModul = 3;
inline constexpr int kKasaDevirModul = 35;
QString BankaDevirSelectText();
QString KasaDevirSelectText();

}  // namespace zd
