#pragma once

#include <QString>

namespace zd {

// The next number of a kind: above the highest stored one and never below the handheld's
// first number (ILKFATNO; orders start at 1).
qint64 ProposeFaturaNo(int faturaTipi, qint64 ilkFatNo);

// Why the number may not be used, or an empty text: an empty number, a number another
// document of the kind holds (a document being edited keeps its own).
QString CheckFaturaNo(const QString& numara, int faturaTipi, bool duzeltme);

// What the limit checks of a sale, waybill or stock receipt look at.
struct CLimitBilgisi {
    int faturaTipi = 0;
    bool kapali = false;    // "Kapat" ticked: nothing is checked
    bool duzeltme = false;  // a stored document being edited
    QString musteriDBIND;   // the customer as chosen, matched in Musteri
    QString unvan;
    double toplam = 0.0;    // the document's total as shown
    double orijinalTutar = 0.0;
};

// Kinds 0, 3 and 6 are checked.
bool HasLimitKontrolu(int faturaTipi);
// Why the customer's limits refuse the document, or an empty text.
QString CheckLimitler(const CLimitBilgisi& bilgi);

} // namespace zd
