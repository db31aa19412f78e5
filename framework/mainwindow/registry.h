#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace zd {

// The registry of the programs is the native settings store of the organisation
// "Zandrel"; a key "Software\Zandrel\Ferunmak\BARS" is its group "Ferunmak/BARS".
QString RegistryGroup(const QString& key);
std::unique_ptr<QSettings> OpenRegistryKey(const QString& key);

}  // namespace zd
