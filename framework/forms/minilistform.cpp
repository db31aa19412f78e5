/*
 * Builds a list window around one grid bound to mainQ, with a command toolbar above it and a close
 * button below. Double-clicking a record and releasing Enter in the grid both end in
 * OnDatabaseCOmmand(1). A descendant fills the grid through AddMovementColumns and can then add
 * totals with ShowAmountTotal; both work on the TUTARI column. Whether the extra-table command
 * appears is settled when the window is shown, from the form hooks.
 */
#include "framework/forms/minilistform.h"

#include "framework/forms/formhooks.h"
#include "framework/mainwindow/commonmain.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/imagelist.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace zd {

TbaseMiniListForm::TbaseMiniListForm(QWidget* parent) : TlistBaseForm(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mainBCommands = new QToolBar(this);
    mainBCommands->setObjectName(QStringLiteral("mainBCommands"));
    mainBCommands->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    mainBCommands->setIconSize(QSize(32, 32));
    cmdEkTablo = new QAction(QStringLiteral("Ek Tablo"), this);
    cmdEkTablo->setObjectName(QStringLiteral("cmdEkTablo"));
    connect(cmdEkTablo, &QAction::triggered, this, [this] {
        // The hook may be unset, so it is tested on each trigger before the call.
        if (FormHooks().showUserTableList)
            FormHooks().showUserTableList(ModulID(), TableName());
    });
    for (QAction* action : {cmdNew, cmdEdit, cmdCopy, cmdView})
        mainBCommands->addAction(action);
    mainBCommands->addSeparator();
    mainBCommands->addAction(cmdDelete);
    mainBCommands->addSeparator();
    mainBCommands->addAction(cmdEkTablo);
    mainBCommands->addSeparator();
    raporButton = AddMenuButton(mainBCommands, QStringLiteral("Rapor"), printMenu);
    sablonButton = AddMenuButton(mainBCommands, QStringLiteral("Şablon"), templateMenu);
    layout->addWidget(mainBCommands);
    miniGrid = new TcxGrid(this);
    miniGrid->setObjectName(QStringLiteral("miniGrid"));
    miniGrid->SetDataSet(mainQ);
    miniGrid->SetIncSearch(true);
    // Routes the grid's key events through eventFilter below, where Enter is handled.
    miniGrid->installEventFilter(this);
    connect(miniGrid, &TcxGrid::RecordDoubleClicked, this, [this] { OnDatabaseCOmmand(1); });
    // Stretch 1 gives the grid the spare height, while the toolbar and the button row keep theirs.
    layout->addWidget(miniGrid, 1);
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->addStretch();
    okButton = new QPushButton(QStringLiteral("Kapat"), bottom);
    okButton->setObjectName(QStringLiteral("okButton"));
    connect(okButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    bottomLayout->addWidget(okButton);
    layout->addWidget(bottom);
}

// Formats are set by looking columns up by field name, so the columns are added first. Every name
// in dateFields, and TUTARI, must be a column of the grid by then.
void TbaseMiniListForm::AddMovementColumns(const QList<TListColumn>& columns, const QStringList& dateFields)
{
    for (const TListColumn& column : columns)
        miniGrid->AddColumn(QLatin1String(column.field), QString::fromUtf8(column.caption), column.width);
    for (const QString& date : dateFields)
        miniGrid->View().columns[miniGrid->ColumnIndex(date)].displayFormat = QStringLiteral("dd.mm.yyyy");
    GridColumn& amount = miniGrid->View().columns[miniGrid->ColumnIndex(QStringLiteral("TUTARI"))];
    amount.displayFormat = QStringLiteral("#,#0.#0");
    amount.alignment = Qt::AlignRight | Qt::AlignVCenter;
}

// The footer total has a fixed format; groupFormat affects just the group rows. Each call appends
// another group summary, so call it once per grid.
void TbaseMiniListForm::ShowAmountTotal(const QString& groupFormat)
{
    miniGrid->SetFooterSummary(QStringLiteral("TUTARI"), GridSummaryKind::Sum, QStringLiteral("#,#0.#0"));
    miniGrid->View().groupSummaries.append({QStringLiteral("TUTARI"), GridSummaryKind::Sum, groupFormat});
    miniGrid->SetShowFooter(true);
}

void TbaseMiniListForm::FormShow()
{
    TlistBaseForm::FormShow();
    // The order matters: the table is looked up only when there is a name and both hooks are set.
    // With an empty name or a missing hook the command is disabled and hidden.
    const bool userTable = !TableName().isEmpty() && FormHooks().showUserTableList && FormHooks().userTableExists
                           && FormHooks().userTableExists(TableName());
    cmdEkTablo->setEnabled(userTable);
    cmdEkTablo->setVisible(userTable);
    TCommonMainForm* main = GetMainForm();
    // Without a main window or a long enough image list, the button keeps its text alone.
    if (main && main->MainImages16 && main->MainImages16->Count() > 11)
        okButton->setIcon(main->MainImages16->Icon(FOkButtonImageIndex));
}

bool TbaseMiniListForm::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release and consumes it; the key press still goes to the inherited filter, as do
    // other keys and other watched objects.
    if (watched == miniGrid && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnDatabaseCOmmand(1);
            return true;
        }
    }
    return TlistBaseForm::eventFilter(watched, event);
}

}  // namespace zd
