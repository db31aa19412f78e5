#pragma once

#include <QString>
#include <array>

namespace zd {

class CYaziciPort;

// A message box with the text and an OK button.
void ShowTextMessage(const QString& text);

// The end of a print: "Yazdırma Tamamlandı..." when every write went through, else
// "Yazdırma Tamamlanamadı...".
void ShowPrintResult(const CYaziciPort& printer);

// A page of text composed in memory by column and line (both from 1), then sent line by line.
class CYaziciSayfa {
public:
    static constexpr int kMaxLines = 128;
    static constexpr int kMaxColumns = 256;

    // Lines above kMaxLines and columns above kMaxColumns are cut to the caps.
    void SetSize(int lines, int columns);
    int My() const { return m_my; }
    int Mx() const { return m_mx; }

    // Every line becomes Mx + 2 blanks.
    void Clear();
    void Reset() { Clear(); }

    // Places the text (its lines on the following lines) at column x of line y, overwriting what
    // stood there and cut at the page's width. A position beyond the page is shown and skipped; a
    // line below 1 is skipped silently.
    void PutText(int x, int y, const QString& text);

    // Sends the first My lines without their trailing blanks, each ending with CR LF.
    void Print(CYaziciPort& printer, bool selectTurkishTable);

    const QString& Line(int y) const { return m_lines[y - 1]; } // y from 1 to My

private:
    int m_my = 66;
    int m_mx = 80;
    std::array<QString, 256> m_lines;
};

} // namespace zd
