/*
 * Builds a list window with a navigation bar on the left and, on the right, a heading, a document
 * toolbar, the card of the current record and a grid of its detail rows. Three queries feed it:
 * mainQ the list, masterQ the card and detailQ the details. The constructor wires widgets and
 * commands, and the first show with a connection builds the queries. Opening detailQ then updates
 * which commands are enabled. Searching and selecting end by moving mainQ to the chosen record,
 * while editing or deleting a document ends by reloading the tables.
 */
#include "framework/lists/baselistform.h"

#include "framework/core/islemler.h"
#include "framework/lists/findform.h"
#include "framework/lists/recordnavigator.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/presenter.h"
#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/navbar.h"
#include "platform/ui/verticalgrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// Turns a semicolon list into a readable label: "Kod; Ad;" becomes "Kod / Ad". Empty parts are
// dropped before trimming, so a part made of spaces still counts as one.
QString JoinedCaptions(const QString& captions)
{
    QStringList parts;
    for (const QString& caption : captions.split(u';', Qt::SkipEmptyParts))
        parts << caption.trimmed();
    return parts.join(QStringLiteral(" / "));
}

}  // namespace

// Relies on the base constructor for the queries, the menus and the common commands, which are
// used here without being created. No data is opened at this point.
TBaseListForm::TBaseListForm(QWidget* parent) : TlistBaseForm(parent)
{
    cmdSearch = new QAction(QStringLiteral("Kayıt Ara"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F)});
    cmdSelect = new QAction(QStringLiteral("Kayıt Seç"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setShortcut(QKeySequence(Qt::Key_F9));  // Ctrl+L stays "Kayıt Geçmişi"
    cmdYazdir = new QAction(QStringLiteral("Belge Yazdır"), this);
    cmdYazdir->setObjectName(QStringLiteral("cmdYazdir"));
    cmdYazdir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Attaching the commands to the window itself lets their shortcuts work wherever the focus is
    // inside it, not just through the bars that show them.
    for (QAction* action : {cmdSearch, cmdSelect, cmdYazdir})
        addAction(action);
    connect(cmdSearch, &QAction::triggered, this, &TBaseListForm::SearchRecord);
    connect(cmdSelect, &QAction::triggered, this, &TBaseListForm::SelectRecord);
    connect(cmdYazdir, &QAction::triggered, this, &TBaseListForm::PrintDetailDocument);
    connect(cmdBelgeIncele, &QAction::triggered, this, [this] { ShowDetailDocument(); });
    connect(cmdBelgeIptal, &QAction::triggered, this, &TBaseListForm::CancelDetailDocument);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    myNavBar = new TNavBar(this);
    myNavBar->setObjectName(QStringLiteral("myNavBar"));
    const int group = myNavBar->AddGroup(QStringLiteral("Kayıtlar"));
    for (QAction* action : {cmdNew, cmdEdit, cmdCopy, cmdView, cmdDelete, cmdSearch, cmdSelect})
        myNavBar->AddLink(group, action);
    myNavBar->setFixedWidth(190);
    layout->addWidget(myNavBar);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 4, 4);
    Panel4 = new QWidget(right);
    auto* panelLayout = new QHBoxLayout(Panel4);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    mainLabel = new QLabel(Panel4);
    mainLabel->setObjectName(QStringLiteral("mainLabel"));
    QFont bold = mainLabel->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    mainLabel->setFont(bold);
    panelLayout->addWidget(mainLabel, 1);
    mainNavigator = new TRecordNavigator(Panel4);
    mainNavigator->setObjectName(QStringLiteral("mainNavigator"));
    mainNavigator->SetDataSet(mainQ);
    panelLayout->addWidget(mainNavigator);
    rightLayout->addWidget(Panel4);
    belgeBar = new QToolBar(right);
    belgeBar->setObjectName(QStringLiteral("belgeBar"));
    belgeBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction* action : {cmdBelgeIncele, cmdBelgeIptal, cmdYazdir})
        belgeBar->addAction(action);
    belgeBar->addSeparator();
    sablonlarButton = AddMenuButton(belgeBar, QStringLiteral("Şablonlar"), templateMenu);
    raporlarButton = AddMenuButton(belgeBar, QStringLiteral("Kullanıcı Raporları"), printMenu);
    rightLayout->addWidget(belgeBar);
    auto* splitter = new QSplitter(Qt::Vertical, right);
    masterGrid = new TcxVerticalGrid(splitter);
    masterGrid->setObjectName(QStringLiteral("masterGrid"));
    masterGrid->SetDataSet(masterQ);
    mainPage = new QTabWidget(splitter);
    // Created without a parent; addTab below hands it to the tab widget, which then owns it.
    detayGrid = new TcxGrid;
    detayGrid->setObjectName(QStringLiteral("detayGrid"));
    detayGrid->SetDataSet(detailQ);
    mainPage->addTab(detayGrid, QStringLiteral("Kayıt Dökümü"));
    connect(detayGrid, &TcxGrid::RecordDoubleClicked, this, [this] { ShowDetailDocument(); });
    rightLayout->addWidget(splitter, 1);
    layout->addWidget(right, 1);
    masterDS = masterQ;
    FUseRaporMenu = true;
    FUseTemplateMenu = true;
    // The default key for LocateRecord, SearchRecord and SelectRecord.
    SetIndexField(QStringLiteral("KARTNO"));
    // The document commands depend on the detail rows, so their state is worked out again each
    // time the details are opened.
    detailQ->AfterOpen = [this](TDataSet&) { ActionList1Update(); };
}

// Order matters: the queries are built before the base class handles the show, and the captions
// are set after it. They are read here and not in the constructor, so a title given in between is
// picked up.
void TBaseListForm::FormShow()
{
    // Without a connection the flag stays false, and a later show tries again. It is set before
    // BuildQueries, so a nested show would not build them twice.
    if (!FQueriesBuilt && detailQ->GetConnection()) {
        FQueriesBuilt = true;
        BuildQueries();
    }
    TlistBaseForm::FormShow();
    cmdSearch->setText(ActionCaption() + QStringLiteral(" Ara"));
    cmdSearch->setToolTip(cmdSearch->text());
    cmdSelect->setText(ActionCaption() + QStringLiteral(" Seç"));
    cmdSelect->setToolTip(cmdSelect->text());
    mainLabel->setText(windowTitle());
    // With no main window, or no image list in it, the navigator keeps the images it has.
    if (const TCommonMainForm* main = GetMainForm(); main && main->DBNavigatorImageListNormal32)
        mainNavigator->SetImages(*main->DBNavigatorImageListNormal32);
}

// The base class goes first, and this adds the commands of this window. Search and select need
// both rows and a complete setup, so a window that leaves SearchSQL or SelectSQL empty has that
// command disabled.
void TBaseListForm::ActionList1Update()
{
    TlistBaseForm::ActionList1Update();
    const bool rows = HasRows();
    // Searching also needs the table name, which is handed to the find form; selecting does not.
    cmdSearch->setEnabled(rows && !SearchSQL.isEmpty() && !SearchListCaptions.isEmpty() && !SearchListFields.isEmpty()
                          && !TableName().isEmpty() && !IndexField().isEmpty());
    cmdSelect->setEnabled(rows && !SelectSQL.isEmpty() && !SelectListCaptions.isEmpty() && !SelectListFields.isEmpty()
                          && !IndexField().isEmpty());
    const bool details = detailQ->Active() && !detailQ->IsEmpty();
    cmdBelgeIncele->setEnabled(details);
    cmdBelgeIptal->setEnabled(details);
}

// A null key, such as a dialog result without a choice, leaves the current record where it is.
void TBaseListForm::LocateRecord(const QVariant& keyValue)
{
    // loPartialKey also accepts a record whose key merely begins with the given value.
    if (mainQ->Active() && !keyValue.isNull())
        mainQ->Locate(IndexField(), {keyValue}, loPartialKey);
}

// Puts an existing grid into a new navigation group, with a search panel above it and a command
// panel below. The grid is moved into the pane and from then on belongs to it.
void TBaseListForm::AddCardPane(const QString& name, TcxGrid* grid, const QString& group, const QString& searchCaption,
                                const QString& searchFields, int width)
{
    auto* pane = new QWidget;
    pane->setObjectName(name);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    grid->setParent(pane);
    paneLayout->addWidget(grid, 1);
    // Goes through the command rather than a direct call, so a double click takes the same path as
    // the menu and the bar.
    connect(grid, &TcxGrid::RecordDoubleClicked, this, [this] { cmdView->trigger(); });
    CreateFastSearchPanel(pane, Qt::TopEdge, grid, searchCaption, searchFields);
    CreateCommandPanel(pane, Qt::BottomEdge);
    myNavBar->SetControl(myNavBar->AddGroup(group), pane);
    // The width applies to the whole bar and not to this group, so with several panes the last
    // call decides.
    myNavBar->setFixedWidth(width);
}

// Menu and button get related object names: "Fatura" gives "FaturaMenu" and "FaturaButton". The
// caller fills the returned menu, which the form owns.
QMenu* TBaseListForm::AddBelgeMenu(const QString& caption, const QString& name)
{
    auto* menu = new QMenu(caption, this);
    menu->setObjectName(name + QStringLiteral("Menu"));
    AddMenuButton(belgeBar, caption, menu)->setObjectName(name + QStringLiteral("Button"));
    return menu;
}

// The field name doubles as the row name. Captions are read as UTF-8 because they contain Turkish
// letters, while field names are plain Latin text. Without a category the row stays at the top
// level.
TcxEditorRow* TBaseListForm::AddCardRow(const char* field, const char* caption, TcxEditorRow* category,
                                        TcxEditorRow::EditorKind kind)
{
    TcxEditorRow* row = masterGrid->AddRow(QLatin1String(field), QString::fromUtf8(caption), kind);
    row->SetFieldName(QLatin1String(field));
    row->SetReadOnly(true);
    if (category)
        row->SetCategoryRow(category);
    return row;
}

TcxEditorRow* TBaseListForm::AddCodeRows()
{
    TcxEditorRow* kodlar = masterGrid->AddCategory(QStringLiteral("OZELKODLAR"), QStringLiteral("Özel Kodlar"));
    // Counts from 1 to 5, giving the fields KOD1 to KOD5 with the captions "Özel Kod 1" to "Özel
    // Kod 5".
    for (int i = 1; i <= 5; ++i)
        AddCardRow(qPrintable(QStringLiteral("KOD%1").arg(i)), qPrintable(QStringLiteral("Özel Kod %1").arg(i)), kodlar);
    return kodlar;
}

// Returns the category and not the picture row itself, as AddCodeRows does for its codes.
TcxEditorRow* TBaseListForm::AddPictureRow()
{
    TcxEditorRow* resim = masterGrid->AddCategory(QStringLiteral("RESIMCAT"), QStringLiteral("Resim"));
    AddCardRow("RESIM", "Resim", resim, TcxEditorRow::Picture);
    return resim;
}

// Loads the card for the current list record. With an empty list it is reopened with ID -1, so the
// card does not go on showing the previous record.
void TBaseListForm::OpenCard()
{
    ReopenOn(*masterQ, QStringLiteral("ID"), HasRows() ? mainQ->FieldByName(QStringLiteral("ID")).AsInteger() : -1);
}

bool TBaseListForm::HasCard() const
{
    return masterQ->Active() && !masterQ->IsEmpty();
}

// Returns -1 when no card is open, so callers have to treat that as "no record" and not as a key.
int TBaseListForm::CardKartNo() const
{
    return HasCard() ? masterQ->FieldByName(QStringLiteral("KARTNO")).AsInteger() : -1;
}

// Opens the document behind the current detail row. It checks for rows itself, because a double
// click in the grid comes here without passing the command's enabled state.
void TBaseListForm::ShowDetailDocument()
{
    TDataSet* details = GetDetailDataSet();
    TCommonMainForm* main = GetMainForm();
    if (!main || !details || !details->Active() || details->IsEmpty())
        return;
    // A field the detail query does not have counts as 0 instead of failing, so detail queries
    // without CARIID, for example, can still be used.
    const auto value = [details](const char* field) {
        const TField* f = details->FindField(QLatin1String(field));
        return f ? f->AsInteger() : 0;
    };
    // The tables are reloaded only when the call reports success; otherwise the user's place in
    // the list is left alone.
    if (main->Islemler().IslemDuzelt(value("ISLEMTIPI"), value("KARTNO"), value("CARIID")))
        ReFreshTables();
}

// Here both fields are required and read with FieldByName, unlike the tolerant lookup in
// ShowDetailDocument. Note the argument order: operation type first, then the record number.
void TBaseListForm::CancelDetailDocument()
{
    TDataSet* details = GetDetailDataSet();
    TCommonMainForm* main = GetMainForm();
    if (!details || !details->Active() || details->IsEmpty() || !main)
        return;
    const int kartNo = details->FieldByName(QStringLiteral("KARTNO")).AsInteger();
    const int islem = details->FieldByName(QStringLiteral("ISLEMTIPI")).AsInteger();
    if (main->Islemler().IslemSil(islem, kartNo))
        ReFreshTables();
}

// The show, cancel and print handlers take their rows from here instead of using detailQ directly.
// They accept null and then do nothing.
TDataSet* TBaseListForm::GetDetailDataSet()
{
    return detailQ;
}

TcxGrid* TBaseListForm::GetDetailGrid()
{
    return detayGrid;
}

// The record number comes from the field named by KeyField, not from a fixed KARTNO, so nothing is
// printed while that name is empty.
void TBaseListForm::PrintDetailDocument()
{
    TDataSet* details = GetDetailDataSet();
    TCommonMainForm* main = GetMainForm();
    if (!details || KeyField().isEmpty() || !main || !details->Active() || details->IsEmpty())
        return;
    main->PrintBelge(details->FieldByName(QStringLiteral("ISLEMTIPI")).AsInteger(),
                     details->FieldByName(KeyField()).AsInteger());
}

void TBaseListForm::SearchRecord()
{
    if (!mainQ->Active())
        return;
    TFindForm form(this);
    form.FTableName = TableName();
    form.FSearchFilter = SearchFilter;
    form.FSelectSQL = SearchSQL;
    form.FFilteredFields = SearchFilteredFields;
    form.FFilteredCaptions = SearchFilteredCaptions;
    form.FSelectListCaptions = SearchListCaptions;
    form.FSelectListFields = SearchListFields;
    form.FIndexField = IndexField();
    form.FSearchOrderBy = SearchOrderBy;
    form.FEditFormClass = EditDialogClass();
    // A new record can be added from the search only if there is an edit form to enter it in.
    form.FAddNewValue = !EditDialogClass().isEmpty();
    if (Presenter().RunDialog(form) != QDialog::Accepted)
        return;
    // The reload has to come before LocateRecord, because a record added in the dialog is not yet
    // among the rows of mainQ.
    if (form.NewValueAdded())
        ReFreshTables();
    LocateRecord(form.Result());
}

// Avoids a needless dialog: no rows means nothing happens, a single row is located at once, and
// the picker is shown only from two rows on.
void TBaseListForm::SelectRecord()
{
    if (!mainQ->Active())
        return;
    TselectForm picker(this);
    picker.SelectSQL = SelectSQL;
    picker.SelectListCaptions = SelectListCaptions;
    picker.SelectListFields = SelectListFields;
    picker.IndexField = IndexField();
    picker.QuickSearch = !SelectListFields.isEmpty();
    picker.QuickSearchFields = SelectListFields;
    picker.QuickSearchCaption = JoinedCaptions(SelectListCaptions);
    // Runs the query, so the SQL and field settings above must be complete by now, and RecordCount
    // is read after it.
    picker.CreateData();
    if (picker.RecordCount() == 0)
        return;
    if (picker.RecordCount() == 1) {
        LocateRecord(picker.Query().FieldByName(IndexField()).Value());
        return;
    }
    if (Presenter().RunDialog(picker) == QDialog::Accepted)
        LocateRecord(picker.Result());
}

// Reruns a query for a new parameter value. It does nothing without a connection or SQL text, so
// it can be called before the queries have been built.
void ReopenOn(TQuery& query, const QString& param, const QVariant& value)
{
    if (!query.GetConnection() || query.SQLText().isEmpty())
        return;
    // Lives until the function returns, so attached controls are held through both the close and
    // the open and do not show the empty state in between.
    const ControlsGuard guard(query);
    // Closed first, so that the Open below runs the SQL again with the new value.
    query.Close();
    query.ParamByName(param) = value;
    query.Open();
}

}  // namespace zd
