/*
 * Builds three stock views that stand on each other: STOKHAREKET lists movements from invoices,
 * yarn and weaving documents, transfers, openings, counts and production; STOKDURUMU picks one
 * warehouse and an account text for each movement; DEPOSTOKDURUMU sums the balance per product and
 * warehouse. The branch builders return values in the order of kStokHareketColumns, with
 * quantities in base units. ISLEMTIPI ties the views together: it decides whether GIRISDEPO or
 * CIKISDEPO counts, so a new movement kind has to agree with kExitKinds.
 */
#include "schema/views/periodviews.h"
#include "schema/views/viewtext.h"

namespace zd {

namespace {

const QStringList kStokHareketColumns = {
    "ACIKLAMA", "ISLEMTIPI", "ISLEMID", "ISLEM", "BELGENO", "CARIID", "TARIH", "KAYITTARIHI",
    "STOKID", "BIRIMID", "PERSONELID", "FIYATI", "NETFIYATI", "GIREN", "CIKAN", "GIRISDEPO",
    "CIKISDEPO", "KALAN", "ISKONTOTOPLAMI", "KDVTUTARI", "MALIYET", "KUR", "DOVIZID"};

const QStringList kStokDurumuColumns = {
    "ID", "CARIID", "DEPOID", "KARTNO", "FIRMAKODU", "FIRMAADI", "DEPOKODU", "DEPOADI",
    "KAYITTARIHI", "TARIH", "BELGENO", "ISLEM", "ISLEMTIPI", "AY", "YIL", "DURUM",
    "STOKKARTNO", "GIREN", "CIKAN", "NETFIYATI", "BORC", "ALACAK"};

// Kinds whose stock row counts under the warehouse it leaves.
const char* const kExitKinds = "2, 5, 53, 55, 10, 145, 172, 174, 237, 238, 239";

enum class Direction { In, Out };

struct TLineDocument {
    int kind;
    QString caption; // a ready SQL expression
    QString lineTable;
    QString headerTable;
};

// A document line H of a live header M with its unit B, in base units.
TViewBranch LineBranch(const TBaseTable& d, const TLineDocument& doc, const QString& giren, const QString& cikan,
                       const QString& girisDepo, const QString& cikisDepo, const QString& cariId)
{
    // Quantities are multiplied by this factor and unit prices divided by it, so price times
    // quantity stays the same after the change to base units.
    const QString carpan = Carpan(d, "B");
    // The line discount is taken off first and the rest spread over the quantity, then the two
    // header percentages are taken off one after the other. For 2 units at 120 with no line
    // discount and header percentages 10 and 0: 240 / 2 = 120, then 108, and with multiplier 12
    // NETFIYATI is 9.
    const QString net = d.FunctionName("ISKONTODUS") + "(" + d.FunctionName("ISKONTODUS") + "("
                        + d.SafeDivide("(H.FIYATI * H.MIKTARI - H.ISKONTOTOPLAMI)", "H.MIKTARI") + ", M.ALTISKONTO1Y), M.ALTISKONTO2Y)";
    TViewBranch b;
    // A line with quantity 0 gets a net price of 0. ISKONTOTOPLAMI adds the header discounts in
    // money to the line's own: 240 at 10 percent adds 24.
    b.values = QStringList{
        "H.ACIKLAMA", QString::number(doc.kind), "M.KARTNO", doc.caption, "M.BELGENO", cariId, "M.TARIH",
        "M.KAYITTARIHI", "H.STOKID", "H.BIRIMID", "M.PERSONELID", d.SafeDivide("H.FIYATI", carpan),
        "CASE WHEN H.MIKTARI = 0 THEN 0 ELSE " + d.SafeDivide(net, carpan) + " END", giren, cikan, girisDepo, cikisDepo, "0",
        "H.ISKONTOTOPLAMI + " + d.FunctionName("ISKONTOTUTARI")
            + "(H.MIKTARI * H.FIYATI - H.ISKONTOTOPLAMI, M.ALTISKONTO1Y, M.ALTISKONTO2Y, 0, 0)",
        "H.KDVTUTARI", d.SafeDivide("H.MALIYET", carpan), "H.KUR", "H.DOVIZID"};
    b.from = TableAs(d, doc.lineTable, "H")
             + InnerJoin(TableAs(d, doc.headerTable, "M", doc.headerTable + "_KARTNO"), "M.KARTNO = H.FATURAID")
             + LeftJoin(TableAs(d, "TBLBIRIMLEREX", "B", "TBLBIRIMLEREX_KARTNO"), "B.KARTNO = H.BIRIMID");
    b.where = "M.DELETED = 0";
    return b;
}

QString BaseQuantity(const TBaseTable& d, const QString& quantity)
{
    return Carpan(d, "B") + " * " + d.WithIsNull(quantity, "0");
}

TViewBranch SimpleLineBranch(const TBaseTable& d, const TLineDocument& doc, Direction dir)
{
    const QString qty = BaseQuantity(d, "H.MIKTARI");
    const bool in = dir == Direction::In;
    // The unused side gets 0 for both quantity and warehouse, so the direction has to match
    // kExitKinds: an Out kind missing there would be counted under warehouse 0.
    return LineBranch(d, doc, in ? qty : "0", in ? "0" : qty, in ? "H.DEPOID" : "0", in ? "0" : "H.DEPOID", "M.CARIID");
}

TViewBranch OpeningStockBranch(const TBaseTable& d)
{
    const QString carpan = Carpan(d, "B");
    // Limited to one row because it stands as a single value in the select list. It takes SATIS of
    // the currency D.PB on the first day of the period; if there is no rate on that day, KUR is 1,
    // as it is for PB 0.
    const QString rate = d.LimitedSelect("SELECT K.SATIS FROM " + TableAs(d, "TBLKURLAR", "K", "TBLKURLAR_TARIH")
                                + " WHERE K.DOVIZID = D.PB AND K.TARIH = " + PeriodYearStart(d), 1);
    TViewBranch b;
    // Opening stock is put into warehouse 1, and a negative DEVIR turns into a positive CIKAN: -2
    // with multiplier 1 gives CIKAN 2. The warehouse stays in GIRISDEPO even then, since kind -1
    // is not an exit kind.
    b.values = QStringList{d.TextLiteral("DEVİR"), "-1", "-1", d.TextLiteral("Devir"), "''", "-2", OpeningDate(d),
                           OpeningDate(d), "D.KARTNO", d.WithIsNull("D.BIRIMID", "S.ANABIRIM"), "-1", "D.TLDEVIR",
                           "D.TLDEVIR", "CASE WHEN D.DEVIR >= 0 THEN " + carpan + " * D.DEVIR ELSE 0 END",
                           "CASE WHEN D.DEVIR < 0 THEN " + carpan + " * -D.DEVIR ELSE 0 END", "1", "0", "0", "0", "0",
                           "D.TLDEVIR",
                           "CASE WHEN D.PB = 0 THEN 1 ELSE " + d.WithIsNull("(" + rate + ")", "1") + " END", "D.PB"};
    b.from = TableAs(d, "TBLDEVIR", "D", "TBLDEVIR_INDEX")
             + LeftJoin(TableAs(d, "TBLSTOKLAR", "S", "TBLSTOKLAR_KARTNO"), "S.KARTNO = D.KARTNO")
             + LeftJoin(TableAs(d, "TBLBIRIMLEREX", "B", "TBLBIRIMLEREX_KARTNO"), "B.KARTNO = D.BIRIMID");
    b.where = "D.MODULID = 2";
    return b;
}

TViewBranch CountBranch(const TBaseTable& d)
{
    TViewBranch b;
    // The product is found through the unit row, as B.STOKID, and the cost through its stock card.
    // A count of -3 at multiplier 1 gives CIKAN 3; 0 or null falls to ELSE and gives 0 on both
    // sides. Both signs use GIRISDEPO, because kind -2 is not an exit kind.
    b.values = QStringList{d.TextLiteral("SAYIM"), "-2", "-1", d.TextLiteral("Sayım Fişi"), "''", "-4", "H.TARIH",
                           "H.TARIH", "B.STOKID", "H.BIRIMID", "-2", "0", "0",
                           "CASE WHEN H.MIKTAR > 0 THEN " + BaseQuantity(d, "H.MIKTAR") + " ELSE 0 END",
                           "CASE WHEN H.MIKTAR > 0 THEN 0 ELSE " + BaseQuantity(d, "-H.MIKTAR") + " END", "H.DEPOID",
                           "0", "0", "0", "0", "S.MALIYET", "1", "0"};
    b.from = TableAs(d, "TBLSAYIM", "H")
             + LeftJoin(TableAs(d, "TBLBIRIMLEREX", "B", "TBLBIRIMLEREX_KARTNO"), "B.KARTNO = H.BIRIMID")
             + LeftJoin(TableAs(d, "TBLSTOKLAR", "S", "TBLSTOKLAR_KARTNO"), "S.KARTNO = B.STOKID");
    return b;
}

TViewBranch IssueToProductionBranch(const TBaseTable& d)
{
    TViewBranch b;
    // Warehouse 1 is written as CIKISDEPO because 145 is an exit kind. The quantity is taken in
    // the product's main unit, which is what B is joined on. These rows carry no price or cost.
    b.values = QStringList{d.TextLiteral("ÜRETİME ÇIKIŞ"), "145", "M.ID", d.TextLiteral("Üretime Çıkış"), "M.BELGENO",
                           "-5", "M.TARIH", "M.KAYITTARIHI", "H.STOKID", "S.ANABIRIM", "M.PERSONEL", "0", "0", "0",
                           BaseQuantity(d, "H.MIKTARI"), "0", "1", "0", "0", "0", "0", "1", "0"};
    b.from = TableAs(d, "TBLSTOKURETIMECIKIS", "H")
             + InnerJoin(TableAs(d, "TBLSTOKURETIMISEMRIHAREKET", "M"), "M.ID = H.HAREKETID")
             + LeftJoin(TableAs(d, "TBLSTOKLAR", "S", "TBLSTOKLAR_KARTNO"), "S.KARTNO = H.STOKID")
             + LeftJoin(TableAs(d, "TBLBIRIMLEREX", "B", "TBLBIRIMLEREX_KARTNO"), "B.KARTNO = S.ANABIRIM");
    return b;
}

// One row per receipt, in the product's main unit: joining every unit row of the product
// would count the receipt once per unit.
TViewBranch ReceiptFromProductionBranch(const TBaseTable& d)
{
    TViewBranch b;
    // Details are summed before the multiplier is applied, so 4 and 6 at multiplier 1 give one row
    // with GIREN 10. The multiplier stands outside SUM, which is why BE.CARPAN is in groupBy; a
    // new unaggregated column has to be added there too.
    b.values = QStringList{
        "IE.ACIKLAMA", "240", "B.ID", d.TextLiteral("Üretimden Giriş"), "B.BELGENO", "-7", "B.TARIH", "B.KAYITTARIHI",
        "UA.CIKISSTOK", "S.ANABIRIM", "B.PERSONEL", "0", "0",
        Carpan(d, "BE") + " * SUM(" + d.WithIsNull("H.MIKTAR", "0") + ")", "0", "1", "0", "0", "0", "0", "0", "1", "0"};
    b.from = TableAs(d, "TBLSTOKURETIMISEMRIHAREKETDETAY", "H")
             + InnerJoin(TableAs(d, "TBLSTOKURETIMISEMRIHAREKET", "B"), "B.ID = H.BASLIKID")
             + InnerJoin(TableAs(d, "TBLSTOKURETIMISEMRI", "IE"), "IE.ID = B.ISEMRINO")
             + InnerJoin(TableAs(d, "TBLSTOKURUNAGACI", "UA"), "UA.ID = IE.URUNAGACIID")
             + LeftJoin(TableAs(d, "TBLSTOKLAR", "S", "TBLSTOKLAR_KARTNO"), "S.KARTNO = UA.CIKISSTOK")
             + LeftJoin(TableAs(d, "TBLBIRIMLEREX", "BE", "TBLBIRIMLEREX_KARTNO"), "BE.KARTNO = S.ANABIRIM");
    b.where = "B.ISLEM = 240";
    b.groupBy = "B.ID, B.BELGENO, B.TARIH, B.KAYITTARIHI, UA.CIKISSTOK, S.ANABIRIM, BE.CARPAN, B.PERSONEL, IE.ACIKLAMA";
    return b;
}

} // namespace

QString STOKHAREKETViewText(const TBaseTable& d)
{
    auto doc = [&d](int kind, const QString& caption, const QString& key) {
        return TLineDocument{kind, d.TextLiteral(caption), "TBL" + key + "HAREKET", "TBL" + key + "BASLIK"};
    };
    QList<TViewBranch> branches;
    // The caption is filled in afterwards because it depends on the row: CARIID -1 marks a cash
    // sale, which a plain literal could not express.
    TLineDocument sales = doc(2, QString(), "SATFAT");
    sales.caption = "CASE WHEN M.CARIID = -1 THEN " + d.TextLiteral("Peşin Satış Faturası") + " ELSE "
                    + d.TextLiteral("Satış Faturası") + " END";
    branches << SimpleLineBranch(d, sales, Direction::Out)
             << SimpleLineBranch(d, doc(3, "Alış Faturası", "ALFAT"), Direction::In)
             << SimpleLineBranch(d, doc(4, "Satış İade Faturası", "SATFATIADE"), Direction::In)
             << SimpleLineBranch(d, doc(5, "Alış İade Faturası", "ALFATIADE"), Direction::Out);

    const TLineDocument transfer = doc(10, "Depo Hareket Fişi", "DEPOHAREKET");
    const QString qty = BaseQuantity(d, "H.MIKTARI");
    // STOKDURUMU reads CIKISDEPO for both rows of a transfer, since 10 is an exit kind. The
    // warehouses are therefore swapped in the second row: moving 5 from warehouse 1 to 2 puts
    // CIKAN 5 under 1 and GIREN 5 under 2.
    branches << LineBranch(d, transfer, "0", qty, "M.GIRDEPOID", "M.DEPOID", "M.CARIID")
             << LineBranch(d, transfer, qty, "0", "M.DEPOID", "M.GIRDEPOID", "M.CARIID");

    branches << SimpleLineBranch(d, doc(53, "Üretime Hammadde Çıkışı", "URETIMECIKIS"), Direction::Out)
             << SimpleLineBranch(d, doc(54, "İplik Alış Faturası", "IPLIKALFAT"), Direction::In)
             << SimpleLineBranch(d, doc(55, "İplik Alış İade Faturası", "IPLIKALFATIADE"), Direction::Out)
             << SimpleLineBranch(d, doc(172, "İplik Satış Faturası", "IPLIKSATFAT"), Direction::Out)
             << SimpleLineBranch(d, doc(173, "İplik Satış İade Faturası", "IPLIKSATFATIADE"), Direction::In)
             << SimpleLineBranch(d, doc(174, "Dokumaya Çıkış", "KUMASDOKUMACIKIS"), Direction::Out);
    TViewBranch weaving = SimpleLineBranch(d, doc(175, "Dokumadan Giriş", "KUMASDOKUMAGIRIS"), Direction::In);
    weaving.where += " AND H.STOKTIPI IN (4, 5, 6)";
    branches << weaving;

    // The direction comes from the definition row T, joined below, and T.ID takes the place of
    // CARIID so that STOKDURUMU can find the definition again. Without a definition row GIRIS is
    // null and the quantity goes to CIKAN.
    TViewBranch movement = LineBranch(d, doc(241, "Stok Hareket Fişi", "STOKHAREKET"),
                                      "CASE WHEN T.GIRIS = 1 THEN " + qty + " ELSE 0 END",
                                      "CASE WHEN T.GIRIS = 1 THEN 0 ELSE " + qty + " END", "M.DEPOID", "-1", "T.ID");
    movement.from += LeftJoin(TableAs(d, "TBLSTOKHAREKETTANIMLAR", "T"), "T.ID = M.ISLEMTIPI");
    branches << movement;

    branches << OpeningStockBranch(d) << CountBranch(d) << IssueToProductionBranch(d)
             << ReceiptFromProductionBranch(d);
    return CreateViewText(d.FullViewName("STOKHAREKET", "STOKHAREKET"), ViewSelect(kStokHareketColumns, branches));
}

QString STOKDURUMUViewText(const TBaseTable& d)
{
    // The same expression fills DEPOID and joins TBLDEPOLAR, which keeps the warehouse code in
    // step with the id.
    const QString depot = QStringLiteral("CASE WHEN H.ISLEMTIPI IN (%1) THEN H.CIKISDEPO ELSE H.GIRISDEPO END")
                              .arg(QLatin1String(kExitKinds));
    // Kind 241 is tested first because its CARIID is a definition id, which could equal an account
    // number by chance. The negative values stand for movements without an account, so their text
    // is written here instead of being read from C.
    auto account = [&d](const QString& column) {
        return "CASE WHEN H.ISLEMTIPI = 241 THEN T.ACIKLAMA WHEN H.CARIID = -1 THEN " + d.TextLiteral("PEŞİN")
               + " WHEN H.CARIID = -2 THEN " + d.TextLiteral("DEVİR") + " WHEN H.CARIID = -3 THEN " + d.TextLiteral("AÇILIŞ FİŞİ")
               + " WHEN H.CARIID = -4 THEN " + d.TextLiteral("SAYIM FİŞİ") + " WHEN H.CARIID = -5 THEN "
               + d.TextLiteral("ÜRETİME ÇIKIŞ") + " ELSE C." + column + " END";
    };
    TViewBranch b;
    b.values = QStringList{
        "H.ISLEMID", "H.CARIID", depot, "H.ISLEMID", account("FIRMAKODU"), account("FIRMAADI"), "D.KOD",
        "D.ACIKLAMA", "H.KAYITTARIHI", "H.TARIH", "H.BELGENO", "H.ISLEM", "H.ISLEMTIPI", d.MonthOf("H.TARIH"),
        d.YearOf("H.TARIH"), "CAST(0 AS REAL)", "H.STOKID", "H.GIREN", "H.CIKAN", "H.NETFIYATI",
        "H.NETFIYATI * H.GIREN", "H.NETFIYATI * H.CIKAN"};
    b.from = TableAs(d, "STOKHAREKET", "H") + LeftJoin(TableAs(d, "TBLCARI", "C", "TBLCARI_KARTNO"), "C.KARTNO = H.CARIID")
             + LeftJoin(TableAs(d, "TBLDEPOLAR", "D", "TBLDEPOLAR_KARTNO"), "D.KARTNO = " + depot)
             + LeftJoin(TableAs(d, "TBLSTOKHAREKETTANIMLAR", "T"), "T.ID = H.CARIID");
    return CreateViewText(d.FullViewName("STOKDURUMU", "STOKDURUMU"), ViewSelect(kStokDurumuColumns, {b}));
}

QString DEPOSTOKDURUMUViewText(const TBaseTable& d)
{
    TViewBranch b;
    // STOKKARTNO comes out as STOKID, and DEPO is the stock quantity, not a warehouse. A warehouse
    // that issued more than it received shows a negative figure.
    b.values = QStringList{"STOKKARTNO", "DEPOID", "SUM(GIREN - CIKAN)"};
    b.from = "STOKDURUMU";
    b.groupBy = "STOKKARTNO, DEPOID";
    return CreateViewText(d.FullViewName("DEPOSTOKDURUMU", "DEPOSTOKDURUMU"),
                          ViewSelect({"STOKID", "DEPOID", "DEPO"}, {b}));
}

} // namespace zd
