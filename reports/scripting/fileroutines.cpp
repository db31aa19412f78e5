/*
 * Gives scripts zip, copy, delete and folder routines. Paths from the script pass through
 * FromStoredPath before they reach the file system. Only the zip routine raises script errors; the
 * other three ignore the result of their Qt call.
 */
#include "platform/text/paths.h"
#include "reports/scripting/libraryroutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <zip.h>

namespace zd {

namespace {

QString PathArgument(LibraryCall& c, int index)
{
    return FromStoredPath(c.Text(index));
}

// Adds each listed file that exists under its own name; the archive is made when missing.
ScriptValue CreateZipFile(LibraryCall& c)
{
    // The list is filtered before the archive is opened: empty parts, folders and missing files
    // drop out without an error.
    QStringList files;
    for (const QString& item : SplitList(c.Text(1)))
        if (const QString path = FromStoredPath(item); !item.isEmpty() && QFileInfo(path).isFile())
            files << path;
    const QString archivePath = PathArgument(c, 0);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE, &code);
    if (!archive)
        throw ScriptError(QStringLiteral("Zip dosyası açılamadı: ") + archivePath);
    for (const QString& path : files) {
        // libzip reads the file only in zip_close, so it has to stay in place until then. Start 0
        // and length -1 take the whole file.
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
        if (!source || zip_file_add(archive, QFileInfo(path).fileName().toUtf8().constData(), source,
                                    ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // A successful add passes the source to the archive, so it is freed here only when the
            // add failed. zip_discard then drops the pending additions and leaves an archive
            // already on disk unchanged.
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw ScriptError(QStringLiteral("Zip dosyasına eklenemedi: ") + path);
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the handle open, so the message is copied out before
        // zip_discard frees it.
        const QString error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        throw ScriptError(QStringLiteral("Zip dosyası yazılamadı: ") + error);
    }
    return {};
}

// An existing target stays; failures are silent.
ScriptValue CopyFileRoutine(LibraryCall& c)
{
    const QString target = PathArgument(c, 1);
    if (!QFileInfo::exists(target))
        QFile::copy(PathArgument(c, 0), target);
    return {};
}

ScriptValue DeleteFileRoutine(LibraryCall& c)
{
    QFile::remove(PathArgument(c, 0));
    return {};
}

// mkpath also creates missing parent folders and accepts a folder that already exists.
ScriptValue ForceDirectories(LibraryCall& c)
{
    QDir().mkpath(PathArgument(c, 0));
    return {};
}

constexpr LibraryRoutine kFiles[] = {
    {"procedure CreateZipFile(zName, fls: String)", CreateZipFile},
    {"procedure CopyFile(src, target: String)", CopyFileRoutine},
    {"procedure DeleteFile(FN: String)", DeleteFileRoutine},
    {"procedure ForceDirectories(DN: String)", ForceDirectories},
};

}  // namespace

std::span<const LibraryRoutine> FileRoutines()
{
    return kFiles;
}

}  // namespace zd
