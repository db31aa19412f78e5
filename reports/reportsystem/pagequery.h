#pragma once

#include "framework/core/servertype.h"

#include <QString>

namespace zd {

class TBaseDataModule;
class TQuery;

// A page's select as the server runs it: the dialect's date-format line first when it has one.
QString PageQueryText(sserverType server, const QString& sql);
// Closes the query, puts the select in, opens it and gives its float, currency and decimal
// fields "#,#0.#0". A failing select raises its DbError.
void OpenPageQuery(TBaseDataModule& dm, TQuery& q, const QString& sql);
// OpenPageQuery on a page's query that already shows rows: a failing select raises its
// DbError and leaves the query on the select and rows it had.
void ReplacePageQuery(TBaseDataModule& dm, TQuery& q, const QString& sql);

}  // namespace zd
