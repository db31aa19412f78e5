/*
 * Builds the SELECT texts of the finance and portfolio lists and holds the constant tables behind
 * them. No query runs here and no state is kept: callers get a string, a small struct or a pointer
 * into a constant table. Parts that differ between servers, such as text literals, concatenation,
 * dates and index hints, are asked of the TBaseTable passed in. The portfolio queries append the
 * condition of their kind to a WHERE clause already begun, so the kind functions decide the
 * caption and the rows together.
 */
#include "finance/lists/finanslistsql.h"

#include "documents/faturalistsql.h"
#include "framework/data/basetable.h"
#include "masterdata/sqlbase/deletions.h"

namespace zd {

namespace {

using R = OperationRoutines;

// The suffix completes the table name: 11 reads TBLCARICIKISIADE. The editor is a pointer to a
// member of OperationRoutines, so it is looked up in the hooks at the moment of the call and this
// table can stay constant; the delete routine is a plain function bound here. Of the two flags,
// the first shows the account columns and the second says that the cancelling routine asks by
// itself.
const TFinansListKind kKinds[] = {
    {0, "CIKIS", "Tüm Cari Çıkış Bordroları", "Cari Çıkış", "TcariCikisForm", true, true, &R::EditCariCikis,
     &DeleteCariCikis},
    {1, "GIRIS", "Tüm Cari Giriş Bordroları", "Cari Giriş", "TcariGirisForm", true, true, &R::EditCariGiris,
     &DeleteCariGiris},
    {11, "CIKISIADE", "Tüm Cari Çıkış İade Bordroları", "Cari Çıkış İade", "TodemeIadeFrm", true, true,
     &R::EditOdemeIade, &DeleteCariCikisIade},
    {12, "GIRISIADE", "Tüm Cari Giriş İade Bordroları", "Cari Giriş İade", "TtahsilatIadeFrm", true, true,
     &R::EditTahsilatIade, &DeleteCariGirisIade},
    {16, "CIKISTAHSIL", "Tüm Cari Çıkış Tahsilat Bordroları", "Cari Çıkış Tahsil", "TodemeTahsilatFrm", false, false,
     &R::EditOdemeTahsilat, &DeleteCariCikisTahsilat},
    {17, "GIRISTAHSIL", "Tüm Cari Giriş Tahsilat Bordroları", "Cari Giriş Tahsil", "TtahsilatTahsilFrm", false, false,
     &R::EditTahsilatTahsil, &DeleteCariGirisTahsil},
    {167, "VIRMAN", "Tüm Cari Kart Virman Bordroları", "Cari Kart Virman", "TcariKartVirmanFrm", false, true,
     &R::EditCariKartVirman, &DeleteCariVirman},
};

// The position is the STATUS value, as TumEvraklarSQL numbers the entries from 0: STATUS 3 reads
// "Ciro". Reordering would change the caption of stored documents; a new state goes at the end.
const char* const kStates[] = {"Portföyde", "Ödendi", "Kısmen Ödendi", "Ciro",
                               "İade Edildi", "Teminat Verildi", "Zimmette", "Takasta"};

const char* const kMonths[] = {"OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN",
                               "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};

// The accounts -1, -2 and -3 get a fixed caption in place of the card's column, whichever column
// is asked for: with CARIID -2 the code, name and title all read "AÇILIŞ". The result keeps the
// column's own name, so the grid binds to it as to a plain column. Expects the aliases B for the
// voucher and C for the account card.
QString SpecialAccountCase(const TBaseTable& d, const char* column)
{
    return QStringLiteral(" Case B.CARIID WHEN -1 THEN ") + d.TextLiteral(QStringLiteral("PEŞİN")) +
           QStringLiteral(" WHEN -2 THEN ") + d.TextLiteral(QStringLiteral("AÇILIŞ")) + QStringLiteral(" WHEN -3 THEN ") +
           d.TextLiteral(QStringLiteral("DEVİR")) + QStringLiteral(" ELSE C.") + QLatin1String(column) +
           QStringLiteral(" END AS ") + QLatin1String(column);
}

// Starts with blanks and ends without comma or line break, so each query puts its comma before it
// and the line break after it. The names carry no table alias, so a table joined to TUMEVRAKLAR
// must not bring a column of the same name.
const char kDocumentColumns[] = "  TUTARI, PARABIRIMI, GISLEMNO AS HAREKETID, GIRISTARIHI AS TARIH, VADEAY, VADEYIL";

}  // namespace

// The pointer leads into the constant table, so it stays valid and is not to be freed. Test the
// pointer rather than the number: 0 is a kind of its own.
const TFinansListKind* FinansListKind(int listType)
{
    for (const TFinansListKind& kind : kKinds)
        if (kind.listType == listType)
            return &kind;
    return nullptr;
}

// Both joins are outer, so a voucher without an account card or employee still gets its row.
// CARIID in the result is the joined card's KARTNO, not the stored B.CARIID: a special account
// such as -1 matches no card and gives null there, which OnDBView uses to tell that there is no
// account to read.
QString FinansmanListSQL(const TBaseTable& d, const QString& suffix, const QString& userFieldsSQL,
                         const QStringList& userFields)
{
    QString select = QStringLiteral("Select ");
    // Each field brings its own trailing comma: A and B give "UTA.A, UTA.B, " before the fixed
    // columns, and an empty list adds nothing.
    for (const QString& field : userFields)
        select += QStringLiteral("UTA.") + field + QStringLiteral(", ");
    select += QStringLiteral("B.ACIKLAMA, ") +
              d.ConcatText({QStringLiteral("P.AD"), QStringLiteral("' '"), QStringLiteral("P.SOYAD")}) +
              QStringLiteral(" AS PERSONEL, B.KARTNO, B.BELGENO, ") +
              TypedAlias(d, d.DateOf(QStringLiteral("B.TARIH")), QStringLiteral("TARIH"), "DATETIME") +
              QStringLiteral(", C.KARTNO AS CARIID,") + SpecialAccountCase(d, "FIRMAKODU") + u',' +
              SpecialAccountCase(d, "FIRMAADI") + u',' + SpecialAccountCase(d, "FIRMAUNVANI") +
              QStringLiteral(", B.TUTARI from TBLCARI") + suffix +
              QStringLiteral(" B LEFT OUTER JOIN TBLCARI C ON B.CARIID = C.KARTNO LEFT OUTER JOIN TBLPERSONEL P ON "
                             "B.PERSONELID = P.KARTNO ");
    // Tied to the same list as the UTA columns above, so the alias is joined whenever a column
    // names it. The subquery has to deliver KARTNO for the join.
    if (!userFields.isEmpty())
        select += QStringLiteral("LEFT OUTER JOIN (") + userFieldsSQL + QStringLiteral(") UTA ON UTA.KARTNO = B.KARTNO ");
    return select + QStringLiteral("WHERE B.DELETED = 0 Order By B.TARIH");
}

// The condition begins with AND because it follows "Where STATUS = 0". ptAll covers ISLEM 1 to 3
// only; instalments (8) and receipts (7) appear just under their own type, and without the
// toolbar.
TPortfoyKind PortfoyKind(TPortfoyType type)
{
    switch (type) {
    case ptAll: return {QStringLiteral("Tüm Portföyüm"), QStringLiteral("AND ISLEM IN(1, 2, 3)")};
    case ptCek: return {QStringLiteral("Çek Portföyüm"), QStringLiteral("AND ISLEM = 1")};
    case ptSenet: return {QStringLiteral("Senet Portföyüm"), QStringLiteral("AND ISLEM = 2")};
    case ptVISA: return {QStringLiteral("VISA Portföyüm"), QStringLiteral("AND ISLEM = 3")};
    case ptTaksit: return {QStringLiteral("Taksit Alacaklarım"), QStringLiteral("AND ISLEM = 8"), false};
    case ptDekont: return {QStringLiteral("Dekontlar"), QStringLiteral("AND ISLEM = 7"), false};
    }
    return {};
}

// Uses ISLEM 4 to 6, which PortfoyKind never names, so a document falls into one of the two lists
// at most.
TPortfoyKind SahsiEvrakKind(TPortfoyType type)
{
    switch (type) {
    case ptAll: return {QStringLiteral("Tüm Evraklarım"), QStringLiteral("AND ISLEM IN(4, 5, 6)")};
    case ptCek: return {QStringLiteral("Şahsi Çeklerim"), QStringLiteral("AND ISLEM = 4")};
    case ptSenet: return {QStringLiteral("Şahsi Senet"), QStringLiteral("AND ISLEM = 5")};
    case ptVISA: return {QStringLiteral("Şahsi VISA"), QStringLiteral("AND ISLEM = 6")};
    default: return {};
    }
}

// The G columns are renamed to the plain field names the grid columns use. SahsiEvraklarSQL maps
// the C columns to the same names, so both windows can share one frame.
QString PortfoyListSQL(TPortfoyType type)
{
    return QStringLiteral("Select\n  ISLEM, EvrakTipi, EVRAKID, GCARIID AS CARIID, GFIRMAKODU AS FIRMAKODU,\n"
                          "  GFIRMAADI AS FIRMAADI, GFIRMAUNVANI AS FIRMAUNVANI, PORTFOYNO, VADE,\n") +
           QLatin1String(kDocumentColumns) + QStringLiteral("\nFrom TUMEVRAKLAR\nWhere STATUS = 0\n") +
           PortfoyKind(type).condition + QStringLiteral("\nOrder By VADE");
}

QString SahsiEvraklarSQL(const TBaseTable& d, TPortfoyType type)
{
    // The hint may be empty, and then no extra blank is added; otherwise it stands between the
    // alias B and ON.
    const QString hint = d.WithIndex(QStringLiteral("TBLBANKALAR_KARTNO"));
    return QStringLiteral("Select\n  ISLEM, EvrakTipi, EVRAKID, B.BANKAKODU, B.BANKAADI, GCARIID AS CARIID, "
                          "CFIRMAKODU AS FIRMAKODU,\n  CFIRMAADI AS FIRMAADI, CFIRMAUNVANI AS FIRMAUNVANI, PORTFOYNO, "
                          "VADE,\n") +
           QLatin1String(kDocumentColumns) + QStringLiteral("\nFrom TUMEVRAKLAR E\nLEFT OUTER JOIN TBLBANKALAR B") +
           (hint.isEmpty() ? hint : u' ' + hint) + QStringLiteral(" ON B.KARTNO = E.BANKA\nWhere STATUS = 0\n") +
           SahsiEvrakKind(type).condition;
}

QString TumEvraklarSQL()
{
    QString sql = QStringLiteral("Select\n  Case E.STATUS\n");
    // The first round gives "When 0 Then 'Portföyde'". The captions go between the quotes as they
    // are, so they must not contain an apostrophe. There is no ELSE, so a STATUS beyond the table
    // yields a null EDURUM.
    for (int state = 0; state < int(std::size(kStates)); ++state)
        sql += QStringLiteral("    When %1 Then '%2'\n").arg(state).arg(QString::fromUtf8(kStates[state]));
    return sql + QStringLiteral("  END AS EDURUM,\n  E.* \nfrom TUMEVRAKLAR E");
}

QString VadeAyAdi(int month)
{
    // The range is checked before indexing, as the array starts at 0: month 3 reads entry 2,
    // "MART".
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

}  // namespace zd
