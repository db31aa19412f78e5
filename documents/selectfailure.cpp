/*
 * Runs a group of selects up to the first failure and turns a DbError or SqlTextError into false;
 * other exceptions pass on to the caller.
 */
#include "documents/selectfailure.h"

#include "framework/messages/messages.h"
#include "platform/db/dberror.h"
#include "platform/text/sqltext.h"

namespace zd {

bool RunWindowSelects(const std::function<void()>& selects)
{
    try {
        selects();
        return true;
    } catch (const DbError& error) {
        if (!error.Reported())
            ShowErrorBox(QStringLiteral("Hata"), error.Message());
    } catch (const SqlTextError& error) {
        ShowErrorBox(QStringLiteral("Hata"), error.Message());
    }
    return false;
}

}  // namespace zd
