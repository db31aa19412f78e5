/*
 * Composes a text page in memory and sends it to the printer. SetSize fixes the page's limits and
 * Clear then builds the blank rows that PutText writes into, so a change of size needs a Clear
 * before text is placed. Print reads those rows without changing them, so a page can be printed
 * again or composed further.
 */
#include "handheld/core/yazicisayfa.h"

#include "handheld/core/messagesink.h"
#include "handheld/core/printftext.h"
#include "handheld/core/settings.h"
#include "handheld/core/utilities.h"
#include "handheld/core/yaziciport.h"

#include <algorithm>

namespace zd {

void ShowTextMessage(const QString& text)
{
    HandheldMessage(text);
}

void ShowPrintResult(const CYaziciPort& printer)
{
    HandheldMessage(printer.IsPrintComplete() ? QStringLiteral("Yazdırma Tamamlandı...")
                                              : QStringLiteral("Yazdırma Tamamlanamadı..."));
}

void CYaziciSayfa::SetSize(int lines, int columns)
{
    // A negative size becomes 0, which gives a page without lines.
    m_my = std::clamp(lines, 0, kMaxLines);
    m_mx = std::clamp(columns, 0, kMaxColumns);
}

void CYaziciSayfa::Clear()
{
    for (int i = 0; i < m_my; ++i)
        m_lines[i] = QString(m_mx + 2, QLatin1Char(' '));
}

void CYaziciSayfa::PutText(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    QString placed = text;
    // Just the first "(null)" is taken out; 6 is its length.
    const qsizetype null = placed.indexOf(QStringLiteral("(null)"));
    if (null >= 0)
        placed.remove(null, 6);
    // Layouts switch a field on without a line ("Toplam ()"); above the first line nothing goes.
    if (y < 1)
        return;
    if (x > m_mx || y > m_my) {
        ShowTextMessage(placed + QStringLiteral("\r\nGeçersiz Pozisyon\r\n")
                        + HandheldFormat(QStringLiteral("Hata: Mx: %d My: %d x: %d y: %d %s"), m_mx, m_my, x, y, placed));
        return;
    }
    if (x + placed.size() > m_mx)
        placed.truncate(std::max(0, m_mx - x));
    // Lifted to 1 after the cut: column 1 is index 0, so a smaller x would give replace a negative
    // index.
    x = std::max(x, 1);
    int position = 0;
    for (int line = y; line <= m_my; ++line) {
        const QString piece = GetNextLine(placed, position);
        if (piece.isEmpty())
            break;
        m_lines[line - 1].replace(x - 1, piece.size(), piece);
    }
}

void CYaziciSayfa::Print(CYaziciPort& printer, bool selectTurkishTable)
{
    if (selectTurkishTable)
        printer.SelectTurkishTable();
    for (int i = 0; i < m_my; ++i) {
        QString line = m_lines[i];
        qsizetype end = line.size();
        // Clear pads each row to Mx + 2 characters, so the blanks go here; an empty row still
        // sends its CR LF, which keeps the lines below it in place.
        while (end > 0 && line[end - 1].isSpace())
            --end;
        line.truncate(end);
        printer.Write(line + QStringLiteral("\r\n"));
    }
    if (ProgramSettings().YaziciTipi != 1)
        printer.Flush();
}

} // namespace zd
