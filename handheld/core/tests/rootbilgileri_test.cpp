/*
 * Tests the route dialog CRootBilgileriDialog and the calls GetRootBilgileri, GetRootMusteri and
 * WriteRootKaydi against a local database that the fixture fills with customers and addresses.
 * Some tests build the dialog themselves and type into its fields; others queue a script in the
 * sink, which fills in the dialog while the tested call has it open. A script therefore has to be
 * queued before the call that uses it. What a test expects depends on the rows it puts into
 * AYARLAR and ROOT beforehand.
 */
#include "testsupport/datafilefixture.h"

#include "handheld/core/rootbilgileri.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

struct Musteri {
    int id;
    const char* kod;
    const char* unvan;
    const char* barkod;
    // No value is stored as NULL in ROOTSIRA. Such a customer ("BN") has no place in the order and
    // is admitted at both route limits tested, 0 and 3.
    std::optional<int> rootSira;
};

// Route customers; two of them share a title.
const Musteri kMusteriler[] = {
    {1, "K1", "Sıfır Bakkal", "B0", 0},    {2, "K2", "Bir Market", "B1", 1},    {3, "K3", "Sırasız Büfe", "BN", std::nullopt},
    {4, "K4", "İki Kardeş", "B2", 2},      {5, "K5", "Üç Yıldız", "B3", 3},     {6, "K6", "Dört Yol", "B4", 4},
    {7, "K7", "Beş Çınar", "B5", 5},       {8, "K8", "Merkez Market", "M1", 0}, {9, "K9", "Merkez Market", "M2", 0},
};

class RootBilgileriTest : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        for (const Musteri& m : kMusteriler) {
            // DBIND is kept apart from ID (customer 5 gets "505"), so a CariID taken from the
            // wrong column would show up in the expected values 1 to 9.
            ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, FirmaKodu, Unvani, BARKOD, ROOTSIRA) "
                                        "Values (?, ?, ?, ?, ?, ?)"),
                         {m.id, QString::number(500 + m.id), QString::fromUtf8(m.kod), QString::fromUtf8(m.unvan),
                          QString::fromUtf8(m.barkod), m.rootSira ? QVariant(*m.rootSira) : QVariant()});
        }
        // The two addresses of K9 go in against their sorted order, so the list test can tell
        // sorting from insertion order. K8 has one address and the other customers have none.
        for (const auto& [kod, adres, id] : {std::tuple{"K8", "Zafer Mah.", 81}, std::tuple{"K9", "Çarşı Sok. 2", 92},
                                             std::tuple{"K9", "Atatürk Cad. 5", 91}})
            ExecLocalSQL(QStringLiteral("Insert Into ADRESLER (FirmaKodu, Adres, ADRESID) Values (?, ?, ?)"),
                         {QString::fromUtf8(kod), QString::fromUtf8(adres), id});
    }

    // Adds a row and leaves earlier ones in place, so a test that needs different settings in turn
    // has to empty AYARLAR first. An invalid QVariant for rootAuy is stored as NULL.
    static void Ayarlar(const QVariant& rootAuy, int silme)
    {
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (ROOTAUY, SILME) Values (?, ?)"), {rootAuy, silme});
    }

    // Sends real key events, so the field's own input checks apply: "1x2" typed into the kilometre
    // field leaves "12". Selecting everything first makes the new text replace the old one; an
    // empty text sends no key and would leave the old content.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The dialog's child widgets carry their numeric control id as object name, which is how these
    // helpers find them.
    static QLineEdit* Field(QDialog& dialog, int id) { return dialog.findChild<QLineEdit*>(QString::number(id)); }
    static QPushButton* Ok(QDialog& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("1")); }
    static QString Title(QDialog& dialog)
    {
        return dialog.findChild<QLabel*>(QString::number(CRootBilgileriDialog::kIdUnvan))->text();
    }

    // Whether the dialog takes the barcode's customer with a kilometre reading of 5.
    static bool Admits(CRootBilgileriDialog& dialog, const QString& barkod)
    {
        // The kilometre goes in first and is above zero, so from then on the state of OK depends
        // on the customer alone.
        Type(Field(dialog, CRootBilgileriDialog::kIdKm), QStringLiteral("5"));
        Type(Field(dialog, CRootBilgileriDialog::kIdMusteri), barkod);
        const bool ok = Ok(dialog)->isEnabled();
        // Cross-check of two outputs: an enabled OK must come with a known title, and a refused
        // barcode with "Bilinmiyor", also when the customer exists but lies too far ahead in the
        // route.
        EXPECT_EQ(ok, Title(dialog) != QStringLiteral("Bilinmiyor")) << barkod.toStdString();
        return ok;
    }

    // Queues a script that types into the dialog and presses a button; records the mode.
    void Script(const QString& barkod, const QString& km, int button, int adresIndex = 0)
    {
        // The lambda runs later, when the tested call opens its dialog, so it copies the arguments
        // and needs the fixture to be alive. The cast below holds only if the dialog opened next
        // is a CRootBilgileriDialog.
        sink.dialogScripts.append([=, this](QDialog& shown) {
            auto& dialog = static_cast<CRootBilgileriDialog&>(shown);
            modes.append(dialog.Mode());
            Type(Field(dialog, CRootBilgileriDialog::kIdKm), km);
            Type(Field(dialog, CRootBilgileriDialog::kIdMusteri), barkod);
            // The address is chosen after the barcode because the barcode fills the list. For a
            // customer without addresses the list is empty and index 0 selects nothing.
            dialog.findChild<QComboBox*>(QString::number(CRootBilgileriDialog::kIdAdres))->setCurrentIndex(adresIndex);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
            return dialog.result();
        });
    }

    // Modes of the scripted dialogs in the order they were opened. They add up over a test until
    // cleared.
    QList<int> modes;
};

// A customer is admitted up to one position past the limit. With ROOT empty the limit is 0, so
// positions 0 and 1 pass and 2 is refused; after a visit to position 3, position 4 passes and 5 is
// refused. Earlier positions stay admitted.
TEST_F(RootBilgileriTest, RouteOrderAdmitsOnlyTheNextPositions)
{
    struct Case {
        const char* barkod;
        bool admitted;
    };
    {
        CRootBilgileriDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.Limit(), 0);
        EXPECT_EQ(Title(dialog), QStringLiteral("Bilinmiyor"));
        EXPECT_FALSE(Ok(dialog)->isEnabled());
        for (const Case& c : {Case{"B0", true}, Case{"B1", true}, Case{"BN", true}, Case{"B2", false}, Case{"XX", false}})
            EXPECT_EQ(Admits(dialog, QString::fromUtf8(c.barkod)), c.admitted) << c.barkod;
    }
    // Customer 5 stands at position 3, which becomes the limit of the next dialog. The first
    // dialog is already gone, so the new limit is seen by one built after this insert.
    ExecLocalSQL(QStringLiteral("Insert Into ROOT (CariID, Islem, IslemID, KM) Values (5, 'Tahsilat', 1, 10)"));
    {
        CRootBilgileriDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.Limit(), 3);
        for (const Case& c : {Case{"B4", true}, Case{"B5", false}, Case{"B0", true}, Case{"BN", true}})
            EXPECT_EQ(Admits(dialog, QString::fromUtf8(c.barkod)), c.admitted) << c.barkod;
    }
    // Free mode ignores the progress in ROOT: position 5, refused just above, is admitted here.
    CRootBilgileriDialog serbest(CRootBilgileriDialog::kModeSerbest);
    serbest.show();
    EXPECT_EQ(serbest.Limit(), CRootBilgileriDialog::kSerbestLimit);
    EXPECT_TRUE(Admits(serbest, QStringLiteral("B5")));
    EXPECT_EQ(Title(serbest), QStringLiteral("Beş Çınar"));
}

TEST_F(RootBilgileriTest, KilometreAboveZeroEnablesOkWithoutTouchingTheCustomer)
{
    CRootBilgileriDialog dialog;
    dialog.show();
    QLineEdit* km = Field(dialog, CRootBilgileriDialog::kIdKm);
    QLineEdit* musteri = Field(dialog, CRootBilgileriDialog::kIdMusteri);
    EXPECT_EQ(km->text(), QStringLiteral("0"));
    // Password echo hides only what is displayed; text() still returns the real barcode, which the
    // later checks rely on.
    EXPECT_EQ(musteri->echoMode(), QLineEdit::Password);
    Type(musteri, QStringLiteral("B1"));
    EXPECT_EQ(Title(dialog), QStringLiteral("Bir Market"));
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    Type(km, QStringLiteral("1x2"));
    EXPECT_EQ(km->text(), QStringLiteral("12")) << "digits only";
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    EXPECT_EQ(musteri->text(), QStringLiteral("B1"));
    // Clearing from code emits textChanged but not textEdited, so this also requires the dialog to
    // follow changes that were not typed.
    musteri->clear();
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    EXPECT_EQ(Title(dialog), QStringLiteral("Bilinmiyor"));
}

TEST_F(RootBilgileriTest, EnterMovesOnFromTheKilometreAndNeverPressesOk)
{
    CRootBilgileriDialog dialog;
    dialog.show();
    // Focus checks need an active window; without one, hasFocus() is false and focusWidget() may
    // be null.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* km = Field(dialog, CRootBilgileriDialog::kIdKm);
    QLineEdit* musteri = Field(dialog, CRootBilgileriDialog::kIdMusteri);
    Type(km, QStringLiteral("40"));
    Type(musteri, QStringLiteral("B0"));
    ASSERT_TRUE(Ok(dialog)->isEnabled());
    QTest::keyClick(musteri, Qt::Key_Return);
    EXPECT_TRUE(musteri->hasFocus());
    EXPECT_EQ(dialog.result(), 0);
    km->setFocus();
    QTest::keyClick(km, Qt::Key_Return);
    EXPECT_FALSE(km->hasFocus());
    // Return goes to whichever widget took the focus from the kilometre field. A result of 0 is
    // also what an untouched dialog reports, so the visibility check is what shows that it was not
    // closed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
}

TEST_F(RootBilgileriTest, RootAuyOpensTheRouteDialog)
{
    struct Case {
        QVariant rootAuy;
        bool opens;
    };
    // The text "null" counts as switched on, just like 1, while an empty text, a real NULL and 0
    // leave the route dialog closed.
    const Case cases[] = {{QStringLiteral("null"), true}, {1, true}, {QString(""), false}, {QVariant(), false}, {0, false}};
    for (const Case& c : cases) {
        ExecLocalSQL(QStringLiteral("Delete From AYARLAR"));
        Ayarlar(c.rootAuy, 7);
        sink.dialogs.clear();
        modes.clear();
        Script(QStringLiteral("B0"), QStringLiteral("25"), CHandheldDialog::kIdOk);
        RootKaydi root;
        root.Islem = QStringLiteral("Tahsilat");
        // The call succeeds in both cases: not having to ask is no failure. Only Yazilacak and
        // CariID tell whether a customer was taken.
        EXPECT_TRUE(GetRootBilgileri(root)) << c.rootAuy.toString().toStdString();
        EXPECT_EQ(sink.dialogs.size(), c.opens ? 1 : 0) << c.rootAuy.toString().toStdString();
        EXPECT_EQ(root.Yazilacak, c.opens);
        EXPECT_EQ(root.CariID, c.opens ? 1 : -1);
        if (c.opens) {
            EXPECT_EQ(modes, QList<int>{CRootBilgileriDialog::kModeRootSirasi});
            EXPECT_EQ(root.KM, 25);
            EXPECT_EQ(root.Unvani, QStringLiteral("Sıfır Bakkal"));
        }
        // A case that opens no dialog leaves its script unused; it must not be carried over into
        // the next case.
        sink.dialogScripts.clear();
    }
}

TEST_F(RootBilgileriTest, WithoutSettingsRowTheCustomerStepOpensFreeMode)
{
    // B5 is at position 5 with no visits recorded, so only free mode can accept it. The customer
    // is taken, but Yazilacak stays false because this is not a route record.
    Script(QStringLiteral("B5"), QStringLiteral("3"), CHandheldDialog::kIdOk);
    RootKaydi root;
    EXPECT_TRUE(GetRootBilgileri(root));
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10021")});
    EXPECT_EQ(modes, QList<int>{CRootBilgileriDialog::kModeSerbest});
    EXPECT_EQ(root.CariID, 7);
    EXPECT_FALSE(root.Yazilacak);

    Ayarlar(QVariant(), 7); // without bit 16 nothing is asked
    root = {};
    EXPECT_TRUE(GetRootMusteri(root));
    // Still the one dialog from the first call, so the second call opened none.
    EXPECT_EQ(sink.dialogs.size(), 1);
    EXPECT_EQ(root.CariID, -1);
}

// ROOTAUY 1 opens the route step and SILME 16 the customer step. Cancelling returns false from
// both, but only the customer step resets CariID to -1. The two recorded modes also show that the
// cancelled route step did not go on to open the free dialog.
TEST_F(RootBilgileriTest, CancelKeepsTheRecordInTheRouteStepAndDropsTheCustomerInTheCustomerStep)
{
    Ayarlar(1, 16);
    RootKaydi root;
    root.CariID = 42;
    root.Unvani = QStringLiteral("Önceki");
    root.KM = 9;
    Script(QStringLiteral("B0"), QStringLiteral("25"), CHandheldDialog::kIdCancel);
    EXPECT_FALSE(GetRootBilgileri(root));
    EXPECT_EQ(root.CariID, 42);
    EXPECT_EQ(root.Unvani, QStringLiteral("Önceki"));
    EXPECT_EQ(root.KM, 9);
    EXPECT_FALSE(root.Yazilacak);

    Script(QStringLiteral("B0"), QStringLiteral("25"), CHandheldDialog::kIdCancel);
    EXPECT_FALSE(GetRootMusteri(root));
    EXPECT_EQ(root.CariID, -1);
    EXPECT_EQ(modes, (QList<int>{CRootBilgileriDialog::kModeRootSirasi, CRootBilgileriDialog::kModeSerbest}));
}

TEST_F(RootBilgileriTest, CustomerWithoutAddressesGivesNoAddress)
{
    Ayarlar(1, 7);
    Script(QStringLiteral("B1"), QStringLiteral("120"), CHandheldDialog::kIdOk);
    RootKaydi root;
    // Leftovers from an earlier customer: they have to be replaced by an empty address and 0, not
    // kept, when the new customer has no address.
    root.AdresID = 5;
    root.Adres = QStringLiteral("eski");
    ASSERT_TRUE(GetRootBilgileri(root));
    EXPECT_EQ(root.CariID, 2);
    EXPECT_EQ(root.Adres, QString());
    EXPECT_EQ(root.AdresID, 0);
    EXPECT_EQ(root.KM, 120);
}

TEST_F(RootBilgileriTest, OfTwoCustomersWithOneTitleTheScannedOneIsTaken)
{
    Ayarlar(1, 7);
    // Index 1 is the second address in sorted order, "Çarşı Sok. 2" with ADRESID 92, although it
    // was inserted first.
    Script(QStringLiteral("M2"), QStringLiteral("77"), CHandheldDialog::kIdOk, 1);
    RootKaydi root;
    ASSERT_TRUE(GetRootBilgileri(root));
    EXPECT_EQ(root.CariID, 9);
    EXPECT_EQ(root.Unvani, QStringLiteral("Merkez Market"));
    EXPECT_EQ(root.Adres, QStringLiteral("Çarşı Sok. 2"));
    EXPECT_EQ(root.AdresID, 92);

    CRootBilgileriDialog dialog;
    dialog.show();
    Type(Field(dialog, CRootBilgileriDialog::kIdMusteri), QStringLiteral("M2"));
    auto* adresler = dialog.findChild<QComboBox*>(QString::number(CRootBilgileriDialog::kIdAdres));
    ASSERT_EQ(adresler->count(), 2);
    EXPECT_EQ(adresler->itemText(0), QStringLiteral("Atatürk Cad. 5")) << "Turkish order";
    adresler->setCurrentIndex(1);
    // Typing a kilometre makes the dialog refresh itself; the list must not jump back to its first
    // entry, or the wrong address would be saved.
    Type(Field(dialog, CRootBilgileriDialog::kIdKm), QStringLiteral("8"));
    EXPECT_EQ(adresler->currentText(), QStringLiteral("Çarşı Sok. 2")) << "a refresh keeps the chosen address";
    Type(Field(dialog, CRootBilgileriDialog::kIdMusteri), QStringLiteral("M1"));
    EXPECT_EQ(adresler->count(), 1);
    EXPECT_EQ(adresler->currentText(), QStringLiteral("Zafer Mah."));
}

TEST_F(RootBilgileriTest, WriteRootKaydiWritesOnlyARecordToBeWritten)
{
    RootKaydi root;
    root.CariID = 4;
    root.Islem = QStringLiteral("Ziyaret");
    root.KM = 1500;
    root.IslemID = 31;
    WriteRootKaydi(root);
    EXPECT_EQ(Count(QStringLiteral("Select count(*) From ROOT")), 0);
    root.Yazilacak = true;
    WriteRootKaydi(root);
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral("Select CariID, Islem, KM, IslemID From ROOT"));
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.GetInt(0), 4);
    EXPECT_EQ(query.GetText(1), QStringLiteral("Ziyaret"));
    EXPECT_EQ(query.GetInt(2), 1500);
    EXPECT_EQ(query.GetInt(3), 31);
    // One row in all: the first call, with Yazilacak false, wrote nothing and the second wrote
    // once.
    query.NextRow();
    EXPECT_TRUE(query.Eof());
}

TEST_F(RootBilgileriTest, Screenshot)
{
    CRootBilgileriDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    // Customer first and kilometre second, the reverse of Admits: OK has to become enabled in
    // either order.
    Type(Field(dialog, CRootBilgileriDialog::kIdMusteri), QStringLiteral("M2"));
    Type(Field(dialog, CRootBilgileriDialog::kIdKm), QStringLiteral("18250"));
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("root-bilgileri-10021")).isEmpty());
}

} // namespace
