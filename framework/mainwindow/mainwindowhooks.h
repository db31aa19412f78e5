#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace zd {

class TReport;
class TBaseDataModule;

// The hosted lists whose current row a new document starts from.
enum class HostedListKind { Cari /* the account list or its summary */, Banka };

// What the main window hands to windows and services built by later parts of the
// framework. Each is filled by the part that builds it; an empty one does nothing.
struct MainWindowHooks {
    // Audit-log viewers: the log list of a module, and the log of one record, modally.
    std::function<void(int modul)> showModuleLog;
    std::function<void(int modul, int recordNo)> showRecordLog;
    // List forms: gives a window opened by ShowModule its module number when it is a
    // list window whose module number is still -1 (which also reads its rights).
    std::function<void(QWidget& form, int modul)> giveListModule;
    // Form root: gives a window opened by ShowModuleModal its module number.
    std::function<void(QWidget& form, int modul)> giveModule;
    // Report viewer: shows a report modally; the office program's data module takes it for
    // its in-window previews.
    std::function<void(TReport& report, const QString& caption)> showReportViewer;
    // List forms: the hosted list window reads its tables again (after a company change).
    std::function<void(QWidget& form)> refreshHostedList;
    // Report viewers: the window becomes the viewer of the data module's shared report
    // when it is one (true); detachSharedReport takes the report out of every viewer.
    std::function<bool(QWidget& window)> attachSharedReport;
    std::function<void()> detachSharedReport;
    // Master data: the product-catalogue data module on the data module's connection.
    std::function<std::unique_ptr<QObject>(TBaseDataModule& dataModule)> createProductDM;
    // Master data: a new shared SQL statement object, owned by the caller.
    std::function<std::unique_ptr<QObject>()> newSQLBase;
    // Commercial documents: the print dialog of a document by operation number.
    std::function<void(int islemNo, int recordId)> printBelge;
    // List windows: the ID of the hosted list's current row when the hosted window is a
    // list of that kind, else 0.
    std::function<int(QWidget& hosted, HostedListKind kind)> hostedListCurrentId;
    // Report scripting: a user command's template run as a script form; false when it did
    // not run (no such file, or no form description beside it).
    std::function<bool(const QString& fileName, int first, int second)> executeScriptForm;
    // Report scripting: the template run in the background.
    std::function<void(const QString& fileName)> executeTemplateInThread;
    // Report scripting: a main window's new data module gets the routine library's installer.
    std::function<void(TBaseDataModule& dataModule)> dataModuleMade;
};

MainWindowHooks& MainHooks();

// What the framework's parts set up when the program loads, before any window.
struct ProgramLoadHooks {
    // Report scripting: the routine library's single program-wide instance.
    std::function<void()> createRoutineLibrary;
    // Handheld exchange: binds the device file-transfer layer.
    std::function<void()> bindDeviceTransfer;
};

ProgramLoadHooks& LoadHooks();

// Replaces the toolkit's texts by their Turkish ones, fills MonthDays for this year and
// runs the load hooks that are filled. Run once, before the main window is created.
void SetUpProgramLoad();

}  // namespace zd
