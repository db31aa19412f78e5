#pragma once

#include "framework/forms/lineeditorbase.h"
#include "framework/operations/islemeditor.h"
#include "framework/operations/selectrecords.h"
#include "masterdata/currency/kurlar.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QAction;
class QMenu;
class QToolBar;

namespace zd {

class TField;
class TcxDBMemo;
class TcxVerticalGrid;

// A save step that failed and has shown its own box; the save is undone without another.
class TReportedSaveError : public std::runtime_error {
public:
    explicit TReportedSaveError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The editor of every document with a header and lines; a descendant names the stored
// tables and the module and writes the work tables' copies back. The base owns the show and
// save sequences, the lines' edit states, the document's account with its balance and
// rate, the number check, line deletion and the document's actions and notes.
class ThareketForm : public TlineEditorBase, public TIslemEditor {
    Q_OBJECT
public:
    explicit ThareketForm(QWidget* parent = nullptr);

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
    void AddBaslikFields() override;
    void NewDocument() override;
    void OpenDocument() override;
    virtual void AddLine() = 0;
    virtual void CalculateCurrencyAmounts();
    // Run inside the save's transaction: raising undoes the whole save.
    virtual void InsertDocument() = 0;
    virtual void UpdateDocument() = 0;
    void LoadDocument() override = 0;
    virtual void DoDeleteNewLine() = 0;
    virtual void DoDeleteStoredLine() = 0;
    virtual void RecalculateTotals() = 0;
    virtual void ReverseDocument() = 0;
    virtual void PostDocument() = 0;
    virtual void DisableBaslikFields(bool flag);
    virtual bool IsWithinRiskLimit();
    virtual bool SaveDocument();
    virtual double GetCariKuru(const TKurBilgisi& kur);
    int GetModulNo() override = 0;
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

    // Fields of the document editor, set by launchers and descendants.
    bool FRiskMsg = false;
    int FMiktarHane = 2;
    int FPBHane = 2;
    int FKurHane = 2;
    int FEskiCarKartNo = -1;
    QString FCariFilter;
    double FCariDovizKuru = 1;
    TSelectCari FCariKart;

    TcxVerticalGrid* detayGrid;
    TcxDBMemo* belgeNotlar;
    QToolBar* HareketToolbar;

    QAction* cmdKartDetay;
    QAction* cmdKartIstihbarat;
    QAction* cmdKartHesapOzet;
    QAction* cmdSatirEkle;
    QAction* cmdPrint;
    QAction* cmdCariKartSec;
    QMenu* cariKartMenu;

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

    void baslikDSDataChange(TDataSet& sender, TField* field);
    void detayDSDataChange(TDataSet& sender, TField* field);
    void baslikQAfterOpen(TDataSet& dataSet);
    void detayQBeforeOpen(TDataSet& dataSet);
    void detayQAfterOpen(TDataSet& dataSet);
    bool detayQBeforeInsert(TDataSet& dataSet);
    void detayQBeforePost(TDataSet& dataSet);
    void detayQAfterPost(TDataSet& dataSet);
    void WMFocusGrid();

    // "Değişiklikleri Kaydet" (and the others given) enabled when visible.
    void EnableWhenVisible(QAction* action, bool enabled = true);
    // The lines query opened again on the work table, positioned on the row number.
    void ReopenLines(int recNo = 1);
    // A card picked into the header's two columns (its number and name); save and cancel
    // enabled. Nothing on a closed or read-only document.
    bool PickIntoHeader(const std::function<bool(TSelectID&)>& pick, const char* idField, const char* nameField);

private:
    void BuildWindow();
    void BuildActions();
    void BuildToolbar();
    void AddHeaderTableColumns() override;
    void AddDetailTableColumns() override;
    // Puts header and lines back as the work tables hold them after a failed save.
    void ReloadAfterFailedSave();

    bool FReadOnly = false;
};

}  // namespace zd
