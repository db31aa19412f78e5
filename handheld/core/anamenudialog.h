#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/menubutonu.h"
#include "handheld/core/settings.h"

#include <QTimer>

class QLabel;

namespace zd {

// "Zandrel Ferunmak", the program's main window: six icon buttons, four of them dropping down
// a menu, the clock and the salesman on a white background with the program's picture.
class CAnaMenuDialog : public CHandheldDialog, public CCommandTarget {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kIdSatis = 2146;
    static constexpr int kIdTahsilat = 10214;
    static constexpr int kIdSiparis = 2144;
    static constexpr int kIdHarcama = 2147;
    static constexpr int kIdZiyaret = 2140;
    static constexpr int kIdRaporlar = 32798;
    static constexpr int kIdSaat = 10077;
    static constexpr int kIdPlasiyer = 2145;
    static constexpr int kIdSabit = 1000;
    static constexpr int kClockMs = 1000;

    explicit CAnaMenuDialog(QWidget* parent = nullptr);

    // Runs the command in the commands' one boundary; the menu stays whatever it does.
    void OnCommand(int command) override;
    // The clock tick: the date and time of zd::Clock and the salesman line.
    void OnTimer();

    CMenuButonu* Button(int id) const { return Control<CMenuButonu>(id); }
    // Where the background picture goes in the client area.
    QPoint PicturePosition() const;

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* AddLine(int id, int x, int y, int width);
    void RemoveMenuItems(const CMenuSettings& settings);
    void RemoveCommand(int command);

    QList<CMenuButonu*> m_buttons;
    QLabel* m_saat;
    QLabel* m_plasiyer;
    QLabel* m_sabit;
    QPixmap m_picture;
    QString m_plasiyerLine;
    QTimer m_timer;
};

} // namespace zd
