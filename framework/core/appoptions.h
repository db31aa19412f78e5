/*
 * Keeps the settings of one run in memory and ties them to a replaceable store. The getters and
 * setters work on the fields alone; Load fills the stored ones from the file and Save writes them
 * back. The store belongs to this object and is freed when the file name or the type changes, so
 * callers should ask ReaderWriter() again after such a change.
 */
#pragma once

#include "framework/core/readerwriter.h"
#include "framework/core/servertype.h"

#include <QString>
#include <memory>

namespace zd {

// "Zandrel.Dat" in the program folder, whatever the case of its name on disk.
QString OptionsFileName();

// The options of one program run, kept in the options file.
class TAppOptions {
public:
    // Reads no options: the fields keep their initial values until Load or a setter changes them.
    explicit TAppOptions(sReaderWriterType readerWriterType);

    // The store over Value(), made on first use.
    TBaseReaderWriter* ReaderWriter();
    sReaderWriterType ReaderWriterType() const { return FReaderWriterType; }
    void SetReaderWriterType(sReaderWriterType type);  // frees the current store

    const QString& Value() const { return FValue; }
    void SetValue(const QString& fileName);  // the store follows the new file

    // Overwrites values set earlier but not saved; a key missing from the file gives its default.
    void Load();
    bool Save();  // false when a value could not be written

    const QString& FirmaDatabase() const { return FFirmaDatabase; }
    void SetFirmaDatabase(const QString& value) { FFirmaDatabase = value; }
    int ServerPort() const { return FServerPort; }
    void SetServerPort(int value) { FServerPort = value; }
    int FirmaID() const { return FFirmaID; }
    // The three ID values, for Firma, User and Donem, take no part in Load or Save and last only
    // as long as this object.
    void SetFirmaID(int value) { FFirmaID = value; }
    const QString& Donem() const { return FDonemName; }
    void SetDonem(const QString& value) { FDonemName = value; }
    int UserID() const { return FUserID; }
    void SetUserID(int value) { FUserID = value; }
    const QString& Firma() const { return FFirmaName; }
    void SetFirma(const QString& value) { FFirmaName = value; }
    int DonemID() const { return FDonemID; }
    void SetDonemID(int value) { FDonemID = value; }
    const QString& User() const { return FUserName; }
    void SetUser(const QString& value) { FUserName = value; }
    sserverType ServerType() const { return FServerType; }
    // With ssNone, Save leaves the server type in the file untouched.
    void SetServerType(sserverType value) { FServerType = value; }
    const QString& Database() const { return FDatabase; }
    void SetDatabase(const QString& value) { FDatabase = value; }
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& value) { FPassword = value; }
    const QString& ServerUser() const { return FServerUser; }
    void SetServerUser(const QString& value) { FServerUser = value; }
    const QString& Server() const { return FServer; }
    void SetServer(const QString& value) { FServer = value; }
    const QString& SkinName() const { return FSkinName; }
    void SetSkinName(const QString& value) { FSkinName = value; }
    const QString& Exedir() const { return FExeDir; }  // with a trailing "/"

private:
    QString FFirmaDatabase;
    // The same -1 that Load uses when the file names no port.
    int FServerPort = -1;
    sReaderWriterType FReaderWriterType;
    // Sole owner of the store, which also makes this class impossible to copy. Empty until first
    // use and after each change of file or type.
    std::unique_ptr<TBaseReaderWriter> FReaderWriter;
    // Name of the options file, empty until SetValue is called.
    QString FValue;
    int FFirmaID = -1;
    QString FDonemName;
    int FUserID = -1;
    QString FFirmaName;
    int FDonemID = -1;
    QString FUserName;
    // ssNone before Load, and after it when the stored number is out of range.
    sserverType FServerType = ssNone;
    QString FDatabase;
    QString FPassword;
    QString FServerUser;
    QString FServer;
    // Matches the default in Load; change both together.
    QString FSkinName = QStringLiteral("MoneyTwins");
    // Set once in the constructor and not changed afterwards.
    QString FExeDir;
};

}  // namespace zd
