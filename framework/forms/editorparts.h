#pragma once

#include "platform/ui/verticalgrid.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QObject;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zd {

class TDataSet;
class TQuery;
class TcxGrid;
class TminiForm;

// Pieces every document editor (header and lines in work tables) is built of.

// A query owned by the window, named as the window's code names it.
TQuery* MakeNamedQuery(QObject* owner, const char* name);
// Every float field of the dataset shows with the format.
void SetFloatFormats(TDataSet& dataSet, const QString& format);
// The current row in edit state unless it is being edited or inserted already.
void EditRow(TDataSet& dataSet);
// A window-wide action with its object name and shortcuts, carrying the tag its handler reads.
QAction* MakeWindowAction(QWidget* owner, const char* name, const QString& text, const QList<QKeySequence>& keys = {},
                          int tag = 0);
int ActionTag(const QAction* action);
void SetActionTag(QAction* action, int tag);

// A row of a document's header grid, named "row" + field and bound to the field.
struct HeaderRowDef {
    const char* field;
    const char* caption;
    TcxEditorRow::EditorKind kind;
};
// The rows every document header has after its party's two: description, number, date and
// the five special codes.
const QList<HeaderRowDef>& DocumentHeaderRows();
void AddHeaderRows(TcxVerticalGrid& grid, const QList<HeaderRowDef>& rows);

// A toolbar button that drops the menu down.
QToolButton* AddDropDown(QToolBar* bar, const char* name, const QString& text, QMenu* menu);
// Leaving an editor whose changes were not saved: "Danışma" / "Bilgiler saklanmadı ..." asked
// once; true when it may close.
bool ConfirmLeaveUnsaved(bool& asked, bool saved, bool saveEnabled);
// Gives a new document's reserved number back (with what was written under it while no
// row holds it); nothing when the window holds no reservation.
void ReleaseDocumentNumber(TminiForm& form, bool& reserved, int modul, int kartNo, const QString& headerTable);

// The tabs of a document's user fields, user table and attachments and their queries.
struct TRecordPages {
    QTabWidget* pages;
    TcxVerticalGrid* userFields;
    TcxGrid* userTable;
    TcxGrid* attachments;
    TQuery* userFieldQ;
    TQuery* userTableQ;
    TQuery* belgeQ;
};
// Fills the tabs of the document (belgeId; -1 a new one) of the module, each shown only when
// the module or the main window has it; a new row of the user table or the attachments gets
// what the handler gives it.
void OpenRecordPages(TminiForm& form, const TRecordPages& tabs, int modul, int belgeId, const QString& headerTable,
                     const std::function<void(TDataSet&)>& userTableNewRecord,
                     const std::function<void(TDataSet&)>& belgeNewRecord);

}  // namespace zd
