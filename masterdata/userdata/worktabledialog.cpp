/*
 * Lets the user edit a work table in a grid and drops that table when the dialog ends. A derived
 * dialog makes the table and reports it through SetWorkTable; closing or destroying the dialog
 * then leads to DropWorkTable.
 */
#include "masterdata/userdata/worktabledialog.h"

#include "framework/messages/messages.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QVBoxLayout>

namespace zd {

TworkTableDialog::TworkTableDialog(QWidget* parent)
    : TminiDialog(parent), alanQ(new TQuery(nullptr, this)), alanGrid(new TcxGrid(ClientArea()))
{
    alanGrid->setObjectName(QStringLiteral("alanGrid"));
    alanGrid->SetEditable(true);
    alanGrid->SetAppendable(true);
    alanGrid->SetGoToNextCellOnEnter(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(alanGrid);
    connect(alanGrid, &TcxGrid::EditFailed, this, [](const QString& message) { ShowErrorBox(QStringLiteral("Hata"), message); });
}

TworkTableDialog::~TworkTableDialog()
{
    // Covers a dialog destroyed without passing through done; after done the name is empty and
    // nothing happens.
    DropWorkTable();
}

void TworkTableDialog::SetWorkTable(const QString& name, const QString& qualifiedName)
{
    m_workName = name;
    m_workTable = qualifiedName;
}

void TworkTableDialog::done(int result)
{
    TminiDialog::done(result);
    DropWorkTable();
}

void TworkTableDialog::DropWorkTable()
{
    // The empty name marks that there is nothing to drop, which makes a second call harmless.
    if (m_workTable.isEmpty())
        return;
    // The grid lets go of the query and the query is closed before the drop, so nothing still
    // reads the table.
    alanGrid->SetDataSet(nullptr);
    alanQ->Close();
    DropTempTable(m_workName);
    m_workTable.clear();
}

}  // namespace zd
