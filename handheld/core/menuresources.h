#pragma once

#include <QList>
#include <QString>

namespace zd {

// The menu resources of the main menu.
constexpr int kMenuRaporlar = 2135;
constexpr int kMenuSatis = 2136;
constexpr int kMenuSiparis = 2137;
constexpr int kMenuTahsilat = 2138;

// Commands the program names in code.
constexpr int kCmdBilgileriGonder = 2149;
constexpr int kCmdBilgileriOku = 2150;
constexpr int kCmdDovizKurlari = 2152;
constexpr int kCmdHarcama = 2147; // the "Harcama" button
constexpr int kCmdZiyaret = 2140; // the "Ziyaret" button

// An item (command > 0) or a submenu (command 0, with items).
struct CMenuItem {
    int command = 0;
    QString text;
    QList<CMenuItem> items;
};

// The one top popup of a menu resource; an empty popup for an unknown id.
CMenuItem MenuResource(int id);
bool HasMenuResource(int id);

} // namespace zd
