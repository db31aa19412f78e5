#include "platform/script/scriptseparators.h"

namespace zd {

namespace {
// The program's own separators never change; the switch is the only state.
const QChar kProgramDecimal = QLatin1Char(',');
const QChar kProgramThousand = QLatin1Char('.');

thread_local bool g_switched = false;

bool IsDigit(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i).isDigit();
}
} // namespace

void ScriptSeparators::Save()
{
    g_switched = true;
}

void ScriptSeparators::Update()
{
    g_switched = false;
}

bool ScriptSeparators::Switched()
{
    return g_switched;
}

QChar ScriptSeparators::DecimalSeparator()
{
    return g_switched ? QLatin1Char('.') : kProgramDecimal;
}

QChar ScriptSeparators::ThousandSeparator()
{
    return g_switched ? QChar() : kProgramThousand;
}

QString ScriptSeparators::FromDisplay(const QString& text)
{
    if (!g_switched)
        return text;
    // Only separators that stand inside a number are separators; "Tutarı: 1.234,50" keeps its colon.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool inNumber = IsDigit(text, i + 1) && (IsDigit(text, i - 1) || c == kProgramDecimal);
        if (c == kProgramThousand && inNumber)
            continue;
        out.append(c == kProgramDecimal && inNumber ? QLatin1Char('.') : c);
    }
    return out;
}

} // namespace zd
