/*
 * Maps operation types to template groups and table keys, writes the SQL for a document's account,
 * header and lines, and assembles a new report layout from it. The SELECT for ordinary documents
 * adds zero columns to the lines, and CalculateIskontoDetay later fills them row by row once the
 * report has opened the dataset. Dataset and column names tie these steps together: "baslikQ" is
 * the master other queries refer to, and the names of the zero columns must equal those the
 * calculation writes.
 */
#include "documents/belgeyazdirdata.h"

#include "framework/core/oneof.h"
#include "framework/core/readerwriter.h"
#include "framework/data/basetable.h"
#include "platform/report/report.h"

#include <utility>

namespace zd {

namespace {

// Both ends belong to the range.
bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A zero column the breakdown writes fractions into: a decimal on SQL Server, a real on
// SQLite, whose decimal cast makes an integer column.
QString ZeroColumn(const TBaseTable& builder, const char* name)
{
    const QString zero = builder.ServerType() == ssSQLite ? QStringLiteral("Cast(0 AS REAL)")
                                                          : QStringLiteral("Cast(0.000 AS Decimal(18, 4))");
    return zero + QStringLiteral(" AS ") + QLatin1String(name);
}

double Number(const ReportDataset& lines, int row, int field)
{
    // A negative field index counts as 0, so a lines dataset without, say, a fourth discount
    // column still goes through the calculation.
    return field < 0 ? 0 : lines.Value(row, field).toDouble();
}

ReportQuery* AddQuery(TReport& report, const char* name, const char* userName, const QString& sql)
{
    ReportQuery* query = report.CreateQuery(QLatin1String(name));
    query->SetUserName(Text(userName));
    query->SetSql(sql);
    return query;
}

// The integer parameter, when the query has it: from the header's row, or from the document's number.
void BindParam(ReportQuery& query, const char* name, bool fromHeader)
{
    // A query whose text lacks the parameter is left untouched, which lets the caller offer a
    // binding to every query. The name is matched without regard to case.
    if (!query.SqlText().contains(QLatin1Char(':') + QLatin1String(name), Qt::CaseInsensitive))
        return;
    ReportParam& param = query.Param(QLatin1String(name));
    param.type = ftInteger;
    if (fromHeader) {
        // The value follows the current row of "baslikQ", so that query must be in the report
        // under exactly this name.
        param.binding = ReportParam::Master;
        param.master = QStringLiteral("baslikQ");
    } else {
        param.binding = ReportParam::Expression;
        // An expression the report evaluates, not a literal number, so a saved layout can serve
        // other documents.
        param.value = QStringLiteral("<BelgeNo>");
    }
}

}  // namespace

// The result becomes part of the stored section name, so changing a spelling here would detach the
// template lists already saved under it.
QString BelgeRaporGrubu(int islemTipi)
{
    switch (islemTipi) {
    case 0: return QStringLiteral("CariCikisBordrosu");
    case 1: return QStringLiteral("CariGirisBordrosu");
    case 2: return Text("SatısFaturasi");
    case 3: return Text("AlısFaturasi");
    case 4: return Text("SatısIadeFaturasi");
    case 5: return Text("AlısIadeFaturasi");
    case 6: return Text("AlınanSiparis");
    case 7: return QStringLiteral("VerilenSiparis");
    case 11: return QStringLiteral("CariCikisIadeBordrosu");
    case 12: return QStringLiteral("CariGirisIadeBordrosu");
    case 24: return QStringLiteral("HaliSatis");
    case 26: return QStringLiteral("HaliAlSiparis");
    case 63: return QStringLiteral("HaliAlis");
    case 89: return QStringLiteral("HaliVerSiparis");
    default: return QString();
    }
}

QString BelgeRaporBolumu(int islemTipi)
{
    // Type 7 gives "RAPORVerilenSiparis_YAZDIR"; a type without a group gives "RAPOR_YAZDIR".
    return QStringLiteral("RAPOR") + BelgeRaporGrubu(islemTipi) + QStringLiteral("_YAZDIR");
}

// Types 2 and 31 share the same tables. The list differs from that of BelgeRaporGrubu: 24, 26, 63
// and 89 have a group but no key, while 156 has a key but no group.
QString BelgeTabloAnahtari(int islemTipi)
{
    switch (islemTipi) {
    case 0: return QStringLiteral("CARICIKIS");
    case 1: return QStringLiteral("CARIGIRIS");
    case 2:
    case 31: return QStringLiteral("SATFAT");
    case 3: return QStringLiteral("ALFAT");
    case 4: return QStringLiteral("SATFATIADE");
    case 5: return QStringLiteral("ALFATIADE");
    case 6: return QStringLiteral("ALSIP");
    case 7: return QStringLiteral("VERSIP");
    case 11: return QStringLiteral("CARICIKISIADE");
    case 12: return QStringLiteral("CARIGIRISIADE");
    case 156: return QStringLiteral("TEKLIF");
    case 157: return QStringLiteral("SATIRS");
    case 158: return QStringLiteral("ALIRS");
    case 161: return QStringLiteral("PROJE");
    case 242: return QStringLiteral("SATIRSIADE");
    case 243: return QStringLiteral("ALIRSIADE");
    default: return QString();
    }
}

bool IsFinansBelgesi(int islemTipi)
{
    // This answer also decides which SQL builder is used and how the account query is bound, so a
    // type added here needs voucher-shaped tables.
    return IsOneOf(islemTipi, {0, 1, 11, 12});
}

bool HasIskontoDetay(int islemTipi)
{
    // None of the voucher types 0, 1, 11 and 12 falls in these ranges; their lines SQL has no zero
    // columns to fill.
    return InRange(islemTipi, 2, 8) || islemTipi == 10 || InRange(islemTipi, 24, 26) || islemTipi == 31 ||
           InRange(islemTipi, 53, 56) || IsOneOf(islemTipi, {63, 86, 89, 90, 153}) || InRange(islemTipi, 156, 158) ||
           IsOneOf(islemTipi, {161, 162, 166}) || InRange(islemTipi, 172, 183) || IsOneOf(islemTipi, {242, 243});
}

bool HasKdvGruplari(int islemTipi)
{
    return InRange(islemTipi, 2, 7);
}

QList<TBelgeSablonu> ReadBelgeSablonlari(TBaseReaderWriter& options, const QString& section)
{
    QList<TBelgeSablonu> list;
    // The default of -1 makes the loop run zero times when COUNT is missing. An entry lacking its
    // caption or file name is still added with empty text, so list position and index stay equal.
    const int count = options.ReadInteger(section, QStringLiteral("COUNT"), -1);
    for (int i = 0; i < count; ++i)
        list.append({options.ReadString(section, QStringLiteral("CAPTION%1").arg(i), QString()),
                     options.ReadString(section, QStringLiteral("FILENAME%1").arg(i), QString()), i});
    return list;
}

TBelgeSorgulari BelgeSorgulari(const TBaseTable& builder, const QString& key, int kartNo)
{
    const QString op = builder.ConcatStr();
    const QString no = QString::number(kartNo);
    TBelgeSorgulari sql;
    // The account stays a parameter because it is known only after the header has been read.
    sql.cari = QStringLiteral("Select * from TBLCARI  WHERE KARTNO = :CARIID");
    // The test for deleted depots sits in the join condition, not in WHERE: a document whose depot
    // was deleted still returns its header, with DEPO null.
    sql.baslik = QStringLiteral("Select B.*, P.AD ") + op + QStringLiteral("' '") + op +
                 QStringLiteral(" P.SOYAD AS PERSONEL, \r D.ACIKLAMA AS DEPO from TBL") + key +
                 QStringLiteral("BASLIK B LEFT OUTER JOIN TBLPERSONEL P ON B.PERSONELID = P.KARTNO \r") +
                 QStringLiteral(" LEFT OUTER JOIN TBLDEPOLAR D ON ") + builder.WithIsNull(QStringLiteral("D.DELETED"), QStringLiteral("0")) +
                 QStringLiteral(" = 0 AND B.DEPOID = D.KARTNO \r WHERE B.KARTNO = ") + no;
    // The calculation needs these six fields to exist in the opened dataset, so the SELECT
    // supplies them as zeros. The names must match those written by CalculateIskontoDetay.
    QStringList zeros;
    for (const char* name : {"ISKONTO1TOPLAMI", "ISKONTO2TOPLAMI", "ISKONTO3TOPLAMI", "ISKONTO4TOPLAMI", "KDVDAHILFIYAT",
                             "KDVDAHILTUTAR"})
        zeros << ZeroColumn(builder, name);
    // Left joins keep a line even when its stock card or unit is missing; those descriptive
    // columns are then null.
    sql.detay = QStringLiteral("Select S.STOKKODU, S.CINSI, B.BIRIMADI,B.BARKOD, H.*, \r ") + zeros.join(QStringLiteral(", ")) +
                QStringLiteral(" From TBL") + key +
                QStringLiteral("HAREKET H LEFT OUTER JOIN TBLSTOKLAR S ON H.STOKID = S.KARTNO \r") +
                QStringLiteral(" LEFT OUTER JOIN TBLBIRIMLEREX B ON H.BIRIMID = B.KARTNO \r WHERE H.FATURAID = ") + no;
    return sql;
}

TBelgeSorgulari FinansSorgulari(const TBaseTable& builder, const QString& key, int kartNo)
{
    const QString op = builder.ConcatStr();
    const QString no = QString::number(kartNo);
    TBelgeSorgulari sql;
    // Here :CARIID takes the voucher's number despite its name, and the inner SELECT finds the
    // account from it. BuildNewBelgeLayout binds it accordingly.
    sql.cari = QStringLiteral("Select * from TBLCARI WHERE KARTNO = (Select CARIID FROM TBL") + key +
               QStringLiteral(" WHERE KARTNO = :CARIID)");
    sql.baslik = QStringLiteral("Select B.*, P.AD ") + op + QStringLiteral("' '") + op +
                 QStringLiteral(" P.SOYAD AS PERSONEL \r from TBL") + key +
                 QStringLiteral(" B LEFT OUTER JOIN TBLPERSONEL P ON B.PERSONELID = P.KARTNO \r WHERE B.KARTNO = ") + no;
    // The position in the array is the ISLEM code: 1 yields WHEN 1 THEN 'ÇEK' and 10 yields 'CİRO
    // SENET'. Inserting a name in the middle would shift the meaning of all codes after it.
    static const char* const kinds[] = {"NAKİT", "ÇEK", "SENET", "VISA", "ŞAHSİ ÇEK", "ŞAHSİ SENET", "ŞAHSİ VİSA",
                                        "DEKONT", "TAKSİT", "CİRO ÇEK", "CİRO SENET"};
    QString cases = QStringLiteral("CASE H.ISLEM");
    for (int i = 0; i < int(std::size(kinds)); ++i)
        cases += QStringLiteral(" WHEN %1 THEN '%2'").arg(i).arg(Text(kinds[i]));
    cases += Text(" ELSE 'BİLİNMİYOR' END AS ISLEMADI");
    sql.detay = QStringLiteral("Select ") + cases + QStringLiteral(", H.* \r From TBL") + key +
                QStringLiteral("DETAY H \r WHERE H.BASLIKID = ") + no;
    return sql;
}

QString KdvGruplariSQL(const QString& key, int kartNo, const QString& detayWorkTable)
{
    const QString head = QStringLiteral(
        "SELECT KDV, SUM(MIKTARI * FIYATI - ISKONTOTOPLAMI) AS KDVMATRAHI, SUM(KDVTUTARI) AS KDVTUTARI \r FROM ");
    // An unsaved document has no stored lines, so its work table is read whole, without a filter
    // or parameter; the caller must then supply the table name. In both forms a line of 10 pieces
    // at 5 with a discount total of 8 adds 42 to the base of its rate.
    if (kartNo < 1)
        return head + detayWorkTable + QStringLiteral(" GROUP BY KDV");
    return head + QStringLiteral("TBL") + key + QStringLiteral("HAREKET WHERE FATURAID = :KARTNO GROUP BY KDV");
}

void CalculateIskontoDetay(ReportDataset& lines)
{
    // These indexes do not depend on the row and are looked up once before the loop.
    const int fiyat = lines.FieldIndex(QStringLiteral("FIYATI"));
    const int miktar = lines.FieldIndex(QStringLiteral("MIKTARI"));
    const int kdv = lines.FieldIndex(QStringLiteral("KDV"));
    for (int row = 0; row < lines.RowCount(); ++row) {
        const double f = Number(lines, row, fiyat);
        const double m = Number(lines, row, miktar);
        double tutar = f * m;
        // Each discount applies to what the previous ones left. Price 100, quantity 2, discounts
        // 10 and 5: the first takes 20 from 200, the second takes 9 from 180, leaving 171; the
        // remaining two are written as 0.
        for (int k = 1; k <= 4; ++k) {
            const double x = tutar * Number(lines, row, lines.FieldIndex(QStringLiteral("ISKONTO%1").arg(k)));
            double taken = 0;
            if (x != 0) {
                taken = x / 100;
                tutar -= taken;
            }
            lines.SetValue(row, QStringLiteral("ISKONTO%1TOPLAMI").arg(k), taken);
        }
        // Starts from the price before discounts: at price 100, VAT 20 and quantity 2 the price
        // becomes 120 and the amount 240, whatever the discounts took.
        const double kdvDahilFiyat = (Number(lines, row, kdv) + 100) / 100 * f;
        lines.SetValue(row, QStringLiteral("KDVDAHILFIYAT"), kdvDahilFiyat);
        lines.SetValue(row, QStringLiteral("KDVDAHILTUTAR"), kdvDahilFiyat * m);
    }
}

void BuildNewBelgeLayout(TReport& report, int islemTipi, const TBelgeSorgulari& sql, const QString& kdvSql)
{
    report.Clear();
    report.dataPage = {QStringLiteral("ZDData"), 1000, 1000};
    // The header and lines texts built in this file carry the document number inline, so these two
    // bindings take effect only for texts that contain :KARTNO. The name "detayQ" is also the one
    // the print dialog searches for when it hooks the lines.
    BindParam(*AddQuery(report, "baslikQ", "İşlem Başlığı", sql.baslik), "KARTNO", false);
    BindParam(*AddQuery(report, "detayQ", "İşlem Detayları", sql.detay), "KARTNO", true);
    // A voucher's account is looked up through the voucher: its parameter is the voucher's number.
    BindParam(*AddQuery(report, "cariQ", "Cari Kart", sql.cari), "CARIID", !IsFinansBelgesi(islemTipi));
    // For an unsaved document the VAT text has no :KARTNO and the query is added without a
    // binding.
    if (HasKdvGruplari(islemTipi))
        BindParam(*AddQuery(report, "KDVQ", "KDV Grupları", kdvSql), "KARTNO", true);
    ReportPage* page = report.AddPage(QStringLiteral("Sayfa"));
    page->paperWidth = 210;
    page->paperHeight = 297;
}

}  // namespace zd
