#pragma once

#include "schema/builder/schemabuilder.h"

namespace zd {

// The period database's runs: its 246 tables, its 456 named indexes and its 14 views.
// The schema object is TMSSQLTables or TSQLiteTables.
class TPeriodDatabase : public TSchemaBuilder {
public:
    explicit TPeriodDatabase(std::unique_ptr<TTablolarDatabase> schema);

    void CreateView(TSchemaConnection& conn, const TBaseTable& builder) override;
};

} // namespace zd
