#pragma once

#include <QList>
#include <QString>

namespace zd {

// One line of a barcode voucher of the vehicle.
struct SayimSatiri {
    int StokID = -1;    // DBIND of the stock
    int BirimExID = -1; // DBIND of the unit row
    QString Cinsi;
    QString Barkod;     // as read; the item code of a scale barcode
    double Miktar = 0.0;
    double KayitliMiktar = 0.0; // what the saved voucher held; 0 for a line read now
};

// The lines the product reading collects, and the pieces read: a weighed line counts 1.
class OkunanUrunler {
public:
    // A line of the same barcode and name takes the quantity; else a new line with the stock and
    // unit row the lookup found (-1 when none). Name and barcode both empty add nothing.
    void Add(const QString& cinsi, const QString& barkod, int stokId, int birimExId, double miktar, bool tartili);

    const QList<SayimSatiri>& Satirlar() const { return m_satirlar; }
    double ToplamParca() const { return m_toplamParca; }

private:
    QList<SayimSatiri> m_satirlar;
    double m_toplamParca = 0.0;
};

// Which lines of a voucher are one: of the same barcode (the vehicle's vouchers), or of the same
// stock (the request form). A line without barcode, or without a known stock, is one with
// another only when both its stock and unit row match.
enum class CBirlestirme { Barkod, Stok };

// Adds the line's quantity to the line it is one with, else appends it; the row changed.
int AddSayimSatiri(QList<SayimSatiri>& satirlar, const SayimSatiri& satir, CBirlestirme kural);

} // namespace zd
