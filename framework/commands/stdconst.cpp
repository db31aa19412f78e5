/*
 * Reads discounts typed by the user and builds single SQL filter conditions, and defines the error
 * raised for text that is not a number. The column name and the value are guarded in different
 * ways: the name must match a plain pattern, while the value passes through a quoting function.
 */
#include "framework/commands/stdconst.h"

#include "framework/core/logfile.h"
#include "platform/text/numbertext.h"
#include "platform/text/sqltext.h"

#include <QRegularExpression>

namespace zd {

// The base class gets the text as UTF-8 for what(); FMessage keeps the QString.
EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toStdString())
    , FMessage(message)
{
}

bool TryReadIskonto(const QString& text, double* value)
{
    // Typed with the Turkish comma or copied with a point: both mean the same discount.
    return TryStrToFloat(text, value, QLatin1Char('.')) || TryStrToFloat(text, value, QLatin1Char(','));
}

double CalcIskontoChain(const QString& chain)
{
    // Each percent applies to what the earlier ones left: "10+5" takes 100 to 90, then to 85.5,
    // and returns 14.5, not 15.
    double remainder = 100;
    for (const QString& part : chain.split(QLatin1Char('+'))) {
        double percent = 0;
        if (TryReadIskonto(part, &percent))
            remainder -= percent * remainder / 100;
    }
    return 100 - remainder;
}

QString MakeFilterCondition(int operatorIndex, const QString& column, const QString& value)
{
    if (operatorIndex < 0 || operatorIndex > 9)
        return QString();
    // The column name is pasted into SQL text, so only a plain name may pass.
    static const QRegularExpression plainName(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?")));
    if (!plainName.match(column).hasMatch()) {
        ProgramLog().Add(QStringLiteral("Hata: "),
                         QStringLiteral("Filtre koşulu kurulmadı, alan adı geçersiz: ") + column);
        return QString();
    }
    const auto like = [&](LikeMatch match) {
        return column + QStringLiteral(" LIKE ") + QuotedLikePattern(value, match, column);
    };
    const auto compared = [&](const char* op) {
        return column + QLatin1String(op) + QuotedStr(value, column);
    };
    switch (operatorIndex) {
    case 0: return like(LikeMatch::StartsWith);
    case 1: return like(LikeMatch::EndsWith);
    case 2: return like(LikeMatch::Contains);
    case 3: return QStringLiteral(" NOT ") + like(LikeMatch::Contains);
    case 4: return compared(" = ");
    case 5: return compared(" <> ");
    case 6: return column + QStringLiteral(" IS NULL");
    case 7: return column + QStringLiteral(" IS NOT NULL");
    case 8: return compared(" > ");
    // Operator 9; the range check at the top keeps other numbers from getting here.
    default: return compared(" < ");
    }
}

}  // namespace zd
