/*
 * Drives the commands of a real main window and checks which routine of the operation hooks they
 * reach and with which arguments. The fixture fills the process-wide hook table with recorders
 * that add a line to a shared list, so a test compares a command tag or a ribbon action with the
 * text it leaves. Hooks are set or emptied before the window is made, because showing it disables
 * the commands whose routine is missing. The later tests send a program file to a fake terminal
 * whose disk is a temporary folder. The hook table and the device binding outlive a test, so
 * TearDown puts both back.
 */
#include "framework/commands/commander.h"
#include "framework/core/userrights.h"
#include "framework/data/basedatamod.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/selectform.h"
#include "framework/operations/terminalcopy.h"
#include "framework/zdmain/tests/zdmainfixture.h"
#include "platform/db/connection.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/treelist.h"
#include "testsupport/fakedevice.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// The main window as the program makes it, with the routines of later parts recorded.
class OperationsTest : public MainWindowTest {
protected:
    // The base SetUp creates the user these rights belong to, so it has to run first. The rights
    // are stored before a test makes its window, since that window logs in as this user.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The four flags together open the module for viewing, adding, editing and deleting, so a
        // missing right is not what stops a command here. Operation 242 has its rights under a
        // module number that IslemRightModul works out, which is why the number is asked for and
        // not written down.
        for (int modul : {2, 4, 28, 101, IslemRightModul(242)})
            AddRight(user, modul, RightView | RightNew | RightEdit | RightDelete);
        // Keeps a copy of the binding in force, as a derived fixture puts in a factory that
        // captures itself.
        savedDevice = DeviceTransfer();
    }
    void TearDown() override
    {
        // The recorders capture this fixture. Replacing the table with a default-made one before
        // the fixture is destroyed keeps a later test from calling into a dead object.
        OperationHooks() = OperationRoutines();
        DeviceTransfer() = savedDevice;
        MainWindowTest::TearDown();
    }

    // Every routine the commands reach, each writing its name and arguments.
    void RecordEveryRoutine()
    {
        // This is a reference to the shared table, so the assignments stay in force after the
        // method returns.
        OperationRoutines& r = OperationHooks();
        // The routines below copy this small lambda by value. It is a local, so holding it by
        // reference would leave them with a dangling one as soon as the method ends.
        const auto note = [this](const QString& line) { calls << line; };
        r.EditKasaHareket = [=](int id) { note(QStringLiteral("EditKasaHareket %1").arg(id)); return true; };
        r.EditCariGelirGider = [=](int id) { note(QStringLiteral("EditCariGelirGider %1").arg(id)); return true; };
        // The edit type is written as its number: "EditCariKart -1 1" stands for id -1 and edit
        // type 1.
        r.EditCariKart = [=](int id, TEditType t) {
            note(QStringLiteral("EditCariKart %1 %2").arg(id).arg(int(t)));
            return true;
        };
        r.EditStokKart = [=](int id, TEditType t) {
            note(QStringLiteral("EditStokKart %1 %2").arg(id).arg(int(t)));
            return true;
        };
        r.ShowHesapDetay = [=](int kartNo, const QString& caption) {
            note(QStringLiteral("ShowHesapDetay %1 %2").arg(kartNo).arg(caption));
        };
        r.ShowFaturaKapat = [=](int kind, const TSelectCari& cari) {
            note(QStringLiteral("ShowFaturaKapat %1 %2").arg(kind).arg(cari.FirmaKodu));
        };
        r.OpenFaturaListForm = [=](int modul, int islemNo) {
            note(QStringLiteral("OpenFaturaListForm %1 %2").arg(modul).arg(islemNo));
        };
        // Pairs a pointer to a hook member with the text it should leave, so hooks of the same
        // signature are filled by one loop. A hook with another signature does not fit the array
        // and needs its own entry.
        const std::pair<std::function<void()> OperationRoutines::*, const char*> plain[] = {
            {&OperationRoutines::ShowCariList, "ShowCariList"},
            {&OperationRoutines::ShowStokListesi, "ShowStokListesi"},
            {&OperationRoutines::ShowBayrakKodlari, "ShowBayrakKodlari"},
            {&OperationRoutines::ShowDepoDurumu, "ShowDepoDurumu"},
            {&OperationRoutines::ShowDepoDurumuAnaliz, "ShowDepoDurumuAnaliz"},
            {&OperationRoutines::ShowStokExportToText, "ShowStokExportToText"},
            {&OperationRoutines::ShowStokDegerRaporu, "ShowStokDegerRaporu"},
            {&OperationRoutines::ShowTopluStok, "ShowTopluStok"},
            {&OperationRoutines::ShowTopluFiyatDegistir, "ShowTopluFiyatDegistir"},
            {&OperationRoutines::ShowQueryBuilder, "ShowQueryBuilder"},
            {&OperationRoutines::ShowPersonelMaasBordo, "ShowPersonelMaasBordo"},
            {&OperationRoutines::ShowPersonelAvans, "ShowPersonelAvans"},
            {&OperationRoutines::ShowMaasOdeme, "ShowMaasOdeme"},
            {&OperationRoutines::ShowPosTeslimEt, "ShowPosTeslimEt"},
            {&OperationRoutines::ShowTerminaldenOku, "ShowTerminaldenOku"},
        };
        // The lambda owns a QString made from the name and a copy of the recorder; the loop
        // variables are gone by the time a command calls it.
        for (const auto& [member, name] : plain)
            r.*member = [=, text = QString::fromLatin1(name)] { note(text); };
        // These routines take one number, which is added after a space: ShowProtokolList with 1
        // leaves "ShowProtokolList 1".
        const std::pair<std::function<void(int)> OperationRoutines::*, const char*> withKind[] = {
            {&OperationRoutines::ShowPersonelIzinRapor, "ShowPersonelIzinRapor"},
            {&OperationRoutines::ShowProtokolList, "ShowProtokolList"},
            {&OperationRoutines::ShowUserFields, "ShowUserFields"},
            {&OperationRoutines::ShowUserTableList, "ShowUserTableList"},
            {&OperationRoutines::ShowPrnDizayn, "ShowPrnDizayn"},
        };
        for (const auto& [member, name] : withKind)
            r.*member = [=, text = QString::fromLatin1(name)](int kind) { note(text + u' ' + QString::number(kind)); };
        r.ShowVeriSabitleri = [=](TTerminalAppType t) { note(QStringLiteral("ShowVeriSabitleri %1").arg(int(t))); };
        r.ShowTerminaleGonder = [=](TTerminalAppType t) { note(QStringLiteral("ShowTerminaleGonder %1").arg(int(t))); };
        r.ShowCommandList = [=](TCommander&) { note(QStringLiteral("ShowCommandList")); };
        // Returning false tells the caller that nothing was saved, so the favourites are not read
        // again.
        r.ShowFavoriteCommands = [=](TCommander&, TcxTreeList&) {
            note(QStringLiteral("ShowFavoriteCommands"));
            return false;
        };
    }

    // The accounts the account-first commands offer.
    static void CreateAccounts(Connection& conn)
    {
        // The currency table stays empty; the account query needs it to exist, not to have rows.
        conn.Execute("CREATE TABLE TBLDOVIZLER (ID INTEGER, KARTNO INTEGER, SEMBOL VARCHAR(8))");
        conn.Execute("CREATE TABLE TBLCARI (ID INTEGER, KARTNO INTEGER, DELETED INTEGER, SORUMLUPERSONEL INTEGER, "
                     "FIYATGRUBU INTEGER, FIRMAKODU VARCHAR(20), FIRMAADI VARCHAR(50), FIRMAUNVANI VARCHAR(50), "
                     "BAKIYE FLOAT, RISKLIMITI FLOAT, SATISISKONTO VARCHAR(16), ALISISKONTO VARCHAR(16), "
                     "OPSIYONGUN INTEGER, DOVIZID INTEGER, FASONUCRETI FLOAT, FASONPARABIRIMI INTEGER, "
                     "UCRETTIPI INTEGER, ISLEMUYARISI TEXT, DEFKDV INTEGER, KURUYGULAMATIPI INTEGER, "
                     "SATISYAPILMASIN INTEGER, FIRMATIPI INTEGER, CIHAZNO VARCHAR(20))");
        // ID is 1 and KARTNO is 7 on purpose different, so a command that passed on the wrong one
        // of the two would show up in the recorded text. DELETED is 0, which keeps the account on
        // offer.
        conn.Execute("INSERT INTO TBLCARI (ID, KARTNO, DELETED, FIRMAKODU, FIRMAADI, FIRMAUNVANI) "
                     "VALUES (1, 7, 0, 'C7', 'Yedi', 'Yedi Ticaret Ltd')");
    }

    // The tables go into the period's database through the window's own data module, so they can
    // be made only once the window exists. A failed login gives null, which the tests check before
    // they go on.
    std::unique_ptr<TzdMainForm> ShowWithAccounts()
    {
        std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
        if (form)
            CreateAccounts(form->DataMod()->conn());
        return form;
    }

    // Empties the list first, so the text belongs to this tag alone. Two routines run by one tag
    // would come out joined by a semicolon, and a tag that runs nothing gives an empty text.
    QString Run(TzdMainForm& form, int tag)
    {
        calls.clear();
        form.ExecuteCommand(tag);
        return calls.join(u';');
    }

    QStringList calls;
    DeviceTransferBinding savedDevice;
};

// Goes through the commands twice over: first by tag, as the menus and lists do, then by
// triggering named actions, as the ribbon does.
TEST_F(OperationsTest, CommandsReachTheRoutinesOfLaterPartsWithTheirArguments)
{
    RecordEveryRoutine();
    std::unique_ptr<TzdMainForm> form = ShowWithAccounts();
    ASSERT_NE(form, nullptr);
    // Pairs a command tag with the whole text it must leave, so an extra call fails the row as
    // well as a missing one.
    const std::pair<int, const char*> rows[] = {
        {15, "EditKasaHareket -1"}, {184, "EditCariGelirGider -1"}, {34, "EditCariKart -1 1"},
        {36, "EditStokKart -1 1"}, {35, "ShowCariList"}, {37, "ShowStokListesi"}, {38, "ShowBayrakKodlari"},
        {39, "ShowDepoDurumu"}, {100, "ShowDepoDurumuAnaliz"}, {101, "ShowStokExportToText"},
        {194, "ShowStokDegerRaporu"}, {134, "ShowQueryBuilder"}, {87, "ShowPersonelAvans"},
        {206, "ShowMaasOdeme"}, {189, "ShowProtokolList 1"}, {190, "ShowProtokolList 0"},
        {187, "ShowUserFields 1"}, {202, "ShowUserFields 2"}, {204, "ShowUserFields 4"},
        {207, "ShowUserFields 3"}, {131, "ShowCommandList"}, {132, "ShowFavoriteCommands"},
        // One account: taken without a window, then the routine runs for it.
        {96, "ShowHesapDetay 7 C7, Yedi, Yedi Ticaret Ltd"}, {219, "ShowFaturaKapat 1 C7"},
        {220, "ShowFaturaKapat 0 C7"},
        // The document operations' list of the operation.
        {244, "OpenFaturaListForm %1 242"},
    };
    // Only the row of tag 244 has a %1, which becomes the module number of operation 242. The
    // other texts have no place for the argument and come through arg unchanged.
    for (const auto& [tag, expected] : rows)
        EXPECT_EQ(Run(*form, tag), QString::fromUtf8(expected).arg(IslemRightModul(242))) << "tag " << tag;

    // Without an entry the action itself is triggered; with one, the action at that position of
    // its menu. The list is cleared first, as in Run.
    const auto trigger = [&](const char* action, int entry = -1) {
        calls.clear();
        QAction* a = form->Action(QLatin1String(action));
        (entry < 0 ? a : a->menu()->actions()[entry])->trigger();
        return calls.join(u';');
    };
    EXPECT_EQ(trigger("cmdTopluStokGirisi"), "ShowTopluStok");
    EXPECT_EQ(trigger("cmdTopluFiyatDegistir"), "ShowTopluFiyatDegistir");
    EXPECT_EQ(trigger("cmdPersonelIzin"), "ShowPersonelIzinRapor 1");
    EXPECT_EQ(trigger("cmdPersonelBordro"), "ShowPersonelMaasBordo");
    EXPECT_EQ(trigger("cmdPosTeslimEt"), "ShowPosTeslimEt");
    // Position and argument must agree: entry 5, the sixth of the menu, has to open the design of
    // kind 5.
    EXPECT_EQ(trigger("cmdYaziciAyarlari", 5), "ShowPrnDizayn 5");
    // The expected number is taken from the enum value that FormCreate stores in AppType, so
    // renumbering the enum does not break the test.
    EXPECT_EQ(trigger("cmdVeriHazirla"), QStringLiteral("ShowVeriSabitleri %1").arg(int(appSevkiyat)));
    EXPECT_EQ(trigger("cmdVeriGonder"), QStringLiteral("ShowTerminaleGonder %1").arg(int(appSevkiyat)));
    EXPECT_EQ(trigger("cmdVerileriOku"), "ShowTerminaldenOku");
    // This button has no routine of its own: it triggers cmdKomutlar, which in turn reaches the
    // command list.
    EXPECT_EQ(trigger("cmdEditButton"), "ShowCommandList") << "the type-ahead box's button";
    // A routine that was not found would have put up a message box, so an empty list shows that
    // the calls above found theirs.
    EXPECT_TRUE(presenter.Shown().isEmpty()) << presenter.Last().text.toStdString();
}

TEST_F(OperationsTest, SavedFavouritesAreReadAgainWithoutListingAUserCommandTwice)
{
    // A negative CMDID marks a user command, which gets its tag when the list is loaded: this
    // first one becomes -1, and the one the editor adds below becomes -2.
    AddFavorite(-1, "Hesap Makinesi", "/usr/bin/calc", 1);
    // Captured by reference, so the same hook can answer "saved" for the first call and
    // "cancelled" for the second.
    bool saves = true;
    // The editor saves a second user command.
    OperationHooks().ShowFavoriteCommands = [&](TCommander&, TcxTreeList&) {
        if (saves)
            AddFavorite(-1, "Not Defteri", "/usr/bin/notes", 2);
        return saves;
    };
    std::unique_ptr<TzdMainForm> form = ShowWithAccounts();
    ASSERT_NE(form, nullptr);
    // User commands are the ones with a negative tag. The comparison gives a bool, which adds 1
    // for a match and 0 otherwise.
    const auto userCommands = [&] {
        int count = 0;
        for (int i = 0; i < form->Commander()->Commands().Count(); ++i)
            count += form->Commander()->Commands()[i]->Tag < 0;
        return count;
    };
    ASSERT_EQ(userCommands(), 1);
    form->ExecuteCommand(132);
    // If the old user commands were not removed before reading again, the count would be 3: the
    // one already there plus the two now stored.
    EXPECT_EQ(userCommands(), 2);
    EXPECT_EQ(form->favoriCmdTreeList->topLevelItemCount(), 2);
    EXPECT_EQ(form->Commander()->CommandByTag(-2)->Caption, QStringLiteral("Not Defteri"));
    // Cancelled: nothing is read again.
    saves = false;
    form->ExecuteCommand(132);
    EXPECT_EQ(userCommands(), 2);
}

// Tags 96, 219 and 220 first need an account, then pass it to their routine.
TEST_F(OperationsTest, AccountFirstCommandsRunNothingWithoutAnAccount)
{
    RecordEveryRoutine();
    std::unique_ptr<TzdMainForm> form = ShowWithAccounts();
    ASSERT_NE(form, nullptr);
    // Marks the one account as deleted, so there is none left to take. This has to wait for the
    // window, as the table is made after it is shown.
    form->DataMod()->conn().Execute("UPDATE TBLCARI SET DELETED = 1");
    for (int tag : {96, 219, 220})
        EXPECT_EQ(Run(*form, tag), QString()) << tag;
}

// Covers the two ways a missing routine shows: the ribbon action is disabled, and a call by name
// or tag gives a message.
TEST_F(OperationsTest, AMissingRoutineDisablesItsCommandAndSaysSoWhenCalled)
{
    // Starts from a full table and then empties four hooks, so whatever is found missing below is
    // missing because of these four lines.
    RecordEveryRoutine();
    OperationHooks().ShowQueryBuilder = nullptr;
    OperationHooks().ShowFaturaKapat = nullptr;
    OperationHooks().EditCariKart = nullptr;
    OperationHooks().OpenFaturaListForm = nullptr;
    std::unique_ptr<TzdMainForm> form = ShowWithAccounts();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Action("cmdQueryBuilder")->isEnabled());
    EXPECT_FALSE(form->Action("cmdSatisFaturalari")->isEnabled()) << "the document lists need their routine";
    EXPECT_TRUE(form->Action("cmdTumPortfoy")->isEnabled()) << "the portfolio says itself what it lacks";
    EXPECT_FALSE(form->Action("cmdSatisFaturasiKapat")->isEnabled());
    EXPECT_TRUE(form->Action("cmdStokListesi")->isEnabled());
    // A known name whose hook is empty and a name that is no hook at all give the same answer.
    EXPECT_FALSE(form->HasOperation("ShowQueryBuilder"));
    EXPECT_FALSE(form->HasOperation("YokBoyleBirIslem"));

    // Tag 134 stays silent, while tag 34 below reaches the message that names its routine.
    EXPECT_EQ(Run(*form, 134), QString()) << "the catalogue runs nothing while the ribbon cannot";
    EXPECT_TRUE(presenter.Shown().isEmpty());
    EXPECT_EQ(Run(*form, 34), QString());
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, "İşlem Yapılamadı");
    EXPECT_EQ(presenter.Last().text, "Bu işlem bu sürümde yok: EditCariKart");
    // RunOperation reports failure by its result and by a message ending in the name it was given,
    // so an unknown name is reported like an empty hook.
    for (const char* name : {"ShowQueryBuilder", "ShowFaturaKapat", "YokBoyleBirIslem"}) {
        EXPECT_FALSE(form->RunOperation(QLatin1String(name), {0})) << name;
        EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu işlem bu sürümde yok: ") + QLatin1String(name));
    }
    EXPECT_TRUE(calls.isEmpty()) << "no account is asked for a routine that is not there";
}

// Runs the same command twice, first cancelling the picker and then choosing the second device,
// and reads the device table afterwards.
TEST_F(OperationsTest, ThePosReturnPicksAmongSeveralDevicesInThePicker)
{
    std::unique_ptr<TzdMainForm> form = ShowWithAccounts();
    ASSERT_NE(form, nullptr);
    Connection& conn = form->DataMod()->conn();
    conn.Execute("CREATE TABLE TBLPOSCIHAZLAR (ID INTEGER, CIHAZNO VARCHAR(20), ZIMMETCARI INTEGER)");
    conn.Execute("CREATE TABLE TBLPOSCIHAZHAREKET (CIHAZID INTEGER, TARIH DATETIME, ISLEM INTEGER, CARIID INTEGER)");
    conn.Execute("INSERT INTO TBLCARI (ID, KARTNO, DELETED, FIRMAKODU, FIRMAADI) VALUES (2, 8, 0, 'C8', 'Sekiz AŞ')");
    // The last value is the KARTNO of the account that holds the device: 7 and 8 are the two
    // accounts, 0 means nobody holds it.
    conn.Execute("INSERT INTO TBLPOSCIHAZLAR VALUES (1, 'P-1', 7), (2, 'P-2', 8), (3, 'P-3', 0)");
    // Read by the dialog script at the time it runs: empty cancels the picker, a device number
    // selects that row.
    QString pick;
    QStringList captions, searchCaption;
    presenter.OnDialog("TselectForm", [&](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        picker.show();
        searchCaption << picker.QuickSearchCaption;
        captions << picker.SelectListCaptions;
        TcxGrid& grid = picker.Grid();
        const int column = grid.ColumnIndex("CIHAZNO");
        // Finds the row by the device number it shows and not by position, so the sort order of
        // the picker does not matter.
        for (int record : grid.View().ViewRecords())
            if (grid.View().Value(record, grid.View().columns[column]).toString() == pick)
                grid.Site()->setCurrentIndex(grid.Model().IndexOfRecord(record));
        if (pick.isEmpty())
            return int(QDialog::Rejected);
        // Goes through the picker's own OK action and returns the result it set, so its handling
        // of the choice is tested too.
        picker.cmdOK->trigger();
        return picker.result();
    });
    form->Action("cmdPosTeslimAl")->trigger();
    EXPECT_EQ(searchCaption, QStringList{"Cihaz No / Firma Kodu / Adı"});
    EXPECT_EQ(captions, QStringList{"Cihaz No;Firma Kodu; Firma Adı"});
    EXPECT_TRUE(presenter.Shown().isEmpty()) << "a cancelled picker asks nothing";

    pick = "P-2";
    // The answer has to be queued before the trigger, because the question is asked while the
    // action runs. Answer 0 lets the return go ahead.
    presenter.QueueAnswer(0);
    form->Action("cmdPosTeslimAl")->trigger();
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().text,
              "P-2 Nolu Cihaz\r\nSekiz AŞ Firmasından\r\n\r\nAlınacaktır.\r\n\r\nEmin misiniz? ");
    // P-2 goes from 8 to 0, while P-1 must keep its 7. Sorting by ID makes row 1 the device with
    // ID 2.
    const ResultSet devices = conn.Fetch("SELECT ZIMMETCARI FROM TBLPOSCIHAZLAR ORDER BY ID");
    ASSERT_EQ(devices.rows.size(), 3);
    EXPECT_EQ(devices.rows[0][0].toInt(), 7);
    EXPECT_EQ(devices.rows[1][0].toInt(), 0);
}

// "Programı Yükle" onto a device folder of a test; the program file lies in the program
// folder's "Terminal" folder.
class InstallProgramTest : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        QDir(programFolder()).mkpath("Terminal");
        QFile program(pathInProgramFolder("Terminal/Sevkiyat.Exe"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        // 300 KB, or 307200 bytes, is well above the 65536 bytes after which a test below breaks
        // the link, so that break falls inside the copy.
        program.write(QByteArray(300 * 1024, 'L'));
        // The factory reads the two settings when it is called, so a test may change them after
        // SetUp. It captures this fixture; the base TearDown takes it out again.
        DeviceTransfer().device = [this] {
            auto made = std::make_unique<FakeDevice>(device.path());
            made->SetConnected(connected);
            made->FailAfter(failAfter);
            return made;
        };
    }
    // The path is put together from the default terminal root "/Flash Disk" and the folder and
    // program name that TzdMainForm returns.
    QString OnDevice() const { return device.path() + "/Flash Disk/BRUMELKA/Sevkiyat.Exe"; }
    // A file that cannot be opened gives empty bytes, which match none of the contents the tests
    // expect.
    QByteArray DeviceFile() const
    {
        QFile file(OnDevice());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Opening for writing cuts the file to nothing first, so after a full copy the 300 KB file
    // becomes these 12 bytes.
    void PutOldProgram() const
    {
        QDir(device.path()).mkpath("Flash Disk/BRUMELKA");
        QFile old(OnDevice());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski program");
    }

    QTemporaryDir device;
    bool connected = true;
    // The largest number stands for a link that holds, as no test file comes near it.
    qint64 failAfter = std::numeric_limits<qint64>::max();
};

TEST_F(InstallProgramTest, CopiesOntoADeviceWhetherItsFolderIsThereOrNot)
{
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    form->Action("cmdProgramYukle")->trigger();
    EXPECT_EQ(DeviceFile(), QByteArray(300 * 1024, 'L')) << "the missing folders are made";
    // Puts other contents in place, so the second check cannot pass on the file left by the first
    // copy.
    PutOldProgram();
    form->Action("cmdProgramYukle")->trigger();
    EXPECT_EQ(DeviceFile(), QByteArray(300 * 1024, 'L')) << "an existing folder is fine";
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().instruction, "İşlem Tamamlandı");
    EXPECT_EQ(presenter.Last().remark, "Program dosyası Terminale Yüklendi");
    EXPECT_EQ(presenter.Last().text, "Program dosyası Terminale Yüklendi\r\n\r\nVeri Gönderme İşleminden Sonra "
                                     "Çalışmaya Başlayabilirsiniz\r\n\r\n");
}

// One device cannot be reached and the other stops after 64 KB. In both cases the user gets one
// message and the terminal keeps a whole program.
TEST_F(InstallProgramTest, AFailingDeviceShowsBaglantiHatasiAndKeepsTheOldProgram)
{
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    PutOldProgram();
    struct Case {
        const char* name;
        bool connected;
        qint64 failAfter;
    };
    const Case cases[] = {{"not connected", false, std::numeric_limits<qint64>::max()},
                          {"broken off half-way", true, 64 * 1024}};
    for (const Case& c : cases) {
        connected = c.connected;
        failAfter = c.failAfter;
        // Messages add up over the loop, so the count before the trigger is kept to see that this
        // case adds exactly one.
        const qsizetype shown = presenter.Shown().size();
        form->Action("cmdProgramYukle")->trigger();
        ASSERT_EQ(presenter.Shown().size(), shown + 1) << c.name;
        EXPECT_EQ(presenter.Last().remark, "Bağlantı Hatası") << c.name;
        EXPECT_EQ(DeviceFile(), "eski program") << c.name;
        EXPECT_EQ(QDir(device.path() + "/Flash Disk/BRUMELKA").entryList(QDir::Files), QStringList{"Sevkiyat.Exe"})
            << c.name << ": no half-written file beside it";
    }
}

// TMainForm brings its own folder and program name, so the file must arrive under ZANDREL and not
// under BRUMELKA.
TEST_F(InstallProgramTest, TheVanSalesEditionInstallsItsOwnProgram)
{
    QFile program(pathInProgramFolder("Terminal/Zandrel.Exe"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("lumak");
    // Closing writes out what QFile still buffers, so the copy finds the whole file.
    program.close();
    std::unique_ptr<TMainForm> form = Show<TMainForm>();
    ASSERT_NE(form, nullptr);
    form->Action("cmdProgramYukle")->trigger();
    QFile copied(device.path() + "/Flash Disk/ZANDREL/Zandrel.Exe");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "lumak");
    // Closing the window asks first, so an answer has to be waiting.
    presenter.QueueAnswer(0);
    form->close();
}

}  // namespace
