/*
 * Paints and runs a modal message box whose texts and start values lie in a TZDTaskDialog. Execute
 * builds a TZDTaskDialogForm on the stack; the form computes its layout from Input(), hands the
 * texts to a TTaskPanelEx that paints them, and places real buttons, radios and check boxes on top
 * of it. A pressed button ends in Answer, which writes the results back into the same
 * TZDTaskDialog before the window closes. RadioValue and CheckValue are both input and output, so
 * a second Execute starts from the previous answer unless they are set again.
 */
#include "framework/messages/zdcomp.h"

#include "framework/core/appservices.h"
#include "framework/messages/messages.h"
#include "framework/messages/presenter.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace zd {

namespace {

// The object name carries a control's index: the form's constructor writes "ZDRB_2" and Answer
// cuts the prefix off to get 2 back. Both sides must use the same prefixes.
const QString kRadioPrefix = QStringLiteral("ZDRB_");
const QString kCheckPrefix = QStringLiteral("ZDCB_");
const QString kVerifyName = QStringLiteral("VERIFYCHECK");

// Used for measuring only. The panel draws its content with ContentFont, the header's family at
// the same 9 points, so the two agree as long as the header font is Tahoma.
QFont BodyFont()
{
    return QFont(QStringLiteral("Tahoma"), 9);
}

QColor SeparatorColor(const QWidget& widget)
{
    return widget.palette().color(QPalette::Mid);
}

}  // namespace

// The three metrics are captured by value because the returned function is called after these
// locals are gone. Line height is that of the body font alone.
TextMeasure TaskDialogMeasure(const QFont& headerFont, const QFont& remarkFont)
{
    const QFontMetrics body(BodyFont());
    const QFontMetrics header(headerFont);
    const QFontMetrics remark(remarkFont);
    TextMeasure measure;
    measure.lineHeight = body.height();
    measure.width = [body, header, remark](const QString& text, TextRole role) {
        switch (role) {
        case TextRole::Header:
            return header.horizontalAdvance(text);
        case TextRole::Remark:
            return remark.horizontalAdvance(text);
        case TextRole::Body:
            break;
        }
        return body.horizontalAdvance(text);
    };
    return measure;
}

// --- TPanelEx ---------------------------------------------------------------------

TPanelEx::TPanelEx(QWidget* parent)
    : QWidget(parent)
    , FHeaderFont(DefaultHeaderFont())
    , FRemarkFont(DefaultRemarkFont())
    , FHeader(QStringLiteral("Panel Ex"))
    , FRemark(SupportAddress())
{
    // The first geometry is copied here; later sizes come through the event filter, since a child
    // widget gets no event of its own when its parent is resized.
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

bool TPanelEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base result is passed on, so the parent still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// Static, like the remark font, so that TZDTaskDialog::Layout can measure without creating a
// panel.
QFont TPanelEx::DefaultHeaderFont()
{
    QFont font(QStringLiteral("Tahoma"), 12);
    font.setBold(true);
    return font;
}

QFont TPanelEx::DefaultRemarkFont()
{
    return QFont(QStringLiteral("Arial"), 8);
}

// As in the other setters, update() only schedules a repaint, so a run of setter calls does not
// paint once per call.
void TPanelEx::SetGlyph(const QPixmap& glyph)
{
    FBitmap = glyph;
    update();
}

// Moves only the painted area and its separator; the buttons are separate widgets and stay where
// they are.
void TPanelEx::SetButtonPanelHeight(int height)
{
    FButtonPanelHeight = height;
    update();
}

void TPanelEx::SetHeaderFont(const QFont& font)
{
    FHeaderFont = font;
    update();
}

void TPanelEx::SetRemarkFont(const QFont& font)
{
    FRemarkFont = font;
    update();
}

void TPanelEx::SetHeader(const QString& header)
{
    FHeader = header;
    update();
}

void TPanelEx::SetRemark(const QString& remark)
{
    FRemark = remark;
    update();
}

// The button area hangs from the bottom edge, so a new height moves it and the whole panel has to
// be redrawn.
void TPanelEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    update();
}

void TPanelEx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = width();
    const int h = height();
    // With a height of 200 and a button panel of 60 the button area starts at 140.
    const int buttonAreaTop = h - FButtonPanelHeight;
    painter.fillRect(QRect(0, 0, w, buttonAreaTop), palette().color(QPalette::Base));
    painter.fillRect(QRect(0, buttonAreaTop, w, FButtonPanelHeight), palette().color(QPalette::Window));

    if (!FBitmap.isNull())
        painter.drawPixmap(QRect(16, 16, 32, 32), FBitmap);
    // The line starts at the header's left edge and stops 16 pixels short of the right one: a
    // width of 400 gives 318 pixels, from 66 to 384.
    painter.fillRect(QRect(66, 32, w - 16 - 66, 1), SeparatorColor(*this));
    painter.fillRect(QRect(0, buttonAreaTop, w, 1), SeparatorColor(*this));

    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(FHeaderFont);
    painter.drawText(QRect(66, 8, w - 66, QFontMetrics(FHeaderFont).height()), Qt::AlignLeft | Qt::AlignTop, FHeader);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.setFont(FRemarkFont);
    painter.drawText(QRect(76, 35, w - 76, QFontMetrics(FRemarkFont).height()), Qt::AlignLeft | Qt::AlignTop, FRemark);
}

// --- TTaskPanelEx -----------------------------------------------------------------

TTaskPanelEx::TTaskPanelEx(QWidget* parent)
    : TPanelEx(parent)
{
}

void TTaskPanelEx::SetFooterGlyph(const QPixmap& glyph)
{
    FFooterBitmap = glyph;
    update();
}

void TTaskPanelEx::SetFooter(const QString& footer)
{
    FFooter = footer;
    update();
}

void TTaskPanelEx::SetContent(const QString& content)
{
    FContent = content;
    update();
}

void TTaskPanelEx::SetVerify(const QString& verify)
{
    FVerify = verify;
    update();
}

QFont TTaskPanelEx::ContentFont() const
{
    QFont font(HeaderFont().family(), 9);
    font.setBold(false);
    return font;
}

void TTaskPanelEx::paintEvent(QPaintEvent* event)
{
    // The base fills the whole background, so it must paint first or it would cover the content
    // and footer.
    TPanelEx::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int w = width();
    const int h = height();
    painter.setPen(palette().color(QPalette::WindowText));

    if (!FContent.isEmpty()) {
        painter.setFont(ContentFont());
        const int lineHeight = QFontMetrics(ContentFont()).height();
        int top = taskdialog::kContentTop;
        // One drawText per line, without wrapping: a line wider than the panel is cut off, so the
        // width has to come from the layout.
        for (const QString& line : SplitLines(FContent)) {
            painter.drawText(QRect(taskdialog::kContentLeft, top, w - taskdialog::kContentLeft, lineHeight),
                             Qt::AlignLeft | Qt::AlignTop, line);
            top += lineHeight + taskdialog::kLineSpacing;
        }
    }
    const bool hasFooterGlyph = FFooterBitmap.width() > 0;
    if (!FFooter.isEmpty()) {
        const int bandTop = h - taskdialog::kFooterBandHeight;
        painter.fillRect(QRect(0, bandTop, w, taskdialog::kFooterBandHeight + 1),
                         palette().color(QPalette::Window).darker(106));
        painter.fillRect(QRect(0, bandTop, w, 1), SeparatorColor(*this));
        QFont font(RemarkFont().family(), RemarkFont().pointSize());
        painter.setFont(font);
        // The glyph covers 8 to 24, so text beside it starts at 30; without a glyph it moves to 8.
        const int left = hasFooterGlyph ? 30 : 8;
        painter.drawText(QRect(left, h - 16, w - left, QFontMetrics(font).height()), Qt::AlignLeft | Qt::AlignTop,
                         FFooter);
    }
    if (hasFooterGlyph)
        painter.drawPixmap(QRect(8, h - 18, 16, 16), FFooterBitmap);
}

// --- TZDTaskDialogForm ------------------------------------------------------------

TZDTaskDialogForm::TZDTaskDialogForm(TZDTaskDialog& dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_dialog(dialog)
    , m_panel(new TTaskPanelEx(this))
{
    setWindowTitle(dialog.Caption);
    // Taken once, so the caption lists that are measured and the controls created below share the
    // same indices; layout.radios[i] belongs to input.radios[i].
    const TaskDialogInput input = dialog.Input();
    const TaskDialogLayout layout =
        ComputeTaskDialogLayout(input, TaskDialogMeasure(m_panel->HeaderFont(), m_panel->RemarkFont()));
    setFixedSize(layout.width, layout.height);

    m_panel->setObjectName(QStringLiteral("TASKPANELEX"));
    // Set by hand because a hidden window's resize event is held back until it is shown, so the
    // panel's event filter has not run yet.
    m_panel->setGeometry(0, 0, layout.width, layout.height);
    m_panel->SetButtonPanelHeight(layout.buttonPanelHeight);
    m_panel->SetHeader(dialog.Inst);
    m_panel->SetRemark(dialog.Remark);
    m_panel->SetContent(dialog.Content);
    m_panel->SetFooter(dialog.Footer);
    m_panel->SetVerify(dialog.Verify);
    m_panel->SetGlyph(dialog.Glyph);
    m_panel->SetFooterGlyph(dialog.FooterGlyph);

    for (qsizetype i = 0; i < input.radios.size(); ++i) {
        auto* radio = new QRadioButton(input.radios[i], m_panel);
        radio->setObjectName(kRadioPrefix + QString::number(i));
        radio->setGeometry(layout.radios[i]);
        // A RadioValue of -1 matches no index and leaves all radios unselected.
        radio->setChecked(i == dialog.RadioValue);
    }
    for (qsizetype i = 0; i < input.checkBoxes.size(); ++i) {
        auto* check = new QCheckBox(input.checkBoxes[i], m_panel);
        check->setObjectName(kCheckPrefix + QString::number(i));
        check->setGeometry(layout.checkBoxes[i]);
        // Bit i ticks box i: a CheckValue of 5 ticks boxes 0 and 2. The test for 32 comes first
        // because shifting a 32-bit value that far is undefined.
        check->setChecked(i < 32 && (static_cast<unsigned>(dialog.CheckValue) >> i) & 1u);
    }
    if (!input.verify.isEmpty()) {
        auto* verify = new QCheckBox(input.verify, m_panel);
        verify->setObjectName(kVerifyName);
        verify->setGeometry(layout.verify);
    }
    for (qsizetype i = 0; i < input.buttons.size(); ++i) {
        auto* button = new QPushButton(input.buttons[i], m_panel);
        button->setGeometry(layout.buttons[i]);
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, i] { Answer(static_cast<int>(i)); });
        m_buttons.append(button);
    }
    // Enter therefore presses the last button unless the user moves the focus.
    if (!m_buttons.isEmpty())
        m_buttons.last()->setFocus();
}

void TZDTaskDialogForm::showEvent(QShowEvent* event)
{
    // The focus is set again after the base has handled the show, so that the last button has it
    // when the window appears.
    QDialog::showEvent(event);
    if (!m_buttons.isEmpty())
        m_buttons.last()->setFocus();
}

// With three buttons this answers 2 and the window still ends as Accepted. Without buttons Answer
// is not called, and Tag and the other results keep their old values.
void TZDTaskDialogForm::reject()
{
    // Escape, the close button and Alt+F4 refuse, as the rightmost button does.
    if (m_buttons.isEmpty())
        QDialog::reject();
    else
        Answer(static_cast<int>(m_buttons.size() - 1));
}

void TZDTaskDialogForm::Answer(int index)
{
    m_dialog.Tag = index;
    // Results are reset before the controls are read, so a start value does not survive as an
    // answer when nothing is selected.
    m_dialog.VerifyChecked = false;
    m_dialog.RadioValue = -1;
    m_dialog.CheckValue = -1;
    for (const QRadioButton* radio : m_panel->findChildren<QRadioButton*>()) {
        if (radio->isChecked() && radio->objectName().startsWith(kRadioPrefix))
            m_dialog.RadioValue = radio->objectName().mid(kRadioPrefix.size()).toInt();
    }
    for (const QCheckBox* check : m_panel->findChildren<QCheckBox*>()) {
        if (check->objectName().compare(kVerifyName, Qt::CaseInsensitive) == 0) {
            m_dialog.VerifyChecked = check->isChecked();
        } else if (check->isChecked() && check->objectName().startsWith(kCheckPrefix)) {
            const int index = check->objectName().mid(kCheckPrefix.size()).toInt();
            if (index >= 32)
                continue;  // beyond what the mask holds
            const int bit = static_cast<int>(1u << index);
            // The first ticked box must replace -1: all its bits are set, so OR-ing into it would
            // change nothing. Boxes 0 and 2 give 1, then 1 | 4 = 5.
            m_dialog.CheckValue = m_dialog.CheckValue == -1 ? bit : (m_dialog.CheckValue | bit);
        }
    }
    // Each button closes with Accepted; which one it was is told by Tag alone.
    done(QDialog::Accepted);
}

// --- TZDTaskDialog ----------------------------------------------------------------

TZDTaskDialog::TZDTaskDialog(QWidget* owner)
    : Caption(App().applicationTitle)
    , m_owner(owner)
{
}

// Splits the caption texts into lists, so a line's position becomes the index used for Tag,
// RadioValue and the CheckValue bits.
TaskDialogInput TZDTaskDialog::Input() const
{
    TaskDialogInput input;
    input.inst = Inst;
    input.remark = Remark;
    input.content = Content;
    input.buttons = SplitLines(Buttons);
    input.radios = SplitLines(Radios);
    input.checkBoxes = SplitLines(CheckBoxes);
    input.verify = Verify;
    input.footer = Footer;
    input.hasFooterGlyph = FooterGlyph.width() > 0;
    input.buttonWidth = ButtonWidth;
    input.addExtraHeight = AddExtraHeight;
    return input;
}

// Matches the real window because the form leaves its panel on the default fonts; giving that
// panel another font means changing this too.
TaskDialogLayout TZDTaskDialog::Layout() const
{
    return ComputeTaskDialogLayout(Input(), TaskDialogMeasure(TPanelEx::DefaultHeaderFont(),
                                                             TPanelEx::DefaultRemarkFont()));
}

int TZDTaskDialog::Execute()
{
    TZDTaskDialogForm form(*this, m_owner);
    // Clears m_form on return and on an exception alike. Declared after the form, it is destroyed
    // before it, so TaskDialogForm() does not point to a destroyed window.
    struct FormScope {
        TZDTaskDialogForm*& slot;
        ~FormScope() { slot = nullptr; }
    } scope{m_form};
    m_form = &form;
    Presenter().RunDialog(form);
    return Tag;
}

}  // namespace zd
