#pragma once

#include "platform/script/script.h"

#include <QHash>

namespace zd {

class TReport;
class ReportBand;

// The layout's script while a report prepares: the bands are objects of the script by
// their names, the report's datasets and variables are names of the host (the engine),
// and each band's OnBeforePrint procedure runs before the band prints.
class ReportScript {
public:
    ReportScript(TReport& report, ScriptHost& host);
    // Compiles and runs the main block; raises ScriptError with the text the runners show.
    void Start(const std::function<void(ScriptNode&)>& bindHostNode);
    // Runs the band's handler; whether the band prints.
    bool BeforePrint(ReportBand* band);

private:
    [[noreturn]] void Fail() const;

    Script m_script;
    QHash<const ReportBand*, bool> m_visible;
};

} // namespace zd
