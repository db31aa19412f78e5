#include "admin/remote/onlinepackage.h"
#include "admin/remote/onlinesiparis.h"
#include "admin/remote/tests/remotefixture.h"
#include "framework/core/readerwriter.h"
#include "framework/core/tools.h"
#include "platform/text/codepage.h"
#include "platform/ui/dbcontrols.h"
#include "reports/exports/exportfile.h"
#include "testsupport/screenshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <map>
#include <zip.h>

using namespace zd;

namespace {

// The ordering program's reading of the record file, written from the routine it shares.
QString DecodeRecordFile(const QByteArray& file, const ScrambleKey& key)
{
    // The file begins with a four-byte little-endian length n, followed by exactly n scrambled
    // bytes.
    const qint32 n = qFromLittleEndian<qint32>(file.constData());
    EXPECT_EQ(file.size(), 4 + n);
    QByteArray plain;
    std::uint16_t k = key.start;
    for (qint32 i = 0; i < n; ++i) {
        const auto c = std::uint8_t(file[4 + i]);
        // The high byte of the running key masks one byte. With start 0x1234 the first mask is
        // 0x12, so a stored 0x61 gives 0x73, the letter s.
        plain += char(c ^ std::uint8_t(k >> 8));
        // The key advances by the scrambled byte, not the plain one, and is cut to 16 bits.
        // Continuing with multiplier 0x2345 and addend 0x0101, (0x61 + 0x1234) * 0x2345 + 0x0101
        // leaves 0x622A, so the next mask is 0x62. One wrong byte therefore spoils what follows
        // it.
        k = std::uint16_t((c + k) * key.multiplier + key.addend);
    }
    return DecodeText(plain, CodePage::Cp1254);
}

// Maps entry names to their unpacked contents. An archive that cannot be opened gives an empty
// map, so callers assert the size before they look at entries. Names are compared with their exact
// case.
std::map<QString, QByteArray> ZipEntries(const QString& path)
{
    std::map<QString, QByteArray> entries;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        // stat.size is the uncompressed size, which is what zip_fread delivers.
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        entries[QString::fromUtf8(stat.name)] = bytes;
    }
    zip_close(archive);
    return entries;
}

// A missing file and an empty one both read as empty bytes, so a test that compares contents first
// asserts that the earlier read was not empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces existing contents. ASSERT_TRUE leaves just this function when opening fails; the
// calling test records the failure but goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The leading slash makes the match cover the whole file name, and case is ignored, so a
// differently spelled copy is found too.
bool RecordFileLeftUnder(const QString& folder)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.next().endsWith(QStringLiteral("/VESKO.DAT"), Qt::CaseInsensitive))
            return true;
    return false;
}

// A refused record is one for which RecordBytes throws; the others must survive the round trip.
struct RecordCase {
    const char* name;
    OnlineOrderRecord record;
    bool refused;
};

// Runs the chain RecordText, RecordBytes, Scramble and RecordFile, then decodes the result and
// compares the five fields.
TEST(OnlineRecordTest, ScrambledRecordsDecodeBackToTheirFieldsAndTheOthersAreRefused)
{
    const OnlineOrderRecord base{"10.0.0.5", "1433", "sa", "", "ZANDREL"};
    // Pads the password until the whole record has the wanted length. The base record takes 25
    // characters with its four separators, so 255 needs 230 letters x and 256 needs 231, which
    // puts the two cases on either side of the limit.
    const auto withPassword = [&](int length) {
        OnlineOrderRecord record = base;
        record.password = QString(length - int(RecordText(base).size()), u'x');
        return record;
    };
    // The Turkish letters exist in code page 1254 and pass. In the last case the euro sign exists
    // there too; the arrow is what gets the record refused.
    const RecordCase cases[] = {
        {"plain ascii", {"sql.example.com", "1433", "satis", "Gizli123", "ZANDREL_2026"}, false},
        {"turkish letters", {"sunucu", "1500", "şükrü", "İğdeÇıraÖz", "ŞİRKET_ĞÜ"}, false},
        {"exactly 255 bytes", withPassword(255), false},
        {"256 bytes", withPassword(256), true},
        {"outside cp1254", {"sunucu", "1433", "sa", "€ok→", "DB"}, true},
    };
    const ScrambleKey key{0x1234, 0x2345, 0x0101};
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = RecordText(c.record);
        if (c.refused) {
            EXPECT_THROW(RecordBytes(text), OnlinePackageError);
            continue;
        }
        const QByteArray bytes = RecordBytes(text);
        // The code page uses one byte per character, so the sizes agree even with Turkish letters,
        // which would take two bytes each in UTF-8.
        EXPECT_EQ(bytes.size(), text.size());
        const QByteArray file = RecordFile(Scramble(bytes, key));
        // The four length bytes are skipped so that scrambled and plain text are compared
        // directly.
        EXPECT_NE(file.mid(4), bytes);
        const QStringList fields = DecodeRecordFile(file, key).split(u'|');
        EXPECT_EQ(fields, (QStringList{c.record.server, c.record.port, c.record.user, c.record.password,
                                       c.record.database}));
    }
}

// Reads the key before and after the options are written. The three values differ from one
// another, so options read into the wrong member would show.
TEST(OnlineRecordTest, TheKeyValuesComeFromTheOptionsWithTheirDefaults)
{
    QTemporaryDir dir;
    TIniReaderWriter ini(dir.filePath("ZANDREL.Dat"));
    const ScrambleKey defaults;
    const ScrambleKey unset = ReadScrambleKey(ini);
    EXPECT_EQ(unset.start, defaults.start);
    EXPECT_EQ(unset.multiplier, defaults.multiplier);
    EXPECT_EQ(unset.addend, defaults.addend);
    ini.WriteInteger("ONLINESIPARIS", "BASLANGIC", 100);
    ini.WriteInteger("ONLINESIPARIS", "CARPAN", 200);
    ini.WriteInteger("ONLINESIPARIS", "EKLENEN", 300);
    const ScrambleKey set = ReadScrambleKey(ini);
    EXPECT_EQ(set.start, 100);
    EXPECT_EQ(set.multiplier, 200);
    EXPECT_EQ(set.addend, 300);
}

// Prepares a program folder with the two files to be packed and an existing, empty output folder.
// RemoteDialogTest::SetUp runs first, and the paths are built after it.
class OnlineSiparisTest : public RemoteDialogTest {
protected:
    void SetUp() override
    {
        RemoteDialogTest::SetUp();
        QDir(programFolder()).mkpath("bin");
        bin = pathInProgramFolder("bin");
        // The spelling on disk differs on purpose from the entry names VESKO.exe and zandrel.dll,
        // so the files have to be found without regard to case.
        WriteFile(bin + "/vesko.EXE", "MZ stand-in of the ordering program");
        WriteFile(bin + "/Zandrel.DLL", "the skins library");
        target = pathInProgramFolder("out/VESKO.zip");
        QDir(programFolder()).mkpath("out");
    }

    TonlineSiparisFrm& OpenPackage()
    {
        TonlineSiparisFrm& frm = Open<TonlineSiparisFrm>(kOnlineSiparisClass);
        // Set once the dialog is open and before OK is triggered, so the package is built from the
        // prepared files.
        frm.programDir = bin;
        return frm;
    }

    void FillAll(TonlineSiparisFrm& frm)
    {
        Type(frm.ipEdit, "sql.example.com");
        Type(frm.portEdit, "1433");
        Type(frm.userEdit, "vesko");
        Type(frm.passEdit, "Şifre1");
        Type(frm.dbEdit, "ZANDREL_2026");
        // The name box is read-only and is normally filled by the save dialog, so its text is set
        // directly instead of typed.
        frm.fName->setText(target);
    }

    QString bin;
    QString target;
};

// Empties one box at a time while the other five stay filled, so each box is shown to hold OK back
// by itself. The button and the action must agree.
TEST_F(OnlineSiparisTest, OkIsEnabledOnlyWhileAllSixBoxesAreFilled)
{
    TonlineSiparisFrm& frm = OpenPackage();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Online Sipariş Bilgileri"));
    EXPECT_EQ(frm.HeaderImageIndex(), 42);
    // The dialog inherits the connection record's controls and must keep them hidden behind its
    // own entries.
    EXPECT_FALSE(frm.recordBox->isVisible());
    EXPECT_FALSE(frm.cxButton1->isVisible());
    EXPECT_FALSE(frm.personelCombo->isVisible());
    EXPECT_EQ(frm.passEdit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(frm.fName->isReadOnly());
    EXPECT_FALSE(frm.okButton->isEnabled());
    const QList<QLineEdit*> boxes{frm.ipEdit, frm.portEdit, frm.userEdit, frm.passEdit, frm.dbEdit, frm.fName};
    for (QLineEdit* left : boxes) {
        SCOPED_TRACE(left->objectName().toStdString());
        FillAll(frm);
        left->clear();
        EXPECT_FALSE(frm.okButton->isEnabled());
        EXPECT_FALSE(frm.cmdOK->isEnabled());
        // A bare x is enough even for the port: OK depends on the boxes being filled, not on what
        // they contain.
        left->setText("x");
        EXPECT_TRUE(frm.okButton->isEnabled());
        EXPECT_TRUE(frm.cmdOK->isEnabled());
    }
    FillAll(frm);
    SaveScreenshot(frm, "onlinesiparis");
}

TEST_F(OnlineSiparisTest, TheFileNameIsChosenInASaveDialogProposingVesko)
{
    TonlineSiparisFrm& frm = OpenPackage();
    // The handler stands in for the user and has to be registered before the button opens the
    // dialog.
    presenter.OnDialog("QFileDialog", [this](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(files.defaultSuffix(), "zip");
        EXPECT_FALSE(files.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(files.nameFilters(), (QStringList{QStringLiteral("Online Sipariş Dosyaları(*.zip)"),
                                                    QStringLiteral("Tüm Dosyalar(*)")}));
        // Comparing the base name leaves the proposed folder and suffix open.
        EXPECT_EQ(QFileInfo(files.selectedFiles().value(0)).completeBaseName(), "VESKO");
        files.selectFile(target);
        return int(QDialog::Accepted);
    });
    frm.fNameButton->trigger();
    EXPECT_EQ(frm.fName->text(), target);
}

TEST_F(OnlineSiparisTest, OkWritesTheThreeEntriesReplacingAnEarlierZipAndLeavesNoRecordFile)
{
    // The earlier zip holds an entry the new package lacks. Had the new files been added to it,
    // the count below would be four instead of three.
    WriteFile(target, ZipArchive({{QStringLiteral("ESKI.TXT"), QByteArray("earlier package")}}, false, nullptr));
    ASSERT_EQ(ZipEntries(target).size(), 1u);
    TonlineSiparisFrm& frm = OpenPackage();
    FillAll(frm);
    frm.cmdOK->trigger();

    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosya Oluşturuldu"));
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    const std::map<QString, QByteArray> entries = ZipEntries(target);
    ASSERT_EQ(entries.size(), 3u);
    // The entries carry the fixed spelling, whatever the files are called on disk.
    EXPECT_EQ(entries.at("VESKO.exe"), ReadAll(bin + "/vesko.EXE"));
    EXPECT_EQ(entries.at("zandrel.dll"), ReadAll(bin + "/Zandrel.DLL"));
    // Decoded with the default key, as this test sets no key options.
    EXPECT_EQ(DecodeRecordFile(entries.at("VESKO.DAT"), ScrambleKey()),
              QStringLiteral("sql.example.com|1433|vesko|Şifre1|ZANDREL_2026"));
    // The package contains a login and its password, so group and others must not be able to read
    // it.
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    EXPECT_FALSE(RecordFileLeftUnder(programFolder()));
    EXPECT_FALSE(RecordFileLeftUnder(GetTempDir()));
    // The zip must be the sole file in its folder, which rules out a leftover partial file beside
    // it.
    EXPECT_EQ(QDir(pathInProgramFolder("out")).entryList(QDir::Files), QStringList{"VESKO.zip"});
}

// A first run makes a real package, then a second run fails in the builder. The second uses
// another database name, so a wrongly replaced zip would differ from the saved bytes.
TEST_F(OnlineSiparisTest, AZipFailureHalfWayKeepsTheEarlierPackageAndLeavesNoRecordFile)
{
    TonlineSiparisFrm& frm = OpenPackage();
    FillAll(frm);
    frm.cmdOK->trigger();
    const QByteArray earlier = ReadAll(target);
    ASSERT_FALSE(earlier.isEmpty());
    form.reset();

    TonlineSiparisFrm& again = OpenPackage();
    FillAll(again);
    Type(again.dbEdit, "BASKA_DB");
    bool recordFileWritten = false;
    // Replaces the zip step: empty bytes with an error text report the failure. It also notes
    // whether the record file exists at that moment, without which its absence afterwards would
    // prove nothing about cleaning up.
    again.archiveBuilder = [&](const QList<QPair<QString, QByteArray>>&, QString* error) {
        recordFileWritten = RecordFileLeftUnder(GetTempDir());
        *error = QStringLiteral("Zip arşivi oluşturulamadı: disk dolu");
        return QByteArray();
    };
    const qsizetype shown = presenter.Shown().size();
    again.cmdOK->trigger();

    EXPECT_TRUE(recordFileWritten);
    // The first run has already shown its success message, so the count is taken relative to that.
    ASSERT_EQ(presenter.Shown().size(), shown + 1);
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    EXPECT_TRUE(presenter.Last().text.contains("disk dolu"));
    EXPECT_EQ(ReadAll(target), earlier);
    EXPECT_FALSE(RecordFileLeftUnder(programFolder()));
    EXPECT_FALSE(RecordFileLeftUnder(GetTempDir()));
    EXPECT_NE(again.result(), QDialog::Accepted);
}

// Takes away one file per round and expects the message to use the entry name, not the spelling on
// disk.
TEST_F(OnlineSiparisTest, AMissingProgramFileIsNamedAndNothingIsWritten)
{
    struct Missing {
        const char* file;
        const char* named;
    };
    for (const Missing& m : {Missing{"vesko.EXE", "VESKO.exe"}, Missing{"Zandrel.DLL", "zandrel.dll"}}) {
        SCOPED_TRACE(m.file);
        const QString path = bin + '/' + m.file;
        const QByteArray bytes = ReadAll(path);
        QFile::remove(path);
        TonlineSiparisFrm& frm = OpenPackage();
        FillAll(frm);
        frm.cmdOK->trigger();
        ASSERT_FALSE(presenter.Shown().isEmpty());
        EXPECT_EQ(presenter.Last().instruction, "Hata");
        EXPECT_TRUE(presenter.Last().text.contains(QString::fromLatin1(m.named)));
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(RecordFileLeftUnder(programFolder()));
        EXPECT_FALSE(RecordFileLeftUnder(GetTempDir()));
        EXPECT_TRUE(QDir(pathInProgramFolder("out")).isEmpty());
        // The dialog is released before the next round opens another, and the file is put back so
        // that the next round lacks just its own.
        form.reset();
        WriteFile(path, bytes);
    }
}

// The limit applies to the whole record, and a 300-character password exceeds it alone. The
// message must name the limit of 255, and the dialog stays open for correction.
TEST_F(OnlineSiparisTest, ARefusedRecordIsExplainedAndNothingIsWritten)
{
    TonlineSiparisFrm& frm = OpenPackage();
    FillAll(frm);
    Type(frm.passEdit, QString(300, u'x'));
    frm.cmdOK->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_TRUE(presenter.Last().text.contains("255"));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(frm.isVisible());
}

}  // namespace
