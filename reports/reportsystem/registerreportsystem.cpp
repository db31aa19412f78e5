/*
 * Ties the name "TraporExFrm" to the report window's class among the registered form classes.
 */
#include "reports/reportsystem/registerreportsystem.h"

#include "framework/mainwindow/formclasses.h"
#include "reports/reportsystem/raporex.h"

namespace zd {

void RegisterReportSystem()
{
    RegisterFormClass<TraporExFrm>(QStringLiteral("TraporExFrm"));
}

}  // namespace zd
