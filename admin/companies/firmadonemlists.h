#pragma once

#include "platform/db/query.h"

#include <QString>
#include <functional>

namespace zd {

class Connection;
class TDataMod;

// The companies of the main database and the periods of the selected one, both live rows
// posted at once. A new period needs a company and gets its ID; a period is posted only with
// a name and a database name the database-name rule takes (else the error box, and the row
// stays in edit).
class TFirmaDonemLists {
public:
    TFirmaDonemLists();

    TQuery firmaQ;
    TQuery donemQ;

    // Both queries closed, put on the connection and opened.
    void Open(Connection& conn);
    void Close();
    // The company query is open and holds a row.
    bool HasFirma() const;
    // A period of the company is selected.
    bool HasDonem() const;
    int FirmaId() const;
    QString DatabaseAdi() const;

    // Runs the tool with the data module's connection in the selected period's database and
    // moves it back; then the lists are opened again on the company selected before, also
    // when the tool raises (the error then goes on). Without a period, or with a database
    // name the rule refuses, raises DbError before the connection moves.
    void RunInPeriod(TDataMod& dataMod, const std::function<void()>& tool);

    // After the periods are read again or move (the buttons follow it).
    std::function<void()> onDonemChanged;

private:
    void OpenDonemler();
    void ReopenOn(int firmaId);
    void CheckDonem(TDataSet& donem);
};

}  // namespace zd
