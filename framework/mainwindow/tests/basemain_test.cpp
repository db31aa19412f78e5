/*
 * Takes the main window base through its life: made, shown, hosting lists, running dialogs, asked
 * to close and destroyed. The tests register small form classes by name; ShowModule and
 * ShowModuleModal look these up, and the hooks hand the module number to the new window. Messages
 * and dialogs end at the scripted presenter, so an answer or a dialog handler has to be set before
 * the call that needs it. Options that a form should read are written before MakeForm, and what it
 * saved is read back from the file after close.
 */
#include "mainwindowfixture.h"

#include "framework/core/appoptions.h"
#include "framework/core/launcher.h"
#include "framework/core/logfile.h"
#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/mainwindow/registry.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/toolkittexts.h"
#include "framework/messages/xmlinifile.h"
#include "platform/text/inifile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest/QTest>
#include <typeindex>

namespace {

using zd::TCommonMainForm;

// Counts the list windows made by the two hand-written factories. TestDialog is not counted.
int g_created = 0;

// Runs before each test of the fixture, so a name may be registered again within one process. The
// lists use their own factories to be counted; the dialog uses the plain template.
void RegisterTestForms()
{
    zd::RegisterFormClass(QStringLiteral("TestListA"), [](QWidget* owner) -> QWidget* {
        ++g_created;
        return new TestListA(owner);
    });
    zd::RegisterFormClass(QStringLiteral("TestListB"), [](QWidget* owner) -> QWidget* {
        ++g_created;
        return new TestListB(owner);
    });
    zd::RegisterFormClass<TestDialog>(QStringLiteral("TestDialog"));
}

class BaseMainFormTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        RegisterTestForms();
        g_created = 0;
        // The hooks are global to the process, so they are emptied before the two needed here are
        // set.
        zd::MainHooks() = {};
        // Fills the number only while it is still -1, so a list that already has a module keeps
        // it. TestListB derives from TestListA and is reached by the same cast; other widgets are
        // left alone.
        zd::MainHooks().giveListModule = [](QWidget& form, int modul) {
            if (auto* list = qobject_cast<TestListA*>(&form); list && list->modul == -1)
                list->modul = modul;
        };
        // Unlike the list hook this one overwrites whatever number the dialog has.
        zd::MainHooks().giveModule = [](QWidget& form, int modul) {
            if (auto* dialog = qobject_cast<TestDialog*>(&form))
                dialog->modul = modul;
        };
    }
    void TearDown() override
    {
        // Some tests install hooks that capture their local variables by reference. Left in place,
        // these would point at dead variables in the next test.
        zd::MainHooks() = {};
        MainWindowTest::TearDown();
    }
};

TEST_F(BaseMainFormTest, FillsTheFrameworkServicesAndClearsThemWhenDestroyed)
{
    auto form = MakeForm();
    // Addresses are compared, not contents: the services point into the form itself. That is why
    // they have to be null once the form is gone.
    EXPECT_EQ(zd::App().options, &form->Options());
    EXPECT_EQ(zd::App().activeUser, &form->ActiveUser());
    EXPECT_EQ(zd::App().log, &form->Log());
    EXPECT_EQ(&zd::ProgramLog(), &form->Log());
    ASSERT_TRUE(zd::App().isLogEnabled);
    EXPECT_TRUE(zd::App().isLogEnabled());
    EXPECT_EQ(zd::MainForm(), form.get());
    EXPECT_EQ(form->Options().Value(), zd::OptionsFileName());
    EXPECT_EQ(form->DLLName(), QStringLiteral("Zandrel.DLL"));
    EXPECT_EQ(form->ReportsDir(), QDir(programFolder()).filePath(QStringLiteral("RAPOR")));
    EXPECT_EQ(form->GetRegistryRoot(), QStringLiteral("Software\\Zandrel"));
    EXPECT_EQ(form->formPanel()->objectName(), QStringLiteral("formPanel"));

    form.reset();
    EXPECT_EQ(zd::App().options, nullptr);
    EXPECT_EQ(zd::App().activeUser, nullptr);
    EXPECT_EQ(zd::App().log, nullptr);
    EXPECT_EQ(zd::MainForm(), nullptr);
    // Texts can still be asked for without a main window and then come in Turkish.
    EXPECT_EQ(zd::LanguageText(QStringLiteral("EVET")), QStringLiteral("Evet"));
}

TEST_F(BaseMainFormTest, ReadsTheReportFolderAsStored)
{
    WriteOption(QStringLiteral("GENEL"), QStringLiteral("RAPORDIZINI"), QStringLiteral("D:\\ZANDREL\\RAPOR"));
    auto form = MakeForm();
    // The backslashes of the stored path become slashes, and a path with a drive is not put below
    // the program folder.
    EXPECT_EQ(form->ReportsDir(), QStringLiteral("D:/ZANDREL/RAPOR"));
}

TEST_F(BaseMainFormTest, TableBuilderFollowsTheServerTypeOfTheOptions)
{
    struct Case {
        zd::sserverType type;
        std::type_index expected;
    };
    // ssNone shares the SQL Server builder, so a program without a chosen server still gets a
    // usable one.
    const Case cases[] = {
        {zd::ssNone, typeid(zd::TMSSQLTable)},         {zd::ssMSSQL, typeid(zd::TMSSQLTable)},
        {zd::ssMYSQL, typeid(zd::TMYSQLTable)},        {zd::ssSQLite, typeid(zd::TSQLiteTable)},
        {zd::ssFirebird, typeid(zd::TFireBirdTable)}, {zd::ssPostgre, typeid(zd::TPostgreTable)},
    };
    auto form = MakeForm();
    for (const Case& c : cases) {
        // The type is changed on the live options and the same form is asked again, so the choice
        // has to be made at each call and not once at creation.
        form->Options().SetServerType(c.type);
        const std::unique_ptr<zd::TBaseTable> builder = form->CreateTableBuilder();
        ASSERT_TRUE(builder);
        // typeid on a reference to a polymorphic base gives the class really made. On the pointer
        // it would give only the declared type.
        const zd::TBaseTable& made = *builder;
        EXPECT_EQ(std::type_index(typeid(made)), c.expected) << c.type;
    }
}

TEST_F(BaseMainFormTest, ShowModuleKeepsTheSameListAndFreesTheHostedOneForAnother)
{
    auto form = MakeForm();
    form->ShowModule(7, QStringLiteral("TestListA"));
    // A QPointer turns null when its widget is destroyed, which makes the freeing visible below.
    QPointer<QWidget> first = form->CurrentForm();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parentWidget(), form->formPanel());
    EXPECT_FALSE(first->isWindow());
    EXPECT_EQ(qobject_cast<TestListA*>(first.data())->modul, 7);

    form->ShowModule(7, QStringLiteral("TestListA"));
    EXPECT_EQ(form->CurrentForm(), first.data());
    // Asking for the same class again made no second window.
    EXPECT_EQ(g_created, 1);

    QPointer<QWidget> freedBeforeHosting;
    // Notes which window the form calls current while the old list is being destroyed. Were the
    // new list already hosted then, the pointer would hold it and stay set; in the right order it
    // ends up null, like first.
    QObject::connect(first.data(), &QObject::destroyed, [&] { freedBeforeHosting = form->CurrentForm(); });
    form->ShowModule(8, QStringLiteral("TestListB"));
    // No events are processed in between, so the old list has to be deleted at once and not left
    // to the event loop.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(freedBeforeHosting.data(), first.data()) << "the old list goes before the new one is hosted";
    ASSERT_TRUE(qobject_cast<TestListB*>(form->CurrentForm()));
    EXPECT_EQ(g_created, 2);
}

TEST_F(BaseMainFormTest, HostedWindowFillsThePanel)
{
    auto form = MakeForm();
    form->resize(900, 700);
    form->show();
    form->ShowModule(-1, QStringLiteral("TestListA"));
    // The size changes after hosting, so the hosted window has to follow the panel and not just
    // copy its size once. The events are processed before measuring to let the layout pass it on.
    form->resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(form->CurrentForm()->geometry(), form->formPanel()->rect());
}

TEST_F(BaseMainFormTest, MissingViewRightShowsTheErrorLogsItAndOpensNothing)
{
    struct Case {
        bool modal;
        QString text;
    };
    // The two ways to open a window word the refusal with different line ends, and each is
    // compared exactly.
    const Case cases[] = {
        {false, QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz\r\r\r\nLütfen Sistem Yöneticinize Başvurun\r\n")},
        {true, QStringLiteral("Bu Modülü Görmeye Yetkili Değilsiniz\r\nLütfen Sistem Yöneticinize Başvurun")},
    };
    for (const Case& c : cases) {
        // A new form in each round starts with its own right list and log, so neither can carry
        // over from the round before.
        auto form = MakeForm();
        // The entry grants everything but viewing, which shows that the other rights do not make
        // up for it.
        form->ActiveUser().RightList().AddRight(12, zd::RightAll & ~zd::RightView);
        const int shownBefore = int(presenter.Shown().size());
        if (c.modal)
            form->ShowModuleModal(12, QStringLiteral("TestDialog"), true);
        else
            form->ShowModule(12, QStringLiteral("TestListA"));
        ASSERT_EQ(presenter.Shown().size(), shownBefore + 1);
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
        EXPECT_EQ(presenter.Last().text, c.text);
        EXPECT_EQ(presenter.Last().glyph, zd::glyph::kError);
        ASSERT_FALSE(form->Log().Entries().isEmpty());
        EXPECT_EQ(form->Log().Entries().last().text, c.text);
        EXPECT_EQ(form->CurrentForm(), nullptr);
        // The right is checked before the class is looked up and made, so the refused list never
        // existed, not even for a moment.
        EXPECT_EQ(g_created, 0);
        EXPECT_TRUE(presenter.DialogsRun().isEmpty());
    }
}

TEST_F(BaseMainFormTest, ModuleWithoutAnyRightPairStaysOpenable)
{
    auto form = MakeForm();
    // Module 33 has no entry in the right list. Only an entry that lacks the view right blocks a
    // module; a missing entry lets it open.
    form->ShowModule(33, QStringLiteral("TestListA"));
    EXPECT_NE(form->CurrentForm(), nullptr);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(BaseMainFormTest, ShowModuleModalRunsTheDialogAndFreesIt)
{
    struct Case {
        bool passModule;
        int expectedModule;
    };
    const Case cases[] = {{true, 9}, {false, -1}};
    for (const Case& c : cases) {
        auto form = MakeForm();
        QPointer<TestDialog> shown;
        // -2 is neither of the expected values, so the test cannot pass if the handler did not
        // run.
        int seenModule = -2;
        // The handler takes the place of the user: it runs while the dialog exists, and its return
        // value becomes the dialog's result. The module number has to be in place by then.
        presenter.OnDialog(QStringLiteral("TestDialog"), [&](QDialog& dialog) {
            shown = qobject_cast<TestDialog*>(&dialog);
            seenModule = shown->modul;
            EXPECT_EQ(dialog.parentWidget(), form.get());
            return int(QDialog::Accepted);
        });
        form->ShowModuleModal(9, QStringLiteral("TestDialog"), c.passModule);
        EXPECT_EQ(seenModule, c.expectedModule);
        // With passModule false the dialog was opened with its initial -1; in both cases it is
        // gone when the call returns.
        EXPECT_TRUE(shown.isNull()) << "the dialog is freed after it ran";
    }
}

TEST_F(BaseMainFormTest, ModalDialogThatFailsIsFreedToo)
{
    auto form = MakeForm();
    QPointer<QDialog> shown;
    presenter.OnDialog(QStringLiteral("TestDialog"), [&](QDialog& dialog) -> int {
        shown = &dialog;
        throw std::runtime_error("kayıt okunamadı");
    });
    // The exception has to travel through ShowModuleModal to the caller, and the dialog has to be
    // freed on that way as well.
    EXPECT_THROW(form->ShowModuleModal(-1, QStringLiteral("TestDialog"), false), std::runtime_error);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(BaseMainFormTest, UnknownFormClassIsAnError)
{
    auto form = MakeForm();
    // An unknown name throws instead of being passed over, and the panel stays empty.
    EXPECT_THROW(form->ShowModule(-1, QStringLiteral("TYokForm")), zd::EFormClassNotFound);
    EXPECT_EQ(form->CurrentForm(), nullptr);
}

TEST_F(BaseMainFormTest, ConfirmExitDecidesWhetherTheProgramEndsAndTheOptionsAreSaved)
{
    struct Case {
        int answer;  // 0 "Evet", 1 "Hayır"
        bool closes;
    };
    const Case cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        QFile::remove(zd::OptionsFileName());
        auto form = MakeForm();
        form->show();
        form->Options().SetSkinName(QStringLiteral("Kahve"));
        presenter.QueueAnswer(c.answer);
        // close() returns whether the close was accepted: answer 1, "Hayır", keeps the window
        // visible and the file unwritten, while answer 0 hides it and saves "Kahve".
        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(form->isVisible(), !c.closes);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Program Sonlanacaktır"));
        EXPECT_EQ(presenter.Last().text, QStringLiteral("\nÇalışmanız sona erecek.\r\n\r\nEmin misiniz?"));
        EXPECT_EQ(presenter.Last().buttons, (QStringList{QStringLiteral("Evet"), QStringLiteral("Hayır")}));
        const zd::IniFile file(zd::OptionsFileName());
        EXPECT_EQ(file.ReadString(QStringLiteral("GENEL"), QStringLiteral("SKIN"), QStringLiteral("<none>")),
                  c.closes ? QStringLiteral("Kahve") : QStringLiteral("<none>"));
    }
}

TEST_F(BaseMainFormTest, OptionsAreSavedOnceAndNotWhenTheWindowIsFreedWithoutClosing)
{
    {
        // The inner scope ends this form before the next one is made, as both fill the same
        // framework services. Destruction alone must not save.
        auto form = MakeForm();
        form->Options().SetSkinName(QStringLiteral("Kahve"));
    }
    EXPECT_FALSE(QFile::exists(zd::OptionsFileName()));

    auto form = MakeForm();
    form->show();
    form->Options().SetSkinName(QStringLiteral("Kahve"));
    presenter.QueueAnswer(0);
    ASSERT_TRUE(form->close());
    const qsizetype asked = presenter.Shown().size();
    // Changed after the confirmed close and therefore not to reach the file. The second close
    // neither asks nor writes again, so "Kahve" remains.
    form->Options().SetSkinName(QStringLiteral("Sisli"));
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_EQ(presenter.Shown().size(), asked);
    EXPECT_EQ(zd::IniFile(zd::OptionsFileName()).ReadString(QStringLiteral("GENEL"), QStringLiteral("SKIN"), {}),
              QStringLiteral("Kahve"));
}

// A language file with the main window's captions and one toolkit text.
void WriteLanguageFile(const QString& path)
{
    // QFile does not create missing folders, so LANG has to exist before the file is opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The header declares ISO-8859-9, but the content is plain ASCII, so the bytes are right
    // without conversion.
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-9\"?>\n"
               "<Zandrel><STRINGS><cxSFilterBoolOperatorAnd Text=\"AND\"/><EVET Text=\"Tamam\"/></STRINGS>"
               "<FORMS><MainForm CAPTION=\"Ana Pencere\"/></FORMS></Zandrel>\n");
}

TEST_F(BaseMainFormTest, ShowAppliesTheLanguageFileAndCloseWritesCaptionsWhenAsked)
{
    // Toolkit texts belong to the process and not to the form. The built-in ones are installed
    // here for a known start and again at the end, so that "AND" does not reach later tests.
    zd::InstallToolkitTexts();
    const QString languageFile = QDir(programFolder()).filePath(QStringLiteral("LANG/ingilizce.lng"));
    WriteLanguageFile(languageFile);
    WriteOption(QStringLiteral("GENEL"), QStringLiteral("DIL"), QStringLiteral("ingilizce.lng"));
    WriteOption(QStringLiteral("GENEL"), QStringLiteral("FORMSAKLA"), QStringLiteral("1"));

    auto form = MakeForm();
    EXPECT_EQ(form->LangStrings().FileName(), languageFile);
    // The strings are loaded as soon as the form is made, while captions and toolkit texts change
    // only when it is shown: the filter text is still "VE" here and becomes "AND" after show().
    EXPECT_EQ(zd::LanguageText(QStringLiteral("EVET")), QStringLiteral("Tamam"));
    EXPECT_EQ(zd::ToolkitText(QStringLiteral("cxSFilterBoolOperatorAnd")), QStringLiteral("VE"));
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Ana Pencere"));
    EXPECT_EQ(zd::ToolkitText(QStringLiteral("cxSFilterBoolOperatorAnd")), QStringLiteral("AND"));

    // A caption changed at run time. FORMSAKLA is 1, so the confirmed close has to write it to the
    // language file.
    form->setWindowTitle(QStringLiteral("Zandrel Ana Pencere"));
    presenter.QueueAnswer(0);
    ASSERT_TRUE(form->close());
    zd::TXMLForms reread(languageFile);
    // Captions are found by object name, so a plain widget called MainForm is enough to read the
    // written one back.
    QWidget probe;
    probe.setObjectName(QStringLiteral("MainForm"));
    reread.LoadForm(probe);
    EXPECT_EQ(probe.windowTitle(), QStringLiteral("Zandrel Ana Pencere"));
    zd::InstallToolkitTexts();
}

TEST_F(BaseMainFormTest, LanguageFileNameCannotLeaveTheLanguageFolder)
{
    WriteOption(QStringLiteral("GENEL"), QStringLiteral("DIL"), QStringLiteral("../../etc/passwd"));
    auto form = MakeForm();
    // Only the folder is compared: whatever file name is left of the setting, it has to lie
    // directly in LANG.
    EXPECT_EQ(QFileInfo(form->LangStrings().FileName()).path(), QDir(programFolder()).filePath(QStringLiteral("LANG")));
}

TEST_F(BaseMainFormTest, WithoutFormTextsOptionCloseLeavesTheLanguageFileAlone)
{
    const QString languageFile = QDir(programFolder()).filePath(QStringLiteral("LANG/ingilizce.lng"));
    WriteLanguageFile(languageFile);
    WriteOption(QStringLiteral("GENEL"), QStringLiteral("DIL"), QStringLiteral("ingilizce.lng"));
    // Read before the form is made, so a write at any point of its life would show. FORMSAKLA is
    // not set here, and the confirmed close may leave neither a .bak file nor a newer time.
    const QDateTime written = QFileInfo(languageFile).lastModified();
    auto form = MakeForm();
    form->show();
    presenter.QueueAnswer(0);
    ASSERT_TRUE(form->close());
    EXPECT_FALSE(QFile::exists(languageFile + QStringLiteral(".bak")));
    EXPECT_EQ(QFileInfo(languageFile).lastModified(), written);
}

TEST_F(BaseMainFormTest, AuditLogViewersNeedTheViewRightOfTheRightsModule)
{
    struct Case {
        int rightModul;
        int mask;
        bool shown;
    };
    // -1 asks for no right at all, so the empty mask of module 45 does not matter in the first
    // case. With 45 the view right is needed, and the edit right alone is not enough.
    const Case cases[] = {{-1, 0, true}, {45, zd::RightView, true}, {45, zd::RightEdit, false}};
    for (const Case& c : cases) {
        auto form = MakeForm();
        form->ActiveUser().RightList().AddRight(45, c.mask);
        QList<int> modules;
        QList<int> records;
        zd::MainHooks().showModuleLog = [&](int modul) { modules << modul; };
        // Module and record number go into one list, so {3, 120} checks both and their order.
        zd::MainHooks().showRecordLog = [&](int modul, int recordNo) { records << modul << recordNo; };
        form->ShowModuleLog(c.rightModul, 3);
        form->ShowRecordLog(c.rightModul, 3, 120);
        // The viewer gets module 3, whose log is wanted, and not 45, which serves only for the
        // right.
        EXPECT_EQ(modules, c.shown ? QList<int>{3} : QList<int>{});
        EXPECT_EQ(records, c.shown ? (QList<int>{3, 120}) : QList<int>{});
    }
}

TEST_F(BaseMainFormTest, DisableActionHidesTheCommandAndDropsItsHandler)
{
    auto form = MakeForm();
    QAction action(QStringLiteral("Finansman Ek Alanlar"));
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&] { ++runs; });
    form->DisableAction(&action);
    EXPECT_FALSE(action.isEnabled());
    EXPECT_FALSE(action.isVisible());
    // A disabled action ignores trigger(). Enabling it again is what proves that the handler
    // itself was disconnected.
    action.setEnabled(true);
    action.trigger();
    EXPECT_EQ(runs, 0);
}

// Notes the addresses and reports success without opening anything.
class RecordingLauncher : public zd::Launcher {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

TEST_F(BaseMainFormTest, HelpOpensTheHelpFileAtTheContextOnlyWhenOneIsSet)
{
    RecordingLauncher launcher;
    zd::SetLauncher(&launcher);
    auto form = MakeForm();
    form->ShowHelpContext(12);
    EXPECT_TRUE(launcher.opened.isEmpty());
    form->SetHelpFileName(QStringLiteral("yardim.htm"));
    form->ShowHelpContext(12);
    // The launcher is a local object, so it is taken out before it dies, and before the ASSERT,
    // which could leave the test early.
    zd::SetLauncher(nullptr);
    ASSERT_EQ(launcher.opened.size(), 1);
    // The relative name is looked up in the program folder, and context 12 becomes the fragment
    // "#12".
    EXPECT_EQ(launcher.opened.first().toLocalFile(), QDir(programFolder()).filePath(QStringLiteral("yardim.htm")));
    EXPECT_EQ(launcher.opened.first().fragment(), QStringLiteral("12"));
}

// The root "Software\Zandrel" is cut off and the rest is joined with slashes, so
// "Software\Zandrel\Ferunmak\BARS" gives "Ferunmak/BARS". A leading backslash makes no difference,
// and the root alone gives an empty group.
TEST(RegistryTest, KeysBecomeGroupsOfTheOrganisation)
{
    struct Case {
        const char* key;
        const char* group;
    };
    const Case cases[] = {
        {"Software\\Zandrel", ""},
        {"Software\\Zandrel\\BARS", "BARS"},
        {"Software\\Zandrel\\Ferunmak\\BARS", "Ferunmak/BARS"},
        {"\\Software\\Zandrel\\Ferunmak\\Grids\\TcariListFrm", "Ferunmak/Grids/TcariListFrm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zd::RegistryGroup(QString::fromLatin1(c.key)), QString::fromLatin1(c.group)) << c.key;
}

}  // namespace

namespace {

// The administration program's main window stands on the shared part alone.
class AdminMainForm : public zd::TCommonMainForm {
public:
    // The shared base is given its options file here; logging is not overridden, so the test below
    // sees the base's answer, off.
    QString GetOptionsFileName() override { return zd::OptionsFileName(); }
};

TEST_F(BaseMainFormTest, AdministrationWindowHasNoSkinGalleryAndOpensWindowsAlike)
{
    // Made directly, as MakeForm would give the office program's form with its gallery and data
    // module.
    auto form = zd::MakeMainForm<AdminMainForm>();
    EXPECT_EQ(form->findChild<zd::TRibbonGallery*>(), nullptr);
    EXPECT_FALSE(form->IsLogEnabled());
    form->ShowModule(-1, QStringLiteral("TestListA"));
    EXPECT_NE(qobject_cast<TestListA*>(form->CurrentForm()), nullptr);
}

}  // namespace
