#pragma once

#include <QString>
#include <optional>

namespace zd {

// Passwords the program must use again (server, administrator) are kept in the
// options file encrypted with the installation's key: AES-256-GCM, the key a file
// of random bytes in the program folder readable by its owner only, made on first need.
// A protected value carries a prefix, so a plain value of an older file is told apart.

QString InstallationKeyFileName();
bool IsProtectedPassword(const QString& stored);

// The text to store; std::nullopt when the key cannot be read or made. An empty
// password is stored empty.
std::optional<QString> ProtectPassword(const QString& password);

// The password of a stored text: a plain text as it is; std::nullopt when a protected
// value cannot be decrypted (key lost or replaced, value damaged).
std::optional<QString> RecoverPassword(const QString& stored);

}  // namespace zd
