#pragma once

#include "framework/forms/miniform.h"
#include "framework/operations/islemeditor.h"
#include "framework/operations/selectrecords.h"
#include "masterdata/currency/kurlar.h"

#include <QString>
#include <stdexcept>

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zd {

class TField;
class TcxDBMemo;
class TcxEditorRow;
class TcxGrid;
class TcxVerticalGrid;

// A save step that failed and has shown its own box; the save is undone without another.
class TReportedSaveError : public std::runtime_error {
public:
    explicit TReportedSaveError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The editor of every document with a header and lines. The user edits copies of the
// stored rows in two work tables of this window (HARBASLIK, HARDETAY); a descendant names
// the stored tables and the module and writes the copies back. The base owns the show and
// save sequences, the lines' edit states, the document's account with its balance and
// rate, the number check, line deletion and the frame of actions and tabs.
class ThareketForm : public TminiForm, public TIslemEditor {
    Q_OBJECT
public:
    // EDITSTATUS of a line: loaded and unchanged, added here, loaded and changed, deleted.
    enum EditStatus { esLoaded = 0, esAdded = 1, esChanged = 2, esDeleted = 3 };

    explicit ThareketForm(QWidget* parent = nullptr);
    ~ThareketForm() override;

    void SetIslemModul(int modul) override { FModulID = modul; }
    void SetIslemCari(const TSelectCari& cari) override { FCariKart = cari; }
    void SetIslemBelge(int belgeId) override { FBelgeID = belgeId; }

    void ShowLog() override;
    void ReservedHook(QMenu* popupMenu, int index) override;
    void WMRestorePosition(int tag) override;

    virtual void DoDetayDataChange(TDataSet& sender, TField* field);
    virtual void SetupMainGrid();
    virtual void SetReadOnly();
    virtual void ReadOptions();
    virtual void DoBaslikDataChange(TDataSet& sender, TField* field);
    virtual void CreateTempTables();
    virtual void CreateBaslikTable();
    virtual void AddBaslikFields();
    virtual void CreateDetayTable();
    virtual void AddDetayFields();
    virtual void CreateExtraTables();
    virtual void DropTempTables();
    virtual void NewDocument();
    virtual void OpenDocument();
    virtual void AddLine() = 0;
    virtual void CalculateCurrencyAmounts();
    // Run inside the save's transaction: raising undoes the whole save.
    virtual void InsertDocument() = 0;
    virtual void UpdateDocument() = 0;
    virtual void LoadDocument() = 0;
    virtual void DoDeleteNewLine() = 0;
    virtual void DoDeleteStoredLine() = 0;
    virtual void RecalculateTotals() = 0;
    virtual void ReverseDocument() = 0;
    virtual void PostDocument() = 0;
    virtual void DisableBaslikFields(bool flag);
    virtual bool IsWithinRiskLimit();
    virtual bool SaveDocument();
    virtual double GetCariKuru(const TKurBilgisi& kur);
    virtual int GetModulNo() = 0;
    virtual bool IsUsedInClosing() = 0;
    virtual bool IsConverted();
    virtual bool ValidateDocument();
    virtual bool CanDeleteLine();
    virtual double GetExtraAmount(bool flag);
    virtual int GetIslemTipi();
    virtual bool CheckDocumentNumber();

    void UpdateCariDovizKuru();
    void UpdateBaslikKuru();
    void AddLineDetached();
    double DivideByCariKur(double amount, const TKurBilgisi& kur) const;
    double MultiplyByCariKur(double amount, const TKurBilgisi& kur) const;

    // The full names of this window's work tables, as the builder writes them.
    const QString& BaslikTableName() const { return FBaslikTable; }
    const QString& DetayTableName() const { return FDetayTable; }

    // Fields of the document editor, set by launchers and descendants.
    bool FRiskMsg = false;
    bool FSaved = false;
    QString FMainTableName;
    QString FDetayTableName;
    int FMiktarHane = 2;
    int FPBHane = 2;
    int FKurHane = 2;
    int FEskiCarKartNo = -1;
    int FIslemNo = 1;
    QString FCariFilter;
    double FCariDovizKuru = 1;
    TSelectCari FCariKart;
    int FModulID = -1;
    int FBelgeID = -1;

    TcxVerticalGrid* mainGrid;
    TcxVerticalGrid* detayGrid;
    QTabWidget* mainPage;
    TcxGrid* belgeGrid;
    TcxVerticalGrid* userFGrid;
    TcxGrid* userTableGrid;
    TcxGrid* ekliBelgeGrid;
    TcxDBMemo* belgeNotlar;
    QToolBar* HareketToolbar;

    TQuery* baslikQ;
    TQuery* detayQ;
    TQuery* tempQ;
    TQuery* userFieldQ;
    TQuery* userTableQ;
    TQuery* belgeQ;

    QAction* cmdKartDetay;
    QAction* cmdKartIstihbarat;
    QAction* cmdKartHesapOzet;
    QAction* cmdGorunumDuzenle;
    QAction* cmdGorunumSakla;
    QAction* cmdBelgeIptal;
    QAction* cmdIptal;
    QAction* cmdSave;
    QAction* cmdSatirEkle;
    QAction* cmdSatirSil;
    QAction* cmdPrint;
    QAction* cmdCariKartSec;
    QMenu* cariKartMenu;
    QMenu* toolsMenu;

    void OnGetCariKart();
    virtual void OnGetDoviz();
    void OnGetPersonel();
    void OnCariKart(int tag);
    void OnTools(int tag);
    void cmdCariKartSecExecute() { OnGetCariKart(); }
    void cmdIptalExecute();
    void cmdSaveExecute();
    void cmdPrintExecute();
    void cmdSatirEkleExecute() { AddLineDetached(); }
    virtual void cmdSatirSilExecute();

protected:
    // The account rate's floors: when the window shows, and when currency amounts are computed.
    static constexpr double kShowRateFloor = 0.0001;
    static constexpr double kAmountRateFloor = 0.01;

    void FormShow() override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

    void baslikDSDataChange(TDataSet& sender, TField* field);
    void detayDSDataChange(TDataSet& sender, TField* field);
    void baslikQAfterOpen(TDataSet& dataSet);
    void detayQBeforeOpen(TDataSet& dataSet);
    void detayQAfterOpen(TDataSet& dataSet);
    bool detayQBeforeInsert(TDataSet& dataSet);
    void detayQBeforePost(TDataSet& dataSet);
    void detayQAfterPost(TDataSet& dataSet);
    void userTableQNewRecord(TDataSet& dataSet);
    void belgeQNewRecord(TDataSet& dataSet);
    void WMFocusGrid();

    // The header's field, which must exist.
    TField& Baslik(const QString& name) const;
    // "Değişiklikleri Kaydet" (and the others given) enabled when visible.
    void EnableWhenVisible(QAction* action, bool enabled = true);
    // The lines query opened again on the work table, positioned on the row number.
    void ReopenLines(int recNo = 1);

private:
    void BuildWindow();
    void BuildActions();
    void BuildToolbar();
    void AddHeaderTableColumns();
    void AddDetailTableColumns();
    void OpenRecordPages();
    // Puts header and lines back as the work tables hold them after a failed save.
    void ReloadAfterFailedSave();
    void ReleaseReservation();
    bool AskCloseUnsaved();

    QString FBaslikTable;
    QString FDetayTable;
    bool FTablesCreated = false;
    bool FReserved = false;  // FIslemNo is this window's new-document reservation
    bool FCloseAsked = false;
    bool FShown = false;
    bool FDocumentOpen = false;  // the lines' data-change reaction is bound from then on
    bool FReadOnly = false;
    int FReservedModul = -1;
};

}  // namespace zd
