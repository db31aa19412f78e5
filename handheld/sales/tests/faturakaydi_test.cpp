/*
 * Saves whole sales documents into a local SQLite database and checks what they leave there:
 * header, lines, stock, customer, coupon, serial, collection, log and visit. Belge and the row
 * helpers build the record, SaveFatura writes it and returns the header ID, and DeleteFatura or a
 * save with eskiFaturaId set takes an earlier document back. Failure is provoked in two ways, by a
 * statement that throws and by a child process killed at a chosen statement, with a dump of the
 * tables as the yardstick. The database and the menu registries are global, so the kill test
 * reopens the one and the dialog test clears the others.
 */
#include "faturakaydifixture.h"

#include "handheld/core/cancellation.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/settings.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/faturakaydi.h"
#include "handheld/sales/salesmenucommands.h"
#include "testsupport/killtest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

TEST_F(FaturaKaydiTest, ASaleWritesHeaderLinesCountersLogAndVisit)
{
    // 5 x 20 = 100, less the line's 10 % = 90; 8 % VAT on that is 7.2. The header keeps 90 and 7.2
    // apart, while the customer's counter, the log and the visit carry their sum, 97.20.
    FaturaSatirKaydi satir = Satir(5, 20);
    satir.Iskonto1 = 10;
    const int id = SaveFatura(Belge(0, {satir}));
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From FaturaDetay")), 1) << "a merged row is one line";
    EXPECT_EQ(Value("Select Satis From Stok"), 5);
    EXPECT_EQ(Value("Select Satis From TumStoklar"), 5);
    EXPECT_EQ(Value("Select Tutari From Fatura Where ID = ?", {id}), 90);
    EXPECT_DOUBLE_EQ(Value("Select KDV From Fatura Where ID = ?", {id}), 7.2);
    EXPECT_EQ(Value("Select ToplamKoli From Fatura Where ID = ?", {id}), 3) << "no companion: the parcel total";
    EXPECT_EQ(Text("Select IslemDovizi || '/' || FaturaNo || '/' || MusteriID || '/' || Tarih || '/' || KM From Fatura"),
              QStringLiteral("TL/7/1/15-05-2014/1234"));
    // The header and line amounts split the same sale: 90 is the net of the line, 10 its discount,
    // and 18 the net price of one piece, 90 / 5.
    EXPECT_EQ(Text("Select SatirNet || '/' || Iskonto1T || '/' || ISLEMDOVIZUTARI || '/' || ToplamAdet From FaturaDetay"),
              QStringLiteral("90/10/18/5"));
    EXPECT_DOUBLE_EQ(Value("Select Satis From Musteri"), 97.2);
    EXPECT_DOUBLE_EQ(Value("Select Satis From TumMusteriler"), 97.2);
    // The document is not marked kapali, so its amount stays on the customer's account and no
    // collection is written.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 0);
    EXPECT_EQ(Text("Select Modul || '/' || Islem || '/' || Aciklama From LOG"),
              QStringLiteral("Satış Faturası/Ekleme/Ayşe Market, (7 Nolu) Tutar: 97.20"));
    EXPECT_EQ(Text("Select Aciklama From Ziyaret"),
              QStringLiteral("15-05-2014 Tarihinde\r\nAyşe Market e uğranıldı.\r\nişlem: Satış Faturası\r\n"
                             "97.20 TL lik yeni işlem yapıldı.\r\n"));
    EXPECT_EQ(Text("Select Sonuc || '/' || MusteriID From Ziyaret"), QStringLiteral("işlem Yapıldı/1"));

    // A root record with an address adds a closing line to the visit text. The newest visit is
    // read first by descending ID, because the first save left one too.
    CFaturaKaydi adresli = Belge(0, {Satir(1, 1)}, QStringLiteral("8"));
    adresli.root.Adres = QStringLiteral("Çarşı 5");
    SaveFatura(adresli);
    EXPECT_TRUE(Text("Select Aciklama From Ziyaret Order By ID Desc").endsWith(QStringLiteral("\r\nAdres: Çarşı 5\r\n")));
}

TEST_F(FaturaKaydiTest, KindsMoveTheirOwnCounters)
{
    // The two header discounts are amounts, not percentages: together they take 16 off the 200,
    // and the 16 of VAT shrinks in the same proportion to 14.72.
    CFaturaKaydi siparis = Belge(8, {Satir(2, 100)});
    siparis.baslik.iskonto1 = 10;
    siparis.baslik.iskonto2 = 6;
    // The row carries a serial so that the check below has something to catch: an order must not
    // touch SERINO.
    siparis.satirlar[0].SERINO = QStringLiteral("X9");
    SaveFatura(siparis);
    EXPECT_EQ(Value("Select Satis From Stok"), 0) << "an order moves no stock";
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO")), 0);
    // 200 + 16 x (1 - 16 / 200) - 16
    EXPECT_DOUBLE_EQ(Value("Select Siparis From Musteri"), 198.72);
    EXPECT_DOUBLE_EQ(Value("Select Siparis From TumMusteriler"), 198.72);
    EXPECT_EQ(Value("Select Satis From Musteri"), 0);

    // A coupon document saved by itself has no sale to point to, so ToplamKoli holds -1. The
    // coupon counter goes down by the quantities, 2 + 1.5.
    const int kupon = SaveFatura(Belge(13, {Satir(2, 5), Satir(1.5, 4)}));
    EXPECT_EQ(Value("Select ToplamKoli From Fatura Where ID = ?", {kupon}), -1);
    EXPECT_DOUBLE_EQ(Value("Select Satis From Kuponlar"), -3.5);

    // The header amount stays at 200 before the header discount, while the VAT is already reduced:
    // 16 x (1 - 25 / 200) = 14.
    CFaturaKaydi iskontolu = Belge(0, {Satir(1, 200)}, QStringLiteral("9"));
    iskontolu.baslik.iskonto1 = 25;
    const int id = SaveFatura(iskontolu);
    EXPECT_EQ(Value("Select Tutari From Fatura Where ID = ?", {id}), 200);
    EXPECT_EQ(Value("Select KDV From Fatura Where ID = ?", {id}), 14);
}

TEST_F(FaturaKaydiTest, AClosedSaleIsCollectedInCash)
{
    CFaturaKaydi kayit = Belge(0, {Satir(1, 100)});
    // kapali is the switch that makes the save write a collection for the full amount, 100 plus 8
    // of VAT, beside the sale itself.
    kayit.kapali = true;
    const int id = SaveFatura(kayit);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 1);
    EXPECT_EQ(Text("Select Tutari || '/' || Modul || '/' || EvrakID || '/' || FaturaID || '/' || MusteriID From Tahsilat"),
              QStringLiteral("108/1/-1/%1/1").arg(id));
    // The cash row is compared with the collection row instead of a literal, so that its link and
    // its amount are both checked whatever ID the collection got.
    EXPECT_EQ(Text("Select TahsilatID || '/' || Tutari From NAKIT"),
              Text("Select ID || '/' || Tutari From Tahsilat"));
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 108);
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler"), 108);
    // The cancel takes the collection's ID and that of its sale; the customer is reached through
    // the stored MusteriID, which is why a wrong value there would leave 108 on the counter.
    ASSERT_EQ(DeleteTahsilat(int(Value("Select ID From Tahsilat")), id), 1);
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 0) << "the collection's cancel finds the customer";
}

TEST_F(FaturaKaydiTest, EditingAClosedSaleCollectsItOnce)
{
    CFaturaKaydi kayit = Belge(0, {Satir(1, 100)});
    kayit.kapali = true;
    const int ilk = SaveFatura(kayit);
    CFaturaKaydi duzeltme = Belge(0, {Satir(2, 100)});
    duzeltme.kapali = true;
    // Setting eskiFaturaId turns the save into an edit: the old document is undone first, then
    // this one is booked under a new ID. The collection must follow to that ID, and the counter
    // must show 216 (200 plus 16 VAT), not 108 + 216.
    duzeltme.eskiFaturaId = ilk;
    const int son = SaveFatura(duzeltme);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Tahsilat")), 1);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From NAKIT")), 1);
    EXPECT_EQ(Text("Select FaturaID From Tahsilat"), QString::number(son));
    EXPECT_EQ(Value("Select Tahsilat From Musteri"), 216);
    EXPECT_EQ(Value("Select Tahsilat From TumMusteriler"), 216);
}

TEST_F(FaturaKaydiTest, SerialsFollowTheDirectionOfTheGoods)
{
    FaturaSatirKaydi satir = Satir(1, 50);
    satir.SERINO = QStringLiteral("A1");
    // Type 4 brings the piece in, type 0 sends it out and type 1 takes it back, so STOKTA runs 1,
    // 0, 1. The same row serves all three steps; the order of the saves matters because each
    // starts from the state the last one left.
    SaveFatura(Belge(4, {satir}));
    EXPECT_EQ(Text("Select SATIRDBIND || '/' || STOKDBIND || '/' || STOKTA From SERINO"), QStringLiteral("-1/900/1"));
    SaveFatura(Belge(0, {satir}, QStringLiteral("8")));
    EXPECT_EQ(Value("Select STOKTA From SERINO"), 0);
    SaveFatura(Belge(1, {satir}, QStringLiteral("9")));
    EXPECT_EQ(Value("Select STOKTA From SERINO"), 1);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From SERINO")), 1) << "the piece sold came back: no second row";
}

TEST_F(FaturaKaydiTest, ReturnAndCouponLinesGoIntoCompanions)
{
    // Iade carries a negative price, so the return lowers the subtotal of the mixed list by 2 x 10
    // = 20 before anything is stored.
    const QList<FaturaSatirKaydi> satirlar{Satir(10, 20), Iade(2, 10)};
    CBelgeBasligi baslik;
    EXPECT_DOUBLE_EQ(RecalcToplamlar({Satir(10, 20)}, baslik).araToplam - RecalcToplamlar(satirlar, baslik).araToplam, 20);

    // The save splits the list: the sale keeps its own 200, and the return becomes a document of
    // type 1 with the same number and positive amounts. The customer's counter gets the
    // difference, 216 - 21.6.
    const int id = SaveFatura(Belge(0, satirlar));
    EXPECT_EQ(Value("Select Tutari From Fatura Where ID = ?", {id}), 200);
    EXPECT_EQ(Text("Select FaturaNo || '/' || Tutari || '/' || KDV From Fatura Where FaturaTipi = 1"),
              QStringLiteral("7/20/1.6"));
    EXPECT_EQ(Text("Select d.Fiati || '/' || d.Miktari || '/' || d.ToplamAdet || '/' || d.KoliAdedi From FaturaDetay d "
                   "Join Fatura f On f.ID = d.FaturaID Where f.FaturaTipi = 1"),
              QStringLiteral("10/2/2/1"));
    EXPECT_DOUBLE_EQ(Value("Select Satis From Musteri"), 216 - 21.6);
    EXPECT_DOUBLE_EQ(Value("Select Satis From TumMusteriler"), 216 - 21.6);
    EXPECT_EQ(Value("Select Satis From Stok"), 8) << "10 sold, 2 back on the vehicle";
    EXPECT_EQ(Value("Select Satis From TumStoklar"), 8);

    const int kuponlu = SaveFatura(Belge(0, {Satir(10, 20), Kupon(1, 5)}, QStringLiteral("8")));
    // A coupon companion stores the ID of its sale in ToplamKoli, where a coupon document without
    // a sale has -1.
    EXPECT_EQ(Value("Select ToplamKoli From Fatura Where FaturaTipi = 13"), kuponlu);
    EXPECT_EQ(Value("Select Tutari From Fatura Where FaturaTipi = 13"), 5);
    EXPECT_EQ(Value("Select Satis From Kuponlar"), -1);
    // 16 less its 2.5 % share of the coupon, then the coupon off the customer's amount
    EXPECT_DOUBLE_EQ(Value("Select KDV From Fatura Where ID = ?", {kuponlu}), 15.6);
    // The second sale adds 200 - 5 + 15.6 = 210.6 to what the first one left.
    EXPECT_DOUBLE_EQ(Value("Select Satis From Musteri"), 216 - 21.6 + 210.6);
}

// A save, then its edit, ends where one save of the final document does; a cancel of it
// where everything began.
TEST_F(FaturaKaydiTest, EditAndCancelReverseExactlyWhatTheSaveBooked)
{
    FaturaSatirKaydi seri = Satir(1, 50);
    seri.SERINO = QStringLiteral("B7");
    FaturaSatirKaydi seri2 = Satir(1, 55);
    seri2.SERINO = QStringLiteral("B8");
    // Fractional quantities and prices such as 2.5 x 3.3 leave binary rounding remainders, which
    // an inexact undo would leave behind in the counters.
    FaturaSatirKaydi kolili = Satir(2.5, 3.3);
    kolili.Carpan = 12;
    FaturaSatirKaydi satilan = Satir(1, 60);
    satilan.SERINO = QStringLiteral("C1");
    // The sale and return cases need a piece that already exists. A type 4 document creates its
    // own serial rows, so B7 and B8 are not inserted here.
    ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, STOKTA) Values ('C1', 900, 1)"));
    struct Case {
        int tip;
        int c1Stokta; // the piece C1 before the document
        QList<FaturaSatirKaydi> ilk;
        QList<FaturaSatirKaydi> son;
    } cases[] = {
        {0, 1, {Satir(3, 7.77), satilan, Kupon(2, 1.15)}, {kolili, Kupon(1, 2.2), satilan, Satir(1, 0.1)}},
        {4, 1, {seri, Satir(2, 1.1)}, {seri2, kolili}},
        {1, 0, {satilan}, {satilan, Satir(2, 1.1)}},
        {8, 1, {Satir(3, 9.99)}, {Satir(4, 9.99), kolili}},
    };
    for (const Case& c : cases) {
        // Each case starts with C1 on the side its document moves it from: in stock before a sale,
        // out of stock before a return. The snapshot must come after this update, or the cancel
        // would be compared with the wrong state.
        ExecLocalSQL(QStringLiteral("Update SERINO Set STOKTA = ? Where SERINO = 'C1'"), {c.c1Stokta});
        const QString start = Counters();
        const int ilk = SaveFatura(Belge(c.tip, c.ilk));
        CFaturaKaydi duzeltme = Belge(c.tip, c.son);
        duzeltme.eskiFaturaId = ilk;
        // The discount is only on the edited version, so an undo that used the new header's values
        // instead of the stored ones would miss the start.
        duzeltme.baslik.iskonto1 = 1.5;
        const int son = SaveFatura(duzeltme);
        const QString edited = Counters();
        EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura Where ID = %1").arg(ilk)), 0) << c.tip;
        EXPECT_EQ(Text("Select Islem From LOG Order By ID Desc"), QStringLiteral("Düzeltme"));
        EXPECT_TRUE(Text("Select Aciklama From Ziyaret Order By ID Desc")
                        .contains(QStringLiteral("Daha önceki ziyarette değişiklik yapıldı.")));

        ASSERT_EQ(DeleteFatura(son, c.tip), 1);
        EXPECT_EQ(Counters(), start) << c.tip << " a cancel puts back what the save booked";
        // With -1 the same record is saved as a new document. It starts from the restored
        // counters, so any difference from the edited state comes from the edit path.
        duzeltme.eskiFaturaId = -1;
        const int tek = SaveFatura(duzeltme);
        EXPECT_EQ(Counters(), edited) << c.tip << " an edit ends where one save does";
        ASSERT_EQ(DeleteFatura(tek, c.tip), 1);
        EXPECT_EQ(Counters(), start) << c.tip;
        // The document tables are emptied between cases so that the next one can use number 7
        // again and its queries meet no earlier rows.
        ExecLocalSQL(QStringLiteral("Delete From FaturaDetay"));
        ExecLocalSQL(QStringLiteral("Delete From Fatura"));
    }
}

TEST_F(FaturaKaydiTest, AFailingStatementLeavesEveryTableAsItWas)
{
    SaveFatura(Belge(0, {Satir(1, 10)}));
    // Without the column the visit row cannot be written, which makes the save throw. The dump is
    // taken after this change, so it holds the altered table.
    ExecLocalSQL(QStringLiteral("Alter Table Ziyaret Drop Column Sonuc"));
    const QString before = DumpTables();
    // A closed sale with a return and a coupon reaches the companions and the collection as well,
    // so the rollback has rows in many tables to take back.
    CFaturaKaydi kayit = Belge(0, {Satir(2, 10), Iade(1, 5), Kupon(1, 1)}, QStringLiteral("8"));
    kayit.kapali = true;
    EXPECT_THROW(SaveFatura(kayit), CLocalDatabaseError);
    EXPECT_EQ(DumpTables(), before);
    kayit.eskiFaturaId = int(Value("Select ID From Fatura"));
    EXPECT_THROW(SaveFatura(kayit), CLocalDatabaseError);
    EXPECT_EQ(DumpTables(), before) << "the edit's undo is rolled back too";
}

TEST_F(FaturaKaydiTest, TheDialogStaysOpenWithItsLinesWhenTheSaveFails)
{
    ProgramSettings().ModulSeviyesi = 4;
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ILKFATNO, OzelKod1, SILME, MUSTERIDOLDUR, MUSTERISIRALAMA) "
                                "Values (0, 'OK1', 7, 1, 'Unvani')"));
    RegisterSalesMenuCommands();
    RootKaydi root;
    root.CariID = 1;
    root.Unvani = QStringLiteral("Ayşe Market");
    // Builds a visible dialog with one line, as if the user had entered it. It is called once per
    // attempt, so both saves start from the same input.
    auto open = [&] {
        auto dialog = std::make_unique<CFaturaDialog>();
        dialog->SetFaturaTipi(0);
        dialog->SetRootKaydi(root);
        dialog->show();
        FaturaSatiri satir;
        satir.StokID = 1;
        satir.StokKodu = QStringLiteral("S1");
        satir.Birimi = QStringLiteral("ADET");
        satir.ParaBirimi = QStringLiteral("TL");
        satir.Miktari = 2;
        satir.Fiati = 10;
        satir.KDV = 8;
        satir.Carpan = 1;
        satir.ToplamAdet = 2;
        dialog->AddSatir(satir);
        dialog->ShowToplamlar();
        return dialog;
    };
    // The column is dropped before the dialog is accepted, so the save fails inside accept(). The
    // dialog must report it, stay visible and keep its single line for another try.
    ExecLocalSQL(QStringLiteral("Alter Table Ziyaret Drop Column Sonuc"));
    const QString before = DumpTables();
    auto dialog = open();
    dialog->accept();
    EXPECT_TRUE(sink.Texts().contains(QStringLiteral("Belge kaydedilemedi. Hiçbir değişiklik yazılmadı.")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Liste()->GetItemCount(), 1);
    EXPECT_EQ(DumpTables(), before);
    dialog.reset();

    ExecLocalSQL(QStringLiteral("Alter Table Ziyaret Add Column Sonuc Varchar(32)"));
    dialog = open();
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The failed attempt left no document, so the only header row is the one this dialog saved.
    EXPECT_EQ(Value("Select ID From Fatura"), dialog->FaturaId());
    EXPECT_EQ(Value("Select Satis From Stok"), 2);
    // The hooks, flow steps and commands are process-wide, and would stay registered for later
    // tests if they were not emptied here.
    FaturaDialogHooks() = {};
    MenuFlowSteps() = {};
    MenuCommands().clear();
}

// The child of the kill test: edits the sale of the file in ZANDREL_HOME, dying where its
// parent chose: before a statement, or (KILL_AFTER_DETAY) right after the third line row.
TEST(FaturaKaydiKill, DISABLED_Child)
{
    // The DISABLED_ prefix keeps this test out of normal runs; the assertion stops it if someone
    // enables disabled tests without the parent's setup.
    ASSERT_TRUE(test::IsKillChild());
    CScriptedMessageSink sink;
    LocalDatabase().Open(QDir(qEnvironmentVariable("ZANDREL_HOME")).filePath(QStringLiteral("Zandrel.lum")));
    const bool afterDetay = qEnvironmentVariableIsSet("KILL_AFTER_DETAY");
    int detay = 0;
    bool previousWasThird = false;
    LocalDatabase().SetStatementObserver([&](const QString& sql) {
        if (!afterDetay) {
            test::KillPoint();
            return;
        }
        // The observer runs before a statement, so a kill after the third line row has to wait for
        // the next call. The flag is therefore tested before it is set again from the current
        // statement.
        if (previousWasThird)
            test::KillPoint();
        previousWasThird = sql.startsWith(QLatin1String("Insert Into FaturaDetay")) && ++detay == 3;
    });
    CFaturaKaydi kayit = Belge(0, {Satir(1, 1), Satir(2, 2), Satir(3, 3), Satir(4, 4), Kupon(1, 1)});
    {
        // The filter picks the sale, since its coupon companion is stored as a header too. The
        // inner block ends the query before the save begins.
        CLocalQuery stored = LocalDatabase().ExecQuery(QStringLiteral("Select ID From Fatura Where FaturaTipi = 0"));
        kayit.eskiFaturaId = stored.GetInt(0);
    }
    SaveFatura(kayit);
    // The observer captures local variables by reference, so it is removed before they go out of
    // scope.
    LocalDatabase().SetStatementObserver({});
    LocalDatabase().Close();
}

TEST_F(FaturaKaydiTest, AKilledEditSaveLeavesTheStoredDocument)
{
    SaveFatura(Belge(0, {Satir(5, 5), Satir(6, 6), Kupon(2, 1)}));
    const QString before = DumpTables();
    // The file is closed before it is copied and before a child process opens it, so the copy is
    // complete and the two processes do not share it.
    LocalDatabase().Close();
    const QString pristine = pathInProgramFolder(QStringLiteral("pristine.lum"));
    ASSERT_TRUE(QFile::copy(dataFile, pristine));
    // Opens the file the child left, checks that it is sound and unchanged, then puts the pristine
    // copy back for the next child. QFile::copy does not overwrite, so the old file has to be
    // removed first.
    auto check = [&](const test::KillChildResult& result, const QString& what) {
        EXPECT_TRUE(result.killed) << what.toStdString() << result.output.toStdString();
        LocalDatabase().Open(dataFile);
        CLocalQuery integrity = LocalDatabase().ExecQuery(QStringLiteral("PRAGMA integrity_check"));
        EXPECT_EQ(integrity.GetText(0), QStringLiteral("ok")) << what.toStdString();
        integrity.Finalize();
        EXPECT_EQ(DumpTables(), before) << what.toStdString();
        LocalDatabase().Close();
        QFile::remove(dataFile);
        ASSERT_TRUE(QFile::copy(pristine, dataFile));
    };
    // This must match the suite and test name of the child above; renaming one without the other
    // starts no child test.
    const QString name = QStringLiteral("FaturaKaydiKill.DISABLED_Child");
    check(test::RunKillChild(name, 1, programFolder(), {QStringLiteral("KILL_AFTER_DETAY=1")}),
          QStringLiteral("after the third line"));

    // Kill position 0 lets the child run through and only counts the points it passes. That count
    // sets the range of the loop below, so a save that gains statements is covered without a
    // change here.
    const test::KillChildResult counted = test::RunKillChild(name, 0, programFolder());
    ASSERT_FALSE(counted.killed) << counted.output.toStdString();
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    LocalDatabase().Open(dataFile);
    // Four lines belong to the sale; the coupon row is excluded because it sits under its own type
    // 13 header.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From FaturaDetay Where FaturaID In "
                                   "(Select ID From Fatura Where FaturaTipi = 0)")), 4)
        << "the child's edit ran to its end";
    LocalDatabase().Close();
    QFile::remove(dataFile);
    ASSERT_TRUE(QFile::copy(pristine, dataFile));
    for (int at = 1; at <= counted.pointsPassed; ++at)
        check(test::RunKillChild(name, at, programFolder()), QStringLiteral("before statement %1").arg(at));
    // The last check closed the file; the test ends with the database open, as it began.
    LocalDatabase().Open(dataFile);
}

} // namespace
