#pragma once

#include "framework/forms/dfmtree.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace zd {

// Reads a script's form definition into a blank form. The program has no methods for the
// events the file names (they are procedures of the script): every assignment is recorded
// as a placeholder, the position of the handler's name in FEvents, and handed to the caller
// as "Event=Handler" (the form's) or "Component.Event=Handler" lines.
class TMyReader {
public:
    explicit TMyReader(QWidget& root);

    void ReadRoot(const DfmObject& definition);
    // The event lines, the form's first and then each component's in component order.
    QStringList EventLines() const;

    // The handler names met so far, in the order first met.
    QStringList FEvents;
    // The component of the root that the object being read corresponds to.
    QWidget* FFinded = nullptr;

    // The placeholder of a handler name: its 1-based position in FEvents; never fails.
    int DoFindMethod(const QString& methodName);
    // FFinded when set, else the root's child of that name and class.
    QWidget* FindAncestorComponent(const QString& name, const QString& className);
    // A component of that name and class already on the root is updated, not made again:
    // true and FFinded set then, false and FFinded cleared otherwise.
    bool ReadPrefix(const DfmObject& object);

private:
    struct BoundEvent {
        QWidget* component;  // the root for the form's own events
        QString event;
        int placeholder;
    };
    void ReadObject(const DfmObject& object, QWidget& parent, int depth);
    void ReadProperties(QWidget& widget, const QList<DfmProperty>& properties);
    bool SetProperty(QWidget& widget, const QString& name, const DfmValue& value);

    QWidget& m_root;
    QList<BoundEvent> m_bound;
    QList<QWidget*> m_components;  // the root's components in component order
    QList<QWidget*> m_tabOrder;
};

// Reads the form definition file into the form and, when given, fills the event list
// (cleared first). Raises EFormReadError: for a file that cannot be opened, "Invalid stream
// format", "Unsupported resource format" or the reader's own message; the event list then
// stays empty. An unknown component class or property is skipped and logged.
void ReadFormFromFile(const QString& fileName, QWidget& form, QStringList* events);

}  // namespace zd
