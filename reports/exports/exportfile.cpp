/*
 * Writes export bytes to disk with access for the owner alone, and packs named parts into a zip
 * archive held in memory. ZipArchive touches no file: libzip writes into a growing buffer source,
 * which is read back once the archive has been closed.
 */
#include "reports/exports/exportfile.h"

#include <QFile>
#include <QSaveFile>
#include <zip.h>

namespace zd {

bool WriteOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // The rights are narrowed before the first byte is written. QSaveFile fills a temporary file
    // and replaces path only in commit, so an earlier failure keeps the old file.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        if (error)
            *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

QByteArray ZipArchive(const QList<QPair<QString, QByteArray>>& entries, bool storeFirst, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = QStringLiteral("Zip arşivi oluşturulamadı: ") + why;
        return QByteArray();
    };
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zerr);
    if (!buffer)
        return fail(QString::fromUtf8(zip_error_strerror(&zerr)));
    // Closing or discarding the archive releases one reference; this extra one keeps the buffer
    // readable afterwards.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zerr);
    if (!archive) {
        zip_source_free(buffer);
        return fail(QString::fromUtf8(zip_error_strerror(&zerr)));
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QByteArray& data = entries[i].second;
        // The 0 leaves ownership with the caller. libzip reads the bytes in zip_close, so entries
        // must live until then.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entries[i].first.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        // The archive owns a source only after a successful add.
        if (index < 0) {
            if (source)
                zip_source_free(source);
            const QString why = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            zip_source_free(buffer);
            return fail(why);
        }
        zip_set_file_compression(archive, zip_uint64_t(index), i == 0 && storeFirst ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // A failed close leaves the archive open, so it has to be discarded.
    if (zip_close(archive) < 0) {
        const QString why = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        return fail(why);
    }
    QByteArray bytes;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(qsizetype(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size()));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes.isEmpty() ? fail(QStringLiteral("boş arşiv")) : bytes;
}

}  // namespace zd
