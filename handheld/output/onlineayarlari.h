#pragma once

#include <QString>
#include <optional>

namespace zd {

// The online exchange's settings of AYARLAR, as the online dialogs read them.
struct COnlineAyarlari {
    QString appPath;
    QString serverIp;
    QString serverPort;
    QString ozelKod1;
    QString depoId; // only when the query asks for it, as its sixth column
};

// Runs the dialog's query (ProgramData, AppPath, ServerIP, serverPort, OzelKod1 and maybe
// DepoID, in that order); std::nullopt without a row or without the online bit of PROGRAMDATA.
std::optional<COnlineAyarlari> ReadOnlineAyarlari(const QString& sql);

// The server's database file of the office's program folder, as the server expects it.
QString OnlineDatabasePath(const QString& appPath);

// The port typed or stored as text; 0 for anything that is not one.
quint16 OnlinePort(const QString& text);

// A whole number as it enters a call to the server or a local write: none for a text that is
// not one (blanks around it allowed).
std::optional<qint64> OnlineInteger(const QString& text);

} // namespace zd
