/*
 * Checks that HashPassword turns a password into one text of the form scheme$rounds$salt$hash and
 * that VerifyPassword needs nothing but this text to judge what was typed. The answer is Hash for
 * a match with such a text, Plain for an older value that equals the typed one, and None
 * otherwise. PasswordRefusal gives the reason for a password that HashPassword does not hash and
 * VerifyPassword does not accept. HashPassword is given 1000 rounds, except where its default of
 * 600000 is tested.
 */
#include "framework/core/passwordhash.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Salt and hash are written without the closing "=": the four salt bytes become the six characters
// "c2FsdA" and the 32 hash bytes become 43 characters.
constexpr auto kB64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

// PBKDF2-HMAC-SHA256("passwd", "salt", 1), first 32 bytes (RFC 7914 test vector).
QString KnownVectorText()
{
    const QByteArray hash = QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    return QStringLiteral("pbkdf2-sha256$1$") + QString::fromLatin1(QByteArray("salt").toBase64(kB64)) + u'$'
         + QString::fromLatin1(hash.toBase64(kB64));
}

}  // namespace

TEST(PasswordHashTest, VerifiesOnlyItsPassword)
{
    // The 300-character sample shows that the stored text does not grow with the password: it must
    // fit in 128 characters as well.
    for (const QString& password : {QStringLiteral("gizli"), QStringLiteral("Şifre ığüşöç İ 123"), QString(300, u'x')}) {
        const QString stored = HashPassword(password, 1000);
        SCOPED_TRACE(stored.toStdString());
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_TRUE(IsPasswordHash(stored));
        EXPECT_LE(stored.size(), 128);
        EXPECT_FALSE(stored.contains(password));
        EXPECT_EQ(VerifyPassword(stored, password), PasswordMatch::Hash);
        // Letter case counts. All three samples change under toUpper, so None is expected for
        // them; the other branch is for a sample without lower-case letters.
        EXPECT_EQ(VerifyPassword(stored, password.toUpper()), password == password.toUpper() ? PasswordMatch::Hash
                                                                                               : PasswordMatch::None);
        EXPECT_EQ(VerifyPassword(stored, password + u' '), PasswordMatch::None);
        // The stored text itself is no password.
        EXPECT_EQ(VerifyPassword(stored, stored), PasswordMatch::None);
    }
}

TEST(PasswordHashTest, DefaultStrengthFitsTheColumn)
{
    const QString stored = HashPassword(QString(300, u'ş'));
    // This prefix takes 21 characters, which leaves 107 of the 128 for the salt, its separator and
    // the hash.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    EXPECT_LE(stored.size(), 128);
    EXPECT_EQ(VerifyPassword(stored, QString(300, u'ş')), PasswordMatch::Hash);
}

TEST(PasswordHashTest, SamePasswordGetsADifferentSaltEachTime)
{
    const QString a = HashPassword(QStringLiteral("gizli"), 1000);
    const QString b = HashPassword(QStringLiteral("gizli"), 1000);
    // Two stored texts can differ and still belong to one password, so a password has to be
    // checked with VerifyPassword and not by hashing it again and comparing the texts.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_EQ(VerifyPassword(a, QStringLiteral("gizli")), PasswordMatch::Hash);
    EXPECT_EQ(VerifyPassword(b, QStringLiteral("gizli")), PasswordMatch::Hash);
}

TEST(PasswordHashTest, ReadsTheStandardDerivation)
{
    // This value was not made by HashPassword. A round trip would also pass with a home-made
    // derivation; only a known result shows that the standard one is used, with rounds and salt
    // read from the stored text.
    EXPECT_EQ(VerifyPassword(KnownVectorText(), QStringLiteral("passwd")), PasswordMatch::Hash);
    EXPECT_EQ(VerifyPassword(KnownVectorText(), QStringLiteral("Passwd")), PasswordMatch::None);
}

TEST(PasswordHashTest, StoredValuesByCase)
{
    // QString::replace changes the text it is called on, so the cases below alter copies. "$1$"
    // occurs once in it, because base64 has no "$".
    const QString known = KnownVectorText();
    struct Case {
        const char* name;
        QString stored;
        QString typed;
        PasswordMatch expected;
    };
    // A value that begins like a hash is not compared as plain text, so a damaged one does not
    // match even itself. An empty stored value admits nobody, not even with an empty input.
    // 2000000000 still fits a signed 32-bit integer, so parsing alone would let it through; it
    // takes an upper bound to avoid that many rounds. Cutting four characters leaves 39 of the
    // hash's 43, which decode to 29 bytes instead of 32.
    const Case cases[] = {
        {"older plain value, equal", QStringLiteral("Gizli1"), QStringLiteral("Gizli1"), PasswordMatch::Plain},
        {"older plain value, other case", QStringLiteral("Gizli1"), QStringLiteral("gizli1"), PasswordMatch::None},
        {"older plain value, Turkish letters", QStringLiteral("ışık"), QStringLiteral("ışık"), PasswordMatch::Plain},
        {"empty stored value", QString(), QStringLiteral(""), PasswordMatch::None},
        {"empty stored value, typed text", QString(), QStringLiteral("x"), PasswordMatch::None},
        {"damaged hash typed as itself", QStringLiteral("pbkdf2-sha256$1$c2FsdA"),
         QStringLiteral("pbkdf2-sha256$1$c2FsdA"), PasswordMatch::None},
        {"iterations not a number", QString(known).replace(QStringLiteral("$1$"), QStringLiteral("$x$")),
         QStringLiteral("passwd"), PasswordMatch::None},
        {"iterations zero", QString(known).replace(QStringLiteral("$1$"), QStringLiteral("$0$")),
         QStringLiteral("passwd"), PasswordMatch::None},
        {"iterations beyond reason", QString(known).replace(QStringLiteral("$1$"), QStringLiteral("$2000000000$")),
         QStringLiteral("passwd"), PasswordMatch::None},
        {"hash cut short", known.left(known.size() - 4), QStringLiteral("passwd"), PasswordMatch::None},
        {"salt not base64", QString(known).replace(QStringLiteral("c2FsdA"), QStringLiteral("c2F*dA")),
         QStringLiteral("passwd"), PasswordMatch::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VerifyPassword(c.stored, c.typed), c.expected);
    }
}

// HMAC pads its key with zeros: without the refusal "x" and "x\0" would be one password.
TEST(PasswordHashTest, ControlCharactersAreRefusedWhenSetAndWhenTyped)
{
    const QString x = QStringLiteral("Parola1");
    const QString stored = HashPassword(x, 1000);
    const struct {
        QString password;
        // The text names the character by its decimal code: 0x1b is #27 and 0x85 is #133.
        const char* refusal;
    } cases[] = {
        {x + QChar(u'\0'), "Geçersiz karakter: şifrede kontrol karakteri (#0) var"},
        {x + QChar(u'\0') + QChar(u'\0'), "Geçersiz karakter: şifrede kontrol karakteri (#0) var"},
        {QString(QChar(u'\0')), "Geçersiz karakter: şifrede kontrol karakteri (#0) var"},
        {QStringLiteral("Paro\tla1"), "Geçersiz karakter: şifrede kontrol karakteri (#9) var"},
        {x + u'\n', "Geçersiz karakter: şifrede kontrol karakteri (#10) var"},
        {QStringLiteral("\rParola1"), "Geçersiz karakter: şifrede kontrol karakteri (#13) var"},
        {x + QChar(0x1b), "Geçersiz karakter: şifrede kontrol karakteri (#27) var"},
        {x + QChar(0x7f), "Geçersiz karakter: şifrede kontrol karakteri (#127) var"},
        {x + QChar(0x85), "Geçersiz karakter: şifrede kontrol karakteri (#133) var"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(PasswordRefusal(c.password), QString::fromUtf8(c.refusal));
        // The refusal shows as an empty result, so a caller must test for it before storing what
        // it got.
        EXPECT_TRUE(HashPassword(c.password, 1000).isEmpty());
        EXPECT_EQ(VerifyPassword(stored, c.password), PasswordMatch::None);
        // An older value kept as typed admits nobody with it either.
        EXPECT_EQ(VerifyPassword(c.password, c.password), PasswordMatch::None);
    }
    // 0xa0 is the first code after the control range 0x80 to 0x9f, so a password with this
    // no-break space is accepted, as are quotes, backslash and "$", the separator of the stored
    // text.
    for (const QString& fine : {x, QStringLiteral("boşluk ve ığüşöç"), x + QChar(0xa0), QStringLiteral("€$\\\"'")}) {
        EXPECT_TRUE(PasswordRefusal(fine).isEmpty()) << fine.toStdString();
        EXPECT_EQ(VerifyPassword(HashPassword(fine, 1000), fine), PasswordMatch::Hash) << fine.toStdString();
    }
}
