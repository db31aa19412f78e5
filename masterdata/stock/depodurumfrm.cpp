/*
 * Shows stock quantities in three windows on a common base: a pivot of stocks over warehouses, a
 * warehouse list with the stocks of the focused one, and the full stock list. Each constructor
 * builds only the view; FormShow opens the query and binds it after OpenQuery has succeeded. The
 * statements come from the functions in depodurum.h. The destructors close the queries.
 */
#include "masterdata/stock/depodurumfrm.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "masterdata/stock/depodurum.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/cxgriddbtools.h"
#include "platform/report/report.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/pivotgrid.h"

#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

namespace zd {
namespace {

// The new layout belongs to area, and adding content to it makes content fill the area and follow
// its size.
void Fill(QWidget* area, QWidget* content)
{
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
}

// Gives quantities and prices the same look. It returns the column it was given, so it can wrap an
// AddColumn call directly.
GridColumn& Number(GridColumn& column)
{
    column.displayFormat = QStringLiteral("#,#0.#0");
    column.alignment = Qt::AlignRight;
    return column;
}

}  // namespace

TStokGoruntuDialog::TStokGoruntuDialog(QWidget* parent) : TminiDialog(parent)
{
    cancelButton->hide();
    okButton->setText(QStringLiteral("Kapat"));
}

// True means the query is open and may be bound. Without a data module the answer is false and no
// box appears; the box is for errors raised while opening.
bool TStokGoruntuDialog::OpenQuery(TQuery& query, const QString& sql)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return false;
    try {
        // The connection and the text are replaced on a closed query, so the same object can be
        // opened again.
        query.Close();
        query.SetConnection(&dm->conn());
        query.SetSQLText(sql);
        query.Open();
        return true;
    } catch (const std::exception& error) {
        // The error ends here: the callers run while a window is being shown, and on false they
        // just leave the view unbound.
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
        return false;
    }
}

// ---------------------------------------------------------------- distribution pivot

TdepoDurumuAnalizFrm::TdepoDurumuAnalizFrm(QWidget* parent)
    : TStokGoruntuDialog(parent), depoQ(new TQuery(nullptr, this)), cxPivotGrid(new TcxPivotGrid(ClientArea()))
{
    setObjectName(QStringLiteral("depoDurumuAnalizFrm"));
    setWindowTitle(QStringLiteral("Depo Durumu"));
    myPanel->SetHeader(QStringLiteral("Depo Durum Analizi"));
    myPanel->SetRemark(QStringLiteral("Stokların Depolara Göre Dağılımı"));
    SetHeaderImageIndex(79);
    cxPivotGrid->setObjectName(QStringLiteral("cxPivotGrid"));
    Fill(ClientArea(), cxPivotGrid);
    // Stocks run down the rows and warehouses across the columns, with DEPO in the cells. The
    // field names must match the column names DepoDagilimSQL returns.
    cxPivotGrid->AddField(QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), PivotArea::Row);
    cxPivotGrid->AddField(QStringLiteral("DEPOADI"), QStringLiteral("Depo"), PivotArea::Column);
    cxPivotGrid->AddField(QStringLiteral("DEPO"), QStringLiteral("Miktar"), PivotArea::Data).displayFormat = QStringLiteral("#,#0.#0");
    // These fields are known to the pivot but take no part in the first layout, as they start
    // hidden in the filter area.
    for (const auto& [name, caption] : {std::pair{"STOKID", "Stok No"}, {"DEPOID", "Depo No"}, {"CINSI", "Cinsi"}})
        cxPivotGrid->AddField(QLatin1String(name), QString::fromUtf8(caption), PivotArea::Filter).visible = false;
    for (PivotArea area : {PivotArea::Filter, PivotArea::Row, PivotArea::Column, PivotArea::Data})
        cxPivotGrid->SetShowHeaders(area, false);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Tümünü Aç"), cxPivotGrid, &TcxPivotGrid::FullExpand);
    menu->addAction(QStringLiteral("Tümünü Kapat"), cxPivotGrid, &TcxPivotGrid::FullCollapse);
    menu->addAction(QStringLiteral("Yazdır"), this, &TdepoDurumuAnalizFrm::PrintPivot);
    // Qt emits customContextMenuRequested only under this policy.
    cxPivotGrid->Table()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal's position is relative to the viewport, so it is mapped from
    // there; mapping from the table itself would shift the menu by the size of the headers.
    connect(cxPivotGrid->Table(), &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(cxPivotGrid->Table()->viewport()->mapToGlobal(pos)); });
    resize(900, 560);
}

TdepoDurumuAnalizFrm::~TdepoDurumuAnalizFrm() { depoQ->Close(); }

void TdepoDurumuAnalizFrm::FormShow()
{
    TStokGoruntuDialog::FormShow();
    // An open query is kept, so showing the window again does not reload it. After a failed open
    // the next show tries again.
    if (!depoQ->Active() && OpenQuery(*depoQ, DepoDagilimSQL(*Table())))
        cxPivotGrid->SetDataSet(depoQ);
}

// Builds a report from the pivot on screen in the data module's own report object, and previews it
// only if Prepare succeeds. With no open query there is nothing to print and the call does
// nothing.
void TdepoDurumuAnalizFrm::PrintPivot()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !depoQ->Active())
        return;
    TCxGridToFastReport builder;
    builder.FReport = &dm->report();
    builder.FcxPivotGrid = &cxPivotGrid->Pivot();
    builder.CreateReport();
    if (dm->report().Prepare())
        dm->report().ShowPreview(dm->report().showOutline, windowTitle(), this);
}

// ---------------------------------------------------------------- one warehouse

TdepoDurumuFrm::TdepoDurumuFrm(QWidget* parent)
    : TStokGoruntuDialog(parent), depoQ(new TQuery(nullptr, this)), detayQ(new TQuery(nullptr, this)),
      depoGrid(new TcxGrid(ClientArea())), detayGrid(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("depoDurumuFrm"));
    setWindowTitle(QStringLiteral("Depo Durumu"));
    myPanel->SetHeader(QStringLiteral("Depo Durumu"));
    myPanel->SetRemark(QStringLiteral("Stok Depo Durumu"));
    SetHeaderImageIndex(79);
    depoGrid->setObjectName(QStringLiteral("depoGrid"));
    detayGrid->setObjectName(QStringLiteral("detayGrid"));
    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    splitter->addWidget(depoGrid);
    splitter->addWidget(detayGrid);
    // Only the lower grid has a stretch factor, so extra height goes to the stocks and the
    // warehouse list keeps its size.
    splitter->setStretchFactor(1, 2);
    Fill(ClientArea(), splitter);
    depoGrid->AddColumn(QStringLiteral("KOD"), QStringLiteral("Depo Kodu"), 100);
    depoGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 250);
    detayGrid->AddColumn(QStringLiteral("STOKKODU"), QStringLiteral("Stok Kodu"), 100);
    detayGrid->AddColumn(QStringLiteral("CINSI"), QStringLiteral("Cinsi"), 250);
    Number(detayGrid->AddColumn(QStringLiteral("DEPO"), QStringLiteral("Depo"), 90));
    detayGrid->AddColumn(QStringLiteral("BIRIMADI"), QStringLiteral("Birimi"), 80);
    for (TcxGrid* grid : {depoGrid, detayGrid}) {
        grid->SetIncSearch(true);
        grid->LayoutChanged();
    }
    // Connected before any data exists; OpenDetail returns at once while depoQ is closed, so an
    // early signal does no harm.
    connect(depoGrid, &TcxGrid::FocusedRecordChanged, this, [this](int) { OpenDetail(); });
    resize(700, 560);
}

TdepoDurumuFrm::~TdepoDurumuFrm()
{
    detayQ->Close();
    depoQ->Close();
}

void TdepoDurumuFrm::FormShow()
{
    TStokGoruntuDialog::FormShow();
    // On a repeated show the open list and the warehouse chosen in it stay as they are.
    if (depoQ->Active() || !OpenQuery(*depoQ, DepolarSQL()))
        return;
    depoGrid->SetDataSet(depoQ);
    // Called directly so that the lower grid is filled for the first warehouse without waiting for
    // a change of focus.
    OpenDetail();
}

// Reloads the lower grid for the focused warehouse. It does not use OpenQuery, because the
// parameter must be set between assigning the text and opening.
void TdepoDurumuFrm::OpenDetail()
{
    if (!depoQ->Active() || !GetDataMod())
        return;
    const int record = depoGrid->FocusedRecord();
    // The number is read from the focused record by its index, so it does not depend on where
    // depoQ's cursor stands. With no focused record or an empty list it is -1, and the query still
    // runs, so the stocks of the previous warehouse do not stay on screen.
    const int kartNo = record < 0 || depoQ->IsEmpty()
                           ? -1
                           : depoQ->FieldByName(QStringLiteral("KARTNO")).TypedValue(
                                 depoQ->RawValueAt(record, depoQ->FieldByName(QStringLiteral("KARTNO")).Index())).toInt();
    try {
        detayQ->Close();
        detayQ->SetConnection(&GetDataMod()->conn());
        detayQ->SetSQLText(DepoDetaySQL(*Table()));
        detayQ->ParamByName(QStringLiteral("KARTNO")) = kartNo;
        detayQ->Open();
        detayGrid->SetDataSet(detayQ);
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), ErrorText(error));
    }
}

// ---------------------------------------------------------------- stock list

TstokListesiFrm::TstokListesiFrm(QWidget* parent)
    : TStokGoruntuDialog(parent), stokQ(new TQuery(nullptr, this)), cxGrid1(new TcxGrid(ClientArea()))
{
    setObjectName(QStringLiteral("stokListesiFrm"));
    setWindowTitle(QStringLiteral("Stok Listesi"));
    myPanel->SetHeader(QStringLiteral("Stok Listesi"));
    myPanel->SetRemark(QStringLiteral("Tüm Stoklar Listesi"));
    SetHeaderImageIndex(45);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    Fill(ClientArea(), cxGrid1);
    struct Col {
        const char* field;
        const char* caption;
        bool visible;
    };
    // One entry per column: field, caption and whether it starts visible. The field names must
    // match those returned by StokListesiSQL. The hidden entries, such as KOD3 or the second
    // price, are still created as columns.
    for (const Col& c : {Col{"STOKKODU", "Stok Kodu", true}, Col{"CINSI", "Cinsi", true}, Col{"ETKENMADDE", "Ana Grup", true},
                         Col{"GRUPADI", "Alt Grup", true}, Col{"DEPO", "Depo", true}, Col{"BIRIMADI", "Birimi", true},
                         Col{"KOD1", "Özel Kod 1", true}, Col{"KOD2", "Özel Kod 2", true}, Col{"KOD3", "Özel Kod 3", false},
                         Col{"KOD4", "Özel Kod 4", false}, Col{"KOD5", "Özel Kod 5", false},
                         Col{"SATISFIYATI1", "1. Sat. F.", true}, Col{"SATISFIYATI2", "2. Sat. F.", false},
                         Col{"SATISFIYATI3", "3. Sat. F.", false}, Col{"SATISFIYATI4", "4. Sat. F.", false}}) {
        const QString field = QLatin1String(c.field);
        GridColumn& column = cxGrid1->AddColumn(field, QString::fromUtf8(c.caption), field == QLatin1String("CINSI") ? 220 : 90);
        column.visible = c.visible;
        // The prefix test covers all four sale prices, so they are formatted like the quantity.
        if (field == QLatin1String("DEPO") || field.startsWith(QLatin1String("SATISFIYATI")))
            Number(column);
    }
    // The count sits under the stock code, so the footer tells how many cards are listed.
    cxGrid1->SetFooterSummary(QStringLiteral("STOKKODU"), GridSummaryKind::Count, QStringLiteral("#,#0 Adet"));
    cxGrid1->SetFooterSummary(QStringLiteral("DEPO"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    // The footer totals the whole list; this item adds the same total for each group when the user
    // groups by a column.
    cxGrid1->View().groupSummaries << GridSummaryItem{QStringLiteral("DEPO"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0")};
    cxGrid1->SetShowFooter(true);
    cxGrid1->SetShowGroupBox(true);
    cxGrid1->LayoutChanged();
    resize(1000, 600);
}

TstokListesiFrm::~TstokListesiFrm() { stokQ->Close(); }

void TstokListesiFrm::FormShow()
{
    TStokGoruntuDialog::FormShow();
    // Loaded on the first successful show only, then kept for as long as the window lives.
    if (!stokQ->Active() && OpenQuery(*stokQ, StokListesiSQL()))
        cxGrid1->SetDataSet(stokQ);
}

}  // namespace zd
