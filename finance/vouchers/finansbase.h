#pragma once

#include "documents/hareketform.h"
#include "framework/commands/stdconst.h"

class QLabel;

namespace zd {

class TcxEditorRow;

// The editor of every collection and payment voucher: one current account, a cash box and
// lines that are each one means of payment. Cheques, bonds and card payments carry a
// detail row in three more work tables of the window (CEKLER, SENETLER, VISALAR), keyed by
// the line's SIRANO. A voucher form sets the kind and the stored tables and supplies the
// kinds of line it offers and how its documents are written.
class TfinansBaseForm : public ThareketForm {
    Q_OBJECT
public:
    explicit TfinansBaseForm(QWidget* parent = nullptr);
    ~TfinansBaseForm() override;

    void AddBaslikFields() override;
    void AddDetayFields() override;
    void CreateExtraTables() override;
    void DropTempTables() override;
    void NewDocument() override;
    void OpenDocument() override;
    void AddLine() override;
    void CalculateCurrencyAmounts() override;
    int GetIslemTipi() override;

    // The currency picker of the current line, filtered on symbols beginning with the
    // typed text; one match is taken at once. False when nothing was chosen.
    virtual bool SelectLineCurrency(const QString& typed);
    // Offers the voucher's kinds of line and adds one of the chosen kind.
    virtual bool AddFinansLine() = 0;
    // "Belge Detayları": the document behind the current line.
    virtual void ShowLineDetail() = 0;
    // After a line is posted, its portfolio row takes the line's values.
    virtual void UpdateLineDocument() = 0;
    // Writes the voucher's portfolio documents and their states after the header.
    virtual void SaveLineDocuments() = 0;
    virtual void CalculateKindTotals() = 0;
    virtual void CalculateAverageDue() = 0;

    // The full names of the portfolio work tables.
    QString CeklerTableName() { return GetTempTableName(QStringLiteral("CEKLER")); }
    QString SenetlerTableName() { return GetTempTableName(QStringLiteral("SENETLER")); }
    QString VisalarTableName() { return GetTempTableName(QStringLiteral("VISALAR")); }

    int FLastPortfoyNo = 0;
    TFinansType FFinansType = ftChNone;
    int FLineCount = 1;

    TQuery* kasaQ;
    TcxEditorRow* kasaRow;
    TcxGrid* GridDBView;
    QWidget* statusPanel;
    QLabel* statusLabel;
    QLabel* wImage;
    QAction* cmdIncele;

    void cmdInceleExecute() { ShowLineDetail(); }

protected:
    void FormShow() override;
    void baslikDSDataChange(TDataSet& sender, TField* field);
    void baslikQAfterOpen(TDataSet& dataSet);
    void detayDSDataChange(TDataSet& sender, TField* field);
    void detayQAfterOpen(TDataSet& dataSet);
    void detayQAfterPost(TDataSet& dataSet);
    void pbKolPropertiesButtonClick();
    // Enter in "Para Birimi": a typed text other than the line's symbol picks the currency;
    // true swallows the key.
    bool GridDBViewEditKeyDown(int column, int key, const QString& text);

    TField& Line(const QString& name) const;

private:
    void BuildFinanceWindow();
    void ApplyLineRules();
    void UpdateLineAmounts(TField& field);
    void SetLineCurrency(const TSelectID& doviz);
    // An open "Para Birimi" editor shows the symbol now in the line.
    void RefreshCurrencyEditor();
    void BindLineHandlers();

    QStringList FExtraTables;
    bool FFinanceOpen = false;
};

}  // namespace zd
