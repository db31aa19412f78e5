/*
 * Tests how attachments are stored in a database of their own, saved to disk, shown and released
 * together with their card, on SQLite through the RecordsTest fixture. The helpers share one
 * query, belgeQ: Attach and Attachments both reopen it for a module and card number, so it stands
 * on that record's rows afterwards. Files to be shown go to a recording launcher instead of a real
 * viewer. Messages land in the fixture's presenter, which the tests read to see whether an error
 * box came up.
 */
#include "framework/core/launcher.h"
#include "framework/core/tools.h"
#include "framework/records/attachments.h"
#include "framework/records/numbering.h"
#include "framework/records/usertable.h"
#include "platform/db/query.h"
#include "recordsfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zd;

namespace {

// Remembers the file name and reports success, so no program starts and a test can compare opened
// with the path that ShowAttachment returned.
class RecordingLauncher : public Launcher {
public:
    bool openFile(const QString& fileName) override
    {
        opened << fileName;
        return true;
    }
    QStringList opened;
};

QByteArray SomeBytes()
{
    QByteArray bytes;
    // The values run 0, 7, 14 and on, modulo 256. As 7 and 256 share no factor, each byte value
    // occurs, zero included, so storage that stops at a zero byte or converts the content as text
    // fails the comparison.
    for (int i = 0; i < 3000; ++i) bytes.append(char(i * 7 % 256));
    return bytes;
}

}  // namespace

class AttachmentsTest : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        SetLauncher(&launcher);
        belgeTable = UserBelgeTableName(TSQLiteTable(), "DONEM2024");
        belgeQ.SetConnection(&dm->conn());
    }
    void TearDown() override
    {
        // SetLauncher was given the address of a member of this fixture, which ends with the test,
        // so the pointer is taken back here. belgeQ closes before the base class takes down what
        // it set up.
        SetLauncher(nullptr);
        belgeQ.Close();
        RecordsTest::TearDown();
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and does not compile
        // in a function returning QString. The destructor of f flushes and closes the file on
        // return, so the caller gets a complete one.
        const QString path = pathInProgramFolder(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void Attach(int module, int kartNo, const QString& file)
    {
        // Only the file is handed over here. The module and card number of the new row come from
        // the way OpenAttachments opened the query. A failing ASSERT_TRUE leaves this helper but
        // not the calling test.
        OpenAttachments(*dm, builder, belgeTable, module, kartNo, belgeQ);
        belgeQ.Append();
        ASSERT_TRUE(AddAttachmentFile(belgeQ, file));
    }
    int Attachments(int module, int kartNo)
    {
        // Counting leaves belgeQ open on the counted rows, and callers go on to read fields from
        // it. The row it stood on before is lost.
        OpenAttachments(*dm, builder, belgeTable, module, kartNo, belgeQ);
        return belgeQ.RecordCount();
    }

    RecordingLauncher launcher;
    QString belgeTable;
    TQuery belgeQ{nullptr};
};

TEST_F(AttachmentsTest, TableNameOfEveryServer)
{
    EXPECT_EQ(UserBelgeTableName(TMSSQLTable(), "DONEM2024"), "DONEM2024BELGELER.dbo.TBLEKLIBELGELER");
    EXPECT_EQ(UserBelgeTableName(TSQLiteTable(), "DONEM2024"), "DONEM2024BELGELER.TBLEKLIBELGELER");
    // The name goes unquoted into SQL and, on SQLite, into the name of a database file, so path
    // parts, blanks, semicolons and an empty name must be refused.
    for (const char* bad : {"../DONEM", "DONEM 2024", "DONEM;DROP", ""})
        EXPECT_THROW(UserBelgeTableName(TSQLiteTable(), bad), DbError) << bad;
}

TEST_F(AttachmentsTest, BytesSurviveTheRoundTrip)
{
    const QByteArray bytes = SomeBytes();
    Attach(12, 5, WriteFile("fatura.pdf", bytes));
    ASSERT_EQ(Attachments(12, 5), 1);
    EXPECT_EQ(belgeQ.FieldByName("DOSYAADI").AsString(), "fatura.pdf");
    EXPECT_EQ(belgeQ.FieldByName("BELGE").AsBytes(), bytes);
    EXPECT_EQ(belgeQ.FieldByName("MODULID").AsInteger(), 12);
    EXPECT_EQ(belgeQ.FieldByName("KARTNO").AsInteger(), 5);
    // Rows belong to the pair of module and card number: neither the same module with card 6 nor
    // module 1 with card 5 sees the file.
    EXPECT_EQ(Attachments(12, 6), 0);
    EXPECT_EQ(Attachments(1, 5), 0);

    // The two counts above left belgeQ on an empty result, so it is reopened on the row to be
    // saved.
    OpenAttachments(*dm, builder, belgeTable, 12, 5, belgeQ);
    const QString target = pathInProgramFolder("kopya.pdf");
    ASSERT_TRUE(SaveAttachmentFile(belgeQ, target));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    // Counted in the table itself, without the filter of OpenAttachments: saving to disk added no
    // second row.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DONEM2024BELGELER.TBLEKLIBELGELER").toInt(), 1);
}

TEST_F(AttachmentsTest, AShownFileStaysInThePrivateTemporaryFolder)
{
    // canonicalPath resolves symbolic links, so both sides of the later comparison have the same
    // form. It is empty for a folder that does not exist, hence the assertion.
    const QString folder = QDir(GetTempDir()).canonicalPath();
    ASSERT_FALSE(folder.isEmpty());
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {
        {"rapor.xlsx", "rapor.xlsx"},
        {"../../kacak.txt", "kacak.txt"},
        {"C:\\Belgeler\\teklif.doc", "teklif.doc"},
        {"/etc/cron.d/is", "is"},
        {"..", "dosya"},
    };
    for (const auto& c : cases) {
        OpenAttachments(*dm, builder, belgeTable, 12, 5, belgeQ);
        belgeQ.Append();
        belgeQ.FieldByName("DOSYAADI").SetValue(QString::fromUtf8(c.stored));
        belgeQ.FieldByName("BELGE").SetValue(QByteArray("icerik"));
        belgeQ.Post();
        const QString shown = ShowAttachment(belgeQ);
        EXPECT_EQ(QFileInfo(shown).canonicalPath(), folder) << c.stored;
        EXPECT_EQ(QFileInfo(shown).fileName(), QString::fromUtf8(c.written)) << c.stored;
        ASSERT_FALSE(launcher.opened.isEmpty());
        EXPECT_EQ(launcher.opened.last(), shown);
    }
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("../kacak.txt")));
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

// A name stored on Windows may hold 255 characters; here a name holds 255 bytes.
TEST_F(AttachmentsTest, ALongNameIsShortenedBeforeItsExtension)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The extension keeps its 4 bytes, which leaves 251 for whole characters before it. U+015F
    // takes 2 bytes in UTF-8, so 125 fit (254 in all) and one more would make 256. The emoji takes
    // 4 bytes, so 62 fit (252 in all). A name of exactly 255 bytes stays as it is.
    const struct {
        QString stored;
        QString written;
    } cases[] = {
        {QString(200, QChar(0x15F)) + ".pdf", QString(125, QChar(0x15F)) + ".pdf"},
        {QString(254, u'a') + ".pdf", QString(251, u'a') + ".pdf"},
        {QString(300, u'b'), QString(255, u'b')},
        {emoji.repeated(130) + ".txt", emoji.repeated(62) + ".txt"},
        {QString(255, u'c'), QString(255, u'c')},
    };
    for (const auto& c : cases) {
        OpenAttachments(*dm, builder, belgeTable, 12, 5, belgeQ);
        belgeQ.Append();
        belgeQ.FieldByName("DOSYAADI").SetValue(c.stored);
        belgeQ.FieldByName("BELGE").SetValue(QByteArray("icerik"));
        belgeQ.Post();
        const QString shown = ShowAttachment(belgeQ);
        EXPECT_EQ(QFileInfo(shown).fileName(), c.written) << c.stored.size();
        QFile written(shown);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.stored.size();
        EXPECT_EQ(written.readAll(), QByteArray("icerik"));
    }
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_EQ(launcher.opened.size(), std::size(cases));
}

TEST_F(AttachmentsTest, ButtonsAskForFilesAndDoNothingWhenCancelled)
{
    const QString file = WriteFile("resim.jpg", SomeBytes());
    QString offeredExtension;
    // Captured by reference, so the same dialogs first act as cancelled and later as accepted.
    // They fill in name even when they answer false: the button must go by the answer and not by
    // the name.
    bool answer = false;
    TAttachmentFileDialogs dialogs;
    dialogs.selectOpenFile = [&](QString& name) {
        name = file;
        return answer;
    };
    dialogs.selectSaveFile = [&](QString& name, const QString& extension) {
        offeredExtension = extension;
        name = pathInProgramFolder("saklanan.jpg");
        return answer;
    };

    AttachmentButtonClick(0, &belgeQ, dialogs);  // not open
    AttachmentButtonClick(0, nullptr, dialogs);
    OpenAttachments(*dm, builder, belgeTable, 12, 5, belgeQ);
    AttachmentButtonClick(0, &belgeQ, dialogs);  // cancelled
    EXPECT_EQ(Attachments(12, 5), 0);

    answer = true;
    // Button 0 adds the chosen file, 2 saves it to the chosen path and 1 shows it. The count in
    // between puts belgeQ on the new row, which the other two buttons work on.
    AttachmentButtonClick(0, &belgeQ, dialogs);
    EXPECT_EQ(Attachments(12, 5), 1);
    AttachmentButtonClick(2, &belgeQ, dialogs);
    // The extension is taken from the stored name, resim.jpg, and offered without its dot.
    EXPECT_EQ(offeredExtension, "jpg");
    EXPECT_TRUE(QFile::exists(pathInProgramFolder("saklanan.jpg")));
    AttachmentButtonClick(1, &belgeQ, dialogs);
    EXPECT_EQ(launcher.opened.size(), 1);
}

TEST_F(AttachmentsTest, AnUnreadableFileChangesNothing)
{
    OpenAttachments(*dm, builder, belgeTable, 12, 5, belgeQ);
    // yok.pdf was never written. The failure comes back as false with one box, not as an
    // exception.
    EXPECT_FALSE(AddAttachmentFile(belgeQ, pathInProgramFolder("yok.pdf")));
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    EXPECT_EQ(Attachments(12, 5), 0);
}

TEST_F(AttachmentsTest, AMissingAttachmentsDatabaseIsNotCreated)
{
    TQuery other(&dm->conn());
    const QString table = UserBelgeTableName(TSQLiteTable(), "DONEM2025");
    // SQLite by default creates a database file that is missing when it is attached, so a wrong
    // period name would quietly give an empty database. Opening must throw and leave no file
    // behind.
    EXPECT_THROW(OpenAttachments(*dm, builder, table, 12, 5, other), DbError);
    EXPECT_FALSE(QFile::exists(pathInProgramFolder("DONEM2025BELGELER.db")));
}

// A cancelled new card leaves nothing under its number; a saved one keeps what it has.
TEST_F(AttachmentsTest, ReleasingANewCardTakesItsRowsWithIt)
{
    Exec("CREATE TABLE TBLCARIUSERTABLE(ID INTEGER PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, NOTU NVARCHAR(50))");
    TNumbering numbering(*dm, builder);
    const QString file = WriteFile("sozlesme.pdf", SomeBytes());

    const int cancelled = numbering.ReserveNewCard(1, "TBLCARI");
    Attach(1, cancelled, file);
    Attach(12, cancelled, file);  // another module's record of the same number
    TQuery userTableQ(&dm->conn());
    OpenUserTable(*dm, builder, "TBLCARI", cancelled, userTableQ);
    userTableQ.Append();
    userTableQ.FieldByName("NOTU").SetValue(QString("taslak"));
    userTableQ.Post();
    // The test set only NOTU; the card number came from the query that OpenUserTable opened.
    EXPECT_EQ(Value("SELECT KARTNO FROM TBLCARIUSERTABLE").toInt(), cancelled);

    belgeQ.Close();
    ASSERT_TRUE(numbering.ReleaseNewCard(1, cancelled, "TBLCARI", belgeTable));
    EXPECT_EQ(Attachments(1, cancelled), 0);
    EXPECT_EQ(Attachments(12, cancelled), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TBLCARIUSERTABLE").toInt(), 0);

    const int next = numbering.ReserveNewCard(1, "TBLCARI");
    // The cancelled number was the highest and is free again, so the next card gets it. A row left
    // under it would now appear on the wrong card.
    EXPECT_EQ(next, cancelled);
    EXPECT_EQ(Attachments(1, next), 0);
    Attach(1, next, file);
    Exec(QStringLiteral("INSERT INTO TBLCARI(KARTNO) VALUES(%1)").arg(next));  // saved
    belgeQ.Close();
    // TBLCARI now holds the number, so the release takes away just the reservation and the
    // attachment stays.
    ASSERT_TRUE(numbering.ReleaseNewCard(1, next, "TBLCARI", belgeTable));
    EXPECT_EQ(Attachments(1, next), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM IDRESERV").toInt(), 0);
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(AttachmentsTest, UserTableColumnsLeaveOutTheKeys)
{
    Exec("CREATE TABLE TBLSTOKLARUSERTABLE(ID INTEGER PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER, "
         "RENK NVARCHAR(20), RESIM BLOB, ACIKLAMA TEXT, ADET INTEGER)");
    EXPECT_TRUE(UserTableExists(*dm, "TBLSTOKLAR"));
    EXPECT_FALSE(UserTableExists(*dm, "TBLCARI"));
    TQuery q(&dm->conn());
    OpenUserTable(*dm, builder, "TBLSTOKLAR", 3, q);
    const QList<TUserTableColumn> columns = UserTableColumns(q);
    QStringList described;
    // Name and editor number together: 1 for the BLOB, 2 for TEXT, 0 for NVARCHAR(20) and INTEGER.
    for (const TUserTableColumn& c : columns) described << c.fieldName + ":" + QString::number(c.editor);
    EXPECT_EQ(described, QStringList({"RENK:0", "RESIM:1", "ACIKLAMA:2", "ADET:0"}));
}
