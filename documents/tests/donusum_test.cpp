/*
 * Checks how orders and waybills become invoices or waybills, from the generated SQL up to the
 * windows a user works with. The DonusumSqlTest cases compare statement texts and need no
 * database. The DonusumTest cases store sources with AddSource, open a target window on a list of
 * their numbers, and look at the merged lines and header that the window copied into its temporary
 * tables. Saving then has to write the document, the links to its sources and the marks on them
 * together or not at all. The last tests reach the same windows through the pickers and the
 * waybill list.
 */
#include "documents/belgebaglanti.h"
#include "documents/donusum.h"
#include "documents/faturaforms.h"
#include "documents/faturalastir.h"
#include "documents/faturalist.h"
#include "documents/tests/documenttables.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationrights.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// The tests fill this by position, so the order of the fields matters: {2, 4, 3, 8} is three of
// stock 2 in unit 4 at price 8. The discount is a percentage, the rate 1 stands for the local
// currency, and the cost is in the line's own currency.
struct SourceLine {
    int stok = 1;
    int birim = 1;
    double miktar = 1;
    double fiyat = 10;
    double iskonto1 = 0;
    double kur = 1;
    double maliyet = 0;
};

class DonusumTest : public DocumentTablesTest {
protected:
    void SetUp() override
    {
        DocumentTablesTest::SetUp();
        // Stocks 2 and 3 beside the fixture's 1; unit 3 of stock 3 has measures.
        Insert("TBLSTOKLAR", {{"KARTNO", 2}, {"STOKKODU", "S002"}, {"CINSI", "Ayran"}, {"KDV", 10}, {"GIREN", 0},
                              {"CIKAN", 0}, {"MALIYET", 7.0}, {"DELETED", 0}});
        // 24 received and none issued, in a unit of factor 4 (the next insert), gives 6 on hand in
        // that unit.
        Insert("TBLSTOKLAR", {{"KARTNO", 3}, {"STOKKODU", "S003"}, {"CINSI", "Karton"}, {"KDV", 10}, {"GIREN", 24},
                              {"CIKAN", 0}, {"DELETED", 0}});
        // The measures 2, 3 and 4 give an area of 6 and a volume of 24 per piece, which the area
        // and volume test multiplies by the merged quantity.
        Insert("TBLBIRIMLEREX", {{"KARTNO", 3}, {"STOKID", 3}, {"BIRIMADI", "PAKET"}, {"CARPAN", 4}, {"EN", 2.0},
                                 {"BOY", 3.0}, {"YUKSEKLIK", 4.0}});
        Insert("TBLBIRIMLEREX", {{"KARTNO", 4}, {"STOKID", 2}, {"BIRIMADI", "ŞİŞE"}, {"CARPAN", 1}});
    }

    // A source document of the account with its lines, open and dated before today.
    void AddSource(const char* header, int kartNo, int cari, std::initializer_list<SourceLine> lines,
                   const QVariantMap& extra = {})
    {
        // FATURALASTI and KAPANDI are left out here, so a source is open with nulls in them unless
        // the caller sets a flag. The total of 999 matches none of the lines on purpose: a window
        // that took it over instead of adding up the lines would show it.
        QVariantMap row{{"KARTNO", kartNo}, {"CARIID", cari}, {"BELGENO", QStringLiteral("K%1").arg(kartNo)},
                        {"TARIH", "2024-02-01 00:00:00"}, {"VADE", "2024-04-01 00:00:00"}, {"TUTARI", 999.0},
                        {"DOVIZID", 0}, {"KUR", 1.0}, {"DEPOID", 1}, {"PERSONELID", 7}, {"DELETED", 0},
                        {"ACIKLAMA", QStringLiteral("Kaynak %1").arg(kartNo)}};
        // An extra value replaces the default of the same name, for example a TUTARI of 20 in
        // place of 999.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row[it.key()] = it.value();
        Insert(QLatin1String(header), row);
        // The line table is derived from the header's name, so TBLSATIRSBASLIK gives
        // TBLSATIRSHAREKET. A header name without BASLIK in it would send the lines to the header
        // table.
        const QString lineTable = QString::fromLatin1(header).replace(QLatin1String("BASLIK"), QLatin1String("HAREKET"));
        int siraNo = 0;
        // VAT is 10 % of quantity times price before the discount. Two pieces at 10 with 5 % store
        // a VAT of 2 and a discount of 1. A rate other than 1 also sets currency 1, and SIRANO
        // counts from 1 within each document.
        for (const SourceLine& l : lines)
            Insert(lineTable, {{"FATURAID", kartNo}, {"STOKID", l.stok}, {"BIRIMID", l.birim}, {"MIKTARI", l.miktar},
                               {"FIYATI", l.fiyat}, {"KDV", 10}, {"KDVTUTARI", l.miktar * l.fiyat / 10},
                               {"ISKONTO1", l.iskonto1}, {"ISKONTOTOPLAMI", l.miktar * l.fiyat * l.iskonto1 / 100},
                               {"DOVIZID", l.kur == 1 ? 0 : 1}, {"KUR", l.kur}, {"MALIYET", l.maliyet},
                               {"SIRANO", ++siraNo}});
    }

    // The target window made from the list, opened.
    std::unique_ptr<TFaturaForm> Open(const char* className, const QString& irsaliye, const QString& siparis = {})
    {
        // The window is made by its class name, as the application does, so the class must have
        // been registered by the fixture before. The result is checked because the name could
        // belong to another kind of form.
        auto* form = dynamic_cast<TFaturaForm*>(CreateFormOfClass(QLatin1String(className), main.get()));
        EXPECT_NE(form, nullptr) << className;
        // Both lists have to be in place before show, since the constructor does not get them and
        // the copied lines are expected as soon as this returns.
        form->FIrsaliyeNo = irsaliye;
        form->FSiparisNo = siparis;
        form->show();
        // The window also has the main window as its parent. Deleting it through the pointer first
        // is fine, because a Qt object takes itself off its parent's list when it is destroyed.
        return std::unique_ptr<TFaturaForm>(form);
    }

    // Column of the copied lines in SIRANO order, as texts; the window's empty entry line
    // is left out.
    QStringList Lines(TFaturaForm& form, const QString& columns)
    {
        // The name of the line table is asked from the window, and the temp. prefix makes SQLite
        // look among the temporary tables of this connection.
        return Column(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM temp.") + form.DetayTableName() +
                      QStringLiteral(" WHERE STOKID > 0 ORDER BY SIRANO"));
    }

    // Reads the window's own dataset and not the stored table, so it also works before the save.
    QVariant Header(TFaturaForm& form, const char* field) { return form.baslikQ->FieldByName(QLatin1String(field)).Value(); }
};

TDonusumCopy CopyOf(const char* list)
{
    // Fixed names make the generated text comparable letter by letter. The document number is
    // passed as a finished SQL literal with its quotes, while the currency symbol is passed bare
    // and the builder puts the quotes around it.
    TDonusumCopy copy;
    copy.baslikTemp = QStringLiteral("#HARBASLIK1");
    copy.detayTemp = QStringLiteral("#HARDETAY1");
    copy.kartNoList = QLatin1String(list);
    copy.belgeNoLiteral = QStringLiteral("'SF0000012'");
    copy.localCurrency = QStringLiteral("TL");
    return copy;
}

}  // namespace

TEST(DonusumSqlTest, TheRoutesAndTheirSourceMarks)
{
    // One row per route: the modules, the source header to be marked, the table whose number
    // series the target uses, where the line cost comes from, and the marking statement. Order
    // sources also get KAPANDI = 1, waybill sources only FATURALASTI = 1.
    const struct {
        int source, target;
        const char *header, *series;
        TMaliyetKaynagi cost;
        const char* marks;
    } rows[] = {
        {43, 12, "TBLALSIPBASLIK", "TBLSATFATBASLIK", TMaliyetKaynagi::SourceLine,
         "UPDATE TBLALSIPBASLIK SET FATURALASTI = 1, KAPANDI = 1 WHERE KARTNO  IN(17,18)"},
        {72, 12, "TBLSATIRSBASLIK", "TBLSATFATBASLIK", TMaliyetKaynagi::SourceLine,
         "UPDATE TBLSATIRSBASLIK SET FATURALASTI = 1 WHERE KARTNO  IN(17,18)"},
        {73, 13, "TBLALIRSBASLIK", "TBLALFATBASLIK", TMaliyetKaynagi::StockCard,
         "UPDATE TBLALIRSBASLIK SET FATURALASTI = 1 WHERE KARTNO  IN(17,18)"},
        {44, 13, "TBLVERSIPBASLIK", "TBLALFATBASLIK", TMaliyetKaynagi::StockCard,
         "UPDATE TBLVERSIPBASLIK SET FATURALASTI = 1, KAPANDI = 1 WHERE KARTNO  IN(17,18)"},
        {112, 14, "TBLSATIRSIADEBASLIK", "TBLSATFATIADEBASLIK", TMaliyetKaynagi::SourceLine,
         "UPDATE TBLSATIRSIADEBASLIK SET FATURALASTI = 1 WHERE KARTNO  IN(17,18)"},
        {111, 15, "TBLALIRSIADEBASLIK", "TBLALFATIADEBASLIK", TMaliyetKaynagi::SourceLine,
         "UPDATE TBLALIRSIADEBASLIK SET FATURALASTI = 1 WHERE KARTNO  IN(17,18)"},
        {43, 72, "TBLALSIPBASLIK", "TBLSATIRSBASLIK", TMaliyetKaynagi::SourceLine,
         "UPDATE TBLALSIPBASLIK SET FATURALASTI = 1, KAPANDI = 1 WHERE KARTNO  IN(17,18)"},
        {44, 73, "TBLVERSIPBASLIK", "TBLALIRSBASLIK", TMaliyetKaynagi::StockCard,
         "UPDATE TBLVERSIPBASLIK SET FATURALASTI = 1, KAPANDI = 1 WHERE KARTNO  IN(17,18)"},
    };
    // Equal sizes mean that a route added to the program needs a row here too. The order of the
    // routes does not matter, since each one is looked up by its two modules.
    ASSERT_EQ(DonusumYollari().size(), std::size(rows));
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.source) + " -> " + std::to_string(r.target));
        const TDonusumYolu* yol = FindDonusumYolu(r.source, r.target);
        ASSERT_NE(yol, nullptr);
        EXPECT_STREQ(yol->sourceHeader, r.header);
        EXPECT_STREQ(yol->seriesTable, r.series);
        EXPECT_EQ(yol->maliyet, r.cost);
        // The blanks in the list are dropped: " 17 , 18" enters the statement as 17,18.
        EXPECT_EQ(SourceMarksSQL(*yol, QStringLiteral(" 17 , 18")), QLatin1String(r.marks));
        // Every target window carries the route's source module in the list it names.
        const TFaturaFormKind* kind = FindFaturaFormKind(QLatin1String(yol->targetClass));
        ASSERT_NE(kind, nullptr);
        // A target window has one source module for its waybill list and one for its order list.
        // The route's flag says which of the two lists it fills, and that list must belong to the
        // route's source.
        EXPECT_EQ(yol->irsaliyeList ? kind->irsaliyeSourceModul : kind->siparisSourceModul, r.source);
        EXPECT_EQ(FaturaTypeTraits(kind->type).modulNo, r.target);
    }
    // A sales waybill cannot become a purchase invoice: a pair without a route gives null, which
    // callers must check before use.
    EXPECT_EQ(FindDonusumYolu(72, 13), nullptr);
}

TEST(DonusumSqlTest, ListsEnterTheTextOnlyAsWholeNumbers)
{
    const TDonusumYolu& yol = *FindDonusumYolu(72, 12);
    const std::unique_ptr<TBaseTable> sqlite(CreateTableBuilder(ssSQLite));
    // A second statement, a closing bracket, a quoted number and a fraction. The list is pasted
    // into IN(...), so anything but whole numbers has to be refused.
    for (const char* bad : {"17,18;DROP TABLE TBLCARI", "17) OR (1=1", "'17'", "1.5"}) {
        SCOPED_TRACE(bad);
        // Each function that puts the list into a statement checks it on its own, so none of them
        // depends on another having been called before.
        EXPECT_THROW(DonusumCopySQL(*sqlite, yol, CopyOf(bad)), EBelgeBaglantiError);
        EXPECT_THROW(SourceMarksSQL(yol, QLatin1String(bad)), EBelgeBaglantiError);
        EXPECT_THROW(OpenSourcesCountSQL(*sqlite, yol, QLatin1String(bad)), EBelgeBaglantiError);
    }
    // A source counts as open when it is neither cancelled, converted nor closed. Coalesce makes a
    // null flag count as 0; without it a source whose flags were never written would not be found.
    EXPECT_EQ(OpenSourcesCountSQL(*sqlite, *FindDonusumYolu(43, 12), QStringLiteral("5")),
              QStringLiteral("SELECT COUNT(*) FROM TBLALSIPBASLIK WHERE KARTNO IN(5) AND DELETED = 0 AND "
                             "Coalesce(FATURALASTI,0) = 0 AND Coalesce(KAPANDI,0) = 0"));
}

TEST(DonusumSqlTest, SqlServerGetsOneTransactSqlBatch)
{
    const std::unique_ptr<TBaseTable> mssql(CreateTableBuilder(ssMSSQL));
    // The whole work has to be one batch, because the variable @BelgeNo exists only within the
    // batch that declares it.
    const QStringList sql = DonusumCopySQL(*mssql, *FindDonusumYolu(72, 12), CopyOf("17,18"));
    ASSERT_EQ(sql.size(), 1);
    // The text is compared whole, so a column added to an insert list must appear at the same
    // place in its select. Each line column outside SUM or MIN also has to stand in GROUP BY,
    // which SQL Server demands. This also means that lines differing in one of them, such as
    // SERINO or ACIKLAMA, stay apart. TOP 1 with the order by KARTNO picks the lowest source as
    // the header, and NULLIF turns a unit factor of 0 into null instead of a division by zero.
    const char* const expected =
        "Set DateFormat DMY\n"
        "TRUNCATE TABLE #HARBASLIK1\n"
        "TRUNCATE TABLE #HARDETAY1\n"
        "DECLARE @BelgeNo VARCHAR(32)\n"
        "  \n"
        "SET @BelgeNo = 'SF0000012'\n"
        "INSERT INTO #HARBASLIK1 (CARIID, TUTARI, BELGENO, ACIKLAMA, TARIH, ISKONTOTIP, ALTISKONTO1Y, "
        "ALTISKONTO2Y, ALTISKONTO1, ALTISKONTO2, SATIRISKONTOSU, OZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, "
        "OZELKOD5, DOVIZID, KUR, DEPOID, PERSONELID, CARIDOVIZTUTARI, KDV, AY, YIL, DELETED, KAYITTARIHI, "
        "VADE, SENDSERVER, ENTEGRE, MASRAF, NOTLAR, FIRMAKODU, FIRMAADI, FIRMAUNVANI, PARABIRIMI, "
        "PERSONELADI, BAKIYE, DEPOADI)\n"
        "SELECT  TOP 1 B.CARIID, B.TUTARI, @BelgeNo, B.ACIKLAMA, CONVERT(VARCHAR(10), GETDATE(), 104), "
        "B.ISKONTOTIP, B.ALTISKONTO1Y, B.ALTISKONTO2Y, B.ALTISKONTO1, B.ALTISKONTO2, B.SATIRISKONTOSU, "
        "B.OZELKOD1, B.OZELKOD2, B.OZELKOD3, B.OZELKOD4, B.OZELKOD5, B.DOVIZID, B.KUR, B.DEPOID, "
        "B.PERSONELID, B.CARIDOVIZTUTARI, B.KDV, B.AY, B.YIL, 0, GETDATE(), B.VADE, B.SENDSERVER, 0, "
        "B.MASRAF, B.NOTLAR, C.FIRMAKODU, C.FIRMAADI, C.FIRMAUNVANI, ISNULL(D.SEMBOL, 'TL'), P.AD + ' ' + "
        "P.SOYAD, C.BAKIYE, DP.KOD FROM TBLSATIRSBASLIK B WITH(INDEX=TBLSATIRSBASLIK_KARTNO) LEFT OUTER JOIN "
        "TBLCARI C WITH(INDEX=TBLCARI_KARTNO) ON C.KARTNO = B.CARIID LEFT OUTER JOIN TBLDOVIZLER D "
        "WITH(INDEX=TBLDOVIZLER_KARTNO) ON D.KARTNO = B.DOVIZID LEFT OUTER JOIN TBLPERSONEL P "
        "WITH(INDEX=TBLPERSONEL_KARTNO) ON P.KARTNO = B.PERSONELID LEFT OUTER JOIN TBLDEPOLAR DP ON DP.KARTNO "
        "= B.DEPOID WHERE B.KARTNO IN(17,18) ORDER BY B.KARTNO\n"
        "\n"
        "INSERT INTO #HARDETAY1 (STOKID, BIRIMID, MIKTARI, KDV, KDVTUTARI, ISKONTO1, ISKONTO2, ISKONTO3, "
        "ISKONTO4, FIYATI, DOVIZID, KUR, ISKONTOTOPLAMI, SIRANO, SERINO, KOD1, KOD2, KOD3, KOD4, KOD5, "
        "DEPOID, PERSONEL, ACIKLAMA, PARABIRIMI, CARIDOVIZTUTARI, EDITSTATUS, BARKOD, STOKKODU, CINSI, "
        "BIRIMADI, DEPO, CARPAN, ALTSEVIYE, USTSEVIYE, KDVDAHILFIAT, MALIYET, MALIYETTL, ANABIRIM, "
        "ANABIRIMID, ANABIRIMCARPAN, ANABIRIMFIYAT, EN, BOY, YUKSEKLIK, M3, KARORANI, M2)\n"
        "SELECT H.STOKID, H.BIRIMID, SUM(H.MIKTARI), H.KDV, SUM(H.KDVTUTARI), H.ISKONTO1, H.ISKONTO2, "
        "H.ISKONTO3, H.ISKONTO4, H.FIYATI, H.DOVIZID, H.KUR, SUM(H.ISKONTOTOPLAMI), ROW_NUMBER() OVER (ORDER "
        "BY H.STOKID, MIN(H.ID)), H.SERINO, H.KOD1, H.KOD2, H.KOD3, H.KOD4, H.KOD5, H.DEPOID, H.PERSONEL, "
        "H.ACIKLAMA, ISNULL(D.SEMBOL, 'TL'), 0, 1, BX.BARKOD, S.STOKKODU, S.CINSI, BX.BIRIMADI, "
        "(ISNULL(S.GIREN, 0) - ISNULL(S.CIKAN, 0)) / NULLIF(BX.CARPAN, 0), BX.CARPAN, S.ALTSEVIYE, "
        "S.USTSEVIYE, H.FIYATI + H.FIYATI * H.KDV / 100.0, H.MALIYET, H.MALIYET * H.KUR, ABX.BIRIMADI, "
        "ABX.KARTNO, ABX.CARPAN, ABX.SATISFIYATI1, BX.EN, BX.BOY, BX.YUKSEKLIK, BX.EN * BX.BOY * BX.YUKSEKLIK "
        "* SUM(H.MIKTARI), S.KARORANI, BX.EN * BX.BOY * SUM(H.MIKTARI) FROM TBLSATIRSHAREKET H "
        "WITH(INDEX=TBLSATIRSHAREKET_FATURAID) LEFT OUTER JOIN TBLSATIRSBASLIK B "
        "WITH(INDEX=TBLSATIRSBASLIK_KARTNO) ON H.FATURAID = B.KARTNO LEFT OUTER JOIN TBLDOVIZLER D "
        "WITH(INDEX=TBLDOVIZLER_KARTNO) ON D.KARTNO = H.DOVIZID LEFT OUTER JOIN TBLPERSONEL P "
        "WITH(INDEX=TBLPERSONEL_KARTNO) ON P.KARTNO = H.PERSONEL LEFT OUTER JOIN TBLSTOKLAR S "
        "WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = H.STOKID LEFT OUTER JOIN TBLBIRIMLEREX BX "
        "WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON BX.KARTNO = H.BIRIMID LEFT OUTER JOIN TBLBIRIMLEREX ABX "
        "WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON ABX.KARTNO = S.ANABIRIM WHERE H.FATURAID IN(17,18) AND B.KARTNO IN(17,18) "
        "GROUP BY "
        "H.STOKID, H.BIRIMID, H.KDV, H.ISKONTO1, H.ISKONTO2, H.ISKONTO3, H.ISKONTO4, H.FIYATI, H.DOVIZID, "
        "H.KUR, H.SERINO, H.KOD1, H.KOD2, H.KOD3, H.KOD4, H.KOD5, H.DEPOID, H.PERSONEL, H.ACIKLAMA, "
        "H.MALIYET, D.SEMBOL, BX.BARKOD, BX.BIRIMADI, BX.CARPAN, BX.EN, BX.BOY, BX.YUKSEKLIK, S.STOKKODU, "
        "S.CINSI, S.ALTSEVIYE, S.USTSEVIYE, S.KARORANI, S.GIREN, S.CIKAN, ABX.BIRIMADI, ABX.KARTNO, "
        "ABX.CARPAN, ABX.SATISFIYATI1\n"
        "Select CARIID FROM #HARBASLIK1";
    EXPECT_EQ(sql[0].toStdString(), expected);
}

TEST(DonusumSqlTest, OtherServersGetTheSameWorkAsSeparateStatements)
{
    const std::unique_ptr<TBaseTable> sqlite(CreateTableBuilder(ssSQLite));
    const QStringList sql = DonusumCopySQL(*sqlite, *FindDonusumYolu(73, 13), CopyOf("17"));
    // The order is fixed: two deletes, the header insert, the line insert, and the select of the
    // account. Another test below takes the line insert by its index 3.
    ASSERT_EQ(sql.size(), 5);
    EXPECT_EQ(sql[0], QStringLiteral("DELETE FROM #HARBASLIK1"));
    EXPECT_EQ(sql[1], QStringLiteral("DELETE FROM #HARDETAY1"));
    EXPECT_TRUE(sql[2].startsWith(QStringLiteral("INSERT INTO #HARBASLIK1 (CARIID, TUTARI, BELGENO,"))) << sql[2].toStdString();
    // The row limit goes to the end of the statement here, where SQL Server has TOP 1 at the
    // start. The order by KARTNO is needed in both for the limit to pick the lowest source.
    EXPECT_TRUE(sql[2].endsWith(QStringLiteral("WHERE B.KARTNO IN(17) ORDER BY B.KARTNO Limit 1"))) << sql[2].toStdString();
    EXPECT_TRUE(sql[2].contains(QStringLiteral("'SF0000012'")));
    EXPECT_TRUE(sql[3].contains(QStringLiteral("ROW_NUMBER() OVER (ORDER BY H.STOKID, MIN(H.ID))")));
    // This route takes its costs from the stock card, so S.MALIYET stands for both the cost and
    // the local cost. A route with the source line's cost has H.MALIYET and H.MALIYET * H.KUR at
    // this place.
    EXPECT_TRUE(sql[3].contains(QStringLiteral(", S.MALIYET, S.MALIYET, ABX.BIRIMADI"))) << sql[3].toStdString();
    EXPECT_EQ(sql[4], QStringLiteral("Select CARIID FROM #HARBASLIK1"));
    // Words that only SQL Server understands must not slip into the statements for the other
    // servers.
    for (const QString& statement : sql)
        for (const char* tsql : {"TRUNCATE", "@BelgeNo", "WITH(INDEX", "ISNULL(", "TOP 1", "DateFormat"})
            EXPECT_FALSE(statement.contains(QLatin1String(tsql))) << tsql;
}

TEST_F(DonusumTest, LinesMergeByStockUnitPriceAndDiscountsNumberedInStockOrder)
{
    // Lines merge when stock, unit, price and discounts agree. Stock 1 at 10 with 5 % has 2 here
    // and 4 in order 6, which makes 6; stock 2 at 8 has 3 and 1, which makes 4. The piece at 12
    // stays a line of its own.
    AddSource("TBLALSIPBASLIK", 5, 1, {{2, 4, 3, 8}, {1, 1, 2, 10, 5}, {1, 1, 1, 12}});
    AddSource("TBLALSIPBASLIK", 6, 1, {{1, 1, 4, 10, 5}, {2, 4, 1, 8}});
    auto form = Open("TsatisFaturasiFrm", QString(), QStringLiteral("5,6"));
    // Numbering goes by stock first, then by the lowest ID within the stock. The line at 10 was
    // stored before the one at 12 and so gets number 1, although stock 2 stood first in its order.
    EXPECT_EQ(Lines(*form, QStringLiteral("SIRANO || ':' || STOKID || ':' || MIKTARI || ':' || FIYATI || ':' || EDITSTATUS")),
              (QStringList{"1:1:6:10:1", "2:1:1:12:1", "3:2:4:8:1"}));
    // The discount amounts are added up: 5 % of 2 x 10 is 1 and 5 % of 4 x 10 is 2, together 3.
    // The rate itself stays 5.
    EXPECT_EQ(Lines(*form, QStringLiteral("ISKONTO1 || ':' || ISKONTOTOPLAMI || ':' || STOKKODU || ':' || BIRIMADI")).first(),
              QStringLiteral("5:3:S001:ADET"));
}

// The listed waybills' lines are reached through the lines' FATURAID index, not by reading
// every line of the table; lines of an unlisted waybill stay out.
TEST_F(DonusumTest, TheCopyReadsOnlyTheListedLinesThroughTheirIndex)
{
    // Makes sure the index exists, since the plan below can only use it if it does.
    Conn().Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS TBLSATIRSHAREKET_FATURAID ON TBLSATIRSHAREKET(FATURAID)"));
    AddSource("TBLSATIRSBASLIK", 17, 1, {{1, 1, 2, 10}});
    AddSource("TBLSATIRSBASLIK", 18, 1, {{1, 1, 3, 10}, {2, 4, 1, 8}});
    // Waybill 19 is not in the list. Its 5 pieces agree with the listed lines of stock 1 and would
    // raise their sum from 5 to 10 if they were read.
    AddSource("TBLSATIRSBASLIK", 19, 1, {{1, 1, 5, 10}});
    const std::unique_ptr<TBaseTable> sqlite(CreateTableBuilder(ssSQLite));
    // Element 3 is the line insert. Its first line holds the INSERT INTO part, and section from
    // the second line on leaves the bare select, which can be run without the temporary target
    // table.
    const QString select = DonusumCopySQL(*sqlite, *FindDonusumYolu(72, 12), CopyOf("17,18"))[3].section(u'\n', 1);
    QStringList plan;
    // Column 3 of SQLite's query plan holds the readable step, such as a SEARCH through an index
    // or a SCAN of a whole table.
    for (const QVariantList& row : Conn().Fetch(QStringLiteral("EXPLAIN QUERY PLAN ") + select).rows)
        plan << row.value(3).toString();
    EXPECT_TRUE(plan.filter(QRegularExpression(QStringLiteral("^SEARCH H USING INDEX"))).size() == 1)
        << plan.join(u'\n').toStdString();
    EXPECT_TRUE(plan.filter(QStringLiteral("SCAN H")).isEmpty()) << plan.join(u'\n').toStdString();
    const ResultSet lines = Conn().Fetch(select);
    ASSERT_EQ(lines.rows.size(), 2u);
    // Column 2 is the summed quantity: 2 from waybill 17 and 3 from waybill 18 for stock 1. The
    // next row is the single piece of stock 2.
    EXPECT_DOUBLE_EQ(lines.rows[0].value(2).toDouble(), 5);
    EXPECT_DOUBLE_EQ(lines.rows[1].value(2).toDouble(), 1);
}

TEST_F(DonusumTest, TheHeaderIsThatOfTheLowestSourceDatedTodayWithTotalsOfTheMergedLines)
{
    // The sources are stored as 21, 19, 20 and listed as 21, 20, 19. Number 19 is first in neither
    // order, so its values in the header can only come from picking the lowest number.
    AddSource("TBLSATIRSBASLIK", 21, 1, {{1, 1, 2, 10}},
              {{"OZELKOD1", "O21"}, {"ALTISKONTO1", 0.0}, {"DEPOID", 2}, {"NOTLAR", "ilk"}, {"VADE", "2024-05-01 00:00:00"}});
    AddSource("TBLSATIRSBASLIK", 19, 1, {{1, 1, 1, 10}, {2, 4, 1, 8}},
              {{"OZELKOD1", "O19"}, {"DEPOID", 1}, {"NOTLAR", "en eski"}, {"PERSONELID", 7}, {"VADE", "2024-04-15 00:00:00"}});
    AddSource("TBLSATIRSBASLIK", 20, 1, {{2, 4, 2, 8}}, {{"OZELKOD1", "O20"}});
    auto form = Open("TsatisFaturasiFrm", QStringLiteral("21,20,19"));
    EXPECT_EQ(Header(*form, "OZELKOD1").toString(), QStringLiteral("O19"));
    EXPECT_EQ(Header(*form, "NOTLAR").toString(), QStringLiteral("en eski"));
    // The copy fills DEPOADI with the warehouse's code, hence MERKEZ rather than its longer name.
    EXPECT_EQ(Header(*form, "DEPOADI").toString(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(Header(*form, "PERSONELADI").toString(), QStringLiteral("Ali Veli"));
    EXPECT_EQ(Header(*form, "FIRMAKODU").toString(), QStringLiteral("C001"));
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("VADE")).AsDateTime().date(), QDate(2024, 4, 15));
    // The due date is kept from source 19, but the document date is the current day, which the
    // fixture's fixed clock sets to its first day.
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("TARIH")).AsDateTime().date(), Day1());
    EXPECT_EQ(form->FCariKart.KartNo, 1);
    // 3 x 10 and 3 x 8, without VAT, replace the stored 999.
    EXPECT_DOUBLE_EQ(form->FSatirToplami, 54);
    EXPECT_NE(Header(*form, "TUTARI").toDouble(), 999);
    // Stock 1 has 2 + 1 pieces and stock 2 has 1 + 2, from three waybills.
    EXPECT_EQ(Lines(*form, QStringLiteral("STOKID || ':' || MIKTARI")), (QStringList{"1:3", "2:3"}));
}

TEST_F(DonusumTest, AReturnInvoiceTakesTheNextNumberOfItsOwnSeriesWithoutSkipping)
{
    // The number a plain new return invoice would take, released again when it closes.
    QString plain;
    {
        // The block ends the life of this window before the next one opens. The next window can
        // get the same number only if closing gives it back.
        auto form = Open("TsatisIadeFrm", QString());
        plain = Header(*form, "BELGENO").toString();
    }
    AddSource("TBLSATIRSIADEBASLIK", 30, 1, {{1, 1, 2, 10}});
    auto form = Open("TsatisIadeFrm", QStringLiteral("30"));
    // Compared before and again after the save, so a number drawn a second time while saving would
    // show as well.
    EXPECT_EQ(Header(*form, "BELGENO").toString(), plain);
    ASSERT_TRUE(form->SaveDocument()) << presenter.Last().text.toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT BELGENO FROM TBLSATFATIADEBASLIK WHERE KARTNO = %1").arg(form->FIslemNo)).toString(),
              plain);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATIRSIADEBASLIK WHERE KARTNO = 30 AND FATURALASTI = 1")), 1);
    // The link reads as source module 112, target module 14, source number 30.
    EXPECT_EQ(Column(QStringLiteral("SELECT SOURCEMODULNO || ',' || DESTMODULNO || ',' || SOURCEKARTNO FROM TBLTABLELINK")),
              QStringList{QStringLiteral("112,14,30")});
}

TEST_F(DonusumTest, LineCostsFollowTheRoute)
{
    // The card's cost is set before the windows open, because a purchase route reads it at the
    // moment of the conversion.
    Conn().Execute(QStringLiteral("UPDATE TBLSTOKLAR SET MALIYET = 7 WHERE KARTNO = 1"));
    const struct {
        const char* header;
        const char* className;
        double maliyet, maliyetTL;
    } cases[] = {
        // A waybill line of cost 2 at rate 30 keeps its cost; its local cost is 60.
        {"TBLSATIRSBASLIK", "TsatisFaturasiFrm", 2, 60},
        // Purchase documents take the stock card's local cost at the conversion; in the
        // line's currency that is 7 / 30.
        {"TBLALIRSBASLIK", "TalisFaturasiFrm", 7.0 / 30, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // By position: one piece of stock 1 at price 5, no discount, rate 30, cost 2. The number
        // 40 can be used in both cases because their sources lie in different tables.
        AddSource(c.header, 40, 2, {{1, 1, 1, 5, 0, 30, 2}}, {{"DOVIZID", 1}, {"KUR", 30.0}});
        auto form = Open(c.className, QStringLiteral("40"));
        // Moves to the copied line; the window also keeps an empty entry line, and the fields
        // below are read from the current record.
        ASSERT_TRUE(form->detayQ->Locate(QStringLiteral("STOKID"), {1}));
        EXPECT_DOUBLE_EQ(form->detayQ->FieldByName(QStringLiteral("MALIYETTL")).AsFloat(), c.maliyetTL);
        EXPECT_DOUBLE_EQ(form->detayQ->FieldByName(QStringLiteral("MALIYET")).AsFloat(), c.maliyet);
        EXPECT_EQ(form->detayQ->FieldByName(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("USD"));
    }
}

TEST_F(DonusumTest, AreaVolumeAndStockOnHandOfTheMergedLine)
{
    // The two orders merge to 2 + 3 = 5 pieces of the unit measuring 2 x 3 x 4.
    AddSource("TBLALSIPBASLIK", 7, 1, {{3, 3, 2, 10}});
    AddSource("TBLALSIPBASLIK", 8, 1, {{3, 3, 3, 10}});
    auto form = Open("TsatisIrsaliyesiFrm", QString(), QStringLiteral("7,8"));
    // The area is 2 x 3 x 5 = 30 and the volume 2 x 3 x 4 x 5 = 120, so both use the merged
    // quantity. The stock on hand is 24 pieces divided by the unit factor 4, which is 6.
    EXPECT_EQ(Lines(*form, QStringLiteral("MIKTARI || ':' || M2 || ':' || M3 || ':' || DEPO || ':' || CARPAN")),
              QStringList{QStringLiteral("5:30:120:6:4")});
}

TEST_F(DonusumTest, ACopiedLineDeletedBeforeTheSaveIsNotStored)
{
    AddSource("TBLSATIRSBASLIK", 17, 1, {{1, 1, 2, 10}, {2, 4, 1, 8}});
    auto form = Open("TsatisFaturasiFrm", QStringLiteral("17"));
    ASSERT_TRUE(form->detayQ->Locate(QStringLiteral("STOKID"), {1}));
    // The answer has to be queued before the command that asks the question. The value 0 is the
    // one that lets the deletion go ahead.
    presenter.QueueAnswer(0);
    form->cmdSatirSilExecute();
    ASSERT_TRUE(form->SaveDocument()) << presenter.Last().text.toStdString();
    // The stored lines come from the window's edited lines; reading the sources again at the save
    // would bring stock 1 back.
    EXPECT_EQ(Column(QStringLiteral("SELECT STOKID FROM TBLSATFATHAREKET WHERE FATURAID = %1").arg(form->FIslemNo)),
              QStringList{QStringLiteral("2")});
}

TEST_F(DonusumTest, TheSaveMarksAndLinksItsSources)
{
    const struct {
        const char* header;
        const char* className;
        bool irsaliye;
        const char* links;
        bool closes;
    } cases[] = {
        {"TBLSATIRSBASLIK", "TsatisFaturasiFrm", true, "72,12", false},
        {"TBLALSIPBASLIK", "TsatisFaturasiFrm", false, "43,12", true},
        {"TBLVERSIPBASLIK", "TalisIrsaliyesiFrm", false, "44,73", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className + std::string(" ") + c.header);
        // The source numbers 17 and 18 are used again in each case, so links of the case before
        // would mix with the new ones.
        Conn().Execute(QStringLiteral("DELETE FROM TBLTABLELINK"));
        // Number 17 stores a 0 in FATURALASTI and number 18 leaves it null. Both must count as
        // open, or the save would be refused.
        AddSource(c.header, 17, 1, {{1, 1, 2, 10}}, {{"FATURALASTI", 0}});
        AddSource(c.header, 18, 1, {{1, 1, 3, 10}});
        const QString list = QStringLiteral("17,18");
        // The same list goes into the waybill or the order field, and the other one stays empty.
        // The window knows the kind of the sources by which field is filled.
        auto form = Open(c.className, c.irsaliye ? list : QString(), c.irsaliye ? QString() : list);
        ASSERT_TRUE(form->SaveDocument()) << presenter.Last().text.toStdString();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FATURALASTI = 1").arg(QLatin1String(c.header))), 2);
        // Only orders are closed as well. A waybill source is marked as converted and nothing more
        // is checked for it.
        if (c.closes)
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAPANDI = 1").arg(QLatin1String(c.header))), 2);
        const QString link = QLatin1String(c.links);
        // The comparison in brackets gives 1 in SQLite when the link points to the document just
        // saved, so each expected text ends with 1.
        EXPECT_EQ(Column(QStringLiteral("SELECT SOURCEMODULNO || ',' || DESTMODULNO || ',' || SOURCEKARTNO || ',' || "
                                        "(DESTKARTNO = %1) FROM TBLTABLELINK ORDER BY SOURCEKARTNO")
                             .arg(form->FIslemNo)),
                  (QStringList{link + QStringLiteral(",17,1"), link + QStringLiteral(",18,1")}));
        // The merged line of both sources is stored once.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FATURAID = %2")
                            .arg(form->FDetayTableName).arg(form->FIslemNo)),
                  1);
    }
}

TEST_F(DonusumTest, AFailingLinkLeavesNoDocumentAndTheSourcesOpen)
{
    AddSource("TBLSATIRSBASLIK", 17, 1, {{1, 1, 2, 10}});
    AddSource("TBLSATIRSBASLIK", 18, 1, {{1, 1, 3, 10}});
    // The trigger makes the insert of a link fail, while the document, its lines and the stock
    // movement are ordinary writes. Empty tables afterwards show that these do not remain without
    // the link.
    Conn().Execute(QStringLiteral("CREATE TRIGGER NOLINK BEFORE INSERT ON TBLTABLELINK BEGIN "
                                  "SELECT RAISE(ABORT, 'bağlantı reddedildi'); END"));
    auto form = Open("TsatisFaturasiFrm", QStringLiteral("17,18"));
    EXPECT_FALSE(form->SaveDocument());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATIRSBASLIK WHERE FATURALASTI = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLTABLELINK")), 0);
    // The issued quantity on the stock card belongs to the same unit of work and has to be 0
    // again.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = 1")).toDouble(), 0);
}

TEST_F(DonusumTest, ASourceConvertedElsewhereMeanwhileRefusesTheSave)
{
    const struct {
        const char* what;
        const char* change;
    } cases[] = {
        {"converted", "UPDATE TBLSATIRSBASLIK SET FATURALASTI = 1 WHERE KARTNO = 18"},
        {"cancelled", "UPDATE TBLSATIRSBASLIK SET DELETED = 1 WHERE KARTNO = 18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the headers so that 17 and 18 can be stored again in the next case.
        Conn().Execute(QStringLiteral("DELETE FROM TBLSATIRSBASLIK"));
        AddSource("TBLSATIRSBASLIK", 17, 1, {{1, 1, 2, 10}});
        AddSource("TBLSATIRSBASLIK", 18, 1, {{1, 1, 3, 10}});
        auto form = Open("TsatisFaturasiFrm", QStringLiteral("17,18"));
        {
            // A second station with its own connection to the same database changes a source after
            // the window has copied it. The block closes that connection before the save, so the
            // refusal comes from the changed row and not from a lock.
            StationDataModule station(Conn().Settings().database);
            station.conn().Execute(QLatin1String(c.change));
        }
        EXPECT_FALSE(form->SaveDocument());
        EXPECT_EQ(presenter.Last().text, SourcesTakenText());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), 0);
        // Source 17 is still open, yet it must stay unmarked: one source that is no longer
        // available refuses the whole save. The count names 17 because in the first case 18 was
        // marked by the other station.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATIRSBASLIK WHERE KARTNO = 17 AND FATURALASTI = 1")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLTABLELINK")), 0);
    }
}

TEST_F(DonusumTest, ThePickersOfferOpenSourcesAndOpenTheTargetWithTheTickedList)
{
    Insert("TBLCARI", {{"KARTNO", 3}, {"FIRMAKODU", "C003"}, {"FIRMAADI", "Boş Cari"}, {"DELETED", 0}});
    AddSource("TBLSATIRSBASLIK", 17, 1, {{1, 1, 2, 10}}, {{"TUTARI", 20.0}});
    AddSource("TBLSATIRSBASLIK", 18, 1, {{1, 1, 3, 10}}, {{"TUTARI", 30.0}});
    // Account 3 has nothing but this converted waybill, so the picker must leave the account out
    // altogether and not just show it with an empty list.
    AddSource("TBLSATIRSBASLIK", 16, 3, {{1, 1, 3, 10}}, {{"FATURALASTI", 1}});
    AddSource("TBLSATIRSBASLIK", 15, 2, {{1, 1, 1, 10}}, {{"TUTARI", 10.0}});
    AddSource("TBLALSIPBASLIK", 25, 2, {{1, 1, 1, 10}}, {{"TUTARI", 10.0}});
    AddSource("TBLALSIPBASLIK", 26, 1, {{1, 1, 1, 10}}, {{"KAPANDI", 1}});
    QStringList opened;
    for (const char* target : {"TsatisFaturasiFrm", "TsatisIrsaliyesiFrm"})
        presenter.OnDialog(QLatin1String(target), [&opened](QDialog& dialog) {
            auto& form = static_cast<TFaturaForm&>(dialog);
            opened << form.objectName() + u' ' + form.FIrsaliyeNo + u'/' + form.FSiparisNo;
            return int(QDialog::Rejected);
        });
    const auto tick = [](TbelgelendirDialog& picker, int row) {
        // The row is made current first, because ToggleCheckBox is given only the column.
        picker.cxGrid1->Site()->setCurrentIndex(picker.cxGrid1->Model().IndexOfRecord(row));
        picker.cxGrid1->ToggleCheckBox(picker.cxGrid1->ColumnIndex(QStringLiteral("SEC")));
    };

    TirsaliyeFaturalastirForm irsaliye(main.get());
    irsaliye.show();
    irsaliye.fTipiCombo->setCurrentIndex(1);  // sales waybills
    ASSERT_EQ(irsaliye.firmaNo->count(), 2);  // account 3 has only a converted waybill
    EXPECT_EQ(irsaliye.firmaNo->itemText(0), QStringLiteral("C001\\\\Deniz Gıda"));
    EXPECT_EQ(irsaliye.firmaNo->currentData().toInt(), 1);
    ASSERT_EQ(irsaliye.fatQ->RecordCount(), 2);
    // Ticks are cleared by every account change.
    tick(irsaliye, 0);
    // Goes to the other account and back, which loads the first account's documents again without
    // the tick.
    irsaliye.firmaNo->setCurrentIndex(1);
    irsaliye.firmaNo->setCurrentIndex(0);
    EXPECT_TRUE(TickedKartNos(*irsaliye.fatQ).isEmpty());
    tick(irsaliye, 0);
    tick(irsaliye, 1);
    // The footer adds up the ticked rows 20 and 30 and writes the sum with a decimal comma.
    EXPECT_EQ(irsaliye.cxGrid1->FooterText(QStringLiteral("TUTARI")), QStringLiteral("50,00"));
    SaveScreenshot(irsaliye, QStringLiteral("irsaliye_faturalastir"));
    irsaliye.cmdOK->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TsatisFaturasiFrm 17,18/")});
    // The picker closes as accepted although the target window was rejected; its result tells that
    // a window was opened, not that a document was saved.
    EXPECT_EQ(irsaliye.result(), int(QDialog::Accepted));

    // No tick opens nothing.
    opened.clear();
    TirsaliyeFaturalastirForm empty(main.get());
    empty.show();
    empty.fTipiCombo->setCurrentIndex(1);
    empty.cmdOK->trigger();
    EXPECT_TRUE(opened.isEmpty());
    // A kind without open sources leaves both empty.
    empty.fTipiCombo->setCurrentIndex(0);
    EXPECT_EQ(empty.firmaNo->count(), 0);
    // With no account to choose, the document query is left closed, so code reading it has to
    // allow for that.
    EXPECT_FALSE(empty.fatQ->Active());

    TsiparisFaturalastirFrm siparis(main.get());
    siparis.show();
    // This picker has no single OK, because an order can become more than one kind of document.
    // Its own buttons choose the target.
    EXPECT_FALSE(siparis.okButton->isVisible());
    EXPECT_EQ(siparis.cancelButton->text(), QStringLiteral("Kapat"));
    ASSERT_EQ(siparis.firmaNo->count(), 1);  // the closed order of account 1 is not offered
    EXPECT_EQ(siparis.firmaNo->currentData().toInt(), 2);
    tick(siparis, 0);
    SaveScreenshot(siparis, QStringLiteral("siparis_belgelendir"));
    siparis.cxButton2->click();
    // The order's number stands after the slash, in the order list, and the waybill list stays
    // empty.
    EXPECT_EQ(opened, QStringList{QStringLiteral("TsatisIrsaliyesiFrm /25")});
    EXPECT_EQ(siparis.result(), int(QDialog::Accepted));
}

// "Fatura Kes" in the list of open sales waybills opens the invoice made from the row's
// waybill; the saved invoice marks it, and the list refreshed shows it converted.
TEST_F(DonusumTest, FaturaKesInTheWaybillListMakesTheInvoiceOfTheRow)
{
    // The flag is stored as 0 and not left null, because the text put together with || further
    // down would be null as a whole if one part were.
    AddSource("TBLSATIRSBASLIK", 17, 1, {{1, 1, 2, 10}}, {{"FATURALASTI", 0}});
    AddSource("TBLSATIRSBASLIK", 18, 1, {{2, 4, 5, 3}}, {{"FATURALASTI", 0}});
    QStringList copied;
    int invoices = 0;
    presenter.OnDialog(QStringLiteral("TsatisFaturasiFrm"), [&](QDialog& dialog) {
        // The cast to a reference throws if another kind of window arrives under this name,
        // instead of going on with a wrong object.
        auto& invoice = dynamic_cast<TFaturaForm&>(dialog);
        // The handler takes the place of the window's event loop, so it has to show the window
        // itself for the lines to be copied before they are read.
        invoice.show();
        copied = Lines(invoice, QStringLiteral("STOKKODU || ':' || MIKTARI"));
        // A failed save leaves the counter at 0, and the check after the command then prints the
        // last message shown.
        if (!invoice.SaveDocument())
            return int(QDialog::Rejected);
        ++invoices;
        return int(QDialog::Accepted);
    });
    TfaturaListFrm list(main.get());
    // The rights module and the document type are set before show. List type 157 is the sales
    // waybill, whose links carry the module number 72.
    list.SetModulID(IslemRightModul(157));
    list.FFaturaTip = 157;
    list.show();
    ASSERT_EQ(list.mainQ->RecordCount(), 2);
    // Walks to waybill 18. The check inside the loop ends the test if the list runs out, where the
    // loop would otherwise not stop.
    for (list.mainQ->First(); list.mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger() != 18; list.mainQ->Next())
        ASSERT_FALSE(list.mainQ->Eof());
    list.cmdFaturaKes->trigger();
    ASSERT_EQ(invoices, 1) << presenter.Last().text.toStdString();
    // The five pieces of stock 2 belong to waybill 18. The other waybill's stock would appear here
    // if the command used the first row instead of the current one.
    EXPECT_EQ(copied, QStringList{QStringLiteral("S002:5")});
    EXPECT_EQ(Column(QStringLiteral("SELECT KARTNO || ':' || FATURALASTI FROM TBLSATIRSBASLIK ORDER BY KARTNO")),
              (QStringList{QStringLiteral("17:0"), QStringLiteral("18:1")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLTABLELINK WHERE SOURCEMODULNO = 72 AND DESTMODULNO = 12 AND "
                                   "SOURCEKARTNO = 18")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET H JOIN TBLSATFATBASLIK B ON B.KARTNO = H.FATURAID "
                                   "WHERE B.CARIID = 1 AND H.STOKID = 2 AND H.MIKTARI = 5")),
              1);
    // Reads the same open list again without reloading it, so the new mark is seen only if the
    // command refreshed the list after the save.
    for (list.mainQ->First(); !list.mainQ->Eof(); list.mainQ->Next())
        if (list.mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger() == 18) {
            EXPECT_EQ(list.mainQ->FieldByName(QStringLiteral("FATURALASTI")).AsInteger(), 1);
            // The command is triggered again on the converted row. A second invoice window would
            // run the handler and raise the counter to 2.
            list.cmdFaturaKes->trigger();
        }
    EXPECT_EQ(invoices, 1) << "a converted waybill is not invoiced again";
}
