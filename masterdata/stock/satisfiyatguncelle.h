#pragma once

#include "framework/forms/minidialog.h"

#include <memory>

class QDoubleSpinBox;

namespace zd {

class TField;
class TFormWorkTable;
class TQuery;

// Proposes first sale prices for stock cards from their cost and margin and writes the
// ones the user accepts into SATISFIYATI1 of each row's unit on OK; Cancel writes nothing.
class TsatisFiyatGuncelleFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TsatisFiyatGuncelleFrm(QWidget* parent = nullptr);
    ~TsatisFiyatGuncelleFrm() override;

    // Set before showing: the cards (KARTNO values joined by ",", empty: every card) and
    // the purchase invoice whose lines are shown (-1: none).
    QString FKartNoList;
    int FAlFatKartNo = -1;

    QString WorkTable() const;
    // The box's margin for the cards without one; false when it could not be written.
    bool Uygula();

    QDoubleSpinBox* karOrani;
    QPushButton* uygulaBtn;
    TQuery* fiyatQ;
    TcxGrid* cxGrid1;

protected:
    void FormShow() override;
    void cmdOKExecute() override;

private:
    void Build();
    void Refresh();
    void FieldChanged(TField* field);

    std::unique_ptr<TFormWorkTable> FWorkTable;
    bool FChanging = false;
};

}  // namespace zd
