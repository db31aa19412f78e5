/*
 * Tests the login logic below the dialogs: the customer filter text, the preset pair, the program
 * login, the lists of the main database, the connection settings and the language list. The
 * database tests run on an SQLite main database built anew by the fixture for each test. In the
 * program login tests, rows are written through the fixture's mainConn and the code under test
 * reads them through a second connection, conn. Stored passwords and the options file are read
 * back directly, so the tests see what was really saved.
 */
#include "framework/core/passwordhash.h"
#include "framework/login/languagelist.h"
#include "framework/login/logindata.h"
#include "framework/login/mainconnection.h"
#include "framework/login/presetlogin.h"
#include "framework/login/programlogin.h"
#include "framework/login/tests/maindatabasefixture.h"
#include "platform/text/inifile.h"

#include <QDir>
#include <QFile>

using namespace zd;

namespace {

TEST(CariFiltreTest, ConditionByCase)
{
    struct Case {
        int ozelKod;
        int islem;
        QString deger;
        QString expected;
    };
    // An islem of 2 shows that only 1 means equality. An empty value gives no condition whatever
    // the number and operator are, and a quote inside the value is doubled.
    const Case cases[] = {
        {2, 1, "X", "KOD2 = 'X'"},
        {2, 0, "X", "KOD2 <> 'X'"},
        {2, 2, "X", "KOD2 <> 'X'"},
        {2, 1, "", ""},
        {5, 0, "", ""},
        {3, 1, "O'Brien", "KOD3 = 'O''Brien'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CariFiltreText(c.ozelKod, c.islem, c.deger), c.expected) << c.deger.toStdString();
}

TEST(PresetLoginTest, NameIgnoresCasePasswordIsExact)
{
    struct Case {
        TLoginPair expected;
        QString name;
        QString password;
        bool admitted;
    };
    // The ilker / İLKER row passes only through the Turkish comparison, since plain Unicode case
    // rules do not pair i with İ. In the last two rows the typed password equals the expected one
    // and is still refused, for its tab or NUL character.
    const Case cases[] = {
        {{"Yönetici", "Gizli"}, "Yönetici", "Gizli", true},
        {{"Yönetici", "Gizli"}, "YÖNETİCİ", "Gizli", true},
        {{"ilker", "Gizli"}, "İLKER", "Gizli", true},
        {{"Yönetici", "Gizli"}, "Yönetici", "gizli", false},
        {{"Yönetici", "Gizli"}, "Yönetici", "GIZLI", false},
        {{"Yönetici", "Gizli"}, "Başka", "Gizli", false},
        {{"", "Gizli"}, "", "Gizli", false},
        {{"Yönetici", ""}, "Yönetici", "", false},
        {{"", ""}, "", "", false},
        {{"Yönetici", "Gizli\t"}, "Yönetici", "Gizli\t", false},
        {{"Yönetici", QStringLiteral("Gizli") + QChar(u'\0')}, "Yönetici", QStringLiteral("Gizli") + QChar(u'\0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " / " + c.password).toStdString());
        EXPECT_EQ(CheckPresetLogin(c.expected, c.name, c.password), c.admitted);
    }
}

using AdminPairTest = MainDatabaseTest;

TEST_F(AdminPairTest, NoBuiltInAdministratorAndAProtectedPassword)
{
    // No password is set yet, so the expected one is empty and nobody gets in.
    EXPECT_FALSE(CheckPresetLogin(AdminLoginPair(*options), "", ""));
    EXPECT_FALSE(CheckPresetLogin(AdminLoginPair(*options), "admin", "admin"));
    ASSERT_TRUE(options->ReaderWriter()->WriteString("GUVENLIK", "KULLANICIADI", "Yönetici"));
    ASSERT_TRUE(options->ReaderWriter()->WritePassword("GUVENLIK", "KULLANICISIFRESI", "Çok Gizli"));
    // AdminLoginPair reads the options again on each call, so the pair just written counts at
    // once.
    EXPECT_TRUE(CheckPresetLogin(AdminLoginPair(*options), "yönetici", "Çok Gizli"));
    EXPECT_FALSE(CheckPresetLogin(AdminLoginPair(*options), "yönetici", "çok gizli"));
    // Stored protected, so the stored text is no password either.
    const QString stored = IniFile(OptionsFileName()).ReadString("GUVENLIK", "KULLANICISIFRESI", "");
    EXPECT_NE(stored, QStringLiteral("Çok Gizli"));
    EXPECT_FALSE(CheckPresetLogin(AdminLoginPair(*options), "yönetici", stored));
}

// Adds two companies, three periods and two users with different filters and rights to the main
// database, then connects conn to it. The base SetUp must run first, as it creates the tables and
// the options used here.
class ProgramLoginTest : public MainDatabaseTest {
protected:
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        firma1 = AddFirma("001", "Birinci Firma");
        firma2 = AddFirma("002", "İkinci Firma");
        donem1 = AddDonem(firma1, "2023", "ZD2023");
        AddDonem(firma1, "2024", "ZD2024");
        AddDonem(firma2, "2024", "IKINCI2024");
        // This user has special code 2, value X, operator 1 and the back-dating right, which later
        // tests expect as KOD2 = 'X' and true.
        ayse = AddUser("ayşe", HashPassword("Parola1", 1000), "Ayşe Yılmaz", 2, "X", 1, 1);
        AddRight(ayse, 1, 15);
        AddRight(ayse, 12, 1);
        // Same code and value, but operator 0 and no back-dating right, so a change of user shows
        // in both.
        mehmet = AddUser("mehmet", HashPassword("m3hmet", 1000), "Mehmet Kaya", 2, "X", 0, 0);
        AddRight(mehmet, 1, 3);
        ConnectMainDatabase(conn, *options);
    }
    void TearDown() override
    {
        // Closed before the base class ends its own connection and the program folder's set-up.
        conn.Close();
        MainDatabaseTest::TearDown();
    }

    // The company and period stay fixed at the first company's 2023, so the tests differ only in
    // user and password.
    TProgramLoginChoice Choice(const QString& user, const QString& password)
    {
        TProgramLoginChoice c;
        c.firmaId = firma1;
        c.firmaAdi = "Birinci Firma";
        c.donemId = donem1;
        c.donemAdi = "2023";
        c.donemText = "2023";
        c.databaseAdi = "ZD2023";
        c.userName = user;
        c.password = password;
        return c;
    }

    Connection conn;
    int firma1 = 0, firma2 = 0, donem1 = 0, ayse = 0, mehmet = 0;
};

TEST_F(ProgramLoginTest, CorrectLoginFillsOptionsActiveUserAndFile)
{
    ASSERT_TRUE(CheckProgramLogin(conn, Choice("ayşe", "Parola1"), *options, activeUser));
    // The options carry the full name, while LASTUSERNAME below keeps the typed one.
    EXPECT_EQ(options->User(), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(options->UserID(), ayse);
    EXPECT_EQ(options->Firma(), QStringLiteral("Birinci Firma"));
    EXPECT_EQ(options->FirmaID(), firma1);
    EXPECT_EQ(options->Donem(), QStringLiteral("2023"));
    EXPECT_EQ(options->DonemID(), donem1);
    EXPECT_EQ(options->FirmaDatabase(), QStringLiteral("ZD2023"));
    EXPECT_EQ(activeUser.CariFiltre(), QStringLiteral("KOD2 = 'X'"));
    EXPECT_TRUE(activeUser.GeriyeDonukIslem());
    EXPECT_EQ(activeUser.RightList().Count(), 2);
    EXPECT_EQ(activeUser.RightList().ModulRight(1), 15);
    EXPECT_EQ(activeUser.RightList().ModulRight(12), 1);
    // A fresh reader shows what reached the file, not what the options hold in memory.
    const IniFile ini(OptionsFileName());
    EXPECT_EQ(ini.ReadInteger("SERVER", "FIRMAID", -1), firma1);
    EXPECT_EQ(ini.ReadString("SERVER", "DONEM", ""), QStringLiteral("2023"));
    EXPECT_EQ(ini.ReadString("SERVER", "LASTUSERNAME", ""), QStringLiteral("ayşe"));
}

TEST_F(ProgramLoginTest, AnotherUserReplacesRightsAndFilter)
{
    ASSERT_TRUE(CheckProgramLogin(conn, Choice("ayşe", "Parola1"), *options, activeUser));
    // Runs on the same activeUser with nothing cleared in between, so leftovers of the first login
    // would show: two rights must become one, and = must become <>.
    ASSERT_TRUE(CheckProgramLogin(conn, Choice("mehmet", "m3hmet"), *options, activeUser));
    EXPECT_EQ(activeUser.CariFiltre(), QStringLiteral("KOD2 <> 'X'"));
    EXPECT_FALSE(activeUser.GeriyeDonukIslem());
    EXPECT_EQ(activeUser.RightList().Count(), 1);
    EXPECT_EQ(activeUser.RightList().ModulRight(1), 3);

    // An empty filter value and no rights at all: the login must still empty both the filter and
    // the list.
    const int nofilter = AddUser("zeynep", HashPassword("z", 1000), "Zeynep", 2, "", 1, 0);
    ASSERT_TRUE(CheckProgramLogin(conn, Choice("zeynep", "z"), *options, activeUser));
    EXPECT_EQ(options->UserID(), nofilter);
    EXPECT_EQ(activeUser.CariFiltre(), QString());
    EXPECT_EQ(activeUser.RightList().Count(), 0);
}

TEST_F(ProgramLoginTest, WrongLoginsChangeNothing)
{
    const QString hash = StoredPass(ayse);
    // In turn: other letter case, a trailing space, no password, an unknown user, the stored hash
    // typed as the password, and two names whose quotes would alter the query if they were pasted
    // into its text.
    const QString cases[][2] = {
        {"ayşe", "parola1"},
        {"ayşe", "Parola1 "},
        {"ayşe", ""},
        {"kimse", "Parola1"},
        {"ayşe", hash},
        {"x' OR '1'='1", "Parola1"},
        {"ayşe' --", "Parola1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c[0] + " / " + c[1]).toStdString());
        EXPECT_FALSE(CheckProgramLogin(conn, Choice(c[0], c[1]), *options, activeUser));
    }
    // After all the refusals the options still hold their values from before any login.
    EXPECT_EQ(options->UserID(), -1);
    EXPECT_EQ(options->FirmaDatabase(), QStringLiteral("ZANDREL"));
    EXPECT_FALSE(IniFile(OptionsFileName()).ValueExists("SERVER", "LASTUSERNAME"));
    // A refused attempt must not rewrite the stored password either.
    EXPECT_EQ(StoredPass(ayse), hash);
}

// Hashed alike, "Parola1" followed by NULs would otherwise open ayşe's account.
TEST_F(ProgramLoginTest, APasswordWithControlCharactersIsRefused)
{
    const QString hash = StoredPass(ayse);
    // Stored as plain text with a tab in it. Typing exactly the same text is refused all the same,
    // so the value is not turned into a hash.
    const int eski = AddUser("eski", "Düz\tŞifre", "Eski Kullanıcı");
    const struct {
        const char* user;
        QString password;
    } cases[] = {
        {"ayşe", QStringLiteral("Parola1") + QChar(u'\0')},
        {"ayşe", QStringLiteral("Parola1") + QChar(u'\0') + QChar(u'\0')},
        {"ayşe", QStringLiteral("Parola1\n")},
        {"eski", QStringLiteral("Düz\tŞifre")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_FALSE(CheckProgramLogin(conn, Choice(QString::fromUtf8(c.user), c.password), *options, activeUser));
    }
    EXPECT_EQ(options->UserID(), -1);
    EXPECT_EQ(StoredPass(ayse), hash);
    EXPECT_EQ(StoredPass(eski), QStringLiteral("Düz\tŞifre"));
    // The account itself is not blocked by the refusals: the password without the extra characters
    // still opens it.
    ASSERT_TRUE(CheckProgramLogin(conn, Choice("ayşe", "Parola1"), *options, activeUser));
}

TEST_F(ProgramLoginTest, AnOlderPlainPasswordLogsInOnceAndIsThenAHash)
{
    const int eski = AddUser("eski", "Düz Şifre", "Eski Kullanıcı");
    // Plain passwords are compared exactly too, and a miss leaves the plain text in place.
    EXPECT_FALSE(CheckProgramLogin(conn, Choice("eski", "düz şifre"), *options, activeUser));
    EXPECT_EQ(StoredPass(eski), QStringLiteral("Düz Şifre"));

    ASSERT_TRUE(CheckProgramLogin(conn, Choice("eski", "Düz Şifre"), *options, activeUser));
    // Taken after the first successful login, which must have replaced the plain text by a hash of
    // the same password.
    const QString stored = StoredPass(eski);
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_EQ(VerifyPassword(stored, "Düz Şifre"), PasswordMatch::Hash);
    EXPECT_TRUE(CheckProgramLogin(conn, Choice("eski", "Düz Şifre"), *options, activeUser));
    // The second login matches the hash and must leave it as it is, not hash again.
    EXPECT_EQ(StoredPass(eski), stored);
    // The hash is not accepted as a password in its own right.
    EXPECT_FALSE(CheckProgramLogin(conn, Choice("eski", stored), *options, activeUser));
}

TEST_F(ProgramLoginTest, ListsOfTheMainDatabase)
{
    const QList<TFirmaItem> firms = ReadFirmalar(conn);
    ASSERT_EQ(firms.size(), 2);
    // Rows come in ID order, which is the order SetUp added them, so index 1 is the second
    // company.
    EXPECT_EQ(firms[1].id, firma2);
    EXPECT_EQ(firms[1].kod, QStringLiteral("002"));
    EXPECT_EQ(firms[1].adi, QStringLiteral("İkinci Firma"));
    const QList<TDonemItem> periods = ReadDonemler(conn, firma1);
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods[0].donemAdi, QStringLiteral("2023"));
    EXPECT_EQ(periods[1].databaseAdi, QStringLiteral("ZD2024"));
    EXPECT_EQ(ReadDonemler(conn, firma2).at(0).databaseAdi, QStringLiteral("IKINCI2024"));
    // An unknown company gives an empty list and does not raise.
    EXPECT_TRUE(ReadDonemler(conn, 999).isEmpty());
    EXPECT_EQ(ReadUserNames(conn), (QStringList{"ayşe", "mehmet"}));
}

using MainConnectionTest = MainDatabaseTest;

TEST_F(MainConnectionTest, SettingsFollowTheServerTypeOfTheOptions)
{
    // The fixture's options name TESTANA on SQLite, which becomes the file TESTANA.db in the
    // program folder.
    ConnectionSettings s = MainDatabaseSettings(*options);
    EXPECT_EQ(s.driver, DbDriver::SQLite);
    EXPECT_EQ(s.database, pathInProgramFolder("TESTANA.db"));

    options->SetServerType(ssMSSQL);
    options->SetServer("sunucu");
    options->SetServerPort(1433);
    options->SetServerUser("sa");
    options->SetPassword("gizli");
    s = MainDatabaseSettings(*options);
    EXPECT_EQ(s.driver, DbDriver::MSSQL);
    EXPECT_EQ(s.database, QStringLiteral("TESTANA"));
    EXPECT_EQ(s.server, QStringLiteral("sunucu"));
    EXPECT_EQ(s.port, 1433);
    EXPECT_EQ(s.user, QStringLiteral("sa"));
    EXPECT_EQ(s.password, QStringLiteral("gizli"));
    // The options file has no MARS entry yet, so the default of 1 applies; the 0 written next
    // turns it off.
    EXPECT_TRUE(s.mars);
    options->ReaderWriter()->WriteInteger("SERVER", "MARS", 0);
    EXPECT_FALSE(MainDatabaseSettings(*options).mars);

    // A type outside the handled cases reaches the default branch and raises.
    options->SetServerType(ssPostgre);
    EXPECT_THROW(MainDatabaseSettings(*options), DbError);
}

TEST_F(MainConnectionTest, AMissingSqliteMainDatabaseIsNotCreatedEmpty)
{
    options->SetDatabase("YOK");
    Connection conn;
    // Caught by hand because the text matters: its beginning proves that the file check raised,
    // not the driver.
    try {
        ConnectMainDatabase(conn, *options);
        FAIL() << "connected";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Ana veritabanı bulunamadı"))) << e.what();
    }
    // The refusal would be worth little if the attempt had left an empty file behind.
    EXPECT_FALSE(QFile::exists(pathInProgramFolder("YOK.db")));
    // A name that leads out of the program folder must end in DbError as well.
    options->SetDatabase("../TESTANA");
    EXPECT_THROW(ConnectMainDatabase(conn, *options), DbError);
}

using LanguageListTest = ProgramFolderTest;

TEST_F(LanguageListTest, OriginalThenTheLanguageFilesByName)
{
    // LANG is missing at first, and the first LanguageItems call creates it. Even then the list
    // has one item, Orjinal, with an empty value.
    EXPECT_FALSE(QDir(pathInProgramFolder("LANG")).exists());
    QList<TcxImageComboBoxItem> items = LanguageItems();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].Description, QStringLiteral("Orjinal"));
    EXPECT_EQ(items[0].Value.toString(), QString());
    EXPECT_TRUE(QDir(pathInProgramFolder("LANG")).exists());

    // The extension counts in either letter case and the text file is left out, so three files add
    // two items.
    for (const char* name : {"İngilizce.lng", "almanca.LNG", "notlar.txt"}) {
        QFile f(pathInProgramFolder(QStringLiteral("LANG/") + QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    items = LanguageItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1].Description, QStringLiteral("almanca"));
    EXPECT_EQ(items[1].Value.toString(), QStringLiteral("almanca.LNG"));
    EXPECT_EQ(items[2].Value.toString(), QStringLiteral("İngilizce.lng"));

    // Lookup ignores letter case; an empty or unknown name falls back to index 0, the original
    // language.
    const struct {
        const char* dil;
        int index;
    } cases[] = {{"ALMANCA.lng", 1}, {"İngilizce.lng", 2}, {"", 0}, {"yok.lng", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LanguageIndex(items, QString::fromUtf8(c.dil)), c.index) << c.dil;
    // The path carries the file name as it is spelled on disk, not as it was asked for.
    EXPECT_EQ(LanguageFilePath("ALMANCA.LNG"), pathInProgramFolder("LANG/almanca.LNG"));
    EXPECT_EQ(LanguageFilePath(""), QString());
}

}  // namespace
