/*
 * Runs real form windows against a five-row SATIS table and checks what the user would notice:
 * focus movement, menus, saved layout and position, export, report values and scaling. The fixture
 * opens one query in SetUp, and the tests that need rows lend it to a window on the stack or
 * hosted in the main window. Showing a window is often the trigger under test, since menus, layout
 * and position are set up at that moment. Results are then read back from the grid, the options,
 * the database or the presenter, which also answers dialogs through handlers registered before the
 * command runs.
 */
#include "formfixture.h"

#include "framework/core/logfile.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/gridfilterdialog.h"
#include "framework/forms/minidialog.h"
#include "framework/forms/miniform.h"
#include "platform/db/query.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Opens up inherited members through using declarations so that tests can set them directly. The
// object name passed in matters, because saved settings are stored under it: "BuyukForm" leads to
// the option section BuyukForm_POSDATA.
class TestForm : public TminiForm {
public:
    explicit TestForm(const QString& name)
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Stok Listesi"));
    }
    using TminiForm::FRaporMenuDetailQ;
    using TminiForm::FRaporMenuQ;
    using TminiForm::FUseRaporMenu;
    using TminiForm::FUseTemplateMenu;
};

// A list window: an edit, a memo, a button and a grid over sales rows.
class ListForm : public TestForm {
public:
    // The child widgets belong to the form and go with it, but the query is borrowed and has to
    // outlive the window. The default name becomes part of the key under which the grid layout is
    // saved.
    explicit ListForm(TQuery& query, const QString& name = QStringLiteral("SatisListForm")) : TestForm(name)
    {
        auto* layout = new QVBoxLayout(this);
        // Creation order sets Qt's focus chain, so edit2 directly follows edit1. The Enter and
        // Shift+Enter checks depend on this order.
        edit1 = new QLineEdit(this);
        edit2 = new QLineEdit(this);
        memo = new QPlainTextEdit(this);
        button = new QPushButton(QStringLiteral("Hesapla"), this);
        grid = new TcxGrid(this);
        // The last part of the saved layout key, so a second window finds the layout again only if
        // its grid has the same name.
        grid->setObjectName(QStringLiteral("miniGrid"));
        grid->SetDataSet(&query);
        // The casts give the braced list a single element type; without them the loop could not
        // deduce one from the different widget classes.
        for (QWidget* w : {static_cast<QWidget*>(edit1), static_cast<QWidget*>(edit2), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(button), static_cast<QWidget*>(grid)})
            layout->addWidget(w);
        resize(700, 520);
    }
    QLineEdit* edit1;
    QLineEdit* edit2;
    QPlainTextEdit* memo;
    QPushButton* button;
    TcxGrid* grid;
};

class MiniFormTest : public FormRootTest {
protected:
    // The base fixture has to run first because the table is created through the data module of
    // its main window.
    void SetUp() override
    {
        FormRootTest::SetUp();
        TBaseDataModule& dm = *main->DataMod();
        // Several tests count on these exact rows: Ankara and İzmir occur twice and Çorum once,
        // and the TUTAR values add up to 1725.45. A changed or added row also changes the expected
        // footer, filter and export results.
        dm.ExecQuery(QStringLiteral(
            "Create Table SATIS(KARTNO INTEGER, CARIID INTEGER, TARIH DATETIME, SEHIR NVARCHAR(20), CINSI NVARCHAR(20), "
            "TUTAR DECIMAL(18, 8));"
            "Insert Into SATIS Values(10, 501, '2024-01-05 00:00:00', 'Ankara', 'Kalem', 120.5);"
            "Insert Into SATIS Values(11, 502, '2024-01-06 00:00:00', 'Ankara', 'Defter', 80);"
            "Insert Into SATIS Values(12, 503, '2024-01-07 00:00:00', 'İzmir', 'Silgi', 14.75);"
            "Insert Into SATIS Values(13, 501, '2024-01-08 00:00:00', 'Çorum', 'Kalem', 1200);"
            "Insert Into SATIS Values(14, 504, '2024-02-01 00:00:00', 'İzmir', 'Boya', 310.2);"));
        query = std::make_unique<TQuery>(&dm.conn());
        // The fixed order makes record numbers predictable: record 3 is KARTNO 12, which the
        // report test relies on.
        query->SetSQLText(QStringLiteral("Select * from SATIS Order By KARTNO"));
        query->Open();
        // Gives amounts two decimals and grouped thousands, so 1200 is expected as "1.200,00" in
        // the export and the total as "1.725,45" in the footer.
        query->FieldByName(QStringLiteral("TUTAR")).SetDisplayFormat(QStringLiteral("#,#0.#0"));
    }
    void TearDown() override
    {
        // The query works on the data module's connection, so it is released before the base
        // fixture takes its own objects down.
        query.reset();
        FormRootTest::TearDown();
    }
    // Keyboard focus is dependable only in an active window, so this waits for activation and then
    // drains pending events. The ASSERT returns from this helper alone, which is why the function
    // must be void.
    static void ShowActive(QWidget& form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QApplication::processEvents();
    }
    std::unique_ptr<TQuery> query;
};

// The expected button and grid counts are running totals over the whole table, so the cases depend
// on their order. The button case raises the first count to 1, and the grid case that follows
// still expects 1 there, with its own count going from 0 to 1.
TEST_F(MiniFormTest, EnterMovesOnPressesButtonsAndLeavesGridsTheirEnter)
{
    ListForm form(*query);
    ShowActive(form);
    int pressed = 0;
    QObject::connect(form.button, &QPushButton::clicked, [&] { ++pressed; });
    QSignalSpy gridEnter(form.grid, &TcxGrid::RecordDoubleClicked);
    // Puts the grid on its first record in advance, so that Return in the last case is pressed on
    // a cell.
    form.grid->Site()->setCurrentIndex(form.grid->Model().index(0, 0));

    struct Case {
        const char* what;
        QWidget* focus;
        Qt::KeyboardModifiers modifiers;
        QWidget* focusAfter;
        int pressedAfter;
        int gridEntersAfter;
    };
    const Case cases[] = {
        {"edit moves on", form.edit1, Qt::NoModifier, form.edit2, 0, 0},
        {"Shift+Enter moves back", form.edit2, Qt::ShiftModifier, form.edit1, 0, 0},
        {"memo keeps its line break", form.memo, Qt::NoModifier, form.memo, 0, 0},
        {"button is pressed", form.button, Qt::NoModifier, form.button, 1, 0},
        {"grid cell goes to the grid", form.grid->Site(), Qt::NoModifier, form.grid->Site(), 1, 1},
    };
    for (const Case& c : cases) {
        c.focus->setFocus();
        QApplication::processEvents();
        // Stops the test if the focus did not arrive, since a key sent from the wrong starting
        // point would make the later expectations meaningless.
        ASSERT_EQ(QApplication::focusWidget(), c.focus) << c.what;
        QTest::keyClick(c.focus, Qt::Key_Return, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.focusAfter) << c.what;
        EXPECT_EQ(pressed, c.pressedAfter) << c.what;
        EXPECT_EQ(gridEnter.count(), c.gridEntersAfter) << c.what;
    }
    // A single Return was typed into the memo, so exactly one line break must be there; a second
    // one would mean a key from another case had ended up in it.
    EXPECT_EQ(form.memo->toPlainText(), QStringLiteral("\n"));
    EXPECT_TRUE(form.isVisible());  // no default button closed the window
}

// A hosted form is no longer a window of its own, so activation is done on the main window. The
// test checks that Enter still moves between its edits and that Escape does not close it.
TEST_F(MiniFormTest, EnterMovesOnInAWindowHostedInTheMainWindow)
{
    // Created on the heap and handed over to the main window; the test does not delete it.
    auto* form = new ListForm(*query);
    main->HostForm(form);
    ShowActive(*main);
    form->edit1->setFocus();
    QTest::keyClick(form->edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->edit2);
    QTest::keyClick(form->edit2, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
}

// The caption STOKLISTE selects two option sections, RAPORSTOKLISTE and TEMPLATESTOKLISTE. COUNT
// gives the number of entries, and the numbered keys start at 0, so a count of 2 reads CAPTION0
// and CAPTION1 with their FILENAME partners.
TEST_F(MiniFormTest, ReportMenuComesFromTheOptionsSectionAndIsRebuilt)
{
    WriteOption(QStringLiteral("RAPORSTOKLISTE"), QStringLiteral("COUNT"), QStringLiteral("2"));
    WriteOption(QStringLiteral("RAPORSTOKLISTE"), QStringLiteral("CAPTION0"), QStringLiteral("Stok Kartı"));
    WriteOption(QStringLiteral("RAPORSTOKLISTE"), QStringLiteral("FILENAME0"), QStringLiteral("stokkarti.fr3"));
    WriteOption(QStringLiteral("RAPORSTOKLISTE"), QStringLiteral("CAPTION1"), QStringLiteral("Etiket"));
    WriteOption(QStringLiteral("RAPORSTOKLISTE"), QStringLiteral("FILENAME1"), QStringLiteral("etiket.fr3"));
    WriteOption(QStringLiteral("TEMPLATESTOKLISTE"), QStringLiteral("COUNT"), QStringLiteral("1"));
    WriteOption(QStringLiteral("TEMPLATESTOKLISTE"), QStringLiteral("CAPTION0"), QStringLiteral("Fiyat Güncelle"));
    TestForm form(QStringLiteral("StokListForm"));
    form.SetIniCaption(QStringLiteral("STOKLISTE"));
    form.FUseRaporMenu = true;
    form.FUseTemplateMenu = true;
    // A command that was in the menu before the first show. It has to stay in front, with the
    // separator and the reports from the options behind it.
    form.printMenu->addAction(form.cmdEditRaporList);
    form.show();
    // The second show must replace the entries of the first. If it merely added them, the
    // separator and both reports would appear twice and the list below would have more than four
    // items.
    form.hide();
    form.show();
    QStringList captions, files;
    for (QAction* item : form.printMenu->actions()) {
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
        // A report's file name travels in the tooltip of its menu item, so it is read from there.
        files << item->toolTip();
    }
    EXPECT_EQ(captions, (QStringList{"Rapor Menüsü Düzenle", "-", "Stok Kartı", "Etiket"}));
    EXPECT_EQ(files.last(), QStringLiteral("etiket.fr3"));
    // Commands whose part is not built yet stay disabled rather than doing nothing.
    EXPECT_FALSE(form.cmdEditRaporList->isEnabled());
    ASSERT_EQ(form.templateMenu->actions().size(), 1);
    EXPECT_FALSE(form.templateMenu->actions().first()->isEnabled());
    EXPECT_FALSE(form.cmdRunTemplate->isEnabled());

    TestForm unnamed(QStringLiteral("BosForm"));
    // A caption of nothing but spaces has to leave the menu empty, without even a separator,
    // although the report menu is switched on.
    unnamed.SetIniCaption(QStringLiteral("  "));
    unnamed.FUseRaporMenu = true;
    unnamed.show();
    EXPECT_TRUE(unnamed.printMenu->actions().isEmpty());
}

// The inner block destroys the first window before a second one of the same name is shown, so the
// grouping and the footer can reach the second window only through the saved layout.
TEST_F(MiniFormTest, SavedGridLayoutIsRestoredOnTheNextShow)
{
    {
        ListForm form(*query);
        form.show();
        form.grid->GroupByColumn(form.grid->ColumnIndex(QStringLiteral("SEHIR")));
        form.grid->SetFooterSummary(QStringLiteral("TUTAR"), GridSummaryKind::Sum);
        // Requests the header menu as a right click would. This comes before the lookup of the
        // save command, which is found by its object name.
        emit form.grid->ContextMenuRequested(GridHitArea::Header, 0, QPoint(10, 10));
        auto* save = form.findChild<QAction*>(QStringLiteral("gridMenuGorunumKaydet0"));
        ASSERT_NE(save, nullptr);
        save->trigger();
        // Closes the popups opened by the request, so none is left showing when the form is
        // destroyed.
        for (QMenu* menu : form.findChildren<QMenu*>())
            menu->hide();
    }
    ListForm again(*query);
    // Construction alone restores nothing. This check shows that the grouping found after show()
    // really comes from the show.
    EXPECT_FALSE(again.grid->View().IsGrouped());
    again.show();
    // Group index 0 is the outermost level, and SEHIR was the one column grouped.
    EXPECT_EQ(again.grid->View().columns[again.grid->ColumnIndex(QStringLiteral("SEHIR"))].groupIndex, 0);
    // 120.5 + 80 + 14.75 + 1200 + 310.2 = 1725.45, written with the Turkish separators. The sum
    // was never set on this grid, so it too comes from the saved layout.
    EXPECT_EQ(again.grid->FooterText(QStringLiteral("TUTAR")), QStringLiteral("1.725,45"));
    EXPECT_EQ(again.GridLayoutKey(*again.grid), QStringLiteral("Software\\Zandrel\\GRID\\SatisListForm\\miniGrid"));

    ListForm other(*query, QStringLiteral("BaskaListForm"));  // another window keeps its own layout
    other.show();
    EXPECT_FALSE(other.grid->View().IsGrouped());
}

// Going from the second grid to the first and back shows that the choice follows the focus in both
// directions, and does not stick to the grid that was created or focused first.
TEST_F(MiniFormTest, TheGridMenusFollowTheGridThatGetsTheFocus)
{
    ListForm form(*query);
    auto* second = new TcxGrid(&form);
    second->setObjectName(QStringLiteral("hareketGrid"));
    second->SetDataSet(query.get());
    form.layout()->addWidget(second);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    // Starts with the grid added last, so a form that simply kept its first grid would fail at
    // once.
    for (TcxGrid* grid : {second, form.grid, second}) {
        grid->Site()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.PopupGrid(), grid) << grid->objectName().toStdString();
    }
    form.edit1->setFocus();  // leaving the grids keeps the last one
    QCoreApplication::processEvents();
    EXPECT_EQ(form.PopupGrid(), second);
}

// A form and a dialog are both shown and closed, but only the form may leave a POSDATA section.
// The size and place written on closing are then expected back on the next show of a form with the
// same name.
TEST_F(MiniFormTest, PositionIsKeptOnlyForSizeableWindows)
{
    {
        TestForm sizeable(QStringLiteral("BuyukForm"));
        sizeable.show();
        // Lets events posted by the show run first; a position restore handled later could undo
        // the move and resize below.
        QApplication::processEvents();
        sizeable.move(40, 50);
        sizeable.resize(420, 330);
        sizeable.close();
        TminiDialog fixed;
        // Named, so that a wrongly stored position would turn up in the section checked below.
        fixed.setObjectName(QStringLiteral("SabitDialog"));
        fixed.show();
        QApplication::processEvents();
        fixed.done(QDialog::Accepted);
    }
    EXPECT_EQ(ReadOption(QStringLiteral("BuyukForm_POSDATA"), QStringLiteral("WIDTH")), QStringLiteral("420"));
    EXPECT_EQ(ReadOption(QStringLiteral("BuyukForm_POSDATA"), QStringLiteral("LEFT")), QStringLiteral("40"));
    EXPECT_FALSE(HasOptionSection(QStringLiteral("SabitDialog_POSDATA")));

    TestForm reopened(QStringLiteral("BuyukForm"));
    // A size that differs from the saved one, so 420 x 330 can only be the result of the restore.
    reopened.resize(200, 150);
    reopened.show();
    // Restoring waits in the event queue after show(). Delivering just this event type makes the
    // result available at once, without running the rest of the queue.
    QCoreApplication::sendPostedEvents(&reopened, TRestorePositionEvent::kType);
    EXPECT_EQ(reopened.size(), QSize(420, 330));
}

// Both windows have the same object name and ask for the same table, yet the real names must
// differ. Dropping the table of one may not touch the other's row.
TEST_F(MiniFormTest, EachWindowInstanceHasItsOwnTemporaryTables)
{
    TestForm first(QStringLiteral("ListeForm"));
    TestForm second(QStringLiteral("ListeForm"));
    const QString firstName = first.GetTempTableName(QStringLiteral("LISTE"));
    const QString secondName = second.GetTempTableName(QStringLiteral("LISTE"));
    EXPECT_NE(firstName, secondName);
    TQuery scratch(&main->DataMod()->conn());
    for (TestForm* form : {&first, &second}) {
        // The definition comes first and CreateTempTable then builds what was defined. The Select
        // supplies the columns KARTNO and SEHIR used by the inserts below.
        form->DefineTempTableFrom(QStringLiteral("LISTE"), QStringLiteral("Select KARTNO, SEHIR from SATIS"), &scratch);
        form->CreateTempTable();
    }
    TBaseDataModule& dm = *main->DataMod();
    dm.ExecQuery(QStringLiteral("Insert Into ") + firstName + QStringLiteral("(KARTNO, SEHIR) Values(1, 'A')"));
    dm.ExecQuery(QStringLiteral("Insert Into ") + secondName + QStringLiteral("(KARTNO, SEHIR) Values(2, 'B')"));
    first.DropTempTable(QStringLiteral("LISTE"));
    // The second table still holds its own row with 2, so the drop was confined to the first
    // window.
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("Select KARTNO from ") + secondName).toInt(), 2);
    // SQLite lists temporary tables in sqlite_temp_master, so a count of 0 proves the first table
    // is really gone and not merely emptied.
    EXPECT_EQ(dm.GetDBValue(QStringLiteral("Select Count(*) from sqlite_temp_master Where name = '") + firstName + "'").toInt(), 0);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

// The file dialog is answered by a handler that picks the path and accepts. The written file is
// then searched for the group headings, the cell texts and the number of record rows.
TEST_F(MiniFormTest, GridExportAsksForAFileAndReadsBackWithItsRows)
{
    ListForm form(*query);
    form.show();
    // Grouping is what produces headings such as "SEHIR : Ankara" in the export.
    form.grid->GroupByColumn(form.grid->ColumnIndex(QStringLiteral("SEHIR")));
    const QString path = pathInProgramFolder(QStringLiteral("satis.html"));
    QStringList filters;
    // Registered before the command is triggered, because the dialog runs inside that call. The
    // handler's return value serves as the dialog result.
    presenter.OnDialog(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        filters = files.nameFilters();
        files.selectFile(path);
        return int(QDialog::Accepted);
    });
    emit form.grid->ContextMenuRequested(GridHitArea::Data, 0, QPoint(5, 5));
    form.rbPopup->hide();
    form.cmdSaveHTML->trigger();
    EXPECT_EQ(filters.value(0), QStringLiteral("HTML Dosyaları(*.html)"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const char* text : {"SEHIR : Ankara", "SEHIR : Çorum", "SEHIR : İzmir", "Kalem", "Defter", "Silgi", "Boya", "1.200,00"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text;
    // Six in all. The three group headings also appear in the text, so they must not be written
    // with a bare <tr> tag.
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 1 + 5);  // captions and the five records
}

// Variables and query parameters are filled from the current record by name, whatever the case:
// "cariid" receives CARIID. KARTNO, TARIH and DETAYKARTNO are not set beforehand, so the binding
// has to add them.
TEST_F(MiniFormTest, ReportValuesBindByNameAndAMissingFieldIsLogged)
{
    TestForm form(QStringLiteral("CariEkstreForm"));
    form.FRaporMenuQ = query.get();
    // Moves to the third record in KARTNO order: KARTNO 12, CARIID 503, dated 7 January. The
    // expected values below come from this row.
    query->SetRecNo(3);
    TReport& report = main->DataMod()->report();
    report.Clear();
    report.Variables().Set(QStringLiteral("cariid"), 0);
    // SATIS has no column of this name; the variable is expected to receive the KARTNO, 12.
    report.Variables().Set(QStringLiteral("BelgeNo"), 0);
    // Matches no field either, and has to keep its text, quotes included.
    report.Variables().Set(QStringLiteral("Baslik"), QStringLiteral("'Ekstre'"));
    ReportQuery* lines = report.CreateQuery(QStringLiteral("Satirlar"));
    lines->Param(QStringLiteral("KartNo"));
    // Preset so that the check below can tell an untouched parameter from an overwritten one. The
    // variable of the same name does get a value, 1.
    lines->Param(QStringLiteral("DetayKartNo")).value = 77;
    form.BindReportValues(report);
    struct Case {
        const char* variable;
        QVariant expected;
    };
    const Case cases[] = {
        {"CARIID", 503}, {"belgeno", 12}, {"KARTNO", 12}, {"TARIH", QDateTime(QDate(2024, 1, 7), QTime(0, 0))},
        {"DETAYKARTNO", 1},  // no detail query: 1, as layouts expect
        {"Baslik", QStringLiteral("'Ekstre'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report.Variables().Value(QString::fromLatin1(c.variable)), c.expected) << c.variable;
    EXPECT_EQ(lines->FindParam(QStringLiteral("KARTNO"))->value.toInt(), 12);
    EXPECT_EQ(lines->FindParam(QStringLiteral("DETAYKARTNO"))->value.toInt(), 77);  // never a detail value
    // The newest entry is the one the binding just wrote, and it must name the window so that the
    // log shows where the field was missing.
    const LogEntry& logged = ProgramLog().Entries().last();
    EXPECT_TRUE(logged.text.contains(QStringLiteral("CariEkstreForm"))) << logged.text.toStdString();

    QVariant value;
    form.GetReportValue(7, value);
    EXPECT_EQ(value.toInt(), 1);
}

// The transaction belongs to the shared connection and not to the window, so it must still be open
// after the window is gone. The rollback and the count of 0 then confirm that row 99 was never
// committed.
TEST_F(MiniFormTest, DestroyingAWindowCommitsNothing)
{
    Connection& conn = main->DataMod()->conn();
    conn.Execute(QStringLiteral("Begin Transaction; Insert Into SATIS(KARTNO) Values(99)"));
    ASSERT_TRUE(conn.HasOpenTransaction());
    {
        // The inner block is there to run the destructor while the transaction is open.
        TestForm form(QStringLiteral("GeciciForm"));
        form.show();
    }
    EXPECT_TRUE(conn.HasOpenTransaction());
    conn.RollbackOpenTransaction();
    EXPECT_EQ(main->DataMod()->GetDBValue(QStringLiteral("Select Count(*) from SATIS Where KARTNO = 99")).toInt(), 0);
}

TEST_F(MiniFormTest, SeparatorCallsKeepTheFirstSavedPair)
{
    TestForm form(QStringLiteral("AyracForm"));
    form.SetSQLSeparators();
    // The second call meets separators that have already been changed. Saving those would lose the
    // user's pair, and the restore would bring back the SQL ones. One restore therefore undoes any
    // number of set calls.
    form.SetSQLSeparators();
    EXPECT_TRUE(form.SeparatorChanged());
    form.RestoreSeparators();
    EXPECT_FALSE(form.SeparatorChanged());
    EXPECT_EQ(form.DecimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(form.ThousandSeparator(), QLatin1Char('.'));
}

// Width and height are cut to the screen separately, while the scale is one factor for the whole
// window. It stays at 1.0 when both sides fit.
TEST_F(MiniFormTest, ScreenScaleShrinksOnlyWhatDoesNotFit)
{
    struct Case {
        QSize window, screen, fitted;
        double scale;
    };
    const Case cases[] = {
        {{800, 600}, {1024, 768}, {800, 600}, 1.0},
        {{1280, 600}, {1024, 768}, {1024, 600}, 1024.0 / 1280},
        {{1000, 1536}, {1024, 768}, {1000, 768}, 1024.0 / 2048},
    };
    for (const Case& c : cases) {
        QSize fitted;
        EXPECT_DOUBLE_EQ(TminiForm::ScreenScale(c.window, c.screen, &fitted), c.scale);
        EXPECT_EQ(fitted, c.fitted);
    }
}

TEST_F(MiniFormTest, AddGridColumnsAddsOnlyMissingFields)
{
    ListForm form(*query);
    // Attaching the query has already given the grid its columns, so they are removed to start
    // from a known state.
    form.grid->View().columns.clear();
    form.grid->AddColumn(QStringLiteral("SEHIR"), QStringLiteral("Şehir"));
    // Fields and captions are matched by position. SEHIR exists and is skipped with its caption,
    // so it keeps "Şehir" rather than "Şehri", and TUTAR must still get "Tutar" and not the
    // caption before it.
    form.AddGridColumns(form.grid, QStringLiteral("SEHIR;TUTAR;CINSI"), QStringLiteral("Şehri;Tutar;Cinsi"));
    ASSERT_EQ(form.grid->View().columns.size(), 3);
    EXPECT_EQ(form.grid->View().columns[0].caption, QStringLiteral("Şehir"));
    EXPECT_EQ(form.grid->View().columns[1].caption, QStringLiteral("Tutar"));
}

TEST_F(MiniFormTest, ScreenshotOfAGroupedListWithItsMenu)
{
    ListForm form(*query);
    form.setWindowTitle(QStringLiteral("Satış Listesi"));
    // With the other widgets hidden, the grid has the whole window for the picture.
    form.edit1->hide();
    form.edit2->hide();
    form.memo->hide();
    form.button->hide();
    TGridTableView& view = form.grid->View();
    view.columns[form.grid->ColumnIndex(QStringLiteral("KARTNO"))].caption = QStringLiteral("Kart No");
    view.columns[form.grid->ColumnIndex(QStringLiteral("CARIID"))].caption = QStringLiteral("Cari");
    view.columns[form.grid->ColumnIndex(QStringLiteral("TARIH"))].caption = QStringLiteral("Tarih");
    view.columns[form.grid->ColumnIndex(QStringLiteral("TARIH"))].displayFormat = QStringLiteral("dd.mm.yyyy");
    view.columns[form.grid->ColumnIndex(QStringLiteral("TARIH"))].width = 100;
    view.columns[form.grid->ColumnIndex(QStringLiteral("SEHIR"))].caption = QStringLiteral("Şehir");
    view.columns[form.grid->ColumnIndex(QStringLiteral("CINSI"))].caption = QStringLiteral("Cinsi");
    view.columns[form.grid->ColumnIndex(QStringLiteral("CINSI"))].width = 160;
    view.columns[form.grid->ColumnIndex(QStringLiteral("TUTAR"))].caption = QStringLiteral("Tutar");
    view.columns[form.grid->ColumnIndex(QStringLiteral("TUTAR"))].width = 120;
    view.groupSummaries << GridSummaryItem{QStringLiteral("TUTAR"), GridSummaryKind::Sum, QString()};
    form.grid->GroupByColumn(form.grid->ColumnIndex(QStringLiteral("SEHIR")));
    form.grid->SetFooterSummary(QStringLiteral("TUTAR"), GridSummaryKind::Sum);
    form.grid->SetFooterSummary(QStringLiteral("KARTNO"), GridSummaryKind::Count);
    form.resize(640, 460);
    ShowActive(form);
    // In a grouped grid the records are children of their group row, so this selects the second
    // record of the first group.
    form.grid->Site()->setCurrentIndex(form.grid->Model().index(1, 0, form.grid->Model().index(0, 0)));
    // The menu position is a screen coordinate, while the point is given inside the grid's
    // viewport.
    const QPoint at = form.grid->Site()->viewport()->mapToGlobal(QPoint(260, 90));
    emit form.grid->ContextMenuRequested(GridHitArea::Header, form.grid->ColumnIndex(QStringLiteral("TUTAR")), at);
    QMenu* menu = form.findChild<QMenu*>(QStringLiteral("gridHeaderMenu"));
    ASSERT_NE(menu, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    // Grabbing the form leaves out the popup, which is a window of its own. It is grabbed
    // separately and painted in at its screen position converted to form coordinates.
    QPixmap shot = form.grab();
    QPainter painter(&shot);
    painter.drawPixmap(form.mapFromGlobal(menu->pos()), menu->grab());
    // Painting has to end before the pixmap is passed on to the label.
    painter.end();
    QLabel picture;
    picture.setPixmap(shot);
    picture.resize(shot.size());
    EXPECT_FALSE(SaveScreenshot(picture, QStringLiteral("grouped-list-with-menu")).isEmpty());
    menu->hide();
}

} // namespace

namespace {

// The dialog handler replaces the conditions and accepts, and the grid must then hold just the
// matching rows and show the command as checked.
TEST_F(MiniFormTest, FilterCommandOpensTheBuilderAndFiltersTheGrid)
{
    ListForm form(*query);
    form.show();
    presenter.OnDialog(QStringLiteral("gridFilterDialog"), [](QDialog& dialog) {
        auto& builder = static_cast<TGridFilterDialog&>(dialog);
        // Removes whatever rows the builder starts with, so the condition added next is the sole
        // one.
        builder.Conditions()->setRowCount(0);
        // The pattern is in capitals while the data says "İzmir", so the match has to ignore case,
        // including for the dotted Turkish İ.
        builder.AddCondition({QStringLiteral("SEHIR"), GridFilterOperator::Like, QStringLiteral("%İZ%")});
        return int(QDialog::Accepted);
    });
    emit form.grid->ContextMenuRequested(GridHitArea::Header, 0, QPoint(10, 10));
    auto* filter = form.findChild<QAction*>(QStringLiteral("gridMenuFiltrele0"));
    ASSERT_NE(filter, nullptr);
    filter->trigger();
    for (QMenu* menu : form.findChildren<QMenu*>())
        menu->hide();
    EXPECT_TRUE(form.grid->Filter().active);
    EXPECT_TRUE(filter->isChecked());
    // KARTNO 12 and 14. The grid is not grouped here, so its top-level rows are the records
    // themselves.
    EXPECT_EQ(form.grid->Model().rowCount(), 2);  // the two İzmir rows
}

} // namespace
