#pragma once

#include <QString>
#include <QStringList>

namespace zd {

class TBaseTable;

// The first header row of a new bank document in the work table. belgeNoLiteral is
// already quoted; the rate is written with two decimals.
struct TYeniBankaBasligi {
    QString bankaKodu, bankaAdi;
    QString belgeNoLiteral;
    int bankaId = 0;
    int kartNo = 0;
    double kur = 1;
};
QString NewBankaHeaderInsert(const TBaseTable& d, const QString& baslikTable, const TYeniBankaBasligi& values);

// The stored header of the document into the work table, with the bank card's code and name.
QString BankaHeaderLoadSQL(const TBaseTable& d, const QString& baslikTable, const QString& mainTable, int belgeId);
// The stored lines of the document into the work table with the columns given and EDITSTATUS 0.
QString BankaLinesLoadSQL(const TBaseTable& d, const QString& detayTable, const QString& lineTable,
                          const QStringList& columns, int belgeId);

// The live documents of a header table with their bank; with user fields (their pivot and
// column names) those columns first, as "UTA." and the name.
QString BankaListSQL(const TBaseTable& d, const QString& headerTable, const QString& userFieldsSQL,
                     const QStringList& userFields);

// The bank operation a module's documents are cancelled under; 0 for another module.
int BankaIslemOfModul(int modul);

}  // namespace zd

namespace zd {

// The portfolio documents lying at the bank of :KARTNO: cheques and bonds in clearing
// there (with "Takasta/<clearing number>/<dd.mm.yyyy>" as EVRAKDURUM), its card payments,
// own cheques and own card payments still in the portfolio.
QString BankaEvraklariSQL(const TBaseTable& d);

}  // namespace zd
