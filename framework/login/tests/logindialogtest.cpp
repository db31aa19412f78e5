/*
 * Drives the login dialog as a user would, by filling both boxes and triggering OK, and checks who
 * is admitted and which message the others get. AdminLogin runs its own dialog, so the presenter
 * is given a handler under the name loginForm that types into it; the preset pair is tried on a
 * dialog the test owns.
 */
#include "framework/login/login.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "framework/messages/zdcomp.h"
#include "testsupport/scriptedpresenter.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

using namespace zd;

namespace {

struct Typed {
    QString name;
    QString password;
    bool admitted;
};

// Types each pair into the dialog and presses OK; the dialog answers the last one.
int TypeAll(TloginForm& login, ScriptedPresenter& presenter, const QList<Typed>& typed)
{
    for (const Typed& t : typed) {
        SCOPED_TRACE((t.name + " / " + t.password).toStdString());
        const qsizetype shown = presenter.Shown().size();
        // Clears the result of the pair before, so that an earlier acceptance cannot pass for this
        // one.
        login.setResult(0);
        login.uName->setCurrentText(t.name);
        login.pass->setText(t.password);
        login.cmdOK->trigger();
        EXPECT_EQ(login.result() == QDialog::Accepted, t.admitted);
        if (!t.admitted) {
            EXPECT_EQ(presenter.Shown().size(), shown + 1);
            // With no new message, Last() would be an older one or none, so the text check is
            // skipped.
            if (presenter.Shown().size() == shown)
                continue;
            EXPECT_EQ(presenter.Last().text, QStringLiteral("Yanlış Kullanıcı Adı / Şifresi"));
        }
    }
    return login.result();
}

using LoginDialogTest = MainDatabaseTest;

// The options hold no administrator password here, so even the default name is refused.
TEST_F(LoginDialogTest, AdminLoginAdmitsNobodyWithoutAnAdministrator)
{
    ScriptedPresenter presenter;
    ScopedPresenter scoped(presenter);
    presenter.OnDialog("loginForm", [&](QDialog& d) {
        auto& login = static_cast<TloginForm&>(d);
        EXPECT_EQ(login.windowTitle(), QStringLiteral("Yönetici Bilgilerini Girin"));
        EXPECT_EQ(login.myPanel->Header(), QStringLiteral("Yönetici Adı ve Şifresi"));
        return TypeAll(login, presenter, {{"admin", "admin", false}, {"sa", "sa", false}});
    });
    EXPECT_FALSE(AdminLogin());
}

TEST_F(LoginDialogTest, AdminLoginNameIgnoresCasePasswordDoesNot)
{
    options->ReaderWriter()->WriteString("GUVENLIK", "KULLANICIADI", "Yönetici");
    options->ReaderWriter()->WritePassword("GUVENLIK", "KULLANICISIFRESI", "Çok Gizli");
    ScriptedPresenter presenter;
    ScopedPresenter scoped(presenter);
    presenter.OnDialog("loginForm", [&](QDialog& d) {
        // The admitted pair stands last because TypeAll returns the state after the last pair, and
        // that is the answer AdminLogin gets.
        return TypeAll(static_cast<TloginForm&>(d), presenter,
                       {{"Yönetici", "çok gizli", false}, {"Yönetici", "ÇOK GİZLİ", false}, {"YÖNETİCİ", "Çok Gizli", true}});
    });
    EXPECT_TRUE(AdminLogin());
}

TEST_F(LoginDialogTest, PresetPairOfKindThree)
{
    ScriptedPresenter presenter;
    ScopedPresenter scoped(presenter);
    TloginForm login;
    login.SetLoginKind(lkPreset);
    login.SetPreset("Depo", "1234");
    // One wrong part is enough to be refused: first the password, then the name.
    EXPECT_EQ(TypeAll(login, presenter, {{"depo", "12345", false}, {"başka", "1234", false}, {"DEPO", "1234", true}}),
              int(QDialog::Accepted));
}

}  // namespace
