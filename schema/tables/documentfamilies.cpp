/*
 * Supplies the common column lists for document headers and document lines. Each call returns a
 * new list, which a caller can extend or reorder without affecting other tables. Callers find
 * places in these lists by column name, so renaming or moving a column here also affects the
 * tables derived from them.
 */
#include "schema/tables/documentfamilies.h"

namespace zd::schema {

Columns DocumentHeaderColumns()
{
    // KDV is a Decimal here but an Int on the line, where KDVTUTARI holds the amount.
    return {
        AutoInc("ID"),
        Int("CARIID"),
        Decimal("TUTARI"),
        Text("BELGENO", 32),
        Text("ACIKLAMA", 64),
        DateTime("TARIH"),
        Int("ISKONTOTIP"),
        Decimal("ALTISKONTO1Y"),
        Decimal("ALTISKONTO2Y"),
        Decimal("ALTISKONTO1"),
        Decimal("ALTISKONTO2"),
        Decimal("SATIRISKONTOSU"),
        Text("OZELKOD1", 20),
        Text("OZELKOD2", 20),
        Text("OZELKOD3", 20),
        Text("OZELKOD4", 20),
        Text("OZELKOD5", 20),
        Int("DOVIZID"),
        Decimal("KUR"),
        Int("DEPOID"),
        Int("PERSONELID"),
        Decimal("CARIDOVIZTUTARI"),
        Decimal("KDV"),
        Int("AY"),
        Int("YIL"),
        Int("DELETED"),
        DateTime("KAYITTARIHI"),
        Int("KARTNO"),
        DateTime("VADE"),
    };
}

Columns DocumentLineColumns()
{
    // The key to the header is called FATURAID even where the lines belong to an order or a
    // production issue. DOVIZID and KUR stand here as well as on the header, so a line can hold a
    // currency and rate of its own.
    return {
        AutoInc("ID"),
        Int("FATURAID"),
        Int("STOKID"),
        Int("BIRIMID"),
        Decimal("MIKTARI"),
        Int("KDV"),
        Decimal("KDVTUTARI"),
        Decimal("ISKONTO1"),
        Decimal("ISKONTO2"),
        Decimal("ISKONTO3"),
        Decimal("ISKONTO4"),
        Decimal("FIYATI"),
        Int("DOVIZID"),
        Decimal("KUR"),
        Decimal("ISKONTOTOPLAMI"),
        Int("SIRANO"),
        Text("SERINO", 64),
        Text("KOD1", 32),
        Text("KOD2", 32),
        Text("KOD3", 32),
        Text("KOD4", 32),
        Text("KOD5", 32),
        Int("DEPOID"),
        Int("PERSONEL"),
        Text("ACIKLAMA", 64),
        Decimal("MALIYET"),
        Int("TEVKIFATORANI"),
        Decimal("BRUTKDV"),
        Int("RENKID"),
        Int("BEDENID"),
        Text("LOTNO", 64),
        Text("TAKIPNO", 64),
        Int("PALETADET"),
        Int("BOBINADET"),
        Int("AMBALAJID"),
    };
}

} // namespace zd::schema
