/*
 * Exercises the two dialogs that send records online, the one opened from the menu and the one
 * that starts by itself after a save, together with the hooks that connect them to the sales
 * dialogs. The send runs against a real server, and its course is followed through the texts of
 * the status line, recorded as they are painted. Modal dialogs are driven by scripts queued in the
 * sink, and m_pause gives a test a look inside a running send. Menu commands and hooks are global,
 * so the fixture saves them before each test and puts them back afterwards.
 */
#include "handheld/core/menucommands.h"
#include "handheld/core/menuresources.h"
#include "handheld/output/autosenddialog.h"
#include "handheld/output/onlinebilgigonder.h"
#include "handheld/output/onlinesendcommands.h"
#include "handheld/output/outputmenu.h"
#include "handheld/output/tests/onlinegonderimfixture.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/tahsilatkaydi.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zd {
namespace {

using namespace std::chrono_literals;

// Address, port, five boxes and two buttons: the set whose enabled state is 9 when idle and 0
// during a run or with the exchange off.
const int kNineControls[] = {COnlineBilgiGonder::kIdAdres,        COnlineBilgiGonder::kIdPort,
                             COnlineBilgiGonder::kIdFaturalar,    COnlineBilgiGonder::kIdTahsilatlar,
                             COnlineBilgiGonder::kIdHarcamalar,   COnlineBilgiGonder::kIdZiyaretler,
                             COnlineBilgiGonder::kIdGonder,       COnlineBilgiGonder::kIdDepoHareketleri,
                             CHandheldDialog::kIdOk};

// The texts a label showed, each taken when it was painted.
class PaintedTexts : public QObject {
public:
    // The label does not own this object; Qt drops an event filter when the filter object is
    // destroyed, so a local variable is enough.
    explicit PaintedTexts(QLabel* label) { label->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QString text = static_cast<QLabel*>(watched)->text();
            // A label may be painted several times with one text, so repeats in a row are dropped.
            // A text replaced before any paint is not recorded at all.
            if (texts.isEmpty() || texts.last() != text)
                texts.append(text);
        }
        // The event is passed on, so the label still paints itself.
        return false;
    }
};

class OnlineDialogTest : public test::OnlineSendTest {
protected:
    void SetUp() override
    {
        OnlineSendTest::SetUp();
        // Copies of the global tables; the registering calls in the tests change the originals,
        // which would otherwise leak into later tests.
        m_menu = MenuCommands();
        m_fatura = FaturaDialogHooks();
        m_tahsilat = TahsilatHooks();
    }
    void TearDown() override
    {
        // Put back before the base tears down, since the hooks may refer to locals of the test
        // that has just ended.
        MenuCommands() = m_menu;
        FaturaDialogHooks() = m_fatura;
        TahsilatHooks() = m_tahsilat;
        OnlineSendTest::TearDown();
    }

    static int EnabledCount(const COnlineBilgiGonder& dialog)
    {
        int enabled = 0;
        for (int id : kNineControls)
            enabled += dialog.Control<QWidget>(id)->isEnabled() ? 1 : 0;
        return enabled;
    }
    // Lets the automatic send's dialog run by its timer until it closes; the texts its status
    // line showed go to m_shown.
    CScriptedMessageSink::DialogScript WaitForClose()
    {
        return [this](QDialog& dialog) {
            // The label is found by its control number, which the dialog uses as object name.
            PaintedTexts painted(dialog.findChild<QLabel*>(QString::number(CAutoSendDialog::kIdDurum)));
            QElapsedTimer timer;
            timer.start();
            // The dialog's timer needs a running event loop, which this loop supplies. The limit
            // of 10 seconds turns a dialog that never closes into a failed check instead of a
            // hang.
            while (dialog.isVisible() && timer.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_FALSE(dialog.isVisible()) << "the dialog closed by itself";
            // Copied out before the recorder goes away; each further run replaces the texts of the
            // one before.
            m_shown = painted.texts;
            return dialog.result();
        };
    }

    QStringList m_shown;
    QHash<int, CMenuCommand> m_menu;
    CFaturaDialogHooks m_fatura;
    CTahsilatHooks m_tahsilat;
};

TEST_F(OnlineDialogTest, WithTheOnlineExchangeOffTheNineControlsStayDisabled)
{
    struct Case {
        const char* name;
        const char* sql;
    };
    // Both cases must look the same to the user: a settings row whose online bit is off, and no
    // row at all. The second deletes the row the first has changed, so nothing has to be restored
    // between them.
    const Case cases[] = {
        {"PROGRAMDATA without its online bit", "Update AYARLAR Set PROGRAMDATA = 1"},
        {"no settings row", "Delete From AYARLAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalDatabase().ExecDML(QString::fromLatin1(c.sql));
        COnlineBilgiGonder dialog;
        dialog.show();
        EXPECT_EQ(EnabledCount(dialog), 0);
        EXPECT_TRUE(dialog.Control<QLineEdit>(COnlineBilgiGonder::kIdAdres)->text().isEmpty());
    }
}

TEST_F(OnlineDialogTest, GonderRunsWithTheTypedAddressAndFollowsTheRunOnItsStatusLine)
{
    COnlineBilgiGonder dialog;
    dialog.show();
    // Painting starts once the window is exposed; without the wait the recorder could miss the
    // first texts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Online Bilgi Gönderimi"));
    EXPECT_EQ(EnabledCount(dialog), 9);
    EXPECT_EQ(dialog.Control<QLineEdit>(COnlineBilgiGonder::kIdAdres)->text(), QStringLiteral("127.0.0.1"));
    auto* port = dialog.Control<QLineEdit>(COnlineBilgiGonder::kIdPort);
    EXPECT_EQ(port->text(), QString::number(m_server->Port()));
    for (int id : {COnlineBilgiGonder::kIdFaturalar, COnlineBilgiGonder::kIdTahsilatlar, COnlineBilgiGonder::kIdHarcamalar,
                   COnlineBilgiGonder::kIdZiyaretler, COnlineBilgiGonder::kIdDepoHareketleri}) {
        auto* box = dialog.Control<QCheckBox>(id);
        EXPECT_FALSE(box->isChecked()) << id;
        box->setChecked(true);
    }
    // Only digits go into the port.
    port->clear();
    // The letters are typed as key presses because setText would pass by the validation of typed
    // input; "12a3x4" leaves 1234.
    QTest::keyClicks(port, QStringLiteral("12a3x4"));
    EXPECT_EQ(port->text(), QStringLiteral("1234"));
    port->setText(QString::number(m_server->Port()));

    auto* status = dialog.Control<QLabel>(COnlineBilgiGonder::kIdDurum);
    PaintedTexts painted(status);
    QStringList whilePaused;
    // Starts at -1 so that a run without a pause fails the check for 0 below instead of passing it
    // unnoticed.
    int enabledDuringRun = -1;
    // Called in the pauses between statements, the moment at which a send is under way and the
    // dialog can be inspected.
    m_pause = [&] {
        whilePaused.append(status->text());
        enabledDuringRun = EnabledCount(dialog);
    };
    QTest::mouseClick(dialog.Control<QPushButton>(COnlineBilgiGonder::kIdGonder), Qt::LeftButton);
    EXPECT_EQ(status->text(), QStringLiteral("Gönderim Tamamlandı..."));
    // Four texts that must each have been painted, not merely set, in this order. A send that
    // blocks without repainting would lose some of them.
    EXPECT_EQ(painted.texts.mid(0, 4),
              (QStringList{QStringLiteral("Gönderim Başlıyor"), QStringLiteral("Socket Açılıyor"),
                           QStringLiteral("Server'e Bağlanıyor"), QStringLiteral("Yetki Kontrolü Yapılıyor")}));
    EXPECT_TRUE(painted.texts.contains(QStringLiteral("Depo Hareket Fişleri Gönderiliyor...")));
    EXPECT_TRUE(whilePaused.contains(QStringLiteral("1001 Nolu Fatura Gönderiliyor...")));
    EXPECT_EQ(enabledDuringRun, 0);
    EXPECT_EQ(EnabledCount(dialog), 9);
    // One header was on the server from the start, so 2 means that one depot movement arrived.
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From HAREKETBASLIK")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("1,1"));
    EXPECT_FALSE(dialog.Istemci().IsConnected());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("online-bilgi-gonderimi")).isEmpty());

    // A typed address that answers nothing is for this run only.
    dialog.Control<QLineEdit>(COnlineBilgiGonder::kIdAdres)->setText(QStringLiteral("127.0.0.1"));
    // Port 1 has no server behind it. The run uses the typed value, while the stored SERVERPORT
    // must keep the real port.
    port->setText(QStringLiteral("1"));
    QTest::mouseClick(dialog.Control<QPushButton>(COnlineBilgiGonder::kIdGonder), Qt::LeftButton);
    EXPECT_EQ(status->text(), QStringLiteral("Bağlantı Hatası"));
    EXPECT_EQ(Local(QStringLiteral("Select SERVERPORT From AYARLAR")), QString::number(m_server->Port()));
}

TEST_F(OnlineDialogTest, CommandBilgileriGonderOpensTheSendDialog)
{
    RegisterOutputMenuCommands();
    ASSERT_TRUE(MenuCommands().contains(kCmdBilgileriGonder));
    EXPECT_TRUE(RunMenuCommand(kCmdBilgileriGonder, nullptr));
    EXPECT_EQ(sink.dialogs, QStringList{QString::number(COnlineBilgiGonder::kTemplateId)});
}

TEST_F(OnlineDialogTest, WithoutTheOnlineBitASaveShowsNoDialog)
{
    LocalDatabase().ExecDML(QStringLiteral("Update AYARLAR Set PROGRAMDATA = 1"));
    // The hooks are registered although the exchange is off; they decide at the time of the save,
    // so calling them must open nothing and send nothing.
    RegisterOnlineSendCommands();
    TahsilatHooks().otomatikGonder();
    CFaturaDialog fatura;
    FaturaDialogHooks().kaydedildi(fatura);
    EXPECT_TRUE(sink.dialogs.isEmpty());
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From ONLINEALINAN")), QStringList{QStringLiteral("0")});
}

TEST_F(OnlineDialogTest, TheHooksSendBeforeWhatTheDocumentsSaveDidAlready)
{
    QStringList order;
    // Set before the registration, which wraps the hook it finds. Assigned afterwards, it would
    // replace the sending hook and the test would see no dialog.
    FaturaDialogHooks().kaydedildi = [&](CFaturaDialog&) { order.append(QStringLiteral("yazdır")); };
    RegisterOnlineSendCommands();
    sink.dialogScripts = {[&](QDialog& dialog) {
        order.append(dialog.objectName());
        return WaitForClose()(dialog);
    }};
    CFaturaDialog fatura;
    FaturaDialogHooks().kaydedildi(fatura);
    EXPECT_EQ(order, (QStringList{QStringLiteral("10307"), QStringLiteral("yazdır")}));
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("1,1"));

    sink.dialogScripts = {WaitForClose()};
    // The first automatic send already took the collection along. Clearing the local mark and the
    // server's key makes it unsent on both sides, so the second send has something to do.
    LocalDatabase().ExecDML(QStringLiteral("Update Tahsilat Set SendServer = 0"));
    m_server->Exec(QStringLiteral("Delete From ONLINEALINAN Where TABLO = 'Tahsilat'"));
    TahsilatHooks().otomatikGonder();
    EXPECT_EQ(sink.dialogs.size(), 2);
    EXPECT_EQ(Local(QStringLiteral("Select SendServer From Tahsilat")), QStringLiteral("1"));
}

TEST_F(OnlineDialogTest, AfterASaveTheProgramSendsFirstAndThenOpensThePrintSettings)
{
    // This one registration supplies both the sending and the print settings, so their order after
    // a save is the program's own.
    RegisterOutputMenuCommands();
    QStringList order;
    const auto record = [&](QDialog& dialog) {
        order.append(dialog.objectName());
        return WaitForClose()(dialog);
    };
    // Scripts are used up in the order of the dialogs. The first waits for the send to close by
    // itself, the second rejects the print settings so that nothing is printed.
    sink.dialogScripts = {record, [&](QDialog& dialog) {
                              order.append(dialog.objectName());
                              return int(QDialog::Rejected);
                          }};
    CFaturaDialog fatura;
    FaturaDialogHooks().kaydedildi(fatura);
    EXPECT_EQ(order, (QStringList{QStringLiteral("10307"), QStringLiteral("10013")}));
}

TEST_F(OnlineDialogTest, TheAutomaticSendSendsAllButTheDepotMovementsAndTheVisitsTime)
{
    QString screenshot;
    // The dialog closes by itself, so the picture has to be taken in a pause of the run. The first
    // visible match is enough, and later pauses skip the work.
    m_pause = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (screenshot.isEmpty() && widget->objectName() == QLatin1String("10307") && widget->isVisible())
                screenshot = SaveScreenshot(*widget, QStringLiteral("otomatik-gonderim"));
        }
    };
    sink.dialogScripts = {WaitForClose()};
    StartAutoSend();
    ASSERT_EQ(sink.dialogs, QStringList{QStringLiteral("10307")});
    EXPECT_FALSE(screenshot.isEmpty());
    ASSERT_GE(m_shown.size(), 5);
    // The list is read from the starting text on, because the label may have been painted with
    // another text before it.
    EXPECT_EQ(m_shown.mid(m_shown.indexOf(QStringLiteral("Online Bilgi Gönderimi Başlıyor")), 4),
              (QStringList{QStringLiteral("Online Bilgi Gönderimi Başlıyor"), QStringLiteral("Socket Açılıyor"),
                           QStringLiteral("Server'e Bağlanıyor"), QStringLiteral("Yetki Kontrolü Yapılıyor")}));
    EXPECT_FALSE(m_shown.contains(QStringLiteral("Depo Hareket Fişleri Gönderiliyor...")));
    EXPECT_EQ(m_shown.last(), QStringLiteral("Gönderim Tamamlandı..."));
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("1,1"));
    EXPECT_EQ(Local(QStringLiteral("Select SendServer From HAREKETBASLIK")), QStringLiteral("0"));
    EXPECT_EQ(Local(QStringLiteral("Select SendServer From DEPOGONDERBASLIK")), QStringLiteral("0"));
    // The one header the server had beforehand, with nothing added; a send of the depot movements
    // would make it 2.
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From HAREKETBASLIK")), QStringList{QStringLiteral("1")});
    // The visit itself arrives but its time stays NULL, whereas a send with everything chosen
    // fills that column.
    EXPECT_EQ(Server(QStringLiteral("Select Konu, IslemZamani From ZIYARET")),
              QStringList{QStringLiteral("Satış|NULL")});
}

TEST_F(OnlineDialogTest, AnUnreachableServerShowsBaglantiHatasiAndTheDocumentGoesWithTheNextRun)
{
    m_server->Stop();
    sink.dialogScripts = {WaitForClose()};
    StartAutoSend();
    EXPECT_EQ(m_shown.last(), QStringLiteral("Bağlantı Hatası"));
    // Neither invoice is marked, which is what lets the next run pick them up.
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("0,0"));

    ASSERT_TRUE(m_server->Start());
    // The restarted server may listen on a different port, so the settings must follow it before
    // the second send.
    LocalDatabase().ExecDML(QStringLiteral("Update AYARLAR Set SERVERPORT = ?"), {m_server->Port()});
    m_shown.clear();
    sink.dialogScripts = {WaitForClose()};
    StartAutoSend();
    EXPECT_EQ(m_shown.last(), QStringLiteral("Gönderim Tamamlandı..."));
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("1,1"));
}

} // namespace
} // namespace zd
