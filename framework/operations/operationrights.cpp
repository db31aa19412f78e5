/*
 * Finds the module whose rights govern an operation and tests the active user's rights on it.
 * IslemRightModul asks IslemModulNo first and the table second, so the table cannot override a
 * module already known.
 */
#include "framework/operations/operationrights.h"

#include "framework/commands/stdconst.h"
#include "framework/core/appservices.h"
#include "framework/core/userrights.h"

#include <utility>

namespace zd {

namespace {

// Operations that write documents of a module without naming it.
constexpr std::pair<int, int> kDocumentModules[] = {
    {33, 4}, {53, 56}, {54, 57}, {55, 58}, {56, 59}, {63, 63}, {87, 4}, {88, 4}, {89, 68},
    {102, 4}, {156, 71}, {159, 72}, {160, 73}, {170, 61}, {171, 62}, {241, 110},
};

}  // namespace

int IslemRightModul(int islemNo)
{
    const int modul = IslemModulNo(islemNo);
    if (modul != -1)
        return modul;
    // Operation 53, for example, gets module 56 here.
    for (const auto& [islem, documentModul] : kDocumentModules)
        if (islem == islemNo)
            return documentModul;
    return -1;
}

bool HasModulRight(int modul, int bit)
{
    if (modul == -1 || !App().activeUser)
        return true;
    // With several bits in the mask, one match is enough.
    return (App().activeUser->RightList().ModulRight(modul) & bit) != 0;
}

}  // namespace zd
