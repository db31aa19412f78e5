/*
 * Runs the invoice dialog against a local database to check how a stored document is loaded,
 * shown, edited and saved, and how a new one gets its proposed lines. Each test writes rows with
 * SQL or SaveFatura, opens the dialog in view, edit or new mode, then reads its controls and the
 * tables again. Settings, menu commands and dialog hooks are global, so SetUp fills them after the
 * base fixture is ready and TearDown empties them before the base fixture goes.
 */
#include "faturakaydifixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/settings.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/faturayukleme.h"
#include "handheld/sales/salesmenucommands.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zd;

namespace {

class FaturaYuklemeTest : public FaturaKaydiTest {
protected:
    void SetUp() override
    {
        FaturaKaydiTest::SetUp();
        ProgramSettings().ModulSeviyesi = 4;
        SetAyarlar(0);
        RegisterSalesMenuCommands();
    }
    void TearDown() override
    {
        // The hooks, flow steps and commands outlive the test object, so they are emptied here;
        // otherwise the next test would start with handlers registered by this one.
        FaturaDialogHooks() = {};
        MenuFlowSteps() = {};
        MenuCommands().clear();
        FaturaKaydiTest::TearDown();
    }
    // Replaces the whole AYARLAR table, so exactly one settings row exists however often a test
    // calls it. Only RAFKONTROL varies, the switch for shelf proposals; the other columns keep
    // fixed values.
    static void SetAyarlar(int rafKontrol)
    {
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ILKFATNO, OzelKod1, SILME, MUSTERIDOLDUR, MUSTERISIRALAMA, "
                                    "RAFKONTROL) Values (0, 'OK1', 7, 1, 'Unvani', ?)"),
                     {rafKontrol});
    }
    static RootKaydi Root()
    {
        RootKaydi root;
        root.CariID = 1;
        root.Unvani = QStringLiteral("Ayşe Market");
        root.KM = 1234;
        return root;
    }
    // The type, mode, document id and customer are all set before show(), and callers read the
    // filled controls as soon as this returns. A new document is opened with id -1.
    static std::unique_ptr<CFaturaDialog> Open(int tip, int mod, int faturaId, const RootKaydi& root = Root())
    {
        auto dialog = std::make_unique<CFaturaDialog>();
        dialog->SetFaturaTipi(tip);
        dialog->SetAcilisModu(mod);
        dialog->SetFaturaId(faturaId);
        dialog->SetRootKaydi(root);
        dialog->show();
        return dialog;
    }
    static QString Field(const CFaturaDialog& dialog, int id) { return dialog.Control<QLineEdit>(id)->text(); }
};

TEST_F(FaturaYuklemeTest, TheNewDocumentCommandsAreRegistered)
{
    for (int command : {10283, 32805, 32811, 32821, 32807, 32808, 32809, 32813, 32814, 32837})
        EXPECT_TRUE(MenuCommands().contains(command)) << command;
    // Registering the commands must also install the opening and saving hooks; the other tests
    // depend on both when they open and accept a dialog.
    EXPECT_TRUE(FaturaDialogHooks().acilis && FaturaDialogHooks().kaydet);
}

// The document's effect is taken back out of the current balance. Its total is 260 + 50 VAT - 10
// discount = 300, so type 0 gives 1500 - 300 = 1200, type 1 gives 1500 + 300 = 1800, and type 8
// leaves 1500 as it is.
TEST_F(FaturaYuklemeTest, TheBalanceShownIsTheOneBeforeTheDocument)
{
    ExecLocalSQL(QStringLiteral("Update Musteri Set Bakiye = 1500"));
    ExecLocalSQL(QStringLiteral("Update TumMusteriler Set Bakiye = 1500"));
    struct Case {
        int tip;
        double onceki;
    } cases[] = {{0, 1200}, {1, 1800}, {8, 1500}};
    for (const Case& c : cases) {
        ExecLocalSQL(QStringLiteral("Insert Into Fatura (FaturaNo, FaturaTipi, MusteriID, Tutari, KDV, Iskonto1, "
                                    "Tarih) Values (5, ?, 1, 260, 50, 10, '03-04-2014')"),
                     {c.tip});
        // The row just inserted has the highest ID, which is how each case finds its own document
        // while the earlier ones stay in the table.
        const int id = int(Value("Select Max(ID) From Fatura"));
        const CYuklenenFatura belge = LoadFatura(id);
        EXPECT_TRUE(belge.bulundu);
        EXPECT_EQ(belge.oncekiBakiye, c.onceki) << c.tip;
    }
    // Document 1 is the type 0 row of the first case, hence 1200. Its stored text '03-04-2014' is
    // read day first, as 3 April.
    auto dialog = Open(0, CFaturaDialog::Goruntule, 1);
    EXPECT_EQ(Field(*dialog, CFaturaDialog::kIdBakiye), QStringLiteral("  1200.00 B"));
    EXPECT_EQ(dialog->Control<QDateEdit>(CFaturaDialog::kIdTarih)->date(), QDate(2014, 4, 3));
    // The sign becomes a letter: a negative balance is printed without its minus and with A, a
    // positive one with B. The number is padded to nine characters.
    EXPECT_EQ(BakiyeText(-12.5), QStringLiteral("    12.50 A"));
    EXPECT_FALSE(LoadFatura(99).bulundu);
}

// A stored sale with a coupon shown in view mode: coupon on top with its negative price, the
// entry controls hidden, and "Kapat" leaving only the cancel visit row.
TEST_F(FaturaYuklemeTest, AViewedSaleShowsItsLinesAndChangesNothing)
{
    const int id = SaveFatura(Belge(0, {Satir(10, 20), Kupon(2, 1.5)}));
    // Taken after the save, so the comparison at the end covers only what opening and closing the
    // dialog writes.
    const QString before = DumpTables();
    auto dialog = Open(0, CFaturaDialog::Goruntule, id);
    EXPECT_EQ(Field(*dialog, CFaturaDialog::kIdBakiye), QStringLiteral("  1000.01 B")) << "the coupon is not owed";
    const QList<FaturaSatirKaydi> satirlar = dialog->Satirlar();
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(satirlar[0].Kupon, 1);
    // Price and VAT rate of a coupon line are negated on loading, while YTLFiati keeps the
    // positive 1.5. Code that adds up lines has to know which of the two it reads.
    EXPECT_EQ(satirlar[0].Fiati, -1.5);
    EXPECT_EQ(satirlar[0].KDV, -8);
    EXPECT_EQ(satirlar[0].YTLFiati, 1.5);
    EXPECT_EQ(dialog->Liste()->GetItemText(0, 3), QStringLiteral("     -1.50"));
    EXPECT_EQ(satirlar[1].Miktari, 10);
    EXPECT_EQ(Field(*dialog, CFaturaDialog::kIdBelgeNo), QStringLiteral("7"));
    for (int idButon : {CFaturaDialog::kIdEkle, CFaturaDialog::kIdSil, CFaturaDialog::kIdOk, CFaturaDialog::kIdKupon,
                        CFaturaDialog::kIdIade, CFaturaDialog::kIdMusteriBul})
        EXPECT_FALSE(dialog->Control<QWidget>(idButon)->isVisible()) << idButon;
    EXPECT_FALSE(dialog->Control<QCheckBox>(CFaturaDialog::kIdKapali)->isVisible());
    EXPECT_FALSE(dialog->Control<QLineEdit>(CFaturaDialog::kIdBelgeNo)->isEnabled());
    EXPECT_EQ(dialog->Control<QPushButton>(CFaturaDialog::kIdCancel)->text(), QStringLiteral("Kapat"));
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("fatura-goruntule")).isEmpty());

    const int ziyaretler = Count(QStringLiteral("Select Count(*) From Ziyaret"));
    dialog->reject();
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Ziyaret")), ziyaretler + 1);
    EXPECT_TRUE(Text("Select Aciklama From Ziyaret Order By ID Desc").contains(QStringLiteral("İşlem İptal edildi.")));
    // The cancel visit is the one permitted difference, so it is removed before the dumps are
    // compared; any other write by the view would then show up.
    ExecLocalSQL(QStringLiteral("Delete From Ziyaret Where ID = (Select Max(ID) From Ziyaret)"));
    EXPECT_EQ(DumpTables(), before);
}

// Saving an edit has to cancel the old document's effect and apply the new one exactly once. With
// nothing changed the two must net out to zero for ordinary, serial-numbered and coupon lines
// alike.
TEST_F(FaturaYuklemeTest, AnEditSavedUnchangedLeavesEveryCounter)
{
    FaturaSatirKaydi seri = Satir(1, 50);
    seri.SERINO = QStringLiteral("Z1");
    const int id = SaveFatura(Belge(0, {Satir(3, 7.5), seri, Kupon(1, 2)}));
    const QString counters = Counters();
    auto dialog = Open(0, CFaturaDialog::Duzelt, id);
    EXPECT_TRUE(dialog->Control<QPushButton>(CFaturaDialog::kIdOk)->isEnabled());
    EXPECT_FALSE(dialog->Control<QComboBox>(CFaturaDialog::kIdMusteri)->isEnabled());
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << sink.Texts().join(u'|').toStdString();
    EXPECT_EQ(Counters(), counters);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Fatura")), 2) << "the sale and its coupon companion";
    EXPECT_EQ(Text("Select Islem From LOG Order By ID Desc"), QStringLiteral("Düzeltme"));
    // The coupons live in a companion document of type 13, whose ToplamKoli column holds the id of
    // the sale. The link must point at the id the dialog has after saving.
    EXPECT_EQ(Value("Select ToplamKoli From Fatura Where FaturaTipi = 13"), dialog->FaturaId());
}

TEST_F(FaturaYuklemeTest, ALineWithoutItsStockIsShownButNotEdited)
{
    // The second line refers to a stock that has no card, so only one of the two lines can be
    // loaded.
    const int id = SaveFatura(Belge(0, {Satir(3, 7.5), Satir(1, 2, 8, 2)}));
    auto goruntu = Open(0, CFaturaDialog::Goruntule, id);
    EXPECT_EQ(goruntu->Satirlar().size(), 1);
    goruntu.reset();
    auto duzelt = Open(0, CFaturaDialog::Duzelt, id);
    // The list holds exactly one message, so viewing the same document before gave no warning. The
    // edit is refused by falling back to view mode, which also hides the save button.
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Belgede stok kartı bulunamayan satırlar var, düzeltilemez")});
    EXPECT_EQ(duzelt->AcilisModu(), CFaturaDialog::Goruntule);
    EXPECT_FALSE(duzelt->Control<QPushButton>(CFaturaDialog::kIdOk)->isVisible());
}

// The proposal is the group's maximum less the shelf count, capped by the loaded amount. With a
// maximum of 24 and 10 on the shelf, 14 are proposed when 50 are loaded but only 5 when 5 are. A
// full or overfull shelf, control switched off, document type 4 or a group other than B gives
// nothing here; blanks around the group letter are ignored.
TEST_F(FaturaYuklemeTest, ShelfProposalsFillUpToTheGroupsMaximum)
{
    struct Case {
        int rafKontrol;
        int tip;
        const char* grup;
        double shelf;
        double yukleme;
        double miktar; // 0: nothing proposed
    } cases[] = {
        {1, 0, "B", 10, 50, 14}, {1, 0, " B ", 10, 5, 5}, {1, 0, "B", 24, 50, 0}, {1, 0, "B", 30, 50, 0},
        {0, 0, "B", 10, 50, 0},  {1, 4, "B", 10, 50, 0},  {1, 0, "F", 10, 50, 0}, {1, 0, "AB", 10, 50, 0},
        {1, 0, "", 10, 50, 0},   {1, 0, "A", 10, 50, 0},
    };
    ExecLocalSQL(QStringLiteral("Update TumStoklar Set BMAXIMUM = 24"));
    for (const Case& c : cases) {
        SetAyarlar(c.rafKontrol);
        ExecLocalSQL(QStringLiteral("Update TumMusteriler Set Grubu = ?"), {QString::fromLatin1(c.grup)});
        ExecLocalSQL(QStringLiteral("Update Stok Set Yukleme = ?"), {c.yukleme});
        ExecLocalSQL(QStringLiteral("Delete From RAFKONTROL"));
        ExecLocalSQL(QStringLiteral("Insert Into RAFKONTROL (UrunID, AdresID, Miktar) Values (1, 0, ?)"), {c.shelf});
        const QList<FaturaSatiri> oneriler = RafOnerileri(Root(), c.tip);
        ASSERT_EQ(oneriler.size(), c.miktar > 0 ? 1 : 0) << c.grup << c.tip;
        if (oneriler.isEmpty())
            continue;
        EXPECT_EQ(oneriler[0].Miktari, c.miktar);
        EXPECT_EQ(oneriler[0].StokKodu, QStringLiteral("S1"));
        EXPECT_EQ(oneriler[0].Birimi, QStringLiteral("ADET"));
        // Miktari counts units and ToplamAdet pieces, so the two must stay tied by the unit's
        // factor.
        EXPECT_EQ(oneriler[0].ToplamAdet, oneriler[0].Carpan * c.miktar);
    }
    // The last case left 50 loaded, so a shelf count of 20 gives 24 - 20 = 4. A new document takes
    // the proposal in by itself, as one line.
    SetAyarlar(1);
    ExecLocalSQL(QStringLiteral("Update TumMusteriler Set Grubu = 'B'"));
    ExecLocalSQL(QStringLiteral("Update RAFKONTROL Set Miktar = 20"));
    auto dialog = Open(0, CFaturaDialog::Yeni, -1);
    ASSERT_EQ(dialog->Satirlar().size(), 1);
    EXPECT_EQ(dialog->Satirlar()[0].Miktari, 4);
    EXPECT_EQ(dialog->ParcaSayisi(), 1);
}

} // namespace
