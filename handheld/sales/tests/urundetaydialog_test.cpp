/*
 * Drives the product detail dialog as a user would, by scanning, typing and clicking, and checks
 * the fields, messages and the lines it collects. Open shows a dialog for one invoice type and
 * waits until its window is active, since much of the behaviour hangs on focus changes and the
 * Return key. Enter stands for a scan or an entry that ends with Return. Settings, products and
 * units come from the local database and must be in place before the dialog opens. A scan either
 * fills the fields for editing or, with the editing box off, adds a line at once.
 */
#include "urundetayfixture.h"

#include "handheld/core/sayiedit.h"
#include "handheld/core/settings.h"
#include "handheld/sales/urundetaydialog.h"
#include "handheld/core/listekontrol.h"
#include "handheld/sales/urundetayhooks.h"
#include "handheld/sales/urunsecdialog.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zd;

namespace {

using D = CUrunDetayDialog;
const QString kEklendi = QStringLiteral("Ürün Eklendi");
// The values handed to SetAyarlar are matched to these columns by position, so both lists must
// keep the same order and length.
const QString kAyarKolonlari = QStringLiteral("STOKDOLDUR, SILME, FIATDEGIS, ISKONTO, OPSIYON, EKSISATIS");

// Two products on the vehicle: K1 "Çay" 10 ADET (ADET 1, KOLI 12) and K2 "Şeker" 50 ADET.
class UrunDetayTest : public UrunDetayFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the settings and products below are written into the
        // database it prepares.
        UrunDetayFixture::SetUp();
        ProgramSettings().ModulSeviyesi = 4;
        // The 136 for SILME is 128 + 8. A later test uses 128 alone to switch the unit adjustment
        // off.
        SetAyarlar(kAyarKolonlari, QStringLiteral("1, 136, 1, 1, 1, 0"));
        AddStok("K1", QStringLiteral("Çay"), 100, 10);
        // The arguments after the unit name are its factor, its own DBIND, its barcode and its
        // price. One KOLI is 12 ADET, costs 90 instead of 7.5 and has no barcode to scan.
        AddBirim(100, "ADET", 1, 1001, "8690001", 7.5);
        AddBirim(100, "KOLI", 12, 1002, "", 90);
        AddStok("K2", QStringLiteral("Şeker"), 200, 50);
        AddBirim(200, "ADET", 1, 2001, "8690002", 3);
    }

    std::unique_ptr<D> Open(int faturaTipi = 0)
    {
        // Type and customer are set before show, because the dialog fills and enables its controls
        // for them when it opens.
        auto dialog = std::make_unique<D>();
        dialog->SetFaturaTipi(faturaTipi);
        dialog->SetMusteriDBIND(QStringLiteral("501"));
        dialog->show();
        // Without an active window, setFocus would not move the focus, and the checks on hasFocus
        // and on leaving a field would fail.
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    template <class T>
    static T* C(const D& dialog, int id)
    {
        return dialog.Control<T>(id);
    }
    static CSayiEdit* Sayi(const D& dialog, int id) { return C<CSayiEdit>(dialog, id); }
    static QString Text(const D& dialog, int id)
    {
        // Combo boxes and line edits are both read here. Control gives null when the id belongs to
        // another kind of widget, and the line edit is tried next.
        if (auto* combo = C<QComboBox>(dialog, id))
            return combo->currentText();
        return C<QLineEdit>(dialog, id)->text();
    }
    static void Enter(const D& dialog, int id, const QString& text)
    {
        auto* field = C<QLineEdit>(dialog, id);
        // Taking the focus first makes the field that had it run its leave handling, as when a
        // user moves on. setText replaces the old content, and Return then triggers the action.
        field->setFocus();
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // With the box off, a scan adds its line at once instead of filling the fields for the user to
    // change.
    static void SetNoEditing(const D& dialog) { C<QCheckBox>(dialog, D::kIdDuzenlenebilir)->setChecked(false); }
};

TEST_F(UrunDetayTest, OpensWithTheFirstProductProposed)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ürün Detayları"));
    EXPECT_EQ(C<QComboBox>(*dialog, D::kIdStokKodu)->count(), 2);
    EXPECT_EQ(Text(*dialog, D::kIdStokKodu), QStringLiteral("K1"));
    EXPECT_EQ(Text(*dialog, D::kIdCinsi), QStringLiteral("Çay"));
    EXPECT_EQ(Text(*dialog, D::kIdBirim), QStringLiteral("ADET"));
    EXPECT_DOUBLE_EQ(Sayi(*dialog, D::kIdFiyat)->GetValue(), 7.5);
    // The TL price is right-aligned in ten characters with four decimals.
    EXPECT_EQ(Text(*dialog, D::kIdTLFiyat), QStringLiteral("    7.5000 TL"));
    EXPECT_EQ(Text(*dialog, D::kIdDepoMiktari), QStringLiteral("10.00"));
    EXPECT_DOUBLE_EQ(Sayi(*dialog, D::kIdMiktar)->GetValue(), 1);
    EXPECT_TRUE(C<QCheckBox>(*dialog, D::kIdDuzenlenebilir)->isChecked());
    EXPECT_EQ(C<QLabel>(*dialog, D::kIdParcaSayisi)->text(), QStringLiteral("Toplam 0 Parça"));
    // There is no line to hand back yet, so OK is off. The depot button is off because no hook for
    // it is registered.
    EXPECT_FALSE(C<QPushButton>(*dialog, D::kIdOk)->isEnabled());
    EXPECT_FALSE(C<QPushButton>(*dialog, D::kIdDepo)->isEnabled());
    EXPECT_EQ(C<QPushButton>(*dialog, D::kIdDepo)->text(), QStringLiteral("Depo"));
    EXPECT_EQ(C<QComboBox>(*dialog, D::kIdOzelKodNo)->count(), 8);
    EXPECT_TRUE(C<QLineEdit>(*dialog, D::kIdBarkod)->hasFocus());
    // The temporary dialog lives until the end of this statement, long enough for its button to be
    // read.
    EXPECT_EQ(Open(14)->Control<QPushButton>(D::kIdDepo)->text(), QStringLiteral("Sayım"));
}

TEST_F(UrunDetayTest, SettingsAndEditionDecideTheControls)
{
    // Collects the enabled states in the order of the ids, so that one comparison covers a whole
    // row of controls and a failure prints them together.
    const auto enabled = [](const D& d, std::initializer_list<int> ids) {
        QList<bool> states;
        for (int id : ids)
            states.append(d.Control<QWidget>(id)->isEnabled());
        return states;
    };
    {
        // SILME is not among these columns and keeps its default of 7, which the checks on unit
        // adjustment and free goods further down rely on.
        SetAyarlar(QStringLiteral("STOKDOLDUR, FIATDEGIS, ISKONTO, OPSIYON"), QStringLiteral("0, 0, 1, 0"));
        auto dialog = Open();
        EXPECT_EQ(C<QComboBox>(*dialog, D::kIdStokKodu)->count(), 0);
        EXPECT_EQ(C<QComboBox>(*dialog, D::kIdCinsi)->count(), 0);
        // Only the discount fields stay enabled here, as ISKONTO is the one setting of the four
        // that is 1.
        EXPECT_EQ(enabled(*dialog, {D::kIdStokKodu, D::kIdCinsi, D::kIdFiyat, D::kIdKdv, D::kIdKdvDahil,
                                    D::kIdIskonto1, D::kIdIskonto4, D::kIdOpsiyon}),
                  (QList<bool>{false, false, false, false, false, true, true, false}));
        // SILME 7: neither unit adjustment nor free goods.
        EXPECT_FALSE(C<QCheckBox>(*dialog, D::kIdMalFazlasi)->isVisible());
        // The searches do nothing; a scan still fills the lists.
        dialog->OnCinsiAra();
        dialog->OnOzelKodAra();
        EXPECT_EQ(C<QComboBox>(*dialog, D::kIdStokKodu)->count(), 0);
        Enter(*dialog, D::kIdBarkod, QStringLiteral("8690001"));
        EXPECT_EQ(Text(*dialog, D::kIdStokKodu), QStringLiteral("K1"));
        EXPECT_EQ(Text(*dialog, D::kIdCinsi), QStringLiteral("Çay"));
        // Leaving the quantity field is what would start the unit adjustment. With it on, 24 ADET
        // would turn into 2 KOLI; here the unit must stay ADET.
        Sayi(*dialog, D::kIdMiktar)->setFocus();
        Sayi(*dialog, D::kIdMiktar)->setText(QStringLiteral("24"));
        C<QLineEdit>(*dialog, D::kIdBarkod)->setFocus();
        EXPECT_EQ(Text(*dialog, D::kIdBirim), QStringLiteral("ADET"));
    }
    {
        // Returns at the lowest edition: no barcode, no discounts.
        SetAyarlar(kAyarKolonlari, QStringLiteral("1, 136, 1, 1, 1, 0"));
        ProgramSettings().ModulSeviyesi = 0;
        // The price stays open to change and serial numbers can be entered, so the low edition
        // closes single functions rather than the whole entry.
        auto dialog = Open(3);
        EXPECT_EQ(enabled(*dialog, {D::kIdBarkod, D::kIdIskonto1, D::kIdIskonto2, D::kIdFiyat, D::kIdSeriNo}),
                  (QList<bool>{false, false, false, true, true}));
        EXPECT_EQ(Text(*dialog, D::kIdDepoMiktari), QStringLiteral("0.00"));
        // Put back because the blocks below open dialogs in the same test and expect the higher
        // edition.
        ProgramSettings().ModulSeviyesi = 4;
    }
    {
        // For type 13 the price is the one control of this row that stays enabled, although the
        // settings allow discounts and the option field.
        auto dialog = Open(13);
        EXPECT_EQ(enabled(*dialog, {D::kIdParaBirimi, D::kIdKdv, D::kIdKdvDahil, D::kIdIskonto1, D::kIdIskonto3,
                                    D::kIdOpsiyon, D::kIdFiyat, D::kIdSeriNo}),
                  (QList<bool>{false, false, false, false, false, false, true, false}));
        EXPECT_FALSE(C<QCheckBox>(*dialog, D::kIdMalFazlasi)->isVisible());
    }
    {
        auto dialog = Open(0);
        EXPECT_TRUE(C<QCheckBox>(*dialog, D::kIdMalFazlasi)->isVisible());
        // The serial number field is off for these types, while the return of type 3 above had it
        // on.
        for (int tip : {1, 4, 6})
            EXPECT_FALSE(Open(tip)->Control<QLineEdit>(D::kIdSeriNo)->isEnabled());
    }
    {
        // With no settings row at all, nothing is filled in or proposed, but the code list remains
        // usable. This differs from the first block, where the settings row switches it off.
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        auto dialog = Open();
        EXPECT_EQ(C<QComboBox>(*dialog, D::kIdStokKodu)->count(), 0);
        EXPECT_TRUE(Text(*dialog, D::kIdStokKodu).isEmpty());
        EXPECT_TRUE(C<QComboBox>(*dialog, D::kIdStokKodu)->isEnabled());
    }
}

TEST_F(UrunDetayTest, UnitFollowsTheQuantityWhenAdjustmentIsOn)
{
    auto dialog = Open();
    auto* miktar = Sayi(*dialog, D::kIdMiktar);
    // The focus is set before the text so that moving it to the barcode field afterwards counts as
    // leaving the quantity field.
    miktar->setFocus();
    miktar->setText(QStringLiteral("24"));
    C<QLineEdit>(*dialog, D::kIdBarkod)->setFocus();
    // 24 pieces are exactly 24 / 12 = 2 KOLI, so unit, quantity and price all change together.
    EXPECT_EQ(Text(*dialog, D::kIdBirim), QStringLiteral("KOLI"));
    EXPECT_DOUBLE_EQ(miktar->GetValue(), 2);
    EXPECT_DOUBLE_EQ(Sayi(*dialog, D::kIdFiyat)->GetValue(), 90);
    // The unit now stands at KOLI, yet the typed 5 is taken as 5 pieces. It makes no full KOLI, so
    // the unit falls back to ADET and the quantity stays as typed.
    miktar->setFocus();
    miktar->setText(QStringLiteral("5"));
    C<QLineEdit>(*dialog, D::kIdBarkod)->setFocus();
    EXPECT_EQ(Text(*dialog, D::kIdBirim), QStringLiteral("ADET"));
    EXPECT_DOUBLE_EQ(miktar->GetValue(), 5);
}

TEST_F(UrunDetayTest, EditableScanFillsAndEnterInQuantityAdds)
{
    // Without unit adjustment, whose price lookup would replace the price typed.
    SetAyarlar(kAyarKolonlari, QStringLiteral("1, 128, 1, 1, 1, 0"));
    auto dialog = Open();
    // In editable mode a scan fills the fields and empties the barcode field but adds no line. The
    // focus moves on to the code list.
    Enter(*dialog, D::kIdBarkod, QStringLiteral("8690002"));
    EXPECT_EQ(Text(*dialog, D::kIdStokKodu), QStringLiteral("K2"));
    EXPECT_EQ(Text(*dialog, D::kIdCinsi), QStringLiteral("Şeker"));
    EXPECT_EQ(Text(*dialog, D::kIdBirim), QStringLiteral("ADET"));
    EXPECT_DOUBLE_EQ(Sayi(*dialog, D::kIdFiyat)->GetValue(), 3);
    EXPECT_TRUE(Text(*dialog, D::kIdBarkod).isEmpty());
    EXPECT_EQ(dialog->Satirlar().Count(), 0);
    EXPECT_TRUE(C<QComboBox>(*dialog, D::kIdStokKodu)->hasFocus());

    // Enter in the quantity field adds, also at price 0.
    Sayi(*dialog, D::kIdFiyat)->SetValue(0);
    // The quantity field accepts a price of 0, whereas the add button refuses it in a later test.
    Enter(*dialog, D::kIdMiktar, QStringLiteral("2"));
    ASSERT_EQ(dialog->Satirlar().Count(), 1);
    EXPECT_EQ(dialog->Satirlar().At(0).StokKodu, QStringLiteral("K2"));
    EXPECT_DOUBLE_EQ(dialog->Satirlar().At(0).Miktari, 2);
    EXPECT_DOUBLE_EQ(dialog->Satirlar().At(0).Fiati, 0);
    EXPECT_EQ(sink.Texts(), QStringList{kEklendi});
    // The first line enables OK. The entry fields are cleared, the quantity returns to 1 and the
    // focus goes back to the barcode field, ready for the next scan.
    EXPECT_TRUE(C<QPushButton>(*dialog, D::kIdOk)->isEnabled());
    EXPECT_TRUE(Text(*dialog, D::kIdStokKodu).isEmpty());
    EXPECT_TRUE(Text(*dialog, D::kIdCinsi).isEmpty());
    EXPECT_DOUBLE_EQ(Sayi(*dialog, D::kIdMiktar)->GetValue(), 1);
    EXPECT_EQ(C<QLabel>(*dialog, D::kIdParcaSayisi)->text(), QStringLiteral("Toplam 1 Parça"));
    EXPECT_TRUE(C<QLineEdit>(*dialog, D::kIdBarkod)->hasFocus());

    // Short stock keeps the fields and puts what is left into the quantity.
    sink.messages.clear();
    Enter(*dialog, D::kIdBarkod, QStringLiteral("8690001"));
    // K1 has 10 pieces in stock, so 12 are refused and 10.00 is put in their place. The user can
    // confirm with another Return.
    Enter(*dialog, D::kIdMiktar, QStringLiteral("12"));
    EXPECT_EQ(sink.Texts(),
              QStringList{QStringLiteral("Ürün Miktarı Satılandan Az...\r\nMiktar En Fazla      10.00 olabilir")});
    EXPECT_EQ(Text(*dialog, D::kIdMiktar), QStringLiteral("10.00"));
    EXPECT_EQ(Text(*dialog, D::kIdStokKodu), QStringLiteral("K1"));
    EXPECT_EQ(dialog->Satirlar().Count(), 1);

    // A protocol's unset price is refused on this path as well.
    sink.messages.clear();
    // A negative price stands for one that was not set, so it is refused here even though 0
    // passes.
    Sayi(*dialog, D::kIdFiyat)->SetValue(-1);
    Enter(*dialog, D::kIdMiktar, QStringLiteral("1"));
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Fiat 0 olamaz.\r\nTekrar deneyin\r\n")});
    EXPECT_EQ(dialog->Satirlar().Count(), 1);
}

TEST_F(UrunDetayTest, EkleChecksPriceQuantityAndName)
{
    auto dialog = Open();
    auto* ekle = C<QPushButton>(*dialog, D::kIdEkle);
    // Each case spoils one of the three entries and leaves the other two valid, so the message
    // shows which check stopped the add.
    const struct {
        double fiyat;
        double miktar;
        const char* cinsi;
        const char* message;
    } cases[] = {
        {0, 1, "Çay", "Fiat 0 olamaz.\r\nTekrar deneyin\r\n"},
        {-1, 1, "Çay", "Fiat 0 olamaz.\r\nTekrar deneyin\r\n"},
        {5, 0, "Çay", "Miktar 0 olamaz.\r\nTekrar deneyin\r\n"},
        {5, 1, "Kahve", "Bilinmeyen Ürün"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        sink.messages.clear();
        // All three fields are set in every round, because a refused add leaves the values of the
        // round before in the dialog.
        Sayi(*dialog, D::kIdFiyat)->SetValue(c.fiyat);
        Sayi(*dialog, D::kIdMiktar)->SetValue(c.miktar);
        C<QComboBox>(*dialog, D::kIdCinsi)->setEditText(QString::fromUtf8(c.cinsi));
        ekle->click();
        EXPECT_EQ(sink.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(dialog->Satirlar().Count(), 0);
    }
    // A name that a list item begins with, in other letter case.
    sink.messages.clear();
    // The start of a name is enough and letter case does not matter, also for a letter outside
    // ASCII such as Ç. The quantity is still 1 from the last case.
    C<QComboBox>(*dialog, D::kIdCinsi)->setEditText(QStringLiteral("ÇA"));
    Sayi(*dialog, D::kIdFiyat)->SetValue(5);
    ekle->click();
    EXPECT_EQ(sink.Texts(), QStringList{kEklendi});
    ASSERT_EQ(dialog->Satirlar().Count(), 1);
    EXPECT_EQ(dialog->Satirlar().At(0).StokKodu, QStringLiteral("K1"));
}

TEST_F(UrunDetayTest, FastSerialScanAddsAtOnce)
{
    // Set before the dialog opens, since serial numbers are looked up under this setting.
    ProgramSettings().SeriNoTakibi = 1;
    AddStok("SN", QStringLiteral("Telefon"), 300, 5, "ADET", 100);
    AddBirim(300, "ADET", 1, 3001, "", 100);
    // ABC123 is in stock, and OLD is known but already gone. The second must be refused like a
    // number that does not exist.
    ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, STOKTA) Values ('ABC123', 300, 1), "
                                "('OLD', 300, 0)"));
    auto dialog = Open();
    SetNoEditing(*dialog);
    // The number is found regardless of letter case, but the line keeps the text as it was
    // entered.
    Enter(*dialog, D::kIdSeriNo, QStringLiteral("abc123"));
    ASSERT_EQ(dialog->Satirlar().Count(), 1);
    EXPECT_EQ(dialog->Satirlar().At(0).StokKodu, QStringLiteral("SN"));
    EXPECT_EQ(dialog->Satirlar().At(0).SERINO, QStringLiteral("abc123"));
    EXPECT_DOUBLE_EQ(dialog->Satirlar().At(0).Miktari, 1);
    // A fast scan reports nothing when it succeeds, so the user can go on scanning with the focus
    // still in the field.
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(Text(*dialog, D::kIdSeriNo).isEmpty());
    EXPECT_TRUE(C<QLineEdit>(*dialog, D::kIdSeriNo)->hasFocus());

    // A refused number stays in the field and adds no line, so the user can see and correct it.
    Enter(*dialog, D::kIdSeriNo, QStringLiteral("OLD"));
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Seri Numarası Bulunamadı veya Kullanılmış")});
    EXPECT_EQ(Text(*dialog, D::kIdSeriNo), QStringLiteral("OLD"));
    EXPECT_EQ(dialog->Satirlar().Count(), 1);

    // Fast barcode scans add at once, with the focus kept in the scan field.
    Enter(*dialog, D::kIdBarkod, QStringLiteral("8690002"));
    ASSERT_EQ(dialog->Satirlar().Count(), 2);
    EXPECT_EQ(dialog->Satirlar().At(1).StokKodu, QStringLiteral("K2"));
    EXPECT_TRUE(C<QLineEdit>(*dialog, D::kIdBarkod)->hasFocus());
}

TEST_F(UrunDetayTest, PromotionAddsTheFreeLineAfterTheAdd)
{
    // The two names differ in letter case alone. The promotion looks for CAY, and this comparison
    // is case-sensitive, so only the first product earns a free line.
    AddStok("C1", QStringLiteral("CAY 500 GR"), 400, 100);
    AddBirim(400, "ADET", 1, 4001, "111", 20);
    AddStok("C2", QStringLiteral("Cay 500 gr"), 401, 100);
    AddBirim(401, "ADET", 1, 4011, "222", 20);
    // For every 10 sold there is 1 extra piece of the product with DBIND 200, which is K2.
    ExecLocalSQL(QStringLiteral("Insert Into PROMOSYON (BASLAMA, BITIS, FIELDNAME, OP, VALUE, MIKTAR, EXTRAURUN, "
                                "EXTRAURUNADET) Values ('2014-05-01', '2014-06-01', 'Cinsi', 'İçerir', 'CAY', 10, "
                                "'200', 1)"));
    auto dialog = Open();
    Enter(*dialog, D::kIdBarkod, QStringLiteral("111"));
    Enter(*dialog, D::kIdMiktar, QStringLiteral("25"));
    ASSERT_EQ(dialog->Satirlar().Count(), 2);
    const FaturaSatiri& hediye = dialog->Satirlar().At(1);
    EXPECT_EQ(hediye.StokKodu, QStringLiteral("K2"));
    EXPECT_EQ(hediye.Cinsi, QStringLiteral("Şeker"));
    // 25 sold contain two full tens, so 2 * 1 = 2 pieces are free. The line keeps the normal price
    // of 3 and becomes free through a discount of 100 percent.
    EXPECT_DOUBLE_EQ(hediye.Miktari, 2);
    EXPECT_DOUBLE_EQ(hediye.Iskonto1, 100);
    EXPECT_DOUBLE_EQ(hediye.Fiati, 3);
    // The free line is added without a message of its own; the single message belongs to the
    // product that was entered.
    EXPECT_EQ(sink.Texts(), QStringList{kEklendi});
    EXPECT_TRUE(Text(*dialog, D::kIdStokKodu).isEmpty());

    Enter(*dialog, D::kIdBarkod, QStringLiteral("222"));
    Enter(*dialog, D::kIdMiktar, QStringLiteral("25"));
    EXPECT_EQ(dialog->Satirlar().Count(), 3);
    // The messages add up over the test, so there are two after the second add.
    EXPECT_EQ(sink.Texts(), (QStringList{kEklendi, kEklendi}));

    // A promotion that works out to no whole unit adds no line, and the clearing follows.
    ExecLocalSQL(QStringLiteral("Update PROMOSYON Set EXTRAURUNADET = 0"));
    Enter(*dialog, D::kIdBarkod, QStringLiteral("111"));
    // One full ten is reached, but 1 * 0 gives no free piece. Only the sold product itself becomes
    // the fourth line.
    Enter(*dialog, D::kIdMiktar, QStringLiteral("10"));
    EXPECT_EQ(dialog->Satirlar().Count(), 4);
    EXPECT_EQ(dialog->Satirlar().At(3).StokKodu, QStringLiteral("C1"));
    EXPECT_EQ(sink.Texts().size(), 3);
    EXPECT_TRUE(Text(*dialog, D::kIdStokKodu).isEmpty());

    // A return's amount is negative: nothing free.
    auto iade = Open(1);
    Enter(*iade, D::kIdBarkod, QStringLiteral("111"));
    Enter(*iade, D::kIdMiktar, QStringLiteral("25"));
    EXPECT_EQ(iade->Satirlar().Count(), 1);
}

TEST_F(UrunDetayTest, SearchesRefillBothLists)
{
    auto dialog = Open();
    auto* kodlar = C<QComboBox>(*dialog, D::kIdStokKodu);
    // The search finds the text anywhere in the name: eke is in the middle of Şeker. The single
    // hit is proposed at once with its code and price.
    C<QComboBox>(*dialog, D::kIdCinsi)->setEditText(QStringLiteral("eke"));
    dialog->OnCinsiAra();
    ASSERT_EQ(kodlar->count(), 1);
    EXPECT_EQ(kodlar->currentText(), QStringLiteral("K2"));
    EXPECT_EQ(Text(*dialog, D::kIdCinsi), QStringLiteral("Şeker"));
    EXPECT_DOUBLE_EQ(Sayi(*dialog, D::kIdFiyat)->GetValue(), 3);

    // Special code 2 is "B" and the code; the column follows the list's item.
    C<QLineEdit>(*dialog, D::kIdOzelKod)->setText(QStringLiteral("BK1"));
    dialog->OnOzelKodAra();
    EXPECT_EQ(kodlar->count(), 0);
    C<QComboBox>(*dialog, D::kIdOzelKodNo)->setCurrentIndex(1);
    dialog->OnOzelKodAra();
    ASSERT_EQ(kodlar->count(), 1);
    EXPECT_EQ(kodlar->currentText(), QStringLiteral("K1"));
    // An empty search text does not filter, so both products come back.
    C<QLineEdit>(*dialog, D::kIdOzelKod)->clear();
    dialog->OnOzelKodAra();
    EXPECT_EQ(kodlar->count(), 2);
}

TEST_F(UrunDetayTest, ProductSearchChoosesTheProduct)
{
    // The lists start out empty with STOKDOLDUR 0, so the product can only have come from the
    // search dialog.
    SetAyarlar(kAyarKolonlari, QStringLiteral("0, 136, 1, 1, 1, 0"));
    auto dialog = Open();
    // The script plays the user in the search dialog. The list must be filled by Listele before a
    // row can be selected, and row 1 is the second product because rows count from 0.
    sink.dialogScripts.append([](QDialog& shown) {
        auto& secim = static_cast<CUrunSecDialog&>(shown);
        secim.Listele();
        secim.Liste()->SetRowStates(1, kRowSelected);
        secim.accept();
        return int(QDialog::Accepted);
    });
    C<QPushButton>(*dialog, D::kIdUrunSec)->click();
    // The dialog id confirms that the dialog shown was the expected one, which the cast in the
    // script takes for granted.
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10006")});
    EXPECT_EQ(Text(*dialog, D::kIdStokKodu), QStringLiteral("K2"));
    EXPECT_EQ(Text(*dialog, D::kIdCinsi), QStringLiteral("Şeker"));
    EXPECT_EQ(Text(*dialog, D::kIdBirim), QStringLiteral("ADET"));
    EXPECT_DOUBLE_EQ(Sayi(*dialog, D::kIdFiyat)->GetValue(), 3);
    EXPECT_FALSE(Sayi(*dialog, D::kIdFiyat)->isReadOnly());
}

TEST_F(UrunDetayTest, CancelHandsBackNoLine)
{
    auto dialog = Open();
    for (int i = 0; i < 3; ++i) {
        Enter(*dialog, D::kIdBarkod, QStringLiteral("8690002"));
        Enter(*dialog, D::kIdMiktar, QStringLiteral("1"));
    }
    // The lines are really there before the cancel, so the 0 at the end comes from the cancel
    // itself. An opener that reads Satirlar afterwards gets none of them.
    EXPECT_EQ(dialog->Satirlar().Count(), 3);
    C<QPushButton>(*dialog, D::kIdCancel)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(dialog->Satirlar().Count(), 0);
}

TEST_F(UrunDetayTest, OpenersTallyCountsAgainstTheStock)
{
    auto dialog = std::make_unique<D>();
    dialog->SetFaturaTipi(0);
    // The opener's document already holds 8 pieces of K1, told to the dialog before it is shown.
    // Of the 10 in stock, 2 are left to offer, while the tally itself stays 8.
    dialog->AddBelgeMiktari(QStringLiteral("K1"), 8);
    dialog->show();
    EXPECT_EQ(Text(*dialog, D::kIdDepoMiktari), QStringLiteral("2.00"));
    EXPECT_DOUBLE_EQ(dialog->GetBelgeMiktari(QStringLiteral("K1")), 8);
}

TEST_F(UrunDetayTest, DepotButtonRunsTheHook)
{
    QString asked;
    UrunDetayHooks().runDepoDagitimi = [&](QWidget*, const QString& kod, int) { asked = kod; };
    // Whether the button is enabled is decided while the dialog opens, so a hook must be
    // registered by then. Clearing the hook afterwards does not disable the button.
    auto dialog = Open();
    UrunDetayHooks().runDepoDagitimi = {};
    auto* depo = C<QPushButton>(*dialog, D::kIdDepo);
    ASSERT_TRUE(depo->isEnabled());
    // Registered again for the click, which calls the hook as it stands at that moment with the
    // code of the proposed product.
    UrunDetayHooks().runDepoDagitimi = [&](QWidget*, const QString& kod, int) { asked = kod; };
    depo->click();
    // The hook is global and refers to the local variable above, so it must be gone before the
    // test ends.
    UrunDetayHooks().runDepoDagitimi = {};
    EXPECT_EQ(asked, QStringLiteral("K1"));
}

TEST_F(UrunDetayTest, StarCodeChoosesAPriceList)
{
    SetAyarlar(QStringLiteral("STOKDOLDUR, SILME, FIATDEGIS, PROGRAMDATA"), QStringLiteral("1, 136, 1, 1"));
    // Only the ADET unit of K1 gets this second price, 2 in USD; the stored USD appears in the
    // currency box as USD($).
    ExecLocalSQL(QStringLiteral("Update BIRIMLEREX Set SATISFIYATI2 = 2, SATISFIYATI2PARABIRIMI = 'USD' "
                                "Where DBIND = '1001'"));
    auto dialog = std::make_unique<D>();
    // The rates are set before show: 35.5 TL for the dollar, and 40 as the second rate.
    dialog->SetKurlar(35.5, 40);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    auto* fiyat = Sayi(*dialog, D::kIdFiyat);
    fiyat->setFocus();
    fiyat->clear();
    // Typed key by key, which shows that the number field lets the star through. The code is still
    // plain text until the field is left.
    QTest::keyClicks(fiyat, QStringLiteral("*3"));
    EXPECT_EQ(fiyat->text(), QStringLiteral("*3"));
    C<QLineEdit>(*dialog, D::kIdBarkod)->setFocus();
    // Leaving the field swaps *3 for the price in SATISFIYATI2. In TL that is 2 * 35.5 = 71.
    EXPECT_DOUBLE_EQ(fiyat->GetValue(), 2);
    EXPECT_EQ(Text(*dialog, D::kIdParaBirimi), QStringLiteral("USD($)"));
    EXPECT_EQ(Text(*dialog, D::kIdTLFiyat), QStringLiteral("   71.0000 TL"));
}

TEST_F(UrunDetayTest, Screenshot)
{
    auto dialog = Open();
    // The scan makes sure that the picture shows a product with its price and unit filled in.
    Enter(*dialog, D::kIdBarkod, QStringLiteral("8690001"));
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("urun-detaylari")).isEmpty());
}

} // namespace
