/*
 * Gives document editor windows their common parts: named queries and actions, header rows,
 * drop-down buttons, the record tabs and the steps taken on closing. The functions keep no window
 * state of their own; the flags for an answered question or a held number belong to the caller and
 * are changed through references, so the caller must pass the same variable each time.
 */
#include "framework/forms/editorparts.h"

#include "framework/forms/miniform.h"
#include "framework/forms/recordhooks.h"
#include "framework/messages/messages.h"
#include "framework/records/numbering.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace zd {

TQuery* MakeNamedQuery(QObject* owner, const char* name)
{
    auto* query = new TQuery(nullptr, owner);
    query->setObjectName(QString::fromLatin1(name));
    return query;
}

// Works on the fields present at the time of the call, so it has to run once the dataset has its
// fields.
void SetFloatFormats(TDataSet& dataSet, const QString& format)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (IsFloatType(dataSet.Fields(i).DataType()))
            dataSet.Fields(i).SetDisplayFormat(format);
}

void EditRow(TDataSet& dataSet)
{
    // Edit is called from browse state alone; a dataset in some other state, a closed one
    // included, is left as it is.
    if (dataSet.State() == dsBrowse)
        dataSet.Edit();
}

namespace {
const char* const kTag = "Tag";
}

QAction* MakeWindowAction(QWidget* owner, const char* name, const QString& text, const QList<QKeySequence>& keys, int tag)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    SetActionTag(action, tag);
    // A shortcut works only once its action is attached to a widget; this makes the keys work even
    // when no menu or toolbar shows the action.
    owner->addAction(action);
    return action;
}

int ActionTag(const QAction* action)
{
    // An action that was never tagged reads as 0, the same as the default tag of MakeWindowAction.
    return action->property(kTag).toInt();
}

void SetActionTag(QAction* action, int tag)
{
    action->setProperty(kTag, tag);
}

const QList<HeaderRowDef>& DocumentHeaderRows()
{
    static const QList<HeaderRowDef> rows = {
        {"ACIKLAMA", "Açıklama", TcxEditorRow::Text},
        {"BELGENO", "Belge No", TcxEditorRow::Text},
        {"TARIH", "Tarih", TcxEditorRow::Date},
        {"OZELKOD1", "Özel Kod 1", TcxEditorRow::Text},
        {"OZELKOD2", "Özel Kod 2", TcxEditorRow::Text},
        {"OZELKOD3", "Özel Kod 3", TcxEditorRow::Text},
        {"OZELKOD4", "Özel Kod 4", TcxEditorRow::Text},
        {"OZELKOD5", "Özel Kod 5", TcxEditorRow::Text},
    };
    return rows;
}

void AddHeaderRows(TcxVerticalGrid& grid, const QList<HeaderRowDef>& rows)
{
    for (const HeaderRowDef& def : rows) {
        const QString field = QString::fromLatin1(def.field);
        // The field TARIH becomes a row named rowTARIH. Captions are decoded as UTF-8 because they
        // hold Turkish letters, while field names are plain ASCII.
        grid.AddRow(QStringLiteral("row") + field, QString::fromUtf8(def.caption), def.kind)->SetFieldName(field);
    }
}

QToolButton* AddDropDown(QToolBar* bar, const char* name, const QString& text, QMenu* menu)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    // QToolButton does not take ownership of the menu, so the caller must keep it alive and see to
    // its deletion.
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

bool ConfirmLeaveUnsaved(bool& asked, bool saved, bool saveEnabled)
{
    if (asked || saved || !saveEnabled)
        return true;
    if (!AskYesNo(QStringLiteral("Danışma"), QStringLiteral("Bilgiler saklanmadı\r\n\r\nÇıkmak istediğinizden emin misiniz?")))
        return false;
    // Set on a yes only: after a no the next attempt to close asks again, while after a yes
    // repeated checks during closing stay silent.
    asked = true;
    return true;
}

void ReleaseDocumentNumber(TminiForm& form, bool& reserved, int modul, int kartNo, const QString& headerTable)
{
    TBaseDataModule* dm = form.GetDataMod();
    // When the data module or table is absent the flag stays set, so a later call can still
    // release the number.
    if (!reserved || !dm || !form.Table())
        return;
    // Cleared before the release, so a second call cannot give the same number back twice.
    reserved = false;
    TNumbering(*dm, *form.Table()).ReleaseNewCard(modul, kartNo, headerTable, AttachmentsTableName());
}

void OpenRecordPages(TminiForm& form, const TRecordPages& tabs, int modul, int belgeId, const QString& headerTable,
                     const std::function<void(TDataSet&)>& userTableNewRecord,
                     const std::function<void(TDataSet&)>& belgeNewRecord)
{
    const bool userFields = form.HasUserFields(modul, tabs.userFieldQ);
    if (userFields)
        form.LoadUserFields(modul, tabs.userFieldQ, QStringLiteral(" AND D.KARTNO = ") + QString::number(belgeId),
                            *tabs.userFields);
    // Visibility is set both ways, so a repeated call can bring back a tab hidden earlier. Hidden
    // tabs keep their place, and indexes are looked up by widget, which must itself be a page of
    // the tab control.
    tabs.pages->setTabVisible(tabs.pages->indexOf(tabs.userFields), userFields);
    const bool userTable = form.UserTableExists(headerTable);
    if (userTable) {
        form.OpenUserTable(headerTable, belgeId, *tabs.userTable, *tabs.userTableQ);
        // The handler is attached only when the table was opened; otherwise the query keeps
        // whatever handler it had.
        tabs.userTableQ->OnNewRecord = userTableNewRecord;
    }
    tabs.pages->setTabVisible(tabs.pages->indexOf(tabs.userTable), userTable);
    const bool attachments = !AttachmentsTableName().isEmpty();
    if (attachments) {
        form.OpenAttachments(modul, belgeId, *tabs.attachments, *tabs.belgeQ);
        tabs.belgeQ->OnNewRecord = belgeNewRecord;
    }
    tabs.pages->setTabVisible(tabs.pages->indexOf(tabs.attachments), attachments);
}

}  // namespace zd
