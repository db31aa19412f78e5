/*
 * Drives the report window's commands from script to result: a test writes a .zdr script, and a
 * .dfm where a filter form is wanted, runs it by name, then triggers the window's actions and
 * looks at its pages. Dialogs and message boxes go through the fixture's presenter, so a handler
 * for a dialog has to be in place before the action that opens it, and it reads the dialog while
 * that action is still running.
 */
#include "reports/reportsystem/tests/raporexfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/mainwindow/basemain.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/pivotgrid.h"
#include "reports/querybuilder/queryreport.h"
#include "reports/reportsystem/pivotdata.h"
#include "reports/scripting/scriptform.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Reports of the window's commands: filter forms, the printed screen, exports and pivots.
class ReportCommandsTest : public RaporExTest {
protected:
    QWidget* FilterForm() const { return ScriptFormSlot::Instance().Window(); }
    // A failed ASSERT here leaves only Click, not the calling test, which goes on with its own
    // checks.
    void Click(const char* button)
    {
        QWidget* window = FilterForm();
        ASSERT_TRUE(window);
        auto* control = window->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_TRUE(control);
        control->click();
    }
    // The next save dialog answers with that file.
    void SaveInto(const QString& file)
    {
        presenter.OnDialog(QStringLiteral("QFileDialog"), [file](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(file);
            return int(QDialog::Accepted);
        });
    }
    // A file that cannot be opened reads as empty text, so a save that wrote nothing fails the
    // checks on its content.
    static QString Read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
};

// A filter form whose button makes a page with the filter "T" or "F" by READFILTERONLY,
// and whose main block refilters the front page when the window asks it to.
const char kFilterForm[] =
    "object FiltreForm: TForm\r\n"
    "  Caption = 'Filtre'\r\n"
    "  object Button1: TButton\r\n"
    "    Caption = 'Tamam'\r\n"
    "    OnClick = Button1Click\r\n"
    "  end\r\n"
    "end\r\n";
// Execute would leave a page with the filter E, so a wrong call to it is visible in the page list.
// RaporFileName puts the page's filter into the file name, F giving filtre-F.fr3. The main block
// appends x to the filter, and ID < 3 leaves two of the rows.
const char kFilterScript[] =
    "procedure Execute; begin CreateReport('E', 'SELECT * FROM SEHIRLER', 'AD', '', 0); end;\n"
    "procedure Button1Click(Sender: TObject); var F: String;\n"
    "begin if READFILTERONLY then F := 'T' else F := 'F';\n"
    "  CreateReport(F, 'SELECT * FROM SEHIRLER', 'AD;TUTAR', '', 0); end;\n"
    "function RaporFileName: String; begin Result := ZEPODIR + 'filtre-' + FFilter + '.fr3'; end;\n"
    "begin if READFILTERONLY then SetReportData(FFilter + 'x', 'SELECT * FROM SEHIRLER WHERE ID < 3'); end.\n";

TEST_F(ReportCommandsTest, AReportWithAFilterFormRunsThroughItAndItsPagesBelongToTheReport)
{
    Report(QStringLiteral("Satış/X.zdr"), QString::fromLatin1(kFilterScript));
    Report(QStringLiteral("Satış/x.dfm"), QString::fromLatin1(kFilterForm));
    Run(QStringLiteral("X.zdr"));
    ASSERT_TRUE(FilterForm());
    EXPECT_EQ(FilterForm()->objectName(), QStringLiteral("FiltreForm"));
    EXPECT_EQ(form->FRaporPageList.Count(), 0);  // Execute is not called
    // READFILTERONLY is still false at this point, so the button makes the page with F.
    Click("Button1");
    ASSERT_EQ(form->FRaporPageList.Count(), 1);
    EXPECT_EQ(Filters(), QStringList{QStringLiteral("F")});
    EXPECT_EQ(form->FRaporPageList[0]->PCmd, form->FRaporCommand.CommandByTag(0));
    EXPECT_EQ(form->raporPage->tabText(0), QStringLiteral("X"));

    // The page's routines are asked through the form, never shown, with the page's filter.
    form->cmdRaporDizayn->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosya Bulunamadı"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("filtre-F.fr3")));
    EXPECT_FALSE(FilterForm());

    // Refiltering hands the form the page's filter to use without asking.
    form->cmdYeniFiltre->trigger();
    // The front page was refilled in place: there is still one page, its filter went from F to Fx
    // and its query now holds the two rows with ID below 3.
    EXPECT_EQ(Filters(), QStringList{QStringLiteral("Fx")});
    EXPECT_EQ(form->FRaporPageList[0]->Q->RecordCount(), 2);
    // The form left open by the refilter has READFILTERONLY set, so the same button now adds a
    // second page with T.
    Click("Button1");
    EXPECT_EQ(Filters(), (QStringList{QStringLiteral("Fx"), QStringLiteral("T")}));
}

TEST_F(ReportCommandsTest, AFilterFormWhoseScriptFailsSaysSoAndMakesNoPage)
{
    struct Case {
        const char* name;
        const char* form;
        const char* script;
        const char* remark;
        const char* says;
    };
    // The first script has no expression after :=, and the second form has a string that is never
    // closed. The second case has an empty text to look for, which any message contains, so only
    // its title is checked.
    const Case cases[] = {
        {"script does not compile", kFilterForm, "procedure Button1Click(Sender: TObject); begin x := ; end;\nbegin end.\n",
         "Hata", "Position: "},
        {"form does not read", "object F: TForm\r\n  Caption = 'acik\r\nend\r\n", kFilterScript, "Hatalı İşlem", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report(QStringLiteral("Bozuk.zdr"), QString::fromLatin1(c.script));
        Report(QStringLiteral("BOZUK.DFM"), QString::fromLatin1(c.form));
        // Boxes add up over the cases, so the count before the run is kept and exactly one more is
        // expected.
        const qsizetype boxes = presenter.Shown().size();
        Run(QStringLiteral("Bozuk.zdr"));
        ASSERT_EQ(presenter.Shown().size(), boxes + 1);
        EXPECT_EQ(presenter.Last().remark, QString::fromUtf8(c.remark));
        EXPECT_TRUE(presenter.Last().text.contains(QLatin1String(c.says)));
        EXPECT_EQ(form->FRaporPageList.Count(), 0);
    }
}

// A grid page, then a pivot page of the same rows.
const char kGridAndPivot[] =
    "procedure Execute; begin\n"
    "  CreateReport('', 'SELECT AD, TUTAR FROM SEHIRLER', 'AD;TUTAR', 'Şehir;Tutar', 0);\n"
    "  CreateReport('', 'SELECT AD, TUTAR FROM SEHIRLER', '', '', 2);\n"
    "  AddRowField('AD'); AddDataField('TUTAR');\n"
    "end;\nbegin end.\n";

TEST_F(ReportCommandsTest, APrintedScreenLaysOutWhatTheGridOrPivotShowsAndPreviewsIt)
{
    Report(QStringLiteral("Iki.zdr"), QString::fromUtf8(kGridAndPivot));
    Run(QStringLiteral("Iki.zdr"));
    QStringList previews;
    // Both prints go through the data module's one report, so the text is gathered while each
    // preview runs, before the next print replaces it.
    presenter.OnDialog(QStringLiteral("TReportPreviewWindow"), [&](QDialog&) {
        QString text;
        for (const auto& page : form->GetDataMod()->report().Prepared().pages)
            for (const auto& item : page.items)
                text += item.text + u'|';
        previews << text;
        return int(QDialog::Accepted);
    });
    for (int tab : {0, 1}) {
        form->raporPage->setCurrentIndex(tab);
        form->cmdPrintScreen->trigger();
    }
    ASSERT_EQ(previews.size(), 2);
    for (const QString& text : previews) {
        EXPECT_TRUE(text.contains(QStringLiteral("İzmir"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("10,50"))) << text.toStdString();
    }
    // The pivot page was given no captions, so the heading is looked for in the grid's preview
    // only.
    EXPECT_TRUE(previews[0].contains(QStringLiteral("Şehir")));
}

TEST_F(ReportCommandsTest, SavingWritesTheFrontPageInTheChosenFormat)
{
    Report(QStringLiteral("Iki.zdr"), QString::fromUtf8(kGridAndPivot));
    Run(QStringLiteral("Iki.zdr"));
    EXPECT_EQ(form->cmdSaveAs->text(), QStringLiteral("Olarak Sakla"));
    EXPECT_EQ(form->cmdSaveAs->menu(), form->dxbSaveAs);
    struct Case {
        int tab;
        QAction* action;
        const char* file;
        const char* holds;
    };
    // Tab 0 is the grid and tab 1 the pivot, in the order the script makes them. Besides its own
    // marker each file must hold Adana, a value from the rows.
    const Case cases[] = {
        {0, form->cmdSaveText, "grid.txt", "Tutar"},
        {0, form->cmdSaveHTML, "grid.html", "<table"},
        {1, form->cmdSaveHTML, "pivot.html", "İzmir"},
        {1, form->cmdSaveXML, "pivot.xml", "Bursa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = pathInProgramFolder(QLatin1String(c.file));
        form->raporPage->setCurrentIndex(c.tab);
        SaveInto(file);
        c.action->trigger();
        const QString text = Read(file);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.holds))) << text.left(300).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Adana")));
    }
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(ReportCommandsTest, ThePivotPopupListsItsCommandsInOrderAndFollowsThePivot)
{
    Report(QStringLiteral("Pivot.zdr"),
           QStringLiteral("procedure Execute; begin\n"
                          "  CreateReport('', 'SELECT AD, TUTAR FROM SEHIRLER', 'AD', '', 0);\n"
                          "  CreateReport('', 'SELECT ID, AD, TUTAR FROM SEHIRLER', '', '', 2);\n"
                          "  AddRowField('AD'); AddDataField('TUTAR');\n"
                          "end;\nbegin end.\n"));
    QStringList order;
    // Separators become a dash and checkable entries get a star, so one comparison covers order,
    // texts and kinds.
    for (QAction* action : form->pivotPopup->actions())
        order << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text() + (action->isCheckable() ? QStringLiteral("*") : QString()));
    EXPECT_EQ(order, (QStringList{"Tüm Alanlar*", "Veri Alanı*", "Satır Alanı*", "Sütun Alanı*", "-",
                                  "En İyi Uzunluk*", "-", "Hepsini Kapat", "Hepsini Aç", "-", "Satır Toplamı*",
                                  "Satır Genel Toplamı*", "Sütun Toplamı*", "Sütun Genel Toplamı*"}));
    // The popup has 14 entries, three of them separators, which leaves 11 actions with tags 0 to
    // 10. A tag is not a place in the popup: tag 6 is the column grand total, while the popup
    // entry at index 6 is a separator.
    for (int tag = 0; tag < 11; ++tag)
        EXPECT_TRUE(form->pivotActions[size_t(tag)]);
    EXPECT_EQ(form->pivotActions[6]->objectName(), QStringLiteral("cmdViewColumnGrandTotal"));

    Run(QStringLiteral("Pivot.zdr"));
    TcxPivotGrid* pivot = form->FRaporPageList[1]->P;
    ASSERT_TRUE(pivot);
    EXPECT_TRUE(form->pivotActions[0]->isChecked());
    struct Case {
        int tag;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {0, [&] { return pivot->ShowHeaders(PivotArea::Data); }},
        {1, [&] { return pivot->ShowHeaders(PivotArea::Column); }},
        {2, [&] { return pivot->ShowHeaders(PivotArea::Row); }},
        {3, [&] { return pivot->ShowHeaders(PivotArea::Filter); }},
        {5, [&] { return pivot->ShowTotals(PivotArea::Column); }},
        {6, [&] { return pivot->ShowGrandTotals(PivotArea::Column); }},
        {7, [&] { return pivot->ShowTotals(PivotArea::Row); }},
        {8, [&] { return pivot->ShowGrandTotals(PivotArea::Row); }},
    };
    // A case starts checked, switches its part of the pivot off and at the end on again, so the
    // next one starts from the same state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        QAction* action = form->pivotActions[size_t(c.tag)];
        ASSERT_TRUE(action->isChecked());
        action->trigger();
        EXPECT_FALSE(c.shown());
        // Coming back to the page reads the marks from the pivot again.
        form->raporPage->setCurrentIndex(0);
        // setChecked emits toggled but not triggered, so the pivot stays as it is and the mark now
        // disagrees with it. Going back to tab 1 must clear the mark.
        action->setChecked(true);
        form->raporPage->setCurrentIndex(1);
        EXPECT_FALSE(action->isChecked());
        action->trigger();
        EXPECT_TRUE(c.shown());
    }
}

TEST_F(ReportCommandsTest, DoubleClickingAPivotCellListsItsRows)
{
    // The added row gives Ankara two source rows, 10.5 and 2.25, so the pivot cell stands for
    // both. The quotes are doubled because the SELECT sits inside a script string.
    Report(QStringLiteral("Pivot.zdr"),
           QStringLiteral("procedure Execute; begin\n"
                          "  CreateReport('', 'SELECT AD, TUTAR FROM SEHIRLER UNION ALL SELECT ''Ankara'', 2.25', '', '', 2);\n"
                          "  AddRowField('AD'); AddDataField('TUTAR');\n"
                          "end;\nbegin end.\n"));
    Run(QStringLiteral("Pivot.zdr"));
    TcxPivotGrid* pivot = form->FRaporPageList[0]->P;
    ASSERT_TRUE(pivot);
    int ankara = -1;
    // The row is looked up by its caption, so the test does not depend on how the pivot sorts. The
    // -1 stays when there is no such row and stops the test below.
    for (int row = 0; row < pivot->RowCount(); ++row)
        if (pivot->Text(row, 0) == QStringLiteral("Ankara"))
            ankara = row;
    ASSERT_GE(ankara, 0);
    QStringList rows;
    presenter.OnDialog(QStringLiteral("TpivotDataFrm"), [&](QDialog& dialog) {
        auto& window = static_cast<TpivotDataFrm&>(dialog);
        // isVisible is false for every widget in a window that is not shown, so the check on
        // cancelButton means something only after this.
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Veri Listesi"));
        EXPECT_EQ(window.okButton->text(), QStringLiteral("Kapat"));
        EXPECT_FALSE(window.cancelButton->isVisible());
        EXPECT_FALSE(window.cxGrid->Editable());
        EXPECT_TRUE(window.cxGrid->ShowFooter());
        TDataSet* data = window.cxGrid->DataSet();
        EXPECT_TRUE(data);
        if (!data)
            return int(QDialog::Accepted);
        EXPECT_EQ(window.cxGrid->View().columns.size(), 2);
        EXPECT_EQ(data->FieldByName(QStringLiteral("TUTAR")).DisplayFormat(), QStringLiteral("#,#0.#0"));
        for (data->First(); !data->Eof(); data->Next())
            rows << data->FieldByName(QStringLiteral("AD")).AsString() + u' '
                        + data->FieldByName(QStringLiteral("TUTAR")).AsString();
        return int(QDialog::Accepted);
    });
    // The list window is opened and closed inside this emit, so rows is filled when the next line
    // compares it.
    emit pivot->CellDoubleClicked(ankara, pivot->ColumnCount() - 1);
    // AsString leaves out the display format, giving 10,5 where the format would show 10,50.
    EXPECT_EQ(rows, (QStringList{"Ankara 10,5", "Ankara 2,25"}));
}

TEST_F(ReportCommandsTest, FillStringListGivesEachValueOnceInTheOrderMet)
{
    // Ankara is now in the table twice and may come out only once.
    Conn().Execute(QStringLiteral("INSERT INTO SEHIRLER VALUES (5, 'Ankara', 2)"));
    struct Case {
        const char* name;
        const char* call;
        const char* list;  // nullptr: the script stops with an error
    };
    // L starts with eski, which is in no expected list, so filling has to replace old content. In
    // the second case IDs 5, 4 and 3 come in that order, giving Ankara, Adana, Bursa.
    const Case cases[] = {
        {"table", "FillStringList('SEHIRLER', 'AD', L)", "Ankara;İzmir;Bursa;Adana"},
        {"select", "FillStringList('SELECT AD FROM SEHIRLER WHERE ID > 2 ORDER BY ID DESC', 'AD', L, True)",
         "Ankara;Adana;Bursa"},
        {"missing table", "FillStringList('YOK', 'AD', L)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pages of the case before are closed first, at index 0 because the rest move up. The loop
        // ends only because a close request removes its tab.
        while (form->raporPage->count() > 0)
            emit form->raporPage->tabCloseRequested(0);
        const qsizetype boxes = presenter.Shown().size();
        // The script passes the filled list as the filter of a page, so the test can read it back
        // through Filters.
        Report(QStringLiteral("Liste.zdr"),
               QStringLiteral("procedure Execute; var L: TStringList; begin L := TStringList.Create; L.Add('eski');\n  ")
                   + QLatin1String(c.call)
                   + QStringLiteral(";\n  L.Delimiter := ';'; L.StrictDelimiter := True;\n"
                                    "  CreateReport(L.DelimitedText, 'SELECT * FROM SEHIRLER', 'AD', '', 0); end;\n"
                                    "begin end.\n"));
        Run(QStringLiteral("Liste.zdr"));
        if (!c.list) {
            // The error ends the script before CreateReport, so there is one box and no page.
            EXPECT_EQ(form->FRaporPageList.Count(), 0);
            EXPECT_EQ(presenter.Shown().size(), boxes + 1);
            continue;
        }
        EXPECT_EQ(Filters(), QStringList{QString::fromUtf8(c.list)});
    }
}

}  // namespace
