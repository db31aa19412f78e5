// The options file and every other INI file the programs read: any bytes on disk.
#include "platform/text/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where there is such a folder: each write is synced to disk.
    static const QDir folder = QDir(QStringLiteral("/dev/shm")).exists() ? QDir(QStringLiteral("/dev/shm")) : QDir::temp();
    static const QString path = folder.filePath(QStringLiteral("zd_fuzz_%1.ini").arg(QCoreApplication::applicationPid()));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    zd::IniFile ini(path);
    for (const QString& section : ini.ReadSections()) {
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
    }
    // What the program writes must read back, whatever the file held before.
    if (ini.WriteString(QStringLiteral("GENEL"), QStringLiteral("DIL"), QStringLiteral("Türkçe.lng"))
        && ini.ReadString(QStringLiteral("GENEL"), QStringLiteral("DIL"), QString()) != QStringLiteral("Türkçe.lng"))
        std::abort();
    ini.EraseSection(QStringLiteral("GENEL"));
    return 0;
}
