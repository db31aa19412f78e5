/*
 * Builds the table definitions of the online server's file and brings the file on disk in line
 * with them. The handheld's tables start from the data file's own definitions and gain extra
 * columns here, so a column added there reaches the server too. That list is built once, on first
 * use, and both the table names and the name check are derived from it. Creating the file joins it
 * with the read functions' tables and the print queue, which are added at that step alone.
 */
#include "exchange/online/onlineserverfile.h"

#include "exchange/online/onlinereadfunctions.h"

#include "exchange/datafile/createdatafile.h"
#include "exchange/datafile/datafiledef.h"
#include "platform/text/paths.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace zd {

namespace {

DataFileColumn Column(const char* name, DataFileType type)
{
    DataFileColumn column;
    column.name = QString::fromLatin1(name);
    column.type = type;
    return column;
}

DataFileColumn Text(const char* name, int length)
{
    DataFileColumn column = Column(name, DataFileType::Varchar);
    column.length = length;
    column.noCase = true;
    return column;
}

DataFileColumn Integer(const char* name) { return Column(name, DataFileType::Integer); }

// A line not yet accepted holds 0, so that "KABULEDILEN < MIKTAR" finds it.
DataFileColumn Kabuledilen()
{
    DataFileColumn column = Column("KABULEDILEN", DataFileType::Numeric);
    column.precision = 18;
    column.scale = 8;
    // In SQL the comparison NULL < 5 is not true, so a line holding NULL here would be missed;
    // with 0 the comparison 0 < 5 finds it.
    column.defaultKind = DataFileDefault::Number;
    column.defaultValue = QStringLiteral("0");
    return column;
}

// notNull goes with unique because SQLite lets several NULLs into a unique column, so records
// without a key could repeat.
DataFileColumn Anahtar()
{
    DataFileColumn column = Column("ANAHTAR", DataFileType::Varchar);
    column.length = 192;
    column.notNull = true;
    column.unique = true;
    return column;
}

// The handheld's tables on the server, with what the send writes beyond the data file's columns.
QList<DataFileTable> BuildTables()
{
    const QList<QPair<const char*, QList<DataFileColumn>>> tables = {
        {"Fatura", {Text("FirmaKodu", 32), Text("FirmaUnvani", 64), Text("PLASIYER", 32)}},
        {"FaturaDetay", {Text("StokKodu", 16), Text("Cinsi", 32), Integer("SatirID")}},
        {"Tahsilat", {Text("PLASIYER", 32), Text("FirmaKodu", 32), Text("FirmaUnvani", 64), Integer("EVRAKTIPI")}},
        {"NAKIT", {}},
        {"CEK", {}},
        {"SENET", {}},
        {"VISA", {}},
        {"HARCAMA", {Text("PLASIYER", 32)}},
        {"ZIYARET", {Text("PLASIYER", 32), Text("Unvani", 64)}},
        {"TumMusteriler", {}},
        {"TumStoklar", {}},
        {"TumBirimlerEx", {}},
        {"HAREKETBASLIK", {Text("PLASIYER", 32), Text("GIRISDEPOADI", 32), Text("CIKISDEPOADI", 32)}},
        {"HAREKETDETAY",
         {Integer("BIRIMID"), Text("BARKOD", 32), Text("CINSI", 32), Text("STOKKODU", 16), Text("BIRIMADI", 16),
          Kabuledilen()}},
        {"DEPOGONDERBASLIK", {Text("PLASIYER", 32)}},
    };
    QList<DataFileTable> definitions;
    for (const auto& [name, extra] : tables) {
        const DataFileTable* table = FindDataFileTable(QString::fromLatin1(name));
        // A name the data file does not know is a programming error, so it stops here instead of
        // giving a file without the table. The exception leaves the static list in
        // OnlineServerTableDefinitions unset, and the next call tries again.
        if (!table)
            throw std::logic_error(std::string("online server table missing from the data file: ") + name);
        DataFileTable definition{QString::fromLatin1(name), table->columns};
        definition.columns += extra;
        definitions.append(definition);
    }
    definitions.append({QStringLiteral("ONLINEALINAN"),
                        {Column("ID", DataFileType::Key), Anahtar(), Text("TABLO", 32), Text("ZAMAN", 32)}});
    return definitions;
}

// The office's print queue: filled by PrintEvrak, never named by a handheld's statements.
DataFileTable OnlineYazdirTable()
{
    return {QStringLiteral("ONLINEYAZDIR"),
            {Column("ID", DataFileType::Key), Integer("FaturaTipi"), Integer("FaturaNo"), Text("Personel", 64),
             Text("Zaman", 32)}};
}

} // namespace

const QList<DataFileTable>& OnlineServerTableDefinitions()
{
    static const QList<DataFileTable> tables = BuildTables();
    return tables;
}

const QStringList& OnlineServerTables()
{
    static const QStringList names = [] {
        QStringList list;
        for (const DataFileTable& table : OnlineServerTableDefinitions())
            list.append(table.name);
        return list;
    }();
    return names;
}

bool IsOnlineServerTable(const QString& name)
{
    // "fatura" and "ONLINEALINAN" both pass; "ONLINEYAZDIR" does not, as it joins the others only
    // in EnsureOnlineServerFile.
    return OnlineServerTables().contains(name, Qt::CaseInsensitive);
}

QString OnlineServerFilePath(const QString& folder)
{
    return FindFileIgnoringCase(FindFileIgnoringCase(folder, QStringLiteral("Online")), QStringLiteral("Online.lum"));
}

void EnsureOnlineServerFile(const QString& folder)
{
    const QString path = OnlineServerFilePath(folder);
    const QString onlineFolder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder is already there, so the function can be called again
    // on an existing file.
    if (!QDir().mkpath(onlineFolder))
        throw DataFileError(QStringLiteral("Online klasörü oluşturulamadı: %1").arg(onlineFolder));
    EnsureDataFileTables(path,
                         OnlineServerTableDefinitions() + OnlineReadTableDefinitions() + QList<DataFileTable>{OnlineYazdirTable()},
                         QString());
}

} // namespace zd
