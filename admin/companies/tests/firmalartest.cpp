/*
 * Tests the companies window through a real main form and database, with plain dialogs registered
 * in place of the tool windows. A scripted presenter stands in for message boxes and modal runs,
 * so a test can read what was shown and decide what a dialog does. Rows are added before Open,
 * which closes the fixture's connection, shows the main form and creates the window by its class
 * name. The tests then press keys and buttons and compare the window's state with what the
 * database holds.
 */
#include "admin/companies/firmalar.h"
#include "admin/companies/registercompanies.h"
#include "admin/shell/adminmain.h"
#include "admin/shell/datamod.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "framework/mainwindow/formclasses.h"
#include "platform/db/field.h"
#include "platform/ui/cxgrid.h"
#include "schema/builder/databasestep.h"
#include "testsupport/scriptedpresenter.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <stdexcept>

using namespace zd;

namespace {

// Owns the main form and the window under test. The window is created as a child of the main form,
// which makes the order of their release matter.
class FirmalarTest : public MainDatabaseTest {
protected:
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        // The lambda copies only the pointer, which stays valid because the names are string
        // literals. Each dialog takes its class name as object name, which lets a test tell the
        // tools apart.
        for (const char* name : {"TfirmaDBFrm", "TsayimFisiDlg", "ThaliSayimFisiFrm", "TcariDevirTutar", "TstokDevirFrm",
                                 "TbankaDevirFrm", "TkasaDevirFrm"})
            RegisterFormClass(QString::fromLatin1(name), [name](QWidget* owner) -> QWidget* {
                auto* tool = new QDialog(owner);
                tool->setObjectName(QString::fromLatin1(name));
                return tool;
            });
        RegisterCompanyForms();
    }
    void TearDown() override
    {
        // The window goes before its parent. Resetting main first would delete the window as a
        // child and leave form holding a dangling pointer, which would then be deleted again.
        form.reset();
        main.reset();
        MainDatabaseTest::TearDown();
    }

    TfirmalarFrm& Open()
    {
        mainConn.Close();
        main = MakeMainForm<TmainForm>();
        main->show();
        main->DataMod()->conn().Open();
        // The cast is unchecked and relies on RegisterCompanyForms having tied this class name to
        // TfirmalarFrm in SetUp.
        form.reset(static_cast<TfirmalarFrm*>(CreateFormOfClass(kFirmalarClass, main.get())));
        form->show();
        return *form;
    }

    static int Stored(Connection& conn, const QString& table)
    {
        // Counts in the database and not in the dataset, so a row that is still being edited does
        // not count as stored.
        return conn.Fetch("Select Count(*) from " + table).rows.at(0).at(0).toInt();
    }

    ScriptedPresenter presenter;
    std::unique_ptr<TmainForm> main;
    std::unique_ptr<TfirmalarFrm> form;
};

TEST_F(FirmalarTest, WithoutACompanyNoPeriodIsTakenAndTheToolsStayDisabled)
{
    ScopedPresenter scoped(presenter);
    TfirmalarFrm& frm = Open();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Firmalar"));
    EXPECT_FALSE(frm.Sizeable());
    for (QPushButton* button : {frm.cxButton1, frm.cxButton2, frm.cxButton5, frm.cxButton6, frm.cxButton7})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(frm.cxButton3->isEnabled());

    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // The event passes through the window's eventFilter, which calls Append; BeforeInsert then
    // refuses because there is no company. The state stays dsBrowse, since the period query is
    // open but empty.
    QApplication::sendEvent(frm.donemGrid->Site(), &insert);
    EXPECT_EQ(frm.Lists().donemQ.State(), dsBrowse);
    EXPECT_EQ(frm.Lists().donemQ.RecordCount(), 0);
    EXPECT_TRUE(presenter.Shown().isEmpty()) << "refused silently";

    // A company typed in; the database buttons follow it, the period ones wait for a period.
    QApplication::sendEvent(frm.firmaGrid->Site(), &insert);
    TQuery& firmaQ = frm.Lists().firmaQ;
    ASSERT_EQ(firmaQ.State(), dsInsert);
    firmaQ.FieldByName("FIRMAKODU").SetValue("001");
    firmaQ.FieldByName("FIRMAADI").SetValue("Merkez");
    firmaQ.Post();
    // Opening the lists again reads the posted company back and ends in onDonemChanged, which sets
    // the buttons anew.
    frm.Lists().Open(main->DataMod()->conn());
    EXPECT_EQ(Stored(main->DataMod()->conn(), "TBLFIRMALAR"), 1);
    EXPECT_TRUE(frm.cxButton1->isEnabled());
    EXPECT_TRUE(frm.cxButton2->isEnabled());
    EXPECT_TRUE(frm.cxButton5->isEnabled());
    // These two ask for a period as well as a company, and none has been added yet.
    EXPECT_FALSE(frm.cxButton6->isEnabled());
    EXPECT_FALSE(frm.cxButton7->isEnabled());
}

// The post check: blank names and names no database can have are refused with the row kept
// in edit and nothing stored; a good row gets the company's ID.
TEST_F(FirmalarTest, APeriodIsPostedOnlyWithGoodNames)
{
    const int firma = AddFirma("001", "Merkez");
    ScopedPresenter scoped(presenter);
    TfirmalarFrm& frm = Open();
    TQuery& donemQ = frm.Lists().donemQ;
    struct Case {
        const char* donem;
        const char* database;
        const char* message;
    };
    // The first two rows are blank after trimming and get the fixed text. The last two pass the
    // blank check and fail the database-name rule; nullptr means that only a non-empty text is
    // expected.
    const Case refused[] = {
        {"   ", "ZD2024", "Dönem Adı/Veritabanı Adı Boş Olamaz\r\nLütfen Kontrol Edin"},
        {"2024", "  ", "Dönem Adı/Veritabanı Adı Boş Olamaz\r\nLütfen Kontrol Edin"},
        {"2024", "2024-A", nullptr},
        {"2024", "ZD2024; DROP DATABASE X", nullptr},
    };
    // One appended row serves all the cases, since a refused post leaves it in dsInsert with its
    // company ID kept.
    ASSERT_TRUE(donemQ.Append());
    EXPECT_EQ(donemQ.FieldByName("FIRMAID").AsInteger(), firma);
    for (const Case& c : refused) {
        SCOPED_TRACE(c.database);
        // Taken before the post, so that the check below proves exactly one new box for each
        // refusal.
        const qsizetype shown = presenter.Shown().size();
        donemQ.FieldByName("DONEMADI").SetValue(QString::fromUtf8(c.donem));
        donemQ.FieldByName("DATABASEADI").SetValue(QString::fromUtf8(c.database));
        EXPECT_ANY_THROW(donemQ.Post());
        EXPECT_EQ(donemQ.State(), dsInsert);
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yanlış Bilgi"));
        if (c.message)
            EXPECT_EQ(presenter.Last().text, QString::fromUtf8(c.message));
        else
            EXPECT_FALSE(presenter.Last().text.isEmpty());
        EXPECT_EQ(Stored(main->DataMod()->conn(), "TBLDONEMLER"), 0);
    }
    // Only the database name needs changing, because DONEMADI still holds "2024" from the last
    // refused case.
    donemQ.FieldByName("DATABASEADI").SetValue("ZD2024");
    donemQ.Post();
    const ResultSet rows = main->DataMod()->conn().Fetch("Select FIRMAID, DONEMADI, DATABASEADI from TBLDONEMLER");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0], (QVariantList{firma, "2024", "ZD2024"}));
    EXPECT_TRUE(frm.cxButton6->isEnabled());
    EXPECT_TRUE(frm.cxButton7->isEnabled());
}

// A count or an opening-balance editor that raises: the error is shown, the connection is back
// on the main database and the company chosen before is current again.
TEST_F(FirmalarTest, AfterAToolRaisesTheMainDatabaseAndTheCompanyAreBack)
{
    AddFirma("001", "Merkez");
    // The period belongs to the second company, so a reopen that lost the selection and landed on
    // the first would fail the checks on FirmaId and DatabaseAdi.
    const int second = AddFirma("002", "Şube");
    AddDonem(second, "2024", "SUBE2024");
    Connection period;
    period.Settings().driver = DbDriver::SQLite;
    // Builds the period database beforehand, so that the window's connection has something to move
    // into.
    ASSERT_TRUE(RunPeriodDatabaseStep(period, "SUBE2024", stKur));
    period.Close();
    ScopedPresenter scoped(presenter);
    TfirmalarFrm& frm = Open();
    ASSERT_TRUE(frm.Lists().firmaQ.Locate("ID", {second}));
    ASSERT_EQ(frm.Lists().DatabaseAdi(), QStringLiteral("SUBE2024"));

    QString seen;
    for (const char* tool : {"TsayimFisiDlg", "TkasaDevirFrm"}) {
        presenter.OnDialog(QString::fromLatin1(tool), [&](QDialog&) -> int {
            // Records where the connection points while the tool is running, then raises as a
            // failing tool would.
            seen = AdminDataMod()->conn().Settings().database;
            throw std::runtime_error("Sayım okunamadı");
        });
    }
    // Covers both ways into RunPeriodTool: a button with a fixed class, and the menu, where the
    // item at index 3 carries tag 3 and so opens "TkasaDevirFrm".
    for (const auto& press : std::initializer_list<std::function<void()>>{
             [&] { frm.cxButton5->click(); }, [&] { frm.devirMenu->actions().at(3)->trigger(); }}) {
        // Cleared so that the second press cannot pass on the path recorded by the first.
        seen.clear();
        const qsizetype shown = presenter.Shown().size();
        press();
        EXPECT_TRUE(seen.endsWith("SUBE2024.db")) << seen.toStdString();
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_EQ(presenter.Last().text, QStringLiteral("Sayım okunamadı"));
        EXPECT_EQ(main->Options().Database(), QStringLiteral("TESTANA"));
        EXPECT_TRUE(AdminDataMod()->conn().Settings().database.endsWith("TESTANA.db"));
        EXPECT_EQ(frm.Lists().FirmaId(), second);
        EXPECT_EQ(frm.Lists().DatabaseAdi(), QStringLiteral("SUBE2024"));
        // Shows that the guard taken in RunInPeriod was released although the tool raised.
        EXPECT_FALSE(frm.Lists().firmaQ.ControlsDisabled());
    }
}

TEST_F(FirmalarTest, DatabaseButtonsOpenTheBuilderWithModeAndName)
{
    const int firma = AddFirma("001", "Merkez");
    AddDonem(firma, "2024", "ZD2024");
    ScopedPresenter scoped(presenter);
    TfirmalarFrm& frm = Open();
    QList<std::pair<int, QString>> opened;
    presenter.OnDialog("TfirmaDBFrm", [&](QDialog& d) {
        // Copies the properties while the dialog is alive, because OpenFirmaDB deletes it after
        // the run.
        opened.append({d.property("Mode").toInt(), d.property("DatabaseName").toString()});
        return int(QDialog::Accepted);
    });
    frm.cxButton1->click();
    frm.cxButton2->click();
    // Both buttons pass the same period name and differ only in the mode, in the order they were
    // clicked.
    EXPECT_EQ(opened, (QList<std::pair<int, QString>>{{int(stKur), "ZD2024"}, {int(stGuncelle), "ZD2024"}}));
}

TEST_F(FirmalarTest, ScreenshotOfTheCompaniesWindow)
{
    const int firma = AddFirma("001", "Merkez Firma");
    AddDonem(firma, "2024", "ZANDREL2024");
    AddDonem(firma, "2025", "ZANDREL2025");
    AddFirma("002", "Şube İzmir");
    ScopedPresenter scoped(presenter);
    TfirmalarFrm& frm = Open();
    QApplication::processEvents();
    // Company "001" is current after opening and has both periods, while "002" has none, so 2 also
    // shows that the list follows the company.
    EXPECT_EQ(frm.Lists().donemQ.RecordCount(), 2);
    EXPECT_FALSE(SaveScreenshot(frm, "viraziv-firmalar").isEmpty());
}

}  // namespace
