/*
 * Edits the user-defined fields of one module in a grid and stores them as a set. On showing, the
 * module's definitions are copied into a work table, which the grid edits through alanQ, so the
 * stored rows stay untouched until OK. OK checks each name, then deletes the module's definitions
 * and inserts the work table's rows in one transaction. FModulID must be set before the dialog is
 * shown, because the remark and the load both use it.
 */
#include "masterdata/userdata/kullanicialanlar.h"

#include "framework/commands/stdconst.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/records/sqlnames.h"
#include "framework/records/userfields.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

namespace zd {

namespace {
constexpr int kHeaderImage = 63;
const QString kWorkTable = QStringLiteral("KULLANICIALANLAR");
}  // namespace

TkullaniciAlanlarFrm::TkullaniciAlanlarFrm(QWidget* parent) : TworkTableDialog(parent)
{
    setObjectName(QStringLiteral("kullaniciAlanlarFrm"));
    setWindowTitle(QStringLiteral("Kullanıcı Tanımlı Alanlar"));
    myPanel->SetHeader(QStringLiteral("Kullanıcı Tanımlı Alanlar"));
    SetHeaderImageIndex(kHeaderImage);
    const TCommonMainForm* main = GetMainForm();
    // The main window may name another definitions table; without a main window, or with an empty
    // name, the default one is used.
    FTableName = main && !main->UserFieldsTableName.isEmpty() ? main->UserFieldsTableName : TUserFieldNames().fieldsTable;
    alanGrid->AddColumn(QStringLiteral("SIRANO"), QStringLiteral("Sıra No"), 70);
    GridColumn& name = alanGrid->AddColumn(QStringLiteral("ALANADI"), QStringLiteral("Alan Adı"), 150);
    name.editor = GridCellEditor::Text;
    name.maxLength = 50;
    GridColumn& caption = alanGrid->AddColumn(QStringLiteral("BASLIK"), QStringLiteral("Başlık"), 200);
    caption.editor = GridCellEditor::Text;
    caption.maxLength = 50;
    alanGrid->LayoutChanged();
    resize(520, 420);
}

void TkullaniciAlanlarFrm::FormShow()
{
    TworkTableDialog::FormShow();
    myPanel->SetRemark(ModulAdi(FModulID) + QStringLiteral(" için Kullanıcı Tanımlı Alanlar"));
    LoadDefinitions();
}

// A load that fails leaves the grid empty; the box has told why.
void TkullaniciAlanlarFrm::LoadDefinitions()
{
    TBaseDataModule* dm = GetDataMod();
    // A work table name that is already set means a load has begun before, so showing the dialog
    // again doesn't overwrite edits.
    if (!dm || !Table() || !WorkTable().isEmpty())
        return;
    try {
        // The name is pasted into the SQL text below, where a table name can't be a parameter, so
        // it is checked first.
        CheckSqlName(FTableName);
        alanQ->SetConnection(&dm->conn());
        // The work table keys its rows as the definitions do, so that typed rows can be edited.
        Table()->SetPrimaryKeyNeed(true);
        DefineTempTableFrom(kWorkTable, QStringLiteral("Select * from ") + FTableName, alanQ);
        SetWorkTable(kWorkTable, Table()->QualifiedTableName());
        // Rows are written to the table their columns come from, named as the builder names it.
        const QString updateTable = Table()->FullTableName();
        CreateTempTable();
        Table()->SetPrimaryKeyNeed(false);
        const TUserFieldNames names;
        // The three-string arg() fills %1 to %3 in one pass, and the next arg() puts FModulID in
        // %4.
        dm->conn().Execute(QStringLiteral("INSERT INTO %1(BASLIK, ALANADI, SIRANO)  Select BASLIK, ALANADI, SIRANO FROM %2 %3 "
                                          "WHERE MODULID = %4   Order By SIRANO")
                               .arg(WorkTable(), FTableName, Table()->WithIndex(names.fieldsIndex))
                               .arg(FModulID));
        alanQ->SetKeyFields(QStringLiteral("ID"));
        alanQ->SetUpdateTableName(updateTable);
        OpenSQL(QStringLiteral("Select * from ") + WorkTable(), alanQ);
        alanGrid->SetDataSet(alanQ);
    } catch (const std::exception& error) {
        // The failure may have come before the reset above, and Table() would then keep the
        // setting.
        Table()->SetPrimaryKeyNeed(false);
        alanQ->Close();
        ShowErrorBox(QStringLiteral("Kullanıcı tanımlı alanlar okunamadı"), QString::fromUtf8(error.what()));
    }
}

void TkullaniciAlanlarFrm::cmdOKExecute()
{
    if (SaveDefinitions())
        accept();
}

// The module's definitions are replaced as one: a failure keeps the stored ones and the
// dialog with what was typed.
bool TkullaniciAlanlarFrm::SaveDefinitions()
{
    TBaseDataModule* dm = GetDataMod();
    // With no open query there is nothing to save, so OK just closes the dialog.
    if (!dm || !alanQ->Active())
        return true;
    try {
        // A row still being typed isn't in the work table yet, and the INSERT below reads from
        // there.
        if (alanQ->State() != dsBrowse)
            alanQ->Post();
        for (int row = 1; row <= alanQ->RecordCount(); ++row) {
            // Record numbers start at 1. On a bad name the cursor stays on that row, and nothing
            // has been deleted yet.
            alanQ->SetRecNo(row);
            const QString name = alanQ->FieldByName(QStringLiteral("ALANADI")).AsString();
            if (const QString error = UserFieldNameError(name); !error.isEmpty()) {
                ShowErrorBox(QStringLiteral("Hatalı Kullanıcı Tanımlı Alan"), error);
                return false;
            }
        }
        Connection& conn = dm->conn();
        // Leaving the block by an exception before Commit() undoes the delete too, so the stored
        // definitions survive a failed insert.
        TransactionScope scope(conn);
        conn.Execute(QStringLiteral("DELETE FROM %1 WHERE MODULID = %2").arg(FTableName).arg(FModulID));
        conn.Execute(QStringLiteral("INSERT INTO %1(MODULID, BASLIK, ALANADI, SIRANO)  Select %2, BASLIK, ALANADI, SIRANO FROM %3"
                                    "   Order By SIRANO")
                         .arg(FTableName)
                         .arg(FModulID)
                         .arg(WorkTable()));
        scope.Commit();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Kullanıcı tanımlı alanlar kaydedilemedi"), QString::fromUtf8(error.what()));
        return false;
    }
}

void ShowKullaniciAlanlari(int ModulID)
{
    if (ModulID < 0)
        return;
    TkullaniciAlanlarFrm form(MainForm());
    form.FModulID = ModulID;
    Presenter().RunDialog(form);
}

}  // namespace zd
