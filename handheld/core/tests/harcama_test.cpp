/*
 * Drives the expense entry dialog and the expense list against a local test database. The fixture
 * fixes the clock and fills the table of expense kinds; the tests then click through the dialogs
 * and read back the HARCAMA rows, the log entries and the messages caught by the sink. Saving
 * writes an expense together with its log entry, and the list deletes selected rows that have not
 * been sent yet. The right to delete comes from the AYARLAR row, which has to be there before the
 * list dialog is created.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/harcama.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/sayiedit.h"
#include "platform/text/clock.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

using namespace zd;

namespace {

class HarcamaTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        // Comes first, because the inserts below need the database that the base fixture sets up.
        DataFileFixture::SetUp();
        // The entry dialog proposes today's date, so a fixed clock makes "07-03-2014" predictable.
        Clock::SetFixed(QDateTime(QDate(2014, 3, 7), QTime(9, 5, 3)));
        // Deliberately not in alphabetical order, so that a test can see the dialog sort them.
        for (const char* kind : {"Yemek", "Akaryakıt", "Otopark"})
            ExecLocalSQL(QStringLiteral("Insert Into HARCAMABILGI (ACIKLAMA) Values (?)"), {QString::fromUtf8(kind)});
    }
    void TearDown() override
    {
        // The null time ends the fixed one, which would otherwise carry over into later tests.
        Clock::SetFixed(QDateTime());
        DataFileFixture::TearDown();
    }

    // Writes the row directly, without a log entry. The date is text in the day-month-year form
    // that the dialog stores, and sendServer = 1 marks the expense as already sent.
    static void InsertHarcama(const char* tarih, const char* aciklama, double tutar, int sendServer = 0)
    {
        ExecLocalSQL(QStringLiteral("Insert Into HARCAMA (Tarih, Aciklama, Tutar, SendServer) Values (?, ?, ?, ?)"),
                     {QString::fromUtf8(tarih), QString::fromUtf8(aciklama), tutar, sendServer});
    }

    // Reads the texts as shown, so amounts appear with two decimals, and in the current order of
    // the list.
    static QStringList Rows(const CListeKontrol& liste)
    {
        QStringList rows;
        for (int row = 0; row < liste.GetItemCount(); ++row)
            rows.append(liste.GetItemText(row, 0) + u'|' + liste.GetItemText(row, 1) + u'|' + liste.GetItemText(row, 2));
        return rows;
    }


    // Returns the stored rows in the order of their ids. Amounts are plain numbers here, so zero
    // reads "0" and not "0.00"; an empty table gives an empty string.
    static QString Harcamalar()
    {
        QStringList rows;
        CLocalQuery q = LocalDatabase().ExecQuery(QStringLiteral("Select ID, Tarih, Aciklama, Tutar From HARCAMA Order By ID"));
        for (; !q.Eof(); q.NextRow())
            rows.append(QStringLiteral("%1|%2|%3|%4").arg(q.GetInt(0)).arg(q.GetText(1), q.GetText(2)).arg(q.GetFloat(3)));
        return rows.join(u';');
    }

    // Types the amount into the number field and leaves it, then presses "Tamam".
    static void Save(CHarcamaDialog& dialog, int kind, const QString& amount)
    {
        dialog.Control<QComboBox>(CHarcamaDialog::kIdAciklama)->setCurrentIndex(kind);
        CSayiEdit* tutar = dialog.Control<CSayiEdit>(CHarcamaDialog::kIdTutar);
        tutar->setFocus(Qt::TabFocusReason);
        // Without the selection the typed digits would be added to the amount already in the
        // field.
        tutar->selectAll();
        QTest::keyClicks(tutar, amount);
        // Moving the focus away makes the number field finish its input before the button is
        // pressed.
        dialog.Control<QComboBox>(CHarcamaDialog::kIdAciklama)->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(dialog.Control<QPushButton>(CHandheldDialog::kIdOk), Qt::LeftButton);
    }
};

TEST_F(HarcamaTest, AnExpenseIsSavedWithTwoDecimalsAndLoggedAsHarcamalar)
{
    CHarcamaDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Harcama Detayları"));
    QComboBox& kinds = *dialog.Control<QComboBox>(CHarcamaDialog::kIdAciklama);
    ASSERT_EQ(kinds.count(), 3);
    // Sorted by name the kinds are Akaryakıt, Otopark, Yemek, so index 2 below stands for Yemek.
    EXPECT_EQ(kinds.itemText(0), QStringLiteral("Akaryakıt"));
    EXPECT_EQ(kinds.itemText(2), QStringLiteral("Yemek"));
    EXPECT_EQ(kinds.currentIndex(), 0);
    EXPECT_EQ(dialog.Control<QDateEdit>(CHarcamaDialog::kIdTarih)->text(), QStringLiteral("07-03-2014"));
    EXPECT_EQ(dialog.Control<CSayiEdit>(CHarcamaDialog::kIdTutar)->Decimals(), 2);
    Save(dialog, 2, QStringLiteral("1234.567"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Harcamalar(), QStringLiteral("1|07-03-2014|Yemek|1234.57"));
    // A new expense is logged under "Harcamalar", a deleted one under "Harcama"; the list test
    // checks the other name.
    EXPECT_EQ(Logs(), QStringList{QStringLiteral("Harcamalar|Ekleme|1")});

    // Pressed without any input, the dialog saves its preset values: the first kind, today's date
    // and an amount of 0.
    CHarcamaDialog zero;
    zero.show();
    QTest::mouseClick(zero.Control<QPushButton>(CHandheldDialog::kIdOk), Qt::LeftButton);
    EXPECT_EQ(Harcamalar(), QStringLiteral("1|07-03-2014|Yemek|1234.57;2|07-03-2014|Akaryakıt|0")) << "0 is saved";
}

TEST_F(HarcamaTest, AFailedSaveLeavesNeitherExpenseNorLog)
{
    // Makes the log insert fail while the expense insert itself would succeed. The expense must
    // then be rolled back as well, which holds only if both are written in one transaction.
    ExecLocalSQL(QStringLiteral("Create Trigger NoLog Before Insert On LOG Begin Select Raise(Abort, 'disk dolu'); End"));
    CHarcamaDialog dialog;
    dialog.show();
    Save(dialog, 1, QStringLiteral("15"));
    // The dialog stays open, so the entry is not lost and can be saved again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HARCAMA")), 0);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Harcama kaydedilemedi. Hiçbir değişiklik yazılmadı."));
}

// Deleting needs bits 1 and 2 together: 3 and 7 contain both, while 1, 2 and 4 lack at least one.
// Without a settings row the button stays disabled.
TEST_F(HarcamaTest, SilIsEnabledOnlyWhenSilmeHasBothBits)
{
    const std::pair<std::optional<int>, bool> cases[] = {
        {7, true}, {3, true}, {1, false}, {2, false}, {4, false}, {std::nullopt, false},
    };
    for (const auto& [silme, enabled] : cases) {
        // Leaves at most one settings row per case, so the value read is that of the current case.
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        if (silme)
            ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (SILME) Values (?)"), {*silme});
        CHarcamalarDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.Control<QPushButton>(CHarcamalarDialog::kIdSil)->isEnabled(), enabled) << silme.value_or(-1);
    }
}

TEST_F(HarcamaTest, TheListShowsTheLastFirstWithTheTotalAndDeletesOnlyUnsentOnes)
{
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (SILME) Values (7)"));
    InsertHarcama("05-03-2014", "Yemek", 10.5);
    // The one expense marked as sent; being the second of three, it is row 1 in either order.
    InsertHarcama("06-03-2014", "Akaryakıt", 20, 1);
    InsertHarcama("07-03-2014", "Otopark", 0.25);
    CHarcamalarDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Harcamalar Listesi"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    CListeKontrol& liste = *dialog.Liste();
    EXPECT_EQ(Rows(liste), (QStringList{"07-03-2014|Otopark|0.25", "06-03-2014|Akaryakıt|20.00", "05-03-2014|Yemek|10.50"}));
    QLineEdit& toplam = *dialog.Control<QLineEdit>(CHarcamalarDialog::kIdToplam);
    // 10.5 + 20 + 0.25; sent expenses count towards the total too.
    EXPECT_EQ(toplam.text(), QStringLiteral("30.75"));
    EXPECT_TRUE(toplam.isReadOnly());
    // Picks the sent expense, which the first click on Sil below must refuse.
    liste.SetRowStates(1, kRowSelected);
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("harcamalar-listesi-10015")).isEmpty());

    QPushButton& sil = *dialog.Control<QPushButton>(CHarcamalarDialog::kIdSil);
    QTest::mouseClick(&sil, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Server'e gönderilen harcamalar iptal edilemez.\r\n"));
    // The refusal leaves table and log untouched.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HARCAMA")), 3);
    EXPECT_TRUE(Logs().isEmpty());

    // The old selection has to go first, or the sent row would be part of the next deletion as
    // well.
    liste.SetRowStatesAll(kRowAny, kRowNotSelected);
    // The list runs backwards, so row 2 is the expense inserted first, the 10.50 one.
    liste.SetRowStates(2, kRowSelected);
    QTest::mouseClick(&sil, Qt::LeftButton);
    // Still only the refusal from before: an unsent expense is deleted without asking back.
    EXPECT_EQ(sink.messages.size(), 1) << "no question";
    EXPECT_EQ(Rows(liste), (QStringList{"07-03-2014|Otopark|0.25", "06-03-2014|Akaryakıt|20.00"}));
    // 30.75 - 10.50: the total follows the deletion without reopening the dialog.
    EXPECT_EQ(toplam.text(), QStringLiteral("20.25"));
    EXPECT_EQ(Logs(), QStringList{QStringLiteral("Harcama|Silme|1")});

    // Cleared explicitly, so the click below does not depend on what is selected after a deletion.
    liste.SetRowStatesAll(kRowAny, kRowNotSelected);
    QTest::mouseClick(&sil, Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HARCAMA")), 2) << "no selection, nothing deleted";
}

TEST_F(HarcamaTest, TheMenuOpensTheEntryAndTheList)
{
    // The command table is shared by the whole process, so it is copied here and put back at the
    // end.
    const QHash<int, CMenuCommand> saved = MenuCommands();
    RegisterCoreMenuCommands();
    for (int command : {CHarcamaDialog::kMenuCommand, CHarcamalarDialog::kMenuCommand})
        EXPECT_TRUE(RunMenuCommand(command, nullptr)) << command;
    // The sink records the dialogs by their object names, here the ids, in the order they were
    // opened.
    EXPECT_EQ(sink.dialogs, (QStringList{"10014", "10015"}));
    MenuCommands() = saved;
}

TEST_F(HarcamaTest, ScreenshotOfTheEntry)
{
    CHarcamaDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    dialog.Control<QComboBox>(CHarcamaDialog::kIdAciklama)->setCurrentIndex(2);
    dialog.Control<CSayiEdit>(CHarcamaDialog::kIdTutar)->SetValue(185.5);
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("harcama-detaylari-10014")).isEmpty());
}

} // namespace
