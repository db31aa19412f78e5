#pragma once

#include <QString>
#include <QStringList>

namespace zd {

// The detailed activity report as the texts written to the printer one by one: the heading
// with the name given, the column captions, every sales document with its lines, the
// quantities per product and the totals of sales and collections.
QStringList DetayliSatisRaporuMetinleri(const QString& personel);

} // namespace zd
