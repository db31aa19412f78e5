/*
 * Checks that design backup and restore either bring two design tables back whole or leave the
 * database alone. SetUp opens the main window, creates the tables on its connection and scripts
 * the file dialog to pick one fixed file, so backup and restore meet in that file. Designs() turns
 * the tables into text, and a test compares that text before and after a restore. Answers for
 * message boxes are queued before the call that asks.
 */
#include "framework/data/basedatamod.h"
#include "framework/zdmain/designbackup.h"
#include "framework/zdmain/tests/zdmainfixture.h"
#include "platform/db/connection.h"

#include <QFile>
#include <QFileDialog>

namespace {

class DesignBackupTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        form = Show<TzdMainForm>();
        ASSERT_NE(form, nullptr);
        // Points into the form's data module, so it is usable until TearDown resets the form.
        conn = &form->DataMod()->conn();
        conn->Execute("CREATE TABLE TBLFATURAPRINTDIZAYN (ID INTEGER, ADI VARCHAR(40), DIZAYN TEXT, EN FLOAT)");
        conn->Execute("CREATE TABLE TBLTAHSILATDIZAYN (ID INTEGER, DIZAYN TEXT)");
        conn->Execute("CREATE TABLE TBLCARI (KARTNO INTEGER)");
        conn->Execute("INSERT INTO TBLCARI VALUES (1)");
        file = pathInProgramFolder("dizayn.dat");
        // The lambda reads the member when a dialog opens, so the file name set just above serves
        // the save dialog and the open dialog alike.
        presenter.OnDialog("QFileDialog", [this](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(file);
            return int(QDialog::Accepted);
        });
    }
    void TearDown() override
    {
        presenter.QueueAnswer(0);
        form.reset();
        MainWindowTest::TearDown();
    }

    QString Designs() const
    {
        QStringList rows;
        // TBLCARI holds no designs; it is read as well so that a statement smuggled into a backup
        // file shows up as a difference. Right after SetUp the result is "--", "--", "1", "--" on
        // four lines.
        for (const char* sql : {"SELECT ID, ADI, DIZAYN, EN FROM TBLFATURAPRINTDIZAYN ORDER BY ID",
                                "SELECT ID, DIZAYN FROM TBLTAHSILATDIZAYN ORDER BY ID", "SELECT KARTNO FROM TBLCARI"}) {
            const ResultSet result = conn->Fetch(QString::fromLatin1(sql));
            for (const QVariantList& row : result.rows) {
                QStringList cells;
                // A null cell gets its own word, so a restore that turns null into an empty string
                // does not pass as equal.
                for (const QVariant& cell : row)
                    cells << (cell.isNull() ? QStringLiteral("null") : cell.toString());
                rows << cells.join(u'|');
            }
            rows << QStringLiteral("--");
        }
        return rows.join(u'\n');
    }

    void WriteFile(const QByteArray& text)
    {
        // WriteOnly truncates what an earlier round wrote, and the destructor closes the file
        // before a restore reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    std::unique_ptr<TzdMainForm> form;
    Connection* conn = nullptr;
    QString file;
};

TEST_F(DesignBackupTest, BackupThenRestoreBringsBothTablesBack)
{
    // Doubled quotes, a semicolon, a line break and comment marks inside literals would break a
    // naive split into statements; the second row adds an empty text and a zero.
    conn->Execute("INSERT INTO TBLFATURAPRINTDIZAYN VALUES (1, 'Fatura; ''A4''', 'satır 1\nsatır 2 -- değil /* yorum */', 21.5),"
                  " (2, 'ikinci', '', 0)");
    conn->Execute("INSERT INTO TBLTAHSILATDIZAYN VALUES (5, 'makbuz')");
    const QString saved = Designs();
    form->BackupDesigns();
    ASSERT_TRUE(QFile::exists(file));
    // One row deleted, one changed, one added: row 3 must vanish again, so inserting the saved
    // rows without clearing the table would not be enough.
    conn->Execute("DELETE FROM TBLTAHSILATDIZAYN");
    conn->Execute("UPDATE TBLFATURAPRINTDIZAYN SET ADI = 'bozuk'");
    conn->Execute("INSERT INTO TBLFATURAPRINTDIZAYN VALUES (3, 'yeni', 'x', 1)");
    presenter.QueueAnswer(0);
    form->RestoreDesigns();
    EXPECT_EQ(presenter.Last().remark, "Danışma");
    EXPECT_EQ(presenter.Last().text, "Bu işlem eski dizaynların yenilenmesi içindir.\r\n\r\nEmin misiniz?");
    EXPECT_EQ(Designs().toStdString(), saved.toStdString());
}

TEST_F(DesignBackupTest, AnEmptyFileRestoresAndDeletesNothing)
{
    conn->Execute("INSERT INTO TBLTAHSILATDIZAYN VALUES (5, 'makbuz')");
    const QString saved = Designs();
    WriteFile(" \n\n");
    presenter.QueueAnswer(0);
    form->RestoreDesigns();
    EXPECT_EQ(Designs(), saved);
}

TEST_F(DesignBackupTest, AnyOtherTextIsRefusedAndChangesNothing)
{
    conn->Execute("INSERT INTO TBLTAHSILATDIZAYN VALUES (5, 'makbuz')");
    const QString saved = Designs();
    // Several texts hide a second statement behind a quote. In the third, a reader blind to
    // comments takes everything from the quote after -- to the last quote as one literal, while
    // SQL ends the comment at the line break and sees the DELETE.
    const char* const texts[] = {
        "DELETE FROM TBLCARI;",
        "INSERT INTO TBLTAHSILATDIZAYN(ID) SELECT 1; DELETE FROM TBLCARI",
        "INSERT INTO TBLTAHSILATDIZAYN(ID) SELECT 1 --'\n; DELETE FROM TBLCARI; SELECT '",
        "INSERT INTO TBLTAHSILATDIZAYN(ID) SELECT 1 /*'*/; DROP TABLE TBLCARI",
        "INSERT INTO TBLCARI(KARTNO) SELECT 2;",
        "INSERT INTO TBLTAHSILATDIZAYN(DIZAYN) SELECT 'açık",
        "INSERT INTO TBLTAHSILATDIZAYNX(ID) SELECT 1;",
        "INSERT INTO TBLTAHSILATDIZAYN(ID) SELECT \"'\"; DELETE FROM TBLCARI; SELECT '\"'",
    };
    for (const char* text : texts) {
        WriteFile(QByteArray(text));
        presenter.QueueAnswer(0);
        const qsizetype shown = presenter.Shown().size();
        form->RestoreDesigns();
        EXPECT_EQ(Designs(), saved) << text;
        // Two boxes per round: the confirmation, then the refusal.
        ASSERT_EQ(presenter.Shown().size(), shown + 2) << text;
        EXPECT_EQ(presenter.Last().remark, "Dizayn Yüklenemedi") << text;
        // Starts non-empty to prove that a refused parse also clears its output list.
        QStringList statements{"x"};
        EXPECT_FALSE(ParseDesignBackup(QString::fromUtf8(text), statements));
        EXPECT_TRUE(statements.isEmpty());
    }
    // "Hayır" stops before any file is read.
    WriteFile("INSERT INTO TBLTAHSILATDIZAYN(ID) SELECT 9;");
    // No answer is queued this time, so the question does not get the 0 that the loop gave it. The
    // file is valid, and row 9 would appear if it were run.
    form->RestoreDesigns();
    EXPECT_EQ(Designs(), saved);
}

TEST_F(DesignBackupTest, ARestoreThatFailsHalfWayKeepsTheOldDesigns)
{
    conn->Execute("INSERT INTO TBLTAHSILATDIZAYN VALUES (5, 'makbuz')");
    const QString saved = Designs();
    // The first statement is good and the second names a column the table lacks, so row 6 must
    // disappear and row 5 must return.
    WriteFile("INSERT INTO TBLTAHSILATDIZAYN(ID, DIZAYN) SELECT 6, 'yeni';\n"
              "INSERT INTO TBLFATURAPRINTDIZAYN(YOKKOLON) SELECT 1;\n");
    presenter.QueueAnswer(0);
    form->RestoreDesigns();
    EXPECT_EQ(Designs(), saved);
}

TEST_F(DesignBackupTest, ABackupThatCannotReadATableWritesNoFile)
{
    // The first table can still be read, so a backup that wrote as it went would leave half a
    // file.
    conn->Execute("DROP TABLE TBLTAHSILATDIZAYN");
    conn->Execute("INSERT INTO TBLFATURAPRINTDIZAYN VALUES (1, 'a', 'b', 1)");
    form->BackupDesigns();
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
