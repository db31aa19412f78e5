/*
 * Checks what DeliverGuarded does with exceptions that leave an event handler. Errors are expected
 * to be both logged and shown through the presenter, while handled events and errors already
 * marked as reported leave no trace. The log is the main window's when one exists and the
 * program's own otherwise.
 */
#include "mainwindowfixture.h"

#include "framework/core/logfile.h"
#include "framework/mainwindow/zdapplication.h"
#include "framework/messages/glyphs.h"
#include "platform/db/dberror.h"

namespace {

class ApplicationErrorTest : public MainWindowTest {};

TEST_F(ApplicationErrorTest, ErrorEscapingAnEventIsLoggedAndShown)
{
    struct Case {
        std::function<bool()> deliver;
        const char* message;
    };
    // Covers a standard exception, a database error and a thrown value that is no exception
    // object; the last has no text of its own, so a general message is expected.
    const Case cases[] = {
        {[]() -> bool { throw std::runtime_error("Dosya açılamadı: RAPOR/cari.fr3"); }, "Dosya açılamadı: RAPOR/cari.fr3"},
        {[]() -> bool { throw zd::DbError(QStringLiteral("no such table: TBLCARI")); }, "no such table: TBLCARI"},
        {[]() -> bool { throw 42; }, "Bilinmeyen bir hata oluştu"},
    };
    // The form is made first so that the entries go to its log.
    auto form = MakeForm();
    for (const Case& c : cases) {
        // An event whose handler threw counts as not handled.
        EXPECT_FALSE(zd::DeliverGuarded(c.deliver));
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Uygulama Hatası"));
        EXPECT_EQ(presenter.Last().glyph, zd::glyph::kApplicationError);
        EXPECT_EQ(presenter.Last().text, message);
        EXPECT_EQ(presenter.Last().buttons, QStringList{QStringLiteral("Kapat")});
        // Stops the test here if nothing was logged, since last() needs a list that is not empty.
        ASSERT_FALSE(form->Log().Entries().isEmpty());
        EXPECT_EQ(form->Log().Entries().last().title, QStringLiteral("Hata: "));
        EXPECT_EQ(form->Log().Entries().last().text, message);
    }
}

TEST_F(ApplicationErrorTest, HandledEventsAndReportedDatabaseErrorsShowNothing)
{
    auto form = MakeForm();
    EXPECT_TRUE(zd::DeliverGuarded([] { return true; }));
    EXPECT_FALSE(zd::DeliverGuarded([]() -> bool {
        zd::DbError error(QStringLiteral("UNIQUE constraint failed"));
        // Marks the error as already reported, so it must not be shown or logged again; the event
        // still counts as unhandled.
        error.SetReported();
        throw error;
    }));
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_TRUE(form->Log().Entries().isEmpty());
}

TEST_F(ApplicationErrorTest, WithoutMainWindowTheProgramLogTakesIt)
{
    // No form is made in this test, so the entry is expected in ProgramLog.
    EXPECT_FALSE(zd::DeliverGuarded([]() -> bool { throw std::runtime_error("erken hata"); }));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Uygulama Hatası"));
    EXPECT_EQ(zd::ProgramLog().Entries().last().text, QStringLiteral("erken hata"));
}

}  // namespace
