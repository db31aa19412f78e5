/*
 * Prints collection receipts through the print dialog and compares the bytes that arrive at the
 * mapped port. A test stores a layout row with AddDizayn and a collection with AddTahsilat,
 * PrintOnce opens the dialog and presses its print button, and Page builds the expected 20 lines.
 * The clock is fixed and the customers have known balances, so whole pages can be compared byte
 * for byte. Customer ids mean different people in the two customer tables, and many cases check
 * that the receipt picks the right table.
 */
#include "handheld/core/localdatabase.h"
#include "handheld/core/settings.h"
#include "handheld/core/tests/printerfixture.h"
#include "handheld/sales/salesmenucommands.h"
#include "handheld/sales/tahsilatkaydi.h"
#include "handheld/sales/tahsilatyazdirdialog.h"
#include "platform/text/clock.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

using D = CTahsilatYazdirDialog;

// Customer 501 is ID 1 on the route and ID 2 in the full list, where ID 1 is customer 777.
class TahsilatYazdirTest : public PrinterFixture {
protected:
    void SetUp() override
    {
        PrinterFixture::SetUp();
        MapPort(QStringLiteral("COM4"));
        // The SAAT field prints the current time, so the clock has to stand still for a page to be
        // comparable; 9:05 appears as 09:05.
        Clock::SetFixed(QDateTime(QDate(2014, 5, 15), QTime(9, 5)));
        AddMusteri("Musteri", 1, "501", "Ayse Market", 1000);
        AddMusteri("TumMusteriler", 2, "501", "Ayse Market", 1000);
        AddMusteri("TumMusteriler", 1, "777", "Veli Bakkal", 500);
    }
    void TearDown() override
    {
        // The fixed time is static state and would outlast this test, so it is replaced by a null
        // time.
        Clock::SetFixed(QDateTime());
        PrinterFixture::TearDown();
    }

    static void AddMusteri(const char* table, int id, const char* dbind, const char* unvan, double bakiye)
    {
        // Sales and collections start at 0, which leaves Bakiye as the one figure that the printed
        // balances start from.
        ExecLocalSQL(QStringLiteral("Insert Into %1 (ID, DBIND, Unvani, Bakiye, Satis, Tahsilat) Values (?, ?, ?, ?, 0, 0)")
                         .arg(QLatin1String(table)),
                     {id, QString::fromUtf8(dbind), QString::fromUtf8(unvan), bakiye});
    }
    // Stores a collection and returns its id. The insert books nothing on the customer, so a test
    // sets the balance itself. The pair of modul and araIslem tells the dialog which customer
    // table musteriId refers to.
    static int AddTahsilat(int musteriId, int modul, double tutari, int araIslem = 0)
    {
        ExecLocalSQL(QStringLiteral("Insert Into Tahsilat (MusteriID, Tarih, Tutari, AraIslem, Modul, PARABIRIMI) Values "
                                    "(?, '15-05-2014', ?, ?, ?, 'TL')"),
                     {musteriId, tutari, araIslem, modul});
        // The row just inserted has the highest ID, so the maximum is its id.
        return LocalDatabase().ExecQuery(QStringLiteral("Select Max(ID) From Tahsilat")).GetInt(0);
    }
    // A layout row of the given columns; the others keep the data file's defaults.
    static void AddDizayn(const QStringList& columns, const QStringList& values)
    {
        // Column names are spliced into the statement while the values are bound. Both lists must
        // have the same length: three values give the placeholders ?,?,? for three columns.
        QVariantList params;
        for (const QString& value : values)
            params.append(value);
        ExecLocalSQL(QStringLiteral("Insert Into TAHSILATDIZAYN (%1) Values (%2)")
                         .arg(columns.join(QLatin1Char(',')), QStringList(values.size(), QStringLiteral("?")).join(',')),
                     params);
    }
    // The 20 lines of the page, each with CR LF.
    static QByteArray Page(const QMap<int, QString>& lines)
    {
        // A line number that is not in the map gives an empty text and so a bare CR LF. Keys
        // outside 1 to 20 are dropped without notice, and texts must fit into Latin-1.
        QByteArray page;
        for (int y = 1; y <= 20; ++y)
            page += lines.value(y).toLatin1() + "\r\n";
        return page;
    }
    QByteArray PrintOnce(int tahsilatId, int presses = 1)
    {
        // Opens a new dialog for the collection, presses the print button the given number of
        // times and returns the bytes of all presses together. The dialog has to stay open after
        // printing.
        D dialog(tahsilatId);
        dialog.show();
        for (int i = 0; i < presses; ++i)
            dialog.Control<QPushButton>(D::kIdYazdir)->click();
        EXPECT_TRUE(dialog.isVisible());
        const QByteArray bytes = Received();
        // Emptied so that the next call in the same test does not see this receipt again.
        pty.ClearBytes();
        return bytes;
    }
};

TEST_F(TahsilatYazdirTest, BalancesBeforeAndAfterTheCollection)
{
    AddDizayn({QStringLiteral("ONCEKIBAKIYE"), QStringLiteral("SONBAKIYE"), QStringLiteral("FIRMA")},
              {QStringLiteral("Once(1,1,0,0)"), QStringLiteral("Son(1,2,0,0)"), QStringLiteral("F(1,3,0,0)")});
    // Bakiye already contains the collection, so the balance before it is Bakiye plus the amount:
    // 1000 + 600 = 1600, and -80 + 120 = 40. Amounts are right-aligned in ten characters with two
    // decimals.
    struct Case {
        const char* table;
        double bakiye;
        int musteriId;
        int modul;
        int araIslem;
        double tutari;
        const char* once;
        const char* son;
        const char* unvan;
    } const cases[] = {
        {"Musteri", 1000, 1, 1, 0, 600, "   1600.00", "   1000.00", "Ayse Market"},
        {"Musteri", -80, 1, 1, 0, 120, "     40.00", "    -80.00", "Ayse Market"},
        {"TumMusteriler", -80, 2, 3, 1, 120, "     40.00", "    -80.00", "Ayse Market"},
        // An assigned document names the full list's row and leaves the customer's totals alone.
        {"TumMusteriler", 500, 1, 2, 0, 300, "    500.00", "    500.00", "Veli Bakkal"},
    };
    for (const Case& c : cases) {
        // The balance is set again for each case because the cases share the same customer rows.
        ExecLocalSQL(QStringLiteral("Update %1 Set Bakiye = ? Where ID = ?").arg(QLatin1String(c.table)),
                     {c.bakiye, c.musteriId});
        const int id = AddTahsilat(c.musteriId, c.modul, c.tutari, c.araIslem);
        EXPECT_EQ(PrintOnce(id), Page({{1, QStringLiteral("Once") + QLatin1String(c.once)},
                                       {2, QStringLiteral("Son") + QLatin1String(c.son)},
                                       {3, QStringLiteral("F") + QLatin1String(c.unvan)}}))
            << c.table << c.modul;
    }
}

TEST_F(TahsilatYazdirTest, FieldsAtTheirPlacesWithTheirValues)
{
    AddDizayn({QStringLiteral("FIRMA"), QStringLiteral("ODEMESEKLI"), QStringLiteral("TARIH"), QStringLiteral("SAAT"),
               QStringLiteral("GENELTOPLAM"), QStringLiteral("CEKTOPLAMI"), QStringLiteral("SENETTOPLAMI"),
               QStringLiteral("NAKITTOPLAMI"), QStringLiteral("TESLIMALAN"), QStringLiteral("TESLIMEDEN"),
               QStringLiteral("VISATOPLAMI")},
              {QStringLiteral("Firma(2,3,30,0)"), QStringLiteral("Odeme Sekli(1,1,0,0)"), QStringLiteral("T:(1,5)"),
               QStringLiteral("S:(14,5)"), QStringLiteral("Genel(1,6)"), QStringLiteral("Cek(1,7)"),
               QStringLiteral("Senet(1,8)"), QStringLiteral("Nakit(1,9)"), QStringLiteral("Alan(1,10)"),
               QStringLiteral("Eden(20,10)"), QStringLiteral("*Visa(1,11)")});
    const int id = AddTahsilat(1, 1, 600);
    // The cheque total prints as 50.00 although its currency is USD: the amounts are added up as
    // stored, without a rate.
    ExecLocalSQL(QStringLiteral("Insert Into CEK (TahsilatID, Tutari, PARABIRIMI) Values (?, 50, 'USD')"), {id});
    ExecLocalSQL(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari, PARABIRIMI) Values (?, 250, 'TL')"), {id});
    ExecLocalSQL(QStringLiteral("Insert Into NAKIT (TahsilatID, Tutari, PARABIRIMI) Values (?, 300, 'TL')"), {id});
    // Column numbers start at 1. Firma at column 2 leaves one space before it, and Eden at column
    // 20 leaves 15 spaces after the four letters of Alan. The cash total is 250 + 300 = 550, and a
    // kind without rows prints 0.00.
    EXPECT_EQ(PrintOnce(id), Page({{1, QStringLiteral("Odeme Sekli")},
                                   {3, QStringLiteral(" FirmaAyse Market")},
                                   {5, QStringLiteral("T:15.05.2014 S:09:05")},
                                   {6, QStringLiteral("Genel600")},
                                   {7, QStringLiteral("Cek     50.00")},
                                   {8, QStringLiteral("Senet      0.00")},
                                   {9, QStringLiteral("Nakit    550.00")},
                                   {10, QStringLiteral("Alan               Eden")}}));
}

TEST_F(TahsilatYazdirTest, EachCustomerItsOwnLastInvoice)
{
    // The printed invoice amount is Tutari plus KDV.
    AddDizayn({QStringLiteral("SONFATURATARIHI"), QStringLiteral("SONFATURATUTARI")},
              {QStringLiteral("Tarih(1,1)"), QStringLiteral("Tutar(1,2)")});
    const QString fatura = QStringLiteral("Insert Into Fatura (ID, MusteriID, Tarih, Tutari, KDV, FaturaTipi, AraIslem) "
                                          "Values (?, ?, ?, ?, ?, ?, ?)");
    // Invoices 1 and 2 belong to the same customer, 501, under different ids. Invoices 1 and 3
    // share the id 1 but belong to different customers, so comparing MusteriID alone would mix
    // them up.
    ExecLocalSQL(fatura, {1, 1, QStringLiteral("01-05-2014"), 100, 18, 0, 0});   // Musteri 1: 501
    ExecLocalSQL(fatura, {2, 2, QStringLiteral("03-05-2014"), 50, 9, 0, 1});     // TumMusteriler 2: 501
    ExecLocalSQL(fatura, {3, 1, QStringLiteral("04-05-2014"), 200.25, 36.25, 1, 0});   // a return: TumMusteriler 1, 777
    // The later of the two invoices of 501 is the one from the full list: 50 + 9 = 59. Its date
    // appears with dashes as stored, unlike the TARIH field.
    EXPECT_EQ(PrintOnce(AddTahsilat(1, 1, 10)),
              Page({{1, QStringLiteral("Tarih03-05-2014")}, {2, QStringLiteral("Tutar59")}}));
    // With modul 2 the id 1 means customer 777 of the full list, whose invoice gives 200.25 +
    // 36.25 = 236.5.
    EXPECT_EQ(PrintOnce(AddTahsilat(1, 2, 10)),
              Page({{1, QStringLiteral("Tarih04-05-2014")}, {2, QStringLiteral("Tutar236.5")}}));
}

TEST_F(TahsilatYazdirTest, WithoutLayoutRowAnEmptyPageGoesOutOnCom4)
{
    D dialog(AddTahsilat(1, 1, 600));
    dialog.show();
    // The port field stays empty without a layout row, yet the page below still arrives on COM4,
    // which is therefore the port used when none is named.
    EXPECT_TRUE(dialog.Control<QLineEdit>(D::kIdPort)->text().isEmpty());
    dialog.Control<QPushButton>(D::kIdYazdir)->click();
    EXPECT_EQ(Received(), QByteArray("\r\n").repeated(20));
}

TEST_F(TahsilatYazdirTest, StartAndEndTextsAroundEveryPress)
{
    AddDizayn({QStringLiteral("BASLARKENYAZ"), QStringLiteral("BITERKENYAZ"), QStringLiteral("FIRMA")},
              {QStringLiteral("BAS"), QStringLiteral("*SON"), QStringLiteral("F(1,1)")});
    // The start text goes out as a line of its own ahead of the 20 lines. The starred end text is
    // left out, and the second press repeats the start text too.
    const QByteArray once = "BAS\r\n" + Page({{1, QStringLiteral("FAyse Market")}});
    EXPECT_EQ(PrintOnce(AddTahsilat(1, 1, 600), 2), once + once);
}

TEST_F(TahsilatYazdirTest, WithoutPrinterNothingIsSent)
{
    // With this printer type a press has no effect at all: neither page nor start text arrives,
    // and no message is shown.
    ProgramSettings().YaziciTipi = 1;
    AddDizayn({QStringLiteral("BASLARKENYAZ"), QStringLiteral("BITERKENYAZ"), QStringLiteral("FIRMA")},
              {QStringLiteral("BAS"), QStringLiteral("SON"), QStringLiteral("F(1,1)")});
    EXPECT_TRUE(PrintOnce(AddTahsilat(1, 1, 600)).isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TahsilatYazdirTest, APortThatCannotBeOpenedIsToldAndTheDialogStays)
{
    // SetUp maps COM4 but not LPT1, so opening this port fails. PrintOnce also checks that the
    // dialog is still open after the message.
    AddDizayn({QStringLiteral("PORT"), QStringLiteral("BASLARKENYAZ")}, {QStringLiteral("LPT1"), QStringLiteral("BAS")});
    EXPECT_TRUE(PrintOnce(AddTahsilat(1, 1, 600)).isEmpty());
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Yazıcı Portu Açılamadı...")});
}

TEST_F(TahsilatYazdirTest, TheSavedCollectionsHookPrintsItsReceipt)
{
    AddDizayn({QStringLiteral("FIRMA")}, {QStringLiteral("F(1,1)")});
    RegisterSalesMenuCommands();
    // The script is queued before the hook runs, because the hook opens the dialog itself and the
    // script acts in place of the user. The button is found by its object name, which is the
    // control id as text.
    sink.dialogScripts.append([](QDialog& shown) {
        shown.findChild<QPushButton*>(QString::number(D::kIdYazdir))->click();
        return int(QDialog::Accepted);
    });
    TahsilatHooks().makbuz(AddTahsilat(1, 1, 600));
    // The hook is shared by the whole program, so it is emptied for the tests that follow.
    TahsilatHooks().makbuz = {};
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10020")});
    EXPECT_EQ(Received(), Page({{1, QStringLiteral("FAyse Market")}}));
}

TEST_F(TahsilatYazdirTest, Screenshot)
{
    AddDizayn({QStringLiteral("FIRMA")}, {QStringLiteral("F(1,1)")});
    D dialog(AddTahsilat(1, 1, 600));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The layout row names no port, so COM4 here is the data file's default for that column.
    EXPECT_EQ(dialog.Control<QLineEdit>(D::kIdPort)->text(), QStringLiteral("COM4"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("tahsilat-yazdir")).isEmpty());
}

} // namespace
