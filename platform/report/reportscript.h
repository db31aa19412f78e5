#pragma once

#include "platform/script/script.h"

#include <unordered_map>

namespace zd {

class TReport;
class ReportBand;
class ReportObject;

// The layout's script while a report prepares: the bands and their objects are objects
// of the script by their names, the report's datasets and variables are names of the
// host (the engine), and the OnBeforePrint procedure of a band or object runs before it
// prints. What the script changes (Visible, a memo's Text) holds for the rest of the run;
// the layout itself is left as designed.
class ReportScript {
public:
    ReportScript(TReport& report, ScriptHost& host);
    // Compiles and runs the main block; raises ScriptError with the text the runners show.
    void Start(const std::function<void(ScriptNode&)>& bindHostNode);
    // Runs the handler; whether the band or object prints.
    bool BeforePrint(const ReportBand* band);
    bool BeforePrint(const ReportObject* object);
    // The text the script gave a memo, printed as it stands; null while it gave none.
    const QString* TextOf(const ReportObject* memo) const;

    // What the script may change of a band or object.
    struct Item {
        QString name;
        bool visible = true;
        bool hasText = false;
        QString text; // memos: the text while the script gave none
    };

private:
    bool Run(const QString& handler, const void* key);
    [[noreturn]] void Fail() const;

    Script m_script;
    std::unordered_map<const void*, Item> m_items; // nodes stay put, the script's objects point into them
};

} // namespace zd
