/*
 * Kills a sending process at each of its local writes in turn and checks that one more send brings
 * both files to the state an undisturbed send leaves. A first run without a kill counts the writes
 * and gives that reference state. Every later round puts back pristine copies, lets the child die
 * one write further on, and finishes the send in the parent. The two processes meet in the route
 * file and the server file, so the parent closes its database and stops its server before a child
 * starts.
 */
#include "handheld/core/localdatabase.h"
#include "handheld/core/scriptedmessagesink.h"
#include "handheld/core/sleeper.h"
#include "handheld/output/onlinegonderim.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/tests/onlinegonderimfixture.h"
#include "testsupport/killtest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace zd {
namespace {

const COnlineGonderimSecimi kHepsi{true, true, true, true, true, true};

// The client and the sender are new on each call, so a resumed send knows what was done only from
// the two files. The port is an argument because the one stored in AYARLAR goes stale when the
// server restarts.
COnlineGonderimSonucu SendAll(quint16 port)
{
    COnlineIstemci istemci;
    COnlineGonderim gonderim(istemci, *ReadOnlineAyarlari(), [](const QString&) {});
    return gonderim.Calistir(QStringLiteral("127.0.0.1"), QString::number(port), kHepsi);
}

// The child: sends the route file of ZANDREL_HOME to a server of its own on the same server
// file, and dies at one of its local writes.
TEST(OnlineGonderimKill, DISABLED_Child)
{
    // Fails before any file is touched when someone runs the disabled tests by hand.
    ASSERT_TRUE(test::IsKillChild());
    CScriptedMessageSink sink;
    const QString home = qEnvironmentVariable("ZANDREL_HOME");
    LocalDatabase().Open(QDir(home).filePath(QStringLiteral("Zandrel.lum")));
    test::OnlineServerFixture server(home);
    ASSERT_TRUE(server.Start());
    SetHandheldSleeper([](int) {});
    // Every local write: right after a record's server commit, and inside its marks.
    LocalDatabase().SetStatementObserver([](const QString& sql) {
        // Anything that isn't a Select counts, and the count must come out the same in every run,
        // because the parent addresses a write by its number. The observer is set after Open so
        // that opening adds no points.
        if (!sql.startsWith(QLatin1String("Select"), Qt::CaseInsensitive))
            test::KillPoint();
    });
    // Reached when no kill was asked for, as in the counting run.
    EXPECT_EQ(SendAll(server.Port()), COnlineGonderimSonucu::Tamamlandi);
    LocalDatabase().SetStatementObserver({});
    LocalDatabase().Close();
}

class OnlineGonderimKillTest : public test::OnlineSendTest {
protected:
    // Each table's rows on the server, and what the route file marked.
    QString Durum() const
    {
        QStringList counts;
        // A record sent twice shows up as a higher count.
        for (const QString& table : OnlineServerTables())
            counts.append(table + u'=' + m_server->Rows(QStringLiteral("Select Count(*) From %1").arg(table)).join(u','));
        // Accepting a transfer twice could raise this sum while every row count stays the same.
        counts += m_server->Rows(QStringLiteral("Select Sum(KABULEDILEN) From HAREKETDETAY"));
        return counts.join(u' ') + u'\n'
            + Local(QStringLiteral(
                "Select (Select Group_Concat(SendServer) From Musteri Where DBIND < 0), "
                "(Select Group_Concat(SendServer) From TumMusteriler Where DBIND < 0), "
                "(Select Group_Concat(SendServer) From Stok Where DBIND < 0), "
                "(Select Group_Concat(SendServer) From TumStoklar Where DBIND < 0), (Select Group_Concat(SendServer) "
                "From Fatura), (Select Group_Concat(SendServer) From Tahsilat), (Select Group_Concat(SendServer) "
                "From HARCAMA), (Select Group_Concat(SendServer) From Ziyaret), (Select Group_Concat(SendServer) "
                "From HAREKETBASLIK), (Select Group_Concat(SendServer) From DEPOGONDERBASLIK)"));
    }
    // QFile::copy doesn't overwrite, so the old file goes first. The journal must go too: SQLite
    // would roll a killed child's leftover journal back into the fresh copy.
    void Restore(const QString& file, const QString& pristine)
    {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(pristine, file));
    }
};

TEST_F(OnlineGonderimKillTest, AKilledSendIsFinishedByTheNextRunWithEveryRecordOnceOnTheServer)
{
    m_server->Stop();
    LocalDatabase().Close();
    const QString pristineRoute = pathInProgramFolder(QStringLiteral("pristine.lum"));
    const QString pristineServer = pathInProgramFolder(QStringLiteral("pristine-online.lum"));
    ASSERT_TRUE(QFile::copy(dataFile, pristineRoute));
    ASSERT_TRUE(QFile::copy(m_server->File(), pristineServer));

    const QString child = QStringLiteral("OnlineGonderimKill.DISABLED_Child");
    // Point 0 kills nowhere; the run still reports how many points it passed.
    const test::KillChildResult counted = test::RunKillChild(child, 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    LocalDatabase().Open(dataFile);
    const QString sent = Durum();
    LocalDatabase().Close();
    // One field per table in Durum's order; "1,1" is Fatura with its two sales.
    EXPECT_TRUE(sent.endsWith(QStringLiteral("1|1|1|1|1,1|1|1|1|1|1"))) << sent.toStdString();

    // Without a single point the loop below would check nothing and the test would still pass.
    ASSERT_GT(counted.pointsPassed, 0);
    for (int at = 1; at <= counted.pointsPassed; ++at) {
        SCOPED_TRACE(at);
        Restore(dataFile, pristineRoute);
        Restore(m_server->File(), pristineServer);
        const test::KillChildResult killed = test::RunKillChild(child, at, programFolder());
        EXPECT_TRUE(killed.killed) << killed.output.toStdString();
        // Opening after the kill lets SQLite undo a transaction the child left unfinished, so the
        // marks read next are those that were committed.
        LocalDatabase().Open(dataFile);
        // A customer and a stock are marked in both their tables or in neither.
        EXPECT_EQ(Local(QStringLiteral("Select Count(*) From Musteri M Join TumMusteriler T On T.DBIND = M.DBIND "
                                       "Where M.SendServer <> T.SendServer")),
                  QStringLiteral("0"));
        EXPECT_EQ(Local(QStringLiteral("Select Count(*) From Stok S Join TumStoklar T On T.DBIND = S.DBIND "
                                       "Where S.SendServer <> T.SendServer")),
                  QStringLiteral("0"));
        ASSERT_TRUE(m_server->Start());
        EXPECT_EQ(SendAll(m_server->Port()), COnlineGonderimSonucu::Tamamlandi);
        // Stopped so that the next round can replace its file; Durum reads the file without it.
        m_server->Stop();
        EXPECT_EQ(Durum(), sent);
        LocalDatabase().Close();
    }
    // Leaves the database open, as SetUp did, for TearDown.
    LocalDatabase().Open(dataFile);
}

} // namespace
} // namespace zd
