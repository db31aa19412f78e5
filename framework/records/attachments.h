#pragma once

#include <QString>
#include <functional>

namespace zd {

class Connection;
class TBaseDataModule;
class TBaseTable;
class TDataSet;
class TQuery;

// The attachments table of a period, named after the period database followed by
// "BELGELER": on SQL Server the three-part name N + "BELGELER.dbo.TBLEKLIBELGELER", on
// SQLite N + "BELGELER.TBLEKLIBELGELER" in the file of that name attached under it.
// A period name that is not a plain name throws DbError.
QString UserBelgeTableName(const TBaseTable& builder, const QString& periodDatabase);

// SQLite: attaches the file of the database that belgeTable names ("N.db" in the program
// folder) under that name unless it is attached already; false when the file is not there.
// Other servers reach it by its name: true.
bool AttachBelgeDatabase(TBaseDataModule& dataModule, const QString& belgeTable);
// The same for any database of the program folder by its name (the main database too).
// A name that is not plain, or one of SQLite's own schema names ("main", "temp"), throws
// DbError.
bool AttachOtherDatabase(TBaseDataModule& dataModule, const QString& name);

// Opens the attachments of one record into query, key ID; rows appended to it belong to
// that module and record. A missing attachments database throws DbError.
void OpenAttachments(TBaseDataModule& dataModule, const TBaseTable& builder, const QString& belgeTable, int module,
                     int kartNo, TQuery& query);

// Every attachment of one record, inside the caller's transaction.
void DeleteAttachments(Connection& connection, const QString& belgeTable, int module, int kartNo);

// The file's name without folder into DOSYAADI and its bytes into BELGE of the current row
// (a new one in an empty dataset), posted. An unreadable file shows the error box.
bool AddAttachmentFile(TDataSet& attachments, const QString& fileName);
// Writes BELGE of the current row to the file.
bool SaveAttachmentFile(const TDataSet& attachments, const QString& fileName);
// Writes BELGE into the run's private temporary folder under the cleaned DOSYAADI and
// hands that file to the launcher; the file written, or empty on failure.
QString ShowAttachment(const TDataSet& attachments);

// What the attachment buttons ask of the user; each answers false when cancelled.
struct TAttachmentFileDialogs {
    std::function<bool(QString& fileName)> selectOpenFile;
    std::function<bool(QString& fileName, const QString& extension)> selectSaveFile;
};

// Button 0 loads a file, 1 shows the attachment, 2 saves it to a file; nothing while the
// attachments are not open.
void AttachmentButtonClick(int button, TDataSet* attachments, const TAttachmentFileDialogs& dialogs);

}  // namespace zd
