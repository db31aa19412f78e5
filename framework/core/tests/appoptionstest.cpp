/*
 * Checks how TAppOptions loads from and saves to its INI file in a program folder supplied by the
 * fixture. Tests set up the file through a separate IniFile, run Load or Save, and then compare
 * either the raw text in the file or a second, freshly loaded options object. This keeps the
 * stored form and the value in memory apart, which matters for the server type and the password. A
 * log owned by the fixture catches the password errors.
 */
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/logfile.h"
#include "framework/core/passwordprotector.h"
#include "platform/text/inifile.h"
#include "testsupport/programfolderfixture.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace zd;

namespace {

class AppOptionsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_log = std::make_unique<TLogFile>(pathInProgramFolder(QStringLiteral("test.log")));
        // The options code logs through App(), so the fixture's log has to be in place before a
        // test loads anything.
        App().log = m_log.get();
    }
    void TearDown() override
    {
        // App() holds a bare pointer. It is cleared here because m_log is destroyed with the
        // fixture, while App() outlives it.
        App().log = nullptr;
        ProgramFolderTest::TearDown();
    }

    QString fileName() const { return pathInProgramFolder(QStringLiteral("Zandrel.Dat")); }
    // Built anew on each call, so a check does not go through the object that did the writing.
    IniFile ini() const { return IniFile(fileName()); }

    std::unique_ptr<TAppOptions> loaded()
    {
        auto options = std::make_unique<TAppOptions>(scIniFile);
        // The file name must be set before Load, which reads from it.
        options->SetValue(fileName());
        options->Load();
        return options;
    }

    std::unique_ptr<TLogFile> m_log;
};

}  // namespace

TEST_F(AppOptionsTest, InitialValues)
{
    // Neither SetValue nor Load is called, so these are the values the constructor alone leaves.
    const TAppOptions options(scRegistry);
    EXPECT_EQ(options.ReaderWriterType(), scRegistry);
    EXPECT_EQ(options.FirmaID(), -1);
    EXPECT_EQ(options.UserID(), -1);
    EXPECT_EQ(options.DonemID(), -1);
    EXPECT_EQ(options.ServerType(), ssNone);
    EXPECT_EQ(options.SkinName(), QStringLiteral("MoneyTwins"));
    EXPECT_TRUE(options.Value().isEmpty());
    EXPECT_EQ(options.Exedir(), programFolder() + QLatin1Char('/'));
}

TEST_F(AppOptionsTest, MissingFileLoadsDefaults)
{
    const auto options = loaded();
    EXPECT_EQ(options->Password(), QString());
    EXPECT_EQ(options->ServerUser(), QStringLiteral("sa"));
    EXPECT_EQ(options->Database(), QStringLiteral("TOLVARI"));
    EXPECT_EQ(options->FirmaDatabase(), QStringLiteral("ZANDREL"));
    EXPECT_EQ(options->Server(), QStringLiteral("(local)"));
    EXPECT_EQ(options->ServerPort(), -1);
    EXPECT_EQ(options->User(), QString());
    EXPECT_EQ(options->Firma(), QString());
    EXPECT_EQ(options->Donem(), QString());
    EXPECT_EQ(options->ServerType(), ssMSSQL);  // a missing SERVERTYPE reads 0
    EXPECT_EQ(options->SkinName(), QStringLiteral("MoneyTwins"));
    // Loading only reads: falling back to defaults must not leave a new file behind.
    EXPECT_FALSE(QFile::exists(fileName()));
}

TEST_F(AppOptionsTest, LoadReadsEveryKey)
{
    IniFile file = ini();
    file.WriteString("SERVER", "SERVER", "db.local\\SQL2019");
    file.WriteString("SERVER", "PORT", "1433");
    file.WriteString("SERVER", "USER", "zandrel");
    file.WriteString("SERVER", "DATABASE", "ANA");
    file.WriteString("SERVER", "FIRMADATABASE", "FIRMA2024");
    file.WriteString("GENEL", "USER", "Ayşe Işık");
    file.WriteString("GENEL", "FIRMA", "Örnek Ltd.");
    file.WriteString("GENEL", "DONEM", "2024");
    file.WriteString("GENEL", "SKIN", "Office2016Dark");
    // Stored 2 is ordinal 3, ssSQLite, as expected at the end.
    file.WriteString("SERVER", "SERVERTYPE", "2");
    const auto options = loaded();
    EXPECT_EQ(options->Server(), QStringLiteral("db.local\\SQL2019"));
    EXPECT_EQ(options->ServerPort(), 1433);
    EXPECT_EQ(options->ServerUser(), QStringLiteral("zandrel"));
    EXPECT_EQ(options->Database(), QStringLiteral("ANA"));
    EXPECT_EQ(options->FirmaDatabase(), QStringLiteral("FIRMA2024"));
    EXPECT_EQ(options->User(), QStringLiteral("Ayşe Işık"));
    EXPECT_EQ(options->Firma(), QStringLiteral("Örnek Ltd."));
    EXPECT_EQ(options->Donem(), QStringLiteral("2024"));
    EXPECT_EQ(options->SkinName(), QStringLiteral("Office2016Dark"));
    EXPECT_EQ(options->ServerType(), ssSQLite);
}

TEST_F(AppOptionsTest, ServerTypeIsStoredAsTheOrdinalLessOne)
{
    // Loading adds one to the stored number: "4" gives 5, ssPostgre. "5" would give 6, past the
    // last ordinal, and becomes ssNone; "-1" gives 0, which is ssNone itself.
    const struct { const char* stored; sserverType type; } cases[] = {
        {"0", ssMSSQL}, {"1", ssMYSQL}, {"2", ssSQLite}, {"3", ssFirebird}, {"4", ssPostgre},
        {"5", ssNone}, {"-1", ssNone}, {"SQLite", ssMSSQL /* not a number: the default 0 */},
    };
    for (const auto& c : cases) {
        ini().WriteString("SERVER", "SERVERTYPE", c.stored);
        EXPECT_EQ(loaded()->ServerType(), c.type) << c.stored;
    }
    // ssNone is left out of the round trip because Save writes no SERVERTYPE for it.
    for (sserverType type : {ssMSSQL, ssMYSQL, ssSQLite, ssFirebird, ssPostgre}) {
        TAppOptions options(scIniFile);
        options.SetValue(fileName());
        options.SetServerType(type);
        ASSERT_TRUE(options.Save());
        // The default -99 lies outside the expected 0 to 4, so a key that was not written fails
        // the check instead of passing by chance.
        EXPECT_EQ(ini().ReadInteger("SERVER", "SERVERTYPE", -99), int(type) - 1);
        EXPECT_EQ(loaded()->ServerType(), type);
    }
}

TEST_F(AppOptionsTest, SaveWritesItsKeysButNoServerTypeForNoneAndNeverThePort)
{
    TAppOptions options(scIniFile);
    options.SetValue(fileName());
    options.SetServer("srv");
    options.SetServerUser("u");
    options.SetDatabase("D");
    options.SetFirmaDatabase("F");
    options.SetUser("Ali");
    options.SetFirma("Firma");
    options.SetDonem("2025");
    options.SetSkinName("Lilian");
    // SERVERTYPE is never set in this test, so the options keep ssNone, the initial value.
    options.SetServerPort(-1);
    ASSERT_TRUE(options.Save());

    const IniFile file = ini();
    // Comparing the whole key list, order included, also proves that SERVERTYPE and PORT are
    // absent. PASSWORD is listed although none was set: an empty password still writes its key.
    EXPECT_EQ(file.ReadSection("SERVER"),
              (QStringList{"USER", "PASSWORD", "DATABASE", "SERVER", "FIRMADATABASE"}));
    EXPECT_EQ(file.ReadSection("GENEL"), (QStringList{"USER", "SKIN", "FIRMA", "DONEM"}));
    EXPECT_EQ(file.ReadString("SERVER", "SERVER", ""), QStringLiteral("srv"));
    EXPECT_EQ(file.ReadString("GENEL", "SKIN", ""), QStringLiteral("Lilian"));

    const auto back = loaded();
    EXPECT_EQ(back->ServerUser(), QStringLiteral("u"));
    EXPECT_EQ(back->Database(), QStringLiteral("D"));
    EXPECT_EQ(back->FirmaDatabase(), QStringLiteral("F"));
    EXPECT_EQ(back->User(), QStringLiteral("Ali"));
    EXPECT_EQ(back->Firma(), QStringLiteral("Firma"));
    EXPECT_EQ(back->Donem(), QStringLiteral("2025"));
}

TEST_F(AppOptionsTest, SaveKeepsAServerTypeAndAPortTypedIntoTheFile)
{
    // Both keys are put in the file by hand, and the options object below saves without having
    // loaded them.
    ini().WriteString("SERVER", "SERVERTYPE", "3");
    ini().WriteString("SERVER", "PORT", "1500");
    TAppOptions options(scIniFile);
    options.SetValue(fileName());
    // The 2000 lives only in memory; the file must keep its 1500.
    options.SetServerPort(2000);
    ASSERT_TRUE(options.Save());  // type ssNone: SERVERTYPE untouched
    EXPECT_EQ(ini().ReadString("SERVER", "SERVERTYPE", ""), QStringLiteral("3"));
    EXPECT_EQ(ini().ReadString("SERVER", "PORT", ""), QStringLiteral("1500"));

    const auto back = loaded();
    // Repeats the check on loaded options, with the port back at its "not given" value of -1: Save
    // must not remove or overwrite the key then either.
    back->SetServerPort(-1);
    ASSERT_TRUE(back->Save());
    EXPECT_EQ(ini().ReadString("SERVER", "PORT", ""), QStringLiteral("1500"));
}

TEST_F(AppOptionsTest, PasswordIsStoredProtectedAndReadBack)
{
    auto options = loaded();
    // The non-ASCII letter also sends the password through the UTF-8 conversion on both ways.
    options->SetPassword("Sa!şifre");
    ASSERT_TRUE(options->Save());
    const QString stored = ini().ReadString("SERVER", "PASSWORD", "");
    EXPECT_TRUE(IsProtectedPassword(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("şifre")));
    EXPECT_EQ(loaded()->Password(), QStringLiteral("Sa!şifre"));
}

TEST_F(AppOptionsTest, PlainPasswordOfAnOlderFileIsReadAndWrittenBackProtected)
{
    // Without the prefix the text counts as plain and is returned unchanged; the next Save is what
    // turns it into a protected one.
    ini().WriteString("SERVER", "PASSWORD", "eski123");
    auto options = loaded();
    EXPECT_EQ(options->Password(), QStringLiteral("eski123"));
    ASSERT_TRUE(options->Save());
    EXPECT_TRUE(IsProtectedPassword(ini().ReadString("SERVER", "PASSWORD", "")));
    EXPECT_EQ(loaded()->Password(), QStringLiteral("eski123"));
    // Reading a plain password is a normal case and must not leave an error in the log.
    EXPECT_TRUE(m_log->Entries().isEmpty());
}

TEST_F(AppOptionsTest, PasswordThatCannotBeDecryptedLoadsEmptyAndIsLogged)
{
    auto options = loaded();
    options->SetPassword("gizli-değer");
    ASSERT_TRUE(options->Save());
    // Loading never makes a key, so the value just saved can no longer be decrypted by the next
    // load.
    ASSERT_TRUE(QFile::remove(InstallationKeyFileName()));

    EXPECT_EQ(loaded()->Password(), QString());
    // Exactly one entry, from the one load after the key was removed. ASSERT stops the test before
    // the indexing below if the list is empty.
    ASSERT_EQ(m_log->Entries().size(), 1);
    EXPECT_EQ(m_log->Entries()[0].title, QStringLiteral("Hata: "));
    EXPECT_TRUE(m_log->Entries()[0].text.contains(QStringLiteral("PASSWORD")));
    // The log may name the key but must not repeat the secret.
    EXPECT_FALSE(m_log->Entries()[0].text.contains(QStringLiteral("gizli")));
}

TEST_F(AppOptionsTest, ReaderWriterPasswordsServeOtherKeys)
{
    auto options = loaded();
    // The encryption is tied to the installation key and not to section or key names, so a section
    // outside those TAppOptions saves itself works the same way.
    ASSERT_TRUE(options->ReaderWriter()->WritePassword("GUVENLIK", "KULLANICISIFRESI", "yönetici"));
    EXPECT_TRUE(IsProtectedPassword(ini().ReadString("GUVENLIK", "KULLANICISIFRESI", "")));
    EXPECT_EQ(loaded()->ReaderWriter()->ReadPassword("GUVENLIK", "KULLANICISIFRESI"), QStringLiteral("yönetici"));
}

TEST_F(AppOptionsTest, StoreFollowsTheFileAndReadsAndWritesItAtOnce)
{
    TAppOptions options(scProtectedFile);
    options.SetValue(fileName());
    TBaseReaderWriter* rw = options.ReaderWriter();
    // Neither key exists yet, so each read gives back the default passed in.
    EXPECT_EQ(rw->ReadInteger("SERVER", "MARS", 1), 1);
    EXPECT_TRUE(rw->ReadBool("GENEL", "HIZLIMENU", true));
    ASSERT_TRUE(rw->WriteInteger("SERVER", "DBYEDEKTIME", 5));
    ASSERT_TRUE(rw->WriteBool("GENEL", "FORMSAKLA", true));
    // Read through a second IniFile, which shows that the value reached the file without a Save,
    // and that true is stored as "1".
    EXPECT_EQ(ini().ReadString("GENEL", "FORMSAKLA", ""), QStringLiteral("1"));
    // The default 3 differs from the 5 written, so only the stored value can satisfy this.
    EXPECT_EQ(rw->ReadInteger("SERVER", "DBYEDEKTIME", 3), 5);

    const QString other = pathInProgramFolder(QStringLiteral("other.dat"));
    options.SetValue(other);
    // The store is asked for again after SetValue instead of using rw, which was obtained for the
    // former file name.
    ASSERT_TRUE(options.ReaderWriter()->WriteString("GENEL", "DIL", "English.lng"));
    EXPECT_EQ(IniFile(other).ReadString("GENEL", "DIL", ""), QStringLiteral("English.lng"));
    EXPECT_FALSE(ini().ValueExists("GENEL", "DIL"));
}

TEST_F(AppOptionsTest, OptionsFileIsFoundWhateverTheCaseOfItsName)
{
    // With no options file in the folder yet, the name in its usual spelling is returned.
    EXPECT_EQ(OptionsFileName(), fileName());
    const QString lower = pathInProgramFolder(QStringLiteral("zandrel.dat"));
    IniFile(lower).WriteString("SERVER", "DATABASE", "KUCUK");
    EXPECT_EQ(OptionsFileName(), lower);
    TAppOptions options(scIniFile);
    options.SetValue(OptionsFileName());
    options.Load();
    EXPECT_EQ(options.Database(), QStringLiteral("KUCUK"));
}

TEST_F(AppOptionsTest, AUtf16OptionsFileIsLoadedAndSavedInUtf16)
{
    const QString content = QStringLiteral("[SERVER]\r\nDATABASE=/veri/ZANDREL.FDB\r\nSERVERTYPE=2\r\n"
                                           "[GENEL]\r\nFIRMA=Çağrı\r\n");
    for (const QStringConverter::Encoding encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        // Made anew for each encoding, since the byte order mark is written only at the start of
        // an encoder's output.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        {
            // Truncation drops the file saved by the previous pass, so its DONEM line cannot
            // satisfy the checks of this one. The inner block closes the file before it is loaded.
            QFile file(fileName());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(encoder(content));
        }
        auto options = loaded();
        EXPECT_EQ(options->ServerType(), ssSQLite);
        EXPECT_EQ(options->Database(), QStringLiteral("/veri/ZANDREL.FDB"));
        EXPECT_EQ(options->Firma(), QStringLiteral("Çağrı"));
        options->SetDonem(QStringLiteral("2024"));
        ASSERT_TRUE(options->Save());

        QFile file(fileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringDecoder decoder(encoding);
        const QByteArray bytes = file.readAll();
        // The byte order mark must survive Save, in the byte order the file came with.
        EXPECT_TRUE(bytes.startsWith(encoding == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF"));
        const QString saved = decoder(bytes);
        // Asked only after the conversion to QString above, because decoding is what sets the
        // error state.
        EXPECT_FALSE(decoder.hasError());
        EXPECT_TRUE(saved.contains(QStringLiteral("DONEM=2024\r\n"))) << saved.toStdString();
        EXPECT_EQ(loaded()->Donem(), QStringLiteral("2024"));
    }
}
