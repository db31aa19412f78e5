/*
 * Wraps a print body: Begin opens the port and sends the start text, End sends the end text and
 * closes. Without a printer both leave the port alone. The port is held by reference and must
 * outlive the frame.
 */
#include "handheld/core/printframe.h"

#include "handheld/core/yaziciport.h"

namespace zd {

CPrintFrame::CPrintFrame(CYaziciPort& port, CPrintFrameOptions options)
    : m_port(port)
    , m_options(std::move(options))
{
}

QString CPrintFrame::SentText(const QString& text, bool trim)
{
    const QString kept = trim ? text.trimmed() : text;
    // A leading '*' keeps a text from being sent; with trim off, blanks before it make it ordinary
    // text.
    if (kept.isEmpty() || kept.startsWith(QLatin1Char('*')))
        return QString();
    return trim ? kept + QStringLiteral("\r\n") : kept;
}

bool CPrintFrame::Begin()
{
    if (!m_options.printer)
        return true;
    const QString port = m_options.portField.isEmpty() ? QStringLiteral("COM4") : m_options.portField;
    const bool opened = m_port.Open(port);
    if (m_options.selectTurkishTable)
        m_port.SelectTurkishTable();
    Send(m_options.startText);
    return opened;
}

void CPrintFrame::End()
{
    if (!m_options.printer)
        return;
    Send(m_options.endText);
    m_port.Close();
}

void CPrintFrame::Send(const QString& text)
{
    const QString sent = SentText(text, m_options.trimTexts);
    if (!sent.isEmpty())
        m_port.Write(sent);
}

} // namespace zd
