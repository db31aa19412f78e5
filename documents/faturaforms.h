#pragma once

#include "documents/faturabaseform.h"

#include <span>

namespace zd {

struct TDonusumYolu;

// What a document window adds to the line-item form beyond its type and tables.
enum TFaturaFormTrait : unsigned {
    fkNone = 0,
    fkMasraf = 1u << 0,        // MASRAF in the header, new documents start without costs
    fkFaturalasti = 1u << 1,   // the converted mark of orders and waybills
    fkTermin = 1u << 2,        // the due delivery date of orders
    fkGirisDepo = 1u << 3,     // the receiving warehouse of the warehouse documents
    fkStokIslem = 1u << 4,     // the movement kind of a stock movement
    fkBakim = 1u << 5,         // the filter values of a maintenance record
    fkMasrafRows = 1u << 6,    // the cost is shown and edited in the header and the totals
    fkNoCariKur = 1u << 7,     // the account's rate row hidden
    fkAlisFiyat = 1u << 8,     // a save updates the cards' cost and purchase price
};

// One concrete document window: the class name it is opened by, its caption, type and
// operation, its traits, and the modules of the documents it is made from through each
// source list (0: the window has no such list). Module and stored tables are the type's.
struct TFaturaFormKind {
    const char* className;
    const char* caption;  // UTF-8
    TFaturaType type;
    int islemNo;
    unsigned traits;
    int irsaliyeSourceModul;  // FIrsaliyeNo
    int siparisSourceModul;   // FSiparisNo
};

std::span<const TFaturaFormKind> FaturaFormKinds();
// The kind of the class name; nullptr when no document window has it.
const TFaturaFormKind* FindFaturaFormKind(const QString& className);

// The header columns a window adds to the stored header's copy, its select and its join.
QString FaturaExtraBaslikFields(unsigned traits);
QString FaturaExtraBaslikSelect(unsigned traits);
QString FaturaExtraBaslikJoin(unsigned traits);
// The SET list a new document's header takes; todayLiteral is the builder's today.
QString FaturaNewBaslikDefaults(unsigned traits, const QString& todayLiteral);

// A document window of one kind of the table.
class TFaturaForm : public TFaturaBaseForm {
    Q_OBJECT
public:
    TFaturaForm(QWidget* parent, const TFaturaFormKind& kind);

    const TFaturaFormKind& Kind() const { return FKind; }

    // Comma lists of the source documents' KARTNOs this document is made from.
    QString FIrsaliyeNo;
    QString FSiparisNo;

    // The sources of a list copied into the new document's work tables.
    void CopyFromIrsaliye();
    void CopyFromSiparis();

    int GetModulNo() override;
    QString GetNewBaslikDefaults() override;
    QString GetExtraBaslikFields() override;
    QString GetExtraBaslikSelect() override;
    QString GetExtraBaslikJoin() override;
    void AddBaslikFields() override;
    void DisableBaslikFields(bool flag) override;
    void NewDocument() override;
    void InsertDocument() override;
    void UpdateDocument() override;
    bool SaveDocument() override;

    // The button of "Giriş Depo": the receiving warehouse from the picker.
    void mainGridDBEditorRow16EditPropertiesButtonClick();

    // The movement kinds of the "İşlem" row (stock movements only).
    TQuery* tanimQ = nullptr;
    // The maintenance record's filter values, on the page "Değerler".
    TcxVerticalGrid* degerlerGrid = nullptr;

protected:
    void FormShow() override;

private:
    // The rows, columns and pages the kind changes against the line-item window.
    void BuildKindWindow();
    void BuildWarehouseRows();
    void BuildStokIslemRows();
    void BuildBakimPage();
    // The cost and purchase price of every line's card, in the save's transaction.
    void UpdateAlisFiyatlari();
    // The offer to recompute the sale prices of the lines' cards after a stored purchase.
    void AskSatisFiyatGuncelle();
    // Whether the option of section FATURA is on.
    bool FaturaOption(const char* key, bool defaultValue) const;
    // The route and list this document is made from: FIrsaliyeNo first; nullptr for none.
    const TDonusumYolu* ConversionRoute(QString& kartNoList) const;
    void CopyFromSources(int sourceModul, const QString& kartNoList);
    // The sources, still open, marked converted and linked, in the save's transaction.
    void StoreConversion();

    const TFaturaFormKind& FKind;
};

}  // namespace zd
