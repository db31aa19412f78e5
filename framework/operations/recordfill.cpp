/*
 * Copies the current row of a dataset into the account and stock records, finding each column by
 * name. A column the statement doesn't have reads as 0 or empty text, which lets statements with
 * different column lists share one mapping. The dataset is neither moved nor closed, so the caller
 * opens it, puts it on the row and closes it afterwards.
 */
#include "framework/operations/recordfill.h"

#include "framework/commands/stdconst.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace zd {

namespace {

int Int(const TDataSet& row, const QString& name)
{
    const TField* field = row.FindField(name);
    return field ? field->AsInteger() : 0;
}

double Flt(const TDataSet& row, const QString& name)
{
    const TField* field = row.FindField(name);
    return field ? field->AsFloat() : 0;
}

QString Str(const TDataSet& row, const QString& name)
{
    const TField* field = row.FindField(name);
    return field ? field->AsString() : QString();
}

// For a card without a currency of its own, whose symbol comes back empty.
QString OrLocal(const QString& symbol, const QString& localSymbol)
{
    return symbol.isEmpty() ? localSymbol : symbol;
}

// "10+5+2": the first four pieces that are numbers, by position; others stay 0.
void SplitChain(const QString& chain, float* targets[4])
{
    // For "10+5+2" the first three targets get 10, 5 and 2 and the fourth is not touched; a fifth
    // piece would be ignored.
    const QStringList pieces = chain.split(QLatin1Char('+'));
    for (qsizetype i = 0; i < pieces.size() && i < 4; ++i) {
        double value = 0;
        // A piece that is no number still uses up its position, so the later ones don't move
        // forward. Its target keeps the old value, which is why the record must be cleared
        // beforehand.
        if (TryReadIskonto(pieces[i].trimmed(), &value))
            *targets[i] = float(value);
    }
}

}  // namespace

void ClearCari(TSelectCari& cari)
{
    cari = TSelectCari();
}

// The names of the two symbol columns are parameters because statements may give them different
// aliases. The record is cleared first, which SplitChain relies on for discounts that are not
// given.
void FillCari(const TDataSet& row, TSelectCari& cari, const QString& fasonSymbolField, const QString& symbolField,
              const QString& localSymbol)
{
    ClearCari(cari);
    cari.ID = Int(row, QStringLiteral("ID"));
    cari.KartNo = Int(row, QStringLiteral("KARTNO"));
    cari.FirmaKodu = Str(row, QStringLiteral("FIRMAKODU"));
    cari.FirmaAdi = Str(row, QStringLiteral("FIRMAADI"));
    cari.FirmaUnvani = Str(row, QStringLiteral("FIRMAUNVANI"));
    cari.DovizID = Int(row, QStringLiteral("DOVIZID"));
    cari.Personel = Int(row, QStringLiteral("SORUMLUPERSONEL"));
    cari.DefaultKDV = Flt(row, QStringLiteral("DEFKDV"));
    // Unlike ParaBirimi below, this symbol stays empty when the row has none; no local symbol is
    // put in.
    cari.FasonParaBirimiAdi = Str(row, fasonSymbolField);
    cari.FasonParaBirimi = Int(row, QStringLiteral("FASONPARABIRIMI"));
    cari.FasonUcretTipi = Int(row, QStringLiteral("UCRETTIPI"));
    cari.FasonUcreti = Flt(row, QStringLiteral("FASONUCRETI"));
    cari.OpsiyonGun = Int(row, QStringLiteral("OPSIYONGUN"));
    cari.Bakiye = Flt(row, QStringLiteral("BAKIYE"));
    cari.FiyatGrubu = Int(row, QStringLiteral("FIYATGRUBU"));
    cari.RiskLimiti = Flt(row, QStringLiteral("RISKLIMITI"));
    cari.ParaBirimi = OrLocal(Str(row, symbolField), localSymbol);
    cari.KurUygulama = Int(row, QStringLiteral("KURUYGULAMA"));
    // The order of the pointers is the order of the pieces in the chain, so the first piece lands
    // in the field ending in 1.
    float* satis[4] = {&cari.SatisIskonto1, &cari.SatisIskonto2, &cari.SatisIskonto3, &cari.SatisIskonto4};
    float* alis[4] = {&cari.AlisIskonto1, &cari.AlisIskonto2, &cari.AlisIskonto3, &cari.AlisIskonto4};
    SplitChain(Str(row, QStringLiteral("SATISISKONTO")), satis);
    SplitChain(Str(row, QStringLiteral("ALISISKONTO")), alis);
}

// The level becomes part of the column names: level 2 reads SATISFIYATI2 and SATISFIYATIPB2, yet
// the values go to the fields ending in 1. A level without such columns would give prices of 0, so
// callers pass it through PriceLevel first. The record is not cleared here.
void FillStok(const TDataSet& row, TSelectStok& stok, int priceLevel, const QString& localSymbol)
{
    const QString n = QString::number(priceLevel);
    stok.ID = Int(row, QStringLiteral("ID"));
    stok.KartNo = Int(row, QStringLiteral("KARTNO"));
    // The row's unit is stored twice, as the current unit and as the main unit; the same goes for
    // its name, price and factor below.
    stok.AnaBirimID = stok.AnaBirimKartNo = Int(row, QStringLiteral("ANABIRIM"));
    stok.SatisFiat1PB = Int(row, QStringLiteral("SATISFIYATIPB") + n);
    stok.AlisFiat1PB = Int(row, QStringLiteral("ALISFIYATIPB") + n);
    stok.KDV = Int(row, QStringLiteral("KDV"));
    stok.KDVDahil = Int(row, QStringLiteral("KDVDAHIL"));
    stok.StokKodu = Str(row, QStringLiteral("STOKKODU"));
    stok.Cinsi = Str(row, QStringLiteral("CINSI"));
    stok.AnaBirim = stok.AAnaBirim = Str(row, QStringLiteral("BIRIMADI"));
    stok.SatisFiati1 = stok.AnaBirimFiyat = float(Flt(row, QStringLiteral("SATISFIYATI") + n));
    stok.AlisFiati1 = float(Flt(row, QStringLiteral("ALISFIYATI") + n));
    stok.Depo = float(Flt(row, QStringLiteral("DEPO")));
    stok.Carpan = stok.AnaBirimCarpan = float(Flt(row, QStringLiteral("CARPAN")));
    stok.AltSeviye = float(Flt(row, QStringLiteral("ALTSEVIYE")));
    stok.UstSeviye = float(Flt(row, QStringLiteral("USTSEVIYE")));
    stok.Barkod = Str(row, QStringLiteral("BARKOD"));
    // The symbol columns carry no level number, so the statement has to supply them for the level
    // asked for.
    stok.SatisPB1 = OrLocal(Str(row, QStringLiteral("SATISPB")), localSymbol);
    stok.AlisPB1 = OrLocal(Str(row, QStringLiteral("ALISPB")), localSymbol);
    stok.En = float(Flt(row, QStringLiteral("EN")));
    stok.Boy = float(Flt(row, QStringLiteral("BOY")));
    stok.Yukseklik = float(Flt(row, QStringLiteral("YUKSEKLIK")));
    stok.MinFiyat = float(Flt(row, QStringLiteral("MINUMUMFIYAT")));
    stok.minFiyatPB = Int(row, QStringLiteral("MINUMUMFIYATPB"));
    stok.MaxFiyat = float(Flt(row, QStringLiteral("MAXIMUMFIYAT")));
    stok.maxFiyatPB = Int(row, QStringLiteral("MAXIMUMFIYATPB"));
    stok.KarOrani = float(Flt(row, QStringLiteral("KARORANI")));
    stok.Maliyet = float(Flt(row, QStringLiteral("MALIYET")));
    stok.StokTipi = Int(row, QStringLiteral("STOKTIPI"));
}

void ShowIslemUyarisi(const TDataSet& row, const QString& remark)
{
    // A missing column, an empty text and one of blanks alone all mean no warning, and no box
    // opens.
    const QString warning = Str(row, QStringLiteral("ISLEMUYARISI")).trimmed();
    if (!warning.isEmpty())
        ShowMessageBox(QStringLiteral("Uyarı"), remark, glyph::kInformation, warning);
}

}  // namespace zd
