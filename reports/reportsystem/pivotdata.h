#pragma once

#include "framework/forms/minidialog.h"

#include <QPointer>
#include <memory>

namespace zd {

class TDataSet;
class TcxGrid;
class TcxPivotGrid;

// The source rows under the pivot grid's focused cell, read only, one column per field.
class TpivotDataFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TpivotDataFrm(QWidget* parent = nullptr);
    ~TpivotDataFrm() override;

    QPointer<TcxPivotGrid> FPivotGrid;  // set by the opener before showing
    TcxGrid* cxGrid;

protected:
    void FormShow() override;

private:
    std::unique_ptr<TDataSet> FDrillDown;
};

// The rows of the pivot grid's focused cell in the pivot data window, modally.
void ShowPivotData(TcxPivotGrid* pivot);

}  // namespace zd
