#include "framework/forms/formhooks.h"

#include "framework/forms/recordhooks.h"

namespace zd {

namespace {
FormRootEdition g_edition = FormRootEdition::Desktop;
}

FormRootHooks& FormHooks()
{
    // User fields, user tables and attachments are served by the record services.
    static FormRootHooks hooks = RecordHooks();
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
