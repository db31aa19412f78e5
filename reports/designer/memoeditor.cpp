/*
 * Checks the bracketed expressions in a memo's text and lets the user edit that text with the
 * faults marked as they type. CheckMemoText is a free function that turns a text into a list of
 * issues with positions; the dialog's Check runs it on the editor's current text and shows the
 * result twice, as underlined ranges and as message lines. The dialog never writes to the report:
 * the caller reads Text() after the dialog has been accepted.
 */
#include "reports/designer/memoeditor.h"

#include "platform/report/memotext.h"
#include "platform/report/report.h"
#include "reports/designer/datatree.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace zd {

QList<TextIssue> CheckMemoText(const QString& text)
{
    QList<TextIssue> issues;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('['))
            continue;
        const int close = MatchingBracket(text, i);
        if (close < 0) {
            // An open bracket without a partner claims the rest of the text, and the scan ends
            // there. In "[a] [b" the second bracket is at 4 of 6 characters, so the issue has
            // position 4 and length 2.
            issues << TextIssue{i, static_cast<int>(text.size()) - i, QStringLiteral("Köşeli parantez kapanmıyor")};
            break;
        }
        try {
            ScriptExpression::Parse(text.mid(i + 1, close - i - 1));
        } catch (const ScriptError& error) {
            issues << TextIssue{i, close - i + 1, error.Message()};
        }
        // Continues after the closing bracket, so brackets nested inside an expression are left to
        // the parser and not reported a second time.
        i = close;
    }
    return issues;
}

TMemoEditor::TMemoEditor(const TReport& report, const QString& text, QWidget* parent)
    : QDialog(parent), m_editor(new QPlainTextEdit(this)), m_fields(new DataTree(this)), m_messages(new QLabel(this))
{
    setObjectName(QStringLiteral("TMemoEditor"));
    setWindowTitle(QStringLiteral("Metin Düzenle"));
    m_editor->setObjectName(QStringLiteral("memoText"));
    m_fields->setObjectName(QStringLiteral("memoFields"));
    m_messages->setObjectName(QStringLiteral("memoMessages"));
    m_messages->setWordWrap(true);
    m_messages->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_fields->Fill(report);
    m_editor->setPlainText(text);
    auto* split = new QSplitter(this);
    split->addWidget(m_editor);
    split->addWidget(m_fields);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(m_messages);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &TMemoEditor::Check);
    connect(m_fields, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (const QString insert = DataTree::InsertText(item); !insert.isEmpty())
            m_editor->insertPlainText(insert);
    });
    resize(640, 360);
    // The text was set before textChanged was connected, so the first check has to be made by
    // hand.
    Check();
}

QString TMemoEditor::Text() const
{
    return m_editor->toPlainText();
}

void TMemoEditor::Check()
{
    const QList<TextIssue> issues = CheckMemoText(Text());
    QList<QTextEdit::ExtraSelection> marks;
    QStringList lines;
    for (const TextIssue& issue : issues) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(m_editor->document());
        // Positions count characters of the plain text, line breaks included, which is also how
        // the document's cursor counts.
        mark.cursor.setPosition(issue.position);
        mark.cursor.setPosition(issue.position + issue.length, QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(Qt::red);
        mark.format.setBackground(QColor(0xFF, 0xE0, 0xE0));
        marks << mark;
        // Positions start at 0 in the code and at 1 in the message.
        lines << QStringLiteral("%1. karakter: %2").arg(issue.position + 1).arg(issue.message);
    }
    m_editor->setExtraSelections(marks);
    m_messages->setText(lines.join(QLatin1Char('\n')));
}

} // namespace zd
