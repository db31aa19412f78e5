/*
 * Builds the definition texts of five views over carpet production, yarn stock and device
 * maintenance, in the SQL dialect of the table object passed in. Each function fills TViewBranch
 * objects with select values, joins, filter and grouping, and hands them with a column list to
 * ViewSelect. Values and column names are matched by position, so a column added to a list needs a
 * value at the same place in each branch. Lambdas hold the shape shared by several document kinds,
 * and some of their results are then extended with further joins or conditions.
 */
#include "schema/views/periodviews.h"
#include "schema/views/viewtext.h"

namespace zd {

namespace {

// The area of a carpet piece by its size row E: a roll keeps the row's own measure.
QString PieceArea(const QString& ownArea)
{
    // The decimal divisor keeps the fraction when EN and BOY are whole numbers: 120 by 80 gives
    // 0.96, where integer division would give 0. E is left joined by the callers, and a missing
    // size row makes RULO null, so ELSE is taken and the area is null.
    return "CASE WHEN E.RULO = 1 THEN " + ownArea + " ELSE E.EN * E.BOY / 10000.00 END";
}

const char* const kSizeArea = "E.EN * E.BOY / 10000.00";

} // namespace

QString URETIMGIRISCIKISViewText(const TBaseTable& d)
{
    const QStringList columns = {"ISLEM", "ID", "MUSTERINO", "TARIH", "BARKOD", "SERINOBARKOD", "SERINO", "GIREN",
                                 "CIKAN", "KALITEID", "EBATID", "DESENID", "RENKID", "M2", "OYMALI"};
    QList<TViewBranch> branches;
    TViewBranch finishing;
    // Kind 63 is shared by this branch, the TBLURETIMALFATBASLIK documents and the loose receipts,
    // so ISLEM alone does not tell where a row came from. One row is one piece coming in.
    finishing.values = QStringList{"63", "L.ID", "L.MUSTERINO", "L.TARIH", "L.BARKOD", "L.SERINOBARKOD", "L.SERINO",
                                   "CAST(1.0 AS REAL)", "CAST(0.0 AS REAL)", "L.KALITEID", "L.EBATID", "L.DESENID",
                                   "L.RENKID", "L.M2", "L.OYMALI"};
    finishing.from = TableAs(d, "TBLLARKTANGIRIS", "L");
    branches << finishing;

    // One barcode row is one piece, so the quantity is a literal 1 on the side chosen by in and 0
    // on the other. The id and customer are passed as SQL because they come from the header when
    // there is one, and otherwise from a literal and from C.
    auto barcode = [&d](int kind, const QString& id, const QString& customer, bool in) {
        TViewBranch b;
        b.values = QStringList{QString::number(kind), id, customer, "C.TARIH", "C.BARKOD", "C.SERINO", "C.SERINO",
                               in ? "1" : "0", in ? "0" : "1", "C.KALITEID", "C.EBATID", "C.DESENID", "C.RENKID",
                               "C.UZUNLUK", "C.OYMALI"};
        b.from = TableAs(d, "TBLBARKODGIRISCIKIS", "C", "TBLBARKODGIRISCIKIS_BASLIKID");
        b.where = "C.BELGETIPI = " + QString::number(kind);
        return b;
    };
    // The inner join drops barcode rows whose BASLIKID matches no header. The BELGETIPI test has
    // to stay in the filter: header tables are numbered separately, so BASLIKID alone could attach
    // a row to a document of another kind.
    auto document = [&](int kind, const QString& header, bool in) {
        TViewBranch b = barcode(kind, "B.KARTNO", "B.CARIID", in);
        b.from += InnerJoin(TableAs(d, header, "B", header + "_KARTNO"), "B.KARTNO = C.BASLIKID");
        b.where = "B.DELETED = 0 AND " + b.where;
        return b;
    };
    branches << document(46, "TBLURETIMSATFATBASLIK", false) << document(47, "TBLURETIMSATFATIADEBASLIK", true)
             << document(63, "TBLURETIMALFATBASLIK", true) << document(64, "TBLURETIMALFATIADEBASLIK", true)
             << document(59, "TBLSEVKIYATEMRIBASLIK", false);
    // Barcode rows with BASLIKID -1 or 0 are read without a header, so they get a literal ID and
    // take the customer from C.CARIID. The inner join in document would lose them.
    TViewBranch looseReceipt = barcode(63, "-1", "C.CARIID", true);
    looseReceipt.where += " AND C.BASLIKID = -1";
    TViewBranch looseShipment = barcode(59, "0", "C.CARIID", true);
    looseShipment.where += " AND C.BASLIKID = 0";
    branches << looseReceipt << looseShipment;
    return CreateViewText(d.FullViewName("URETIMGIRISCIKIS", "URETIMGIRISCIKIS"), ViewSelect(columns, branches));
}

QString CIHAZBAKIMVIEWViewText(const TBaseTable& d)
{
    const QString kind = "CASE B.BAKIMTIPI WHEN 0 THEN " + d.TextLiteral("GÜNLÜK") + " WHEN 1 THEN " + d.TextLiteral("HAFTALIK")
                         + " WHEN 2 THEN " + d.TextLiteral("AYLIK") + " WHEN 3 THEN " + d.TextLiteral("ÜÇ AYLIK") + " WHEN 4 THEN "
                         + d.TextLiteral("ALTI AYLIK") + " WHEN 5 THEN " + d.TextLiteral("YILLIK") + " ELSE " + d.TextLiteral("BİLİNMİYOR")
                         + " END";
    TViewBranch b;
    // The start is given raw as BASLAMA and again as a date text and a time text. A visit from
    // 09:15:00 to 11:45:30 gets SAAT 09:15:00 and SURE 02:30:30.
    b.values = QStringList{"B.ID", "C.ID", "C.ADI", "C.ACIKLAMA", d.TimeFieldToStr("C.MINBAKIMSURESI"), "P.KARTNO",
                           d.ConcatText({"P.AD", "' '", "P.SOYAD"}), "B.BASLAMA", "B.BITIS",
                           d.DateFieldToStr("B.BASLAMA"), d.TimeFieldToStr("B.BASLAMA"),
                           d.ElapsedTimeStr("B.BASLAMA", "B.BITIS"), "B.TAVSIYELER", "B.BAKIMTIPI",
                           d.ConcatText({kind, d.TextLiteral(" BAKIM")})};
    b.from = TableAs(d, "TBLCIHAZBAKIMBASLIK", "B")
             + LeftJoin(TableAs(d, "TBLPERSONEL", "P", "TBLPERSONEL_KARTNO"), "P.KARTNO = B.BAKIMYAPAN")
             + LeftJoin(TableAs(d, "TBLCIHAZLAR", "C"), "C.ID = B.CIHAZID");
    return CreateViewText(d.FullViewName("CIHAZBAKIMVIEW", "CIHAZBAKIMVIEW"),
                          ViewSelect({"ID", "CIHAZID", "ADI", "ACIKLAMA", "MINBAKIMSURESI", "PERSONELKARTNO",
                                      "PERSONEL", "BASLAMA", "BITIS", "TARIH", "SAAT", "SURE", "TAVSIYELER",
                                      "BAKIMTIPI", "SBAKIMTIPI"},
                                     {b}));
}

QString URETIMBEKLEYENSIPARISViewText(const TBaseTable& d)
{
    TViewBranch b;
    // A null SEVKEDILEN counts as nothing shipped. Without the replacement, a group made only of
    // such lines would get a null KALAN instead of its full quantity.
    b.values = QStringList{"B.KARTNO", "H.KALITEID", "H.EBATID", "H.DESENID", "H.RENKID", d.WithIsNull("H.OYMALI", "0"),
                           "SUM(H.MIKTARI) - SUM(" + d.WithIsNull("H.SEVKEDILEN", "0") + ")"};
    b.from = TableAs(d, "TBLURETIMALSIPHAREKET", "H")
             + InnerJoin(TableAs(d, "TBLURETIMALSIPBASLIK", "B", "TBLURETIMALSIPBASLIK_KARTNO"), "B.KARTNO = H.FATURAID");
    // Lines are filtered before they are summed, so a line shipped in full or beyond does not
    // lower the total: with 10 ordered and 4 shipped on one line, and 5 ordered and 8 shipped on
    // another, KALAN is 6, not 3. A null KAPANDI counts as open.
    b.where = d.WithIsNull("B.KAPANDI", "0") + " = 0 AND B.DELETED = 0 AND " + d.WithIsNull("H.SEVKEDILEN", "0")
              + " < H.MIKTARI AND H.KALITEID > 0 AND H.EBATID > 0";
    b.groupBy = "B.KARTNO, H.KALITEID, H.EBATID, H.DESENID, H.RENKID, H.OYMALI";
    return CreateViewText(d.FullViewName("URETIMBEKLEYENSIPARIS", "[dbo].[URETIMBEKLEYENSIPARIS]"),
                          ViewSelect({"KARTNO", "KALITEID", "EBATID", "DESENID", "RENKID", "OYMALI", "KALAN"}, {b}));
}

QString URETIMDEPODURUMUViewText(const TBaseTable& d)
{
    const QStringList columns = {"ISLEM", "ID", "MUSTERINO", "TARIH", "GIREN", "CIKAN", "KALITEID",
                                 "EBATID", "DESENID", "RENKID", "M2", "OYMALI", "KAYITTARIHI"};
    const QString size = TableAs(d, "TBLEBATLAR", "E");
    QList<TViewBranch> branches;
    TViewBranch finishing;
    finishing.values = QStringList{"28", "L.ID", "L.MUSTERINO", "L.TARIH", "CAST(1.0 AS REAL)", "CAST(0.0 AS REAL)",
                                   "L.KALITEID", "L.EBATID", "L.DESENID", "L.RENKID", PieceArea("L.M2"), "L.OYMALI",
                                   "L.TARIH"};
    finishing.from = TableAs(d, "TBLLARKTANGIRIS", "L") + LeftJoin(size, "E.ID = L.EBATID");
    branches << finishing;

    // M2 is not multiplied by the quantity: 3 pieces of a size 200 by 300 that is not a roll give
    // a quantity of 3 and M2 6. The size is left joined so that a line without a size row still
    // counts in the quantities.
    auto document = [&](int kind, const QString& key, bool in) {
        const QString header = "TBL" + key + "BASLIK";
        TViewBranch b;
        b.values = QStringList{QString::number(kind), "B.KARTNO", "B.CARIID", "B.TARIH", in ? "H.MIKTARI" : "0",
                               in ? "0" : "H.MIKTARI", "H.KALITEID", "H.EBATID", "H.DESENID", "H.RENKID",
                               PieceArea("H.M2"), "H.OYMALI", "B.KAYITTARIHI"};
        b.from = TableAs(d, "TBL" + key + "HAREKET", "H")
                 + InnerJoin(TableAs(d, header, "B", header + "_KARTNO"), "B.KARTNO = H.FATURAID")
                 + LeftJoin(size, "E.ID = H.EBATID");
        b.where = "B.DELETED = 0";
        return b;
    };
    branches << document(46, "URETIMSATFAT", false) << document(47, "URETIMSATFATIADE", true)
             << document(63, "URETIMALFAT", true) << document(64, "URETIMALFATIADE", false);

    TViewBranch count;
    count.values = QStringList{"155", "S.ID", "-1", d.DateOf("S.TARIH"), "S.MIKTAR", "0", "S.KALITEID", "S.EBATID",
                               "S.DESENID", "S.RENKID", kSizeArea, "0", "S.TARIH"};
    count.from = TableAs(d, "TBLHALISAYIM", "S") + LeftJoin(size, "E.ID = S.EBATID");
    branches << count;
    return CreateViewText(d.FullViewName("URETIMDEPODURUMU", "[dbo].[URETIMDEPODURUMU]"), ViewSelect(columns, branches));
}

QString DEPOIPLIKHAREKETViewText(const TBaseTable& d)
{
    const QStringList columns = {"ISLEMTIPI", "ISLEMID", "CIKISTIPI", "ISLEM", "BELGENO", "TARIH", "STOKID", "RENKID",
                                 "BIRIMID", "CARIID", "PERSONELID", "GIREN", "CIKAN", "LOTNO", "AMBALAJID", "KALAN"};
    // The multiplier names the alias B, so each branch that uses it has to join TBLBIRIMLEREX as
    // B. For a unit with multiplier 12, a line of 2 moves 24.
    const QString carpan = Carpan(d, "B");
    const QString quantity = carpan + " * " + d.WithIsNull("H.MIKTARI", "0");
    auto document = [&](int kind, const QString& exitKind, const QString& caption, const QString& key, bool in) {
        const QString header = "TBL" + key + "BASLIK";
        TViewBranch b;
        b.values = QStringList{QString::number(kind), "M.KARTNO", exitKind, caption, "M.BELGENO", "M.TARIH",
                               "H.STOKID", "H.RENKID", "H.BIRIMID", "M.CARIID", "M.PERSONELID", in ? quantity : "0",
                               in ? "0" : quantity, "H.LOTNO", "H.AMBALAJID", "0"};
        b.from = TableAs(d, "TBL" + key + "HAREKET", "H")
                 + InnerJoin(TableAs(d, header, "M", header + "_KARTNO"), "M.KARTNO = H.FATURAID")
                 + LeftJoin(TableAs(d, "TBLBIRIMLEREX", "B", "TBLBIRIMLEREX_KARTNO"), "B.KARTNO = H.BIRIMID");
        b.where = "M.DELETED = 0";
        return b;
    };
    QList<TViewBranch> branches;
    // CIKISYERI points into TBLTEZGAHLAR when ISLEMTIPI is 0 and into TBLOPERASYONLAR otherwise.
    // Both are left joined and the CASE reads just the one that applies; inner joins would drop
    // issues that match only one of them.
    TViewBranch issue
        = document(53, "M.ISLEMTIPI",
                   "CASE WHEN M.ISLEMTIPI = 0 THEN " + d.ConcatText({"TZ.KOD", d.TextLiteral(" Kodlu Tezgaha Çıkış")})
                       + " ELSE " + d.ConcatText({"OP.KOD", d.TextLiteral(" İçin Çıkış")}) + " END",
                   "URETIMECIKIS", false);
    issue.from += LeftJoin(TableAs(d, "TBLTEZGAHLAR", "TZ"), "TZ.ID = M.CIKISYERI")
                  + LeftJoin(TableAs(d, "TBLOPERASYONLAR", "OP"), "OP.ID = M.CIKISYERI");
    branches << issue << document(54, "-1", d.TextLiteral("İplik Alış Faturası"), "IPLIKALFAT", true)
             << document(55, "-2", d.TextLiteral("İplik Alış İade Faturası"), "IPLIKALFATIADE", false)
             << document(172, "-3", d.TextLiteral("İplik Satış Faturası"), "IPLIKSATFAT", false)
             << document(173, "-4", d.TextLiteral("İplik Satış İade Faturası"), "IPLIKSATFATIADE", true)
             << document(174, "-5", d.TextLiteral("Dokumaya Çıkış"), "KUMASDOKUMACIKIS", false);
    TViewBranch weaving = document(175, "-5", d.TextLiteral("Dokumadan Giriş"), "KUMASDOKUMAGIRIS", true);
    weaving.where += " AND H.STOKTIPI IN (4, 5, 6)";
    branches << weaving;

    TViewBranch opening;
    // A negative balance becomes a positive CIKAN: DEVIR -5 with multiplier 12 gives GIREN 0 and
    // CIKAN 60. A null DEVIR fails both comparisons and gives 0 on both sides.
    opening.values = QStringList{"-1", "-1", "-6", d.TextLiteral("Devir"), "''", OpeningDate(d), "D.KARTNO", "D.RENKID",
                                 d.WithIsNull("D.BIRIMID", "S.ANABIRIM"), "-2", "-1",
                                 "CASE WHEN D.DEVIR >= 0 THEN " + carpan + " * D.DEVIR ELSE 0 END",
                                 "CASE WHEN D.DEVIR < 0 THEN " + carpan + " * -D.DEVIR ELSE 0 END", "D.LOTNO",
                                 "D.AMBALAJID", "0"};
    opening.from = TableAs(d, "TBLDEVIR", "D", "TBLDEVIR_INDEX")
                   + LeftJoin(TableAs(d, "TBLSTOKLAR", "S", "TBLSTOKLAR_KARTNO"), "S.KARTNO = D.KARTNO")
                   + LeftJoin(TableAs(d, "TBLBIRIMLEREX", "B", "TBLBIRIMLEREX_KARTNO"), "B.KARTNO = D.BIRIMID");
    // TBLDEVIR also holds openings of accounts, banks and cash boxes under other MODULID values,
    // and this test keeps them out of the stock.
    opening.where = "D.MODULID = 2";
    branches << opening;
    return CreateViewText(d.FullViewName("DEPOIPLIKHAREKET", "dbo.DEPOIPLIKHAREKET"), ViewSelect(columns, branches));
}

} // namespace zd
