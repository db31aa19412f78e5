/*
 * Edits the report's script in a plain text box and compiles it on demand. The editor holds a
 * working copy: Commit carries it into the document as an edit and Reload copies the report's
 * script back. Compile commits first, so the report holds the same text that the compiler reads.
 */
#include "reports/designer/scriptpage.h"

#include "platform/script/script.h"
#include "reports/designer/designdocument.h"
#include "reports/designer/designedits.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace zd {

ScriptPage::ScriptPage(DesignDocument& doc, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_editor(new QPlainTextEdit(this)), m_message(new QLabel(this))
{
    m_editor->setObjectName(QStringLiteral("scriptText"));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_message->setObjectName(QStringLiteral("scriptMessage"));
    m_message->setWordWrap(true);
    auto* compile = new QPushButton(QStringLiteral("Derle"), this);
    compile->setObjectName(QStringLiteral("compileButton"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editor, 1);
    layout->addWidget(m_message);
    layout->addWidget(compile, 0, Qt::AlignLeft);
    connect(compile, &QPushButton::clicked, this, [this] { Compile(); });
    Reload();
}

void ScriptPage::Commit()
{
    const QString text = m_editor->toPlainText();
    const QString before = m_doc.Report().script;
    if (text == before)
        return;
    TReport* report = &m_doc.Report();
    // The setter keeps the report's address and copies no text itself, so it can put back the old
    // text as well as the new.
    edits::SetValue(m_doc, QStringLiteral("Kod"), [report](const QVariant& v) { report->script = v.toString(); }, before, text);
}

void ScriptPage::Reload()
{
    // Setting a text resets the cursor and the editor's own undo history, so an equal text is left
    // alone.
    if (m_editor->toPlainText() != m_doc.Report().script)
        m_editor->setPlainText(m_doc.Report().script);
}

bool ScriptPage::Compile()
{
    Commit();
    Script script;
    ScriptHost host; // the report's names are answered while it prepares
    script.SetHost(&host);
    script.SetText(m_editor->toPlainText());
    if (script.Compile()) {
        m_message->setText(QStringLiteral("Kod derlendi."));
        return true;
    }
    m_message->setText(script.WholeFileErrorText());
    const ScriptErrorInfo& error = script.Error();
    QTextCursor cursor(m_editor->document()->findBlockByNumber(std::max(0, error.line - 1)));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::max(0, error.column - 1));
    m_editor->setTextCursor(cursor);
    m_editor->setFocus();
    return false;
}

} // namespace zd
