#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;

namespace zd {

class TReport;
class DataTree;

// A field of a memo's text that the report could not read: kept as typed, marked.
struct TextIssue {
    int position = 0; // of its "["
    int length = 0;
    QString message;
};
// Each [expression] parsed with the report's evaluator.
QList<TextIssue> CheckMemoText(const QString& text);

// A memo's text in several lines, with the fields, variables and system values to
// insert (double click) and the fields that do not parse marked with their messages.
class TMemoEditor : public QDialog {
    Q_OBJECT
public:
    TMemoEditor(const TReport& report, const QString& text, QWidget* parent = nullptr);
    QString Text() const;
    QPlainTextEdit* Editor() const { return m_editor; }
    DataTree* Fields() const { return m_fields; }
    QLabel* Messages() const { return m_messages; }

private:
    void Check();

    QPlainTextEdit* m_editor;
    DataTree* m_fields;
    QLabel* m_messages;
};

} // namespace zd
