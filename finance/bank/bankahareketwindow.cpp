#include "finance/bank/bankahareketform.h"

#include "framework/forms/editorparts.h"

#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridlookupcolumn.h"
#include "platform/ui/verticalgrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The bank editor's controls, actions and toolbar.
namespace zd {

namespace {

const QList<HeaderRowDef> kBankRows = {
    {"BANKAKODU", "Banka Kodu", TcxEditorRow::Text},
    {"BANKAADI", "Banka Adı", TcxEditorRow::Text},
};
const QList<HeaderRowDef> kTotalRow = {{"TUTARI", "Tutarı", TcxEditorRow::Float}};

}  // namespace

void TbankaHareketBaseFrm::BuildActions()
{
    cmdBankaKArti = MakeWindowAction(this, "cmdBankaKArti", QStringLiteral("Banka Kartı"));
    cmdSatirekle = MakeWindowAction(this, "cmdSatirekle", QStringLiteral("Satır Ekle"), {QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    cmdSatirSil = MakeWindowAction(this, "cmdSatirSil", QStringLiteral("Satır Sil"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
    cmdBelgeIptal = MakeWindowAction(this, "cmdBelgeIptal", QStringLiteral("Belge İptal"));
    cmdIptal = MakeWindowAction(this, "cmdIptal", QStringLiteral("Değişiklikleri İptal Et"),
                          {QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_Escape)});
    cmdSave = MakeWindowAction(this, "cmdSave", QStringLiteral("Değişiklikleri Kaydet"), {QKeySequence(Qt::Key_F2)});
    cmdGorunumDuzenle = MakeWindowAction(this, "cmdGorunumDuzenle", QStringLiteral("Görünüm Düzenle"));
    cmdGorunumSakla = MakeWindowAction(this, "cmdGorunumSakla", QStringLiteral("Görünümü Kaydet"));
    connect(cmdBankaKArti, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdBankaKArtiExecute);
    connect(cmdSatirekle, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdSatirekleExecute);
    connect(cmdSatirSil, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdSatirSilExecute);
    connect(cmdBelgeIptal, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdBelgeIptalExecute);
    connect(cmdIptal, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdIptalExecute);
    connect(cmdSave, &QAction::triggered, this, &TbankaHareketBaseFrm::cmdSaveExecute);
    connect(cmdGorunumDuzenle, &QAction::triggered, this, [this] { OnAraclar(0); });
    connect(cmdGorunumSakla, &QAction::triggered, this, [this] { OnAraclar(1); });
    toolsMenu = new QMenu(QStringLiteral("Araçlar"), this);
    toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
    toolsMenu->addActions({cmdGorunumDuzenle, cmdGorunumSakla});
}

void TbankaHareketBaseFrm::BuildWindow()
{
    resize(1000, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    bankaToolbar = new QToolBar(QStringLiteral("Banka Toolbar"), this);
    bankaToolbar->setObjectName(QStringLiteral("bankaToolbar"));
    layout->addWidget(bankaToolbar);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    mainGrid = new TcxVerticalGrid(this);
    mainGrid->setObjectName(QStringLiteral("mainGrid"));
    mainGrid->setFixedWidth(300);
    mainGrid->SetDataSet(baslikQ);
    mainGrid->SetCaptionWidth(100);
    for (const QList<HeaderRowDef>* rows : {&kBankRows, &DocumentHeaderRows(), &kTotalRow})
        AddHeaderRows(*mainGrid, *rows);
    for (const char* field : {"BANKAKODU", "BANKAADI"}) {
        TcxEditorRow* row = mainGrid->RowByName(QStringLiteral("row") + QLatin1String(field));
        row->SetHasButton(true);
        row->SetReadOnly(true);
    }
    TcxEditorRow* total = mainGrid->RowByName(QStringLiteral("rowTUTARI"));
    total->SetReadOnly(true);
    total->SetFocusable(false);
    total->SetDisplayFormat(QStringLiteral("#,#0.#0"));
    connect(mainGrid, &TcxVerticalGrid::ButtonClicked, this, [this](TcxEditorRow* row) {
        if (row->FieldName() == QLatin1String("BANKAKODU") || row->FieldName() == QLatin1String("BANKAADI"))
            ChooseBanka();
    });
    body->addWidget(mainGrid);

    mainPage = new QTabWidget(this);
    mainPage->setObjectName(QStringLiteral("mainPage"));
    belgeGrid = new TcxGrid(mainPage);
    belgeGrid->setObjectName(QStringLiteral("belgeGrid"));
    belgeGrid->SetDataSet(detayQ);
    belgeGrid->SetEditable(true);
    belgeGrid->SetAppendable(true);
    belgeGrid->SetShowFooter(true);
    userFGrid = new TcxVerticalGrid(mainPage);
    userFGrid->setObjectName(QStringLiteral("userFGrid"));
    userTableGrid = new TcxGrid(mainPage);
    userTableGrid->setObjectName(QStringLiteral("userTableGrid"));
    ekliBelgeGrid = new TcxGrid(mainPage);
    ekliBelgeGrid->setObjectName(QStringLiteral("ekliBelgeGrid"));
    mainPage->addTab(belgeGrid, QStringLiteral("Belge Detayları"));
    mainPage->addTab(userFGrid, QStringLiteral("Kullanıcı Tanımlı Alanlar"));
    mainPage->addTab(userTableGrid, QStringLiteral("Kullanıcı Tanımlı Tablo"));
    mainPage->addTab(ekliBelgeGrid, QStringLiteral("Ek Belgeler"));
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

void TbankaHareketBaseFrm::AddLineColumns(const QString& keyField, TDataSet* lookup, const QString& lookupKey,
                                          const QStringList& lookupFields, const QStringList& captions)
{
    for (int i = 0; i < 2; ++i) {
        GridColumn& column = belgeGrid->AddColumn(keyField, captions.value(i), i == 0 ? 100 : 180);
        SetGridLookupColumn(column, lookup, lookupKey, lookupFields, i);
    }
    belgeGrid->AddColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 200);
    GridColumn& amount = belgeGrid->AddColumn(FTutarAlanAdi, QStringLiteral("Tutar"), 110);
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
    amount.displayFormat = QStringLiteral("#,#0.#0");
    belgeGrid->LayoutChanged();
    belgeGrid->SetFooterSummary(FTutarAlanAdi, GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
}

}  // namespace zd
