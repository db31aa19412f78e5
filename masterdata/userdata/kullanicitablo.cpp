/*
 * Edits the columns of a user table in a grid and turns the edits into table changes. Loading puts
 * the present columns into a work table with name, type and length twice: once to edit and once,
 * in the fields starting with O, as they were. Saving reads the rows back as TUserColumn values
 * holding both sets, has them checked, and runs the resulting statements in one transaction.
 * FModulID and FTableName must be set before the dialog is shown.
 */
#include "masterdata/userdata/kullanicitablo.h"

#include "framework/commands/stdconst.h"
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/records/usertable.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

#include <QAction>

namespace zd {

namespace {
constexpr int kHeaderImage = 14;
// EDITSTATUS of a stored column the user deleted. Such a row stays in the work table, because the
// save has to know about the column to drop it.
constexpr int kDeleted = 3;
const QString kWorkTable = QStringLiteral("ALANLAR");
const QString kCommandError = QStringLiteral("Komut işletirken hata oluştu");
}  // namespace

TkullaniciTablofrm::TkullaniciTablofrm(QWidget* parent) : TworkTableDialog(parent),
      cmdDelete(new QAction(QStringLiteral("Sil"), this))
{
    setObjectName(QStringLiteral("kullaniciTablofrm"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Tablolar"));
    myPanel->SetHeader(QStringLiteral("Kullanıcı Tanımlı Tablolar"));
    SetHeaderImageIndex(kHeaderImage);
    GridColumn& name = alanGrid->AddColumn(QStringLiteral("ALANADI"), QStringLiteral("Alan Adı"), 180);
    name.editor = GridCellEditor::Text;
    // The same limit as the ALANADI and OALANADI columns of the work table.
    name.maxLength = 32;
    GridColumn& kind = alanGrid->AddColumn(QStringLiteral("TIP"), QStringLiteral("Tip"), 110);
    kind.editor = GridCellEditor::ImageCombo;
    kind.comboItems = UserColumnKindItems();
    alanGrid->AddColumn(QStringLiteral("UZUNLUK"), QStringLiteral("Uzunluk"), 80);
    alanGrid->LayoutChanged();
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    cmdDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    alanGrid->addAction(cmdDelete);
    connect(cmdDelete, &QAction::triggered, this, &TkullaniciTablofrm::DeleteColumn);
    resize(480, 400);
}

void TkullaniciTablofrm::FormShow()
{
    TworkTableDialog::FormShow();
    myPanel->SetRemark(ModulAdi(FModulID) + QStringLiteral(" için Kullanıcı Tanımlı Tablolar"));
    LoadColumns();
}

void TkullaniciTablofrm::LoadColumns()
{
    TBaseDataModule* dm = GetDataMod();
    // Loads once: after SetWorkTable() the name is no longer empty, so a second show keeps the
    // edits.
    if (!dm || !Table() || !WorkTable().isEmpty())
        return;
    try {
        const QString userTable = UserTableName(FTableName);
        TBaseTable& builder = *Table();
        // Rows are written to the table their columns come from, named as the builder names it.
        const QString updateTable = GetTempTableName(kWorkTable);
        SetWorkTable(kWorkTable, builder.QualifiedTableName());
        TBaseFieldList& fields = builder.FieldList();
        // The field list is emptied before use and again once the work table is made, because the
        // same builder later serves to read and save the user table.
        fields.Reset();
        fields.AddField(QStringLiteral("ID"), ftAutoInc, fkData, 0, 0, QString(), false, false);
        fields.AddField(QStringLiteral("ALANADI"), ftString, fkData, 32, 0, QString(), true, true);
        fields.AddField(QStringLiteral("TIP"), ftInteger, fkData, 0, 0, QString(), true, true);
        fields.AddField(QStringLiteral("UZUNLUK"), ftInteger, fkData, 0, 0, QString(), true, true);
        fields.AddField(QStringLiteral("OALANADI"), ftString, fkData, 32, 0, QString(), true, true);
        fields.AddField(QStringLiteral("OTIP"), ftInteger, fkData, 0, 0, QString(), true, true);
        fields.AddField(QStringLiteral("OUZUNLUK"), ftInteger, fkData, 0, 0, QString(), true, true);
        fields.AddField(QStringLiteral("EDITSTATUS"), ftInteger, fkData, 0, 0, QStringLiteral("0"), true, true);
        CreateTempTable();
        fields.Reset();
        if (dm->TableExists(userTable)) {
            QList<QVariantList> rows;
            // Current and old values start equal. A stored column RENK of length 20 renamed to BOY
            // ends with BOY in ALANADI, RENK in OALANADI and 20 in both lengths.
            for (const TUserColumn& column : ReadUserColumns(dm->conn(), builder, userTable))
                rows << QVariantList{column.name, column.kind, column.length, column.name, column.kind, column.length};
            dm->conn().ExecuteArray(QStringLiteral("INSERT INTO %1(ALANADI, TIP, UZUNLUK, OALANADI, OTIP, OUZUNLUK, EDITSTATUS) "
                                                   "Values(?, ?, ?, ?, ?, ?, 0)")
                                        .arg(WorkTable()),
                                    rows);
        }
        alanQ->SetConnection(&dm->conn());
        alanQ->SetKeyFields(QStringLiteral("ID"));
        alanQ->SetUpdateTableName(updateTable);
        alanQ->OnNewRecord = [](TDataSet& q) {
            q.FieldByName(QStringLiteral("OALANADI")).SetValue(QString());
            // -1 marks a column added in this dialog; DeleteColumn() tests for it.
            q.FieldByName(QStringLiteral("OUZUNLUK")).SetValue(-1);
            // Set explicitly because the query below keeps rows with EDITSTATUS <> 3, and a NULL
            // would fail that test and drop the row from the grid.
            q.FieldByName(QStringLiteral("EDITSTATUS")).SetValue(0);
        };
        OpenSQL(QStringLiteral("Select * from %1 WHERE EDITSTATUS <> %2").arg(WorkTable()).arg(kDeleted), alanQ);
        alanGrid->SetDataSet(alanQ);
    } catch (const std::exception& error) {
        alanQ->Close();
        ShowErrorBox(QStringLiteral("Kullanıcı tablosu okunamadı"), QString::fromUtf8(error.what()));
    }
}

void TkullaniciTablofrm::DeleteColumn()
{
    if (!alanQ->Active() || alanQ->IsEmpty())
        return;
    TCommonMainForm* main = GetMainForm();
    if (!(main ? main->ConfirmDelete() : ConfirmDelete()))
        return;
    try {
        // A row not posted yet exists in the dataset alone, so cancelling the insert is enough.
        if (alanQ->State() == dsInsert) {
            alanQ->Cancel();
            return;
        }
        if (alanQ->FieldByName(QStringLiteral("OUZUNLUK")).AsInteger() == -1) {
            alanQ->Delete();
            return;
        }
        alanQ->Edit();
        alanQ->FieldByName(QStringLiteral("EDITSTATUS")).SetValue(kDeleted);
        alanQ->Post();
        // The row now has EDITSTATUS 3, and reading again takes it out of the grid.
        alanQ->Refresh();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
    }
}

QList<TUserColumn> TkullaniciTablofrm::WorkColumns()
{
    QList<TUserColumn> columns;
    TBaseDataModule* dm = GetDataMod();
    if (!dm || WorkTable().isEmpty())
        return columns;
    // Read from the work table and not through alanQ, whose query leaves out the deleted rows.
    const ResultSet rows = dm->conn().Fetch(
        QStringLiteral("Select ALANADI, TIP, UZUNLUK, OALANADI, OTIP, OUZUNLUK, EDITSTATUS from %1 Order By ID").arg(WorkTable()));
    for (const QVariantList& row : rows.rows) {
        TUserColumn column;
        column.name = row[0].toString().trimmed();
        column.kind = row[1].isNull() ? 0 : row[1].toInt();
        column.length = row[2].toInt();
        column.oldName = row[3].toString();
        column.oldKind = row[4].toInt();
        // A NULL old length is read as -1, a new column; a plain toInt() would give 0 and make it
        // look stored.
        column.oldLength = row[5].isNull() ? -1 : row[5].toInt();
        column.deleted = row[6].toInt() == kDeleted;
        columns << column;
    }
    return columns;
}

void TkullaniciTablofrm::cmdOKExecute()
{
    if (SaveColumns())
        accept();
}

// Shows a failing statement with its text and returns false, so the caller decides whether to
// stop: the column changes do, the index doesn't.
bool TkullaniciTablofrm::Run(Connection& conn, const QString& statement)
{
    try {
        conn.Execute(statement);
        return true;
    } catch (const DbError& error) {
        ShowError(kCommandError, statement + QLatin1Char('\r') + error.Message());
        return false;
    }
}

// Every change of one save goes in one transaction: a failing statement leaves the table
// as it was and the dialog open with the edits.
bool TkullaniciTablofrm::SaveColumns()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !Table() || WorkTable().isEmpty())
        return true;
    try {
        // WorkColumns() reads the database, so a row still being typed has to be posted first.
        if (alanQ->State() != dsBrowse)
            alanQ->Post();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QString::fromUtf8(error.what()));
        return false;
    }
    const QList<TUserColumn> columns = WorkColumns();
    if (const QString error = UserColumnsError(columns); !error.isEmpty()) {
        ShowErrorBox(QStringLiteral("Hatalı Alan Adı"), error);
        return false;
    }
    const QString userTable = UserTableName(FTableName);
    const bool exists = dm->TableExists(userTable);
    bool kept = false;
    for (const TUserColumn& column : columns)
        kept = kept || !column.deleted;
    // With no table and no column to put in one, there is nothing to create and the dialog may
    // close.
    if (!exists && !kept)
        return true;
    const TUserTableSave save = exists ? AlterUserTableSave(*Table(), userTable, columns)
                                       : CreateUserTableSave(*Table(), userTable, columns);
    Connection& conn = dm->conn();
    {
        // This block ends the transaction before the index is touched, so trouble with the index
        // can't undo the columns. An early return leaves it without Commit().
        TransactionScope scope(conn);
        for (const QString& statement : save.statements)
            if (!Run(conn, statement))
                return false;
        try {
            scope.Commit();
        } catch (const DbError& error) {
            ShowError(kCommandError, error.Message());
            return false;
        }
    }
    // The index is made again after every save; a missing one is no failure.
    try {
        conn.Execute(save.dropIndex);
    } catch (const DbError&) {
    }
    // The result is ignored: the columns are already committed, so a failed index shows a message
    // and the save still counts.
    Run(conn, save.createIndex);
    // The save may just have created the user table, so the main window brings its commands up to
    // date.
    if (TCommonMainForm* main = GetMainForm())
        main->RefreshUserTableCommands();
    return true;
}

void ShowKullaniciTablolari(int ModulID, const QString& TableName)
{
    if (ModulID < 0)
        return;
    TkullaniciTablofrm form(MainForm());
    form.FModulID = ModulID;
    form.FTableName = TableName;
    Presenter().RunDialog(form);
}

}  // namespace zd
