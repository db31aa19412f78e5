/*
 * Gives the shared builder the period indexes and routes its view step to the period view code.
 */
#include "schema/builder/perioddatabase.h"

#include "schema/tables/indextables.h"
#include "schema/views/periodviews.h"

namespace zd {

TPeriodDatabase::TPeriodDatabase(std::unique_ptr<TTablolarDatabase> schema)
    : TSchemaBuilder(std::move(schema), schema::PeriodIndexes())
{
}

void TPeriodDatabase::CreateView(TSchemaConnection& conn, const TBaseTable& builder)
{
    // Without the qualifier the name would find this member, not the free function.
    zd::CreateView(Schema(), conn, builder);
}

} // namespace zd
