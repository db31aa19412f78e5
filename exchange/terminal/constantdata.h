#pragma once

#include "framework/commands/stdconst.h"
#include "platform/db/connection.h"

#include <QString>
#include <functional>

namespace zd {

class TBaseDataModule;
class TterminalDM;

// The steps of the shared file's preparation, in the order they run.
enum TConstantDataStep { cdsCreate, cdsDepolar, cdsStok, cdsBirimlerEx, cdsCariKart };

// Fills the master-data tables of the shared handheld file from the period database. Each
// reader fetches its source once and writes it with one prepared statement run in batches
// (TBatchWriter).
class TConstantDataReader {
public:
    TConstantDataReader(TBaseDataModule& office, TterminalDM& target, TTerminalAppType appType);

    void ReadDepolar();
    void ReadStok();
    void ReadBirimlerEx();
    // Van sales list one row per route membership with that route's barcode; the other
    // editions every live account once with its own barcode.
    void ReadCariKart();

private:
    TBaseDataModule& m_office;
    TterminalDM& m_target;
    TTerminalAppType m_appType;
    QString m_currency;
};

// Stock rows into `table` of the file, priced in the main unit: `from` names the stock card S
// and its main unit B, `key` the card number sent as DBIND; `quantity`, when given, the loaded
// quantity written into Yukleme and Miktar.
void WriteStockRows(TBaseDataModule& office, Connection& target, const QString& table, const QString& key,
                    const QString& from, const SqlParams& params = {}, const QString& quantity = QString());

// Customers into `table` of the file. Van sales list one row per route membership with that
// route's barcode (only those of route `bolgeId` when it is 0 or more); the other editions
// every live account once with its own barcode. `withOzelKod` also writes the second special
// code into OzelKod, as the handheld's route list reads it.
void WriteCustomerRows(TBaseDataModule& office, Connection& target, TTerminalAppType appType, const QString& table,
                       int bolgeId = -1, bool withOzelKod = false);

// Builds a data file under a temporary name beside `target` (its folder made when missing) and
// renames it over the target only when every step succeeded; on failure the temporary file
// goes, the earlier target stays and the error raises. `make`, when given, puts the starting
// file at the temporary path (else the connection creates it, owner-only); `fill` writes
// through `dm`, opened on it, in one transaction.
void BuildDataFile(TterminalDM& dm, const QString& target, const std::function<void(const QString& building)>& make,
                   const std::function<void()>& fill);

// "Terminal/Constant.lum" in the program folder.
QString ConstantFilePath();

// Builds the shared file in "Terminal" (made when missing) under a temporary name and puts it
// in place of the earlier file only when every step succeeded; on failure the earlier file
// stays and the error raises. `progress` hears each step starting (false) and done (true).
void PrepareConstantFile(TBaseDataModule& office, TTerminalAppType appType,
                         const std::function<void(TConstantDataStep step, bool done)>& progress = {});

}  // namespace zd
