#pragma once

#include "handheld/core/rootkaydi.h"
#include "handheld/sales/faturasatiri.h"
#include "handheld/sales/faturatoplamlari.h"

#include <QList>
#include <QString>

namespace zd {

// A stored document as its entry dialog shows it again.
struct CYuklenenFatura {
    bool bulundu = false;
    int faturaTipi = 0;
    QString faturaNo;
    QString tarih;
    QString unvan;
    QString musteriTablosu;
    int musteriId = -1;
    QString musteriDBIND;
    QString ozelKod1;
    QString ozelKod2;
    QString islemDovizi;
    double islemKuru = 1.0;
    bool araIslem = false;
    double iskonto1 = 0.0;
    double iskonto2 = 0.0;
    int toplamKoli = 0;
    double orijinalTutar = 0.0; // Tutari + KDV as stored
    double oncekiBakiye = 0.0;        // the customer's balance before this document
    QList<FaturaSatirKaydi> satirlar; // the coupon lines on top, then its own lines
    int eksikSatir = 0;               // lines whose stock row is gone, left out
};

// The stored document with that ID, its customer and lines; not found: bulundu false.
CYuklenenFatura LoadFatura(int faturaId);

// The balance field's text: "%9.02f B" for 0 or more, else "%9.02f A" of the amount owed back.
QString BakiyeText(double bakiye);

// A new sale at a route customer: the vehicle's goods the shelf at the customer's address holds
// less of than the maximum for the customer's group, as far as the vehicle holds them.
QList<FaturaSatiri> RafOnerileri(const RootKaydi& root, int faturaTipi);

} // namespace zd
