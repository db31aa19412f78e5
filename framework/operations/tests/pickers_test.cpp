/*
 * Runs the pickers and readers against real tables, with the picker dialog played by a handler. A
 * test inserts its cards, registers the handler with OnPicker, then calls the picker; the handler
 * works the grid, search box or buttons and answers with the form's result, and the test checks
 * the record filled from the chosen row. The number of rows matters: with none or one no window
 * opens and the handler does not run. Several tests end by counting temporary tables, since a
 * picker has to drop its own on each way out.
 */
#include "operationsfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/baseeditdialog.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/pickers.h"
#include "framework/operations/readers.h"
#include "framework/operations/selectform.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/gridrows.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTreeView>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class PickerTest : public OperationsTest {
protected:
    // The optional extra is one more column as "NAME=value", split at the first "=". The value
    // must be a finished SQL literal, so SATISISKONTO='5+a' adds ", SATISISKONTO" to the column
    // list and ", '5+a'" to the values. The texts are pasted in as they are and must hold no
    // apostrophe.
    void AddCari(int kartNo, const QString& kod, const QString& adi, const QString& extra = QString())
    {
        Exec(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, DELETED, FIRMATIPI, DOVIZID%1) "
                            "VALUES(%2, '%3', '%4', '%4 Ltd.', 0, 0, 0%5)")
                 .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 0, 0))
                 .arg(kartNo)
                 .arg(kod, adi)
                 .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section(u'=', 1)));
    }
    // Reads through ViewRecords, so the texts come in the order shown and without the rows a
    // filter hides. The field must be a column of the grid, as its index is used directly.
    QStringList ShownTexts(TselectForm& form, const QString& field)
    {
        QStringList texts;
        TcxGrid& grid = form.Grid();
        for (int record : grid.View().ViewRecords())
            texts << grid.View().Value(record, grid.View().columns[grid.ColumnIndex(field)]).toString();
        return texts;
    }
    // Sends the release alone, which is what starts the quick search. No character is typed by it,
    // so the text has to be set in the box beforehand. The event is handled before the call
    // returns, and the filter can be checked right after.
    static void ReleaseKey(QWidget* widget, int key, const QString& text = QString())
    {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &release);
    }
    // The presenter lists the dialogs it ran with their namespace, while OnPicker registers its
    // handler under the short name.
    bool PickerRan() const { return presenter.DialogsRun().contains(QStringLiteral("zd::TselectForm")); }
};

TEST_F(PickerTest, ALoneAccountIsTakenWithoutAWindowAndItsWarningStillShows)
{
    AddCari(7, QStringLiteral("C7"), QStringLiteral("Yıldız"), QStringLiteral("SATISISKONTO='5+a+3+2+9'"));
    // Currency 99 has no row, which forces the fallback to "TL"; the blanks around the warning
    // show that it is trimmed before it is displayed.
    Exec(QStringLiteral("UPDATE TBLCARI SET ISLEMUYARISI = '  Borcu var  ', DOVIZID = 99"));
    TSelectCari cari;
    ASSERT_TRUE(SelectCari(QString(), cari));
    EXPECT_FALSE(PickerRan());
    EXPECT_EQ(cari.KartNo, 7);
    EXPECT_EQ(cari.FirmaAdi, QStringLiteral("Yıldız"));
    EXPECT_EQ(cari.ParaBirimi, QStringLiteral("TL"));  // its currency has no row
    // The text "5+a+3+2+9" is cut at the plus signs: 5, then "a" as 0, then 3 and 2. The bad part
    // keeps its place instead of moving the later ones up, and the fifth part has no field.
    EXPECT_FLOAT_EQ(cari.SatisIskonto1, 5);
    EXPECT_FLOAT_EQ(cari.SatisIskonto2, 0);
    EXPECT_FLOAT_EQ(cari.SatisIskonto3, 3);
    EXPECT_FLOAT_EQ(cari.SatisIskonto4, 2);
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Uyarı"));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Cari Kart Uyarısı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Borcu var"));
    // The temporary table is made even when no window opens, so it has to be dropped on this path
    // too.
    EXPECT_EQ(TempTableCount(), 0);
}

// With an empty table the picker has to answer false before it touches the record. SelectStok
// differs here: it clears its record even when the user cancels.
TEST_F(PickerTest, NoRowGivesFalseAndLeavesTheRecord)
{
    TSelectCari cari;
    cari.FirmaAdi = QStringLiteral("önceki");
    EXPECT_FALSE(SelectCari(QString(), cari));
    EXPECT_EQ(cari.FirmaAdi, QStringLiteral("önceki"));
    TSelectID depo;
    EXPECT_FALSE(SelectDepo(QString(), depo));
    EXPECT_FALSE(PickerRan());
}

TEST_F(PickerTest, QuickSearchTurnsStarsIntoWildcardsOverTheShownSearchFields)
{
    AddCari(1, QStringLiteral("AB1C"), QStringLiteral("Deniz"));
    AddCari(2, QStringLiteral("X1"), QStringLiteral("Kabak Ticaret"));
    AddCari(3, QStringLiteral("X2"), QStringLiteral("Ayva"));
    QStringList shown;
    QStringList patterns;
    OnPicker([&](TselectForm& form) {
        EXPECT_TRUE(form.SearchEdit()->isVisible());
        // Where the window system never activates the window, no widget has the focus at all; the
        // check then passes instead of depending on the desktop.
        EXPECT_TRUE(form.SearchEdit()->hasFocus() || !QApplication::focusWidget());
        form.SearchEdit()->setText(QStringLiteral("ab*c"));
        ReleaseKey(form.SearchEdit(), Qt::Key_C, QStringLiteral("c"));
        // Copied out as text while the form lives, since the grid and its filter are gone by the
        // time the expectations run.
        for (const GridFilterCondition& c : form.Grid().Filter().conditions)
            patterns << c.fieldName + u'=' + c.value.toString();
        shown = ShownTexts(form, QStringLiteral("FIRMAKODU"));
        ReleaseKey(form.SearchEdit(), Qt::Key_Return);  // Enter keeps the dialog open
        EXPECT_TRUE(form.isVisible());
        // Record numbers count the loaded rows, not the filtered ones, so 2 is still Kabak
        // although the filter hides Ayva before it.
        form.Grid().Site()->setCurrentIndex(form.Grid().Model().IndexOfRecord(2));  // by name: Ayva, Deniz, Kabak
        form.cmdOK->trigger();
        // Returns what the OK action left in the form rather than a fixed Accepted, so an OK that
        // refused to close would make the picker fail.
        return form.result();
    });
    TSelectCari cari;
    ASSERT_TRUE(SelectCari(QString(), cari));
    // Each star becomes "%" and the whole is wrapped in "%": "ab*c" gives "%ab%c%", once for each
    // search field.
    EXPECT_EQ(patterns, (QStringList{QStringLiteral("FIRMAKODU=%ab%c%"), QStringLiteral("FIRMAADI=%ab%c%"),
                                     QStringLiteral("FIRMAUNVANI=%ab%c%")}));
    // One matching field is enough, and case does not count: X1 has no "ab" in its code, but
    // "Kabak Ticaret" has "ab" and a later "c". Ayva has no "b" in any field and drops out.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("AB1C"), QStringLiteral("X1")}));  // "Kabak Ticaret" by its name
    EXPECT_EQ(cari.FirmaKodu, QStringLiteral("X1"));
}

TEST_F(PickerTest, MultiSelectionKeepsTicksAFilterHides)
{
    // Odd numbers are named Tek and even ones Çift, so a search for "çift" leaves exactly K2 and
    // K4.
    for (int i = 1; i <= 4; ++i)
        AddCari(i, QStringLiteral("K%1").arg(i), i % 2 ? QStringLiteral("Tek %1").arg(i) : QStringLiteral("Çift %1").arg(i));
    OnPicker([&](TselectForm& form) {
        form.Grid().Site()->setFocus();
        form.Grid().Site()->setCurrentIndex(form.Grid().Model().IndexOfRecord(0));
        QTest::keyClick(form.Grid().Site(), Qt::Key_Space);  // K1
        form.ApplyQuickSearch(QStringLiteral("çift"));
        EXPECT_EQ(ShownTexts(form, QStringLiteral("FIRMAKODU")), (QStringList{QStringLiteral("K2"), QStringLiteral("K4")}));
        // The clear in the middle is the real test: K1 was ticked before the filter hid it, and
        // clearing the shown rows must not reach it. If it did, the result would be "2, 4" instead
        // of "1, 2, 4".
        form.SetShownChecked(true);
        form.SetShownChecked(false);
        form.SetShownChecked(true);
        // Lets the pending repaint happen, so the picture shows the ticks just set.
        QApplication::processEvents();
        EXPECT_FALSE(SaveScreenshot(form, QStringLiteral("multiselect_filtered")).isEmpty());
        form.cmdOK->trigger();
        return form.result();
    });
    QString result;
    // Two fields but one caption: the second column falls back to its field name. KARTNO is the
    // index field whose values make up the result, and it need not be shown.
    ASSERT_TRUE(SelectFromSQL(QStringLiteral("Select KARTNO, FIRMAKODU, FIRMAADI From TBLCARI"),
                              QStringLiteral("FIRMAKODU;FIRMAADI"), QStringLiteral("Kod"), QStringLiteral("KARTNO"),
                              QStringLiteral("Ara"), QStringLiteral("FIRMAADI"), true, result));
    EXPECT_EQ(result, QStringLiteral("1, 2, 4"));
}

// A card editor whose OK the test plays: it writes the new card itself.
class FakeCardEditor : public TbaseEditDialog {
public:
    // The object name is the requested class name, the same name under which the test registers
    // its dialog handler.
    FakeCardEditor(const QString& name, QWidget* owner) : TbaseEditDialog(owner) { setObjectName(name); }
};

// One round of the test: the editor to expect, the insert it plays, the picker to call, and the
// column and text by which the new row is recognised. The insert and the text are read as UTF-8
// because they may hold Turkish letters.
struct AddNewCase {
    const char* editorClass;
    const char* insert;
    std::function<bool(const QString&)> pick;
    const char* listField;
    const char* added;
};

TEST_F(PickerTest, KayitEkleListsTheNewCardAtOnce)
{
    // Two accounts and two sales people are needed, because a lone row would be taken without a
    // window and "Kayıt Ekle" could not be pressed. For currencies one row is enough, as the local
    // one is always added.
    AddCari(1, QStringLiteral("A"), QStringLiteral("Bir"));
    AddCari(2, QStringLiteral("B"), QStringLiteral("İki"));
    Exec(QStringLiteral("INSERT INTO TBLDEPOLAR(KOD, ACIKLAMA, DELETED, KARTNO) VALUES('M', 'Merkez', 0, 1)"));
    for (int i = 1; i <= 2; ++i)
        Exec(QStringLiteral("INSERT INTO TBLPERSONEL(AD, SOYAD, DELETED, PERSONELTIP, KARTNO, DEPOKARTNO) "
                            "VALUES('Satıcı%1', 'S', 0, 1, %1, 1)").arg(i));
    Exec(QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) VALUES('USD', 'Dolar', 0, 1)"));
    const AddNewCase cases[] = {
        {"TcariKartEditDialog", "INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED) VALUES(3, 'C', 'Üç', 0)",
         [](const QString&) { TSelectCari c; return SelectCari(QString(), c, true); }, "FIRMAKODU", "C"},
        {"TpersonelEditFrm",
         "INSERT INTO TBLPERSONEL(AD, SOYAD, DELETED, PERSONELTIP, KARTNO, DEPOKARTNO) VALUES('Yeni', 'S', 0, 1, 3, 1)",
         [](const QString&) { TSelectID p; return SelectPlasiyer(QString(), p, true); }, "AD", "Yeni"},
        {"TDovizEditForm", "INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) VALUES('EUR', 'Avro', 0, 2)",
         [](const QString&) { TSelectID d; return SelectDoviz(d, true); }, "SEMBOL", "EUR"},
    };
    for (const AddNewCase& c : cases) {
        const QString editorClass = QString::fromLatin1(c.editorClass);
        RegisterFormClass(editorClass, [editorClass](QWidget* owner) -> QWidget* { return new FakeCardEditor(editorClass, owner); });
        presenter.OnDialog(editorClass, [&](QDialog& editor) {
            // The picker must have put the editor into its add mode before running it.
            EXPECT_EQ(static_cast<TbaseEditDialog&>(editor).EditType(), edAdd);
            // Stands in for the editor's save: the card is in the table when the dialog returns
            // OK, and the picker has to fetch it from there.
            Exec(QString::fromUtf8(c.insert));
            return int(QDialog::Accepted);
        });
        QStringList before, after;
        OnPicker([&](TselectForm& form) {
            before = ShownTexts(form, QString::fromLatin1(c.listField));
            form.AddNewRecord();
            after = ShownTexts(form, QString::fromLatin1(c.listField));
            // Cancelling after the add shows that the new row is listed but not chosen by itself:
            // the list grows by one while the picker answers false.
            form.reject();
            return form.result();
        });
        EXPECT_FALSE(c.pick(QString())) << c.editorClass;
        EXPECT_FALSE(before.contains(QString::fromUtf8(c.added))) << c.editorClass;
        EXPECT_EQ(after.size(), before.size() + 1) << c.editorClass;
        EXPECT_TRUE(after.contains(QString::fromUtf8(c.added))) << c.editorClass;
    }
    EXPECT_EQ(TempTableCount(), 0);
}

// The card editor opened from the account picker starts a currency picker, so two pickers are
// alive at once on one connection. With a shared table name the inner one would overwrite or drop
// the rows of the outer one.
TEST_F(PickerTest, APickerInsideAPickersKayitEkleHasATableOfItsOwn)
{
    AddCari(1, QStringLiteral("A"), QStringLiteral("Bir"));
    AddCari(2, QStringLiteral("B"), QStringLiteral("İki"));
    Exec(QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) VALUES('USD', 'Dolar', 0, 1)"));
    RegisterFormClass(QStringLiteral("TcariKartEditDialog"),
                      [](QWidget* owner) -> QWidget* { return new FakeCardEditor(QStringLiteral("TcariKartEditDialog"), owner); });
    int tablesInside = 0;
    TSelectID doviz;
    bool innerChosen = false;
    presenter.OnDialog(QStringLiteral("TcariKartEditDialog"), [&](QDialog&) {
        // Runs to its end inside the outer picker's AddNewRecord, before the new account is
        // written.
        innerChosen = SelectDoviz(doviz);
        Exec(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED, DOVIZID) VALUES(3, 'C', 'Üç', 0, 1)"));
        return int(QDialog::Accepted);
    });
    int depth = 0;
    OnPicker([&](TselectForm& form) {
        // One handler serves both pickers: the first call is the outer account picker, the second
        // comes from within its AddNewRecord.
        if (++depth == 1) {
            form.AddNewRecord();
            // Two accounts plus the new one; the outer rows must still be readable after the inner
            // picker has dropped its table.
            EXPECT_EQ(form.RecordCount(), 3);
            form.Grid().Site()->setCurrentIndex(form.Grid().Model().IndexOfRecord(2));
        } else {
            // Counted while both are open: the outer table and the inner one make 2.
            tablesInside = TempTableCount();
            EXPECT_EQ(ShownTexts(form, QStringLiteral("SEMBOL")), (QStringList{QStringLiteral("USD"), QStringLiteral("TL")}));
            form.Grid().Site()->setCurrentIndex(form.Grid().Model().IndexOfRecord(0));
        }
        form.cmdOK->trigger();
        return form.result();
    });
    TSelectCari cari;
    ASSERT_TRUE(SelectCari(QString(), cari, true));
    EXPECT_EQ(tablesInside, 2);
    EXPECT_TRUE(innerChosen);
    EXPECT_EQ(doviz.ID, 1);
    EXPECT_EQ(doviz.InternalData, QStringLiteral("USD"));
    EXPECT_EQ(cari.FirmaKodu, QStringLiteral("C"));
    // The new account points to currency 1 and gets its symbol, although it was added only after
    // the picker had opened.
    EXPECT_EQ(cari.ParaBirimi, QStringLiteral("USD"));
    EXPECT_EQ(TempTableCount(), 0);
}

TEST_F(PickerTest, SelectDovizAlwaysOffersTheLocalCurrency)
{
    TSelectID doviz;
    // A leftover that must be replaced: the local currency answers with 0, so a record still
    // holding 5 would mean it was not written.
    doviz.ID = 5;
    ASSERT_TRUE(SelectDoviz(doviz));  // the lone local row, taken at once
    EXPECT_EQ(doviz.ID, 0);
    EXPECT_EQ(doviz.InternalData, QStringLiteral("TL"));

    Exec(QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) VALUES('USD', 'Dolar', 0, 7)"));
    Exec(QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) VALUES('EUR', 'Avro', 0, 9)"));
    QStringList names;
    QString preselected;
    OnPicker([&](TselectForm& form) {
        names = ShownTexts(form, QStringLiteral("ACIKLAMA"));
        // Read before anything is moved, so this is the row the picker itself made current from
        // the incoming number.
        preselected = form.Query().FieldByName(QStringLiteral("SEMBOL")).AsString();
        form.cmdOK->trigger();
        return form.result();
    });
    doviz.ID = 9;  // a card number: its row is the one preselected
    ASSERT_TRUE(SelectDoviz(doviz));
    EXPECT_TRUE(names.contains(QStringLiteral("Türk Lirası")));
    EXPECT_EQ(preselected, QStringLiteral("EUR"));
    // OK without moving gives back the preselected row: 9 went in, EUR was current, 9 comes out.
    EXPECT_EQ(doviz.ID, 9);
}

class StockPickerTest : public PickerTest {
protected:
    void SetUp() override
    {
        PickerTest::SetUp();
        Exec(QStringLiteral("INSERT INTO TBLDEPOLAR(KOD, ACIKLAMA, DELETED, KARTNO) VALUES('D3', 'Şube Deposu', 0, 3)"));
        // Two stocks, so the picker opens a window. Each has 10 in and 4 out, cost 2 and a unit of
        // 4 pieces, which gives the 1.5 units on hand and the unit cost of 8 expected below. The
        // barcodes become 12341 and 12342, and unit i belongs to stock i.
        for (int i = 1; i <= 2; ++i) {
            Exec(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, CINSI, DELETED, ANABIRIM, GIREN, CIKAN, KDV, MALIYET) "
                                "VALUES(%1, 'S%1', 'Ürün %1', 0, %1, 10, 4, 18, 2)").arg(i));
            Exec(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, BARKOD, CARPAN, SATISFIYATI1, SATISFIYATI2) "
                                "VALUES(%1, %1, 'ADET', '1234%1', 4, 11.8, 20)").arg(i));
        }
    }
};

// The record is cleared before the choice, so after a cancel the caller finds an empty stock and
// not the earlier one. A caller that wants to keep the old values has to pass a separate record.
TEST_F(StockPickerTest, ACancelledStockPickerLeavesTheRecordCleared)
{
    TSelectStok stok;
    stok.ID = 1;
    stok.Cinsi = QStringLiteral("önceki");
    OnPicker([](TselectForm& form) {
        form.reject();
        return form.result();
    });
    EXPECT_FALSE(SelectStok(QString(), stok, false, 1, 0, 2));
    EXPECT_TRUE(PickerRan());
    EXPECT_EQ(stok.ID, 0);
    EXPECT_TRUE(stok.Cinsi.isEmpty());
}

TEST_F(StockPickerTest, ADepotAddsItsStockCaptionedWithItsName)
{
    QString caption;
    QStringList fields;
    OnPicker([&](TselectForm& form) {
        TcxGrid& grid = form.Grid();
        for (int c : grid.View().VisibleColumns())
            fields << grid.View().columns[c].fieldName;
        const int adepo = grid.ColumnIndex(QStringLiteral("ADEPO"));
        // Checked first, so that a missing column shows up as a failed caption below and not as an
        // access outside the column list.
        if (adepo >= 0)
            caption = grid.View().columns[adepo].caption;
        form.Grid().Site()->setCurrentIndex(form.Grid().Model().IndexOfRecord(0));
        form.cmdOK->trigger();
        return form.result();
    });
    TSelectStok stok;
    ASSERT_TRUE(SelectStok(QString(), stok, false, 2, 3, 2));
    // The depot's column comes last, after the general stock and the single price column asked
    // for.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("STOKKODU"), QStringLiteral("CINSI"), QStringLiteral("BARKOD"),
                                   QStringLiteral("DEPO"), QStringLiteral("SATISFIYATI2"), QStringLiteral("ADEPO")}));
    EXPECT_EQ(caption, QStringLiteral("Şube Deposu"));
    EXPECT_EQ(stok.StokKodu, QStringLiteral("S1"));
    EXPECT_FLOAT_EQ(stok.SatisFiati1, 20);    // price level 2
    EXPECT_FLOAT_EQ(stok.Depo, 1.5);          // (10 - 4) / 4, not an integer division
    // Cost 2 for a piece times the 4 pieces of the unit.
    EXPECT_FLOAT_EQ(stok.Maliyet, 8);
    EXPECT_EQ(stok.SatisPB1, QStringLiteral("TL"));
}

TEST_F(StockPickerTest, BarcodesWithQuantityPrefixesAndScaleLabels)
{
    // Makes 27 a known prefix of scale labels; the barcode 12345 below is the part that such a
    // label carries.
    Exec(QStringLiteral("INSERT INTO TBLBAYRAKKODLARI(KOD, BIRIMADI) VALUES(27, 'KG')"));
    Exec(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, BARKOD, CARPAN) VALUES(9, 2, 'KG', '12345', 1)"));
    // The "x" in this barcode must not be taken for the quantity sign, since "bo" is no number.
    Exec(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, BARKOD, CARPAN) VALUES(10, 2, 'KOLI', 'box12', 1)"));
    struct Case {
        const char* scanned;
        bool found;
        float quantity;
        const char* barcode;
        int unit;
    } cases[] = {
        {"2712345012509", true, 1.25f, "2712345012509", 9},
        {"3*12341", true, 3, "12341", 1},
        {"3x12341", true, 3, "12341", 1},
        {"box12", true, 1, "box12", 10},
        {"a*12342", true, 1, "12342", 2},
        {"1", false, 1, "", 0},
        {"nothing", false, 1, "", 0},
    };
    for (const Case& c : cases) {
        // A fresh record for each scan, so a miss cannot pass on values left by the scan before
        // it. The quantity starts at 0 to show that a miss sets it to 1 as well.
        TSelectStok stok;
        float quantity = 0;
        EXPECT_EQ(ReadStokByBarkod(QString::fromLatin1(c.scanned), stok, quantity, 1, QString()), c.found) << c.scanned;
        EXPECT_FLOAT_EQ(quantity, c.quantity) << c.scanned;
        EXPECT_EQ(stok.Barkod, QString::fromLatin1(c.barcode)) << c.scanned;
        EXPECT_EQ(stok.AnaBirimID, c.unit) << c.scanned;
    }
}

TEST_F(PickerTest, ReadersBindTheKeyAndTakeOnlyColumnsOfTheirTable)
{
    AddCari(4, QStringLiteral("R4"), QStringLiteral("Okunan"));
    TSelectCari cari;
    ReadCari(4, QStringLiteral("KARTNO"), cari);
    EXPECT_EQ(cari.FirmaKodu, QStringLiteral("R4"));
    EXPECT_EQ(cari.FiyatGrubu, 1);  // the reader's default price group
    // Bound as one value this text equals no card number. Pasted into the statement it would match
    // each row. The record still holds R4 from the read above, so the empty code also shows that a
    // miss clears it.
    ReadCari(QStringLiteral("4 OR 1 = 1"), QStringLiteral("KARTNO"), cari);
    EXPECT_TRUE(cari.FirmaKodu.isEmpty());
    // The key name cannot be bound as a value, so it is accepted only if it is a column of the
    // table; otherwise nothing is read and the record is cleared.
    ReadCari(4, QStringLiteral("KARTNO = 4 OR 1"), cari);
    EXPECT_TRUE(cari.FirmaKodu.isEmpty());
    TSelectBanka banka;
    ReadBanka(1, QStringLiteral("KARTNO; DROP TABLE TBLCARI"), banka);
    // The account table must still exist with its one row.
    EXPECT_EQ(connection.Fetch(QStringLiteral("Select COUNT(*) From TBLCARI")).rows.front().value(0).toInt(), 1);
}

TEST_F(PickerTest, Screenshot_SelectCariWithItsQuickSearch)
{
    const char* names[] = {"Akdeniz Gıda", "Anadolu Toptan", "Boğaziçi Market", "Çınar Ticaret", "Ege Dağıtım"};
    // Five accounts, so the window opens; the search "a*n" then asks for an "a" with an "n"
    // somewhere after it.
    for (int i = 0; i < 5; ++i)
        AddCari(i + 1, QStringLiteral("M%1").arg(100 + i), QString::fromUtf8(names[i]));
    QString file;
    OnPicker([&](TselectForm& form) {
        form.SearchEdit()->setText(QStringLiteral("a*n"));
        ReleaseKey(form.SearchEdit(), Qt::Key_N, QStringLiteral("n"));
        // Lets the filtered grid paint before the picture is taken.
        QApplication::processEvents();
        file = SaveScreenshot(form, QStringLiteral("selectcari_quicksearch"));
        return int(QDialog::Rejected);
    });
    TSelectCari cari;
    SelectCari(QString(), cari);
    EXPECT_FALSE(file.isEmpty());
}

}  // namespace

namespace {

TEST_F(PickerTest, Screenshot_TheOrderPickerColoursRowsByTheirState)
{
    // Order 1 has its line in stock, order 2 one of its two lines, order 3 none.
    AddCari(1, QStringLiteral("M1"), QStringLiteral("Akdeniz Gıda"));
    // Three stock rows of quality 1 and none of quality 2, with size, pattern and colour the same
    // throughout, so quality alone decides whether a line can be met.
    for (int i = 0; i < 3; ++i)
        Insert("TBLLARKTANGIRIS", {{"KALITEID", 1}, {"EBATID", 1}, {"DESENID", 1}, {"RENKID", 1}, {"TARIH", "2025-03-04 00:00:00"}});
    // Order, quality, quantity. Orders 1 and 2 each want 2 of quality 1, together more than the 3
    // in stock, yet both lines count as in stock: each order is measured against the whole stock,
    // not against what others leave.
    const int lines[][3] = {{1, 1, 2}, {2, 1, 2}, {2, 2, 1}, {3, 2, 1}};
    for (const auto& line : lines)
        Insert("TBLURETIMALSIPHAREKET", {{"FATURAID", line[0]}, {"KALITEID", line[1]}, {"EBATID", 1}, {"DESENID", 1},
                                         {"RENKID", 1}, {"MIKTARI", line[2]}, {"SEVKEDILEN", 0}});
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("INSERT INTO TBLURETIMALSIPBASLIK(KARTNO, CARIID, TARIH, BELGENO, ACIKLAMA, M2, KAPANDI, DELETED) "
                            "VALUES(%1, 1, '2026-12-0%1 00:00:00', 'S-%1', 'Sipariş %1', %1.5, 0, 0)")
                 .arg(i));
    QMap<QString, QColor> colours;
    QString file;
    QStringList visible;
    OnPicker([&](TselectForm& form) {
        TcxGrid& grid = form.Grid();
        for (int c : grid.View().VisibleColumns())
            visible << grid.View().columns[c].fieldName;
        // Colours are asked from the grid's model cell by cell and kept under the document number,
        // so the checks do not depend on the row order.
        for (int record : grid.View().ViewRecords()) {
            const QModelIndex cell = grid.Model().IndexOfRecord(record);
            colours.insert(grid.View().Value(record, grid.View().columns[grid.ColumnIndex(QStringLiteral("BELGENO"))]).toString(),
                           grid.Model().data(cell, Qt::BackgroundRole).value<QColor>());
        }
        // The handler runs for both picker calls below; only the first, with the coloured rows, is
        // pictured.
        if (file.isEmpty()) {
            grid.Site()->selectionModel()->clearSelection();  // every row's own colour shows
            QApplication::processEvents();
            file = SaveScreenshot(form, QStringLiteral("order_picker_states"));
        }
        return int(QDialog::Rejected);
    });
    TSelectID siparis;
    EXPECT_FALSE(SelectSevkedilecekSiparis(false, QString(), siparis));
    // The numeric state is hidden but stays in the grid, because the colours are computed from it;
    // SDURUM is the state column the user sees.
    EXPECT_FALSE(visible.contains(QStringLiteral("DURUM")));
    EXPECT_TRUE(visible.contains(QStringLiteral("SDURUM")));
    EXPECT_EQ(colours.value(QStringLiteral("S-1")), QColor(Qt::green));
    EXPECT_EQ(colours.value(QStringLiteral("S-2")), QColor(Qt::yellow));
    EXPECT_EQ(colours.value(QStringLiteral("S-3")), QColor(Qt::red));
    EXPECT_FALSE(file.isEmpty());

    // Without this the green of S-1 from the first call would still be there if the second call
    // did not report it.
    colours.clear();
    EXPECT_FALSE(SelectSevkedilecekSiparis(true, QString(), siparis));  // all: state 1, no colours
    EXPECT_FALSE(colours.value(QStringLiteral("S-1")).isValid());
}

}  // namespace

namespace {

TEST_F(PickerTest, ChequeReadersTakeTheBankOfOwnChequesOnly)
{
    Exec(QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) VALUES('USD', 'Dolar', 0, 1)"));
    // The same cheque goes into both tables, bank number 6 included, so a difference between the
    // two reads comes from the reader and not from the data.
    for (const char* table : {"TBLCEKGIRIS", "TBLSAHSICEK"})
        Exec(QStringLiteral("INSERT INTO %1(BANKA, SUBE, HESAPNO, BELGENO, PORTFOYNO, TUTARI, VADE, KUR, DOVIZID, STATUS, "
                            "SIRANO, BANKAID) VALUES('Ziraat', 'Merkez', 'H-1', 'B-9', 'P-3', 1500.5, '2027-01-15 00:00:00', "
                            "32.5, 1, 2, 4, 6)")
                 .arg(QString::fromLatin1(table)));
    for (bool own : {false, true}) {
        TCekBilgisi cek;
        ReadCekBilgisi(1, QStringLiteral("ID"), cek, own);
        // The flag tells the caller which kind was read, as the other fields look alike for both.
        EXPECT_EQ(cek.Sahsi, own);
        EXPECT_EQ(cek.Banka, QStringLiteral("Ziraat"));
        EXPECT_EQ(cek.PortfoyNo, QStringLiteral("P-3"));
        EXPECT_DOUBLE_EQ(cek.Tutar, 1500.5);
        EXPECT_EQ(cek.ParaBirimi, QStringLiteral("USD"));
        EXPECT_EQ(cek.Vade.date(), QDate(2027, 1, 15));
        EXPECT_EQ(cek.SiraNo, 4);
        // Bank number 6 is stored in both rows, yet only the own cheque may bring it along; for a
        // received one it stays 0.
        EXPECT_EQ(cek.BankaID, own ? 6 : 0) << own;
    }
    TCekBilgisi none;
    // A key without a row leaves the record empty and raises nothing.
    ReadCekBilgisi(99, QStringLiteral("ID"), none, false);
    EXPECT_TRUE(none.Banka.isEmpty());
}

}  // namespace

namespace {

TEST_F(PickerTest, APickerLeavesTheCallersTransactionOpen)
{
    AddCari(1, QStringLiteral("A"), QStringLiteral("Bir"));
    // The connection the pickers work on; a transaction on another one would not show whether they
    // disturb it.
    Connection& conn = main->DataMod()->conn();
    {
        TransactionScope scope(conn);
        conn.Execute(QStringLiteral("INSERT INTO TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) VALUES('USD', 'Dolar', 0, 1)"));
        TSelectCari cari;
        // A lone account, so no window opens, but the temporary table is still created and dropped
        // inside the caller's transaction.
        ASSERT_TRUE(SelectCari(QString(), cari));
        EXPECT_TRUE(conn.InTransactionScope());
    }  // left without Commit: rolled back
    // Had the picker committed on its way, the currency row would have outlived the rollback and
    // the count would be 1.
    EXPECT_EQ(conn.Fetch(QStringLiteral("Select COUNT(*) From TBLDOVIZLER")).rows.front().value(0).toInt(), 0);
    EXPECT_EQ(TempTableCount(), 0);
}

}  // namespace
