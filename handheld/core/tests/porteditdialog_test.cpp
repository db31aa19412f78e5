/*
 * Drives the port dialog as a user would and checks what it proposes and returns. Run queues a
 * script on the fixture's sink, RunHandheldDialog plays it while the dialog is up, and what the
 * script saw lands in members that the tests read afterwards. The proposal comes from AYARLAR in
 * the local database; a typed port is handed back through Port() and leaves the table as it was.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/porteditdialog.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

class PortEditDialogTest : public DataFileFixture {
protected:
    // Runs the dialog, noting the proposed port, typing `typed` over it when given and pressing the button.
    int Run(CPortEditDialog& dialog, const QString& typed, int button)
    {
        // The lambda captures the arguments by reference, which holds because it is played during
        // the RunHandheldDialog call below.
        sink.dialogScripts.append([&](QDialog& shown) {
            QApplication::setActiveWindow(&shown);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
            auto* edit = shown.findChild<QLineEdit*>(QStringLiteral("10184"));
            proposed = edit->text();
            focused = edit->hasFocus();
            // A null string keeps the proposal, while an empty but non-null one asks for the field
            // to be cleared.
            if (!typed.isNull()) {
                edit->selectAll();
                // keyClicks with no characters would send nothing and leave the selected text
                // standing, so Backspace deletes it.
                if (typed.isEmpty())
                    QTest::keyClick(edit, Qt::Key_Backspace);
                else
                    QTest::keyClicks(edit, typed);
            }
            QTest::mouseClick(shown.findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
            // Read before the script returns, so it tells whether the press itself closed the
            // dialog.
            stillVisible = shown.isVisible();
            return shown.result();
        });
        return RunHandheldDialog(dialog);
    }

    QString proposed;
    bool focused = false;
    bool stillVisible = false;
};

TEST_F(PortEditDialogTest, ProposesThePortOfTheSettings)
{
    // NULL and a missing row both fall back to COM4, but an empty text counts as a stored choice
    // and is proposed as it is.
    struct Case {
        const char* insert; // nullptr: no row
        QString port;
    } const cases[] = {
        {"Insert Into AYARLAR (DEFPORT) Values (NULL)", QStringLiteral("COM4")},
        {"Insert Into AYARLAR (DEFPORT) Values ('')", QString()},
        {"Insert Into AYARLAR (DEFPORT) Values ('COM2')", QStringLiteral("COM2")},
        {nullptr, QStringLiteral("COM4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert ? c.insert : "no row");
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        if (c.insert)
            ExecLocalSQL(QString::fromLatin1(c.insert));
        CPortEditDialog dialog;
        EXPECT_EQ(Run(dialog, QString(), CHandheldDialog::kIdOk), int(QDialog::Accepted));
        EXPECT_EQ(proposed, c.port);
        EXPECT_TRUE(focused);
        EXPECT_EQ(dialog.Port(), c.port);
    }
}

TEST_F(PortEditDialogTest, ReturnsWhatWasTypedAndKeepsTheSettings)
{
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DEFPORT) Values ('COM2')"));
    CPortEditDialog typed;
    EXPECT_EQ(Run(typed, QStringLiteral("/dev/ttyUSB1"), CHandheldDialog::kIdOk), int(QDialog::Accepted));
    EXPECT_EQ(typed.Port(), QStringLiteral("/dev/ttyUSB1"));
    CPortEditDialog emptied;
    EXPECT_EQ(Run(emptied, QStringLiteral(""), CHandheldDialog::kIdOk), int(QDialog::Accepted));
    EXPECT_EQ(emptied.Port(), QString());
    CPortEditDialog cancelled;
    EXPECT_EQ(Run(cancelled, QStringLiteral("COM9"), CHandheldDialog::kIdCancel), int(QDialog::Rejected));
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select DEFPORT From AYARLAR"));
    // Still COM2 after an accepted port, an accepted empty field and a cancelled entry.
    EXPECT_EQ(query.GetText(0), QStringLiteral("COM2"));
}

// A report that prints on "Tamam" and stays open for another copy.
class PrintingPortDialog : public CPortEditDialog {
public:
    QStringList printedOn;

protected:
    // The base OnOk is not called, so nothing accepts the dialog and it stays visible after the
    // press.
    void OnOk() override { printedOn.append(Port()); }
};

TEST_F(PortEditDialogTest, OkGoesThroughOneVirtual)
{
    PrintingPortDialog dialog;
    Run(dialog, QStringLiteral("COM5"), CHandheldDialog::kIdOk);
    EXPECT_TRUE(stillVisible);
    EXPECT_EQ(dialog.printedOn, QStringList{QStringLiteral("COM5")});
}

TEST_F(PortEditDialogTest, LooksLikeTheDevicesDialog)
{
    CPortEditDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("10048"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Portu Seçin"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    ASSERT_EQ(dialog.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(dialog.findChild<QLabel*>()->text(), QStringLiteral("Yazıcı Portunu Seçin"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("1"))->text(), QStringLiteral("Tamam"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("2"))->text(), QStringLiteral("İptal"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("10184"))->text(), QStringLiteral("COM4"));
    const QString path = SaveScreenshot(dialog, QStringLiteral("porteditdialog-10048"));
    // An empty path would load as a null image, so the size check below needs a saved file first.
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QImage(path).size(), QSize(240, 320));
}

} // namespace
