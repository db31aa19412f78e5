/*
 * Builds the SQL text that loads one stored document into the work tables, and lists the
 * work-table columns left out when it is written back. Nothing runs here: the two copy functions
 * each return one INSERT ... SELECT. Both build column names and values as two parallel lists
 * matched only by position, so a column added to one needs its value at the same place in the
 * other. Small helpers supply the currency symbol, staff name and index hint, and rely on fixed
 * table aliases.
 */
#include "documents/documentstore.h"

#include "framework/data/basetable.h"
#include "platform/text/sqltext.h"


namespace zd {

namespace {

QString Join(const QStringList& parts)
{
    return parts.join(QStringLiteral(", "));
}

// The columns copied as they are, each from the alias given.
QStringList Same(const char* alias, const QStringList& columns)
{
    QStringList values;
    for (const QString& column : columns)
        values << QLatin1String(alias) + u'.' + column;
    return values;
}

// Falls back on the local symbol both for an empty text and for the NULL an outer join leaves when
// the row has no currency. WithIsNull turns the second into the first, so one comparison covers
// both.
QString OrLocal(const TBaseTable& d, const QString& symbol, const QString& local)
{
    return QStringLiteral("CASE WHEN ") + d.WithIsNull(symbol, QStringLiteral("''")) + QStringLiteral(" = '' THEN ") +
           QuotedStr(local) + QStringLiteral(" ELSE ") + symbol + QStringLiteral(" END");
}

// Three negative account numbers get a fixed word instead of the joined column: a header with
// CARIID -1 shows PEŞİN as code, name and title alike. The statement must alias the header as B
// and TBLCARI as C.
QString SpecialOr(const QString& column)
{
    return QStringLiteral("CASE B.CARIID WHEN -1 THEN 'PEŞİN' WHEN -2 THEN 'AÇILIŞ' WHEN -3 THEN 'DEVİR' ELSE C.") + column +
           QStringLiteral(" END");
}

// Needs TBLPERSONEL joined as P; the header joins it on PERSONELID, the lines on PERSONEL.
QString Personel(const TBaseTable& d)
{
    return d.ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")});
}

// The leading space belongs to the result, so the text can follow an alias directly, and an empty
// hint leaves no stray blank.
QString Hinted(const TBaseTable& d, const QString& index)
{
    const QString hint = d.WithIndex(index);
    return hint.isEmpty() ? QString() : u' ' + hint;
}

}  // namespace

QString HeaderCopySQL(const TBaseTable& d, const TFaturaCopy& copy)
{
    const QStringList same{"CARIID", "TUTARI", "ACIKLAMA", "TARIH", "ISKONTOTIP", "ALTISKONTO1Y", "ALTISKONTO2Y",
                           "ALTISKONTO1", "ALTISKONTO2", "SATIRISKONTOSU", "OZELKOD1", "OZELKOD2", "OZELKOD3",
                           "OZELKOD4", "OZELKOD5", "DOVIZID", "KUR", "DEPOID", "PERSONELID", "CARIDOVIZTUTARI", "KDV",
                           "AY", "YIL", "DELETED", "KAYITTARIHI", "KARTNO", "VADE", "BELGENO"};
    // A missing or zero CARIDOVIZTUTARI falls back on TUTARI, so the division below ends in plain
    // KUR: 100 x 30 / 100 = 30.
    const QString cariTutari = QStringLiteral("CASE WHEN ") + d.WithIsNull(QStringLiteral("B.CARIDOVIZTUTARI"), QStringLiteral("0")) +
                               QStringLiteral(" = 0 THEN B.TUTARI ELSE B.CARIDOVIZTUTARI END");
    // The account currency's rate is worked back from the local amount: TUTARI 100 at KUR 30 with
    // CARIDOVIZTUTARI 50 gives 3000 / 50 = 60. A zero, negative or NULL product takes the ELSE
    // branch and keeps KUR.
    const QString kuru = QStringLiteral("CASE WHEN B.TUTARI * B.KUR > 0 THEN ") +
                         d.SafeDivide(QStringLiteral("B.TUTARI * B.KUR"), cariTutari) + QStringLiteral(" ELSE B.KUR END");
    const QStringList columns = QStringList{QStringLiteral("CARIDOVIZKURU")} + same +
                                QStringList{"GUN", "DEPOADI", "FATURATUTARI", "ISKONTOTOPLAMI", "ARATOPLAM", "BAKIYE",
                                            "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "PARABIRIMI", "PERSONELADI", "NOTLAR"};
    // The three zeros fill FATURATUTARI, ISKONTOTOPLAMI and ARATOPLAM, which HeaderDisplayColumns
    // keeps out of the stored header. The balance goes in as quoted text, not as a number.
    const QStringList values = QStringList{kuru} + Same("B", same) +
                               QStringList{d.DaysBetween(QStringLiteral("B.TARIH"), QStringLiteral("B.VADE")),
                                           QStringLiteral("D.KOD"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("0"), QuotedStr(copy.bakiyeText),
                                           SpecialOr(QStringLiteral("FIRMAKODU")), SpecialOr(QStringLiteral("FIRMAADI")),
                                           SpecialOr(QStringLiteral("FIRMAUNVANI")),
                                           OrLocal(d, QStringLiteral("DV.SEMBOL"), copy.localCurrency), Personel(d),
                                           QStringLiteral("B.NOTLAR")};
    // extraBaslikFields and extraBaslikSelect follow the last item directly, so each brings its
    // own leading comma and both need the same number of items. Index names are made from
    // mainTable, which therefore has to be the bare table name. The deleted-warehouse test belongs
    // in ON: in WHERE it would drop the whole header.
    return QStringLiteral("INSERT INTO ") + copy.baslikTemp + QStringLiteral(" (") + Join(columns) +
           copy.extraBaslikFields + QStringLiteral(")\nSELECT ") + Join(values) + copy.extraBaslikSelect +
           QStringLiteral("\nFROM ") + copy.mainTable + QStringLiteral(" B") + Hinted(d, copy.mainTable + QStringLiteral("_KARTNO")) +
           // A join given without its leading space still follows the table's alias.
           (copy.extraBaslikJoin.isEmpty() ? QString() : u' ' + copy.extraBaslikJoin) +
           QStringLiteral("\nLEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = B.DEPOID AND ") +
           d.WithIsNull(QStringLiteral("D.DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0") +
           QStringLiteral("\nLEFT OUTER JOIN TBLDOVIZLER DV ON DV.KARTNO = B.DOVIZID") +
           QStringLiteral("\nLEFT OUTER JOIN TBLCARI C") + Hinted(d, QStringLiteral("TBLCARI_KARTNO")) +
           QStringLiteral(" ON C.KARTNO = B.CARIID") + QStringLiteral("\nLEFT OUTER JOIN TBLPERSONEL P") +
           Hinted(d, QStringLiteral("TBLPERSONEL_KARTNO")) + QStringLiteral(" ON P.KARTNO = B.PERSONELID") +
           QStringLiteral("\nWHERE B.KARTNO = ") + QString::number(copy.belgeId);
}

QString LinesCopySQL(const TBaseTable& d, const TFaturaCopy& copy)
{
    // TEVKIFATORANI goes with the line: an edit would otherwise store the line without its withholding.
    const QStringList same{"ID", "FATURAID", "STOKID", "BIRIMID", "MIKTARI", "KDV", "KDVTUTARI", "ISKONTO1", "ISKONTO2",
                           "ISKONTO3", "ISKONTO4", "FIYATI", "DOVIZID", "KUR", "ISKONTOTOPLAMI", "SIRANO", "SERINO",
                           "TEVKIFATORANI"};
    const QStringList sameLater{"RENKID", "BEDENID", "LOTNO", "TAKIPNO", "PALETADET", "BOBINADET", "AMBALAJID"};
    const QStringList sameLast{"KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "ACIKLAMA", "DEPOID", "PERSONEL"};
    // miktarField changes only the amounts built on it; MIKTARI, M2 and M3 still come from
    // H.MIKTARI. It gets the H. prefix, so it must be a single column name, not an expression.
    const QString miktar = QStringLiteral("H.") + copy.miktarField;
    const QString tutar = miktar + QStringLiteral(" * H.FIYATI");
    // The counters are in base units and DEPO is shown in the line's unit: 300 received less 60
    // issued is 240, which in a unit of 12 gives 20.
    const QString onHand = u'(' + d.WithIsNull(QStringLiteral("S.GIREN"), QStringLiteral("0")) + QStringLiteral(" - ") +
                           d.WithIsNull(QStringLiteral("S.CIKAN"), QStringLiteral("0")) + u')';
    // The margin over cost compares prices per base unit: a price of 120 for a unit of 12 is 10
    // each, and against a cost of 8 that gives 100 * (10 - 8) / 8 = 25. A missing or non-positive
    // cost gives 0, as there is nothing to measure against.
    const QString gerKar = QStringLiteral("CASE WHEN ") + d.WithIsNull(QStringLiteral("S.MALIYET"), QStringLiteral("0")) +
                           QStringLiteral(" <= 0 THEN 0 ELSE ") +
                           d.SafeDivide(QStringLiteral("100 * (") + d.SafeDivide(QStringLiteral("H.FIYATI"), QStringLiteral("B.CARPAN")) +
                                            QStringLiteral(" - S.MALIYET)"),
                                        QStringLiteral("S.MALIYET")) +
                           QStringLiteral(" END");
    const QStringList columns =
        same +
        QStringList{"BARKOD", "STOKKODU", "CINSI", "BIRIMADI", "TUTAR", "SATIRTUTARI", "DEPO", "CARPAN", "ALTSEVIYE",
                    "USTSEVIYE", "KDVDAHILFIAT", "PARABIRIMI", "TLTUTARI"} +
        sameLater +
        QStringList{"CARIDOVIZTUTARI", "BELGEDOVIZTUTARI", "EDITSTATUS", "EN", "BOY", "YUKSEKLIK", "M2", "M3", "KARORANI"} +
        sameLast +
        QStringList{"GERKARORANI", "DEPOADI", "PERSONELADI", "ANABIRIMID", "ANABIRIMCARPAN", "ANABIRIM", "ANABIRIMFIYAT",
                    "MALIYET", "MALIYETTL"};
    // The discount is taken off SATIRTUTARI only: 3 pieces at 20 with a discount total of 6 and
    // KUR 30 give TUTAR 60, SATIRTUTARI 54 and TLTUTARI 1800.
    const QStringList values =
        Same("H", same) +
        QStringList{QStringLiteral("B.BARKOD"), QStringLiteral("S.STOKKODU"), QStringLiteral("S.CINSI"),
                    QStringLiteral("B.BIRIMADI"), tutar, tutar + QStringLiteral(" - H.ISKONTOTOPLAMI"),
                    d.SafeDivide(onHand, QStringLiteral("B.CARPAN")), QStringLiteral("B.CARPAN"),
                    QStringLiteral("S.ALTSEVIYE"), QStringLiteral("S.USTSEVIYE"),
                    QStringLiteral("H.FIYATI + H.FIYATI * H.KDV / 100.0"),
                    OrLocal(d, QStringLiteral("D.SEMBOL"), copy.localCurrency), QStringLiteral("H.KUR * ") + tutar} +
        Same("H", sameLater) +
        QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("B.EN"),
                    QStringLiteral("B.BOY"), QStringLiteral("B.YUKSEKLIK"), QStringLiteral("B.EN * B.BOY * H.MIKTARI"),
                    QStringLiteral("B.EN * B.BOY * B.YUKSEKLIK * H.MIKTARI"), QStringLiteral("S.KARORANI")} +
        Same("H", sameLast) +
        QStringList{gerKar, QStringLiteral("DP.KOD"), Personel(d), QStringLiteral("AB.KARTNO"), QStringLiteral("AB.CARPAN"),
                    QStringLiteral("AB.BIRIMADI"), QStringLiteral("AB.SATISFIYATI1"), QStringLiteral("H.MALIYET"),
                    QStringLiteral("H.MALIYET * H.KUR")};
    const QString birimHint = Hinted(d, QStringLiteral("TBLBIRIMLEREX_KARTNO"));
    // TBLBIRIMLEREX is joined twice, as B for the line's own unit and as AB for the stock card's
    // main unit; AB is found through S, so the stock join must come first. extraDetayJoin is added
    // as given and has to bring its own leading space.
    return QStringLiteral("INSERT INTO ") + copy.detayTemp + QStringLiteral(" (") + Join(columns) +
           copy.detayInsertFields + QStringLiteral(")\nSELECT ") + Join(values) + copy.detaySelectFields +
           QStringLiteral("\nFROM ") + copy.detayTable + QStringLiteral(" H") +
           Hinted(d, copy.detayTable + QStringLiteral("_FATURAID")) + copy.extraDetayJoin +
           QStringLiteral("\nLEFT OUTER JOIN TBLDEPOLAR DP ON DP.KARTNO = H.DEPOID") +
           QStringLiteral("\nLEFT OUTER JOIN TBLPERSONEL P") + Hinted(d, QStringLiteral("TBLPERSONEL_KARTNO")) +
           QStringLiteral(" ON P.KARTNO = H.PERSONEL") + QStringLiteral("\nLEFT OUTER JOIN TBLSTOKLAR S") +
           Hinted(d, QStringLiteral("TBLSTOKLAR_KARTNO")) + QStringLiteral(" ON S.KARTNO = H.STOKID") +
           QStringLiteral("\nLEFT OUTER JOIN TBLBIRIMLEREX B") + birimHint + QStringLiteral(" ON B.KARTNO = H.BIRIMID") +
           QStringLiteral("\nLEFT OUTER JOIN TBLBIRIMLEREX AB") + birimHint + QStringLiteral(" ON AB.KARTNO = S.ANABIRIM") +
           QStringLiteral("\nLEFT OUTER JOIN TBLDOVIZLER D ON D.KARTNO = H.DOVIZID") +
           QStringLiteral("\nWHERE H.FATURAID = ") + QString::number(copy.belgeId);
}

// CARIDOVIZKURU is on the list although HeaderCopySQL fills it: the rate is worked out afresh at
// each load and not written back.
QStringList HeaderDisplayColumns(TFaturaType type)
{
    QStringList columns{"ID", "GUN", "DEPOADI", "FATURATUTARI", "ISKONTOTOPLAMI", "ARATOPLAM", "BAKIYE", "INDEXID",
                        "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "PARABIRIMI", "PERSONELADI", "MASRAFKDV", "CIKISBELGENO",
                        "BANKAID", "KASAID", "ODEME", "PARAUZERI", "VERILENPARA", "TLFATURATUTARI", "TLISKONTOTOPLAMI",
                        "TLARATOPLAM", "TLSATIRISKONTOSU", "TLTUTARI", "TLKDV", "CARIDOVIZKURU"};
    if (type == ftDepoHareket || type == ftDepoKabul || type == ftStokHareket)
        columns << QStringLiteral("GIRISDEPOADI");
    if (type == ftBakim)
        columns << QStringLiteral("CINSI");  // the product's name, shown from the stock card
    return columns;
}

QStringList HeaderInsertOffColumns()
{
    return {"CARIID", "ADRES", "TELEFON", "VERGIDAIRESI", "VERGINOSU", "RISKLIMITI", "TUTARI2", "NAKIT", "VISA", "ODENEN",
            "KALAN", "ODEMETUTARI"};
}

// MALIYETTL is listed but MALIYET is not, because the cost itself is stored and LinesCopySQL
// derives the local amount from it: 4 at KUR 30 loads as 120.
QStringList LineDisplayColumns()
{
    return {"ID", "BARKOD", "STOKKODU", "CINSI", "BIRIMADI", "FIATSTR", "TUTAR", "KDVDAHILTUTAR", "SATIRTUTARI",
            "HESAPTUTARI", "DEPO", "CARPAN", "ALTSEVIYE", "USTSEVIYE", "KDVDAHILFIAT", "INDEXID", "PARABIRIMI",
            "TLTUTARI", "CARIDOVIZTUTARI", "BELGEDOVIZTUTARI", "EDITSTATUS", "EN", "BOY", "YUKSEKLIK", "SIPMIKTARI",
            "SDEPO", "REZERVE", "KG", "M2", "M3", "MUADILKOD", "UDEPO", "SEVKREZERVE", "KALITEADI", "EBATADI", "DESENADI",
            "RENKADI", "KALAN", "KARORANI", "GERKARORANI", "DEPOADI", "PERSONELADI", "ANABIRIMID", "ANABIRIM",
            "ANABIRIMCARPAN", "ANABIRIMFIYAT", "PROTOKOLSTOKKODU", "PROJEADI", "PROJEBIRIMADI", "MALIYETTL",
            "POLYESTERKODU", "POLYESTERCINSI", "LIKRAKODU", "LIKRACINSI", "TLFIYATI", "TLKDVDAHILFIYATI", "TLSATIRTUTARI",
            "TLKDVDAHILSATIRTUTARI", "STOKTIPI"};
}

}  // namespace zd
