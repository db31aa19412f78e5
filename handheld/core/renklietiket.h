#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <optional>

namespace zd {

// The notification a painted label sends its parent when it is pressed.
constexpr int LKN_LABELCLICK = 0x8200;

// One band of a label's horizontal gradient.
struct CGradientBand {
    int left = 0;
    int right = 0; // past the band
    QColor color;
};

// A static text that paints itself: its own colours or a horizontal gradient, its own font
// (also rotated), a raised or sunken second copy of the text, blinking, and a click
// notification to its parent.
class CRenkliEtiket : public QLabel {
    Q_OBJECT
public:
    enum { LinkNone = 0, LinkUrl = 1, LinkMail = 2 };
    enum { FlashNone = 0, FlashTextMode = 1, FlashBackgroundMode = 2 };

    explicit CRenkliEtiket(QWidget* parent = nullptr);

    // Mode 0: a solid background of the colour; else a horizontal gradient to the second colour.
    virtual CRenkliEtiket& SetBkColor(const QColor& color, const QColor& second = QColor(), int mode = 0);
    virtual CRenkliEtiket& SetTextColor(const QColor& color);
    virtual CRenkliEtiket& SetText(const QString& text);
    virtual CRenkliEtiket& SetFontBold(bool on);
    virtual CRenkliEtiket& SetFontName(const QString& name);
    virtual CRenkliEtiket& SetFontUnderline(bool on);
    virtual CRenkliEtiket& SetFontItalic(bool on);
    virtual CRenkliEtiket& SetFontSize(int points);
    virtual CRenkliEtiket& SetSunken(bool on);
    virtual CRenkliEtiket& SetBorder(bool on);
    virtual CRenkliEtiket& SetTransparent(bool on);
    virtual CRenkliEtiket& FlashText(bool on);
    virtual CRenkliEtiket& FlashBackground(bool on);
    // Link mode and whether the label answers the pointer at all (its notify style).
    virtual CRenkliEtiket& SetLink(bool on, bool notify);
    virtual CRenkliEtiket& SetLinkCursor(const QCursor& cursor);
    // A second copy of the text one pixel right and down (direction nonzero) or left and up.
    virtual CRenkliEtiket& SetFont3D(bool on, int direction = 1);
    virtual CRenkliEtiket& SetRotationAngle(int degrees, bool on);
    virtual CRenkliEtiket& SetText3DHiliteColor(const QColor& color);
    virtual CRenkliEtiket& SetFont(const QFont& font);
    virtual CRenkliEtiket& SetMailLink(bool on, bool notify);
    virtual CRenkliEtiket& SetLinkText(const QString& text);

    QColor TextColor() const { return m_textColor; }
    QString LinkText() const { return m_linkText; }
    int LinkMode() const { return m_linkMode; }
    int FlashMode() const { return m_flashMode; }
    bool IsBlinking() const { return m_blinkTimer.isActive(); }
    // False while blinking text is in its hidden phase.
    bool IsTextShown() const { return m_flashMode != FlashTextMode || m_blinkPhase; }

    // The bands of a gradient over a width: one per pixel up to 100, the last reaching the right edge.
    static QList<CGradientBand> GradientBands(int width, const QColor& from, const QColor& to);

signals:
    // LKN_LABELCLICK with the label's id (its object name as a number).
    void notify(int code, int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Redraw();
    void SetFlash(int mode, bool on);
    void SetNotify(bool notify);
    void PaintContent(QPainter& painter);
    QColor BackgroundColor() const;

    QColor m_textColor;
    std::optional<QColor> m_background; // the caller's solid background
    int m_fillMode = 0;
    QColor m_gradientFrom;
    QColor m_gradientTo;
    bool m_transparent = false;
    bool m_font3D = false;
    int m_direction3D = 1;
    QColor m_color3D = QColor(0xFF, 0xFF, 0xFF);
    int m_rotation = 0; // degrees, 0: not rotated
    int m_flashMode = FlashNone;
    bool m_blinkPhase = true;
    QBasicTimer m_blinkTimer;
    int m_linkMode = LinkNone;
    QString m_linkText;
};

} // namespace zd
