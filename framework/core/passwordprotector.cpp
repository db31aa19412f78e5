/*
 * Turns a password into storable text and back. ProtectPassword fetches the installation key,
 * making it if missing, encrypts under a new random nonce and joins the prefix to the Base64 of
 * nonce, ciphertext and tag. RecoverPassword cuts the same layout apart in the same order, so the
 * two must change together. Failures travel up as std::nullopt, from the key helpers as well as
 * from OpenSSL.
 */
#include "framework/core/passwordprotector.h"

#include "platform/text/paths.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace zd {

namespace {

const QString kPrefix = QStringLiteral("zdenc1:");
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> ReadKey(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than a key holds, so that a file too long shows up: 33 bytes read are
    // refused just as 31 are.
    const QByteArray key = file.read(kKeySize + 1);
    if (key.size() != kKeySize)
        return std::nullopt;
    return key;
}

// Written under a private temporary name and renamed, which fails when another
// program made the key meanwhile; then that key is used.
std::optional<QByteArray> CreateKey(const QString& fileName)
{
    QByteArray key(kKeySize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1)
        return std::nullopt;
    QTemporaryFile file(fileName + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return std::nullopt;
    // Set before the write, so the rename carries the permissions over together with the content.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(key) != kKeySize || !file.flush())
        return std::nullopt;
    if (file.rename(fileName)) {
        // After the rename the object stands for the final name, and its destructor would delete
        // the new key.
        file.setAutoRemove(false);
        return key;
    }
    return ReadKey(fileName);
}

std::optional<QByteArray> InstallationKey(bool create)
{
    const QString fileName = InstallationKeyFileName();
    if (std::optional<QByteArray> key = ReadKey(fileName))
        return key;
    if (!create || QFile::exists(fileName))  // an unreadable or damaged key is never replaced
        return std::nullopt;
    return CreateKey(fileName);
}

unsigned char* Bytes(QByteArray& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

const unsigned char* Bytes(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

}  // namespace

QString InstallationKeyFileName()
{
    return ProgramFilePath(QStringLiteral("Zandrel.Key"));
}

bool IsProtectedPassword(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

std::optional<QString> ProtectPassword(const QString& password)
{
    // Returns before the key is touched, so an empty password makes no key file. It reads back as
    // a plain text, having no prefix.
    if (password.isEmpty())
        return QString();
    const std::optional<QByteArray> key = InstallationKey(true);
    if (!key)
        return std::nullopt;

    const QByteArray plain = password.toUtf8();
    QByteArray nonce(kNonceSize, Qt::Uninitialized);
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    // GCM loses its protection when a nonce repeats under one key, so each call draws a new one;
    // equal passwords thus give different texts.
    if (RAND_bytes(Bytes(nonce), kNonceSize) != 1)
        return std::nullopt;

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int final = 0;
    // The order matters: the cipher comes first without key or nonce, then the nonce length, then
    // both values. The tag can be fetched only after the final step.
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(*key), Bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), Bytes(cipher), &length, Bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), Bytes(cipher) + length, &final) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, Bytes(tag)) != 1)
        return std::nullopt;
    // A password of 8 UTF-8 bytes gives 12 + 8 + 16 = 36 bytes, or 48 Base64 characters after the
    // prefix.
    return kPrefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

std::optional<QString> RecoverPassword(const QString& stored)
{
    if (!IsProtectedPassword(stored))
        return stored;
    const QByteArray data = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    // Text that is not Base64 decodes to an empty array and stops here too. From 28 bytes on, the
    // ciphertext length below cannot be negative.
    if (data.size() < kNonceSize + kTagSize)
        return std::nullopt;
    // A newly made key could not open a value encrypted earlier, so none is created here.
    const std::optional<QByteArray> key = InstallationKey(false);
    if (!key)
        return std::nullopt;

    const QByteArray nonce = data.left(kNonceSize);
    QByteArray tag = data.right(kTagSize);
    const QByteArray cipher = data.mid(kNonceSize, data.size() - kNonceSize - kTagSize);
    QByteArray plain(cipher.size(), Qt::Uninitialized);

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int final = 0;
    // Decrypted bytes exist after the update step, but the tag is checked only in the final one.
    // It must be set before that, and nothing is returned unless it matches.
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(*key), Bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), Bytes(plain), &length, Bytes(cipher), int(cipher.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, Bytes(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), Bytes(plain) + length, &final) != 1)
        return std::nullopt;
    return QString::fromUtf8(plain.left(length + final));
}

}  // namespace zd
