/*
 * Computes the task dialog's size and control positions from texts and measured widths, without
 * needing a window. The width only grows as each part is measured, while a running top moves down
 * through content lines, radios and check boxes and then determines the height. Buttons are placed
 * last, because they are counted back from the final right edge.
 */
#include "framework/messages/taskdialoglayout.h"

#include <QRegularExpression>
#include <algorithm>

namespace zd {

namespace {

constexpr int kMinimumWidth = 350;
constexpr int kStartWidth = 300;
constexpr int kContentMargin = 150;   // content left plus its right margin
constexpr int kControlsTop = 90;
constexpr int kControlHeight = 20;
constexpr int kControlStep = 25;
constexpr int kButtonHeight = 25;
constexpr int kButtonPadding = 20;
constexpr int kButtonGap = 10;
constexpr int kRightMargin = 20;
constexpr int kLeftMargin = 10;
constexpr int kIndicatorWidth = 24;   // check mark or radio circle and its gap
constexpr int kHeaderLeft = 66;
constexpr int kRemarkLeft = 76;
constexpr int kTextRightMargin = 16;

// With the default buttonWidth of 75, a caption 40 wide gives 60 and is raised to 75, while one 80
// wide gives 100.
int ButtonWidth(const QString& caption, const TaskDialogInput& input, const TextMeasure& measure)
{
    return std::max(measure.width(caption, TextRole::Body) + kButtonPadding, input.buttonWidth);
}

int ControlWidth(const QString& caption, const TaskDialogInput& input, const TextMeasure& measure)
{
    return std::max(measure.width(caption, TextRole::Body) + kIndicatorWidth, input.buttonWidth);
}

}  // namespace

QStringList SplitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    // CR LF comes first in the pattern, or the pair would count as two breaks. Only one closing
    // empty line is dropped below: "a\n\n" keeps "a" and one empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (lines.last().isEmpty())  // a closing line break starts no line
        lines.removeLast();
    return lines;
}

TaskDialogLayout ComputeTaskDialogLayout(const TaskDialogInput& input, const TextMeasure& measure)
{
    TaskDialogLayout layout;
    int width = kStartWidth;
    int top = kControlsTop;
    for (const QString& line : SplitLines(input.content)) {
        width = std::max(width, measure.width(line, TextRole::Body) + kContentMargin);
        top += measure.lineHeight + taskdialog::kLineSpacing;
    }

    // The whole button row with its gaps and margins, so no button is ever cut off.
    int row = kLeftMargin + kRightMargin;
    for (const QString& caption : input.buttons)
        row += ButtonWidth(caption, input, measure);
    // Without buttons the count minus one would be negative and shrink the row. Two buttons of 75
    // need 30 + 150 + 10 = 190.
    if (!input.buttons.isEmpty())
        row += kButtonGap * (input.buttons.size() - 1);
    width = std::max(width, row);
    width = std::max(width, kHeaderLeft + measure.width(input.inst, TextRole::Header) + kTextRightMargin);
    width = std::max(width, kRemarkLeft + measure.width(input.remark, TextRole::Remark) + kTextRightMargin);
    if (!input.verify.isEmpty())
        width = std::max(width, kLeftMargin + ControlWidth(input.verify, input, measure) + kRightMargin);

    const bool hasVerify = !input.verify.isEmpty();
    int panelHeight = (!input.footer.isEmpty() || input.hasFooterGlyph) ? 60 : 40;
    if (hasVerify)
        panelHeight += 25;

    // Both calls advance the same top, so check boxes continue below the radios. Without content,
    // three controls stand at 90, 115 and 140.
    auto placeControls = [&](const QStringList& captions, QList<QRect>& rects) {
        for (const QString& caption : captions) {
            const QRect rect(taskdialog::kContentLeft, top, ControlWidth(caption, input, measure), kControlHeight);
            rects.append(rect);
            // QRect::right() is left + width - 1, hence the added 1.
            width = std::max(width, rect.right() + 1 + kRightMargin);
            top += kControlStep;
        }
    };
    placeControls(input.radios, layout.radios);
    placeControls(input.checkBoxes, layout.checkBoxes);

    // The extra height raises the minimum and is not added to the content. One line of height 16
    // with a footer gives 60 + 108 + 30 = 198, so the minimum of 200 applies.
    int height = std::max(panelHeight + top + 30, input.addExtraHeight + 200);
    if (hasVerify)
        height += 20;
    width = std::max(width, kMinimumWidth);

    // Must be computed before panelHeight loses 10 below. That way the buttons stand 7 under the
    // panel's final top edge with or without a verification box.
    const int buttonTop = height - panelHeight + (hasVerify ? 17 : 7);
    if (hasVerify) {
        panelHeight -= 10;
        // On the button row, at the left.
        layout.verify = QRect(kLeftMargin, buttonTop + 3, ControlWidth(input.verify, input, measure), kControlHeight);
    }

    // From the last caption to the first, the last one 20 from the right edge.
    int right = width - kRightMargin;
    for (qsizetype i = input.buttons.size() - 1; i >= 0; --i) {
        const int w = ButtonWidth(input.buttons[i], input, measure);
        // Prepending restores caption order. At width 350 with two buttons of 75, the last starts
        // at 255 and the first at 170.
        layout.buttons.prepend(QRect(right - w, buttonTop, w, kButtonHeight));
        right -= w + kButtonGap;
    }

    layout.width = width;
    layout.height = height;
    layout.buttonPanelHeight = panelHeight;
    return layout;
}

}  // namespace zd
