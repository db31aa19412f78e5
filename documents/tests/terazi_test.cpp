/*
 * Follows a scale reading from the raw bytes to the net weight in an invoice line. The parser and
 * the port names are tested as plain functions; the dialog is tested against a pseudo-terminal
 * whose path is stored as the scale's port before a dialog is built. In the dialog cxButton1
 * directs readings to the tare display and cxButton2 to the weight display, and OK returns weight
 * minus tare. Received bytes are handled by the event loop, so the tests wait with QTest functions
 * instead of checking straight after a send.
 */
#include "documents/teraziagirlik.h"
#include "documents/tests/testsatis.h"
#include "framework/core/appoptions.h"
#include "framework/core/appservices.h"
#include "framework/core/readerwriter.h"
#include "platform/db/query.h"
#include "platform/ui/calcedit.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/ptyprinter.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QAbstractItemView>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace zd;

// The first character decides: without a plus the batch is ignored, even if a number follows.
// After it, blanks, the unit and line ends are dropped. The text keeps the decimals that were sent
// and shows the point as a comma, so 12.345 becomes 12,345 and 3750 stays as it is. A plus without
// a usable number is Invalid, which is kept apart from Ignored because the dialog reports it.
TEST(TeraziBatch, OnlyBatchesStartingWithPlusCarryAWeight)
{
    const struct {
        const char* batch;
        TTeraziOkuma::Kind kind;
        double value;
        const char* text;
    } kCases[] = {
        {"+  12.345kg", TTeraziOkuma::Weight, 12.345, "12,345"},
        {"+0,500 kg\r\n", TTeraziOkuma::Weight, 0.5, "0,500"},
        {"+   3750", TTeraziOkuma::Weight, 3750, "3750"},
        {" 5.000", TTeraziOkuma::Ignored, 0, ""},
        {"-1.000", TTeraziOkuma::Ignored, 0, ""},
        {"", TTeraziOkuma::Ignored, 0, ""},
        {"+kg", TTeraziOkuma::Invalid, 0, ""},
        {"+1.234,5", TTeraziOkuma::Invalid, 0, "1,234,5"},
    };
    for (const auto& c : kCases) {
        const TTeraziOkuma okuma = ParseTeraziBatch(QByteArray(c.batch));
        EXPECT_EQ(okuma.kind, c.kind) << c.batch;
        EXPECT_EQ(okuma.text, QString::fromLatin1(c.text)) << c.batch;
        // The value is compared only for a real weight; for the other kinds the kind and the text
        // are what the test fixes.
        if (c.kind == TTeraziOkuma::Weight) {
            EXPECT_DOUBLE_EQ(okuma.value, c.value) << c.batch;
        }
    }
}

// Windows counts ports from 1 and the Linux serial lines from 0, so COM3 becomes /dev/ttyS2.
// Letter case does not matter. COM0 and COMX have no matching line and pass unchanged, as does a
// device path, which is what lets the other tests store a pseudo-terminal path as the port.
TEST(TeraziBatch, WindowsPortNamesOpenTheSerialLines)
{
    const struct {
        const char* stored;
        const char* device;
    } kCases[] = {
        {"COM1", "/dev/ttyS0"}, {"COM3", "/dev/ttyS2"}, {"com12", "/dev/ttyS11"}, {"COM0", "COM0"},
        {"COMX", "COMX"},       {"ttyUSB0", "ttyUSB0"}, {"/dev/pts/4", "/dev/pts/4"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(TeraziPortDevice(QLatin1String(c.stored)), QLatin1String(c.device)) << c.stored;
}

namespace {

// There is no event to wait for when nothing should happen. If this time is too short, the display
// is checked before the batch has arrived and the test proves nothing.
constexpr std::chrono::milliseconds kQuiet(150);

}  // namespace

// The scale on a pseudo-terminal: the dialog opens its slave, the test sends from the master.
class TeraziTest : public TradeDataTest {
protected:
    // A dialog reads the port when it is constructed, so the path has to be stored before any test
    // body builds one.
    void SetUp() override
    {
        TradeDataTest::SetUp();
        SetPort(scale.SlavePath());
    }

    // The application's own options store, which is also where the dialog keeps the port.
    // StoredPort therefore sees what the dialog wrote.
    static TBaseReaderWriter& Store() { return *App().options->ReaderWriter(); }
    static void SetPort(const QString& port) { Store().WriteString(QStringLiteral("TERAZI"), QStringLiteral("PORT"), port); }
    static QString StoredPort() { return Store().ReadString(QStringLiteral("TERAZI"), QStringLiteral("PORT"), QString()); }

    // Sends a batch and waits until the display shows the text.
    bool SendAndShow(const QLabel* display, const QByteArray& batch, const QString& expected)
    {
        // The wait keeps the event loop running so that the bytes can be received, and gives false
        // after three seconds. It returns at once if the display already shows the text, so
        // successive batches should have different expected texts.
        scale.Send(batch);
        return QTest::qWaitFor([&] { return display->text() == expected; }, 3000);
    }

    // Sends a batch the dialog should not show, and gives it time to arrive.
    void SendIgnored(const QByteArray& batch)
    {
        scale.Send(batch);
        // qWait processes events while it waits. A plain sleep would leave the bytes unread and
        // hide a wrong reaction.
        QTest::qWait(int(kQuiet.count()));
    }

    // Runs ReadTeraziAgirlik with the handler working the shown dialog.
    bool Weigh(double& weight, const std::function<int(TteraziAgirlikFrm&)>& work)
    {
        // The handler is called from inside ReadTeraziAgirlik and takes the place of a user. What
        // work returns becomes the dialog's result, so work has to end with Confirm or with a
        // click on cancel.
        presenter.OnDialog(QStringLiteral("TteraziAgirlikFrm"), [&](QDialog& dialog) {
            auto& form = static_cast<TteraziAgirlikFrm&>(dialog);
            form.show();
            return work(form);
        });
        return ReadTeraziAgirlik(weight);
    }

    // The click sets the result on the form, which is then passed on. It can be given to Weigh
    // directly when no reading is needed.
    static int Confirm(TteraziAgirlikFrm& form)
    {
        QTest::mouseClick(form.okButton, Qt::LeftButton);
        return form.result();
    }

    // The test's end of the line. SetUp takes the slave path from it, and the batches go in
    // through it.
    PtyPrinter scale;
};

using TeraziNewDialogTest = TradeDataTest;

// This suite uses the base fixture directly, so no port is stored and the default COM3 shows.
// Constructing the dialog does not open the port; that happens when a reading is asked for.
TEST_F(TeraziNewDialogTest, ShowsZerosAndKeepsThePortClosed)
{
    TteraziAgirlikFrm form(main.get());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Teraziden Ağırlık Oku"));
    EXPECT_EQ(form.HeaderImageIndex(), 34);
    EXPECT_EQ(form.dara->text(), QStringLiteral("0,000"));
    EXPECT_EQ(form.agirlik->text(), QStringLiteral("0,000"));
    EXPECT_FALSE(form.FDara);
    EXPECT_EQ(form.cp->ayarlar.port, QStringLiteral("COM3"));
    EXPECT_FALSE(form.cp->IsOpen());
}

// A tare of 0.5 and a weight of 3.75 give 3.75 - 0.5 = 3.25. The second button changes the display
// that receives the readings, so the tare must still show 0,500 after the weight has come in.
TEST_F(TeraziTest, WeightMinusTareIsTheNetWeight)
{
    // Confirm must be reached after both displays are filled, because the net weight is taken from
    // them when the dialog ends.
    double weight = 0;
    ASSERT_TRUE(Weigh(weight, [&](TteraziAgirlikFrm& form) {
        QTest::mouseClick(form.cxButton1, Qt::LeftButton);
        EXPECT_TRUE(form.cp->IsOpen());
        EXPECT_TRUE(SendAndShow(form.dara, "+  0.500kg", QStringLiteral("0,500")));
        QTest::mouseClick(form.cxButton2, Qt::LeftButton);
        EXPECT_TRUE(SendAndShow(form.agirlik, "+  3.750kg", QStringLiteral("3,750")));
        EXPECT_EQ(form.dara->text(), QStringLiteral("0,500"));
        return Confirm(form);
    }));
    EXPECT_DOUBLE_EQ(weight, 3.25);
    EXPECT_EQ(StoredPort(), scale.SlavePath());
}

// Without a reading, OK is still an answer: 0 minus 0 gives 0 and true. Cancel gives false and
// sets the weight to -1, so the caller must look at the return value before using the weight.
TEST_F(TeraziTest, OkBeforeAnyReadingGivesZeroAndCancelGivesMinusOne)
{
    // The start value is neither 0 nor -1, which shows that the function writes the result itself.
    double weight = -5;
    EXPECT_TRUE(Weigh(weight, &Confirm));
    EXPECT_EQ(weight, 0);
    EXPECT_FALSE(Weigh(weight, [](TteraziAgirlikFrm& form) {
        QTest::mouseClick(form.cancelButton, Qt::LeftButton);
        return form.result();
    }));
    EXPECT_EQ(weight, -1);
}

TEST_F(TeraziTest, BatchesNotStartingWithPlusAndTheRestOfASplitFrameAreIgnored)
{
    TteraziAgirlikFrm form(main.get());
    form.show();
    // The button's handler is called directly; no modal run of the dialog is needed to open the
    // port and receive batches.
    form.cxButton2Click();
    ASSERT_TRUE(SendAndShow(form.agirlik, "+  12.345kg", QStringLiteral("12,345")));
    SendIgnored(" 5.000");
    SendIgnored("-1.000");
    EXPECT_EQ(form.agirlik->text(), QStringLiteral("12,345"));
    // The first part of a split frame is a full batch by its plus sign, so 12.3 is shown, filled
    // up to three decimals. The rest, 45kg, has no plus and is dropped without being joined to it
    // or reported.
    ASSERT_TRUE(SendAndShow(form.agirlik, "+  12.3", QStringLiteral("12,300")));
    SendIgnored("45kg");
    EXPECT_EQ(form.agirlik->text(), QStringLiteral("12,300"));
    EXPECT_EQ(form.dara->text(), QStringLiteral("0,000"));
    EXPECT_TRUE(presenter.Shown().isEmpty());
}

TEST_F(TeraziTest, ABatchWithoutANumberShowsTheErrorAndKeepsBothDisplays)
{
    TteraziAgirlikFrm form(main.get());
    form.show();
    form.cxButton1Click();
    // Both displays are given values other than zero first, so that a reset caused by the bad
    // batch would be visible.
    ASSERT_TRUE(SendAndShow(form.dara, "+0.250", QStringLiteral("0,250")));
    form.cxButton2Click();
    ASSERT_TRUE(SendAndShow(form.agirlik, "+2.000", QStringLiteral("2,000")));
    scale.Send("+kg");
    // The error is raised when the bytes are received, after Send has returned, so the test waits
    // for the message to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !presenter.Shown().isEmpty(); }, 3000));
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("\"+kg\""))) << presenter.Last().text.toStdString();
    EXPECT_EQ(form.dara->text(), QStringLiteral("0,250"));
    EXPECT_EQ(form.agirlik->text(), QStringLiteral("2,000"));
}

TEST_F(TeraziTest, ThePortSpeaksNineThousandSixHundredEightNoneOne)
{
    // The line is first set to the opposite of what the scale needs: 2400 baud, seven bits,
    // parity, two stop bits and both kinds of flow control. Settings that were right from the
    // start would pass the checks without the dialog having done anything.
    termios other = scale.SlaveAttributes();
    cfsetispeed(&other, B2400);
    cfsetospeed(&other, B2400);
    // The character size is a field of several bits, so it is cleared before CS7 is set; otherwise
    // the old size would mix with the new one.
    other.c_cflag = (other.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB | CRTSCTS;
    other.c_iflag |= IXON | IXOFF;
    scale.SetSlaveAttributes(other);
    TteraziAgirlikFrm form(main.get());
    form.cxButton2Click();
    ASSERT_TRUE(form.cp->IsOpen());
    EXPECT_TRUE(presenter.Shown().isEmpty()) << "a line without modem signals is no error";
    // The attributes are read back after the port was opened, so they are the ones the dialog
    // applied.
    const termios line = scale.SlaveAttributes();
    EXPECT_EQ(cfgetispeed(&line), speed_t(B9600));
    EXPECT_EQ(cfgetospeed(&line), speed_t(B9600));
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(line.c_cflag & PARENB, 0u);
    EXPECT_EQ(line.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(line.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), 0u);
}

// The baud rate of 19200 holds for the open window only. The port name alone goes to the store, so
// the next dialog starts with COM5 and 9600 again.
TEST_F(TeraziTest, SettingsKeepOnlyThePortName)
{
    presenter.OnDialog(QStringLiteral("TteraziAyarFrm"), [](QDialog& dialog) {
        auto& ayar = static_cast<TteraziAyarFrm&>(dialog);
        ayar.show();
        EXPECT_FALSE(SaveScreenshot(ayar, QStringLiteral("scale-settings")).isEmpty());
        EXPECT_EQ(ayar.hizCombo->currentText(), QStringLiteral("9600"));
        ayar.portCombo->setCurrentText(QStringLiteral("COM5"));
        ayar.hizCombo->setCurrentText(QStringLiteral("19200"));
        // The result is returned without a click on OK; the caller takes the values from the
        // combos once it sees Accepted.
        return int(QDialog::Accepted);
    });
    {
        TteraziAgirlikFrm form(main.get());
        form.show();
        form.cxButton3Click();
        EXPECT_EQ(form.cp->ayarlar.port, QStringLiteral("COM5"));
        EXPECT_EQ(form.cp->ayarlar.baudRate, 19200);
        // The weighing is cancelled, yet the new port name stays stored.
        form.reject();
    }
    EXPECT_EQ(StoredPort(), QStringLiteral("COM5"));
    TteraziAgirlikFrm next(main.get());
    EXPECT_EQ(next.cp->ayarlar.port, QStringLiteral("COM5"));
    EXPECT_EQ(next.cp->ayarlar.baudRate, 9600);
}

TEST_F(TeraziTest, APortThatCannotBeOpenedShowsTheErrorAndTheDialogStays)
{
    // Replaces the path that SetUp stored. As it is no COM name it is passed on unchanged, and the
    // message shows it as it was typed.
    SetPort(QStringLiteral("/nonexistent/terazi"));
    TteraziAgirlikFrm form(main.get());
    form.show();
    form.cxButton1Click();
    EXPECT_FALSE(form.cp->IsOpen());
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Terazi portu açılamadı (/nonexistent/terazi): Port bulunamadı."));
    // A failed open is reported once and leaves the dialog usable, so the user can still choose
    // another port.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.dara->text(), QStringLiteral("0,000"));
}

TEST_F(TeraziTest, TerazidenAlPutsTheNetWeightIntoTheLine)
{
    TtestSatisBase invoice(main.get());
    invoice.show();
    ASSERT_TRUE(invoice.cmdTerazidenAl->isEnabled());
    ASSERT_EQ(invoice.detayQ->RecordCount(), 1);
    const double before = invoice.Detay(QStringLiteral("MIKTARI")).AsFloat();

    // Cancel makes the reading -1. The quantity must keep its old value, so the line must not take
    // the weight without checking the result.
    presenter.OnDialog(QStringLiteral("TteraziAgirlikFrm"), [](QDialog& dialog) { dialog.reject(); return dialog.result(); });
    invoice.cmdTerazidenAl->trigger();
    EXPECT_EQ(invoice.Detay(QStringLiteral("MIKTARI")).AsFloat(), before);
    // Button 0 runs no dialog, so the count stays at the one from the action above.
    invoice.MiktarButtonClick(0);
    EXPECT_EQ(presenter.DialogsRun().size(), 1) << "only the quantity's second button weighs";

    // This handler takes over from the cancelling one for the second weighing.
    presenter.OnDialog(QStringLiteral("TteraziAgirlikFrm"), [&](QDialog& dialog) {
        auto& form = static_cast<TteraziAgirlikFrm&>(dialog);
        form.show();
        form.cxButton1Click();
        EXPECT_TRUE(SendAndShow(form.dara, "+  0.500kg", QStringLiteral("0,500")));
        form.cxButton2Click();
        EXPECT_TRUE(SendAndShow(form.agirlik, "+  3.750kg", QStringLiteral("3,750")));
        EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("scale-weighing")).isEmpty());
        return Confirm(form);
    });
    // The quantity cell's editor: the calculator with the scale's button after it.
    TcxGrid& grid = *invoice.belgeGrid;
    // The column's index is turned into its position among the model's sections, since the model
    // is addressed by section.
    const QModelIndex cell = grid.Model().index(0, int(grid.Model().Sections().indexOf(grid.ColumnIndex(QStringLiteral("MIKTARI")))));
    // The editor is made through the grid's own delegate, so the test gets the same buttons as a
    // user who edits the cell. The pointer owns it, as no view takes it over here.
    std::unique_ptr<QWidget> editor(grid.Site()->itemDelegate()->createEditor(grid.Site()->viewport(), QStyleOptionViewItem(), cell));
    auto* calc = qobject_cast<TcxCalcEdit*>(editor.get());
    ASSERT_NE(calc, nullptr);
    ASSERT_EQ(calc->actions().size(), 1);
    // Triggering the editor's one action must reach the same weighing as the window's action: the
    // second dialog runs and 3.75 - 0.5 = 3.25 is written to the line.
    calc->actions().first()->trigger();
    EXPECT_EQ(presenter.DialogsRun().size(), 2);
    EXPECT_DOUBLE_EQ(invoice.Detay(QStringLiteral("MIKTARI")).AsFloat(), 3.25);
}

TEST_F(TeraziTest, SettingsChangedOnAnOpenPortReopenItWithThem)
{
    presenter.OnDialog(QStringLiteral("TteraziAyarFrm"), [](QDialog& dialog) {
        static_cast<TteraziAyarFrm&>(dialog).hizCombo->setCurrentText(QStringLiteral("19200"));
        return int(QDialog::Accepted);
    });
    TteraziAgirlikFrm form(main.get());
    form.show();
    // The port has to be open before the settings are changed, or the test would only show a first
    // opening with the new rate.
    form.cxButton2Click();
    form.cxButton3Click();
    ASSERT_TRUE(form.cp->IsOpen());
    const termios line = scale.SlaveAttributes();
    EXPECT_EQ(cfgetispeed(&line), speed_t(B19200));
    // A reading after the reopening shows that the new connection is listened to and that the
    // weight display is still the one being filled.
    ASSERT_TRUE(SendAndShow(form.agirlik, "+1.5", QStringLiteral("1,500")));
}
