#pragma once

#include "platform/report/preparedreport.h"
#include "platform/report/reportdataset.h"
#include "platform/report/reportobjects.h"
#include "platform/report/reportvariables.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QDialog;

class QPrinter;
class QWidget;

namespace zd {

class Script;

// A report: named datasets, variables and pages of bands and objects; prepared into
// pages that are previewed, printed or written to PDF.
class TReport {
public:
    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // Empties the layout, the dataset list, the variables and the prepared pages.
    void Clear();

    // Datasets. Queries and tables made here belong to the report; a dataset added from
    // outside stays the caller's.
    ReportQuery* CreateQuery(const QString& name);
    ReportMemTable* CreateTable(const QString& name);
    void AddDataset(ReportDataset* dataset);
    void RemoveDataset(ReportDataset* dataset);
    // An own dataset out of the list with its ownership (the designer's undo keeps it);
    // nullptr for a dataset of the caller, which is only taken off the list.
    std::unique_ptr<ReportDataset> TakeDataset(ReportDataset* dataset);
    void InsertDataset(std::unique_ptr<ReportDataset> dataset, int index);
    const QList<ReportDataset*>& Datasets() const { return m_datasets; }
    // Datasets of the host every layout may use (the data module's queries); Clear keeps
    // them, and a report opens one only when a band or an expression uses it.
    void AddGlobalDataset(ReportDataset* dataset);
    const QList<ReportDataset*>& GlobalDatasets() const { return m_global; }
    ReportDataset* FindDataset(const QString& nameOrUserName) const; // own, then global; without regard to case
    ReportQuery* FindQuery(const QString& name) const;

    ReportVariables& Variables() { return m_variables; }
    const ReportVariables& Variables() const { return m_variables; }

    ReportPage* AddPage(const QString& name);
    const std::vector<std::unique_ptr<ReportPage>>& Pages() const { return m_pages; }
    // Objects and bands by name, without regard to case.
    ReportObject* FindObject(const QString& name) const;
    ReportMemo* FindMemo(const QString& name) const;
    ReportBand* FindBand(const QString& name) const;

    // The connection new queries run on (the data module's period connection).
    Connection* defaultConnection = nullptr;
    // The engine's modal windows (print dialog, preview) run through this, so the program's
    // dialog seam can answer them; exec() when unset.
    std::function<int(QDialog&)> runDialog;
    bool showOutline = false;
    // The page the datasets are laid out on in the designer; each dataset keeps its
    // place on it. A layout without one has an empty name.
    struct DataPage {
        QString name;
        double width = 0, height = 0;
    };
    DataPage dataPage;
    QString script;   // the layout's script text, kept for the script runtime
    // The program's routines, put into the layout's script each time it is made; Clear keeps it.
    std::function<void(Script&)> installScriptLibrary;
    QString fileName; // the layout file last loaded or saved

    // The layout file format (XML); see reportfile.cpp for its schema. Loading keeps what
    // it can of unknown content and notes what it skipped.
    bool LoadFromFile(const QString& path);
    // Written beside the target and renamed over it, so a failed save leaves the old file.
    bool SaveToFile(const QString& path);
    bool LoadFromXml(const QByteArray& xml);
    QByteArray SaveToXml() const;

    // Prepares the pages; false (with LastError) when a dataset or expression fails.
    bool Prepare();
    const PreparedReport& Prepared() const { return m_prepared; }
    QString LastError() const { return m_lastError; }
    // What loading and preparing skipped or could not honour; each note is also logged.
    const QStringList& Notes() const { return m_notes; }
    void AddNote(const QString& note);

    // Output of the prepared pages.
    bool ExportToPdf(const QString& path) const;
    void Print(QPrinter& printer) const;
    // "Varsayılan" or an empty name means the default printer; false when cancelled or
    // the printer is not installed.
    bool PrintTo(const QString& printerName, bool showDialog, QWidget* parent = nullptr) const;
    // The engine's own preview window, modal.
    void ShowPreview(bool outlineVisible, const QString& caption = QString(), QWidget* parent = nullptr);
    int RunModal(QDialog& dialog) const;

private:
    std::vector<std::unique_ptr<ReportDataset>> m_owned;
    QList<ReportDataset*> m_datasets;
    QList<ReportDataset*> m_global;
    ReportVariables m_variables;
    std::vector<std::unique_ptr<ReportPage>> m_pages;
    PreparedReport m_prepared;
    QString m_lastError;
    QStringList m_notes;
};

} // namespace zd
