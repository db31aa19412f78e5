#pragma once

#include "framework/forms/lineeditorbase.h"
#include "framework/operations/islemeditor.h"
#include "framework/operations/selectrecords.h"

#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QToolBar;

namespace zd {

class TBaseTable;
class TField;
class TcxGrid;

// The editor of every bank document: a header naming one bank account and lines whose
// amounts add up to the header's total. A descendant names its tables, its module, its
// line columns and checks, and what its save posts elsewhere. The base owns numbering, the
// total, the checks, the save in one transaction, cancelling, the audit row and layouts.
class TbankaHareketBaseFrm : public TlineEditorBase, public TIslemEditor {
    Q_OBJECT
public:
    explicit TbankaHareketBaseFrm(QWidget* parent = nullptr);

    void SetIslemModul(int modul) override { FModulID = modul; }
    void SetIslemBelge(int belgeId) override { FBelgeID = belgeId; }
    void SetIslemBanka(const TSelectBanka& banka) override { FBanka = banka; }

    void ShowLog() override;

    virtual void SaveLog();
    void NewDocument() override;
    void OpenDocument() override;
    virtual void DisableBaslikFields(TBaseTable& builder);
    virtual void DisableDetayFields(TBaseTable& builder);
    // Run inside the save's transaction: raising undoes the whole save.
    virtual void InsertDocument();
    virtual void UpdateDocument();
    void LoadDocument() override;
    int GetModulNo() override = 0;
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

    TSelectBanka FBanka;
    QString FTutarAlanAdi = QStringLiteral("TUTAR");

    QToolBar* bankaToolbar;

    QAction* cmdBankaKArti;
    QAction* cmdSatirekle;

    void cmdBankaKArtiExecute();
    void cmdSatirekleExecute();
    void cmdSatirSilExecute();
    void cmdSaveExecute();
    void cmdIptalExecute();
    void cmdBelgeIptalExecute();
    void OnAraclar(int tag);

protected:
    void FormShow() override;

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

private:
    void BuildActions();
    void BuildWindow();
    void BuildToolbar();
    void AddHeaderTableColumns() override;
    void ReopenLines(int recNo = 1);
    void ReloadAfterFailedSave();
    void EnableSave();
    // The builder of a stored table over the columns of the dataset.
    std::unique_ptr<TBaseTable> StoredBuilder(const QString& table, const TDataSet& columns, bool lines);
    void Run(const QString& sql);
    void SetYilAy();  // YIL and AY of the header's TARIH
};

}  // namespace zd
