/*
 * Drives the user-field and user-table windows against a SQLite database and checks what is left
 * in it afterwards. UserDataTest puts a recording main form in place and creates the period
 * tables; its Run helper shows a form, lets the test work on it through queries and button clicks,
 * and returns the dialog's result. Two derived fixtures add stored field definitions and accounts.
 * The tests then read the schema and rows back over the same connection, and read message boxes
 * and dialogs from the fixture's presenter.
 */
#include "masterdata/userdata/kullanicialanlar.h"
#include "masterdata/userdata/kullanicitablo.h"
#include "masterdata/userdata/userfieldsform.h"
#include "masterdata/userdata/usertablelist.h"

#include "framework/core/appoptions.h"
#include "framework/data/dm.h"
#include "framework/forms/formhooks.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/registermasterdata.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/inifile.h"
#include "platform/ui/cxgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

// Lets failed comparisons print readable text. The test library finds it by argument-dependent
// lookup, so it must stay in the global namespace beside QString; inside the unnamed namespace
// below it would not be found.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// Joins the entries with a bar, so a list of A and B prints as {A | B} and the border between
// entries stays visible.
inline void PrintTo(const QStringList& texts, std::ostream* os) { *os << '{' << texts.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

// The office main window that counts the refreshes of its user-table commands.
class RecordingMain : public TBaseMainForm {
public:
    // The base class sets itself up first, and only then is the data module created and handed
    // over to the form, which owns it from then on.
    void FormCreate() override
    {
        TBaseMainForm::FormCreate();
        SetDataMod(std::make_unique<TmainDM>(this));
    }
    QString GetOptionsFileName() override { return OptionsFileName(); }
    // Looks for the table at the moment of the call, not at the end of the test. That is how a
    // refresh sent before the table was created can be told from one sent after it.
    void RefreshUserTableCommands() override
    {
        ++refreshes;
        stokTableThere = DataMod()->TableExists(QStringLiteral("TBLSTOKLARUSERTABLE"));
    }
    int refreshes = 0;
    bool stokTableThere = false;
};

// The shared base: a RecordingMain as main window, the period tables in the database, and helpers
// that open the column editor for the stock cards and read the resulting schema.
class UserDataTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        // The window made by the base fixture is destroyed before its replacement is built.
        // Assigning directly would construct the second while the first still existed.
        main.reset();
        main = MakeMainForm<RecordingMain>();
        // The selects of the modules reach accounts, stock, banks, personnel, invoices and
        // vouchers, so all these groups are created, not only the table a single test edits.
        const QList<schema::TableDef> tables = schema::UserLogDesignTables() + schema::AccountStockTables() +
                                               schema::BankTables() + schema::ProtocolPersonnelTables() +
                                               schema::InvoiceTables() + schema::VoucherTables();
        TSQLiteTables schemaTables(tables);
        TDbSchemaConnection target(Conn());
        TSQLiteTable builder;
        schemaTables.CreateTableList(target, builder, tables);
    }
    // The cast is unchecked and holds only because SetUp has put a RecordingMain into main.
    RecordingMain& Main() { return static_cast<RecordingMain&>(*main); }
    QStringList LiveColumns(const QString& table)
    {
        QStringList names;
        for (const auto& row : Conn().Fetch(QStringLiteral("PRAGMA table_info(%1)").arg(table)).rows)
            names << row.at(1).toString() + u' ' + row.at(2).toString();
        return names;
    }
    bool IndexExists(const QString& name)
    {
        return !Conn().Fetch(QStringLiteral("Select name from sqlite_master Where type = 'index' And name = '%1'").arg(name)).rows.empty();
    }
    // Runs the window as the user works it and returns its result code.
    template <typename Form>
    int Run(Form& form, const std::function<void(Form&)>& work, const QString& screenshot)
    {
        // The handler is registered under the form's object name and runs inside RunDialog below.
        // It captures by reference, which holds because both calls are made before this function
        // returns.
        presenter.OnDialog(form.objectName(), [&](QDialog&) {
            form.show();
            work(form);
            if (!screenshot.isEmpty())
                EXPECT_FALSE(SaveScreenshot(form, screenshot).isEmpty());
            // The code comes from the button that the work clicked: Accepted after a successful
            // OK, Rejected after Cancel. A refused OK leaves the dialog open, so such a test has
            // to click Cancel itself.
            return form.result();
        });
        return Presenter().RunDialog(form);
    }
    // The column editor of the stock cards.
    int EditStockColumns(const std::function<void(TkullaniciTablofrm&)>& work, const QString& screenshot = QString())
    {
        TkullaniciTablofrm form(main.get());
        // The module number and the table name have to be set before the dialog runs, as the
        // constructor takes neither. The editor then works on TBLSTOKLARUSERTABLE, the given name
        // with USERTABLE added.
        form.FModulID = 2;
        form.FTableName = QStringLiteral("TBLSTOKLAR");
        return Run(form, work, screenshot);
    }
    // Fills the current row only. The query must already be in insert or edit state, and posting
    // is left to the caller.
    static void Type(TQuery& q, const QString& name, int kind, int length)
    {
        q.FieldByName(QStringLiteral("ALANADI")).SetValue(name);
        q.FieldByName(QStringLiteral("TIP")).SetValue(kind);
        q.FieldByName(QStringLiteral("UZUNLUK")).SetValue(length);
    }
    // Adds a complete row and posts it, leaving it as the current one, so a DeleteColumn right
    // after it acts on this row.
    static void Add(TkullaniciTablofrm& form, const QString& name, int kind, int length)
    {
        form.alanQ->Append();
        Type(*form.alanQ, name, kind, length);
        form.alanQ->Post();
    }
    // Moves to the row with that name, ignoring case, and returns false when there is none.
    // Callers assert on it, since an Edit after a miss would change some other row.
    static bool Locate(TQuery& q, const QString& name)
    {
        return q.Locate(QStringLiteral("ALANADI"), {name}, loCaseInsensitive);
    }
    // Leaves a user table with the single text column NOTLAR of length 20. A fatal check in here
    // ends only this helper, not the test that called it.
    void CreateStockTable()
    {
        ASSERT_EQ(EditStockColumns([](TkullaniciTablofrm& form) {
                      Add(form, QStringLiteral("NOTLAR"), ukText, 20);
                      form.okButton->click();
                  }),
                  int(QDialog::Accepted));
    }
};

TEST_F(UserDataTest, TheFirstSaveCreatesTheUserTableWithItsIndexAndRefreshesTheMainCommands)
{
    EXPECT_EQ(EditStockColumns(
                  [&](TkullaniciTablofrm& form) {
                      EXPECT_EQ(form.myPanel->Remark(), QStringLiteral("Stok Kartları için Kullanıcı Tanımlı Tablolar"));
                      // The user table does not exist yet, and the editor has to open empty
                      // instead of failing.
                      EXPECT_EQ(form.alanQ->RecordCount(), 0);
                      Add(form, QStringLiteral("NOTLAR"), ukText, 20);
                      // Nothing is stored for a new row, so its stored length is -1, the same mark
                      // that an added column carries in the save logic.
                      EXPECT_EQ(form.alanQ->FieldByName(QStringLiteral("OUZUNLUK")).AsInteger(), -1);
                      // The grid shows the word for the kind, while the field itself holds the
                      // number.
                      EXPECT_EQ(form.alanGrid->Model().index(0, 1).data().toString(), QStringLiteral("Karekter"));
                      form.okButton->click();
                  },
                  QStringLiteral("user-table-column-editor")),
              int(QDialog::Accepted));
    // No message box may have appeared on the way, neither an error nor a question.
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")),
              (QStringList{"ID INTEGER", "KARTNO INTEGER", "NOTLAR NVARCHAR(20)"}));
    EXPECT_TRUE(IndexExists(QStringLiteral("TBLSTOKLARUSERTABLE_KARTNO")));
    EXPECT_EQ(Main().refreshes, 1);
    EXPECT_TRUE(Main().stokTableThere) << "the command is refreshed after the table is there";
}

// Name and length change in one save, which on SQLite renames the column and then rebuilds the
// table. The stored value, the index and the column type are checked afterwards, as a rebuild
// could lose any of them.
TEST_F(UserDataTest, ARenameAndANewLengthKeepTheValuesAndReopenAsSaved)
{
    CreateStockTable();
    Conn().Execute(QStringLiteral("INSERT INTO TBLSTOKLARUSERTABLE(KARTNO, NOTLAR) Values(7, 'kırmızı')"));
    EXPECT_EQ(EditStockColumns([](TkullaniciTablofrm& form) {
                  ASSERT_TRUE(Locate(*form.alanQ, QStringLiteral("NOTLAR")));
                  EXPECT_EQ(form.alanQ->FieldByName(QStringLiteral("UZUNLUK")).AsInteger(), 20);
                  form.alanQ->Edit();
                  // The edit is deliberately not posted here, unlike in Add. OK has to take over
                  // the row still being edited, or the rename would be lost.
                  Type(*form.alanQ, QStringLiteral("ACIKLAMA"), ukText, 40);
                  form.okButton->click();
              }),
              int(QDialog::Accepted));
    EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")),
              (QStringList{"ID INTEGER", "KARTNO INTEGER", "ACIKLAMA NVARCHAR(40)"}));
    const auto rows = Conn().Fetch(QStringLiteral("Select KARTNO, ACIKLAMA from TBLSTOKLARUSERTABLE")).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("kırmızı"));
    // SQLite drops a table's indexes along with the table, so after the rebuild the index is there
    // only if it was created again.
    EXPECT_TRUE(IndexExists(QStringLiteral("TBLSTOKLARUSERTABLE_KARTNO")));
    // Opening the editor again shows that kind and length are read back from the declared column
    // type: NVARCHAR(40) gives ukText and 40.
    EditStockColumns([](TkullaniciTablofrm& form) {
        ASSERT_TRUE(Locate(*form.alanQ, QStringLiteral("ACIKLAMA")));
        EXPECT_EQ(form.alanQ->FieldByName(QStringLiteral("UZUNLUK")).AsInteger(), 40);
        EXPECT_EQ(form.alanQ->FieldByName(QStringLiteral("TIP")).AsInteger(), ukText);
        form.cancelButton->click();
    });
}

// Deleting works on the dialog's own rows until OK. The test deletes a stored column and cancels,
// adds and deletes a new column, answers the question with no, and only at the end deletes and
// accepts.
TEST_F(UserDataTest, AStoredColumnIsDroppedOnlyAfterOkAndOneAddedAndDeletedSendsNothing)
{
    CreateStockTable();
    const QStringList created = LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE"));
    const auto deleteNotlar = [this](TkullaniciTablofrm& form) {
        ASSERT_TRUE(Locate(*form.alanQ, QStringLiteral("NOTLAR")));
        // The answer is queued first because DeleteColumn asks before it acts; 0 confirms the
        // deletion.
        presenter.QueueAnswer(0);
        form.DeleteColumn();
        EXPECT_EQ(form.alanQ->RecordCount(), 0) << "the deleted column leaves the grid at once";
        // The row is gone from the grid but still in the work list, marked as deleted. OK needs it
        // there to know which column to drop.
        EXPECT_EQ(form.WorkColumns().size(), 1);
    };
    EXPECT_EQ(EditStockColumns([&](TkullaniciTablofrm& form) {
                  deleteNotlar(form);
                  form.cancelButton->click();
              }),
              int(QDialog::Rejected));
    EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")), created);
    EditStockColumns([&](TkullaniciTablofrm& form) {
        Add(form, QStringLiteral("GECICI"), ukNumber, 0);
        presenter.QueueAnswer(0);
        form.DeleteColumn();
        // An added column leaves the work list altogether, since there is nothing in the table to
        // drop. Only NOTLAR is left, and the schema stays as it was.
        EXPECT_TRUE(form.WorkColumns().size() == 1 && form.WorkColumns()[0].name == QStringLiteral("NOTLAR"));
        form.okButton->click();
    });
    EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")), created);
    EditStockColumns([&](TkullaniciTablofrm& form) {
        presenter.QueueAnswer(1);  // "Hayır"
        ASSERT_TRUE(Locate(*form.alanQ, QStringLiteral("NOTLAR")));
        form.DeleteColumn();
        // After the refusal the row is still in the grid, and the second attempt, answered with
        // yes, goes through.
        EXPECT_EQ(form.alanQ->RecordCount(), 1);
        deleteNotlar(form);
        form.okButton->click();
    });
    // The table itself stays with its two key columns even when its last user column is dropped.
    EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")), (QStringList{"ID INTEGER", "KARTNO INTEGER"}));
}

TEST_F(UserDataTest, ANumberMadeATextKeepsItsValuesAsText)
{
    EditStockColumns([](TkullaniciTablofrm& form) {
        Add(form, QStringLiteral("MIKTAR"), ukNumber, 0);
        form.okButton->click();
    });
    // The value goes in through SQL while the column is still numeric, so the rebuild below has a
    // real number to convert.
    Conn().Execute(QStringLiteral("INSERT INTO TBLSTOKLARUSERTABLE(KARTNO, MIKTAR) Values(3, 12.5)"));
    EditStockColumns([](TkullaniciTablofrm& form) {
        ASSERT_TRUE(Locate(*form.alanQ, QStringLiteral("MIKTAR")));
        EXPECT_EQ(form.alanQ->FieldByName(QStringLiteral("TIP")).AsInteger(), ukNumber);
        form.alanQ->Edit();
        Type(*form.alanQ, QStringLiteral("MIKTAR"), ukText, 10);
        form.okButton->click();
    });
    EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")), (QStringList{"ID INTEGER", "KARTNO INTEGER", "MIKTAR NVARCHAR(10)"}));
    // The number 12.5 has to read "12.5" after the copy, with neither rounding nor padding.
    EXPECT_EQ(Conn().Fetch(QStringLiteral("Select MIKTAR from TBLSTOKLARUSERTABLE Where KARTNO = 3")).rows.at(0).at(0).toString(),
              QStringLiteral("12.5"));
}

// Two ways to fail: a name refused before anything is sent, and a statement that fails in the
// database after an earlier one has succeeded. The schema must be unchanged by the dialog in both.
TEST_F(UserDataTest, RefusedNamesAndAFailureInTheMiddleLeaveEveryColumnAsItWas)
{
    CreateStockTable();
    const QStringList created = LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE"));
    // One name for each rule: a leading digit, a hyphen, a key column, and a duplicate of NOTLAR
    // that differs only in case.
    for (const QString& name : {QStringLiteral("1AD"), QStringLiteral("A-B"), QStringLiteral("KARTNO"), QStringLiteral("notlar")}) {
        const int shown = presenter.Shown().size();
        EXPECT_EQ(EditStockColumns([&](TkullaniciTablofrm& form) {
                      ASSERT_TRUE(Locate(*form.alanQ, QStringLiteral("NOTLAR")));
                      form.alanQ->Edit();
                      // A valid change from 20 to 30 goes along with the refused name. If the save
                      // sent statements before checking every name, the length would change and
                      // the comparison below would fail.
                      Type(*form.alanQ, QStringLiteral("NOTLAR"), ukText, 30);
                      form.alanQ->Post();
                      Add(form, name, ukText, 10);
                      form.okButton->click();
                      EXPECT_FALSE(form.isHidden()) << "the dialog stays open with the edits";
                      form.cancelButton->click();
                  }),
                  int(QDialog::Rejected));
        // Exactly one message per attempt; the count was taken before the dialog opened because
        // the presenter keeps earlier ones.
        ASSERT_EQ(presenter.Shown().size(), shown + 1) << name.toStdString();
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Alan Adı"));
        EXPECT_TRUE(presenter.Last().text.contains(name)) << presenter.Last().text.toStdString();
        EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")), created) << name.toStdString();
    }
    // Another station added the column after this dialog read the table: the addition
    // fails after the rename ran.
    EditStockColumns([&](TkullaniciTablofrm& form) {
        ASSERT_TRUE(Locate(*form.alanQ, QStringLiteral("NOTLAR")));
        form.alanQ->Edit();
        Type(*form.alanQ, QStringLiteral("ACIKLAMA"), ukText, 20);
        form.alanQ->Post();
        Add(form, QStringLiteral("EKALAN"), ukText, 10);
        // Runs while the dialog is open, so its rows know nothing of the column. The name check
        // passes, the rename to ACIKLAMA goes first, and then ADD EKALAN fails on the duplicate
        // name.
        Conn().Execute(QStringLiteral("ALTER TABLE TBLSTOKLARUSERTABLE ADD EKALAN INTEGER"));
        form.okButton->click();
        EXPECT_FALSE(form.isHidden());
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Komut işletirken hata oluştu"));
        EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("ALTER TABLE TBLSTOKLARUSERTABLE ADD EKALAN")));
        form.cancelButton->click();
    });
    // NOTLAR has its old name again, so the rename was rolled back with the failed save. EKALAN is
    // still there as INTEGER because it was added outside the save.
    EXPECT_EQ(LiveColumns(QStringLiteral("TBLSTOKLARUSERTABLE")), created + QStringList{"EKALAN INTEGER"});
}

// The definitions editor over modules 1 and 2.
class UserFieldDefsTest : public UserDataTest {
protected:
    // Each module gets one definition, both with SIRANO 1, so a save that ignored the module
    // number would be seen in the other module's rows.
    void SetUp() override
    {
        UserDataTest::SetUp();
        Conn().Execute(QStringLiteral(
            "INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) Values(1, 1, 'RENK', 'Renk');"
            "INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) Values(2, 1, 'BEDEN', 'Beden')"));
    }
    // Reads the stored rows of one module, not the dialog's copy, as "1 BEDEN Beden" in SIRANO
    // order.
    QStringList Definitions(int modul)
    {
        QStringList rows;
        for (const auto& row : Conn().Fetch(QStringLiteral("Select SIRANO, ALANADI, BASLIK from TBLKULLANICITANIMLIALANLAR "
                                                           "Where MODULID = %1 Order By SIRANO").arg(modul)).rows)
            rows << QStringLiteral("%1 %2 %3").arg(row[0].toInt()).arg(row[1].toString(), row[2].toString());
        return rows;
    }
    int EditDefinitions(int modul, const std::function<void(TkullaniciAlanlarFrm&)>& work, const QString& screenshot = QString())
    {
        TkullaniciAlanlarFrm form(main.get());
        form.FModulID = modul;
        return Run(form, work, screenshot);
    }
    static void AddDefinition(TkullaniciAlanlarFrm& form, int sirano, const QString& name, const QString& caption)
    {
        form.alanQ->Append();
        form.alanQ->FieldByName(QStringLiteral("SIRANO")).SetValue(sirano);
        form.alanQ->FieldByName(QStringLiteral("ALANADI")).SetValue(name);
        form.alanQ->FieldByName(QStringLiteral("BASLIK")).SetValue(caption);
        form.alanQ->Post();
    }
};

// The editor works on a table of its own, and OK replaces the module's definitions with its
// contents. Module 1 must not change when module 2 is saved, nor when its own dialog is cancelled.
TEST_F(UserFieldDefsTest, SavingOneModuleReplacesOnlyItsDefinitionsAndClosingDropsTheWorkTable)
{
    QString workTable;
    EXPECT_EQ(EditDefinitions(
                  2,
                  [&](TkullaniciAlanlarFrm& form) {
                      // The name is kept outside the handler because the form no longer exists
                      // when the test checks that the table is gone.
                      workTable = form.WorkTable();
                      EXPECT_EQ(form.myPanel->Remark(), QStringLiteral("Stok Kartları için Kullanıcı Tanımlı Alanlar"));
                      ASSERT_EQ(form.alanQ->RecordCount(), 1);
                      EXPECT_EQ(form.alanGrid->View().columns[0].caption, QStringLiteral("Sıra No"));
                      AddDefinition(form, 2, QStringLiteral("MENSEI"), QStringLiteral("Menşei"));
                      form.okButton->click();
                  },
                  QStringLiteral("user-field-definitions")),
              int(QDialog::Accepted));
    EXPECT_EQ(Definitions(2), (QStringList{"1 BEDEN Beden", "2 MENSEI Menşei"}));
    EXPECT_EQ(Definitions(1), (QStringList{"1 RENK Renk"}));
    // Without this check an empty name would make the select below throw as well, and the test
    // would pass without proving anything.
    ASSERT_FALSE(workTable.isEmpty());
    EXPECT_THROW(Conn().Fetch(QStringLiteral("Select * from ") + workTable), DbError);
    EditDefinitions(1, [](TkullaniciAlanlarFrm& form) {
        AddDefinition(form, 2, QStringLiteral("BOLGE"), QStringLiteral("Bölge"));
        form.cancelButton->click();
    });
    EXPECT_EQ(Definitions(1), (QStringList{"1 RENK Renk"}));
}

// The dialog has to survive two failures in a row, first a name with a leading digit and then a
// database error, and keep its rows so that the user can correct them.
TEST_F(UserFieldDefsTest, ARefusedNameOrAFailedWriteKeepsTheStoredDefinitionsAndTheDialogOpen)
{
    EditDefinitions(2, [&](TkullaniciAlanlarFrm& form) {
        AddDefinition(form, 2, QStringLiteral("2ALAN"), QStringLiteral("Hatalı"));
        form.okButton->click();
        EXPECT_FALSE(form.isHidden());
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Kullanıcı Tanımlı Alan"));
        ASSERT_TRUE(form.alanQ->Locate(QStringLiteral("ALANADI"), {QStringLiteral("2ALAN")}));
        form.alanQ->Edit();
        form.alanQ->FieldByName(QStringLiteral("ALANADI")).SetValue(QStringLiteral("ALAN2"));
        form.alanQ->Post();
        // The trigger sits only on the stored definitions table, so the dialog can still edit its
        // work table. With the name now valid, the save gets as far as its first insert and is
        // aborted there.
        Conn().Execute(QStringLiteral("CREATE TRIGGER NOINSERT BEFORE INSERT ON TBLKULLANICITANIMLIALANLAR "
                                      "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
        form.okButton->click();
        EXPECT_FALSE(form.isHidden());
        EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("disk dolu"))) << presenter.Last().text.toStdString();
        form.cancelButton->click();
    });
    // The old row is present after the failed insert, so whatever the save had removed by then was
    // restored.
    EXPECT_EQ(Definitions(2), (QStringList{"1 BEDEN Beden"}));
}

// Builds a real encoded picture in memory, so the grid has something it can decode. The buffer
// writes into the byte array by reference and must be open for writing before the image is saved.
QByteArray Jpeg()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Accounts, one with values, one without, and one deleted.
class UserFieldsFormTest : public UserDataTest {
protected:
    // Account 3 is marked deleted and should not appear in the records. Only account 1 has a
    // FIRMAUNVANI; the other two leave it null.
    void SetUp() override
    {
        UserDataTest::SetUp();
        Conn().Execute(QStringLiteral(
            "INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, DELETED) Values(1, 'C001', 'Akın Gıda', 'Akın Ltd', 0);"
            "INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) Values(2, 'C002', 'Şimşek Market', 0);"
            "INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) Values(3, 'C003', 'Silinen', 1)"));
    }
    void ShowRecords(int modul, const std::function<void(TuserFieldsForm&)>& check, const QString& screenshot = QString())
    {
        TuserFieldsForm form(main.get());
        form.FModulID = modul;
        // The checks click no button, so the result code means nothing here and is dropped.
        Run(form, check, screenshot);
    }
    // Finds the account by code, 1 becoming "C001", and returns the field's text. A missing
    // account gives "?", so it cannot be mistaken for an empty value.
    static QString Cell(TuserFieldsForm& form, int kartNo, const QString& field)
    {
        if (!form.mainQ->Locate(QStringLiteral("FIRMAKODU"), {QStringLiteral("C00%1").arg(kartNo)}))
            return QStringLiteral("?");
        return form.mainQ->FieldByName(field).AsString();
    }
};

// Two of the three accounts are listed, as the deleted one is filtered out. A hidden column such
// as FIRMAUNVANI is still part of the query and the grid, just not visible.
TEST_F(UserFieldsFormTest, WithoutDefinitionsOnlyTheModulesColumnsAreShown)
{
    ShowRecords(1, [](TuserFieldsForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Finansman Ek Alanlar"));
        EXPECT_EQ(form.mainQ->RecordCount(), 2);
        EXPECT_EQ(form.mainQ->FieldCount(), 13);
        const TGridTableView& view = form.grid->View();
        EXPECT_TRUE(view.columns[form.grid->ColumnIndex(QStringLiteral("FIRMAKODU"))].visible);
        EXPECT_FALSE(view.columns[form.grid->ColumnIndex(QStringLiteral("FIRMAUNVANI"))].visible);
        EXPECT_EQ(view.columns[form.grid->ColumnIndex(QStringLiteral("FIRMAADI"))].caption, QStringLiteral("Firma Adı"));
    });
}

TEST_F(UserFieldsFormTest, UserFieldsComeLastWithTheirCaptionsAndARenumberedFieldShowsTheValuesOfItsNumber)
{
    // Values refer to a definition by module and SIRANO, not by name. The XL row has the same
    // SIRANO and KARTNO as mavi but belongs to module 2, so it must not appear here.
    Conn().Execute(QStringLiteral(
        "INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) Values(1, 1, 'RENK', 'Renk');"
        "INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) Values(1, 2, 'BOLGE', 'Bölge');"
        "INSERT INTO TBLKULLANICITANIMLIDEGERLER(MODULID, SIRANO, KARTNO, DEGER) Values(1, 1, 1, 'mavi');"
        "INSERT INTO TBLKULLANICITANIMLIDEGERLER(MODULID, SIRANO, KARTNO, DEGER) Values(1, 2, 1, 'Ege');"
        "INSERT INTO TBLKULLANICITANIMLIDEGERLER(MODULID, SIRANO, KARTNO, DEGER) Values(2, 1, 1, 'XL')"));
    ShowRecords(
        1,
        [](TuserFieldsForm& form) {
            const TGridTableView& view = form.grid->View();
            ASSERT_GE(view.columns.size(), 2);
            EXPECT_EQ(view.columns[view.columns.size() - 2].caption, QStringLiteral("Renk"));
            EXPECT_EQ(view.columns.last().caption, QStringLiteral("Bölge"));
            EXPECT_TRUE(view.columns.last().visible);
            EXPECT_EQ(Cell(form, 1, QStringLiteral("USERRENK")), QStringLiteral("mavi"));
            EXPECT_EQ(Cell(form, 1, QStringLiteral("USERBOLGE")), QStringLiteral("Ege"));
            EXPECT_EQ(Cell(form, 2, QStringLiteral("USERRENK")), QString());
            // Depends on the line above, which left the cursor on account 2. An account without
            // values yields a null, not an empty text.
            EXPECT_TRUE(form.mainQ->FieldByName(QStringLiteral("USERRENK")).IsNull());
            // On SQLite the values are first pivoted into a table of the temp schema, one column
            // per definition, and joined to the records from there.
            EXPECT_TRUE(form.RecordsSQL().contains(QStringLiteral("LEFT OUTER JOIN temp.USERTABLE_")));
        },
        QStringLiteral("user-fields-records"));
    // The order matters: 2 moves to 3 before 1 moves to 2. The other way round, both rows would
    // meet at 2 and then go to 3 together.
    Conn().Execute(QStringLiteral("UPDATE TBLKULLANICITANIMLIALANLAR SET SIRANO = 3 WHERE MODULID = 1 AND SIRANO = 2;"
                                  "UPDATE TBLKULLANICITANIMLIALANLAR SET SIRANO = 2 WHERE MODULID = 1 AND SIRANO = 1"));
    ShowRecords(1, [](TuserFieldsForm& form) {
        // The values stayed under their old numbers. RENK now has number 2 and shows Ege, while
        // BOLGE has number 3, for which no value is stored.
        EXPECT_EQ(Cell(form, 1, QStringLiteral("USERRENK")), QStringLiteral("Ege"));
        EXPECT_EQ(Cell(form, 1, QStringLiteral("USERBOLGE")), QString());
    });
}

// Invoice 1 is a cash sale with CARIID -1 and one detail row holding a picture; invoice 2 belongs
// to account 5 and has none. Moving between them shows whether the detail grid follows the master
// row.
TEST_F(UserDataTest, TheUserTableListShowsCashSalesAndThePicturesOfTheDetailRows)
{
    Conn().Execute(QStringLiteral(
        "INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) Values(5, 'C005', 'Yıldız Ticaret', 0);"
        "INSERT INTO TBLSATFATBASLIK(KARTNO, CARIID, BELGENO, TUTARI, DELETED) Values(1, -1, 'A-1', 1500.5, 0);"
        "INSERT INTO TBLSATFATBASLIK(KARTNO, CARIID, BELGENO, TUTARI, DELETED) Values(2, 5, 'A-2', 20, 0);"
        "CREATE TABLE TBLSATFATBASLIKUSERTABLE(ID INTEGER PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
        "ACIKLAMA NVARCHAR(30), RESIM BLOB)"));
    // The picture is bound as a parameter because its raw bytes cannot be written into the
    // statement text.
    Conn().Execute(QStringLiteral("INSERT INTO TBLSATFATBASLIKUSERTABLE(KARTNO, ACIKLAMA, RESIM) Values(1, 'teslim fişi', :R)"),
                   {{QStringLiteral("R"), Jpeg()}});
    TuserTableListFrm form(main.get());
    form.FModulID = 12;
    // Registers its own handler instead of using Run, and returns the result code itself, as no
    // button is clicked.
    presenter.OnDialog(form.objectName(), [&](QDialog&) {
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Satış Faturası"));
        EXPECT_TRUE(form.mainQ->Locate(QStringLiteral("BELGENO"), {QStringLiteral("A-1")}));
        EXPECT_EQ(form.mainQ->FieldByName(QStringLiteral("FIRMAKODU")).AsString(), QStringLiteral("Peşin"));
        EXPECT_EQ(form.mainQ->FieldByName(QStringLiteral("FIRMAADI")).AsString(), QStringLiteral("Peşin"));
        // The stored 1500.5 is shown with a point for thousands, a comma for decimals and two
        // places.
        EXPECT_EQ(form.mainQ->FieldByName(QStringLiteral("TUTARI")).DisplayText(), QStringLiteral("1.500,50"));
        EXPECT_EQ(form.detayQ->RecordCount(), 1);
        const TGridTableView& detail = form.detayGrid->View();
        // The key columns are left out of the detail grid entirely, so the lookup gives -1 and not
        // a hidden column.
        EXPECT_EQ(form.detayGrid->ColumnIndex(QStringLiteral("ID")), -1);
        EXPECT_EQ(form.detayGrid->ColumnIndex(QStringLiteral("KARTNO")), -1);
        const int picture = form.detayGrid->ColumnIndex(QStringLiteral("RESIM"));
        // A fatal check macro returns without a value and will not compile in a lambda that
        // returns int, so the failure is added by hand. Going on with -1 would index outside the
        // column list.
        if (picture < 0) {
            ADD_FAILURE() << "no picture column";
            return 0;
        }
        EXPECT_EQ(detail.columns[picture].editor, GridCellEditor::Picture);
        // The model's columns follow the section list, so the column index is first translated
        // into its place there.
        const QModelIndex cell = form.detayGrid->Model().index(0, static_cast<int>(form.detayGrid->Model().Sections().indexOf(picture)));
        EXPECT_FALSE(cell.data(Qt::DecorationRole).value<QPixmap>().isNull());
        EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("user-table-list")).isEmpty());
        EXPECT_TRUE(form.mainQ->Locate(QStringLiteral("BELGENO"), {QStringLiteral("A-2")}));
        EXPECT_EQ(form.mainQ->FieldByName(QStringLiteral("FIRMAKODU")).AsString(), QStringLiteral("C005"));
        // With the cursor on the second invoice the detail query is empty, so the row of the first
        // is no longer shown.
        EXPECT_EQ(form.detayQ->RecordCount(), 0);
        form.aramaEdit->setText(QStringLiteral("PEŞİN"));
        // The search does not run at once when the text changes; the wait lets the event loop
        // deliver it before the grid is read.
        QTest::qWait(120);
        EXPECT_EQ(form.mainGrid->FindText(), QStringLiteral("PEŞİN"));
        // The upper-case PEŞİN has to match the shown Peşin, which takes Turkish case rules for
        // the dotted İ. Only the cash sale is left.
        EXPECT_EQ(form.mainGrid->View().ViewRecords().size(), 1);
        return 1;
    });
    Presenter().RunDialog(form);
}

// Every module's select runs on the period tables as they are defined.
TEST_F(UserDataTest, EveryModulesRecordsAndMasterSelectsOpenOnThePeriodTables)
{
    // One definition for module 4 makes its select go through the pivot join, while the others
    // here open without user fields.
    Conn().Execute(QStringLiteral("INSERT INTO TBLKULLANICITANIMLIALANLAR(MODULID, SIRANO, ALANADI, BASLIK) Values(4, 1, 'KAN', 'Kan Grubu')"));
    for (int modul : {1, 2, 3, 4}) {
        TuserFieldsForm form(main.get());
        form.FModulID = modul;
        // The form type is spelled out because a lambda cannot be matched to the std::function
        // parameter during deduction.
        Run<TuserFieldsForm>(form, [modul](TuserFieldsForm& shown) { EXPECT_TRUE(shown.mainQ->Active()) << modul; }, QString());
    }
    // The first pass opens each master select and creates the user table that the window's detail
    // select names, with the table name cut from that select. The second pass can then open the
    // detail queries too.
    for (int modul : {1, 2, 3, 4, 12, 37, 9}) {
        TuserTableListFrm form(main.get());
        form.FModulID = modul;
        Run<TuserTableListFrm>(form, [modul, this](TuserTableListFrm& shown) {
            EXPECT_TRUE(shown.mainQ->Active()) << modul;
            EXPECT_NE(shown.windowTitle(), QStringLiteral("Henüz Yapım Aşamasında")) << modul;
            const QString table = shown.FDetaySQL.mid(QStringLiteral("Select * from ").size());
            Conn().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(ID INTEGER PRIMARY KEY, KARTNO INTEGER)").arg(table));
        }, QString());
    }
    // Counted only after the first pass, in which the user tables were still being created. The
    // second pass must add no message.
    const int boxes = presenter.Shown().size();
    for (int modul : {1, 2, 3, 4, 12, 37, 9}) {
        TuserTableListFrm form(main.get());
        form.FModulID = modul;
        Run<TuserTableListFrm>(form, [modul](TuserTableListFrm& shown) { EXPECT_TRUE(shown.detayQ->Active()) << modul; }, QString());
    }
    EXPECT_EQ(presenter.Shown().size(), boxes);
    TuserTableListFrm none(main.get());
    // A module without a definition still opens, with a placeholder title and no active query.
    none.FModulID = 6;
    Run<TuserTableListFrm>(none, [](TuserTableListFrm& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Henüz Yapım Aşamasında"));
        EXPECT_FALSE(shown.mainQ->Active());
    }, QString());
}

TEST_F(UserDataTest, TheRegisterFunctionOpensTheseWindowsFromTheListAndMainCommands)
{
    // The hooks are shared by the whole process, so they are copied here and put back at the end
    // for the tests that run after this one.
    const FormRootHooks savedForms = FormHooks();
    const OperationRoutines savedOperations = OperationHooks();
    RegisterMasterData();
    ASSERT_TRUE(FormHooks().showUserFieldDefs && FormHooks().showUserTableDefs && FormHooks().showUserTableList);
    ASSERT_TRUE(OperationHooks().ShowUserFields && OperationHooks().ShowUserTableList);
    // A negative module number has to end in the hook itself, before a window is created.
    FormHooks().showUserFieldDefs(-1);
    FormHooks().showUserTableDefs(-1, QStringLiteral("TBLSTOKLAR"));
    EXPECT_TRUE(presenter.DialogsRun().isEmpty()) << "nothing for a negative module";
    FormHooks().showUserFieldDefs(1);
    FormHooks().showUserTableDefs(2, QStringLiteral("TBLSTOKLAR"));
    FormHooks().showUserTableList(2, QStringLiteral("TBLSTOKLAR"));
    OperationHooks().ShowUserFields(2);
    OperationHooks().ShowUserTableList(1);
    // The list records dialogs in the order they ran, so it proves both that each hook opens its
    // own window and that none opened twice.
    EXPECT_EQ(presenter.DialogsRun(), (QStringList{"zd::TkullaniciAlanlarFrm", "zd::TkullaniciTablofrm", "zd::TuserTableListFrm",
                                                   "zd::TuserFieldsForm", "zd::TuserTableListFrm"}));
    FormHooks() = savedForms;
    OperationHooks() = savedOperations;
}

}  // namespace
