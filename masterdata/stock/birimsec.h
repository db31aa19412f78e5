#pragma once

#include "framework/forms/minidialog.h"
#include "framework/operations/selectrecords.h"

namespace zd {

class TQuery;
class TcxGrid;

enum TBirimListeFiati { blfSatis, blfAlis };

// The units of one stock card with the four sale or purchase prices, each in its own
// currency, listed from a work table of its own; OK, a double click or Enter chooses.
class TBirimSecDlg : public TminiDialog {
    Q_OBJECT
public:
    explicit TBirimSecDlg(QWidget* parent = nullptr);
    ~TBirimSecDlg() override;

    // Fills the work table from the card's units and opens the list; with exactly one
    // unit it is chosen and the result is Accepted.
    void CreateData();
    // The chosen unit's values into the record (cleared first).
    void FillSelectStok(TSelectStok& stok) const;
    const QString& WorkTable() const { return FWorkTable; }

    QString FFiatGrubu = QStringLiteral("1");
    int FStokID = -1;
    TBirimListeFiati FListeTipi = blfSatis;
    QString FFirma;
    int FBirimID = -1;
    QString FBirimAdi;

    TQuery* BirimQ;
    TcxGrid* cxGrid1;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BirimQAfterOpen();
    void ChooseCurrent();

    QString FWorkTable;
    QString FDropText;
    QObject* FGridSite = nullptr;  // set once the grid exists: the base filters events before
};

// The statement that fills the work table: each listed price with its own currency, the
// chosen level's sale and purchase price, the local symbol where a currency has no row.
QString BirimSecInsertText(const QString& workTable, TBirimListeFiati listeTipi, int level, int stokId,
                           const QString& localSymbol);

// The unit picker of a document line: true when a unit was chosen (a card with fewer than
// two units answers without showing the list; without units BirimID is -1).
bool SelectBirim(int fiatGrubu, int stokId, int& birimId, QString& birimAdi, TSelectStok& stok,
                 TBirimListeFiati listeTipi, const QString& firma = QString());

}  // namespace zd
