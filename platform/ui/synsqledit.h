#pragma once

#include <QPlainTextEdit>
#include <QSet>
#include <QString>

class QSyntaxHighlighter;

namespace zd {

// The SQL text editor: line numbers in a gutter at the left, SQL keywords, texts, numbers
// and comments highlighted, and the table names it is given marked as tables (matched
// without regard to ASCII case, as SQL names are).
class TSynSQLEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSynSQLEdit(QWidget* parent = nullptr);

    void ClearTableNames();
    void AddTableName(const QString& name);
    bool IsTableName(const QString& word) const { return m_tableNames.contains(word.toUpper()); }

    // Selects length characters from position start (from 0), as an error marker does.
    void SelectRange(int start, int length);

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateMargins();

    QWidget* m_lineNumbers;
    QSyntaxHighlighter* m_highlighter;
    QSet<QString> m_tableNames;
};

}  // namespace zd
