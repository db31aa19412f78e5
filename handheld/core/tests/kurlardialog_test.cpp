/*
 * Tests the dialog for the dollar and euro rates, which reads them from the AYARLAR row and writes
 * them back on OK. A helper queues a script in the message sink and then runs the dialog; the
 * script notes the rates shown, types new ones and presses a button. The tests compare the noted
 * texts and the table afterwards, so the settings row has to be inserted before the run.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/kurlardialog.h"
#include "handheld/core/sayiedit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

class KurlarDialogTest : public DataFileFixture {
protected:
    // Runs the dialog through the sink, typing the rates and pressing one button.
    int Run(const QString& dolar, const QString& euro, int button)
    {
        // Queued before the dialog runs, because the call that runs it returns only once the
        // dialog has ended. For the same reason the references captured here stay valid while the
        // script works.
        sink.dialogScripts.append([&](QDialog& dialog) {
            auto* dolarEdit = dialog.findChild<CSayiEdit*>(QStringLiteral("10169"));
            auto* euroEdit = dialog.findChild<CSayiEdit*>(QStringLiteral("10171"));
            // Taken before anything is typed, so the tests see what the dialog loaded.
            shownDolar = dolarEdit->text();
            shownEuro = euroEdit->text();
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            for (auto [edit, text] : {std::pair{dolarEdit, dolar}, std::pair{euroEdit, euro}}) {
                // A null text means that this rate is left as shown.
                if (text.isNull())
                    continue;
                edit->setFocus(Qt::TabFocusReason);
                edit->selectAll();
                QTest::keyClicks(edit, text);
            }
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
            return dialog.result();
        });
        CKurlarDialog dialog;
        return RunHandheldDialog(dialog);
    }

    static double Column(const char* column)
    {
        // The column name is put into the statement itself, since SQL parameters stand for values
        // and not for names. The -1 handed to GetFloat is a fallback that no test expects as a
        // rate.
        CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select %1 From AYARLAR").arg(QLatin1String(column)));
        return query.GetFloat(0, -1);
    }

    QString shownDolar;
    QString shownEuro;
};

// A NULL rate is shown as 1.0000. The typed 38.123456 is stored rounded to 38.1235, and the euro
// rate that was not touched keeps its value.
TEST_F(KurlarDialogTest, ShowsTheRatesAndWritesThemWithFourDecimals)
{
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DOLARKURU, EUROKURU) Values (NULL, 41.25)"));
    EXPECT_EQ(Run(QStringLiteral("38.123456"), QString(), CHandheldDialog::kIdOk), int(QDialog::Accepted));
    EXPECT_EQ(shownDolar, QStringLiteral("1.0000"));
    EXPECT_EQ(shownEuro, QStringLiteral("41.2500"));
    EXPECT_DOUBLE_EQ(Column("DOLARKURU"), 38.1235);
    EXPECT_DOUBLE_EQ(Column("EUROKURU"), 41.25);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10042")});
}

// Both fields are changed before Cancel, so either rate being written would show.
TEST_F(KurlarDialogTest, CancelWritesNothing)
{
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DOLARKURU, EUROKURU) Values (30, 32)"));
    EXPECT_EQ(Run(QStringLiteral("38"), QStringLiteral("40"), CHandheldDialog::kIdCancel), int(QDialog::Rejected));
    EXPECT_DOUBLE_EQ(Column("DOLARKURU"), 30);
    EXPECT_DOUBLE_EQ(Column("EUROKURU"), 32);
}

// OK is accepted without a settings row, but none is created: the typed 38 is not stored anywhere
// in AYARLAR.
TEST_F(KurlarDialogTest, WithoutSettingsRowShowsOneAndChangesNothing)
{
    EXPECT_EQ(Run(QStringLiteral("38"), QString(), CHandheldDialog::kIdOk), int(QDialog::Accepted));
    EXPECT_EQ(shownDolar, QStringLiteral("1.0000"));
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From AYARLAR")), 0);
}

TEST_F(KurlarDialogTest, LabelsAndSize)
{
    CKurlarDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Günlük Döviz Kurları"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    // Compares the full list, so an extra label or a changed order fails as well.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("USD ($)"), QStringLiteral("EURO (€)")}));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
}

} // namespace
