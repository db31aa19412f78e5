/*
 * Turns passwords into salted PBKDF2 texts and checks typed ones against them. HashPassword and
 * VerifyPassword share the derivation and the base64 settings, and both apply PasswordRefusal
 * first. The iteration count and the salt travel inside the stored text, so hashes made with
 * another count can still be checked.
 */
#include "framework/core/passwordhash.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace zd {

namespace {

// Marks a stored value as hashed. With a different prefix, existing hashes would be compared as
// plain passwords.
const QString kPrefix = QStringLiteral("pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored value asking for more would let one bad row stall every login.
constexpr int kMaxIterations = 10000000;
constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

// Gives an empty array when OpenSSL fails, which callers must not take for a hash.
QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kHashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // The sizes must be compared first, since CRYPTO_memcmp reads the same number of bytes from
    // both.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray FromBase64(const QString& text)
{
    // Strict decoding: one bad character gives an empty result, which VerifyPassword then rejects,
    // instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

}  // namespace

QString PasswordRefusal(const QString& password)
{
    for (const QChar c : password)
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("Geçersiz karakter: şifrede kontrol karakteri (#%1) var").arg(c.unicode());
    return QString();
}

QString HashPassword(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The salt buffer is uninitialized, so a failed RAND_bytes has to end the routine here.
    if (!PasswordRefusal(password).isEmpty() || iterations < 1
        || RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return {};
    const QByteArray hash = Derive(password, salt, iterations);
    if (hash.isEmpty())
        return {};
    // 16 salt bytes make 22 characters and 32 hash bytes make 43; with the prefix of 14, six
    // digits and two separators that is 87.
    return kPrefix + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64(kBase64)) + u'$'
         + QString::fromLatin1(hash.toBase64(kBase64));
}

bool SamePassword(const QString& a, const QString& b)
{
    return SameBytes(a.toUtf8(), b.toUtf8());
}

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

PasswordMatch VerifyPassword(const QString& stored, const QString& typed)
{
    // An empty stored value matches nothing, not even an empty typed password.
    if (stored.isEmpty() || !PasswordRefusal(typed).isEmpty())
        return PasswordMatch::None;
    if (!IsPasswordHash(stored))
        return SamePassword(stored, typed) ? PasswordMatch::Plain : PasswordMatch::None;
    const QStringList parts = stored.mid(kPrefix.size()).split(u'$');
    if (parts.size() != 3)
        return PasswordMatch::None;
    bool numeric = false;
    const int iterations = parts[0].toInt(&numeric);
    const QByteArray salt = FromBase64(parts[1]);
    const QByteArray hash = FromBase64(parts[2]);
    // Checked before deriving, so that a damaged count never reaches the costly loop.
    if (!numeric || iterations < 1 || iterations > kMaxIterations || salt.isEmpty() || hash.size() != kHashBytes)
        return PasswordMatch::None;
    // A failed derivation is empty, differs in size from the 32 stored bytes and so ends as None.
    return SameBytes(Derive(typed, salt, iterations), hash) ? PasswordMatch::Hash : PasswordMatch::None;
}

}  // namespace zd
