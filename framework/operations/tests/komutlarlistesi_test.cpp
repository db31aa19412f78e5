/*
 * Drives the favourites editor against an SQLite main database and compares the stored rows and
 * the caller's favourites tree afterwards. SetUp gives each test the same start: user 7 has
 * command 3 as the one favourite, both in the table and in the tree, and user 8 has a row that
 * must survive untouched. A test opens the form with Editor(), scripts the dialogs it will raise
 * before raising them, saves, and reads the table back with Stored().
 */
#include "operationsfixture.h"

#include "framework/commands/commander.h"
#include "framework/core/appoptions.h"
#include "framework/operations/komutlarlistesi.h"
#include "platform/db/databasename.h"
#include "platform/ui/treelist.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

const QString kMainDatabase = QStringLiteral("ZANDREL");

class KomutlarListesiTest : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        main->Options().SetDatabase(kMainDatabase);
        main->Options().SetUserID(7);
        main->Options().SetUser(QStringLiteral("ali"));
        mainDb.Settings().driver = DbDriver::SQLite;
        // The file of the same database name as in the options above, so that Stored() sees the
        // rows the form saves.
        mainDb.Settings().database = SqliteDatabaseFile(kMainDatabase);
        const QList<schema::TableDef> tables = schema::MainDatabaseTables();
        TSQLiteTables schema(tables);
        TDbSchemaConnection target(mainDb);
        TSQLiteTable builder;
        schema.CreateTableList(target, builder, tables);
        mainDb.Execute(QStringLiteral("INSERT INTO TBLFAVORIMENU(USERID, CMDID, SIRANO, KOMUT, PRGPATH) VALUES(7, 3, 1, '', '')"));
        // A second user's favourite, which shows that a save rewrites the rows of user 7 only.
        mainDb.Execute(QStringLiteral("INSERT INTO TBLFAVORIMENU(USERID, CMDID, SIRANO, KOMUT, PRGPATH) VALUES(8, 4, 1, '', '')"));
        // Makes the insert of a favourite named HATA fail on demand. ABORT undoes only the failing
        // statement, so rows changed earlier in the same save come back only if the save runs in a
        // transaction that is rolled back.
        mainDb.Execute(QStringLiteral("CREATE TRIGGER FAVORIHATA BEFORE INSERT ON TBLFAVORIMENU WHEN NEW.KOMUT = 'HATA' "
                                      "BEGIN SELECT RAISE(ABORT, 'Favori reddedildi'); END"));
        TCommandGroup& group = *commands.AddGroup(QStringLiteral("Finansman"), 1, QString(), true);
        group.Commands.AddCommand(QStringLiteral("CARI"), QStringLiteral("Cari Kartlar"), 3, 2, QStringLiteral("Cari kart listesi"));
        group.Commands.AddCommand(QStringLiteral("BANKA"), QStringLiteral("Bankalar"), 5, 3, QStringLiteral("Banka listesi"));
        // Stands outside the group and gets false as its last argument; the list mode test expects
        // it to be missing from the command tree.
        commands.Commands().AddCommand(QStringLiteral("GIZLI"), QStringLiteral("Gizli"), 9, 4, QString(), false);
        favorites.SetColumns({QStringLiteral("Komut"), QStringLiteral("Yol")});
        // Mirrors the stored row of user 7: the node's tag 3 is the command number.
        favorites.AddNode(nullptr, {QStringLiteral("Cari Kartlar")}, 3);
    }
    void TearDown() override
    {
        mainDb.Close();
        OperationsTest::TearDown();
    }
    // The form is handed main, so it has to be gone before TearDown resets main; a local pointer
    // in the test body is. The fields are set before show() because the tests use the filled trees
    // right after it.
    std::unique_ptr<TkomutlarListesiFrm> Editor()
    {
        auto form = std::make_unique<TkomutlarListesiFrm>(main.get());
        form->FCommandList = &commands;
        form->FKomutDuzelt = true;
        form->FFavoriList = &favorites;
        form->show();
        return form;
    }
    QTreeWidgetItem* Command(TkomutlarListesiFrm& form, int tag) { return form.komutlar->FindNode(tag); }
    // One text per row: user, command, order, name, path. An empty name and path leave two blanks
    // at the end, as in "7 5 1  ". The five values go into one arg() call, so a "%1" inside a name
    // would not be replaced again.
    QStringList Stored()
    {
        QStringList rows;
        for (const QVariantList& row : mainDb.Fetch(QStringLiteral("SELECT USERID, CMDID, SIRANO, KOMUT, PRGPATH FROM TBLFAVORIMENU "
                                                                   "ORDER BY USERID, SIRANO")).rows)
            rows << QStringLiteral("%1 %2 %3 %4 %5").arg(row[0].toString(), row[1].toString(), row[2].toString(),
                                                         row[3].toString(), row[4].toString());
        return rows;
    }
    // Call this before the form method that opens the dialog. The handler keeps its own copies of
    // both texts, since it runs after this call has returned.
    void AnswerUserCommand(const QString& name, const QString& path)
    {
        presenter.OnDialog(QStringLiteral("userCommandFrm"), [name, path](QDialog& dialog) {
            auto& form = static_cast<TuserCommandFrm&>(dialog);
            form.komut->setText(name);
            form.Aciklama->setText(path);
            return int(QDialog::Accepted);
        });
    }

    Connection mainDb;
    TCommander commands;
    TcxTreeList favorites;
};

TEST_F(KomutlarListesiTest, SavesCommandsProgramsAndTemplatesInOrder)
{
    auto form = Editor();
    ASSERT_EQ(form->favoriler->topLevelItemCount(), 1);
    EXPECT_TRUE(form->DropCommand(Command(*form, 5), nullptr));
    // Without a target the command goes to the end, with one it goes before it, and a command may
    // be listed twice: [3] becomes [3, 5], then [5, 3, 5].
    EXPECT_TRUE(form->DropCommand(Command(*form, 5), form->favoriler->topLevelItem(0)));
    EXPECT_FALSE(form->DropCommand(form->komutlar->topLevelItem(0), nullptr));  // the group
    // A favourite is no source for a drop either, only a command of the command tree.
    EXPECT_FALSE(form->DropCommand(form->favoriler->topLevelItem(0), nullptr));
    // The apostrophe has to reach the table unchanged, so the save cannot simply paste the name
    // between quotes.
    AnswerUserCommand(QStringLiteral("Ali'nin Programı"), QStringLiteral("/opt/prog"));
    form->AddUserCommand();
    AnswerUserCommand(QStringLiteral("Şablon"), QStringLiteral("/opt/sablon.zds"));
    form->AddUserTemplate();
    ASSERT_TRUE(form->SaveFavorites()) << (presenter.Last().remark + presenter.Last().text).toStdString();
    // The order numbers follow the list from 1. A user program is stored with command -1 and a
    // template with -2, which is how the two differ from real commands and from each other.
    EXPECT_EQ(Stored(), (QStringList{"7 5 1  ", "7 3 2  ", "7 5 3  ", "7 -1 4 Ali'nin Programı /opt/prog",
                                     "7 -2 5 Şablon /opt/sablon.zds", "8 4 1  "}));
    // A successful save also refills the caller's tree, from one node to five.
    ASSERT_EQ(favorites.topLevelItemCount(), 5);
    EXPECT_EQ(favorites.topLevelItem(3)->text(0), QStringLiteral("Ali'nin Programı"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Favori Komutlar"));
    SaveScreenshot(*form, QStringLiteral("favorikomutlar"));
}

// The Delete key removes the current favourite, and only there: the command tree keeps its
// commands.
TEST_F(KomutlarListesiTest, TheDeleteKeyRemovesTheCurrentFavourite)
{
    auto form = Editor();
    ASSERT_TRUE(form->DropCommand(Command(*form, 5), nullptr));
    form->komutlar->setFocus();
    form->komutlar->setCurrentItem(Command(*form, 5));
    QTest::keyClick(form->komutlar, Qt::Key_Delete);
    EXPECT_NE(Command(*form, 5), nullptr);

    form->favoriler->setFocus();
    form->favoriler->setCurrentItem(form->favoriler->topLevelItem(0));
    // Of the favourites [3, 5] this takes 3. The save must then drop the old row of command 3 and
    // number command 5 from 1.
    QTest::keyClick(form->favoriler, Qt::Key_Delete);
    ASSERT_EQ(form->favoriler->topLevelItemCount(), 1);
    EXPECT_EQ(form->favoriler->topLevelItem(0)->text(0), QStringLiteral("Bankalar"));
    ASSERT_TRUE(form->SaveFavorites());
    EXPECT_EQ(Stored(), (QStringList{"7 5 1  ", "8 4 1  "}));
}

// HATA is the last of three entries, so the refusal can come after other rows were changed. The
// old row of command 3 must still be the only one of user 7, and the caller's tree must keep its
// single node.
TEST_F(KomutlarListesiTest, AFailedRewriteKeepsTheOldRowsAndTree)
{
    auto form = Editor();
    form->DropCommand(Command(*form, 5), nullptr);
    AnswerUserCommand(QStringLiteral("HATA"), QStringLiteral("/x"));
    form->AddUserCommand();
    EXPECT_FALSE(form->SaveFavorites());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Favori Komutlar Saklanamadı"));
    EXPECT_EQ(Stored(), (QStringList{"7 3 1  ", "8 4 1  "}));
    EXPECT_EQ(favorites.topLevelItemCount(), 1);
}

TEST_F(KomutlarListesiTest, CancelAndTheListModeChangeNothing)
{
    presenter.OnDialog(QStringLiteral("komutlarListesiFrm"), [](QDialog& dialog) {
        auto& form = static_cast<TkomutlarListesiFrm&>(dialog);
        form.show();
        // Empties the list inside the dialog only; because the dialog is then rejected, neither
        // the table nor the caller's tree may follow.
        form.favoriler->clear();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(ShowKomutlarListesi(commands, true, &favorites));
    EXPECT_EQ(Stored(), (QStringList{"7 3 1  ", "8 4 1  "}));

    // FKomutDuzelt and FFavoriList are left unset here, which opens the form as a plain command
    // list without favourites, cancel button or dragging.
    auto list = std::make_unique<TkomutlarListesiFrm>(main.get());
    list->FCommandList = &commands;
    // Needed for the checks below: isVisible() is false for any child of a hidden window, so
    // without it they would prove nothing.
    list->show();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Komutlar"));
    EXPECT_FALSE(list->favoriler->isVisible());
    EXPECT_FALSE(list->cancelButton->isVisible());
    EXPECT_EQ(list->komutlar->FindNode(9), nullptr);  // not in the tree
    EXPECT_FALSE(list->komutlar->dragEnabled());
}

}  // namespace
