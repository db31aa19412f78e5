#pragma once

#include <QString>

namespace zd {

// Users' passwords (TBLKULLANICILAR.PASS, TBLUSERS.SIFRE, TBLPERSONEL.PASSWORD) are kept
// as a salted one-way hash: "pbkdf2-sha256$<iterations>$<salt>$<hash>", salt and hash in
// base64 without padding, 87 characters with the default iterations. The login, the user
// editor and the personnel card all go through these two routines.

constexpr int kPasswordHashIterations = 600000;

// A password holding NUL or another control character is refused when it is set and when
// it is typed: HMAC pads its key with zeros, so "x" and "x\0" would be the same password.
// Why the password cannot be used; empty when it can.
QString PasswordRefusal(const QString& password);

// A new hash with a fresh random salt; empty for a refused password or when no random salt
// can be had.
QString HashPassword(const QString& password, int iterations = kPasswordHashIterations);

// True when the stored text is in the hashed form (whether well made or not).
bool IsPasswordHash(const QString& stored);

enum class PasswordMatch {
    None,   // wrong password, empty stored value or a damaged hash
    Hash,   // matches the stored hash
    Plain,  // an older value kept as typed and equal to it: store its hash now
};

// Two passwords compared exactly, in a time that does not tell where they differ.
bool SamePassword(const QString& a, const QString& b);

// The typed password against the stored one. A stored hash is checked by hashing, never by
// comparing texts, so the stored text typed as a password admits nobody; a refused typed
// password matches nothing.
PasswordMatch VerifyPassword(const QString& stored, const QString& typed);

}  // namespace zd
