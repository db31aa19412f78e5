#include "framework/core/numberwords.h"
#include "framework/core/tools.h"
#include "platform/script/scriptseparators.h"
#include "platform/text/displayformat.h"
#include "reports/scripting/libraryroutines.h"

namespace zd {

namespace {

ScriptValue FillStringRoutine(LibraryCall& c)
{
    return ScriptValue(FillString(c.Text(0), c[1].ToInt32(), c.Text(2), c[3].ToInt32()));
}

ScriptValue ReplaceStringRoutine(LibraryCall& c)
{
    return ScriptValue(ReplaceString(c.Text(0), c.Text(1), c.Text(2)));
}

// A balance with its side: debit (B) when positive, credit (A) otherwise, zero bare.
ScriptValue FormatBakiye(LibraryCall& c)
{
    const double value = c[0].ToFloat();
    const double rounded = RoundDecimals(2, value);
    QString text;
    if (rounded == 0)
        text = FormatFloat(QStringLiteral("0,0"), 0);
    else if (value > 0)
        text = FormatFloat(QStringLiteral(",0.00 (B)"), rounded);
    else
        text = FormatFloat(QStringLiteral(",0.00 (A)"), -rounded);
    return ScriptValue(ScriptSeparators::FromDisplay(text));
}

ScriptValue SayiYaziIle(LibraryCall& c)
{
    return ScriptValue(SayiYaziyla(ScriptValue::RoundToInt(c[0].ToFloat())));
}

ScriptValue TLYaziIle(LibraryCall& c)
{
    return ScriptValue(TutarYaziyla(c[0].ToFloat()));
}

// Prefix and value padded to 12 (EAN-13) or 7 (EAN-8) digits with the GS1 check digit;
// weight 3 falls on the even positions of EAN-13 and the odd ones of EAN-8, from the left.
ScriptValue GenerateBarkod(LibraryCall& c)
{
    const bool ean13 = c[0].ToInt32() != 0;
    const QString prefix = c.Text(1);
    QString value = c.Text(2);
    const int length = ean13 ? 12 : 7;
    if (value.size() < length - prefix.size())
        value = value.rightJustified(length - prefix.size(), QLatin1Char('0'));
    const QString code = prefix + value;
    int sum = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            throw ScriptError(QStringLiteral("'%1' geçerli bir sayı değil").arg(code));
        const bool even = (i + 1) % 2 == 0;
        sum += (ch.unicode() - '0') * (even == ean13 ? 3 : 1);
    }
    return ScriptValue(code + QString::number((10 - sum % 10) % 10));
}

// QuotedStr is the runtime's own: the text in single quotes with inner quotes doubled.
constexpr LibraryRoutine kText[] = {
    {"function FillString(S: String; W: Integer; F: String; T: Integer): String", FillStringRoutine},
    {"function ReplaceString(S, O, N: String): String", ReplaceStringRoutine},
    {"function FormatBakiye(B: Single): String", FormatBakiye},
    {"function SayiYaziIle(B: Currency): String", SayiYaziIle},
    {"function TLYaziIle(B: Currency): String", TLYaziIle},
    {"function GenerateBarkod(Tip: Integer; Baslik, Deger: String): String", GenerateBarkod},
};

}  // namespace

std::span<const LibraryRoutine> TextRoutines()
{
    return kText;
}

}  // namespace zd
