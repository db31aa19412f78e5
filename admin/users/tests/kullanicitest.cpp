/*
 * Drives the users list and its editor as a user would, through key strokes and clicks, and then
 * reads the tables to see what was stored. The fixture builds a main form on a test database and
 * puts a scripted presenter in place of the message boxes. Tests mostly store their users and
 * rights by SQL, open the editor through Editor or by a command of the list, and compare rows,
 * captions and messages.
 */
#include "admin/shell/adminmain.h"
#include "admin/users/kullanciedit.h"
#include "admin/users/kullanicilist.h"
#include "admin/users/registerusers.h"
#include "framework/core/passwordhash.h"
#include "framework/data/basedatamod.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "framework/mainwindow/formclasses.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/verticalgrid.h"
#include "testsupport/scriptedpresenter.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class UsersTest : public MainDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as it provides the database. The form classes are
        // registered and the presenter is in place before the main form is made, so the form can
        // open the users list and its messages reach the script.
        MainDatabaseTest::SetUp();
        RegisterUserForms();
        mainConn.Close();
        scoped = std::make_unique<ScopedPresenter>(presenter);
        main = MakeMainForm<TmainForm>();
        main->show();
        conn().Open();
    }
    // Takes things down in the reverse order: the main form goes while the presenter still stands,
    // and the database fixture goes last.
    void TearDown() override
    {
        main.reset();
        scoped.reset();
        MainDatabaseTest::TearDown();
    }

    Connection& conn() { return main->DataMod()->conn(); }
    // Reads the first column of the first row, so the query has to return a row; Value expects the
    // same.
    int Count(const QString& sql) { return conn().Fetch(sql).rows.at(0).at(0).toInt(); }
    QVariant Value(const QString& sql) { return conn().Fetch(sql).rows.at(0).at(0); }
    // Writes past the editor: the name is stored exactly as given, not in upper case, and the full
    // name is derived from it, "DEPO" giving "DEPO Bey". Returns the new ID.
    int AddStoredUser(const QString& name, const QString& password)
    {
        conn().Execute("INSERT INTO TBLKULLANICILAR(USERNAME, PASS, FULLNAME, CARIISLEM, CARIOZELKOD) "
                       "VALUES(:U, :P, :F, 1, 1)",
                       {{"U", name}, {"P", HashPassword(password, 1000)}, {"F", name + " Bey"}});
        return int(conn().LastInsertId());
    }
    void AddStoredRight(int user, int modul, int yetki)
    {
        conn().Execute("INSERT INTO TBLYETKILER(USERID, MODULID, YETKI) VALUES(:U, :M, :Y)",
                       {{"U", user}, {"M", modul}, {"Y", yetki}});
    }
    // The editor of a user as the list opens it, shown and loaded.
    std::unique_ptr<TkullanciEditFrm> Editor(TEditType type, const QVariant& id = QVariant())
    {
        auto editor = std::make_unique<TkullanciEditFrm>(main.get());
        // Type and key are set before show, because showing the dialog loads the record from them.
        editor->SetEditType(type);
        editor->SetIndexField("ID");
        editor->SetIndexValue(id);
        editor->show();
        return editor;
    }
    // The rights grid's cell of a module's right bit ("Modül Adı" for bit 0).
    static QModelIndex Cell(TcxGrid& grid, int modul, int bit)
    {
        TDataSet& rights = *grid.DataSet();
        // Moves the dataset to the module's row, and the row of the cell is taken from there; a
        // caller relying on the current record has to expect the move.
        EXPECT_TRUE(rights.Locate("MODULID", {modul}));
        int column = 0;
        // A column without a check box has the bit 0 as well, so for bit 0 the field name decides
        // too.
        for (int c = 0; c < grid.View().columns.size(); ++c)
            if (grid.View().columns[c].checkBit == bit && (bit != 0 || grid.View().columns[c].fieldName == "MODULID"))
                column = c;
        // RecNo counts from 1 and the record index from 0. The column number is turned into its
        // place among the sections shown, which need not be the same.
        return grid.Model().IndexOfRecord(rights.RecNo() - 1).siblingAtColumn(int(grid.Model().Sections().indexOf(column)));
    }
    // Reads the right from the editor's query, before anything is saved. It moves the query to
    // that module.
    static QString WorkRight(TkullanciEditFrm& editor, int modul)
    {
        TDataSet& rights = *editor.yetkiQ;
        rights.Locate("MODULID", {modul});
        return rights.FieldByName("YETKI").AsString();
    }

    // Declared ahead of the scope that refers to it, so it outlives that scope.
    ScriptedPresenter presenter;
    std::unique_ptr<ScopedPresenter> scoped;
    std::unique_ptr<TmainForm> main;
};

TEST_F(UsersTest, ANewUserStartsWithNoRightsAndIsStoredInUpperCaseWithAHashedPassword)
{
    auto editor = Editor(edAdd);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Kullanıcı Bilgileri/Yetkileri"));
    EXPECT_EQ(editor->adiSoyadiEdit->text(), QStringLiteral("Yeni Kullanıcı"));
    EXPECT_EQ(editor->cariIslemCB->currentText(), QStringLiteral("Görür"));
    EXPECT_EQ(editor->cariOzelKodCB->currentText(), QStringLiteral("1"));
    // One row for each module of the catalogue, though nothing is stored for this user yet.
    ASSERT_EQ(editor->yetkiQ->RecordCount(), 91);
    // The distinct values are gathered, so the single "0" proves that no row starts with a right.
    QSet<QString> bits;
    for (editor->yetkiQ->First(); !editor->yetkiQ->Eof(); editor->yetkiQ->Next())
        bits << editor->yetkiQ->FieldByName("YETKI").AsString();
    EXPECT_EQ(bits, QSet<QString>{"0"});
    EXPECT_EQ(editor->yetkiGrid->Model().data(Cell(*editor->yetkiGrid, 1, 0)).toString(), QStringLiteral("Cari Kartlar"));

    // The name box starts with "Yeni Kullanıcı"; selecting it makes the typed text replace it
    // instead of adding to it.
    editor->adiSoyadiEdit->selectAll();
    QTest::keyClicks(editor->adiSoyadiEdit, QStringLiteral("Irsaliye Sorumlusu"));
    QTest::keyClicks(editor->kullaniciAdiEdit, QStringLiteral("irsaliye"));
    QTest::keyClicks(editor->sifreEdit, QStringLiteral("Gizli 123"));
    // The second item is "YAPAMAZ" with the value 0, which is the number expected in
    // GERIYEDONUKISLEM below.
    editor->geriyeDonukCB->setCurrentIndex(1);
    editor->hepsiniSecBtn->click();
    EXPECT_FALSE(SaveScreenshot(*editor, QStringLiteral("user-editor")).isEmpty());
    editor->okButton->click();
    EXPECT_EQ(editor->result(), int(QDialog::Accepted));
    EXPECT_TRUE(presenter.Shown().isEmpty());

    const auto row = conn().Fetch("Select ID, USERNAME, PASS, FULLNAME, GERIYEDONUKISLEM from TBLKULLANICILAR").rows;
    ASSERT_EQ(row.size(), 1u);
    // Upper case follows Turkish rules: the typed i becomes İ, not I. The full name below keeps
    // its typed case.
    EXPECT_EQ(row[0][1].toString(), QStringLiteral("İRSALİYE"));
    EXPECT_NE(row[0][2].toString(), QStringLiteral("Gizli 123"));
    // The stored text has to verify as a hash, not merely differ from what was typed.
    EXPECT_EQ(VerifyPassword(row[0][2].toString(), QStringLiteral("Gizli 123")), PasswordMatch::Hash);
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("Irsaliye Sorumlusu"));
    EXPECT_EQ(row[0][4].toInt(), 0);
    const int id = row[0][0].toInt();
    // 15 is 1 + 2 + 4 + 8, all four bits. The same count without a condition below shows that no
    // row was written for another user or with another value.
    EXPECT_EQ(Count(QString("Select Count(*) from TBLYETKILER Where USERID = %1 And YETKI = 15").arg(id)), 91);
    EXPECT_EQ(Count("Select Count(*) from TBLYETKILER"), 91);
}

TEST_F(UsersTest, EachBitIsPostedAtOnceAndAnUntypedPasswordKeepsTheStoredOne)
{
    const int user = AddStoredUser("DEPO", "eski");
    AddStoredUser("SATIS", "x");
    // A right of 5 is 1 + 4: seeing and changing, without adding or deleting.
    AddStoredRight(user, 5, 5);
    AddStoredRight(user, 120, 3);  // above the catalogue: kept
    const QString pass = Value(QString("Select PASS from TBLKULLANICILAR Where ID = %1").arg(user)).toString();
    auto editor = Editor(edEdit, user);
    EXPECT_TRUE(editor->sifreEdit->text().isEmpty());
    // The 91 modules of the catalogue, 5 being one of them, and the extra row for 120.
    EXPECT_EQ(editor->yetkiQ->RecordCount(), 92);
    TcxGrid& grid = *editor->yetkiGrid;
    EXPECT_EQ(grid.Model().data(Cell(grid, 5, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    // Ticking 8 turns 5 into 13, and clearing 1 then leaves 12. Both are read from the query
    // without a save between them, so each click must have been posted by itself.
    ASSERT_TRUE(grid.Model().setData(Cell(grid, 5, 8), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(WorkRight(*editor, 5), "13");
    ASSERT_TRUE(grid.Model().setData(Cell(grid, 5, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(WorkRight(*editor, 5), "12");
    // A number the catalogue does not know still gets a caption, so its row can be read in the
    // grid.
    EXPECT_EQ(grid.Model().data(Cell(grid, 120, 0)).toString(), QStringLiteral("Bilinmiyor"));
    editor->okButton->click();
    EXPECT_EQ(editor->result(), int(QDialog::Accepted));
    // The password box was left empty, so the stored hash has to come back character for
    // character.
    EXPECT_EQ(Value(QString("Select PASS from TBLKULLANICILAR Where ID = %1").arg(user)).toString(), pass);
    EXPECT_EQ(Value(QString("Select YETKI from TBLYETKILER Where USERID = %1 And MODULID = 5").arg(user)).toInt(), 12);
    EXPECT_EQ(Value(QString("Select YETKI from TBLYETKILER Where USERID = %1 And MODULID = 120").arg(user)).toInt(), 3);
    // Modules without rights are stored as well, with YETKI 0, hence 92 rows where two were stored
    // before.
    EXPECT_EQ(Count(QString("Select Count(*) from TBLYETKILER Where USERID = %1").arg(user)), 92);
    // Two users as before: the edit has updated the row and not inserted another.
    EXPECT_EQ(Count("Select Count(*) from TBLKULLANICILAR"), 2);

    // "Hepsini Seç" then "Hepsini Boşalt" leaves every module without a right.
    auto again = Editor(edEdit, user);
    again->hepsiniSecBtn->click();
    again->hepsiniBosaltBtn->click();
    again->okButton->click();
    // The row of module 120 is cleared along with the catalogue's, as the buttons write to the
    // whole work table.
    EXPECT_EQ(Count(QString("Select Count(*) from TBLYETKILER Where USERID = %1 And YETKI = 0").arg(user)), 92);
}

TEST_F(UsersTest, ACopyKeepsTheSourcesPasswordAndRightsUnderANewUser)
{
    const int user = AddStoredUser("DEPO", "eski");
    AddStoredRight(user, 7, 15);
    const QString pass = Value(QString("Select PASS from TBLKULLANICILAR Where ID = %1").arg(user)).toString();
    auto editor = Editor(edCopy, user);
    // The copy opens with the source's name, which would be refused as taken; the new one has to
    // replace it.
    editor->kullaniciAdiEdit->selectAll();
    QTest::keyClicks(editor->kullaniciAdiEdit, QStringLiteral("depo2"));
    editor->okButton->click();
    // On a refusal the last message is printed, which tells why the dialog did not close.
    ASSERT_EQ(editor->result(), int(QDialog::Accepted)) << (presenter.Shown().isEmpty() ? "" : presenter.Last().text.toStdString());
    const int copy = Value("Select ID from TBLKULLANICILAR Where USERNAME = 'DEPO2'").toInt();
    EXPECT_NE(copy, user);
    // The password box was not touched, so the copy takes over the hash itself and the source's
    // password works for both.
    EXPECT_EQ(Value(QString("Select PASS from TBLKULLANICILAR Where ID = %1").arg(copy)).toString(), pass);
    EXPECT_EQ(Value(QString("Select YETKI from TBLYETKILER Where USERID = %1 And MODULID = 7").arg(copy)).toInt(), 15);
    // The source keeps his single row; the rows added for the missing modules went to the copy
    // alone.
    EXPECT_EQ(Count(QString("Select Count(*) from TBLYETKILER Where USERID = %1").arg(user)), 1);
}

TEST_F(UsersTest, AViewedUserCanBeChangedNowhere)
{
    const int user = AddStoredUser("DEPO", "x");
    AddStoredRight(user, 5, 5);
    auto editor = Editor(edView, user);
    EXPECT_EQ(editor->kullaniciAdiEdit->text(), QStringLiteral("DEPO"));
    // The password box is in the list because it is bound to no field and gets its mode from the
    // editor's own SetComponentEditMode.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(editor->adiSoyadiEdit), static_cast<QLineEdit*>(editor->kullaniciAdiEdit),
                            editor->sifreEdit})
        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
    EXPECT_FALSE(editor->hepsiniSecBtn->isEnabled());
    EXPECT_FALSE(editor->hepsiniBosaltBtn->isEnabled());
    EXPECT_FALSE(editor->okButton->isVisible());
    TcxGrid& grid = *editor->yetkiGrid;
    // The model itself has to refuse the tick; an unchanged 5 below shows that nothing was posted
    // to the work table either.
    EXPECT_FALSE(grid.Model().setData(Cell(grid, 5, 8), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(WorkRight(*editor, 5), "5");
}

TEST_F(UsersTest, ARefusedUserIsNotSavedAndTheDialogKeepsTheInput)
{
    // Stored in lower case on purpose of the last case: the editor turns input into upper case, so
    // the two names differ in case alone.
    AddStoredUser("depo", "x");
    struct Case {
        const char* what;
        QString name;
        QString password;
        QString message;
    };
    const QString empty = QStringLiteral("Kullanıcı Adı / Şifresi Boş Olamaz");
    // A new user has no kept password, so an empty and a blank box both end in the message about
    // empty input.
    const QList<Case> cases = {
        {"empty name", "", "Parola1", empty},
        {"blank name", "   ", "Parola1", empty},
        {"empty password", "SEVKIYAT", "", empty},
        {"blank password", "SEVKIYAT", "   ", empty},
        {"a name taken in another case", "DEPO", "Parola1", "\"DEPO\" Kullanıcı Adı Başka Bir Kullanıcıda Kayıtlı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a presenter of its own, so the count of messages below starts from zero.
        ScriptedPresenter p;
        ScopedPresenter scope(p);
        auto editor = Editor(edAdd);
        QTest::keyClicks(editor->kullaniciAdiEdit, c.name);
        QTest::keyClicks(editor->sifreEdit, c.password);
        editor->okButton->click();
        // A refusal has to leave the dialog open, with one message and the typed name still in its
        // box.
        EXPECT_NE(editor->result(), int(QDialog::Accepted));
        EXPECT_TRUE(editor->isVisible());
        ASSERT_EQ(p.Shown().size(), 1);
        EXPECT_EQ(p.Last().remark, QStringLiteral("Hatalı İşlem"));
        EXPECT_EQ(p.Last().text, c.message);
        // The edit turns letters into upper case as they are typed; the blanks of the second case
        // stay blanks.
        EXPECT_EQ(editor->kullaniciAdiEdit->text(), c.name.toUpper());
        // The one user is the one stored at the start, and no right was written for a refused one.
        EXPECT_EQ(Count("Select Count(*) from TBLKULLANICILAR"), 1);
        EXPECT_EQ(Count("Select Count(*) from TBLYETKILER"), 0);
    }
}

TEST_F(UsersTest, AFailingSaveRollsBackTheUserAndHisRights)
{
    const int user = AddStoredUser("DEPO", "x");
    AddStoredRight(user, 1, 15);
    // Makes each insert into TBLYETKILER fail from here on, so it is created after the right
    // above. SaveRecord writes the user first and fails at his rights, which is the point where a
    // half-finished save would show.
    conn().Execute("CREATE TRIGGER NOYETKI BEFORE INSERT ON TBLYETKILER BEGIN SELECT RAISE(ABORT, 'yetki yazılamadı'); END");
    // For edAdd the ID passed along has no effect, since LoadRecord does not read it for a new
    // user.
    for (TEditType type : {edAdd, edEdit}) {
        auto editor = Editor(type, user);
        editor->kullaniciAdiEdit->selectAll();
        QTest::keyClicks(editor->kullaniciAdiEdit, QStringLiteral("YENI"));
        QTest::keyClicks(editor->sifreEdit, QStringLiteral("Parola1"));
        editor->okButton->click();
        EXPECT_NE(editor->result(), int(QDialog::Accepted));
        EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Kayıt Saklanamadı")));
        EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("yetki yazılamadı")));
        // Without a rollback the new user would make this 2, and the edited one would already be
        // called YENI in the next line.
        EXPECT_EQ(Count("Select Count(*) from TBLKULLANICILAR"), 1);
        EXPECT_EQ(Value("Select USERNAME from TBLKULLANICILAR").toString(), QStringLiteral("DEPO"));
        // The old right has to survive the attempt to replace it.
        EXPECT_EQ(Count(QString("Select Count(*) from TBLYETKILER Where USERID = %1 And YETKI = 15").arg(user)), 1);
    }
}

TEST_F(UsersTest, TheListShowsTheSelectedUsersRightsButNeverHisPassword)
{
    const int depo = AddStoredUser("DEPO", "x");
    const int satis = AddStoredUser("SATIS", "y");
    AddStoredRight(depo, 1, 5);
    AddStoredRight(satis, 1, 15);
    // The icons of the skins library, as the program has them.
    const QString library = pathInProgramFolder("Zandrel.DLL");
    // QFile::copy does not overwrite, so a library left by an earlier run has to go first.
    QFile::remove(library);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZD_SKINS_LIBRARY), library));
    // The main form is built again with the library in place; the old one is destroyed before its
    // successor is made.
    main.reset();
    main = MakeMainForm<TmainForm>();
    main->setWindowState(Qt::WindowNoState);
    main->resize(1000, 620);
    main->show();
    main->Command(QStringLiteral("cmdKullanıcılar"))->trigger();
    auto* list = qobject_cast<TkullaniciListFrm*>(main->CurrentForm());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Kullanıcılar"));
    EXPECT_EQ(list->cmdNew->text(), QStringLiteral("Yeni Kullanıcı Girişi"));
    EXPECT_EQ(list->mainPage->tabText(0), QStringLiteral("Yetkiler"));
    // Moving the query is enough: its AfterScroll runs ShowSelectedUser, which fills the label,
    // the password row and the rights.
    ASSERT_TRUE(list->mainQ->Locate("ID", {depo}));
    EXPECT_EQ(list->mainLabel->text(), QStringLiteral("DEPO Bey"));
    const QString hash = Value(QString("Select PASS from TBLKULLANICILAR Where ID = %1").arg(depo)).toString();
    // The row has to show something for a stored password, but not the hash.
    EXPECT_NE(list->sifreRow->DisplayText(), hash);
    EXPECT_FALSE(list->sifreRow->DisplayText().isEmpty());
    TcxGrid& rights = *list->detayGrid;
    EXPECT_FALSE(rights.Editable());
    // DEPO has 5, which is 1 + 4: the boxes of 1 and 4 are ticked and that of 2 is not.
    EXPECT_EQ(rights.Model().data(Cell(rights, 1, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(rights.Model().data(Cell(rights, 1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(rights.Model().data(Cell(rights, 1, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    // The list uses the same columns as the editor, but its grid is not editable, so the boxes
    // cannot be ticked here.
    EXPECT_FALSE(rights.Model().flags(Cell(rights, 1, 8)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(SaveScreenshot(*main, QStringLiteral("user-list")).isEmpty());

    ASSERT_TRUE(list->mainQ->Locate("ID", {satis}));
    EXPECT_EQ(list->mainLabel->text(), QStringLiteral("SATIS Bey"));
    // SATIS has 15, so the box that was empty for DEPO is now ticked; the rights have followed the
    // selection.
    EXPECT_EQ(rights.Model().data(Cell(rights, 1, 2), Qt::CheckStateRole).toInt(), Qt::Checked);

    // The quick search filters the users on both of their names.
    QLineEdit* search = list->findChild<QLineEdit*>("fastSearchEdit");
    ASSERT_NE(search, nullptr);
    // Lower case input has to find "SATIS" and leave DEPO out.
    QTest::keyClicks(search, QStringLiteral("sat"));
    EXPECT_EQ(list->userGrid->Model().rowCount(), 1);
}

TEST_F(UsersTest, ADeletedUserTakesHisRightsAndFavouritesWithHim)
{
    const int depo = AddStoredUser("DEPO", "x");
    const int satis = AddStoredUser("SATIS", "y");
    // Both users get the same rows, so the counts below show that the deletion is limited to the
    // selected one.
    for (int user : {depo, satis}) {
        AddStoredRight(user, 1, 15);
        conn().Execute("INSERT INTO TBLFAVORIMENU(USERID, CMDID, SIRANO) VALUES(:U, 5, 1)", {{"U", user}});
    }
    main->Command(QStringLiteral("cmdKullanıcılar"))->trigger();
    auto* list = qobject_cast<TkullaniciListFrm*>(main->CurrentForm());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->mainQ->Locate("ID", {depo}));
    // The answer is queued before the command, as the question is asked while the command runs.
    // Refusing it must leave both users.
    presenter.QueueAnswer(1);  // "Hayır"
    list->cmdDelete->trigger();
    EXPECT_EQ(Count("Select Count(*) from TBLKULLANICILAR"), 2);
    // Selects DEPO anew, so the second attempt does not depend on where the first one left the
    // list.
    ASSERT_TRUE(list->mainQ->Locate("ID", {depo}));
    presenter.QueueAnswer(0);  // "Evet"
    list->cmdDelete->trigger();
    EXPECT_EQ(Count("Select Count(*) from TBLKULLANICILAR"), 1);
    for (const char* table : {"TBLYETKILER", "TBLFAVORIMENU"}) {
        EXPECT_EQ(Count(QString("Select Count(*) from %1 Where USERID = %2").arg(table).arg(depo)), 0) << table;
        EXPECT_EQ(Count(QString("Select Count(*) from %1 Where USERID = %2").arg(table).arg(satis)), 1) << table;
    }
    // The list has to drop the deleted user by itself, without being reopened.
    EXPECT_EQ(list->mainQ->RecordCount(), 1);
}

TEST_F(UsersTest, TheListOpensTheEditorForANewUserAndShowsHimAfterwards)
{
    AddStoredUser("DEPO", "x");
    main->Command(QStringLiteral("cmdKullanıcılar"))->trigger();
    auto* list = qobject_cast<TkullaniciListFrm*>(main->CurrentForm());
    ASSERT_NE(list, nullptr);
    // The handler is found by the dialog's object name and stands in for the user while the list's
    // command runs. It shows the dialog itself, which loads the record, and hands the result back
    // to the list.
    presenter.OnDialog("kullanciEditFrm", [](QDialog& dialog) {
        auto& editor = static_cast<TkullanciEditFrm&>(dialog);
        editor.show();
        QTest::keyClicks(editor.kullaniciAdiEdit, QStringLiteral("sevkiyatci"));
        QTest::keyClicks(editor.sifreEdit, QStringLiteral("Parola1"));
        editor.okButton->click();
        return editor.result();
    });
    list->cmdNew->trigger();
    EXPECT_EQ(list->mainQ->RecordCount(), 2);
    // The list has been read again and stands on the new user, whose typed i has become İ.
    EXPECT_EQ(list->mainQ->FieldByName("USERNAME").AsString(), QStringLiteral("SEVKİYATCİ"));
    // All 91 rows belong to the new user; DEPO was stored by SQL without any rights.
    EXPECT_EQ(Count("Select Count(*) from TBLYETKILER"), 91);
}

}  // namespace
