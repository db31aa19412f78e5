/*
 * Applies a set of option writes to a staged copy, then swaps that copy in.
 */
#include "admin/setup/optionsrewrite.h"

#include "framework/core/readerwriter.h"
#include "platform/text/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

namespace zd {

void RewriteOptionsFile(const QString& fileName, const std::function<bool(TBaseReaderWriter&)>& write)
{
    const QString staged = fileName + QStringLiteral(".yeni");
    QFile::remove(staged);
    RemoveIniWriteLeftovers(staged);
    // With no options file yet there is nothing to copy, and the writes start a new staged file.
    bool ok = !QFileInfo::exists(fileName) || QFile::copy(fileName, staged);
    if (ok) {
        TIniReaderWriter options(staged);
        ok = write(options);
    }
    // On POSIX std::rename replaces an existing target, which QFile::rename refuses to do.
    ok = ok && std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(fileName).constData()) == 0;
    if (!ok) {
        QFile::remove(staged);
        throw std::runtime_error(QStringLiteral("Ayar dosyası yazılamadı: %1").arg(fileName).toStdString());
    }
}

}  // namespace zd
