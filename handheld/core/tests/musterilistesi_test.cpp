/*
 * Checks the customer list with its computed balances, the read-only customer card, the old
 * account movements and the stored old invoice opened from them. One fixture fills the tables
 * behind these screens, and the expected texts are worked out from its figures, so a changed
 * amount there changes several tests. Dialogs the tests build themselves are shown directly, while
 * those opened by a button, a double tap or a menu command run through the sink, which takes the
 * queued scripts in turn and records the dialog numbers. The menu test also changes the global
 * command tables and puts them back at the end.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/eskicarihareket.h"
#include "handheld/core/listekontrol.h"
#include "handheld/core/menucommands.h"
#include "handheld/core/menuflows.h"
#include "handheld/core/musterilistesi.h"
#include "handheld/core/musterisecdialog.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

// Three route customers (the last one made on the handheld) with documents, visits, old
// movements and one stored old invoice.
class MusteriBilgiTest : public DataFileFixture {
protected:
    // The three customers differ in what hangs on them: 801 has the old movements, 802 has the
    // invoices that count, and the one with DBIND -1 has neither, so its balance is just its
    // opening 40.
    void SetUp() override
    {
        DataFileFixture::SetUp();
        const struct {
            int id;
            const char* dbind;
            const char* unvan;
            double bakiye;
            double tahsilat;
        } musteriler[] = {
            {1, "801", "Ayşe Market", 0, 0},
            {2, "802", "Bora Ticaret", -150.5, 20},
            {3, "-1", "Yol Üstü Büfe", 40, 0},
        };
        for (const auto& m : musteriler) {
            ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, FirmaKodu, Unvani, Bakiye, Tahsilat, Telefon, Adres, "
                                        "VergiDairesi, VergiNosu, WEB, EMAIL) Values (?, ?, ?, ?, ?, ?, '0212 1', 'Cad. 1', "
                                        "'Kadıköy', '99', 'w.tr', 'e@x.tr')"),
                         {m.id, QString::fromUtf8(m.dbind), QStringLiteral("K%1").arg(m.id), QString::fromUtf8(m.unvan),
                          m.bakiye, m.tahsilat});
            // The full list holds the same customer under an ID 10 higher, so customer 2 is also
            // 12. The invoices below use both numbers.
            ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (ID, DBIND, Unvani) Values (?, ?, ?)"),
                         {m.id + 10, QString::fromUtf8(m.dbind), QString::fromUtf8(m.unvan)});
        }
        // Sales and purchases by the route row's ID, returns by the full list's ID.
        const struct {
            int musteriId;
            int tipi;
            double tutari;
            // A QVariant, so that the last invoice can carry a NULL tax. Its amount is 0, and it
            // must leave the sums unchanged.
            QVariant kdv;
        } faturalar[] = {
            {2, 0, 100, 18}, {2, 3, 50, 0}, {2, 4, 30, 5.4}, {12, 5, 20, 3.6}, {12, 1, 10, 1.8},
            {2, 5, 999, 0},  {2, 8, 777, 0}, {12, 0, 555, 0}, {2, 2, 0, QVariant()},
        };
        for (const auto& f : faturalar)
            ExecLocalSQL(QStringLiteral("Insert Into Fatura (MusteriID, FaturaTipi, Tutari, KDV) Values (?, ?, ?, ?)"),
                         {f.musteriId, f.tipi, f.tutari, f.kdv});
        // Two visits for customer 2, one for customer 1 and none for customer 3; these are the
        // counts in the first column of the list.
        for (int musteriId : {2, 1, 2})
            ExecLocalSQL(QStringLiteral("Insert Into Ziyaret (MusteriID) Values (?)"), {musteriId});

        const struct {
            int id;
            const char* tarih;
            int belgeTipi;
            double borc, alacak, bakiye;
            const char* evrakNo;
            int linkId;
        } hareketler[] = {
            {1, "01.03.2026", 13, 0, 50, 0, "T-1", 0},
            {2, "02.03.2026", 21, 118, 0, 118, "F-77", 77},
            {3, "03.03.2026", 21, 0, 130.5, -12.5, "F-78", 78},
            {4, "04.03.2026", 11, 7.25, 0, -5.25, "C-4", 0},
        };
        for (const auto& h : hareketler)
            ExecLocalSQL(QStringLiteral("Insert Into CariHareket (ID, FirmaNo, Tarih, BelgeTipi, Borc, Alacak, Bakiye, "
                                        "EvrakNo, LINKID) Values (?, 801, ?, ?, ?, ?, ?, ?, ?)"),
                         {h.id, QString::fromUtf8(h.tarih), h.belgeTipi, h.borc, h.alacak, h.bakiye,
                          QString::fromUtf8(h.evrakNo), h.linkId});
        ExecLocalSQL(QStringLiteral("Insert Into EskiFatura (EvrakNo, FirmaKodu, FirmaAdi, Tarih, BelgeNo, AraToplam, KDV, "
                                    "ToplamIskonto, Tutar) Values (77, 'K1', 'Ayşe Market', '02.03.2026', 'A-000077', 100, 18, "
                                    "0, 118)"));
        ExecLocalSQL(QStringLiteral("Insert Into EskiFaturaHareket (EvrakNo, Cinsi, Miktar, Birim, Fiyati, SatirNet) Values "
                                    "(77, 'Çay 1 kg', 2, 'PK', 40, 80), (77, 'Şeker', 1, 'KG', 20.5, 20.5)"));
    }

    // Joins the displayed cells of one row, so a whole line can be compared at once, formatting
    // included.
    static QStringList Row(CListeKontrol* liste, int row)
    {
        QStringList cells;
        for (int column = 0; column < liste->Store().ColumnCount(); ++column)
            cells.append(liste->GetItemText(row, column));
        return cells;
    }
    static void Press(QDialog& dialog, int id)
    {
        // Widgets are found by their numeric ID as object name. findChild returns null for a
        // number the dialog does not have, so the ID must belong to a button of this dialog.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(id)), Qt::LeftButton);
    }
    static QString Field(QDialog& dialog, int id) { return dialog.findChild<QLineEdit*>(QString::number(id))->text(); }

    // Records the dialogs of the scripts run on it, in turn.
    void Expect(std::function<void(QDialog&)> script)
    {
        // Accepted is returned whatever the script did, so a script only has to press a button
        // when that press itself matters.
        sink.dialogScripts.append([script](QDialog& dialog) {
            script(dialog);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(MusteriBilgiTest, ListRowsReadTheirCellsInReverseTableOrder)
{
    const CMusteriListesi liste = ReadMusteriListesi();
    ASSERT_EQ(liste.rows.size(), 3);
    // The row inserted last comes first. The two balance columns use opposite letters: a positive
    // 40 is B under "Bakiye" but A under "Genel Bakiye", and zero takes the letter of the positive
    // side in each.
    EXPECT_EQ(liste.rows[0].cells, (QStringList{"0", "Yol Üstü Büfe", "     40.00 B", "      0.00", "      0.00", "      0.00",
                                                "      0.00", "     40.00 A"}));
    // G = -150.5 - 11.8 - 35.4 - 20 + 168
    EXPECT_EQ(liste.rows[1].cells, (QStringList{"2", "Bora Ticaret", "    150.50 A", "    168.00", "     11.80", "     35.40",
                                                "     20.00", "     49.70 B"}));
    EXPECT_EQ(liste.rows[2].cells, (QStringList{"1", "Ayşe Market", "      0.00 B", "      0.00", "      0.00", "      0.00",
                                                "      0.00", "      0.00 A"}));
    EXPECT_EQ(liste.rows[0].dbind, -1);
    EXPECT_EQ(liste.rows[1].dbind, 802);
    // The total adds up the general balances: 40 - 49.70 + 0 = -9.70, shown without its sign and
    // with B.
    EXPECT_EQ(liste.toplam, QStringLiteral("      9.70 B"));
}

TEST_F(MusteriBilgiTest, AnEmptyTableGivesAZeroTotalOnTheCreditSide)
{
    ExecLocalSQL(QStringLiteral("Delete From Musteri"));
    CMusteriListesiDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 0);
    EXPECT_EQ(Field(dialog, CMusteriListesiDialog::kIdToplam), QStringLiteral("      0.00 A"));
}

TEST_F(MusteriBilgiTest, ListDialogShowsTheRowsAndBilgiOpensTheSelectedCard)
{
    CMusteriListesiDialog dialog;
    dialog.show();
    CListeKontrol* liste = dialog.Liste();
    QStringList captions;
    for (int column = 0; column < liste->Store().ColumnCount(); ++column)
        captions.append(liste->Store().ColumnAt(column).caption);
    EXPECT_EQ(captions, (QStringList{"İşlem", "Ünvanı", "Bakiye", "Satış", "İade Satış", "Alış Faturası", "Tahsilat",
                                     "Genel Bakiye"}));
    EXPECT_EQ(liste->Store().ColumnAt(7).alignment, CKolonHizasi::Right);
    EXPECT_EQ(Row(liste, 2)[1], QStringLiteral("Ayşe Market"));
    // The item data carries the DBIND, not the row's ID; the card is opened with it.
    EXPECT_EQ(liste->GetItemData(1), 802);
    EXPECT_EQ(Field(dialog, CMusteriListesiDialog::kIdToplam), QStringLiteral("      9.70 B"));

    // Without a selection the button does nothing, neither a dialog nor a message.
    Press(dialog, CMusteriListesiDialog::kIdBilgi); // nothing selected
    EXPECT_TRUE(sink.dialogs.isEmpty());

    QString title;
    // The title is read inside the script, while the card is shown, and kept in a local for the
    // check after the press.
    Expect([&](QDialog& card) { title = Field(card, CMusteriDetayDialog::kIdUnvani); });
    liste->SetRowStates(0, kRowSelected);
    Press(dialog, CMusteriListesiDialog::kIdBilgi);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10016")});
    // DBIND -1 belongs to a real customer here, so -1 must not be taken to mean that nothing is
    // selected.
    EXPECT_EQ(title, QStringLiteral("Yol Üstü Büfe")) << "the card of DBIND -1";
}

TEST_F(MusteriBilgiTest, CardShowsItsFieldsReadOnlyAndNoCustomerLeavesThemEmpty)
{
    CMusteriDetayDialog card(802);
    card.show();
    const std::pair<int, const char*> expected[] = {
        {CMusteriDetayDialog::kIdUnvani, "Bora Ticaret"}, {CMusteriDetayDialog::kIdTelefon, "0212 1"},
        {CMusteriDetayDialog::kIdAdres, "Cad. 1"},        {CMusteriDetayDialog::kIdVergiDairesi, "Kadıköy"},
        {CMusteriDetayDialog::kIdVergiNosu, "99"},        {CMusteriDetayDialog::kIdEmail, "e@x.tr"},
        {CMusteriDetayDialog::kIdWeb, "w.tr"},
    };
    for (const auto& [id, text] : expected) {
        EXPECT_EQ(Field(card, id), QString::fromUtf8(text)) << id;
        EXPECT_TRUE(card.findChild<QLineEdit*>(QString::number(id))->isReadOnly());
    }
    // No DBIND at all and a DBIND that no customer has must look the same: a card with empty
    // fields.
    for (std::optional<int> none : {std::optional<int>(), std::optional<int>(12345)}) {
        CMusteriDetayDialog empty(none);
        empty.show();
        for (const auto& [id, text] : expected)
            EXPECT_TRUE(Field(empty, id).isEmpty()) << id;
    }
}

TEST_F(MusteriBilgiTest, OldMovementsShowTheirTextsAndBalances)
{
    EXPECT_EQ(BelgeTipiText(11), QStringLiteral("CarCık"));
    EXPECT_EQ(BelgeTipiText(13), QStringLiteral("CarGir"));
    EXPECT_EQ(BelgeTipiText(19), QStringLiteral("EvrakDevÇık"));
    EXPECT_EQ(BelgeTipiText(21), QStringLiteral("SatFat"));
    // A document type without a name of its own still gets a text, so the cell is never blank.
    EXPECT_EQ(BelgeTipiText(0), QStringLiteral("Bilinmiyor"));

    CEskiCariHareketDialog dialog(QStringLiteral("801"));
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLabel*>(QString::number(CEskiCariHareketDialog::kIdUnvan))->text(), QStringLiteral("Ayşe Market"));
    CListeKontrol* liste = dialog.Liste();
    ASSERT_EQ(liste->GetItemCount(), 4);
    // A zero balance is a bare "0" without decimals or letter. Otherwise the sign picks the
    // letter: 118 is "118.00 A" and -12.5 is "12.50 B".
    EXPECT_EQ(Row(liste, 0), (QStringList{"01.03.2026", "CarGir", "0.00", "50.00", "0", "T-1"}));
    EXPECT_EQ(Row(liste, 1), (QStringList{"02.03.2026", "SatFat", "118.00", "0.00", "118.00 A", "F-77"}));
    EXPECT_EQ(Row(liste, 2)[4], QStringLiteral("12.50 B"));
    EXPECT_EQ(Row(liste, 3)[1], QStringLiteral("CarCık"));

    // 802 is a known customer without movements, and the empty text is no customer at all. In both
    // cases the list and the title above it stay empty.
    for (const QString& dbind : {QStringLiteral("802"), QString()}) {
        CEskiCariHareketDialog none(dbind);
        none.show();
        EXPECT_EQ(none.Liste()->GetItemCount(), 0);
        EXPECT_TRUE(none.findChild<QLabel*>(QString::number(CEskiCariHareketDialog::kIdUnvan))->text().isEmpty());
    }
}

TEST_F(MusteriBilgiTest, HesapDetayiOpensOnlyAStoredSalesInvoice)
{
    CEskiCariHareketDialog dialog(QStringLiteral("801"));
    dialog.show();
    CListeKontrol* liste = dialog.Liste();
    // Clears the earlier selection first, so that exactly one row is selected when the button is
    // pressed.
    const auto select = [&](int row) {
        liste->SetRowStatesAll(kRowAny, kRowNotSelected);
        liste->SetRowStates(row, kRowSelected);
    };
    Press(dialog, CEskiCariHareketDialog::kIdHesapDetayi); // nothing selected
    // An account entry has no invoice behind it and is passed over without a message.
    select(0);                                              // CarGir
    Press(dialog, CEskiCariHareketDialog::kIdHesapDetayi);
    EXPECT_TRUE(sink.dialogs.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());

    // This one is a sales invoice by type, but its link 78 finds no stored invoice, so the user
    // gets a message instead of a dialog.
    select(2); // a sales invoice that is not stored
    Press(dialog, CEskiCariHareketDialog::kIdHesapDetayi);
    EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Fatura bilgileri bulunamadı...")});
    EXPECT_TRUE(sink.dialogs.isEmpty());

    QStringList header;
    QList<QStringList> lines;
    QString caption;
    Expect([&](QDialog& shown) {
        auto& fatura = static_cast<CEskiFaturaDialog&>(shown);
        caption = fatura.windowTitle();
        for (int id : {CEskiFaturaDialog::kIdFirma, CEskiFaturaDialog::kIdTarih, CEskiFaturaDialog::kIdBelgeNo,
                       CEskiFaturaDialog::kIdAraToplam, CEskiFaturaDialog::kIdKdv, CEskiFaturaDialog::kIdIskonto,
                       CEskiFaturaDialog::kIdToplam})
            header.append(Field(fatura, id));
        for (int row = 0; row < fatura.Liste()->GetItemCount(); ++row)
            lines.append(Row(fatura.Liste(), row));
    });
    // Row 1 is the movement linked to invoice 77. The double tap must open the same invoice dialog
    // as the button does.
    const QPoint cell = liste->visualRect(liste->Store().index(1, 1)).center();
    // A double tap as the platform delivers it: press and release, then the double click.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10030")});
    EXPECT_EQ(caption, QStringLiteral("Satış Faturası"));
    // The header comes from the stored invoice, not from its lines: the lines add up to 80 + 20.5
    // = 100.5, while the subtotal shown is the stored 100.
    EXPECT_EQ(header, (QStringList{"Ayşe Market", "02.03.2026", "A-000077", "100", "18", "0", "118"}));
    EXPECT_EQ(lines, (QList<QStringList>{{"Çay 1 kg", "2", "PK", "40", "80"}, {"Şeker", "1", "KG", "20.5", "20.5"}}));
}

TEST_F(MusteriBilgiTest, OldMovementsCommandGoesThroughThePickerInModeTwo)
{
    // The command and step tables are global, so they are copied before registering and put back
    // at the end. Use EXPECT and not ASSERT in between: a failed ASSERT leaves the test at once
    // and the changed tables would reach later tests.
    const QHash<int, CMenuCommand> savedCommands = MenuCommands();
    const CMenuFlowSteps savedSteps = MenuFlowSteps();
    RegisterCoreMenuCommands();
    for (int command : {CMusteriListesiDialog::kMenuCommand, CEskiCariHareketDialog::kMenuCommand, 32835})
        EXPECT_TRUE(MenuCommands().contains(command)) << command;

    int mode = 0;
    int rows = -1;
    Expect([&](QDialog& picker) {
        mode = static_cast<CMusteriSecDialog&>(picker).Mode();
        auto* box = picker.findChild<QComboBox*>(QString::number(CMusteriSecDialog::kIdMusteri));
        // 801 is the only customer with old movements, so the picker for this mode starts on it.
        EXPECT_EQ(box->currentText(), QStringLiteral("Ayşe Market"));
        Press(picker, CHandheldDialog::kIdOk);
    });
    Expect([&](QDialog& shown) { rows = static_cast<CEskiCariHareketDialog&>(shown).Liste()->GetItemCount(); });
    EXPECT_TRUE(RunMenuCommand(CEskiCariHareketDialog::kMenuCommand, nullptr));
    EXPECT_EQ(sink.dialogs, (QStringList{"10028", "10029"}));
    EXPECT_EQ(mode, CMusteriSecDialog::kModeCariHareket);
    EXPECT_EQ(rows, 4);

    ExecLocalSQL(QStringLiteral("Delete From CariHareket")); // an empty picker: its empty answer lists nothing
    // The picker has no entries now, but OK still counts as an answer, so the movements dialog
    // opens with an empty DBIND. rows was 4 before, so a 0 shows that the second script really
    // ran.
    Expect([&](QDialog& picker) { Press(picker, CHandheldDialog::kIdOk); });
    Expect([&](QDialog& shown) { rows = static_cast<CEskiCariHareketDialog&>(shown).Liste()->GetItemCount(); });
    EXPECT_TRUE(RunMenuCommand(CEskiCariHareketDialog::kMenuCommand, nullptr));
    EXPECT_EQ(rows, 0);

    // The record still holds the earlier runs and must be emptied. No script is queued now, so the
    // sink cancels the picker; the command still reports true, as it was found and run.
    sink.dialogs.clear(); // cancelled, the movements are not opened
    EXPECT_TRUE(RunMenuCommand(CEskiCariHareketDialog::kMenuCommand, nullptr));
    EXPECT_EQ(sink.dialogs, QStringList{"10028"});

    MenuCommands() = savedCommands;
    MenuFlowSteps() = savedSteps;
}

TEST_F(MusteriBilgiTest, Screenshots)
{
    CMusteriListesiDialog liste;
    liste.show();
    EXPECT_EQ(liste.size(), QSize(240, 320));
    liste.Liste()->SetRowStates(1, kRowSelected);
    EXPECT_FALSE(SaveScreenshot(liste, QStringLiteral("musteriler-listesi-10017")).isEmpty());

    CMusteriDetayDialog card(802);
    card.show();
    EXPECT_FALSE(SaveScreenshot(card, QStringLiteral("musteri-kart-detay-10016")).isEmpty());

    CEskiCariHareketDialog hareketler(QStringLiteral("801"));
    hareketler.show();
    hareketler.Liste()->SetRowStates(1, kRowSelected);
    EXPECT_FALSE(SaveScreenshot(hareketler, QStringLiteral("eski-cari-hareketler-10029")).isEmpty());

    // 2 is the ID of the movement whose link leads to stored invoice 77, so the picture shows a
    // filled invoice.
    CEskiFaturaDialog fatura({2, CCariHareketi::kSatisFaturasi});
    fatura.show();
    EXPECT_FALSE(SaveScreenshot(fatura, QStringLiteral("eski-fatura-10030")).isEmpty());
}

} // namespace
