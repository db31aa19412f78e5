#pragma once

#include "documents/hareketform.h"
#include "framework/commands/stdconst.h"
#include "framework/operations/selectrecords.h"

#include <functional>

class QLabel;

namespace zd {

class TcxEditorRow;
class TPortfoyDurumlari;
enum class TDurumIzi;
struct TSiraliEvrak;

// A failed save step's statement beside the program, for the owner only, and the step's
// text for the save's error box.
[[noreturn]] void FailStep(const QString& dumpFile, const QString& statement, const QString& text,
                           const std::exception& error);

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
    virtual void ShowLineDetail();
    // After a line is posted, its portfolio row takes the line's values.
    virtual void UpdateLineDocument();
    // Writes the voucher's portfolio documents and their states after the header; inside
    // the save's transaction, so raising undoes the whole save.
    virtual void SaveLineDocuments() = 0;
    // The stored documents of a loaded voucher into the portfolio work tables (EDITSTATUS 0,
    // EVRAKID the stored ID): a collection voucher's own documents by BASLIKID; any other
    // voucher's received ones by its lines' EVRAKID, and its own ones by BASLIKID on the
    // payment voucher and by its lines' EVRAKID elsewhere.
    virtual void LoadChequeRows();
    virtual void LoadBondRows();
    virtual void LoadCardRows();
    // A portfolio work table into its stored table by EDITSTATUS: insert, update by EVRAKID
    // (STATUS kept: states move only through the plan), delete by EVRAKID, or nothing. An
    // edited or deleted document must still be in portfolio, else the save is refused.
    void WriteDocumentTable(const QString& storedTable, const QString& tempTable);
    // Received (1, 9, 2, 10) documents of the lines removed in this window, or of those
    // added, to the state with the collection lines that brought them in; issued ones (4, 5,
    // and the endorsed 9, 1, 10, 2) with the payment lines that gave them away. Each is
    // expected in the state this voucher gave it (removed) or its picker offered (added).
    void SetReceivedStatus(TPortfoyDurumlari& plan, bool removed, int status);
    void SetIssuedStatus(TPortfoyDurumlari& plan, bool removed, int status);
    // Checks and moves the plan's documents; a refusal is shown and undoes the save.
    void ApplyStates(const TPortfoyDurumlari& plan);
    // A voucher form's kind: module, stored tables, account filter and caption.
    void BindKind(TFinansType kind, const QString& caption, const char* cariFilter);
    // The payment kind chooser of the list; the adder of the chosen position runs. False
    // when cancelled.
    bool ChooseLine(int evrakTipi, const QList<std::function<void()>>& adders);
    // NAKITTOPLAMI, CEKTOPLAMI, SENETTOPLAMI and VISATOPLAMI in the header currency.
    virtual void CalculateKindTotals();
    // ORTALAMAGUN, ORTALAMAVADE and the header totals from the lines' local amounts.
    virtual void CalculateAverageDue();

    void DoDeleteNewLine() override;
    void DoDeleteStoredLine() override;
    void RecalculateTotals() override;
    bool ValidateDocument() override;
    bool IsWithinRiskLimit() override;
    bool IsUsedInClosing() override;
    void LoadDocument() override;
    void InsertDocument() override;
    void UpdateDocument() override;

    // The line adders and pickers; a cancelled dialog or an empty picker adds nothing.
    QString NewPortfolioNo();
    void AddCashLine();
    void AddInstalmentLine();
    void AddReceiptLine();
    void AddCheque() { AddChequeLines(false); }
    void AddOwnCheque() { AddChequeLines(true); }
    void AddBond() { AddBondLines(false); }
    void AddOwnBond() { AddBondLines(true); }
    void AddCard() { AddCardLine(false); }
    void AddOwnCard() { AddCardLine(true); }
    void AddChequeLines(bool own);
    void AddBondLines(bool own);
    void AddCardLine(bool own);
    // Own cheques (4) or bonds (5) to settle or take back.
    void SelectOwnDocument(int kind);
    void SelectPortfolioCheque();
    void SelectPortfolioBond();
    // A new document's row in its work table; the row's ID, -1 when it failed (shown).
    int InsertChequeRow(const TCekBilgisi& cek);
    int InsertBondRow(const TSenetBilgisi& senet);
    int InsertCardRow(const TVISABilgisi& visa);
    QDateTime GetCardDueDate(const TVISABilgisi& visa);

    // The one balance rule of the voucher forms' PostDocument and ReverseDocument, sign as
    // FinansBakiyeSign: the stored header's amounts on the voucher's account, and taken back
    // from the account the stored voucher had (FEskiCarKartNo). Both read the stored header,
    // so the reversal runs before the header is rewritten and the posting after.
    void PostBalance(int sign);
    void ReverseBalance(int sign);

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
    // Runs a statement of the load or the save and raises on a failure (outside the save's
    // transaction the failure was shown already). The line editing only reports and goes on.
    void Run(const QString& sql);
    // Passed in the save once the balances are moved; nothing happens here.
    virtual void BalancesPosted() {}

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
    // The frame of every adder: the base's line-adding path and editing rules kept off the
    // half-filled rows, then the rules, the focus and the totals.
    void AddLines(const QString& focusField, const std::function<void()>& add);
    // A new line with the values given, the amount rule applied, posted; FLineCount raised.
    void AppendLine(const QList<std::pair<const char*, QVariant>>& values);
    // Documents of the line kinds on the shown lines (EDITSTATUS not 3) and those taken off.
    QList<int> LineDocuments(const QList<int>& kinds, bool takenOff);
    // The states a line's document may be in at the save: the one this voucher gave it when
    // the line was removed or taken off and picked again, those its picker offered when added.
    static QList<int> ExpectedLineStates(bool removed, bool takenOff, int given, const QList<int>& offered);
    // A settlement works without an account: its account rows and "Cari Kart" stay hidden.
    void HideAccountRows();

private:
    void BuildFinanceWindow();
    void AppendSimpleLine(int islem, bool numbered);
    void SelectPortfolioDocument(int documentKind);
    // The line of a picked document: its values, the state this voucher gives it, the rate.
    QList<std::pair<const char*, QVariant>> PickedLineValues(const TQuery& row, int islem, int titleSize);
    // A settlement's line keeps the state its document was picked in, to go back to it.
    void AddPickedStatus(QList<std::pair<const char*, QVariant>>& values, const TQuery& row, int islem);
    template <class Record>
    void AddSeriesLines(Record& doc, bool own, int islem, bool (*edit)(Record&, TSiraliEvrak&, bool),
                        int (TfinansBaseForm::*insertRow)(const Record&), QStringList (*description)(const Record&));
    int InsertPortfolioRow(const QString& sql, const QString& table);
    // The work row of the current line in tempQ; false when there is none.
    bool OpenLineRow(const QString& table, int siraNo);
    void FocusLineColumn(const QString& field);
    double LineRate(int dovizId, const QDateTime& tarih);
    void EditChequeRow();
    void EditBondRow();
    void EditCardRow();
    // The line after its detail was edited in the dialog, the post reaction kept off.
    void SetLineFromDetail(const QList<std::pair<const char*, QVariant>>& values);
    QString PortfolioTableOf(int islem);
    void MarkLineDocumentDeleted(bool added);
    // One load statement of a portfolio work table: columns, the stored received and own
    // tables and the line kinds that carry them.
    void LoadDocumentRows(const QString& tempTable, const QString& columns, const QString& received,
                          const QString& own, int receivedKind, int ownKind);
    void AddLineStates(TPortfoyDurumlari& plan, const QList<int>& kinds, bool removed, int status, TDurumIzi iz);
    // The stored header and lines from the work tables, each step's failure named.
    void WriteHeader(bool isNew);
    void WriteLines();
    // New lines whose portfolio number another station stored meanwhile get the next free one.
    void RenumberTakenPortfolioNumbers();
    void SaveVoucher(bool isNew);
    void ApplyLineRules();
    void UpdateLineAmounts(TField& field);
    // The header's rate; 0 or less counts as 1.
    double HeaderRate() const;
    // The amount rule of the current line: its local, account and document amounts.
    void SetLineAmounts();
    void SetLineCurrency(const TSelectID& doviz);
    // An open "Para Birimi" editor shows the symbol now in the line.
    void RefreshCurrencyEditor();
    void BindLineHandlers();

    QStringList FExtraTables;
    bool FFinanceOpen = false;
};

}  // namespace zd
