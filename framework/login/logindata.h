#pragma once

#include "platform/db/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zd {

struct TFirmaItem {
    int id = -1;
    QString kod;
    QString adi;
};

struct TDonemItem {
    int id = -1;
    QString donemAdi;
    QString databaseAdi;  // the period database
};

// What the login offers from the main database, in the order of their rows.
QList<TFirmaItem> ReadFirmalar(Connection& conn);
QList<TDonemItem> ReadDonemler(Connection& conn, int firmaId);
QStringList ReadUserNames(Connection& conn);

}  // namespace zd
