#pragma once

#include <QList>
#include <QString>
#include <vector>

namespace zd {

// One line of goods on its way from the line dialog to the document that keeps it.
struct FaturaSatiri {
    QString StokKodu;
    QString Cinsi;
    QString Birimi;    // BIRIMADI of the unit row
    QString BirimExID; // DBIND of the unit row
    QString ParaBirimi;
    QString SERINO;    // empty when the goods carry none
    int StokID = -1;
    int OpsiyonGun = 0;
    int UrunTipi = 0; // 1: free goods
    int Kupon = 0;
    int Iade = 0;
    double KDV = 0.0;
    double Miktari = 0.0;
    double Fiati = 0.0;
    double Iskonto1 = 0.0;
    double Iskonto2 = 0.0;
    double Iskonto3 = 0.0;
    double Iskonto4 = 0.0;
    double Carpan = 0.0;
    int KoliAdedi = 0;
    double ToplamAdet = 0.0; // Carpan x Miktari
};

// The lines a dialog has built, in the order they were added; they die with the array.
class CUrunSatirDizisi {
public:
    void Add(const FaturaSatiri& satir) { m_satirlar.push_back(satir); }
    void DeleteAll() { m_satirlar.clear(); }
    int Count() const { return int(m_satirlar.size()); }
    const FaturaSatiri& At(int index) const { return m_satirlar.at(size_t(index)); }
    auto begin() const { return m_satirlar.begin(); }
    auto end() const { return m_satirlar.end(); }

private:
    std::vector<FaturaSatiri> m_satirlar;
};

// Amounts (in base units) of each stock already on a document: the lines the opener holds
// and the ones added since. Entries are only ever raised, never removed.
class CBelgeMiktarlari {
public:
    // Codes are compared exactly, letter case included.
    void AddBelgeMiktari(const QString& stokKodu, double miktar);
    // The amount of that stock, negative on the incoming documents (types 1, 4, 6, 7 and 12).
    double GetBelgeMiktari(const QString& stokKodu, int faturaTipi) const;

private:
    struct Kayit {
        QString stokKodu;
        double toplamAdet;
    };
    QList<Kayit> m_kayitlar;
};

} // namespace zd
