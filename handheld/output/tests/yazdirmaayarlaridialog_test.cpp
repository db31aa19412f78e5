/*
 * Clicks through the print settings dialog on a stored sale and compares the bytes that reach the
 * fixture's pseudo-terminal with the expected page. SetUp builds the customer, addresses, sale and
 * layouts; Open shows the dialog on a document, Click presses its buttons and Taken fetches what
 * was printed since the last call. Dialogs opened from it do not wait for a user: the scripts
 * queued in sink answer them, and sink keeps their identifiers and the messages for the checks.
 */
#include "handheld/core/settings.h"
#include "handheld/output/printcommands.h"
#include "handheld/output/tests/belgefixture.h"
#include "handheld/output/yazdirmaayarlaridialog.h"
#include "handheld/sales/faturadialog.h"
#include "handheld/sales/senetlifatura.h"
#include "handheld/sales/tahsilatdialog.h"
#include "testsupport/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zd;

namespace {

using D = CYazdirmaAyarlariDialog;

// A sale of Ayse Market with one line; the receipt layout on COM7, the invoice layout with its
// title on COM4 and the waybill layout without a port.
class YazdirmaAyarlariTest : public BelgeFixture {
protected:
    void SetUp() override
    {
        BelgeFixture::SetUp();
        AddMusteri(QStringLiteral("Musteri"), 1, QStringLiteral("Ayse Market"),
                   {{QStringLiteral("Adres"), QStringLiteral("Cadde 1")}, {QStringLiteral("OPSIYON"), 30}});
        // Cadde 1 is also the address on the customer's own record, so it is stored twice and must
        // still appear in the box once.
        Insert(QStringLiteral("ADRESLER"), {{QStringLiteral("FirmaKodu"), QStringLiteral("M1")}, {QStringLiteral("Adres"), QStringLiteral("Cadde 1")}});
        Insert(QStringLiteral("ADRESLER"), {{QStringLiteral("FirmaKodu"), QStringLiteral("M1")}, {QStringLiteral("Adres"), QStringLiteral("Depo 2")}});
        AddStok(QStringLiteral("Stok"), 1, QStringLiteral("Urun 1"));
        // Net 20 and VAT 3.6 make the 23.6 that the promissory-note dialog later proposes; the
        // line of 2 at 10 matches the net.
        m_fatura = AddFatura(0, 1001, 1, 20, 3.6);
        AddSatir(m_fatura, 1, 2, 10);
        SetDizayn(3, {{QStringLiteral("PORT"), QStringLiteral("COM7")}});
        SetDizayn(0, {{QStringLiteral("PORT"), QStringLiteral("COM4")},
                      {QStringLiteral("FATURASATIR"), QStringLiteral("(3)")},
                      {QStringLiteral("FIRMAUNVANI"), QStringLiteral("(1,1,20)")},
                      {QStringLiteral("ADRES"), QStringLiteral("(1,2,20)")},
                      {QStringLiteral("SENETYTL"), QStringLiteral("Senet(1,3,6,0)")}});
        SetDizayn(1, {{QStringLiteral("PORT"), QString()}});
    }

    // The document and address are set before show(), which loads the controls from them. An empty
    // address leaves the choice to the dialog, as in the tests that then find Cadde 1.
    std::unique_ptr<D> Open(int faturaId, const QString& adres = QString())
    {
        auto dialog = std::make_unique<D>();
        dialog->SetFaturaID(faturaId);
        dialog->SetAdres(adres);
        dialog->show();
        return dialog;
    }

    static void Click(D& dialog, int id) { dialog.Control<QAbstractButton>(id)->click(); }
    static QString Port(D& dialog) { return dialog.Control<QLineEdit>(D::kIdPort)->text(); }

    QByteArray Taken()
    {
        const QByteArray bytes = Received();
        pty.ClearBytes();
        return bytes;
    }

    // The invoice page: title and address, then the note line when there is one.
    static QByteArray FaturaSayfasi(const QString& adres, const QString& senet = QString())
    {
        // Title and address have no caption in the layout, which leaves just the separating blank
        // before the text. Without a note the third line is empty.
        return StartSequence() + StartSequence() + At({{1, QStringLiteral(" Ayse Market")}}) +
               At({{1, QLatin1Char(' ') + adres}}) + At({{1, senet}});
    }

    int m_fatura = -1;
};

TEST_F(YazdirmaAyarlariTest, OpeningASaleProposesTheReceiptAndEachKindItsPort)
{
    auto dialog = Open(m_fatura);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Yazdırma Ayarları"));
    EXPECT_TRUE(dialog->Control<QRadioButton>(D::kIdFis)->isChecked());
    EXPECT_TRUE(dialog->Control<QCheckBox>(D::kIdBakiyeYaz)->isChecked());
    EXPECT_FALSE(dialog->Control<QCheckBox>(D::kIdKdvYaz)->isChecked());
    EXPECT_FALSE(dialog->Control<QRadioButton>(D::kIdServer)->isEnabled());
    EXPECT_EQ(Port(*dialog), QStringLiteral("COM7"));
    const struct {
        int option;
        const char* port;
    } cases[] = {{D::kIdFatura, "COM4"}, {D::kIdFis, "COM7"}, {D::kIdIrsaliye, "COM4"}, {D::kIdStokFisi, "COM4"}};
    // The order matters: the receipt comes right before the waybill, so the COM4 expected for a
    // waybill without a port of its own cannot be a value left over from the previous choice.
    for (const auto& c : cases) {
        Click(*dialog, c.option);
        EXPECT_EQ(Port(*dialog), QLatin1String(c.port)) << c.option;
    }
    // Each distinct address once, the first chosen.
    auto* adres = dialog->Control<QComboBox>(D::kIdAdres);
    ASSERT_EQ(adres->count(), 2);
    EXPECT_EQ(adres->itemText(1), QStringLiteral("Depo 2"));
    EXPECT_EQ(adres->currentText(), QStringLiteral("Cadde 1"));
}

TEST_F(YazdirmaAyarlariTest, TheOnlineFlagEnablesTheServerPrint)
{
    // The setting is stored before Open because the dialog decides on the button's state while
    // opening.
    Insert(QStringLiteral("AYARLAR"), {{QStringLiteral("PROGRAMDATA"), 3}});
    auto dialog = Open(m_fatura);
    EXPECT_TRUE(dialog->Control<QRadioButton>(D::kIdServer)->isEnabled());
}

TEST_F(YazdirmaAyarlariTest, EveryPressPrintsACopyWithTheAddressOfTheBox)
{
    // This address is missing from ADRESLER, and the dialog must still show and print it.
    auto dialog = Open(m_fatura, QStringLiteral("Teslim Yeri"));
    EXPECT_EQ(dialog->Control<QComboBox>(D::kIdAdres)->currentText(), QStringLiteral("Teslim Yeri"));
    Click(*dialog, D::kIdFatura);
    Click(*dialog, D::kIdYazdir);
    Click(*dialog, D::kIdYazdir);
    const QByteArray sayfa = FaturaSayfasi(QStringLiteral("Teslim Yeri"));
    EXPECT_EQ(Taken(), sayfa + sayfa);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(YazdirmaAyarlariTest, ThePromissoryNoteIsPrintedOnlyWhenItsDialogIsConfirmed)
{
    auto dialog = Open(m_fatura);
    Click(*dialog, D::kIdSenetliFatura);
    dialog->Control<QLineEdit>(D::kIdPort)->setText(QStringLiteral("COM4"));
    // Scripts are used up in order, one for each dialog: the first press meets a refusal, the
    // second a confirmation.
    sink.dialogScripts.append([](QDialog&) { return int(QDialog::Rejected); });
    Click(*dialog, D::kIdYazdir);
    EXPECT_TRUE(Taken().isEmpty());

    CSenetliFatura* shown = nullptr;
    sink.dialogScripts.append([&shown](QDialog& senet) {
        shown = &static_cast<CSenetliFatura&>(senet);
        EXPECT_EQ(shown->m_tutar, 23.6);
        EXPECT_EQ(shown->m_opsiyonGun, 30);
        // Changing the amount shows that the note takes it from the confirmed dialog and not from
        // the sale. The layout has a field for whole lira alone, so 1234.56 prints as 1234.
        shown->m_tutar = 1234.56;
        return int(QDialog::Accepted);
    });
    Click(*dialog, D::kIdYazdir);
    EXPECT_EQ(sink.dialogs, (QStringList{QStringLiteral("10054"), QStringLiteral("10054")}));
    EXPECT_EQ(Taken(), FaturaSayfasi(QStringLiteral("Cadde 1"), QStringLiteral("Senet 1234")));
}

TEST_F(YazdirmaAyarlariTest, NothingIsPrintedWithoutADocumentOrWithoutAPort)
{
    auto missing = Open(99);
    // An unmapped port would have been told as not opening.
    missing->Control<QLineEdit>(D::kIdPort)->setText(QStringLiteral("COM9"));
    Click(*missing, D::kIdYazdir);
    auto dialog = Open(m_fatura);
    dialog->Control<QLineEdit>(D::kIdPort)->setText(QString());
    Click(*dialog, D::kIdYazdir);
    EXPECT_TRUE(Taken().isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(YazdirmaAyarlariTest, ADatabaseErrorStopsThePrintAndLeavesTheDialogOpen)
{
    auto dialog = Open(m_fatura);
    dialog->Control<QLineEdit>(D::kIdPort)->setText(QStringLiteral("COM4"));
    // The receipt's lines cannot be read once its heading went out; each press stops there.
    ExecLocalSQL(QStringLiteral("Drop Table Stok"));
    // Two presses show that a failed print leaves the dialog usable. Each adds one message and
    // sends the heading again from the start.
    for (int press = 1; press <= 2; ++press) {
        Click(*dialog, D::kIdYazdir);
        EXPECT_EQ(sink.messages.size(), press);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Taken(), StartSequence() + "\nAyse Market\nTarih  :15.05.2014 09:05:00\n\n");
    }
}

TEST_F(YazdirmaAyarlariTest, TahsilatOpensACollectionFromTheDocumentsCustomer)
{
    auto dialog = Open(m_fatura);
    QString musteri;
    // The customer is copied out inside the script, because that is the moment when the collection
    // dialog can be reached.
    sink.dialogScripts.append([&musteri](QDialog& tahsilat) {
        musteri = static_cast<CTahsilatDialog&>(tahsilat).Control<QComboBox>(CTahsilatDialog::kIdMusteri)->currentText();
        return int(QDialog::Rejected);
    });
    Click(*dialog, D::kIdTahsilat);
    EXPECT_EQ(sink.dialogs, QStringList{QStringLiteral("10023")});
    EXPECT_EQ(musteri, QStringLiteral("Ayse Market"));
}

TEST_F(YazdirmaAyarlariTest, ASavedDocumentOpensTheDialogAfterWhatRanBefore)
{
    QStringList order;
    // A hook set before the registration stands for what ran first; RegisterPrintCommands must
    // keep it and call it before opening the print dialog.
    FaturaDialogHooks().kaydedildi = [&order](CFaturaDialog&) { order.append(QStringLiteral("gonder")); };
    RegisterPrintCommands();
    sink.dialogScripts.append([&order, this](QDialog& shown) {
        order.append(shown.objectName());
        EXPECT_EQ(static_cast<D&>(shown).Control<QComboBox>(D::kIdAdres)->currentText(), QStringLiteral("Cadde 1"));
        return int(QDialog::Accepted);
    });
    CFaturaDialog belge;
    belge.SetFaturaId(m_fatura);
    FaturaDialogHooks().kaydedildi(belge);
    // The hook is shared and refers to the local order, so it must not outlive this test.
    FaturaDialogHooks().kaydedildi = {};
    EXPECT_EQ(order, (QStringList{QStringLiteral("gonder"), QStringLiteral("10013")}));
}

TEST_F(YazdirmaAyarlariTest, Screenshot)
{
    auto dialog = Open(m_fatura);
    // The window is made active first, so that the picture shows it in that state.
    QApplication::setActiveWindow(dialog.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(dialog->size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(*dialog, QStringLiteral("yazdirma-ayarlari")).isEmpty());
}

} // namespace
