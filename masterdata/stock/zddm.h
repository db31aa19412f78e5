#pragma once

#include "framework/data/basedatamod.h"

#include <QString>

namespace zd {

// A product of the local catalogue.
struct TKatalogUrun {
    QString StokKodu, Cinsi, Barkod, Birim, Grup, AltGrup;
    int KDV = 0;
    double Fiyati = 0;
};

// The local product catalogue: the SQLite file "ZDStoklar.DB" in the program folder,
// found without regard to case and created (UTF-16, with an empty table) when missing.
// The program only reads it. The main window keeps one for its lifetime; the newest
// instance is the one the program's windows look up.
class TzdDM : public TBaseDataModule {
    Q_OBJECT
public:
    explicit TzdDM(QObject* parent = nullptr);
    ~TzdDM() override;

    // The catalogue the main window made; nullptr before it was shown.
    static TzdDM* Current();

    // True when a row has the barcode; cins then holds the first such row's CINSI.
    bool CheckBarkod(const QString& bKod, QString& cins);
    // The first row of the barcode, read whole; false when there is none.
    bool ReadUrun(const QString& barkod, TKatalogUrun& urun);

protected:
    void connAfterConnect() override;
};

}  // namespace zd
