#pragma once

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <memory>

class QMenu;

namespace zd {

// Receives the command chosen from a menu button's popup.
class CCommandTarget {
public:
    virtual ~CCommandTarget() = default;
    virtual void OnCommand(int command) = 0;
};

// The large icon button of the main menu: paints its icon above, left or right of its caption,
// flat until the pointer is over it, in colours of its own per state, and can drop down a
// popup menu under itself.
class CMenuButonu : public QPushButton {
    Q_OBJECT
public:
    // Colour indexes of SetColor.
    enum { BackIn = 0, ForeIn, BackOut, ForeOut, BackFocus, ForeFocus };
    // Icon placements of SetAlign.
    enum { IconLeft = 0, IconAbove = 1, IconRight = 2 };

    explicit CMenuButonu(QWidget* parent = nullptr);
    ~CMenuButonu() override;

    // Icons by resource id (0: none), drawn at the given sizes; the second icon is shown
    // while the button is neither pressed nor under the pointer.
    void SetIcon(int normalId, int width, int height, int secondId = 0, int secondWidth = 0, int secondHeight = 0,
                 int disabledId = 0, int disabledWidth = 0, int disabledHeight = 0);
    void SetFlat(bool flat, bool repaint = true);
    int SetAlign(int align, bool repaint = true); // 4 for an unknown placement, else 0
    int SetColor(int index, const QColor& color, bool repaint = true); // 3 for an index above 5, else 0
    void SetDefaultColors(bool repaint = true);
    // The first popup of the menu resource, shown under the button when it is clicked; the
    // chosen command goes to the owner. 1 when there is no such menu (id 0 removes it), else 0.
    int SetMenu(int menuId, CCommandTarget* owner, bool repaint = true);

    QMenu* Menu() const { return m_menu.get(); }
    bool IsHovering() const { return m_hover; }
    bool IsMenuOpen() const { return m_menuOpen; }
    QColor Color(int index) const { return m_colors[index]; }

    // The face colour while hovered or pressed: each channel 0x1E lighter, at most 0xFF.
    static QColor HoverColor(const QColor& face);

protected:
    virtual void DrawBorder(QPainter& painter, const QRect& rect, bool pressed);
    virtual void DrawBackground(QPainter& painter, const QRect& rect, bool pressed);

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnClicked();
    void EndHover();
    const QPixmap& IconToDraw(bool pressed) const;

    struct Icon {
        QPixmap pixmap;
        bool IsSet() const { return !pixmap.isNull(); }
    };
    Icon m_normal;
    Icon m_second;
    Icon m_disabled;
    std::array<QColor, 6> m_colors;
    std::unique_ptr<QMenu> m_menu;
    CCommandTarget* m_owner = nullptr;
    int m_chosen = 0; // the command chosen while the menu was open
    bool m_isFlat = true;
    bool m_drawBorder = true;
    bool m_flatFocus = false;
    int m_align = IconLeft;
    bool m_hover = false;
    bool m_menuOpen = false;
};

} // namespace zd
