/*
 * Fills in and saves the card for a new customer and then looks at what the local database holds.
 * The helper Save queues a script in sink, and the dialog runs it while it is open: it types,
 * presses the buttons and notes the focus. A good card becomes one row in Musteri and one in
 * TumMusteriler under the same negative number; a refused one leaves a message, the focus on the
 * field at fault and no row. Scripts have to be queued before the dialog is run.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/yenicarikart.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

class YeniCariKartTest : public DataFileFixture {
protected:
    // Fills the fields (a null text leaves one empty), presses "Kaydet" and then "İptal" when
    // the card stayed open; returns the dialog's result and the field that has the focus.
    std::pair<int, int> Save(const QList<QString>& values)
    {
        // The order matches the order of the values passed in. Fewer values than fields leave the
        // remaining fields as the dialog set them up.
        const int ids[] = {CYeniCariKartDialog::kIdFirmaKodu,    CYeniCariKartDialog::kIdFirmaAdi,
                           CYeniCariKartDialog::kIdUnvani,       CYeniCariKartDialog::kIdTelefon,
                           CYeniCariKartDialog::kIdAdres,        CYeniCariKartDialog::kIdVergiDairesi,
                           CYeniCariKartDialog::kIdVergiNosu};
        int focus = 0;
        // The script holds references to values and focus, so it must run before Save returns;
        // RunHandheldDialog below sees to that.
        sink.dialogScripts.append([&](QDialog& dialog) {
            // Qt reports a focus widget only for an active window; without this and the wait,
            // focus would stay 0.
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            for (int i = 0; i < values.size(); ++i)
                dialog.findChild<QLineEdit*>(QString::number(ids[i]))->setText(values[i]);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
            // The focus is read between the two clicks, because pressing "İptal" could move it
            // away from the field the dialog chose.
            if (QWidget* focused = QApplication::focusWidget())
                focus = focused->objectName().toInt();
            // A card that refused to save is still open, and without this second click it would
            // never be closed by a button.
            if (dialog.result() != QDialog::Accepted)
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
            return dialog.result();
        });
        CYeniCariKartDialog dialog;
        const int result = RunHandheldDialog(dialog);
        return {result, focus};
    }

    static QStringList Dbinds(const char* table)
    {
        QStringList dbinds;
        // A table name can't be bound as a parameter, hence the text replacement. Ordering by ID
        // returns the numbers in the order the rows were inserted.
        CLocalQuery query =
            LocalDatabase().ExecQuery(QStringLiteral("Select DBIND From %1 Order By ID").arg(QLatin1String(table)));
        for (; !query.Eof(); query.NextRow())
            dbinds.append(query.GetText(0));
        return dbinds;
    }
};

TEST_F(YeniCariKartTest, NewCustomersCountDownFromMinusOneInBothTables)
{
    for (const char* kod : {"Y1", "Y2", "Y3"})
        EXPECT_EQ(Save({QString::fromUtf8(kod), QStringLiteral("Ad"), QStringLiteral("Ünvan")}).first, int(QDialog::Accepted));
    // The numbers are stored as text and run downward, which keeps them apart from positive ones
    // such as 450 in the next test.
    EXPECT_EQ(Dbinds("Musteri"), (QStringList{"-1", "-2", "-3"}));
    EXPECT_EQ(Dbinds("TumMusteriler"), (QStringList{"-1", "-2", "-3"}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(YeniCariKartTest, TheFullListsLowestNumberCountsToo)
{
    // Each table has its own lowest number, -2 and -7. The next one has to lie below both, so it
    // is -8; counting from Musteri alone would give -3.
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (DBIND, FirmaKodu) Values ('-2', 'A'), ('450', 'B')"));
    ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (DBIND, FirmaKodu) Values ('-7', 'C'), ('-2', 'A')"));
    // Asking for the number doesn't reserve it: the card saved afterwards still gets -8, and only
    // then does the answer become -9.
    EXPECT_EQ(NextHandheldDBIND(), QStringLiteral("-8"));
    Save({QStringLiteral("Y1"), QStringLiteral("Ad"), QStringLiteral("Ünvan")});
    EXPECT_EQ(Dbinds("Musteri").last(), QStringLiteral("-8"));
    EXPECT_EQ(NextHandheldDBIND(), QStringLiteral("-9"));
}

TEST_F(YeniCariKartTest, RequiredFieldsInTurnWithTheFocusOnTheField)
{
    // The checks stop at the first empty field. In the second row the title is empty as well, yet
    // just the firm name is reported.
    const struct {
        QList<QString> values;
        const char* message;
        int focus;
    } cases[] = {
        {{QString(), QStringLiteral("Ad"), QStringLiteral("Ünvan")}, "Firma Kodu Boş Olamaz", CYeniCariKartDialog::kIdFirmaKodu},
        {{QStringLiteral("K"), QString(), QString()}, "Firma Adı Boş Olamaz", CYeniCariKartDialog::kIdFirmaAdi},
        {{QStringLiteral("K"), QStringLiteral("Ad"), QString()}, "Firma Ünvanı Boş Olamaz", CYeniCariKartDialog::kIdUnvani},
    };
    for (const auto& c : cases) {
        sink.messages.clear();
        const auto [result, focus] = Save(c.values);
        // Rejected comes from the "İptal" click in Save, which happens because the card stayed
        // open.
        EXPECT_EQ(result, int(QDialog::Rejected)) << c.message;
        EXPECT_EQ(sink.Texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(focus, c.focus) << c.message;
    }
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Musteri")), 0);
}

TEST_F(YeniCariKartTest, AFirmCodeInAnotherLetterCaseIsRefused)
{
    // The code stands only in the full list, and that is enough to refuse it. Matching "şirket_1"
    // needs folding of ş and i to Ş and İ; folding A to Z alone would miss it.
    ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (DBIND, FirmaKodu) Values ('300', 'ŞİRKET_1')"));
    for (const char* kod : {"şirket_1", "ŞİRKET_1"}) {
        sink.messages.clear();
        const auto [result, focus] = Save({QString::fromUtf8(kod), QStringLiteral("Ad"), QStringLiteral("Ünvan")});
        EXPECT_EQ(result, int(QDialog::Rejected)) << kod;
        EXPECT_EQ(sink.Texts(), QStringList{QStringLiteral("Firma Kodu Mevcut\r\nBaşka Bir Tane Seçin")});
        EXPECT_EQ(focus, CYeniCariKartDialog::kIdFirmaKodu);
    }
    EXPECT_FALSE(FirmaKoduMevcut(QStringLiteral("sirket_1"))) << "ş is not s";
    ExecLocalSQL(QStringLiteral("Insert Into TumMusteriler (DBIND, FirmaKodu) Values ('301', 'ABCX')"));
    // A LIKE comparison would let "ABC_" match the stored ABCX, and "%" match any code, so codes
    // must be compared as plain text.
    EXPECT_FALSE(FirmaKoduMevcut(QStringLiteral("ABC_"))) << "_ is no wildcard here";
    EXPECT_FALSE(FirmaKoduMevcut(QStringLiteral("%")));
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Musteri")), 0);
}

TEST_F(YeniCariKartTest, TextsAreStoredAsTypedWithTheCardsDefaults)
{
    // The apostrophes would end an SQL literal early if the values were pasted into the statement
    // unescaped.
    const QList<QString> values{QStringLiteral("O'K1"),       QStringLiteral("O'Neil"),        QStringLiteral("O'Neil Gıda Ltd."),
                                QStringLiteral("0212 555"),   QStringLiteral("Çarşı 'B' Blok"), QStringLiteral("Kadıköy"),
                                QStringLiteral("123")};
    ASSERT_EQ(Save(values).first, int(QDialog::Accepted));
    for (const char* table : {"Musteri", "TumMusteriler"}) {
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select FirmaKodu, FirmaAdi, Unvani, Telefon, Adres, VergiDairesi, VergiNosu, DBIND, "
                           "ParaBirimi, Bakiye, Satis, Siparis, Tahsilat, RiskLimiti, Opsiyon, Iskonto, SendServer From %1")
                .arg(QLatin1String(table)));
        ASSERT_FALSE(query.Eof()) << table;
        // The first seven columns are selected in the order Save fills the fields, so one index
        // serves both.
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(query.GetText(i), values[i]) << table << " " << i;
        EXPECT_EQ(query.GetText(7), QStringLiteral("-1"));
        EXPECT_EQ(query.GetText(8), QStringLiteral("TL"));
        for (int i = 9; i <= 16; ++i) {
            // Columns 9 to 16 must hold a real 0: the NULL check separates a stored zero from a
            // value that was never written.
            EXPECT_FALSE(query.IsNull(i)) << table << " " << i;
            EXPECT_EQ(query.GetFloat(i, -1), 0.0) << table << " " << i;
        }
    }
}

TEST_F(YeniCariKartTest, OnlyTheThreeRequiredFieldsMustBeFilled)
{
    EXPECT_EQ(Save({QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("U")}).first, int(QDialog::Accepted));
    // Fields left open are stored as empty text; a NULL would not satisfy the comparison with ''.
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From TumMusteriler Where Telefon = '' And VergiNosu = ''")), 1);
}

TEST_F(YeniCariKartTest, AFailingSecondInsertLeavesNeitherRow)
{
    // The trigger lets the Musteri row in but aborts the one for the full list. Both counts being
    // 0 shows that the two inserts succeed or vanish together.
    ExecLocalSQL(QStringLiteral("Create Trigger refuse Before Insert On TumMusteriler Begin Select Raise(Abort, 'dolu'); End"));
    const auto [result, focus] = Save({QStringLiteral("K"), QStringLiteral("A"), QStringLiteral("U")});
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_EQ(sink.messages.size(), 1) << "the database error";
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From Musteri")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From TumMusteriler")), 0);
}

TEST_F(YeniCariKartTest, LabelsFocusAndScreenshot)
{
    CYeniCariKartDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Yeni Cari Kart"));
    // A newly opened card is ready for typing in the firm code without a tap.
    EXPECT_EQ(QApplication::focusWidget(), dialog.Control<QLineEdit>(CYeniCariKartDialog::kIdFirmaKodu));
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels.append(label->text());
    // findChildren returns the labels in the order they were added to the dialog, so rearranging
    // their creation breaks this comparison.
    EXPECT_EQ(labels, (QStringList{"Firma Kodu", "Firma Adı", "Firma Ünvanı", "Telefon", "Adres", "Vergi Dairesi", "Vergi Nosu"}));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdOk)->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(dialog.Control<QPushButton>(CHandheldDialog::kIdCancel)->text(), QStringLiteral("İptal"));
    dialog.Control<QLineEdit>(CYeniCariKartDialog::kIdFirmaKodu)->setText(QStringLiteral("C101"));
    dialog.Control<QLineEdit>(CYeniCariKartDialog::kIdFirmaAdi)->setText(QStringLiteral("Yıldız"));
    dialog.Control<QLineEdit>(CYeniCariKartDialog::kIdUnvani)->setText(QStringLiteral("Yıldız Gıda Ltd. Şti."));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("yeni-cari-kart-10305")).isEmpty());
}

} // namespace
