/*
 * Moves the options between memory and the options file through a reader/writer that is created on
 * demand. Load and Save both go through ReaderWriter(), which opens the store over the name given
 * to SetValue, so that name has to be set first. Changing the name or the type drops the store,
 * and the next use builds a new one. Values changed in between stay in memory until Save.
 */
#include "framework/core/appoptions.h"

#include "framework/core/tools.h"
#include "platform/text/paths.h"

namespace zd {

namespace {

const QString kServer = QStringLiteral("SERVER");
const QString kGenel = QStringLiteral("GENEL");

// The file holds 0 SQL Server .. 4 PostgreSQL: the ordinal less one.
sserverType ServerTypeFromFile(int stored)
{
    // Stored 0 becomes ordinal 1. A number outside the range, such as -1, becomes ssNone, so a
    // damaged file cannot produce an enum value that does not exist.
    return stored >= 0 && stored <= ssPostgre - 1 ? sserverType(stored + 1) : ssNone;
}

}  // namespace

QString OptionsFileName()
{
    return ProgramFilePath(QStringLiteral("Zandrel.Dat"));
}

TAppOptions::TAppOptions(sReaderWriterType readerWriterType)
    : FReaderWriterType(readerWriterType)
    , FExeDir(zd::Exedir())
{
}

TBaseReaderWriter* TAppOptions::ReaderWriter()
{
    // The store takes the file name as it is now, which is why the setters below must reset it
    // after a change.
    if (!FReaderWriter)
        FReaderWriter = std::make_unique<TIniReaderWriter>(FValue);
    return FReaderWriter.get();
}

void TAppOptions::SetReaderWriterType(sReaderWriterType type)
{
    // Setting the same type again keeps the store, so a pointer obtained from ReaderWriter() stays
    // valid; a real change frees it.
    if (type == FReaderWriterType)
        return;
    FReaderWriterType = type;
    FReaderWriter.reset();
}

void TAppOptions::SetValue(const QString& fileName)
{
    if (fileName == FValue)
        return;
    FValue = fileName;
    // Options already loaded from the former file stay in the fields until Load is called again.
    FReaderWriter.reset();
}

void TAppOptions::Load()
{
    TBaseReaderWriter* rw = ReaderWriter();
    FPassword = rw->ReadPassword(kServer, QStringLiteral("PASSWORD"));
    FServerUser = rw->ReadString(kServer, QStringLiteral("USER"), QStringLiteral("sa"));
    FDatabase = rw->ReadString(kServer, QStringLiteral("DATABASE"), QStringLiteral("TOLVARI"));
    FFirmaDatabase = rw->ReadString(kServer, QStringLiteral("FIRMADATABASE"), QStringLiteral("ZANDREL"));
    FServer = rw->ReadString(kServer, QStringLiteral("SERVER"), QStringLiteral("(local)"));
    FServerPort = rw->ReadInteger(kServer, QStringLiteral("PORT"), -1);
    FUserName = rw->ReadString(kGenel, QStringLiteral("USER"), QString());
    FFirmaName = rw->ReadString(kGenel, QStringLiteral("FIRMA"), QString());
    FDonemName = rw->ReadString(kGenel, QStringLiteral("DONEM"), QString());
    // A missing key reads as 0 and so selects SQL Server, not ssNone.
    FServerType = ServerTypeFromFile(rw->ReadInteger(kServer, QStringLiteral("SERVERTYPE"), 0));
    FSkinName = rw->ReadString(kGenel, QStringLiteral("SKIN"), QStringLiteral("MoneyTwins"));
}

bool TAppOptions::Save()
{
    TBaseReaderWriter* rw = ReaderWriter();
    bool ok = rw->WriteString(kServer, QStringLiteral("USER"), FServerUser);
    // The write stands before "&& ok" on purpose of order: with ok first, one failed write would
    // short-circuit and skip the ones after it.
    ok = rw->WritePassword(kServer, QStringLiteral("PASSWORD"), FPassword) && ok;
    ok = rw->WriteString(kServer, QStringLiteral("DATABASE"), FDatabase) && ok;
    ok = rw->WriteString(kServer, QStringLiteral("SERVER"), FServer) && ok;
    ok = rw->WriteString(kServer, QStringLiteral("FIRMADATABASE"), FFirmaDatabase) && ok;
    ok = rw->WriteString(kGenel, QStringLiteral("USER"), FUserName) && ok;
    ok = rw->WriteString(kGenel, QStringLiteral("SKIN"), FSkinName) && ok;
    ok = rw->WriteString(kGenel, QStringLiteral("FIRMA"), FFirmaName) && ok;
    ok = rw->WriteString(kGenel, QStringLiteral("DONEM"), FDonemName) && ok;
    // ssNone has no number in the file. Leaving the key alone also preserves a stored number that
    // Load did not recognise.
    if (FServerType != ssNone)
        ok = rw->WriteInteger(kServer, QStringLiteral("SERVERTYPE"), int(FServerType) - 1) && ok;
    return ok;
}

}  // namespace zd
