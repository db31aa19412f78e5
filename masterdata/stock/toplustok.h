#pragma once

#include "framework/forms/minidialog.h"
#include "masterdata/stock/toplustokkayit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zd {

class TQuery;
class TcxGrid;

// Many stock cards, or new units of stored cards, typed into a grid over a work table of
// its own, numbered and barcoded there and written at once by OK; Cancel writes nothing.
class TtopluStokFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TtopluStokFrm(QWidget* parent = nullptr);
    ~TtopluStokFrm() override;

    const QString& WorkTable() const { return FWorkTable; }
    TTopluStokAyar Ayar() const;
    bool BarkodUret();
    bool TeraziBarkoduUret();
    // Appends a row with the next code and the defaults; false when the dataset refused.
    bool NewRow();

    QLineEdit* stokKodu;
    QLineEdit* barkod;
    QComboBox* barTipi;
    QLineEdit* anaGrup;
    QLineEdit* altGrup;
    QSpinBox* kdv;
    QCheckBox* kdvDahil;
    QPushButton* barkodUretBtn;
    QPushButton* teraziUretBtn;
    TQuery* workQ;
    TcxGrid* cxGrid1;

    static const QStringList& BirimAdlari();

protected:
    void cmdOKExecute() override;

private:
    void workQNewRecord();
    void RefreshStockList();

    QString FWorkTable;
    QString FDropText;
};

}  // namespace zd
