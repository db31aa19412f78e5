/*
 * Lists people with their ledger totals in one grid, without the detail pages of the larger
 * personnel list. The constructor sets up columns, footers, menus and the text of mainQ; FormShow
 * adds the search prompt and the personnel commands, and WMRestorePosition loads the rows again.
 * Deletion goes through DeletePersonelKart, shared with the personnel list, so both mark cards in
 * the same way.
 */
#include "masterdata/personnel/personelozet.h"

#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "masterdata/personnel/personellist.h"
#include "masterdata/personnel/personelsql.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace zd {

TpersonelOzetFrm::TpersonelOzetFrm(QWidget* parent)
    : TbaseMiniListForm(parent), hareketlerMenu(new QMenu(QStringLiteral("Hareketler"), this)),
      gridPopup(new QMenu(this))
{
    setObjectName(QStringLiteral("personelOzetFrm"));
    setWindowTitle(QStringLiteral("Personel (Özet)"));
    cmdOK->setEnabled(false);
    // Hiding the button's parent takes the whole panel away, including anything else placed on it.
    okButton->parentWidget()->setVisible(false);
    SetTableName(QStringLiteral("TBLPERSONEL"));
    SetActionCaption(QStringLiteral("Personel"));
    SetModulID(4);
    SetIndexField(QStringLiteral("ID"));
    SetKeyField(QStringLiteral("KARTNO"));
    SetEditDialogClass(QStringLiteral("TpersonelEditFrm"));

    const QList<std::tuple<const char*, const char*, int>> columns = {
        {"AD", "Adı", 110},          {"SOYAD", "Soyadı", 110},     {"TELEFON1", "1. Telefon", 90},
        {"TELEFON2", "2. Telefon", 90}, {"EHLIYETSINIFI", "Ehliyet Sınıfı", 60}, {"KANGRUBU", "Kan Grubu", 60},
        {"DEPARTMAN", "Departman", 90}, {"GOREVI", "Görevi", 90}, {"TAHSILI", "Tahsili", 80},
        {"BORC", "Borç", 90},        {"ALACAK", "Alacak", 90},     {"BAKIYE", "Bakiye", 90},
        {"DURUM", "Durum", 40}};
    // The captions hold Turkish letters and must be read as UTF-8, while the field names are plain
    // ASCII.
    for (const auto& [field, caption, width] : columns)
        miniGrid->AddColumn(QLatin1String(field), QString::fromUtf8(caption), width);
    // The query delivers BAKIYE without a sign, so its footer adds sizes: balances of 100 and -40
    // show 140, while the BORC and ALACAK footers differ by 60.
    for (const char* money : {"BORC", "ALACAK", "BAKIYE"}) {
        GridColumn& column = miniGrid->View().columns[miniGrid->ColumnIndex(QLatin1String(money))];
        column.displayFormat = QStringLiteral("#,#0.#0");
        column.alignment = Qt::AlignRight;
        miniGrid->SetFooterSummary(QLatin1String(money), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    }
    miniGrid->SetFooterSummary(QStringLiteral("AD"), GridSummaryKind::Count, QStringLiteral("#,#0 Adet"));
    miniGrid->LayoutChanged();
    miniGrid->SetShowFooter(true);
    miniGrid->SetHeaderFilterButtons(true);
    miniGrid->ShowFindPanel();
    // The large buttons are hidden; their commands stay in the grid's menu.
    mainBCommands->setVisible(false);
    gridPopup->setObjectName(QStringLiteral("gridPopup"));
    // The menu is rebuilt at each request from the toolbar's current actions. Clearing it does not
    // delete them, since they belong to others and are only shown here.
    connect(miniGrid, &TcxGrid::ContextMenuRequested, this, [this](GridHitArea, int, const QPoint& at) {
        gridPopup->clear();
        // Separators and widget actions are left out. The Hareketler button added below is such a
        // widget action, and its widget lives in the toolbar.
        for (QAction* action : mainBCommands->actions())
            if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action))
                gridPopup->addAction(action);
        gridPopup->popup(at);
    });

    auto* hareketler = new QToolButton(mainBCommands);
    hareketler->setObjectName(QStringLiteral("hareketlerButton"));
    hareketler->setText(hareketlerMenu->title());
    hareketler->setMenu(hareketlerMenu);
    hareketler->setPopupMode(QToolButton::InstantPopup);
    mainBCommands->addWidget(hareketler);

    // Without a main window the SQLite builder is used, so the form can still be constructed.
    const std::unique_ptr<TBaseTable> builder = MainForm() ? MainForm()->CreateTableBuilder() : CreateTableBuilder(ssSQLite);
    mainQ->SetSQLText(PersonelOzetSQL(*builder));
}

void TpersonelOzetFrm::FormShow()
{
    TbaseMiniListForm::FormShow();
    miniGrid->FindEdit()->setPlaceholderText(QStringLiteral("Aranacak Personel Bilgisini girin"));
    AddPersonelCommands(*hareketlerMenu);
}

void TpersonelOzetFrm::WMRestorePosition(int)
{
    ReFreshTables();
}

bool TpersonelOzetFrm::DeleteRecordData(const QVariant& keyValue)
{
    return DeletePersonelKart(keyValue);
}

void TpersonelOzetFrm::ReFreshTables()
{
    RefreshDataSet(mainQ);
}

}  // namespace zd
