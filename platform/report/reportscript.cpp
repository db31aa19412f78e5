#include "platform/report/reportscript.h"

#include "platform/report/report.h"

namespace zd {

namespace {

class BandObject : public ScriptObject {
public:
    BandObject(const ScriptClass* cls, ReportBand* band, QHash<const ReportBand*, bool>* visible)
        : ScriptObject(cls), band(band), visible(visible) {}
    ReportBand* band;
    QHash<const ReportBand*, bool>* visible;
};

BandObject& Band(ScriptObject& o)
{
    return static_cast<BandObject&>(o);
}

} // namespace

ReportScript::ReportScript(TReport& report, ScriptHost& host)
{
    m_script.SetHost(&host);
    ScriptClass* cls = m_script.AddClass(QStringLiteral("TfrxBand"));
    cls->AddProperty(QStringLiteral("Name"), QStringLiteral("String"),
                     [](ScriptObject& o, const ScriptArgList&) { return ScriptValue(Band(o).band->name); });
    cls->AddProperty(
        QStringLiteral("Visible"), QStringLiteral("Boolean"),
        [](ScriptObject& o, const ScriptArgList&) { return ScriptValue(Band(o).visible->value(Band(o).band)); },
        [](ScriptObject& o, const ScriptArgList&, const ScriptValue& v) { Band(o).visible->insert(Band(o).band, v.ToBool()); });
    for (const auto& page : report.Pages()) {
        for (const auto& band : page->bands) {
            m_visible.insert(band.get(), band->visible);
            m_script.AddObject(band->name, std::make_shared<BandObject>(cls, band.get(), &m_visible));
        }
    }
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
    m_script.ForEachHostNode(bindHostNode);
    if (!m_script.Execute())
        Fail();
}

bool ReportScript::BeforePrint(ReportBand* band)
{
    if (!band->onBeforePrint.isEmpty()) {
        ScriptArgList sender{m_script.GetVariable(band->name)};
        if (m_script.Call(band->onBeforePrint, sender) == ScriptCallResult::Failed)
            Fail();
    }
    return m_visible.value(band, band->visible);
}

} // namespace zd
