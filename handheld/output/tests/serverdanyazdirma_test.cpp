/*
 * Sends print requests to a real server running in the test process and checks both ends: the
 * message the user gets and the rows the server stored. SetUp starts the server before it writes
 * the settings, because the port is known only then. The cases that fail with a message change one
 * condition, such as the login or the path, and then call ExpectOnly, which asks for the print.
 */
#include "exchange/online/onlineserverfile.h"
#include "handheld/output/serverdanyazdirma.h"
#include "handheld/output/tests/belgefixture.h"
#include "handheld/output/tests/onlineserverstart.h"
#include "handheld/output/yazdirmaayarlaridialog.h"

#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using namespace zd;

namespace {

const QString kUser = QStringLiteral("plasiyer");
const QString kPassword = QStringLiteral("Gizli-Şifre");

// The online server on loopback with its file in a folder of its own, and a sale of a salesman
// whose name holds an apostrophe.
class ServerdanYazdirmaTest : public BelgeFixture {
protected:
    void SetUp() override
    {
        BelgeFixture::SetUp();
        m_server = StartOnlineServer(m_folder.path(), kUser, kPassword);
        WriteDeviceLogin(kUser, kPassword);
        SetAyarlar(m_folder.path() + QLatin1Char('/'), m_server->Port());
        m_fatura = AddFatura(0, 1001, 1, 20, 3.6);
    }
    void TearDown() override
    {
        // Stops the server while its folder and the base fixture still exist.
        m_server.reset();
        BelgeFixture::TearDown();
    }

    static void SetAyarlar(const QString& appPath, int port)
    {
        // Clears the table first, so that a second call, as in the case of the path that doesn't
        // exist, replaces the row from SetUp instead of adding another.
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        Insert(QStringLiteral("AYARLAR"), {{QStringLiteral("PROGRAMDATA"), 2}, {QStringLiteral("APPPATH"), appPath},
                                           {QStringLiteral("SERVERIP"), QStringLiteral("127.0.0.1")},
                                           {QStringLiteral("SERVERPORT"), port},
                                           {QStringLiteral("OzelKod1"), QStringLiteral("Ali O'Neil")}});
    }

    // The print requests the server keeps: type, number and name of each.
    QStringList Requests() const
    {
        // Reads the server's file on a connection of its own and read-only, so the check can't
        // create or change it. A failed open gives the same empty list as an empty queue.
        sqlite3* db = nullptr;
        QStringList rows;
        if (sqlite3_open_v2(OnlineServerFilePath(m_folder.path()).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT FaturaTipi, FaturaNo, Personel, Zaman FROM ONLINEYAZDIR ORDER BY ID", -1,
                               &statement, nullptr);
            // A failed prepare leaves the statement null, which skips the loop and is accepted by
            // sqlite3_finalize.
            while (statement && sqlite3_step(statement) == SQLITE_ROW) {
                QStringList cells;
                for (int i = 0; i < 4; ++i)
                    cells.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
                rows.append(cells.join(QLatin1Char('|')));
            }
            // Must come before the close, which refuses while a statement is still open.
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }

    // The server print of the sale shows this one message and queues nothing.
    void ExpectOnly(const QString& message)
    {
        PrintOnServer(m_fatura);
        EXPECT_EQ(sink.Texts(), QStringList{message});
        EXPECT_TRUE(Requests().isEmpty());
    }

    // Declared before the server and so destroyed after it: the server's file lives in this
    // folder.
    QTemporaryDir m_folder;
    std::unique_ptr<TOnlineServer> m_server;
    int m_fatura = -1;
};

TEST_F(ServerdanYazdirmaTest, TheServerQueuesTheDocumentForTheSalesman)
{
    CYazdirmaAyarlariDialog dialog;
    dialog.SetFaturaID(m_fatura);
    dialog.show();
    dialog.Control<QRadioButton>(CYazdirmaAyarlariDialog::kIdServer)->click();
    dialog.Control<QPushButton>(CYazdirmaAyarlariDialog::kIdYazdir)->click();
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Server'dan yazdırıldı. Kontrol Edin")});
    // The apostrophe must arrive unchanged; in a name pasted unescaped into SQL text it would end
    // the string early.
    EXPECT_EQ(Requests(), QStringList{QStringLiteral("0|1001|Ali O'Neil|15.05.2014 09:05:00")});
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(ServerdanYazdirmaTest, WithoutASettingsRowNothingIsAsked)
{
    ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
    ExpectOnly(QStringLiteral("Data Okunamadı..."));
}

TEST_F(ServerdanYazdirmaTest, AnUnreachableServerIsNamedWithItsPort)
{
    // Read before the reset, which leaves no server to ask. The file stays on disk, so ExpectOnly
    // can still look into the queue.
    const quint16 port = m_server->Port();
    m_server.reset();
    ExpectOnly(QStringLiteral("Bağlantı Hatası...\r\nServer: 127.0.0.1\r\nPort: %1").arg(port));
}

TEST_F(ServerdanYazdirmaTest, ARefusedLoginIsTold)
{
    // Only the device's password changes; the server still holds the hash of kPassword.
    WriteDeviceLogin(kUser, QStringLiteral("yanlis"));
    ExpectOnly(QStringLiteral("Yetki Hatasıı..."));
}

TEST_F(ServerdanYazdirmaTest, AWrongApplicationPathNamesThePath)
{
    const QString wrongPath = m_folder.path() + QStringLiteral("/Yok/");
    SetAyarlar(wrongPath, m_server->Port());
    ExpectOnly(wrongPath + QStringLiteral("Online\\Online.lum Bulunamadı"));
}

TEST_F(ServerdanYazdirmaTest, AMissingDocumentAsksNothing)
{
    // ExpectOnly doesn't fit here, as it expects a message and this case must stay silent.
    PrintOnServer(99);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(Requests().isEmpty());
}

} // namespace
