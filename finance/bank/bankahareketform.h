#pragma once

#include "framework/forms/miniform.h"
#include "framework/operations/islemeditor.h"
#include "framework/operations/selectrecords.h"

#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;

namespace zd {

class TBaseTable;
class TField;
class TcxGrid;
class TcxVerticalGrid;

// The editor of every bank document: a header naming one bank account and lines whose
// amounts add up to the header's total. The user edits copies of the stored rows in two
// work tables of this window (HARBASLIK, HARDETAY); a descendant names its tables, its
// module, its line columns and checks, and what its save posts elsewhere. The base owns
// numbering, the lines' edit states, the total, the checks, the save in one transaction,
// cancelling, the audit row, user fields, the user table, attachments and layouts.
class TbankaHareketBaseFrm : public TminiForm, public TIslemEditor {
    Q_OBJECT
public:
    // EDITSTATUS of a line: loaded and unchanged, added here, loaded and changed, deleted.
    enum EditStatus { esLoaded = 0, esAdded = 1, esChanged = 2, esDeleted = 3 };

    explicit TbankaHareketBaseFrm(QWidget* parent = nullptr);
    ~TbankaHareketBaseFrm() override;

    void SetIslemModul(int modul) override { FModulID = modul; }
    void SetIslemBelge(int belgeId) override { FBelgeID = belgeId; }
    void SetIslemBanka(const TSelectBanka& banka) override { FBanka = banka; }

    void ShowLog() override;

    virtual void SaveLog();
    virtual void NewDocument();
    virtual void CreateTempTables();
    virtual void OpenDocument();
    virtual void CreateBaslikTable();
    virtual void AddBaslikFields();
    virtual void CreateDetayTable();
    virtual void AddDetayFields();
    virtual void CreateExtraTables();
    virtual void DropTempTables();
    virtual void DisableBaslikFields(TBaseTable& builder);
    virtual void DisableDetayFields(TBaseTable& builder);
    // Run inside the save's transaction: raising undoes the whole save.
    virtual void InsertDocument();
    virtual void UpdateDocument();
    virtual void LoadDocument();
    virtual int GetModulNo() = 0;
    // False keeps the current line from being posted, without a message; the focus goes
    // to the offending column.
    virtual bool ValidateLine();
    virtual bool ValidateDocument();
    virtual void InitNewLine();
    virtual void BeforeSaveDocument();
    virtual void AfterSaveDocument();
    virtual bool CanDeleteLine();

    void RecalculateTotal();
    void ChooseBanka();
    // The save; false when nothing was written (a check refused or a statement failed).
    bool SaveDocument();

    // The full names of this window's work tables, as the builder writes them.
    const QString& BaslikTableName() const { return FBaslikTable; }
    const QString& DetayTableName() const { return FDetayTable; }
    TField& Baslik(const QString& name) const;

    TSelectBanka FBanka;
    int FBelgeID = -1;
    int FIslemNo = -1;
    bool FSaved = false;
    QString FMainTableName;
    QString FDetayTableName;
    QString FTutarAlanAdi = QStringLiteral("TUTAR");
    int FModulID = -1;

    TcxVerticalGrid* mainGrid;
    QTabWidget* mainPage;
    TcxGrid* belgeGrid;
    TcxVerticalGrid* userFGrid;
    TcxGrid* userTableGrid;
    TcxGrid* ekliBelgeGrid;
    QToolBar* bankaToolbar;

    TQuery* baslikQ;
    TQuery* detayQ;
    TQuery* tempQ;
    TQuery* userFieldQ;
    TQuery* userTableQ;
    TQuery* belgeQ;

    QAction* cmdBankaKArti;
    QAction* cmdSatirekle;
    QAction* cmdSatirSil;
    QAction* cmdBelgeIptal;
    QAction* cmdIptal;
    QAction* cmdSave;
    QAction* cmdGorunumDuzenle;
    QAction* cmdGorunumSakla;
    QMenu* toolsMenu;

    void cmdBankaKArtiExecute();
    void cmdSatirekleExecute();
    void cmdSatirSilExecute();
    void cmdSaveExecute();
    void cmdIptalExecute();
    void cmdBelgeIptalExecute();
    void OnAraclar(int tag);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

    // The line grid's column of the field takes the focus on the current line.
    void FocusLineColumn(const QString& fieldName);
    // Copies the stored header, then the lines with the kind's columns and EDITSTATUS 0.
    void LoadHeader();
    void LoadLines(const QStringList& columns);
    // "Kasa Adı" / "Kasa Açıklaması" style: the key column twice over one lookup list,
    // then "Açıklama" and "Tutar".
    void AddLineColumns(const QString& keyField, TDataSet* lookup, const QString& lookupKey,
                        const QStringList& lookupFields, const QStringList& captions);
    // A lookup list of the lines on this window's connection, opened.
    void OpenLookup(TQuery* lookup, const QString& sql);
    // A line needs its key column and an amount that is present and not 0; else the focus
    // goes to the missing one.
    bool CheckLine(const QString& keyField);
    // Layouts are kept per module caption.
    QString GetLayoutName() const override;

    void baslikDSDataChange(TDataSet& sender, TField* field);
    virtual void detayDSDataChange(TDataSet& sender, TField* field);
    void detayQNewRecord(TDataSet& dataSet);
    void detayQBeforePost(TDataSet& dataSet);
    void userTableQNewRecord(TDataSet& dataSet);
    void belgeQNewRecord(TDataSet& dataSet);

private:
    void BuildActions();
    void BuildWindow();
    void BuildToolbar();
    void OpenRecordPages();
    void ReopenLines(int recNo = 1);
    void ReloadAfterFailedSave();
    void ReleaseReservation();
    bool AskCloseUnsaved();
    void EnableSave();
    // The builder of a stored table over the columns of the dataset.
    std::unique_ptr<TBaseTable> StoredBuilder(const QString& table, const TDataSet& columns, bool lines);
    void Run(const QString& sql);
    void SetYilAy();  // YIL and AY of the header's TARIH

    QString FBaslikTable;
    QString FDetayTable;
    bool FTablesCreated = false;
    bool FReserved = false;  // FIslemNo is this window's new-document reservation
    bool FCloseAsked = false;
    bool FShown = false;
    bool FDocumentOpen = false;
    int FReservedModul = -1;
};

}  // namespace zd
