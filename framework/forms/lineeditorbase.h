#pragma once

#include "framework/forms/editorparts.h"
#include "framework/forms/miniform.h"
#include "framework/records/numbering.h"

#include <QList>
#include <QString>
#include <exception>
#include <initializer_list>

class QAction;
class QHBoxLayout;
class QMenu;
class QTabWidget;
class QToolBar;

namespace zd {

class TField;
class TcxEditorRow;
class TcxGrid;
class TcxVerticalGrid;

// The frame of the editors of a header with lines (the documents and the bank movements). The
// user edits copies of the stored rows in two work tables of this window (HARBASLIK, HARDETAY);
// a descendant names the stored tables, fills and writes back the copies. The base owns the
// queries over them, the header grid and the pages (lines, user fields, user table,
// attachments), the actions both kinds have, a new document's number reservation and the
// question before an unsaved editor closes.
class TlineEditorBase : public TminiForm {
    Q_OBJECT
public:
    // EDITSTATUS of a line: loaded and unchanged, added here, loaded and changed, deleted.
    enum EditStatus { esLoaded = 0, esAdded = 1, esChanged = 2, esDeleted = 3 };

    explicit TlineEditorBase(QWidget* parent = nullptr);
    ~TlineEditorBase() override;

    virtual void CreateTempTables();
    virtual void CreateBaslikTable();
    virtual void AddBaslikFields();
    virtual void CreateDetayTable();
    virtual void AddDetayFields();
    virtual void CreateExtraTables();
    virtual void DropTempTables();
    virtual void NewDocument() = 0;
    virtual void LoadDocument() = 0;
    virtual void OpenDocument() = 0;
    virtual int GetModulNo() = 0;

    // The full names of this window's work tables, as the builder writes them.
    const QString& BaslikTableName() const { return FBaslikTable; }
    const QString& DetayTableName() const { return FDetayTable; }
    // The header's field, which must exist.
    TField& Baslik(const QString& name) const;

    int FBelgeID = -1;
    int FIslemNo = -1;
    bool FSaved = false;
    QString FMainTableName;
    QString FDetayTableName;
    int FModulID = -1;

    TcxVerticalGrid* mainGrid = nullptr;
    QTabWidget* mainPage = nullptr;
    TcxGrid* belgeGrid = nullptr;
    TcxVerticalGrid* userFGrid = nullptr;
    TcxGrid* userTableGrid = nullptr;
    TcxGrid* ekliBelgeGrid = nullptr;

    TQuery* baslikQ;
    TQuery* detayQ;
    TQuery* tempQ;
    TQuery* userFieldQ;
    TQuery* userTableQ;
    TQuery* belgeQ;

    QAction* cmdSatirSil;
    QAction* cmdBelgeIptal;
    QAction* cmdIptal;
    QAction* cmdSave;
    QAction* cmdGorunumDuzenle;
    QAction* cmdGorunumSakla;
    QMenu* toolsMenu;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

    // The toolbar over a row whose left is the header grid of that width with the rows; the
    // descendant puts its pages into the row.
    QHBoxLayout* BuildFrame(QToolBar* toolbar, int headerWidth,
                            std::initializer_list<const QList<HeaderRowDef>*> rows);
    // The pages of lines, user fields, user table and attachments (under that caption).
    void BuildPages(const QString& attachmentsCaption);
    TcxEditorRow* HeaderRow(const char* field) const;
    // The lines grid's column customisation, and its layout stored under the window's key.
    void EditLinesLayout();
    void StoreLinesLayout();

    // True on the first show only; a later show runs the inherited one alone.
    bool FirstShow();
    // The report and template menus over header (master) and lines (detail), the inherited
    // show, the first page.
    void ShowWithMenus();
    // The work tables made and filled, a new document numbered or a stored one copied, then
    // opened; raises on a failure.
    void LoadWorkTables();
    // A load that failed, shown unless the failing statement showed it already.
    static void ShowLoadError(const std::exception& error);
    // Right after the load nothing is changed: save disabled, cancel too when offered.
    void ClearChanged();
    // Fills the pages of user fields, user table and attachments of the document.
    void OpenRecordPages();

    // A new document's number reserved for this window into FIslemNo; released again unless
    // saved.
    TNewDocumentNumber ReserveNewNumber(int modul);
    void ReleaseReservation();
    void OpenHeader();
    // The lines query opened again on the work table without the deleted lines, positioned on
    // the row number.
    void OpenLines(const QString& orderColumn, const QString& floatFormat, int recNo);
    // "Yaptığınız değişiklikler kaydedilmeyecek" asked when there is something to save; true
    // when the editor may be left.
    bool ConfirmCancel() const;
    void ShowDocumentLog(int modul, int kartNo);

    void userTableQNewRecord(TDataSet& dataSet);
    void belgeQNewRecord(TDataSet& dataSet);

    QString FBaslikTable;
    QString FDetayTable;
    bool FCloseAsked = false;
    bool FDocumentOpen = false;  // the lines' data-change reaction is bound from then on

private:
    QString DefineWorkTable(const QString& name, const QString& storedTable);
    // The kind's display columns of the work tables, after INDEXID.
    virtual void AddHeaderTableColumns() = 0;
    virtual void AddDetailTableColumns() {}
    bool AskCloseUnsaved();

    bool FTablesCreated = false;
    bool FReserved = false;  // FIslemNo is this window's new-document reservation
    bool FShown = false;
    int FReservedModul = -1;
};

}  // namespace zd
