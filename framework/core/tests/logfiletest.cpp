/*
 * Checks the log's line format and its file handling: formatting and parsing without a file first,
 * then appending and reading back in a program folder. The helpers write and read raw bytes, so
 * that tests can prepare damaged or mixed files and compare exact content. TLogFile keeps in
 * memory only what was added through that object, while the static ReadEntries goes through the
 * file; several tests rely on this difference. Tests that expect exact times fix the clock, and
 * the fixture resets it.
 */
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "platform/text/clock.h"
#include "platform/text/codepage.h"
#include "testsupport/programfolderfixture.h"

#include <QFile>

using namespace zd;

namespace {

QDateTime At(int day, int hour, int minute, int second)
{
    return QDateTime(QDate(2024, 1, day), QTime(hour, minute, second));
}

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<LogEntry> ReadBack(const QString& fileName)
{
    QList<LogEntry> entries;
    // Reads through the static function, so no TLogFile object and none of its in-memory entries
    // are involved.
    TLogFile::ReadEntries(fileName, [&](const LogEntry& entry) { entries.append(entry); });
    return entries;
}

void WriteAll(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // ASSERT_TRUE returns from this helper only, not from the test calling it, and needs the
    // helper to return void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class LogFileTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // The fixed time is shared by the whole process and would otherwise reach the tests that
        // run later.
        Clock::SetFixed(QDateTime());
        ProgramFolderTest::TearDown();
    }
};

}  // namespace

TEST(LogLine, FormatDoublesEveryGreaterThanOfTheTitle)
{
    // Doubling lets the parser find where the title ends: "a>b>" is written "a>>b>>", then one ">"
    // separates it from the text. Reading from the left, pairs are title characters and the first
    // single ">" ends it. The text comes last and needs no doubling, so "x > y" stays as it is.
    const struct { LogEntry entry; const char* line; } cases[] = {
        {{At(5, 9, 3, 4), QStringLiteral("Hata: "), QStringLiteral("Bağlantı kurulamadı")},
         "[05.01.2024 09:03:04]Error>Hata: >Bağlantı kurulamadı"},
        {{At(15, 23, 59, 59), QStringLiteral("a>b>"), QStringLiteral("x > y")},
         "[15.01.2024 23:59:59]Error>a>>b>>>x > y"},
        {{At(1, 0, 0, 0), QString(), QString()}, "[01.01.2024 00:00:00]Error>>"},
    };
    for (const auto& c : cases) {
        const QString line = TLogFile::FormatLine(c.entry);
        EXPECT_EQ(line, QString::fromUtf8(c.line));
        const std::optional<LogEntry> back = TLogFile::ParseLine(line);
        ASSERT_TRUE(back) << c.line;
        EXPECT_EQ(back->time, c.entry.time);
        EXPECT_EQ(back->title, c.entry.title);
        EXPECT_EQ(back->text, c.entry.text);
    }
}

TEST(LogLine, LineBreaksInTitleOrTextStayOnTheEntrysLine)
{
    // A CR LF pair turns into one space, and so does a lone CR or LF: "\r\n\r\n" leaves two spaces
    // and a final "\r" one. In the title the doubling still applies, so "ba\nşlık>" becomes "ba
    // şlık>>" before the separator.
    const struct { const char* title; const char* text; const char* line; } cases[] = {
        {"Hata: ", "a\r\n[01.01.2020 10:00:00]Error>Hata: >sahte", "[05.01.2024 09:03:04]Error>Hata: >a [01.01.2020 10:00:00]Error>Hata: >sahte"},
        {"Hata: ", "SQL Hatası\r\n\r\nsatır\nson\r", "[05.01.2024 09:03:04]Error>Hata: >SQL Hatası  satır son "},
        {"ba\nşlık>", "x", "[05.01.2024 09:03:04]Error>ba şlık>>>x"},
    };
    for (const auto& c : cases) {
        const QString line = TLogFile::FormatLine({At(5, 9, 3, 4), QString::fromUtf8(c.title), QString::fromUtf8(c.text)});
        EXPECT_EQ(line, QString::fromUtf8(c.line)) << c.text;
    }
}

TEST(LogLine, ParseRefusesLinesWithoutABracketedDate)
{
    // The date must be in brackets, readable, closed by "]" and start at the first character; the
    // last case fails only through its leading space.
    for (const char* line : {"", "devam eden satır", "Error>Hata: >x", "[]Error>Hata: >x",
                             "[bugün]Error>Hata: >x", "[05.01.2024 09:03:04 Error>Hata: >x",
                             " [05.01.2024 09:03:04]Error>Hata: >x"})
        EXPECT_FALSE(TLogFile::ParseLine(QString::fromUtf8(line))) << line;
    // Day, month and hour are also accepted without a leading zero, although FormatLine writes two
    // digits.
    const std::optional<LogEntry> shortDate = TLogFile::ParseLine(QStringLiteral("[5.1.2024 9:03:04]Error>Hata: >x"));
    ASSERT_TRUE(shortDate);
    EXPECT_EQ(shortDate->time, At(5, 9, 3, 4));
}

TEST_F(LogFileTest, ReadsBackEntriesSkippingOtherLines)
{
    const QString fileName = pathInProgramFolder(QStringLiteral("Zandrel.log"));
    // Only the first and fourth lines begin with a date; the continuation and the empty line must
    // be passed over without ending the reading or being joined to an entry.
    WriteAll(fileName, QByteArray("[05.01.2024 09:03:04]Error>Hata: >birinci\r\n"
                                  "ikinci satırın devamı\r\n"
                                  "\r\n"
                                  "[06.01.2024 10:00:00]Error>Hata: >ikinci\r\n"));
    const QList<LogEntry> entries = ReadBack(fileName);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].text, QStringLiteral("birinci"));
    EXPECT_EQ(entries[1].time, At(6, 10, 0, 0));
    EXPECT_EQ(entries[1].text, QStringLiteral("ikinci"));
    // The file is not read to write it.
    EXPECT_TRUE(TLogFile(fileName).Entries().isEmpty());
}

TEST_F(LogFileTest, ReadsAFileBegunInCp1254AndGoneOnInUtf8)
{
    const QString fileName = pathInProgramFolder(QStringLiteral("Zandrel.log"));
    // One file holds two encodings here, so a single choice for the whole file would garble one of
    // the lines.
    WriteAll(fileName, EncodeText(QStringLiteral("[05.01.2024 09:03:04]Error>Hata: >Şifre yanlış\r\n"), CodePage::Cp1254)
                           + QStringLiteral("[06.01.2024 09:03:04]Error>Hata: >Günlük ığüşöç\r\n").toUtf8());
    const QList<LogEntry> entries = ReadBack(fileName);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].text, QStringLiteral("Şifre yanlış"));
    EXPECT_EQ(entries[1].text, QStringLiteral("Günlük ığüşöç"));
}

TEST_F(LogFileTest, AddAppendsAndKeepsEarlierEntries)
{
    const QString fileName = pathInProgramFolder(QStringLiteral("Zandrel.log"));
    const QByteArray earlier = "[05.01.2024 09:03:04]Error>Hata: >eski\r\nserbest satır\r\n";
    WriteAll(fileName, earlier);

    Clock::SetFixed(At(7, 8, 9, 10));
    TLogFile log(fileName);
    ASSERT_TRUE(log.Add(QStringLiteral("Hata: "), QStringLiteral("yeni ğ")));
    // The line already in the file is not counted: the object lists only its own additions.
    ASSERT_EQ(log.Entries().size(), 1);
    EXPECT_EQ(log.Entries()[0].time, At(7, 8, 9, 10));
    // The earlier bytes stay untouched, the free line included.
    EXPECT_EQ(ReadAll(fileName), earlier + QStringLiteral("[07.01.2024 08:09:10]Error>Hata: >yeni ğ\r\n").toUtf8());

    const QList<LogEntry> again = ReadBack(fileName);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1].text, QStringLiteral("yeni ğ"));
}

TEST_F(LogFileTest, AnEntryAfterACutLineStartsALineOfItsOwn)
{
    const QString fileName = pathInProgramFolder(QStringLiteral("Zandrel.log"));
    // The prepared line has no line end, as if writing had stopped in the middle.
    WriteAll(fileName, "[05.01.2024 09:03:04]Error>Hata: >yar");
    Clock::SetFixed(At(7, 8, 9, 10));
    TLogFile log(fileName);
    ASSERT_TRUE(log.Add(QStringLiteral("Hata: "), QStringLiteral("sonra")));
    const QList<LogEntry> again = ReadBack(fileName);
    // Two entries mean that Add closed the open line first; otherwise the new one would have
    // become part of the text "yar".
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0].text, QStringLiteral("yar"));
    EXPECT_EQ(again[1].text, QStringLiteral("sonra"));
}

TEST_F(LogFileTest, ATextWithLineBreaksCannotForgeAnEntry)
{
    const QString fileName = pathInProgramFolder(QStringLiteral("Zandrel.log"));
    Clock::SetFixed(At(7, 8, 9, 10));
    {
        TLogFile log(fileName);
        // The text carries a complete, well-formed log line after a line break. Written as it is,
        // it would read back as a second entry dated 2020.
        ASSERT_TRUE(log.Add(QStringLiteral("Hata: "), QStringLiteral("giriş\r\n[01.01.2020 10:00:00]Error>Hata: >sahte")));
    }
    const QList<LogEntry> again = ReadBack(fileName);
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again[0].time, At(7, 8, 9, 10));
    EXPECT_EQ(again[0].text, QStringLiteral("giriş [01.01.2020 10:00:00]Error>Hata: >sahte"));
}

TEST_F(LogFileTest, AddCreatesAMissingFileAndReportsAFileThatCannotBeWritten)
{
    TLogFile fresh(pathInProgramFolder(QStringLiteral("yeni.log")));
    EXPECT_TRUE(fresh.Entries().isEmpty());
    EXPECT_TRUE(fresh.Add(QStringLiteral("Hata: "), QStringLiteral("ilk")));
    EXPECT_TRUE(QFile::exists(fresh.FileName()));

    // The folder "yok" does not exist, so the file cannot be created.
    TLogFile broken(pathInProgramFolder(QStringLiteral("yok/klasör.log")));
    EXPECT_FALSE(broken.Add(QStringLiteral("Hata: "), QStringLiteral("yazılamaz")));
    // The entry stays available in memory even though writing it failed.
    EXPECT_EQ(broken.Entries().size(), 1);
}

TEST_F(LogFileTest, AddAppendsTheSameBytesWhateverTheFileHolds)
{
    const QByteArray line = QStringLiteral("[07.01.2024 08:09:10]Error>Hata: >yeni\r\n").toUtf8();
    QByteArray big;
    // Grows by whole lines, so the result passes 8 MB and still ends with a line end, which means
    // no extra "\r\n" is due before the new entry.
    while (big.size() < 8 * 1024 * 1024)
        big += "[05.01.2024 09:03:04]Error>Hata: >eski kayıt\r\n";
    // Content that does not end in a line feed gets "\r\n" ahead of the entry, a lone CR included;
    // an empty file does not. The binary case passes its length because the bytes contain nulls,
    // at which the constructor would otherwise stop.
    const struct {
        const char* name;
        QByteArray before;
        QByteArray added;
    } cases[] = {
        {"empty", QByteArray(), line},
        {"8 MB of entries", big, line},
        {"binary, no line end", QByteArray("\0\xFF\xFE[bozuk\x80\0]Error>", 16), "\r\n" + line},
        {"one line of 8 MB", QByteArray(8 * 1024 * 1024, '['), "\r\n" + line},
        {"ends in a lone CR", QByteArray("serbest\r"), "\r\n" + line},
    };
    Clock::SetFixed(At(7, 8, 9, 10));
    for (const auto& c : cases) {
        const QString fileName = pathInProgramFolder(QStringLiteral("Zandrel.log"));
        WriteAll(fileName, c.before);
        TLogFile log(fileName);
        ASSERT_TRUE(log.Add(QStringLiteral("Hata: "), QStringLiteral("yeni"))) << c.name;
        // Compared inside EXPECT_TRUE, so a failure prints the case name and not megabytes of
        // content.
        EXPECT_TRUE(ReadAll(fileName) == c.before + c.added) << c.name;
    }
}

TEST_F(LogFileTest, TwoLogsOfOneFileAppendInTurnAndReadBackBoth)
{
    const QString fileName = pathInProgramFolder(QStringLiteral("Zandrel.log"));
    // Both objects exist before the first Add, so neither may rely on where the file ended when it
    // was constructed.
    TLogFile first(fileName);
    TLogFile second(fileName);
    ASSERT_TRUE(first.Add(QStringLiteral("Hata: "), QStringLiteral("bir")));
    ASSERT_TRUE(second.Add(QStringLiteral("Hata: "), QStringLiteral("iki")));
    ASSERT_TRUE(first.Add(QStringLiteral("Hata: "), QStringLiteral("üç")));
    QStringList texts;
    TLogFile::ReadEntries(fileName, [&](const LogEntry& entry) { texts.append(entry.text); });
    EXPECT_EQ(texts, (QStringList{QStringLiteral("bir"), QStringLiteral("iki"), QStringLiteral("üç")}));
    // Each object counts only its own entries, two and one, while the file holds the three in the
    // order of the calls.
    EXPECT_EQ(first.Entries().size(), 2);
    EXPECT_EQ(second.Entries().size(), 1);
}

TEST_F(LogFileTest, TheFileIsOwnerOnly)
{
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions everyone = ownerOnly | QFile::ReadGroup | QFile::ReadOther;
    // No value in "before" means that Add creates the file itself; the other two cases start from
    // an existing file, whose wider permissions must be narrowed by Add.
    const struct {
        const char* name;
        std::optional<QFile::Permissions> before;
    } cases[] = {{"new", std::nullopt}, {"readable by everyone", everyone}, {"owner-only", ownerOnly}};
    for (const auto& c : cases) {
        const QString fileName = pathInProgramFolder(QString::fromLatin1(c.name) + QStringLiteral(".log"));
        if (c.before) {
            WriteAll(fileName, "[05.01.2024 09:03:04]Error>Hata: >eski\r\n");
            ASSERT_TRUE(QFile::setPermissions(fileName, *c.before));
        }
        TLogFile log(fileName);
        ASSERT_TRUE(log.Add(QStringLiteral("Hata: "), QStringLiteral("yeni"))) << c.name;
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        // Qt may also report the rights of the current user as separate flags. The mask leaves
        // those out and compares only owner, group and others.
        EXPECT_EQ(QFile::permissions(fileName) & (others | ownerOnly | QFile::ExeOwner), ownerOnly) << c.name;
        EXPECT_EQ(ReadBack(fileName).last().text, QStringLiteral("yeni")) << c.name;
    }
}

TEST_F(LogFileTest, ProgramLogIsTheServicesLogWhenSet)
{
    TLogFile own(pathInProgramFolder(QStringLiteral("own.log")));
    App().log = &own;
    EXPECT_EQ(&ProgramLog(), &own);
    // The log is a local object, so the pointer must be cleared before the test ends; this also
    // brings back the fallback log checked next.
    App().log = nullptr;
    EXPECT_NE(&ProgramLog(), &own);
    // The fallback takes its file name from the running program, here the test executable.
    EXPECT_TRUE(ProgramLog().FileName().endsWith(QStringLiteral("/zd_framework_core_tests.log")));
}
