/*
 * Checks how zd::IniFile reads and rewrites a settings file, down to the exact bytes. A test
 * usually plants bytes with writeRaw, acts through an IniFile on the same path and compares the
 * result with readRaw, so line breaks, encoding, key spelling and untouched lines are pinned along
 * with the values. Reads have to follow whatever is on disk at that moment, since some tests
 * change the file behind a living object. Refused writes must return false and leave the bytes as
 * they were.
 */
#include "platform/text/inifile.h"

#include "testsupport/programfolderfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Gives only the nine permission bits. A failed stat gives 0, so a missing file fails a comparison
// with 0600 instead of passing it.
unsigned ModeBits(const QString& fileName)
{
    struct stat info {};
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class IniFileTest : public ProgramFolderTest {
protected:
    QString fileName() const { return pathInProgramFolder("Zandrel.Dat"); }

    // WriteOnly truncates, so the bytes given are the whole file afterwards. The QFile closes on
    // return, which flushes them before an IniFile reads. A failed ASSERT_TRUE leaves only this
    // helper; the calling test goes on.
    void writeRaw(const QByteArray& bytes) const
    {
        QFile file(fileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives empty bytes, the same as an empty file; use
    // QFileInfo::exists where the difference matters.
    QByteArray readRaw() const
    {
        QFile file(fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsCreatedByTheFirstWrite)
{
    zd::IniFile ini(fileName());
    EXPECT_EQ(ini.ReadString("GENEL", "DIL", "Türkçe"), QString::fromUtf8("Türkçe"));
    EXPECT_EQ(ini.ReadInteger("GENEL", "PORT", -1), -1);
    EXPECT_TRUE(ini.ReadBool("GENEL", "ASKFOREXIT", true));
    EXPECT_FALSE(ini.SectionExists("GENEL"));
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    // Has to stand before the first write: it proves that the reads above created nothing.
    EXPECT_FALSE(QFileInfo::exists(fileName()));

    EXPECT_TRUE(ini.WriteString("GENEL", "DIL", QString::fromUtf8("Türkçe")));
    // A new file gets LF line breaks and UTF-8 without a byte order mark.
    EXPECT_EQ(readRaw(), QString::fromUtf8("[GENEL]\nDIL=Türkçe\n").toUtf8());
    EXPECT_EQ(ModeBits(fileName()), 0600u);
}

TEST_F(IniFileTest, LooksUpSectionsAndKeysIgnoringAsciiCaseAndTrimsBlanks)
{
    writeRaw("; options\r\n[Genel]\r\n  RaporDizini =  C:\\Zandrel\\RAPOR  \r\nEmpty=\r\n[SERVER]\r\nPORT=1433\r\n");
    zd::IniFile ini(fileName());
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"GENEL", "RAPORDIZINI", "C:\\Zandrel\\RAPOR"},
        {"genel", "raporDIZINI", "C:\\Zandrel\\RAPOR"},
        {"GENEL", "EMPTY", ""},
        {"server", "port", "1433"},
        {"GENEL", "PORT", "default"},
        {"NOSUCH", "PORT", "default"},
    };
    // The default is for absent keys only: "Empty=" exists and reads as "", while PORT, which
    // stands in [SERVER], is absent from [Genel] and gives "default".
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), QString::fromLatin1(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(ini.ReadInteger("Server", "Port", 0), 1433);
    EXPECT_TRUE(ini.ValueExists("GENEL", "empty"));
    EXPECT_FALSE(ini.ValueExists("GENEL", "options"));
    // The Turkish upper case of a key is not the key.
    EXPECT_FALSE(ini.ValueExists("GENEL", QString::fromUtf8("RAPORDİZİNİ")));
}

TEST_F(IniFileTest, KeepsUnknownSectionsKeysAndCommentsInPlace)
{
    writeRaw("[A]\r\nx=1\r\n; note\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    zd::IniFile ini(fileName());
    // The line is replaced where it stands and takes the caller's spelling of the key, x=1
    // becoming X=10, while the header stays [A] although "a" was asked for.
    EXPECT_TRUE(ini.WriteString("a", "X", "10"));
    // A new key goes below the last key of its section, above the blank line that parts it from
    // [B].
    EXPECT_TRUE(ini.WriteString("A", "new", "n"));
    // A new section goes to the end, after a blank line, in the file's own CRLF breaks.
    EXPECT_TRUE(ini.WriteInteger("C", "count", -5));
    EXPECT_EQ(readRaw(), QByteArray("[A]\r\nX=10\r\n; note\r\ny=2\r\nnew=n\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\ncount=-5\r\n"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(ini.ReadSection("a"), (QStringList{"X", "y", "new"}));

    EXPECT_TRUE(ini.DeleteKey("A", "Y"));
    // The blank line after z=3 goes with the section, so a single one is left between new=n and
    // [C].
    EXPECT_TRUE(ini.EraseSection("b"));
    EXPECT_EQ(readRaw(), QByteArray("[A]\r\nX=10\r\n; note\r\nnew=n\r\n\r\n[C]\r\ncount=-5\r\n"));
    // Removing what is not there counts as success.
    EXPECT_TRUE(ini.DeleteKey("A", "missing"));
    EXPECT_TRUE(ini.EraseSection("missing"));
}

TEST_F(IniFileTest, BooleansAreWrittenAsOneAndZero)
{
    zd::IniFile ini(fileName());
    EXPECT_TRUE(ini.WriteBool("GENEL", "SQLTRACE", true));
    EXPECT_TRUE(ini.WriteBool("GENEL", "USERMENU", false));
    EXPECT_EQ(readRaw(), QByteArray("[GENEL]\nSQLTRACE=1\nUSERMENU=0\n"));
    // Replaces the file under the same object, which must read these bytes and not what it wrote
    // before.
    writeRaw("[GENEL]\nA=1\nB=0\nC=-1\nD=yes\nE=\nF= 0 \n");
    // Where the value decides, the default is its opposite, so a row cannot pass by falling back.
    // An empty value, like a missing key, gives the default; "-1" and "yes" count as true.
    const struct {
        const char* key;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"A", false, true}, {"B", true, false}, {"C", false, true}, {"D", false, true},
        {"E", true, true},  {"E", false, false}, {"F", true, false}, {"MISSING", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadBool("GENEL", c.key, c.defaultValue), c.expected) << c.key;
}

TEST_F(IniFileTest, ReadsACp1254FileAndRewritesItInUtf8)
{
    // In code page 1254 the bytes C7, F0 and FD are Ç, ğ and ı. C7 followed by 61 is not valid
    // UTF-8, which tells the two apart. The "a" is written \x61 because a hex escape would
    // otherwise swallow it as a further digit.
    writeRaw("[FIRMA]\r\nUNVAN=\xC7\x61\xF0r\xFD Ltd.\r\n");
    zd::IniFile ini(fileName());
    EXPECT_EQ(ini.ReadString("FIRMA", "UNVAN", ""), QString::fromUtf8("Çağrı Ltd."));
    EXPECT_TRUE(ini.WriteString("FIRMA", "SEHIR", QString::fromUtf8("İzmir")));
    // The whole file changes encoding, the untouched UNVAN line included; mixing both encodings
    // would make one of the lines unreadable.
    EXPECT_EQ(readRaw(), QString::fromUtf8("[FIRMA]\r\nUNVAN=Çağrı Ltd.\r\nSEHIR=İzmir\r\n").toUtf8());
}

// WriteBom puts the byte order mark before the text, so the result can be compared with a whole
// file.
QByteArray Encoded(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

TEST_F(IniFileTest, AFileWithAByteOrderMarkIsReadAndWrittenBackInItsEncoding)
{
    const struct {
        const char* name;
        QStringConverter::Encoding encoding;
        const char* lineBreak;
    } cases[] = {
        {"UTF-16 LE", QStringConverter::Utf16LE, "\r\n"},
        {"UTF-16 BE", QStringConverter::Utf16BE, "\r\n"},
        {"UTF-16 LE, LF", QStringConverter::Utf16LE, "\n"},
        {"UTF-8", QStringConverter::Utf8, "\r\n"},
    };
    for (const auto& c : cases) {
        const QString br = QString::fromLatin1(c.lineBreak);
        // arg() replaces every %1, so one template serves both kinds of line break.
        writeRaw(Encoded(QString::fromUtf8("[SERVER]%1DATABASE=Çağrı%1SERVERTYPE=2%1").arg(br), c.encoding));
        zd::IniFile ini(fileName());
        EXPECT_EQ(ini.ReadString("server", "database", ""), QString::fromUtf8("Çağrı")) << c.name;
        EXPECT_EQ(ini.ReadInteger("SERVER", "SERVERTYPE", 0), 2) << c.name;
        EXPECT_EQ(ini.ReadSections(), (QStringList{"SERVER"})) << c.name;

        EXPECT_TRUE(ini.WriteString("GENEL", "FIRMA", QString::fromUtf8("İzmir"))) << c.name;
        // The mark, the byte order and the line break all survive the write, and the blank line
        // before the new section uses that same break.
        EXPECT_EQ(readRaw(), Encoded(QString::fromUtf8("[SERVER]%1DATABASE=Çağrı%1SERVERTYPE=2%1%1[GENEL]%1FIRMA=İzmir%1")
                                         .arg(br),
                                     c.encoding))
            << c.name;
    }
}

TEST_F(IniFileTest, AFileThatCannotBeDecodedReadsEmptyAndIsNeverWritten)
{
    const QByteArray utf16 = Encoded(QStringLiteral("[SERVER]\r\nDATABASE=TOLVARI\r\n"), QStringConverter::Utf16LE);
    // mid(2) cuts off the two-byte mark, and the added 'x' leaves half a UTF-16 unit at the end.
    // The last row passes its length, 29, because a plain C string would end at the NUL.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16 without its mark", utf16.mid(2)},
        {"UTF-16 of an odd length", utf16 + 'x'},
        {"UTF-32 LE", Encoded(QStringLiteral("[SERVER]\r\nDATABASE=TOLVARI\r\n"), QStringConverter::Utf32LE)},
        {"a NUL in an 8-bit file", QByteArray("[SERVER]\r\nDATABASE=TOL\0VARI\r\n", 29)},
    };
    for (const auto& c : cases) {
        writeRaw(c.bytes);
        zd::IniFile ini(fileName());
        EXPECT_EQ(ini.ReadString("SERVER", "DATABASE", "yok"), "yok") << c.name;
        EXPECT_TRUE(ini.ReadSections().isEmpty()) << c.name;
        // Writing has to fail here: the content reads as empty, so a rewrite from it would lose
        // everything the file holds.
        EXPECT_FALSE(ini.WriteString("SERVER", "DATABASE", "YENI")) << c.name;
        EXPECT_FALSE(ini.EraseSection("SERVER")) << c.name;
        EXPECT_FALSE(ini.DeleteKey("SERVER", "DATABASE")) << c.name;
        EXPECT_EQ(readRaw(), c.bytes) << c.name;
    }
}

TEST_F(IniFileTest, OfSectionsAndKeysOfOneNameTheFirstIsReadAndWritten)
{
    writeRaw("[A]\nx=1\nX=2\n[b]\ny=2\n[a]\nx=9\nz=3\n");
    zd::IniFile ini(fileName());
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
    EXPECT_EQ(ini.ReadString("A", "z", "yok"), "yok");
    // A repeated section is listed once, under its first spelling, whereas ReadSection below lists
    // both x and X.
    EXPECT_EQ(ini.ReadSections(), (QStringList{"A", "b"}));
    EXPECT_EQ(ini.ReadSection("a"), (QStringList{"x", "X"}));
    EXPECT_TRUE(ini.WriteString("a", "X", "5"));
    EXPECT_TRUE(ini.WriteString("A", "z", "4"));
    // Removes X=5, the line that the write above put in place of x=1. Only the first match goes,
    // so X=2 stays.
    EXPECT_TRUE(ini.DeleteKey("A", "x"));
    EXPECT_EQ(readRaw(), QByteArray("[A]\nX=2\nz=4\n[b]\ny=2\n[a]\nx=9\nz=3\n"));
    // Erases the first [A] only. The later [a] then becomes the first of its name, which is why x
    // reads 9 at the end.
    EXPECT_TRUE(ini.EraseSection("A"));
    EXPECT_EQ(readRaw(), QByteArray("[b]\ny=2\n[a]\nx=9\nz=3\n"));
    EXPECT_EQ(ini.ReadString("A", "x", ""), "9");
}

TEST_F(IniFileTest, AKeyWrittenByAnotherObjectMeanwhileSurvives)
{
    // Both objects exist before the file does, so neither may rely on what it saw when it was
    // made: writing B has to start from the file that already holds A.
    zd::IniFile ours(fileName());
    zd::IniFile theirs(fileName());
    EXPECT_TRUE(ours.WriteString("GENEL", "A", "1"));
    EXPECT_TRUE(theirs.WriteString("GENEL", "B", "2"));
    EXPECT_EQ(ours.ReadString("GENEL", "B", ""), "2");
    EXPECT_TRUE(ours.WriteString("GENEL", "C", "3"));
    EXPECT_EQ(theirs.ReadString("GENEL", "A", ""), "1");
    EXPECT_EQ(theirs.ReadString("GENEL", "B", ""), "2");
    EXPECT_EQ(theirs.ReadString("GENEL", "C", ""), "3");
}

TEST_F(IniFileTest, ALineBreakInAValueCannotAddAKey)
{
    zd::IniFile ini(fileName());
    // The break is stored as a blank. Written as it is, the second half would become a key line of
    // its own.
    EXPECT_TRUE(ini.WriteString("GUVENLIK", "KULLANICIADI", "x\nKULLANICISIFRESI=y"));
    EXPECT_FALSE(ini.ValueExists("GUVENLIK", "KULLANICISIFRESI"));
    EXPECT_EQ(ini.ReadString("GUVENLIK", "KULLANICIADI", ""), "x KULLANICISIFRESI=y");
}

TEST_F(IniFileTest, ANameThatCouldNotBeFoundAgainIsRefusedAndWritesNothing)
{
    writeRaw("[A]\nx=1\n");
    zd::IniFile ini(fileName());
    // Read back, these would be something else: "x=y" a key x, ";x" and "#x" comments, "[B]" a
    // header. Nothing is left of "" and " " after trimming, and the bracket in "a]b" would end the
    // section name early.
    const struct {
        const char* section;
        const char* key;
    } cases[] = {
        {"A", "x=y"}, {"A", ";x"}, {"A", "#x"}, {"A", "[B]"}, {"A", ""}, {"A", " "}, {"a]b", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ini.WriteString(c.section, c.key, "v")) << c.section << "/" << c.key;
        EXPECT_FALSE(ini.WriteBool(c.section, c.key, true)) << c.section << "/" << c.key;
    }
    EXPECT_EQ(readRaw(), QByteArray("[A]\nx=1\n"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"A"}));
    // Inner blanks and signs that do not end or open a name are kept.
    EXPECT_TRUE(ini.WriteString(QString::fromUtf8("Satış [Özet"), "Son Dosya", "a=b;c"));
    // The same signs are accepted here because they do not open the key.
    EXPECT_TRUE(ini.WriteString("A", "x[1];#", "2"));
    EXPECT_EQ(ini.ReadString(QString::fromUtf8("Satış [Özet"), "son dosya", ""), "a=b;c");
    EXPECT_EQ(ini.ReadString("A", "X[1];#", ""), "2");
}

TEST_F(IniFileTest, ReadsAFileWithCarriageReturnLineEnds)
{
    // A lone CR ends a line, so the two in a row make a blank line before [B].
    writeRaw("[A]\rx=1\ry=2\r\r[B]\rz=3\r");
    zd::IniFile ini(fileName());
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
    EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
    EXPECT_EQ(ini.ReadSection("A"), (QStringList{"x", "y"}));
    // Only values are checked after this write, so the test leaves open which line break the
    // rewritten file uses.
    EXPECT_TRUE(ini.WriteString("A", "x", "10"));
    EXPECT_EQ(ini.ReadString("A", "x", ""), "10");
    EXPECT_EQ(ini.ReadString("A", "y", ""), "2");
    EXPECT_EQ(ini.ReadString("B", "z", ""), "3");
}

TEST_F(IniFileTest, ReplacingAFileKeepsItOwnerOnly)
{
    writeRaw("[A]\nx=1\n");
    // Gives others read access (0604), which the next write must take away instead of carrying
    // over.
    QFile::setPermissions(fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    zd::IniFile ini(fileName());
    EXPECT_TRUE(ini.WriteString("A", "x", "2"));
    EXPECT_EQ(ModeBits(fileName()), 0600u);
    EXPECT_EQ(ini.ReadString("A", "x", ""), "2");
}

// Only the names a killed write can leave go: the file's name, a dot and six letters or digits.
TEST_F(IniFileTest, LeftoversOfKilledWritesAreRemoved)
{
    writeRaw("[A]\nx=1\n");
    // Near misses that must stay: the file itself, suffixes of four and five characters, another
    // file's name, and a dash among the six.
    const QStringList kept{"Zandrel.Dat", "Zandrel.Dat.yeni", "Zandrel.Dat.Ab12C", "Diger.Dat.Ab12Cd",
                           "Zandrel.Dat.Ab-2Cd"};
    // Append creates the missing files but keeps the content of Zandrel.Dat, which the last check
    // still reads; WriteOnly would empty it.
    for (const QString& name : kept + QStringList{"Zandrel.Dat.Ab12Cd", "Zandrel.Dat.000000"}) {
        QFile file(pathInProgramFolder(name));
        ASSERT_TRUE(file.open(QIODevice::Append));
    }
    zd::RemoveIniWriteLeftovers(fileName());
    QStringList left = QDir(programFolder()).entryList(QDir::Files);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(zd::IniFile(fileName()).ReadString("A", "x", ""), "1");
}

TEST_F(IniFileTest, AnUnwritableFolderReportsFailure)
{
    // A missing folder makes the write fail for every user, even one whom permission bits would
    // not stop.
    zd::IniFile ini(pathInProgramFolder("no-such-folder/Zandrel.Dat"));
    EXPECT_FALSE(ini.WriteString("A", "x", "1"));
    EXPECT_EQ(ini.ReadString("A", "x", "d"), "d");
}

} // namespace
