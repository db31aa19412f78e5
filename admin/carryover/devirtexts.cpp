/*
 * Builds the SQL texts that carry a company's data from a source database S into a target T;
 * nothing here runs a statement. The builders ask d for the parts that depend on the server, such
 * as qualified table names and null replacement, and take the database names from TDevirNames.
 * Some tables are copied whole with their IDs, while others get new rows whose references are
 * looked up in T by a code or description. Those lookups read T, so the table they search must be
 * filled before the statement runs.
 */
#include "admin/carryover/devirtexts.h"

#include "framework/data/basetable.h"
#include "platform/text/sqltext.h"

namespace zd {

namespace {

const QString kSiparis = QStringLiteral("TBLURETIMALSIPBASLIK");
const QString kSiparisHareket = QStringLiteral("TBLURETIMALSIPHAREKET");

// The header columns carried unchanged. KARTNO and BELGENO are absent because the copy gives both
// new values in T. The same list serves INSERT and SELECT, so its order is free, but a column left
// out here is silently not carried.
const QStringList kSiparisColumns = {
    "CARIID", "TUTARI", "ACIKLAMA", "TARIH", "ISKONTOTIP", "ALTISKONTO1Y", "ALTISKONTO2Y", "ALTISKONTO1", "ALTISKONTO2",
    "SATIRISKONTOSU", "OZELKOD1", "OZELKOD2", "OZELKOD3", "OZELKOD4", "OZELKOD5", "DOVIZID", "KUR", "DEPOID",
    "PERSONELID", "CARIDOVIZTUTARI", "KDV", "AY", "YIL", "DELETED", "KAYITTARIHI", "VADE", "KAPANDI", "M2", "BARKODID",
    "GONDERISEKLI", "TERMINTARIHI", "MASRAF", "PRIMORANI", "SEVKADRESI", "FATURANO", "NOTLAR", "TESLIMATATAHSILAT"};

// FATURAID is absent because it must hold the new KARTNO of the copied header.
const QStringList kSiparisHareketColumns = {
    "STOKID", "BIRIMID", "MIKTARI", "KDV", "KDVTUTARI", "ISKONTO1", "ISKONTO2", "ISKONTO3", "ISKONTO4", "FIYATI",
    "DOVIZID", "KUR", "ISKONTOTOPLAMI", "SIRANO", "KALITEID", "EBATID", "DESENID", "RENKID", "SERINO", "SEVKEDILEN", "M2",
    "OYMALI", "KOD1", "KOD2", "KOD3", "KOD4", "KOD5", "DEPOID", "PERSONEL", "ACIKLAMA"};

// These names serve at once as columns, result aliases, stems of join aliases and placeholders, so
// their order also fixes the order of the values bound to EtiketInsertText.
const QStringList kEtiketParts = {"KALITE", "EBAT", "DESEN", "RENK", "BARKOD", "SERINO"};

QString Src(const TBaseTable& d, const TDevirNames& n, const QString& table)
{
    return d.OtherDatabaseTable(n.kaynak, table);
}

QString Dst(const TBaseTable& d, const TDevirNames& n, const QString& table)
{
    return d.OtherDatabaseTable(n.hedef, table);
}

QString Joined(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

// The ID in T of the row whose key column equals that of S's row sourceId; NULL when none.
QString Relinked(const TBaseTable& d, const TDevirNames& n, const QString& table, const QString& sourceId,
                 const QString& key = QStringLiteral("KOD"))
{
    // MAX keeps this to one value when several rows of T share the key: with IDs 4 and 9 under one
    // KOD the result is 9. SQL Server rejects a scalar subquery that returns more than one row.
    // sourceId is an SQL expression such as K.IPLIK.
    return QStringLiteral("(SELECT MAX(TX.ID) FROM %1 TX INNER JOIN %2 SX ON SX.%3 = TX.%3 WHERE SX.ID = %4)")
        .arg(Dst(d, n, table), Src(d, n, table), key, sourceId);
}

QString Insert(const TBaseTable& d, const TDevirNames& n, const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) ").arg(Dst(d, n, table), Joined(columns));
}

}  // namespace

// The run and the list of progress texts both walk this list, which keeps them in step. Tables
// that later lookups search, such as TBLIPLIK and TBLSEVKIYATSEKILLERI, have to stay in it. Three
// entries share one progress text, so the text alone does not identify a table.
const QList<TDevirTable>& DevirPlainTables()
{
    static const QList<TDevirTable> tables = {
        {"Bankalar Transfer Ediliyor", "TBLBANKALAR"},
        {"Bayrak Kodları Transfer Ediliyor", "TBLBAYRAKKODLARI"},
        {"Belge Başlıkları Transfer Ediliyor", "TBLBELGEBASLIKLARI"},
        {"2. Birimler Transfer Ediliyor", "TBLBIRIMLEREX"},
        {"Bölgeler Transfer Ediliyor", "TBLBOLGELER"},
        {"Bölge Cariler Transfer Ediliyor", "TBLBOLGECARILER"},
        {"Cari Kartlar Transfer Ediliyor", "TBLCARI"},
        {"Cihazlar Transfer Ediliyor", "TBLCIHAZLAR"},
        {"Depolar Transfer Ediliyor", "TBLDEPOLAR"},
        {"Desenler Transfer Ediliyor", "TBLDESENLER"},
        {"Döviz Tanımları Transfer Ediliyor", "TBLDOVIZLER"},
        {"Ebatlar Transfer Ediliyor", "TBLEBATLAR"},
        {"Extra İşler Transfer Ediliyor", "TBLEXTRAISLER"},
        {"Fatura Dizaynları Transfer Ediliyor", "TBLFATURAPRINTDIZAYN"},
        {"İplik Bilgileri Transfer Ediliyor", "TBLIPLIK"},
        {"Kasalar Transfer Ediliyor", "TBLKASALAR"},
        {"Kasalar İşlemleri Transfer Ediliyor", "TBLKASAISLEMLER"},
        {"Köyler Transfer Ediliyor", "TBLKOYLER"},
        {"Kredi Kartları Transfer Ediliyor", "TBLKREDIKARTLARI"},
        {"Operasyonlar Bilgileri Transfer Ediliyor", "TBLBARKODKODLAMALAR"},
        {"Operasyonlar Bilgileri Transfer Ediliyor", "TBLBARKODKODLAMADETAY"},
        {"Operasyonlar Bilgileri Transfer Ediliyor", "TBLOPERASYONLAR"},
        {"Personeller Transfer Ediliyor", "TBLPERSONEL"},
        {"Renkler Transfer Ediliyor", "TBLRENKLER"},
        {"Gönderi Şekilleri Transfer Ediliyor", "TBLSEVKIYATSEKILLERI"},
        {"Stok Fiyat Listeleri Transfer Ediliyor", "TBLSTOKFIYATLISTESI"},
        {"Stoklar Transfer Ediliyor", "TBLSTOKLAR"},
        {"Tahsilat Dizayn Transfer Ediliyor", "TBLTAHSILATDIZAYN"},
        {"Temsilci Pozisyonları Transfer Ediliyor", "TBLTEMSILCIPOZISYON"},
        {"Tezgahlar Transfer Ediliyor", "TBLTEZGAHLAR"},
        {"Kullanıcılar Transfer Ediliyor", "TBLUSERS"},
        {"Yazar Kasalar Transfer Ediliyor", "TBLYAZARKASALAR"},
        {"Yazar Kasa Mesajları Transfer Ediliyor", "TBLYAZARKASAMESAJLAR"},
        {"Yazar Kasa Şubeleri Transfer Ediliyor", "TBLYAZARKASASUBELER"},
        {"Yetkiler Transfer Ediliyor", "TBLYETKILER"},
    };
    return tables;
}

QStringList PlainCopyLines(const TBaseTable& d, const TDevirNames& n, const QString& table, const QStringList& columns)
{
    const QString target = Dst(d, n, table);
    const QString names = columns.join(u',');
    // SQL Server accepts explicit IDs only while the identity switch is on, and a session can have
    // it on for just one table, so the last line must turn it off before the next copy. Naming the
    // columns on both sides lets the two tables order them differently.
    QStringList lines{d.IdentityInsertText(target, true),
                      QStringLiteral("INSERT INTO ") + target + u'(',
                      QStringLiteral("  ") + names + u')',
                      QStringLiteral("SELECT"),
                      QStringLiteral("  ") + names,
                      QStringLiteral("FROM ") + Src(d, n, table),
                      d.IdentityInsertText(target, false)};
    // Where d gives no text for the switch, its lines drop out and a plain INSERT with SELECT
    // remains.
    lines.removeAll(QString());
    return lines;
}

// Leaves out the ID, so a quality does not keep its old one and later copies must find it by KOD.
// values and columns are built in parallel, 12 plain columns, 4 yarns and AKTIF, 17 on each side;
// an addition to one needs its partner at the same position in the other.
QString KaliteCopyText(const TBaseTable& d, const TDevirNames& n)
{
    QStringList values;
    for (const char* column : {"KOD", "ACIKLAMA", "BARKOD", "M2FIYATI", "DOVIZID", "KDVDAHIL", "TARAK", "ATKI", "HAV",
                               "ORGUSISTEMI", "RENKSAYISI", "GRAMAJ"})
        values << QStringLiteral("K.") + QLatin1String(column);
    const QStringList yarns = {"IPLIK", "JUT", "BERKCOZGU", "GEVSEKCOZGU"};
    // A yarn reference that is NULL in S, or whose code T does not have, becomes 0.
    for (const QString& yarn : yarns)
        values << d.WithIsNull(Relinked(d, n, QStringLiteral("TBLIPLIK"), QStringLiteral("K.") + yarn), QStringLiteral("0"));
    values << d.WithIsNull(QStringLiteral("K.AKTIF"), QStringLiteral("1"));
    QStringList columns = {"KOD", "ACIKLAMA", "BARKOD", "M2FIYATI", "DOVIZID", "KDVDAHIL", "TARAK", "ATKI", "HAV",
                           "ORGUSISTEMI", "RENKSAYISI", "GRAMAJ"};
    columns << yarns << QStringLiteral("AKTIF");
    // The sort lets the new IDs follow the order of the old ones.
    return Insert(d, n, QStringLiteral("TBLKALITELER"), columns)
           + QStringLiteral("SELECT %1 FROM %2 K ORDER BY K.ID").arg(Joined(values), Src(d, n, QStringLiteral("TBLKALITELER")));
}

// The parts are stored as IDs of TBLBARKODKODLAMALAR and are swapped here for codes that can be
// found again in T. CopyLabels relies on the positions of the 10 result columns: ID, KOD,
// ACIKLAMA, the six parts, DEFAULTETIKET.
QString EtiketListText(const TBaseTable& d, const TDevirNames& n)
{
    const QString empty = QStringLiteral("''");
    QStringList values{QStringLiteral("E.ID"), d.WithIsNull(QStringLiteral("E.KOD"), empty) + QStringLiteral(" AS KOD"),
                       d.WithIsNull(QStringLiteral("E.ACIKLAMA"), empty) + QStringLiteral(" AS ACIKLAMA")};
    QString joins;
    for (const QString& part : kEtiketParts) {
        values << QStringLiteral("%1 AS %2").arg(d.WithIsNull(part + QStringLiteral("K.KOD"), empty), part);
        // For KALITE this joins the alias KALITEK on KALITEK.ID = E.KALITE. The outer join keeps a
        // label whose part finds no row; that code is then an empty string.
        joins += QStringLiteral(" LEFT OUTER JOIN %1 %2K ON %2K.ID = E.%2")
                     .arg(Src(d, n, QStringLiteral("TBLBARKODKODLAMALAR")), part);
    }
    values << d.WithIsNull(QStringLiteral("E.DEFAULTETIKET"), QStringLiteral("0")) + QStringLiteral(" AS DEFAULTETIKET");
    return QStringLiteral("SELECT %1 FROM %2 E%3 ORDER BY E.ID")
        .arg(Joined(values), Src(d, n, QStringLiteral("TBLETIKETTANIMLAR")), joins);
}

// Rows are bound by position, so the placeholders must keep their order, with :ID last. A part
// code not found in T is stored as 0.
QString EtiketInsertText(const TBaseTable& d, const TDevirNames& n)
{
    QStringList values{QStringLiteral(":KOD"), QStringLiteral(":ACIKLAMA")};
    for (const QString& part : kEtiketParts)
        values << d.WithIsNull(QStringLiteral("(SELECT MAX(ID) FROM %1 WHERE KOD = :%2)")
                                   .arg(Dst(d, n, QStringLiteral("TBLBARKODKODLAMALAR")), part),
                               QStringLiteral("0"));
    // DIZAYN is read straight from S by the old ID instead of passing through the program; the ID
    // is bound for this purpose alone.
    values << QStringLiteral(":DEFAULTETIKET")
           << QStringLiteral("(SELECT DIZAYN FROM %1 WHERE ID = :ID)").arg(Src(d, n, QStringLiteral("TBLETIKETTANIMLAR")));
    return Insert(d, n, QStringLiteral("TBLETIKETTANIMLAR"),
                  QStringList{"KOD", "ACIKLAMA"} + kEtiketParts + QStringList{"DEFAULTETIKET", "DIZAYN"})
           + QStringLiteral("VALUES (%1)").arg(Joined(values));
}

// CARIID stays as it is because TBLCARI is copied whole, while the qualities have new IDs and are
// looked up. A price whose quality code is missing in T gets a NULL KALITEID.
QString FiyatListesiCopyText(const TBaseTable& d, const TDevirNames& n)
{
    return Insert(d, n, QStringLiteral("TBLFIYATLISTELERI"), {"CARIID", "FIYAT", "PB", "KALITEID"})
           + QStringLiteral("SELECT F.CARIID, F.FIYAT, F.PB, %1 FROM %2 F ORDER BY F.ID")
                 .arg(Relinked(d, n, QStringLiteral("TBLKALITELER"), QStringLiteral("F.KALITEID")),
                      Src(d, n, QStringLiteral("TBLFIYATLISTELERI")));
}

namespace {

// Quality, pattern, size and colour of S's row under alias H re-linked to T's cards.
QStringList CarpetRelinks(const TBaseTable& d, const TDevirNames& n)
{
    // This order must match the first four columns of both INSERTs that use the list.
    return {Relinked(d, n, QStringLiteral("TBLKALITELER"), QStringLiteral("H.KALITEID")),
            Relinked(d, n, QStringLiteral("TBLDESENLER"), QStringLiteral("H.DESENID")),
            Relinked(d, n, QStringLiteral("TBLEBATLAR"), QStringLiteral("H.EBATID")),
            Relinked(d, n, QStringLiteral("TBLRENKLER"), QStringLiteral("H.RENKID"))};
}

}  // namespace

// Needs T's qualities in place; before that, the lookup would make KALITEID NULL in the copied
// rows.
QString HaliSeviyeCopyText(const TBaseTable& d, const TDevirNames& n)
{
    return Insert(d, n, QStringLiteral("TBLHALISEVIYELER"), {"KALITEID", "DESENID", "EBATID", "RENKID", "MINIMUM", "MAXIMUM"})
           + QStringLiteral("SELECT %1, H.MINIMUM, H.MAXIMUM FROM %2 H ORDER BY H.ID")
                 .arg(Joined(CarpetRelinks(d, n)), Src(d, n, QStringLiteral("TBLHALISEVIYELER")));
}

// DESEN is a column of its own beside the looked-up DESENID and is copied as it stands. A NULL
// VESKO becomes 0.
QString MuadilKodCopyText(const TBaseTable& d, const TDevirNames& n)
{
    return Insert(d, n, QStringLiteral("TBLMUADILKODLAR"),
                  {"KALITEID", "DESENID", "EBATID", "RENKID", "BARKOD", "DESEN", "VESKO", "KOD"})
           + QStringLiteral("SELECT %1, H.BARKOD, H.DESEN, %2, H.KOD FROM %3 H ORDER BY H.ID")
                 .arg(Joined(CarpetRelinks(d, n)), d.WithIsNull(QStringLiteral("H.VESKO"), QStringLiteral("0")),
                      Src(d, n, QStringLiteral("TBLMUADILKODLAR")));
}

// Shipping methods are matched by ACIKLAMA instead of the default KOD.
QString SevkiyatFiyatCopyText(const TBaseTable& d, const TDevirNames& n)
{
    return Insert(d, n, QStringLiteral("TBLSEVKIYATGONDERIFIYATLARI"), {"GONDERIID", "CARIID", "FIYAT"})
           + QStringLiteral("SELECT %1, H.CARIID, H.FIYAT FROM %2 H ORDER BY H.ID")
                 .arg(Relinked(d, n, QStringLiteral("TBLSEVKIYATSEKILLERI"), QStringLiteral("H.GONDERIID"),
                               QStringLiteral("ACIKLAMA")),
                      Src(d, n, QStringLiteral("TBLSEVKIYATGONDERIFIYATLARI")));
}

// Grouping returns an order once, however many of its lines qualify. A line of 10 with 4 shipped
// leaves 6 and qualifies, and a NULL SEVKEDILEN counts as 0. One such line is enough to carry the
// order with all its lines, since OrderLinesCopyText filters by FATURAID alone. The sort makes the
// new numbers follow the old sequence.
QString OpenOrdersText(const TBaseTable& d, const TDevirNames& n)
{
    const QString zero = QStringLiteral("0");
    return QStringLiteral("SELECT B.KARTNO FROM %1 B INNER JOIN %2 H %3 ON B.KARTNO = H.FATURAID "
                          "WHERE %4 = 0 AND %5 = 0 AND H.MIKTARI - %6 > 0 AND H.KALITEID > 0 AND H.EBATID > 0 "
                          "GROUP BY B.KARTNO ORDER BY B.KARTNO")
        .arg(Src(d, n, kSiparis), Src(d, n, kSiparisHareket), d.WithIndex(QStringLiteral("TBLURETIMALSIPHAREKET_FATURAID")),
             d.WithIsNull(QStringLiteral("B.KAPANDI"), zero), d.WithIsNull(QStringLiteral("B.DELETED"), zero),
             d.WithIsNull(QStringLiteral("H.SEVKEDILEN"), zero));
}

QString NextOrderKartNoText(const TBaseTable& d, const TDevirNames& n)
{
    // MAX over an empty table is NULL, so the first order gets 0 + 1 = 1; after 41 comes 42.
    return QStringLiteral("Select %1 + 1 FROM %2").arg(d.WithIsNull(QStringLiteral("MAX(KARTNO)"), QStringLiteral("0")),
                                                      Dst(d, n, kSiparis));
}

QString OrderBelgeNo(qint64 number)
{
    // 42 becomes B0000042. Longer numbers are not cut: 12345678 becomes B12345678.
    return u'B' + QString::number(number).rightJustified(7, u'0');
}

QString OrderHeaderCopyText(const TBaseTable& d, const TDevirNames& n, int kartNo, const QString& kartNoExpr,
                            const QString& belgeNoExpr)
{
    // The first arg call fills %1 to %4 and leaves %5 for the integer, which the overload for
    // several strings does not take. kartNo selects the order in S; kartNoExpr is its number in T.
    return Insert(d, n, kSiparis, QStringList{"KARTNO", "BELGENO"} + kSiparisColumns)
           + QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE KARTNO = %5")
                 .arg(kartNoExpr, belgeNoExpr, Joined(kSiparisColumns), Src(d, n, kSiparis))
                 .arg(kartNo);
}

QString OrderLinesCopyText(const TBaseTable& d, const TDevirNames& n, int kartNo, const QString& kartNoExpr)
{
    // SEVKEDILEN travels with MIKTARI, so the quantity still to ship is the same in T.
    return Insert(d, n, kSiparisHareket, QStringList{"FATURAID"} + kSiparisHareketColumns)
           + QStringLiteral("SELECT %1, %2 FROM %3 WHERE FATURAID = %4 ORDER BY ID")
                 .arg(kartNoExpr, Joined(kSiparisHareketColumns), Src(d, n, kSiparisHareket))
                 .arg(kartNo);
}

QString OrderM2UpdateText(const TBaseTable& d, const TDevirNames& n)
{
    // The subquery reaches the outer row through the bare table name, as the updated table has no
    // alias. It replaces the M2 copied with the header, so the lines must be in place first; an
    // order without lines gets NULL.
    return QStringLiteral("UPDATE %1 SET M2 = (SELECT SUM(H.M2) FROM %2 H WHERE H.FATURAID = %3.KARTNO)")
        .arg(Dst(d, n, kSiparis), Dst(d, n, kSiparisHareket), kSiparis);
}

QString OrderBatchText(const TBaseTable& d, const TDevirNames& n, int kartNo, const QString& belgeNo)
{
    const QString kartNoVar = QStringLiteral("@KartNo");
    // T-SQL variables last for one batch, so the statements must go out as one text. The number is
    // read once for header and lines: asking again after the header is inserted would give the
    // next number and separate the lines from their order.
    return QStringList{QStringLiteral("Declare @KartNo Int, @BelgeNo nVarChar(32)"),
                       QStringLiteral("Set @BelgeNo = ") + QuotedStr(belgeNo),
                       QStringLiteral("Set @KartNo = (%1)").arg(NextOrderKartNoText(d, n)),
                       OrderHeaderCopyText(d, n, kartNo, kartNoVar, QStringLiteral("@BelgeNo")),
                       OrderLinesCopyText(d, n, kartNo, kartNoVar), OrderM2UpdateText(d, n)}
        .join(u'\n');
}

// For accounts, debit 500 and credit 300 with TL sums of 16000 and 10000 give DEVIR 200, TLDEVIR
// 6000 and KUR 30. A DEVIR of 0 takes rate 1, as there is nothing to divide by. Accounts without a
// card stay in, with currency 0.
QString OpeningInsertText(const TBaseTable& d, const TDevirNames& n)
{
    const QString zero = QStringLiteral("0");
    // Accounts open in their own currency (PB, DOVIZDEVIR) with the TL value and its rate, as
    // the account opening editor writes them.
    const QString accounts =
        QStringLiteral("SELECT 1, A.CARIID, A.DEVIR, A.TLDEVIR, A.DEVIR, %1, CASE WHEN A.DEVIR = 0 THEN 1 ELSE %2 END, 0 "
                       "FROM (SELECT CARIID, SUM(CARIBORC) - SUM(CARIALACAK) AS DEVIR, SUM(TLBORC) - SUM(TLALACAK) AS "
                       "TLDEVIR FROM %3 GROUP BY CARIID) A LEFT OUTER JOIN %4 C ON C.KARTNO = A.CARIID")
            .arg(d.WithIsNull(QStringLiteral("C.DOVIZID"), zero), d.SafeDivide(QStringLiteral("A.TLDEVIR"), QStringLiteral("A.DEVIR")),
                 Src(d, n, QStringLiteral("CARIDOKUM")), Src(d, n, QStringLiteral("TBLCARI")));
    // Receipts and issues name their warehouse in different columns, so each side is summed alone
    // and then netted: 10 received into warehouse 1 and 4 issued from it become (10, 0) and (0,
    // 4), an opening of 6. A missing warehouse counts as 1, and one below 1 is written as 1.
    const QString stokHareket = Src(d, n, QStringLiteral("STOKHAREKET"));
    const QString giris = d.WithIsNull(QStringLiteral("GIRISDEPO"), QStringLiteral("1"));
    const QString cikis = d.WithIsNull(QStringLiteral("CIKISDEPO"), QStringLiteral("1"));
    const QString stock =
        QStringLiteral("SELECT 2, X.STOKID, SUM(X.GIREN) - SUM(X.CIKAN), 0, NULL, NULL, NULL, "
                       "CASE WHEN X.DEPO < 1 THEN 1 ELSE X.DEPO END FROM "
                       "(SELECT STOKID, %1 AS DEPO, SUM(GIREN) AS GIREN, 0 AS CIKAN FROM %3 GROUP BY STOKID, %1 "
                       "UNION ALL SELECT STOKID, %2 AS DEPO, 0 AS GIREN, SUM(CIKAN) AS CIKAN FROM %3 GROUP BY STOKID, %2) X "
                       "GROUP BY X.STOKID, X.DEPO")
            .arg(giris, cikis, stokHareket);
    // Nulls are replaced row by row because a bank with only NULLs on one side would otherwise get
    // a NULL sum and a NULL opening.
    const QString banks = QStringLiteral("SELECT 3, BANKAID, SUM(%1) - SUM(%2), 0, NULL, NULL, NULL, 0 FROM %3 GROUP BY BANKAID")
                              .arg(d.WithIsNull(QStringLiteral("GIREN"), zero), d.WithIsNull(QStringLiteral("CIKAN"), zero),
                                   Src(d, n, QStringLiteral("BANKAHAREKET")));
    // A box with two currencies gives two rows, told apart by PB.
    const QString boxes = QStringLiteral("SELECT 35, KASA, SUM(GIREN) - SUM(CIKAN), 0, NULL, PARABIRIMI, NULL, 0 FROM %1 "
                                         "GROUP BY KASA, PARABIRIMI")
                              .arg(Src(d, n, QStringLiteral("KASAHAREKET")));
    // INSERT and UNION ALL match by position, so each of the four SELECTs must give eight values
    // in this column order. MODULID tells them apart: 1 accounts, 2 stock, 3 banks, 35 cash boxes.
    return Insert(d, n, QStringLiteral("TBLDEVIR"), {"MODULID", "KARTNO", "DEVIR", "TLDEVIR", "DOVIZDEVIR", "PB", "KUR", "DEPO"})
           + QStringList{accounts, stock, banks, boxes}.join(QStringLiteral(" UNION ALL "));
}

QStringList CounterResetTexts(const TBaseTable& d, const TDevirNames& n)
{
    // Both tables are copied whole and arrive with S's figures, which must not remain when T's
    // balances are recomputed.
    return {QStringLiteral("UPDATE %1 SET BAKIYE = 0, TLBAKIYE = 0").arg(Dst(d, n, QStringLiteral("TBLCARI"))),
            QStringLiteral("UPDATE %1 SET GIREN = 0, CIKAN = 0").arg(Dst(d, n, QStringLiteral("TBLSTOKLAR")))};
}

QString MarkerInsertText(const TBaseTable& d, const TDevirNames& n)
{
    // The period name is stored as KARTNO, so period 2024 gives KARTNO 2024. If the main database
    // has no row for T, nothing is inserted and no error is raised.
    return QStringLiteral("INSERT INTO %1(MODULID, KARTNO) SELECT -99999, DONEMADI from %2 WHERE DATABASEADI = %3")
        .arg(Dst(d, n, QStringLiteral("TBLDEVIR")), d.OtherDatabaseTable(n.ana, QStringLiteral("TBLDONEMLER")),
             QuotedStr(n.hedef));
}

QString HedefDonemText(const TBaseTable& d, const TDevirNames& n)
{
    // The outer join still returns the period when its company row is missing; the two company
    // fields are then NULL.
    return QStringLiteral("SELECT F.FIRMAKODU, F.FIRMAADI, D.DONEMADI FROM %1 D LEFT OUTER JOIN %2 F ON F.ID = D.FIRMAID "
                          "WHERE D.DATABASEADI = :DATABASEADI")
        .arg(d.OtherDatabaseTable(n.ana, QStringLiteral("TBLDONEMLER")), d.OtherDatabaseTable(n.ana, QStringLiteral("TBLFIRMALAR")));
}

}  // namespace zd
