/*
 * Builds the SQL text of six views that bring finance documents, cash and bank movements and
 * account entries together. Each view function fills TViewBranch values with a value list, a FROM
 * text and usually a WHERE text, then passes them with the column names to ViewSelect and
 * CreateViewText. The TBaseTable argument supplies the pieces of SQL that are written per
 * database. Values meet column names by position only, so a new column needs an expression at the
 * same place in every branch of that view. An alias used in a value list must also be joined in
 * the FROM text of the same branch.
 */
#include "schema/views/periodviews.h"
#include "schema/views/viewtext.h"

namespace zd {

namespace {

// After C++ escaping the SQL holds a quoted literal with two backslashes. A database that treats
// the backslash as an escape character reads it as one.
const char* const kBackslashes = "'\\\\'";

// Builds one text expression from several parts with the separator between them, so the parts A,
// B, C reach ConcatText as A, separator, B, separator, C.
QString Joined(const TBaseTable& d, const QStringList& parts)
{
    QStringList withSeparators;
    for (const QString& part : parts) {
        // Testing the output list, not the part, leaves the separator out only in front of the
        // first part.
        if (!withSeparators.isEmpty())
            withSeparators << QLatin1String(kBackslashes);
        withSeparators << part;
    }
    return d.ConcatText(withSeparators);
}

// ---------------------------------------------------------------- BANKAHAREKET

const QStringList kBankaHareketColumns = {"ISLEM", "ISLEMADI", "BANKAID", "BELGENO", "KARTNO", "KAYITTARIHI",
                                          "TARIH", "YIL", "AY", "ACIKLAMA", "GIREN", "CIKAN", "DURUM"};

// Turns one bank document table into movements. The kind and caption are constants of the branch,
// and the flag decides whether TUTARI counts as money into or out of the bank account.
TViewBranch BankDocumentBranch(const TBaseTable& d, int kind, const QString& caption, const QString& table,
                               bool in)
{
    TViewBranch b;
    // Thirteen expressions in the order of kBankaHareketColumns. The side that is not used gets 0
    // and not NULL, so sums over GIREN and CIKAN need no null handling for it.
    b.values = QStringList{QString::number(kind), d.TextLiteral(caption), "B.BANKAID", "B.BELGENO", "B.KARTNO",
                           "B.KAYITTARIHI", "B.TARIH", "B.YIL", "B.AY", "B.ACIKLAMA", in ? "B.TUTARI" : "0",
                           in ? "0" : "B.TUTARI", "'0'"};
    b.from = TableAs(d, table, "B");
    b.where = "B.DELETED = 0";
    return b;
}

} // namespace

// Lists the opening balances, the bank documents, and bank transfers seen from both sides.
QString BANKAHAREKETViewText(const TBaseTable& d)
{
    QList<TViewBranch> branches;
    TViewBranch opening;
    // The signed opening balance is split over two columns: 250 gives GIREN 250 and CIKAN 0, while
    // -40 gives GIREN 0 and CIKAN 40. An amount from 0 up to 0.001 shows on neither side.
    opening.values = QStringList{"-1", d.TextLiteral("DEVIR"), "D.KARTNO", "''", "D.KARTNO", OpeningDate(d),
                                 OpeningDate(d), PeriodYear(d), "1", "''",
                                 "CASE WHEN D.DEVIR > 0.001 THEN D.DEVIR ELSE 0 END",
                                 "CASE WHEN D.DEVIR < 0 THEN -D.DEVIR ELSE 0 END", "'0'"};
    opening.from = TableAs(d, "TBLDEVIR", "D", "TBLDEVIR_INDEX");
    // TBLDEVIR holds openings of several modules in one table. This view takes module 3,
    // KASAHAREKET takes 35 and CARIDOKUM takes 1, and KARTNO then means a bank, a cash box or an
    // account.
    opening.where = "D.MODULID = 3";
    branches << opening << BankDocumentBranch(d, 13, "NAKİT GİRİŞİ", "TBLBANKANAKITGIRIS", true)
             << BankDocumentBranch(d, 14, "NAKİT ÇIKIŞI", "TBLBANKANAKITCIKIS", false)
             << BankDocumentBranch(d, 20, "GELEN HAVALE", "TBLBANKAGELENHAVALE", true)
             << BankDocumentBranch(d, 21, "GİDEN HAVALE", "TBLBANKAGIDENHAVALE", false)
             << BankDocumentBranch(d, 92, "VİRMAN ÇIKIŞ", "TBLBANKAVIRMAN", false);
    // The transfer header has already given the outgoing movement for its own bank. Each detail
    // row gives the incoming one for the bank it names, so both sides carry kind 92 and differ in
    // caption and direction.
    TViewBranch transferIn;
    transferIn.values = QStringList{"92", d.TextLiteral("VİRMAN GİRİŞ"), "V.BANKAID", "B.BELGENO", "B.KARTNO",
                                    "B.KAYITTARIHI", "B.TARIH", "B.YIL", "B.AY", "V.ACIKLAMA", "V.TUTAR", "0", "'0'"};
    transferIn.from = TableAs(d, "TBLBANKAVIRMANDETAY", "V")
                      + InnerJoin(TableAs(d, "TBLBANKAVIRMAN", "B", "TBLBANKAVIRMAN_KARTNO"), "B.KARTNO = V.BASLIKID");
    transferIn.where = "B.DELETED = 0";
    branches << transferIn << BankDocumentBranch(d, 22, "BANKADAN TAHSİLAT", "TBLBANKATAHSILAT", true)
             << BankDocumentBranch(d, 23, "BANKADAN ÖDEME", "TBLBANKAODEME", false);
    return CreateViewText(d.FullViewName("BANKAHAREKET", "[dbo].[BANKAHAREKET]"),
                          ViewSelect(kBankaHareketColumns, branches));
}

// ---------------------------------------------------------------- TUMEVRAKLAR

namespace {

// The positions of the 41 value expressions in each branch below. Columns starting with G describe
// where a document came from, and their counterparts starting with C where it went.
const QStringList kTumEvraklarColumns = {
    "BANKA", "ISLEM", "EvrakTipi", "STATUS", "DURUM", "GFIRMAKODU", "GFIRMAADI", "GFIRMAUNVANI", "GIRISTARIHI",
    "KESIDEEDEN", "KESIDETARIHI", "EVRAKID", "GCARIID", "PORTFOYNO", "VADE", "TUTARI", "PARABIRIMI", "GISLEMNO",
    "DOVIZID", "CFIRMAKODU", "CFIRMAADI", "CFIRMAUNVANI", "CCARIID", "TARIH", "CISLEMNO", "VADEAY", "VADEYIL",
    "TAKASTARIHI", "TAKASKARTNO", "TAKASBELGENO", "TAKASBANKAADI", "TAKASBANKAKODU", "TAHSILKARTNO", "TAHSILTARIH",
    "TAHSILBELGENO", "CIKISTAHSILKARTNO", "CIKISTAHSILTARIH", "CIKISTAHSILBELGENO", "BANKATAHSILKARTNO",
    "BANKATAHSILTARIH", "BANKATAHSILBELGENO"};

// The caption of a document state; the passing-on date and account are given when the
// kind can be passed on ("Ciro"), else state 3 has no caption.
QString StateCaption(const TBaseTable& d, const QString& status, const QString& ciroDate = QString(),
                     const QString& ciroAccount = QString())
{
    // Builds the CASE in pieces, because the branch for state 3 needs columns that only some
    // callers have joined. There is no ELSE, so a state outside the listed ones gives NULL.
    QString text = "CASE " + status + " WHEN 0 THEN " + d.TextLiteral("Portföyde") + " WHEN 1 THEN "
                   + d.TextLiteral("Ödendi") + " WHEN 2 THEN " + d.TextLiteral("Kısmen Ödendi");
    // The date decides whether the branch is written at all. A caller that passes a date should
    // pass the account name too, as an empty part would leave a gap in the concatenation.
    if (!ciroDate.isEmpty())
        text += " WHEN 3 THEN " + Joined(d, {d.TextLiteral("Ciro"), d.DateFieldToStr(ciroDate), ciroAccount});
    return text + " WHEN 4 THEN " + d.TextLiteral("İade Edildi") + " WHEN 5 THEN " + d.TextLiteral("Teminat Verildi")
           + " WHEN 6 THEN " + d.TextLiteral("Zimmette") + " WHEN 7 THEN " + d.TextLiteral("Takasta") + " END";
}

// The documents (header table joined to its line table) whose lines carry the portfolio
// document under the given line kinds, as a derived table named alias.
QString CarryingDocuments(const TBaseTable& d, const QString& headerTable, const QString& lineTable,
                          const QString& kinds, const QString& alias, const QString& columns, bool liveOnly)
{
    // The text in kinds is pasted into the IN list, so it must be plain SQL such as "1, 9". The
    // requested columns refer to the header as X and to the line as L, and callers join on the
    // EVRAKID that is selected first. Deleted headers are filtered inside the derived table, so a
    // left join then finds nothing but still keeps the portfolio document. A document with two
    // matching lines comes back twice.
    return "(SELECT L.EVRAKID, " + columns + " FROM " + TableAs(d, lineTable, "L") + " INNER JOIN "
           + TableAs(d, headerTable, "X", headerTable + "_KARTNO") + " ON X.KARTNO = L.BASLIKID WHERE L.ISLEM IN ("
           + kinds + ")" + (liveOnly ? " AND X.DELETED = 0" : "") + ") " + alias;
}

// Looks up the collection or payment that settled a document. It relies on the line table being
// named like the header table with "DETAY" added.
QString Settlement(const TBaseTable& d, const QString& headerTable, const QString& kinds, const QString& alias,
                   bool withDeleted = false)
{
    const QString columns = withDeleted ? "X.KARTNO, X.TARIH, X.BELGENO, X.DELETED" : "X.KARTNO, X.TARIH, X.BELGENO";
    return CarryingDocuments(d, headerTable, headerTable + "DETAY", kinds, alias, columns, false);
}

// Joins the account table under a given alias, so that one branch can join it twice, as
// ReceivedBranch does with C for the giver and CIC for the receiver.
QString Account(const TBaseTable& d, const QString& alias)
{
    return TableAs(d, "TBLCARI", alias, "TBLCARI_KARTNO");
}

QString Currency(const TBaseTable& d, const QString& alias)
{
    return TableAs(d, "TBLDOVIZLER", alias, "TBLDOVIZLER_KARTNO");
}

// Fills VADEAY in all TUMEVRAKLAR branches, with 9999 beside it in VADEYIL. Neither is worked out
// from the due date, which stands in VADE.
const char* const kVadeAy = "'999999999999'";

// Describes a sort of received document that has a portfolio table of its own, so that cheques and
// bonds can share ReceivedBranch.
struct TReceived {
    // Written to the ISLEM column of the view. It is not used to select lines, which passKinds and
    // bankKind do.
    int kind;
    QString caption;
    QString table;
    QString passKinds;   // passing-on, collection and payment line kinds
    QString bankKind;    // clearing and bank collection line kind
};

// Starts from the portfolio row and follows the document through its life: the entry voucher that
// brought it in, the voucher that passed it on, bank clearing, and the collections. Only the entry
// voucher is an inner join, so a document needs a live entry voucher but may lack all later steps.
TViewBranch ReceivedBranch(const TBaseTable& d, const TReceived& r)
{
    TViewBranch b;
    // The bank is shown only while the document is in clearing, which is state 7. In any other
    // state BANKA is -1, even if a clearing line exists.
    b.values = QStringList{"CASE WHEN E.STATUS = 7 THEN TB.KARTNO ELSE -1 END", QString::number(r.kind),
                           d.TextLiteral(r.caption), "E.STATUS",
                           StateCaption(d, "E.STATUS", "CC.TARIH", "CIC.FIRMAADI"), "C.FIRMAKODU", "C.FIRMAADI",
                           "C.FIRMAUNVANI", "B.TARIH", "E.KESIDEEDEN", "E.KESIDETARIHI", "E.ID", "C.KARTNO",
                           "E.PORTFOYNO", "E.VADE", "E.TUTARI", d.WithIsNull("D.SEMBOL", d.TextLiteral("TL")),
                           "B.KARTNO", d.WithIsNull("D.KARTNO", "0"), "CIC.FIRMAKODU", "CIC.FIRMAADI",
                           "CIC.FIRMAUNVANI", "CIC.KARTNO", "CC.TARIH", "CC.KARTNO", kVadeAy, "9999", "BT.TARIH",
                           "BT.KARTNO", "BT.BELGENO", "TB.BANKAADI", "TB.BANKAKODU", d.WithIsNull("CGT.KARTNO", "-1"),
                           "CGT.TARIH", "CGT.BELGENO", d.WithIsNull("CCT.KARTNO", "-1"), "CCT.TARIH", "CCT.BELGENO",
                           d.WithIsNull("BBT.KARTNO", "-1"), "BBT.TARIH", "BBT.BELGENO"};
    // The line kinds keep the joins apart, because EVRAKID is only unique within one portfolio
    // table. A cheque and a bond can share the ID 12, and the kind lists "1, 9" and "2, 10" tell
    // their lines apart.
    b.from = TableAs(d, r.table, "E")
             + InnerJoin(TableAs(d, "TBLCARIGIRIS", "B", "TBLCARIGIRIS_KARTNO"), "B.KARTNO = E.BASLIKID AND B.DELETED = 0")
             + LeftJoin(Account(d, "C"), "C.KARTNO = B.CARIID") + LeftJoin(Currency(d, "D"), "D.KARTNO = E.DOVIZID")
             + LeftJoin(CarryingDocuments(d, "TBLCARICIKIS", "TBLCARICIKISDETAY", r.passKinds, "CC",
                                          "X.KARTNO, X.TARIH, X.CARIID", true),
                        "CC.EVRAKID = E.ID")
             + LeftJoin(Account(d, "CIC"), "CIC.KARTNO = CC.CARIID")
             + LeftJoin(CarryingDocuments(d, "TBLBANKATAKAS", "TBLBANKATAKASDETAY", r.bankKind, "BT",
                                          "X.KARTNO, X.TARIH, X.BELGENO, X.BANKAID", false),
                        "BT.EVRAKID = E.ID")
             + LeftJoin(TableAs(d, "TBLBANKALAR", "TB", "TBLBANKALAR_KARTNO"), "TB.KARTNO = BT.BANKAID")
             + LeftJoin(Settlement(d, "TBLCARIGIRISTAHSIL", r.passKinds, "CGT"), "CGT.EVRAKID = E.ID")
             + LeftJoin(Settlement(d, "TBLCARICIKISTAHSIL", r.passKinds, "CCT"), "CCT.EVRAKID = E.ID")
             + LeftJoin(CarryingDocuments(d, "TBLBANKATAHSILAT", "TBLBANKATAHSILATDETAY", r.bankKind, "BBT",
                                          "X.KARTNO, X.TARIH, X.BELGENO, X.DELETED", false),
                        "BBT.EVRAKID = E.ID");
    // A document without a bank collection has NULL in BBT.DELETED after the left join. Comparing
    // NULL with 0 would drop the row, so it is read as 0 first.
    b.where = d.WithIsNull("BBT.DELETED", "0") + " = 0";
    return b;
}

// Card slips use the voucher's date as drawing and due date and are shown in TL with currency 0.
// They cannot be passed on, so the receiver columns hold fixed fillers and StateCaption is called
// without a passing-on date.
TViewBranch CardBranch(const TBaseTable& d)
{
    TViewBranch b;
    b.values = QStringList{
        "E.BANKA", "3", d.TextLiteral("VISA"), "E.STATUS", StateCaption(d, "E.STATUS"), "C.FIRMAKODU", "C.FIRMAADI",
        "C.FIRMAUNVANI", "B.TARIH", "C.FIRMAADI", "B.TARIH", "E.ID", "C.KARTNO", "E.PORTFOYNO", "B.TARIH",
        "E.TUTARI", d.TextLiteral("TL"), "B.KARTNO", "0", "''", "''", "''", "-1", "NULL", "-1", kVadeAy, "9999", "NULL",
        "NULL", "NULL", "NULL", "NULL", d.WithIsNull("CGT.KARTNO", "-1"), "CGT.TARIH", "CGT.BELGENO", "-1", "NULL",
        "NULL", d.WithIsNull("BBT.KARTNO", "-1"), "BBT.TARIH", "BBT.BELGENO"};
    // Both settlement lookups use line kind 3, the same number that the branch writes to ISLEM.
    b.from = TableAs(d, "TBLVISAGIRIS", "E")
             + InnerJoin(TableAs(d, "TBLCARIGIRIS", "B", "TBLCARIGIRIS_KARTNO"), "B.KARTNO = E.BASLIKID AND B.DELETED = 0")
             + LeftJoin(Account(d, "C"), "C.KARTNO = B.CARIID")
             + LeftJoin(Settlement(d, "TBLCARIGIRISTAHSIL", "3", "CGT"), "CGT.EVRAKID = E.ID")
             + LeftJoin(CarryingDocuments(d, "TBLBANKATAHSILAT", "TBLBANKATAHSILATDETAY", "3", "BBT",
                                          "X.KARTNO, X.TARIH, X.BELGENO, X.DELETED", false),
                        "BBT.EVRAKID = E.ID");
    b.where = d.WithIsNull("BBT.DELETED", "0") + " = 0";
    return b;
}

// Describes a sort of document drawn by the company itself, which enters through an outgoing
// voucher.
struct TOwn {
    // Serves as the number in ISLEM and also as the line kind in the settlement lookups, so it
    // must match the ISLEM values of the payment lines.
    int kind;
    QString caption;
    QString table;
    // An SQL expression, not just a column name: bonds have no bank and pass "-1".
    QString bank;      // BANKA column
    bool hasCurrency;  // cheques and bonds carry currency, due date and drawing date
};

TViewBranch OwnBranch(const TBaseTable& d, const TOwn& o)
{
    const QString kind = QString::number(o.kind);
    TViewBranch b;
    b.values = QStringList{o.bank, kind, d.TextLiteral(o.caption), "E.STATUS",
                           StateCaption(d, "E.STATUS", "B.TARIH", "CIC.FIRMAADI"), d.TextLiteral("ŞAHSİ"),
                           d.TextLiteral("ŞAHSİ"), d.TextLiteral("ŞAHSİ"), "B.TARIH", d.TextLiteral("ŞAHSİ"),
                           o.hasCurrency ? "E.KESIDETARIHI" : "B.TARIH", "E.ID", "-1", "E.PORTFOYNO",
                           o.hasCurrency ? "E.VADE" : "B.TARIH", "E.TUTARI",
                           o.hasCurrency ? d.WithIsNull("D.SEMBOL", d.TextLiteral("TL")) : d.TextLiteral("TL"),
                           "B.KARTNO", o.hasCurrency ? d.WithIsNull("D.KARTNO", "0") : "0", "CIC.FIRMAKODU",
                           "CIC.FIRMAADI", "CIC.FIRMAUNVANI", "CIC.KARTNO", "B.TARIH", "B.KARTNO", kVadeAy, "9999",
                           "NULL", "NULL", "NULL", "NULL", "NULL", d.WithIsNull("CGT.KARTNO", "-1"), "CGT.TARIH",
                           "CGT.BELGENO", "-1", "NULL", "NULL", d.WithIsNull("BBT.KARTNO", "-1"), "BBT.TARIH",
                           "BBT.BELGENO"};
    b.from = TableAs(d, o.table, "E")
             + InnerJoin(TableAs(d, "TBLCARICIKIS", "B", "TBLCARICIKIS_KARTNO"), "B.KARTNO = E.BASLIKID AND B.DELETED = 0")
             + LeftJoin(Account(d, "CIC"), "CIC.KARTNO = B.CARIID");
    // The value list refers to D only when hasCurrency is set, so this join and those expressions
    // must stay under the same condition.
    if (o.hasCurrency)
        b.from += LeftJoin(Currency(d, "D"), "D.KARTNO = E.DOVIZID");
    // The alias CGT here reads the payment table TBLCARICIKISTAHSIL, yet it fills the TAHSIL
    // columns that show entry collections for received documents. The CIKISTAHSIL columns hold -1
    // and NULL.
    b.from += LeftJoin(Settlement(d, "TBLCARICIKISTAHSIL", kind, "CGT"), "CGT.EVRAKID = E.ID")
              + LeftJoin(CarryingDocuments(d, "TBLBANKAODEME", "TBLBANKAODEMEDETAY", kind, "BBT",
                                           "X.KARTNO, X.TARIH, X.BELGENO", false),
                         "BBT.EVRAKID = E.ID");
    return b;
}

// Voucher lines standing for a document of their own (instalments and bank receipts).
TViewBranch VoucherLineBranch(const TBaseTable& d, int kind, const QString& caption, bool received, int lineKind)
{
    // The kind goes into the ISLEM column, while lineKind selects the voucher lines, and the two
    // can differ. Kind 11, for instance, reads lines of kind 7 from the outgoing voucher.
    const QString voucher = received ? "TBLCARIGIRIS" : "TBLCARICIKIS";
    // Tests kind and not lineKind. Kind 12 also reads lines of kind 8, but from outgoing vouchers,
    // and must not get the collection lookup.
    const bool instalment = kind == 8;
    // Both lists hold code, name, title and account number in that order. The one voucher account
    // fills either the giver or the receiver columns, and the other side becomes NULL. The account
    // number is used apart from the other three, as index 3.
    const QStringList given = received ? QStringList{"C.FIRMAKODU", "C.FIRMAADI", "C.FIRMAUNVANI", "C.KARTNO"}
                                       : QStringList{"NULL", "NULL", "NULL", "NULL"};
    const QStringList taken = received ? QStringList{"NULL", "NULL", "NULL", "NULL"}
                                       : QStringList{"C.FIRMAKODU", "C.FIRMAADI", "C.FIRMAUNVANI", "C.KARTNO"};
    TViewBranch b;
    b.values = QStringList{"-1", QString::number(kind), d.TextLiteral(caption), "GD.STATUS",
                           StateCaption(d, "GD.STATUS"), given[0], given[1], given[2], "B.TARIH", "''", "B.TARIH",
                           "GD.ID", given[3], "GD.PORTFOYNO", "GD.VADE", "GD.TUTAR",
                           d.WithIsNull("D.SEMBOL", d.TextLiteral("TL")), "B.KARTNO", d.WithIsNull("D.KARTNO", "0"),
                           taken[0], taken[1], taken[2], taken[3], "B.TARIH", "NULL", kVadeAy, "9999", "NULL", "NULL",
                           "NULL", "NULL", "NULL", instalment ? "CGT.KARTNO" : "NULL",
                           instalment ? "CGT.TARIH" : "NULL", instalment ? "CGT.BELGENO" : "NULL", "-1", "NULL", "NULL",
                           "NULL", "NULL", "NULL"};
    b.from = TableAs(d, voucher + "DETAY", "GD")
             + InnerJoin(TableAs(d, voucher, "B", voucher + "_KARTNO"), "B.KARTNO = GD.BASLIKID AND B.DELETED = 0")
             + LeftJoin(Account(d, "C"), "C.KARTNO = B.CARIID") + LeftJoin(Currency(d, "D"), "D.KARTNO = GD.DOVIZID");
    // Only instalments can be looked up as collected, by voucher line ID and line kind 8. The
    // value list uses CGT under the same condition.
    if (instalment)
        b.from += LeftJoin(Settlement(d, "TBLCARIGIRISTAHSIL", "8", "CGT"), "CGT.EVRAKID = GD.ID");
    b.where = "GD.ISLEM = " + QString::number(lineKind);
    return b;
}

} // namespace

// Puts received documents, card slips, own documents and voucher lines into one list with equal
// columns.
QString TUMEVRAKLARViewText(const TBaseTable& d)
{
    QList<TViewBranch> branches;
    // The numbers in ISLEM are what tells the rows apart, since 7, 11 and 12 share the caption
    // DEKONT. Kinds 7 and 8 come from incoming vouchers, 11 and 12 from outgoing ones.
    branches << ReceivedBranch(d, {1, "ÇEK", "TBLCEKGIRIS", "1, 9", "1"})
             << ReceivedBranch(d, {2, "SENET", "TBLSENETGIRIS", "2, 10", "2"}) << CardBranch(d)
             << OwnBranch(d, {4, "ŞAHSİ ÇEK", "TBLSAHSICEK", "E.BANKAID", true})
             << OwnBranch(d, {5, "ŞAHSİ SENET", "TBLSAHSISENET", "-1", true})
             << OwnBranch(d, {6, "ŞAHSİ VISA", "TBLSAHSIVISA", "E.BANKA", false})
             << VoucherLineBranch(d, 8, "TAKSİT", true, 8) << VoucherLineBranch(d, 7, "DEKONT", true, 7)
             << VoucherLineBranch(d, 11, "DEKONT", false, 7) << VoucherLineBranch(d, 12, "DEKONT", false, 8);
    return CreateViewText(d.FullViewName("TUMEVRAKLAR", "TUMEVRAKLAR"), ViewSelect(kTumEvraklarColumns, branches));
}

// ---------------------------------------------------------------- KASAHAREKET

namespace {

// CIKAN stands before GIREN here, the reverse of BANKAHAREKET, so value lists cannot be copied
// between the two views without swapping the amounts.
const QStringList kKasaHareketColumns = {"ID", "EVRAKTIPI", "TARIH", "KAYITTARIHI", "KASA", "ISLEMTIPI",
                                         "ISLEM", "ACIKLAMA", "ISLEMADI", "CIKAN", "GIREN", "PARABIRIMI"};

// Describes a voucher line by account name, voucher date, voucher number and due date. The branch
// using it has to join the account as C, the header as B and the line as D.
QString VoucherLineText(const TBaseTable& d)
{
    return Joined(d, {"C.FIRMAADI", d.DateFieldToStr("B.TARIH"), "B.BELGENO", d.DateFieldToStr("D.VADE")});
}

// Fills in the values only. The caller must add the FROM and WHERE texts and use the aliases D for
// the line, B for the header and C for the account. A header without a cash box counts for cash
// box 1.
TViewBranch CashVoucherBranch(const TBaseTable& d, int kind, const QString& caption, const QString& evrakTipi,
                              bool in)
{
    TViewBranch b;
    b.values = QStringList{"D.ID", evrakTipi, "B.TARIH", "B.KAYITTARIHI", d.WithIsNull("B.KASA", "1"),
                           QString::number(kind), "B.KARTNO", VoucherLineText(d), d.TextLiteral(caption),
                           in ? "0" : "D.TUTAR", in ? "D.TUTAR" : "0", "D.DOVIZID"};
    return b;
}

// The flag is meant from the side of the cash box. Cash paid into the bank, kind 13, passes false
// here and true in BANKAHAREKET, so the same document leaves one view and enters the other. The
// currency comes from the bank account, as the line's own is not read.
TViewBranch CashBankBranch(const TBaseTable& d, int kind, const QString& caption, const QString& table, bool in)
{
    TViewBranch b;
    b.values = QStringList{"D.ID", "0", "B.TARIH", "B.KAYITTARIHI", "D.KASAID", QString::number(kind), "BK.KARTNO",
                           Joined(d, {"BK.BANKAADI", "BK.SUBE"}), d.TextLiteral(caption), in ? "0" : "D.TUTAR",
                           in ? "D.TUTAR" : "0", "BK.DOVIZID"};
    b.from = TableAs(d, table + "DETAY", "D") + InnerJoin(TableAs(d, table, "B", table + "_KARTNO"), "B.KARTNO = D.BASLIKID")
             + LeftJoin(TableAs(d, "TBLBANKALAR", "BK", "TBLBANKALAR_KARTNO"), "BK.KARTNO = B.BANKAID");
    b.where = "B.DELETED = 0";
    return b;
}

// Staff payments only take money out, so GIREN is fixed at 0 and the cash box at 1. The number in
// tip selects the rows: 4 for advances (kind 87) and 0 for salaries (kind 88).
TViewBranch StaffBranch(const TBaseTable& d, int kind, const QString& caption, int tip)
{
    TViewBranch b;
    b.values = QStringList{"H.ID", "0", d.DateOf("H.TARIH"), "H.TARIH", "1", QString::number(kind), "H.ID",
                           d.ConcatText({"P.AD", "' '", "P.SOYAD"}), d.TextLiteral(caption), "H.BORC", "0", "0"};
    b.from = TableAs(d, "TBLPERSONELHAREKET", "H") + LeftJoin(TableAs(d, "TBLPERSONEL", "P", "TBLPERSONEL_KARTNO"),
                                                           "P.KARTNO = H.PERSONELID");
    b.where = "H.TIP = " + QString::number(tip);
    return b;
}

} // namespace

// Lists the opening balances, manual entries, vouchers, collections, payments, bank cash movements
// and staff payments of the cash boxes.
QString KASAHAREKETViewText(const TBaseTable& d)
{
    QList<TViewBranch> branches;
    TViewBranch opening;
    // Splits the signed balance as BANKAHAREKET does, but with the outgoing side first: -40 gives
    // CIKAN 40 and GIREN 0.
    opening.values = QStringList{"-1", "0", OpeningDate(d), OpeningDate(d), "D.KARTNO", "-1", "-1", "''",
                                 d.TextLiteral("Devir"), "CASE WHEN D.DEVIR < 0 THEN -D.DEVIR ELSE 0 END",
                                 "CASE WHEN D.DEVIR > 0.001 THEN D.DEVIR ELSE 0 END", "D.PB"};
    opening.from = TableAs(d, "TBLDEVIR", "D", "TBLDEVIR_INDEX");
    opening.where = "D.MODULID = 35";

    TViewBranch manual;
    // The direction comes from the operation's TIP. With TIP 0 the amount stands in GIREN and
    // CIKAN is 0, and with TIP 1 it is the other way round.
    manual.values = QStringList{"H.ID", "0", "H.TARIH", "H.TARIH", "H.KASA", "15", "H.ISLEM", "H.ACIKLAMA",
                                "I.ISLEMADI", "CASE WHEN I.TIP = 0 THEN 0 ELSE H.TUTAR END",
                                "CASE WHEN I.TIP = 1 THEN 0 ELSE H.TUTAR END", "H.PARABIRIMI"};
    manual.from = TableAs(d, "TBLKASAHAREKET", "H") + LeftJoin(TableAs(d, "TBLKASAISLEMLER", "I"), "I.ID = H.ISLEM");

    // Passes D.ISLEM as the document type, so cash, cheque, bond and card lines of one voucher
    // stay apart in EVRAKTIPI. The helper has no joins of its own, which is why they follow here.
    TViewBranch in = CashVoucherBranch(d, 1, "CARİ GİRİŞ", "D.ISLEM", true);
    in.from = TableAs(d, "TBLCARIGIRISDETAY", "D")
              + InnerJoin(TableAs(d, "TBLCARIGIRIS", "B", "TBLCARIGIRIS_KARTNO"), "B.KARTNO = D.BASLIKID")
              + LeftJoin(Account(d, "C"), "C.KARTNO = B.CARIID");
    // Kind 7, the DEKONT lines of TUMEVRAKLAR, is left out here and in the outgoing list below, so
    // such lines do not change a cash box.
    in.where = "B.DELETED = 0 AND D.ISLEM IN (0, 1, 2, 3, 8)";

    TViewBranch out = CashVoucherBranch(d, 0, "CARİ ÇIKIŞ", "D.ISLEM", false);
    out.from = TableAs(d, "TBLCARICIKISDETAY", "D")
               + InnerJoin(TableAs(d, "TBLCARICIKIS", "B", "TBLCARICIKIS_KARTNO"), "B.KARTNO = D.BASLIKID")
               + LeftJoin(Account(d, "C"), "C.KARTNO = B.CARIID");
    out.where = "B.DELETED = 0 AND D.ISLEM IN (0, 1, 2, 3, 4, 5, 6, 8, 9, 10)";

    // A collected line names a cheque, bond or card by its portfolio row and an instalment
    // by its voucher line; each leads to the entry voucher that brought it in.
    TViewBranch collected = CashVoucherBranch(d, 17, "CARİ GİRİŞ TAHSİL", "0", true);
    // EVRAKID points into a different table for each line kind, so the kind is tested inside the
    // join conditions. A line of kind 9 with EVRAKID 12 can only match cheque 12, although a bond
    // 12 may exist. At most one of the four aliases is filled, and COALESCE picks its BASLIKID.
    // The inner join to G then drops a line that leads to no entry voucher.
    collected.from
        = TableAs(d, "TBLCARIGIRISTAHSILDETAY", "D")
          + InnerJoin(TableAs(d, "TBLCARIGIRISTAHSIL", "B", "TBLCARIGIRISTAHSIL_KARTNO"), "B.KARTNO = D.BASLIKID")
          + LeftJoin(TableAs(d, "TBLCEKGIRIS", "CE"), "D.ISLEM IN (1, 9) AND CE.ID = D.EVRAKID")
          + LeftJoin(TableAs(d, "TBLSENETGIRIS", "SE"), "D.ISLEM IN (2, 10) AND SE.ID = D.EVRAKID")
          + LeftJoin(TableAs(d, "TBLVISAGIRIS", "VE"), "D.ISLEM = 3 AND VE.ID = D.EVRAKID")
          + LeftJoin(TableAs(d, "TBLCARIGIRISDETAY", "GD"), "D.ISLEM NOT IN (1, 2, 3, 9, 10) AND GD.ID = D.EVRAKID")
          + InnerJoin(TableAs(d, "TBLCARIGIRIS", "G", "TBLCARIGIRIS_KARTNO"),
                      "G.KARTNO = COALESCE(CE.BASLIKID, SE.BASLIKID, VE.BASLIKID, GD.BASLIKID)")
          + LeftJoin(Account(d, "C"), "C.KARTNO = G.CARIID");
    collected.where = "B.DELETED = 0";

    TViewBranch paid = CashVoucherBranch(d, 16, "CARİ ÇIKIŞ ÖDEME", "0", false);
    // Finds the original outgoing line through the same document number and the same line kind,
    // because the number alone could mean a cheque or a bond. The account is taken from that
    // original voucher P, not from the payment header.
    paid.from = TableAs(d, "TBLCARICIKISTAHSILDETAY", "D")
                + InnerJoin(TableAs(d, "TBLCARICIKISTAHSIL", "B", "TBLCARICIKISTAHSIL_KARTNO"), "B.KARTNO = D.BASLIKID")
                + InnerJoin(TableAs(d, "TBLCARICIKISDETAY", "PD"), "PD.EVRAKID = D.EVRAKID AND PD.ISLEM = D.ISLEM")
                + InnerJoin(TableAs(d, "TBLCARICIKIS", "P", "TBLCARICIKIS_KARTNO"), "P.KARTNO = PD.BASLIKID")
                + LeftJoin(Account(d, "C"), "C.KARTNO = P.CARIID");
    paid.where = "B.DELETED = 0 AND D.ISLEM IN (4, 5)";

    // For the two bank branches the direction is seen from the cash box: kind 13 takes money out
    // of it and kind 14 brings money in.
    branches << opening << manual << in << out << collected << paid
             << CashBankBranch(d, 13, "BANKAYA NAKİT GİRİŞİ", "TBLBANKANAKITGIRIS", false)
             << CashBankBranch(d, 14, "BANKADAN NAKİT ÇIKIŞI", "TBLBANKANAKITCIKIS", true)
             << StaffBranch(d, 87, "PERSONEL AVANS", 4) << StaffBranch(d, 88, "PERSONEL MAAŞ", 0);
    return CreateViewText(d.FullViewName("KASAHAREKET", "[dbo].[KASAHAREKET]"),
                          ViewSelect(kKasaHareketColumns, branches));
}

// ---------------------------------------------------------------- CARIDOKUM

namespace {

// ISLEM holds the caption here and ISLEMTIPI the number, whereas TUMEVRAKLAR and BANKAHAREKET keep
// the number in ISLEM.
const QStringList kCariDokumColumns = {
    "ID", "CARIID", "DEPOID", "VADE", "KAYITTARIHI", "KARTNO", "PERSONEL", "TUTARI", "TARIH", "ACIKLAMA",
    "BELGENO", "ISLEM", "ISLEMTIPI", "KUR", "DOVIZ", "ALACAK", "BORC", "TLALACAK", "TLBORC", "CARIALACAK",
    "CARIBORC", "KDV", "AY", "YIL", "TLDURUM", "CARIDURUM", "OZELKOD1", "OZELKOD2", "OZELKOD3", "OZELKOD4",
    "OZELKOD5", "TOPLAMKG"};

// Describes a document header table in which each row is one entry on one account. The list in
// CARIDOKUMViewText has an element for each such table.
struct TAccountDocument {
    int kind;
    QString caption;
    QString table;
    // True books the amount into the three BORC columns, false into the three ALACAK columns.
    bool debit;
    bool voucher;       // a finance voucher: cash box, due date = date, no VAT
    // Set apart from voucher, because some documents that are not vouchers show 0 as tax as well.
    // It must be false for a table without a KDV column.
    bool withKdv;
    QString lineTable;  // lines whose quantities make TOPLAMKG; empty: 0
};

// The six amount columns (ALACAK, BORC, TLALACAK, TLBORC, CARIALACAK, CARIBORC) for
// amounts booked on one side.
QStringList Sides(bool debit, const QString& amount, const QString& tlAmount, const QString& accountAmount)
{
    // The three amounts are in document currency, in TL and in the account's currency. A debit of
    // 100, 3000 and 75 gives 0, 100, 0, 3000, 0, 75, and a credit swaps the members of each pair.
    return debit ? QStringList{"0", amount, "0", tlAmount, "0", accountAmount}
                 : QStringList{amount, "0", tlAmount, "0", accountAmount, "0"};
}

// Yields alias.OZELKOD1 to alias.OZELKOD5. The count must agree with the five OZELKOD columns of
// the view and with kNoSpecialCodes, or the values behind them would shift.
QStringList SpecialCodes(const QString& alias)
{
    QStringList codes;
    for (int i = 1; i <= 5; ++i)
        codes << alias + ".OZELKOD" + QString::number(i);
    return codes;
}

const QStringList kNoSpecialCodes = {"''", "''", "''", "''", "''"};

// Makes one row per live document. It needs the shared header columns in the table, which is why a
// single function can serve invoices, vouchers and fabric documents.
TViewBranch AccountDocumentBranch(const TBaseTable& d, const TAccountDocument& doc)
{
    // A document without a rate counts as rate 1. Without this the product for the TL amount would
    // be NULL.
    const QString kur = d.WithIsNull("X.KUR", "1");
    QString kg = "0";
    if (!doc.lineTable.isEmpty())
        kg = d.WithIsNull("(SELECT SUM(L.MIKTARI) FROM " + TableAs(d, doc.lineTable, "L", doc.lineTable + "_FATURAID")
                          + " WHERE L.FATURAID = X.KARTNO)",
                      "0");
    TViewBranch b;
    // Finance vouchers have a cash box and no due date of their own, so X.KASA stands in the
    // DEPOID column and X.TARIH in VADE.
    b.values = QStringList{"X.ID", "X.CARIID", doc.voucher ? "X.KASA" : "X.DEPOID", doc.voucher ? "X.TARIH" : "X.VADE",
                           "X.KAYITTARIHI", "X.KARTNO", "X.PERSONELID", "X.TUTARI", "X.TARIH", "X.ACIKLAMA",
                           "X.BELGENO", d.TextLiteral(doc.caption), QString::number(doc.kind), kur,
                           d.WithIsNull("DV.SEMBOL", d.TextLiteral("TL"))}
               + Sides(doc.debit, "X.TUTARI", kur + " * X.TUTARI", "X.CARIDOVIZTUTARI")
               + QStringList{doc.withKdv ? "X.KDV" : "0", "X.AY", "X.YIL", "'0'", "'0'"} + SpecialCodes("X")
               + QStringList{kg};
    b.from = TableAs(d, doc.table, "X") + LeftJoin(Currency(d, "DV"), "DV.KARTNO = X.DOVIZID");
    b.where = "X.DELETED = 0";
    return b;
}

// Books each detail row of a bank transfer on the account it names, while the date, number and
// bank come from the header. The amount is in the bank account's currency and is converted through
// TL into the currency of the account.
TViewBranch TransferBranch(const TBaseTable& d, int kind, const QString& caption, const QString& table, bool debit)
{
    // Reads the SATIS rate of a currency for the document's own date. The limit of one row keeps
    // the subquery usable as a single value. If that date has no rate, the result is 1, and no
    // earlier rate is searched for.
    auto rateOf = [&d](const QString& currency) {
        return d.WithIsNull("(" + d.LimitedSelect("SELECT R.SATIS FROM " + TableAs(d, "TBLKURLAR", "R", "TBLKURLAR_TARIH")
                                     + " WHERE R.DOVIZID = " + currency + " AND R.TARIH = B.TARIH", 1)
                            + ")",
                        "1");
    };
    const QString rate = rateOf("BK.DOVIZID");
    const QString accountRate = rateOf("C.DOVIZID");
    TViewBranch b;
    // With an amount of 100, a bank currency rate of 30 and an account currency rate of 40, the
    // row shows 100, then 3000 in TL, then 3000 / 40 = 75 for the account.
    b.values = QStringList{"B.ID", "D.CARIID", "BK.KARTNO", "B.TARIH", "B.KAYITTARIHI", "B.KARTNO", "0", "D.TUTAR",
                           "B.TARIH", "B.ACIKLAMA", "B.BELGENO", d.TextLiteral(caption), QString::number(kind), rate,
                           d.WithIsNull("DV.SEMBOL", d.TextLiteral("TL"))}
               + Sides(debit, "D.TUTAR", rate + " * D.TUTAR", d.SafeDivide(rate + " * D.TUTAR", accountRate))
               + QStringList{"0", "B.AY", "B.YIL", "'0'", "'0'"} + SpecialCodes("B") + QStringList{"0"};
    b.from = TableAs(d, table + "DETAY", "D") + InnerJoin(TableAs(d, table, "B", table + "_KARTNO"), "B.KARTNO = D.BASLIKID")
             + LeftJoin(TableAs(d, "TBLBANKALAR", "BK", "TBLBANKALAR_KARTNO"), "BK.KARTNO = B.BANKAID")
             + LeftJoin(Currency(d, "DV"), "DV.KARTNO = BK.DOVIZID") + LeftJoin(Account(d, "C"), "C.KARTNO = D.CARIID");
    b.where = "B.DELETED = 0";
    return b;
}

// Work-order movements with a subcontractor.
TViewBranch SubcontractBranch(const TBaseTable& d, int kind, const QString& caption, const QString& amount,
                              bool debit)
{
    // Amounts are taken as TL at rate 1, so one expression fills all three currency columns. The
    // caller has to set the WHERE text, since the table also holds movements of other kinds.
    TViewBranch b;
    b.values = QStringList{"H.ID", "H.FASONCU", "1", "H.KAYITTARIHI", "H.KAYITTARIHI", "H.ID", "H.PERSONEL", amount,
                           "H.TARIH", "H.ACIKLAMA", "H.BELGENO", d.TextLiteral(caption), QString::number(kind), "1",
                           d.TextLiteral("TL")}
               + Sides(debit, amount, amount, amount)
               + QStringList{"0", d.MonthOf("H.TARIH"), d.YearOf("H.TARIH"), "'0'", "'0'"} + SpecialCodes("H")
               + QStringList{"0"};
    b.from = TableAs(d, "TBLSTOKURETIMISEMRIHAREKET", "H");
    return b;
}

} // namespace

// Lists all entries of an account: documents, the opening balance, bank transfers, transfers
// between accounts, income and expense entries, and subcontract movements.
QString CARIDOKUMViewText(const TBaseTable& d)
{
    // A return is booked on the opposite side of its document: the sales invoice 2 is a debit and
    // its return 4 a credit, the purchase invoice 3 a credit and its return 5 a debit. The last
    // field is filled for the yarn and fabric documents only, so the others show 0 in TOPLAMKG.
    const QList<TAccountDocument> documents = {
        {0, "Cari Çıkış Bordrosu", "TBLCARICIKIS", true, true, false, ""},
        {1, "Cari Giriş Bordrosu", "TBLCARIGIRIS", false, true, false, ""},
        {2, "Satış Faturası", "TBLSATFATBASLIK", true, false, true, ""},
        {3, "Alış Faturası", "TBLALFATBASLIK", false, false, true, ""},
        {63, "Alış Faturası", "TBLURETIMALFATBASLIK", false, false, true, ""},
        {4, "Satış İade Faturası", "TBLSATFATIADEBASLIK", false, false, true, ""},
        {5, "Alış İade Faturası", "TBLALFATIADEBASLIK", true, false, true, ""},
        {8, "Müşteri Servis", "TBLSERVISBASLIK", true, false, true, ""},
        {11, "Cari Çıkış İade Bordrosu", "TBLCARICIKISIADE", false, true, false, ""},
        {12, "Cari Giriş İade Bordrosu", "TBLCARIGIRISIADE", true, true, false, ""},
        {24, "Satış Faturası", "TBLURETIMSATFATBASLIK", true, false, false, ""},
        {25, "Satış İade Faturası", "TBLURETIMSATFATIADEBASLIK", false, false, true, ""},
        {54, "Alış Faturası", "TBLIPLIKALFATBASLIK", false, false, true, "TBLIPLIKALFATHAREKET"},
        {55, "Alış İade Faturası", "TBLIPLIKALFATIADEBASLIK", true, false, true, "TBLIPLIKALFATIADEHAREKET"},
        {167, "Cari Karta Virman", "TBLCARIVIRMAN", true, true, false, ""},
        {172, "Satış Faturası", "TBLIPLIKSATFATBASLIK", true, false, true, "TBLIPLIKSATFATHAREKET"},
        {173, "Satış İade Faturası", "TBLIPLIKSATFATIADEBASLIK", false, false, true, "TBLIPLIKSATFATIADEHAREKET"},
        {174, "Dokumaya Çıkış", "TBLKUMASDOKUMACIKISBASLIK", true, false, false, "TBLKUMASDOKUMACIKISHAREKET"},
        {175, "Dokumadan Giriş", "TBLKUMASDOKUMAGIRISBASLIK", false, false, false, "TBLKUMASDOKUMAGIRISHAREKET"},
        {177, "Boyamaya Çıkış", "TBLKUMASBOYAMACIKISBASLIK", true, false, false, "TBLKUMASBOYAMACIKISHAREKET"},
        {176, "Boyamadan Giriş", "TBLKUMASBOYAMAGIRISBASLIK", false, false, false, "TBLKUMASBOYAMAGIRISHAREKET"},
    };
    QList<TViewBranch> branches;
    for (const TAccountDocument& doc : documents) {
        TViewBranch b = AccountDocumentBranch(d, doc);
        // Index 2 is the DEPOID column. A transfer between accounts touches no cash box, so the
        // X.KASA chosen for vouchers is replaced by -1, as in the detail branch of the same
        // transfer below.
        if (doc.kind == 167)
            b.values[2] = "-1";
        branches << b;
    }

    // The sign of DOVIZDEVIR alone picks the side for all three currencies, so the pairs cannot
    // land on different sides. With DOVIZDEVIR -50 and TLDEVIR -1500, the ALACAK columns show 50
    // and 1500 and the BORC columns 0.
    auto onSide = [](const QString& amount) {
        return QStringLiteral("CASE WHEN D.DOVIZDEVIR >= 0.001 THEN %1 ELSE 0 END").arg(amount);
    };
    // The minus sign is put straight in front of the inserted text, so pass a plain column here. A
    // sum would need brackets.
    auto offSide = [](const QString& amount) {
        return QStringLiteral("CASE WHEN D.DOVIZDEVIR >= 0.001 THEN 0 ELSE -%1 END").arg(amount);
    };
    TViewBranch opening;
    // offSide fills the ALACAK columns and onSide the BORC columns. The opening row has no
    // document of its own, so its ID and KARTNO are -1.
    opening.values = QStringList{"-1", "D.KARTNO", "1", PeriodYearStart(d), OpeningDate(d), "-1", "-1",
                                 "CASE WHEN D.DOVIZDEVIR < 0.0001 THEN -D.DOVIZDEVIR ELSE D.DOVIZDEVIR END",
                                 OpeningDate(d), "''", "''", d.TextLiteral("Devir"), "-1", "D.KUR",
                                 d.WithIsNull("DV.SEMBOL", d.TextLiteral("TL")), offSide("D.DOVIZDEVIR"),
                                 onSide("D.DOVIZDEVIR"), offSide("D.TLDEVIR"), onSide("D.TLDEVIR"), offSide("D.DEVIR"),
                                 onSide("D.DEVIR"), "0", "1", PeriodYear(d), "'0'", "'0'"}
                     + kNoSpecialCodes + QStringList{"0"};
    opening.from = TableAs(d, "TBLDEVIR", "D", "TBLDEVIR_INDEX") + LeftJoin(Currency(d, "DV"), "DV.KARTNO = D.PB");
    opening.where = "D.MODULID = 1";
    branches << opening << TransferBranch(d, 20, "Gelen Havale", "TBLBANKAGELENHAVALE", false)
             << TransferBranch(d, 21, "Giden Havale", "TBLBANKAGIDENHAVALE", true);

    // The receiving side of a transfer between accounts. The header branch with kind 167 debits
    // the source account, and each detail row here credits its target. A transfer of 100 to one
    // account thus gives a debit of 100 and a credit of 100. TUTARI shows the header's total, not
    // the share of the row.
    TViewBranch virman;
    const QString kur = d.WithIsNull("D.KUR", "1");
    virman.values = QStringList{"D.ID", "D.CARIID", "-1", "V.TARIH", "V.KAYITTARIHI", "V.KARTNO", "V.PERSONELID",
                                "V.TUTARI", "V.TARIH", "V.ACIKLAMA", "V.BELGENO",
                                Joined(d, {d.TextLiteral("Cari Karttan Virman"), d.WithIsNull("SC.FIRMAADI", "''")}),
                                "167", kur, d.WithIsNull("DV.SEMBOL", d.TextLiteral("TL"))}
                    + Sides(false, "D.TUTAR", kur + " * D.TUTAR", "D.TUTAR")
                    + QStringList{"0", "V.AY", "V.YIL", "'0'", "'0'"} + SpecialCodes("V") + QStringList{"0"};
    // SC is the source account, used for the caption, and C the target account, whose currency is
    // shown.
    virman.from = TableAs(d, "TBLCARIVIRMANDETAY", "D")
                  + InnerJoin(TableAs(d, "TBLCARIVIRMAN", "V", "TBLCARIVIRMAN_KARTNO"), "V.KARTNO = D.BASLIKID")
                  + LeftJoin(Account(d, "SC"), "SC.KARTNO = V.CARIID") + LeftJoin(Account(d, "C"), "C.KARTNO = D.CARIID")
                  + LeftJoin(Currency(d, "DV"), "DV.KARTNO = C.DOVIZID");
    virman.where = "V.DELETED = 0";
    branches << virman;

    // Gives the amount only when the operation has the wanted TIP, so each pair of columns has its
    // value on one side: TIP 0 goes to ALACAK and TIP 1 to BORC.
    auto byTip = [](int tip, const QString& amount) {
        return QStringLiteral("CASE WHEN I.TIP = %1 THEN %2 ELSE 0 END").arg(QString::number(tip), amount);
    };
    TViewBranch incomeExpense;
    // The direction caption takes the ACIKLAMA column, so the entry's own text moves to BELGENO
    // and the name of the operation stands in ISLEM.
    incomeExpense.values = QStringList{"H.ID", "H.CARIID", "0", "H.TARIH", "H.TARIH", "H.ID", "0", "H.TUTAR", "H.TARIH",
                                       "CASE WHEN I.TIP = 0 THEN " + d.TextLiteral("CARİDEN GELİR") + " ELSE "
                                           + d.TextLiteral("CARİDEN GİDER") + " END",
                                       "H.ACIKLAMA", "I.ISLEMADI", "184", "H.KUR", d.WithIsNull("DV.SEMBOL", d.TextLiteral("TL")),
                                       byTip(0, "H.TUTAR"), byTip(1, "H.TUTAR"), byTip(0, "H.TUTAR * H.KUR"),
                                       byTip(1, "H.TUTAR * H.KUR"), byTip(0, "H.CARIDOVIZTUTARI"),
                                       byTip(1, "H.CARIDOVIZTUTARI"), "0", d.MonthOf("H.TARIH"), d.YearOf("H.TARIH"), "'0'",
                                       "'0'"}
                           + kNoSpecialCodes + QStringList{"0"};
    incomeExpense.from = TableAs(d, "TBLCARIGELIRGIDER", "H") + LeftJoin(TableAs(d, "TBLKASAISLEMLER", "I"), "I.ID = H.ISLEM")
                         + LeftJoin(Currency(d, "DV"), "DV.KARTNO = H.PARABIRIMI");
    branches << incomeExpense;

    // Goods sent to the subcontractor are listed with amount 0. They appear in the account's
    // history without changing its balance.
    TViewBranch toSubcontractor = SubcontractBranch(d, 238, "FASONA GİDİŞ", "0", false);
    toSubcontractor.where = "H.ISLEM = 238";
    TViewBranch fromSubcontractor = SubcontractBranch(d, 239, "FASONDAN GİRİŞ", "H.TUTARI", false);
    fromSubcontractor.where = "H.ISLEM = 239";
    // Uses the same movements of kind 239 as the branch above, but books the value of the faulty
    // goods on the opposite side. Faulty lines of 2 at 10 and 1 at 25 give a debit of 45 against
    // the credit of the receipt.
    TViewBranch faulty = SubcontractBranch(d, 257, "ARIZALI ÜRÜN", "SUM(A.MIKTAR * A.FIYATI)", true);
    // The inner join leaves out receipts without faulty lines, which would otherwise show an empty
    // sum.
    faulty.from += InnerJoin(TableAs(d, "TBLSTOKURETIMISEMRIHAREKETARIZALIGELEN", "A"), "A.BASLIKID = H.ID");
    faulty.where = "H.ISLEM = 239";
    // Because of the SUM, each H column in the value list has to be named here. A column added to
    // SubcontractBranch must be added to this list too.
    faulty.groupBy = "H.ID, H.FASONCU, H.KAYITTARIHI, H.PERSONEL, H.TARIH, H.ACIKLAMA, H.BELGENO, "
                     + SpecialCodes("H").join(", ");
    branches << toSubcontractor << fromSubcontractor << faulty;
    return CreateViewText(d.FullViewName("CARIDOKUM", "CARIDOKUM"), ViewSelect(kCariDokumColumns, branches));
}

// ---------------------------------------------------------------- ZIMMET

QString ZIMMETViewText(const TBaseTable& d)
{
    // Lists the documents held by staff. The line kinds choose the lines that belong to the given
    // portfolio table, since EVRAKID alone does not say which table it refers to.
    auto branch = [&d](const QString& caption, const QString& kinds, const QString& table) {
        TViewBranch b;
        b.values
            = QStringList{"Z.PERSONELID", d.TextLiteral(caption), "D.PORTFOYNO", "D.ACIKLAMA", "D.VADE", "D.TUTAR"};
        b.from = TableAs(d, "TBLZIMMETDETAY", "D")
                 + InnerJoin(TableAs(d, "TBLZIMMET", "Z", "TBLZIMMET_KARTNO"), "Z.KARTNO = D.BASLIKID")
                 + InnerJoin(TableAs(d, table, "E"), "E.ID = D.EVRAKID");
        // State 6 is the one StateCaption shows as "Zimmette". The row leaves the view as soon as
        // the document changes to another state, even though the hand-over voucher remains.
        b.where = "Z.DELETED = 0 AND D.ISLEM IN (" + kinds + ") AND E.STATUS = 6";
        return b;
    };
    return CreateViewText(
        d.FullViewName("ZIMMET", "ZIMMET"),
        ViewSelect({"PERSONELID", "EVRAKTIPI", "PORTFOYNO", "ACIKLAMA", "VADE", "TUTAR"},
                   {branch("ÇEK", "1, 4, 9", "TBLCEKGIRIS"), branch("SENET", "2, 5, 10", "TBLSENETGIRIS")}));
}

// ---------------------------------------------------------------- FINANSMANHAREKET

QString FINANSMANHAREKETViewText(const TBaseTable& d)
{
    // Makes one row per voucher line, with the line kind spelled out in front of the line's text.
    auto branch = [&d](int kind, const QString& caption, const QString& table, bool in, bool ownKinds) {
        QString lineKind = "CASE H.ISLEM WHEN 0 THEN " + d.TextLiteral("NAKİT") + " WHEN 1 THEN " + d.TextLiteral("ÇEK") + " WHEN 2 THEN "
                           + d.TextLiteral("SENET") + " WHEN 3 THEN " + d.TextLiteral("VİSA") + " WHEN 7 THEN " + d.TextLiteral("DEKONT");
        // Only vouchers that may carry own or returned documents need these kinds. Without them
        // such a line would get NULL as its kind. Kinds 9 and 10 read as cheque and bond, like 1
        // and 2.
        if (ownKinds)
            lineKind += " WHEN 4 THEN " + d.TextLiteral("ŞAHSİ ÇEK") + " WHEN 5 THEN " + d.TextLiteral("ŞAHSİ SENET") + " WHEN 6 THEN "
                        + d.TextLiteral("ŞAHSİ VİSA") + " WHEN 9 THEN " + d.TextLiteral("ÇEK") + " WHEN 10 THEN " + d.TextLiteral("SENET");
        // Closes the CASE after the optional part, so further WHEN branches must be added above
        // this line.
        lineKind += " END";
        TViewBranch b;
        b.values = QStringList{"H.ACIKLAMA", QString::number(kind), "B.KARTNO", "B.CARIID", d.TextLiteral(caption),
                               "B.TARIH", "B.BELGENO", d.ConcatText({lineKind, "'\\'", "H.ACIKLAMA"}),
                               in ? "H.TUTAR" : "0", in ? "0" : "H.TUTAR"};
        b.from = TableAs(d, table + "DETAY", "H") + LeftJoin(TableAs(d, table, "B", table + "_KARTNO"), "B.KARTNO = H.BASLIKID");
        // The header is left joined, so a line without one has NULL in B.DELETED. Reading that as
        // 0 keeps the line in the view.
        b.where = d.WithIsNull("B.DELETED", "0") + " = 0";
        return b;
    };
    // A collection return gives received documents back: it goes out as a payment does.
    return CreateViewText(d.FullViewName("FINANSMANHAREKET", "FINANSMANHAREKET"),
                          ViewSelect({"ACIKLAMA", "ISLEMID", "KARTNO", "CARIID", "ISLEM", "TARIH", "BELGENO",
                                      "ISLEMACIKLAMA", "GIREN", "CIKAN"},
                                     {branch(1, "TAHSİLAT", "TBLCARIGIRIS", true, false),
                                      branch(0, "ÖDEME", "TBLCARICIKIS", false, true),
                                      branch(11, "ÖDEME İADE", "TBLCARICIKISIADE", true, true),
                                      branch(12, "TAHSİLAT İADE", "TBLCARIGIRISIADE", false, true)}));
}

} // namespace zd
