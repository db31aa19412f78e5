/*
 * Lets the user write a query, run it and study the result as a pivot, and keeps query and pivot
 * layout as a pair of files. Running and opening both go through RebuildFields, which drops the
 * old fields, opens the query and makes new fields from it; a stored layout is applied only after
 * that. The pivot holds the state of headers and totals: the view commands flip it there, and
 * RefreshChecks copies it to the check marks.
 */
#include "reports/datacube/verikupu.h"

#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/pivotgrid.h"
#include "platform/ui/synsqledit.h"
#include "reports/datacube/cubefiles.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The main window's large images the bar shows, in the order of its commands.
constexpr int kBarImages[] = {194, 191, 272, 152, 346, 309};
const char kTag[] = "tag";
const QString kCubeExtension = QStringLiteral("SQL");
const QString kCubeDescription = QStringLiteral("Veri Küpü");

// A command's tag is its index in the table below. The constructor, SwitchOn and OnViewCommands
// count on the same numbers, so a change of order has to be made in all of them.
struct ViewCommand {
    const char* name;
    const char* caption;
    bool check;
};
// By tag.
constexpr ViewCommand kViewCommands[] = {
    {"cmdViewDataField", "Veri Alanı", true},
    {"cmdViewColumnField", "Sütun Alanı", true},
    {"cmdViewRowField", "Satır Alanı", true},
    {"cmdViewAlanlar", "Tüm Alanlar", true},
    {"cmdViewBestFit", "En İyi Uzunluk", false},
    {"cmdViewColumnTotal", "Sütun Toplamı", true},
    {"cmdViewColumnGrandTotal", "Sütun Genel Toplamı", true},
    {"cmdViewRowTotal", "Satır Toplamı", true},
    {"cmdViewRowGrandTotal", "Satır Genel Toplamı", true},
};
// The header area of tags 0 to 3.
constexpr PivotArea kHeaderAreas[] = {PivotArea::Data, PivotArea::Column, PivotArea::Row, PivotArea::Filter};

// A tab filled by the one control it shows.
QWidget* AddPage(QTabWidget* pages, QWidget* content, const QString& caption)
{
    auto* page = new QWidget(pages);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The content comes without a parent; the layout hands it to the page, which belongs to the
    // tabs and is deleted with them.
    layout->addWidget(content);
    pages->addTab(page, caption);
    return page;
}

}  // namespace

TveriKupu::TveriKupu(QWidget* parent) : TminiForm(parent)
{
    setObjectName(QStringLiteral("veriKupu"));
    setWindowTitle(QStringLiteral("Veri Küpü"));
    TBaseDataModule* dm = GetDataMod();
    // Without a data module the query gets no connection. RebuildFields asks for the module again
    // and gives up when there is none.
    veriQ = new TQuery(dm ? &dm->conn() : nullptr, this);
    veriQ->setObjectName(QStringLiteral("veriQ"));

    // The bar has to exist before the first AddCommand, which appends to it. The order of these
    // calls is the order of the buttons.
    barVeriKupu = new QToolBar(this);
    barVeriKupu->setObjectName(QStringLiteral("barVeriKupu"));
    barVeriKupu->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barVeriKupu->setIconSize(QSize(32, 32));
    cmdOpen = AddCommand("cmdOpen", QStringLiteral("Küp Dosyası Aç"), &TveriKupu::cmdOpenExecute);
    cmdSave = AddCommand("cmdSave", QStringLiteral("Küp Dosyası Sakla"), &TveriKupu::cmdSaveExecute);
    // The inherited Excel command exports the pivot here, not a grid.
    disconnect(cmdSaveExcel, &QAction::triggered, this, nullptr);
    connect(cmdSaveExcel, &QAction::triggered, this, &TveriKupu::OnCmdExport);
    barVeriKupu->addAction(cmdSaveExcel);
    cmdRunSQL = AddCommand("cmdRunSQL", QStringLiteral("Çalıştır"), &TveriKupu::cmdRunSQLExecute);
    cmdRunSQL->setShortcut(QKeySequence(Qt::Key_F9));
    cmdRunSQL->setShortcutContext(Qt::WindowShortcut);
    // The window holds the action as well as the bar, so F9 does not depend on the toolbar being
    // visible.
    addAction(cmdRunSQL);

    auto* options = new QMenu(this);
    options->setObjectName(QStringLiteral("popupSecenekler"));
    QAction* views[9];
    for (int tag = 0; tag < 9; ++tag) {
        views[tag] = new QAction(QString::fromUtf8(kViewCommands[tag].caption), this);
        views[tag]->setObjectName(QLatin1String(kViewCommands[tag].name));
        views[tag]->setProperty(kTag, tag);
        views[tag]->setCheckable(kViewCommands[tag].check);
        // The tag is captured by value, so each action passes on its own number after the loop has
        // ended.
        connect(views[tag], &QAction::triggered, this, [this, tag] { OnViewCommands(tag); });
    }
    cmdViewDataField = views[0];
    cmdViewColumnField = views[1];
    cmdViewRowField = views[2];
    cmdViewAlanlar = views[3];
    cmdViewBestFit = views[4];
    cmdViewColumnTotal = views[5];
    cmdViewColumnGrandTotal = views[6];
    cmdViewRowTotal = views[7];
    cmdViewRowGrandTotal = views[8];
    cmdViewExpandAll = new QAction(QStringLiteral("Hepsini Aç"), this);
    cmdViewExpandAll->setObjectName(QStringLiteral("cmdViewExpandAll"));
    connect(cmdViewExpandAll, &QAction::triggered, this, [this] { ExpandAll(true); });
    cmdViewCollapseAll = new QAction(QStringLiteral("Hepsini Kapat"), this);
    cmdViewCollapseAll->setObjectName(QStringLiteral("cmdViewCollapseAll"));
    connect(cmdViewCollapseAll, &QAction::triggered, this, [this] { ExpandAll(false); });
    options->addAction(cmdViewBestFit);
    options->addSeparator();
    options->addActions({cmdViewExpandAll, cmdViewCollapseAll});
    options->addSeparator();
    // Tag 4, the best fit, is left out because it already heads the menu.
    for (int tag : {0, 1, 2, 3, 5, 6, 7, 8})
        options->addAction(views[tag]);
    cmdSecenekler = barVeriKupu->addAction(QStringLiteral("Seçenekler"));
    cmdSecenekler->setObjectName(QStringLiteral("cmdSecenekler"));
    cmdSecenekler->setMenu(options);
    // The action has no handler of its own, so a plain click has to open the menu.
    if (auto* button = qobject_cast<QToolButton*>(barVeriKupu->widgetForAction(cmdSecenekler)))
        button->setPopupMode(QToolButton::InstantPopup);
    cmdClose = AddCommand("cmdClose", QStringLiteral("Çıkış"), &TveriKupu::reject);

    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    sqlMemo = new TSynSQLEdit;
    sqlMemo->setObjectName(QStringLiteral("sqlMemo"));
    tabSQL = AddPage(pageControl, sqlMemo, QStringLiteral("SQL"));
    vkGrid = new TcxPivotGrid;
    vkGrid->setObjectName(QStringLiteral("vkGrid"));
    // The grid is tied to the query object once; later runs close and reopen the same veriQ.
    vkGrid->SetDataSet(veriQ);
    tabSonuclar = AddPage(pageControl, vkGrid, QStringLiteral("Sonuçlar"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(barVeriKupu);
    layout->addWidget(pageControl, 1);
    resize(1000, 700);
    // Both calls need everything above: the icons go to the finished actions, and the check marks
    // are read from the pivot.
    CopyBarImages();
    RefreshChecks();
}

TveriKupu::~TveriKupu() = default;

QAction* TveriKupu::AddCommand(const char* name, const QString& caption, void (TveriKupu::*handler)())
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    barVeriKupu->addAction(action);
    return action;
}

void TveriKupu::CopyBarImages()
{
    // Without a main window or its large images the buttons simply get no icons from here.
    const TCommonMainForm* main = GetMainForm();
    if (!main || !main->MainImages32)
        return;
    // Position i has to mean the same in kBarImages, largeImages and bar: position 2 takes main
    // image 272 and gives it to cmdSaveExcel. Clearing first keeps the copies starting at 0.
    largeImages.Clear();
    for (int index : kBarImages)
        largeImages.Add(main->MainImages32->Image(index));
    QAction* const bar[] = {cmdOpen, cmdSave, cmdSaveExcel, cmdRunSQL, cmdSecenekler, cmdClose};
    for (int i = 0; i < 6; ++i)
        bar[i]->setIcon(largeImages.Icon(i));
}

void TveriKupu::FormShow()
{
    TminiForm::FormShow();
    pageControl->setCurrentWidget(tabSQL);
}

// Reads the pivot and not the button. Tags 0 to 3 pick a header area and 5 to 8 a total; best fit,
// tag 4, has no state and gives false, as does an unknown tag.
bool TveriKupu::SwitchOn(int tag) const
{
    if (tag >= 0 && tag < 4)
        return vkGrid->ShowHeaders(kHeaderAreas[tag]);
    switch (tag) {
    case 5: return vkGrid->ShowTotals(PivotArea::Column);
    case 6: return vkGrid->ShowGrandTotals(PivotArea::Column);
    case 7: return vkGrid->ShowTotals(PivotArea::Row);
    case 8: return vkGrid->ShowGrandTotals(PivotArea::Row);
    default: return false;
    }
}

void TveriKupu::OnViewCommands(int tag)
{
    // The new state is the opposite of the pivot's, not of the button's mark, which Qt has already
    // flipped when triggered arrives. A direct call therefore works too: with column totals shown,
    // tag 5 makes this false and hides them.
    const bool on = !SwitchOn(tag);
    if (tag >= 0 && tag < 4)
        vkGrid->SetShowHeaders(kHeaderAreas[tag], on);
    switch (tag) {
    case 4: vkGrid->BestFit(); break;
    case 5: vkGrid->SetShowTotals(PivotArea::Column, on); break;
    case 6: vkGrid->SetShowGrandTotals(PivotArea::Column, on); break;
    case 7: vkGrid->SetShowTotals(PivotArea::Row, on); break;
    case 8: vkGrid->SetShowGrandTotals(PivotArea::Row, on); break;
    default: break;
    }
    RefreshChecks();
}

void TveriKupu::RefreshChecks()
{
    // setChecked does not emit triggered, so setting the marks here cannot run OnViewCommands
    // again.
    for (QAction* action : {cmdViewDataField, cmdViewColumnField, cmdViewRowField, cmdViewAlanlar, cmdViewColumnTotal,
                            cmdViewColumnGrandTotal, cmdViewRowTotal, cmdViewRowGrandTotal})
        action->setChecked(SwitchOn(action->property(kTag).toInt()));
}

bool TveriKupu::RebuildFields()
{
    // The fields go before the query is tried, and the user's arrangement goes with them. After a
    // failure the pivot is empty and does not show an old result beside a new text.
    vkGrid->RemoveAllFields();
    veriQ->Close();
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return false;
    try {
        dm->openQuery(sqlMemo->toPlainText(), veriQ);
    } catch (const DbError&) {
        return false;  // shown by the data module
    }
    vkGrid->CreateAllFields();
    return true;
}

void TveriKupu::cmdOpenExecute()
{
    QString fileName;
    if (!RunOpenFileDialog(this, fileName, kCubeExtension, FileFilterText(kCubeExtension, kCubeDescription)))
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Küp Dosyası Açılamadı"), fileName + QStringLiteral("\r\n") + file.errorString());
        return;
    }
    // Read as UTF-8 because cmdSaveExecute writes it so. The text goes into the editor first,
    // since RebuildFields takes the query from there.
    sqlMemo->setPlainText(QString::fromUtf8(file.readAll()));
    if (RebuildFields()) {
        // A query file without a readable layout is no error: the fields stay as RebuildFields
        // made them.
        QFile layout(CubeLayoutFileName(fileName));
        if (layout.exists() && layout.open(QIODevice::ReadOnly))
            vkGrid->RestoreLayout(layout);
    }
    pageControl->setCurrentWidget(tabSQL);
    // A restored layout may have changed headers and totals, so the marks are read again.
    RefreshChecks();
}

void TveriKupu::cmdSaveExecute()
{
    QString fileName;
    if (!RunSaveFileDialog(this, fileName, kCubeExtension, FileFilterText(kCubeExtension, kCubeDescription)))
        return;
    // The layout is collected in memory first, so SaveCubeFiles gets both parts complete before it
    // touches the disk.
    QBuffer layout;
    layout.open(QIODevice::WriteOnly);
    vkGrid->StoreLayout(layout);
    QString error;
    if (!SaveCubeFiles(fileName, sqlMemo->toPlainText().toUtf8(), layout.data(), &error))
        ShowErrorBox(QStringLiteral("Küp Dosyası Saklanamadı"), error);
}

void TveriKupu::cmdRunSQLExecute()
{
    // A failed run ends here and leaves the current page as it is.
    if (!RebuildFields())
        return;
    vkGrid->BestFit();
    pageControl->setCurrentWidget(tabSonuclar);
}

void TveriKupu::ExpandAll(bool expand)
{
    if (expand)
        vkGrid->FullExpand();
    else
        vkGrid->FullCollapse();
}

void TveriKupu::OnCmdExport()
{
    QString fileName;
    if (!RunSaveFileDialog(this, fileName, QStringLiteral("XLS"), FileFilterText(QStringLiteral("XLS"), QStringLiteral("Excel"))))
        return;
    const QFileInfo chosen(fileName);
    // The extension is forced to ".xls": both "kup" and "kup.xlsx" become "kup.xls".
    fileName = chosen.path() + u'/' + chosen.completeBaseName() + QStringLiteral(".xls");
    QString error;
    if (!vkGrid->ExportToFile(GridExportKind::Excel, fileName, &error))
        ShowErrorBox(QStringLiteral("Hata"), error);
}

}  // namespace zd
