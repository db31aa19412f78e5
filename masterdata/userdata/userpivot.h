#pragma once

#include "framework/records/userfields.h"
#include "masterdata/userdata/usermodules.h"

#include <QStringList>
#include <functional>

namespace zd {

class Connection;
class TBaseTable;

// The values of a module's extra fields pivoted into a work table: one row per card
// number, one text column "USER" + ALANADI per field, indexed on KARTNO.
struct TUserFieldsPivot {
    QString table;      // as statements name it
    QString indexName;
    QStringList fields;
    QStringList captions;
};

// Makes and fills the temporary table the builder is named for (its name: of one window);
// a definition whose name is no identifier is left out and handed to refused.
TUserFieldsPivot BuildUserFieldsPivot(Connection& conn, TBaseTable& builder, const TUserFieldNames& names, int modul,
                                      const std::function<void(const QString& error)>& refused);

// The module's records with the pivot joined on KARTNO; the module's select already names
// the pivot's columns.
QString UserFieldsRecordsSQL(const TBaseTable& builder, const TUserFieldsModule& module, const TUserFieldsPivot& pivot);

}  // namespace zd
