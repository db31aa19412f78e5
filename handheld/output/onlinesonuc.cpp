/*
 * Turns the flat text array of an online query into named columns and rows with a cursor. Fill
 * stores the names and cells and puts the cursor on row 0, First and Next move it, and GetField
 * reads from the row it stands on. A refused Fill has already cleared the earlier result.
 */
#include "handheld/output/onlinesonuc.h"

#include "exchange/online/socketlayer.h"

#include <cstring>

namespace zd {

namespace {

QString Cell(const char* text)
{
    // strlen must not see a null, so an absent text goes on with length 0.
    return Utf8ToWide(text, text ? static_cast<int>(std::strlen(text)) + 1 : 0);
}

} // namespace

void COnlineSonuc::Reset()
{
    m_rowCount = 0;
    m_columnCount = 0;
    m_columnNames.clear();
    m_rows.clear();
    m_currentRow = -1;
}

bool COnlineSonuc::Fill(int rows, int columns, const std::vector<const char*>& texts)
{
    Reset();
    // Two columns and three rows need 2 + 3 * 2 = 8 texts; qint64 keeps the product from
    // overflowing int.
    if (rows < 0 || columns < 0 || qint64(columns) + qint64(rows) * columns > qint64(texts.size()))
        return false;
    m_rowCount = rows;
    m_columnCount = columns;
    size_t next = 0;
    for (int c = 0; c < columns; ++c)
        m_columnNames.append(Cell(texts[next++]));
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row.append(Cell(texts[next++]));
        m_rows.append(row);
    }
    if (rows > 0)
        m_currentRow = 0;
    return true;
}

bool COnlineSonuc::First()
{
    if (m_rowCount <= 0)
        return false;
    m_currentRow = 0;
    return true;
}

bool COnlineSonuc::Next()
{
    if (m_currentRow < 0 || m_currentRow + 1 >= m_rowCount)
        return false;
    ++m_currentRow;
    return true;
}

QString COnlineSonuc::GetField(int column) const
{
    if (column < 0 || column >= m_columnCount || m_currentRow < 0 || m_currentRow >= m_rows.size())
        return QString();
    return m_rows[m_currentRow][column];
}

} // namespace zd
