/*
 * Registers the cube's window class under the name the main window opens.
 */
#include "reports/datacube/registerdatacube.h"

#include "framework/mainwindow/formclasses.h"
#include "reports/datacube/verikupu.h"

namespace zd {

void RegisterDataCube()
{
    RegisterFormClass<TveriKupu>(QStringLiteral("TveriKupu"));
}

}  // namespace zd
