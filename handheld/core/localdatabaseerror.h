#pragma once

#include <QString>
#include <exception>
#include <string>

namespace zd {

// The error of every failing operation on the data file. Its text is "<code name>[<code>]: <message>",
// the code being the SQLite result code or kLayerErrorCode for the layer's own errors.
class CLocalDatabaseError : public std::exception {
public:
    static constexpr int kLayerErrorCode = 1000;

    CLocalDatabaseError(int code, const QString& message);

    int Code() const { return m_code; }
    const QString& Message() const { return m_message; }
    const QString& Text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

    static QString CodeName(int code);

    // Shows the text at once in a message box with an OK button, then throws it, so
    // the user always learns of the failure whoever catches it.
    [[noreturn]] static void Raise(int code, const QString& message);

private:
    int m_code;
    QString m_message;
    QString m_text;
    std::string m_utf8;
};

} // namespace zd
