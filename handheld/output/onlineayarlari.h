#pragma once

#include <QString>
#include <optional>

namespace zd {

// The online exchange's settings of AYARLAR, as the online dialogs read them.
struct COnlineAyarlari {
    bool online = false; // PROGRAMDATA has the online bit
    QString appPath;
    QString serverIp;
    QString serverPort;
    QString plasiyer; // OzelKod1, the salesman code written as PLASIYER
    QString depoId;   // only when asked for
};

// "Select  ProgramData, AppPath, ServerIP, serverPort, OzelKod1[, DepoID] From Ayarlar";
// std::nullopt without a row.
std::optional<COnlineAyarlari> ReadOnlineAyarlari(bool depoIle = false);

// The server's database file of the office's program folder, as the server expects it.
QString OnlineDatabasePath(const QString& appPath);

// The port typed or stored as text; 0 for anything that is not one.
quint16 OnlinePort(const QString& text);

// A whole number as it enters a call to the server or a local write: none for a text that is
// not one (blanks around it allowed).
std::optional<qint64> OnlineInteger(const QString& text);

} // namespace zd
