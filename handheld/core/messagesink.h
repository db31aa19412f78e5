#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace zd {

enum class CMessageButtons { Ok, OkCancel, YesNo };
enum class CMessageAnswer { Ok, Cancel, Yes, No };

// Every message box and every modal dialog of the handheld goes through the sink in use,
// so tests answer them without a modal loop.
class CMessageSink {
public:
    virtual ~CMessageSink() = default;
    virtual CMessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                       CMessageButtons buttons) = 0;
    // Runs the dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog& dialog) = 0;
};

// Message boxes and QDialog::exec.
class CWidgetMessageSink : public CMessageSink {
public:
    CMessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                               CMessageButtons buttons) override;
    int RunModal(QDialog& dialog) override;
};

// The sink in use; nullptr returns to the widget sink. The caller keeps ownership.
void SetMessageSink(CMessageSink* sink);
CMessageSink& CurrentMessageSink();

// The program's own caption of message boxes.
QString HandheldCaption();

CMessageAnswer HandheldMessage(const QString& text, CMessageButtons buttons = CMessageButtons::Ok,
                               const QString& caption = HandheldCaption(), QWidget* parent = nullptr);
int RunHandheldDialog(QDialog& dialog);

} // namespace zd
