#pragma once

#include <QString>
#include <optional>

namespace zd {

// Section [Online] of "ZandrelOnline.ini": ADRES (127.0.0.1), PORT (1278), KLASOR (the
// program folder), KULLANICI and SIFRE, the password kept only as its hash.
struct TOnlineServerSettings {
    QString address = QStringLiteral("127.0.0.1");
    int port = 1278;
    QString folder;       // absolute
    QString user;         // nobody logs in while it is empty
    QString passwordHash; // HashPassword's form
};

QString OnlineServerSettingsFileName(); // "ZandrelOnline.ini" of the program folder

// A plain SIFRE is replaced in the file by its hash. std::nullopt, with the reason in `error`,
// when the password cannot be hashed or the file cannot take the hash.
std::optional<TOnlineServerSettings> ReadOnlineServerSettings(const QString& fileName, QString* error);

} // namespace zd
