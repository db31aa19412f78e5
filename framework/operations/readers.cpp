/*
 * Loads one row, found by key or by scanned barcode, into a record the caller passes in. A key
 * reader resets its record, checks the key column against the table, runs its statement through
 * OpenRow and copies the columns it finds. The row sits in the data module's temporary query,
 * which the readers share, so one must finish copying and close it before the next starts. Without
 * a main form there is no data module, and nothing is read.
 */
#include "framework/operations/readers.h"

#include "framework/core/logfile.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/commonmain.h"
#include "framework/operations/pickers.h"
#include "framework/operations/pickersql.h"
#include "framework/operations/recordfill.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <memory>

namespace zd {

namespace {

TBaseDataModule* DataModule()
{
    TCommonMainForm* main = MainForm();
    return main ? main->DataMod() : nullptr;
}

// The key column must name a column of the table, so no text of the caller's reaches the
// statement but a column name.
bool IsColumnOf(TBaseDataModule& dm, const QString& table, const QString& column)
{
    // A query of its own, so the check leaves the shared temporary query alone. The condition 1 =
    // 0 brings no rows but still the table's column list.
    TQuery probe(&dm.conn());
    dm.openQuery(QStringLiteral("Select * From ") + table + QStringLiteral(" WHERE 1 = 0"), &probe);
    if (probe.FindField(column))
        return true;
    ProgramLog().Add(QStringLiteral("Hata: "), QStringLiteral("Geçersiz anahtar sütunu: ") + table + u'.' + column);
    return false;
}

// Opens the text with its parameters into the data module's temporary query; false
// when it has no row.
bool OpenRow(TBaseDataModule& dm, const QString& sql, const QVariantMap& params)
{
    // The query stays open whatever the result, since the caller copies from it; closing it is the
    // caller's part, also after false.
    TQuery& q = dm.tempQuery();
    q.Close();
    q.SetSQLText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key()) = it.value();
    dm.openQuery(sql, &q);
    return !q.IsEmpty();
}

// A column the row lacks reads as an empty text, and as 0 or an empty date in the functions below,
// so one reader can serve two tables whose columns differ.
QString S(const TDataSet& q, const char* name)
{
    const TField* f = q.FindField(QString::fromLatin1(name));
    return f ? f->AsString() : QString();
}

int I(const TDataSet& q, const char* name)
{
    const TField* f = q.FindField(QString::fromLatin1(name));
    return f ? f->AsInteger() : 0;
}

double F(const TDataSet& q, const char* name)
{
    const TField* f = q.FindField(QString::fromLatin1(name));
    return f ? f->AsFloat() : 0;
}

// A null date must give an invalid QDateTime, so that an unset date can be told from a real one.
QDateTime D(const TDataSet& q, const char* name)
{
    const TField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
}

// On true the temporary query is left open on the row, for the caller to copy and close; on false
// it holds no open row. The table name goes into the statement as it stands, so it must be a
// constant of the program.
bool ReadDocumentRow(const QVariant& key, const QString& keyColumn, const QString& table, bool withCurrency)
{
    TBaseDataModule* dm = DataModule();
    if (!dm || !IsColumnOf(*dm, table, keyColumn))
        return false;
    // PB is the symbol of the document's currency. When DOVIZID matches no row of TBLDOVIZLER, the
    // outer join still keeps the document and Coalesce puts the local symbol in.
    const QString sql = withCurrency
                            ? QStringLiteral("Select  C.*, Coalesce(D.SEMBOL, ") + Quoted(LocalCurrencySymbol()) +
                                  QStringLiteral(") AS PB from ") + table + QStringLiteral(" C ") +
                                  QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER D ON D.KARTNO = C.DOVIZID ") +
                                  QStringLiteral(" WHERE C.") + keyColumn + QStringLiteral(" = :KEY")
                            : QStringLiteral("Select  C.* from ") + table + QStringLiteral(" C ") + QStringLiteral(" WHERE C.") +
                                  keyColumn + QStringLiteral(" = :KEY");
    const bool found = OpenRow(*dm, sql, {{QStringLiteral("KEY"), key}});
    if (!found)
        dm->tempQuery().Close();
    return found;
}

}  // namespace

// The record is cleared before the first check, so an early return can't leave the values of an
// earlier account in it.
void ReadCari(const QVariant& key, const QString& keyColumn, TSelectCari& cari)
{
    ClearCari(cari);
    TBaseDataModule* dm = DataModule();
    if (!dm || !IsColumnOf(*dm, QStringLiteral("TBLCARI"), keyColumn))
        return;
    const QString local = LocalCurrencySymbol();
    // FPB and PB are the column names under which FillCari looks for the two currency symbols;
    // they must stay the same as in the statement.
    if (OpenRow(*dm, CariReadSQL(local, keyColumn), {{QStringLiteral("KEY"), key}}))
        FillCari(dm->tempQuery(), cari, QStringLiteral("FPB"), QStringLiteral("PB"), local);
    dm->tempQuery().Close();
}

void ReadBanka(const QVariant& key, const QString& keyColumn, TSelectBanka& banka)
{
    banka = TSelectBanka();
    TBaseDataModule* dm = DataModule();
    if (!dm || !IsColumnOf(*dm, QStringLiteral("TBLBANKALAR"), keyColumn))
        return;
    if (OpenRow(*dm, QStringLiteral("Select  ID, KARTNO, BANKAKODU, BANKAADI, DOVIZID FROM TBLBANKALAR  WHERE ") + keyColumn +
                         QStringLiteral(" = :KEY"),
                {{QStringLiteral("KEY"), key}})) {
        const TQuery& q = dm->tempQuery();
        banka.ID = I(q, "ID");
        banka.KartNo = I(q, "KARTNO");
        banka.BankaKodu = S(q, "BANKAKODU");
        banka.BankaAdi = S(q, "BANKAADI");
        banka.DovizID = I(q, "DOVIZID");
    }
    dm->tempQuery().Close();
}

// The flag own picks the table and is kept in Sahsi even when no row is found.
void ReadCekBilgisi(const QVariant& key, const QString& keyColumn, TCekBilgisi& cek, bool own)
{
    cek = TCekBilgisi();
    cek.Sahsi = own;
    if (!ReadDocumentRow(key, keyColumn, own ? QStringLiteral("TBLSAHSICEK") : QStringLiteral("TBLCEKGIRIS"), true))
        return;
    // ReadDocumentRow returned true, so the data module exists and its query stands on the row;
    // that is why DataModule() is used here without a null check.
    const TQuery& q = DataModule()->tempQuery();
    cek.Banka = S(q, "BANKA");
    cek.Sube = S(q, "SUBE");
    cek.HesapNo = S(q, "HESAPNO");
    cek.Tutar = F(q, "TUTARI");
    cek.ParaBirimi = S(q, "PB");
    cek.Vade = D(q, "VADE");
    cek.KesideTarihi = D(q, "KESIDETARIHI");
    cek.Kur = F(q, "KUR");
    cek.DovizID = I(q, "DOVIZID");
    cek.SiraNo = I(q, "SIRANO");
    cek.Status = I(q, "STATUS");
    cek.BelgeNo = S(q, "BELGENO");
    cek.KesideYeri = S(q, "KESIDEYERI");
    cek.KesideEden = S(q, "KESIDEEDEN");
    cek.PortfoyNo = S(q, "PORTFOYNO");
    // Only an own cheque takes a bank id; for the others BankaID keeps its initial value.
    if (own)
        cek.BankaID = I(q, "BANKAID");
    DataModule()->tempQuery().Close();
}

void ReadSenetBilgisi(const QVariant& key, const QString& keyColumn, TSenetBilgisi& senet, bool own)
{
    senet = TSenetBilgisi();
    senet.Sahsi = own;
    if (!ReadDocumentRow(key, keyColumn, own ? QStringLiteral("TBLSAHSISENET") : QStringLiteral("TBLSENETGIRIS"), true))
        return;
    const TQuery& q = DataModule()->tempQuery();
    senet.Sehir = S(q, "SEHIR");
    senet.VergiDairesi = S(q, "VERGIDAIRESI");
    senet.VergiNosu = S(q, "VERGINOSU");
    senet.Adres1 = S(q, "ADRES1");
    senet.Adres2 = S(q, "ADRES2");
    senet.TCKimlikNo = S(q, "TCKIMLIKNO");
    senet.BelgeNo = S(q, "BELGENO");
    senet.KesideYeri = S(q, "KESIDEYERI");
    senet.KesideEden = S(q, "KESIDEEDEN");
    senet.PortfoyNo = S(q, "PORTFOYNO");
    senet.ParaBirimi = S(q, "PB");
    senet.Vade = D(q, "VADE");
    senet.KesideTarihi = D(q, "KESIDETARIHI");
    senet.Kur = F(q, "KUR");
    senet.Tutar = F(q, "TUTARI");
    senet.DovizID = I(q, "DOVIZID");
    senet.SiraNo = I(q, "SIRANO");
    senet.Status = I(q, "STATUS");
    DataModule()->tempQuery().Close();
}

// Works like the two readers above but without the currency join, as no PB is copied. Banka is a
// number here, while the cheque reader takes it as text.
void ReadVISABilgisi(const QVariant& key, const QString& keyColumn, TVISABilgisi& visa, bool own)
{
    visa = TVISABilgisi();
    visa.Sahsi = own;
    if (!ReadDocumentRow(key, keyColumn, own ? QStringLiteral("TBLSAHSIVISA") : QStringLiteral("TBLVISAGIRIS"), false))
        return;
    const TQuery& q = DataModule()->tempQuery();
    visa.KartAdi = S(q, "KARTADI");
    visa.KartNosu = S(q, "KARTNOSU");
    visa.BelgeNo = S(q, "BELGENO");
    visa.OnayKodu = S(q, "ONAYKODU");
    visa.SonKullanmaTarihi = D(q, "SONKULLANMATARIHI");
    visa.IslemTarihi = D(q, "ISLEMTARIHI");
    visa.Banka = I(q, "BANKA");
    visa.TaksitSayisi = I(q, "TAKSITSAYISI");
    visa.Tutari = F(q, "TUTARI");
    visa.PortfoyNo = S(q, "PORTFOYNO");
    visa.SiraNo = I(q, "SIRANO");
    visa.Status = I(q, "STATUS");
    DataModule()->tempQuery().Close();
}

void ReadStok(const QVariant& key, const QString& keyColumn, const QString& extra, int priceLevel, int depot,
              TSelectStok& stok)
{
    stok = TSelectStok();
    TBaseDataModule* dm = DataModule();
    if (!dm || !IsColumnOf(*dm, QStringLiteral("TBLSTOKLAR"), keyColumn))
        return;
    // One checked level serves both the statement and FillStok, which builds column names from it;
    // a level of 7 becomes 1 in both places.
    const int level = PriceLevel(priceLevel);
    QString sql = StokSQL(*MainForm()->CreateTableBuilder(), StokJoin::AllUnits, level, depot, keyColumn);
    // The condition is joined as plain text, so it must be complete, and an OR in it needs its own
    // brackets because AND binds tighter. An item with several units can give several rows; the
    // record is filled from the row the query stands on after opening.
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    if (OpenRow(*dm, sql, {{QStringLiteral("KEY"), key}}))
        FillStok(dm->tempQuery(), stok, level, LocalCurrencySymbol());
    dm->tempQuery().Close();
}

// The comma counts as a decimal point: "2,5*869" gives 2.5 and "869". Text without a prefix comes
// back unchanged with quantity 1.
ScannedBarcode SplitQuantityPrefix(const QString& text)
{
    ScannedBarcode result{text, 1};
    qsizetype at = text.indexOf(QLatin1Char('*'));
    bool ok = false;
    if (at >= 0) {
        const float quantity = text.left(at).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toFloat(&ok);
        if (ok)
            result.quantity = quantity;
        // After a star the rest is the barcode even when no number stands before it: "*869" gives
        // "869" with quantity 1.
        result.barcode = text.mid(at + 1).trimmed();
        return result;
    }
    // An "x" is part of many codes: it splits only after a number.
    at = text.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    // "3x869" gives 3 and "869", but "AX12" stays whole because "A" is no number. An x in first
    // place has nothing before it and is not tried.
    if (at > 0) {
        const float quantity = text.left(at).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toFloat(&ok);
        if (ok) {
            result.quantity = quantity;
            result.barcode = text.mid(at + 1).trimmed();
        }
    }
    return result;
}

// Text under two characters, or no data module, returns false before stok is touched; past that
// point stok is reset, so its content counts only after true.
bool ReadStokByBarkod(const QString& text, TSelectStok& stok, float& quantity, int priceLevel, const QString& extra)
{
    quantity = 1;
    if (text.size() < 2)
        return false;
    TBaseDataModule* dm = DataModule();
    if (!dm)
        return false;
    const ScannedBarcode scanned = SplitQuantityPrefix(text);
    quantity = scanned.quantity;
    QString code = scanned.barcode;
    TQuery& q = dm->tempQuery();
    // The length test comes first, so short codes cost no lookup. COUNT(*) gives a row even for an
    // unknown flag, hence the test of the count itself; q is the same query OpenRow has just
    // opened.
    if (code.size() >= 12 &&
        OpenRow(*dm, QStringLiteral("Select COUNT(*) AS ADET from TBLBAYRAKKODLARI WHERE KOD = :KOD"),
                {{QStringLiteral("KOD"), code.left(2)}}) &&
        q.Fields(0).AsInteger() > 0) {
        // Flag, five characters of item code, two of whole units, three of thousandths.
        bool wholeOk = false;
        bool partOk = false;
        const int whole = code.mid(7, 2).toInt(&wholeOk);
        const int thousandths = code.mid(9, 3).toInt(&partOk);
        // With flag 27, "2712345012505" has the item code 12345, "01" whole and "250" thousandths,
        // so the quantity is 1.25, in place of any typed prefix. If those digits are no numbers,
        // the quantity stays but the code is still cut to five characters.
        if (wholeOk && partOk)
            quantity = float(whole + thousandths / 1000.0);
        code = code.mid(2, 5);
    }
    q.Close();
    const int level = PriceLevel(priceLevel);
    QString sql = StokSQL(*MainForm()->CreateTableBuilder(), StokJoin::ByBarcode, level, 0);
    if (!extra.isEmpty())
        sql += QStringLiteral(" AND ") + extra;
    stok = TSelectStok();
    const bool found = OpenRow(*dm, sql, {{QStringLiteral("BARKOD"), code}});
    if (found) {
        FillStok(q, stok, level, LocalCurrencySymbol());
        // The record keeps the barcode as scanned, less the quantity prefix, and not the five
        // characters a weighed code was looked up by.
        stok.Barkod = scanned.barcode;
        // The warning is read from the row itself, so it has to come before the query is closed.
        ShowIslemUyarisi(q, QStringLiteral("Stok Kartı Uyarısı"));
    }
    q.Close();
    return found;
}

}  // namespace zd
