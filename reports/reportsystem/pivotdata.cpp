/*
 * Shows the rows that make up one cell of a pivot grid. ShowPivotData stores the pivot in the
 * dialog and runs it; on showing, the dialog asks the pivot for the rows of its current cell and
 * binds them to its own grid. The pivot must therefore be set before the dialog is shown.
 */
#include "reports/reportsystem/pivotdata.h"

#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/messages/zdcomp.h"
#include "platform/db/dataset.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/pivotgrid.h"

#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zd {

TpivotDataFrm::TpivotDataFrm(QWidget* parent) : TminiDialog(parent), cxGrid(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("pivotDataFrm"));
    setWindowTitle(QStringLiteral("Veri Listesi"));
    myPanel->SetHeader(QStringLiteral("Veri Dökümü"));
    myPanel->SetRemark(QStringLiteral("Seçmiş Olduğunuz Alana Ait Verilerin Listesi"));
    SetHeaderImageIndex(63);
    cmdOK->setText(QStringLiteral("Kapat"));
    okButton->setText(QStringLiteral("Kapat"));
    cancelButton->hide();
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->SetEditable(false);
    cxGrid->SetAppendable(false);
    cxGrid->SetColumnAutoWidth(true);
    cxGrid->SetShowFooter(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid);
    resize(760, 480);
}

// FDrillDown is a member and is destroyed before the base class deletes the child widgets, so the
// grid would otherwise still point at a freed dataset.
TpivotDataFrm::~TpivotDataFrm()
{
    // the grid reads the rows until it goes
    cxGrid->SetDataSet(nullptr);
}

void TpivotDataFrm::FormShow()
{
    TminiDialog::FormShow();
    // The pointer is also null when the pivot has been destroyed meanwhile; the list then stays
    // empty.
    if (!FPivotGrid)
        return;
    const QTableWidget* cells = FPivotGrid->Table();
    // The cell is the table's current one, so an opener that reacts to a click has to make that
    // cell current first.
    FDrillDown = FPivotGrid->CreateDrillDownDataSet(cells->currentRow(), cells->currentColumn());
    if (!FDrillDown)
        return;
    if (TBaseDataModule* dm = GetDataMod())
        dm->AssignFloatFieldFormat(FDrillDown.get(), QStringLiteral("#,#0.#0"));
    cxGrid->SetDataSet(FDrillDown.get());
    // The columns are made from the bound dataset, so SetDataSet comes first.
    cxGrid->CreateAllColumns();
    cxGrid->BestFit(-1);
}

void ShowPivotData(TcxPivotGrid* pivot)
{
    TpivotDataFrm dialog(MainForm());
    dialog.FPivotGrid = pivot;
    Presenter().RunDialog(dialog);
}

}  // namespace zd
