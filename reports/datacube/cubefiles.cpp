/*
 * Writes a cube's query text and pivot layout as two sibling files, staging both in temporaries
 * before either replaces its target.
 */
#include "reports/datacube/cubefiles.h"

#include <QFileInfo>
#include <QSaveFile>

namespace zd {

namespace {

// The flush forces buffered bytes out, so a full disk fails here, before the first commit.
bool WriteWhole(QSaveFile& file, const QByteArray& bytes)
{
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

QString CubeLayoutFileName(const QString& sqlFile)
{
    // Only the last extension is dropped: "satis.2.SQL" gives "satis.2.zdg".
    const QFileInfo info(sqlFile);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".zdg");
}

bool SaveCubeFiles(const QString& sqlFile, const QByteArray& sqlText, const QByteArray& layout, QString* error)
{
    QSaveFile sql(sqlFile);
    QSaveFile grid(CubeLayoutFileName(sqlFile));
    // Until committed, a save file's temporary goes with it and the target stays untouched.
    for (const auto& [file, bytes] : {std::pair{&sql, &sqlText}, std::pair{&grid, &layout}}) {
        if (!WriteWhole(*file, *bytes)) {
            if (error)
                *error = file->fileName() + QStringLiteral(": ") + file->errorString();
            return false;
        }
    }
    // Reached only with both temporaries fully written; the query is renamed first, then the
    // layout.
    for (QSaveFile* file : {&sql, &grid}) {
        if (!file->commit()) {
            if (error)
                *error = file->fileName() + QStringLiteral(": ") + file->errorString();
            return false;
        }
    }
    return true;
}

}  // namespace zd
