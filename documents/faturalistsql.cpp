/*
 * Builds the SQL text behind the document list and describes the operations it serves.
 * FindFaturaListKind turns an operation number into its kKinds row, and FaturaListSQL combines
 * that row with the caller's user fields and prefixes. The Has functions are asked both for the
 * outer column list and for the derived table A inside it, so an optional column has to be
 * switched on in both places. Nothing here runs a statement; the text is returned in the dialect
 * of the TBaseTable passed in.
 */
#include "documents/faturalistsql.h"

#include "framework/core/oneof.h"
#include "framework/data/basetable.h"

#include <algorithm>
#include <initializer_list>

namespace zd {

namespace {

// Some rows share tables. 2 and 31 both read SATFAT with closing number 0 and are told apart by
// the CARIID condition in FaturaListSQL; 159 and 160 read the tables of 157 and 158, limited to
// open waybills. Keep islem unique, since the lookup takes the first match.
const TFaturaListKind kKinds[] = {
    {2, "Satış Faturası", "Eski Satış Faturaları", "SATFAT", 0, "TsatisFaturasiFrm"},
    {3, "Alış Faturası", "Eski Alış Faturaları", "ALFAT", 1, "TalisFaturasiFrm"},
    {4, "Satış İade Faturası", "Eski Satış İade Faturaları", "SATFATIADE", -1, "TsatisIadeFrm"},
    {5, "Alış İade Faturası", "Eski Alış İade Faturaları", "ALFATIADE", -1, "TalisIadeFrm"},
    {6, "Alınan Sipariş", "Eski Alıan Siparişler", "ALSIP", -1, "TalinanSiparisFrm"},
    {7, "Verilen Sipariş", "Eski Verilen Siparişler", "VERSIP", -1, "TverilenSiparisFrm"},
    {8, "Ürün Servis Formu", "Eski Servis Fişleri", "SERVIS", -1, "TurunservisFrm"},
    {10, "Depo Hareket Fişi", "Eski Depo Hareket Fişleri", "DEPOHAREKET", -1, "TdepoHareketFrm"},
    {31, "Peşin Satış Faturası", "Eski Peşin Satış Faturaları", "SATFAT", 0, "TpesinSatisFaturasi"},
    {153, "Depo Kabul Fişi", "Eski Depo Kabul Fişleri", "DEPOKABUL", -1, "TdepoKabulFrm"},
    {156, "Teklif", "Eski Teklifler", "TEKLIF", -1, "TteklifForm"},
    {157, "Satış İrsaliyesi", "Eski Satış İrsaliyeleri", "SATIRS", -1, "TsatisIrsaliyesiFrm"},
    {158, "Alış İrsaliyeleri", "Eski Alış İrsaliyeleri", "ALIRS", -1, "TalisIrsaliyesiFrm"},
    {159, "Faturalaştırılmamış Satış İrsaliyeleri", "Faturalaştırılmamış Satış İrsaliyeleri", "SATIRS", -1, ""},
    {160, "Faturalaştırılmamış Alış İrsaliyeleri", "Faturalaştırılmamış Alış İrsaliyeleri", "ALIRS", -1, ""},
    {241, "Stok Hareket Fişi", "Eski Stok Hareket Fişleri", "STOKHAREKET", -1, "TstokHareketEditfrm"},
    {242, "Satış iade İrsaliyesi", "Eski Satış İade İrsaliyeleri", "SATIRSIADE", -1, "TSatisIadeIrsaliyesiFrm"},
    {243, "Alış İade İrsaliyeleri", "Eski Alış İade İrsaliyeleri", "ALIRSIADE", -1, "TalisIadeIrsaliyesiFrm"},
};


}  // namespace

// For KALAN, SQLite gets CARIDOVIZTUTARI - ODENEN AS "KALAN::NUMERIC(18, 4)" and other servers a
// plain AS KALAN. There a column selected under its own name needs no alias and comes back bare.
QString TypedAlias(const TBaseTable& d, const QString& expr, const QString& alias, const char* sqliteType)
{
    if (d.ServerType() == ssSQLite)
        return expr + QStringLiteral(" AS \"") + alias + QStringLiteral("::") + QLatin1String(sqliteType) + u'"';
    return expr == alias ? expr : expr + QStringLiteral(" AS ") + alias;
}

std::span<const TFaturaListKind> FaturaListKinds()
{
    return kKinds;
}

// The result points into the static table, so it stays valid and must not be deleted.
const TFaturaListKind* FindFaturaListKind(int islem)
{
    for (const TFaturaListKind& kind : kKinds)
        if (kind.islem == islem)
            return &kind;
    return nullptr;
}

bool FaturaListHasDepolar(int islem)
{
    return IsOneOf(islem, {10, 153, 241});
}

// A new operation gets the KDV columns unless it is added to FaturaListHasDepolar.
bool FaturaListHasKdv(int islem)
{
    return !FaturaListHasDepolar(islem);
}

bool FaturaListHasEntegre(int islem)
{
    return IsOneOf(islem, {2, 3, 4, 5, 6, 7, 10, 153, 157, 158, 241, 242, 243});
}

// No operation here is also in FaturaListHasDepolar, which lets the outer column list choose
// between the two with an else.
bool FaturaListHasFaturalasti(int islem)
{
    return IsOneOf(islem, {6, 7, 157, 158, 159, 160, 242, 243});
}

bool FaturaListOnlyOpen(int islem)
{
    return IsOneOf(islem, {159, 160});
}

QString FaturaListSQL(const TBaseTable& d, const TFaturaListKind& kind, const TFaturaListParts& parts)
{
    const int n = kind.islem;
    const bool mssql = d.ServerType() == ssMSSQL;
    const QString op = d.ServerType() == ssSQLite ? QStringLiteral("||") : QStringLiteral("+");
    const bool userFields = !parts.userFields.isEmpty();
    const QString isNull = mssql ? QStringLiteral("ISNULL") : QStringLiteral("Coalesce");
    QStringList l;
    // SQL Server later turns the date into day.month.year text and casts it back. Under a
    // month-first setting 05.03 would be read as May 3 and 25.03 would fail.
    if (mssql)
        l << QStringLiteral("SET DATEFORMAT DMY");
    l << QStringLiteral("Select");
    if (userFields)
        l << parts.userFields.join(QStringLiteral(", ")) + u',';
    l << QStringLiteral("OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5,");
    if (FaturaListHasDepolar(n))
        l << QStringLiteral("CDEPOKOD, CDEPOAD, GDEPOKOD, GDEPOAD,");
    else if (FaturaListHasFaturalasti(n))
        l << QStringLiteral("FATURALASTI,");
    const auto typed = [&d](const QString& expr, const QString& alias, const char* type) {
        return TypedAlias(d, expr, alias, type);
    };
    const char* amount = "NUMERIC(18, 4)";
    const char* text = "NVARCHAR(255)";
    if (FaturaListHasKdv(n))
        l << QStringLiteral("KDV, ") + typed(QStringLiteral("KDVORANI"), QStringLiteral("KDVORANI"), amount) + u',';
    // The prefix gets no separator here, so a column in it must bring its own trailing comma; the
    // same holds for the inner prefix.
    l << parts.outerPrefix + QStringLiteral(" CARIID, ACIKLAMA, KARTNO, ") +
             typed(QStringLiteral("PERSONEL"), QStringLiteral("PERSONEL"), text) + u',';
    // What remains is in the account's currency, as the closings are.
    QStringList columns = {QStringLiteral("TUTARI"), QStringLiteral("BELGENO"),
                           typed(QStringLiteral("TARIH"), QStringLiteral("TARIH"), "DATETIME")};
    for (const char* field : {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI"})
        columns << typed(QLatin1String(field), QLatin1String(field), text);
    columns << QStringLiteral("VADE") << typed(QStringLiteral("ODENEN"), QStringLiteral("ODENEN"), amount)
            << typed(QStringLiteral("CARIDOVIZTUTARI - ODENEN"), QStringLiteral("KALAN"), amount);
    l << columns.join(QStringLiteral(", "));
    if (FaturaListHasEntegre(n))
        l << QStringLiteral(", ") + typed(QStringLiteral("ENTEGRE"), QStringLiteral("ENTEGRE"), "INTEGER");
    // The derived table lets the outer list calculate with ODENEN, because SQL does not accept an
    // alias in another expression of the same select list.
    l << QStringLiteral("From (SELECT ") + parts.innerPrefix;
    if (FaturaListHasFaturalasti(n))
        l << QStringLiteral("FATURALASTI,");
    if (userFields) {
        QStringList prefixed;
        for (const QString& field : parts.userFields)
            prefixed << QStringLiteral("UTA.") + field;
        l << prefixed.join(QStringLiteral(", ")) + u',';
    }
    l << QStringLiteral("OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5,");
    if (FaturaListHasDepolar(n))
        l << QStringLiteral("D.KOD AS CDEPOKOD, D.ACIKLAMA AS CDEPOAD, GD.KOD AS GDEPOKOD, GD.ACIKLAMA AS GDEPOAD,");
    l << QStringLiteral("   B.CARIID, B.ACIKLAMA, P.AD ") + op + QStringLiteral("' '") + op +
             QStringLiteral(" P.SOYAD AS PERSONEL, B.KARTNO,");
    l << QStringLiteral("TUTARI, B.CARIDOVIZTUTARI,");
    // Style 104 prints dd.mm.yyyy, so the cast back gives midnight and documents of one day sort
    // by BELGENO.
    l << (mssql ? QStringLiteral("BELGENO, CAST(CONVERT(VARCHAR, TARIH, 104) AS DATETIME) AS TARIH, ")
                : QStringLiteral("BELGENO, ") + d.DateOf(QStringLiteral("TARIH")) + QStringLiteral(" AS TARIH, "));
    // Both %1 marks take the same name, so FIRMAADI gives ELSE C.FIRMAADI END AS FIRMAADI. CARIID
    // -1 and -2 show fixed texts instead of a card's.
    const QString account = QStringLiteral("   Case B.CARIID WHEN -1 THEN 'PEŞİN' WHEN -2 THEN 'DEVİR' ELSE C.%1 END AS %1,");
    l << account.arg(QStringLiteral("FIRMAKODU"));
    l << account.arg(QStringLiteral("FIRMAADI"));
    l << account.arg(QStringLiteral("FIRMAUNVANI")) + QStringLiteral(" B.VADE,");
    // Without closings the sum is NULL and Coalesce makes it 0, so KALAN is the full total. With a
    // CARIDOVIZTUTARI of 250 and closings of 100 and 50, ODENEN is 150 and KALAN 100.
    l << QStringLiteral("   Coalesce((Select SUM(TUTAR) From TBLFATURAKAPAT WHERE ISLEM = ") + QString::number(kind.kapatNo) +
             QStringLiteral(" AND BELGENO = B.KARTNO), 0) AS ODENEN");
    if (FaturaListHasEntegre(n))
        l << QStringLiteral(", ") + isNull + QStringLiteral("(B.ENTEGRE, 0) AS ENTEGRE");
    if (FaturaListHasKdv(n)) {
        // The rate is worked back from a total that includes KDV: TUTARI 118 and KDV 18 give 100 *
        // 18 / 100 = 18. Equal amounts would make the divisor 0, so that case is answered with 0
        // first.
        l << QStringLiteral(", B.KDV, CASE WHEN B.KDV = 0 THEN 0 WHEN B.KDV - B.TUTARI = 0 THEN 0");
        l << QStringLiteral("ELSE Round((100.00 * B.KDV) / (B.TUTARI - B.KDV), 2) END AS KDVORANI");
    }
    const QString key = QLatin1String(kind.key);
    l << QStringLiteral("from TBL") + key + QStringLiteral("BASLIK B ") + d.WithIndex(QStringLiteral("TBL") + key + QStringLiteral("BASLIK_CARIID"));
    // The subquery must expose KARTNO, at most once per document, or the list would repeat
    // documents. The outer join keeps documents that have no user field values.
    if (userFields)
        l << QStringLiteral("LEFT OUTER JOIN (") + parts.userFieldsSQL + QStringLiteral(") UTA ON UTA.KARTNO = B.KARTNO");
    l << QStringLiteral("LEFT OUTER JOIN TBLCARI C ") + d.WithIndex(QStringLiteral("TBLCARI_KARTNO")) +
             QStringLiteral(" ON B.CARIID = C.KARTNO");
    l << QStringLiteral("LEFT OUTER JOIN TBLPERSONEL P ") + d.WithIndex(QStringLiteral("TBLPERSONEL_KARTNO")) +
             QStringLiteral(" ON B.PERSONELID = P.KARTNO");
    if (FaturaListHasDepolar(n)) {
        const QString hint = d.WithIndex(QStringLiteral("TBLDEPOLAR_KARTNO"));
        l << QStringLiteral("LEFT OUTER JOIN TBLDEPOLAR D ") + hint + QStringLiteral(" ON B.DEPOID = D.KARTNO");
        l << QStringLiteral("LEFT OUTER JOIN TBLDEPOLAR GD ") + hint + QStringLiteral(" ON B.GIRDEPOID = GD.KARTNO");
    }
    l << QStringLiteral("WHERE B.DELETED = 0");
    // A waybill that was never marked is as open as one marked 0.
    if (FaturaListOnlyOpen(n))
        l << QStringLiteral("AND ") + d.WithIsNull(QStringLiteral("FATURALASTI"), QStringLiteral("0")) + QStringLiteral(" = 0");
    // Operation 31 takes the rows with CARIID -1 and the others leave them out, so 2 and 31 never
    // list the same document.
    l << (n == 31 ? QStringLiteral("AND CARIID = -1") : QStringLiteral("AND CARIID <> -1"));
    l << QStringLiteral(") AS A");
    l << QStringLiteral("Order By TARIH, BELGENO");
    return l.join(u'\n');
}

// These are the two conditions of the ODENEN subquery, so once the statement has run the document
// counts as unpaid. ISLEM is needed because sales and purchase invoices come from different tables
// and can share a KARTNO.
QString KapatmaIptalSQL(int kapatNo, int kartNo)
{
    return QStringLiteral("Delete From TBLFATURAKAPAT WHERE ISLEM = ") + QString::number(kapatNo) +
           QStringLiteral(" AND BELGENO = ") + QString::number(kartNo);
}

}  // namespace zd
