#pragma once

#include "platform/script/scriptvalue.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace zd {

using ScriptArgList = std::vector<ScriptValue>;
class ScriptClass;
struct ScriptType;

// Folds a name of the language for comparison: case ignored, and the dotted and dotless
// i of Turkish taken as the same letter, so ÇIKIŞ, çıkış and Çikiş name one thing.
QString FoldScriptName(const QString& name);

// One parameter of a declaration in the script syntax ("var T: String", "B: Boolean = True").
struct ScriptParam {
    QString name;
    QString typeName;
    bool isVar = false;
    bool hasDefault = false;
    ScriptValue defaultValue;
};

// A routine, method or event heading parsed from its declaration in the script syntax:
// "function InputText(DefStr, Caption: String; var T: String): Boolean".
struct ScriptSignature {
    QString name;
    std::vector<ScriptParam> params;
    bool isFunction = false;
    QString resultType;
    int RequiredCount() const;
    static ScriptSignature Parse(const QString& declaration); // raises ScriptError
    static std::vector<ScriptParam> ParseParams(const QString& params); // "Sender: TObject; I: Integer"
};

// Event handlers bound to one object, by folded event name.
using ScriptEventTable = QHash<QString, ScriptValue>;

// An object a script sees: an instance of a registered class. Free releases what it
// holds and marks it freed; every later use is a run-time error of the script.
class ScriptObject : public std::enable_shared_from_this<ScriptObject> {
public:
    explicit ScriptObject(const ScriptClass* cls) : m_class(cls) {}
    virtual ~ScriptObject() = default;
    ScriptObject(const ScriptObject&) = delete;
    ScriptObject& operator=(const ScriptObject&) = delete;

    const ScriptClass* Class() const { return m_class; }
    virtual bool Freed() const { return m_freed; }
    virtual void Free() { m_freed = true; }

    // Members a class does not declare (a form's controls by name); false: not known.
    virtual bool GetDynamic(const QString& name, ScriptValue& out);
    virtual bool SetDynamic(const QString& name, const ScriptValue& value);

    virtual ScriptEventTable* Events() { return &m_events; }
    // Calls the script handler bound to the event with the arguments; false when none is
    // bound or the handler failed (the failure is reported by its script).
    bool FireEvent(const QString& event, ScriptArgList args);
    bool HasHandler(const QString& event);

protected:
    void SetClass(const ScriptClass* cls) { m_class = cls; }

private:
    const ScriptClass* m_class;
    bool m_freed = false;
    ScriptEventTable m_events;
};

// An array of the language: a fixed range low..high, or dynamic (low 0, SetLength).
// Elements start as the default value of their type; assigned values are converted to it.
class ScriptArray : public ScriptObject {
public:
    ScriptArray(int low, int count, std::shared_ptr<const ScriptType> element);
    int Low() const { return m_low; }
    int Count() const { return static_cast<int>(m_items.size()); }
    ScriptValue& At(qint64 index, int position); // raises when out of range
    std::vector<ScriptValue>& Items() { return m_items; }
    const std::shared_ptr<const ScriptType>& Element() const { return m_element; }
    void Resize(int count);
    static const ScriptClass* ArrayClass();

private:
    int m_low;
    std::vector<ScriptValue> m_items;
    std::shared_ptr<const ScriptType> m_element; // null: Variant
};

// A class scripts know: constructors, methods, properties (with index parameters, read
// only when no setter is given, one of them the default) and events.
class ScriptClass {
public:
    using Constructor = std::function<std::shared_ptr<ScriptObject>(ScriptArgList& args)>;
    using Method = std::function<ScriptValue(ScriptObject& self, ScriptArgList& args)>;
    using Getter = std::function<ScriptValue(ScriptObject& self, const ScriptArgList& index)>;
    using Setter = std::function<void(ScriptObject& self, const ScriptArgList& index, const ScriptValue& value)>;

    struct Member {
        enum Kind { ConstructorMember, MethodMember, PropertyMember, EventMember };
        Kind kind = MethodMember;
        QString name;
        ScriptSignature signature; // methods and constructors; events: their parameters
        QString typeName;          // properties
        int indexCount = 0;        // properties: Strings[Index]
        Constructor construct;
        Method method;
        Getter get;
        Setter set;
    };

    explicit ScriptClass(const QString& name, const ScriptClass* ancestor = nullptr);
    const QString& Name() const { return m_name; }
    const ScriptClass* Ancestor() const { return m_ancestor; }
    bool InheritsFrom(const ScriptClass* other) const;

    // Each raises ScriptError for a declaration that does not parse.
    void AddConstructor(const QString& declaration, Constructor construct);
    void AddMethod(const QString& declaration, Method method);
    void AddProperty(const QString& name, const QString& typeName, Getter get, Setter set = {});
    void AddIndexedProperty(const QString& name, const QString& typeName, int indexCount, Getter get,
                            Setter set = {}, bool isDefault = false);
    void AddEvent(const QString& name, const QString& parameters = QString());

    // Own members first, then the ancestors'; `folded` is FoldScriptName of the name.
    const Member* Find(const QString& folded) const;
    const Member* DefaultProperty() const;

private:
    Member& Add(Member member);
    QString m_name;
    const ScriptClass* m_ancestor;
    std::vector<std::unique_ptr<Member>> m_members;
    QHash<QString, const Member*> m_byName;
    const Member* m_default = nullptr;
};

// The classes every script knows (TObject, TStringList, the query class, Exception and
// the control classes), shared by all threads; filled once, read without locks after.
class ScriptClassRegistry {
public:
    static ScriptClassRegistry& Instance();
    // Adds a class; an existing name gives the class already registered.
    ScriptClass* Add(const QString& name, const QString& ancestor = QStringLiteral("TObject"));
    const ScriptClass* Find(const QString& name) const;
    const ScriptClass* ObjectClass() const { return m_object; }

private:
    ScriptClassRegistry();
    std::vector<std::unique_ptr<ScriptClass>> m_classes;
    QHash<QString, ScriptClass*> m_byName;
    const ScriptClass* m_object = nullptr;
};

// The standard classes are registered on first use of the registry.
void RegisterStandardClasses(ScriptClassRegistry& registry);
// The texts of a script's TStrings object (its own or a host's list); nullptr for another
// object.
QStringList* ScriptStringsOf(ScriptObject& object);

} // namespace zd
