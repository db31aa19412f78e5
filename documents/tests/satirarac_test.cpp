/*
 * Drives the line tools of the sales invoice form: importing barcodes from text, spreading a value
 * down the lines, picking prices, profit and loss, stock history and stock shortcuts. The fixture
 * extends the trade data with the tables, units and barcodes these tools read, and a test then
 * opens the form, fills lines and runs a command. What the user would see is read back through
 * presenter: message boxes collect in Shown(), and a dialog is answered by a handler that has to
 * be registered before the command that opens it. Handlers copy what they need into locals of the
 * test, which are checked once the command has returned. Other tests compare the generated SQL
 * text, or take a table away to check what stays intact when a select fails.
 */
#include "documents/fatkarzarar.h"
#include "documents/faturaforms.h"
#include "documents/satiraracsql.h"
#include "documents/stokhareket.h"
#include "documents/tests/documenttables.h"
#include "framework/data/basetable.h"
#include "framework/forms/editorparts.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/codepage.h"
#include "platform/ui/cxgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/functions/sqlitefunctions.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// The sales invoice with the stock of a found barcode put into the line, as the stock
// lookup does.
class TfilledSatisForm : public TFaturaForm {
public:
    // The kind is dereferenced at once, so the name has to be one that FindFaturaFormKind knows.
    explicit TfilledSatisForm(QWidget* parent) : TFaturaForm(parent, *FindFaturaFormKind(QStringLiteral("TsatisFaturasiFrm"))) {}

    // The unit is the stock's main unit with a factor of 1, whatever unit the barcode belonged to,
    // and the second argument is ignored.
    void FillLineFromStok(const TSelectStok& stok, double) override
    {
        SetDetay("STOKID", stok.KartNo);
        SetDetay("STOKKODU", stok.StokKodu);
        SetDetay("BIRIMID", stok.AnaBirimKartNo);
        SetDetay("CARPAN", 1.0);
        // No import file in these tests holds the quantity 7. If it survived an import, the file's
        // quantity was not written after the stock had been filled in.
        SetDetay("MIKTARI", 7.0);
    }

    using TFaturaBaseForm::Detay;
};

class SatirAracTest : public TradeDataTest {
protected:
    // The base set-up has to run first, because everything after it works on Conn().
    void SetUp() override
    {
        TradeDataTest::SetUp();
        RegisterPeriodFunctions();
        // Both hook sets are copied before a test can replace an entry, so TearDown can put back
        // exactly what was there.
        m_hooks = OperationHooks();
        m_mainHooks = MainHooks();
        // A fixed time keeps whatever is read from Clock the same from run to run.
        Clock::SetFixed(QDateTime(Day2(), QTime(9, 0)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLALFATBASLIK", "TBLALFATHAREKET", "TBLTABLELINK", "TBLBAYRAKKODLARI"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Conn().Execute("CREATE TABLE DEPOSTOKDURUMU(STOKID INTEGER, DEPOID INTEGER, DEPO REAL)");
        // On SQLite the price statistics are a plain table that a test can fill row by row. The
        // SQL Server text calls dbo.STOKANALIZ() instead, as the test of the SQL Server selects
        // shows.
        Conn().Execute("CREATE TABLE STOKANALIZ(STOKNO INTEGER, MINALF REAL, MAXALF REAL, ORTALF REAL, SONALF REAL, "
                       "MINSATF REAL, MAXSATF REAL, ORTSATF REAL, SONSATF REAL, MALIYET REAL)");
        Conn().Execute("CREATE TABLE STOKDURUMU(ID INTEGER PRIMARY KEY, CARIID INTEGER, KAYITTARIHI DATETIME, KARTNO INTEGER, "
                       "TARIH DATETIME, BELGENO NVARCHAR(20), ISLEM NVARCHAR(40), FIRMAADI NVARCHAR(60), AY INTEGER, "
                       "YIL INTEGER, DEPOKODU NVARCHAR(20), BORC NUMERIC(18, 4), ALACAK NUMERIC(18, 4), "
                       "NETFIYATI NUMERIC(18, 4), GIREN NUMERIC(18, 4), CIKAN NUMERIC(18, 4), ISLEMTIPI INTEGER, "
                       "DURUM NUMERIC(18, 4), STOKKARTNO INTEGER)");
        // Stock 1 can now be found by two barcodes: 8690001 on unit 1 and ÇAY12 on unit 2. Unit 3,
        // inserted below, belongs to stock 2 and answers to 8690002.
        Conn().Execute("UPDATE TBLBIRIMLEREX SET BARKOD = '8690001' WHERE KARTNO = 1");
        Conn().Execute("UPDATE TBLSTOKLAR SET ANABIRIM = '1' WHERE KARTNO = 1");
        // The Ç gives the code page test a barcode that is only found when the file is decoded
        // correctly. The second price of 60 in currency 1 is what price tag 1 is expected to
        // bring.
        Conn().Execute("UPDATE TBLBIRIMLEREX SET BARKOD = 'ÇAY12', SATISFIYATI2 = 60, SATISFIYATIPB2 = 1 WHERE KARTNO = 2");
        Insert("TBLSTOKLAR", {{"KARTNO", 2}, {"STOKKODU", "S002"}, {"CINSI", "Çay 1 kg"}, {"ANABIRIM", "ADET"},
                              {"KDV", 10}, {"DELETED", 0}});
        Insert("TBLBIRIMLEREX", {{"KARTNO", 3}, {"STOKID", 2}, {"BIRIMADI", "ADET"}, {"CARPAN", 1}, {"BARKOD", "8690002"}});
    }

    void TearDown() override
    {
        // Hooks set by a test capture its locals by reference, and those are gone by now. Putting
        // the saved hooks back keeps later code from calling into them.
        OperationHooks() = m_hooks;
        MainHooks() = m_mainHooks;
        TradeDataTest::TearDown();
    }

    // The caller owns the form although it also has main as its Qt parent. Held in a local, it is
    // destroyed at the end of the test body, before TearDown runs, and a deleted child takes
    // itself off its parent's list.
    std::unique_ptr<TfilledSatisForm> Open()
    {
        auto form = std::make_unique<TfilledSatisForm>(main.get());
        // Account 1 is set before the form is shown. The searches for the last price to or from
        // the account depend on it.
        TSelectCari account;
        account.KartNo = 1;
        form->SetIslemCari(account);
        form->resize(1100, 600);
        form->show();
        // The stock warnings of the lines are not what these tests look at.
        form->FStokSeviyeMsg = false;
        return form;
    }

    // The current line as stock 1 in the unit given, then a new line after it.
    static void Line(TfilledSatisForm& form, int birim, double miktar, double fiyat, bool more = true)
    {
        // Fills the current line rather than adding one, so the form must already stand on a line
        // to fill. Unit 2 is given the factor 12 and other units 1. Pass more = false for the last
        // line: no empty line follows, and the posted line stays current for the command under
        // test.
        EditRow(*form.detayQ);
        const auto set = [&](const char* name, const QVariant& value) { form.detayQ->FieldByName(QLatin1String(name)).SetValue(value); };
        set("STOKID", 1);
        set("STOKKODU", "S001");
        set("BIRIMID", birim);
        set("CARPAN", birim == 2 ? 12.0 : 1.0);
        set("MIKTARI", miktar);
        set("FIYATI", fiyat);
        form.detayQ->Post();
        if (more)
            form.AddLine();
    }

    // Record numbers start at 1. The call leaves the cursor on the record it read, so anything
    // that depends on the current line has to be checked before it.
    static double LineValue(TfilledSatisForm& form, int recNo, const char* field)
    {
        form.detayQ->SetRecNo(recNo);
        return form.detayQ->FieldByName(QLatin1String(field)).AsFloat();
    }

    // Focuses the lines grid on the cell of the record and column caption.
    static void Focus(TfilledSatisForm& form, int record, const QString& caption)
    {
        TcxGrid& grid = *form.belgeGrid;
        // The model's columns follow the visible columns, so the section is the position in this
        // list and not the index into View().columns. With a hidden column in front, the two would
        // differ.
        const QList<int> visible = grid.View().VisibleColumns();
        int section = -1;
        for (int i = 0; i < visible.size(); ++i)
            if (grid.View().columns[visible[i]].caption == caption)
                section = i;
        // A failed ASSERT leaves only this helper. The test goes on with the old focus, so later
        // failures can follow from this one.
        ASSERT_GE(section, 0) << caption.toStdString();
        grid.Site()->setCurrentIndex(grid.Model().IndexOfRecord(record).siblingAtColumn(section));
        // Grid records count from 0 and dataset records from 1: Focus(form, 2, ...) puts the
        // dataset on record 3. Both are moved so that the focused cell and the current line agree.
        form.detayQ->SetRecNo(record + 1);
    }

    // The bytes are written unchanged, which leaves the encoding and the line ends to the test.
    // The file is closed when the local QFile goes out of scope, so its content is complete on
    // disk before the path is used.
    QString WriteFile(const char* name, const QByteArray& bytes)
    {
        const QString path = pathInProgramFolder(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Copies of the hooks as they were before the test, taken in SetUp and put back in TearDown.
    OperationRoutines m_hooks;
    MainWindowHooks m_mainHooks;
};

}  // namespace

TEST_F(SatirAracTest, ImportAddsALinePerKnownBarcodeWithTheFilesQuantity)
{
    auto form = Open();
    // The second row has a space before the quantity and a decimal comma, and has to arrive as
    // 2.5. The row without a semicolon and the unknown barcode YOK are both passed over without a
    // message box.
    const QString path = WriteFile("StokListesi.txt", "8690001;3\r\n8690002; 2,5\r\nsatır\r\nYOK;4\r\n");
    form->ImportDataFromText(path);
    EXPECT_TRUE(presenter.Shown().isEmpty());
    QList<std::pair<int, double>> lines;
    // Lines without a stock are left out, so an empty line in the document does not disturb the
    // comparison. The list also fixes the order, which is that of the file.
    for (form->detayQ->First(); !form->detayQ->Eof(); form->detayQ->Next())
        if (form->Detay(QStringLiteral("STOKID")).AsInteger() > 0)
            lines.append({form->Detay(QStringLiteral("STOKID")).AsInteger(), form->Detay(QStringLiteral("MIKTARI")).AsFloat()});
    EXPECT_EQ(lines, (QList<std::pair<int, double>>{{1, 3.0}, {2, 2.5}}));
}

TEST_F(SatirAracTest, ImportReadsCp1254AndReportsAQuantityThatIsNoNumber)
{
    auto form = Open();
    // In code page 1254 the Ç is a single byte that does not form valid UTF-8 with the A after it.
    // Finding ÇAY12 therefore proves that the reader did not take the file for UTF-8.
    const QString path = WriteFile("eski.txt", EncodeText(QStringLiteral("ÇAY12;4\n8690002;iki\n"), CodePage::Cp1254));
    form->ImportDataFromText(path);
    // The quantity "iki" costs one box that names its barcode, while the row before it stays
    // imported with its quantity of 4.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Hatalı Barkod: 8690002"));
    form->detayQ->First();
    EXPECT_EQ(form->Detay(QStringLiteral("STOKID")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("MIKTARI")).AsFloat(), 4.0);
}

TEST_F(SatirAracTest, ParsingTakesTheTextBeforeTheFirstSemicolonAsTheBarcode)
{
    // Only the first semicolon separates, so "A1;3;x" keeps "3;x" as its quantity. The quantity is
    // trimmed but the barcode is not, which leaves "B2 " with its space. The row without a
    // semicolon is dropped, whereas ";5" stays with an empty barcode, making three lines.
    const QList<TImportLine> lines = ParseImportFile("A1;3;x\r\nB2 ;  2,5 \nno line\n;5\n");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].barkod, QStringLiteral("A1"));
    EXPECT_EQ(lines[0].miktar, QStringLiteral("3;x"));
    EXPECT_EQ(lines[1].barkod, QStringLiteral("B2 "));
    EXPECT_EQ(lines[1].miktar, QStringLiteral("2,5"));
    EXPECT_TRUE(lines[2].barkod.isEmpty());
}

TEST_F(SatirAracTest, SpreadingCopiesTheValueFromTheCurrentLineDown)
{
    auto form = Open();
    // The fifth call passes more = false, so the document ends with exactly five lines and no
    // empty one below them.
    for (int i = 0; i < 5; ++i)
        Line(*form, 1, 1, 10, i < 4);
    form->detayQ->SetRecNo(3);
    EditRow(*form->detayQ);
    form->Detay(QStringLiteral("ISKONTO1")).SetValue(5.0);
    form->detayQ->Post();
    Focus(*form, 2, QStringLiteral("1. İsk. %"));
    form->cmdDegeriYayExecute();
    // The command leaves the cursor one line below the source. This has to be checked first,
    // because LineValue moves the cursor.
    EXPECT_EQ(form->detayQ->RecNo(), 4);
    const double expected[] = {0, 0, 5, 5, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(LineValue(*form, i + 1, "ISKONTO1"), expected[i]) << i + 1;
    // The discount reached the totals of the lines it was spread to.
    EXPECT_DOUBLE_EQ(LineValue(*form, 5, "ISKONTOTOPLAMI"), 0.5);
    EXPECT_DOUBLE_EQ(LineValue(*form, 1, "ISKONTOTOPLAMI"), 0);
    EXPECT_TRUE(presenter.Shown().isEmpty());

    // The unit column cannot be spread. The command answers with one box, the first of this test.
    Focus(*form, 1, QStringLiteral("Birimi"));
    form->cmdDegeriYayExecute();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Alan İle İlgili DEğERİ YAY İşlemi Yapılamaz"));
}

TEST_F(SatirAracTest, ThePriceMenuTakesTheUnitsPricesAndTheStatisticsTimesTheFactor)
{
    // The statistics are per piece, and the line below is in unit 2 with the factor 12. The
    // expected prices follow from that: cost 4 gives 48, last sale 5.5 gives 66 and lowest
    // purchase 3 gives 36.
    Insert("STOKANALIZ", {{"STOKNO", 1}, {"SONSATF", 5.5}, {"MINALF", 3.0}, {"MALIYET", 4.0}});
    auto form = Open();
    ASSERT_EQ(form->fiyatMenu->actions().size(), 19);
    EXPECT_EQ(form->fiyatMenu->actions()[14]->text(), QStringLiteral("Son Alış Alış Fiyatı"));
    Line(*form, 2, 1, 1, false);
    // The cases run on the same line one after another. Tag 1 leaves currency 1 behind, so the 0
    // expected for tag 16 shows that a pick also resets the currency. Tag 3 has to write its price
    // of 0 over the 55 of the case before it.
    const struct {
        int tag;
        double fiyat;
        int doviz;
    } cases[] = {{1, 60, 1}, {16, 48, 0}, {6, 66, 0}, {12, 36, 0}, {0, 55, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        form->OnGetFiyat(c.tag);
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), c.fiyat);
        EXPECT_EQ(form->Detay(QStringLiteral("DOVIZID")).AsInteger(), c.doviz);
    }
}

TEST_F(SatirAracTest, TheLastPriceToTheAccountIsSearchedOnItsLatestInvoiceOnly)
{
    Insert("TBLSATFATBASLIK", {{"KARTNO", 1}, {"CARIID", 1}, {"TARIH", "2024-03-01 00:00:00"}, {"DELETED", 0}});
    Insert("TBLSATFATHAREKET", {{"FATURAID", 1}, {"STOKID", 1}, {"BIRIMID", 2}, {"FIYATI", 50.0}, {"DOVIZID", 0}});
    auto form = Open();
    // The line is in unit 2, like the only invoice so far, so the search finds the price of 50.
    Line(*form, 2, 1, 1, false);
    form->OnGetFiyat(kBuCariyeSonSatis);
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), 50);

    // The newer invoice holds the same stock but in unit 1. The search takes only this latest
    // invoice and does not fall back to the older one with unit 2, so it reports nothing found and
    // sets the price to 0.
    Insert("TBLSATFATBASLIK", {{"KARTNO", 2}, {"CARIID", 1}, {"TARIH", "2024-03-02 00:00:00"}, {"DELETED", 0}});
    Insert("TBLSATFATHAREKET", {{"FATURAID", 2}, {"STOKID", 1}, {"BIRIMID", 1}, {"FIYATI", 5.0}, {"DOVIZID", 0}});
    form->OnGetFiyat(kBuCariyeSonSatis);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Stok Bulunamadı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Cariye Bu Ürünle İlgili İşlem Bulunamadı"));
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), 0);

    // The account has no purchase invoice at all, which is told apart from an invoice without the
    // product by a different text.
    form->OnGetFiyat(kBuCaridenSonAlis);
    ASSERT_EQ(presenter.Shown().size(), 2);
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Cariye Ait İşlem Bulunamadı"));
}

TEST_F(SatirAracTest, ProfitAndLossPricesTheLinesAfterEveryDiscount)
{
    // KarZararSQL takes the table name, the join and the condition as text, so two small tables
    // are enough to run it without opening a form.
    Conn().Execute("CREATE TABLE KZH(STOKID INTEGER, BIRIMID INTEGER, MIKTARI REAL, FIYATI REAL, MALIYET REAL, "
                   "ISKONTOTOPLAMI REAL, KUR REAL, EDITSTATUS INTEGER)");
    Conn().Execute("CREATE TABLE KZB(ALTISKONTO1Y REAL, ALTISKONTO2Y REAL)");
    // The two document discounts are 10 and 0 percent. They come off the net price after the
    // line's own discount.
    Conn().Execute("INSERT INTO KZB VALUES (10, 0)");
    Conn().Execute("UPDATE TBLSTOKLAR SET MALIYET = 3, KARORANI = 25 WHERE KARTNO = 1");
    Conn().Execute("INSERT INTO KZH VALUES (1, 1, 2, 10, 8, 0, 1, 1)");     // its own cost
    Conn().Execute("INSERT INTO KZH VALUES (1, 2, 1, 120, NULL, 12, 1, 1)"); // the card's, per piece
    Conn().Execute("INSERT INTO KZH VALUES (1, 1, 0, 10, 8, 0, 1, 1)");     // no quantity
    Conn().Execute("INSERT INTO KZH VALUES (1, 1, 9, 10, 8, 0, 1, 3)");     // deleted
    const auto d = CreateTableBuilder(ssSQLite);
    TQuery q(&Conn());
    // The condition removes the row with EDITSTATUS 3. The row without a quantity passes it, so
    // three of the four rows remain.
    q.SetSQLText(KarZararSQL(*d, "KZH", " LEFT OUTER JOIN KZB SB ON 1=1", "H.EDITSTATUS <> 3"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 3);
    // Row 1: 10 less 10% is 9, the profit is (9 - 8) * 2 = 2, and over a cost of 16 that is 12.5%.
    // Row 2: 120 - 12 = 108, less 10% is 97.2; the missing cost comes from the card as 3 * 12 =
    // 36, which leaves 61.2, or 170%.
    const struct {
        double netFiyati, maliyet, kar, gerKar;
    } rows[] = {{9, 8, 2, 12.5}, {97.2, 36, 61.2, 170}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        q.SetRecNo(i + 1);
        // The results pass through floating-point steps, and values such as 97.2 have no exact
        // binary form, so a small tolerance is allowed.
        EXPECT_NEAR(q.FieldByName("NETFIYATI").AsFloat(), rows[i].netFiyati, 1e-9);
        EXPECT_NEAR(q.FieldByName("MALIYET").AsFloat(), rows[i].maliyet, 1e-9);
        EXPECT_NEAR(q.FieldByName("KAR").AsFloat(), rows[i].kar, 1e-9);
        EXPECT_NEAR(q.FieldByName("GERKARORANI").AsFloat(), rows[i].gerKar, 1e-9);
    }
    // Without a quantity there is no net price per unit, and the column comes back as null rather
    // than as 0.
    q.SetRecNo(3);
    EXPECT_TRUE(q.FieldByName("NETFIYATI").IsNull());
    // These are the totals of the two priced rows: profit 2 + 61.2 = 63.2 over cost 16 + 36 = 52.
    // With a cost of 0 the function returns 100 instead of dividing.
    EXPECT_DOUBLE_EQ(GerKarOrani(63.2, 52), 100 * 63.2 / 52);
    EXPECT_DOUBLE_EQ(GerKarOrani(10, 0), 100);
    // On SQL Server the two document discounts show as one ISKONTODUS call nested in another.
    EXPECT_TRUE(KarZararSQL(*CreateTableBuilder(ssMSSQL), "H1", "", "").contains("dbo.ISKONTODUS(dbo.ISKONTODUS("));
}

TEST_F(SatirAracTest, ADocumentWithoutCostsShowsAMarginOfAHundred)
{
    auto form = Open();
    Line(*form, 1, 2, 10);
    Line(*form, 2, 1, 60, false);
    // The starting value of -1 is no expected margin, so a dialog that never opened makes the test
    // fail.
    double margin = -1;
    QString footer;
    // The window's values are read inside the handler, while the dialog is certain to exist. The
    // locals they are copied into outlive the trigger below.
    presenter.OnDialog(QStringLiteral("TfatKarZararFrm"), [&](QDialog& dialog) {
        auto& kz = dynamic_cast<TfatKarZararFrm&>(dialog);
        kz.show();
        margin = kz.FGerKarOrani;
        footer = kz.kzGrid->FooterText(QStringLiteral("GERKARORANI"));
        EXPECT_EQ(kz.kzQ->RecordCount(), 2);
        SaveScreenshot(kz, QStringLiteral("fatkarzarar"));
        return QDialog::Accepted;
    });
    form->cmdKarZararAnalizi->trigger();
    EXPECT_DOUBLE_EQ(margin, 100);
    EXPECT_EQ(footer, QStringLiteral("100,00"));
}

TEST_F(SatirAracTest, StockHistoryShowsEveryAccountOrOne)
{
    // The factory has to be in place before ShowStokHareket is called, and it makes a new TSQLBase
    // on each call.
    MainHooks().newSQLBase = [] { return std::unique_ptr<QObject>(std::make_unique<TSQLBase>()); };
    const struct {
        int cari;
        const char* tarih;
        double giren, cikan;
        const char* firma;
    } moves[] = {{1, "2024-03-01", 24, 0, "Deniz Gıda"}, {2, "2024-03-02", 0, 5, "Atlas Export"}, {1, "2024-03-03", 0, 7, "Deniz Gıda"}};
    int id = 0;
    // Braced lists are evaluated from left to right, so ++id is done before BELGENO reads id, and
    // the first row gets ID 1 and number H1. DURUM is not filled here; the balance checked below
    // has to be worked out by the window.
    for (const auto& m : moves)
        Insert("STOKDURUMU", {{"ID", ++id}, {"CARIID", m.cari}, {"TARIH", QString::fromLatin1(m.tarih) + " 00:00:00"},
                              {"KAYITTARIHI", QString::fromLatin1(m.tarih) + " 10:00:00"}, {"BELGENO", QStringLiteral("H%1").arg(id)},
                              {"ISLEM", "Satış Faturası"}, {"FIRMAADI", m.firma}, {"GIREN", m.giren}, {"CIKAN", m.cikan},
                              {"ISLEMTIPI", 1}, {"STOKKARTNO", 1}});
    // The balance runs over the rows shown. All accounts give 24 - 5 - 7 = 12, while account 1
    // alone gives 24 - 7 = 17 because the 5 belongs to account 2. An account of -1 asks for all of
    // them.
    const struct {
        int cari;
        int rows;
        double lastDurum;
        const char* label;
    } cases[] = {{-1, 3, 12, "Tüm Firmalar"}, {1, 2, 17, "C001 ( Deniz Gıda )"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cari);
        int rows = -1;
        double durum = -1;
        QString sLabel, cLabel;
        presenter.OnDialog(QStringLiteral("TstokHareketFrm"), [&](QDialog& dialog) {
            auto& history = dynamic_cast<TstokHareketFrm&>(dialog);
            history.show();
            rows = history.stQ->RecordCount();
            // The last row carries the closing balance, so the cursor goes there to read it and
            // then back to the top before the screenshot.
            history.stQ->Last();
            durum = history.stQ->FieldByName("DURUM").AsFloat();
            history.stQ->First();
            sLabel = history.sLabel->text();
            cLabel = history.cLabel->text();
            if (c.cari == -1)
                SaveScreenshot(history, QStringLiteral("stokhareket"));
            return QDialog::Accepted;
        });
        ShowStokHareket(1, c.cari);
        EXPECT_EQ(rows, c.rows);
        EXPECT_DOUBLE_EQ(durum, c.lastDurum);
        EXPECT_EQ(sLabel, QStringLiteral("S001 ( Su 0,5 lt )"));
        EXPECT_EQ(cLabel, QString::fromUtf8(c.label));
    }
}

TEST_F(SatirAracTest, StockShortcutsHandTheLinesStocksOn)
{
    QStringList analyses, updates;
    QList<std::pair<int, TEditType>> cards;
    // The hooks record their arguments instead of opening other windows. They hold references to
    // the lists above, which is why TearDown has to replace them.
    OperationHooks().ShowStokFiatAnaliziList = [&](const QString& list) { analyses << list; };
    OperationHooks().ShowSatisFiyatGuncelle = [&](const QString& list, int alFat) {
        updates << list;
        EXPECT_EQ(alFat, -1);
    };
    OperationHooks().EditStokKart = [&](int id, TEditType type) {
        cards.append({id, type});
        return true;
    };
    auto form = Open();
    // The new document has no line with a stock yet. Both commands must then do nothing rather
    // than pass on an empty list or open a card for no stock.
    form->cmdFiyatDegisikligi->trigger();
    form->cmdStokKartDetay->trigger();
    EXPECT_TRUE(updates.isEmpty());
    EXPECT_TRUE(cards.isEmpty());

    Line(*form, 1, 1, 10);
    // Line left a new, empty line as the current one, and it becomes the line of stock 2. The
    // document now holds stocks 1 and 2 with the cursor on 2.
    EditRow(*form->detayQ);
    form->Detay(QStringLiteral("STOKID")).SetValue(2);
    form->Detay(QStringLiteral("STOKKODU")).SetValue(QStringLiteral("S002"));
    form->detayQ->Post();
    form->cmdFiyatDegisikligi->trigger();
    form->cmdStokKartDetay->trigger();
    form->cmdFiatAnaliz->trigger();
    // The price update receives the stocks of all the lines, the card only that of the current
    // line. The analysis gets a select on the lines table instead of a list, with the lines in
    // EDITSTATUS 3 left out.
    EXPECT_EQ(updates, QStringList{QStringLiteral("1, 2")});
    EXPECT_EQ(cards, (QList<std::pair<int, TEditType>>{{2, edEdit}}));
    EXPECT_EQ(analyses, QStringList{QStringLiteral("Select STOKID FROM ") + form->DetayTableName() +
                                    QStringLiteral(" WHERE EDITSTATUS <> 3")});
}

TEST_F(SatirAracTest, SqlServerFormsOfThePriceAndLabelSelects)
{
    // Only the SQL text is compared here, so no SQL Server is needed. The flag picks the tables:
    // true gives the sales invoices (TBLSATFAT...), false the purchase ones (TBLALFAT...).
    const auto d = CreateTableBuilder(ssMSSQL);
    EXPECT_TRUE(SonFaturaSQL(*d, true, 5).contains(
        "TOP 1 KARTNO from TBLSATFATBASLIK WITH(INDEX=TBLSATFATBASLIK_CARIID)  WHERE CARIID = 5 ORDER BY TARIH DESC"));
    EXPECT_TRUE(SonFaturaSatirSQL(*d, false, 7, 3)
                    .contains("TOP 1 FIYATI, DOVIZID from TBLALFATHAREKET WITH(INDEX=TBLALFATHAREKET_FATURAID)  WHERE "
                              "FATURAID = 7 AND BIRIMID = 3"));
    EXPECT_TRUE(BirimFiyatlariSQL(*d, 4).contains("LEFT OUTER JOIN dbo.STOKANALIZ() A ON A.STOKNO = B.STOKID  WHERE B.KARTNO = 4"));
    EXPECT_EQ(StokEtiketSQL(*d, 9),
              QStringLiteral("Select  ISNULL(STOKKODU, 'BİLİNMİYOR') AS STOKKODU,  ISNULL(CINSI, 'BİLİNMİYOR') AS CINSI  "
                             "FROM TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_KARTNO)  WHERE KARTNO = 9"));
    // SQLite limits the rows with a Limit at the end instead of TOP at the start, and its text
    // must not contain the dbo. prefix.
    const auto lite = CreateTableBuilder(ssSQLite);
    EXPECT_TRUE(SonFaturaSQL(*lite, true, 5).endsWith("ORDER BY TARIH DESC Limit 1"));
    EXPECT_FALSE(BirimFiyatlariSQL(*lite, 4).contains("dbo."));
}

TEST_F(SatirAracTest, TheImportCommandAsksForTheFileUnderItsOwnTitle)
{
    auto form = Open();
    const QString path = WriteFile("StokListesi.txt", "8690002;6\n");
    QString title, suffix;
    QStringList filters;
    // The handler plays the user: it notes how the dialog was set up, selects the file and
    // accepts. The selection has to come before the return, because the import reads the chosen
    // path afterwards.
    presenter.OnDialog(QStringLiteral("QFileDialog"), [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters();
        suffix = files.defaultSuffix();
        files.selectFile(path);
        return int(QDialog::Accepted);
    });
    form->cmdDisVeriOku->trigger();
    EXPECT_EQ(title, QStringLiteral("Verilerin Okunacağı Dosyayı Seçin"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Text Dosyaları(*.txt)"), QStringLiteral("Tüm Dosyalar(*)")}));
    EXPECT_EQ(suffix, QStringLiteral("TXT"));
    form->detayQ->First();
    EXPECT_EQ(form->Detay(QStringLiteral("STOKID")).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("MIKTARI")).AsFloat(), 6.0);
}

// A price select that fails is reported by the data module and leaves the line's price.
TEST_F(SatirAracTest, AFailingPriceSelectKeepsTheLinesPrice)
{
    auto form = Open();
    Line(*form, 2, 1, 7.5, false);
    // The search for the last price needs an invoice of the account. Without one it would stop at
    // "no invoice" and never reach the select on the invoice lines, which is the one meant to
    // fail.
    Insert("TBLSATFATBASLIK", {{"KARTNO", 40}, {"CARIID", 1}, {"TARIH", "2024-03-01 00:00:00"}, {"DELETED", 0}});
    // Tag 1 brings a price of the unit itself, yet it fails as well without this table, since the
    // unit's prices and the statistics are read by one joined select.
    Conn().Execute("DROP TABLE STOKANALIZ");
    Conn().Execute("ALTER TABLE TBLSATFATHAREKET RENAME TO TBLSATFATHAREKET_X");
    for (int tag : {1, 16, kBuCariyeSonSatis}) {
        SCOPED_TRACE(tag);
        // Boxes add up over the loop, so each round compares with the count before its own call.
        const int shown = presenter.Shown().size();
        form->OnGetFiyat(tag);
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
        EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("FIYATI")).AsFloat(), 7.5);
    }
    Conn().Execute("ALTER TABLE TBLSATFATHAREKET_X RENAME TO TBLSATFATHAREKET");
}

// A barcode lookup that fails stops the import with the data module's box; the lines stay
// as they were, and the document's total with them.
TEST_F(SatirAracTest, AFailingLookupStopsTheImportAndKeepsItsLines)
{
    auto form = Open();
    Line(*form, 1, 2, 10);
    // The rename comes after the line has been posted, so only the import meets the missing table.
    Conn().Execute("ALTER TABLE TBLBIRIMLEREX RENAME TO TBLBIRIMLEREX_X");
    const QString path = WriteFile("StokListesi.txt", "8690001;3\r\n8690002;2\r\n");
    form->ImportDataFromText(path);
    Conn().Execute("ALTER TABLE TBLBIRIMLEREX_X RENAME TO TBLBIRIMLEREX");
    // The file has two barcodes but only one box appears, which shows that the import ended at the
    // first failed lookup instead of trying the next row.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
    form->detayQ->First();
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("MIKTARI")).AsFloat(), 2);
    // The total is still 2 * 10 = 20 from the line entered before the import.
    EXPECT_DOUBLE_EQ(form->baslikQ->FieldByName(QStringLiteral("TUTARI")).AsFloat(), 20);
}

// A history select that fails is reported once by the data module; the window opens with
// an empty grid instead of escaping the show.
TEST_F(SatirAracTest, AFailingHistorySelectShowsOneBoxAndAnEmptyGrid)
{
    MainHooks().newSQLBase = [] { return std::unique_ptr<QObject>(std::make_unique<TSQLBase>()); };
    // There is a movement to show, so the 0 rows expected below come from the failed select and
    // not from an empty table.
    Insert("STOKDURUMU", {{"ID", 1}, {"CARIID", 1}, {"TARIH", "2024-03-01 00:00:00"}, {"GIREN", 4}, {"CIKAN", 0},
                          {"ISLEMTIPI", 1}, {"STOKKARTNO", 1}});
    // The labels reveal the order of the selects: stock, then account, then history. When one of
    // the first two fails, the account label keeps its text for all firms although account 1 was
    // asked for. When only the history fails, the label has already been filled.
    const struct {
        const char* table;  // renamed away while the window opens
        const char* cari;   // the label of account 1 once shown
    } cases[] = {{"TBLSTOKLAR", "Tüm Firmalar"}, {"TBLCARI", "Tüm Firmalar"}, {"STOKDURUMU", "C001 ( Deniz Gıda )"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The object needs a name to live until the end of the round. Its table has to be back by
        // then, because the last case expects the account label, which needs TBLCARI again.
        const TableRenamedAway away(Conn(), QLatin1String(c.table));
        const int shown = presenter.Shown().size();
        int rows = -1;
        QString cLabel;
        presenter.OnDialog(QStringLiteral("TstokHareketFrm"), [&](QDialog& dialog) {
            auto& history = dynamic_cast<TstokHareketFrm&>(dialog);
            history.show();
            rows = history.stGrid->Model().rowCount();
            cLabel = history.cLabel->text();
            return QDialog::Accepted;
        });
        ShowStokHareket(1, 1);
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
        EXPECT_EQ(rows, 0);
        EXPECT_EQ(cLabel, QString::fromUtf8(c.cari));
    }
}

// A profit and loss select that fails is reported once; the dialog opens empty.
TEST_F(SatirAracTest, AFailingProfitSelectShowsOneBoxAndAnEmptyGrid)
{
    auto form = Open();
    Line(*form, 1, 2, 10, false);
    // Declared after the form, so it is destroyed before it and the table is back by the time the
    // form closes. The line is entered earlier, which leaves only the profit select to meet the
    // missing table.
    const TableRenamedAway away(Conn(), QStringLiteral("TBLSTOKLAR"));
    int rows = -1;
    presenter.OnDialog(QStringLiteral("TfatKarZararFrm"), [&](QDialog& dialog) {
        auto& kz = dynamic_cast<TfatKarZararFrm&>(dialog);
        kz.show();
        // The rows are counted in the grid's model, so this checks what the user would see and not
        // the state of the failed query.
        rows = kz.kzGrid->Model().rowCount();
        return QDialog::Accepted;
    });
    form->cmdKarZararAnalizi->trigger();
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı SQL Cümlesi"));
    EXPECT_EQ(rows, 0);
}
