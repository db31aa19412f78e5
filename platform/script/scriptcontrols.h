#pragma once

#include "platform/script/scriptobject.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zd {

// The one registry of control classes: the kinds of control a script form holds, under the
// class names its form definition uses (TEdit, TcxButton ...), each with the widget that
// stands for it and its script class. The form definition reader creates controls here;
// scripts reach every widget through Wrap, which gives one object per widget.
class ScriptControls {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    // Adds a control class whose script class inherits `ancestor`; false when the name is known.
    static bool Register(const QString& className, const QString& ancestor, Factory factory);
    static bool Knows(const QString& className);
    // A new widget of the class with the class name recorded on it; nullptr for an unknown class.
    static QWidget* Create(const QString& className, QWidget* parent = nullptr);
    // The control class of a widget: the one it was created as, else the nearest standard one.
    static QString ClassNameOf(const QWidget* widget);
    static std::shared_ptr<ScriptObject> Wrap(QWidget* widget);
    // Fires a script event of the widget's object (Sender first); false when none is bound.
    static bool Fire(QWidget* widget, const QString& event, ScriptArgList extra = {});
};

} // namespace zd
