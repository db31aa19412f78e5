#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

namespace zd::skinsgen {

// Collects resources by (type, name) and writes them as the C++ table of
// skins/resourcetable.h; equal contents are stored once.
// The picture as PNG bytes, the form every picture resource takes.
QByteArray PngBytes(const QImage& image);

class ResourceWriter {
public:
    // Throws std::runtime_error when the type and name are already taken.
    void Add(const QString& type, const QString& name, const QByteArray& data);
    // Writes only when the text changed, so an unchanged table is not compiled again.
    void Write(const QString& path) const;

private:
    QMap<QString, int> m_entries;  // "TYPE/NAME" -> index into m_blobs
    QList<QByteArray> m_blobs;
};

}  // namespace zd::skinsgen
