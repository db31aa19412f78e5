/*
 * Gives the main window tests a common ground: a main database with two companies and one user, a
 * fixed clock, scripted dialogs and window classes that note the command tags they get. Login
 * scripts the dialog, makes the window and then runs the program login, in that order; Show adds
 * the showing. The presenter, the clock and the hooks are shared by the whole process, so TearDown
 * releases them before the base fixture cleans up.
 */
#pragma once

#include "framework/core/passwordhash.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "framework/login/zdlogin.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/zdmain/main.h"
#include "framework/zdmain/programstart.h"
#include "platform/text/clock.h"
#include "platform/text/inifile.h"
#include "platform/ui/ribbon.h"
#include "testsupport/scriptedpresenter.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <ostream>

// GoogleTest finds this by the type of its argument. QString is in the global namespace, so the
// function has to be there too and not in zd.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

using namespace zd;

// An office main window whose commands are recorded instead of run.
class RecordingZdForm : public TzdMainForm {
public:
    // Notes the tag before handing the command on, so a tag is listed even when the command then
    // does nothing.
    void ExecuteCommand(int tag) override
    {
        ran << tag;
        TzdMainForm::ExecuteCommand(tag);
    }
    QList<int> ran;
};

// The same recording for windows of the TMainForm kind: tags are kept in the order they arrive,
// and the commands still run.
class RecordingMainForm : public TMainForm {
public:
    void ExecuteCommand(int tag) override
    {
        ran << tag;
        TMainForm::ExecuteCommand(tag);
    }
    QList<int> ran;
};

class MainWindowTest : public MainDatabaseTest {
protected:
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        firma = AddFirma("001", "Birinci Firma");
        AddDonem(firma, "2024", "ZD2024");
        AddDonem(AddFirma("002", "İkinci Firma"), "2030", "IKI2030");
        user = AddUser("ayşe", HashPassword("Parola1", 1000), "Ayşe Yılmaz");
        AddRight(user, 1, 15);
        WriteOption("SERVER", "DONEM", "2024");
        WriteOption("SERVER", "LASTUSERNAME", "ayşe");
        App().applicationTitle = QStringLiteral("BRUMELKA");
        scoped = std::make_unique<ScopedPresenter>(presenter);
        // Holds the time at 6 May 2024, 09:00, so texts that depend on the date come out the same
        // on any day.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    }

    void TearDown() override
    {
        Clock::SetFixed(QDateTime());
        MainHooks().attachSharedReport = nullptr;
        MainHooks().detachSharedReport = nullptr;
        MainHooks().refreshHostedList = nullptr;
        scoped.reset();
        MainDatabaseTest::TearDown();
    }

    void WriteOption(const char* section, const char* key, const QString& value)
    {
        IniFile(OptionsFileName()).WriteString(section, key, value);
    }

    // Stores the row for the fixture's user. The commands are listed in the order of sira, and a
    // negative cmdId makes a user command.
    void AddFavorite(int cmdId, const QString& komut, const QString& path, int sira)
    {
        mainConn.Execute("INSERT INTO TBLFAVORIMENU(USERID, CMDID, KOMUT, PRGPATH, SIRANO) VALUES(:U, :C, :K, :P, :S)",
                         {{"U", user}, {"C", cmdId}, {"K", komut}, {"P", path}, {"S", sira}});
    }

    // The login answered with the password (and the company of that index), then the window made.
    template <class Form>
    std::unique_ptr<Form> Login(int company = 0)
    {
        // The company is captured by value, because the script stays registered after this method
        // has returned.
        presenter.OnDialog("zdLoginForm", [company](QDialog& d) {
            auto& login = static_cast<TzdLoginForm&>(d);
            // Picks a company only if another is selected, and sends activated by hand, as
            // setCurrentIndex does not. Choosing the same one again would replace the remembered
            // period by the company's first.
            if (company != login.firmaAdiCB->currentIndex()) {
                login.firmaAdiCB->setCurrentIndex(company);
                emit login.firmaAdiCB->activated(company);
            }
            login.pass->setText("Parola1");
            login.cmdOK->trigger();
            return login.result();
        });
        SetUpProgramLoad();
        std::unique_ptr<Form> form = MakeMainForm<Form>();
        // A login that fails gives null, and the window made just before is destroyed with its
        // pointer.
        if (!RunProgramLogin())
            return nullptr;
        return form;
    }

    template <class Form>
    std::unique_ptr<Form> Show(int company = 0)
    {
        std::unique_ptr<Form> form = Login<Form>(company);
        if (form)
            form->show();
        return form;
    }

    // "tab / group: caption, caption" for each shown group of the ribbon.
    static QStringList RibbonText(TRibbon& ribbon)
    {
        // Gives the ribbon as plain lines a test can compare. Groups without content are left out,
        // and so are hidden actions within a group, while disabled ones are still listed.
        QStringList lines;
        for (TRibbonTab* tab : ribbon.VisibleTabs())
            for (TRibbonGroup* group : tab->Groups()) {
                if (!group->HasContent())
                    continue;
                QStringList captions;
                for (QAction* action : group->Actions())
                    if (action->isVisible())
                        captions << action->text();
                lines << tab->Caption() + " / " + group->Caption() + ": " + captions.join(", ");
            }
        return lines;
    }

    ScriptedPresenter presenter;
    // Declared after the presenter it refers to, so it is destroyed first even if TearDown did not
    // release it.
    std::unique_ptr<ScopedPresenter> scoped;
    int firma = 0, user = 0;
};
