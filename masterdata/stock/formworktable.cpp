/*
 * Creates a temporary table from a column definition for a window, remembers its name and drop
 * statement, and drops it in the destructor.
 */
#include "masterdata/stock/formworktable.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/miniform.h"
#include "platform/db/connection.h"

#include <exception>

namespace zd {

TFormWorkTable::TFormWorkTable(TminiForm& form, const QString& name, const std::function<void(TBaseTable&)>& define,
                               bool fixedName)
{
    TBaseDataModule* dm = form.GetDataMod();
    if (!dm)
        return;
    const std::unique_ptr<TBaseTable> d = CreateTableBuilder(dm->ServerType());
    if (fixedName) {
        d->SetTableName(name);
    } else {
        // The call leaves the generated name on the form's own table builder, from which the next
        // line reads it.
        form.GetTempTableName(name);  // the window's own name for it
        d->SetTableName(form.Table()->TableName());
    }
    d->SetTempTable(true);
    define(*d);
    d->CreateTableSQL(true);
    dm->conn().Execute(d->Text());
    // Reached only when the table exists. The builder ends with the constructor, so the texts are
    // copied; the connection is not owned and must outlive this object.
    m_conn = &dm->conn();
    m_name = d->QualifiedTableName();
    m_dropText = d->DropTableText();
}

TFormWorkTable::~TFormWorkTable()
{
    if (!m_conn)
        return;
    try {
        m_conn->Execute(m_dropText);
    } catch (const std::exception&) {
        // The table goes with the connection; the failure is in the log.
    }
}

}  // namespace zd
