#pragma once

#include "platform/script/scriptvalue.h"

#include <QString>

namespace zd {

// Tokens of the Pascal dialect. Comments are {...}, (*...*) and //...; texts are '...'
// with '' for a quote, joined with #13 / #$0D character codes; "..." is a quoted field
// name of a report dataset (DS."FIELD"); an identifier may end in # (Page#).
struct ScriptToken {
    enum Kind { End, Identifier, Number, Text, QuotedName, Symbol };
    Kind kind = End;
    QString text;   // identifier as written, symbol, text value, quoted name
    QString folded; // identifiers: FoldScriptName(text)
    ScriptValue number;
    int position = 0;

    bool Is(const char* symbol) const { return kind == Symbol && text == QLatin1String(symbol); }
    bool IsWord(const char* upperWord) const { return kind == Identifier && folded == QLatin1String(upperWord); }
};

class ScriptLexer {
public:
    explicit ScriptLexer(const QString& text) : m_text(text) {}
    ScriptToken Next();                 // raises ScriptError
    void Reset(int position) { m_pos = position; }
    int Position() const { return m_pos; }
    // The text between "<" at `start` and the matching ">", quotes respected; the lexer
    // continues after it.
    QString ReadReference(int start);
    const QString& Text() const { return m_text; }

private:
    void SkipBlanks();
    ScriptToken ReadNumber();
    ScriptToken ReadText();
    QChar Peek(int ahead = 0) const;

    const QString& m_text;
    int m_pos = 0;
};

} // namespace zd
