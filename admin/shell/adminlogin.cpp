/*
 * Sets the login dialog to its administrator kind before running it through the presenter.
 */
#include "admin/shell/adminlogin.h"

#include "framework/login/login.h"
#include "framework/messages/presenter.h"

namespace zd {

bool RunAdminLogin()
{
    TloginForm login(nullptr);
    login.SetLoginKind(lkAdmin);
    return Presenter().RunDialog(login) == QDialog::Accepted;
}

}  // namespace zd
