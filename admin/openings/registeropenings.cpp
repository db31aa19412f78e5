/*
 * Enters four opening-balance dialogs in the form class registry, each under a text equal to its
 * class name; renaming a class does not change its text.
 */
#include "admin/openings/registeropenings.h"

#include "admin/openings/bankakasadevir.h"
#include "admin/openings/caridevirtutar.h"
#include "admin/openings/stokdevir.h"
#include "framework/mainwindow/formclasses.h"

namespace zd {

void RegisterOpeningForms()
{
    RegisterFormClass<TcariDevirTutar>(QStringLiteral("TcariDevirTutar"));
    RegisterFormClass<TstokDevirFrm>(QStringLiteral("TstokDevirFrm"));
    RegisterFormClass<TbankaDevirFrm>(QStringLiteral("TbankaDevirFrm"));
    RegisterFormClass<TkasaDevirFrm>(QStringLiteral("TkasaDevirFrm"));
}

}  // namespace zd
