/*
 * Checks that ProtectPassword encrypts a password into a text starting with "zdenc1:" and that
 * RecoverPassword turns it back, using a key file in the program folder. The key file is made by
 * the first ProtectPassword that has something to protect, and later calls share it. An empty
 * optional means refusal. The tests need a program folder that starts without a key file.
 */
#include "framework/core/passwordprotector.h"
#include "testsupport/programfolderfixture.h"

#include <QFile>
#include <QFileInfo>

using namespace zd;

using PasswordProtectorTest = ProgramFolderTest;

TEST_F(PasswordProtectorTest, RoundTripWithAKeyFileOfTheOwnerOnly)
{
    // The sample "zdenc1:" is a password that looks like a protected value; it must be encrypted
    // like the others and not be taken for finished.
    for (const QString& password : {QStringLiteral("gizli"), QStringLiteral("Şifre ığüşöç İ 123"),
                                    QStringLiteral("zdenc1:"), QString(1000, QLatin1Char('x'))}) {
        const std::optional<QString> stored = ProtectPassword(password);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(IsProtectedPassword(*stored));
        // The prefix is skipped before the search, since the sample "zdenc1:" would otherwise be
        // found in it.
        EXPECT_FALSE(stored->mid(QStringLiteral("zdenc1:").size()).contains(password));
        EXPECT_EQ(RecoverPassword(*stored), password);
    }
    const QFileInfo key(InstallationKeyFileName());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.absolutePath(), QFileInfo(programFolder()).absoluteFilePath());
    EXPECT_EQ(key.size(), 32);
    // The User bits repeat the rights of whoever runs the test, so they are masked out. What
    // remains must be exactly read and write for the owner, with nothing for group or others.
    EXPECT_EQ(key.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(PasswordProtectorTest, SameTextGivesDifferentValuesAndOneKey)
{
    const std::optional<QString> first = ProtectPassword(QStringLiteral("gizli"));
    QFile key(InstallationKeyFileName());
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const QByteArray keyBytes = key.readAll();
    // A QFile that is still open cannot be opened again, as is done below.
    key.close();
    const std::optional<QString> second = ProtectPassword(QStringLiteral("gizli"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), keyBytes);
}

TEST_F(PasswordProtectorTest, PlainAndEmptyValuesPassUnchanged)
{
    EXPECT_EQ(RecoverPassword(QStringLiteral("eski düz şifre")), QStringLiteral("eski düz şifre"));
    EXPECT_EQ(RecoverPassword(QString()), QString());
    // An empty optional never equals a QString, so this also proves that the empty text is
    // returned and not refused.
    EXPECT_EQ(ProtectPassword(QString()), QString());
    EXPECT_FALSE(QFile::exists(InstallationKeyFileName()));  // nothing to protect, no key made
}

TEST_F(PasswordProtectorTest, UndecryptableValuesAreRefused)
{
    const std::optional<QString> stored = ProtectPassword(QStringLiteral("gizli"));
    ASSERT_TRUE(stored);
    QString damaged = *stored;
    // An "A" becomes "B" and any other character becomes "A", so the text is sure to change.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const QString& value : {damaged, QStringLiteral("zdenc1:"), QStringLiteral("zdenc1:%%%"),
                                 QStringLiteral("zdenc1:AAAA")})
        EXPECT_FALSE(RecoverPassword(value)) << value.toStdString();

    ASSERT_TRUE(QFile::remove(InstallationKeyFileName()));
    EXPECT_FALSE(RecoverPassword(*stored));  // key lost
    EXPECT_FALSE(QFile::exists(InstallationKeyFileName()));  // reading never makes a key

    // The order matters: reading fails first without a key and then with a wrong one, because a
    // new key cannot open what the lost one encrypted.
    ASSERT_TRUE(ProtectPassword(QStringLiteral("başka")));  // a new key replaces the lost one
    EXPECT_FALSE(RecoverPassword(*stored));
}

TEST_F(PasswordProtectorTest, ADamagedKeyFileIsNeitherUsedNorReplaced)
{
    QFile key(InstallationKeyFileName());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("kısa");
    key.close();
    // The file holds 5 bytes in UTF-8 instead of 32. Overwriting it would end the chance of
    // restoring the key for values already stored.
    EXPECT_FALSE(ProtectPassword(QStringLiteral("gizli")));
    EXPECT_EQ(QFileInfo(key).size(), QByteArray("kısa").size());
}
