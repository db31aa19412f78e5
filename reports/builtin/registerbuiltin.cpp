/*
 * Enters the two built-in report windows into the form-class registry, each under its own class
 * name as the key.
 */
#include "reports/builtin/registerbuiltin.h"

#include "framework/mainwindow/formclasses.h"
#include "reports/builtin/mainrapor.h"
#include "reports/builtin/zdrapor.h"

namespace zd {

void RegisterBuiltinReports()
{
    RegisterFormClass<TzdRaporForm>(QStringLiteral("TzdRaporForm"));
    RegisterFormClass<TmainRaporFrm>(QStringLiteral("TmainRaporFrm"));
}

}  // namespace zd
