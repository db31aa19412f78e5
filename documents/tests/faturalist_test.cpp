/*
 * Drives the list of stored documents, one window that serves invoices, orders, waybills, offers
 * and warehouse slips depending on an operation number. Tests store headers with Belge and
 * closings with Kapat, then Open shows the list for one operation. Text and Number read the row
 * the query stands on, so Locate has to find the row first. What a command does is seen through
 * the presenter, which answers dialogs, or through global hooks that a test replaces and the
 * fixture puts back. The clock stands on Day2, which makes the default documents of Day1
 * back-dated.
 */
#include "documents/belgeyazdir.h"
#include "documents/faturaforms.h"
#include "documents/faturakapat.h"
#include "documents/faturalist.h"
#include "documents/faturalistsql.h"
#include "documents/registerdocuments.h"
#include "framework/core/appoptions.h"
#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "framework/forms/formhooks.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/zdislemler.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// Adds the header tables of the listed document kinds to the base fixture and replaces its main
// window with one that carries the office program's operations.
class FaturaListTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        TradeDataTest::SetUp();
        // The hooks are global and outlive a test. They are copied before RegisterDocumentForms
        // and the tests change them; otherwise a lambda holding references to one test's locals
        // could be called in the next.
        m_hooks = OperationHooks();
        m_mainHooks = MainHooks();
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        // Several operations share a header table, for example 2 and 31 or 157 and 159, so the set
        // makes sure each table is created once. It starts with the table that the base fixture
        // already has.
        QSet<QString> tables = {QStringLiteral("TBLSATFATBASLIK")};
        for (const TFaturaListKind& kind : FaturaListKinds()) {
            const QString table = QStringLiteral("TBL") + QLatin1String(kind.key) + QStringLiteral("BASLIK");
            if (!tables.contains(table))
                schema.CreateTable(conn, builder, table);
            tables.insert(table);
        }
        // Tables outside the list of kinds, which hold document lines and links between records.
        for (const char* table : {"TBLALFATHAREKET", "TBLSATIRSHAREKET", "TBLTABLELINK"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        // The document operations of the office program, on the same period database.
        main.reset();
        // The old main window is released before the new one is made, so the two do not exist side
        // by side.
        main = MakeOfficeMain([] { return std::make_unique<TZdIslemler>(); });
        RegisterDocumentForms();
        // With today fixed at Day2, 09:00, a document of Day1 is always in the past for the rights
        // checks, whatever day the tests run.
        Clock::SetFixed(QDateTime(Day2(), QTime(9, 0)));
    }

    void TearDown() override
    {
        // Put back before the base tears down, while the fixture's own copies still exist.
        OperationHooks() = m_hooks;
        MainHooks() = m_mainHooks;
        TradeDataTest::TearDown();
    }

    // A stored document of the header table; its KARTNO.
    int Belge(const QString& table, int kartNo, int cari, double tutari, QVariantMap extra = {})
    {
        // The number is padded to four digits, so card 7 becomes "B0007". The time of 14:25 is
        // there on purpose, as the list has to show the bare date. Both amounts are equal unless a
        // test passes another CARIDOVIZTUTARI.
        QVariantMap values = {{"KARTNO", kartNo}, {"BELGENO", QStringLiteral("B%1").arg(kartNo, 4, 10, QLatin1Char('0'))},
                              {"TARIH", Day1().toString("yyyy-MM-dd 14:25:00")}, {"CARIID", cari}, {"TUTARI", tutari},
                              {"CARIDOVIZTUTARI", tutari}, {"KDV", 0.0}, {"DELETED", 0}, {"PERSONELID", 7},
                              {"ACIKLAMA", "Deneme"}};
        // Extras come last, so they can replace a default as well as add a column.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            values[it.key()] = it.value();
        Insert(table, values);
        return kartNo;
    }

    // Stores a closing directly, without the closing dialog. Here islem is the side, 0 for sales
    // and 1 for purchase, not the operation number given to Open: closings of list 2 are stored
    // under 0. The default payment number 900 belongs to no stored document, which the paid sum
    // does not need.
    void Kapat(int islem, int belgeNo, double tutar, int kapatBelgeNo = 900)
    {
        Insert("TBLFATURAKAPAT", {{"ISLEM", islem}, {"BELGENO", belgeNo}, {"KAPATBELGETIPI", 5},
                                  {"KAPATBELGENO", kapatBelgeNo}, {"TUTAR", tutar}});
    }

    // Module and operation number are set before show(), because the window picks its table,
    // columns and commands from them while it is being shown. The caller owns the window and has
    // to let it go before the main window.
    std::unique_ptr<TfaturaListFrm> Open(int islem)
    {
        auto list = std::make_unique<TfaturaListFrm>(main.get());
        list->SetModulID(IslemRightModul(islem));
        list->FFaturaTip = islem;
        list->resize(1480, 420);
        list->show();
        return list;
    }

    // The row of the list with the document number.
    static bool Locate(TfaturaListFrm& list, const QString& belgeNo)
    {
        // On a match the loop stops with the cursor on that row, which Text, Number and the
        // commands then use. Without a match the cursor is left at the end, so callers assert the
        // result before they read.
        for (list.mainQ->First(); !list.mainQ->Eof(); list.mainQ->Next())
            if (list.mainQ->FieldByName(QStringLiteral("BELGENO")).AsString() == belgeNo)
                return true;
        return false;
    }

    static QString Text(TfaturaListFrm& list, const char* field)
    {
        // Reads from the current row; a null field arrives as empty text, so tests that care about
        // null ask the field itself.
        return list.mainQ->FieldByName(QLatin1String(field)).AsString();
    }

    static double Number(TfaturaListFrm& list, const char* field)
    {
        return list.mainQ->FieldByName(QLatin1String(field)).AsFloat();
    }

    // Copies of the global hooks as they were before the test.
    OperationRoutines m_hooks;
    MainWindowHooks m_mainHooks;
};

}  // namespace

// One table drives the same checks through the operations, so a new operation is covered by adding
// a row here. Expected captions are compared letter by letter.
TEST_F(FaturaListTest, EachOperationShowsItsCaptionColumnsAndNewCommand)
{
    const struct {
        int islem;
        const char* caption;
        const char* belge;
        const char* table;
        const char* layout;
        const char* entegre;  // the check-box column's caption; empty: hidden
    } rows[] = {
        {2, "Eski Satış Faturaları", "Satış Faturası", "TBLSATFATBASLIK", "SATFATFORM", "Entegre"},
        {3, "Eski Alış Faturaları", "Alış Faturası", "TBLALFATBASLIK", "ALFATFORM", "Entegre"},
        {4, "Eski Satış İade Faturaları", "Satış İade Faturası", "TBLSATFATIADEBASLIK", "SATFATIADEFORM", "Entegre"},
        {5, "Eski Alış İade Faturaları", "Alış İade Faturası", "TBLALFATIADEBASLIK", "ALFATIADEFORM", "Entegre"},
        {6, "Eski Alıan Siparişler", "Alınan Sipariş", "TBLALSIPBASLIK", "ALSIPFORM", "Faturalaştı"},
        {7, "Eski Verilen Siparişler", "Verilen Sipariş", "TBLVERSIPBASLIK", "VERSIPFORM", "Faturalaştı"},
        {8, "Eski Servis Fişleri", "Ürün Servis Formu", "TBLSERVISBASLIK", "SERVISFORM", ""},
        {10, "Eski Depo Hareket Fişleri", "Depo Hareket Fişi", "TBLDEPOHAREKETBASLIK", "DEPOHAREKETFORM", "Entegre"},
        {31, "Eski Peşin Satış Faturaları", "Peşin Satış Faturası", "TBLSATFATBASLIK", "SATFATFORM", ""},
        {153, "Eski Depo Kabul Fişleri", "Depo Kabul Fişi", "TBLDEPOKABULBASLIK", "DEPOKABULFORM", "Entegre"},
        {156, "Eski Teklifler", "Teklif", "TBLTEKLIFBASLIK", "TEKLIFFORM", ""},
        {157, "Eski Satış İrsaliyeleri", "Satış İrsaliyesi", "TBLSATIRSBASLIK", "SATIRSFORM", "Faturalaştı"},
        {158, "Eski Alış İrsaliyeleri", "Alış İrsaliyeleri", "TBLALIRSBASLIK", "ALIRSFORM", "Faturalaştı"},
        {159, "Faturalaştırılmamış Satış İrsaliyeleri", "Faturalaştırılmamış Satış İrsaliyeleri", "TBLSATIRSBASLIK",
         "SATIRSFORM", "Faturalaştı"},
        {160, "Faturalaştırılmamış Alış İrsaliyeleri", "Faturalaştırılmamış Alış İrsaliyeleri", "TBLALIRSBASLIK",
         "ALIRSFORM", "Faturalaştı"},
        {241, "Eski Stok Hareket Fişleri", "Stok Hareket Fişi", "TBLSTOKHAREKETBASLIK", "STOKHAREKETFORM", "Entegre"},
        {242, "Eski Satış İade İrsaliyeleri", "Satış iade İrsaliyesi", "TBLSATIRSIADEBASLIK", "SATIRSIADEFORM", "Faturalaştı"},
        {243, "Eski Alış İade İrsaliyeleri", "Alış İade İrsaliyeleri", "TBLALIRSIADEBASLIK", "ALIRSIADEFORM", "Faturalaştı"},
    };
    // Raised before each use, so the first document is 101 with number B0101. Numbers go on across
    // operations because some of them write to the same table.
    int kartNo = 100;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.islem);
        ++kartNo;
        // Operation 31 lists cash sales only, which are stored under account -1; the others get
        // account 1. The amounts give a round rate: 18 of VAT in a total of 118.
        Belge(QLatin1String(r.table), kartNo, r.islem == 31 ? -1 : 1, 118, {{"KDV", 18.0}});
        auto list = Open(r.islem);
        EXPECT_EQ(list->windowTitle(), QString::fromUtf8(r.caption));
        EXPECT_EQ(list->cmdNew->text(), QStringLiteral("Yeni ") + QString::fromUtf8(r.belge));
        EXPECT_EQ(list->GetLayoutName(), QLatin1String(r.layout));
        EXPECT_EQ(list->TableName(), QLatin1String(r.table));
        ASSERT_TRUE(list->mainQ->Active());
        EXPECT_TRUE(Locate(*list, QStringLiteral("B%1").arg(kartNo, 4, 10, QLatin1Char('0'))));

        // Only the four invoice lists have closings to sum, so only they show the paid and
        // remaining columns.
        const bool paid = r.islem >= 2 && r.islem <= 5;
        // The warehouse and stock slips carry neither VAT nor a total in the list.
        const bool depolar = r.islem == 10 || r.islem == 153 || r.islem == 241;
        EXPECT_EQ(list->Column("OdenenCol").visible, paid);
        EXPECT_EQ(list->Column("KalanCol").visible, paid);
        EXPECT_EQ(list->Column("kdvCol").visible, !depolar);
        // Cash sales have no account of their own to name, nor a due date.
        EXPECT_EQ(list->Column("kodCol").visible, r.islem != 31);
        EXPECT_EQ(list->Column("UnvanCol").visible, r.islem != 31);
        EXPECT_EQ(list->Column("VadeCol").visible, r.islem != 31);
        EXPECT_EQ(list->Column("TutarCol").visible, !depolar);
        EXPECT_EQ(list->Column("perCol").visible, true);
        for (const char* hidden : {"teslimCol", "kgCol", "m2Col", "sevkedilenCol", "kalanm2Col", "durumCol", "gonderiSekliCol"})
            EXPECT_FALSE(list->Column(hidden).visible) << hidden;
        const GridColumn& entegre = list->Column("entegreCol");
        EXPECT_EQ(entegre.visible, *r.entegre != 0);
        if (*r.entegre)
            EXPECT_EQ(entegre.caption, QString::fromUtf8(r.entegre));
        // These lists reuse the account columns for warehouses: code and name become the warehouse
        // goods leave, title and due date the one they enter. A maintainer who renames or moves
        // one of these columns changes both uses.
        if (depolar) {
            EXPECT_EQ(list->Column("kodCol").caption, QStringLiteral("Çıkış Depo Kodu"));
            EXPECT_EQ(list->Column("adCol").fieldName, QStringLiteral("CDEPOAD"));
            EXPECT_EQ(list->Column("UnvanCol").caption, QStringLiteral("Giriş Depo Kodu"));
            EXPECT_EQ(list->Column("VadeCol").fieldName, QStringLiteral("GDEPOAD"));
            EXPECT_TRUE(list->miniGrid->View().groupSummaries.isEmpty());
        } else {
            // Asserted, not expected, since the next lines index both entries.
            ASSERT_EQ(list->miniGrid->View().groupSummaries.size(), 2);
            EXPECT_EQ(list->miniGrid->View().groupSummaries[0].format, QStringLiteral("#,#0 Fatura"));
            EXPECT_EQ(list->miniGrid->View().groupSummaries[1].format, QStringLiteral("Tutarı: #,#0.#0"));
            // The rate is taken on the net amount: 100 * 18 / (118 - 18) = 18. Locate above has
            // left the cursor on this document.
            EXPECT_DOUBLE_EQ(Number(*list, "KDVORANI"), 18.0);
        }
        // Only the four waybill lists offer to make an invoice from a row.
        EXPECT_EQ(list->cmdFaturaKes->isVisible(), r.islem >= 157 && r.islem <= 160);
        // The two lists of waybills not yet invoiced are for picking rows, so creating and editing
        // are switched off there.
        const bool open = r.islem == 159 || r.islem == 160;
        EXPECT_EQ(list->cmdNew->isEnabled(), !open);
        EXPECT_EQ(list->cmdBelgeEdit->isVisible(), !open);
        EXPECT_FALSE(list->cmdDelete->isVisible());
    }
}

// Paid and remaining are counted in the account's currency. Two traps are built in: closings that
// share a number with the invoice but do not pay it, and an invoice whose own total is in another
// currency.
TEST_F(FaturaListTest, RowsShowPaidAndRemainingInTheAccountsCurrency)
{
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    // Only these two count for invoice 1: 40 + 60 = 100 paid, 150 - 100 = 50 remaining.
    Kapat(0, 1, 40);
    Kapat(0, 1, 60);
    Kapat(1, 1, 25);  // a purchase invoice's closing of the same number
    Kapat(0, 99, 30, 1);  // the invoice paid another one
    // The total is 3100 but the account owes 100, so after a closing of 40 the rest is 60 and not
    // 3060.
    Belge("TBLSATFATBASLIK", 2, 2, 3100, {{"CARIDOVIZTUTARI", 100.0}});
    Kapat(0, 2, 40);
    // Negative account numbers are not cards: -1 reads as cash and -2 as a carried-over balance,
    // while -3 has no name and has to give empty texts without losing the row.
    Belge("TBLSATFATBASLIK", 3, -2, 10, {{"KDV", 10.0}});
    Belge("TBLSATFATBASLIK", 4, -3, 20);
    Belge("TBLSATFATBASLIK", 5, -1, 50);
    Belge("TBLSATFATBASLIK", 6, 1, 70, {{"DELETED", 1}});
    Belge("TBLSATFATIADEBASLIK", 7, 1, 80);

    auto list = Open(2);
    // Documents 1 to 4 remain: 5 is a cash sale, 6 is deleted and 7 lies in another table.
    EXPECT_EQ(list->mainQ->RecordCount(), 4);
    const struct {
        const char* belgeNo;
        double odenen, kalan;
        const char *kod, *ad;
    } rows[] = {
        {"B0001", 100, 50, "C001", "Deniz Gıda"},
        {"B0002", 40, 60, "C002", "Atlas Export"},
        {"B0003", 0, 10, "DEVİR", "DEVİR"},
        {"B0004", 0, 20, "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.belgeNo);
        ASSERT_TRUE(Locate(*list, QLatin1String(r.belgeNo)));
        EXPECT_DOUBLE_EQ(Number(*list, "ODENEN"), r.odenen);
        EXPECT_DOUBLE_EQ(Number(*list, "KALAN"), r.kalan);
        EXPECT_EQ(Text(*list, "FIRMAKODU"), QString::fromUtf8(r.kod));
        EXPECT_EQ(Text(*list, "FIRMAADI"), QString::fromUtf8(r.ad));
        // Stored with 14:25, shown as midnight, so that sorting by date and then by number is not
        // upset by the hour.
        EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("TARIH")).AsDateTime(), QDateTime(Day1(), QTime(0, 0)));
        EXPECT_EQ(Text(*list, "PERSONEL"), QStringLiteral("Ali Veli"));
    }
    // A document whose whole total is VAT has no rate.
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0003")));
    // With 10 of VAT in a total of 10 the net amount is 0, and the rate formula would divide by
    // it; the statement gives 0 instead.
    EXPECT_DOUBLE_EQ(Number(*list, "KDVORANI"), 0);
    // The total column adds the documents' own amounts, 150 + 3100 + 10 + 20, whereas the paid
    // column adds 100 + 40 in the accounts' currencies.
    EXPECT_EQ(list->miniGrid->FooterText(QStringLiteral("TUTARI")), QStringLiteral("3.280,00"));
    EXPECT_EQ(list->miniGrid->FooterText(QStringLiteral("ODENEN")), QStringLiteral("140,00"));
    EXPECT_EQ(list->miniGrid->FooterText(QStringLiteral("BELGENO")), QStringLiteral("4 Adet"));
    list->mainQ->First();
    SaveScreenshot(*list, QStringLiteral("faturalist_satis"));

    // The cash sale left out of list 2 is the only row here, although both lists read the same
    // table.
    auto cash = Open(31);
    ASSERT_EQ(cash->mainQ->RecordCount(), 1);
    EXPECT_EQ(Text(*cash, "FIRMAADI"), QStringLiteral("PEŞİN"));

    auto iade = Open(4);
    ASSERT_EQ(iade->mainQ->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Number(*iade, "ODENEN"), 0);
    // Without closings the whole total remains open.
    EXPECT_DOUBLE_EQ(Number(*iade, "KALAN"), Number(*iade, "TUTARI"));
}

// The SQL Server statement is checked as text only, since the other tests run on SQLite. Each
// fragment is looked up separately, so their order is not tested.
TEST_F(FaturaListTest, TheServerStatementReadsAsTheSqliteOne)
{
    const auto mssql = CreateTableBuilder(ssMSSQL);
    const auto sqlite = CreateTableBuilder(ssSQLite);
    // Empty parts mean no user-defined fields, and the five OZELKOD columns take their place at
    // the head of the list.
    const QString satis = FaturaListSQL(*mssql, *FindFaturaListKind(2), {});
    for (const char* line : {"SET DATEFORMAT DMY\nSelect\nOZELKOD1, OZELKOD2, OZELKOD3, OZELKOD4, OZELKOD5,\nKDV, KDVORANI,",
                             "   B.CARIID, B.ACIKLAMA, P.AD +' '+ P.SOYAD AS PERSONEL, B.KARTNO,",
                             "BELGENO, CAST(CONVERT(VARCHAR, TARIH, 104) AS DATETIME) AS TARIH, ",
                             "   Case B.CARIID WHEN -1 THEN 'PEŞİN' WHEN -2 THEN 'DEVİR' ELSE C.FIRMAKODU END AS FIRMAKODU,",
                             "   Coalesce((Select SUM(TUTAR) From TBLFATURAKAPAT WHERE ISLEM = 0 AND BELGENO = B.KARTNO), 0) AS ODENEN",
                             ", ISNULL(B.ENTEGRE, 0) AS ENTEGRE",
                             "ELSE Round((100.00 * B.KDV) / (B.TUTARI - B.KDV), 2) END AS KDVORANI",
                             "from TBLSATFATBASLIK B WITH(INDEX=TBLSATFATBASLIK_CARIID)",
                             "LEFT OUTER JOIN TBLCARI C WITH(INDEX=TBLCARI_KARTNO) ON B.CARIID = C.KARTNO",
                             "WHERE B.DELETED = 0\nAND CARIID <> -1\n) AS A\nOrder By TARIH, BELGENO",
                             "CARIDOVIZTUTARI - ODENEN AS KALAN"})
        EXPECT_TRUE(satis.contains(QString::fromUtf8(line))) << line;
    // A purchase list sums the closings of side 1, where the sales list above uses side 0.
    EXPECT_TRUE(FaturaListSQL(*mssql, *FindFaturaListKind(3), {}).contains("WHERE ISLEM = 1 AND"));
    // A waybill whose mark is null counts as not invoiced, just like one marked 0.
    EXPECT_TRUE(FaturaListSQL(*mssql, *FindFaturaListKind(159), {}).contains("AND ISNULL(FATURALASTI, 0) = 0"));
    EXPECT_TRUE(FaturaListSQL(*mssql, *FindFaturaListKind(31), {}).contains("AND CARIID = -1"));
    EXPECT_TRUE(FaturaListSQL(*mssql, *FindFaturaListKind(10), {})
                    .contains("LEFT OUTER JOIN TBLDEPOLAR GD WITH(INDEX=TBLDEPOLAR_KARTNO) ON B.GIRDEPOID = GD.KARTNO"));
    // BOY is named as a field although the inner query does not select it; this passes because the
    // statement is built here but not run.
    TFaturaListParts parts;
    parts.userFieldsSQL = QStringLiteral("Select KARTNO, RENK From X");
    parts.userFields = {QStringLiteral("RENK"), QStringLiteral("BOY")};
    const QString withFields = FaturaListSQL(*mssql, *FindFaturaListKind(2), parts);
    // The outer select names the fields bare, while the inner one takes them through the alias
    // UTA, and the left join keeps documents that have no values.
    EXPECT_TRUE(withFields.startsWith("SET DATEFORMAT DMY\nSelect\nRENK, BOY,\n"));
    EXPECT_TRUE(withFields.contains("From (SELECT \nUTA.RENK, UTA.BOY,\n"));
    EXPECT_TRUE(withFields.contains("LEFT OUTER JOIN (Select KARTNO, RENK From X) UTA ON UTA.KARTNO = B.KARTNO"));

    // SQLite knows neither the index hints nor CONVERT, and text is joined with || instead of +,
    // so none of the server's forms may slip into this statement.
    const QString lite = FaturaListSQL(*sqlite, *FindFaturaListKind(2), {});
    EXPECT_FALSE(lite.contains("WITH("));
    EXPECT_FALSE(lite.contains("CONVERT"));
    EXPECT_FALSE(lite.contains("ISNULL"));
    EXPECT_TRUE(lite.contains("P.AD ||' '|| P.SOYAD"));
}

// Marks of 1, 0 and null stand for the three states a waybill can be stored in. The open list
// takes the last two, and the full list 157 takes all three.
TEST_F(FaturaListTest, AnUnconvertedWaybillListTakesAnUnmarkedWaybillAsOpen)
{
    Belge("TBLSATIRSBASLIK", 1, 1, 10, {{"FATURALASTI", 1}});
    Belge("TBLSATIRSBASLIK", 2, 1, 20, {{"FATURALASTI", 0}});
    Belge("TBLSATIRSBASLIK", 3, 1, 30, {{"FATURALASTI", QVariant()}});
    auto open = Open(159);
    EXPECT_EQ(open->mainQ->RecordCount(), 2);
    EXPECT_FALSE(Locate(*open, QStringLiteral("B0001")));
    EXPECT_TRUE(Locate(*open, QStringLiteral("B0003")));
    // Hidden altogether, since this list neither creates, edits, deletes nor closes documents.
    for (QAction* action : {open->cmdNew, open->cmdBelgeEdit, open->cmdBelgeSil, open->cmdkDetay, open->cmdkIptal})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_EQ(Open(157)->mainQ->RecordCount(), 3);
}

// Covers when the closing commands appear and which rows a cancellation removes: those where the
// document is the invoice being paid, not those where its number stands on the paying side.
TEST_F(FaturaListTest, ClosingCommandsFollowTheRowAndCancelOnlyTheInvoiceSide)
{
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    Belge("TBLSATFATBASLIK", 2, 1, 80, {{"TARIH", Day2().toString("yyyy-MM-dd 10:00:00")}});
    Kapat(0, 1, 40);
    Kapat(0, 1, 60);
    Kapat(0, 2, 5, 1);  // invoice 1 paid part of invoice 2
    Kapat(0, 2, 5);
    // Invoice 3 has no closings, so the commands have to disappear on its row.
    Belge("TBLSATFATBASLIK", 3, 1, 10, {{"TARIH", Day2().toString("yyyy-MM-dd 11:00:00")}});
    QList<std::pair<int, int>> details;
    // Records the call instead of opening the detail window. The first value is the side, so sales
    // list 2 has to pass 0.
    OperationHooks().ShowKapatmaDetay = [&](int kapatNo, int kartNo) { details.append({kapatNo, kartNo}); };

    auto list = Open(2);
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0003")));
    EXPECT_FALSE(list->cmdkDetay->isVisible());
    EXPECT_FALSE(list->cmdkIptal->isVisible());
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0001")));
    EXPECT_TRUE(list->cmdkDetay->isVisible());
    EXPECT_TRUE(list->cmdkIptal->isVisible());
    list->cmdkDetay->trigger();
    ASSERT_EQ(details.size(), 1);
    EXPECT_EQ(details[0], std::make_pair(0, 1));

    // The command asks before it deletes, so the answer has to be queued before the trigger.
    presenter.QueueAnswer(0);
    list->cmdkIptal->trigger();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLFATURAKAPAT WHERE BELGENO = 1"), 0);
    // One of these two closings names number 1 as its payment and still has to survive the
    // cancellation of invoice 1.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLFATURAKAPAT WHERE BELGENO = 2"), 2);
    // The list has been read again after the deletion, so the row is located anew before its paid
    // sum is checked.
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0001")));
    EXPECT_DOUBLE_EQ(Number(*list, "ODENEN"), 0);

    // A purchase list's closings are under number 1; another list has none to look at.
    auto iade = Open(4);
    Belge("TBLSATFATIADEBASLIK", 9, 1, 10);
    iade->ReFreshTables();
    // Called directly, because the point is that the handler itself does nothing in a list without
    // closings, whatever the command's visibility. The count stays at the one call made earlier.
    iade->kDetayClick();
    EXPECT_EQ(details.size(), 1);
}

// The user may view, create and edit but not delete; cancelling closings counts as deleting.
TEST_F(FaturaListTest, CancellingClosingsTakesTheDeleteRight)
{
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    Kapat(0, 1, 40);
    SetRight(12, RightView | RightNew | RightEdit);
    auto list = Open(2);
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0001")));
    // Goes straight to the handler, so the refusal has to come from its own check and not from a
    // hidden command.
    list->kIptalClick();
    // Stops here if no message came up, since the next line reads the last one.
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLFATURAKAPAT"), 1);
    EXPECT_FALSE(list->cmdBelgeSil->isVisible());
}

// The document commands are set when the window is shown. A row that arrives with a later refresh
// does not bring them back, but creating a document stays possible from the start.
TEST_F(FaturaListTest, AListEmptyWhenShownKeepsItsDocumentCommandsHidden)
{
    auto list = Open(2);
    EXPECT_FALSE(list->cmdBelgeEdit->isVisible());
    EXPECT_FALSE(list->cmdBelgeSil->isVisible());
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    list->ReFreshTables();
    EXPECT_EQ(list->mainQ->RecordCount(), 1);
    EXPECT_FALSE(list->cmdBelgeEdit->isVisible());
    EXPECT_FALSE(list->cmdBelgeSil->isVisible());
    EXPECT_TRUE(list->cmdNew->isEnabled());
}

// Two rights are crossed: the back-dated right decides whether a document opens at all, the edit
// right whether its lines can be changed once it is open.
TEST_F(FaturaListTest, OpeningADocumentFollowsTheBackDatedAndEditRights)
{
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    Belge("TBLSATFATBASLIK", 2, 2, 80, {{"TARIH", Day2().toString("yyyy-MM-dd 10:00:00")}});
    // With the clock on Day2, document 1 of Day1 is now refused and document 2 of Day2 is not.
    App().activeUser->SetGeriyeDonukIslem(false);
    const struct {
        int right;
        bool editable;
    } cases[] = {{RightView, false}, {RightView | RightEdit, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        SetRight(12, c.right);
        int opened = 0;
        bool editable = false;
        // Registered again in each pass, because the handler refers to the counters of that pass.
        presenter.OnDialog(QStringLiteral("TsatisFaturasiFrm"), [&](QDialog& dialog) {
            // A cast to a reference throws on a window of another class, so a wrong form cannot go
            // unnoticed.
            auto& form = dynamic_cast<TFaturaForm&>(dialog);
            ++opened;
            EXPECT_EQ(form.FBelgeID, 2);
            EXPECT_EQ(form.FCariKart.KartNo, 2);
            EXPECT_EQ(form.FModulID, 12);
            form.show();
            editable = form.belgeGrid->Editable();
            return QDialog::Rejected;
        });
        auto list = Open(2);
        ASSERT_TRUE(Locate(*list, QStringLiteral("B0002")));
        list->cmdBelgeEdit->trigger();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(editable, c.editable);
        ASSERT_TRUE(Locate(*list, QStringLiteral("B0001")));
        // The number of messages so far is kept, so that exactly one more can be expected from the
        // refusal alone.
        const int shown = presenter.Shown().size();
        list->cmdBelgeEdit->trigger();
        // Still 1: the back-dated document was stopped before its form was opened, even with the
        // edit right.
        EXPECT_EQ(opened, 1);
        ASSERT_EQ(presenter.Shown().size(), shown + 1);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    }
}

// An invoice may be made only from a waybill that is not marked as invoiced, and only with the
// right on the invoice module.
TEST_F(FaturaListTest, FaturaKesOpensTheInvoiceOnlyForAnOpenWaybill)
{
    Belge("TBLSATIRSBASLIK", 1, 1, 10, {{"FATURALASTI", 1}});
    Belge("TBLSATIRSBASLIK", 2, 1, 20, {{"FATURALASTI", 0}});
    QStringList irsaliyeler;
    // Besides noting the waybill number, the handler stores a third waybill. It can show up in the
    // list only if the list is read again once the form is accepted.
    presenter.OnDialog(QStringLiteral("TsatisFaturasiFrm"), [&](QDialog& dialog) {
        irsaliyeler << dynamic_cast<TFaturaForm&>(dialog).FIrsaliyeNo;
        Belge("TBLSATIRSBASLIK", 3, 1, 30, {{"FATURALASTI", 0}});
        return QDialog::Accepted;
    });
    auto list = Open(157);
    ASSERT_TRUE(list->cmdFaturaKes->isEnabled());
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0001")));
    list->cmdFaturaKes->trigger();
    // Waybill 1 is already invoiced, so the command must not open the form.
    EXPECT_TRUE(irsaliyeler.isEmpty());
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0002")));
    list->cmdFaturaKes->trigger();
    EXPECT_EQ(irsaliyeler, QStringList{QStringLiteral("2")});
    // Waybills 1, 2 and the one added by the handler: the accepted form led to a refresh.
    EXPECT_EQ(list->mainQ->RecordCount(), 3);

    // Module 12 belongs to sales invoices, not to the waybills listed, because the command creates
    // an invoice.
    SetRight(12, RightView);
    // The handler did not mark waybill 2 as invoiced, so it is still open and the refusal below
    // can only come from the missing right.
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0002")));
    list->ufFaturaKesBtnClick();
    EXPECT_EQ(irsaliyeler.size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
}

// Return waybills have an editing form of their own, but the command for making an invoice is kept
// to operations 157 to 160.
TEST_F(FaturaListTest, ReturnWaybillListsCreateTheirDocumentsAndHideFaturaKes)
{
    for (int islem : {242, 243}) {
        SCOPED_TRACE(islem);
        auto list = Open(islem);
        EXPECT_FALSE(list->EditDialogClass().isEmpty());
        EXPECT_TRUE(list->cmdNew->isEnabled());
        EXPECT_FALSE(list->cmdFaturaKes->isVisible());
        // The created form is handed over as a plain pointer, so the test takes ownership and
        // deletes it before the list.
        std::unique_ptr<QWidget> editor(list->CreateDocumentForm());
        EXPECT_NE(dynamic_cast<TFaturaForm*>(editor.get()), nullptr);
    }
}

// The operation number has to reach the window together with its own rights module, here 73 for
// operation 160.
TEST_F(FaturaListTest, TheOperationsOpenTheListUnderTheOperationsModule)
{
    int opened = 0;
    presenter.OnDialog(QStringLiteral("TfaturaListFrm"), [&](QDialog& dialog) {
        auto& list = dynamic_cast<TfaturaListFrm&>(dialog);
        ++opened;
        EXPECT_EQ(list.FFaturaTip, 160);
        EXPECT_EQ(list.ModulID(), 73);
        return QDialog::Accepted;
    });
    TZdIslemler islemler;
    EXPECT_TRUE(islemler.ShowFaturaList(160));
    EXPECT_EQ(opened, 1);
    SetRight(73, 0);
    // Without any right on module 73 the call returns false before a window is made, so the count
    // stays at 1.
    EXPECT_FALSE(islemler.ShowFaturaList(160));
    EXPECT_EQ(opened, 1);
}

// DEPOID is the warehouse goods leave and fills the fields starting with C; GIRDEPOID is the one
// they enter and fills those starting with G. Swapping the two joins would exchange the names.
TEST_F(FaturaListTest, AWarehouseTransferListShowsBothWarehouses)
{
    Belge("TBLDEPOHAREKETBASLIK", 1, 1, 0, {{"DEPOID", 1}, {"GIRDEPOID", 2}});
    auto list = Open(10);
    ASSERT_EQ(list->mainQ->RecordCount(), 1);
    EXPECT_EQ(Text(*list, "CDEPOKOD"), QStringLiteral("MERKEZ"));
    EXPECT_EQ(Text(*list, "GDEPOAD"), QStringLiteral("Araç Deposu"));
    SaveScreenshot(*list, QStringLiteral("faturalist_depohareket"));
}

// Both hooks get the operation and the card number, but in opposite order: printing takes the
// operation first, deleting the card first. Using 2 and 1 makes a mix-up visible.
TEST_F(FaturaListTest, PrintAndCancelGoThroughTheOperations)
{
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    QList<std::pair<int, int>> printed;
    MainHooks().printBelge = [&](int islem, int kartNo) { printed.append({islem, kartNo}); };
    QList<std::pair<int, int>> deleted;
    OperationHooks().DeleteBelge = [&](int id, int islem) {
        deleted.append({id, islem});
        return true;
    };
    auto list = Open(2);
    // The only document is the current row as soon as the list opens, so no Locate is needed.
    list->cmdPrint->trigger();
    EXPECT_EQ(printed, (QList<std::pair<int, int>>{{2, 1}}));
    list->cmdBelgeSil->trigger();
    EXPECT_EQ(deleted, (QList<std::pair<int, int>>{{1, 2}}));
}

// User-defined fields are set per module and valued per document, and a separate user table is
// recognised by its name, the header table's name followed by USERTABLE.
TEST_F(FaturaListTest, UserFieldsAndTheUserTableJoinTheList)
{
    EnableRecordPages();
    // The definition and the value meet through module and SIRANO; KARTNO then ties the value to
    // document 1 only.
    Insert("TBLKULLANICITANIMLIALANLAR", {{"MODULID", 12}, {"SIRANO", 1}, {"ALANADI", "RENK"}, {"BASLIK", "Renk"}});
    Insert("TBLKULLANICITANIMLIDEGERLER", {{"MODULID", 12}, {"SIRANO", 1}, {"KARTNO", 1}, {"DEGER", "Mavi"}});
    Conn().Execute("Create Table TBLSATFATBASLIKUSERTABLE(ID INTEGER PRIMARY KEY AUTOINCREMENT, KARTNO INTEGER)");
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    Belge("TBLSATFATBASLIK", 2, 1, 50);
    // The fixture does not save this group of hooks, so the test keeps its own copy and puts it
    // back at the end.
    const FormRootHooks saved = FormHooks();
    FormHooks().showUserTableList = [](int, const QString&) {};
    auto list = Open(2);
    // The field appears under the prefix UTA_, which keeps it apart from a document column of the
    // same name. The index is checked before it is used, as a missing column gives a negative one.
    const int column = list->miniGrid->ColumnIndex(QStringLiteral("UTA_RENK"));
    ASSERT_GE(column, 0);
    EXPECT_EQ(list->miniGrid->View().columns[column].caption, QStringLiteral("Renk"));
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0001")));
    EXPECT_EQ(Text(*list, "UTA_RENK"), QStringLiteral("Mavi"));
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0002")));
    // Document 2 has no value, and the field is null while the row itself stays in the list.
    EXPECT_TRUE(list->mainQ->FieldByName(QStringLiteral("UTA_RENK")).IsNull());
    EXPECT_TRUE(list->cmdEkTablo->isVisible());
    // The named columns keep their places after the user's.
    EXPECT_EQ(list->Column("kdvOraniCol").fieldName, QStringLiteral("KDVORANI"));
    // The purchase header table has no user table beside it, so the same command is hidden there.
    EXPECT_FALSE(Open(3)->cmdEkTablo->isVisible());
    FormHooks() = saved;
}

// The row's "Yazdır" and "Kapatma Detayı" open the print dialog and the closing detail of
// that invoice, as the document windows register them.
TEST_F(FaturaListTest, PrintAndClosingDetailOpenTheirWindowsOnTheRow)
{
    // The detail window looks up closings in the voucher and bank transfer tables, which this
    // fixture does not create for the other tests.
    TDbSchemaConnection conn(Conn());
    TSQLiteTables schema;
    TSQLiteTable builder;
    for (const char* table : {"TBLCARIGIRIS", "TBLCARICIKIS", "TBLBANKAGELENHAVALE", "TBLBANKAGELENHAVALEDETAY"})
        schema.CreateTable(conn, builder, QLatin1String(table));
    Belge("TBLSATFATBASLIK", 1, 1, 150);
    Insert("TBLCARIGIRIS", {{"KARTNO", 20}, {"BELGENO", "T0020"}, {"CARIID", 1}, {"TARIH", "2024-03-04 00:00:00"},
                            {"TUTARI", 40.0}, {"CARIDOVIZTUTARI", 40.0}, {"DELETED", 0}});
    Insert("TBLFATURAKAPAT", {{"ISLEM", 0}, {"BELGENO", 1}, {"KAPATBELGETIPI", 4}, {"KAPATBELGENO", 20}, {"TUTAR", 40.0}});
    const QString section = QString::fromUtf8("RAPORSatısFaturasi_YAZDIR");
    // The print dialog takes its choices from numbered entries in this section: COUNT says how
    // many there are, and entry 0 has a caption and a file name. With one entry, its list has to
    // hold one line.
    main->Options().ReaderWriter()->WriteString(section, QStringLiteral("COUNT"), QStringLiteral("1"));
    main->Options().ReaderWriter()->WriteString(section, QStringLiteral("CAPTION0"), QStringLiteral("Fatura"));
    main->Options().ReaderWriter()->WriteString(section, QStringLiteral("FILENAME0"), QStringLiteral("A4.FR3"));
    // Both handlers write here, so one comparison at the end checks that each window opened once,
    // in order and with the right content.
    QStringList seen;
    presenter.OnDialog(QStringLiteral("TbelgeYazdirFrm"), [&](QDialog& dialog) {
        auto& print = dynamic_cast<TbelgeYazdirFrm&>(dialog);
        print.show();
        // Operation, card number and number of print designs, expected as "2 1 1".
        seen << QStringLiteral("%1 %2 %3").arg(print.FIslemTipi).arg(print.FIslemKartNo).arg(print.fnLB->count());
        return int(QDialog::Accepted);
    });
    presenter.OnDialog(QStringLiteral("TfaturakapatDetayFrm"), [&](QDialog& dialog) {
        auto& detay = dynamic_cast<TfaturakapatDetayFrm&>(dialog);
        detay.show();
        seen << detay.belgeLBL->text() + u' ' + detay.kalanLBL->text() + u' ' +
                    detay.detayQ->FieldByName(QStringLiteral("BELGETIPI")).AsString() + u' ' +
                    detay.detayQ->FieldByName(QStringLiteral("BELGENO")).AsString();
        return int(QDialog::Accepted);
    });
    auto list = Open(2);
    ASSERT_TRUE(Locate(*list, QStringLiteral("B0001")));
    list->cmdPrint->trigger();
    // Invoice 1 has a closing, so the command has to be visible on its row before it is triggered.
    ASSERT_TRUE(list->cmdkDetay->isVisible());
    list->cmdkDetay->trigger();
    // 150 less the 40 from the voucher leaves the 110,00 shown, and the row beneath names that
    // voucher.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("2 1 1"), QStringLiteral("B0001 110,00 Cari Giriş T0020")}));
}
