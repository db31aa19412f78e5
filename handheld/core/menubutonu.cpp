/*
 * Paints a push button from its own state and runs the popup menu attached to it. The setters
 * store icons, colours and placement; the enter, leave, focus and change events keep m_hover up to
 * date; paintEvent combines these with the down, checked and menu-open states to choose
 * background, border, icon and caption colour. A click opens the menu and blocks until it closes,
 * then passes the chosen command to the owner. The owner is a plain pointer, so it must outlive
 * its use here.
 */
#include "handheld/core/menubutonu.h"

#include "handheld/core/handheldart.h"
#include "handheld/core/menuresources.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionButton>

namespace zd {

namespace {

constexpr int kIconMargin = 3;
constexpr int kMaxCaption = 256;

// Builds the menu tree recursively: command 0 marks an item that opens a submenu, any other number
// a choice. The number is stored as the action's data, where SetMenu reads it back.
void FillMenu(QMenu& menu, const QList<CMenuItem>& items)
{
    for (const CMenuItem& item : items) {
        if (item.command == 0) {
            QMenu* submenu = menu.addMenu(item.text);
            FillMenu(*submenu, item.items);
        } else {
            QAction* action = menu.addAction(item.text);
            action->setData(item.command);
            action->setObjectName(QString::number(item.command));
        }
    }
}

// Gives an empty pixmap for id 0, which Icon::IsSet reports as not set. A width or height of 0
// keeps the picture's own size. Scaling keeps the proportions, so a 64x32 picture asked for at
// 32x32 becomes 32x16.
QPixmap LoadIcon(int id, int width, int height)
{
    if (id == 0)
        return {};
    const QPixmap pixmap = HandheldPixmap(id);
    if (pixmap.isNull() || (width <= 0 || height <= 0) || pixmap.size() == QSize(width, height))
        return pixmap;
    return pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

CMenuButonu::CMenuButonu(QWidget* parent)
    : QPushButton(parent)
{
    SetDefaultColors(false);
    connect(this, &QPushButton::clicked, this, &CMenuButonu::OnClicked);
}

CMenuButonu::~CMenuButonu() = default;

// A face of (200, 230, 250) gives (230, 255, 255): 30 is added to each channel, and the last two
// stop at the limit.
QColor CMenuButonu::HoverColor(const QColor& face)
{
    const auto lighter = [](int channel) { return std::min(channel + 0x1E, 0xFF); };
    return QColor(lighter(face.red()), lighter(face.green()), lighter(face.blue()));
}

void CMenuButonu::SetIcon(int normalId, int width, int height, int secondId, int secondWidth, int secondHeight,
                          int disabledId, int disabledWidth, int disabledHeight)
{
    m_normal.pixmap = LoadIcon(normalId, width, height);
    m_second.pixmap = LoadIcon(secondId, secondWidth, secondHeight);
    m_disabled.pixmap = LoadIcon(disabledId, disabledWidth, disabledHeight);
    update();
}

void CMenuButonu::SetFlat(bool flat, bool repaint)
{
    m_isFlat = flat;
    if (repaint)
        update();
}

// An unknown placement leaves the current one in force.
int CMenuButonu::SetAlign(int align, bool repaint)
{
    if (align != IconLeft && align != IconAbove && align != IconRight)
        return 4;
    m_align = align;
    if (repaint)
        update();
    return 0;
}

int CMenuButonu::SetColor(int index, const QColor& color, bool repaint)
{
    // The range matches the six entries of m_colors, so a bad index is refused before it can write
    // outside the array.
    if (index < 0 || index > ForeFocus)
        return 3;
    m_colors[index] = color;
    if (repaint)
        update();
    return 0;
}

// Copies the palette's colours as they are now, replacing whatever SetColor had stored.
void CMenuButonu::SetDefaultColors(bool repaint)
{
    const QPalette& pal = palette();
    for (int index : {BackIn, BackOut, BackFocus})
        m_colors[index] = pal.color(QPalette::Button);
    for (int index : {ForeIn, ForeOut, ForeFocus})
        m_colors[index] = pal.color(QPalette::ButtonText);
    if (repaint)
        update();
}

int CMenuButonu::SetMenu(int menuId, CCommandTarget* owner, bool repaint)
{
    // The old menu goes first, and its actions and their connections with it. An unknown id
    // therefore leaves the button without a menu, not with the former one.
    m_menu.reset();
    m_owner = nullptr;
    int result = 0;
    if (menuId != 0) {
        if (HasMenuResource(menuId)) {
            m_menu = std::make_unique<QMenu>();
            m_menu->setObjectName(QString::number(menuId));
            FillMenu(*m_menu, MenuResource(menuId).items);
            // An item of a submenu reaches the menu's exec only through its own signal.
            for (QAction* action : m_menu->findChildren<QAction*>()) {
                // The search also finds the actions that open submenus; they carry no data, read
                // as 0 and are skipped.
                const int command = action->data().toInt();
                if (command > 0)
                    connect(action, &QAction::triggered, this, [this, command] { m_chosen = command; });
            }
            m_owner = owner;
        } else {
            result = 1;
        }
    }
    if (repaint)
        update();
    return result;
}

void CMenuButonu::OnClicked()
{
    if (isCheckable() || !m_menu)
        return;
    // Cleared so that closing the menu without a choice does not send the previous command again.
    m_chosen = 0;
    m_menuOpen = true;
    // Painted at once, so the button already looks pressed when exec starts to block.
    repaint();
    m_menu->exec(mapToGlobal(QPoint(0, height())));
    m_menuOpen = false;
    update();
    // The command is sent only after the menu has closed and the flag is reset, so the owner may
    // open a dialog from OnCommand without the button staying pressed.
    if (m_chosen > 0 && m_owner)
        m_owner->OnCommand(m_chosen);
}

void CMenuButonu::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    // A pointer dragged in with the left button held down does not light the button, unless it was
    // already lit. Buttons that are not flat never enter the hover state.
    if (m_isFlat && isEnabled() && (!(QApplication::mouseButtons() & Qt::LeftButton) || m_hover)) {
        m_hover = true;
        update();
    }
}

void CMenuButonu::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    EndHover();
}

void CMenuButonu::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    EndHover();
}

// A button that is disabled, or whose window loses activation, may get no leave event, so the
// hover state is ended here too.
void CMenuButonu::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        EndHover();
    else if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        EndHover();
    else if (event->type() == QEvent::PaletteChange)
        update();
}

void CMenuButonu::EndHover()
{
    if (!m_hover)
        return;
    m_hover = false;
    update();
}

// A checkable button shows the second icon whenever it is not pressed, even under the pointer;
// another button shows it only while the pointer is away as well.
const QPixmap& CMenuButonu::IconToDraw(bool pressed) const
{
    if (m_second.IsSet() && !pressed && (isCheckable() || !m_hover))
        return m_second.pixmap;
    if (!isEnabled() && m_disabled.IsSet())
        return m_disabled.pixmap;
    return m_normal.pixmap;
}

void CMenuButonu::DrawBackground(QPainter& painter, const QRect& rect, bool pressed)
{
    QColor color = m_colors[BackOut];
    if (m_hover || pressed)
        color = m_colors[BackIn];
    else if (hasFocus())
        color = m_colors[BackFocus];
    painter.fillRect(rect, color);
}

// Light above and dark below makes the button look raised, and swapping them makes it look sunken.
// A flat button at rest gets no border.
void CMenuButonu::DrawBorder(QPainter& painter, const QRect& rect, bool pressed)
{
    const QPalette& pal = palette();
    QColor topLeft;
    QColor bottomRight;
    if (pressed) {
        topLeft = pal.color(QPalette::Shadow).lighter(150);
        bottomRight = pal.color(QPalette::Light);
    } else if (!m_isFlat || m_hover) {
        topLeft = pal.color(QPalette::Light);
        bottomRight = pal.color(QPalette::Shadow).lighter(150);
    } else {
        return;
    }
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void CMenuButonu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool checkMode = isCheckable();
    const bool pressed = isDown() || (checkMode && isChecked()) || m_menuOpen;
    QRect rect = this->rect();

    if (!m_isFlat && (hasFocus() || isDefault())) {
        painter.setPen(Qt::black);
        // Reduced by one because drawRect with a one-pixel pen covers one pixel more than the
        // rectangle's width and height. The rest is then drawn inside this frame.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    DrawBackground(painter, rect, pressed);
    if (!m_isFlat || m_drawBorder)
        DrawBorder(painter, rect, pressed);

    // The space the icon leaves to the caption.
    const QString caption = text().left(kMaxCaption);
    const QPixmap& icon = IconToDraw(pressed);
    // Icon and caption move together by one pixel while pressed; a checkable button stays still,
    // as it may remain checked for long.
    const QPoint shift = pressed && !checkMode ? QPoint(1, 1) : QPoint();
    QRect textRect = rect.adjusted(kIconMargin, kIconMargin, -kIconMargin, -kIconMargin);
    if (!icon.isNull()) {
        const QSize size = icon.deviceIndependentSize().toSize();
        QPoint at;
        switch (m_align) {
        case IconAbove:
            if (caption.isEmpty()) {
                at = QPoint(rect.left() + (rect.width() - size.width()) / 2,
                            rect.top() + (rect.height() - size.height()) / 2);
            } else {
                at = QPoint(rect.left() + (rect.width() - size.width()) / 2, rect.top() + kIconMargin);
                // The caption gets what is left below the icon: with the top at 0 and an icon 32
                // high, the icon starts at 3 and the text at 35.
                textRect.setTop(at.y() + size.height());
            }
            break;
        case IconRight:
            // QRect::right() is the last pixel inside, hence the + 1: in a rectangle 100 wide from
            // 0, a 32-wide icon covers 65 to 96 and leaves 3 pixels free.
            at = QPoint(rect.right() - kIconMargin - size.width() + 1, rect.top() + (rect.height() - size.height()) / 2);
            textRect.setRight(at.x() - 1);
            break;
        default:
            at = QPoint(rect.left() + kIconMargin, rect.top() + (rect.height() - size.height()) / 2);
            textRect.setLeft(at.x() + size.width());
            break;
        }
        painter.drawPixmap(at + shift, icon);
    }

    if (!caption.isEmpty()) {
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        textRect.translate(shift);
        const QPalette& pal = palette();
        if (!isEnabled()) {
            // A light copy one pixel down and right under the dark text gives the engraved look of
            // a disabled caption.
            painter.setPen(pal.color(QPalette::Light));
            painter.drawText(textRect.translated(1, 1), flags, caption);
            painter.setPen(pal.color(QPalette::Dark));
            painter.drawText(textRect, flags, caption);
        } else {
            painter.setPen(m_colors[m_hover || pressed ? ForeIn : ForeOut]);
            painter.drawText(textRect, flags, caption);
        }
    }

    if (hasFocus() && (!m_isFlat || m_flatFocus)) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = this->rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace zd
