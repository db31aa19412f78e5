/*
 * Lets scripts drive the shared report: load a layout, set variables, queries and captions, then
 * preview or design it. Each routine wraps its work in a lambda and gives it to OnReport, which
 * fetches the data module and runs the lambda on the window thread. The report lives in the data
 * module and not in the call, so what one routine sets is there for the next.
 */
#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "platform/script/scriptwindowthread.h"
#include "reports/scripting/libraryroutines.h"

namespace zd {

namespace {

// The shared report and its windows belong to the window thread.
template <class Work>
void OnReport(LibraryCall& c, const Work& work)
{
    // The module is fetched on the calling thread, before the switch, and the work gets a
    // reference, so it has no null case to handle.
    TBaseDataModule& dm = RequireDataMod(c);
    RunOnWindowThread([&] { work(dm); });
}

ScriptValue LoadReport(LibraryCall& c)
{
    // Written by the lambda on the window thread and read here afterwards, which relies on
    // OnReport returning only when the work is done.
    bool loaded = false;
    OnReport(c, [&](TBaseDataModule& dm) { loaded = dm.LoadReport(c.Text(0)); });
    return ScriptValue(loaded);
}

ScriptValue ShowReport(LibraryCall& c)
{
    // The outline flag is read at the moment of the preview, so a script has to call
    // SetRaporOutLine before ShowReport for it to count.
    OnReport(c, [](TBaseDataModule& dm) { dm.PreviewReport(dm.report().showOutline, true, QString()); });
    return {};
}

ScriptValue DesignReport(LibraryCall& c)
{
    OnReport(c, [](TBaseDataModule& dm) {
        // With no designer in the hook, the call does nothing.
        if (FormHooks().designReport)
            FormHooks().designReport(dm.report());
    });
    return {};
}

ScriptValue AddReportVariable(LibraryCall& c)
{
    OnReport(c, [&](TBaseDataModule& dm) { dm.AddVariableToReport(c.Text(0), c[1].ToVariant()); });
    return {};
}

ScriptValue SetQueryParam(LibraryCall& c)
{
    OnReport(c, [&](TBaseDataModule& dm) { dm.SetQueryParam(c.Text(0), c.Text(1), c[2].ToVariant()); });
    return {};
}

ScriptValue SetQuerySQL(LibraryCall& c)
{
    OnReport(c, [&](TBaseDataModule& dm) { dm.SetQuerySQL(c.Text(0), c.Text(1)); });
    return {};
}

ScriptValue AddQueryToSQL(LibraryCall& c)
{
    OnReport(c, [&](TBaseDataModule& dm) { dm.AddQuerySQL(c.Text(0), c.Text(1)); });
    return {};
}

ScriptValue SetViewCaption(LibraryCall& c)
{
    OnReport(c, [&](TBaseDataModule& dm) { dm.SetViewCaption(c.Text(0), c.Text(1)); });
    return {};
}

ScriptValue SetRaporOutLine(LibraryCall& c)
{
    OnReport(c, [&](TBaseDataModule& dm) { dm.report().showOutline = c[0].ToBool(); });
    return {};
}

constexpr LibraryRoutine kReport[] = {
    {"function LoadReport(FN: String): Boolean", LoadReport},
    {"procedure ShowReport", ShowReport},
    {"procedure DesignReport", DesignReport},
    {"procedure AddReportVariable(Name: String; Value: Variant)", AddReportVariable},
    {"procedure SetQueryParam(qName, paramName: String; paramValue: Variant)", SetQueryParam},
    {"procedure SetQuerySQL(qName, SQL: String)", SetQuerySQL},
    {"procedure AddQueryToSQL(qName, SQL: String)", AddQueryToSQL},
    {"procedure SetViewCaption(vName, Cpt: String)", SetViewCaption},
    {"procedure SetRaporOutLine(B: Boolean)", SetRaporOutLine},
};

}  // namespace

std::span<const LibraryRoutine> ReportRoutines()
{
    return kReport;
}

}  // namespace zd
