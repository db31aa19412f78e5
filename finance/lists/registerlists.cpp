/*
 * Makes the four list windows available under their class names, so they can be opened by a text
 * name; it has to run before such a name is first looked up.
 */
#include "finance/lists/registerlists.h"

#include "finance/lists/finansmanlist.h"
#include "finance/lists/portfoyler.h"
#include "finance/lists/sahsievraklar.h"
#include "finance/lists/tumevraklar.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterLists()
{
    RegisterFormClass<TfinansmanListFrm>(QStringLiteral("TfinansmanListFrm"));
    RegisterFormClass<TportfoylerFrm>(QStringLiteral("TportfoylerFrm"));
    RegisterFormClass<TsahsiEvraklarFrm>(QStringLiteral("TsahsiEvraklarFrm"));
    RegisterFormClass<TtumEvraklarDlg>(QStringLiteral("TtumEvraklarDlg"));
}

}  // namespace zd
