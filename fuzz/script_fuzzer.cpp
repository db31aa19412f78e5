// Scripts: report layouts' scripts, templates and script forms, as a user writes them.
// Every text is compiled; one that cannot run long (no loop, jump or routine of its own)
// and touches no file is run as well.
#include "fuzz/fuzzapp.h"
#include "platform/script/script.h"
#include "platform/script/scriptuser.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool RunsBriefly(const QString& text)
{
    static const QSet<QString> unbounded = {
        QStringLiteral("while"),     QStringLiteral("repeat"),     QStringLiteral("for"),
        QStringLiteral("goto"),      QStringLiteral("procedure"),  QStringLiteral("function"),
        QStringLiteral("savetofile"), QStringLiteral("loadfromfile"),
    };
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        if (unbounded.contains(it.next().captured().toLower()))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnsureFuzzApplication();
    // Nobody answers: messages vanish and every window is closed at once.
    zd::SetScriptUserHooks({[](const QString&) {}, [](const QString&) {}, [](QDialog&) { return 0; }});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = FuzzText(data, size);
    zd::Script script;
    script.SetText(text);
    if (script.Compile() && RunsBriefly(text))
        script.Execute();
    return 0;
}
