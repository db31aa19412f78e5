/*
 * The tests work the product selection dialog as a user would: they set the document type, coupon
 * flag and customer, show it, fill in the search fields, click the list button, pick a row and
 * press OK. The choice is then read back through Secim. The fixture adds products, one coupon and
 * price protocols for two customers, and the dialog is opened for customer 501, so only that
 * customer's protocol may take effect.
 */
#include "salesfixture.h"

#include "handheld/core/listekontrol.h"
#include "handheld/sales/urunsecdialog.h"
#include "platform/text/paths.h"
#include "testsupport/screenshot.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zd;

namespace {

class UrunSecTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        // Besides S1 (Çay, 9.5): products whose codes and names cross.
        const struct {
            int id;
            const char* dbind;
            const char* kod;
            const char* cinsi;
            double fiati;
            const char* ozelKod5;
        } stoklar[] = {
            {2, "902", "K100", "Kahve", 20, "SICAK"},
            {3, "903", "C200", "Kola 1 L", 15.25, "SOGUK"},
            {4, "904", "C100", "Su", 2, ""},
        };
        for (const auto& s : stoklar) {
            ExecLocalSQL(QStringLiteral("Insert Into Stok (ID, DBIND, StokKodu, Cinsi, SatisFiati1, KDV, Birimi, OzelKod5) "
                                        "Values (?, ?, ?, ?, ?, 8, 'ADET', ?)"),
                         {s.id, QString::fromLatin1(s.dbind), QString::fromLatin1(s.kod), QString::fromLatin1(s.cinsi),
                          s.fiati, QString::fromLatin1(s.ozelKod5)});
        }
        // The coupon has ID 1, as S1 does in the Stok table, so the two are told apart by DBIND
        // and code.
        ExecLocalSQL(QStringLiteral("Insert Into Kuponlar (ID, DBIND, StokKodu, Cinsi, SatisFiati1) "
                                    "Values (1, '950', 'KP1', 'Kupon', 3)"));
        // Product 902 is K100. The fourth discount has a fraction on purpose, because the dialog
        // treats it differently from the first one.
        AddProtokol(1, "501", "902", QStringLiteral("Fiyat, Iskonto1, Iskonto2, Iskonto3, Iskonto4, KDV, OpsiyonGun"),
                    QStringLiteral("17.5, 2.5, 1, 0, 2.5, 1, 45"));
        // C200 has a price only for customer 502, so 99 must not appear while the dialog is open
        // for 501.
        AddProtokol(2, "502", "903", QStringLiteral("Fiyat"), QStringLiteral("99"));
    }

    // Sets everything the dialog needs before it is shown. A customer is set for coupons too.
    static CUrunSecDialog& Open(CUrunSecDialog& dialog, int faturaTipi = 0, int kupon = 0)
    {
        dialog.SetFaturaTipi(faturaTipi);
        dialog.SetKupon(kupon);
        dialog.SetMusteriDBIND(QStringLiteral("501"));
        dialog.show();
        return dialog;
    }

    // Writes all three fields each time, so a value from an earlier search on the same dialog
    // cannot remain. Returns the first three columns of each row in list order.
    static QList<QStringList> Search(CUrunSecDialog& dialog, const char* kod, const char* cinsi, const char* ozelKod)
    {
        dialog.Control<QLineEdit>(CUrunSecDialog::kIdStokKodu)->setText(QString::fromUtf8(kod));
        dialog.Control<QLineEdit>(CUrunSecDialog::kIdCinsi)->setText(QString::fromUtf8(cinsi));
        dialog.Control<QLineEdit>(CUrunSecDialog::kIdOzelKod)->setText(QString::fromUtf8(ozelKod));
        QTest::mouseClick(dialog.Control<QPushButton>(CUrunSecDialog::kIdListele), Qt::LeftButton);
        QList<QStringList> rows;
        CListeKontrol* liste = dialog.Liste();
        for (int row = 0; row < liste->GetItemCount(); ++row)
            rows.append({liste->GetItemText(row, 0), liste->GetItemText(row, 1), liste->GetItemText(row, 2)});
        return rows;
    }

    static QStringList Codes(const QList<QStringList>& rows)
    {
        QStringList codes;
        for (const QStringList& row : rows)
            codes.append(row.first());
        return codes;
    }

    // The row counts in the order of the last search, which must have filled the list: an index
    // without a row has an empty rectangle and the click would miss. The click goes to the
    // viewport, where an item view receives its mouse events.
    static void Choose(CUrunSecDialog& dialog, int row)
    {
        CListeKontrol* liste = dialog.Liste();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->Store().index(row, 0)).center());
        QTest::mouseClick(dialog.Control<QPushButton>(CUrunSecDialog::kIdOk), Qt::LeftButton);
    }
};

// The fields are not combined. A code is used first, then a name, and the special code only when
// both others are empty.
TEST_F(UrunSecTest, OneCriterionOnlyOrderedByCode)
{
    CUrunSecDialog dialog;
    Open(dialog);
    EXPECT_EQ(Codes(Search(dialog, "", "", "")), (QStringList{"C100", "C200", "K100", "S1"}));
    // Kahve is the name of K100; were the name used as well, no product would match both.
    EXPECT_EQ(Codes(Search(dialog, "C", "Kahve", "")), (QStringList{"C100", "C200"})) << "the code alone filters";
    // Both names start with K. With the special code applied too, only C200 would remain.
    EXPECT_EQ(Codes(Search(dialog, "", "K", "SOGUK")), (QStringList{"C200", "K100"})) << "the name alone filters";
    EXPECT_EQ(Codes(Search(dialog, "", "", "SIC")), (QStringList{"K100", "S1"})) << "any special code";
    // A percent sign acts as the pattern wildcard and finds every product, while a lone quote is
    // plain text to search for and finds nothing.
    EXPECT_EQ(Codes(Search(dialog, "%", "", "")), (QStringList{"C100", "C200", "K100", "S1"}));
    EXPECT_TRUE(Search(dialog, "'", "", "").isEmpty());
    EXPECT_EQ(dialog.Liste()->Store().ColumnAt(2).caption, QStringLiteral("1. Fiat"));
    EXPECT_EQ(dialog.Liste()->Store().ColumnAt(1).width, 75);
}

TEST_F(UrunSecTest, ThirdColumnShowsTheCustomersProtocolPriceElseTheSalePrice)
{
    CUrunSecDialog dialog;
    Open(dialog);
    // Rows come in code order: C100, C200, K100, S1.
    const QList<QStringList> rows = Search(dialog, "", "", "");
    EXPECT_EQ(rows[1], (QStringList{"C200", "Kola 1 L", "15.25"})) << "another customer's protocol";
    EXPECT_EQ(rows[2], (QStringList{"K100", "Kahve", "17.5"}));
    EXPECT_EQ(rows[3], (QStringList{"S1", "Çay", "9.5"}));
}

TEST_F(UrunSecTest, ProductWithoutProtocolReturnsItsUnitsFirstSalePrice)
{
    CUrunSecDialog dialog;
    Open(dialog);
    // S as a code leaves only S1. Su also begins with it, but that is the name of C100.
    Search(dialog, "S", "", "");
    Choose(dialog, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const CUrunSecimi& secim = dialog.Secim();
    EXPECT_EQ(secim.stokKodu, QStringLiteral("S1"));
    EXPECT_EQ(secim.cinsi, QStringLiteral("Çay"));
    EXPECT_EQ(secim.stokId, 1);
    EXPECT_EQ(secim.stokDBIND, 900);
    EXPECT_EQ(secim.birimi, QStringLiteral("ADET"));
    // The list shows 9.5 from the product for S1, but the choice returns the price of its unit, so
    // the two may differ.
    EXPECT_EQ(secim.fiyat, 11.0) << "SATISFIYATI1 of the lower unit row";
    EXPECT_EQ(secim.kdv, 18.0) << "Stok.KDV";
    EXPECT_EQ(secim.iskonto1 + secim.iskonto2 + secim.iskonto3 + secim.iskonto4, 0.0);
    EXPECT_EQ(secim.opsiyonGun, 0);
}

// The protocol replaces the product's own values: the price is 17.5 instead of 20 and the tax 1
// instead of 8.
TEST_F(UrunSecTest, ProtocolValuesWithWholeDiscountFour)
{
    CUrunSecDialog dialog;
    Open(dialog);
    Search(dialog, "K", "", "");
    Choose(dialog, 0);
    const CUrunSecimi& secim = dialog.Secim();
    EXPECT_EQ(secim.stokKodu, QStringLiteral("K100"));
    EXPECT_EQ(secim.fiyat, 17.5);
    EXPECT_EQ(secim.kdv, 1.0);
    EXPECT_EQ(secim.iskonto1, 2.5);
    EXPECT_EQ(secim.iskonto2, 1.0);
    // The protocol's 2.5 is cut to 2 here, while the same 2.5 in the first discount is kept whole.
    EXPECT_EQ(secim.iskonto4, 2.0);
    EXPECT_EQ(secim.opsiyonGun, 45);
}

// Pressing OK with a row chosen leaves the query text in the program folder.
TEST_F(UrunSecTest, OkWritesTheStatementToSecSqlInTheProgramFolderForTheOwnerOnly)
{
    CUrunSecDialog dialog;
    Open(dialog);
    Search(dialog, "K", "", "");
    Choose(dialog, 0);
    QFile file(ProgramFolder() + QStringLiteral("/Sec.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Select s.ID, s.KDV,"))) << text.toStdString();
    // The text holds the placeholder and not the chosen code.
    EXPECT_TRUE(text.contains(QStringLiteral("s.StokKodu = ?")));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                    | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_FALSE(QFile::exists(QStringLiteral("Sec.sql"))) << "never in the working directory";

    // OK also closes the dialog when nothing was listed or chosen. The result is still Accepted,
    // so callers have to check for an empty code or a stokId of -1.
    CUrunSecDialog again;
    Open(again);
    QTest::mouseClick(again.Control<QPushButton>(CUrunSecDialog::kIdOk), Qt::LeftButton);
    EXPECT_EQ(again.result(), QDialog::Accepted) << "closes without a row";
    EXPECT_TRUE(again.Secim().stokKodu.isEmpty());
    EXPECT_EQ(again.Secim().stokId, -1);
}

// The coupon flag alone changes the table that is searched; the document type stays 0. The DBIND
// of 950 shows that the row came from Kuponlar.
TEST_F(UrunSecTest, CouponsComeFromTheirOwnTable)
{
    CUrunSecDialog dialog;
    Open(dialog, 0, 1);
    EXPECT_EQ(Codes(Search(dialog, "", "", "")), QStringList{"KP1"});
    Choose(dialog, 0);
    EXPECT_EQ(dialog.Secim().stokDBIND, 950);
}

TEST_F(UrunSecTest, Screenshot)
{
    CUrunSecDialog dialog;
    Open(dialog);
    Search(dialog, "", "", "");
    CListeKontrol* liste = dialog.Liste();
    // Selects K100, the third row in code order, before the picture is taken.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->Store().index(2, 0)).center());
    EXPECT_EQ(dialog.size(), QSize(240, 320));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("urun-detayi")).isEmpty());
}

} // namespace
