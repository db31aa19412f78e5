#pragma once

#include "exchange/online/onlineserver.h"
#include "exchange/online/onlineserverfile.h"
#include "framework/core/passwordhash.h"
#include "handheld/core/deviceconfig.h"
#include "platform/text/inifile.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// The online server on a free loopback port, serving its file in `folder`, with one login.
inline std::unique_ptr<zd::TOnlineServer> StartOnlineServer(const QString& folder, const QString& user,
                                                            const QString& password)
{
    zd::TOnlineServerSettings settings;
    settings.port = 0;
    settings.folder = folder;
    settings.user = user;
    settings.passwordHash = zd::HashPassword(password, 1000);
    zd::EnsureOnlineServerFile(folder);
    auto server = std::make_unique<zd::TOnlineServer>(settings);
    QString error;
    EXPECT_TRUE(server->Start(&error)) << error.toStdString();
    return server;
}

// The device's online login in its configuration file.
inline void WriteDeviceLogin(const QString& user, const QString& password)
{
    zd::IniFile ini(zd::DeviceConfigFileName());
    ini.WriteString(QStringLiteral("Online"), QStringLiteral("KULLANICI"), user);
    ini.WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"), password);
}
