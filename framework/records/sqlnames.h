#pragma once

#include <QString>

namespace zd {

// Table and column names handed over by the windows enter SQL unquoted: only letters,
// digits and underscores, not starting with a digit, optionally qualified with dots
// ("DONEM2024BELGELER.dbo.TBLEKLIBELGELER"). Anything else throws DbError.
bool IsSqlName(const QString& name);
void CheckSqlName(const QString& name);

// A user field's ALANADI becomes the column alias "UTA_" + ALANADI: a letter (Turkish
// letters included), then letters, digits and underscores.
bool IsUserFieldName(const QString& name);
// Why a name cannot be a user field's name; empty when it can.
QString UserFieldNameError(const QString& name);

}  // namespace zd
