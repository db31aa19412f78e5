/*
 * Tests the data-bound controls against the sales query in both directions: a control shows the
 * field of the current row, and an entry puts the query in edit state and changes the field.
 * Single tests cover typing, lookups, bad numbers and the memo's cursor. A table of cases runs the
 * other kinds of control through one common sequence: show, enter, post, clear, cancel, then
 * read-only. Each case supplies functions to make the control, read it and enter a value, so the
 * sequence itself knows no control type.
 */
#include "gridfixture.h"

#include "platform/db/field.h"
#include "platform/ui/dbcontrols.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace zd;

namespace {

class DbControlsTest : public SalesGridTest {};

TEST_F(DbControlsTest, AnEditFollowsTheCurrentRowAndTypingEditsTheField)
{
    TcxDBTextEdit edit;
    edit.DataBinding().SetDataField(QStringLiteral("CITY"));
    edit.DataBinding().SetDataSet(query.get());
    EXPECT_EQ(edit.text(), QStringLiteral("İzmir"));
    query->Next();
    EXPECT_EQ(edit.text(), QStringLiteral("Ankara"));

    // Typing starts at the end of "Ankara", position 6, so two letters must leave the cursor at 8.
    // A control that reloaded its text from the field after each key could lose that place.
    edit.setCursorPosition(6);
    QTest::keyClicks(&edit, QStringLiteral("li"));
    EXPECT_EQ(query->State(), dsEdit);
    EXPECT_EQ(query->FieldByName(QStringLiteral("CITY")).AsString(), QStringLiteral("Ankarali"));
    EXPECT_EQ(edit.cursorPosition(), 8);
    // Cancelling restores the field, and the edit must follow although the row has not changed.
    query->Cancel();
    EXPECT_EQ(edit.text(), QStringLiteral("Ankara"));

    query->Close();
    EXPECT_TRUE(edit.text().isEmpty());
    // With the query closed there is no row to edit; typing must not open it.
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_FALSE(query->Active());
}

TEST_F(DbControlsTest, ANumberFieldTakesTheTypedTextAndAnEmptyEntryClearsIt)
{
    TcxDBTextEdit edit;
    edit.DataBinding().SetDataField(QStringLiteral("QTY"));
    edit.DataBinding().SetDataSet(query.get());
    EXPECT_EQ(edit.text(), QStringLiteral("3"));
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("42"));
    EXPECT_EQ(query->FieldByName(QStringLiteral("QTY")).AsInteger(), 42);
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // An emptied number entry means NULL, not zero.
    EXPECT_TRUE(query->FieldByName(QStringLiteral("QTY")).IsNull());
}

TEST_F(DbControlsTest, ALookupShowsTheListTextOfTheKeyAndAChoiceStoresTheKey)
{
    conn.Execute(QStringLiteral("Create Table KINDS(CODE NVARCHAR(10) PRIMARY KEY, NAME NVARCHAR(30));"
                                "Insert Into KINDS Values('A', 'Perakende');"
                                "Insert Into KINDS Values('B', 'Toptan')"));
    // Declared before the combo, so it is destroyed after the control that reads its rows.
    TQuery kinds(&conn);
    kinds.SetSQLText(QStringLiteral("Select CODE, NAME from KINDS Order By CODE"));
    TcxDBLookupComboBox combo;
    combo.DataBinding().SetDataField(QStringLiteral("KIND"));
    combo.DataBinding().SetDataSet(query.get());
    combo.SetListSource(&kinds, QStringLiteral("CODE"), QStringLiteral("NAME"));
    // The list source is attached while still closed: the combo is empty and has no selection
    // until the query opens.
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);

    kinds.Open();
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Perakende"));
    query->Next();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Toptan"));

    // The signal is emitted by hand because Qt sends it for a user's choice only, not when the
    // index is set in code.
    emit combo.activated(0);
    EXPECT_EQ(query->FieldByName(QStringLiteral("KIND")).AsString(), QStringLiteral("A"));
    query->Post();
    // Read through the connection rather than the query, to show that the key reached the table
    // and not just the row in memory.
    EXPECT_EQ(conn.Fetch(QStringLiteral("Select KIND from SALES where ID = 2")).rows.at(0).at(0).toString(),
              QStringLiteral("A"));

    // No list row has the key Z. The combo must then show no choice and leave the stored key as it
    // is. The refresh has to stay on row 2 for Next to reach row 3.
    conn.Execute(QStringLiteral("Update SALES set KIND = 'Z' where ID = 3"));
    query->Refresh();
    query->Next();
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(query->FieldByName(QStringLiteral("KIND")).AsString(), QStringLiteral("Z"));
}

}  // namespace

namespace {

// One kind of data-bound control: how it is made and bound, what it shows, and a value a user enters.
struct BoundControlCase {
    // Also becomes the name of the test, with characters other than letters and digits replaced.
    const char* name;
    // The field the test checks; it must be the one that make binds.
    const char* field;
    // Returns a control without a parent, so the caller owns it.
    std::function<QWidget*(TDataSet*)> make;
    std::function<QString(QWidget*)> shown;
    // Runs twice, first on an editable control and then on a read-only one.
    std::function<void(QWidget*)> enter;
    QString shownFirst;
    // What the field must hold after the entry, which can differ from what was typed: "izmirli" is
    // stored as "İZMİRLİ".
    QVariant entered;
    // What the control shows for NULL: empty for most kinds, "0" for the check box and one space
    // for the dates.
    QString shownNull;
};

template <class Control>
Control* Bound(TDataSet* dataSet, const char* field)
{
    // The field name is set first, so the control can show its value as soon as the data set
    // arrives.
    auto* control = new Control;
    control->DataBinding().SetDataField(QString::fromLatin1(field));
    control->DataBinding().SetDataSet(dataSet);
    return control;
}

// These helpers cast without a check, so a case must pair them with a control of the matching Qt
// base class.
QString LineText(QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }
QString ComboText(QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }

void Retype(QWidget* w, const QString& text)
{
    auto* edit = static_cast<QLineEdit*>(w);
    // With everything selected, the first key replaces the old text. The keys arrive one by one,
    // so the control also sees each unfinished entry.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A row holds the name, the field, the three functions, the text shown for the first row, the
// value expected after the entry and the text for NULL. The plain date case enters 13:45 but
// expects midnight, since only the case with time keeps the hour.
const BoundControlCase kBoundControlCases[] = {
    {"upper-case text", "CITY",
     [](TDataSet* ds) { auto* e = Bound<TcxDBTextEdit>(ds, "CITY"); e->SetUpperCase(true); return e; }, LineText,
     [](QWidget* w) { Retype(w, QStringLiteral("izmirli")); }, QStringLiteral("İzmir"), QStringLiteral("İZMİRLİ"),
     QString()},
    {"text with a display pattern", "AMOUNT",
     [](TDataSet* ds) {
         auto* e = Bound<TcxDBTextEdit>(ds, "AMOUNT");
         // The pattern affects the shown text only: 1250.5 appears as "1.250,50", while a typed 7
         // is stored as the number 7.
         e->SetDisplayFormat(QStringLiteral("#,#0.#0"));
         return e;
     },
     LineText, [](QWidget* w) { Retype(w, QStringLiteral("7")); }, QStringLiteral("1.250,50"), 7, QString()},
    {"number", "AMOUNT",
     [](TDataSet* ds) {
         auto* e = Bound<TcxDBCalcEdit>(ds, "AMOUNT");
         e->SetDisplayFormat(QStringLiteral("#,##0.###0"));
         return e;
     },
     LineText, [](QWidget* w) { Retype(w, QStringLiteral("12,5")); }, QStringLiteral("1.250,5000"), 12.5, QString()},
    {"memo", "CITY", [](TDataSet* ds) { return Bound<TcxDBMemo>(ds, "CITY"); },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); },
     [](QWidget* w) { static_cast<QPlainTextEdit*>(w)->setPlainText(QStringLiteral("Üst\nAlt")); },
     QStringLiteral("İzmir"), QStringLiteral("Üst\nAlt"), QString()},
    {"combo with free text", "KIND",
     [](TDataSet* ds) {
         auto* c = Bound<TcxDBComboBox>(ds, "KIND");
         c->addItems({QStringLiteral("A"), QStringLiteral("B")});
         // Bound attached the control while its list was still empty, so it is attached again now
         // that the items are in.
         c->DataBinding().SetDataSet(ds);
         return c;
     },
     ComboText,
     [](QWidget* w) {
         // The keys go to the combo's inner line edit. Z is not among the items, and free text
         // must still be stored.
         QLineEdit* line = static_cast<QComboBox*>(w)->lineEdit();
         line->selectAll();
         QTest::keyClicks(line, QStringLiteral("Z"));
     },
     QStringLiteral("A"), QStringLiteral("Z"), QString()},
    {"combo as a fixed list", "KIND",
     [](TDataSet* ds) {
         auto* c = Bound<TcxDBComboBox>(ds, "KIND");
         c->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
         // As a fixed list the combo offers only its items, so the entry picks index 2, "C",
         // instead of typing.
         c->SetFixedList(true);
         c->DataBinding().SetDataSet(ds);
         return c;
     },
     ComboText, [](QWidget* w) { static_cast<QComboBox*>(w)->setCurrentIndex(2); }, QStringLiteral("A"),
     QStringLiteral("C"), QString()},
    {"check box", "KIND",
     [](TDataSet* ds) {
         auto* c = Bound<TcxDBCheckBox>(ds, "KIND");
         // The first value stands for ticked and the second for unticked. The first row holds A
         // and shows "1"; a click unticks the box and stores B.
         c->SetValues(QStringLiteral("A"), QStringLiteral("B"));
         return c;
     },
     [](QWidget* w) { return QString::number(static_cast<QCheckBox*>(w)->isChecked()); },
     [](QWidget* w) { static_cast<QCheckBox*>(w)->click(); }, QStringLiteral("1"), QStringLiteral("B"),
     QStringLiteral("0")},
    {"date", "DAY", [](TDataSet* ds) { return Bound<TcxDBDateEdit>(ds, "DAY"); },
     [](QWidget* w) { return static_cast<QDateEdit*>(w)->text(); },
     [](QWidget* w) { static_cast<QDateEdit*>(w)->setDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45))); },
     QStringLiteral("05.01.2024"), QDateTime(QDate(2024, 2, 29), QTime(0, 0)), QStringLiteral(" ")},
    {"date and time", "DAY",
     [](TDataSet* ds) { auto* d = Bound<TcxDBDateEdit>(ds, "DAY"); d->SetWithTime(true); return d; },
     [](QWidget* w) { return static_cast<QDateEdit*>(w)->text(); },
     [](QWidget* w) { static_cast<QDateEdit*>(w)->setDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45))); },
     QStringLiteral("05.01.2024 00:00"), QDateTime(QDate(2024, 2, 29), QTime(13, 45)), QStringLiteral(" ")},
    {"image combo", "QTY",
     [](TDataSet* ds) {
         // The combo shows a text but stores the value beside it: QTY 3 appears as "Üç", and
         // choosing index 2 stores 7.
         auto* c = Bound<TcxDBImageComboBox>(ds, "QTY");
         c->AddItem({QStringLiteral("Bir"), 1, 0});
         c->AddItem({QStringLiteral("Üç"), 3, 1});
         c->AddItem({QStringLiteral("Yedi"), 7, 2});
         c->DataBinding().SetDataSet(ds);
         return c;
     },
     ComboText, [](QWidget* w) { emit static_cast<QComboBox*>(w)->activated(2); }, QStringLiteral("Üç"), 7,
     QString()},
};

class BoundControlTest : public SalesGridTest, public ::testing::WithParamInterface<BoundControlCase> {};

TEST_P(BoundControlTest, ShowsTheFieldStoresWhatIsEnteredShowsNullAndKeepsTheFieldWhenReadOnly)
{
    const BoundControlCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    // The control dies at the end of the test body, before the fixture takes the query down.
    std::unique_ptr<QWidget> control(c.make(query.get()));
    EXPECT_EQ(c.shown(control.get()), c.shownFirst);

    c.enter(control.get());
    EXPECT_EQ(query->State(), dsEdit);
    // Compared as text, so that an expected integer 7 equals a field that returns 7 as a
    // floating-point number.
    EXPECT_EQ(query->FieldByName(field).Value().toString(), c.entered.toString());
    query->Post();
    // Reads the rows again, so the next check sees what was stored and not what was left in
    // memory.
    query->Refresh();
    EXPECT_EQ(query->FieldByName(field).Value().toString(), c.entered.toString());

    query->Edit();
    query->FieldByName(field).Clear();
    EXPECT_EQ(c.shown(control.get()), c.shownNull);
    // The clearing was never posted, so cancelling must bring back the entered value and not the
    // one from the start.
    query->Cancel();
    EXPECT_EQ(query->FieldByName(field).Value().toString(), c.entered.toString());

    query->Next();
    // The second row still has its original value, which differs from the entered one; a write
    // that slipped through would show.
    const QVariant second = query->FieldByName(field).Value();
    const QString shownSecond = c.shown(control.get());
    ASSERT_TRUE(SetDataControlReadOnly(control.get(), true));
    c.enter(control.get());
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(query->FieldByName(field).Value(), second);
    // Some entries are made by calls such as setPlainText, which change a widget even when it is
    // read-only. After the refresh the control must show the field's own text again.
    query->Refresh();
    EXPECT_EQ(query->FieldByName(field).Value(), second);
    EXPECT_EQ(c.shown(control.get()), shownSecond);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BoundControlTest, ::testing::ValuesIn(kBoundControlCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "upper-case text" becomes "upper_case_text". Names must stay
                             // distinct after this change. The cast is needed because isalnum is
                             // undefined for negative values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(DbControlsTest, ANumberEntryStoresNothingForTextThatIsNoNumber)
{
    TcxDBCalcEdit edit;
    edit.DataBinding().SetDataField(QStringLiteral("AMOUNT"));
    edit.DataBinding().SetDataSet(query.get());
    // The entry must count as a whole: the digits in "x12" are not picked out, and the query does
    // not even enter edit state.
    Retype(&edit, QStringLiteral("x12"));
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(query->FieldByName(QStringLiteral("AMOUNT")).AsFloat(), 1250.5);
    // A plain object is no data control, so the call reports false. The edit is its parent and
    // deletes it.
    EXPECT_FALSE(SetDataControlReadOnly(new QObject(&edit), true));
}

TEST_F(DbControlsTest, ALookupJoinsSeveralShownFields)
{
    conn.Execute(QStringLiteral("Create Table KINDS(CODE NVARCHAR(10), NAME NVARCHAR(30));"
                                "Insert Into KINDS Values('A', 'Perakende'); Insert Into KINDS Values('B', 'Toptan')"));
    TQuery kinds(&conn);
    kinds.SetSQLText(QStringLiteral("Select CODE, NAME from KINDS Order By CODE"));
    // Here the list is already open when it is attached, so the combo must fill at once instead of
    // waiting for the opening.
    kinds.Open();
    TcxDBLookupComboBox combo;
    combo.DataBinding().SetDataField(QStringLiteral("KIND"));
    combo.DataBinding().SetDataSet(query.get());
    // Shown fields are separated by semicolons and joined with " - " in the list.
    combo.SetListSource(&kinds, QStringLiteral("CODE"), QStringLiteral("CODE;NAME"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("A - Perakende"));
    SetDataControlReadOnly(&combo, true);
    // Even a signalled choice must be ignored while read-only: the field is not edited and the
    // shown entry stays.
    emit combo.activated(1);
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(combo.currentText(), QStringLiteral("A - Perakende"));
}

}  // namespace

// A change elsewhere in the row leaves a memo's text, cursor and undo steps; its own field's
// change shows the new text.
TEST_F(DbControlsTest, AMemoKeepsItsCursorWhileItsFieldKeepsItsText)
{
    auto* memo = Bound<TcxDBMemo>(query.get(), "CITY");
    std::unique_ptr<QWidget> owner(memo);
    ASSERT_EQ(memo->toPlainText(), QStringLiteral("İzmir"));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(2);
    // textCursor returns a copy, so the moved cursor has to be handed back to take effect.
    memo->setTextCursor(cursor);
    query->Edit();
    query->FieldByName(QStringLiteral("KIND")).SetValue(QStringLiteral("C"));
    query->Post();
    // Setting the whole text again would send the cursor to the start, so position 2 shows that
    // the memo was left alone.
    EXPECT_EQ(memo->textCursor().position(), 2);
    query->Edit();
    query->FieldByName(QStringLiteral("CITY")).SetValue(QStringLiteral("Muğla"));
    // The new text must appear before the row is posted, and the cancel below takes it back.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Muğla"));
    query->Cancel();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("İzmir"));
}
