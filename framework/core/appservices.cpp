/*
 * Holds the single AppServices object, created on the first App() call.
 */
#include "framework/core/appservices.h"

namespace zd {

AppServices& App()
{
    static AppServices services;
    return services;
}

}  // namespace zd
