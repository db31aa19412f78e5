#pragma once

#include <QString>
#include <QStringList>

namespace zd {

// INI file compatible with what the suite has always written. Every call reads or
// writes the file itself, so a key written meanwhile by another program survives.
// Sections and keys are found without regard to ASCII case; unknown sections and keys
// keep their place and order on save; Booleans are written "1"/"0" and read true for
// anything but 0. A file with a byte-order mark (UTF-8, UTF-16 LE or BE) is read and
// written back in its encoding, mark included; one without is read as UTF-8 or cp1254
// and written in UTF-8. Writes go to a temporary file renamed over the old one, owner-only.
// A file that cannot be read or decoded reads as empty and is never written to.
class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Each returns false when the file could not be written, or (writing nothing) when the
    // section or key name could not be found again in an INI file.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // key names in file order
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    QString m_fileName;
};

// Removes the temporary files that writes of fileName killed midway left beside it. Only
// while no other program may be writing that file.
void RemoveIniWriteLeftovers(const QString& fileName);

} // namespace zd
