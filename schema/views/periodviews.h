#pragma once

#include "schema/builder/schemaconnection.h"
#include "schema/builder/tablolardatabase.h"
#include "framework/data/basetable.h"

#include <QString>
#include <QStringList>

namespace zd {

// The CREATE VIEW texts of the period database's views for one dialect.
QString STOKHAREKETViewText(const TBaseTable& d);
QString STOKDURUMUViewText(const TBaseTable& d);
QString DEPOSTOKDURUMUViewText(const TBaseTable& d);
QString BANKAHAREKETViewText(const TBaseTable& d);
QString TUMEVRAKLARViewText(const TBaseTable& d);
QString KASAHAREKETViewText(const TBaseTable& d);
QString CARIDOKUMViewText(const TBaseTable& d);
QString ZIMMETViewText(const TBaseTable& d);
QString FINANSMANHAREKETViewText(const TBaseTable& d);
QString URETIMGIRISCIKISViewText(const TBaseTable& d);
QString CIHAZBAKIMVIEWViewText(const TBaseTable& d);
QString URETIMBEKLEYENSIPARISViewText(const TBaseTable& d);
QString URETIMDEPODURUMUViewText(const TBaseTable& d);
QString DEPOIPLIKHAREKETViewText(const TBaseTable& d);

// The views in the order they are made (a view comes after the views it reads).
QStringList PeriodViewNames();
// The text of one view by name; an unknown name throws std::invalid_argument.
QString PeriodViewText(const QString& viewName, const TBaseTable& d);

// Each sends V + " Viewi Oluşturuluyor..." through the schema object and re-creates the
// view with the text for the builder's dialect; a failing CREATE VIEW is raised.
void CreateSTOKHAREKETView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateSTOKDURUMUView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateBANKAHAREKETView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateURETIMGIRISCIKISView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateDEPOSTOKDURUMUView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateTUMEVRAKLARView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateKASAHAREKETView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateCARIDOKUMView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateCIHAZBAKIMVIEWView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateZIMMETView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateURETIMBEKLEYENSIPARISView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateURETIMDEPODURUMUView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateDEPOIPLIKHAREKETView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);
void CreateFINANSMANHAREKETView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);

// All of them, in PeriodViewNames() order.
void CreateView(TTablolarDatabase& db, TSchemaConnection& conn, const TBaseTable& builder);

} // namespace zd
