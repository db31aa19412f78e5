#include "exchange/datafile/createdatafile.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/lumakapp.h"
#include "handheld/core/scriptedmessagesink.h"
#include "testsupport/programfolderfixture.h"

#include <QDir>
#include <QFile>

using namespace zd;

namespace {

class LumakAppTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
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
    CreateDataFile(pathInProgramFolder(QStringLiteral("alt/Zandrel.lum")), QStringLiteral("TL"), DataFileContent::Tables);
    EXPECT_EQ(app.InitInstance(), 1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages.first().text.endsWith(QStringLiteral("Dosya bulunamadı")));
}

TEST_F(LumakAppTest, OpensTheDataFileAndSaysTheMenuIsNotThereYet)
{
    // The office program writes the route file as ZANDREL.LUM.
    CreateDataFile(pathInProgramFolder(QStringLiteral("ZANDREL.LUM")), QStringLiteral("TL"),
                   DataFileContent::TablesAndIndexes);
    EXPECT_EQ(app.InitInstance(), 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages.first().text,
              QStringLiteral("Veri dosyası açıldı. Ana menü bu sürümde henüz yok; program kapanıyor."));
    ASSERT_TRUE(LocalDatabase().IsOpen());
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select count(*) From AYARLAR"));
    EXPECT_EQ(query.GetInt(0, -1), 0);
}

TEST_F(LumakAppTest, UnreadableDataFileShowsTheEngineError)
{
    QFile file(pathInProgramFolder(QStringLiteral("Zandrel.lum")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'z'));
    file.close();
    EXPECT_EQ(app.InitInstance(), 1);
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("UNKNOWN_ERROR[26]: file is not a database")});
    EXPECT_FALSE(LocalDatabase().IsOpen());
}

} // namespace
