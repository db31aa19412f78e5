/*
 * Runs the depot distribution dialog against the fixture's server and checks the rows, messages
 * and connection state it leaves. Depots go into the local table DEPOLAR and quantities into the
 * server's DEPOSTOK, so a test can make the two disagree. Showing the dialog does the whole work,
 * from looking up the stock to disconnecting, so settings and logins must be in place before
 * show() and the results can be read right after it.
 */
#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuresources.h"
#include "handheld/output/onlinereadcommands.h"
#include "handheld/output/urundepodagilim.h"
#include "handheld/output/tests/onlineokumafixture.h"
#include "handheld/sales/urundetayhooks.h"
#include "testsupport/onlinerelay.h"
#include "testsupport/screenshot.h"

#include <QLabel>

namespace zd {
namespace {

using namespace std::chrono_literals;

class UrunDepoDagilimTest : public OnlineOkumaFixture {
protected:
    // The base must come first, since the next lines use its server. Stock 10 gets quantities in
    // depots 1 and 2; the row of stock 11 in depot 4 belongs to another item.
    void SetUp() override
    {
        OnlineOkumaFixture::SetUp();
        SetAyarlar(server->Port());
        AddStok(QStringLiteral("10"), QStringLiteral("S10"), QStringLiteral("Çay"));
        OnServer(QStringLiteral("Insert Into DEPOSTOK (STOKDBIND, DEPOID, MIKTAR) Values (10, 1, 5), (10, 2, 7.5), "
                                "(11, 4, 1)"));
    }

    static void AddDepo(int dbind, const QString& adi)
    {
        ExecLocalSQL(QStringLiteral("Insert Into DEPOLAR (DBIND, DEPOADI) Values (?, ?)"), {dbind, adi});
    }

    static QStringList Satirlar(const CUrunDepoDagilim& dialog)
    {
        QStringList rows;
        for (int row = 0; row < dialog.Liste()->GetItemCount(); ++row)
            rows.append(dialog.Liste()->GetItemText(row, 0) + u'|' + dialog.Liste()->GetItemText(row, 1));
        return rows;
    }

    // Right-aligns text in 14 characters as the dialog does with a server's answer: 7.5 becomes 11
    // blanks and 7.5. The fallback -1 carries no padding, so expectations write it plainly.
    static QString Sag(const char* text) { return QStringLiteral("%1").arg(QLatin1String(text), 14); }
};

TEST_F(UrunDepoDagilimTest, ShowsTheQuantityOfEachDepotTheServerKnows)
{
    AddDepo(1, QStringLiteral("Merkez"));
    AddDepo(2, QStringLiteral("Şube"));
    AddDepo(9, QStringLiteral("Yeni"));
    CUrunDepoDagilim dialog(QStringLiteral("S10"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ürün Depo Dağılım"));
    EXPECT_EQ(dialog.Control<QLabel>(CUrunDepoDagilim::kIdStok)->text(), QStringLiteral("S10(Çay)"));
    EXPECT_EQ(Satirlar(dialog), (QStringList{QStringLiteral("Merkez|") + Sag("5"), QStringLiteral("Şube|") + Sag("7.5"),
                                             QStringLiteral("Yeni|-1")}));
    const CListeDeposu& store = dialog.Liste()->Store();
    ASSERT_EQ(store.ColumnCount(), 2);
    EXPECT_EQ(store.ColumnAt(0).caption, QStringLiteral("Depo Adı"));
    EXPECT_EQ(store.ColumnAt(0).width, 150);
    EXPECT_EQ(store.ColumnAt(0).alignment, CKolonHizasi::Left);
    EXPECT_EQ(store.ColumnAt(1).caption, QStringLiteral("Miktarı"));
    EXPECT_EQ(store.ColumnAt(1).width, 65);
    EXPECT_EQ(store.ColumnAt(1).alignment, CKolonHizasi::Right);
    EXPECT_TRUE(dialog.Liste()->ExtendedStyle() & CListeKontrol::kStyleFullRowSelect);
    // The dialog still exists here, so the disconnect comes from the end of the filling and not
    // from the destructor.
    EXPECT_FALSE(dialog.Istemci().IsConnected());
    EXPECT_TRUE(sink.messages.isEmpty());
    dialog.resize(240, 320);
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("urun-depo-dagilim")).isEmpty());
}

TEST_F(UrunDepoDagilimTest, WithoutServerOrServerFileTheListStaysEmpty)
{
    AddDepo(1, QStringLiteral("Merkez"));
    struct Case {
        const char* name;
        const char* ayar;
        QStringList messages;
    };
    const Case cases[] = {
        {"no server address", "Update AYARLAR Set SERVERIP = ''", {}},
        {"online off", "Update AYARLAR Set PROGRAMDATA = 0", {}},
        {"a refused login", "Update AYARLAR Set OzelKod1 = 'P1'", {}},
        {"no server file", "Update AYARLAR Set APPPATH = '/yok/'", {QStringLiteral("Data Dosyası Bulunamadı")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Working settings and, except in the refused case, a working login are restored before
        // one thing is spoiled, so no case inherits the failure of the one before.
        SetAyarlar(server->Port());
        WriteDeviceLogin(kUser, QString::fromLatin1(c.name) == QLatin1String("a refused login")
                                    ? QStringLiteral("yanlış")
                                    : kPassword);
        ExecLocalSQL(QString::fromLatin1(c.ayar));
        sink.messages.clear();
        CUrunDepoDagilim dialog(QStringLiteral("S10"));
        dialog.show();
        EXPECT_EQ(dialog.Liste()->GetItemCount(), 0);
        // A missing server file is found out after the login and is told to the user; the other
        // three failures end silently.
        EXPECT_EQ(sink.Texts(), c.messages);
        EXPECT_FALSE(dialog.Istemci().IsConnected());
    }
}

TEST_F(UrunDepoDagilimTest, AnUnknownCodeIsAskedWithDbindZero)
{
    AddDepo(4, QStringLiteral("Merkez"));
    // This row gives stock 0 a quantity of 3, so a 3 in the list shows that the request went out
    // with 0 for the unknown code.
    OnServer(QStringLiteral("Insert Into DEPOSTOK (STOKDBIND, DEPOID, MIKTAR) Values (0, 4, 3)"));
    test::OnlineRelay relay(server->Port());
    SetAyarlar(relay.Port());
    CUrunDepoDagilim dialog(QStringLiteral("YOK"));
    dialog.show();
    EXPECT_TRUE(dialog.Control<QLabel>(CUrunDepoDagilim::kIdStok)->text().isEmpty());
    EXPECT_EQ(Satirlar(dialog), QStringList{QStringLiteral("Merkez|") + Sag("3")});
    EXPECT_TRUE(relay.Requests(0).join().contains("Select ReadDepoEnvanter(0, 4)"));
}

TEST_F(UrunDepoDagilimTest, AConnectionLostWhileFillingShowsItForTheFollowingDepots)
{
    AddDepo(1, QStringLiteral("Merkez"));
    AddDepo(2, QStringLiteral("Şube"));
    AddDepo(3, QStringLiteral("Depo 3"));
    AddDepo(4, QStringLiteral("Depo 4"));
    test::OnlineRelay relay(server->Port());
    SetAyarlar(relay.Port());
    {
        CUrunDepoDagilim dialog(QStringLiteral("S10"));
        dialog.show();
    }
    // Cut the same opening again after the second depot's answer.
    qint64 bytes = 0;
    int asked = 0;
    for (const QByteArray& frame : relay.Requests(0)) {
        // The count goes up for quantity requests alone, because && skips the increment for other
        // frames. The third one ends the loop before its size is added, so bytes covers what the
        // first run sent before it.
        if (frame.contains("ReadDepoEnvanter") && ++asked > 2)
            break;
        bytes += frame.size();
    }
    // Three bytes of the third request still pass, so the cut falls inside it. That request gets
    // no answer and shows -1; the loss is known by then, and the fourth depot shows the connection
    // error without asking.
    relay.CutAfter(test::OnlineRelay::Direction::ToServer, bytes + 3);
    CUrunDepoDagilim dialog(QStringLiteral("S10"));
    dialog.Istemci().SetTimeouts(1000ms, 2000ms);
    dialog.show();
    EXPECT_EQ(Satirlar(dialog), (QStringList{QStringLiteral("Merkez|") + Sag("5"), QStringLiteral("Şube|") + Sag("7.5"),
                                             QStringLiteral("Depo 3|-1"), QStringLiteral("Depo 4|Bağlantı hatası")}));
}

TEST_F(UrunDepoDagilimTest, TheLineDialogsDepotButtonAndTheMenuCommandOpenTheirDialogs)
{
    AddDepo(1, QStringLiteral("Merkez"));
    RegisterOnlineReadCommands();
    ASSERT_TRUE(UrunDetayHooks().runDepoDagitimi);
    UrunDetayHooks().runDepoDagitimi(nullptr, QString(), 0);
    EXPECT_TRUE(sink.dialogs.isEmpty());
    UrunDetayHooks().runDepoDagitimi(nullptr, QStringLiteral("S10"), 0);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("104")});
    EXPECT_TRUE(RunMenuCommand(kCmdBilgileriOku, nullptr));
    EXPECT_EQ(sink.dialogs, (QStringList{QStringLiteral("104"), QStringLiteral("10055")}));
    // The hooks are shared state, so they are emptied for the tests that follow.
    UrunDetayHooks() = {};
}

} // namespace
} // namespace zd
