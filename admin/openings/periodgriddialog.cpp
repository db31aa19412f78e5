/*
 * Sets up a dialog whose client area is a single grid and gives derived dialogs the steps to fill
 * it. Lists open on the data module's connection, and columns go one by one into the grid's view.
 */
#include "admin/openings/periodgriddialog.h"

#include "framework/data/basedatamod.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QVBoxLayout>

namespace zd {

TperiodGridDialog::TperiodGridDialog(QWidget* parent)
    : TminiDialog(parent), cxGrid1(new TcxGrid(ClientArea())), m_layout(new QVBoxLayout(ClientArea()))
{
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetShowGroupBox(false);
    cxGrid1->SetShowFooter(false);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(cxGrid1);
}

Connection& TperiodGridDialog::Conn() const
{
    TBaseDataModule* dataMod = GetDataMod();
    if (!dataMod)
        throw DbError(QStringLiteral("Dönem veritabanına bağlantı yok"));
    return dataMod->conn();
}

void TperiodGridDialog::OpenList(TQuery& list, const QString& sql)
{
    // Without a data module this raises before the list gets a connection or a text.
    list.SetConnection(&Conn());
    list.SetSQLText(sql);
    list.Open();
}

GridColumn& TperiodGridDialog::AddGridColumn(const char* field, const char* caption, int width)
{
    GridColumn column;
    // Field names are read as Latin-1, captions as UTF-8 so that Turkish letters survive.
    column.fieldName = QString::fromLatin1(field);
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    cxGrid1->View().columns << column;
    return cxGrid1->View().columns.last();
}

}  // namespace zd
