#pragma once

#include "documents/faturatotals.h"
#include "documents/hareketform.h"
#include "framework/commands/stdconst.h"

#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;

namespace zd {

class TField;
struct GridColumn;

// A price the line takes from a typed price text or a stock unit: the amount and its currency.
struct TLineFiyat {
    double fiyat = 0;
    QString paraBirimi;
    int dovizId = 0;
    double kur = 1;
};

// The editor of every commercial document whose lines are stock items. A concrete document
// sets its type, module and table pair; this class owns the line and header columns, the
// reactions to every edit, the unit change, the grid keys and the totals.
class TFaturaBaseForm : public ThareketForm {
    Q_OBJECT
public:
    explicit TFaturaBaseForm(QWidget* parent = nullptr);
    ~TFaturaBaseForm() override;

    bool FAutoTerazi = false;
    bool FStokSeviyeMsg = false;
    bool FStokEksiMsg = false;
    bool FOdemeGunuMsg = false;
    QString FMiktarFieldName = QStringLiteral("MIKTARI");
    double FSatirToplami = 0;
    double FIskontoToplami = 0;
    double FKDVToplami = 0;
    int FLineCount = 1;
    TFaturaType FFaturaType = ftFtNone;

    void ReadOptions() override;
    void OpenDocument() override;
    void LoadDocument() override;
    void InsertDocument() override;
    void UpdateDocument() override;
    void RecalculateTotals() override;
    void ReverseDocument() override;
    void PostDocument() override;
    bool IsWithinRiskLimit() override;
    bool IsUsedInClosing() override;
    bool IsConverted() override;
    // The stock part of ReverseDocument.
    virtual void ReverseStokCounters();
    // The stock warnings of the current line; they never stop the entry.
    virtual void CheckStokSeviye();
    void AddBaslikFields() override;
    void AddDetayFields() override;
    void CreateExtraTables() override;
    void DropTempTables() override;
    void NewDocument() override;
    void AddLine() override;
    void DoDeleteNewLine() override;
    void DoDeleteStoredLine() override;
    bool SaveDocument() override;
    bool ValidateDocument() override;
    double GetExtraAmount(bool flag) override;
    int GetIslemTipi() override;

    // Filled by the steps that build stock lookup, pricing, storing and links; the bodies
    // here are what a document does without them.
    virtual void AddFirstLine();
    virtual void ApplyBirimFiyat();
    virtual QString GetDetayInsertFields();
    virtual QString GetDetaySelectFields();
    virtual void DetayFieldChanged(TField& field);
    virtual bool ShouldCheckStok();
    // Enter in "Cinsi", "Stok Kodu", "Barkod" and "P.B." with the edited text; false keeps the cursor.
    virtual bool FindStokByName(const QString& text);
    virtual bool FindStokByCode(const QString& text);
    virtual bool FindStokByBarkod(const QString& text);
    virtual bool SelectLineCurrency(const QString& text);
    // The price of the typed text ("*1".."*4" a price level of the card); none leaves the price.
    virtual std::optional<TLineFiyat> GetStokFiyat(const QString& text);
    virtual bool GetCustomFiyat(TLineFiyat& fiyat);
    // The picker under the condition (empty: none); the chosen unit fills the line with the quantity.
    virtual bool SelectStok(const QString& condition, double miktar = 1);
    // Currency and price of a stock unit picked for the current line.
    // The protocol may change the unit's prices, currencies and discounts first.
    virtual TLineFiyat PrepareStokBirim(TSelectStok& birim);
    virtual void FillLineFromStok(const TSelectStok& stok, double miktar);
    virtual QString GetNewBaslikDefaults();
    virtual QString GetExtraBaslikFields();
    virtual QString GetExtraBaslikSelect();
    virtual QString GetExtraBaslikJoin();
    virtual QString GetExtraDetayJoin();
    // The protocol's price and discounts of the picked unit, or the account's discounts.
    virtual void FindProtokol(TSelectStok& stok);
    virtual void ApplyProtokol();
    virtual bool CreateNewStok(const QString& text);
    // The links of a document made from the source documents of the list (comma separated KARTNOs).
    virtual void AddDocumentLink(int sourceModul, int destModul, int destKartNo, const QString& kartNoList);

    void RecalculateDocument();
    void CalculateLines();
    void CalculateBaslikTotals();
    void CalculateAltIskonto();
    TTevkifatOrani GetTevkifatOrani(int id) const;
    void UpdateTLColumns();

    // The buttons of "Stok Kodu", "Cinsi" and "P.B.": the picker over the line's text.
    void OnGetStokKodu();
    void OnGetCinsi();
    void OnGetDetayDoviz();
    void OnGetBirim();
    void OnGetDePo();
    void DepoColPropertiesButtonClick();
    void OnGetDoviz() override;
    void cmdSatirSilExecute() override;
    // The scale's net weight into the current line's quantity; button 1 of "Miktarı" runs it.
    void cmdTerazidenAlExecute();
    void MiktarButtonClick(int buttonIndex);

    // The price entry's expression for the separators given, each matched literally.
    static QString FiyatMask(QChar thousands, QChar decimal);

    TQuery* tevkifatQ;
    TQuery* renklerQ;
    TQuery* bedenlerQ;
    TQuery* ambalajQ;
    QCheckBox* satirBirlestir;
    QMenu* fiyatMenu;
    QAction* cmdDisVeriOku;
    QAction* cmdStokKartDetay;
    QAction* cmdFiyatDegisikligi;
    QAction* cmdKarZararAnalizi;
    QAction* cmdStokHareketleri;
    QAction* cmdCariStokIliskisi;
    QAction* cmdBirimDegistir;
    QAction* cmdStokSec;
    QAction* cmdDegeriYay;
    QAction* cmdFiatAnaliz;
    QAction* cmdTerazidenAl;

    // --- Line tools (satirarac.cpp) ---
    // Their actions, the price menu and the price column's button.
    void BuildLineTools();
    // Lines from a scanner's text file of "barcode;quantity" lines.
    void cmdImportDatafromTextExecute();
    void ImportDataFromText(const QString& fileName);
    // The focused column's value of the current line copied to it and every line below.
    void cmdDegeriYayExecute();
    // The price of the menu item's tag into the current line.
    void OnGetFiyat(int tag);
    void ShowFiyatMenu();
    void cmdKarZararExecute();
    // 0: the stock's movements with every account, 1: with the document's account.
    void OnStokHareket(int tag);
    void cmdStokDetaylariExecute();
    void cmdFiatAnalizExecute();
    void cmdFiyatDegisiklikExecute();
    // --- end of line tools ---

protected:
    void FormShow() override;
    void DoDetayDataChange(TDataSet& sender, TField* field) override;

    void baslikDSDataChange(TDataSet& sender, TField* field);
    void detayQAfterOpen(TDataSet& dataSet);
    bool detayQBeforeInsert(TDataSet& dataSet);
    void detayQNewRecord(TDataSet& dataSet);
    bool GridDBViewEditKeyDown(int column, int key, const QString& text);

    TField& Detay(const QString& name) const;
    double DetayFloat(const char* name) const;
    void SetDetay(const char* name, const QVariant& value);

private:
    void BuildLineColumns();
    void BuildHeaderRows();
    void BuildBottomGrid();
    void BuildFaturaActions();
    GridColumn& LineColumn(const char* field);
    void ReactToLineField(const QString& name);
    void MainUnitPrice();
    void FormatFiatStr();
    void KdvDahilFromFiyat();
    void WeekendCheck();
    void ReadTevkifatOranlari();
    void ApplyDiscountSource(TDataSet& dataSet) const;
    bool LineIsFilled() const;
    bool HasEmptyLine();

    // The document type's own tables, where it has them.
    void UseTypeTables();
    // The lines recomputed on opening: the save, not the recomputation, finds what changed.
    void RecalculateUnmarked();
    // Header or lines: a failure shows its box, keeps the statement in the file and undoes the save.
    void RunStoreStep(const QString& fileName, const QString& caption, const std::function<void()>& step);
    void ExecStored(const QString& sql);
    QSet<qint64> WriteLineBuffers(int faturaId);  // the loaded lines it found changed, by INDEXID
    void StoreDocument(bool stored);

    // True when a card was picked.
    bool PickIntoLine(const std::function<bool(TSelectID&)>& pick, const char* idField, const char* nameField);

    QList<TTevkifatOrani> FTevkifatOranlari;
    bool FFaturaShown = false;

    // ---- price protocols, campaigns and stock lookup ----------------------------------------
public:
    // The ID of the account's first protocol of the side (0 sales, 1 purchase) current
    // today whose account condition holds; -1 none.
    int FindCariProtokol(int side);
    // The first row of the protocol whose stock condition holds for the stock; -1 none.
    int FindProtokolStok(int protokolId, int stokKartNo);
    void ApplyProtokolStok(int rowId, TSelectStok& stok);
    void ApplyCariIskonto(TSelectStok& stok);
    // A campaign row of TBLPROTOKOLKAMPANYA as the current line triggers it.
    struct TKampanya {
        int id = 0;
        int stokId = 0;
        double miktar = 0;
        int hedefStok = 0;
        double hedefMiktar = 0;
        double fiat = 0;
    };
    void ApplyKampanya(const TKampanya& kampanya, const QString& stokKodu);
    void AddKampanyaLine(const TKampanya& kampanya, const QString& stokKodu, double miktar);
    void personelColPropertiesButtonClick();
    void cmdStokSecExecute();
    void cmdBirimSecExecute();

private:
    void ConnectStokActions();
    void FocusLineColumn(const QString& field);
    // Today's rates of a currency, for the unit's price limits.
    static TKurBilgisi BugunkuKur(int dovizId);
    // Outside a failing select: the data module has shown its box, the caller stops.
    bool RunLookup(const std::function<void()>& lookup);
    // The question of a search that found nothing; Yes makes a new card of the text.
    bool AskNewStok(const QString& question, const QString& text);
    // The price terms of a protocol stock or campaign row into the unit's side.
    void ApplyFiyatSatiri(const QString& table, int rowId, TSelectStok& stok);
    bool IsAlisSide() const;
    // The next tracking number of a fabric stock, held in IDRESERV until the window closes.
    QString ReserveTakipNo();
    void ReleaseTakipNolari();

    QList<int> FTakipNolari;
    bool FBirimFiyatRunning = false;
    // The last lookup failed: a search then found nothing only because it could not look.
    bool FLookupFailed = false;
};

}  // namespace zd
