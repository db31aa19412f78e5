/*
 * Drives the load delivery dialog and its save code against a local test database, with product
 * dialogs and message boxes answered through sink. A test queues what the next product dialog
 * enters, calls UrunSec, then checks the list, the total, the OK button and the tables. Scripts
 * and answers must be queued before the call that opens the dialog or message, because that call
 * uses them up before it returns. The last test needs no database and calls the merge function
 * directly.
 */
#include "stockfixture.h"

#include "handheld/core/sayiedit.h"
#include "handheld/sales/urundetaydialog.h"
#include "handheld/stock/yukteslim.h"
#include "handheld/stock/yukteslimdialog.h"
#include "testsupport/screenshot.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace zd;

namespace {

// The vehicle (DEPOID 2) carries Çay (S1-ESKI) in ADET (71, 8690001) and KOLI (72, 8690002).
class YukTeslimTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DEPOID) Values (2)"));
        // The DBIND values 4, 2 and 3 differ from the insertion order, so a save that stored a
        // row's position in place of its DBIND would fail the GIRISDEPO check.
        ExecLocalSQL(QStringLiteral("Insert Into DEPOLAR (DEPOADI, DBIND) Values ('Şube', 4), ('Araç', 2), ('Merkez', 3)"));
        ExecLocalSQL(QStringLiteral("Update BIRIMLEREX Set SATISFIYATI = 5, KDV = 18, KDVDAHIL = 0"));
        ExecLocalSQL(QStringLiteral("Update BIRIMLEREX Set CARPAN = 12 Where BIRIMADI = 'KOLI'"));
    }

    // The starting values are ones no test expects, so a script that never ran shows up as a
    // failed comparison.
    struct Acilis {
        double belgeMiktari = -1;
        int faturaTipi = -1;
        QString musteri;
        double dolar = 0, euro = 0;
    };

    // The next product dialog adds these barcodes with these quantities and ends with OK; what it
    // was handed goes to `acilis`.
    void ScriptUrunler(const QList<std::pair<QString, double>>& urunler, Acilis* acilis = nullptr)
    {
        // The list is captured by copy, but acilis stays a pointer, so its target must outlive the
        // UrunSec call that runs the script. The cast is unchecked: the next dialog opened has to
        // be a CUrunDetayDialog.
        sink.dialogScripts.append([urunler, acilis](QDialog& dialog) {
            auto& detay = static_cast<CUrunDetayDialog&>(dialog);
            detay.show();
            // Read before this script adds a line, so the tally holds only what the voucher handed
            // over.
            if (acilis)
                *acilis = {detay.GetBelgeMiktari(QStringLiteral("S1-ESKI")), detay.FaturaTipi(), detay.MusteriDBIND(),
                           detay.DolarKuru(), detay.EuroKuru()};
            for (const auto& [barkod, miktar] : urunler) {
                detay.Control<QLineEdit>(CUrunDetayDialog::kIdBarkod)->setText(barkod);
                detay.ReadBarkod();
                detay.Control<CSayiEdit>(CUrunDetayDialog::kIdMiktar)->SetValue(miktar);
                detay.AddSatirlar(CEklemeModu::Duz);
            }
            return int(QDialog::Accepted);
        });
    }

    // The list's rows as "Cinsi|Miktarı|Birimi|Koli".
    static QStringList Rows4(CListeKontrol* liste)
    {
        QStringList rows;
        for (int row = 0; row < liste->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells.append(liste->GetItemText(row, column));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // The stock columns of both stock tables.
    static QStringList StockColumns()
    {
        // Taken before and after a save, this snapshot shows whether one of the four columns
        // changed in either table.
        QStringList rows;
        for (const char* table : {"Stok", "TumStoklar"}) {
            CLocalQuery query = LocalDatabase().ExecQuery(
                QStringLiteral("Select DBIND, Miktar, Yukleme, Satis From %1 Order By ID").arg(QLatin1String(table)));
            for (; !query.Eof(); query.NextRow())
                rows.append(QStringList{query.GetText(0), query.GetText(1), query.GetText(2), query.GetText(3)}.join(u'|'));
        }
        return rows;
    }

    static QStringList Details() { return MovementLines("HAREKETDETAY"); }
};

// Follows one voucher through two product selections and two deletions: 2 and 1.5 ADET become one
// row of 3.5, while KOLI of the same stock gets its own row.
TEST_F(YukTeslimTest, RecordsOfOneStockAndUnitMergeAndTheTallyIsHandedOn)
{
    CYukTeslimDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.Control<QComboBox>(CYukTeslimDialog::kIdGirisDepo)->currentText(), QStringLiteral("Merkez"));
    EXPECT_EQ(dialog.Control<QLabel>(CYukTeslimDialog::kIdToplam)->text(), QStringLiteral("Toplam: 0 Parça"));
    EXPECT_FALSE(dialog.Control<QPushButton>(CYukTeslimDialog::kIdOk)->isEnabled());
    Acilis ilk;
    // Each chosen line brings Koli 1, so the merged row ends with Koli 2.
    ScriptUrunler({{QStringLiteral("8690001"), 2}, {QStringLiteral("8690001"), 1.5}}, &ilk);
    dialog.UrunSec();
    EXPECT_EQ(sink.dialogs.last(), QStringLiteral("10005"));
    EXPECT_DOUBLE_EQ(ilk.belgeMiktari, 0.0);
    EXPECT_EQ(ilk.faturaTipi, 0) << "opened as a sale";
    EXPECT_EQ(ilk.musteri, QStringLiteral("-1"));
    EXPECT_DOUBLE_EQ(ilk.dolar, 1.0);
    EXPECT_DOUBLE_EQ(ilk.euro, 1.0);
    Acilis ikinci;
    ScriptUrunler({{QStringLiteral("8690002"), 1}}, &ikinci);
    dialog.UrunSec();
    EXPECT_DOUBLE_EQ(ikinci.belgeMiktari, 3.5) << "a sale's tally: positive";
    EXPECT_EQ(Rows4(dialog.Liste()), (QStringList{"Çay|     3.500|ADET|2", "Çay|     1.000|KOLI|1"}));
    // Two lines from the first selection and one from the second make 3, although the list has
    // only two rows.
    EXPECT_EQ(dialog.Control<QLabel>(CYukTeslimDialog::kIdToplam)->text(), QStringLiteral("Toplam: 3 Parça"));
    EXPECT_TRUE(dialog.Control<QPushButton>(CYukTeslimDialog::kIdOk)->isEnabled());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("yuk-teslim-fisi")).isEmpty());

    dialog.Liste()->SetRowStates(0, kRowSelected);
    sink.answers = {CMessageAnswer::Yes};
    dialog.SatirSil();
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Dikkat\r\nBu Satır Silinecektir\r\nEmin misiniz"));
    EXPECT_EQ(sink.messages.last().caption, QStringLiteral("Dikkat"));
    EXPECT_EQ(dialog.Control<QLabel>(CYukTeslimDialog::kIdToplam)->text(), QStringLiteral("Toplam: 1 Parça"))
        << "down by the row's Koli";
    dialog.Liste()->SetRowStates(0, kRowSelected);
    // No new answer is queued here, yet the second row must go as well and leave the OK button
    // disabled.
    dialog.SatirSil();
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 0);
    EXPECT_FALSE(dialog.Control<QPushButton>(CYukTeslimDialog::kIdOk)->isEnabled());
}

TEST_F(YukTeslimTest, TamamWritesTheMovementAndNoStock)
{
    // The earlier header takes ID 1, so the new voucher must get ID 2 and its lines must point to
    // 2, not to the older one.
    ExecLocalSQL(QStringLiteral("Insert Into HAREKETBASLIK (GIRISDEPO, CIKISDEPO, ISLEM) Values (9, 2, 0)"));
    const QStringList stocks = StockColumns();
    CYukTeslimDialog dialog;
    dialog.show();
    // Şube is not the preselected warehouse, so GIRISDEPO = 4 proves that the choice was used.
    dialog.Control<QComboBox>(CYukTeslimDialog::kIdGirisDepo)->setCurrentText(QStringLiteral("Şube"));
    // 1.2345 is stored as 1.23, since the save rounds to two digits.
    ScriptUrunler({{QStringLiteral("8690001"), 1.2345}, {QStringLiteral("8690002"), 1}});
    dialog.UrunSec();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETBASLIK Where ID = 2 And GIRISDEPO = 4 And "
                                   "CIKISDEPO = 2 And ISLEM = 0")),
              1);
    EXPECT_EQ(Details(), (QStringList{"2|71|1.23|1", "2|72|1|1"}));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Yukleme From Stok Where DBIND = '901'")), 40.0);
    EXPECT_EQ(StockColumns(), stocks);
}

TEST_F(YukTeslimTest, IptalAsksOnlyWithRows)
{
    {
        CYukTeslimDialog dialog;
        dialog.show();
        dialog.reject();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(sink.messages.isEmpty());
    }
    CYukTeslimDialog dialog;
    dialog.show();
    ScriptUrunler({{QStringLiteral("8690001"), 1}});
    dialog.UrunSec();
    // Counting before reject lets the test prove that exactly one question was asked.
    const int shown = int(sink.messages.size());
    sink.answers = {CMessageAnswer::No};
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Dikkat\r\nKayıt yapmadan çıkıyorsunuz\r\nEmin misiniz"));
    EXPECT_EQ(int(sink.messages.size()), shown + 1);
    sink.answers = {CMessageAnswer::Yes};
    dialog.reject();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(YukTeslimTest, NoWarehouseOrAFailureWritesNothing)
{
    // The trigger fails the first detail insert after the header insert has gone through.
    // Raise(Abort) undoes only that one statement, so an unchanged dump proves that the header was
    // rolled back with the transaction.
    ExecLocalSQL(QStringLiteral("Create Trigger NoLines Before Insert On HAREKETDETAY Begin Select Raise(Abort, 'x'); End"));
    const QString before = DumpTables();
    CYukTeslimDialog dialog;
    dialog.show();
    ScriptUrunler({{QStringLiteral("8690001"), 1}});
    dialog.UrunSec();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Kayıt yapılamadı. Hiçbir değişiklik yazılmadı."));
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 1);
    EXPECT_EQ(DumpTables(), before);

    dialog.Control<QComboBox>(CYukTeslimDialog::kIdGirisDepo)->clear();
    dialog.accept();
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Giriş Deposu seçilmedi."));
    // No warehouse is called Yok, so the header insert adds no row and the function returns false
    // before it reaches the detail lines and their trigger.
    EXPECT_FALSE(KaydetYukTeslim(QStringLiteral("Yok"), dialog.Satirlar()));
    EXPECT_EQ(DumpTables(), before);
}

TEST(YukTeslimSatiri, FreeGoodsNeverMerge)
{
    FaturaSatiri satir;
    satir.StokID = 901;
    satir.Birimi = QStringLiteral("ADET");
    satir.Miktari = 1;
    satir.KoliAdedi = 1;
    FaturaSatiri bedava = satir;
    bedava.UrunTipi = 1;
    QList<FaturaSatiri> satirlar;
    // The first free line opens row 1 and an equal one opens row 2, while the last paid line goes
    // back to row 0, where Koli becomes 1 + 1 = 2.
    EXPECT_EQ(AddYukTeslimSatiri(satirlar, satir), 0);
    EXPECT_EQ(AddYukTeslimSatiri(satirlar, bedava), 1);
    EXPECT_EQ(AddYukTeslimSatiri(satirlar, bedava), 2);
    EXPECT_EQ(AddYukTeslimSatiri(satirlar, satir), 0);
    EXPECT_EQ(satirlar[0].KoliAdedi, 2);
}

} // namespace
