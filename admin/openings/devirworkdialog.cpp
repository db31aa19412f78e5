/*
 * Gives an editor a work table for the life of its dialog. The constructor names, creates, fills
 * and opens it in that order, and the derived class then puts it in the grid. The OK action saves
 * through the derived SaveWork, and the destructor drops the table.
 */
#include "admin/openings/devirworkdialog.h"

#include "framework/data/basedatamod.h"
#include "platform/db/connection.h"
#include "framework/data/basetable.h"
#include "framework/messages/messages.h"
#include "platform/ui/cxgrid.h"

#include <QPushButton>
#include <exception>

namespace zd {

TdevirWorkDialog::TdevirWorkDialog(QWidget* parent, const QString& name, const std::function<void(TBaseTable&)>& define,
                                   const std::function<QString(const TBaseTable&, const QString&)>& loadText,
                                   const std::function<QString(const QString&)>& selectText)
    : TperiodGridDialog(parent), FWorkQ(nullptr, this)
{
    okButton->setText(QStringLiteral("Kaydet"));
    cxGrid1->SetShowFooter(true);
    cxGrid1->SetEditable(true);
    cxGrid1->SetAppendable(true);
    cxGrid1->SetPostNewRowByCell(true);

    TBaseTable& d = *Table();
    GetTempTableName(name);
    FWorkTable = d.QualifiedTableName();
    // Taken while the builder still describes the work table, since the destructor needs this text
    // later.
    FDropText = d.DropTableText();
    define(d);
    d.CreateTableSQL(true);
    Conn().Execute(d.Text());
    d.Clear();
    Conn().Execute(loadText(d, FWorkTable));
    d.SetTempTable(false);
    FWorkQ.SetConnection(&Conn());
    FWorkQ.SetSQLText(selectText(FWorkTable));
    FWorkQ.SetKeyFields(QStringLiteral("ID"));
    FWorkQ.Open();
}

TdevirWorkDialog::~TdevirWorkDialog()
{
    // The query lets go of the table before the drop. An exception must not leave a destructor, so
    // a failed drop ends here.
    FWorkQ.Close();
    try {
        if (GetDataMod())
            Conn().Execute(FDropText);
    } catch (const std::exception&) {
        // The table goes with the connection; the failure is in the log.
    }
}

void TdevirWorkDialog::cmdOKExecute()
{
    try {
        // A row still being typed is not in the table yet, and the save's SQL would miss it.
        if (FWorkQ.State() == dsEdit || FWorkQ.State() == dsInsert)
            FWorkQ.Post();
        SaveWork();
    } catch (const std::exception& error) {
        ShowErrorBox(SaveFailedRemark(), QString::fromUtf8(error.what()));
        return;
    }
    accept();
}

}  // namespace zd
