/*
 * Packs connection details and two program files into a zip for the ordering program. The record
 * goes through RecordText, RecordBytes, Scramble and RecordFile in that order, is written to a
 * temporary folder and read back from there into the archive. Each failure checked here is raised
 * as OnlinePackageError, and the target zip is not written until the whole archive exists in
 * memory.
 */
#include "admin/remote/onlinepackage.h"

#include "framework/core/readerwriter.h"
#include "framework/core/tools.h"
#include "platform/db/ownerfile.h"
#include "platform/text/codepage.h"
#include "reports/exports/exportfile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace zd {

namespace {

const QString kSection = QStringLiteral("ONLINESIPARIS");
const QString kRecordName = QStringLiteral("VESKO.DAT");
const QStringList kProgramFiles{QStringLiteral("VESKO.exe"), QStringLiteral("zandrel.dll")};

std::uint16_t ReadKeyValue(TBaseReaderWriter& options, const QString& key, std::uint16_t defaultValue)
{
    // Only the low 16 bits are kept, so 65537 in the options becomes 1 and -1 becomes 65535.
    return std::uint16_t(options.ReadInteger(kSection, key, defaultValue) & 0xFFFF);
}

// The program folder's file of that name, whatever the case of its letters.
QByteArray ProgramFile(const QDir& folder, const QString& name)
{
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder.filePath(entry));
        // The first matching name decides: if it cannot be opened the build stops, and no further
        // entry is tried.
        if (!file.open(QIODevice::ReadOnly))
            throw OnlinePackageError(QStringLiteral("%1 okunamadı: %2").arg(name, file.errorString()));
        return file.readAll();
    }
    throw OnlinePackageError(QStringLiteral("Program klasöründe %1 dosyası bulunamadı").arg(name));
}

// Removes the record file however the build ends.
class RecordFileGuard {
public:
    explicit RecordFileGuard(QString path) : m_path(std::move(path)) {}
    ~RecordFileGuard() { QFile::remove(m_path); }
    // A copy would remove the same path a second time, at the end of its own life.
    RecordFileGuard(const RecordFileGuard&) = delete;
    RecordFileGuard& operator=(const RecordFileGuard&) = delete;

private:
    QString m_path;
};

}  // namespace

ScrambleKey ReadScrambleKey(TBaseReaderWriter& options)
{
    // A value absent from the options falls back to the default of the struct.
    const ScrambleKey defaults;
    return {ReadKeyValue(options, QStringLiteral("BASLANGIC"), defaults.start),
            ReadKeyValue(options, QStringLiteral("CARPAN"), defaults.multiplier),
            ReadKeyValue(options, QStringLiteral("EKLENEN"), defaults.addend)};
}

QString RecordText(const OnlineOrderRecord& record)
{
    // An empty field keeps its place, so an empty port gives "a||b|c|d" and there are always five
    // parts.
    return QStringList{record.server, record.port, record.user, record.password, record.database}.join(u'|');
}

QByteArray RecordBytes(const QString& text)
{
    if (!CanEncode(text, CodePage::Cp1254))
        throw OnlinePackageError(QStringLiteral(
            "Bağlantı bilgilerinde Türkçe kod sayfasında (cp1254) bulunmayan bir karakter var; dosya oluşturulmadı."));
    const QByteArray bytes = EncodeText(text, CodePage::Cp1254);
    // The limit applies to the encoded bytes: 255 pass, 256 raise.
    if (bytes.size() > kMaxRecordBytes)
        throw OnlinePackageError(
            QStringLiteral("Bağlantı bilgileri %1 karakterden uzun olamaz (%2 karakter); dosya oluşturulmadı.")
                .arg(kMaxRecordBytes)
                .arg(bytes.size()));
    return bytes;
}

QByteArray Scramble(const QByteArray& bytes, const ScrambleKey& key)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    std::uint16_t k = key.start;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // With the default key and the byte 0x41, 0x41 XOR 0x4D gives 0x0C. The next key is then
        // (0x0C + 0x4D21) * 0x9E37 + 0x2BCD, cut to 16 bits: 0x8678, so the next byte meets 0x86.
        const auto c = std::uint8_t(std::uint8_t(bytes[i]) ^ std::uint8_t(k >> 8));
        out[i] = char(c);
        // The output byte feeds the key, so each result depends on those before it. The 32-bit
        // product may wrap, which does not change the low 16 bits that are kept.
        k = std::uint16_t((std::uint32_t(c) + k) * key.multiplier + key.addend);
    }
    return out;
}

QByteArray RecordFile(const QByteArray& scrambled)
{
    QByteArray file(4, Qt::Uninitialized);
    // Twenty bytes give the prefix 14 00 00 00; the prefix does not count itself.
    qToLittleEndian<qint32>(qint32(scrambled.size()), file.data());
    return file + scrambled;
}

void BuildOnlinePackage(const OnlineOrderRecord& record, const ScrambleKey& key, const QString& programDir,
                        const QString& zipFile, const ArchiveBuilder& archive)
{
    // Done before the disk is touched, so a record that is too long or cannot be encoded leaves no
    // file behind.
    const QByteArray recordFile = RecordFile(Scramble(RecordBytes(RecordText(record)), key));
    const QDir folder(programDir);
    QList<QPair<QString, QByteArray>> entries;
    // Holds the record's place as first entry; its bytes are filled in after the temporary file is
    // read back.
    entries << qMakePair(kRecordName, QByteArray());
    for (const QString& name : kProgramFiles)
        entries << qMakePair(name, ProgramFile(folder, name));

    const QString tempDir = GetTempDir();
    if (tempDir.isEmpty())
        throw OnlinePackageError(QStringLiteral("Geçici klasör oluşturulamadı; dosya oluşturulmadı."));
    const QString recordPath = tempDir + u'/' + kRecordName;
    // Set up before the write, so a partly written file is removed as well.
    const RecordFileGuard guard(recordPath);
    if (!WriteOwnerOnlyFile(recordPath, recordFile, false))
        throw OnlinePackageError(QStringLiteral("%1 yazılamadı").arg(recordPath));
    QFile written(recordPath);
    if (!written.open(QIODevice::ReadOnly))
        throw OnlinePackageError(QStringLiteral("%1 okunamadı: %2").arg(recordPath, written.errorString()));
    entries[0].second = written.readAll();

    QString error;
    // A given archive builder takes the place of ZipArchive. Either one reports failure by
    // returning no bytes.
    const QByteArray zip = archive ? archive(entries, &error) : ZipArchive(entries, false, &error);
    if (zip.isEmpty())
        throw OnlinePackageError(error);
    if (!WriteOwnerOnlyFile(zipFile, zip, &error))
        throw OnlinePackageError(error);
}

}  // namespace zd
