/*
 * Holds the data that makes the shared list and editor classes into warehouses, colours, sizes and
 * fixed assets, and finds a type by either of its class names. The registration walks the same
 * list, so an entry added here becomes reachable by name without further code. Warehouses differ
 * from the rest: they are keyed by KARTNO, have a tab with record pages, need a code and are
 * deleted by a mark.
 */
#include "masterdata/cards/smallcards.h"

namespace zd {

const QList<SmallCardKind>& SmallCardKinds()
{
    using K = CardFieldKind;
    // Built on the first call and constant from then on, so forms and factories may keep
    // references to its entries. The values are matched by position with the members of
    // SmallCardKind; many neighbours are plain strings, so two swapped ones would still compile.
    static const QList<SmallCardKind> kinds{
        {"TDepoListForm", "Depolar Listesi", "Depo", 5, "KARTNO", "ID", "TdepoEditForm", "Depo Detayları",
         "Depo Tanımları", "Depolarınız ile ilgili bilgileri giriniz", 303, "TBLDEPOLAR", "Depo Bilgileri",
         {{"KARTNO", "Kart Nosu", K::ReadOnlyNumber}, {"KOD", "Depo Kodu", K::UpperText}, {"ACIKLAMA", "Açıklama"}},
         "Select * from TBLDEPOLAR Where DELETED = 0",
         {{"KOD", "Depo Kodu"}, {"ACIKLAMA", "Açıklama"}},
         "UPDATE TBLDEPOLAR SET DELETED = 1 WHERE KARTNO = :KEY",
         // A new warehouse is live: the lists and pickers offer DELETED = 0 only.
         {{"DELETED", 0}},
         "KOD"},
        {"TrenklerFrm", "Renkler", "Renk Kartı", 51, "ID", "ID", "TrenkEditFrm", "Renkler", "Renkler",
         "Renk Bilgilerini Eksiksiz Doldurun", 368, "TBLRENKLER", "",
         {{"KOD", "Renk Kodu", K::UpperText}, {"ACIKLAMA", "Açıklama"}},
         "Select * from TBLRENKLER",
         {{"KOD", "Renk Kodu"}, {"ACIKLAMA", "Açıklama"}},
         "DELETE FROM TBLRENKLER WHERE ID = :KEY",
         {}},
        {"TBedenlerFrm", "Bedenler", "Beden Kartı", 103, "ID", "ID", "TBedenEditFrm", "Bedenler", "Bedenler",
         "Beden Bilgilerini Eksiksiz Doldurun", 137, "TBLBEDENLER", "",
         {{"KOD", "Beden Kodu", K::UpperText}, {"ACIKLAMA", "Açıklama"}},
         "Select * from TBLBEDENLER",
         {{"KOD", "Beden Kodu"}, {"ACIKLAMA", "Açıklama"}},
         "DELETE FROM TBLBEDENLER WHERE ID = :KEY",
         {}},
        {"TdemirbasListesi", "Demirbaşlar", "Demirbaş", 76, "ID", "ID", "TdemirbasEditFrm", "Demirbaş Detayları",
         "Demirbaş Detayları", "Demirbaş İle İlgili Detayları", 49, "TBLDEMIRBAS", "",
         {{"STOKNO", "Stok No"}, {"CINSI", "Cinsi"}, {"MARKA", "Marka"}, {"SERINO", "Seri No"},
          {"ALINANFIRMA", "Satın Alınan Firma"}, {"FATURATARIHI", "Fatura Tarihi", K::Date},
          {"FATURATUTARI", "Fatura Tutarı"}, {"BOLUM", "Bölüm"}, {"DURUM", "Durumu"}, {"TANIMI", "Tanımı", K::Memo}},
         "Select * from TBLDEMIRBAS",
         {{"STOKNO", "Stok No"}, {"CINSI", "Cinsi"}, {"MARKA", "Marka"}, {"SERINO", "Seri No"}, {"BOLUM", "Bölüm"},
          {"DURUM", "Durum"}},
         "Delete from TBLDEMIRBAS WHERE ID = :KEY",
         {{"STOKNO", QStringLiteral("")}}},
    };
    return kinds;
}

// Both names of a type lead to the same entry: "TrenklerFrm" and "TrenkEditFrm" give the colours.
// The comparison is case-sensitive, and a caller with an unknown name must expect nullptr.
const SmallCardKind* FindSmallCard(const QString& className)
{
    for (const SmallCardKind& kind : SmallCardKinds())
        if (className == QLatin1String(kind.listClass) || className == QLatin1String(kind.editClass))
            return &kind;
    return nullptr;
}

}  // namespace zd
