// The data module's helpers on its one shared report.
#include "framework/core/logfile.h"
#include "framework/data/basedatamod.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "platform/db/statementtext.h"
#include "platform/text/paths.h"

#include <QFileInfo>

namespace zd {

namespace {
// SpareQuery accepts 1 up to this number, and the queries are named zdQuery1 to zdQuery6 to match.
constexpr int kSpareQueries = 6;
}

// Must run before the other helpers here, which use m_report and the spare queries without
// checking that they exist.
void TBaseDataModule::CreateReportObjects()
{
    m_report = std::make_unique<TReport>();
    m_report->defaultConnection = m_conn.get();
    m_report->runDialog = [](QDialog& dialog) { return Presenter().RunDialog(dialog); };
    for (int i = 1; i <= kSpareQueries; ++i) {
        auto* query = new TQuery(m_conn.get(), this);
        query->setObjectName(QStringLiteral("zdQuery%1").arg(i));
        m_spareQueries.push_back(query);
        m_spareDatasets.push_back(std::make_unique<ReportDbDataset>(query->objectName(), query));
        // The report gets a plain pointer while m_spareDatasets keeps ownership. Growth of that
        // vector moves only the unique_ptrs, so pointers handed over earlier stay valid.
        m_report->AddGlobalDataset(m_spareDatasets.back().get());
    }
}

// The index counts from 1: SpareQuery(1) is zdQuery1. An index of 0 wraps to a huge size_t, so
// at() throws std::out_of_range, as it does for 7.
TQuery& TBaseDataModule::SpareQuery(int index)
{
    return *m_spareQueries.at(static_cast<size_t>(index - 1));
}

// Fills in the connection only when the report has none; one already set is kept.
void TBaseDataModule::ReportAfterConnect()
{
    if (!m_report->defaultConnection)
        m_report->defaultConnection = m_conn.get();
}

// A stored name may use "\" between folders; a bare name is looked for in the report
// folder, its case ignored, with ".fr3" when it has no extension.
bool TBaseDataModule::LoadReport(const QString& fileName)
{
    QString path = FromStoredPath(fileName.trimmed());
    if (!path.isEmpty()) {
        // Any suffix counts as an extension: "liste" becomes "liste.fr3", but "liste.v2" stays as
        // it is.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".fr3");
        // A path that still holds a "/" skips the folder search and is used as given.
        if (!path.contains(QLatin1Char('/'))) {
            const QString folder = FromStoredPath(sReportdir);
            path = FindFileIgnoringCase(folder.isEmpty() ? QStringLiteral(".") : folder, path);
        }
    }
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // a layout that does not load leaves an empty report and the result stays True
        if (!m_report->LoadFromFile(path))
            ProgramLog().Add(QStringLiteral("Rapor Yüklenemedi"), path + QStringLiteral(": ") + m_report->LastError());
        else
            for (const QString& note : m_report->Notes())
                ProgramLog().Add(QStringLiteral("Rapor"), path + QStringLiteral(": ") + note);
        // Runs after the load attempt, even when the layout failed to load.
        if (!FAdministration && InstallReportLibrary)
            InstallReportLibrary(*m_report);
        return true;
    }
    // Empties the shared report so that a failed lookup does not leave the previous layout in it.
    // A blank name also ends here, but without the message box.
    m_report->Clear();
    if (!fileName.trimmed().isEmpty() && !FAdministration)
        ShowErrorBox(QStringLiteral("Hatalı İşlem"), QStringLiteral("Rapor Dosyası Bulunamadı"));
    return false;
}

void TBaseDataModule::PreviewReport(bool outline, bool inWindow, const QString& caption)
{
    // The viewer receives the report without a Prepare call here, and outline has no effect on
    // this path.
    if (inWindow && ShowReportViewer) {
        ShowReportViewer(*m_report, caption);
        return;
    }
    // errors of preparing are the engine's notes (logged), not the user's
    if (m_report->Prepare())
        m_report->ShowPreview(outline, caption);
}

void TBaseDataModule::PreviewReportName(const QString& fileName, bool outline, bool inWindow)
{
    if (LoadReport(fileName))
        PreviewReport(outline, inWindow);
}

void TBaseDataModule::AddVariableToReport(const QString& name, const QVariant& value)
{
    m_report->Variables().Set(name, value);
}

// The value becomes a report variable in every case, even when the query is missing or does not
// know the parameter.
void TBaseDataModule::SetQueryParam(const QString& queryName, const QString& paramName, const QVariant& value)
{
    AddVariableToReport(paramName, value);
    ReportQuery* query = m_report->FindQuery(queryName);
    if (!query)
        return;
    // A parameter is known if the query already holds it or its SQL names it in any case, so
    // "kartno" in the text admits "KARTNO".
    bool known = query->FindParam(paramName) != nullptr;
    for (const QString& name : ParamNames(query->SqlText()))
        known = known || name.compare(paramName, Qt::CaseInsensitive) == 0;
    if (!known)
        return;
    ReportParam& param = query->Param(paramName);
    param.binding = ReportParam::Value;
    param.value = value;
}

// Call this before SetQueryParam when the new text introduces a parameter, because SetQueryParam
// leaves the query alone if the name is unknown to it. A missing query is ignored.
void TBaseDataModule::SetQuerySQL(const QString& queryName, const QString& text)
{
    if (ReportQuery* query = m_report->FindQuery(queryName))
        query->SetSql(text);
}

void TBaseDataModule::AddQuerySQL(const QString& queryName, const QString& text)
{
    if (ReportQuery* query = m_report->FindQuery(queryName))
        query->Sql().append(text);
}

void TBaseDataModule::SetViewCaption(const QString& viewName, const QString& text)
{
    if (ReportMemo* memo = m_report->FindMemo(viewName))
        memo->text = text;
}

} // namespace zd
