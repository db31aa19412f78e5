#pragma once

#include "platform/script/scriptobject.h"

#include <QPointer>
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
    template <class T> static Factory Make()
    {
        return [](QWidget* parent) -> QWidget* { return new T(parent); };
    }
    // Connects a widget's own signals to its script events, once, when it is first wrapped.
    using Connector = std::function<void(QWidget* widget)>;

    // Adds a control class whose script class inherits `ancestor`; false when the name is
    // known. A widget of a Qt class named like a registered control class (zd::TcxGrid)
    // is of that class wherever it was made.
    static bool Register(const QString& className, const QString& ancestor, Factory factory, Connector connect = {});
    static bool Knows(const QString& className);
    // A new widget of the class with the class name recorded on it; nullptr for an unknown class.
    static QWidget* Create(const QString& className, QWidget* parent = nullptr);
    // The control class of a widget: the one it was created as, else the one its Qt class is
    // named after, else the nearest standard one.
    static QString ClassNameOf(const QWidget* widget);
    static std::shared_ptr<ScriptObject> Wrap(QWidget* widget);
    // The widget behind a control's object; raises the script's error when it is gone.
    static QWidget& WidgetOf(ScriptObject& object);
    // Fires a script event of the widget's object (Sender first); false when none is bound.
    static bool Fire(QWidget* widget, const QString& event, ScriptArgList extra = {});

    // A part of a control with events of its own (a grid's view, a button edit's
    // properties): one object per widget and part, made by `make` on first use and kept
    // with the widget, so that its handlers stay bound.
    static std::shared_ptr<ScriptObject> Part(QWidget* widget, const QString& part,
                                              const std::function<std::shared_ptr<ScriptObject>()>& make);
    // Fires an event bound to a part with `sender` first; false when none is bound.
    static bool FirePart(QWidget* widget, const QString& part, const QString& event, const ScriptValue& sender,
                         ScriptArgList extra = {});
    // The handlers of a part, kept on the widget; null when the widget is gone.
    static ScriptEventTable* PartEvents(QWidget* widget, const QString& part);
};

// An object standing for a piece of a control (a grid's view or column, a row, a node):
// it names the widget and the piece, keeps no copy of it, and is freed with the widget.
class ScriptControlPart : public ScriptObject {
public:
    ScriptControlPart(const ScriptClass* cls, QWidget* widget, QString part, int index = -1)
        : ScriptObject(cls), m_widget(widget), m_part(std::move(part)), m_index(index) {}
    bool Freed() const override { return ScriptObject::Freed() || !m_widget; }
    ScriptEventTable* Events() override { return ScriptControls::PartEvents(m_widget, m_part); }
    QWidget& Widget() const; // raises when the widget is gone
    template <class T> T& As() const { return static_cast<T&>(Widget()); }
    int Index() const { return m_index; }

private:
    QPointer<QWidget> m_widget;
    QString m_part;
    int m_index;
};

} // namespace zd
