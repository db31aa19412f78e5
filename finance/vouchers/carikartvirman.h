#pragma once

#include "documents/hareketform.h"
#include "framework/operations/selectrecords.h"

namespace zd {

// "Cari Karta Virman": moves an amount from the header's account to the accounts of the
// lines, each line in its account's currency. Saving raises the source's balance by the
// total and lowers each target's by its lines; both sides move the local balance alike.
class TcariKartVirmanFrm : public ThareketForm {
    Q_OBJECT
public:
    explicit TcariKartVirmanFrm(QWidget* parent = nullptr);
    ~TcariKartVirmanFrm() override;

    void DoDetayDataChange(TDataSet& sender, TField* field) override;
    void AddDetayFields() override;
    void OpenDocument() override;
    void AddLine() override;
    void InsertDocument() override;
    void UpdateDocument() override;
    void LoadDocument() override;
    void DoDeleteNewLine() override {}
    void DoDeleteStoredLine() override {}
    void RecalculateTotals() override { CalculateTotal(); }
    void CalculateCurrencyAmounts() override { CalculateTotal(); }
    void ReverseDocument() override {}
    void PostDocument() override {}
    int GetModulNo() override { return 80; }
    bool IsUsedInClosing() override { return false; }

    // The lines' local value in the header currency into TUTARI, and in the source account's
    // currency into CARIDOVIZTUTARI, by which the source's balance moves.
    void CalculateTotal();
    // The transfer as the window holds it onto the balances: the stored header's amounts on
    // the source, the lines off their accounts.
    void ApplyBalances();
    // The stored transfer taken back from the source it had when the window opened and from
    // the accounts of its stored lines.
    void ReverseBalances();

    using ThareketForm::Baslik;
    TField& Line(const QString& name) const;

    int FLineCount = 1;
    TQuery* cariQ;

private:
    void BuildLinesGrid();
    void Execute(const QString& sql);
    void WriteHeader(bool isNew);
    void WriteLines();
    void SetYearAndMonth();
};

// The transfer of the number (-1 new) on the source account; true when it closed saved.
bool EditCariKartVirman(int id, const TSelectCari& cari);

}  // namespace zd
