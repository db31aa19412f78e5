/*
 * Holds a report's pages, datasets and prepared output, and takes them from loading through
 * preparation to PDF, printer or preview. Pages and the datasets made here are owned, while
 * datasets added from outside are only pointed to. Prepare runs the engine and fills m_prepared;
 * ExportToPdf and Print only draw that result, so it has to come first. Loading, saving and
 * preparing return false on failure and leave the reason in m_lastError.
 */
#include "platform/report/report.h"
#include "platform/db/dberror.h"
#include "platform/report/reportengine.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>

Q_LOGGING_CATEGORY(lcReport, "zd.report")

namespace zd {

TReport::TReport() = default;

TReport::~TReport() = default;

// Pointers handed out earlier for pages, bands, objects and owned datasets are invalid afterwards.
// Datasets from AddDataset are forgotten but not destroyed, and the global datasets stay
// registered.
void TReport::Clear()
{
    m_pages.clear();
    m_datasets.clear();
    m_owned.clear();
    m_variables.Clear();
    m_prepared.Clear();
    m_notes.clear();
    m_lastError.clear();
    script.clear();
    dataPage = {};
    fileName.clear();
    showOutline = false;
}

// The report owns the query; the returned pointer is valid until RemoveDataset or Clear, or until
// TakeDataset hands ownership to the caller.
ReportQuery* TReport::CreateQuery(const QString& name)
{
    auto query = std::make_unique<ReportQuery>(name);
    query->SetConnection(defaultConnection);
    ReportQuery* raw = query.get();
    m_owned.push_back(std::move(query));
    m_datasets.append(raw);
    return raw;
}

ReportMemTable* TReport::CreateTable(const QString& name)
{
    auto table = std::make_unique<ReportMemTable>(name);
    ReportMemTable* raw = table.get();
    m_owned.push_back(std::move(table));
    m_datasets.append(raw);
    return raw;
}

void TReport::AddDataset(ReportDataset* dataset)
{
    if (dataset && !m_datasets.contains(dataset))
        m_datasets.append(dataset);
}

// Destroys the dataset if the report owns it; one from AddDataset is just taken off the list.
// Global datasets are not touched.
void TReport::RemoveDataset(ReportDataset* dataset)
{
    m_datasets.removeAll(dataset);
    std::erase_if(m_owned, [&](const auto& owned) { return owned.get() == dataset; });
}

// Hands ownership to the caller. A dataset the report does not own is still taken off the list,
// but the result is null. InsertDataset can put a taken one back at its old position.
std::unique_ptr<ReportDataset> TReport::TakeDataset(ReportDataset* dataset)
{
    m_datasets.removeAll(dataset);
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it) {
        if (it->get() == dataset) {
            std::unique_ptr<ReportDataset> taken = std::move(*it);
            m_owned.erase(it);
            return taken;
        }
    }
    return nullptr;
}

// The dataset must not be null, since the lookups read every entry without a test. An index
// outside the list is moved to its nearest end.
void TReport::InsertDataset(std::unique_ptr<ReportDataset> dataset, int index)
{
    m_datasets.insert(std::clamp(index, 0, static_cast<int>(m_datasets.size())), dataset.get());
    m_owned.push_back(std::move(dataset));
}

void TReport::AddGlobalDataset(ReportDataset* dataset)
{
    if (dataset && !m_global.contains(dataset))
        m_global.append(dataset);
}

ReportDataset* TReport::FindDataset(const QString& nameOrUserName) const
{
    // The report's own datasets are searched fully before the global ones, and within each list
    // user names come before names. A report dataset whose name matches thus wins over a global
    // one whose user name matches.
    for (const QList<ReportDataset*>* list : {&m_datasets, &m_global}) {
        for (ReportDataset* ds : *list)
            if (ds->UserName().compare(nameOrUserName, Qt::CaseInsensitive) == 0)
                return ds;
        for (ReportDataset* ds : *list)
            if (ds->Name().compare(nameOrUserName, Qt::CaseInsensitive) == 0)
                return ds;
    }
    return nullptr;
}

// Looks only at names of the report's own datasets and stops at the first match; if that is not a
// query, the result is null.
ReportQuery* TReport::FindQuery(const QString& name) const
{
    for (ReportDataset* ds : m_datasets)
        if (ds->Name().compare(name, Qt::CaseInsensitive) == 0)
            return dynamic_cast<ReportQuery*>(ds);
    return nullptr;
}

// Pages are held by pointer, so the returned address stays valid when more pages are added.
ReportPage* TReport::AddPage(const QString& name)
{
    m_pages.push_back(std::make_unique<ReportPage>(name));
    return m_pages.back().get();
}

ReportObject* TReport::FindObject(const QString& name) const
{
    for (const auto& page : m_pages)
        for (const auto& band : page->bands)
            for (const auto& object : band->objects)
                if (object->name.compare(name, Qt::CaseInsensitive) == 0)
                    return object.get();
    return nullptr;
}

ReportMemo* TReport::FindMemo(const QString& name) const
{
    ReportObject* object = FindObject(name);
    return object && object->Kind() == ObjectKind::Memo ? static_cast<ReportMemo*>(object) : nullptr;
}

ReportBand* TReport::FindBand(const QString& name) const
{
    for (const auto& page : m_pages)
        for (const auto& band : page->bands)
            if (band->name.compare(name, Qt::CaseInsensitive) == 0)
                return band.get();
    return nullptr;
}

void TReport::AddNote(const QString& note)
{
    m_notes.append(note);
    qCWarning(lcReport).noquote() << note;
}

bool TReport::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Clear();
        // Set after Clear, which empties the last error.
        m_lastError = QStringLiteral("%1 açılamadı: %2").arg(path, file.errorString());
        AddNote(m_lastError);
        return false;
    }
    const bool ok = LoadFromXml(file.readAll());
    // The path is kept even when the contents could not be loaded.
    fileName = path;
    return ok;
}

bool TReport::SaveToFile(const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray xml = SaveToXml();
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
        m_lastError = QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString());
        return false;
    }
    fileName = path;
    return true;
}

bool TReport::Prepare()
{
    m_lastError.clear();
    try {
        ReportEngine engine(*this, m_prepared);
        engine.Run();
        return true;
    } catch (const ScriptError& e) {
        m_lastError = e.Message();
    } catch (const DbError& e) {
        m_lastError = e.Message();
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
    }
    // A failed run may have left some pages behind. Clearing them makes ExportToPdf and Print stop
    // at their test for empty pages rather than put out half a report.
    m_prepared.Clear();
    AddNote(QStringLiteral("Rapor hazırlanamadı: %1").arg(m_lastError));
    return false;
}

namespace {

QPageSize PageSizeOf(const PreparedPage& page)
{
    return QPageSize(QSizeF(page.width / kPixelsPerMm, page.height / kPixelsPerMm), QPageSize::Millimeter);
}

// Pages of any size go onto the device one by one, each filling the device's page.
void PaintPages(QPagedPaintDevice& device, const PreparedReport& prepared, QPainter& painter)
{
    for (size_t i = 0; i < prepared.pages.size(); ++i) {
        const PreparedPage& page = prepared.pages[i];
        // The device already has its first page once painting begins, sized by the caller. For
        // later pages the size has to be set before newPage, because it applies from the next page
        // on.
        if (i > 0) {
            device.setPageSize(PageSizeOf(page));
            device.newPage();
        }
        // Read again for each page, as the size may have changed. The height follows from the
        // page's own proportions: an 800 by 1200 page on a device 4000 wide is drawn 4000 by 6000,
        // scaled by 5 both ways.
        const QRect full = painter.viewport();
        PaintPreparedPage(painter, page, QRectF(0, 0, full.width(), full.width() * page.height / page.width));
    }
}

} // namespace

bool TReport::ExportToPdf(const QString& path) const
{
    if (m_prepared.pages.empty())
        return false;
    QPdfWriter writer(path);
    writer.setResolution(600);
    // Item positions count from the paper's corner, so the drawing area must cover the whole
    // sheet. All page settings are made before the painter begins.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(PageSizeOf(m_prepared.pages.front()));
    writer.setCreator(QStringLiteral("Zandrel"));
    writer.setTitle(QFileInfo(fileName).completeBaseName());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    PaintPages(writer, m_prepared, painter);
    return painter.end();
}

void TReport::Print(QPrinter& printer) const
{
    if (m_prepared.pages.empty())
        return;
    // Puts the origin at the corner of the paper instead of the printable area, to match the item
    // positions.
    printer.setFullPage(true);
    printer.setPageSize(PageSizeOf(m_prepared.pages.front()));
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    PaintPages(printer, m_prepared, painter);
    painter.end();
}

// runDialog, when set, takes the place of exec and must return a dialog result code, because
// PrintTo compares it with QDialog::Accepted.
int TReport::RunModal(QDialog& dialog) const
{
    return runDialog ? runDialog(dialog) : dialog.exec();
}

bool TReport::PrintTo(const QString& printerName, bool showDialog, QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    const QString name = printerName.trimmed();
    // An empty name or "Varsayılan" keeps the default printer that QPrinter starts with; another
    // name must belong to an existing printer.
    if (!name.isEmpty() && name.compare(QStringLiteral("Varsayılan"), Qt::CaseInsensitive) != 0) {
        if (QPrinterInfo::printerInfo(name).isNull())
            return false;
        printer.setPrinterName(name);
    }
    if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, static_cast<int>(m_prepared.pages.size()));
        if (RunModal(dialog) != QDialog::Accepted)
            return false;
    }
    Print(printer);
    return true;
}

// Blocks until the window is closed. The window lives on the stack and works on this report
// directly, so the report must outlast the call.
void TReport::ShowPreview(bool outlineVisible, const QString& caption, QWidget* parent)
{
    TReportPreviewWindow window(parent);
    window.setWindowTitle(caption.isEmpty() ? QStringLiteral("Önizleme") : caption);
    window.SetReport(this, outlineVisible);
    RunModal(window);
}

} // namespace zd
