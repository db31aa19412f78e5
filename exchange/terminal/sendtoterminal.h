#pragma once

#include "framework/commands/stdconst.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace zd {

class TBaseDataModule;
class TterminalDM;

// The steps of a send that show progress, in the order they run.
enum TSendStep {
    tsPrepareDataFile,
    tsAyarlar,
    tsBankalar,
    tsBayrakKod,
    tsFaturaDizayn,
    tsTahsilatDizayn,
    tsMusteri,
    tsStok,
    tsBirimlerEx,
    tsDepolar,
    tsHarcamaBilgi
};

// What the edition of the main window names: the data file, the program's folder on the
// device and the device's root folder ([Terminal] AnaDizin).
struct TTerminalEdition {
    TTerminalAppType appType = appFerunmak;
    QString dataFileName;
    QString folderName;
    QString root;
};

// Whom the file is for: the route (van sales) or the warehouse clerk.
struct TSendChoice {
    int bolgeID = -1;
    int personelID = 0;
    int depoID = 0;
};

// The edition the office main window names; without one the van-sales edition's names.
TTerminalEdition MainWindowEdition();
// "Terminal/<data file>" in the program folder.
QString RouteFilePath(const TTerminalEdition& edition);
// The data file on the device, beside the handheld program.
QString DeviceDataFile(const TTerminalEdition& edition);

// Writes the rows of one route into a file copied from the shared one. Office rows are read
// through the main data module; every value is bound.
class TRouteFileWriter {
public:
    TRouteFileWriter(TBaseDataModule& office, TterminalDM& target, TTerminalAppType appType, const TSendChoice& choice);

    // The salesman of the route (or the clerk) with his settings; raises when there is no
    // card or it names no warehouse. Sets the choice's salesman and warehouse.
    void ReadPlasiyer();
    void WriteAyarlar();
    void WriteBankalar();
    void WriteBayrakKod();
    void WriteFaturaDizayn();
    void WriteTahsilatDizayn();
    void WriteMusteri();
    void WriteStok();
    void WriteBirimlerEx();
    // Each live warehouse once, in place of those the shared file brought.
    void WriteDepolar();
    void WriteHarcamaBilgi();

    const TSendChoice& Choice() const { return m_choice; }

private:
    // Every row of the office select into the file's statement, as `row` maps it.
    void CopyRows(const QString& select, const QString& insert,
                  const std::function<QVariantList(const QVariantList&)>& row);
    // The office design rows into the file's table, by the columns both have.
    void CopyDesign(const QString& officeTable, const QString& table, const QStringList& skipped);

    TBaseDataModule& m_office;
    TterminalDM& m_target;
    TTerminalAppType m_appType;
    TSendChoice m_choice;
    QVariantMap m_plasiyer;
};

using TSendProgress = std::function<void(TSendStep step, bool done)>;

// Builds the route's file in "Terminal" under a temporary name and puts it in place of the
// earlier one only when every step, the indexes included, succeeded; on failure the earlier
// file stays and the error raises. A route without a salesman card, a salesman without a
// warehouse or a missing shared file is refused before anything is written. Returns the path.
QString PrepareRouteFile(TBaseDataModule& office, const TTerminalEdition& edition, const TSendChoice& choice,
                         const TSendProgress& progress = {});

// The send: the route's file, then its copy to the device, then the completion box. A failure
// before the copy shows why and copies nothing; a failed copy shows the copy's box. True when
// the device holds the new file.
bool SendToTerminal(TBaseDataModule& office, const TTerminalEdition& edition, const TSendChoice& choice,
                    const TSendProgress& progress = {});

}  // namespace zd
