#pragma once

#include "framework/forms/minidialog.h"

namespace zd {

class TQuery;

// "Cari Kart Grupları": named sets of defaults the card editor copies into a card. The grid
// writes every posted row at once; adding, changing and deleting need the account module's
// rights, without them the groups are only shown.
class TcariKartGrupTanimlariFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TcariKartGrupTanimlariFrm(QWidget* parent = nullptr);
    ~TcariKartGrupTanimlariFrm() override;

    // Asks, then deletes the focused group; nothing without the delete right.
    void DeleteGroup();
    int Rights() const { return FRights; }

    TQuery* grupQ;
    TQuery* personelQ;
    TcxGrid* grupGrid;

protected:
    void FormShow() override;

private:
    int FRights = 0;
};

}  // namespace zd
