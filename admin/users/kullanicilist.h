#pragma once

#include "framework/lists/baselistform.h"

namespace zd {

class TcxEditorRow;

// "Kullanıcılar": the users of the office program inside the administration window, the
// selected one's name and rights beside them. A deletion removes the user with his rights
// and favourites.
class TkullaniciListFrm : public TBaseListForm {
    Q_OBJECT
public:
    explicit TkullaniciListFrm(QWidget* parent = nullptr);

    void ShowDetailDocument() override;
    bool DeleteRecordData(const QVariant& keyValue) override;

    TcxGrid* userGrid;
    TcxEditorRow* sifreRow;

protected:
    void FormShow() override;

private:
    // The header, the password placeholder and the rights of the selected user.
    void ShowSelectedUser();
};

}  // namespace zd
