/*
 * Drives a list window: five record commands run through one dispatcher that opens an editor or
 * deletes a row, then refreshes the list. Descendants supply the SQL, the key and index fields,
 * the editor class and the actual deletion through hooks. FModulID, FKeyField, FIndexField and
 * FEditDialogClass are shared by nearly all steps and decide which commands are enabled, so they
 * have to be set before the form is shown. FormShow captions the actions and opens the queries,
 * and each opening of mainQ updates the actions again.
 */
#include "framework/forms/listbaseform.h"

#include "framework/core/tools.h"
#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/basemain.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/imagelist.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace zd {

namespace {

constexpr int kRightNew = 2;
constexpr int kRightEdit = 4;
constexpr int kRightDelete = 8;
constexpr int kLogRightsModule = 45;
constexpr int kLogDeleted = 3;

// For the five record commands the tag is the case number in OnDatabaseCOmmand. The other actions
// pass 0, which is not read because they do not go through that dispatcher.
QAction* ListAction(QObject* owner, const char* name, const QString& text, int tag, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setData(tag);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// The parent needs a box layout already; otherwise null is returned and the strip stays a plain
// child without a managed position. Top and left strips go in at index 0, so a second one added
// there ends up before the first.
QBoxLayout* StripLayout(QWidget* parent, Qt::Edge edge, QWidget* strip)
{
    auto* layout = qobject_cast<QBoxLayout*>(parent->layout());
    if (!layout)
        return nullptr;
    if (edge == Qt::TopEdge || edge == Qt::LeftEdge)
        layout->insertWidget(0, strip);
    else
        layout->addWidget(strip);
    return layout;
}

}  // namespace

TlistBaseForm::TlistBaseForm(QWidget* parent) : TminiForm(parent)
{
    cmdNew = ListAction(this, "cmdNew", QStringLiteral("Kayıt Ekle"), 0, QKeySequence(Qt::CTRL | Qt::Key_N));
    cmdEdit = ListAction(this, "cmdEdit", QStringLiteral("Kayıt Düzelt"), 1, QKeySequence(Qt::CTRL | Qt::Key_E));
    cmdDelete = ListAction(this, "cmdDelete", QStringLiteral("Kayıt Sil"), 2, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    cmdView = ListAction(this, "cmdView", QStringLiteral("Kayıt İncele"), 3, QKeySequence(Qt::CTRL | Qt::Key_V));
    cmdCopy = ListAction(this, "cmdCopy", QStringLiteral("Kayıt Kopyala"), 4, QKeySequence(Qt::CTRL | Qt::Key_K));
    for (QAction* action : {cmdNew, cmdEdit, cmdDelete, cmdView, cmdCopy}) {
        addAction(action);
        connect(action, &QAction::triggered, this, [this, action] { OnDatabaseCOmmand(action->data().toInt()); });
    }
    cmdBelgeIncele = ListAction(this, "cmdBelgeIncele", QStringLiteral("Belge Detayları"), 0);
    cmdBelgeIptal = ListAction(this, "cmdBelgeIptal", QStringLiteral("Belge İptal"), 0);
    cmdKullaniciAlanlar = ListAction(this, "cmdKullaniciAlanlar", QStringLiteral("Kullanıcı Tanımlı Alanlar"), 0,
                                     QKeySequence(Qt::CTRL | Qt::Key_A));
    cmdKullaniciTable = ListAction(this, "cmdKullaniciTable", QStringLiteral("Kullanıcı Tabloları"), 0,
                                   QKeySequence(Qt::CTRL | Qt::Key_T));
    cmdModulIslemleri = ListAction(this, "cmdModulIslemleri", QStringLiteral("İşlemler Geçmişi"), 0,
                                   QKeySequence(Qt::CTRL | Qt::Key_S));
    cmdOK = ListAction(this, "cmdOK", QStringLiteral("Tamam"), 0);
    // Escape closes the list with Accepted, just as F2 does, rather than as a rejected dialog.
    cmdOK->setShortcuts({QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Escape)});
    for (QAction* action : {cmdBelgeIncele, cmdBelgeIptal, cmdKullaniciAlanlar, cmdKullaniciTable, cmdModulIslemleri, cmdOK})
        addAction(action);
    connect(cmdKullaniciAlanlar, &QAction::triggered, this, [this] {
        // The hook is optional; without it the action does nothing.
        if (FormHooks().showUserFieldDefs)
            FormHooks().showUserFieldDefs(FModulID);
    });
    connect(cmdKullaniciTable, &QAction::triggered, this, [this] {
        if (FormHooks().showUserTableDefs)
            FormHooks().showUserTableDefs(FModulID, FTableName);
    });
    connect(cmdModulIslemleri, &QAction::triggered, this, [this] {
        if (auto* main = qobject_cast<TBaseMainForm*>(GetMainForm()))
            main->ShowModuleLog(-1, FModulID);
    });
    connect(cmdOK, &QAction::triggered, this, [this] { done(QDialog::Accepted); });

    TBaseDataModule* dm = GetDataMod();
    // Without a data module the queries are still created, only with no connection, so the form
    // can be constructed.
    Connection* connection = dm ? &dm->conn() : nullptr;
    mainQ = new TQuery(connection, this);
    masterQ = new TQuery(connection, this);
    detailQ = new TQuery(connection, this);
    mainQ->setObjectName(QStringLiteral("mainQ"));
    masterQ->setObjectName(QStringLiteral("masterQ"));
    detailQ->setObjectName(QStringLiteral("detailQ"));
    mainDS = mainQ;
    // The master defaults to mainQ, not masterQ. A descendant that wants masterQ as its master has
    // to reassign this pointer.
    masterDS = mainQ;
    detailDS = detailQ;
    SetMenuDataSets(mainQ, detailQ);
    // A descendant that assigns its own AfterOpen replaces this one and then has to call
    // ActionList1Update itself.
    mainQ->AfterOpen = [this](TDataSet&) { ActionList1Update(); };
}

TlistBaseForm::~TlistBaseForm() = default;

// The rights are read again only when the number changes. Without a data module FModulRight keeps
// its previous value.
void TlistBaseForm::SetModulID(int modul)
{
    if (modul == FModulID)
        return;
    FModulID = modul;
    if (TBaseDataModule* dm = GetDataMod())
        FModulRight = dm->ReadModulRight(modul);
}

bool TlistBaseForm::HasRows() const
{
    return mainQ->Active() && mainQ->RecordCount() > 0;
}

// Returns an invalid QVariant when there is no current row or no such field; toInt on it gives 0.
QVariant TlistBaseForm::CurrentKey() const
{
    if (!mainDS || !mainDS->Active() || mainDS->IsEmpty())
        return QVariant();
    TField* field = mainDS->FindField(FKeyField);
    return field ? field->Value() : QVariant();
}

// Copying creates a record and so needs the right for new ones. Viewing needs a row and an editor
// but no right checked here. Deleting needs a key field but no editor, so a list with an empty
// FEditDialogClass can still offer it.
void TlistBaseForm::ActionList1Update()
{
    const bool rows = HasRows();
    const bool editor = !FEditDialogClass.isEmpty();
    cmdNew->setEnabled(HasRight(kRightNew) && editor);
    cmdEdit->setEnabled(rows && HasRight(kRightEdit) && editor);
    cmdCopy->setEnabled(rows && HasRight(kRightNew) && editor);
    cmdView->setEnabled(rows && editor);
    cmdDelete->setEnabled(!FKeyField.isEmpty() && rows && HasRight(kRightDelete));
}

void TlistBaseForm::OnDatabaseCOmmand(int tag)
{
    switch (tag) {
    case 0: NewRecord(); break;
    case 1: EditRecord(); break;
    case 2: DeleteRecord(); break;
    case 3: ViewRecord(); break;
    case 4: CopyRecord(); break;
    default: return;
    }
    // Viewing changes nothing, so it skips the refresh. After a saved add or copy the list was
    // already refreshed and moved to the new row; refreshing again keeps that position, because
    // RefreshDataSet restores the row number.
    if (tag != 3)
        ReFreshTables();
    // Keys typed while the editor was open must not act on the list.
    ClearKeyboardBuffer(this);
    ActionList1Update();
}

// Like the three commands below, does nothing without a master data set. The editor's result is
// not used here, since ShowEditDialog handles a save itself.
void TlistBaseForm::NewRecord()
{
    if (masterDS)
        ShowEditDialog(FEditDialogClass, edAdd);
}

void TlistBaseForm::CopyRecord()
{
    if (masterDS)
        ShowEditDialog(FEditDialogClass, edCopy);
}

void TlistBaseForm::EditRecord()
{
    if (masterDS)
        ShowEditDialog(FEditDialogClass, edEdit);
}

void TlistBaseForm::ViewRecord()
{
    if (masterDS)
        ShowEditDialog(FEditDialogClass, edView);
}

// Ownership of the returned widget passes to ShowEditDialog, which deletes it when the dialog
// ends. An override must therefore return a fresh object on each call.
QWidget* TlistBaseForm::CreateEditDialog(const QString& formClass)
{
    return CreateFormOfClass(formClass, this);
}

// Assumes that a new record sorts to the end; a list with another order needs an override.
void TlistBaseForm::LocateNewRecord()
{
    mainQ->Last();
}

// The base deletes nothing and reports success. An override runs inside RunDelete's transaction,
// and returning false there abandons the audit row as well.
bool TlistBaseForm::DeleteRecordData(const QVariant&)
{
    return true;
}

// With a transaction in use, this runs after the commit, so work done here is not undone together
// with the deletion.
void TlistBaseForm::AfterDeleteRecord(const QVariant&) {}

void TlistBaseForm::ReFreshTables()
{
    RefreshDataSet(mainDS);
}

// Returns true only when the editor was accepted. False also covers a missing setting, a closed
// list or a class that does not yield a dialog.
bool TlistBaseForm::ShowEditDialog(const QString& formClass, TEditType editType)
{
    if (formClass.isEmpty() || FIndexField.isEmpty() || FKeyField.isEmpty() || !mainDS || !mainDS->Active())
        return false;
    // The editor has this form as its parent too; deleting it here first also takes it off the
    // parent's child list, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(CreateEditDialog(formClass));
    auto* dialog = qobject_cast<QDialog*>(editor.get());
    if (!dialog)
        return false;
    // Other dialogs run as well but receive neither the key nor the edit type. The editor's index
    // field is filled from FKeyField, matching the value CurrentKey returns. The key is passed for
    // a new record too.
    if (auto* card = qobject_cast<TbaseEditDialog*>(dialog)) {
        card->SetModulID(FModulID);
        card->SetEditType(editType);
        card->SetIndexField(FKeyField);
        card->SetIndexValue(CurrentKey());
    }
    const bool saved = Presenter().RunDialog(*dialog) == QDialog::Accepted;
    if (saved && editType != edView) {
        ReFreshTables();
        if (editType == edAdd || editType == edCopy)
            LocateNewRecord();
    }
    return saved;
}

void TlistBaseForm::DeleteRecord()
{
    if (FKeyField.isEmpty())
        return;
    if (!mainDS) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Ana Tablo Atanmamış"));
        return;
    }
    TCommonMainForm* main = GetMainForm();
    // The main form's own question takes precedence; the free function stands in when there is no
    // main form.
    if (!(main ? main->ConfirmDelete() : zd::ConfirmDelete()))
        return;
    try {
        RunDelete();
    } catch (const std::exception& error) {
        ShowErrorBox(QStringLiteral("Hata"), QStringLiteral("Kayıt Silinemedi\r\n") + ErrorText(error));
    }
    // Runs after a failure too, so the list shows what the database really holds.
    ReFreshTables();
}

void TlistBaseForm::RunDelete()
{
    // A closed list has no current row, so the hooks get an invalid key and no audit row is
    // written.
    if (!mainDS->Active()) {
        if (DeleteRecordData(QVariant()))
            AfterDeleteRecord(QVariant());
        return;
    }
    const QVariant key = CurrentKey();
    TBaseDataModule* dm = GetDataMod();
    if (!dm) {
        if (DeleteRecordData(key))
            AfterDeleteRecord(key);
        return;
    }
    // The audit row and the deletion stand or fall together.
    {
        // Leaving the block without Commit undoes the work, which covers both a false from
        // DeleteRecordData and an exception on its way to DeleteRecord.
        TransactionScope scope(dm->conn());
        TCommonMainForm* main = GetMainForm();
        if (main && main->IsLogEnabled())
            dm->SaveLog(FModulID, key.toInt(), kLogDeleted);
        if (!DeleteRecordData(key))
            return;
        scope.Commit();
    }
    AfterDeleteRecord(key);
}

// Restores the position by row number, not by key. From row 7, a reopened set of 9 rows returns to
// row 7, while one of 6 rows goes to its last. If the order changed, a different record may be
// current afterwards.
void TlistBaseForm::RefreshDataSet(TDataSet* dataSet)
{
    if (!dataSet)
        return;
    if (dataSet->Active()) {
        const int recNo = dataSet->RecNo();
        ControlsGuard guard(*dataSet);
        dataSet->Close();
        dataSet->Open();
        if (dataSet->RecordCount() >= recNo)
            dataSet->SetRecNo(recNo);
        else
            dataSet->Last();
    } else if (auto* query = qobject_cast<TQuery*>(dataSet); query && !query->SQLText().trimmed().isEmpty()) {
        // A query that was never opened is opened here, provided it has SQL.
        query->Open();
    }
    ActionList1Update();
}

// For mainQ the actions follow through its AfterOpen handler; other queries leave them as they
// were.
void TlistBaseForm::OpenQuerySQL(TQuery* query, const QString& sql)
{
    ControlsGuard guard(*query);
    query->Close();
    query->SetSQLText(sql);
    query->Open();
}

// ActionList1Update may enable the five record actions again, but it does not touch visibility, so
// the hiding lasts.
void TlistBaseForm::HideAction(QAction* action)
{
    action->setEnabled(false);
    action->setVisible(false);
}

QWidget* TlistBaseForm::CreateCommandPanel(QWidget* parent, Qt::Edge edge)
{
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("commandPanel"));
    const bool horizontal = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    auto* layout = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (horizontal)
        strip->setFixedHeight(24);
    else
        strip->setFixedWidth(24);
    for (QAction* action : {cmdNew, cmdEdit, cmdCopy, cmdView, cmdDelete}) {
        auto* button = new QToolButton(strip);
        button->setAutoRaise(true);
        button->setFixedSize(24, 24);
        // The button follows the action's enabled state, text and icon, so the icons FormShow
        // assigns later appear here without further work.
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        layout->addWidget(button);
    }
    layout->addStretch();
    StripLayout(parent, edge, strip);
    return strip;
}

QLineEdit* TlistBaseForm::CreateFastSearchPanel(QWidget* parent, Qt::Edge edge, TcxGrid* grid, const QString& caption,
                                               const QString& fields)
{
    // There is one slot for grid and fields, so a second panel would redirect the search of the
    // first.
    FSearchGrid = grid;
    FFastSearchFields = fields;
    auto* strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("fastSearchPanel"));
    strip->setFixedHeight(48);
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);
    auto* label = new QLabel(caption, strip);
    layout->addWidget(label);
    auto* box = new QLineEdit(strip);
    box->setObjectName(QStringLiteral("fastSearchEdit"));
    layout->addWidget(box);
    // textEdited fires for typing only; setting the text from code does not filter the grid.
    connect(box, &QLineEdit::textEdited, this, [this](const QString& text) { FastSearch(text); });
    StripLayout(parent, edge, strip);
    return box;
}

QToolButton* TlistBaseForm::AddMenuButton(QToolBar* bar, const QString& caption, QMenu* menu)
{
    auto* button = new QToolButton(bar);
    button->setText(caption);
    // QToolButton does not take ownership of the menu, so the caller has to keep it alive as long
    // as the button.
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

// Each call replaces the grid's whole filter. Blank text leaves it cleared, which brings all rows
// back.
void TlistBaseForm::FastSearch(const QString& text)
{
    if (!FSearchGrid)
        return;
    TGridFilter& filter = FSearchGrid->Filter();
    filter.Clear();
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) {
        QString words = trimmed;
        // Typed wildcards become spaces, so only the outer percent signs act as wildcards: "ab*cd"
        // searches for "%ab cd%".
        words.replace(QLatin1Char('*'), QLatin1Char(' ')).replace(QLatin1Char('%'), QLatin1Char(' '));
        const QString pattern = u'%' + words + u'%';
        // The names are separated by semicolons, and those without a column in this grid are
        // skipped. One matching column is enough, because the conditions are joined with OR.
        for (const QString& field : FFastSearchFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (FSearchGrid->ColumnIndex(field.trimmed()) >= 0)
                filter.conditions << GridFilterCondition{field.trimmed(), GridFilterOperator::Like, pattern};
        filter.orJoin = true;
        filter.active = true;
    }
    FSearchGrid->ApplyFilter();
}

void TlistBaseForm::RunTemplate(const QString& fileName)
{
    TminiForm::RunTemplate(fileName);
    // A template may change records, so the list is read again after it.
    ReFreshTables();
}

void TlistBaseForm::ShowLog()
{
    if (FKeyField.isEmpty())
        return;
    if (auto* main = qobject_cast<TBaseMainForm*>(GetMainForm()))
        main->ShowRecordLog(kLogRightsModule, FModulID, CurrentKey().toInt());
}

void TlistBaseForm::FormShow()
{
    const QString& a = FActionCaption;
    // FActionCaption has to be set by now: "Stok" gives "Yeni Stok Girişi" for adding and "Stok
    // Sil" for deleting.
    const QList<QPair<QAction*, QString>> captions = {
        {cmdNew, QStringLiteral("Yeni ") + a + QStringLiteral(" Girişi")},
        {cmdEdit, a + QStringLiteral(" Bilgilerini Düzelt")},
        {cmdDelete, a + QStringLiteral(" Sil")},
        {cmdView, a + QStringLiteral(" Bilgilerini İncele")},
        {cmdCopy, a + QStringLiteral(" Bilgilerini Kopyala")},
    };
    for (const auto& [action, caption] : captions) {
        action->setText(caption);
        action->setToolTip(caption);
    }
    // The module number serves as the settings name only if the descendant set none, and it has to
    // be in place before the inherited show.
    if (!FIniCaption && FModulID != -1)
        SetIniCaption(QString::number(FModulID));
    TminiForm::FormShow();
    // The key fields are set before the loop below opens mainQ.
    mainQ->SetKeyFields(FIndexField);
    const TCommonMainForm* main = GetMainForm();
    if (main && main->MainImages32) {
        // Pairs with the action list by position. That list has copy in third place, unlike the
        // captions above, so changing one order means changing the other.
        static constexpr int kImages[] = {24, 152, 84, 186, 224};
        const QList<QAction*> actions = {cmdNew, cmdEdit, cmdCopy, cmdView, cmdDelete};
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setIcon(main->MainImages32->Icon(kImages[i]));
    }
    // The administration program has neither window; the desktop program always both.
    const bool desktop = CurrentFormRootEdition() == FormRootEdition::Desktop;
    const bool userFields = FormHooks().showUserFieldDefs && (desktop || (main && !main->UserFieldsTableName.isEmpty()));
    const bool userTables = FormHooks().showUserTableDefs && (desktop || (main && main->HaveUserTables));
    cmdKullaniciAlanlar->setEnabled(userFields);
    cmdKullaniciAlanlar->setVisible(userFields);
    cmdKullaniciTable->setEnabled(userTables);
    cmdKullaniciTable->setVisible(userTables);
    // Queries a descendant already opened are left alone, and those without SQL stay closed.
    for (TQuery* query : {mainQ, masterQ, detailQ})
        if (!query->Active() && !query->SQLText().trimmed().isEmpty())
            query->Open();
    // Covers the case where mainQ did not open in the loop, so its AfterOpen handler did not run.
    ActionList1Update();
}

// Acts only if the main form's current form is a list whose exact class name is given; a derived
// class with its own meta-object does not match its base's name. After an add or copy it moves to
// the new record, otherwise it refreshes the detail rows as well.
void RefreshHostedList(const QStringList& classNames, TEditType editType)
{
    TCommonMainForm* main = MainForm();
    auto* list = main ? qobject_cast<TlistBaseForm*>(main->CurrentForm()) : nullptr;
    if (!list || !classNames.contains(QString::fromLatin1(list->metaObject()->className())))
        return;
    list->ReFreshTables();
    if (editType == edAdd || editType == edCopy)
        list->LocateNewRecord();
    else
        list->RefreshDataSet(list->detailQ);
}

}  // namespace zd
