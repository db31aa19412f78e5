/*
 * Holds the run-time side of script classes: name folding, objects with their event tables,
 * arrays, and the classes with the registry that owns them. Host code gets a class from the
 * registry and adds members to it; scripts then look them up by folded name, from the class up
 * through its ancestors. Names go through FoldScriptName both when stored and when looked up, and
 * the two must stay in step. Classes and members are handed out as plain pointers, which stay
 * valid because their owners keep them in unique_ptr.
 */
#include "platform/script/scriptobject.h"

#include "platform/script/scriptruntime.h"

#include <QMutex>

namespace zd {

QString FoldScriptName(const QString& name)
{
    // Upper-casing already turns both i and ı into I; only İ stays as it is and needs the
    // replacement below.
    QString folded = name.toUpper();
    for (QChar& c : folded)
        if (c.unicode() == 0x0130) // İ
            c = QLatin1Char('I');
    return folded;
}

// ---- objects ------------------------------------------------------------------------

bool ScriptObject::GetDynamic(const QString&, ScriptValue&)
{
    return false;
}

bool ScriptObject::SetDynamic(const QString&, const ScriptValue&)
{
    return false;
}

bool ScriptObject::HasHandler(const QString& event)
{
    ScriptEventTable* table = Events();
    return table && !table->value(FoldScriptName(event)).IsNull();
}

// The arguments are a copy, so what a handler writes to its var parameters does not reach the
// caller.
bool ScriptObject::FireEvent(const QString& event, ScriptArgList args)
{
    ScriptEventTable* table = Events();
    if (!table)
        return false;
    const ScriptValue handler = table->value(FoldScriptName(event));
    // A missing handler or a value other than a routine reference gives a null pointer here, and
    // so false.
    auto* ref = dynamic_cast<ScriptProcRef*>(handler.ObjectOrNull());
    return ref && ref->Invoke(args);
}

ScriptArray::ScriptArray(int low, int count, std::shared_ptr<const ScriptType> element)
    : ScriptObject(ArrayClass()), m_low(low), m_element(std::move(element))
{
    Resize(count);
}

ScriptValue& ScriptArray::At(qint64 index, int position)
{
    // For a range 3..7, index 3 maps to 0 and 7 to 4; 8 maps to 5, which equals Count and raises.
    // The returned reference does not survive a Resize that reallocates.
    const qint64 i = index - m_low;
    if (i < 0 || i >= Count())
        throw ScriptError(QStringLiteral("Dizi sınırları dışında: %1").arg(index), position);
    return m_items[static_cast<size_t>(i)];
}

void ScriptArray::Resize(int count)
{
    // A negative count is taken as 0. Elements below the new size keep their values.
    const size_t wanted = static_cast<size_t>(std::max(0, count));
    if (wanted <= m_items.size()) {
        m_items.resize(wanted);
        return;
    }
    m_items.reserve(wanted);
    // The default is made anew for each slot instead of copying one value into all of them.
    while (m_items.size() < wanted)
        m_items.push_back(m_element ? DefaultValue(*m_element) : ScriptValue());
}

const ScriptClass* ScriptArray::ArrayClass()
{
    static const ScriptClass cls(QStringLiteral("array"));
    return &cls;
}

// ---- classes ------------------------------------------------------------------------

ScriptClass::ScriptClass(const QString& name, const ScriptClass* ancestor) : m_name(name), m_ancestor(ancestor)
{
}

bool ScriptClass::InheritsFrom(const ScriptClass* other) const
{
    // A class counts as inheriting from itself. Classes are compared by address, not by name.
    for (const ScriptClass* c = this; c; c = c->m_ancestor)
        if (c == other)
            return true;
    return false;
}

ScriptClass::Member& ScriptClass::Add(Member member)
{
    // The key is taken before the member is moved from. A second member with the same folded name
    // replaces the first in lookups, though both stay stored.
    const QString key = FoldScriptName(member.name);
    m_members.push_back(std::make_unique<Member>(std::move(member)));
    m_byName.insert(key, m_members.back().get());
    return *m_members.back();
}

namespace {
ScriptClass::Member Declared(ScriptClass::Member::Kind kind, const QString& declaration)
{
    ScriptClass::Member m;
    m.kind = kind;
    // A declaration that does not parse raises here, before the class has been changed.
    m.signature = ScriptSignature::Parse(declaration);
    m.name = m.signature.name;
    return m;
}
} // namespace

void ScriptClass::AddConstructor(const QString& declaration, Constructor construct)
{
    Member m = Declared(Member::ConstructorMember, declaration);
    m.construct = std::move(construct);
    Add(std::move(m));
}

void ScriptClass::AddMethod(const QString& declaration, Method method)
{
    Member m = Declared(Member::MethodMember, declaration);
    m.method = std::move(method);
    Add(std::move(m));
}

void ScriptClass::AddProperty(const QString& name, const QString& typeName, Getter get, Setter set)
{
    AddIndexedProperty(name, typeName, 0, std::move(get), std::move(set));
}

void ScriptClass::AddIndexedProperty(const QString& name, const QString& typeName, int indexCount, Getter get,
                                     Setter set, bool isDefault)
{
    Member m;
    m.kind = Member::PropertyMember;
    m.name = name;
    m.typeName = typeName;
    m.indexCount = indexCount;
    m.get = std::move(get);
    m.set = std::move(set);
    // The default must point to the stored member, since the local one is gone on return. A later
    // default replaces an earlier one.
    Member& added = Add(std::move(m));
    if (isDefault)
        m_default = &added;
}

void ScriptClass::AddEvent(const QString& name, const QString& parameters)
{
    Member m;
    m.kind = Member::EventMember;
    m.name = name;
    m.signature.name = name;
    m.signature.params = ScriptSignature::ParseParams(parameters);
    Add(std::move(m));
}

const ScriptClass::Member* ScriptClass::Find(const QString& folded) const
{
    // The nearest class wins, so a descendant hides an ancestor's member of the same name. The key
    // is not folded here; an unfolded one would miss.
    for (const ScriptClass* c = this; c; c = c->m_ancestor)
        if (const Member* m = c->m_byName.value(folded))
            return m;
    return nullptr;
}

const ScriptClass::Member* ScriptClass::DefaultProperty() const
{
    for (const ScriptClass* c = this; c; c = c->m_ancestor)
        if (c->m_default)
            return c->m_default;
    return nullptr;
}

// ---- registry -----------------------------------------------------------------------

namespace {
QMutex& RegistryMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

ScriptClassRegistry::ScriptClassRegistry()
{
    // The root is entered by hand because Add gives a class without a known ancestor m_object as
    // its parent, which does not exist yet.
    auto object = std::make_unique<ScriptClass>(QStringLiteral("TObject"));
    m_object = object.get();
    m_byName.insert(FoldScriptName(object->Name()), object.get());
    m_classes.push_back(std::move(object));
}

ScriptClassRegistry& ScriptClassRegistry::Instance()
{
    // The registry is never deleted, so its class pointers hold until the process ends.
    // RegisterStandardClasses must use the reference it is given: calling Instance from there
    // would re-enter this initialisation.
    static ScriptClassRegistry* registry = [] {
        auto* r = new ScriptClassRegistry;
        RegisterStandardClasses(*r);
        return r;
    }();
    return *registry;
}

ScriptClass* ScriptClassRegistry::Add(const QString& name, const QString& ancestor)
{
    // One lock spans lookup and insertion, so two threads adding the same name get the same class.
    // It does not cover members added to the class afterwards.
    QMutexLocker lock(&RegistryMutex());
    const QString key = FoldScriptName(name);
    if (ScriptClass* known = m_byName.value(key))
        return known;
    // Looked up directly, as Find would lock the same non-recursive mutex again. An unknown
    // ancestor falls back to TObject, so ancestors have to be added first.
    const ScriptClass* parent = ancestor.isEmpty() ? nullptr : m_byName.value(FoldScriptName(ancestor));
    m_classes.push_back(std::make_unique<ScriptClass>(name, parent ? parent : m_object));
    m_byName.insert(key, m_classes.back().get());
    return m_classes.back().get();
}

const ScriptClass* ScriptClassRegistry::Find(const QString& name) const
{
    QMutexLocker lock(&RegistryMutex());
    // Gives nullptr for an unknown name.
    return m_byName.value(FoldScriptName(name));
}

} // namespace zd
