#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace zd {

class DesignDocument;

// The layout's script: edited here, compiled with the script runtime; an error shows
// the runtime's whole-file text and puts the cursor where it is.
class ScriptPage : public QWidget {
    Q_OBJECT
public:
    explicit ScriptPage(DesignDocument& doc, QWidget* parent = nullptr);

    // The text into the layout as one edit when it changed.
    void Commit();
    // The layout's text into the editor (after an undo, a new layout).
    void Reload();
    bool Compile();
    QPlainTextEdit* Editor() const { return m_editor; }
    QLabel* Message() const { return m_message; }

private:
    DesignDocument& m_doc;
    QPlainTextEdit* m_editor;
    QLabel* m_message;
};

} // namespace zd
