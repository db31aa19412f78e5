/*
 * Colours SQL as it is typed and keeps a strip of line numbers beside the text. The editor creates
 * two helpers: a gutter widget, which hands its painting back to the editor, and a highlighter on
 * the editor's document, which asks the editor whether a word is a table. The set of table names
 * is thus shared, and a change to it is followed by a rehighlight. The viewport margin and the
 * gutter take the same width, which follows the digits of the line count.
 */
#include "platform/ui/synsqledit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace zd {

namespace {

class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(TSynSQLEdit* editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return {m_editor->LineNumberAreaWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->PaintLineNumbers(event); }

private:
    TSynSQLEdit* m_editor;
};

class SqlHighlighter : public QSyntaxHighlighter {
public:
    SqlHighlighter(TSynSQLEdit* editor) : QSyntaxHighlighter(editor->document()), m_editor(editor)
    {
        m_keyword.setForeground(QColor(0, 0, 160));
        m_keyword.setFontWeight(QFont::Bold);
        m_table.setForeground(QColor(128, 0, 128));
        m_text.setForeground(QColor(160, 0, 0));
        m_number.setForeground(QColor(0, 128, 128));
        m_comment.setForeground(QColor(0, 128, 0));
        m_comment.setFontItalic(true);
    }

protected:
    void highlightBlock(const QString& text) override
    {
        // Built on the first call and then kept. The words are in upper case because a token is
        // upper-cased before it is looked up.
        static const QSet<QString> keywords = [] {
            QSet<QString> set;
            for (const char* word :
                 {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE", "BETWEEN", "JOIN", "INNER", "LEFT",
                  "RIGHT", "FULL", "OUTER", "CROSS", "ON", "GROUP", "BY", "ORDER", "HAVING", "DISTINCT", "AS", "ASC", "DESC",
                  "UNION", "ALL", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "CREATE", "ALTER", "DROP", "TABLE",
                  "VIEW", "INDEX", "CASE", "WHEN", "THEN", "ELSE", "END", "EXISTS", "TOP", "WITH", "EXEC", "DECLARE",
                  "BEGIN", "COMMIT", "ROLLBACK", "TRANSACTION", "COUNT", "SUM", "MIN", "MAX", "AVG", "CONVERT", "CAST"})
                set.insert(QLatin1String(word));
            return set;
        }();
        // The quoted text comes first, so -- inside quotes starts no comment. A doubled quote
        // stays inside: 'O''Brien' is one match. The closing quote is optional, so an unfinished
        // text is coloured to the end of its line. A name takes its dots along, which is why its
        // last part is also tried as a table.
        static const QRegularExpression token(QStringLiteral("'(?:[^']|'')*'?|--.*$|\\b\\d+(?:\\.\\d+)?\\b|[A-Za-z_][\\w.]*"));
        const bool openComment = previousBlockState() == 1;
        int from = 0;
        // State 1 means that the line ends inside a block comment, 0 that it does not. Qt goes on
        // to the next line when a state changes, so typing the closing mark recolours the lines
        // below.
        setCurrentBlockState(0);
        if (openComment) {
            const qsizetype end = text.indexOf(QStringLiteral("*/"));
            setFormat(0, end < 0 ? int(text.size()) : int(end) + 2, m_comment);
            if (end < 0) {
                setCurrentBlockState(1);
                return;
            }
            from = int(end) + 2;
        }
        for (auto it = token.globalMatch(text, from); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString word = match.captured();
            const int start = int(match.capturedStart()), length = int(match.capturedLength());
            if (word.startsWith(u'\''))
                setFormat(start, length, m_text);
            else if (word.startsWith(QStringLiteral("--")))
                setFormat(start, length, m_comment);
            else if (word.front().isDigit())
                setFormat(start, length, m_number);
            else if (keywords.contains(word.toUpper()))
                setFormat(start, length, m_keyword);
            else if (m_editor->IsTableName(word) || m_editor->IsTableName(word.section(u'.', -1)))
                setFormat(start, length, m_table);
        }
        const qsizetype open = text.indexOf(QStringLiteral("/*"), from);
        if (open >= 0) {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), open + 2);
            setFormat(int(open), close < 0 ? int(text.size() - open) : int(close - open + 2), m_comment);
            if (close < 0)
                setCurrentBlockState(1);
        }
    }

private:
    TSynSQLEdit* m_editor;
    QTextCharFormat m_keyword, m_table, m_text, m_number, m_comment;
};

}  // namespace

TSynSQLEdit::TSynSQLEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_lineNumbers(new LineNumberArea(this)), m_highlighter(new SqlHighlighter(this))
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TSynSQLEdit::UpdateMargins);
    // A non-zero dy is a scroll by that many pixels, so the painted numbers are shifted; otherwise
    // only the strip level with the changed rectangle is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy)
            m_lineNumbers->scroll(0, dy);
        else
            m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
    });
    // Sets the first margin without waiting for a block count change, and after the font, whose
    // digits it measures.
    UpdateMargins();
}

void TSynSQLEdit::ClearTableNames()
{
    m_tableNames.clear();
    m_highlighter->rehighlight();
}

void TSynSQLEdit::AddTableName(const QString& name)
{
    m_tableNames.insert(name.toUpper());
    m_highlighter->rehighlight();
}

void TSynSQLEdit::SelectRange(int start, int length)
{
    // Both ends are clamped separately: in a text of 10 characters, start 8 and length 5 select
    // positions 8 to 10.
    QTextCursor cursor(document());
    const int size = int(toPlainText().size());
    cursor.setPosition(std::clamp(start, 0, size));
    cursor.setPosition(std::clamp(start + length, 0, size), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int TSynSQLEdit::LineNumberAreaWidth() const
{
    int digits = 1;
    for (int lines = std::max(1, blockCount()); lines >= 10; lines /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(u'9') * std::max(2, digits);
}

void TSynSQLEdit::PaintLineNumbers(QPaintEvent* event)
{
    QPainter painter(m_lineNumbers);
    painter.fillRect(event->rect(), palette().window());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    // Starts at the first block on screen and stops below the painted rectangle, so a long script
    // costs no more than a short one.
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible())
            painter.drawText(0, top, m_lineNumbers->width() - 4, height, Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(block.blockNumber() + 1));
        top += height;
        block = block.next();
    }
}

void TSynSQLEdit::resizeEvent(QResizeEvent* event)
{
    // The gutter is in no layout, so its height must be set again after each resize.
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_lineNumbers->setGeometry(area.left(), area.top(), LineNumberAreaWidth(), area.height());
}

void TSynSQLEdit::UpdateMargins()
{
    setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
    m_lineNumbers->setGeometry(contentsRect().left(), contentsRect().top(), LineNumberAreaWidth(), contentsRect().height());
}

}  // namespace zd
