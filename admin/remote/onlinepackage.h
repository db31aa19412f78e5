#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace zd {

class TBaseReaderWriter;

// Where and how the outside ordering program connects.
struct OnlineOrderRecord {
    QString server;
    QString port;
    QString user;
    QString password;
    QString database;
};

// The values of the ordering program's scrambling; they must match that program's, so a
// site keeps them in [ONLINESIPARIS] of the options file (BASLANGIC, CARPAN, EKLENEN).
struct ScrambleKey {
    std::uint16_t start = 0x4D21;
    std::uint16_t multiplier = 0x9E37;
    std::uint16_t addend = 0x2BCD;
};
ScrambleKey ReadScrambleKey(TBaseReaderWriter& options);

// A package that cannot be built; the message names what is wrong.
class OnlinePackageError : public std::runtime_error {
public:
    explicit OnlinePackageError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

inline constexpr int kMaxRecordBytes = 255;

// server|port|user|password|database
QString RecordText(const OnlineOrderRecord& record);
// One cp1254 byte per character; raises for a text longer than kMaxRecordBytes or with a
// character cp1254 cannot hold.
QByteArray RecordBytes(const QString& text);
// Each byte XOR the key's high byte, then key = (output + key) * multiplier + addend.
QByteArray Scramble(const QByteArray& bytes, const ScrambleKey& key);
// "VESKO.DAT": the byte count as a signed 32-bit little-endian number, then the bytes.
QByteArray RecordFile(const QByteArray& scrambled);

// Builds the zip of entries; empty and the reason on failure.
using ArchiveBuilder = std::function<QByteArray(const QList<QPair<QString, QByteArray>>&, QString* error)>;

// Writes the zip at zipFile holding "VESKO.DAT" and, from programDir, "VESKO.exe" and the
// skins library. The record file passes through the run's private temporary folder only;
// the zip replaces an existing one only once it is complete, and is the owner's alone.
void BuildOnlinePackage(const OnlineOrderRecord& record, const ScrambleKey& key, const QString& programDir,
                        const QString& zipFile, const ArchiveBuilder& archive = {});

}  // namespace zd
