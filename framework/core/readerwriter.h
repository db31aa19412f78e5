#pragma once

#include "platform/text/inifile.h"

#include <QString>

namespace zd {

// All three kinds select the same INI store.
enum sReaderWriterType { scIniFile, scRegistry, scProtectedFile };

// The options store: section, key and a default for every read.
class TBaseReaderWriter {
public:
    virtual ~TBaseReaderWriter() = default;
    virtual QString ReadString(const QString& section, const QString& key, const QString& defaultValue) = 0;
    virtual int ReadInteger(const QString& section, const QString& key, int defaultValue) = 0;
    virtual bool ReadBool(const QString& section, const QString& key, bool defaultValue) = 0;
    // Each returns false when the value could not be stored.
    virtual bool WriteString(const QString& section, const QString& key, const QString& value) = 0;
    virtual bool WriteInteger(const QString& section, const QString& key, int value) = 0;
    virtual bool WriteBool(const QString& section, const QString& key, bool value) = 0;

    // Passwords: stored encrypted, a plain value of an older file read as it is. A value
    // that cannot be decrypted reads empty and is written to the log.
    QString ReadPassword(const QString& section, const QString& key);
    // Writes nothing (and logs) when the value cannot be protected: never in clear.
    bool WritePassword(const QString& section, const QString& key, const QString& password);
};

// Every read and write goes straight to the file.
class TIniReaderWriter : public TBaseReaderWriter {
public:
    explicit TIniReaderWriter(const QString& fileName);

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) override;
    int ReadInteger(const QString& section, const QString& key, int defaultValue) override;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) override;
    bool WriteString(const QString& section, const QString& key, const QString& value) override;
    bool WriteInteger(const QString& section, const QString& key, int value) override;
    bool WriteBool(const QString& section, const QString& key, bool value) override;

    const QString& FileName() const { return FIniFile.FileName(); }

private:
    IniFile FIniFile;
};

}  // namespace zd
