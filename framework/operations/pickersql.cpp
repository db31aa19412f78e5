/*
 * Builds the SELECT statements of the pickers and of the direct reads of accounts and stock, as
 * text only; nothing is run here. Differences between database servers, such as index hints, null
 * replacement, division and joining of text, go through the TBaseTable passed in. Several
 * statements end in an open WHERE so that a caller can append " AND " and a condition, while those
 * that wrap an inner select take the condition as a parameter. Column aliases are part of the
 * contract, since the pickers and fill routines read fields by these names.
 */
#include "framework/operations/pickersql.h"

#include "framework/data/basetable.h"
#include "platform/text/sqltext.h"

namespace zd {

// For text values that become literals, such as a currency symbol. Column names and conditions are
// joined in unquoted and must come from the program.
QString Quoted(const QString& text)
{
    return QuotedStr(text);
}

// The number becomes part of column names such as SATISFIYATI2, so it has to stay within 1 to 4.
// Levels 0 and 7 both give 1.
int PriceLevel(int level)
{
    return level >= 1 && level <= 4 ? level : 1;
}

// TBLDOVIZLER is joined twice, as D for the account's currency and FD for the FASONPARABIRIMI one.
// Both are outer joins, so an account without a currency stays in the list and shows the local
// symbol. The text ends in the WHERE, ready for further conditions.
QString CariSelectSQL(const QString& localSymbol)
{
    return QStringLiteral(
               "SELECT TBLCARI.ID, SORUMLUPERSONEL, COALESCE(FIYATGRUBU, 0) AS FIYATGRUBU, FIRMAKODU, FIRMAADI, "
               "FIRMAUNVANI, BAKIYE, RISKLIMITI, SATISISKONTO, ALISISKONTO, OPSIYONGUN, DOVIZID,  FASONUCRETI, "
               "FASONPARABIRIMI, UCRETTIPI, Coalesce(FD.SEMBOL, ") +
           Quoted(localSymbol) + QStringLiteral(") As FASONSEMBOL, ") + QStringLiteral(" Coalesce(D.SEMBOL, ") +
           Quoted(localSymbol) + QStringLiteral(") As SEMBOL, ") +
           QStringLiteral(" TBLCARI.KARTNO, ISLEMUYARISI, DEFKDV, Coalesce(KURUYGULAMATIPI, 0) AS KURUYGULAMA FROM TBLCARI ") +
           QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER D ON TBLCARI.DOVIZID = D.KARTNO ") +
           QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER FD ON TBLCARI.FASONPARABIRIMI = FD.KARTNO ") +
           QStringLiteral(" WHERE TBLCARI.DELETED = 0");
}

// Reads one account by the value the caller binds to :KEY; keyColumn chooses the column, for
// example ID or KARTNO. The currency aliases are FPB and PB here, not FASONSEMBOL and SEMBOL, and
// whoever fills a record has to pass the matching names. There is no DELETED test, so a deleted
// account can still be read.
QString CariReadSQL(const QString& localSymbol, const QString& keyColumn)
{
    return QStringLiteral(
               "Select  TBLCARI.ID, TBLCARI.KARTNO, SORUMLUPERSONEL, COALESCE(FIYATGRUBU, 1) AS FIYATGRUBU,  BAKIYE, "
               "RISKLIMITI, FIRMAKODU, FIRMAADI, FIRMAUNVANI, DOVIZID, SATISISKONTO, ALISISKONTO, OPSIYONGUN,  "
               "FASONUCRETI, FASONPARABIRIMI, UCRETTIPI, Coalesce(FD.SEMBOL, ") +
           Quoted(localSymbol) + QStringLiteral(") As FPB, ") + QStringLiteral(" Coalesce(D.SEMBOL, ") + Quoted(localSymbol) +
           QStringLiteral(") As PB, DEFKDV, Coalesce(KURUYGULAMATIPI, 0) AS KURUYGULAMA From TBLCARI ") +
           QStringLiteral(" Left Outer Join TBLDOVIZLER D On TBLCARI.DOVIZID = D.KARTNO ") +
           QStringLiteral(" Left Outer Join TBLDOVIZLER FD On TBLCARI.FASONPARABIRIMI = FD.KARTNO ") +
           QStringLiteral(" WHERE TBLCARI.") + keyColumn + QStringLiteral(" = :KEY");
}

// One column list for three ways of joining units to stock cards, so that the same fill code can
// read each result. MainUnit gives one unit per card and has no parameter; AllUnits gives a row
// for each unit of the card bound to :KEY; ByBarcode starts from the unit bound to :BARKOD. Only
// AllUnits uses keyColumn.
QString StokSQL(const TBaseTable& b, StokJoin join, int priceLevel, int depot, const QString& keyColumn)
{
    // Limited again here because not every caller need have done so; a second pass changes
    // nothing.
    const QString n = QString::number(PriceLevel(priceLevel));
    const QString stock = QStringLiteral("(TBLSTOKLAR.GIREN - TBLSTOKLAR.CIKAN)");
    // The quantity on hand in the card's base quantity. The DEPO column divides it by the unit's
    // factor: 100 in, 40 out and a CARPAN of 12 give 5.
    QStringList columns{
        QStringLiteral("TBLSTOKLAR.STOKTIPI"), QStringLiteral("TBLSTOKLAR.ISLEMUYARISI"), QStringLiteral("TBLSTOKLAR.ID"),
        QStringLiteral("TBLSTOKLAR.KARTNO"), QStringLiteral("TBLSTOKLAR.ALTSEVIYE"), QStringLiteral("TBLSTOKLAR.USTSEVIYE"),
        QStringLiteral("TBLSTOKLAR.STOKKODU"), QStringLiteral("TBLSTOKLAR.CINSI"),
        join == StokJoin::ByBarcode ? QStringLiteral("BIRIM.KARTNO AS ANABIRIM") : QStringLiteral("TBLSTOKLAR.ANABIRIM"),
        QStringLiteral("BIRIM.BIRIMADI"), QStringLiteral("BIRIM.CARPAN"),
        QStringLiteral("BIRIM.SATISFIYATI") + n, QStringLiteral("BIRIM.SATISFIYATIPB") + n,
        QStringLiteral("BIRIM.ALISFIYATI") + n, QStringLiteral("BIRIM.ALISFIYATIPB") + n,
        QStringLiteral("SATPB.SEMBOL AS SATISPB"), QStringLiteral("ALPB.SEMBOL AS ALISPB"),
        QStringLiteral("TBLSTOKLAR.KDV"), QStringLiteral("TBLSTOKLAR.KDVDAHIL"),
        QStringLiteral("BIRIM.CARPAN * TBLSTOKLAR.MALIYET AS MALIYET"),
        QStringLiteral("BIRIM.MINUMUMFIYAT"), QStringLiteral("BIRIM.MINUMUMFIYATPB"),
        QStringLiteral("BIRIM.MAXIMUMFIYAT"), QStringLiteral("BIRIM.MAXIMUMFIYATPB"), QStringLiteral("TBLSTOKLAR.KARORANI"),
        b.SafeDivide(QStringLiteral("BIRIM.SATISFIYATI") + n + QStringLiteral(" * 100"), QStringLiteral("100 + TBLSTOKLAR.KDV")) +
            QStringLiteral(" AS KDVHSATIS"),
        b.SafeDivide(QStringLiteral("BIRIM.ALISFIYATI") + n + QStringLiteral(" * 100"), QStringLiteral("100 + TBLSTOKLAR.KDV")) +
            QStringLiteral(" AS KDVHALIS"),
        // A unit without a factor counts the whole quantity.
        b.WithIsNull(b.SafeDivide(stock, QStringLiteral("BIRIM.CARPAN")), stock) + QStringLiteral(" AS DEPO"),
        QStringLiteral("BIRIM.BARKOD"), QStringLiteral("BIRIM.EN"), QStringLiteral("BIRIM.BOY"), QStringLiteral("BIRIM.YUKSEKLIK"),
    };
    // Subselects and not joins, so a depot without a row for the card gives a null quantity and
    // the card stays in the list. Without a depot the columns are absent altogether, and code
    // reading ADEPO or DEPOADI must allow for that.
    if (depot > 0) {
        const QString d = QString::number(depot);
        columns << QStringLiteral("(Select DEPO From DEPOSTOKDURUMU WHERE STOKID = TBLSTOKLAR.KARTNO AND DEPOID = ") + d +
                       QStringLiteral(") AS ADEPO")
                << QStringLiteral("(Select ACIKLAMA From TBLDEPOLAR WHERE KARTNO = ") + d + QStringLiteral(") AS DEPOADI");
    }
    QString from;
    switch (join) {
    // An outer join keeps cards whose main unit is missing; their unit columns are null.
    case StokJoin::MainUnit:
        from = QStringLiteral(" FROM TBLSTOKLAR LEFT OUTER JOIN TBLBIRIMLEREX BIRIM ") + b.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) +
               QStringLiteral(" ON BIRIM.KARTNO = TBLSTOKLAR.ANABIRIM ");
        break;
    case StokJoin::AllUnits:
        from = QStringLiteral(" FROM TBLSTOKLAR LEFT OUTER JOIN TBLBIRIMLEREX BIRIM ") + b.WithIndex(QStringLiteral("TBLBIRIMLEREX_KARTNO")) +
               QStringLiteral(" ON BIRIM.STOKID = TBLSTOKLAR.KARTNO ");
        break;
    // The search begins at the unit table through its barcode index. The DELETED test below refers
    // to the stock card, so a unit whose card is deleted or missing gives no row in spite of the
    // outer join.
    case StokJoin::ByBarcode:
        from = QStringLiteral(" FROM TBLBIRIMLEREX BIRIM ") + b.WithIndex(QStringLiteral("TBLBIRIMLEREX_BARKOD")) + u' ' +
               QStringLiteral(" LEFT OUTER JOIN TBLSTOKLAR ") + b.WithIndex(QStringLiteral("TBLSTOKLAR_KARTNO")) +
               QStringLiteral(" ON BIRIM.STOKID = TBLSTOKLAR.KARTNO ");
        break;
    }
    // Each price level has its own currency column, so the symbols are joined at the same level as
    // the prices; level 2 uses SATISFIYATIPB2 and ALISFIYATIPB2.
    from += QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER SATPB ON SATPB.KARTNO = BIRIM.SATISFIYATIPB") + n +
            QStringLiteral(" LEFT OUTER JOIN TBLDOVIZLER ALPB ON ALPB.KARTNO = BIRIM.ALISFIYATIPB") + n +
            QStringLiteral(" WHERE TBLSTOKLAR.DELETED = 0");
    if (join == StokJoin::ByBarcode)
        from += QStringLiteral(" AND BARKOD = :BARKOD");
    else if (join == StokJoin::AllUnits)
        from += QStringLiteral(" AND TBLSTOKLAR.") + keyColumn + QStringLiteral(" = :KEY");
    return QStringLiteral("Select ") + columns.join(QStringLiteral(", ")) + from;
}

// The DEPO text is the depot's code and description with one backslash between them.
// SelectPlasiyer passes it on inside InternalData.
QString PlasiyerSelectSQL(const TBaseTable& b)
{
    return QStringLiteral("Select ") +
           b.ConcatText({QStringLiteral("D.KOD"), QStringLiteral("'\\'"), QStringLiteral("D.ACIKLAMA")}) +
           QStringLiteral(" AS DEPO, P.ID, DEPOKARTNO, ISLEMUYARISI, AD, SOYAD, MESLEGI, GOREVI, DEPARTMAN, P.KARTNO  From "
                          "TBLPERSONEL P  LEFT OUTER JOIN TBLDEPOLAR D ON P.DEPOKARTNO = D.KARTNO  WHERE P.DELETED = 0 AND "
                          "PERSONELTIP = 1");
}

// The local currency has no row of its own in this list's source, so UNION ALL adds one with ID
// and card number 0.
QString DovizSelectSQL(const QString& localSymbol, const QString& symbolStart)
{
    QString sql = QStringLiteral("Select * from(Select ID, SEMBOL, ACIKLAMA, KARTNO FROM TBLDOVIZLER WHERE DELETED = 0 "
                                 "UNION ALL  Select 0, ") +
                  Quoted(localSymbol) + QStringLiteral(", 'Türk Lirası', 0) AS A ");
    // The filter stands outside the derived table, so it applies to the added local row as well.
    // "US" becomes LIKE 'US%'; a % or _ inside symbolStart would also act as a wildcard.
    if (!symbolStart.isEmpty())
        sql += QStringLiteral(" WHERE SEMBOL LIKE ") + Quoted(symbolStart + u'%');
    return sql;
}

// The way of sending is found through the production order: SIPARISID leads to S, and its
// GONDERISEKLI to G. If either is missing the text is 'GENEL'. KOLI is the highest box number and
// not a count of rows, and it is null while there are no boxes. SEVKEDILDI is returned but not
// filtered on.
QString SevkiyatEmriSQL(const TBaseTable& b)
{
    return QStringLiteral("Select  B.KARTNO, C.FIRMAADI, B.TARIH, B.M2, SEVKEDILDI, ") +
           b.WithIsNull(QStringLiteral("G.ACIKLAMA"), QStringLiteral("'GENEL'")) +
           QStringLiteral(" AS GONDERISEKLI,  (Select MAX(KOLINO) From TBLSEVKIYATKOLI ") +
           b.WithIndex(QStringLiteral("TBLSEVKIYATKOLI_SEVKIYATNO")) +
           QStringLiteral(" WHERE SEVKIYATNO = B.KARTNO) AS KOLI  from TBLSEVKIYATEMRIBASLIK B ") +
           b.WithIndex(QStringLiteral("TBLSEVKIYATEMRIBASLIK_KARTNO")) + QStringLiteral("  LEFT OUTER JOIN TBLCARI C ") +
           b.WithIndex(QStringLiteral("TBLCARI_KARTNO")) +
           QStringLiteral(" ON B.CARIID = C.KARTNO  LEFT OUTER JOIN TBLURETIMALSIPBASLIK S ") +
           b.WithIndex(QStringLiteral("TBLURETIMALSIPBASLIK_KARTNO")) +
           QStringLiteral(" ON S.KARTNO = B.SIPARISID  LEFT OUTER JOIN TBLSEVKIYATSEKILLERI G ON S.GONDERISEKLI = G.ID  WHERE "
                          "B.DELETED = 0");
}

// Lists the weaving deliveries that still have a quantity to come back: 500 sent and 180 returned
// leave a KALANKG of 320. Once all has been returned the difference is 0 and the delivery drops
// out.
QString KumasDokumaCikisSQL(const TBaseTable& b, const QString& extra)
{
    // SUM over no rows is null, and null minus a number is null too. Without the replacement by 0,
    // a delivery with no returns yet would fail the KALANKG > 0 test and vanish from the list.
    const QString sent = b.WithIsNull(
        QStringLiteral("(Select SUM(H.MIKTARI) From TBLKUMASDOKUMACIKISHAREKET H WHERE H.FATURAID = B.KARTNO)"), QStringLiteral("0"));
    // Returns count only while their header is not deleted, so deleting one makes the quantity
    // outstanding again.
    const QString returned = b.WithIsNull(
        QStringLiteral("(Select SUM(GH.MIKTARI) From TBLKUMASDOKUMAGIRISHAREKET GH INNER JOIN TBLKUMASDOKUMAGIRISBASLIK GB ON "
                       "GH.FATURAID = GB.KARTNO WHERE GB.DELETED = 0 AND GB.CIKISBASLIKNO = B.KARTNO)"),
        QStringLiteral("0"));
    // KALANKG is an alias and can be tested only from an outer select. The extra condition goes
    // inside, where the aliases B and C still exist.
    return QStringLiteral("Select * From (Select B.KARTNO, B.CARIID, B.TARIH, B.BELGENO, B.ACIKLAMA, C.FIRMAKODU, C.FIRMAADI, ") +
           sent + QStringLiteral(" - ") + returned +
           QStringLiteral(" AS KALANKG From TBLKUMASDOKUMACIKISBASLIK B LEFT OUTER JOIN TBLCARI C ") +
           b.WithIndex(QStringLiteral("TBLCARI_KARTNO")) + QStringLiteral(" ON B.CARIID = C.KARTNO WHERE B.DELETED = 0") +
           (extra.isEmpty() ? QString() : QStringLiteral(" AND ") + extra) + QStringLiteral(") AS K WHERE KALANKG > 0");
}

// Closed and deleted orders are left out in both modes; all only decides whether the state is
// worked out.
QString SevkedilecekSiparisSQL(const TBaseTable& b, bool all, const QString& extra)
{
    // The constant spares a function call for each order, and then each row reads as state 1.
    // Otherwise the database function SIPARISDURUMU is called with the order's card number.
    const QString state = all ? QStringLiteral("1") : b.FunctionName(QStringLiteral("SIPARISDURUMU")) + QStringLiteral("(B.KARTNO)");
    // The state is computed in the inner select and named in the outer one, so the function is
    // written only once. 0 and 1 have their own texts; other values, null included, fall to the
    // ELSE text.
    return QStringLiteral("Select A.*, CASE A.DURUM WHEN 0 THEN 'KISMEN SEVKEDİLEBİLİR'  WHEN 1 THEN 'SEVKEDİLEBİLİR' ELSE "
                          "'SEVKEDİLEMEZ' END AS SDURUM FROM( Select B.KARTNO, B.ACIKLAMA, C.KARTNO AS CKARTNO, TARIH, "
                          "BELGENO, C.FIRMAADI, M2, ") +
           state + QStringLiteral("  AS DURUM from TBLURETIMALSIPBASLIK B ") + QStringLiteral(" LEFT OUTER JOIN TBLCARI C ") +
           b.WithIndex(QStringLiteral("TBLCARI_KARTNO")) +
           QStringLiteral(" ON B.CARIID = C.KARTNO WHERE B.KAPANDI = 0 AND B.DELETED = 0 ") +
           (extra.isEmpty() ? QString() : QStringLiteral(" AND ") + extra) + QStringLiteral(" ) AS A");
}

}  // namespace zd
