/*
 * Runs the analysis scripts end to end against a small SQLite period database and checks what the
 * script dialog shows for them. SetUp creates the schema and a handful of invoices; the tests then
 * hand a script text to CreateFromText, or let a library routine or an operation hook open the
 * dialog. Results are read back from the dialog's query, grid, card view or pivot and compared
 * with figures that follow from the inserted rows. Script failures arrive as messages in the
 * shared presenter, so the tests that create a dialog themselves look there before they touch the
 * grid.
 */
#include "reports/analysis/scriptdlg.h"

#include "framework/data/basetable.h"
#include "framework/messages/zdcomp.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridcardview.h"
#include "platform/ui/pivotgrid.h"
#include "reports/analysis/analyses.h"
#include "reports/analysis/registeranalysis.h"
#include "reports/scripting/zdfrxlibrary.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/perioddatabase.h"
#include "schema/builder/sqlitetables.h"
#include "schema/functions/periodfunctions.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QFile>
#include <QPushButton>

using namespace zd;

// GoogleTest finds PrintTo through the namespace of the argument's type. QString lives in the
// global namespace, so this has to stay outside the unnamed one below, or a failed comparison
// would not print readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// A period database on SQLite with its views and table functions: one account, two stocks
// of one unit each, two warehouses, a purchase into both and one sales invoice with a line
// of price 100, quantity 2, line discounts 20 and a line of quantity 0.
class ScriptDialogTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the steps below already use its connection.
        OfficeMainTest::SetUp();
        CreateRoutineLibrary();
        RegisterAnalysis();
        TDbSchemaConnection conn(Conn());
        TPeriodDatabase period(std::make_unique<TSQLiteTables>());
        // The functions are created in two passes around the tables: the Before set is in place
        // when CreateTables runs, the After set follows once the tables exist. Keep the three
        // calls in this order.
        CreateFunctions(conn, builder, TFunctionSet::Before);
        period.CreateTables(conn, builder);
        CreateFunctions(conn, builder, TFunctionSet::After);
        const QString day = QStringLiteral("2024-03-04 00:00:00");
        Insert("TBLCARI", {{"KARTNO", 1}, {"FIRMAKODU", "C001"}, {"FIRMAADI", "Deniz Gıda"}, {"FIRMATIPI", 0}, {"DELETED", 0}});
        Insert("TBLDEPOLAR", {{"KARTNO", 1}, {"KOD", "MERKEZ"}, {"ACIKLAMA", "Merkez Depo"}, {"DELETED", 0}});
        Insert("TBLDEPOLAR", {{"KARTNO", 2}, {"KOD", "ARAC"}, {"ACIKLAMA", "Araç Deposu"}, {"DELETED", 0}});
        // Each stock's number doubles as the number of its unit, so ANABIRIM points at the
        // TBLBIRIMLEREX row inserted in the same round. Stock 1 costs 50 and sells at 120, stock 2
        // costs 10 and sells at 15; the expected values below are worked out from these.
        for (int stok : {1, 2}) {
            Insert("TBLSTOKLAR", {{"KARTNO", stok}, {"STOKKODU", QStringLiteral("S00%1").arg(stok)},
                                  {"CINSI", stok == 1 ? "Şeker" : "Çay"}, {"ANABIRIM", stok}, {"MALIYET", stok == 1 ? 50 : 10},
                                  {"DELETED", 0}});
            Insert("TBLBIRIMLEREX", {{"KARTNO", stok}, {"STOKID", stok}, {"BIRIMADI", "ADET"}, {"CARPAN", 1},
                                     {"SATISFIYATI1", stok == 1 ? 120 : 15}});
        }
        // Stock 1 comes in twice, 10 into warehouse 1 and 5 into warehouse 2, so a total of 15 can
        // be told apart from either warehouse alone.
        Insert("TBLALFATBASLIK", {{"KARTNO", 1}, {"CARIID", 1}, {"TARIH", day}, {"BELGENO", "AL1"}, {"DELETED", 0}});
        Insert("TBLALFATHAREKET", {{"ID", 1}, {"FATURAID", 1}, {"STOKID", 1}, {"BIRIMID", 1}, {"MIKTARI", 10}, {"FIYATI", 40},
                                   {"DEPOID", 1}});
        Insert("TBLALFATHAREKET", {{"ID", 2}, {"FATURAID", 1}, {"STOKID", 1}, {"BIRIMID", 1}, {"MIKTARI", 5}, {"FIYATI", 40},
                                   {"DEPOID", 2}});
        // The invoice carries a discount of its own, 10, on top of the line's 20, so a net price
        // that leaves one of them out misses the expected 81.
        Insert("TBLSATFATBASLIK", {{"KARTNO", 1}, {"CARIID", 1}, {"TARIH", day}, {"BELGENO", "A1"}, {"ALTISKONTO1Y", 10},
                                   {"ALTISKONTO2Y", 0}, {"DELETED", 0}});
        Insert("TBLSATFATHAREKET", {{"ID", 1}, {"FATURAID", 1}, {"STOKID", 1}, {"BIRIMID", 1}, {"MIKTARI", 2}, {"FIYATI", 100},
                                    {"ISKONTOTOPLAMI", 20}, {"MALIYET", 50}, {"DEPOID", 1}});
        // Quantity 0 is the edge case for figures per unit: there is nothing to divide by, and the
        // net price is expected to come out as 0.
        Insert("TBLSATFATHAREKET", {{"ID", 2}, {"FATURAID", 1}, {"STOKID", 2}, {"BIRIMID", 2}, {"MIKTARI", 0}, {"FIYATI", 10},
                                    {"ISKONTOTOPLAMI", 0}, {"MALIYET", 10}, {"DEPOID", 1}});
    }

    // The value of a field in the row where KEY has the value given.
    static QVariant At(TQuery& q, const QString& key, const QVariant& value, const QString& field)
    {
        // Rewinds on each call, so values can be asked for in any order. The first match wins, and
        // the query is left standing on that row.
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(key).Value() == value)
                return q.FieldByName(field).Value();
        return QVariant(QStringLiteral("(satır yok)"));
    }
    QString Errors() const
    {
        // One line per message, "remark: text". The tests stream this into their assertions, so a
        // failing script shows its own error in the test log.
        QStringList texts;
        for (const MessageRequest& shown : presenter.Shown())
            texts << shown.remark + QStringLiteral(": ") + shown.text;
        return texts.join(QLatin1Char('\n'));
    }

    // Used twice: SetUp creates the schema with it, and the tests pass it to the script builders,
    // so the scripts' SQL is written for the same database.
    TSQLiteTable builder;
};

TEST_F(ScriptDialogTest, ProfitPerFirmHasNetPriceProfitAndRateAndALineOfQuantityZeroOpens)
{
    TScriptDialog dialog(main.get());
    dialog.CreateFromText(FirmaBazliKarlilikScript(builder, 0));
    // A failing script does not throw out of CreateFromText but leaves a message, so this comes
    // before the grid is used. ASSERT rather than EXPECT, because the lines below dereference
    // FCxGrid.
    ASSERT_TRUE(presenter.Shown().isEmpty()) << Errors().toStdString();
    ASSERT_NE(dialog.FCxGrid, nullptr);
    TQuery& q = *dialog.grdQ;
    ASSERT_EQ(q.RecordCount(), 2);
    // 100 * 2 less the line discount of 20 is 180, or 90 per unit; less the invoice's 10 percent
    // that is 81.
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S001", "NETFIYATI").toDouble(), 81);
    // (81 - 50) * 2 = 62, with the cost taken from the sales line.
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S001", "KAR").toDouble(), 62);
    // 31 profit on a cost of 50 is 62 percent. It equals KAR only because these numbers happen to
    // meet, so a change to the price or the quantity moves the two apart.
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S001", "GERKARORANI").toDouble(), 62);
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S002", "NETFIYATI").toDouble(), 0);
    TcxGrid& grid = *dialog.FCxGrid;
    EXPECT_TRUE(grid.ShowFooter());
    EXPECT_EQ(grid.FooterSummaryKind("FIRMAADI"), GridSummaryKind::Count);
    EXPECT_EQ(grid.FooterText("KAR"), QStringLiteral("62,00"));
    // Before discounts: 100 * 2 from the first line and 10 * 0 from the second.
    EXPECT_EQ(grid.FooterText("TUTARI"), QStringLiteral("200,00"));
    // A count goes through the same two-decimal format as the sums, hence "2,00" for two rows.
    EXPECT_EQ(grid.FooterText("FIRMAADI"), QStringLiteral("2,00"));
    // the captions by position, ":0" hidden
    const GridColumn& firmaKodu = grid.View().columns[grid.ColumnIndex("FIRMAKODU")];
    EXPECT_FALSE(firmaKodu.visible);
    EXPECT_EQ(firmaKodu.caption, QStringLiteral("Firma Kodu"));
    EXPECT_EQ(grid.View().columns[grid.ColumnIndex("GERKARORANI")].caption, QStringLiteral("Kar %"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Firma Bazlı Karlılık"));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(grid.geometry(), QRect(56, 78, 776, 362));
    // isVisible() is false for every child of a window that is not shown, so without show() the
    // check on the cancel button would pass whatever the script did.
    dialog.show();
    EXPECT_FALSE(dialog.cancelButton->isVisible());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("firmabazlikarlilik")).isEmpty());
}

TEST_F(ScriptDialogTest, InventoryPerWarehouseAndStockValueRowsAndFooters)
{
    TScriptDialog depo(main.get());
    depo.CreateFromText(DepoEnvanterScript(builder, QStringLiteral("S.KARTNO = 1"), -1));
    ASSERT_TRUE(presenter.Shown().isEmpty()) << Errors().toStdString();
    ASSERT_NE(depo.FCxGrid, nullptr);
    EXPECT_EQ(depo.FCxGrid->ViewKind(), GridViewKind::Table);
    EXPECT_EQ(depo.grdQ->RecordCount(), 2);
    // 10 bought into this warehouse less 2 sold from it; the other one had no sale and keeps its
    // 5.
    EXPECT_DOUBLE_EQ(At(*depo.grdQ, "DEPOKODU", "MERKEZ", "DEPO").toDouble(), 8);
    EXPECT_DOUBLE_EQ(At(*depo.grdQ, "DEPOKODU", "ARAC", "DEPO").toDouble(), 5);
    // 8 + 5 as a sum, while the footer of DEPOADI counts the two rows.
    EXPECT_EQ(depo.FCxGrid->FooterText("DEPO"), QStringLiteral("13,00"));
    EXPECT_EQ(depo.FCxGrid->FooterText("DEPOADI"), QStringLiteral("2,00"));

    TScriptDialog deger(main.get());
    deger.CreateFromText(StokDegerRaporuScript(builder));
    ASSERT_TRUE(presenter.Shown().isEmpty()) << Errors().toStdString();
    TQuery& q = *deger.grdQ;
    // Both warehouses together: 15 bought, 2 sold. The amounts below multiply this 13 by the cost
    // of 50 (650), the sales price of 120 (1560) and the difference of 70 (910).
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S001", "DEPO").toDouble(), 13);
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S001", "MALIYETTUTARI").toDouble(), 50 * 13 * 1);
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S001", "SATISFIYATI1TUTARI").toDouble(), 13 * 120);
    EXPECT_DOUBLE_EQ(At(q, "STOKKODU", "S001", "KAR").toDouble(), (120 - 50) * 13);
    // Stock 2 has no quantity in hand, so the footer equals the profit of stock 1 alone.
    EXPECT_EQ(deger.FCxGrid->FooterText("KAR"), QStringLiteral("910,00"));
}

TEST_F(ScriptDialogTest, PriceAnalysisOfOneStockShowsACardAndTheAccountsGoodsAList)
{
    TScriptDialog fiat(main.get());
    fiat.CreateFromText(StokFiatAnaliziScript(builder, 1));
    ASSERT_TRUE(presenter.Shown().isEmpty()) << Errors().toStdString();
    ASSERT_NE(fiat.FCxGrid, nullptr);
    // The script for a single stock chooses the card view, so CardView() can be dereferenced only
    // after this assertion.
    ASSERT_EQ(fiat.FCxGrid->ViewKind(), GridViewKind::Card);
    const TGridCardView& cards = *fiat.FCxGrid->CardView();
    ASSERT_EQ(cards.CardCount(), 1);
    // the blanks before "ORTSATF" are not in the name but stay in its caption
    EXPECT_GE(fiat.FCxGrid->ColumnIndex("ORTSATF"), 0);
    EXPECT_TRUE(cards.RowCaptions(0).contains(QStringLiteral("  Ort. Sat. F.")));
    EXPECT_FALSE(cards.RowCaptions(0).contains(QStringLiteral("Stok Kodu")));
    // With the stock code left out of the card, the name moves up to be its first row.
    EXPECT_EQ(cards.RowCaptions(0).first(), QStringLiteral("Cinsi"));
    EXPECT_EQ(cards.RowTexts(0).first(), QStringLiteral("Şeker"));

    TScriptDialog cari(main.get());
    cari.CreateFromText(CariStokIliskisiScript(builder, QStringLiteral("C.KARTNO = 1"), QStringLiteral("Cari / Stok İlişkisi")));
    ASSERT_TRUE(presenter.Shown().isEmpty()) << Errors().toStdString();
    EXPECT_EQ(cari.windowTitle(), QStringLiteral("Cari / Stok İlişkisi"));
    // One row per invoice line of the account: two purchases and two sales, the line of quantity 0
    // included.
    EXPECT_EQ(cari.grdQ->RecordCount(), 4);
    EXPECT_EQ(cari.FCxGrid->FooterText("CIKAN"), QStringLiteral("2,00"));
    // 10 + 5 bought, against 2 + 0 sold in CIKAN above.
    EXPECT_EQ(cari.FCxGrid->FooterText("GIREN"), QStringLiteral("15,00"));
}

TEST_F(ScriptDialogTest, APivotScriptMovesFieldsAndSummaryCallsOnAPivotChangeNothing)
{
    TScriptDialog dialog(main.get());
    // CreateSummary is called once before there is a grid and once on the pivot, and neither call
    // may raise or show a message. The last argument of CreateGrid is 2 for the pivot; the other
    // scripts written out in these tests pass 0.
    dialog.CreateFromText(QStringLiteral(
        "procedure Execute;\nbegin\n"
        "  SetPanelCaption('Depo Dağılımı');\n"
        "  CreateSummary('DEPO', skSum);\n"
        "  CreateGrid('', 'Select S.STOKKODU, D.ACIKLAMA AS DEPOADI, A.DEPO FROM DEPOSTOKDURUMU A "
        "LEFT OUTER JOIN TBLSTOKLAR S ON S.KARTNO = A.STOKID LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = A.DEPOID', '', '', 2);\n"
        "  AddRowField('stokkodu');\n  AddColumnField('DEPOADI');\n  AddDataField('DEPO');\n  AddDataField('YOK');\n"
        "  CreateSummary('DEPO', skSum);\nend;\nbegin end."));
    ASSERT_TRUE(presenter.Shown().isEmpty()) << Errors().toStdString();
    EXPECT_EQ(dialog.FCxGrid, nullptr);
    ASSERT_NE(dialog.FCxPivotGrid, nullptr);
    TcxPivotGrid& pivot = *dialog.FCxPivotGrid;
    // The script wrote the name in small letters, so the match ignores case and the field keeps
    // the spelling of the query.
    EXPECT_EQ(pivot.Pivot().AreaFields(PivotArea::Row), QStringList({"STOKKODU"}));
    EXPECT_EQ(pivot.Pivot().AreaFields(PivotArea::Column), QStringList({"DEPOADI"}));
    // 'YOK' is not a column of the select: the call is passed over without a message and only DEPO
    // reaches the data area.
    EXPECT_EQ(pivot.Pivot().AreaFields(PivotArea::Data), QStringList({"DEPO"}));
    // FCxGrid being null is not enough; this also rules out a table grid left behind as a child of
    // the dialog.
    EXPECT_TRUE(dialog.findChildren<TcxGrid*>().isEmpty());
    dialog.show();
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("pivotanalizi")).isEmpty());
}

TEST_F(ScriptDialogTest, ACompileErrorShowsTheBoxAndTheDialogStaysEmpty)
{
    TScriptDialog dialog(main.get());
    dialog.CreateFromText(QStringLiteral("procedure Execute;\nbegin\n  CreateGrid('', 'Select 1', '', '', 0)\n  x := ;\nend;\nbegin end."));
    // A single box, although the text lacks both a semicolon and an expression. Nothing of the
    // script has run, so the query stays closed even though CreateGrid stands before the faulty
    // assignment.
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı Kod"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("…\n")));
    EXPECT_EQ(dialog.FCxGrid, nullptr);
    EXPECT_FALSE(dialog.grdQ->Active());
    // an SQL error raises into the script and is shown with its position
    TScriptDialog failing(main.get());
    failing.CreateFromText(QStringLiteral("procedure Execute; begin CreateGrid('', 'Select * from YOKTABLO', '', '', 0); end;\nbegin end."));
    // The presenter keeps the messages of the whole test, so this counts the box of the first
    // dialog too.
    ASSERT_EQ(presenter.Shown().size(), 2);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hata"));
    EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("YOKTABLO"))) << presenter.Last().text.toStdString();
}

TEST_F(ScriptDialogTest, TheLibrarysRoutineOpensTheDialogOnAFileWithTheCallersNumbers)
{
    QFile file(pathInProgramFolder(QStringLiteral("analiz.pas")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("procedure Execute;\nbegin\n  SetPanelRemarks('Kayıt ' + VarToStr(FIslemNo) + '/' + VarToStr(FDetayIslemNo));\n"
               "  CreateGrid('', 'Select STOKKODU, CINSI from TBLSTOKLAR ORDER BY STOKKODU', 'STOKKODU;CINSI:1;KARTNO:x', 'Kod', 0);\n"
               "end;\nbegin end.");
    // Closed before the script runs, so that the text is flushed to disk when the routine reads
    // it.
    file.close();
    QString remark;
    // Stays -1 when the dialog opens without a grid, which tells that case from a grid with no
    // visible columns.
    int columns = -1;
    QStringList captions;
    // The handler stands in for the user while the routine has the dialog open. The dialog belongs
    // to the routine, so the values are copied into locals and checked after the script has ended.
    // The cast relies on the name "ScriptDialog" standing for a TScriptDialog.
    presenter.OnDialog(QStringLiteral("ScriptDialog"), [&](QDialog& shown) {
        shown.show();
        auto& dialog = static_cast<TScriptDialog&>(shown);
        remark = dialog.myPanel->Remark();
        if (dialog.FCxGrid) {
            columns = int(dialog.FCxGrid->View().VisibleColumns().size());
            for (const GridColumn& c : dialog.FCxGrid->View().columns)
                captions << c.caption;
        }
        return 1;
    });
    Script script;
    InstallLibToScript(script, false);
    // Only FIslemNo is declared here. FDetayIslemNo is left out on purpose of the check below,
    // where the opened script reads it as -1.
    script.AddVariable(QStringLiteral("FIslemNo"), QStringLiteral("Variant"), ScriptValue(42));
    script.SetText(QStringLiteral("begin ShowScriptDialog('%1'); end.").arg(file.fileName()));
    ASSERT_TRUE(script.Execute()) << script.WholeFileErrorText().toStdString();
    EXPECT_EQ(remark, QStringLiteral("Kayıt 42/-1"));
    EXPECT_EQ(columns, 2);
    // One caption was given for three fields: the others show their entry as written, suffix
    // included. All three become columns, though just two are visible.
    EXPECT_EQ(captions, QStringList({"Kod", "CINSI:1", "KARTNO:x"}));
}

TEST_F(ScriptDialogTest, TheOperationHooksRunTheAnalysesInTheDialog)
{
    QStringList shown;
    // Collects title and row count of each dialog in the order the hooks are called, so the list
    // at the end checks both the script chosen and the data it found.
    presenter.OnDialog(QStringLiteral("ScriptDialog"), [&](QDialog& dialog) {
        auto& d = static_cast<TScriptDialog&>(dialog);
        shown << d.windowTitle() + QStringLiteral(" ") + QString::number(d.grdQ->RecordCount());
        return 1;
    });
    OperationHooks().ShowFiatAnaliz(1);
    OperationHooks().ShowStokFiatAnaliziList(QStringLiteral("Select STOKID FROM TBLSATFATHAREKET"));
    OperationHooks().ShowFirmaBazliKarlilik(1);
    OperationHooks().ShowCariStokIliskisi(QStringLiteral("H.STOKID = 1"), QStringLiteral("Stok / Cari İlişkisi"));
    OperationHooks().ShowDepoEnvanter(QString(), -1);
    OperationHooks().ShowStokDegerRaporu();
    EXPECT_TRUE(presenter.Shown().isEmpty()) << Errors().toStdString();
    // The counts follow from the data: one stock asked for; two stocks among the sales lines; two
    // sales lines; three movements of stock 1 (two purchases, one sale); three pairs of stock and
    // warehouse; two stocks.
    EXPECT_EQ(shown, QStringList({"Stok Fiat Analizi 1", "Stok Fiat Analizi 2", "Firma Bazlı Karlılık 2",
                                  "Stok / Cari İlişkisi 3", "Depo Envanter 3", "Stok Değer Raporu 2"}));
}

}  // namespace
