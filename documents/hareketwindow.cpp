/*
 * Builds the editor's actions, controls and toolbar. BuildActions creates the commands and fills
 * the menus, BuildWindow lays out the header grid, the pages and the notes, and BuildToolbar puts
 * the finished actions and menus on the bar. BuildToolbar therefore has to run after the other
 * two. Header controls are bound to baslikQ, so what the user types goes into the header's work
 * row, and the button rows lead to the pickers for account, staff and currency.
 */
#include "documents/hareketform.h"

#include "framework/forms/editorparts.h"

#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The editor's controls, actions and toolbar.
namespace zd {

namespace {

// The header's rows around the ones every document has.
const QList<HeaderRowDef> kPartyRows = {
    {"FIRMAKODU", "Firma Kodu", TcxEditorRow::Text},
    {"FIRMAADI", "Firma Adı", TcxEditorRow::Text},
};
// KUR and CARIDOVIZKURU can be edited; BuildWindow makes the balance and the two totals read-only.
const QList<HeaderRowDef> kAmountRows = {
    {"PERSONELADI", "Personel", TcxEditorRow::Text},
    {"PARABIRIMI", "Para Birimi", TcxEditorRow::Text},
    {"KUR", "Kur", TcxEditorRow::Calc},
    {"CARIDOVIZKURU", "Cari Döviz Kuru", TcxEditorRow::Calc},
    {"BAKIYE", "Bakiye", TcxEditorRow::Text},
    {"TUTARI", "Tutarı", TcxEditorRow::Float},
    {"CARIDOVIZTUTARI", "Cari Döviz Tutarı", TcxEditorRow::Float},
};

}  // namespace

// --- window ----------------------------------------------------------------------------------

void ThareketForm::BuildActions()
{
    // The last argument is the action's tag, 0 to 2. One handler serves all three and tells them
    // apart by it, so a tag must change together with OnCariKart.
    cmdKartDetay = MakeWindowAction(this, "cmdKartDetay", QStringLiteral("Cari Kart Detayları"), {QKeySequence(Qt::CTRL | Qt::Key_D)}, 0);
    cmdKartIstihbarat = MakeWindowAction(this, "cmdKartIstihbarat", QStringLiteral("Cari Kart İstihbaratı"), {QKeySequence(Qt::CTRL | Qt::Key_I)}, 1);
    cmdKartHesapOzet = MakeWindowAction(this, "cmdKartHesapOzet", QStringLiteral("Cari Kart Hesap Özeti"), {QKeySequence(Qt::CTRL | Qt::Key_H)}, 2);
    for (QAction* action : {cmdKartDetay, cmdKartIstihbarat, cmdKartHesapOzet})
        connect(action, &QAction::triggered, this, [this, action] { OnCariKart(ActionTag(action)); });
    // The framework's four exports, here on the lines grid: Excel, HTML, XML, text.
    int tag = 2;
    // Tags run from 2 for Excel through 3 and 4 to 5 for text, in the order of this list, so
    // reordering it changes which format OnTools receives. They may overlap the account tags
    // because they go to a different handler.
    for (QAction* action : {cmdSaveExcel, cmdSaveHTML, cmdSaveXML, cmdSaveText}) {
        // Removes every earlier connection of the signal; otherwise the framework's own export
        // would run as well as this one.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        SetActionTag(action, tag++);
        connect(action, &QAction::triggered, this, [this, action] { OnTools(ActionTag(action)); });
    }
    cmdShowLog->setText(QStringLiteral("İşlem Geçmişi"));
    cmdSatirEkle = MakeWindowAction(this, "cmdSatirEkle", QStringLiteral("Satır Ekle"), {QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    cmdPrint = MakeWindowAction(this, "cmdPrint", QStringLiteral("Yazdır && Kapat"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    cmdCariKartSec = MakeWindowAction(this, "cmdCariKartSec", QStringLiteral("Cari Kart Seç"), {QKeySequence(Qt::Key_F3)});
    // The slots are connected by their address in this class. A descendant that declares its own
    // slot under the same name without overriding must disconnect these and connect its own.
    connect(cmdIptal, &QAction::triggered, this, &ThareketForm::cmdIptalExecute);
    connect(cmdSave, &QAction::triggered, this, &ThareketForm::cmdSaveExecute);
    connect(cmdSatirEkle, &QAction::triggered, this, &ThareketForm::cmdSatirEkleExecute);
    connect(cmdSatirSil, &QAction::triggered, this, &ThareketForm::cmdSatirSilExecute);
    connect(cmdPrint, &QAction::triggered, this, &ThareketForm::cmdPrintExecute);
    connect(cmdCariKartSec, &QAction::triggered, this, &ThareketForm::cmdCariKartSecExecute);

    cariKartMenu = new QMenu(QStringLiteral("Cari Kart"), this);
    cariKartMenu->setObjectName(QStringLiteral("cariKartMenu"));
    // The menu shares the action objects with the shortcuts, so enabling or disabling an action
    // shows in both.
    cariKartMenu->addActions({cmdCariKartSec, cmdKartDetay, cmdKartIstihbarat, cmdKartHesapOzet});
    dxbSaveAs->setTitle(QStringLiteral("... olarak Sakla"));
    dxbSaveAs->clear();
    dxbSaveAs->addActions({cmdSaveExcel, cmdSaveHTML, cmdSaveXML, cmdSaveText});
    toolsMenu->addMenu(dxbSaveAs);
    toolsMenu->addSeparator();
    toolsMenu->addAction(cmdShowLog);
}

void ThareketForm::BuildWindow()
{
    resize(980, 640);
    HareketToolbar = new QToolBar(this);
    HareketToolbar->setObjectName(QStringLiteral("HareketToolbar"));
    // The three lists become one grid in this order: party rows, the rows common to all documents,
    // then amounts. HeaderRow can find a row only after this call.
    QHBoxLayout* body = BuildFrame(HareketToolbar, 330, {&kPartyRows, &DocumentHeaderRows(), &kAmountRows});
    for (const char* field : {"FIRMAKODU", "FIRMAADI", "PERSONELADI", "PARABIRIMI"})
        HeaderRow(field)->SetHasButton(true);
    // Staff and currency cannot be typed, only picked through the row's button. Account code and
    // name have a button too but also accept typing.
    for (const char* field : {"PERSONELADI", "PARABIRIMI"})
        HeaderRow(field)->SetReadOnly(true);
    for (const char* field : {"BAKIYE", "TUTARI", "CARIDOVIZTUTARI"}) {
        TcxEditorRow* row = HeaderRow(field);
        // These values are results, so the row neither accepts input nor takes the focus.
        row->SetReadOnly(true);
        row->SetFocusable(false);
    }
    connect(mainGrid, &TcxVerticalGrid::ButtonClicked, this, [this](TcxEditorRow* row) {
        const QString field = row->FieldName();
        if (field == QLatin1String("FIRMAKODU") || field == QLatin1String("FIRMAADI"))
            OnGetCariKart();
        else if (field == QLatin1String("PERSONELADI"))
            OnGetPersonel();
        else if (field == QLatin1String("PARABIRIMI"))
            OnGetDoviz();
    });
    // The account rate takes effect at once.
    connect(mainGrid, &TcxVerticalGrid::ValueChanged, this, [this](TcxEditorRow* row) {
        // Posting at once runs the header's change handling without waiting for the user to leave
        // the record. The check skips changes that arrive while the header query is closed.
        if (row->FieldName() == QLatin1String("CARIDOVIZKURU") && baslikQ->Active())
            baslikQ->Post();
    });

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    BuildPages(QStringLiteral("Ekli Belgeler"));
    belgeNotlar = new TcxDBMemo(mainPage);
    belgeNotlar->setObjectName(QStringLiteral("belgeNotlar"));
    // The memo edits the header's NOTLAR column, so the notes are posted, saved and cancelled
    // together with the header.
    belgeNotlar->DataBinding().SetDataSet(baslikQ);
    belgeNotlar->DataBinding().SetDataField(QStringLiteral("NOTLAR"));
    mainPage->addTab(belgeNotlar, QStringLiteral("Notlar"));
    right->addWidget(mainPage, 1);
    detayGrid = new TcxVerticalGrid(this);
    detayGrid->setObjectName(QStringLiteral("detayGrid"));
    detayGrid->setFixedHeight(90);
    // Despite its name this grid shows fields of the header query, not of the lines.
    detayGrid->SetDataSet(baslikQ);
    right->addWidget(detayGrid);
}

void ThareketForm::BuildToolbar()
{
    AddDropDown(HareketToolbar, "cariKartButton", QStringLiteral("Cari Kart"), cariKartMenu);
    AddDropDown(HareketToolbar, "toolsButton", QStringLiteral("Araçlar"), toolsMenu);
    AddDropDown(HareketToolbar, "templateButton", QStringLiteral("Şablonlar"), templateMenu);
    AddDropDown(HareketToolbar, "reportButton", QStringLiteral("Raporlar"), printMenu);
    HareketToolbar->addSeparator();
    // The buttons are the same actions the save and delete code enables, disables and hides, so
    // the bar follows without further code.
    HareketToolbar->addActions({cmdSatirEkle, cmdSatirSil});
    HareketToolbar->addSeparator();
    HareketToolbar->addActions({cmdSave, cmdIptal, cmdPrint, cmdBelgeIptal});
}

}  // namespace zd
