#pragma once

#include "platform/report/preparedreport.h"
#include "platform/script/scriptexpression.h"

#include <QStringList>
#include <functional>

namespace zd {

// The text of a memo compiled once: literal pieces (styled by <b>, <i>, <u> when markup
// is on) and [expression] fields, parsed once and filled in at every print.
class CompiledText {
public:
    struct Segment {
        QString literal;
        int expression = -1;
        quint8 style = 0;
    };

    // A field that does not parse stays as literal text; a note says so.
    static CompiledText Compile(const QString& text, bool markup, QStringList* notes, const QString& owner);

    bool IsConstant() const { return m_expressions.empty(); }
    std::vector<ScriptExpression>& Expressions() { return m_expressions; }
    // `value` turns the value of expression i into its printed text.
    void Expand(const std::function<QString(int)>& value, QString& text, std::vector<TextRun>& runs) const;

private:
    std::vector<Segment> m_segments;
    std::vector<ScriptExpression> m_expressions;
};

// The end of the [ ... ] field starting at `open`, skipping quoted texts and nested
// brackets; -1 when it is not closed.
int MatchingBracket(const QString& text, int open);

} // namespace zd
