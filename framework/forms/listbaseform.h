#pragma once

#include "framework/forms/baseeditdialog.h"
#include "framework/forms/miniform.h"

#include <QString>
#include <QVariant>

class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace zd {

class TDataSet;
class TQuery;
class TcxGrid;

// The base of every list window: the rows of one module and the record commands on them
// (new, copy, edit, view, delete), each allowed by the user's right bits for the module
// (2 new and copy, 4 edit, 8 delete; no module: every right). New, copy, edit and view open
// the module's card editor modally; delete asks, then removes the record together with its
// audit row in one transaction.
//
// A descendant sets ModulID, TableName, KeyField, EditDialogClass (a registered form class),
// the SQL text of mainQ (and masterQ, detailQ when used) and ActionCaption before it is shown.
class TlistBaseForm : public TminiForm {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QString ActionCaption READ ActionCaption WRITE SetActionCaption)
    Q_PROPERTY(int ModulID READ ModulID WRITE SetModulID)
    Q_PROPERTY(int ModulRight READ ModulRight WRITE SetModulRight)
    Q_PROPERTY(QString KeyField READ KeyField WRITE SetKeyField)
    Q_PROPERTY(QString IndexField READ IndexField WRITE SetIndexField)
    Q_PROPERTY(QString EditDialogClass READ EditDialogClass WRITE SetEditDialogClass)
public:
    explicit TlistBaseForm(QWidget* parent = nullptr);
    ~TlistBaseForm() override;

    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& name) { FTableName = name; }
    const QString& ActionCaption() const { return FActionCaption; }
    void SetActionCaption(const QString& caption) { FActionCaption = caption; }
    int ModulID() const { return FModulID; }
    // A new module reads the user's right bits for it.
    void SetModulID(int modul);
    int ModulRight() const { return FModulRight; }
    void SetModulRight(int right) { FModulRight = right; }
    const QString& KeyField() const { return FKeyField; }
    void SetKeyField(const QString& field) { FKeyField = field; }
    const QString& IndexField() const { return FIndexField; }
    void SetIndexField(const QString& field) { FIndexField = field; }
    const QString& EditDialogClass() const { return FEditDialogClass; }
    void SetEditDialogClass(const QString& className) { FEditDialogClass = className; }

    virtual void NewRecord();
    virtual void CopyRecord();
    virtual void EditRecord();
    virtual void ViewRecord();
    virtual void DeleteRecord();
    virtual QWidget* CreateEditDialog(const QString& formClass);
    virtual void LocateNewRecord();
    // Removes the record; false when it was not removed (a routine refused, the user said
    // no), which also takes back the deletion's audit row.
    virtual bool DeleteRecordData(const QVariant& keyValue);
    virtual void AfterDeleteRecord(const QVariant& keyValue);
    virtual void ReFreshTables();

    bool ShowEditDialog(const QString& formClass, TEditType editType);
    // Reopens an open dataset on the same row number (the last row when it has fewer rows
    // now), or opens a closed query that has SQL text.
    void RefreshDataSet(TDataSet* dataSet);
    void OpenQuerySQL(TQuery* query, const QString& sql);
    void HideAction(QAction* action);
    // A 24-pixel strip of flat buttons for delete, view, copy, edit and new.
    QWidget* CreateCommandPanel(QWidget* parent, Qt::Edge edge);
    // A 48-pixel strip with a caption and a box whose text filters the grid on the fields.
    QLineEdit* CreateFastSearchPanel(QWidget* parent, Qt::Edge edge, TcxGrid* grid, const QString& caption,
                                     const QString& fields);
    // The quick search's filter for a text; "*" and "%" stand for blanks.
    void FastSearch(const QString& text);
    // Runs the record command of the tag: 0 new, 1 edit, 2 delete, 3 view, 4 copy.
    void OnDatabaseCOmmand(int tag);
    // Enables the commands the rights, the rows and the editor allow.
    virtual void ActionList1Update();
    void RunTemplate(const QString& fileName) override;
    void ShowLog() override;

    QAction* cmdNew;
    QAction* cmdEdit;
    QAction* cmdDelete;
    QAction* cmdView;
    QAction* cmdCopy;
    QAction* cmdBelgeIncele;
    QAction* cmdBelgeIptal;
    QAction* cmdKullaniciAlanlar;
    QAction* cmdKullaniciTable;
    QAction* cmdModulIslemleri;
    QAction* cmdOK;
    TQuery* mainQ;
    TQuery* masterQ;
    TQuery* detailQ;
    TDataSet* mainDS;
    TDataSet* masterDS;
    TDataSet* detailDS;

protected:
    void FormShow() override;
    bool HasRows() const;
    bool HasRight(int bit) const { return (FModulRight & bit) != 0; }
    QVariant CurrentKey() const;
    // A bar button that drops the menu down (the report and template menus).
    QToolButton* AddMenuButton(QToolBar* bar, const QString& caption, QMenu* menu);

    TcxGrid* FSearchGrid = nullptr;
    QString FFastSearchFields;

private:
    void RunDelete();

    QString FTableName;
    QString FActionCaption = QStringLiteral("Kayıt");
    int FModulID = -1;
    int FModulRight = -1;
    QString FKeyField;
    QString FIndexField = QStringLiteral("KARTNO");
    QString FEditDialogClass;
};

// After a card editor opened outside a list has saved: the list hosted in the main window,
// when it is of one of the classes named, reads its tables again and moves to the new row
// after an add or copy.
void RefreshHostedList(const QStringList& classNames, TEditType editType);

}  // namespace zd
