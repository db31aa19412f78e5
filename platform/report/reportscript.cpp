/*
 * Lets a layout's script hide bands and objects and replace memo texts while a report prepares.
 * The constructor copies names, visibility and memo texts into m_items and gives the script
 * objects that point at those copies, so what the script sets does not reach the layout. Start
 * must run before BeforePrint, because it compiles the handlers that BeforePrint calls; after a
 * handler, BeforePrint returns the current visibility and TextOf the replaced text.
 */
#include "platform/report/reportscript.h"

#include "platform/report/report.h"

namespace zd {

namespace {

// Ties a script object to its Item by a plain pointer. The Item belongs to m_items, so the object
// must not be used after that map is gone.
class ItemObject : public ScriptObject {
public:
    ItemObject(const ScriptClass* cls, ReportScript::Item* item) : ScriptObject(cls), item(item) {}
    ReportScript::Item* item;
};

ReportScript::Item& ItemOf(ScriptObject& o)
{
    return *static_cast<ItemObject&>(o).item;
}

} // namespace

ReportScript::ReportScript(TReport& report, ScriptHost& host)
{
    m_script.SetHost(&host);
    ScriptClass* component = m_script.AddClass(QStringLiteral("TfrxComponent"));
    component->AddProperty(QStringLiteral("Name"), QStringLiteral("String"),
                           [](ScriptObject& o, const ScriptArgList&) { return ScriptValue(ItemOf(o).name); });
    component->AddProperty(
        QStringLiteral("Visible"), QStringLiteral("Boolean"),
        [](ScriptObject& o, const ScriptArgList&) { return ScriptValue(ItemOf(o).visible); },
        [](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { ItemOf(o).visible = v.ToBool(); });
    const ScriptClass* band = m_script.AddClass(QStringLiteral("TfrxBand"), component->Name());
    const ScriptClass* view = m_script.AddClass(QStringLiteral("TfrxView"), component->Name());
    ScriptClass* memo = m_script.AddClass(QStringLiteral("TfrxMemoView"), view->Name());
    memo->AddProperty(
        QStringLiteral("Text"), QStringLiteral("String"),
        [](ScriptObject& o, const ScriptArgList&) { return ScriptValue(ItemOf(o).text); },
        [](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) {
            ItemOf(o).text = v.ToString();
            ItemOf(o).hasText = true;
        });

    // The Item is stored first because the script object needs its lasting address, which an
    // unordered_map keeps through a rehash. An unnamed item is stored as well, so Run finds it,
    // but the script gets no object for it.
    const auto add = [this](const void* key, const ScriptClass* cls, Item item) {
        Item& stored = m_items.emplace(key, std::move(item)).first->second;
        if (!stored.name.isEmpty())
            m_script.AddObject(stored.name, std::make_shared<ItemObject>(cls, &stored));
    };
    for (const auto& page : report.Pages()) {
        for (const auto& b : page->bands) {
            add(b.get(), band, Item{b->name, b->visible, false, {}});
            for (const auto& o : b->objects) {
                const bool isMemo = o->Kind() == ObjectKind::Memo;
                add(o.get(), isMemo ? memo : view,
                    Item{o->name, o->visible, false, isMemo ? static_cast<const ReportMemo&>(*o).text : QString()});
            }
        }
    }
    if (report.installScriptLibrary)
        report.installScriptLibrary(m_script);
    m_script.SetText(report.script);
}

void ReportScript::Fail() const
{
    throw ScriptError(QStringLiteral("Rapor betiği: ") + m_script.WholeFileErrorText());
}

void ReportScript::Start(const std::function<void(ScriptNode&)>& bindHostNode)
{
    if (!m_script.Compile())
        Fail();
    // Binding needs the compiled nodes and has to be done before Execute, since the main block may
    // already use them.
    m_script.ForEachHostNode(bindHostNode);
    if (!m_script.Execute())
        Fail();
}

// The key must have been in the layout at construction, otherwise at() throws. Without a handler
// the stored visibility still counts: a band hidden by another band's handler returns false here.
bool ReportScript::Run(const QString& handler, const void* key)
{
    const Item& item = m_items.at(key);
    if (!handler.isEmpty()) {
        ScriptArgList sender{m_script.GetVariable(item.name)};
        if (m_script.Call(handler, sender) == ScriptCallResult::Failed)
            Fail();
    }
    return item.visible;
}

bool ReportScript::BeforePrint(const ReportBand* band)
{
    return Run(band->onBeforePrint, band);
}

bool ReportScript::BeforePrint(const ReportObject* object)
{
    return Run(object->onBeforePrint, object);
}

// The flag decides, not the text: a memo the script set to '' yields a pointer to an empty string,
// not null.
const QString* ReportScript::TextOf(const ReportObject* memo) const
{
    const Item& item = m_items.at(memo);
    return item.hasText ? &item.text : nullptr;
}

} // namespace zd
