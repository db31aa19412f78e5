#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace zd {

// The rows of an online query as texts; a cell that came absent holds the empty text.
class COnlineSonuc {
public:
    virtual ~COnlineSonuc() = default;

    // Back to no columns, no rows and no current row.
    void Reset();
    // `texts` holds the column names, then the cells row by row; false when it holds fewer
    // than the counts need (the result is then empty).
    bool Fill(int rows, int columns, const std::vector<const char*>& texts);

    bool First();
    // False on the last row, which stays current.
    bool Next();
    // The current row's cell; a null text for a column out of range or without a current row.
    QString GetField(int column) const;

    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return m_columnCount; }
    const QStringList& ColumnNames() const { return m_columnNames; }
    int CurrentRow() const { return m_currentRow; }

private:
    int m_rowCount = 0;
    int m_columnCount = 0;
    QStringList m_columnNames;
    QList<QStringList> m_rows;
    int m_currentRow = -1;
};

} // namespace zd
