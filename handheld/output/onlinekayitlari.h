#pragma once

#include "handheld/output/onlinekayit.h"

#include <QString>

namespace zd {

class CLocalQuery;

// The send's local rows, in the order the file gives them; each builder composes the record of
// the query's current row from it and the rows that belong to it, and raises
// COnlineDegerHatasi for a value no statement can carry.
extern const QString kYeniMusterilerSql;
extern const QString kYeniStoklarSql;
extern const QString kFaturalarSql;
extern const QString kTahsilatlarSql;
extern const QString kHarcamalarSql;
QString ZiyaretlerSql(bool islemZamani);
extern const QString kDepoHareketleriSql;
extern const QString kDepoKabulleriSql;

COnlineKayit YeniMusteriKaydi(const CLocalQuery& musteri);
// One TumStoklar row, its first unit's name as Birimi, and one TumBirimlerEx row per unit.
COnlineKayit YeniStokKaydi(const CLocalQuery& stok);
COnlineKayit FaturaKaydi(const CLocalQuery& fatura, const QString& plasiyer);
COnlineKayit TahsilatKaydi(const CLocalQuery& tahsilat, const QString& plasiyer);
COnlineKayit HarcamaKaydi(const CLocalQuery& harcama, const QString& plasiyer);
COnlineKayit ZiyaretKaydi(const CLocalQuery& ziyaret, const QString& plasiyer, bool islemZamani);
COnlineKayit DepoHareketKaydi(const CLocalQuery& hareket, const QString& plasiyer);
COnlineKayit DepoKabulKaydi(const CLocalQuery& kabul, const QString& plasiyer);

} // namespace zd
