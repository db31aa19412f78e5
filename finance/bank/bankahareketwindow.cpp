/*
 * Builds the bank editor's window: its actions, header rows, line grid and toolbar. BuildActions
 * and BuildWindow have to run before BuildToolbar, which fills the bar created by one with the
 * actions created by the other. AddLineColumns completes the line grid for a particular kind of
 * document and relies on FTutarAlanAdi being set.
 */
#include "finance/bank/bankahareketform.h"

#include "framework/forms/editorparts.h"

#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridlookupcolumn.h"
#include "platform/ui/verticalgrid.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

// The bank editor's controls, actions and toolbar.
namespace zd {

namespace {

const QList<HeaderRowDef> kBankRows = {
    {"BANKAKODU", "Banka Kodu", TcxEditorRow::Text},
    {"BANKAADI", "Banka Adı", TcxEditorRow::Text},
};
const QList<HeaderRowDef> kTotalRow = {{"TUTARI", "Tutarı", TcxEditorRow::Float}};

}  // namespace

// Only the first two actions are created here. The other four must already exist when they are
// connected.
void TbankaHareketBaseFrm::BuildActions()
{
    cmdBankaKArti = MakeWindowAction(this, "cmdBankaKArti", QStringLiteral("Banka Kartı"));
    cmdSatirekle = MakeWindowAction(this, "cmdSatirekle", QStringLiteral("Satır Ekle"), {QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    connect(cmdBankaKArti, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdBankaKArtiExecute);
    connect(cmdSatirekle, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdSatirekleExecute);
    connect(cmdSatirSil, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdSatirSilExecute);
    connect(cmdBelgeIptal, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdBelgeIptalExecute);
    connect(cmdIptal, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdIptalExecute);
    connect(cmdSave, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdSaveExecute);
}

void TbankaHareketBaseFrm::BuildWindow()
{
    resize(1000, 560);
    bankaToolbar = new QToolBar(QStringLiteral("Banka Toolbar"), this);
    bankaToolbar->setObjectName(QStringLiteral("bankaToolbar"));
    // The row groups go in as bank, common document fields, total. They are passed by address, and
    // the two local lists live as long as the program.
    QHBoxLayout* body = BuildFrame(bankaToolbar, 300, {&kBankRows, &DocumentHeaderRows(), &kTotalRow});
    mainGrid->SetCaptionWidth(100);
    // Code and name are filled by choosing a bank, so both rows refuse typing and offer a button
    // instead.
    for (const char* field : {"BANKAKODU", "BANKAADI"}) {
        TcxEditorRow* row = HeaderRow(field);
        row->SetHasButton(true);
        row->SetReadOnly(true);
    }
    TcxEditorRow* total = HeaderRow("TUTARI");
    // The total comes from RecalculateTotal, so it can be neither edited nor reached with the
    // focus.
    total->SetReadOnly(true);
    total->SetFocusable(false);
    total->SetDisplayFormat(QStringLiteral("#,#0.#0"));
    // Either bank row opens the same choice; buttons on other rows are ignored here.
    connect(mainGrid, &TcxVerticalGrid::ButtonClicked, this, [this](TcxEditorRow* row) {
        if (row->FieldName() == QLatin1String("BANKAKODU") || row->FieldName() == QLatin1String("BANKAADI"))
            ChooseBanka();
    });

    BuildPages(QStringLiteral("Ek Belgeler"));
    belgeGrid->SetAppendable(true);
    body->addWidget(mainPage, 1);
}

void TbankaHareketBaseFrm::BuildToolbar()
{
    bankaToolbar->addAction(cmdBankaKArti);
    bankaToolbar->addSeparator();
    bankaToolbar->addActions({cmdSatirekle, cmdSatirSil});
    bankaToolbar->addSeparator();
    bankaToolbar->addActions({cmdBelgeIptal, cmdIptal, cmdSave});
    bankaToolbar->addSeparator();
    AddDropDown(bankaToolbar, "toolsButton", QStringLiteral("Araçlar"), toolsMenu);
    AddDropDown(bankaToolbar, "templateButton", QStringLiteral("Şablonlar"), templateMenu);
    AddDropDown(bankaToolbar, "reportButton", QStringLiteral("Raporlar"), printMenu);
}

// Adds two columns over the same key field, each showing a different lookup field: with code and
// name as lookupFields, column 0 shows the code at width 100 and column 1 the name at width 180. A
// missing caption becomes an empty string, as value() tolerates a short list.
void TbankaHareketBaseFrm::AddLineColumns(const QString& keyField, TDataSet* lookup, const QString& lookupKey,
                                          const QStringList& lookupFields, const QStringList& captions)
{
    for (int i = 0; i < 2; ++i) {
        GridColumn& column = belgeGrid->AddColumn(keyField, captions.value(i), i == 0 ? 100 : 180);
        SetGridLookupColumn(column, lookup, lookupKey, lookupFields, i);
    }
    belgeGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200);
    // The amount field's name varies with the document kind, so the column and the footer sum
    // below must both use FTutarAlanAdi.
    GridColumn& amount = belgeGrid->AddColumn(FTutarAlanAdi, QStringLiteral("Tutar"), 110);
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    amount.displayFormat = QStringLiteral("#,#0.#0");
    belgeGrid->LayoutChanged();
    belgeGrid->SetFooterSummary(FTutarAlanAdi, GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
}

}  // namespace zd
