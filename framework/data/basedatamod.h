#pragma once

#include "framework/core/servertype.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace zd {

// The program's gateway to the period database: one connection, a shared query and the
// helpers every window uses. Failures of statements are rolled back, dumped to
// "HATALI.SQL", logged and shown; inside a transaction scope they raise to the scope instead.
class TBaseDataModule : public QObject {
    Q_OBJECT
public:
    explicit TBaseDataModule(QObject* parent = nullptr);
    ~TBaseDataModule() override;

    Connection& conn() { return *m_conn; }
    TQuery& tempQuery() { return *m_tempQuery; }

    sserverType ServerType() const { return DoGetServerType(); }
    QString sReportdir;  // report layouts, with a trailing "/"
    // While set, a query opened on SQL Server is preceded by "Set DateFormat DMY".
    bool InsertDateFormat() const { return FInsertDateFormat; }
    void SetInsertDateFormat(bool value) { FInsertDateFormat = value; }

    virtual sserverType DoGetServerType() const { return FServerType; }
    virtual void SetupTrace();
    virtual int ReadModulRight(int modul);
    // Opens the select into the query (tempQuery when none); raises after reporting.
    virtual void openQuery(const QString& sql, TQuery* query = nullptr);
    // Runs or opens one text (a batch too). Outside a transaction scope a failure is rolled
    // back, dumped, logged and shown; an opened query then raises, an executed statement
    // answers false. Inside a scope every failure is dumped and raises to the scope.
    virtual bool ExecQuery(const QString& sql, bool open = false, TQuery* query = nullptr);
    virtual void ReadAndFill(const QString& table, const QString& field, const QString& objectField,
                             bool addObjects, bool clear, const QString& condition, QStringList& list,
                             QVariantList* objects = nullptr);
    // Adds each value of the field once (Turkish case ignored); with objects, the object
    // field's value of the same row goes to objects at the same position.
    virtual void ReadAndFillDataSet(TDataSet& dataSet, const QString& field, const QString& objectField,
                                    bool addObjects, bool clear, QStringList& list, QVariantList* objects = nullptr);
    virtual void SaveLog(int modul, int recordNo, int operation);

    // The first field of the first row, or the empty value of the first column's type:
    // 0 for numbers (every integer width) and dates, false for booleans, '' otherwise.
    QVariant GetDBValue(const QString& sql, TQuery* query = nullptr);
    void closeQ(TQuery* query);
    void querySQL(TQuery* query, const QString& text);
    TQuery* CreateQ();  // owned by the data module; the caller may delete it
    void PostDataset(TDataSet* dataSet);
    void EditDataset(TDataSet* dataSet);
    void CommitToDB();
    void AssignFloatFieldFormat(TDataSet* dataSet, const QString& format);
    bool ReadTableNames(QStringList& list);
    bool TableExists(const QString& name);

    static QString FailedSqlFileName();  // "HATALI.SQL" in the program folder

    // Report helpers on the one shared report (datamodulereports.cpp).
    TReport& report() { return *m_report; }
    TQuery& SpareQuery(int index);  // 1 to 6, each a report dataset "zdQuery" + index
    // The administration program's copy: no routine library, no message for a missing layout.
    bool FAdministration = false;
    // Installed by the script runtime: puts the routine library into a loaded layout.
    std::function<void(TReport&)> InstallReportLibrary;
    // Installed by the report viewer window: shows the report in the program's viewer.
    std::function<void(TReport&, const QString& caption)> ShowReportViewer;
    bool LoadReport(const QString& fileName);
    void PreviewReport(bool outline, bool inWindow, const QString& caption = QString());
    void PreviewReportName(const QString& fileName, bool outline, bool inWindow);
    void AddVariableToReport(const QString& name, const QVariant& value);
    void SetQueryParam(const QString& queryName, const QString& paramName, const QVariant& value);
    void SetQuerySQL(const QString& queryName, const QString& text);
    void AddQuerySQL(const QString& queryName, const QString& text);
    void SetViewCaption(const QString& viewName, const QString& text);

protected:
    virtual void connAfterConnect();
    void ReportAfterConnect();
    virtual void connError(const DbError& error);
    void RunDateFormat();  // "Set DateFormat DMY" on SQL Server

    sserverType FServerType = ssNone;
    bool FInsertDateFormat = true;

private:
    void CreateReportObjects();

    std::unique_ptr<Connection> m_conn;
    TQuery* m_tempQuery;
    std::unique_ptr<TReport> m_report;
    std::vector<TQuery*> m_spareQueries;
    std::vector<std::unique_ptr<ReportDbDataset>> m_spareDatasets;
};

}  // namespace zd
