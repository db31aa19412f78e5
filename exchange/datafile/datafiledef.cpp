/*
 * Holds the data file's schema as data and turns it into SQL text. Small builder functions
 * describe a column and wrap it with a default or constraint, one function per larger table lists
 * its columns, and BuildTables gathers them into a list that is built once and shared by lookups
 * and statement creation. The SQL functions walk that list; the currency code enters only there,
 * so the definitions do not depend on it. Nothing here opens a database, and column order in the
 * lists is column order in the file.
 */
#include "exchange/datafile/datafiledef.h"

#include "platform/text/sqltext.h"

#include <stdexcept>

namespace zd {

namespace {

using Columns = QList<DataFileColumn>;

// The members not set here keep the defaults of DataFileColumn. The name is read as Latin-1, so a
// Turkish letter outside that set cannot be used in a column name.
DataFileColumn Column(const char* name, DataFileType type)
{
    DataFileColumn column;
    column.name = QString::fromLatin1(name);
    column.type = type;
    return column;
}

// Declared as an autoincrement key, so SQLite fills it when a row gives no value and does not hand
// out the id of a deleted row again.
DataFileColumn Pk(const char* name = "ID") { return Column(name, DataFileType::Key); }
DataFileColumn Int(const char* name) { return Column(name, DataFileType::Integer); }
DataFileColumn SmallInt(const char* name) { return Column(name, DataFileType::SmallInt); }
DataFileColumn Dec(const char* name) { return Column(name, DataFileType::Decimal); }
DataFileColumn Float(const char* name) { return Column(name, DataFileType::Float); }
DataFileColumn DateTime(const char* name) { return Column(name, DataFileType::DateTime); }

// precision counts all digits and scale those after the point. SQLite keeps the declaration but
// does not enforce it: a value of 1.239 in a (18, 2) column is stored unrounded, so rounding is up
// to the writer.
DataFileColumn Numeric(const char* name, int precision, int scale)
{
    DataFileColumn column = Column(name, DataFileType::Numeric);
    column.precision = precision;
    column.scale = scale;
    return column;
}
DataFileColumn Num8(const char* name) { return Numeric(name, 18, 8); }
DataFileColumn Num2(const char* name) { return Numeric(name, 18, 2); }
// Zero precision selects the bare NUMERIC form in DeclaredType.
DataFileColumn Num(const char* name) { return Numeric(name, 0, 0); }

// Text compared without regard to case.
DataFileColumn Ci(const char* name, int length)
{
    // SQLite's NOCASE folds only the letters A to Z, so "abc" equals "ABC" while "ş" and "Ş" stay
    // different. The length is declared but not enforced; longer text is stored whole.
    DataFileColumn column = Column(name, DataFileType::Varchar);
    column.length = length;
    column.noCase = true;
    return column;
}

// Case-sensitive text.
DataFileColumn Cs(const char* name, int length)
{
    // Starts from Ci so that the two kinds of text differ in collation alone.
    DataFileColumn column = Ci(name, length);
    column.noCase = false;
    return column;
}

// The number is text that goes into the SQL unquoted, so it must be a valid literal such as "-1".
// The column is taken and returned by value, which lets the wrappers nest, as in Def(Num8("KUR"),
// "1").
DataFileColumn Def(DataFileColumn column, const char* number)
{
    column.defaultKind = DataFileDefault::Number;
    column.defaultValue = QString::fromLatin1(number);
    return column;
}

// The text is stored raw and quoted only in DefaultClause; quoting it here would put the quotes
// into the default itself.
DataFileColumn DefText(DataFileColumn column, const QString& text)
{
    column.defaultKind = DataFileDefault::Text;
    column.defaultValue = text;
    return column;
}

// Marks the column only. The code is filled in when the SQL is made, so the one shared table list
// serves each currency.
DataFileColumn Cur(DataFileColumn column)
{
    column.defaultKind = DataFileDefault::Currency;
    return column;
}

DataFileColumn NotNull(DataFileColumn column)
{
    column.notNull = true;
    return column;
}

// The reference points into the list and is valid only until the list grows or is reassigned.
// Unlike IndexOf, the match is case-sensitive, so the name must be spelled as in the definition.
DataFileColumn& Named(Columns& columns, const char* name)
{
    for (DataFileColumn& column : columns) {
        if (column.name == QLatin1String(name))
            return column;
    }
    // A missing name is a mistake in the definitions, not in the user's data. It surfaces on the
    // first call of DataFileTables, which builds the list.
    throw std::logic_error(std::string("data file column missing: ") + name);
}

// The full copies of a table keep some text columns without collation.
Columns CaseSensitive(Columns columns, std::initializer_list<const char*> names)
{
    // Works on its own copy, so the table the columns come from keeps its collation.
    for (const char* name : names)
        Named(columns, name).noCase = false;
    return columns;
}

// Columns without a default are NULL until written, so a reader of OPSIYON or ISKONTO meets NULL
// and not zero in a fresh row. Both exchange rates start at 1, which leaves an amount unchanged
// when multiplied.
Columns Ayarlar()
{
    return {Pk(), Int("OPSIYON"), Int("FIATDEGIS"), Int("EKSISATIS"), Int("ILKFATNO"), Int("PLASIYER"),
            Ci("OzelKod1", 32), Int("ISKONTO"), Int("ROOTAUY"), Int("ROOTDISITAHSILAT"), Int("ROOTDISISIPARIS"),
            Int("RAFKONTROL"), Ci("VERSION", 32), Ci("DEFPORT", 16), Ci("MUSTERISIRALAMA", 32),
            Ci("IRSALIYENO", 32), Int("MUSTERIDOLDUR"), Int("STOKDOLDUR"), Def(Num8("DOLARKURU"), "1"),
            Def(Num8("EUROKURU"), "1"), Int("PROGRAMDATA"), Def(Int("DEPOID"), "-1"), Def(Int("PERSONELID"), "-1"),
            Ci("APPPATH", 256), Ci("SERVERIP", 32), Int("SERVERPORT"), Def(Int("SILME"), "7"),
            Def(Int("MENUKULLANIM"), "8191"), Def(Int("FIATGRUBU"), "1"), Def(Int("PRINTERTYPE"), "0"),
            Def(Int("TurkcePrinter"), "1"), Ci("YuklemeID", 64), Int("Module"), Def(Int("BaudRate"), "9600")};
}

// TumMusteriler builds on this list and swaps two columns by position. A column added before
// OzelKod shifts those positions, so the swap there has to move with it; one added at the end is
// harmless to the swap and reaches both tables. The limits default to 0 except FaturaLimiti, which
// starts at -1 like the invoice counts.
Columns Musteri()
{
    return {Pk(), Ci("Unvani", 64), Ci("FirmaKodu", 16), Ci("FirmaAdi", 32), Ci("Telefon", 32),
            Ci("VergiDairesi", 32), Ci("VergiNosu", 32), Def(Num2("Bakiye"), "0"), Def(Num2("Satis"), "0"),
            Def(Num2("Siparis"), "0"), Def(Num2("Tahsilat"), "0"), Ci("Adres", 256), Def(Num2("RiskLimiti"), "0"),
            Ci("DBIND", 64), Int("ROOTSIRA"), Ci("BARKOD", 64), Ci("OzelKod", 32), Ci("WEB", 64), Ci("EMAIL", 64),
            Int("OPSIYON"), Int("ISKONTO"), Def(Int("ODEMEPLANI"), "-1"), Def(Int("MUHASEBEKODU"), "0"),
            Cur(Ci("PARABIRIMI", 4)), Def(Num2("KrediLimiti"), "0"), Def(Num2("CekLimiti"), "0"),
            Def(Num2("SenetLimiti"), "0"), Def(Int("FaturaSayisi"), "-1"), Def(Num8("FaturaLimiti"), "-1"),
            Def(Int("KesilenFatura"), "-1"), Def(Num8("FaturaToplami"), "0"), Def(Int("SendServer"), "0"),
            Ci("OzelKod1", 32), Ci("OzelKod2", 32), Ci("OzelKod3", 32), Ci("OzelKod4", 32), Ci("OzelKod5", 32)};
}

// All customers: OzelKod before BARKOD, address and currency case-sensitive, and the group.
Columns TumMusteriler()
{
    Columns columns = CaseSensitive(Musteri(), {"Adres", "PARABIRIMI"});
    // Positions count from zero with ID at 0, so 15 is BARKOD and 16 is OzelKod, and the two
    // change places.
    columns.swapItemsAt(15, 16);
    columns.append(Cs("Grubu", 8));
    return columns;
}

// TumStoklar takes this list as its first columns, so a change here reaches both tables. Kuponlar
// is written out separately and does not follow.
Columns Stok()
{
    return {Pk(), Ci("StokKodu", 16), Ci("Cinsi", 32), Def(Num8("Miktar"), "0"), Def(Num8("Yukleme"), "0"),
            Def(Num8("Satis"), "0"), Def(Num8("KDV"), "0"), Def(Int("KDVDahil"), "0"), Ci("Birimi", 16),
            Ci("Barkod", 32), Def(Num8("SatisFiati1"), "0"), Def(Num8("SatisFiati2"), "0"),
            Def(Num8("SatisFiati3"), "0"), Def(Num8("SatisFiati4"), "0"), Ci("DBIND", 64), Int("MUHASEBEKODU"),
            Int("KDVMUHASEBEKODU"), Def(Int("SendServer"), "0"), Ci("OzelKod1", 32), Ci("OzelKod2", 32),
            Ci("OzelKod3", 32), Ci("OzelKod4", 32), Ci("OzelKod5", 32), Ci("OzelKod6", 32), Ci("OzelKod7", 32),
            Ci("OzelKod8", 32), Def(Int("STOKTIPI"), "0")};
}

Columns TumStoklar()
{
    // The five added columns have no default and stay NULL until set, unlike the quantities and
    // prices before them, which start at 0.
    return Stok() << Num8("AMAXIMUM") << Num8("BMAXIMUM") << Num8("CMAXIMUM") << Num8("DMAXIMUM")
                  << Num8("EMAXIMUM");
}

// Coupon purchases read the stock type and the special codes as for the other stock tables,
// so they follow the table's own columns.
Columns Kuponlar()
{
    // Written out in full because the order differs from Stok: SatisFiati1 stands before KDV, and
    // KDVDahil comes after the prices. Code that reads by position cannot use one table's
    // positions for the other.
    return {Pk(), Ci("StokKodu", 16), Ci("Cinsi", 32), Def(Num8("Miktar"), "0"), Def(Num8("Yukleme"), "0"),
            Def(Num8("Satis"), "0"), Def(Num8("SatisFiati1"), "0"), Def(Num8("KDV"), "0"), Ci("Birimi", 16),
            Ci("Barkod", 32), Def(Num8("SatisFiati2"), "0"), Def(Num8("SatisFiati3"), "0"),
            Def(Num8("SatisFiati4"), "0"), Def(Int("KDVDahil"), "0"), Ci("DBIND", 64), Int("MUHASEBEKODU"),
            Int("KDVMUHASEBEKODU"), Def(Int("STOKTIPI"), "0"), Ci("OzelKod1", 32), Ci("OzelKod2", 32),
            Ci("OzelKod3", 32), Ci("OzelKod4", 32), Ci("OzelKod5", 32), Ci("OzelKod6", 32), Ci("OzelKod7", 32),
            Ci("OzelKod8", 32)};
}

// Each of the eight prices has its own currency column, which starts as the default currency.
// CARPAN starts at 0, not 1, so a row inserted without it turns a multiplied quantity into zero.
Columns BirimlerEx()
{
    return {Pk(), Ci("STOKNO", 64), Ci("BIRIMADI", 16), Ci("BARCODE", 32), Ci("DBIND", 64), Int("KDV"),
            Int("KDVDAHIL"), Def(Num8("CARPAN"), "0"), Def(Int("ODEMEPLANI"), "-1"), Def(Int("MusteriID"), "-1"),
            Def(Num8("SATISFIYATI"), "0"), Def(Num8("SATISFIYATI1"), "0"), Def(Num8("SATISFIYATI2"), "0"),
            Def(Num8("SATISFIYATI3"), "0"), Cur(Ci("SATISFIYATIPARABIRIMI", 4)),
            Cur(Ci("SATISFIYATI1PARABIRIMI", 4)), Cur(Ci("SATISFIYATI2PARABIRIMI", 4)),
            Cur(Ci("SATISFIYATI3PARABIRIMI", 4)), Def(Num8("ALISFIYATI"), "0"), Def(Num8("ALISFIYATI1"), "0"),
            Def(Num8("ALISFIYATI2"), "0"), Def(Num8("ALISFIYATI3"), "0"), Cur(Ci("ALISFIYATIPARABIRIMI", 4)),
            Cur(Ci("ALISFIYATI1PARABIRIMI", 4)), Cur(Ci("ALISFIYATI2PARABIRIMI", 4)),
            Cur(Ci("ALISFIYATI3PARABIRIMI", 4)), DateTime("FIYATDEGISTIRMETARIHI")};
}

Columns TumBirimlerEx()
{
    // Only the collation of the eight currency columns differs from BIRIMLEREX. Renaming one of
    // them there without changing this list makes Named throw.
    return CaseSensitive(BirimlerEx(),
                         {"SATISFIYATIPARABIRIMI", "SATISFIYATI1PARABIRIMI", "SATISFIYATI2PARABIRIMI",
                          "SATISFIYATI3PARABIRIMI", "ALISFIYATIPARABIRIMI", "ALISFIYATI1PARABIRIMI",
                          "ALISFIYATI2PARABIRIMI", "ALISFIYATI3PARABIRIMI"});
}

Columns KuponBirimlerEx()
{
    // A shorter layout than BirimlerEx, without purchase prices or a change date. Its currency
    // columns are case-sensitive from the start, so CaseSensitive is not needed.
    return {Pk(), Ci("STOKNO", 64), Ci("BIRIMADI", 16), Ci("BARCODE", 32), Ci("DBIND", 64), Int("KDV"),
            Int("KDVDAHIL"), Def(Num8("CARPAN"), "0"), Def(Num8("SATISFIYATI"), "0"),
            Def(Num8("SATISFIYATI1"), "0"), Def(Num8("SATISFIYATI2"), "0"), Def(Num8("SATISFIYATI3"), "0"),
            Def(Int("ODEMEPLANI"), "-1"), Cur(Cs("SATISFIYATIPARABIRIMI", 4)),
            Cur(Cs("SATISFIYATI1PARABIRIMI", 4)), Cur(Cs("SATISFIYATI2PARABIRIMI", 4)),
            Cur(Cs("SATISFIYATI3PARABIRIMI", 4)), Def(Int("MusteriID"), "-1")};
}

// Tutari and KDV have no default, so an invoice row written without them holds NULL, and adding
// NULL to a number gives NULL. The date is text and sorts by its characters, so it follows the
// calendar only if written year first.
Columns Fatura()
{
    return {Pk(), Int("FaturaNo"), Int("MusteriID"), Ci("Tarih", 16), Num8("Tutari"), Num8("KDV"),
            Int("OpsiyonGun"), Num8("Iskonto1"), Num8("Iskonto2"), Num8("SatirIskontosu"), Int("FaturaTipi"),
            Ci("OzelKod1", 32), Ci("OzelKod2", 32), Ci("IslemZamani", 32), Int("KM"), Int("AraIslem"),
            Int("Kapali"), Cur(Ci("IslemDovizi", 4)), Def(Num8("IslemKuru"), "1"), Def(Int("ToplamKoli"), "1"),
            Def(Int("SendServer"), "0"), Def(Int("SiparisID"), "0"), Def(Int("SevkTipi"), "0"), Cs("Adres", 256)};
}

// FaturaID is a plain integer without a foreign key, so SQLite neither checks that the invoice
// exists nor deletes lines along with it. The box and piece counts start at 1, while the two
// converted amounts start at 0.
Columns FaturaDetay()
{
    return {Pk(), Int("StokID"), Num8("Miktari"), Int("FaturaID"), Num8("Iskonto1"), Num8("Iskonto2"),
            Num8("Iskonto3"), Num8("Iskonto4"), Num8("Iskonto1T"), Num8("Iskonto2T"), Num8("Iskonto3T"),
            Num8("Iskonto4T"), Int("OpsiyonGun"), Ci("Birimi", 16), Num8("Carpan"), Ci("BirimExID", 64),
            Num8("Fiati"), Num8("SatirNet"), Num8("KDV"), Int("UrunTipi"), Cur(Ci("PARABIRIMI", 4)),
            Def(Num8("YTLTUTARI"), "0"), Def(Num8("ISLEMDOVIZUTARI"), "0"), Def(Int("KoliAdedi"), "1"),
            Def(Int("ToplamAdet"), "1"), Ci("SERINO", 50)};
}

// Has no ID column of its own. EvrakNo is also carried by EskiFaturaHareket, but it is neither a
// key nor unique here, so the same document can be inserted twice.
Columns EskiFatura()
{
    return {Int("EvrakNo"), Ci("FirmaKodu", 32), Ci("FirmaAdi", 64), Ci("Tarih", 32), Ci("BelgeNo", 16),
            Num8("Iskonto1"), Num8("Iskonto2"), Num8("Toplam"), Num8("ToplamIskonto"), Num8("AraToplam"),
            Num8("KDV"), Num8("Tutar")};
}

// The stock code and name are stored in the line itself, so an old line can be shown even when
// Stok has no such row.
Columns EskiFaturaHareket()
{
    return {Int("EvrakNo"), Ci("StokKodu", 32), Ci("Cinsi", 64), Num8("Miktar"), Ci("Birim", 8), Num8("KDV"),
            Num8("KDVTutari"), Num8("Iskonto1"), Num8("Iskonto2"), Num8("Iskonto3"), Num8("Iskonto4"),
            Num8("Fiyati"), Num8("SatirNet"), Num8("ToplamIskonto"), Int("FaturaTipi")};
}

// ID is the file's own row key, while SIPARISID is a separate number that the writer supplies. The
// two need not be equal.
Columns EskiSiparis()
{
    return {NotNull(Pk()), Ci("SiparisNo", 32), Int("MusteriID"), Cs("Tarih", 12), Num8("Tutari"),
            Ci("ParaBirimi", 8), Num8("Kur"), Num8("ALTISKONTO1"), Num8("ALTISKONTO2"), Int("SIPARISID"),
            Num8("KDV")};
}

// Cancelling a shipment or product receipt changes the shipped quantity and the unit row
// of the order line, so those two follow the table's own columns.
Columns EskiSiparisSatir()
{
    return {NotNull(Pk()), Int("SiparisID"), Int("StokNo"), Num8("Fiati"), Num8("Miktari"), Int("SatirID"),
            Num8("Giden"), Num8("Kalan"), Num8("Sevkedilen"), Int("BirimEx"), Num8("Iskonto1"),
            Num8("Iskonto2"), Num8("Iskonto3"), Num8("Iskonto4"), Int("OpsiyonGun"), Num8("Sevk"),
            Ci("DBIND", 64)};
}

// DBIND is an integer here but text in Musteri and Stok, so a value with leading zeros would lose
// them in this table and keep them there.
Columns CariHareket()
{
    return {Pk(), Int("DBIND"), Int("LINKID"), Int("FirmaNo"), Ci("Tarih", 32), Int("BelgeTipi"),
            Ci("EvrakNo", 32), Num8("Borc"), Num8("Alacak"), Num8("Bakiye")};
}

// CEK, NAKIT, SENET and VISA rows carry a TahsilatID, so one collection can have several rows in
// each. No constraint ties them to this table, and the rows have to be deleted one table at a
// time.
Columns Tahsilat()
{
    return {Pk(), Int("MusteriID"), Ci("Tarih", 16), Ci("Aciklama", 64), Def(Num8("Tutari"), "0"),
            Ci("IslemZamani", 32), Int("KM"), Int("AraIslem"), Int("Modul"), Int("EvrakID"), Int("FaturaID"),
            Cur(Cs("PARABIRIMI", 4)), Def(Num8("KUR"), "1"), Def(Int("SendServer"), "0")};
}

// The rate starts at 1, which suits a row whose currency was left at the default.
Columns Nakit()
{
    return {Pk(), Int("TahsilatID"), Def(Num8("Tutari"), "0"), Cur(Cs("PARABIRIMI", 4)), Def(Num8("KUR"), "1")};
}

// The currency is compared without regard to case here, but with regard to it in NAKIT and SENET:
// 'tl' finds 'TL' in this table and not in those two.
Columns Cek()
{
    return {Pk(), Int("TahsilatID"), Ci("CiroEden", 32), Ci("CekNosu", 32), Ci("Banka", 16), Ci("Sube", 16),
            Ci("BankaHesapNo", 32), Ci("Vade", 16), Def(Num8("Tutari"), "0"), Ci("KesideTarihi", 16),
            Ci("KesideYeri", 16), Ci("KesideEden", 32), Ci("Aciklama", 32), Def(Int("ODEMEPLANI"), "-1"),
            Cur(Ci("PARABIRIMI", 4)), Def(Num8("KUR"), "1")};
}

Columns Senet()
{
    return {Pk(), Int("TahsilatID"), Ci("CiroEden", 32), Ci("SenetNosu", 32), Ci("VergiDairesi", 16),
            Ci("VergiNosu", 16), Ci("Vade", 16), Def(Num8("Tutari"), "0"), Ci("KesideTarihi", 16),
            Ci("KesideYeri", 16), Ci("KesideEden", 32), Ci("Adres1", 32), Ci("Adres2", 32), Ci("Sehir", 16),
            Ci("Aciklama", 32), Cur(Cs("PARABIRIMI", 4)), Def(Num8("KUR"), "1")};
}

// Unlike cash, cheque and note rows, these carry no currency or rate, so a query joining the four
// kinds has to supply them.
Columns Visa()
{
    return {Pk(), Int("TahsilatID"), Ci("Tarih", 16), Def(Num8("Tutari"), "0"), Ci("KartNosu", 16),
            Ci("KartSonKullanmaTarihi", 16), Ci("OnayKodu", 32), Int("TaksitSayisi"), Ci("Aciklama", 32),
            Ci("Banka", 32), Ci("KartAdi", 32), Ci("BelgeNo", 32)};
}

// KALAN, TUTAR and TAHSILAT are plain NUMERIC without precision. PARABIRIMI has no default, so it
// is NULL when not given, while KUR falls back to 1.
Columns Zimmet()
{
    return {NotNull(Pk()), Int("EVRAKTIPI"), Int("DBIND"), Def(Int("PORTFOYNO"), "0"), Num("KALAN"),
            Ci("BELGENO", 16), Ci("BANKA", 16), Ci("SUBE", 16), Ci("KESIDEEDEN", 32), Ci("KESIDEYERI", 32),
            Ci("KESIDETARIHI", 16), Int("BANKAID"), Ci("BANKAHESAPNO", 16), Ci("BANKAKODU", 16), Num("TUTAR"),
            Ci("VADE", 16), Int("STATUS"), Int("BELGELINK"), Int("EVRAKNO"), Cs("PARABIRIMI", 4),
            Def(Num8("KUR"), "1"), Int("FIRMAIND"), Ci("FIRMAKODU", 32), Ci("FIRMAADI", 32), Ci("YETKILI", 32),
            Num("TAHSILAT")};
}

Columns Ziyaret()
{
    return {Pk(), Int("MusteriID"), Ci("Konu", 32), Ci("Sonuc", 32), Ci("Tarih", 32), Cs("Aciklama", 512),
            Int("KM"), Def(Int("SendServer"), "0"), Ci("IslemZamani", 32)};
}

Columns RafKontrol()
{
    return {Pk(), Int("MusteriID"), Int("UrunID"), Int("Var"), Num8("Miktar"), Num8("RakipUrun"),
            Num8("RakipFiat"), Int("AdresID"), Num8("RakipUrun2"), Num8("RakipFiat2"), Num8("RakipUrun3"),
            Num8("RakipFiat3")};
}

// The figures and MusteriID are text here, though MusteriID is an integer in other tables. Sorting
// such a column goes by characters, so '10' comes before '9'.
Columns Inase()
{
    return {Pk(), Ci("MusteriID", 16), Ci("VergiNo", 32), Ci("Unvani", 64), Ci("Adres", 64), Cs("Tip", 6),
            Cs("Hacim", 6), Cs("CalismaN", 6), Ci("CalismaA", 8), Ci("CalismaFreksans", 8), Cs("RakipULKR", 6),
            Cs("RakipKAR", 6), Cs("CesitTBS", 6), Cs("CesitTBL", 6), Cs("CesitMAR", 6), Cs("CesitROC", 6),
            Cs("CesitRST", 6), Ci("AlinanYerSTA1", 8), Ci("AlinanYerSTA2", 8), Ci("AlinanYerSTA3", 8),
            Ci("AlinanYerSTE1", 8), Ci("AlinanYerSTE2", 8), Ci("AlinanYerSTE3", 8), Cs("UygulamaStdR4S", 6),
            Ci("DGEkTeshir", 8), Ci("DGToplam", 8), Ci("TesvikHafta", 8), Ci("TesvikBedava", 8), Ci("SatisPN", 8),
            Ci("SatisTatli", 8), Ci("SatisTuzlu", 8)};
}

// The vehicle count keeps the counted product's barcode after the table's own columns.
Columns Sayim()
{
    return {Pk(), Ci("DEPOADI", 32), Int("BIRIMID"), Int("KOLIADEDI"), Num8("ADET"), Ci("BARKOD", 32)};
}

// Lines of the depot movement and load notes share one layout.
Columns MovementLines()
{
    // One layout serves HAREKETDETAY and YUKLEMEDETAY, so a column added here appears in both. The
    // two tables number their rows separately, and a BASLIKID has a meaning only together with the
    // table it was read from.
    return {Pk(), Int("BASLIKID"), Int("BIRIMEXID"), Num8("MIKTAR"), Int("KOLIADEDI")};
}

// The price, tax and discount columns start at -1, so a value that was never given can be told
// from a real 0. A discount of 0 is a stated zero; one of -1 was left out. KDVDahil starts at 0
// instead.
Columns Protokol()
{
    return {Pk(), Cs("DBIND", 12), Cs("StokNo", 12), Def(Num8("KDV"), "-1"), Def(Num8("Fiyat"), "-1"),
            Def(Num8("Iskonto1"), "-1"), Def(Num8("Iskonto2"), "-1"), Def(Num8("Iskonto3"), "-1"),
            Def(Num8("Iskonto4"), "-1"), Def(Int("OpsiyonGun"), "-1"), Cs("FiatStr", 2),
            Def(Int("OdemePlani"), "-1"), Def(Int("KDVDahil"), "0")};
}

// SQLite refuses a row without BASLIKID or FLDNAME. The discounts start at 0 here, not at -1 as in
// Protokol, so a missing discount cannot be told from a zero one, while a missing FIAT stays NULL.
Columns ProtokolStok()
{
    return {Pk(), NotNull(Int("BASLIKID")), NotNull(Ci("FLDNAME", 50)), DefText(Ci("OP", 16), QStringLiteral("=")),
            Ci("VALUE", 50), Dec("FIAT"), Int("OPSIYON"), Def(Dec("ISKONTO1"), "0"), Def(Dec("ISKONTO2"), "0"),
            Def(Dec("ISKONTO3"), "0"), Def(Dec("ISKONTO4"), "0")};
}

// No column besides the key has a default or a NOT NULL, and OP does not fall back to '=' as it
// does in ProtokolStok. A writer has to give each value it wants read back.
Columns Promosyon()
{
    return {Pk(), Ci("BASLAMA", 16), Ci("BITIS", 16), Cs("ACIKLAMA", 50), Cs("VALUE", 50), Dec("MIKTAR"),
            Dec("ISKONTO"), Int("OPSIYON"), Cs("EXTRAURUN", 50), Dec("EXTRAURUNADET"), Cs("FIELDNAME", 50),
            Cs("OP", 16)};
}

Columns FaturaDizayn()
{
    // The order of these names is the column order of the table. There is no key column, so a row
    // can be addressed only by its content or by SQLite's hidden rowid.
    static const char* const fields[] = {
        "FATURASATIR", "HAREKETSATIR", "GENISLIK", "FIRMAKODU", "FIRMAUNVANI", "ADRES", "VDAIRESI", "VNOSU",
        "OZELKOD", "FATURATARIHI", "FATURANO", "SIRANO", "STOKKODU", "BARKODU", "URUNADI", "MIKTAR", "BIRIM",
        "KDV", "OPSIYON", "ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4", "ISKONTO1TUTAR", "ISKONTO2TUTAR",
        "ISKONTO3TUTAR", "ISKONTO4TUTAR", "SATISFIATI", "TUTARI", "TOPLAM", "ISKONTO1TOPLAM", "ISKONTO2TOPLAM",
        "ISKONTO3TOPLAM", "ISKONTO4TOPLAM", "KELAMISKONTOTOPLAM", "ALTISKONTO1", "ALTISKONTO2",
        "ALTISKONTOTOPLAM", "TOPLAMISKONTO", "ARATOPLAM", "TOPLAMKDV", "KDVDAHILTOPLAM", "GENELTOPLAMYAZIILE",
        "SAAT", "DUZENLEMETARIHI", "KDVMATRAHA", "KDVMATRAHB", "KDVMATRAHC", "KDVMATRAHD", "KDVMATRAHE",
        "ESKIBAKIYE", "SONBAKIYE", "WEB", "EMAIL", "FATURADIPNOT", "DIZAYNTYPE", "GENELTOPLAM2", "NETBAKIYE",
        "TAHSILAT", "IRSALIYENO", "IRSALIYETARIHI", "BASLARKENYAZ", "BITERKENYAZ", "BOSBIRAK", "PORT",
        "ISLEMDOVIZI", "ISLEMKURU", "DOVIZTUTARI", "SENETVADE", "SENETYTL", "SENETYKR", "SENETFATURANO",
        "SENETVADE2", "SENETALACAKLI", "SENETYTLYAZIILE", "SENETYKRYAZIILE", "SENETMAHKEME", "SENETBORCLU",
        "SENETKESIDETARIHI", "SENETADRES", "SENETVERGIDAIRESI", "SENETVERGINOSU", "KOLIADEDI", "TOPLAMADET",
        "TOPLAMKOLI", "SENETMUSTERIKODU", "SENETALAN1", "SENETALAN2", "SENETALAN3", "KUPONINDIRIMI", "FIRMAADI",
        "ALTARATOPLAM", "HAREKETMIKTARI", "OZELKOD2", "PLASIYER", "PARCAADEDI", "SERINO"};
    Columns columns;
    // Each field first gets the same type and default, and the exceptions follow below. They have
    // to come after this loop, because they look the columns up by name.
    for (const char* field : fields)
        columns.append(DefText(Ci(field, 64), QStringLiteral("*()")));
    // These five change the default text only and stay case-insensitive text of 64.
    Named(columns, "TOPLAMISKONTO").defaultValue = QStringLiteral("İskonto Toplamı ()");
    Named(columns, "ARATOPLAM").defaultValue = QStringLiteral("Ara Toplam ()");
    Named(columns, "TOPLAMKDV").defaultValue = QStringLiteral("Toplam ()");
    Named(columns, "KDVDAHILTOPLAM").defaultValue = QStringLiteral("Genel Toplam ()");
    Named(columns, "GENELTOPLAMYAZIILE").defaultValue = QStringLiteral("Toplam ()");
    // From here the whole definition is replaced, type included. The position stays, and the name
    // must be repeated because the new column overwrites the old name too.
    Named(columns, "FATURADIPNOT") = DefText(Cs("FATURADIPNOT", 256), QStringLiteral("*()"));
    Named(columns, "DIZAYNTYPE") = Def(Int("DIZAYNTYPE"), "0");
    Named(columns, "BOSBIRAK") = Def(Int("BOSBIRAK"), "0");
    Named(columns, "PORT") = DefText(Ci("PORT", 8), QStringLiteral("COM4"));
    return columns;
}

Columns TahsilatDizayn()
{
    // The defaults are read as UTF-8, since one of them holds a letter that Latin-1 lacks. The
    // column names still go through Column as Latin-1.
    auto cell = [](const char* name, const char* text) { return DefText(Ci(name, 64), QString::fromUtf8(text)); };
    return {Pk(), cell("ODEMESEKLI", "*Odeme Sekli()"), cell("FIRMA", "*Firma()"),
            cell("ONCEKIBAKIYE", "*Onceki Bakiye()"), cell("SONBAKIYE", "*Son Bakiye()"), cell("TARIH", "*Tarih()"),
            cell("SAAT", "*Saat()"), cell("SONFATURATARIHI", "*Son Fatura Tarihi()"),
            cell("SONFATURATUTARI", "*Son Fatura Tutarı()"), cell("NAKITTOPLAMI", "*Nakit ()"),
            cell("CEKTOPLAMI", "*Cek ()"), cell("SENETTOPLAMI", "*Senet ()"), cell("VISATOPLAMI", "*VISA ()"),
            cell("GENELTOPLAM", "*Genel Toplam ()"), cell("TESLIMEDEN", "*Teslim Eden ()"),
            cell("TESLIMALAN", "*Teslim Alan ()"), cell("BASLARKENYAZ", "*()"), cell("BITERKENYAZ", "*()"),
            DefText(Ci("PORT", 8), QStringLiteral("COM4"))};
}

// The order here is the order in which the tables are created. SQLite compares table names without
// regard to case, so two entries that differ only in case would make the second CREATE TABLE fail.
// Short tables are written in place and longer ones come from the functions above.
QList<DataFileTable> BuildTables()
{
    return {
        {QStringLiteral("MUADILKODLAR"), {Pk(), Ci("KOD", 32), Ci("DBIND", 64)}},
        {QStringLiteral("GENELDIZAYN"), {Pk(), Int("DIZAYNTIP"), Int("FIELDNO"), Cs("DEGER", 64)}},
        {QStringLiteral("BANKAKARTLAR"), {Ci("KARTADI", 32), Ci("BANKA", 32)}},
        {QStringLiteral("AYARLAR"), Ayarlar()},
        {QStringLiteral("BANKALAR"), {Pk(), Ci("BANKAADI", 32), Int("MUSBANKA")}},
        {QStringLiteral("BIRIMLEREX"), BirimlerEx()},
        {QStringLiteral("CEK"), Cek()},
        {QStringLiteral("Fatura"), Fatura()},
        {QStringLiteral("FaturaDetay"), FaturaDetay()},
        {QStringLiteral("HARCAMABILGI"), {Pk(), Ci("DBIND", 64), Ci("ACIKLAMA", 50)}},
        {QStringLiteral("HARCAMA"),
         {Pk(), Ci("Tarih", 16), Ci("Aciklama", 32), Num8("Tutar"), Def(Int("SendServer"), "0")}},
        {QStringLiteral("LOG"), {NotNull(Pk()), Ci("Tarih", 32), Ci("Modul", 32), Ci("Islem", 16), Ci("Aciklama", 128)}},
        {QStringLiteral("Musteri"), Musteri()},
        {QStringLiteral("TumMusteriler"), TumMusteriler()},
        {QStringLiteral("NAKIT"), Nakit()},
        {QStringLiteral("SENET"), Senet()},
        {QStringLiteral("Stok"), Stok()},
        {QStringLiteral("Tahsilat"), Tahsilat()},
        {QStringLiteral("VISA"), Visa()},
        {QStringLiteral("Ziyaret"), Ziyaret()},
        {QStringLiteral("BAYRAKKOD"), {Pk(), Ci("KOD", 16)}},
        {QStringLiteral("FATURADIZAYN"), FaturaDizayn()},
        {QStringLiteral("PROTOKOL"), Protokol()},
        {QStringLiteral("TumStoklar"), TumStoklar()},
        {QStringLiteral("TUMBIRIMLEREX"), TumBirimlerEx()},
        {QStringLiteral("ROOT"), {Pk(), Int("CariID"), Ci("Islem", 16), Int("IslemID"), Int("KM")}},
        {QStringLiteral("TAHSILATDIZAYN"), TahsilatDizayn()},
        {QStringLiteral("CariHareket"), CariHareket()},
        {QStringLiteral("EskiFatura"), EskiFatura()},
        {QStringLiteral("EskiFaturaHareket"), EskiFaturaHareket()},
        {QStringLiteral("ZIMMET"), Zimmet()},
        {QStringLiteral("RAFKONTROL"), RafKontrol()},
        {QStringLiteral("SAYIM"), Sayim()},
        {QStringLiteral("DEPOLAR"), {Pk(), Ci("DEPOADI", 32), Int("DBIND")}},
        {QStringLiteral("HAREKETBASLIK"),
         {Pk(), Int("GIRISDEPO"), Int("CIKISDEPO"), Int("ISLEM"), Def(Int("SendServer"), "0")}},
        {QStringLiteral("HAREKETDETAY"), MovementLines()},
        {QStringLiteral("YUKLEMEBASLIK"), {Pk(), Int("CIKISDEPO"), Ci("TARIH", 32), Def(Int("SendServer"), "0")}},
        {QStringLiteral("YUKLEMEDETAY"), MovementLines()},
        {QStringLiteral("Kuponlar"), Kuponlar()},
        {QStringLiteral("KUPONBIRIMLEREX"), KuponBirimlerEx()},
        {QStringLiteral("EskiSiparis"), EskiSiparis()},
        {QStringLiteral("EskiSiparisSatir"), EskiSiparisSatir()},
        {QStringLiteral("Talep"), {Pk(), Int("STOKID"), Num8("MIKTAR"), Ci("BARKOD", 32), Int("KOLIADEDI")}},
        {QStringLiteral("INASE"), Inase()},
        {QStringLiteral("PROMOSYON"), Promosyon()},
        {QStringLiteral("PROTOKOLBASLIK"),
         {Pk(), Ci("BASLAMA", 16), Ci("BITIS", 16), Ci("ACIKLAMA", 64), Def(SmallInt("PROTOKOLTIPI"), "0"),
          Def(SmallInt("TUMSTOKLAR"), "0"), Def(SmallInt("TUMCARILER"), "0")}},
        {QStringLiteral("PROTOKOLCARI"),
         {Pk(), NotNull(Int("BASLIKID")), Ci("FLDNAME", 50), DefText(Ci("OP", 16), QStringLiteral("=")),
          Ci("VALUE", 50)}},
        {QStringLiteral("PROTOKOLSTOK"), ProtokolStok()},
        {QStringLiteral("SERINO"),
         {Pk(), Ci("SERINO", 50), Def(Int("SATIRDBIND"), "-1"), Def(Int("STOKDBIND"), "-1"),
          Def(Int("STOKTA"), "1")}},
        {QStringLiteral("DEPOSEVK"),
         {Pk(), Int("GONDERENDEPO"), Int("STOKID"), Int("BIRIMID"), Float("MIKTAR"), Float("KABULEDILEN")}},
        {QStringLiteral("DEPOGONDERBASLIK"),
         {Pk(), Int("DBIND"), Int("GONDERENDEPO"), Int("ALACAKDEPO"), Cs("TARIH", 12), Cs("BELGENO", 32),
          Def(Int("KABULEDILDI"), "0"), Def(Int("SendServer"), "0")}},
        {QStringLiteral("DEPOGONDERDETAY"),
         {Pk(), Int("BASLIKID"), Int("STOKID"), Int("BIRIMID"), Float("MIKTAR"), Def(Float("KABULEDILEN"), "0")}},
        // The address id and the customer group of an address follow the table's own columns.
        {QStringLiteral("ADRESLER"), {Pk(), Ci("FirmaKodu", 16), Ci("Adres", 256), Int("ADRESID"), Cs("GRUBU", 8)}},
    };
}

// The result starts with a space so that it can be appended directly, and is empty for a column
// without a default, which SQLite then fills with NULL.
QString DefaultClause(const DataFileColumn& column, const QString& currencyCode)
{
    switch (column.defaultKind) {
    case DataFileDefault::None:
        return QString();
    case DataFileDefault::Number:
        return QStringLiteral(" DEFAULT ") + column.defaultValue;
    case DataFileDefault::Text:
        return QStringLiteral(" DEFAULT ") + QuotedStr(column.defaultValue);
    case DataFileDefault::Currency:
        // An empty code falls back to TL, so a currency column does not end up with an empty
        // default. With "EUR" the clause is DEFAULT 'EUR'.
        return QStringLiteral(" DEFAULT ") + QuotedStr(currencyCode.isEmpty() ? QStringLiteral("TL") : currencyCode);
    }
    // Reached only by a value outside the enum.
    return QString();
}

} // namespace

// Returns null for an unknown column. The pointer leads into this table's own list, so it is valid
// only while the table lives and its columns are unchanged.
const DataFileColumn* DataFileTable::Find(const QString& column) const
{
    const int index = IndexOf(column);
    return index < 0 ? nullptr : &columns[index];
}

// Ignores case, as SQLite does with column names, so "bakiye" finds Bakiye. The search runs
// through the list on each call; a loop over many rows does better to keep the index.
int DataFileTable::IndexOf(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QList<DataFileTable>& DataFileTables()
{
    // Built on the first call and kept for the life of the program, so references and pointers
    // into it stay valid. C++ makes the initialization run once even with several threads, and if
    // building throws, the next call tries again.
    static const QList<DataFileTable> tables = BuildTables();
    return tables;
}

// Returns null for an unknown name and leaves the error to the caller. The pointer leads into the
// shared list and must not be deleted.
const DataFileTable* FindDataFileTable(const QString& name)
{
    for (const DataFileTable& table : DataFileTables()) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// None of these is unique, so they speed up lookups but do not keep duplicates out. An index takes
// the collation of its column, so the one on StokKodu serves comparisons without regard to case.
// Table and column names must match the definitions above; a wrong one shows only when the
// statement runs.
const QList<DataFileIndex>& DataFileIndexes()
{
    static const QList<DataFileIndex> indexes = {
        {QStringLiteral("ixTumStokDBInd"), QStringLiteral("TumStoklar"), {QStringLiteral("DBIND")}},
        {QStringLiteral("ixTumStokStokKodu"), QStringLiteral("TumStoklar"), {QStringLiteral("StokKodu")}},
        {QStringLiteral("ixTumStokBarkod"), QStringLiteral("TumStoklar"), {QStringLiteral("Barkod")}},
        {QStringLiteral("ixStokDBInd"), QStringLiteral("Stok"), {QStringLiteral("DBIND")}},
        {QStringLiteral("ixStokStokKodu"), QStringLiteral("Stok"), {QStringLiteral("StokKodu")}},
        {QStringLiteral("ixStokBarkod"), QStringLiteral("Stok"), {QStringLiteral("Barkod")}},
        {QStringLiteral("ixTumBirimlerExStokNo"), QStringLiteral("TUMBIRIMLEREX"), {QStringLiteral("STOKNO")}},
        {QStringLiteral("ixTumBirimlerExBarKod"), QStringLiteral("TUMBIRIMLEREX"), {QStringLiteral("BARCODE")}},
        {QStringLiteral("ixBirimlerExStokNo"), QStringLiteral("BIRIMLEREX"), {QStringLiteral("STOKNO")}},
        {QStringLiteral("ixBirimlerExBarKod"), QStringLiteral("BIRIMLEREX"), {QStringLiteral("BARCODE")}},
        {QStringLiteral("ixEskiSiparis"), QStringLiteral("EskiSiparis"), {QStringLiteral("MusteriID")}},
        {QStringLiteral("ixEskiSiparisSatir"), QStringLiteral("EskiSiparisSatir"), {QStringLiteral("SiparisID")}},
        {QStringLiteral("ixProtokol"), QStringLiteral("PROTOKOL"), {QStringLiteral("DBIND"), QStringLiteral("StokNo")}},
        {QStringLiteral("ixSeriNo"), QStringLiteral("SERINO"), {QStringLiteral("STOKDBIND"), QStringLiteral("SERINO")}},
    };
    return indexes;
}

// SQLite derives a column's storage rule from these words: names containing INT store integers,
// those containing CHAR store text, FLOAT stores reals, and NUMERIC, DECIMAL and DATETIME store a
// number where the value looks like one.
QString DeclaredType(const DataFileColumn& column)
{
    switch (column.type) {
    case DataFileType::Key:
        // AUTOINCREMENT is accepted only after exactly INTEGER PRIMARY KEY; another integer type
        // name would make the statement fail.
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case DataFileType::Integer:
        return QStringLiteral("INTEGER");
    case DataFileType::SmallInt:
        return QStringLiteral("SMALLINT");
    case DataFileType::Varchar:
        return QStringLiteral("VARCHAR(%1)").arg(column.length);
    case DataFileType::Numeric:
        // Num8 gives NUMERIC(18, 8) and Num2 gives NUMERIC(18, 2).
        return column.precision > 0 ? QStringLiteral("NUMERIC(%1, %2)").arg(column.precision).arg(column.scale)
                                    : QStringLiteral("NUMERIC");
    case DataFileType::Decimal:
        return QStringLiteral("DECIMAL");
    case DataFileType::Float:
        return QStringLiteral("FLOAT");
    case DataFileType::DateTime:
        // A date written as text does not look like a number, so SQLite keeps it as text.
        return QStringLiteral("DATETIME");
    }
    return QString();
}

// Serves both CREATE TABLE and ALTER TABLE ADD COLUMN, so a new and an extended file get the same
// column. For example, DefText(Ci("OP", 16), "=") becomes OP VARCHAR(16) COLLATE NOCASE DEFAULT
// '=', and Def(Num8("KUR"), "1") becomes KUR NUMERIC(18, 8) DEFAULT 1.
QString ColumnDefinitionSQL(const DataFileColumn& column, const QString& currencyCode)
{
    QString line = column.name + QLatin1Char(' ') + DeclaredType(column);
    if (column.notNull)
        line += QStringLiteral(" NOT NULL");
    if (column.unique)
        line += QStringLiteral(" UNIQUE");
    if (column.noCase)
        line += QStringLiteral(" COLLATE NOCASE");
    return line + DefaultClause(column, currencyCode);
}

// Has no IF NOT EXISTS, so running it for a table that is already there is an error. Names are not
// quoted, so an SQL reserved word cannot serve as one. A table needs at least one column, since
// SQLite rejects empty parentheses.
QString CreateTableSQL(const DataFileTable& table, const QString& currencyCode)
{
    QStringList lines;
    for (const DataFileColumn& column : table.columns)
        lines.append(QStringLiteral("  ") + ColumnDefinitionSQL(column, currencyCode));
    return QStringLiteral("CREATE TABLE ") + table.name + QStringLiteral(" (\n") + lines.join(QStringLiteral(",\n"))
        + QStringLiteral("\n)");
}

// For the two-column index on PROTOKOL this gives CREATE INDEX ixProtokol ON PROTOKOL (DBIND,
// StokNo). The column order counts: it helps a search by DBIND alone, but hardly one by StokNo
// alone.
QString CreateIndexSQL(const DataFileIndex& index)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, index.table, index.columns.join(QStringLiteral(", ")));
}

// Gives one statement per table, without a closing semicolon, to be run one at a time. The
// currency code changes only the defaults of the columns marked by Cur.
QStringList CreateTableStatements(const QString& currencyCode)
{
    QStringList statements;
    for (const DataFileTable& table : DataFileTables())
        statements.append(CreateTableSQL(table, currencyCode));
    return statements;
}

// These name existing tables, so they have to run after the table statements, as CreateDataFile
// does by appending them to that list.
QStringList CreateIndexStatements()
{
    QStringList statements;
    for (const DataFileIndex& index : DataFileIndexes())
        statements.append(CreateIndexSQL(index));
    return statements;
}

} // namespace zd
