/*
 * Lets a script class be described with callbacks over a concrete type T instead of over
 * ScriptObject. MembersOf and ControlClass take the class from the registry and wrap it in
 * ScriptMembers, whose chained calls add adapters to it. When a script uses a member, the adapter
 * first passes the object through ScriptSelf, so a callback receives a T& and a mismatched object
 * ends in a ScriptError.
 */
#pragma once

// Shared by the script classes of the suite's own controls.

#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptvalue.h"

#include <QWidget>
#include <type_traits>

namespace zd {

// The object a member works on: the widget of a control, or the part object itself.
template <class T>
T& ScriptSelf(ScriptObject& o)
{
    // The choice has to be made at compile time, because qobject_cast does not compile for a T
    // that is no QObject.
    if constexpr (std::is_base_of_v<QWidget, T>) {
        if (T* widget = qobject_cast<T*>(&ScriptControls::WidgetOf(o)))
            return *widget;
    } else {
        if (T* part = dynamic_cast<T*>(&o))
            return *part;
    }
    throw ScriptError(QStringLiteral("%1 bu üyeyi taşımıyor").arg(o.Class()->Name()));
}

inline ScriptValue ObjectValue(std::shared_ptr<ScriptObject> object)
{
    return ScriptValue(std::move(object));
}

[[noreturn]] inline void OutOfRange(const QString& what, qint64 index)
{
    throw ScriptError(QStringLiteral("%1 indisi sınırların dışında (%2)").arg(what).arg(index));
}

// Members of one script class written over the type they work on.
template <class T>
class ScriptMembers {
public:
    explicit ScriptMembers(ScriptClass& cls) : m_class(cls) {}
    using Get = std::function<ScriptValue(T&)>;
    using Set = std::function<void(T&, const ScriptValue&)>;
    using GetAt = std::function<ScriptValue(T&, const ScriptArgList&)>;
    using SetAt = std::function<void(T&, const ScriptArgList&, const ScriptValue&)>;

    ScriptMembers& Property(const char* name, const char* type, Get get, Set set = {})
    {
        ScriptClass::Setter setter;
        // The wrapper is built for a given set only. Wrapping an empty one would make a setter
        // that looks present and throws std::bad_function_call on assignment.
        if (set)
            setter = [set](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { set(ScriptSelf<T>(o), v); };
        m_class.AddProperty(QString::fromLatin1(name), QString::fromLatin1(type),
                            [get](ScriptObject& o, const ScriptArgList&) { return get(ScriptSelf<T>(o)); }, setter);
        return *this;
    }
    ScriptMembers& Indexed(const char* name, const char* type, int indexCount, GetAt get, SetAt set = {},
                           bool isDefault = false)
    {
        ScriptClass::Setter setter;
        if (set)
            setter = [set](ScriptObject& o, const ScriptArgList& i, const ScriptValue& v) { set(ScriptSelf<T>(o), i, v); };
        m_class.AddIndexedProperty(
            QString::fromLatin1(name), QString::fromLatin1(type), indexCount,
            [get](ScriptObject& o, const ScriptArgList& i) { return get(ScriptSelf<T>(o), i); }, setter, isDefault);
        return *this;
    }
    ScriptMembers& Method(const char* declaration, std::function<ScriptValue(T&, ScriptArgList&)> run)
    {
        // Unlike the getters and setters, run receives the argument list non-const and can change
        // its entries.
        m_class.AddMethod(QString::fromLatin1(declaration),
                          [run](ScriptObject& o, ScriptArgList& a) { return run(ScriptSelf<T>(o), a); });
        return *this;
    }
    ScriptMembers& Event(const char* name, const char* parameters)
    {
        m_class.AddEvent(QString::fromLatin1(name), QString::fromLatin1(parameters));
        return *this;
    }

private:
    // The class must outlive this helper. The registered lambdas copy their callbacks and do not
    // refer back to the helper, so it may be a temporary in a chain of calls.
    ScriptClass& m_class;
};

template <class T>
ScriptMembers<T> MembersOf(const char* className, const char* ancestor = "TObject")
{
    return ScriptMembers<T>(*ScriptClassRegistry::Instance().Add(QString::fromLatin1(className), QString::fromLatin1(ancestor)));
}

// A control class of the registry over the widget T, with its script class to add members to.
template <class T>
ScriptMembers<T> ControlClass(const char* name, const char* ancestor, ScriptControls::Connector connect = {})
{
    // The same name and ancestor go to the control registry and the class registry, which keeps
    // the two entries matched.
    ScriptControls::Register(QString::fromLatin1(name), QString::fromLatin1(ancestor), ScriptControls::Make<T>(),
                             std::move(connect));
    return MembersOf<T>(name, ancestor);
}

inline const ScriptClass* ClassNamed(const char* name)
{
    return ScriptClassRegistry::Instance().Find(QString::fromLatin1(name));
}

void RegisterGridScriptClasses();

} // namespace zd
