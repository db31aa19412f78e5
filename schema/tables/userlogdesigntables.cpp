/*
 * Builds the definitions of the user, log, user-defined field, print design and label tables, with
 * a few small ones, and returns them by value as one list. Most are written in place as a name and
 * a column list. The two print design tables have their own helpers because nearly all of their
 * columns are texts of the same width, which Placements produces from bare names. Both password
 * columns take their width from kPasswordHashWidth, so changing that constant changes both tables.
 */
#include "schema/tables/passwordwidths.h"
#include "schema/tables/tablegroups.h"

namespace zd::schema {

namespace {

// A print design stores one placement text per printed value.
Columns Placements(const QStringList& names)
{
    // The order of the names becomes the column order. Each column gets width 64, so a value that
    // needs more room has to be resized by the caller after it has been appended.
    Columns columns;
    for (const QString& name : names)
        columns.append(Text(name, 64));
    return columns;
}

// Puts four columns of its own first and the placement columns behind them. Amounts and dates such
// as TUTARI or FATURATARIHI are text columns here because the row describes where a value is
// printed and does not hold the value.
TableDef FaturaPrintDizaynTable()
{
    // Resize comes last in the chain because FATURADIPNOT is one of the columns that Append brings
    // in. It goes from width 64 to 256, and the other placement columns keep 64.
    return TableDef("TBLFATURAPRINTDIZAYN", {AutoInc("ID"), Int("DIZAYNTYPE"), Int("BOSBIRAK"), Text("PORT", 8)})
        .Append(Placements({
            "FATURASATIR", "HAREKETSATIR", "GENISLIK", "FIRMAKODU", "FIRMAUNVANI", "FIRMAADI", "ADRES", "VDAIRESI",
            "VNOSU", "OZELKOD", "FATURATARIHI", "FATURANO", "SIRANO", "STOKKODU", "BARKODU", "URUNADI", "MIKTAR",
            "BIRIM", "KDV", "OPSIYON", "ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4", "ISKONTO1TUTAR",
            "ISKONTO2TUTAR", "ISKONTO3TUTAR", "ISKONTO4TUTAR", "SATISFIATI", "TUTARI", "TOPLAM", "ISKONTO1TOPLAM",
            "ISKONTO2TOPLAM", "ISKONTO3TOPLAM", "ISKONTO4TOPLAM", "KELAMISKONTOTOPLAM", "ALTISKONTO1", "ALTISKONTO2",
            "ALTISKONTOTOPLAM", "TOPLAMISKONTO", "ARATOPLAM", "TOPLAMKDV", "KDVDAHILTOPLAM", "GENELTOPLAMYAZIILE",
            "SAAT", "DUZENLEMETARIHI", "KDVMATRAHA", "KDVMATRAHB", "KDVMATRAHC", "KDVMATRAHD", "KDVMATRAHE",
            "ESKIBAKIYE", "SONBAKIYE", "WEB", "EMAIL", "FATURADIPNOT", "GENELTOPLAM2", "NETBAKIYE", "TAHSILAT",
            "IRSALIYENO", "IRSALIYETARIHI", "BASLARKENYAZ", "BITERKENYAZ", "ISLEMDOVIZI", "ISLEMKURU", "DOVIZTUTARI",
            "SENETVADE", "SENETYTL", "SENETYKR", "SENETFATURANO", "SENETVADE2", "SENETALACAKLI", "SENETYTLYAZIILE",
            "SENETYKRYAZIILE", "SENETMAHKEME", "SENETBORCLU", "SENETKESIDETARIHI", "SENETADRES",
            "SENETVERGIDAIRESI", "SENETVERGINOSU", "KOLIADEDI", "TOPLAMADET", "TOPLAMKOLI", "SENETMUSTERIKODU",
            "SENETALAN1", "SENETALAN2", "SENETALAN3", "KUPONINDIRIMI", "ALTARATOPLAM", "HAREKETMIKTARI", "OZELKOD2",
            "PLASIYER", "PARCAADEDI", "SERINO",
        }))
        .Resize("FATURADIPNOT", 256);
}

// Follows the same pattern as the invoice design, with ID and PORT ahead of the placement texts.
// No column needs a width other than 64, so there is no Resize step.
TableDef TahsilatDizaynTable()
{
    return TableDef("TBLTAHSILATDIZAYN", {AutoInc("ID"), Text("PORT", 8)})
        .Append(Placements({
            "ODEMESEKLI", "FIRMA", "ONCEKIBAKIYE", "SONBAKIYE", "TARIH", "SAAT", "SONFATURATARIHI",
            "SONFATURATUTARI", "NAKITTOPLAMI", "CEKTOPLAMI", "SENETTOPLAMI", "VISATOPLAMI", "GENELTOPLAM",
            "TESLIMEDEN", "TESLIMALAN", "BASLARKENYAZ", "BITERKENYAZ",
        }));
}

} // namespace

// Some columns here are named by rows of PeriodIndexes(): MUSTERINO and MUSTERISERINO in
// TBLETIKETTEMP, MODULID, KARTNO and SENDMAIL in TBLSENDMAIL, and MODULID in
// TBLKULLANICITANIMLIDEGERLER. Renaming one of them means changing the index row as well.
QList<TableDef> UserLogDesignTables()
{
    // TBLUSERS and TBLKULLANICILAR both hold a login name and a password, but under different
    // column names and with name widths of 20 and 50, so a statement written for one does not fit
    // the other.
    return {
        TableDef("TBLUSERS", {AutoInc("ID"), Text("KULLANICIADI", 20), Text("SIFRE", kPasswordHashWidth), Int("TIP"),
                              Int("KARTNO"), Int("DELETED")}),
        TableDef("TBLKULLANICILAR", {AutoInc("ID"), Text("USERNAME", 50), Text("PASS", kPasswordHashWidth),
                                     Text("FULLNAME", 50)}),
        TableDef("TBLYETKILER", {AutoInc("ID"), Int("USERID"), Int("MODULID"), Int("YETKI")}),

        TableDef("TBLLOG", {AutoInc("ID"), Int("USERID"), DateTime("TARIH"), Int("MODUL"), Int("ISLEM"),
                            Int("KAYITNO")}),

        TableDef("TBLKULLANICITANIMLIALANLAR", {AutoInc("ID"), Int("MODULID"), Text("BASLIK", 50), Int("SIRANO"),
                                                Text("ALANADI", 50)}),
        TableDef("TBLKULLANICITANIMLIDEGERLER", {AutoInc("ID"), Int("MODULID"), Int("KARTNO"), Int("SIRANO"),
                                                 Text("DEGER", 50)}),

        FaturaPrintDizaynTable(),
        TahsilatDizaynTable(),

        TableDef("TBLETIKETTANIMLAR", {AutoInc("ID"), Text("KOD", 32), Text("ACIKLAMA", 32), Int("KALITE"),
                                       Int("DESEN"), Int("EBAT"), Int("RENK"), Int("BARKOD"), Memo("DIZAYN"),
                                       Int("SERINO"), Int("DEFAULTETIKET")}),
        TableDef("TBLETIKETTEMP", {AutoInc("ID"), Int("KALITEID"), Int("EBATID"), Int("RENKID"), Int("DESENID"),
                                   DateTime("TARIH"), Text("BARKOD", 40), Text("SERINO", 40), Decimal("M2"),
                                   Int("OYMALI"), Int("MUSTERINO"), Text("MUSTERISERINO", 40),
                                   Text("SERINOBARKOD", 40)}),

        TableDef("TBLSENDMAIL", {AutoInc("ID"), Int("MODULID"), Int("KARTNO"), Int("SENDMAIL"),
                                 DateTime("SENDDATE")}),
        TableDef("TBLSAYIM", {AutoInc("ID"), Int("BIRIMID"), Decimal("MIKTAR"), DateTime("TARIH"), Int("DEPOID")}),
        TableDef("TBLIHTARYAZILARI", {AutoInc("ID"), Int("FATURATIPI"), Int("KARTNO"), DateTime("TARIH"),
                                      Int("USERID")}),
        TableDef("TBLTEVKIFATORANLARI", {AutoInc("ID"), Int("PAY"), Int("PAYDA"), Text("ACIKLAMA", 50)}),
    };
}

} // namespace zd::schema
