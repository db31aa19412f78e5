#pragma once

#include "framework/commands/stdconst.h"

#include <QString>
#include <functional>

namespace zd {

class TBaseDataModule;
class TterminalDM;

// The steps of the shared file's preparation, in the order they run.
enum TConstantDataStep { cdsCreate, cdsDepolar, cdsStok, cdsBirimlerEx, cdsCariKart };

// Fills the master-data tables of the shared handheld file from the period database. Each
// reader fetches its source once and writes it with one prepared statement run in batches.
class TConstantDataReader {
public:
    static constexpr int BatchRows = 16384;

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

// "Terminal/Constant.lum" in the program folder.
QString ConstantFilePath();

// Builds the shared file in "Terminal" (made when missing) under a temporary name and puts it
// in place of the earlier file only when every step succeeded; on failure the earlier file
// stays and the error raises. `progress` hears each step starting (false) and done (true).
void PrepareConstantFile(TBaseDataModule& office, TTerminalAppType appType,
                         const std::function<void(TConstantDataStep step, bool done)>& progress = {});

}  // namespace zd
