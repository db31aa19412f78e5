#include "framework/forms/formhooks.h"

namespace zd {

namespace {
FormRootEdition g_edition = FormRootEdition::Desktop;
}

FormRootHooks& FormHooks()
{
    static FormRootHooks hooks;
    return hooks;
}

void SetFormRootEdition(FormRootEdition edition)
{
    g_edition = edition;
}

FormRootEdition CurrentFormRootEdition()
{
    return g_edition;
}

} // namespace zd
