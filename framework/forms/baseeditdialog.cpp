/*
 * Runs the window in which one card is added, copied, edited or viewed. LoadRecord makes a
 * temporary table from the card's columns, puts one row in it and opens mainQ there, so the user's
 * changes reach the real table only through SaveRecord. FEditType decides what may be edited or
 * saved, while FIndexValue and FKartNo identify the card. Loads run inside RunLoadStep, which
 * drops to edUnknown on an error so that nothing can be saved; saves run inside SaveInScope, which
 * uses a transaction and keeps the input when it fails.
 */
#include "framework/forms/baseeditdialog.h"

#include "framework/core/appoptions.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/editorparts.h"
#include "framework/forms/pictureedit.h"
#include "framework/forms/recordhooks.h"
#include "framework/mainwindow/basemain.h"
#include "framework/mainwindow/filedialogs.h"
#include "framework/messages/messages.h"
#include "framework/messages/zdcomp.h"
#include "framework/records/numbering.h"
#include "platform/ui/dbcontrols.h"
#include "framework/records/sqlnames.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>

namespace zd {

namespace {

// The logical name of the table; GetTempTableName turns it into the name used in SQL.
const QString kEditTempTable = QStringLiteral("EditTempTable");
const int kLogRightsModule = 45;  // "İşlem Geçmişi"

// The same test decides whether controls accept input, whether the save button shows and whether a
// save may start. edView and edUnknown fall outside it.
bool IsEditable(TEditType type)
{
    return type == edAdd || type == edCopy || type == edEdit;
}

// addAction is needed besides the parent: a shortcut works only for an action that has been added
// to a widget.
QAction* MakeAction(QWidget* owner, const char* name, const QString& text, Qt::Key key)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    return action;
}

// The tab that holds the widget is shown or hidden; a widget outside tabs itself.
void ShowPage(QWidget* widget, bool shown)
{
    // Climbs from the widget towards the window. A page of a QTabWidget sits in an inner stack
    // whose parent is the tab widget, hence the look two levels up. The innermost tab found wins,
    // and its label is hidden together with its content.
    for (QWidget* page = widget; page; page = page->parentWidget()) {
        QWidget* stack = page->parentWidget();
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        const int index = tabs ? tabs->indexOf(page) : -1;
        if (index >= 0) {
            tabs->setTabVisible(index, shown);
            return;
        }
    }
    widget->setVisible(shown);
}

// Picture columns the generated text leaves out: written as parameters instead.
QStringList BlobColumns(const TBaseTable& builder, const TDataSet& row, bool forUpdate)
{
    QStringList names;
    for (int i = 0; i < builder.FieldList().Count(); ++i) {
        const TBaseField& field = *builder.FieldList().Items(i);
        const bool visible = forUpdate ? field.fVisibleInUpdate : field.fVisibleInInsert;
        // A column is left out when it is computed, hidden for this kind of statement, not a blob,
        // or missing from the row to be read; a missing one would have no value to bind.
        if (field.fKind == fkData && visible && IsBlobType(field.fType) && row.FindField(field.fName))
            names.append(field.fName);
    }
    return names;
}

void BindBlobs(TQuery& statement, const TDataSet& row, const QStringList& names)
{
    for (const QString& name : names) {
        const TField& field = row.FieldByName(name);
        // A null picture is bound as a null of byte array type, so the parameter keeps its type
        // and the column becomes NULL rather than empty bytes.
        statement.ParamByName(name) = field.IsNull() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(field.AsBytes());
    }
}

}  // namespace

// A DbError carries its own message, which is preferred; what() of other exceptions is read as
// UTF-8.
QString ErrorText(const std::exception& error)
{
    if (const auto* db = dynamic_cast<const DbError*>(&error))
        return db->Message();
    return QString::fromUtf8(error.what());
}

TbaseEditDialog::TbaseEditDialog(QWidget* parent)
    : TminiDialog(parent),
      mainQ(MakeNamedQuery(this, "mainQ")),
      exQ(MakeNamedQuery(this, "exQ")),
      userFieldQ(MakeNamedQuery(this, "userFieldQ")),
      userTableQ(MakeNamedQuery(this, "userTableQ")),
      belgeQ(MakeNamedQuery(this, "belgeQ")),
      saveAndNewBtn(new QPushButton(QStringLiteral("Kaydet && Yeni"), myPanel)),
      cmdKaydetYeni(MakeAction(this, "cmdKaydetYeni", QStringLiteral("Kaydet && Yeni"), Qt::Key_F9)),
      cmdLoadOldRecord(MakeAction(this, "cmdLoadOldRecord", QStringLiteral("Kayıt Yükle"), Qt::Key_F10))
{
    mainQ->SetKeyFields(QStringLiteral("ID"));
    saveAndNewBtn->setObjectName(QStringLiteral("saveAndNewBtn"));
    // Buttons in a dialog are auto-default unless told otherwise, and pressing Enter could then
    // trigger this one.
    saveAndNewBtn->setAutoDefault(false);
    saveAndNewBtn->resize(110, okButton->height());
    okButton->resize(100, okButton->height());
    cmdOK->setText(QStringLiteral("Kaydet && Çık"));
    okButton->setText(cmdOK->text());
    cancelButton->setText(QStringLiteral("Kapat"));
    rbPopup->addAction(dxBarmainMenuSablon);
    rbPopup->addAction(dxBarmainMenuRapor);
    myPanel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(myPanel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { rbPopup->popup(myPanel->mapToGlobal(at)); });
    // The click goes through the action, so the button and F9 share one path and a disabled action
    // blocks both.
    connect(saveAndNewBtn, &QPushButton::clicked, cmdKaydetYeni, &QAction::trigger);
    connect(cmdKaydetYeni, &QAction::triggered, this, [this] { SaveAndNew(); });
    connect(cmdLoadOldRecord, &QAction::triggered, this, &TbaseEditDialog::cmdLoadOldRecordExecute);
    // Any change to cmdOK, for example disabling it, carries over to the save-and-new action and
    // button. cmdOKUpdate changes nothing on cmdOK, so this does not loop.
    connect(cmdOK, &QAction::changed, this, &TbaseEditDialog::cmdOKUpdate);
    // Starts with nothing editable. The controls of a derived editor do not exist yet at this
    // point, which is why RunLoadStep applies the edit mode again after loading.
    SetEditType(edUnknown);
    if (GetDataMod())
        AssignConnections();
}

// Numbers are released here whether or not their cards were saved, because saving does not take
// them off the list.
TbaseEditDialog::~TbaseEditDialog()
{
    ReleaseReservations();
    DropTempTables();
}

void TbaseEditDialog::SetNewRecordButtonEnable(bool enable)
{
    FNewRecordButtonEnable = enable;
    cmdOKUpdate();
}

// cmdOK is shown or hidden before cmdOKUpdate runs, since that method derives the save-and-new
// button from cmdOK's state. Changing the type does not load anything by itself.
void TbaseEditDialog::SetEditType(TEditType value)
{
    FEditType = value;
    const bool editable = IsEditable(value);
    SetEditMode(editable);
    cmdOK->setVisible(editable);
    cmdOK->setEnabled(editable);
    okButton->setVisible(editable);
    cancelButton->setText(QStringLiteral("Kapat"));
    cmdOKUpdate();
}

void TbaseEditDialog::cmdOKUpdate()
{
    const bool offered = FNewRecordButtonEnable && cmdOK->isVisible();
    cmdKaydetYeni->setVisible(offered);
    cmdKaydetYeni->setEnabled(offered && cmdOK->isEnabled());
    saveAndNewBtn->setVisible(offered);
    saveAndNewBtn->setEnabled(cmdKaydetYeni->isEnabled());
}

// --- virtual steps ------------------------------------------------------------------------

void TbaseEditDialog::SaveLog()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    // A copy is logged as 1 like an added card, an edit as 2 and anything else as 0. SaveRecord
    // calls this last, after the card and its pictures are written.
    const int operation = (FEditType == edAdd || FEditType == edCopy) ? 1 : FEditType == edEdit ? 2 : 0;
    dm->SaveLog(FModulID, FKartNo, operation);
}

// Places the buttons from the right edge. In a window 600 wide, save-and-new covers 280 to 390, OK
// 400 to 500, and cancel starts at 504; the widths 110 and 100 set in the constructor keep these
// from overlapping. isHidden is used because isVisible would be false for all buttons until the
// window is shown.
void TbaseEditDialog::ArrangeButtons()
{
    const int top = myPanel->height() - 33;
    FButtonsTop = top;
    if (!okButton->isHidden())
        okButton->move(width() - 200, top);
    cancelButton->move(width() - 96, top);
    saveAndNewBtn->move(width() - 320, top);
}

// Reaches nested controls as well, since findChildren searches the whole tree below the window.
void TbaseEditDialog::SetEditMode(bool editable)
{
    for (QObject* component : findChildren<QObject*>())
        SetComponentEditMode(component, editable);
}

void TbaseEditDialog::SetComponentEditMode(QObject* component, bool editable)
{
    SetDataControlReadOnly(component, !editable);
}

sserverType TbaseEditDialog::GetServerType() const
{
    return Options() ? Options()->ServerType() : ssNone;
}

std::unique_ptr<TBaseTable> TbaseEditDialog::CreateTableBuilder()
{
    if (TCommonMainForm* main = GetMainForm())
        return main->CreateTableBuilder();
    // The zd:: prefix picks the free function; without it the call would look up this class's
    // member of the same name.
    return zd::CreateTableBuilder(GetServerType());
}

void TbaseEditDialog::CreateEditTempTable()
{
    GetTempTableName(kEditTempTable);
    LoadRecord();
}

void TbaseEditDialog::LoadRecord()
{
    if (!GetDataMod() || !FTable)
        return;
    // An editor without a table name supplies its own SQL in mainQ. Its columns shape the
    // temporary table, and the copying, numbering and record pages below are skipped.
    if (FTableName.isEmpty()) {
        if (!mainQ->SQL().isEmpty()) {
            OpenQuerySQL(mainQ, mainQ->SQLText());
            CreateTempTableFrom(kEditTempTable, *FTable, mainQ);
        }
        return;
    }
    if (FEditType == edUnknown)
        return;
    // Both names are joined into SQL text as they stand, so they are checked before the first
    // statement is built.
    CheckSqlName(FTableName);
    CheckSqlName(FIndexField);
    const bool stored = FEditType != edAdd;
    const QString select = QStringLiteral("Select * from ") + FTableName;
    if (stored) {
        if (FIndexValue.isNull())
            throw DbError(QStringLiteral("Yüklenecek kartın anahtarı verilmedi"));
        OpenQuerySQL(mainQ, select + QStringLiteral(" Where ") + FIndexField + QStringLiteral(" = ") + KeyLiteral(FIndexValue));
        // A card deleted meanwhile is not edited as an empty row.
        if (mainQ->IsEmpty())
            throw DbError(QStringLiteral("Kart bulunamadı: %1 = %2").arg(FIndexField, FIndexValue.toString()));
    } else {
        // A new card needs only the columns of the table, so at most one row is fetched and its
        // values are not copied.
        OpenQuerySQL(mainQ, FTable->LimitedSelect(select, 1));
    }
    FTable->CopyFrom(*mainQ);
    // The copy numbers its one row itself, so that mainQ can write it back by ID.
    if (PBaseField id = FTable->FieldList().FieldByName(QStringLiteral("ID")))
        id->fType = ftAutoInc;
    // The cause has already been shown by CreateTempTableFrom, so this just blocks saving and ends
    // the load.
    if (!CreateTempTableFrom(kEditTempTable, *FTable, nullptr)) {
        SetEditType(edUnknown);
        return;
    }
    const QString tempTable = GetTempTableName(kEditTempTable);
    // Must happen before mainQ is reopened, because the stored row is read from mainQ itself.
    if (stored)
        CopyIntoTempTable();
    OpenQuerySQL(mainQ, QStringLiteral("Select * from ") + tempTable);
    // A blank row is posted first, so that in all cases mainQ ends up editing one existing row of
    // the temporary table.
    if (!stored) {
        mainQ->Append();
        mainQ->Post();
    }
    mainQ->Edit();
    // Cards keyed by their ID alone have no number to reserve.
    if ((FEditType == edAdd || FEditType == edCopy) && mainQ->FindField(QStringLiteral("KARTNO")))
        ReserveNewCardNumber();
    // Read after the reservation, so a copied card has its new number here and not that of its
    // source. OpenRecordPages then loads the pages by this number.
    if (const TField* kartNo = mainQ->FindField(QStringLiteral("KARTNO")))
        FKartNo = kartNo->AsInteger();
    OpenRecordPages();
    // The card is no longer tied to the row it was read from. The value is -1 and not null because
    // SaveRecord refuses a copy whose key is null.
    if (FEditType != edEdit)
        FIndexValue = -1;
}

void TbaseEditDialog::OpenQueries()
{
    if (!mainQ->Active() && !mainQ->SQL().isEmpty())
        OpenQuerySQL(mainQ, mainQ->SQLText());
}

void TbaseEditDialog::AssignConnections()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm)
        return;
    // Exact TQuery objects without a connection get the data module's; subclasses and queries
    // already connected are left alone. It can therefore be called repeatedly, as the constructor
    // and FormShow do.
    for (TQuery* query : findChildren<TQuery*>())
        if (query->metaObject() == &TQuery::staticMetaObject && !query->GetConnection())
            query->SetConnection(&dm->conn());
}

void TbaseEditDialog::SaveRecord()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable || FIndexField.isEmpty() || (FEditType != edAdd && FIndexValue.isNull()) || !IsEditable(FEditType))
        return;
    CheckSqlName(FTableName);
    CheckSqlName(FIndexField);
    // Saved only if OpenRecordPages found and loaded user fields. They are stored under FKartNo,
    // which the load has already set.
    if (FUserFieldGrid && FUserFieldsShown)
        SaveUserFields(FModulID, QStringLiteral("KARTNO"), *FUserFieldGrid, userFieldQ, FKartNo);
    // Loading left the builder aimed at the temporary table. Without these two lines the INSERT or
    // UPDATE would go there instead of to the real table.
    FTable->SetTableName(FTableName);
    FTable->SetTempTable(false);
    const bool insert = FEditType == edAdd || FEditType == edCopy;
    QString keyCondition;
    if (insert) {
        FTable->InsertSQL(*mainQ);
        // Taken from the edited row, since FIndexValue is -1 for new and copied cards. With the
        // key column KARTNO and the reserved number 17 this gives "KARTNO = 17", by which
        // WriteBlobColumns finds the inserted row.
        keyCondition = FIndexField + QStringLiteral(" = ") + KeyLiteral(mainQ->FieldByName(FIndexField).Value());
    } else {
        // The stored row keeps its own key.
        if (PBaseField id = FTable->FieldList().FieldByName(QStringLiteral("ID")))
            id->fVisibleInUpdate = false;
        keyCondition = FIndexField + QStringLiteral(" = ") + KeyLiteral(FIndexValue);
        FTable->UpdateSQL(*mainQ, keyCondition);
    }
    // A false result becomes an exception, so SaveInScope leaves before Commit. An empty statement
    // is skipped, and the pictures and the log still follow.
    if (!FTable->Text().isEmpty() && !dm->ExecQuery(FTable->Text()))
        throw DbError(QStringLiteral("Kart yazılamadı"), FTable->Text());
    WriteBlobColumns(keyCondition);
    SaveLog();
}

// Accepts the card as it is. Returning false stops SaveInScope before anything is posted or
// written, and without a message from there.
bool TbaseEditDialog::CheckRecord()
{
    return true;
}

// Leaving module at -1 uses this window's module, and an empty cardTable uses its own table. The
// result is -1 when there is no data module or builder to ask with.
int TbaseEditDialog::GetNextKartNo(const QString& column, const QString& reserveTable, int module, const QString& cardTable)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable)
        return -1;
    return TNumbering(*dm, *FTable).GetNextKartNo(column, reserveTable, module == -1 ? FModulID : module,
                                                  cardTable.isEmpty() ? FTableName : cardTable);
}

// The key is set after DropTempTables because that call clears it. LoadRecord then builds the
// temporary table afresh for the current edit type.
void TbaseEditDialog::PrepareNewRecord()
{
    DropTempTables();
    FIndexValue = -1;
    LoadRecord();
}

bool TbaseEditDialog::SelectOldRecord(QVariant&)
{
    return false;
}

void TbaseEditDialog::ShowLog()
{
    // A log is shown just for a stored card, so new and copied ones are left out, as is one
    // without a positive number.
    if ((FEditType != edEdit && FEditType != edView) || FKartNo <= 0)
        return;
    if (auto* main = qobject_cast<TBaseMainForm*>(GetMainForm()))
        main->ShowRecordLog(kLogRightsModule, FModulID, FKartNo);
}

// --- operations editors call ----------------------------------------------------------------

void TbaseEditDialog::OpenQuerySQL(TQuery* query, const QString& sql)
{
    if (!query)
        return;
    const ControlsGuard guard(*query);
    if (TBaseDataModule* dm = GetDataMod()) {
        dm->openQuery(sql, query);  // on SQL Server preceded by "Set DateFormat DMY"
        return;
    }
    query->Close();
    query->SetSQLText(sql);
    query->Open();
}

// Reports its own errors and returns false instead of throwing. A null dataSet means the builder
// already holds the columns; otherwise they are taken from it first.
bool TbaseEditDialog::CreateTempTableFrom(const QString& name, TBaseTable& builder, TDataSet* dataSet)
{
    TBaseDataModule* dm = GetDataMod();
    try {
        if (!dm)
            throw DbError(QStringLiteral("Veri modülü yok"));
        if (dataSet)
            builder.CopyFrom(*dataSet);
        GetTempTableName(name);
        builder.SetTableName(FTable->TableName());  // this window's own name for it
        builder.SetTempTable(true);
        builder.CreateTableSQL(true);
        dm->conn().Execute(builder.Text());
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Geçici Tablo Oluşturulamadı\r\n") + ErrorText(error));
        return false;
    }
    // Recorded only once the table has been created, and once per name regardless of case, so
    // DropTempTables does not try to drop it twice.
    if (!FTempTableNames.contains(name, Qt::CaseInsensitive))
        FTempTableNames.append(name);
    return true;
}

// Also clears FIndexValue and closes all queries of the window. A caller that goes on to load
// another card must set the key after this call.
void TbaseEditDialog::DropTempTables()
{
    if (GetDataMod())
        for (const QString& name : std::as_const(FTempTableNames))
            DropTempTable(name);
    FTempTableNames.clear();
    FIndexValue = QVariant();
    for (TQuery* query : findChildren<TQuery*>())
        query->Close();
}

// Without a builder given, the window's own FTable is meant; if that is missing too, nothing
// happens.
void TbaseEditDialog::DisableTableField(const QString& fieldName, TBaseTable* builder)
{
    TBaseTable* target = builder ? builder : FTable.get();
    if (target)
        target->DisableField(fieldName);
}

void TbaseEditDialog::ReserveKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                                    const QString& reserveTable)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable)
        return;
    TNumbering(*dm, *FTable).ReserveKartNo(numberColumn, moduleColumn, module == -1 ? FModulID : module,
                                           number == -1 ? FKartNo : number, reserveTable);
    if (module == FModulID)
        FKartNo = number;
}

// A module of -1 means this window's module and a number of -1 its current card number.
void TbaseEditDialog::ReleaseKartNo(const QString& numberColumn, const QString& moduleColumn, int module, int number,
                                    const QString& reserveTable)
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable)
        return;
    TNumbering(*dm, *FTable).ReleaseKartNo(numberColumn, moduleColumn, module == -1 ? FModulID : module,
                                           number == -1 ? FKartNo : number, reserveTable);
}

QByteArray TbaseEditDialog::PictureToBytes(const TPictureEdit* picture)
{
    return picture && picture->HasPicture() ? picture->Jpeg() : QByteArray();
}

// Cleared first, so a null field leaves the editor empty rather than showing the previous card's
// picture.
void TbaseEditDialog::LoadImageField(const TField& field, TPictureEdit& imageEditor)
{
    imageEditor.ClearPicture();
    if (!field.IsNull())
        imageEditor.SetJpeg(field.AsBytes());
}

bool TbaseEditDialog::LoadPictureFile(const QString& fileName, TPictureEdit& imageEditor)
{
    // A file Qt cannot read gives a null image, jpeg stays empty, and the error box below handles
    // it together with a failed encoding or a rejected picture. In the first two cases the editor
    // keeps the picture it had.
    const QImage source(fileName);
    QByteArray jpeg;
    if (!source.isNull()) {
        // Drawn on an opaque bitmap first: JPEG has no transparency.
        QImage bitmap(source.size(), QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, source);
        painter.end();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        bitmap.save(&buffer, "JPG");
    }
    if (jpeg.isEmpty() || !imageEditor.SetJpeg(jpeg)) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Resim dosyası okunamadı\r\n") + fileName);
        return false;
    }
    return true;
}

void TbaseEditDialog::FitImage(TPictureEdit& imageEditor)
{
    const QSize picture = imageEditor.PictureSize();
    // Stretching is turned on when either side is too large. In an editor of 200 by 150, a picture
    // of 300 by 100 is stretched, while one of 120 by 90 keeps its size.
    imageEditor.SetStretch(picture.width() > imageEditor.width() || picture.height() > imageEditor.height());
}

bool TbaseEditDialog::ChoosePicture(TPictureEdit& imageEditor, const QString& filter, const QString& fileName)
{
    QString file = fileName;
    // The dialog opens only when no file name was passed; cancelling it returns false without a
    // message.
    if (file.isEmpty() && !RunOpenFileDialog(this, file, QString(), filter))
        return false;
    if (!LoadPictureFile(file, imageEditor))
        return false;
    FitImage(imageEditor);
    return true;
}

void TbaseEditDialog::SetField(const QString& name, const QVariant& value)
{
    // After a post the query is back in browse state and would not accept a value; in an edit or
    // insert already under way the state is left as it is.
    if (mainQ->State() == dsBrowse)
        mainQ->Edit();
    mainQ->FieldByName(name).SetValue(value);
}

// A null grid means the editor has no such page, and OpenRecordPages skips it. Call this before
// the first show, because the load reads these pointers.
void TbaseEditDialog::SetRecordPages(TcxVerticalGrid* userFields, TcxGrid* userTable, TcxGrid* attachments)
{
    FUserFieldGrid = userFields;
    FUserTableGrid = userTable;
    FBelgeGrid = attachments;
}

void TbaseEditDialog::OpenRecordPages()
{
    if (FUserFieldGrid) {
        // Remembered in a member because SaveRecord must not write user fields that were not
        // loaded.
        FUserFieldsShown = HasUserFields(FModulID, userFieldQ);
        if (FUserFieldsShown)
            LoadUserFields(FModulID, userFieldQ, QStringLiteral(" AND D.KARTNO = %1").arg(FKartNo), *FUserFieldGrid);
        ShowPage(FUserFieldGrid, FUserFieldsShown);
    }
    if (FUserTableGrid) {
        const bool shown = UserTableExists(FTableName);
        if (shown)
            OpenUserTable(FTableName, FKartNo, *FUserTableGrid, *userTableQ);
        ShowPage(FUserTableGrid, shown);
    }
    if (FBelgeGrid) {
        const bool shown = !AttachmentsTableName().isEmpty();
        if (shown)
            OpenAttachments(FModulID, FKartNo, *FBelgeGrid, *belgeQ);
        ShowPage(FBelgeGrid, shown);
    }
}

// Writes a key as an SQL literal by its type: an int 42 becomes 42, true becomes 1, and text goes
// through QuotedStr. Fractional numbers use FloatToSQLText instead of Qt's own conversion.
QString TbaseEditDialog::KeyLiteral(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return QString::number(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return FloatToSQLText(value.toDouble(), 8);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QuotedStr(value.toString());
    }
}

// --- saving ------------------------------------------------------------------------------

bool TbaseEditDialog::SaveInScope()
{
    TBaseDataModule* dm = GetDataMod();
    // A card only viewed, or not loaded, is never reported as saved.
    if (!dm || !IsEditable(FEditType) || !CheckRecord())
        return false;
    try {
        // Posting moves the last typed values into the row that SaveRecord reads. It is inside the
        // try block, so a refused value is reported like a failed write.
        if (mainQ->Active())
            mainQ->Post();
        // The scope opens before SaveRecord, so user fields, card, pictures and log entry are
        // written ahead of a single Commit; an exception from any of them skips it.
        TransactionScope scope(dm->conn());
        SaveRecord();
        scope.Commit();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Saklanamadı\r\n") + ErrorText(error));
    }
    // The user's input stays in the editor, ready to be corrected.
    if (mainQ->Active() && mainQ->State() == dsBrowse && IsEditable(FEditType))
        mainQ->Edit();
    return false;
}

bool TbaseEditDialog::SaveAndClose()
{
    if (!SaveInScope())
        return false;
    accept();
    return true;
}

// Runs only after a successful save, so a failed one leaves the current card open. The type
// becomes edAdd even if the saved card was a copy or an edit, and a new number is reserved when
// the next card loads.
bool TbaseEditDialog::SaveAndNew()
{
    if (!SaveInScope())
        return false;
    SetEditType(edAdd);
    FIndexValue = -1;
    RunLoadStep([this] { PrepareNewRecord(); });
    return true;
}

void TbaseEditDialog::cmdOKExecute()
{
    SaveAndClose();
}

void TbaseEditDialog::cmdLoadOldRecordExecute()
{
    QVariant key;
    // A cancelled choice or an empty key leaves the current card untouched, because nothing has
    // been dropped yet.
    if (!FLoadOldRecord || !SelectOldRecord(key) || key.isNull())
        return;
    DropTempTables();
    // The key waits in a local variable until here, since DropTempTables clears FIndexValue.
    // Numbers reserved earlier stay on the list until the window is destroyed.
    FIndexValue = key;
    FEditType = edEdit;
    RunLoadStep([this] { LoadRecord(); });
}

void TbaseEditDialog::RunLoadStep(const std::function<void()>& step)
{
    try {
        step();
        SetEditMode(IsEditable(FEditType));
    } catch (const std::exception& error) {
        const auto* db = dynamic_cast<const DbError*>(&error);
        // An error marked as reported has been shown to the user already, so a second box is
        // avoided; the window is locked either way.
        if (!db || !db->Reported())
            ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Yüklenemedi\r\n") + ErrorText(error));
        // Nothing half loaded is ever saved.
        SetEditType(edUnknown);
    }
}

// Inserts the stored row that mainQ still holds, with blob columns as parameters. For blob columns
// A and B the extra texts are "A, B" and ":A, :B", so names and placeholders must stay in the same
// order.
void TbaseEditDialog::CopyIntoTempTable()
{
    const QStringList blobs = BlobColumns(*FTable, *mainQ, false);
    QStringList places;
    for (const QString& name : blobs)
        places.append(u':' + name);
    FTable->InsertSQL(*mainQ, blobs.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
    exQ->SetSQLText(FTable->Text());
    BindBlobs(*exQ, *mainQ, blobs);
    exQ->ExecSQL();
}

// Fills the pictures in a second statement, after the row exists: for A and B it sets "A = :A, B =
// :B" where the key matches. The same column list builds the text and binds the values, so no
// parameter is left without one.
void TbaseEditDialog::WriteBlobColumns(const QString& keyCondition)
{
    const QStringList blobs = BlobColumns(*FTable, *mainQ, FEditType == edEdit);
    if (blobs.isEmpty())
        return;
    QStringList assignments;
    for (const QString& name : blobs)
        assignments.append(name + QStringLiteral(" = :") + name);
    exQ->SetSQLText(QStringLiteral("UPDATE ") + FTable->FullTableName() + QStringLiteral(" SET ") +
                    assignments.join(QStringLiteral(", ")) + QStringLiteral(" Where ") + keyCondition);
    BindBlobs(*exQ, *mainQ, blobs);
    exQ->ExecSQL();
}

void TbaseEditDialog::ReserveNewCardNumber()
{
    const int number = TNumbering(*GetDataMod(), *FTable).ReserveNewCard(FModulID, FTableName);
    // Listed before the fields are set, so the number is still released if one of the steps below
    // throws.
    FReservedCards.append(number);
    FKartNo = number;
    // mainQ must already be in edit state, which LoadRecord sees to before calling this. Either
    // column may be absent from the card's table.
    if (TField* kartNo = mainQ->FindField(QStringLiteral("KARTNO")))
        kartNo->SetValue(number);
    if (TField* created = mainQ->FindField(QStringLiteral("KAYITTARIHI")))
        created->SetValue(Clock::Now());
}

void TbaseEditDialog::ReleaseReservations()
{
    TBaseDataModule* dm = GetDataMod();
    if (!dm || !FTable || FReservedCards.isEmpty())
        return;
    const QString belgeTable = AttachmentsTableName();
    for (int number : std::as_const(FReservedCards))
        TNumbering(*dm, *FTable).ReleaseNewCard(FModulID, number, FTableName, belgeTable);
    FReservedCards.clear();
}

// --- show and layout -----------------------------------------------------------------------

void TbaseEditDialog::FormShow()
{
    cmdOKUpdate();
    QPixmap glyph;
    ZDLoadBitmap(27, glyph);
    if (!glyph.isNull())
        saveAndNewBtn->setIcon(QIcon(glyph));
    // A module of -1 means none is assigned, so the window gets no default settings name and no
    // report or template menu. Module 12 would be named EDIT12. The name is set before the base
    // FormShow runs.
    if (IniCaption().isEmpty() && FModulID != -1)
        SetIniCaption(QStringLiteral("EDIT") + QString::number(FModulID));
    FUseRaporMenu = FModulID != -1;
    FUseTemplateMenu = FModulID != -1;
    SetMenuDataSets(mainQ, nullptr);
    TminiDialog::FormShow();
    dxbSaveAs->menuAction()->setVisible(false);
    ArrangeButtons();
    if (FLoaded)
        return;
    // Set before the load starts, so showing the window again neither reloads the card over the
    // user's input nor repeats a load that failed.
    FLoaded = true;
    if (GetDataMod()) {
        AssignConnections();  // the editor's own queries too, made after the base
        RunLoadStep([this] {
            CreateEditTempTable();
            OpenQueries();
        });
    } else {
        SetEditType(edUnknown);
    }
    // Firebird needs the key given in INSERT and UPDATE.
    if (GetServerType() == ssFirebird && FTable)
        for (int i = 0; i < FTable->FieldList().Count(); ++i) {
            FTable->FieldList().Items(i)->fVisibleInInsert = true;
            FTable->FieldList().Items(i)->fVisibleInUpdate = true;
        }
}

// The base handler runs before ArrangeButtons, which then works out the positions again from the
// panel's height and the window's width.
void TbaseEditDialog::resizeEvent(QResizeEvent* event)
{
    FButtonsTop = event->size().height() - 33;
    TminiDialog::resizeEvent(event);
    ArrangeButtons();
}

}  // namespace zd
