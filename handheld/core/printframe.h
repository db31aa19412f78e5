#pragma once

#include <QString>

namespace zd {

class CYaziciPort;

// What every print does around its own body: opening the printer with the start text before,
// and the end text and closing after. The caller says whether there is a printer to print on.
struct CPrintFrameOptions {
    bool printer = true;            // the caller's printer test
    QString portField;              // the port as its field holds it; "COM4" when empty
    bool selectTurkishTable = false;
    bool trimTexts = false;         // blanks around a text removed and CR LF appended
    QString startText;
    QString endText;
};

class CPrintFrame {
public:
    CPrintFrame(CYaziciPort& port, CPrintFrameOptions options);

    // Opens the port and sends the table sequence and the start text; Open's result (true
    // without a printer, where nothing is opened).
    bool Begin();
    // Sends the end text and closes the port.
    void End();

    // A frame text as it is sent: empty when it is empty or begins with "*" (after trimming).
    static QString SentText(const QString& text, bool trim);

private:
    void Send(const QString& text);

    CYaziciPort& m_port;
    CPrintFrameOptions m_options;
};

} // namespace zd
