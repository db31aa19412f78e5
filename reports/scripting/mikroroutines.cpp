/*
 * Lets scripts run the export operations of TMicroExport, with one procedure for each operation
 * and a single Kartno text as its argument. The table pairs each declaration with an instance of
 * one function template, whose parameter is the member function to call, so a further operation of
 * the same signature needs only a table row.
 */
#include "framework/core/appservices.h"
#include "reports/outsideexport/microexport.h"
#include "reports/scripting/libraryroutines.h"

namespace zd {

namespace {

// Each routine makes its own export object on the period connection for one operation.
template <void (TZDExport::*Operation)(const QString&)>
ScriptValue ExportToMikro(LibraryCall& c)
{
    TMicroExport exporter(App().options);
    // The connection is handed over by address and has to be set before the operation runs on this
    // exporter.
    exporter.SetZDCOnnection(&ScriptConnection());
    (exporter.*Operation)(c.Text(0));
    return {};
}

constexpr LibraryRoutine kMikro[] = {
    {"procedure ExportDepoHareketToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportDepoHareket>},
    {"procedure ExportDepoKabulToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportDepoKabul>},
    {"procedure ExportSatisFaturasiToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportSatisFaturasi>},
    {"procedure ExportSatisIadeFaturasiToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportSatisIadeFaturasi>},
    {"procedure ExportSatisIrsaliyesiToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportSatisIrsaliyesi>},
    {"procedure ExportAlisFaturasiToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportAlisFaturasi>},
    {"procedure ExportAlisIadeFaturasiToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportAlisIadeFaturasi>},
    {"procedure ExportAlisIrsaliyesiToMikro(Kartno: String)", ExportToMikro<&TZDExport::ExportAlisIrsaliyesi>},
};

}  // namespace

std::span<const LibraryRoutine> MikroRoutines()
{
    return kMikro;
}

}  // namespace zd
