/*
 * Checks the small question dialogs and the caption click of a report without a user. Four tests
 * register a handler with the presenter under a dialog's name; the call under test then runs the
 * handler, which reads the captions, fills in the controls and returns Accepted or Rejected as the
 * dialog's result. What the call returns and writes to its reference arguments is compared
 * afterwards. The other two tests build a dialog directly and check it without showing it.
 */
#include "formfixture.h"

#include "framework/forms/formhooks.h"
#include "framework/forms/inputdialogs.h"
#include "framework/forms/reportclick.h"
#include "framework/messages/zdcomp.h"
#include "platform/report/reportobjects.h"
#include "platform/text/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

using InputDialogTest = FormRootTest;

// The answer is a sum of 2 << i for each ticked box i: boxes 1 and 2 give 4 + 8 = 12, box 0 gives
// 2. No tick gives -1 but still counts as accepted, while a cancelled dialog gives -1 and false
// whatever is ticked.
TEST_F(InputDialogTest, CheckBoxMaskOfTheTickedBoxes)
{
    struct Case {
        QList<int> ticked;
        int answer;
        bool ok;
        int result;
    };
    const Case cases[] = {
        {{1, 2}, QDialog::Accepted, true, 12},
        {{0}, QDialog::Accepted, true, 2},
        {{}, QDialog::Accepted, true, -1},
        {{1, 2}, QDialog::Rejected, false, -1},
    };
    for (const Case& c : cases) {
        QString title;
        presenter.OnDialog(QStringLiteral("TinputCheckBoxDlg"), [&](QDialog& dialog) {
            auto& boxes = static_cast<TinputCheckBoxDlg&>(dialog);
            title = boxes.cxCheckGroup1->title();
            EXPECT_EQ(boxes.Items.size(), 3);
            for (int i : c.ticked)
                boxes.Items[i]->setChecked(true);
            return c.answer;
        });
        // 99 is no expected result, so a call that left the argument untouched would show up, also
        // when the dialog is cancelled.
        int result = 99;
        EXPECT_EQ(InputCheckBox(QStringLiteral("A;B;C"), QStringLiteral("Seçim"), QStringLiteral("Seçin"), QStringLiteral("Alanlar"), result), c.ok);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(title, QStringLiteral("Alanlar"));
    }
}

// The list is cut at each semicolon, the empty piece gets a box too, and nothing is trimmed: the
// second caption is " B" with its space.
TEST_F(InputDialogTest, ItemListsSplitStrictlyAndOnlyThirtyBoxesCount)
{
    TinputCheckBoxDlg dialog;
    dialog.SetCheckItem(QStringLiteral("A; B;;C "));
    ASSERT_EQ(dialog.Items.size(), 4);
    EXPECT_EQ(dialog.Items[1]->text(), QStringLiteral(" B"));
    QCheckBox* first = dialog.Items[0];
    dialog.SetCheckItem(QStringLiteral("A; B;;C "));
    EXPECT_EQ(dialog.Items[0], first);  // the same list again changes nothing
    QStringList many;
    for (int i = 0; i < 32; ++i)
        many << QString::number(i);
    dialog.SetCheckItem(many.join(QLatin1Char(';')));
    dialog.Items[29]->setChecked(true);
    dialog.Items[30]->setChecked(true);
    // Box 29 adds 2 << 29, which is 1073741824. Box 30 would need 2 << 30, one more than a signed
    // 32-bit int can hold; it is ticked here to show that it adds nothing.
    EXPECT_EQ(dialog.CheckMask(), 2 << 29);
}

// An accepted radio dialog gives the zero-based position of the ticked button. A cancelled one
// overwrites the index with -1, so the 1 of the first call does not survive, and a cancelled text
// dialog empties the answer in the same way.
TEST_F(InputDialogTest, RadioTextAndMemoAnswers)
{
    presenter.OnDialog(QStringLiteral("TinputRadioBoxDlg"), [](QDialog& dialog) {
        static_cast<TinputRadioBoxDlg&>(dialog).Items[1]->setChecked(true);
        return int(QDialog::Accepted);
    });
    int index = 5;
    EXPECT_TRUE(InputRadioBox(QStringLiteral("Nakit;Kredi Kartı;Çek"), QStringLiteral("Ödeme"), QString(), QStringLiteral("Tür"), index));
    EXPECT_EQ(index, 1);
    presenter.OnDialog(QStringLiteral("TinputRadioBoxDlg"), [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(InputRadioBox(QStringLiteral("Nakit;Çek"), QStringLiteral("Ödeme"), QString(), QStringLiteral("Tür"), index));
    EXPECT_EQ(index, -1);

    QString header, label, shown;
    presenter.OnDialog(QStringLiteral("TinputTextDlg"), [&](QDialog& dialog) {
        auto& text = static_cast<TinputTextDlg&>(dialog);
        // Joined into one string so that a single comparison shows where the arguments go: the
        // second fills both the panel header and the window title, the third the remark.
        header = text.myPanel->Header() + QLatin1Char('|') + text.windowTitle() + QLatin1Char('|') + text.myPanel->Remark();
        label = text.Label1->text();
        shown = text.cxTextEdit1->text();
        text.cxTextEdit1->setText(QStringLiteral("Yeni Değer"));
        return int(QDialog::Accepted);
    });
    QString answer = QStringLiteral("eski");
    EXPECT_TRUE(InputText(QStringLiteral("İlk"), QStringLiteral("Başlık"), QStringLiteral("Açıklama"), QStringLiteral("Değer"), answer));
    EXPECT_EQ(answer, QStringLiteral("Yeni Değer"));
    EXPECT_EQ(header, QStringLiteral("Başlık|Başlık|Açıklama"));
    EXPECT_EQ(label, QStringLiteral("Değer"));
    EXPECT_EQ(shown, QStringLiteral("İlk"));
    presenter.OnDialog(QStringLiteral("TinputTextDlg"), [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(InputText(QStringLiteral("İlk"), QStringLiteral("Başlık"), QString(), QString(), answer));
    EXPECT_TRUE(answer.isEmpty());

    presenter.OnDialog(QStringLiteral("TinputMemoDlg"), [&](QDialog& dialog) {
        auto& memo = static_cast<TinputMemoDlg&>(dialog);
        shown = memo.cxMemo1->toPlainText();
        memo.cxMemo1->appendPlainText(QStringLiteral("üçüncü"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(InputMemo(QStringLiteral("bir\niki"), QStringLiteral("Not"), QString(), QString(), answer));
    EXPECT_EQ(shown, QStringLiteral("bir\niki"));
    EXPECT_EQ(answer, QStringLiteral("bir\niki\nüçüncü"));
}

TEST_F(InputDialogTest, DatesStartOnTodayOrTheGivenDateAndKindsAreNumbered)
{
    Clock::SetFixed(QDateTime(QDate(2024, 6, 15), QTime(9, 30)));
    struct Case {
        QDate given;
        QDate shown;
    };
    // A null date and 30 December 1899, day zero of Delphi's date values, both count as no date
    // and start the dialog on the clock's day, fixed above at 15 June 2024. A real date such as 1
    // March 2023 is kept.
    for (const Case& c : {Case{QDate(), QDate(2024, 6, 15)}, Case{QDate(1899, 12, 30), QDate(2024, 6, 15)},
                          Case{QDate(2023, 3, 1), QDate(2023, 3, 1)}}) {
        QDate seen;
        QString caption;
        bool secondShown = true;
        presenter.OnDialog(QStringLiteral("TgetDateForm"), [&](QDialog& dialog) {
            auto& form = static_cast<TgetDateForm&>(dialog);
            seen = form.date1->date();
            caption = form.windowTitle() + QLatin1Char('|') + form.myPanel->Remark() + QLatin1Char('|') + form.lbl1->text();
            secondShown = !form.date2->isHidden();
            return int(QDialog::Accepted);
        });
        QDate date = c.given;
        QString kinds = QStringLiteral("x");
        EXPECT_TRUE(InputDate(QStringLiteral("Rapor Tarihi"), date, false, kinds));
        EXPECT_EQ(seen, c.shown);
        EXPECT_EQ(date, c.shown);
        EXPECT_EQ(kinds, QStringLiteral("x"));
        EXPECT_EQ(caption, QStringLiteral("Tarihi giriniz|Tarihi Seçin|Tarih"));
        EXPECT_FALSE(secondShown);
    }

    // The handler changes just the second date, so the first has to come back as given. The kinds
    // are numbered from 1 and joined by commas: items 0 and 2 give "1,3".
    presenter.OnDialog(QStringLiteral("TgetDateForm"), [](QDialog& dialog) {
        auto& form = static_cast<TgetDateForm&>(dialog);
        EXPECT_FALSE(form.evrakCB->isHidden());
        form.date2->setDate(QDate(2024, 6, 30));
        form.evrakItems[0]->setChecked(true);
        form.evrakItems[2]->setChecked(true);
        return int(QDialog::Accepted);
    });
    QDate first(2024, 6, 1), last(2024, 6, 2);
    QString kinds;
    EXPECT_TRUE(InputDateRange(QStringLiteral("Dönem"), first, last, kinds, true));
    EXPECT_EQ(first, QDate(2024, 6, 1));
    EXPECT_EQ(last, QDate(2024, 6, 30));
    EXPECT_EQ(kinds, QStringLiteral("1,3"));
}

// One form goes through the four types in turn, so each layout is applied over the one before it
// and not on a fresh form.
TEST_F(InputDialogTest, DateDialogLayoutByInputType)
{
    struct Case {
        TDateInputType type;
        int height;
        const char* caption;
        bool second, kinds;
    };
    const Case cases[] = {
        {diSingleDate, 170, "Tarihi giriniz", false, false},
        {diMultipleDate, 210, "Tarihleri giriniz", true, false},
        {diSingleEvrak, 242, "Tarihleri giriniz", true, true},
        {diMultipleEvrak, 322, "Tarihleri giriniz", true, true},
    };
    TgetDateForm form;
    for (const Case& c : cases) {
        form.SetInputType(c.type);
        // The heights in the table are 28 more than the form's own: 170 stands for a form height
        // of 142.
        EXPECT_EQ(form.height() + 28, c.height);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
        // The form is not shown in this test, so isVisible would be false for every child;
        // isHidden tells whether the child itself was hidden.
        EXPECT_EQ(!form.date2->isHidden(), c.second);
        EXPECT_EQ(!form.evrakCB->isHidden(), c.kinds);
        EXPECT_LT(form.okButton->geometry().bottom(), form.height());
    }
}

// A click asks for a new caption when Ctrl and Shift are held together; Ctrl alone or no key opens
// nothing and returns false. A line break at the end, "\r\n" or "\n", is left out of the text
// offered, while the one inside "Ara\nToplam" stays.
TEST_F(InputDialogTest, ReportCaptionClickDropsOnlyATrailingLineBreak)
{
    struct Case {
        const char* text;
        Qt::KeyboardModifiers keys;
        const char* shown;  // nullptr: no dialog
        bool changed;
    };
    const Case cases[] = {
        {"Toplam\r\n", Qt::ControlModifier | Qt::ShiftModifier, "Toplam", true},
        {"Toplam", Qt::ControlModifier | Qt::ShiftModifier, "Toplam", true},
        {"Ara\nToplam\n", Qt::ControlModifier | Qt::ShiftModifier, "Ara\nToplam", true},
        {"Toplam", Qt::ControlModifier, nullptr, false},
        {"Toplam", Qt::NoModifier, nullptr, false},
    };
    for (const Case& c : cases) {
        ReportMemo memo;
        memo.text = QString::fromUtf8(c.text);
        QString shown;
        bool asked = false;
        presenter.OnDialog(QStringLiteral("TinputTextDlg"), [&](QDialog& dialog) {
            auto& text = static_cast<TinputTextDlg&>(dialog);
            asked = true;
            EXPECT_EQ(text.windowTitle(), QStringLiteral("Başlığı Girin"));
            EXPECT_EQ(text.Label1->text(), QStringLiteral("Başlık"));
            shown = text.cxTextEdit1->text();
            text.cxTextEdit1->setText(QStringLiteral("Genel Toplam"));
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(ReportViewClick(&memo, c.keys), c.changed) << c.text;
        EXPECT_EQ(asked, c.shown != nullptr) << c.text;
        if (c.shown) {
            EXPECT_EQ(shown, QString::fromUtf8(c.shown));
            EXPECT_EQ(memo.text, QStringLiteral("Genel Toplam"));
        }
    }
    ReportLine line;
    EXPECT_FALSE(ReportViewClick(&line, Qt::ControlModifier | Qt::ShiftModifier));
    // The edition is set for the whole program and not for one object, so Desktop is put back for
    // tests that run later. Under Administration even a memo clicked with both keys gives false.
    SetFormRootEdition(FormRootEdition::Administration);
    ReportMemo memo;
    EXPECT_FALSE(ReportViewClick(&memo, Qt::ControlModifier | Qt::ShiftModifier));
    SetFormRootEdition(FormRootEdition::Desktop);
}

} // namespace
