/*
 * Sends a route or a clerk's data to a folder that plays the device, then opens the SQLite file
 * that arrived and compares its rows with what was put into the office database. A test changes
 * the office tables or options first, calls Send(), and only then points the shared connection at
 * the device file, because each send replaces that file. Tests that send twice therefore close the
 * connection in between. The failure test works on bytes instead: it takes copies after a good
 * send, breaks one thing, and expects the same bytes after the next send.
 */
#include "exchange/terminal/sendtoterminal.h"

#include "exchange/datafile/datafiledef.h"
#include "exchange/terminal/tests/routesendfixture.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/tools.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/settings.h"
#include "platform/text/paths.h"
#include "testsupport/fakedevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class SendToTerminalTest : public RouteSendTest {
protected:
    void TearDown() override
    {
        // A failed assertion can leave a test with either reader still open, so both are closed
        // here, before the base class takes down what they read from.
        file.Close();
        LocalDatabase().Close();
        RouteSendTest::TearDown();
    }
    // The file as the device holds it.
    void OpenDeviceFile()
    {
        // Closing first lets a test call this again after another send. Nothing is opened here;
        // the first Fetch works from these settings.
        file.Close();
        file.Settings().driver = DbDriver::SQLite;
        file.Settings().database = OnDevice();
        file.Settings().rollbackJournal = true;
    }
    // Each row becomes one text with its columns joined by a bar, so "4|8" is one row of two
    // columns.
    QStringList Rows(const QString& sql) { return RowTexts(file, sql); }
    // Meant for Count queries, which always give one row; front() has nothing to return for a
    // query that finds none.
    int FileCount(const QString& sql) { return file.Fetch(sql).rows.front().value(0).toInt(); }
    Connection file;
};

TEST_F(SendToTerminalTest, TheSettingsRowComesFromTheRoutesSalesmanAndTheHandheldReadsIt)
{
    // Ones and zeros are mixed and the numbers differ, so a flag written to the wrong column is
    // likely to show. TURKCEPRINTER is null on purpose and has to arrive as 0.
    Conn().Execute(QStringLiteral("UPDATE TBLPERSONEL SET MUSTERIDOLDUR = 1, STOKDOLDUR = 0, RAFKONTROL = 1, ROOTAUY = 1, "
                                  "ROOTDISITAHSILAT = 1, ROOTDISISIPARIS = 0, ISKONTOYAPAR = 1, FIATDEGISTIRIR = 0, "
                                  "EKSISATISYAPAR = 1, OPSIYONDEGISTIRIR = 1, ILKFATURANO = 120, SILME = 5, FIATGRUBU = 3, "
                                  "PRINTER = 2, TURKCEPRINTER = NULL"));
    ASSERT_TRUE(Send());
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Gönderme Tamamlandı"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Dosyalar Gönderildi."));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Dosyalarınız Cihazınıza Gönderildi\r\n\r\nSistem Çalışmaya Hazır"));
    ASSERT_TRUE(QFile::exists(OnDevice()));

    // Reading goes through the handheld's own database and settings functions, so the column names
    // and types written by the sender must be those the handheld looks for.
    LocalDatabase().Open(OnDevice());
    // DepoId, ProgramData, ServerPort, Module and BaudRate are not among the columns updated
    // above; the others trace back to that update, such as ILKFATURANO 120 to IlkFatNo.
    const struct {
        CAyar ayar;
        QVariant expected;
    } ints[] = {{CAyar::DepoId, 2},          {CAyar::MusteriDoldur, 1},    {CAyar::StokDoldur, 0},
                {CAyar::RafKontrol, 1},      {CAyar::RootDisiTahsilat, 1}, {CAyar::RootDisiSiparis, 0},
                {CAyar::RootAuy, 1},         {CAyar::Opsiyon, 1},          {CAyar::FiatDegis, 0},
                {CAyar::IlkFatNo, 120},      {CAyar::Iskonto, 1},          {CAyar::EksiSatis, 1},
                {CAyar::ProgramData, 4},     {CAyar::ServerPort, 1278},    {CAyar::FiatGrubu, 3},
                {CAyar::Silme, 5},           {CAyar::PrinterType, 2},      {CAyar::Module, 5},
                {CAyar::TurkcePrinter, 0},   {CAyar::BaudRate, 9600}};
    for (const auto& c : ints) {
        SCOPED_TRACE(int(c.ayar));
        EXPECT_EQ(AyarIntOfRow(c.ayar), c.expected.toInt());
    }
    // DefPort, MusteriSiralama and IrsaliyeNo are not set by this test; the next one sets their
    // columns and gets its own values instead. The apostrophe in the OzelKod1 text would end an
    // SQL literal early if it were pasted in unescaped.
    const struct {
        CAyar ayar;
        QString expected;
    } texts[] = {{CAyar::Version, QStringLiteral("LUMAK")},
                 {CAyar::DefPort, QStringLiteral("COM4")},
                 {CAyar::MusteriSiralama, QStringLiteral("Unvani")},
                 {CAyar::IrsaliyeNo, QStringLiteral("1")},
                 {CAyar::OzelKod1, QStringLiteral("Ali O'Brien")},
                 {CAyar::AppPath, Exedir()},
                 {CAyar::ServerIp, QStringLiteral("127.0.0.1")}};
    for (const auto& c : texts) {
        SCOPED_TRACE(int(c.ayar));
        EXPECT_EQ(AyarTextOfRow(c.ayar), c.expected);
    }
    EXPECT_DOUBLE_EQ(AyarFloat(CAyar::DolarKuru), 1.0);
    EXPECT_DOUBLE_EQ(AyarFloat(CAyar::EuroKuru), 1.0);
    LocalDatabase().Close();

    OpenDeviceFile();
    // SQLite can keep text in a column declared as a number, so typeof checks the stored type and
    // not just the value.
    EXPECT_EQ(Rows(QStringLiteral("Select PLASIYER, PERSONELID, MENUKULLANIM, typeof(MUSTERIDOLDUR), typeof(SILME) From AYARLAR")),
              QStringList{QStringLiteral("7|7|8191|integer|integer")});
    // AppPath was compared with Exedir() itself, which would pass for any form of the path; this
    // pins the closing slash.
    EXPECT_TRUE(Exedir().endsWith(u'/'));
}

TEST_F(SendToTerminalTest, TheSalesmansOwnValuesAndEmptyFlagsAreWrittenAsTheyStand)
{
    // Only these three columns are set. The flags read below are left as the fixture made them and
    // have to arrive as 0, not as null or empty text.
    Conn().Execute(QStringLiteral("UPDATE TBLPERSONEL SET COMPORT = 'COM1', MUSTERISIRALAMA = 'FirmaKodu', ILKIRSALIYENO = 40"));
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    EXPECT_EQ(Rows(QStringLiteral("Select DEFPORT, MUSTERISIRALAMA, IRSALIYENO, MUSTERIDOLDUR, SILME, FIATGRUBU From AYARLAR")),
              QStringList{QStringLiteral("COM1|FirmaKodu|40|0|0|0")});
}

TEST_F(SendToTerminalTest, TheClerkEditionTakesTheClerksWarehouseAndEveryLiveAccount)
{
    // The clerk edition is asked for with -1 in the route's place and 7 as the person, and 7 comes
    // back as PERSONELID. The warehouse is then 1, where the route's salesman has 2, so the stock
    // is item 4 with 8 pieces instead of item 1. Account 3 arrives as well, though the route's own
    // send leaves it out.
    ASSERT_TRUE(Send({-1, 7, 0}, appSevkiyat));
    OpenDeviceFile();
    EXPECT_EQ(Rows(QStringLiteral("Select DEPOID, PERSONELID From AYARLAR")), QStringList{QStringLiteral("1|7")});
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND From Musteri Order By DBIND")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, Miktar From Stok")), QStringList{QStringLiteral("4|8")});
}

TEST_F(SendToTerminalTest, TheRoutesCustomersArriveWithTheirCurrencyAndCodes)
{
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    // Customer 1 gets TL here and TRY once the option below is changed, while customer 2 keeps
    // USD: the default stands in only where the account has no currency of its own.
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, Firmakodu, BARKOD, PARABIRIMI, Bakiye, RiskLimiti, Iskonto, OzelKod, OzelKod1, "
                                  "OzelKod2, OzelKod3, ODEMEPLANI, MUHASEBEKODU From Musteri Order By DBIND")),
              (QStringList{QStringLiteral("1|C1|0000000000019|TL|0|0|14.5|b|a|b|c|-1|-1"),
                           QStringLiteral("2|C2|0000000000026|USD|250.5|1000|0|||||-1|-1")}));
    // The reader lets go of the device file before the second send replaces it.
    file.Close();
    App().options->ReaderWriter()->WriteString(QStringLiteral("GENEL"), QStringLiteral("DEFAULTPB"), QStringLiteral("TRY"));
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    EXPECT_EQ(Rows(QStringLiteral("Select PARABIRIMI From Musteri Order By DBIND")),
              (QStringList{QStringLiteral("TRY"), QStringLiteral("USD")}));
}

TEST_F(SendToTerminalTest, OnlyStockLoadedInTheVanIsSentWithItsUnits)
{
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    // Item 4, which the clerk edition receives from warehouse 1, must be missing: the single row
    // is the van's item, with 5 both as Yukleme and as Miktar.
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, StokKodu, Birimi, Barkod, SatisFiati1, KDV, KDVDahil, Yukleme, Miktar, "
                                  "StokTipi, OzelKod1, MUHASEBEKODU From Stok")),
              QStringList{QStringLiteral("1|S1|ADET|8691|1|18|1|5|5|100|k1|-1")});
    EXPECT_EQ(Rows(QStringLiteral("Select STOKNO, DBIND, BIRIMADI, CARPAN From BIRIMLEREX Order By DBIND")),
              (QStringList{QStringLiteral("1|10|ADET|1"), QStringLiteral("1|11|KOLI|12")}));
    // The unit rows are those of the shared file, column for column.
    const QString columns =
        QStringLiteral("STOKNO, BIRIMADI, BARCODE, DBIND, KDV, KDVDAHIL, CARPAN, ODEMEPLANI, MusteriID, SATISFIYATI, "
                       "SATISFIYATI3, SATISFIYATI3PARABIRIMI, ALISFIYATI, ALISFIYATI1PARABIRIMI");
    // The device file also carries TumBirimlerEx from the shared file, so one connection can read
    // both sides. Naming the columns keeps the comparison independent of their order in either
    // table.
    EXPECT_EQ(Rows(QStringLiteral("Select ") + columns + QStringLiteral(" From BIRIMLEREX Order By DBIND")),
              Rows(QStringLiteral("Select ") + columns + QStringLiteral(" From TumBirimlerEx Where STOKNO = '1' Order By DBIND")));
}

TEST_F(SendToTerminalTest, ADesignRowArrivesColumnForColumn)
{
    // The pointer is dereferenced unchecked, so the table name has to exist in the data file's
    // definition.
    const DataFileTable& design = *FindDataFileTable(QStringLiteral("FATURADIZAYN"));
    ASSERT_EQ(design.columns.size(), 97);
    QVariantMap row;
    // Nearly every column gets a value of its own: an integer column gets its position, so the one
    // at index 5 holds 5, and a text column gets its own name inside the pattern. Two columns
    // swapped on the way then fail by name below. PORT is the exception and gets a port name.
    for (int i = 0; i < design.columns.size(); ++i) {
        const QString& name = design.columns[i].name;
        if (design.columns[i].type == DataFileType::Integer)
            row.insert(name, i);
        else
            row.insert(name, name == u"PORT" ? QStringLiteral("COM2") : QStringLiteral("*%1(1,2)").arg(name));
    }
    Insert(QStringLiteral("TBLFATURAPRINTDIZAYN"), row);
    Insert(QStringLiteral("TBLTAHSILATDIZAYN"), {{"PORT", "COM3"}, {"FIRMA", "*Müşteri(3,1)"}, {"BASLARKENYAZ", "xx"}});
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    // Select * brings the columns in the file's order, and each value is looked up by column name,
    // so only a missing or mixed-up column fails, not a different order.
    const ResultSet sent = file.Fetch(QStringLiteral("Select * From FATURADIZAYN"));
    ASSERT_EQ(sent.rows.size(), 1u);
    ASSERT_EQ(sent.columns.size(), 97);
    for (int i = 0; i < sent.columns.size(); ++i) {
        SCOPED_TRACE(sent.columns[i].name.toStdString());
        const QVariant expected = row.value(sent.columns[i].name);
        EXPECT_EQ(sent.rows.front().value(i).toString(), expected.toString());
    }
    // The loop above compares texts and cannot tell 5 from '5'; this checks the stored types, and
    // GENISLIK is expected as text.
    EXPECT_EQ(Rows(QStringLiteral("Select typeof(DIZAYNTYPE), typeof(BOSBIRAK), typeof(GENISLIK) From FATURADIZAYN")),
              QStringList{QStringLiteral("integer|integer|text")});
    // FIRMA keeps its pattern, but the office's "xx" in BASLARKENYAZ arrives as "*()", just as
    // BITERKENYAZ does, which was never set. ODEMESEKLI was not set either and stays empty.
    EXPECT_EQ(Rows(QStringLiteral("Select PORT, FIRMA, ODEMESEKLI, BASLARKENYAZ, BITERKENYAZ From TAHSILATDIZAYN")),
              QStringList{QStringLiteral("COM3|*Müşteri(3,1)||*()|*()")});
}

TEST_F(SendToTerminalTest, TheListsArriveOnceAndTheFileHasItsIndexes)
{
    Insert(QStringLiteral("TBLBANKALAR"), {{"BANKAADI", "Ziraat"}});
    Insert(QStringLiteral("TBLBAYRAKKODLARI"), {{"KOD", 27}});
    Insert(QStringLiteral("TBLKASAISLEMLER"), {{"ID", 4}, {"ISLEMADI", "Yakıt"}});
    // Warehouse 3 is marked deleted and must be absent from the DEPOLAR list read below, which
    // holds only 1 and 2.
    Insert(QStringLiteral("TBLDEPOLAR"), {{"ID", 3}, {"KARTNO", 3}, {"KOD", "ESKI"}, {"ACIKLAMA", "Eski"}, {"DELETED", 1}});
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    EXPECT_EQ(Rows(QStringLiteral("Select BANKAADI, MUSBANKA From BANKALAR")), QStringList{QStringLiteral("Ziraat|0")});
    EXPECT_EQ(Rows(QStringLiteral("Select KOD From BAYRAKKOD")), QStringList{QStringLiteral("27")});
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, ACIKLAMA From HARCAMABILGI")), QStringList{QStringLiteral("4|Yakıt")});
    EXPECT_EQ(Rows(QStringLiteral("Select DBIND, DEPOADI From DEPOLAR Order By DBIND")),
              (QStringList{QStringLiteral("1|Merkez Depo"), QStringLiteral("2|Araç Deposu")}));
    // The expected names come from the same definition the program uses, sorted because the query
    // orders by name. That alone would not notice an index dropped from the definition, so the
    // count of 14 is checked as well.
    QStringList expected;
    for (const DataFileIndex& index : DataFileIndexes())
        expected << index.name;
    expected.sort();
    EXPECT_EQ(Rows(QStringLiteral("Select name From sqlite_master Where type = 'index' And name Not Like 'sqlite%' "
                                  "Order By name")),
              expected);
    EXPECT_EQ(expected.size(), 14);
}

TEST_F(SendToTerminalTest, EverySendHasItsOwnId)
{
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    const QStringList first = Rows(QStringLiteral("Select YuklemeID From AYARLAR"));
    file.Close();
    // Nothing in the office changes between the two sends, so a different YuklemeID can only come
    // from the send itself. The kill test needs this too, to tell a new route file from the
    // earlier one.
    ASSERT_TRUE(Send());
    OpenDeviceFile();
    const QStringList second = Rows(QStringLiteral("Select YuklemeID From AYARLAR"));
    // One row each is asserted before front() is used, and it also shows that the settings row is
    // not doubled.
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_FALSE(first.front().isEmpty());
    EXPECT_NE(first, second);
}

TEST_F(SendToTerminalTest, CustomersAcrossAFullBatchArriveOnceEach)
{
    // The first count fills a batch exactly and the second spills one customer into the next, the
    // two places where a batched insert tends to lose or repeat a row.
    for (const int customers : {16384, 16385}) {
        SCOPED_TRACE(customers);
        // The shared file still holds the customers of the round before; the fixture's Send()
        // makes a new one when it is missing.
        QFile::remove(ConstantFilePath());
        Conn().Execute(QStringLiteral("DELETE FROM TBLBOLGECARILER; DELETE FROM TBLCARI"));
        const QString n = QString::number(customers);
        Conn().Execute(QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ") + n +
                       QStringLiteral(") INSERT INTO TBLCARI(KARTNO, FIRMAKODU, DELETED) SELECT I, 'C' || I, 0 FROM N"));
        Conn().Execute(QStringLiteral("INSERT INTO TBLBOLGECARILER(BOLGEID, CARIKARTNO) SELECT 1, KARTNO FROM TBLCARI"));
        ASSERT_TRUE(Send());
        OpenDeviceFile();
        EXPECT_EQ(FileCount(QStringLiteral("Select Count(*) From Musteri")), customers);
        // A row lost and another sent twice would cancel out in the plain count; the distinct
        // count shows it.
        EXPECT_EQ(FileCount(QStringLiteral("Select Count(Distinct DBIND) From Musteri")), customers);
        // These two ids sit on either side of the batch border. With 16384 customers only the
        // first exists, 16384 - 16383 = 1; with 16385 both do, giving 2.
        EXPECT_EQ(FileCount(QStringLiteral("Select Count(*) From Musteri Where DBIND In ('16384', '16385')")),
                  customers - 16383);
        file.Close();
    }
}

TEST_F(SendToTerminalTest, TheDeviceFileLiesInTheEditionsFolderBelowTheRoot)
{
    // A root may come with or without a closing separator and with backslashes; the result has
    // forward slashes only and exactly one between the parts. The last case changes folder and
    // file name together.
    const struct {
        const char* root;
        const char* folder;
        const char* file;
        const char* expected;
    } cases[] = {{"/Flash Disk", "ZANDREL", "ZANDREL.LUM", "/Flash Disk/ZANDREL/ZANDREL.LUM"},
                 {"/Storage Card/", "ZANDREL", "ZANDREL.LUM", "/Storage Card/ZANDREL/ZANDREL.LUM"},
                 {"\\Storage Card\\", "ZANDREL", "ZANDREL.LUM", "/Storage Card/ZANDREL/ZANDREL.LUM"},
                 {"/Flash Disk", "BRUMELKA", "Sevkiyat.LUM", "/Flash Disk/BRUMELKA/Sevkiyat.LUM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        EXPECT_EQ(DeviceDataFile({appFerunmak, QLatin1String(c.file), QLatin1String(c.folder), QLatin1String(c.root)}),
                  QLatin1String(c.expected));
    }
}

TEST_F(SendToTerminalTest, TheRouteFileIsTheOwnersAndStaysInTerminal)
{
    ASSERT_TRUE(Send());
    const QFileInfo info(RouteFilePath(Edition()));
    ASSERT_TRUE(info.exists());
    // Only the group and other bits are masked out and must all be clear; the owner's own bits are
    // left unchecked.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                    QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The device receives a byte copy of the route file, which stays behind in "Terminal".
    EXPECT_EQ(ReadAll(info.filePath()), ReadAll(OnDevice()));
}

// Each failure stops the send before the device is touched (or the device refuses), says
// why, and leaves the device's file and the earlier route file whole.
TEST_F(SendToTerminalTest, AFailureLeavesTheEarlierFilesWholeAndSaysWhy)
{
    // arrange breaks one thing after a good send; remark must equal the last message's remark and
    // says must occur somewhere in its text.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString remark;
        QString says;
    };
    const QString sendFailed = QStringLiteral("Dosyalar Gönderilirken Hata Oluştu.");
    // The triggers and the extra index are put into the shared file and still stop the send,
    // because the route file is built from it and takes them along. The index case takes the name
    // ixSeriNo first, so the index script fails when it creates its own.
    const QList<Case> cases{
        {"settings insert",
         [this] {
             AlterShared(QStringLiteral("CREATE TRIGGER NoSettings BEFORE INSERT ON AYARLAR BEGIN "
                                        "SELECT RAISE(ABORT, 'ayarlar yazılamadı'); END"));
         },
         sendFailed, QStringLiteral("ayarlar yazılamadı")},
        {"index script", [this] { AlterShared(QStringLiteral("CREATE INDEX ixSeriNo ON SERINO(SERINO)")); }, sendFailed,
         QStringLiteral("ixSeriNo")},
        {"vehicle stock",
         [this] {
             AlterShared(QStringLiteral("CREATE TRIGGER NoStock BEFORE INSERT ON Stok BEGIN "
                                        "SELECT RAISE(ABORT, 'stok yazılamadı'); END"));
         },
         sendFailed, QStringLiteral("stok yazılamadı")},
        {"device",
         [this] {
             // FailAfter(0) makes the fake device refuse from the start, after the route file has
             // been built.
             BindDevice([this] {
                 auto fake = std::make_unique<FakeDevice>(device.path());
                 fake->FailAfter(0);
                 return fake;
             });
         },
         QStringLiteral("Bağlantı Hatası"), QStringLiteral("Terminal Bağlantısında Hata Var")},
        {"route without salesman", [this] { Conn().Execute(QStringLiteral("DELETE FROM TBLPERSONEL")); }, sendFailed,
         QStringLiteral("Bölgenin plasiyer kartı bulunamadı.")},
        {"salesman without van", [this] { Conn().Execute(QStringLiteral("UPDATE TBLPERSONEL SET DEPO = NULL")); },
         sendFailed, QStringLiteral("Plasiyerin araç deposu tanımlı değil.")},
        {"missing shared file",
         [] {
             QFile::remove(ConstantFilePath());
             // What the shared file's absence must not let through: an empty file built in its place.
             ASSERT_FALSE(QFile::exists(ConstantFilePath()));
         },
         sendFailed, QStringLiteral("Sabit veri dosyası bulunamadı")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is rebuilt by hand for each case, so that a trigger or a deleted salesman
        // from one case does not reach the next. Googletest's own TearDown then serves the last
        // case.
        TearDown();
        SetUp();
        QFile::remove(ConstantFilePath());
        QFile::remove(RouteFilePath(Edition()));
        // This good send produces the earlier files whose bytes the failing send must leave alone.
        ASSERT_TRUE(Send());
        const QByteArray onDevice = ReadAll(OnDevice());
        const QByteArray routeFile = ReadAll(RouteFilePath(Edition()));
        ASSERT_FALSE(onDevice.isEmpty());
        c.arrange();
        // Messages up to here belong to the good send, which did report completion; only later
        // ones are searched for it.
        const qsizetype shown = presenter.Shown().size();
        // The program's function is called directly, since the fixture's Send() would make a
        // missing shared file again and hide the last case.
        EXPECT_FALSE(zd::SendToTerminal(*main->DataMod(), Edition(), {1, 0, 0}));
        ASSERT_GT(presenter.Shown().size(), shown);
        EXPECT_EQ(presenter.Last().remark, c.remark);
        EXPECT_TRUE(presenter.Last().text.contains(c.says)) << presenter.Last().text.toStdString();
        if (c.remark == sendFailed)
            EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Dosyalarınız Cihazınıza Gönderilemedi\r\n\r\n")));
        bool completed = false;
        for (qsizetype i = shown; i < presenter.Shown().size(); ++i)
            completed = completed || presenter.Shown()[i].instruction == QStringLiteral("Gönderme Tamamlandı");
        EXPECT_FALSE(completed);
        EXPECT_EQ(ReadAll(OnDevice()), onDevice);
        // The device case is left out: by the time the device refuses, the route file may already
        // be the new one.
        if (c.remark == sendFailed)
            EXPECT_EQ(ReadAll(RouteFilePath(Edition())), routeFile);
        // A failed send may leave no work file with .yeni in its name in "Terminal", and nothing
        // beside the data file on the device.
        EXPECT_EQ(QDir(ProgramFilePath(QStringLiteral("Terminal"))).entryList({QStringLiteral("*.yeni*")}, QDir::Files),
                  QStringList());
        EXPECT_EQ(QDir(QFileInfo(OnDevice()).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("ZANDREL.LUM")});
    }
}

}  // namespace
