/*
 * Shows the devices in a grid on mainQ and, for the row the cursor is on, its fields, banks and
 * movements from three further queries that take the device's ID as parameter. Opening or
 * scrolling mainQ leads to masterDSDataChange, which reopens the three and updates the label and
 * the status bar. The form takes its statements from possql and hands editing to the dialog class
 * it names. Deleting and document commands inherited from the base list are switched off.
 */
#include "masterdata/pos/poslist.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "masterdata/pos/possql.h"
#include "masterdata/sqlbase/cardpages.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/navbar.h"

#include <QLabel>
#include <QToolButton>

namespace zd {

namespace {

constexpr int kPosModul = 98;

// Runs the query again for another device. An ID that matches no device leaves the query open and
// empty, so no rows of the previous device remain.
void Reopen(TQuery* query, int id)
{
    // The form can be built without a data module; its queries then have no connection and are
    // passed over.
    if (!query->GetConnection() || query->SQLText().isEmpty())
        return;
    const ControlsGuard guard(*query);
    query->Close();
    query->ParamByName(QStringLiteral("ID")) = id;
    query->Open();
}

}  // namespace

TposCihazListFrm::TposCihazListFrm(QWidget* parent) : TBaseListForm(parent)
{
    setObjectName(QStringLiteral("posCihazListFrm"));
    setWindowTitle(QStringLiteral("POS Cihazları Listesi"));
    SetModulID(kPosModul);
    SetActionCaption(QStringLiteral("Cihaz"));
    SetTableName(QStringLiteral("TBLPOSCIHAZLAR"));
    SetKeyField(QStringLiteral("ID"));
    SetIndexField(QStringLiteral("ID"));
    // Has to match the name RegisterPos registers for the editor.
    SetEditDialogClass(QStringLiteral("TPOSCihazEditFrm"));
    const std::unique_ptr<TBaseTable> builder = PosBuilder();
    const QString listSQL = PosCihazListSQL(*builder);
    SelectSQL = listSQL;
    SelectListFields = QStringLiteral("CIHAZNO; GELENFIRMAADI;ZIMMETFIRMAADI");
    SelectListCaptions = QStringLiteral("Cihaz No;Gelen Firma;Zimmetli Firma");
    SearchSQL = listSQL;
    SearchListFields = QStringLiteral("CIHAZNO;GELENFIRMAADI;ZIMMETFIRMAADI");
    SearchListCaptions = SelectListCaptions;
    SearchFilteredFields = SearchListFields;
    SearchFilteredCaptions = SelectListCaptions;

    // The history needs a query of its own beside the inherited ones; like them it stays closed
    // until a device is selected.
    hareketQ = new TQuery(GetDataMod() ? &GetDataMod()->conn() : nullptr, this);
    hareketQ->setObjectName(QStringLiteral("hareketQ"));
    mainQ->SetSQLText(listSQL);
    masterQ->SetSQLText(PosCihazDetaySQL(*builder));
    detailQ->SetSQLText(QStringLiteral("SELECT * FROM TBLPOSCIHAZBANKALAR WHERE CIHAZID = :ID"));
    hareketQ->SetSQLText(PosCihazHareketSQL(*builder));

    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("cihazPane"));
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    cihazGrid = MakeGrid("cihazGrid", mainQ,
                         {{"CIHAZNO", "Cihaz No", 90}, {"GIRISTARIHI", "Giriş Tarihi", 80},
                          {"GELENFIRMAADI", "Gelen Firma", 130}, {"ZIMMETFIRMAADI", "Zimmetli Firma", 130}});
    // The column is found by its field name, so the format follows it when the columns are
    // reordered. The stored value has a time part, which is not shown.
    cihazGrid->View().columns[cihazGrid->ColumnIndex(QStringLiteral("GIRISTARIHI"))].displayFormat =
        QStringLiteral("dd.MM.yyyy");
    cihazGrid->LayoutChanged();
    cihazGrid->SetIncSearch(true);
    cihazGrid->setParent(pane);
    paneLayout->addWidget(cihazGrid, 1);
    // A double click goes through the view command rather than opening the editor directly, so
    // both take the same path.
    connect(cihazGrid, &TcxGrid::RecordDoubleClicked, this, [this] { cmdView->trigger(); });
    CreateFastSearchPanel(pane, Qt::TopEdge, cihazGrid, QStringLiteral("Cihaz No"), QStringLiteral("CIHAZNO"));
    CreateCommandPanel(pane, Qt::BottomEdge);
    myNavBar->SetControl(myNavBar->AddGroup(QStringLiteral("POS Cihazları Listesi")), pane);
    myNavBar->setFixedWidth(420);

    // The rows already in the inherited field grid are cleared, leaving just the read-only ones
    // added here.
    masterGrid->ClearRows();
    masterGrid->SetCaptionWidth(110);
    for (const auto& [field, caption, kind] :
         {std::tuple{"CIHAZNO", "Cihaz No", TcxEditorRow::Text}, std::tuple{"GIRISTARIHI", "Giriş Tarihi", TcxEditorRow::Date},
          std::tuple{"GELENFIRMAADI", "Gelen Firma", TcxEditorRow::Text},
          std::tuple{"ZIMMETFIRMAADI", "Zimmetli Firma", TcxEditorRow::Text}}) {
        TcxEditorRow* row = masterGrid->AddRow(QLatin1String(field), QString::fromUtf8(caption), kind);
        row->SetFieldName(QLatin1String(field));
        row->SetReadOnly(true);
    }
    masterGrid->RowsChanged();

    // The inherited detail page becomes the bank page, and the history page is added behind it.
    // The Page values stand for these tab positions, so a tab put before or between them would
    // break GetDetailDataSet and GetDetailGrid.
    mainPage->setTabText(mainPage->indexOf(detayGrid), QStringLiteral("Bankalar"));
    detayGrid->AddColumn(QStringLiteral("BANKA"), QStringLiteral("Banka"), 180);
    detayGrid->AddColumn(QStringLiteral("SERINO"), QStringLiteral("Seri No"), 160);
    detayGrid->LayoutChanged();
    detayGrid->SetShowGroupBox(false);
    hareketGrid = MakeGrid("hareketGrid", hareketQ,
                           {{"TARIH", "Tarih", 80}, {"ISLEM", "İşlem", 150}, {"FIRMA", "Firma", 220}});
    hareketGrid->View().columns[hareketGrid->ColumnIndex(QStringLiteral("TARIH"))].displayFormat =
        QStringLiteral("dd.MM.yyyy");
    hareketGrid->LayoutChanged();
    mainPage->addTab(hareketGrid, QStringLiteral("Cihaz Hareketleri"));

    // Nothing to delete and no document behind a bank or history row.
    for (QAction* action : {cmdDelete, cmdBelgeIncele, cmdBelgeIptal})
        HideAction(action);
    // A tool button follows its default action in text and enabled state but not in visibility, so
    // the delete buttons are hidden separately.
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->defaultAction() == cmdDelete)
            button->hide();
    // Set last, because the handler uses the detail queries, their statements and the widgets made
    // above. AfterOpen covers the first row, AfterScroll the later moves.
    mainQ->AfterOpen = [this](TDataSet&) { masterDSDataChange(); };
    mainQ->AfterScroll = [this](TDataSet&) { masterDSDataChange(); };
}

void TposCihazListFrm::FormShow()
{
    TBaseListForm::FormShow();
    // Opened here only if it is not open already. The call at the end fills the detail side in
    // either case, also when there is no connection or no row.
    if (mainQ->GetConnection() && !mainQ->Active())
        mainQ->Open();
    mainPage->setCurrentIndex(pgBankalar);
    masterDSDataChange();
}

void TposCihazListFrm::masterDSDataChange()
{
    // -1 is the ID of no device, so an empty list empties the detail queries as well.
    const int id = HasRows() ? mainQ->FieldByName(QStringLiteral("ID")).AsInteger() : -1;
    Reopen(masterQ, id);
    Reopen(detailQ, id);
    Reopen(hareketQ, id);
    // Without a device the label falls back to the window title and the status bar keeps its text.
    if (!masterQ->Active() || masterQ->IsEmpty()) {
        mainLabel->setText(windowTitle());
        return;
    }
    // Device P-1 held by Birinci Bayi gives the label "[ P-1 ]" and the status "POS Cihazı: P-1,
    // Birinci Bayi". For a device in stock the name after the comma is empty.
    const QString cihazNo = masterQ->FieldByName(QStringLiteral("CIHAZNO")).AsString();
    mainLabel->setText(QStringLiteral("[ ") + cihazNo + QStringLiteral(" ]"));
    if (TCommonMainForm* main = GetMainForm())
        main->SetStatusText(QStringLiteral("POS Cihazı: ") + cihazNo + QStringLiteral(", ")
                            + masterQ->FieldByName(QStringLiteral("ZIMMETFIRMAADI")).AsString());
    ActionList1Update();
}

// Empty on purpose: a direct call does not reach the delete of the base class either.
void TposCihazListFrm::DeleteRecord() {}

void TposCihazListFrm::ReFreshTables()
{
    RefreshDataSet(mainQ);
    // The banks and movements may have changed while the cursor stayed on the same device, so they
    // are read again explicitly.
    masterDSDataChange();
}

void TposCihazListFrm::ShowDetailDocument() {}

TDataSet* TposCihazListFrm::GetDetailDataSet()
{
    // Any page other than the history answers with the banks; GetDetailGrid makes the same choice,
    // so the data set and the grid belong together.
    return mainPage->currentIndex() == pgHareketler ? hareketQ : detailQ;
}

TcxGrid* TposCihazListFrm::GetDetailGrid()
{
    return mainPage->currentIndex() == pgHareketler ? hareketGrid : detayGrid;
}

void TposCihazListFrm::ActionList1Update()
{
    // The base class runs first, since it may enable these actions again; the loop after it has
    // the last word.
    TBaseListForm::ActionList1Update();
    for (QAction* action : {cmdDelete, cmdBelgeIncele, cmdBelgeIptal})
        action->setEnabled(false);
}

}  // namespace zd
