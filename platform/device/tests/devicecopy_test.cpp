/*
 * Runs CopyDeviceFile against a FakeDevice over one temporary folder, with a second one as the
 * desktop side. The tests cover both directions, refused paths, unusable devices, and copies that
 * break off or stall. The failing copies start with an old target in place and then check that its
 * content survived and, on the device side, that no temporary file stayed behind.
 */
#include "platform/device/devicecopy.h"
#include "testsupport/fakedevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty data also proves that
// the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes missing parent folders first. ASSERT_TRUE needs a void function and ends only this helper,
// not the calling test.
void WriteAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class DeviceCopyTest : public ::testing::Test {
protected:
    QString DevicePath(const QString& relative) const { return device.path() + relative; }
    QString Desktop(const QString& name) const { return desktop.path() + QLatin1Char('/') + name; }
    // Hidden files are listed too, so a forgotten temporary file shows up even if its name starts
    // with a dot.
    QStringList DeviceFolderFiles(const QString& folder) const
    {
        return QDir(device.path() + folder).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir device;
    QTemporaryDir desktop;
    QString error;
};

TEST_F(DeviceCopyTest, CopiesBothWaysAndMakesTheFolders)
{
    // At 64 KiB a chunk, 300 KiB takes five rounds, the last one with 44 KiB, so the loop and its
    // short final read are both used.
    const QByteArray data(300 * 1024, 'z');
    WriteAll(Desktop(QStringLiteral("ZANDREL.LUM")), data);
    FakeDevice fake(device.path());
    ASSERT_TRUE(CopyDeviceFile(fake, DeviceCopyDirection::ToDevice, QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"),
                               Desktop(QStringLiteral("ZANDREL.LUM")), &error))
        << error.toStdString();
    EXPECT_EQ(ReadAll(DevicePath(QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"))), data);
    EXPECT_GT(fake.Chunks(), 1);

    // The copy comes back into a "back" folder that does not exist yet, which shows that folders
    // are made on the desktop side as well.
    ASSERT_TRUE(CopyDeviceFile(fake, DeviceCopyDirection::FromDevice, QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"),
                               Desktop(QStringLiteral("back/ZANDREL.LUM")), &error));
    EXPECT_EQ(ReadAll(Desktop(QStringLiteral("back/ZANDREL.LUM"))), data);
}

TEST_F(DeviceCopyTest, ReplacesAFileTheDeviceAlreadyHas)
{
    // The new content is longer than the old and shares no start with it, so a partial overwrite
    // would show.
    WriteAll(DevicePath(QStringLiteral("/Flash Disk/ZANDREL/Lumak")), "old");
    WriteAll(Desktop(QStringLiteral("Lumak")), "new program");
    FakeDevice fake(device.path());
    ASSERT_TRUE(CopyDeviceFile(fake, DeviceCopyDirection::ToDevice, QStringLiteral("/Flash Disk/ZANDREL/Lumak"),
                               Desktop(QStringLiteral("Lumak")), &error));
    EXPECT_EQ(ReadAll(DevicePath(QStringLiteral("/Flash Disk/ZANDREL/Lumak"))), "new program");
}

TEST_F(DeviceCopyTest, PathsThatLeaveTheDeviceFolderAreRefused)
{
    WriteAll(Desktop(QStringLiteral("a.txt")), "x");
    FakeDevice fake(device.path());
    // Two paths climb out of the folder, one directly and one after stepping into a subfolder; the
    // other two clean down to the folder itself, which is no file name.
    for (const char* path : {"/../outside.txt", "/Flash Disk/../../outside.txt", "", "/"}) {
        EXPECT_FALSE(CopyDeviceFile(fake, DeviceCopyDirection::ToDevice, QString::fromUtf8(path),
                                    Desktop(QStringLiteral("a.txt")), &error))
            << path;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Geçersiz cihaz yolu"))) << error.toStdString();
    }
    // This is where "/../outside.txt" would have landed, right beside the device folder.
    EXPECT_FALSE(QFile::exists(QFileInfo(device.path()).absolutePath() + QStringLiteral("/outside.txt")));
    // A ".." that stays below the folder is allowed and simply resolved.
    EXPECT_EQ(fake.LocalPath(QStringLiteral("/Flash Disk/./A/../B.LUM")), device.path() + QStringLiteral("/Flash Disk/B.LUM"));
}

TEST_F(DeviceCopyTest, UnusableDevicesAndMissingSourcesFail)
{
    WriteAll(Desktop(QStringLiteral("a.txt")), "x");
    // Each case spoils a single thing, so the message shows which check stopped the copy. Only the
    // start is compared, because some messages end with a path.
    struct Case {
        QString root;
        bool connected;
        QString source;
        const char* errorStart;
    } cases[] = {
        {QString(), true, Desktop(QStringLiteral("a.txt")), "Cihaz dizini ayarlanmamış"},
        {device.path() + QStringLiteral("/missing"), true, Desktop(QStringLiteral("a.txt")), "Cihaz dizini bulunamadı"},
        {device.path(), false, Desktop(QStringLiteral("a.txt")), "Cihaz bağlı değil"},
        {device.path(), true, Desktop(QStringLiteral("none.txt")), "Kaynak dosya bulunamadı"},
    };
    for (const Case& c : cases) {
        FakeDevice fake(c.root);
        fake.SetConnected(c.connected);
        EXPECT_FALSE(CopyDeviceFile(fake, DeviceCopyDirection::ToDevice, QStringLiteral("/a.txt"), c.source, &error));
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.errorStart))) << error.toStdString();
    }
}

TEST_F(DeviceCopyTest, AReadOnlyDeviceFolderFails)
{
    WriteAll(Desktop(QStringLiteral("a.txt")), "x");
    // Read and enter stay allowed, so the folder is still found and only the write check can fail.
    QFile::setPermissions(device.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permission bits do not bind every account, root for one, and the copy would then succeed.
    if (QFileInfo(device.path()).isWritable())
        GTEST_SKIP() << "running as a user that writes anywhere";
    FakeDevice fake(device.path());
    EXPECT_FALSE(CopyDeviceFile(fake, DeviceCopyDirection::ToDevice, QStringLiteral("/a.txt"), Desktop(QStringLiteral("a.txt")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cihaz dizinine yazılamıyor"))) << error.toStdString();
    // Write access is given back before the fixture removes its temporary folder.
    QFile::setPermissions(device.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DeviceCopyTest, ACopyBrokenOffHalfWayLeavesTheOldFileAndNoTemporary)
{
    WriteAll(DevicePath(QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM")), "old data");
    WriteAll(Desktop(QStringLiteral("ZANDREL.LUM")), QByteArray(512 * 1024, 'n'));
    FakeDevice fake(device.path());
    // The limit is a quarter of the 512 KiB source, so the copy breaks after it has begun and well
    // before the commit.
    fake.FailAfter(128 * 1024);
    EXPECT_FALSE(CopyDeviceFile(fake, DeviceCopyDirection::ToDevice, QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"),
                                Desktop(QStringLiteral("ZANDREL.LUM")), &error));
    EXPECT_EQ(ReadAll(DevicePath(QStringLiteral("/Flash Disk/ZANDREL/ZANDREL.LUM"))), "old data");
    // Exactly one name may remain: the old file, with no temporary one beside it.
    EXPECT_EQ(DeviceFolderFiles(QStringLiteral("/Flash Disk/ZANDREL")), QStringList{QStringLiteral("ZANDREL.LUM")});

    // The other way round the desktop file is the one kept.
    WriteAll(Desktop(QStringLiteral("back.LUM")), "desktop old");
    WriteAll(DevicePath(QStringLiteral("/big.LUM")), QByteArray(512 * 1024, 'd'));
    // The same fake still has its limit, and since every copy counts its bytes from zero, this one
    // breaks off as well.
    EXPECT_FALSE(CopyDeviceFile(fake, DeviceCopyDirection::FromDevice, QStringLiteral("/big.LUM"),
                                Desktop(QStringLiteral("back.LUM")), &error));
    EXPECT_EQ(ReadAll(Desktop(QStringLiteral("back.LUM"))), "desktop old");
}

TEST_F(DeviceCopyTest, ACopyThatStopsMovingTimesOutWhileEventsRun)
{
    WriteAll(DevicePath(QStringLiteral("/ZANDREL.LUM")), "old data");
    WriteAll(Desktop(QStringLiteral("ZANDREL.LUM")), QByteArray(256 * 1024, 'n'));
    FakeDevice fake(device.path());
    // The stall point is one chunk into a four-chunk file, so the bar has moved before the count
    // stands still.
    fake.StallAfter(64 * 1024);
    DeviceCopyOptions options;
    // Far below the default of 5000 ms, to keep the test short.
    options.stallTimeoutMs = 300;
    int ticks = 0;
    QTimer ticker;
    // The ticker fires only if CopyDeviceFile runs an event loop on this thread while it waits.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    EXPECT_FALSE(CopyDeviceFile(fake, DeviceCopyDirection::ToDevice, QStringLiteral("/ZANDREL.LUM"),
                                Desktop(QStringLiteral("ZANDREL.LUM")), &error, options));
    EXPECT_TRUE(error.contains(QStringLiteral("zaman aşımı"))) << error.toStdString();
    // Up to about 30 ticks of 10 ms fit into the 300 ms stall; asking for more than 5 leaves room
    // for a slow machine.
    EXPECT_GT(ticks, 5);  // the window thread kept serving its events
    // The worker has been joined by now, so the folder can no longer change under these checks.
    EXPECT_EQ(ReadAll(DevicePath(QStringLiteral("/ZANDREL.LUM"))), "old data");
    EXPECT_EQ(DeviceFolderFiles(QString()), QStringList{QStringLiteral("ZANDREL.LUM")});
}

}  // namespace
