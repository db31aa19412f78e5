#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

namespace zd {

// What the task dialog's window is laid out from.
struct TaskDialogInput {
    QString inst;
    QString remark;
    QString content;
    QStringList buttons;
    QStringList radios;
    QStringList checkBoxes;
    QString verify;
    QString footer;
    bool hasFooterGlyph = false;
    int buttonWidth = 75;
    int addExtraHeight = 0;
};

// The fonts the dialog measures with; tests give fixed metrics.
enum class TextRole { Body, Header, Remark };
struct TextMeasure {
    std::function<int(const QString&, TextRole)> width;
    int lineHeight = 0;  // of the body font
};

// Every position of the window, in client pixels.
struct TaskDialogLayout {
    int width = 0;
    int height = 0;
    int buttonPanelHeight = 0;  // the button area's separator stands this far from the bottom
    QList<QRect> radios;
    QList<QRect> checkBoxes;
    QRect verify;               // empty without a verification text
    QList<QRect> buttons;       // in caption order
};

// Lines separated by CR LF, CR or LF, as the captions and the content are written.
QStringList SplitLines(const QString& text);

TaskDialogLayout ComputeTaskDialogLayout(const TaskDialogInput& input, const TextMeasure& measure);

// Where the painted texts stand, shared by the layout and the panel's painting.
namespace taskdialog {
constexpr int kContentLeft = 90;
constexpr int kContentTop = 55;
constexpr int kLineSpacing = 2;
constexpr int kFooterBandHeight = 26;  // below the button row, so no button stands on it
}  // namespace taskdialog

}  // namespace zd
