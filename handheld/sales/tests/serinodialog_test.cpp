/*
 * Checks which serial numbers the entry dialog takes for a stock and what it says when it refuses
 * one. The verdict depends on the document type and on the SERINO rows the fixture inserts: some
 * types need a piece that is in stock, one needs a sold piece, and others need a serial the stock
 * does not have yet. CheckSeriNo is tested on its own first; the other tests go through the
 * dialog, which also refuses serials already typed or handed in. Messages are read from a shared
 * sink that keeps growing, so Type returns only those its own entry caused.
 */
#include "salesfixture.h"

#include "handheld/sales/serinodialog.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

// The expected messages are spelled out here rather than taken from the dialog, so a change of
// wording there fails the tests.
const QString kBulunamadi = QStringLiteral("Bu seri nosu bulunamadı...");
const QString kMevcut = QStringLiteral("Bu seri nosu zaten mevcut");
const QString kEklenmis = QStringLiteral("Bu seri nosu zaten eklenmiş");

class SeriNoTest : public SalesFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first, since the rows below go into the local database it
        // prepares.
        SalesFixture::SetUp();
        // Pieces of stock 900: two on the vehicle, one sold; one of another stock.
        for (const auto& [seri, stok, stokta] :
             {std::tuple{"A1", 900, 1}, std::tuple{"A2", 900, 1}, std::tuple{"S9", 900, 0}, std::tuple{"B1", 901, 1}})
            ExecLocalSQL(QStringLiteral("Insert Into SERINO (SERINO, STOKDBIND, STOKTA) Values (?, ?, ?)"),
                         {QString::fromLatin1(seri), stok, stokta});
    }

    // Types the serial into the field and presses Enter there; returns the messages shown.
    QStringList Type(CSeriNoInputDialog& dialog, const QString& seri)
    {
        // Remembers how many messages there were, so mid() below leaves out those from earlier
        // entries. An accepted serial therefore gives an empty list even after a refusal.
        const qsizetype before = sink.messages.size();
        auto* field = dialog.Control<QLineEdit>(CSeriNoInputDialog::kIdSeriNo);
        // setText replaces the whole content, so a refused serial still standing in the field does
        // not mix with the next one.
        field->setText(seri);
        QTest::keyClick(field, Qt::Key_Return);
        return sink.Texts().mid(before);
    }

    static QStringList Listed(const CSeriNoInputDialog& dialog)
    {
        QStringList texts;
        auto* liste = dialog.Control<QListWidget>(CSeriNoInputDialog::kIdListe);
        for (int i = 0; i < liste->count(); ++i)
            texts.append(liste->item(i)->text());
        return texts;
    }
};

TEST_F(SeriNoTest, DirectionOfTheDocumentDecidesTheRowAPieceNeeds)
{
    // For stock 900, type 0 needs a row with STOKTA 1, type 1 a row with STOKTA 0, and type 4 no
    // row at all. B1 belongs to stock 901, so it is not found for type 0 but is free for type 4.
    const struct {
        int faturaTipi;
        const char* seri;
        const char* message; // none: accepted
    } cases[] = {
        {0, "A1", nullptr},  {0, "S9", "Bu seri nosu bulunamadı..."}, {0, "NEW", "Bu seri nosu bulunamadı..."},
        {0, "B1", "Bu seri nosu bulunamadı..."}, {2, "A1", nullptr},  {3, "A1", nullptr},  {5, "A1", nullptr},
        {10, "A1", nullptr}, {8, "A1", nullptr},
        {1, "S9", nullptr},  {1, "A1", "Bu seri nosu bulunamadı..."}, {1, "NEW", "Bu seri nosu bulunamadı..."},
        {4, "NEW", nullptr}, {4, "A1", "Bu seri nosu zaten mevcut"},  {4, "S9", "Bu seri nosu zaten mevcut"},
        {4, "B1", nullptr},  {6, "A1", "Bu seri nosu zaten mevcut"},  {7, "NEW", nullptr},  {12, "NEW", nullptr},
        {13, "NEW", nullptr}, {13, "A1", "Bu seri nosu zaten mevcut"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.faturaTipi) + " " + c.seri);
        // An accepted serial gives an empty text, which is what a null message in the table is
        // turned into.
        EXPECT_EQ(CheckSeriNo(c.faturaTipi, 900, QString::fromLatin1(c.seri)),
                  c.message ? QString::fromUtf8(c.message) : QString());
    }
}

TEST_F(SeriNoTest, SaleRefusesSoldPiecesAndSerialsAlreadyUsed)
{
    CSeriNoInputDialog dialog;
    dialog.SetFaturaTipi(0);
    dialog.SetStokDBIND(900);
    // A2 is in stock and would be accepted, so its refusal below can only come from this list.
    // Handing it in twice must do no harm.
    dialog.AddKullanilanSeriNo(QStringLiteral("A2"));
    dialog.AddKullanilanSeriNo(QStringLiteral("A2"));
    dialog.show();
    EXPECT_TRUE(Listed(dialog).isEmpty()) << "the serials handed in are not shown";

    EXPECT_EQ(Type(dialog, QStringLiteral("S9")), QStringList{kBulunamadi});
    EXPECT_EQ(Type(dialog, QStringLiteral("A2")), QStringList{kEklenmis}) << "used on another line";
    EXPECT_TRUE(Type(dialog, QStringLiteral("A1")).isEmpty());
    // Accepting a serial empties the field for the next one.
    EXPECT_TRUE(dialog.Control<QLineEdit>(CSeriNoInputDialog::kIdSeriNo)->text().isEmpty());
    EXPECT_EQ(Type(dialog, QStringLiteral("A1")), QStringList{kEklenmis}) << "typed twice";
    // Enter in an empty field adds nothing and shows no message.
    EXPECT_TRUE(Type(dialog, QString()).isEmpty());
    EXPECT_EQ(Listed(dialog), QStringList{"A1"});
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the field never closes";
    EXPECT_EQ(sink.messages.first().caption, HandheldCaption());

    QTest::mouseClick(dialog.Control<QPushButton>(CSeriNoInputDialog::kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SeriNolari(), QStringList{"A1"}) << "only the accepted serials, not those handed in";
}

// Uses the same two pieces in opposite directions: type 5 takes A1, which is in stock, and refuses
// the sold S9, while type 1 does the reverse. Type 4 refuses S9 although it is sold, because the
// stock already has a row for it.
TEST_F(SeriNoTest, ReturnsTakeThePiecesTheirSaveMoves)
{
    CSeriNoInputDialog purchaseReturn;
    purchaseReturn.SetFaturaTipi(5);
    purchaseReturn.SetStokDBIND(900);
    purchaseReturn.show();
    EXPECT_TRUE(Type(purchaseReturn, QStringLiteral("A1")).isEmpty()) << "a piece on the vehicle goes back";
    EXPECT_EQ(Type(purchaseReturn, QStringLiteral("S9")), QStringList{kBulunamadi});

    CSeriNoInputDialog salesReturn;
    salesReturn.SetFaturaTipi(1);
    salesReturn.SetStokDBIND(900);
    salesReturn.show();
    EXPECT_EQ(Type(salesReturn, QStringLiteral("A1")), QStringList{kBulunamadi}) << "still on the vehicle";
    EXPECT_TRUE(Type(salesReturn, QStringLiteral("S9")).isEmpty());
    EXPECT_EQ(Listed(salesReturn), QStringList{"S9"});

    CSeriNoInputDialog alis;
    alis.SetFaturaTipi(4);
    alis.SetStokDBIND(900);
    alis.show();
    EXPECT_EQ(Type(alis, QStringLiteral("S9")), QStringList{kMevcut});
    EXPECT_TRUE(Type(alis, QStringLiteral("YENI-1")).isEmpty());
}

TEST_F(SeriNoTest, EkleButtonAddsAndGivesTheFieldBackTheFocus)
{
    // No document type is set here, so this also relies on the default type accepting a piece that
    // is in stock.
    CSeriNoInputDialog dialog;
    dialog.SetStokDBIND(900);
    dialog.show();
    // A widget reports hasFocus() only in the active window, so the test stops here if the window
    // never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Control<QLineEdit>(CSeriNoInputDialog::kIdSeriNo)->setText(QStringLiteral("A1"));
    QTest::mouseClick(dialog.Control<QPushButton>(CSeriNoInputDialog::kIdEkle), Qt::LeftButton);
    EXPECT_EQ(Listed(dialog), QStringList{"A1"});
    EXPECT_TRUE(dialog.Control<QLineEdit>(CSeriNoInputDialog::kIdSeriNo)->hasFocus());
}

TEST_F(SeriNoTest, EnterOnTamamMovesTheFocusAndOkWithNoEntryGivesNone)
{
    CSeriNoInputDialog dialog;
    dialog.SetStokDBIND(900);
    dialog.AddKullanilanSeriNo(QStringLiteral("A2"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* ok = dialog.Control<QPushButton>(CSeriNoInputDialog::kIdOk);
    ok->setFocus();
    // Enter on the OK button must only move the focus on; a default button would close the dialog
    // here. A real mouse click is needed to accept.
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(ok->hasFocus());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // A2 was handed in but not entered, so it must not come back as a result.
    EXPECT_TRUE(dialog.SeriNolari().isEmpty());
}

TEST_F(SeriNoTest, SeriNoSilAsksAndRemovesTheSelectedEntry)
{
    CSeriNoInputDialog dialog;
    dialog.SetStokDBIND(900);
    dialog.show();
    Type(dialog, QStringLiteral("A1"));
    Type(dialog, QStringLiteral("A2"));
    auto* sil = dialog.Control<QPushButton>(CSeriNoInputDialog::kIdSil);
    auto* liste = dialog.Control<QListWidget>(CSeriNoInputDialog::kIdListe);

    // Without a selection the delete button must not even ask. The sink is still empty at this
    // point because both serials were accepted without a message.
    liste->clearSelection();
    QTest::mouseClick(sil, Qt::LeftButton);
    EXPECT_TRUE(sink.messages.isEmpty()) << "nothing selected";

    liste->setCurrentRow(0);
    // The answer is queued before the click, since the question is asked and answered while the
    // click is being handled. Cancel has to leave both entries in place.
    sink.answers = {CMessageAnswer::Cancel};
    QTest::mouseClick(sil, Qt::LeftButton);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Dikkat bu satır silinecektir.\r\nEmin misiniz?"));
    EXPECT_EQ(sink.messages[0].caption, QStringLiteral("Danışma"));
    EXPECT_EQ(sink.messages[0].buttons, CMessageButtons::OkCancel);
    EXPECT_EQ(Listed(dialog), (QStringList{"A1", "A2"}));

    // The row is selected again so the second try does not depend on what the cancelled one left
    // selected.
    liste->setCurrentRow(0);
    sink.answers = {CMessageAnswer::Ok};
    QTest::mouseClick(sil, Qt::LeftButton);
    EXPECT_EQ(Listed(dialog), QStringList{"A2"});
    // The delete must also clear the serial from the list used for the duplicate check, not just
    // from the visible list.
    EXPECT_TRUE(Type(dialog, QStringLiteral("A1")).isEmpty()) << "a removed serial may be entered again";

    QTest::mouseClick(dialog.Control<QPushButton>(CSeriNoInputDialog::kIdCancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SeriNoTest, Screenshot)
{
    CSeriNoInputDialog dialog;
    dialog.SetStokDBIND(900);
    dialog.show();
    Type(dialog, QStringLiteral("A1"));
    Type(dialog, QStringLiteral("A2"));
    dialog.Control<QListWidget>(CSeriNoInputDialog::kIdListe)->setCurrentRow(1);
    // A serial not yet entered is left in the field, so the picture shows the list and a pending
    // entry together.
    dialog.Control<QLineEdit>(CSeriNoInputDialog::kIdSeriNo)->setText(QStringLiteral("8690001234"));
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("seri-numaralari")).isEmpty());
}

} // namespace
