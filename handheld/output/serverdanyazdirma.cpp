/*
 * Sends a print request for one document to the online server. PrintOnServer builds the request
 * from the local database, and SendPrintRequest takes it through settings, connection, login and
 * database, stopping at the first step that fails. Its text is shown to the user in each case, and
 * PrintOnServer, which owns the client, disconnects afterwards.
 */
#include "handheld/output/serverdanyazdirma.h"

#include "exchange/online/socketlayer.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/output/onlineayarlari.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/onlinelogin.h"
#include "platform/text/sqltext.h"


namespace zd {

namespace {

// Connects, logs in, opens the server's file and sends the request; the message that ends it.
QString SendPrintRequest(COnlineIstemci& client, const QString& request)
{
    const std::optional<COnlineAyarlari> ayarlar = ReadOnlineAyarlari();
    if (!ayarlar)
        return QStringLiteral("Data Okunamadı...");
    SocketStartup();
    const quint16 port = OnlinePort(ayarlar->serverPort);
    // Port 0 is refused without a connection attempt; the message shows the port as the settings
    // hold it.
    if (port == 0 || !client.Open(ayarlar->serverIp, port))
        return HandheldFormat(QStringLiteral("Bağlantı Hatası...\r\nServer: %s\r\nPort: %s"), ayarlar->serverIp,
                              ayarlar->serverPort);
    if (!LoginOnline(client))
        return QStringLiteral("Yetki Hatasıı...");
    const QString path = OnlineDatabasePath(ayarlar->appPath);
    if (!client.OpenDatabase(path))
        return HandheldFormat(QStringLiteral("%s Bulunamadı"), path);
    client.Execute(request);
    client.CloseDatabase();
    return QStringLiteral("Server'dan yazdırıldı. Kontrol Edin");
}

} // namespace

void PrintOnServer(int faturaId)
{
    CLocalQuery belge = LocalDatabase().ExecQuery(
        QStringLiteral("Select FaturaTipi, FaturaNo, (Select OzelKod1 From Ayarlar) As Personel From Fatura Where ID = ?"),
        {faturaId});
    if (belge.Eof())
        return;
    // For type 2 and number 15 the text begins "Select PrintEvrak(2, 15, " and the quoted salesman
    // follows.
    const QString request = HandheldFormat(QStringLiteral("Select PrintEvrak(%d, %d, %s)"), belge.GetInt(0),
                                           belge.GetInt(1), QuotedStr(belge.GetText(2)));
    // The request has all the values by now, so the query is released before the network work and
    // the message.
    belge.Finalize();
    COnlineIstemci client;
    const QString message = SendPrintRequest(client, request);
    HandheldMessage(message);
    // SendPrintRequest can return before or after connecting, so the state is checked here for all
    // its ways out.
    if (client.IsConnected())
        client.Disconnect();
}

} // namespace zd
