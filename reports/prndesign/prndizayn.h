#pragma once

#include "framework/forms/minidialog.h"

#include <QString>

class QLabel;

namespace zd {

class TQuery;
class TcxVerticalGrid;

// The design kinds of the handheld's printed documents.
enum TDizaynType { ftNone, ftFatura, ftIrsaliye, ftStokCikis, ftFis, ftTahsilat, ftSiparis };

// "Fatura", "İrsaliye" ...: the kind's name in the dialog's texts.
QString DizaynName(TDizaynType kind);
// DIZAYNTYPE of the kind's row in TBLFATURAPRINTDIZAYN; kinds without one of their own share 0.
int DizaynTableType(TDizaynType kind);

// Edits the placement texts of one print design kept in the period database: the row of
// the kind in TBLFATURAPRINTDIZAYN, or the one row of TBLTAHSILATDIZAYN. A kind shown the
// first time gets its row. The edits are saved in one go when the dialog closes; a save
// that fails keeps the dialog open with them.
class TprnDizaynFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TprnDizaynFrm(QWidget* parent = nullptr);

    TDizaynType DizaynType() const { return FDizaynType; }
    void SetDizaynType(TDizaynType kind);

    TcxVerticalGrid* cxVerticalGrid1;  // the document designs
    TcxVerticalGrid* cxVerticalGrid2;  // the collection receipt
    QLabel* Label1;
    QLabel* Label2;
    TQuery* dizaynQ;

protected:
    void FormShow() override;
    void done(int result) override;

private:
    TcxVerticalGrid* ShownGrid() const;
    void LoadDesign();
    bool SaveDesign();

    TDizaynType FDizaynType = ftNone;
};

// Shows the design of the kind modally.
void ShowPrnDizayn(TDizaynType kind);

}  // namespace zd
