/*
 * Builds the SQL text and does the arithmetic for the tools around invoice lines: importing
 * scanned barcodes, offering prices, finding an account's last price and working out profit. The
 * SQL functions only return strings, which the caller has to run. Two pairs depend on each other:
 * FiyatOfTag reads by name the columns that BirimFiyatlariSQL selects, and SonFaturaSatirSQL takes
 * the invoice number that SonFaturaSQL finds. Only constant tables are shared between calls.
 */
#include "documents/satiraracsql.h"

#include "documents/faturalistsql.h"
#include "framework/data/basetable.h"
#include "platform/db/dataset.h"
#include "platform/text/codepage.h"

namespace zd {

namespace {

// FiyatOfTag calculates with these tags, so renumbering an item changes its price: 0-3 and 8-11
// choose a price level, 4-7 and 12-16 a statistics column. 17 and 18 have no column there and come
// back as a zero price.
const TFiyatMenuItem kFiyatMenu[] = {
    {0, "1. Satış Fiyatı"},
    {1, "2. Satış Fiyatı"},
    {2, "3. Satış Fiyatı"},
    {3, "4. Satış Fiyatı"},
    {4, "En Düşük Satış Fiyatı"},
    {5, "En Yüksek Satış Fiyatı"},
    {6, "Son Satış Fiyatı"},
    {7, "Ortalama Satış Fiyatı"},
    {8, "1. Alış Fiyatı"},
    {9, "2. Alış Fiyatı"},
    {10, "3. Alış Fiyatı"},
    {11, "4. Alış Fiyatı"},
    {12, "En Düşük Alış Fiyatı"},
    {13, "En Yüksek Alış Fiyatı"},
    {14, "Son Alış Alış Fiyatı"},
    {15, "Ortalam Alış Fiyatı"},
    {16, "Maliyet Fiyatı"},
    {kBuCariyeSonSatis, "Bu Cariye Son Satış Fiyatı"},
    {kBuCaridenSonAlis, "Bu Cariden Son Alış Fiyatı"},
};

// The statistics columns of tags 4-7 and 12-16, each per base unit.
const char* const kStatColumns[] = {"MINSATF", "MAXSATF", "SONSATF", "ORTSATF", nullptr, nullptr, nullptr, nullptr,
                                    "MINALF",  "MAXALF",  "SONALF",  "ORTALF",  "MALIYET"};

// The caption is the lookup key and is compared character for character, the double space in "KDV.
// Dh.  Tutar" included, so a caption changed in the grid must change here too.
const struct {
    const char* caption;
    const char* field;
} kYayColumns[] = {
    {"Miktarı", "MIKTARI"},       {"Fiyatı", "FIATSTR"},          {"KDV. Dh. F.", "KDVDAHILFIAT"},
    {"Tutarı", "TUTAR"},          {"KDV. Dh.  Tutar", "KDVDAHILTUTAR"}, {"1. İsk. %", "ISKONTO1"},
    {"2. İsk. %", "ISKONTO2"},    {"3. İsk. %", "ISKONTO3"},      {"4. İsk. %", "ISKONTO4"},
    {"KDV%", "KDV"},              {"Net Tutarı", "SATIRTUTARI"},  {"1. Ö. Kod", "KOD1"},
    {"2. Ö. Kod", "KOD2"},        {"3. Ö. Kod", "KOD3"},          {"4. Ö. Kod", "KOD4"},
    {"5. Ö. Kod", "KOD5"},        {"Açıklama", "ACIKLAMA"},
};

QString Num(int n)
{
    return QString::number(n);
}

// A column the row lacks reads as 0 instead of failing, so a name that differs from the select's
// shows up as a zero price.
double FieldFloat(const TDataSet& row, const QString& name)
{
    const TField* field = row.FindField(name);
    return field ? field->AsFloat() : 0;
}

}  // namespace

// The cut is at the first semicolon only: "869;2;x" gives barcode "869" and quantity "2;x". The
// barcode keeps its spaces, and the quantity stays text for the caller to convert.
QList<TImportLine> ParseImportFile(const QByteArray& bytes)
{
    QList<TImportLine> lines;
    const QString text = DecodeUtf8OrCp1254(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        if (semicolon < 0)
            continue;
        lines.append({line.left(semicolon), line.mid(semicolon + 1).trimmed()});
    }
    return lines;
}

QString DegeriYayField(const QString& caption)
{
    for (const auto& column : kYayColumns)
        if (caption == QString::fromUtf8(column.caption))
            return QLatin1String(column.field);
    return QString();
}

std::span<const TFiyatMenuItem> FiyatMenuItems()
{
    return kFiyatMenu;
}

TMenuFiyat FiyatOfTag(int tag, const TDataSet& row)
{
    TMenuFiyat result;
    const bool levels = (tag >= 0 && tag <= 3) || (tag >= 8 && tag <= 11);
    if (levels) {
        const QString side = tag <= 3 ? QStringLiteral("SATISFIYATI") : QStringLiteral("ALISFIYATI");
        // Both sides number their levels 1-4: tag 2 gives 2 % 8 + 1 = 3, so SATISFIYATI3 with
        // SATISFIYATIPB3, and tag 9 gives 2, so ALISFIYATI2 with ALISFIYATIPB2.
        const QString level = Num(tag % 8 + 1);
        result.fiyat = FieldFloat(row, side + level);
        result.dovizId = int(FieldFloat(row, side + QStringLiteral("PB") + level));
    } else if (tag >= 4 && tag <= 16 && kStatColumns[tag - 4]) {
        // The statistics are per base unit: the unit's factor makes them the unit's price.
        result.fiyat = FieldFloat(row, QLatin1String(kStatColumns[tag - 4])) * FieldFloat(row, QStringLiteral("CARPAN"));
    }
    // A statistics price leaves dovizId at 0, the local currency. With MAXSATF 2.5 and CARPAN 12,
    // tag 5 takes entry 1 of kStatColumns and gives 30. A tag outside 0-16 arrives here with both
    // values still 0.
    return result;
}

// The outer join keeps the unit's row, with null statistics, when STOKANALIZ has nothing for the
// card. CARPAN is selected because FiyatOfTag scales the statistics by it.
QString BirimFiyatlariSQL(const TBaseTable& d, int birimId)
{
    // From the unit, so that a card never traded still offers its own prices.
    return QStringLiteral("Select    B.CARPAN, B.SATISFIYATI1, B.SATISFIYATI2, B.SATISFIYATI3, B.SATISFIYATI4,    "
                          "B.ALISFIYATI1, B.ALISFIYATI2, B.ALISFIYATI3, B.ALISFIYATI4,    "
                          "B.SATISFIYATIPB1, B.SATISFIYATIPB2, B.SATISFIYATIPB3, B.SATISFIYATIPB4,    "
                          "B.ALISFIYATIPB1, B.ALISFIYATIPB2, B.ALISFIYATIPB3, B.ALISFIYATIPB4,    "
                          "A.MINALF, A.MAXALF, A.ORTALF, A.SONALF,    A.MINSATF, A.MAXSATF, A.ORTSATF, A.SONSATF,    A.MALIYET  from TBLBIRIMLEREX B ") +
           d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) + QStringLiteral("  LEFT OUTER JOIN ") +
           d.TableFunctionName(QStringLiteral("STOKANALIZ")) +
           QStringLiteral(" A ON A.STOKNO = B.STOKID  WHERE B.KARTNO = ") + Num(birimId);
}

QString SonFaturaSQL(const TBaseTable& d, bool satis, int cariId)
{
    const QString x = satis ? QStringLiteral("SAT") : QStringLiteral("AL");
    return d.LimitedSelect(QStringLiteral("SELECT KARTNO from TBL") + x + QStringLiteral("FATBASLIK ") +
                               d.WithIndex(QStringLiteral("TBL") + x + QStringLiteral("FATBASLIK_CARIID")) +
                               QStringLiteral("  WHERE CARIID = ") + Num(cariId) + QStringLiteral(" ORDER BY TARIH DESC"),
                           1);
}

// faturaId must come from SonFaturaSQL with the same satis value, as sales and purchase invoices
// live in separate tables. A unit that is not on that invoice gives no row; earlier invoices are
// not searched.
QString SonFaturaSatirSQL(const TBaseTable& d, bool satis, int faturaId, int birimId)
{
    const QString x = satis ? QStringLiteral("SAT") : QStringLiteral("AL");
    return d.LimitedSelect(QStringLiteral("SELECT FIYATI, DOVIZID from TBL") + x + QStringLiteral("FATHAREKET ") +
                               d.WithIndex(QStringLiteral("TBL") + x + QStringLiteral("FATHAREKET_FATURAID")) +
                               QStringLiteral("  WHERE FATURAID = ") + Num(faturaId) + QStringLiteral(" AND BIRIMID = ") +
                               Num(birimId),
                           1);
}

// The inner select works out cost and net price per line so that the outer one can use them by
// alias. headerJoin follows the alias H directly, so it needs its own leading space, and it must
// supply SB with ALTISKONTO1Y and ALTISKONTO2Y. The arguments go in as raw SQL.
QString KarZararSQL(const TBaseTable& d, const QString& lineTable, const QString& headerJoin, const QString& where)
{
    const QString iskontoDus = d.FunctionName(QStringLiteral("ISKONTODUS"));
    // Net price per unit after the line's own discount: FIYATI 10, MIKTARI 5, ISKONTOTOPLAMI 20
    // and KUR 2 give (50 - 10) / 5 = 8.
    const QString net = d.SafeDivide(QStringLiteral("(H.FIYATI * H.MIKTARI - ") +
                                         d.SafeDivide(QStringLiteral("H.ISKONTOTOPLAMI"), QStringLiteral("H.KUR")) + u')',
                                     QStringLiteral("H.MIKTARI"));
    // The line's cost is brought down to the base unit so that the card's cost can replace it when
    // it is null, then scaled back up. With CARPAN 12, a line cost of 24 stays 24, while a null
    // one with card cost 3 gives 36.
    const QString maliyet = QStringLiteral("Coalesce(") + d.SafeDivide(QStringLiteral("H.MALIYET"), QStringLiteral("B.CARPAN")) +
                            QStringLiteral(", S.MALIYET) * B.CARPAN");
    QString inner = QStringLiteral("SELECT H.STOKID, H.BIRIMID, H.MIKTARI, H.FIYATI, ") + maliyet +
                    QStringLiteral(" AS MALIYET, ") + iskontoDus + u'(' + iskontoDus + u'(' + net +
                    QStringLiteral(", SB.ALTISKONTO1Y), SB.ALTISKONTO2Y) AS NETFIYATI FROM ") + lineTable +
                    QStringLiteral(" H") + headerJoin + QStringLiteral(" LEFT OUTER JOIN TBLSTOKLAR S ") +
                    d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")) +
                    QStringLiteral(" ON H.STOKID = S.KARTNO LEFT OUTER JOIN TBLBIRIMLEREX B ") +
                    d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) + QStringLiteral(" ON H.BIRIMID = B.KARTNO");
    if (!where.isEmpty())
        inner += QStringLiteral(" WHERE ") + where;
    const char* amount = "NUMERIC(18, 4)";
    const auto typed = [&d, amount](const QString& expr, const char* alias) {
        return TypedAlias(d, expr, QLatin1String(alias), amount);
    };
    // For FIYATI 10, NETFIYATI 8, MALIYET 6 and MIKTARI 5 the row shows TUTARI 50, MALIYETTUTARI
    // 30, KAR 10, GERKARORANI 33.33, NETTUTARI 40 and ISKONTO 10.
    const QStringList columns = {
        QStringLiteral("BS.STOKKODU"),
        QStringLiteral("BS.CINSI"),
        QStringLiteral("A.MIKTARI"),
        QStringLiteral("BB.BIRIMADI"),
        QStringLiteral("A.FIYATI"),
        typed(QStringLiteral("A.FIYATI * A.MIKTARI"), "TUTARI"),
        typed(QStringLiteral("A.MALIYET"), "MALIYET"),
        typed(QStringLiteral("A.MALIYET * A.MIKTARI"), "MALIYETTUTARI"),
        typed(QStringLiteral("(A.NETFIYATI - A.MALIYET) * A.MIKTARI"), "KAR"),
        QStringLiteral("BS.KARORANI"),
        typed(QStringLiteral("CASE WHEN A.MALIYET <= 0 THEN 100 ELSE 100 * ") +
                  d.SafeDivide(QStringLiteral("(A.NETFIYATI - A.MALIYET)"), QStringLiteral("A.MALIYET")) +
                  QStringLiteral(" END"),
              "GERKARORANI"),
        typed(QStringLiteral("A.NETFIYATI"), "NETFIYATI"),
        typed(QStringLiteral("A.NETFIYATI * A.MIKTARI"), "NETTUTARI"),
        typed(QStringLiteral("(A.FIYATI - A.NETFIYATI) * A.MIKTARI"), "ISKONTO"),
    };
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + inner +
           QStringLiteral(") A LEFT OUTER JOIN TBLSTOKLAR BS ") + d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")) +
           QStringLiteral(" ON BS.KARTNO = A.STOKID LEFT OUTER JOIN TBLBIRIMLEREX BB ") +
           d.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) + QStringLiteral(" ON BB.KARTNO = A.BIRIMID");
}

// Takes sums so that each line weighs by its cost: profits of 10 on cost 10 and 10 on cost 190
// give 100 * 20 / 200 = 10, not the average of the two margins.
double GerKarOrani(double karToplami, double maliyetToplami)
{
    return maliyetToplami > 0 ? 100 * karToplami / maliyetToplami : 100;
}

// The fallback text only fills fields of a row that was found; an unknown card number gives no
// row, which the caller has to test for.
QString StokEtiketSQL(const TBaseTable& d, int stokKartNo)
{
    const QString unknown = QStringLiteral("'BİLİNMİYOR'");
    return QStringLiteral("Select  ") + d.WithIsNull(QStringLiteral("STOKKODU"), unknown) + QStringLiteral(" AS STOKKODU,  ") +
           d.WithIsNull(QStringLiteral("CINSI"), unknown) + QStringLiteral(" AS CINSI  FROM TBLSTOKLAR ") +
           d.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")) + QStringLiteral("  WHERE KARTNO = ") + Num(stokKartNo);
}

QString CariEtiketSQL(const TBaseTable& d, int cariId)
{
    const QString unknown = QStringLiteral("'BİLİNMİYOR'");
    return QStringLiteral("Select  ") + d.WithIsNull(QStringLiteral("FIRMAKODU"), unknown) +
           QStringLiteral(" AS FIRMAKODU,  ") + d.WithIsNull(QStringLiteral("FIRMAADI"), unknown) +
           QStringLiteral(" AS FIRMAADI  FROM TBLCARI ") + d.WithIndex(QStringLiteral("TBLCARI_KARTNO")) +
           QStringLiteral("  WHERE KARTNO = ") + Num(cariId);
}

// Null, zero, negative and non-numeric ids are dropped, since toInt gives 0 for text that is no
// number. Duplicates stay: 5, null, -1, 5, 9 gives "5, 5, 9".
QString StokIdListesi(const QList<QVariant>& stokIds)
{
    QStringList ids;
    for (const QVariant& id : stokIds)
        if (!id.isNull() && id.toInt() > 0)
            ids << QString::number(id.toInt());
    return ids.join(QStringLiteral(", "));
}

}  // namespace zd
