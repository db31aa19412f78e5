#pragma once

#include "framework/core/servertype.h"
#include "framework/forms/minidialog.h"

#include <QList>
#include <exception>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QPushButton;

namespace zd {

class TBaseTable;
class TField;
class TDataSet;
class TPictureEdit;
class TQuery;
class TcxGrid;
class TcxVerticalGrid;

// The mode of a card editor.
enum TEditType { edUnknown, edAdd, edCopy, edEdit, edView };

// The text of a failure as the message boxes show it: a database error's own message.
QString ErrorText(const std::exception& error);

// The base of the card editors: one row of one table, edited in a temporary copy of its
// own ("EditTempTable"), checked, written back with a generated INSERT or UPDATE and its
// audit row in one transaction, optionally followed by the next new card.
//
// The opener sets ModulID, TableName (or the editor does), EditType, IndexField and
// IndexValue, then shows the editor modally; OK means the card was saved. The base loads
// the card on show; editors bind their controls to mainQ and override the virtual steps.
class TbaseEditDialog : public TminiDialog {
    Q_OBJECT
    Q_PROPERTY(bool NewRecordButtonEnable READ NewRecordButtonEnable WRITE SetNewRecordButtonEnable)
    Q_PROPERTY(bool LoadOldRecord READ LoadOldRecord WRITE SetLoadOldRecord)
    Q_PROPERTY(int ModulID READ ModulID WRITE SetModulID)
    Q_PROPERTY(int KartNo READ KartNo WRITE SetKartNo)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QString IndexField READ IndexField WRITE SetIndexField)
public:
    explicit TbaseEditDialog(QWidget* parent = nullptr);
    ~TbaseEditDialog() override;

    bool NewRecordButtonEnable() const { return FNewRecordButtonEnable; }
    void SetNewRecordButtonEnable(bool enable);
    bool LoadOldRecord() const { return FLoadOldRecord; }
    void SetLoadOldRecord(bool enable) { FLoadOldRecord = enable; }
    int ModulID() const { return FModulID; }
    void SetModulID(int modul) { FModulID = modul; }
    int KartNo() const { return FKartNo; }
    void SetKartNo(int kartNo) { FKartNo = kartNo; }
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& table) { FTableName = table; }
    const QString& IndexField() const { return FIndexField; }
    void SetIndexField(const QString& field) { FIndexField = field; }
    TEditType EditType() const { return FEditType; }
    // edAdd, edCopy, edEdit: editable, with "Kaydet && Çık" and "Kaydet && Yeni";
    // edUnknown, edView: read only, both hidden.
    void SetEditType(TEditType value);
    const QVariant& IndexValue() const { return FIndexValue; }
    void SetIndexValue(const QVariant& value) { FIndexValue = value; }
    // The names of the temporary tables this editor made, as given to CreateTempTableFrom.
    const QStringList& TempTableNames() const { return FTempTableNames; }

    // The audit row: operation 1 for edAdd and edCopy, 2 for edEdit, 0 otherwise.
    virtual void SaveLog();
    virtual void ArrangeButtons();
    virtual void SetEditMode(bool editable);
    // Called by SetEditMode for every component: data-bound controls follow the mode; editors
    // make their other controls (not) editable.
    virtual void SetComponentEditMode(QObject* component, bool editable);
    virtual sserverType GetServerType() const;
    virtual std::unique_ptr<TBaseTable> CreateTableBuilder();
    virtual void CreateEditTempTable();
    // Loads the card of IndexValue (the columns only for a new one) into EditTempTable
    // and opens mainQ on that copy in edit state; a new or copied card gets a reserved
    // number. Editors add their own tables and defaults around it.
    virtual void LoadRecord();
    virtual void OpenQueries();
    virtual void AssignConnections();
    // Writes the user fields and the row back and writes the audit row; runs inside the
    // save's transaction, so raising undoes all of it.
    virtual void SaveRecord();
    // Runs before any transaction; false keeps the editor open (the check shows its message).
    virtual bool CheckRecord();
    virtual int GetNextKartNo(const QString& column, const QString& reserveTable, int module, const QString& cardTable);
    // After "Kaydet && Yeni" has saved: the next new card, freshly loaded.
    virtual void PrepareNewRecord();
    // "Kayıt Yükle": editors let the user pick a card; false when none was picked.
    virtual bool SelectOldRecord(QVariant& keyValue);
    // The audit log of the card being edited or viewed.
    void ShowLog() override;

    void OpenQuerySQL(TQuery* query, const QString& sql);
    // False (after the error box) when the table could not be made.
    bool CreateTempTableFrom(const QString& name, TBaseTable& builder, TDataSet* dataSet);
    void DropTempTables();
    void DisableTableField(const QString& fieldName, TBaseTable* builder = nullptr);
    // Module -1 stands for ModulID, number -1 for KartNo.
    void ReserveKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                       const QString& reserveTable);
    void ReleaseKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                       const QString& reserveTable);

    // The picture as it is stored: JPEG bytes, empty without a picture.
    static QByteArray PictureToBytes(const TPictureEdit* picture);
    static void LoadImageField(const TField& field, TPictureEdit& imageEditor);
    // Any picture format Qt reads, stored as JPEG; false (after the error box) when unreadable.
    static bool LoadPictureFile(const QString& fileName, TPictureEdit& imageEditor);
    static void FitImage(TPictureEdit& imageEditor);
    // The file given, or one the user picks with the filter, shown fitted in the editor;
    // false when none was loaded.
    bool ChoosePicture(TPictureEdit& imageEditor, const QString& filter, const QString& fileName = QString());
    // A field of the card's copy, put into edit state first.
    void SetField(const QString& name, const QVariant& value);

    // The pages every card shows when they apply: user fields, the card table's user
    // table and the attachments; a page's tab is hidden when it does not apply.
    void SetRecordPages(TcxVerticalGrid* userFields, TcxGrid* userTable, TcxGrid* attachments);
    bool UserFieldsShown() const { return FUserFieldsShown; }

    // "Kaydet && Çık": check, save in one transaction, close; false when it stays open.
    bool SaveAndClose();
    // "Kaydet && Yeni": check, save, then the next new card in edAdd.
    bool SaveAndNew();
    void cmdLoadOldRecordExecute();

    TQuery* mainQ;
    TQuery* exQ;
    TQuery* userFieldQ;
    TQuery* userTableQ;
    TQuery* belgeQ;
    QPushButton* saveAndNewBtn;
    QAction* cmdKaydetYeni;
    QAction* cmdLoadOldRecord;

protected:
    void FormShow() override;
    void cmdOKExecute() override;
    void resizeEvent(QResizeEvent* event) override;
    // Whether "Kaydet && Yeni" is offered and usable.
    void cmdOKUpdate();
    // The key value as it enters the condition: a text quoted, a number written plainly.
    static QString KeyLiteral(const QVariant& value);
    // The user-field, user-table and attachment pages of the card KartNo.
    void OpenRecordPages();

private:
    // CheckRecord, then SaveRecord in one transaction scope; the error box on failure.
    bool SaveInScope();
    // A load step; on failure the error box (unless the data module showed one) and edUnknown.
    void RunLoadStep(const std::function<void()>& step);
    void CopyIntoTempTable();
    void WriteBlobColumns(const QString& keyCondition);
    void ReserveNewCardNumber();
    void ReleaseReservations();

    bool FNewRecordButtonEnable = false;
    bool FLoadOldRecord = false;
    int FModulID = -1;
    int FKartNo = -1;
    QString FTableName;
    QString FIndexField = QStringLiteral("KARTNO");
    QStringList FTempTableNames;
    TEditType FEditType = edUnknown;
    QVariant FIndexValue;
    QList<int> FReservedCards;  // new card numbers this editor reserved, released when it goes
    TcxVerticalGrid* FUserFieldGrid = nullptr;
    TcxGrid* FUserTableGrid = nullptr;
    TcxGrid* FBelgeGrid = nullptr;
    bool FUserFieldsShown = false;
    bool FLoaded = false;  // the card is loaded on the first show only
};

}  // namespace zd
