/*
 * Finds the agreed price for a customer, a stock and a unit. FindProtokolFiyat drives the search:
 * GetCariProtokolleri collects the agreement headers that fit the customer, GetStokProtokolleri
 * uses them to collect stock rows, and the row of lowest ID is combined with the unit's own
 * record. Conditions are stored as a field name, an operator and a value, and are tested by
 * CheckMetinKosulu or CheckSayiKosulu against a record read once beforehand. The period tests and
 * the day they compare with come from IsBugunAralikta.
 */
#include "handheld/sales/protokolkurallari.h"

#include "handheld/core/documenthelpers.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/utilities.h"
#include "platform/text/clock.h"
#include "platform/text/sqltext.h"

#include <QDate>
#include <QStringList>

namespace zd {

namespace {

// Pairs the field name stored in a condition with its column. An entry's place in its table is
// also the column's place in the row read, so ColumnList and AlanIndex must work on the same
// table.
struct CAlanAdi {
    const char* fldName;
    const char* column;
};

// Customer fields a condition may name, in the order they are read; "Bakiye" comes last.
const CAlanAdi kCariAlanlari[] = {
    {"Firma Adı", "FirmaAdi"},     {"Firma Kodu", "FirmaKodu"},     {"Firma Ünvanı", "Unvani"},
    {"WEB Adresi", "WEB"},         {"EMail Adresi", "EMAIL"},       {"Özel Kod 1", "OzelKod1"},
    {"Özel Kod 2", "OzelKod2"},    {"Özel Kod 3", "OzelKod3"},      {"Özel Kod 4", "OzelKod4"},
    {"Özel Kod 5", "OzelKod5"},
};
// Kept out of the table because the balance is compared as a number, not as text.
const QString kBakiye = QStringLiteral("Bakiye");

const CAlanAdi kStokAlanlari[] = {
    {"Stok Kodu", "StokKodu"}, {"Cinsi", "Cinsi"},       {"Özel Kod 1", "OzelKod1"}, {"Özel Kod 2", "OzelKod2"},
    {"Özel Kod 3", "OzelKod3"}, {"Özel Kod 4", "OzelKod4"}, {"Özel Kod 5", "OzelKod5"}, {"Özel Kod 6", "OzelKod6"},
    {"Özel Kod 7", "OzelKod7"}, {"Özel Kod 8", "OzelKod8"},
};

// The array is taken by reference so that its length N is deduced and the list always covers the
// whole table.
template <size_t N>
QString ColumnList(const CAlanAdi (&alanlar)[N])
{
    QStringList columns;
    for (const CAlanAdi& alan : alanlar)
        columns.append(QLatin1String(alan.column));
    return columns.join(QStringLiteral(", "));
}

// The position of the field in the row read, or -1 for a name that never holds.
template <size_t N>
int AlanIndex(const CAlanAdi (&alanlar)[N], const QString& fldName)
{
    for (size_t i = 0; i < N; ++i) {
        if (fldName == QString::fromUtf8(alanlar[i].fldName))
            return int(i);
    }
    return -1;
}

// Reads the current row without moving on, so the caller has to rule out Eof first.
QStringList ReadTexts(const CLocalQuery& query, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts.append(query.GetText(i));
    return texts;
}

// The statement must have a single placeholder, for the agreement kind, and the ID as its first
// column.
QList<int> ReadIds(const QString& sql, int faturaTipi)
{
    QList<int> ids;
    CLocalQuery query = LocalDatabase().ExecQuery(sql, {GetProtokolTipi(faturaTipi)});
    for (; !query.Eof(); query.NextRow())
        ids.append(query.GetInt(0));
    return ids;
}

// The parts are read without a range check, and QDate does the checking: "31.02.2024" splits into
// 31, 2 and 2024 but is no valid date, so there is no result.
std::optional<QDate> TarihOf(const QString& text)
{
    int gun = 0;
    int ay = 0;
    int yil = 0;
    SplitTarih(text, gun, ay, yil);
    const QDate date(yil, ay, gun);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

// Types outside this list, such as 4 and 12, are treated as purchases by GetProtokolTipi. A new
// sales type has to be added here or it will be matched with purchase agreements.
bool IsSatisTipi(int faturaTipi)
{
    switch (faturaTipi) {
    case 0: case 1: case 2: case 3: case 8: case 10: case 13:
        return true;
    default:
        return false;
    }
}

int GetProtokolTipi(int faturaTipi)
{
    return IsSatisTipi(faturaTipi) ? 0 : 1;
}

QList<int> GetTumCariProtokolleri(int faturaTipi)
{
    return ReadIds(QStringLiteral("Select ID From PROTOKOLBASLIK Where PROTOKOLTIPI = ? And TUMCARILER = 1 Order By ID"),
                   faturaTipi);
}

QList<int> GetCariProtokolleri(int faturaTipi, const QString& musteriDBIND)
{
    // The number of text columns is also the index of Bakiye, which the statement selects right
    // after them.
    constexpr int kAlanSayisi = int(std::size(kCariAlanlari));
    CLocalQuery cari = LocalDatabase().ExecQuery(QStringLiteral("Select %1, Bakiye From %2 Where DBIND = ? Order By ID")
                                                     .arg(ColumnList(kCariAlanlari), GetMusteriTableName(faturaTipi)),
                                                 {musteriDBIND});
    if (cari.Eof())
        return {};
    const QStringList alanlar = ReadTexts(cari, kAlanSayisi);
    const double bakiye = cari.GetFloat(kAlanSayisi);
    cari.Finalize();

    QList<int> basliklar = GetTumCariProtokolleri(faturaTipi);
    // VALUE is read both as text and as a number because the row's field decides which comparison
    // applies.
    CLocalQuery kosullar = LocalDatabase().ExecQuery(
        QStringLiteral("Select c.BASLIKID, c.FLDNAME, c.OP, c.VALUE, CAST(c.VALUE AS REAL), b.BASLAMA, b.BITIS "
                       "From PROTOKOLCARI c Join PROTOKOLBASLIK b On b.ID = c.BASLIKID "
                       "Where b.PROTOKOLTIPI = ? And b.TUMCARILER = 0 Order By c.ID"),
        {GetProtokolTipi(faturaTipi)});
    // One condition that holds is enough for its header; they are not combined. A header with two
    // such conditions is added twice, which makes no difference to the ID list GetStokProtokolleri
    // builds from the result.
    for (; !kosullar.Eof(); kosullar.NextRow()) {
        if (!IsBugunAralikta(kosullar.GetText(5), kosullar.GetText(6)))
            continue;
        const QString fldName = kosullar.GetText(1);
        const QString op = kosullar.GetText(2);
        bool holds = false;
        if (fldName == kBakiye) {
            holds = CheckSayiKosulu(kosullar.GetFloat(4), bakiye, op);
        } else {
            const int index = AlanIndex(kCariAlanlari, fldName);
            // The index is tested first, since at(-1) would be out of range for a field name not
            // in the table.
            holds = index >= 0 && CheckMetinKosulu(kosullar.GetText(3), alanlar.at(index), op);
        }
        if (holds)
            basliklar.append(kosullar.GetInt(0));
    }
    return basliklar;
}

QList<int> GetTumStokProtokolleri(int faturaTipi)
{
    return ReadIds(QStringLiteral("Select s.ID From PROTOKOLSTOK s Join PROTOKOLBASLIK b On b.ID = s.BASLIKID "
                                  "Where b.PROTOKOLTIPI = ? And b.TUMSTOKLAR = 1 Order By s.ID"),
                   faturaTipi);
}

QList<int> GetStokProtokolleri(int faturaTipi, const QString& stokDBIND, const QList<int>& basliklar)
{
    // This comes before the rows for every stock are added, so without a fitting header not even
    // those are returned.
    if (basliklar.isEmpty())
        return {};
    CLocalQuery stok = LocalDatabase().ExecQuery(QStringLiteral("Select %1 From %2 Where DBIND = ? Order By ID")
                                                     .arg(ColumnList(kStokAlanlari), GetStokTableName(faturaTipi)),
                                                 {stokDBIND});
    if (stok.Eof())
        return {};
    const QStringList alanlar = ReadTexts(stok, int(std::size(kStokAlanlari)));
    stok.Finalize();

    QList<int> satirlar = GetTumStokProtokolleri(faturaTipi);
    // The header IDs are numbers put straight into the statement because their count varies; the
    // agreement kind is bound as a parameter.
    CLocalQuery kosullar = LocalDatabase().ExecQuery(
        QStringLiteral("Select s.ID, s.FLDNAME, s.OP, s.VALUE, b.BASLAMA, b.BITIS "
                       "From PROTOKOLSTOK s Join PROTOKOLBASLIK b On b.ID = s.BASLIKID "
                       "Where b.PROTOKOLTIPI = ? And b.TUMSTOKLAR = 0 And b.ID In (%1) Order By s.ID")
            .arg(SqlNumberList(basliklar)),
        {GetProtokolTipi(faturaTipi)});
    for (; !kosullar.Eof(); kosullar.NextRow()) {
        if (!IsBugunAralikta(kosullar.GetText(4), kosullar.GetText(5)))
            continue;
        const int index = AlanIndex(kStokAlanlari, kosullar.GetText(1));
        if (index >= 0 && CheckMetinKosulu(kosullar.GetText(3), alanlar.at(index), kosullar.GetText(2)))
            satirlar.append(kosullar.GetInt(0));
    }
    return satirlar;
}

std::optional<CFiyatDegerleri> FindProtokolFiyat(const CProtokolSorgusu& sorgu)
{
    const QList<int> satirlar =
        GetStokProtokolleri(sorgu.faturaTipi, sorgu.stokDBIND, GetCariProtokolleri(sorgu.faturaTipi, sorgu.musteriDBIND));
    if (satirlar.isEmpty() || sorgu.birimAdi.isEmpty())
        return std::nullopt;
    // The unit's record is needed even when the agreement sets a price, since the tax, currency
    // and factor come from it. An unknown unit therefore ends the search.
    CLocalQuery birim = LocalDatabase().ExecQuery(
        QStringLiteral("Select SATISFIYATI, KDVDAHIL, SATISFIYATIPARABIRIMI, KDV, CARPAN From %1 "
                       "Where STOKNO = ? And BIRIMADI = ? Order By ID Limit 1")
            .arg(GetBirimTableName(sorgu.faturaTipi)),
        {sorgu.stokDBIND, sorgu.birimAdi});
    if (birim.Eof())
        return std::nullopt;
    // The collected rows are not in overall ID order, because those for every stock come first.
    // Sorting here settles the choice: from 40 and 7 it takes 7.
    CLocalQuery satir = LocalDatabase().ExecQuery(
        QStringLiteral("Select FIAT, OPSIYON, ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4 From PROTOKOLSTOK "
                       "Where ID In (%1) Order By ID Limit 1")
            .arg(SqlNumberList(satirlar)));
    if (satir.Eof())
        return std::nullopt;
    CFiyatDegerleri degerler;
    degerler.StokDBIND = sorgu.stokDBIND;
    degerler.KdvDahil = birim.GetInt(1) == 1;
    degerler.ParaBirimi = birim.GetText(2);
    const double fiat = satir.GetFloat(0);
    // An agreed price is multiplied by the unit's factor: 2.5 with a CARPAN of 12 gives 30. A
    // price of 0 counts as not agreed and falls back to the unit's SATISFIYATI, which is used
    // without the factor.
    degerler.Fiyat = fiat != 0.0 ? fiat * birim.GetFloat(4) : birim.GetFloat(0);
    degerler.KDV = birim.GetFloat(3);
    degerler.Iskonto1 = satir.GetFloat(2);
    degerler.Iskonto2 = satir.GetFloat(3);
    degerler.Iskonto3 = satir.GetFloat(4);
    degerler.Iskonto4 = satir.GetFloat(5);
    degerler.OpsiyonGun = satir.GetInt(1);
    return degerler;
}

// The condition's value comes first and the record's field second, but the test reads the other
// way round: "Büyüktür" asks whether the field is greater than the condition. Numbers held as text
// follow text order, so "10" is less than "9".
bool CheckMetinKosulu(const QString& kosul, const QString& alan, const QString& op)
{
    const int order = QString::compare(alan, kosul, Qt::CaseSensitive);
    if (op == QStringLiteral("Büyüktür"))
        return order > 0;
    if (op == QStringLiteral("Küçüktür"))
        return order < 0;
    if (op == QStringLiteral("Eşittir"))
        return order == 0;
    if (op == QStringLiteral("İçerir"))
        return alan.contains(kosul, Qt::CaseSensitive);
    if (op == QStringLiteral("Farklıdır"))
        return order != 0;
    if (op == QStringLiteral("Boş"))
        return alan.isEmpty();
    if (op == QStringLiteral("Dolu"))
        return !alan.isEmpty();
    return false;
}

// Takes its arguments in the same order as CheckMetinKosulu. Equality is exact, with no tolerance
// for rounding.
bool CheckSayiKosulu(double kosul, double alan, const QString& op)
{
    if (op == QStringLiteral("Büyüktür"))
        return alan > kosul;
    if (op == QStringLiteral("Küçüktür"))
        return alan < kosul;
    if (op == QStringLiteral("Eşittir"))
        return alan == kosul;
    if (op == QStringLiteral("Farklıdır"))
        return alan != kosul;
    if (op == QStringLiteral("Boş"))
        return alan == 0.0;
    if (op == QStringLiteral("Dolu"))
        return alan != 0.0;
    return false;
}

// Works by position and does not look at the separators, so "05.03.2024" and "05/03/2024" both
// give 5, 3 and 2024.
void SplitTarih(const QString& text, int& gun, int& ay, int& yil)
{
    gun = TextAsInt(text.mid(0, 2));
    ay = TextAsInt(text.mid(3, 2));
    yil = TextAsInt(text.mid(6));
}

bool IsBugunAralikta(const QString& baslama, const QString& bitis)
{
    const std::optional<QDate> start = TarihOf(baslama);
    const std::optional<QDate> end = TarihOf(bitis);
    // Both ends are required: a period with a blank start or end is not open-ended but never
    // holds.
    if (!start || !end)
        return false;
    const QDate today = Clock::Today();
    return *start <= today && today <= *end;
}

} // namespace zd
