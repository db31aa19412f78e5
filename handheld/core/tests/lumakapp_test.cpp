/*
 * Runs InitInstance of the application object on a program folder that each test prepares, and
 * checks its return value, the messages and dialogs shown and the state of the connection. It
 * returns 0 when the main menu ran and closed, and 1 when the data file was missing or unreadable.
 * The scripted sink answers in place of a user; one test takes it out to run the real modal loop.
 */
#include "exchange/datafile/createdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/lumakapp.h"
#include "handheld/core/scriptedmessagesink.h"
#include "testsupport/programfolderfixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>

using namespace zd;

namespace {

class LumakAppTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // A successful start leaves the shared connection open. It is closed before the base class
        // cleans up, so no open file passes to the next test.
        LocalDatabase().Close();
        ProgramFolderTest::TearDown();
    }
    CScriptedMessageSink sink;
    CLumakApp app;
};

TEST_F(LumakAppTest, MissingDataFileIsTheOneMessage)
{
    EXPECT_EQ(app.InitInstance(), 1);
    EXPECT_EQ(sink.Texts(), QStringList{programFolder() + QStringLiteral("/Zandrel.lum Dosya bulunamadı")});
    EXPECT_EQ(sink.messages.first().buttons, CMessageButtons::Ok);
    EXPECT_TRUE(sink.dialogs.isEmpty());
    EXPECT_FALSE(LocalDatabase().IsOpen());
    EXPECT_FALSE(QFile::exists(pathInProgramFolder(QStringLiteral("Zandrel.lum")))); // nothing is created
}

TEST_F(LumakAppTest, DataFileElsewhereIsNotLookedFor)
{
    QDir(programFolder()).mkdir(QStringLiteral("Zandrel.lum")); // a folder of that name is no file
    QDir(programFolder()).mkdir(QStringLiteral("alt"));
    // A good data file lies one folder down, and the start must fail in spite of it.
    CreateDataFile(pathInProgramFolder(QStringLiteral("alt/Zandrel.lum")), QStringLiteral("TL"), DataFileContent::Tables);
    EXPECT_EQ(app.InitInstance(), 1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages.first().text.endsWith(QStringLiteral("Dosya bulunamadı")));
}

TEST_F(LumakAppTest, OpensTheDataFileAndRunsTheMainMenu)
{
    // The office program writes the route file as ZANDREL.LUM.
    CreateDataFile(pathInProgramFolder(QStringLiteral("ZANDREL.LUM")), QStringLiteral("TL"),
                   DataFileContent::TablesAndIndexes);
    EXPECT_EQ(app.InitInstance(), 0);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("102")});
    ASSERT_TRUE(LocalDatabase().IsOpen());
    // A result of -1 would mean that no value was read; 0 is the real count of an empty table in
    // the opened file.
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select count(*) From AYARLAR"));
    EXPECT_EQ(query.GetInt(0, -1), 0);
}

TEST_F(LumakAppTest, ShowsTheMenuModallyAndEndsWithZeroWhenItCloses)
{
    CreateDataFile(pathInProgramFolder(QStringLiteral("Zandrel.lum")), QStringLiteral("TL"),
                   DataFileContent::TablesAndIndexes);
    SetMessageSink(nullptr); // the real modal loop
    QString shown;
    // InitInstance does not return while the menu is open, so a timer closes it from inside the
    // modal loop. Until a modal window is visible the function starts itself again every 10 ms.
    std::function<void()> closeMenu = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            QTimer::singleShot(10, closeMenu);
            return;
        }
        shown = modal->windowTitle();
        qobject_cast<QDialog*>(modal)->reject();
    };
    QTimer::singleShot(0, closeMenu);
    const int code = app.InitInstance();
    // The sink is put back before the checks, so that it is in place again if one of them fails.
    SetMessageSink(&sink);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shown, QStringLiteral("Zandrel Ferunmak"));
}

TEST_F(LumakAppTest, UnreadableDataFileShowsTheEngineError)
{
    QFile file(pathInProgramFolder(QStringLiteral("Zandrel.lum")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'z'));
    file.close();
    EXPECT_EQ(app.InitInstance(), 1);
    // The file is found this time, so the one message is the engine's text and not the one about a
    // missing file.
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("UNKNOWN_ERROR[26]: file is not a database")});
    EXPECT_FALSE(LocalDatabase().IsOpen());
}

} // namespace
