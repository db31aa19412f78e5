/*
 * Exercises the document windows built on TFaturaForm against the tables the fixture sets up, from
 * opening a window by class name to reading back the rows its save stored. Most tests create a
 * window, give it an account, show it, enter one or more lines and save, then compare the header,
 * line, link, stock and unit tables with expected values. Dialogs the program opens on the way are
 * answered by handlers or queued answers on the presenter, which have to be registered before the
 * call that opens them. Master data, counters and options belong to the fixture and are shared by
 * the saves within a test, so some checks compare differences and some cases reset state first. A
 * derived fixture repeats the pattern for purchase invoices, whose save also changes cost and
 * purchase price.
 */
#include "documents/belgebaglanti.h"
#include "documents/faturaforms.h"
#include "documents/registerdocuments.h"
#include "documents/tests/testsatis.h"
#include "documents/tests/documenttables.h"
#include "masterdata/stock/satisfiyatguncelle.h"
#include "framework/core/appoptions.h"
#include "framework/core/readerwriter.h"
#include "framework/core/userrights.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/selectform.h"
#include "framework/operations/zdislemler.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/screenshot.h"
#include "testsupport/tradefixture.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

// Shared steps of the window tests. Create hands out a window, SaveNew takes one through a whole
// save, and Stok reads the result from stock card 1, the card whose movements the tests follow.
class FaturaFormsTest : public DocumentTablesTest {
protected:
    // Looks the window up by class name and hands ownership to the caller. A class that is not a
    // TFaturaForm records a failure and gives an empty pointer, so a caller that goes on to use
    // the window has to stop there or it dereferences null.
    std::unique_ptr<TFaturaForm> Create(const char* className)
    {
        auto* form = dynamic_cast<TFaturaForm*>(CreateFormOfClass(QLatin1String(className), main.get()));
        EXPECT_NE(form, nullptr) << className;
        return std::unique_ptr<TFaturaForm>(form);
    }

    static void EnterLine(TFaturaForm& form, double miktar, double fiyat) { EnterStokLine(form, miktar, fiyat); }

    // A new document of the class with one line, saved; its KARTNO, or -1 when the save failed.
    int SaveNew(const char* className, int cari, const std::function<void(TFaturaForm&)>& prepare = nullptr)
    {
        auto form = Create(className);
        // Only the card number is filled in. Tests of stock movements pass 0, which stands for a
        // document without an account.
        TSelectCari account;
        account.KartNo = cari;
        form->SetIslemCari(account);
        // Runs before the show, so that values such as FIrsaliyeNo and FSiparisNo are in place
        // when the window prepares its new document.
        if (prepare)
            prepare(*form);
        form->show();
        EnterLine(*form, 2, 10);
        // FIslemNo is read only after a successful save. Callers check for a value above 0, so -1
        // fails them as well.
        return form->SaveDocument() ? form->FIslemNo : -1;
    }

    // The counter is a column name put straight into the statement, such as GIREN for stock
    // brought in or CIKAN for stock taken out. The value is the running total of card 1, not the
    // effect of one document.
    double Stok(const char* counter) { return Value(QStringLiteral("SELECT %1 FROM TBLSTOKLAR WHERE KARTNO = 1").arg(counter)).toDouble(); }

    // Every right on the module an operation needs.
    void AllowIslem(int islemNo) { SetRight(IslemRightModul(islemNo), RightView | RightNew | RightEdit | RightDelete); }
};

}  // namespace

// Pins the table that maps a class name to caption, operation number, module and the two table
// names. Other code finds documents by these numbers and names, so a changed row here means stored
// data or rights no longer match.
TEST_F(FaturaFormsTest, EachWindowOpensByItsClassWithItsTypeModuleAndTables)
{
    // One row for each window: the operation number comes before the module number, and the two
    // are easily swapped. For example the sales invoice is operation 2 in module 12.
    const struct {
        const char* className;
        const char* caption;
        int islem, modul;
        const char *header, *lines;
    } rows[] = {
        {"TsatisFaturasiFrm", "Satış Faturası", 2, 12, "TBLSATFATBASLIK", "TBLSATFATHAREKET"},
        {"TalisFaturasiFrm", "Alış Faturası", 3, 13, "TBLALFATBASLIK", "TBLALFATHAREKET"},
        {"TsatisIadeFrm", "Satış İade Faturası", 4, 14, "TBLSATFATIADEBASLIK", "TBLSATFATIADEHAREKET"},
        {"TalisIadeFrm", "Alış İade Faturası", 5, 15, "TBLALFATIADEBASLIK", "TBLALFATIADEHAREKET"},
        {"TalinanSiparisFrm", "Alınan Siparişler", 6, 43, "TBLALSIPBASLIK", "TBLALSIPHAREKET"},
        {"TverilenSiparisFrm", "Verilen Sipariş", 7, 44, "TBLVERSIPBASLIK", "TBLVERSIPHAREKET"},
        {"TurunservisFrm", "Müşteri Servis Formu", 8, 16, "TBLSERVISBASLIK", "TBLSERVISHAREKET"},
        {"TurunBakimFrm", "Ürün Bakım Formu", 9, 17, "TBLBAKIMBASLIK", "TBLBAKIMHAREKET"},
        {"TdepoHareketFrm", "Depo Hareket Fişi", 10, 18, "TBLDEPOHAREKETBASLIK", "TBLDEPOHAREKETHAREKET"},
        {"TdepoKabulFrm", "Depo Kabul Fişi", 153, 70, "TBLDEPOKABULBASLIK", "TBLDEPOKABULHAREKET"},
        {"TteklifForm", "Teklif Detayları", 156, 71, "TBLTEKLIFBASLIK", "TBLTEKLIFHAREKET"},
        {"TsatisIrsaliyesiFrm", "Satış İrsaliyesi", 157, 72, "TBLSATIRSBASLIK", "TBLSATIRSHAREKET"},
        {"TalisIrsaliyesiFrm", "Alış İrsaliyesi", 158, 73, "TBLALIRSBASLIK", "TBLALIRSHAREKET"},
        {"TstokHareketEditfrm", "Stok Hareket", 241, 110, "TBLSTOKHAREKETBASLIK", "TBLSTOKHAREKETHAREKET"},
        {"TSatisIadeIrsaliyesiFrm", "Satış İade İrsaliyesi", 242, 112, "TBLSATIRSIADEBASLIK", "TBLSATIRSIADEHAREKET"},
        {"TalisIadeIrsaliyesiFrm", "Alış İade İrsaliyesi", 243, 111, "TBLALIRSIADEBASLIK", "TBLALIRSIADEHAREKET"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.className);
        auto form = Create(r.className);
        // Stops the whole test, not just this row, because the checks below use the window.
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(r.caption));
        // The module is reachable through a method and a field, and the operation through the
        // window and its kind; each pair has to agree.
        EXPECT_EQ(form->GetModulNo(), r.modul);
        EXPECT_EQ(form->FModulID, r.modul);
        EXPECT_EQ(form->GetIslemTipi(), r.islem);
        EXPECT_EQ(form->Kind().islemNo, r.islem);
        EXPECT_EQ(form->FMainTableName, QLatin1String(r.header));
        EXPECT_EQ(form->FDetayTableName, QLatin1String(r.lines));
    }
}

// Checks the pieces of SQL that a window adds to the common header statements. The pieces are
// compared to the letter, blanks and doubled spaces included.
TEST_F(FaturaFormsTest, FragmentsOfTheWindows)
{
    // Each non-empty defaults, fields and select entry begins with a comma because it continues a
    // list that is already there; an empty string adds nothing. The fields and select texts must
    // name their columns in the same order: GIRISDEPOADI in the one is filled by G.KOD in the
    // other.
    const struct {
        const char* className;
        const char *defaults, *fields, *select, *join;
    } rows[] = {
        {"TsatisFaturasiFrm", ", MASRAF = 0", ", MASRAF", ", MASRAF", ""},
        {"TalisFaturasiFrm", "", "", "", ""},
        {"TsatisIrsaliyesiFrm", ", MASRAF = 0, FATURALASTI = 0", ", MASRAF, FATURALASTI", ", MASRAF, FATURALASTI", ""},
        {"TalisIadeIrsaliyesiFrm", ", MASRAF = 0, FATURALASTI = 0", ", MASRAF, FATURALASTI", ", MASRAF, FATURALASTI", ""},
        {"TdepoKabulFrm", "", ", GIRDEPOID, GIRISDEPOADI, ENTEGRE", ", B.GIRDEPOID, G.KOD, B.ENTEGRE",
         "LEFT OUTER JOIN TBLDEPOLAR G ON G.KARTNO = B.GIRDEPOID "},
        {"TstokHareketEditfrm", "", ", GIRDEPOID, GIRISDEPOADI, ENTEGRE, ISLEMTIPI", ", B.GIRDEPOID, G.KOD, B.ENTEGRE, ISLEMTIPI",
         "LEFT OUTER JOIN TBLDEPOLAR G ON G.KARTNO = B.GIRDEPOID "},
        {"TurunBakimFrm", "",
         ", SIKAYET, YAPILACAKIS, CINSI, TESLIMALAN, MUSTESLIMEDEN, FILTREDEGISIM,SONRAKIFILTREDEGISIM, SEDIMENT, KARBON, SEDBC, "
         "MEMBRAN, SONKARBON, FILTREDEGISIMSONRASITDS,  BIREYSAYISI, TDSDEGERI, FILTREDEGISIMONCESITDS",
         ", SIKAYET, YAPILACAKIS, CINSI, TESLIMALAN, MUSTESLIMEDEN, FILTREDEGISIM,SONRAKIFILTREDEGISIM, SEDIMENT, KARBON, SEDBC, "
         "MEMBRAN, SONKARBON, FILTREDEGISIMSONRASITDS,  BIREYSAYISI, TDSDEGERI, FILTREDEGISIMONCESITDS",
         " LEFT OUTER JOIN TBLSATFATHAREKET H ON B.URUNHAREKETNO = H.ID  LEFT OUTER JOIN TBLSTOKLAR S ON H.STOKID = S.KARTNO"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.className);
        auto form = Create(r.className);
        form->show();  // the builder of the work tables exists from the show on
        EXPECT_EQ(form->GetNewBaslikDefaults(), QString::fromLatin1(r.defaults));
        EXPECT_EQ(form->GetExtraBaslikFields(), QString::fromLatin1(r.fields));
        EXPECT_EQ(form->GetExtraBaslikSelect(), QString::fromLatin1(r.select));
        EXPECT_EQ(form->GetExtraBaslikJoin(), QString::fromLatin1(r.join));
        EXPECT_TRUE(form->GetExtraDetayJoin().isEmpty());
    }
    // Orders fall due today: the server's clock on SQL Server, the settable clock's day on SQLite.
    const unsigned siparis = FindFaturaFormKind(QStringLiteral("TalinanSiparisFrm"))->traits;
    // Both order windows carry the same traits, so what is checked below for one holds for the
    // other.
    EXPECT_EQ(FindFaturaFormKind(QStringLiteral("TverilenSiparisFrm"))->traits, siparis);
    // This builder is used only for its text of today's date; no SQL Server connection is opened
    // for it.
    const std::unique_ptr<TBaseTable> mssql(CreateTableBuilder(ssMSSQL));
    // Both sides are put in upper case so that the spelling of the date function does not matter.
    EXPECT_EQ(FaturaNewBaslikDefaults(siparis, mssql->TodayString()).toUpper(),
              QStringLiteral(", MASRAF = 0, FATURALASTI = 0, TERMINTARIHI = GetDate()").toUpper());
    EXPECT_EQ(FaturaExtraBaslikFields(siparis), QStringLiteral(", MASRAF, FATURALASTI, TERMINTARIHI"));
    // The SQLite side is checked through a real save instead of the text. The date() below cuts
    // off any time of day before the comparison with the fixture's day.
    const int kartNo = SaveNew("TalinanSiparisFrm", 1);
    ASSERT_GT(kartNo, 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT date(TERMINTARIHI) FROM TBLALSIPBASLIK WHERE KARTNO = %1").arg(kartNo)).toString(),
              Day1().toString(Qt::ISODate));
    EXPECT_EQ(Value(QStringLiteral("SELECT FATURALASTI FROM TBLALSIPBASLIK WHERE KARTNO = %1").arg(kartNo)).toInt(), 0);
    // This kind is looked up without opening its window. It has an operation number of its own,
    // 31, but shares the document type ftSatis.
    const TFaturaFormKind* pesin = FindFaturaFormKind(QStringLiteral("TpesinSatisFaturasi"));
    ASSERT_NE(pesin, nullptr);
    EXPECT_EQ(pesin->islemNo, 31);
    EXPECT_EQ(pesin->type, ftSatis);
}

// The main window's new-document command opens the window of the operation, which stores
// and posts its document through the line-item save.
TEST_F(FaturaFormsTest, NewDocumentsOpenThroughTheOperationsAndPost)
{
    // Answers the account picker by taking the first record. The record has to be made current
    // before OK is triggered, because the result is taken from the current row.
    presenter.OnDialog(QStringLiteral("zd::TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        picker.Grid().Site()->setCurrentIndex(picker.Grid().Model().IndexOfRecord(0));
        picker.cmdOK->trigger();
        return picker.result();
    });
    // The expected changes of GIREN and CIKAN for a line of 2. The transfer between warehouses
    // leaves both totals alone, and the last two operations store no account.
    const struct {
        int islem;
        const char* className;
        double giren, cikan;
        bool withAccount;
    } cases[] = {
        {2, "TsatisFaturasiFrm", 0, 2, true},
        {3, "TalisFaturasiFrm", 2, 0, true},
        {10, "TdepoHareketFrm", 0, 0, false},
        {241, "TstokHareketEditfrm", 2, 0, false},  // the kind of lowest ID brings stock in
    };
    Insert("TBLCARI", {{"KARTNO", 5}, {"FIRMAKODU", "C005"}, {"FIRMAADI", "Trakya Un"}, {"FIRMATIPI", 1}, {"DOVIZID", 0},
                       {"BAKIYE", 0.0}, {"TLBAKIYE", 0.0}, {"DELETED", 0}});
    // The kind with ID 2 is inserted first and takes stock out. A window that took the first
    // stored kind instead of the lowest ID would raise CIKAN, and the case for 241 would fail.
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 2}, {"ACIKLAMA", "Fire"}, {"GIRIS", 0}});
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 1}, {"ACIKLAMA", "Sayım Fazlası"}, {"GIRIS", 1}});
    TZdIslemler islemler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        AllowIslem(c.islem);
        int opened = 0;
        // Registered anew for each case, since it answers only for that window class. It must
        // stand before YeniIslem, which opens the window and returns after the handler has
        // finished with it.
        presenter.OnDialog(QLatin1String(c.className), [&](QDialog& dialog) {
            auto& form = dynamic_cast<TFaturaForm&>(dialog);
            ++opened;
            form.show();
            EnterLine(form, 2, 10);
            form.cmdSave->setEnabled(true);
            // Saves through the command of the window, not through SaveDocument, so that the
            // dialog ends with the result the operation is waiting for.
            form.cmdSaveExecute();
            return form.result();
        });
        // Taken before the operation because the cases share stock card 1: the purchase and the
        // stock movement each add 2 to GIREN, so only the difference shows what one document did.
        const double giren = Stok("GIREN"), cikan = Stok("CIKAN");
        const QString header = FaturaHeaderTable(FindFaturaFormKind(QLatin1String(c.className))->type);
        const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ") + header);
        EXPECT_TRUE(islemler.YeniIslem(c.islem));
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + header), before + 1);
        // The highest KARTNO comes first, so the value read is that of the document just stored.
        // The check needs only a number above 0 for an account, not a particular one.
        const int cari = Value(QStringLiteral("SELECT CARIID FROM ") + header + QStringLiteral(" ORDER BY KARTNO DESC")).toInt();
        EXPECT_EQ(cari > 0, c.withAccount) << cari;
        EXPECT_DOUBLE_EQ(Stok("GIREN") - giren, c.giren);
        EXPECT_DOUBLE_EQ(Stok("CIKAN") - cikan, c.cikan);
    }
}

// Covers the default kind of a new stock movement in both situations, first with no kinds defined
// and then with two, and shows that the kind decides which stock counter moves.
TEST_F(FaturaFormsTest, AStockMovementStartsWithTheKindOfLowestId)
{
    // Clears the kinds so that the first save really finds none; ISLEMTIPI is then stored as 0.
    Conn().Execute(QStringLiteral("DELETE FROM TBLSTOKHAREKETTANIMLAR"));
    int kartNo = SaveNew("TstokHareketEditfrm", 0);
    ASSERT_GT(kartNo, 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT ISLEMTIPI FROM TBLSTOKHAREKETBASLIK WHERE KARTNO = %1").arg(kartNo)).toInt(), 0);
    EXPECT_DOUBLE_EQ(Stok("CIKAN"), 2);  // no kind takes the stock out

    // ID 7 goes in before ID 4, so insertion order and ID order disagree. The window must choose
    // 4, whose GIRIS of 1 sends the quantity of 2 to GIREN.
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 7}, {"ACIKLAMA", "Fire"}, {"GIRIS", 0}});
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 4}, {"ACIKLAMA", "Sayım Fazlası"}, {"GIRIS", 1}});
    kartNo = SaveNew("TstokHareketEditfrm", 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT ISLEMTIPI FROM TBLSTOKHAREKETBASLIK WHERE KARTNO = %1").arg(kartNo)).toInt(), 4);
    EXPECT_DOUBLE_EQ(Stok("GIREN"), 2);
}

// Checks the text of the link statement without a database. The arguments are source module,
// target module, target document and the list of source documents.
TEST_F(FaturaFormsTest, LinkStatementNamesTargetBeforeSource)
{
    // DESTKARTNO stands before SOURCEKARTNO in the column list, so 5001 precedes 17 in each
    // SELECT. Swapping one of the two orders alone would store links that point backwards. The
    // rows are joined by UNION ALL, with a carriage return after each SELECT.
    const QString expected = QStringLiteral(
        "INSERT INTO TBLTABLELINK(SOURCEMODULNO, DESTMODULNO, DESTKARTNO, SOURCEKARTNO) SELECT 72,12,5001,17\r UNION ALL\r"
        "SELECT 72,12,5001,18\r");
    EXPECT_EQ(DocumentLinkSQL(72, 12, 5001, QStringLiteral("17,18")), expected);
    EXPECT_EQ(DocumentLinkSQL(72, 12, 5001, QStringLiteral(" 17 , 18 ")), expected);
    // A list without a number gives an empty statement, not an error, so a document that comes
    // from no other has nothing to run. Blanks and commas alone count as such a list.
    EXPECT_TRUE(DocumentLinkSQL(72, 12, 5001, QString()).isEmpty());
    EXPECT_TRUE(DocumentLinkSQL(72, 12, 5001, QStringLiteral(" , ")).isEmpty());
    // One item that is not a whole number rejects the entire list: 17 alone would be valid, yet
    // "17,18;DROP" throws. The items end up as bare text in the statement, which is why nothing
    // but digits may pass.
    for (const char* bad : {"17,18;DROP", "17,'18'", "1.5", "17)"})
        EXPECT_THROW(DocumentLinkSQL(72, 12, 5001, QLatin1String(bad)), EBelgeBaglantiError) << bad;
}

// Follows the source lists of a window through its save into TBLTABLELINK, for each kind of
// conversion, and then checks that a malformed list stores nothing.
TEST_F(FaturaFormsTest, AConvertedDocumentStoresItsLinksWithTheSave)
{
    // Each row as SOURCEMODULNO, DESTMODULNO, SOURCEKARTNO; all of them point at the document.
    const auto links = [this](int dest) {
        // Holds only because the table is emptied before each case; a link left from an earlier
        // case would point at another document and be counted here.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLTABLELINK WHERE DESTKARTNO <> %1").arg(dest)), 0);
        return Column(QStringLiteral("SELECT SOURCEMODULNO || ',' || DESTMODULNO || ',' || SOURCEKARTNO FROM TBLTABLELINK "
                                     "ORDER BY ID"));
    };
    // The expected rows show where a list leads. Delivery notes for a sales invoice come from
    // module 72 and orders from 43. When both lists are filled, as in the second case, the
    // delivery notes win and order 5 gets no link.
    const struct {
        const char* className;
        const char *irsaliye, *siparis;
        QStringList rows;
    } cases[] = {
        {"TsatisFaturasiFrm", "17,18", "", {"72,12,17", "72,12,18"}},
        {"TsatisFaturasiFrm", " 17 , 18 ,19", "5", {"72,12,17", "72,12,18", "72,12,19"}},
        {"TsatisFaturasiFrm", "", "5,6", {"43,12,5", "43,12,6"}},
        {"TalisFaturasiFrm", "", "8", {"44,13,8"}},
        {"TalisIadeFrm", "9", "", {"111,15,9"}},
        {"TsatisIadeFrm", "9", "", {"112,14,9"}},
        {"TsatisIrsaliyesiFrm", "", "3", {"43,72,3"}},
        {"TalisIrsaliyesiFrm", "", "3", {"44,73,3"}},
        {"TsatisFaturasiFrm", "", "", {}},
        {"TalinanSiparisFrm", "4", "4", {}},  // a window without source lists writes none
    };
    // The sources the lists name, each open with one line; the save marks them converted.
    const struct {
        const char* header;
        QList<int> kartNos;
    } sources[] = {{"TBLSATIRSBASLIK", {17, 18, 19}}, {"TBLALSIPBASLIK", {3, 5, 6}}, {"TBLVERSIPBASLIK", {3, 8}},
                   {"TBLALIRSIADEBASLIK", {9}}, {"TBLSATIRSIADEBASLIK", {9}}};
    for (const auto& source : sources) {
        // Header and line tables differ only in the ending, so TBLSATIRSBASLIK gives
        // TBLSATIRSHAREKET.
        const QString lines = QString::fromLatin1(source.header).replace(QLatin1String("BASLIK"), QLatin1String("HAREKET"));
        for (int kartNo : source.kartNos) {
            Insert(QLatin1String(source.header), {{"KARTNO", kartNo}, {"CARIID", 1}, {"BELGENO", QString::number(kartNo)},
                                                  {"DELETED", 0}, {"KUR", 1.0}});
            // FATURAID ties the line to its header; without a line the source would have nothing
            // to carry over.
            Insert(lines, {{"FATURAID", kartNo}, {"STOKID", 1}, {"BIRIMID", 1}, {"MIKTARI", 1.0}, {"FIYATI", 10.0}, {"KUR", 1.0}});
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.irsaliye + "/" + c.siparis);
        // The expected rows are the full content of the table, so links of the case before have to
        // go.
        Conn().Execute(QStringLiteral("DELETE FROM TBLTABLELINK"));
        // Sources are used by more than one case, for example 17 and 18 by the first two. The save
        // marks them as converted, so the marks are taken back to let the next case start from
        // open documents.
        for (const auto& source : sources)
            Conn().Execute(QStringLiteral("UPDATE %1 SET FATURALASTI = 0").arg(QLatin1String(source.header)));
        for (const char* orders : {"TBLALSIPBASLIK", "TBLVERSIPBASLIK"})
            Conn().Execute(QStringLiteral("UPDATE %1 SET KAPANDI = 0").arg(QLatin1String(orders)));
        // The lists are set through the callback, which places them ahead of the show.
        const int kartNo = SaveNew(c.className, 1, [&](TFaturaForm& form) {
            form.FIrsaliyeNo = QLatin1String(c.irsaliye);
            form.FSiparisNo = QLatin1String(c.siparis);
        });
        ASSERT_GT(kartNo, 0) << presenter.Last().remark.toStdString() << presenter.Last().text.toStdString();
        EXPECT_EQ(links(kartNo), c.rows);
    }

    // A list that is not numbers stops the window before anything is copied or stored.
    const int invoices = Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK"));
    // Both counts are taken before the attempt and compared afterwards, so the earlier cases may
    // leave their documents in place.
    const int rows = Count(QStringLiteral("SELECT COUNT(*) FROM TBLTABLELINK"));
    auto form = Create("TsatisFaturasiFrm");
    // The first item is valid on purpose, so that a partial copy or a link for 17 alone would be
    // noticed.
    form->FIrsaliyeNo = QStringLiteral("17,18;DROP");
    form->show();
    EXPECT_FALSE(form->SaveDocument());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), invoices);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLTABLELINK")), rows);
    const QString box = presenter.Last().remark + presenter.Last().text;
    // The message has to name the item that could not be read, which is the second one after the
    // split at the comma.
    EXPECT_TRUE(box.contains(QStringLiteral("18;DROP"))) << box.toStdString();
}

namespace {

// Finds an editor row of the header grid by its field: GIRISDEPOADI gives the name
// rowGIRISDEPOADI.
TcxEditorRow* Row(TFaturaForm& form, const char* field)
{
    return form.mainGrid->RowByName(QStringLiteral("row") + QLatin1String(field));
}

}  // namespace

// Takes a transfer from the row layout through the warehouse picker to the stored header and back
// into a reopened window.
TEST_F(FaturaFormsTest, AWarehouseDocumentTakesTheReceivingWarehouseFromItsButton)
{
    auto form = Create("TdepoHareketFrm");
    // A default account means the document has none, which fits a window that hides the account
    // rows.
    form->SetIslemCari(TSelectCari{});
    form->show();
    for (const char* hidden : {"FIRMAKODU", "FIRMAADI", "BAKIYE", "GUN", "VADE", "PARABIRIMI", "KUR", "TUTARI", "CARIDOVIZTUTARI"})
        EXPECT_FALSE(Row(*form, hidden)->Visible()) << hidden;
    EXPECT_TRUE(Row(*form, "CARIDOVIZKURU")->Visible());
    EXPECT_EQ(Row(*form, "DEPOADI")->Caption(), QStringLiteral("Çıkış Depo"));
    ASSERT_TRUE(Row(*form, "GIRISDEPOADI"));
    EXPECT_TRUE(Row(*form, "GIRISDEPOADI")->HasButton());

    // The first handler cancels. It is replaced by the one below before the button is used again,
    // so the same click is tried with both outcomes.
    presenter.OnDialog(QStringLiteral("zd::TselectForm"), [](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    form->mainGridDBEditorRow16EditPropertiesButtonClick();
    EXPECT_FALSE(form->cmdSave->isEnabled());  // a cancelled picker changes nothing
    presenter.OnDialog(QStringLiteral("zd::TselectForm"), [](QDialog& dialog) {
        auto& picker = static_cast<TselectForm&>(dialog);
        TQuery& rows = picker.Query();
        // Leaves the query standing on the warehouse with the code ARAC; the OK that follows takes
        // whichever record is current. Running on past the match would pick another warehouse.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("KOD")).AsString() == QLatin1String("ARAC"))
                break;
        picker.cmdOK->trigger();
        return picker.result();
    });
    form->mainGridDBEditorRow16EditPropertiesButtonClick();
    EXPECT_TRUE(form->cmdSave->isEnabled());
    // The choice fills two fields: the number that is stored and the code that the row displays.
    // Both must be set together or the screen and the saved document disagree.
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("GIRDEPOID")).AsInteger(), 2);
    EXPECT_EQ(form->baslikQ->FieldByName(QStringLiteral("GIRISDEPOADI")).AsString(), QStringLiteral("ARAC"));
    EnterLine(*form, 5, 1);
    form->resize(1100, 680);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("warehouse-transfer")).isEmpty());
    ASSERT_TRUE(form->SaveDocument());
    const int kartNo = form->FIslemNo;
    EXPECT_EQ(Value(QStringLiteral("SELECT GIRDEPOID FROM TBLDEPOHAREKETBASLIK WHERE KARTNO = %1").arg(kartNo)).toInt(), 2);

    // The row for the account's rate is shown by the transfer window but not by this one, although
    // both are warehouse documents.
    auto stored = Create("TdepoKabulFrm");
    EXPECT_FALSE(Row(*stored, "CARIDOVIZKURU")->Visible());
    auto reopened = Create("TdepoHareketFrm");
    // Opening by the stored number must bring back the code of the warehouse as well, not just its
    // number.
    reopened->SetIslemBelge(kartNo);
    reopened->show();
    EXPECT_EQ(reopened->baslikQ->FieldByName(QStringLiteral("GIRISDEPOADI")).AsString(), QStringLiteral("ARAC"));
}

// Checks the rows and columns a stock movement hides, then overrides the default kind and follows
// the choice into the header and the stock counter.
TEST_F(FaturaFormsTest, AStockMovementPicksItsKindInTheIslemRow)
{
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 4}, {"ACIKLAMA", "Sayım Fazlası"}, {"GIRIS", 1}});
    Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 7}, {"ACIKLAMA", "Fire"}, {"GIRIS", 0}});
    auto form = Create("TstokHareketEditfrm");
    form->SetIslemCari(TSelectCari{});
    form->show();
    EXPECT_EQ(Row(*form, "DEPOADI")->Caption(), QStringLiteral("İşlem Deposu"));
    for (const char* hidden : {"GIRISDEPOADI", "CARIDOVIZKURU", "FIRMAKODU"})
        EXPECT_FALSE(Row(*form, hidden)->Visible()) << hidden;
    TcxEditorRow* islem = Row(*form, "ISLEMTIPI");
    ASSERT_TRUE(islem);
    EXPECT_EQ(islem->Caption(), QStringLiteral("İşlem"));
    // Each item is a pair whose second part is the description. Two items are expected, in the
    // order of their IDs, so index 1 is the kind with ID 7.
    const auto items = islem->LookupItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1].second, QStringLiteral("Fire"));
    // A new document already carries the kind of lowest ID, here 4, before the user touches the
    // row.
    EXPECT_EQ(islem->DisplayText(), QStringLiteral("Sayım Fazlası"));
    QStringList hiddenColumns;
    // Columns without a caption are left out, since the comparison below goes by caption. Further
    // hidden columns do not fail the test.
    for (const GridColumn& column : form->belgeGrid->View().columns)
        if (!column.visible && !column.caption.isEmpty())
            hiddenColumns << column.caption;
    for (const char* caption : {"Fiyatı", "Tutarı", "Net Tutarı", "Ambalaj"})
        EXPECT_TRUE(hiddenColumns.contains(QString::fromUtf8(caption))) << caption;

    // The row takes the ID, not the description. Kind 7 has GIRIS 0, so the 3 entered next must
    // appear in CIKAN.
    EXPECT_TRUE(islem->SetValue(7));
    EnterLine(*form, 3, 1);
    form->resize(1100, 680);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("stock-movement")).isEmpty());
    ASSERT_TRUE(form->SaveDocument());
    EXPECT_EQ(Value(QStringLiteral("SELECT ISLEMTIPI FROM TBLSTOKHAREKETBASLIK WHERE KARTNO = %1").arg(form->FIslemNo)).toInt(), 7);
    EXPECT_DOUBLE_EQ(Stok("CIKAN"), 3);
}

// Reopens a stored maintenance record and changes three header fields, of which only the filter
// value may reach the table. The other two must keep what was stored before.
TEST_F(FaturaFormsTest, AMaintenanceRecordSavesItsFilterValuesOnly)
{
    const int kartNo = SaveNew("TurunBakimFrm", 1);
    ASSERT_GT(kartNo, 0);
    // Written directly to the table so that the values to compare with are known: a complaint
    // text, a product link of 0 and a filter value of 10.
    Conn().Execute(QStringLiteral("UPDATE TBLBAKIMBASLIK SET SIKAYET = 'Su sızdırıyor', URUNHAREKETNO = 0, SEDIMENT = '10' "
                                  "WHERE KARTNO = %1").arg(kartNo));
    auto form = Create("TurunBakimFrm");
    TSelectCari cari;
    cari.KartNo = 1;
    form->SetIslemCari(cari);
    form->SetIslemBelge(kartNo);
    form->show();
    ASSERT_TRUE(form->degerlerGrid);
    // The count equals the number of fields from FILTREDEGISIM onwards in the extra header fields
    // of this window; SIKAYET and the four after it are not rows of this grid.
    EXPECT_EQ(form->degerlerGrid->Rows().size(), 11);
    EXPECT_EQ(form->degerlerGrid->RowByName(QStringLiteral("rowSEDIMENT"))->DisplayText(), QStringLiteral("10"));
    // Collects the visible rows in display order, so the comparison fixes their order as well as
    // their choice.
    QStringList totals;
    for (TcxEditorRow* row : form->detayGrid->Rows())
        if (row->Visible())
            totals << row->Caption();
    EXPECT_EQ(totals, (QStringList{QStringLiteral("Fatura Toplamı"), QStringLiteral("KDV"), QStringLiteral("Genel Toplam")}))
        << totals.join(u'|').toStdString();
    // The query has to be in edit state before the fields are set, and posted before the save,
    // which otherwise would not see finished values.
    form->baslikQ->Edit();
    // SEDIMENT belongs to the values grid and is stored as 25. SIKAYET and URUNHAREKETNO are
    // changed in the work row only to prove that the save leaves them out.
    form->baslikQ->FieldByName(QStringLiteral("SEDIMENT")).SetValue(QStringLiteral("25"));
    form->baslikQ->FieldByName(QStringLiteral("SIKAYET")).SetValue(QStringLiteral("değişti"));
    form->baslikQ->FieldByName(QStringLiteral("URUNHAREKETNO")).SetValue(99);
    form->baslikQ->Post();
    form->resize(1300, 700);
    EXPECT_FALSE(SaveScreenshot(*form, QStringLiteral("maintenance-record")).isEmpty());
    ASSERT_TRUE(form->SaveDocument());
    EXPECT_EQ(Value(QStringLiteral("SELECT SEDIMENT FROM TBLBAKIMBASLIK WHERE KARTNO = %1").arg(kartNo)).toString(), QStringLiteral("25"));
    EXPECT_EQ(Value(QStringLiteral("SELECT SIKAYET FROM TBLBAKIMBASLIK WHERE KARTNO = %1").arg(kartNo)).toString(),
              QStringLiteral("Su sızdırıyor"));
    EXPECT_EQ(Value(QStringLiteral("SELECT URUNHAREKETNO FROM TBLBAKIMBASLIK WHERE KARTNO = %1").arg(kartNo)).toInt(), 0);
}

// Adds a second stock card and its units to the window fixture and records each opening of the
// sale price window. Tests describe a purchase as a list of Satir and read cost by stock card and
// purchase price by unit.
class AlisFaturasiTest : public FaturaFormsTest {
protected:
    void SetUp() override
    {
        // Has to come first: the inserts, options and presenter below all use what the base
        // fixture creates.
        FaturaFormsTest::SetUp();
        Insert("TBLSTOKLAR", {{"KARTNO", 2}, {"STOKKODU", "S002"}, {"CINSI", "Ayran 1 lt"}, {"ANABIRIM", "ADET"}, {"KDV", 18},
                              {"KDVDAHIL", 1}, {"GIREN", 0}, {"CIKAN", 0}, {"DELETED", 0}});
        // Unit 3 holds 12 pieces. Unit 4 has a factor of 0, which gives a test the case in which
        // no cost per piece can be worked out.
        Insert("TBLBIRIMLEREX", {{"KARTNO", 3}, {"STOKID", 2}, {"BIRIMADI", "KOLİ"}, {"CARPAN", 12}, {"SATISFIYATI1", 0.0}});
        Insert("TBLBIRIMLEREX", {{"KARTNO", 4}, {"STOKID", 2}, {"BIRIMADI", "PALET"}, {"CARPAN", 0}, {"SATISFIYATI1", 0.0}});
        // Off unless a test turns it on, so a purchase does not stop at a question for which no
        // answer is queued.
        Option("ALISFIATGUNCELLE", false);
        // Notes the stock list and the purchase number as "list/number", then rejects, so the
        // window closes without being confirmed.
        presenter.OnDialog(QStringLiteral("zd::TsatisFiyatGuncelleFrm"), [this](QDialog& dialog) {
            auto& update = static_cast<TsatisFiyatGuncelleFrm&>(dialog);
            offered << update.FKartNoList + u'/' + QString::number(update.FAlFatKartNo);
            return int(QDialog::Rejected);
        });
    }

    void Option(const char* key, bool on) { main->Options().ReaderWriter()->WriteBool(QStringLiteral("FATURA"), QLatin1String(key), on); }

    // One purchase line: stock card and unit by number, the price in the line's currency, the VAT
    // in percent and the exchange rate.
    struct Satir {
        int stokId, birimId;
        double fiyat, kdv, kur;
    };

    // A purchase of account 1 with the lines; its KARTNO, -1 when the save failed.
    int Save(const QList<Satir>& satirlar, bool mustSave = true)
    {
        auto form = Create("TalisFaturasiFrm");
        TSelectCari account;
        account.KartNo = 1;
        form->SetIslemCari(account);
        form->show();
        bool first = true;
        for (const Satir& s : satirlar) {
            // The first line is entered as in SaveNew; each further one has to be added first,
            // with the command enabled by hand, or it would overwrite the line before.
            if (!first) {
                form->cmdSatirEkle->setEnabled(true);
                form->AddLineDetached();
            }
            first = false;
            EnterLine(*form, 1, s.fiyat);
            // EnterLine fills a line for the usual stock, so card, unit, VAT and rate are replaced
            // afterwards; set earlier they could be lost. Post closes the edit before the next
            // line or the save.
            form->detayQ->Edit();
            form->detayQ->FieldByName(QStringLiteral("STOKID")).SetValue(s.stokId);
            form->detayQ->FieldByName(QStringLiteral("BIRIMID")).SetValue(s.birimId);
            form->detayQ->FieldByName(QStringLiteral("KDV")).SetValue(s.kdv);
            form->detayQ->FieldByName(QStringLiteral("KUR")).SetValue(s.kur);
            form->detayQ->Post();
        }
        if (form->SaveDocument())
            return form->FIslemNo;
        // A test that expects the save to fail passes false and gets -1 without a recorded
        // failure. The check for shown messages keeps Last from being asked when there is none.
        if (mustSave)
            ADD_FAILURE() << "not saved: " << (presenter.Shown().isEmpty() ? std::string() : (presenter.Last().remark + presenter.Last().text).toStdString());
        return -1;
    }

    // Formatted as text with four decimals, so that a quotient such as 100 / 12 can be compared
    // exactly as 8.3333.
    QString Maliyet(int stok) { return Value(QStringLiteral("SELECT printf('%.4f', MALIYET) FROM TBLSTOKLAR WHERE KARTNO = %1").arg(stok)).toString(); }
    QString AlisFiyati(int birim)
    {
        return Value(QStringLiteral("SELECT printf('%.4f', ALISFIYATI1) FROM TBLBIRIMLEREX WHERE KARTNO = %1").arg(birim)).toString();
    }

    QStringList offered;
};

// Works through three purchases: ordinary prices, the edge cases of a zero price and a zero
// factor, and a save with both updates switched off.
TEST_F(AlisFaturasiTest, ASavedPurchaseUpdatesCostAndPurchasePriceOfEveryLine)
{
    Option("STOKMALIYET", true);
    // Two lines make sure the update does not stop at the first. The cost is price times rate
    // divided by the unit's factor, so 60 * 30 / 12 = 150 for the first and 100 * 1 / 12 = 8.3333
    // for the second.
    ASSERT_GT(Save({{1, 2, 60, 0, 30}, {2, 3, 100, 18, 1}}), 0);
    EXPECT_EQ(Maliyet(1), QStringLiteral("150.0000"));  // 60 USD at 30 on a box of 12
    EXPECT_EQ(AlisFiyati(2), QStringLiteral("60.0000"));  // in the line's currency
    EXPECT_EQ(Maliyet(2), QStringLiteral("8.3333"));      // taken before VAT
    // The purchase price includes the VAT that the cost leaves out: 100 plus 18 percent gives 118,
    // and the unit's factor plays no part in it.
    EXPECT_EQ(AlisFiyati(3), QStringLiteral("118.0000"));

    // A price of 0 writes a cost of 0; a unit without a factor leaves the cost as it was.
    ASSERT_GT(Save({{1, 1, 0, 0, 1}, {2, 4, 50, 0, 1}}), 0);
    EXPECT_EQ(Maliyet(1), QStringLiteral("0.0000"));
    EXPECT_EQ(Maliyet(2), QStringLiteral("8.3333"));
    // The purchase price is written even where the factor of 0 kept the cost from changing.
    EXPECT_EQ(AlisFiyati(4), QStringLiteral("50.0000"));

    // Each switch covers one value, STOKMALIYET the cost and STOKALISFIYAT the purchase price, so
    // both go off before the price of 7 is saved.
    Option("STOKMALIYET", false);
    Option("STOKALISFIYAT", false);
    ASSERT_GT(Save({{1, 1, 7, 0, 1}}), 0);
    EXPECT_EQ(Maliyet(1), QStringLiteral("0.0000"));
    EXPECT_EQ(AlisFiyati(1), Value(QStringLiteral("SELECT printf('%.4f', ALISFIYATI1) FROM TBLBIRIMLEREX WHERE KARTNO = 1")).toString());
    EXPECT_NE(AlisFiyati(1), QStringLiteral("7.0000"));
    EXPECT_TRUE(offered.isEmpty());  // the question is off
}

// Checks the question after a purchase with both answers: yes opens the sale price window with the
// right arguments, no leaves it closed.
TEST_F(AlisFaturasiTest, TheSalePriceQuestionFollowsEverySuccessfulSave)
{
    Option("ALISFIATGUNCELLE", true);
    // Queued ahead of the save, because the question appears while SaveDocument is still running.
    presenter.QueueAnswer(0);  // Evet
    const int kartNo = Save({{1, 1, 5, 0, 1}, {2, 3, 9, 0, 1}});
    ASSERT_GT(kartNo, 0);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Bazı Fiyatlar Değişti"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bazı stok fiyatlarında değişiklik oldu\r\r\nSatış Fiyatları yeniden Güncellensin mi?"));
    // The list holds stock cards, not units: the lines use cards 1 and 2 with units 1 and 3. The
    // number after the slash is the purchase just stored.
    EXPECT_EQ(offered, QStringList{QStringLiteral("1, 2/%1").arg(kartNo)});
    presenter.QueueAnswer(1);  // Hayır
    ASSERT_GT(Save({{1, 1, 5, 0, 1}}), 0);
    // Still the one entry from the first save, so the second answer opened nothing.
    EXPECT_EQ(offered.size(), 1);
}

// Shows that the invoice and its price updates stand or fall together, by making the update of one
// line fail inside the save.
TEST_F(AlisFaturasiTest, AFailingPriceStatementKeepsNeitherTheInvoiceNorAnyPrice)
{
    Option("STOKMALIYET", true);
    Option("ALISFIATGUNCELLE", true);
    // Blocks only unit 3, which belongs to the second line. RAISE(ABORT) undoes just the failing
    // statement in SQLite, so the invoice rows and anything already written for the first line
    // vanish only if the save rolls back its transaction.
    Conn().Execute(QStringLiteral("CREATE TRIGGER NOPRICE BEFORE UPDATE OF ALISFIYATI1 ON TBLBIRIMLEREX WHEN NEW.KARTNO = 3 "
                                  "BEGIN SELECT RAISE(ABORT, 'fiyat kilitli'); END"));
    const int invoices = Count(QStringLiteral("SELECT COUNT(*) FROM TBLALFATBASLIK"));
    // Both values belong to the first line, whose own statements are not blocked; they would
    // differ from 40 only if that line's update were undone or never made.
    const QString cost = Maliyet(1), price = AlisFiyati(1);
    EXPECT_EQ(Save({{1, 1, 40, 0, 1}, {2, 3, 100, 0, 1}}, false), -1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLALFATBASLIK")), invoices);
    EXPECT_EQ(Maliyet(1), cost);
    EXPECT_EQ(AlisFiyati(1), price);
    // The option is on, so an empty list means that a failed save does not lead to the sale price
    // window.
    EXPECT_TRUE(offered.isEmpty());
}
