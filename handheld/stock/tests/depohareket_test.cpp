/*
 * Checks what saving a depot movement voucher does to the vehicle's tables, and how the voucher's
 * dialog loads, changes and saves its lines. The first tests call KaydetDepoHareket directly with
 * lines made by Line(); the later ones save a voucher that way or insert rows, then open
 * CDepoHareketDialog on the result. A save replaces the previous voucher and rebuilds Stok and
 * BIRIMLEREX from the full lists, while a product that stays on the vehicle keeps its Stok ID.
 * Results are read back with SQL, and DumpTables() is compared where nothing may change.
 */
#include "stockfixture.h"

#include "handheld/core/cancellation.h"
#include "handheld/core/listekontrol.h"
#include "handheld/stock/stokfisdialoglari.h"
#include "handheld/stock/stokfisleri.h"
#include "testsupport/screenshot.h"

#include <QLabel>

using namespace zd;

namespace {

class DepoHareketTest : public StockFixture {
protected:
    // Joins each row as ID|DBIND|StokKodu|Cinsi|Miktar|Yukleme. Ordering by ID puts the kept row 1
    // first and the newly added products after it, which lets the test address rows by index.
    static QStringList StokRows()
    {
        QStringList rows;
        CLocalQuery query = LocalDatabase().ExecQuery(
            QStringLiteral("Select ID, DBIND, StokKodu, Cinsi, Miktar, Yukleme From Stok Order By ID"));
        for (; !query.Eof(); query.NextRow()) {
            QStringList row;
            for (int column = 0; column < 6; ++column)
                row.append(query.GetText(column));
            rows.append(row.join(u'|'));
        }
        return rows;
    }
};

TEST_F(DepoHareketTest, VehicleCarriesTheVouchersProductsAndKeepsItsRows)
{
    // Changing the code in the full list after the vehicle was filled makes it visible whether the
    // save refreshes a row it keeps.
    ExecLocalSQL(QStringLiteral("Update TumStoklar Set StokKodu = 'S1-YENI' Where DBIND = '901'"));
    // Product 901 comes twice, with unit 71 and quantity 3 and with unit 72 and quantity 5. Stok
    // ends with 5 and not 8, while both lines get their own detail row.
    KaydetDepoHareket({Line(901, 71, "Çay", "8690001", 3), Line(902, 73, "Kahve", "8690003", 1.23456),
                       Line(901, 72, "Çay", "8690002", 5), Line(903, 74, "Çay", "8690004", 2)});
    const QStringList stok = StokRows();
    ASSERT_EQ(stok.size(), 3) << stok.join(u'\n').toStdString();
    EXPECT_EQ(stok[0], QStringLiteral("1|901|S1-YENI|Çay|5|5")) << "its row and ID, refreshed; the later line counts";
    EXPECT_TRUE(stok[1].endsWith(QStringLiteral("|902|S2|Kahve|1.2346|1.2346"))) << stok[1].toStdString();
    EXPECT_TRUE(stok[2].endsWith(QStringLiteral("|903|S3|Çay|2|2"))) << "two products of one name stay two";
    // IDs 1 and 2 were taken by the fixture's rows. Product 904 leaves with this voucher, and its
    // ID 2 must not pass to another product, since invoice details refer to stocks by that ID.
    EXPECT_GT(stok[1].section(u'|', 0, 0).toInt(), 2) << "a new row gets an ID not used before";
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Stok Where DBIND = '904'")), 0) << "off the voucher";
    // The fixture sets no KDV on the vehicle's row, so the 18 comes from the full list.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select KDV From Stok Where ID = 1")), 18.0) << "copied column for column";

    // Units 71 and 72 were on the vehicle before the save, so a count of 4 also shows that they
    // were not doubled.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From BIRIMLEREX")), 4);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From BIRIMLEREX Where DBIND In ('71', '72', '73', '74')")), 4);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETBASLIK Where CIKISDEPO = 1 And ISLEM = 0")), 1);
    // The join counts only details whose BASLIKID matches an existing header.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETDETAY d Join HAREKETBASLIK b On d.BASLIKID = b.ID "
                                   "Where KOLIADEDI = 1")),
              4);
    // The movement row rounds 1.23456 to three decimals, 1.235, whereas Stok above holds four,
    // 1.2346.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select MIKTAR From HAREKETDETAY Where BIRIMEXID = 73")), 1.235);
}

TEST_F(DepoHareketTest, EntryDepotComesFromTheSettingsRowElseIsOne)
{
    KaydetDepoHareket({});
    // Count() serves here to read a single whole number, the depot, and not a number of rows.
    EXPECT_EQ(Count(QStringLiteral("Select GIRISDEPO From HAREKETBASLIK")), 1);
    ExecLocalSQL(QStringLiteral("Insert Into AYARLAR (DEPOID) Values (7)"));
    KaydetDepoHareket({});
    EXPECT_EQ(Count(QStringLiteral("Select GIRISDEPO From HAREKETBASLIK")), 7);
    // The second save replaced the first header instead of adding one.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETBASLIK")), 1);
}

TEST_F(DepoHareketTest, EmptyVoucherEmptiesTheVehicle)
{
    // A leftover detail row shows that saving an empty voucher clears the old details too. The
    // header is still written.
    ExecLocalSQL(QStringLiteral("Insert Into HAREKETDETAY (BASLIKID, BIRIMEXID, MIKTAR) Values (1, 71, 2)"));
    KaydetDepoHareket({});
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Stok")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From BIRIMLEREX")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETDETAY")), 0);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETBASLIK")), 1);
}

TEST_F(DepoHareketTest, ProductUnknownToTheFullListGetsOnlyItsDetailRow)
{
    // 904 is on the vehicle but missing from the full list, and the second line has no product at
    // all. Neither has a row to copy, so Stok ends empty, although both movements are recorded.
    KaydetDepoHareket({Line(904, 99, "Eski", "", 3), Line(-1, -1, "", "555", 1)});
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETDETAY")), 2);
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Stok")), 0);
}

TEST_F(DepoHareketTest, SaleSavedBeforeAVoucherIsStillCancelledRight)
{
    ExecLocalSQL(QStringLiteral("Insert Into Musteri (ID, DBIND, Unvani, Satis) Values (1, '501', 'Ayşe Market', 100)"));
    ExecLocalSQL(QStringLiteral("Insert Into Fatura (ID, FaturaNo, FaturaTipi, MusteriID, Tutari, KDV, ToplamKoli) "
                                "Values (1, 1, 0, 1, 50, 9, 1)"));
    // The invoice refers to Çay by Stok ID 1, the link that the voucher saved next must not break.
    ExecLocalSQL(QStringLiteral("Insert Into FaturaDetay (FaturaID, StokID, Miktari, Carpan) Values (1, 1, 5, 1)"));
    // Kahve comes first on purpose: if IDs were dealt out in line order, Kahve would get ID 1 and
    // the cancelled sale would be taken off the wrong product.
    KaydetDepoHareket({Line(902, 73, "Kahve", "8690003", 4), Line(901, 71, "Çay", "8690001", 30)});
    ASSERT_EQ(DeleteFatura(1, 0), 1);
    // The sold quantity of 20 less the 5 of the cancelled invoice.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Satis From Stok Where DBIND = '901'")), 15.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Satis From Stok Where DBIND = '902'")), 20.0) << "not moved";
}

TEST_F(DepoHareketTest, SavedVoucherReopensWithEveryMovementRow)
{
    KaydetDepoHareket({Line(901, 71, "Çay", "8690001", 3)});
    // As a load delivery voucher writes them: two equal rows and one of an unknown unit.
    ExecLocalSQL(QStringLiteral("Insert Into HAREKETDETAY (BASLIKID, BIRIMEXID, MIKTAR, KOLIADEDI) "
                                "Values (1, 73, 4, 2), (1, 73, 4, 2), (1, 98, 1.5, 1)"));
    CDepoHareketDialog dialog;
    dialog.show();
    // The two equal rows of 4 come back as one line of 8. Unit 98 is not in the full list, so its
    // line has no name but keeps its quantity.
    EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Çay|3.000", "Kahve|8.000", "|1.500"}));
    // Loaded quantities do not count in the total, which covers the readings made since the dialog
    // was opened.
    EXPECT_DOUBLE_EQ(dialog.ToplamParca(), 0.0);
    EXPECT_EQ(dialog.Control<QLabel>(CDepoHareketDialog::kIdToplam)->text(), QStringLiteral("Toplam: 0.000 Parça"));
    EXPECT_DOUBLE_EQ(dialog.Satirlar()[0].KayitliMiktar, 3.0);
    EXPECT_EQ(dialog.Liste()->Store().ColumnAt(0).width, 150);
    EXPECT_EQ(dialog.Liste()->Store().ColumnAt(1).alignment, CKolonHizasi::Right);

    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Four detail rows went in and three come out, because the merged Kahve line is saved as one.
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From HAREKETDETAY")), 3);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select MIKTAR From HAREKETDETAY Where BIRIMEXID = 98")), 1.5)
        << "the line of an unknown unit is saved again as it was";
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("Select Miktar From Stok Where DBIND = '902'")), 8.0);
}

TEST_F(DepoHareketTest, ReadingsJoinTheLoadedLinesAndCountSinceOpening)
{
    KaydetDepoHareket({Line(901, 71, "Çay", "8690001", 3)});
    CDepoHareketDialog dialog;
    dialog.show();
    // The script has to be in place before BarkodOku, which opens the reading dialog that runs it.
    ScriptReading({{QStringLiteral("8690001"), QStringLiteral("2")}, {QStringLiteral("8690003"), QStringLiteral("1")}});
    dialog.BarkodOku();
    EXPECT_EQ(sink.dialogs.last(), QStringLiteral("10045"));
    // The loaded 3 and the scanned 2 make 5 on one line, while the total below counts just the
    // scanned 2 + 1.
    EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Çay|5.000", "Kahve|1.000"}));
    EXPECT_EQ(dialog.Control<QLabel>(CDepoHareketDialog::kIdToplam)->text(), QStringLiteral("Toplam: 3.000 Parça"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("depo-hareket-fisi")).isEmpty());
}

TEST_F(DepoHareketTest, SatirSilAsksAndWritesNothingUntilTamam)
{
    KaydetDepoHareket({Line(901, 71, "Çay", "8690001", 3), Line(902, 73, "Kahve", "8690003", 1)});
    // Taken after the voucher is saved, so the comparison covers only what the dialog does.
    const QString before = DumpTables();
    {
        CDepoHareketDialog dialog;
        dialog.show();
        dialog.Liste()->SetRowStates(0, kRowSelected);
        // The same row stays selected through the refused question, so the second call needs no
        // new selection.
        sink.answers = {CMessageAnswer::No};
        dialog.SatirSil();
        EXPECT_EQ(dialog.Liste()->GetItemCount(), 2);
        sink.answers = {CMessageAnswer::Yes};
        dialog.SatirSil();
        EXPECT_EQ(Rows(dialog.Liste()), (QStringList{"Kahve|1.000"}));
        EXPECT_EQ(sink.messages.last().text, QStringLiteral("Dikkat\r\nKayıt Silinecektir\r\nEmin misiniz?"));
        EXPECT_EQ(sink.messages.last().caption, QStringLiteral("Danışma"));
        EXPECT_EQ(sink.messages.last().buttons, CMessageButtons::YesNo);
        dialog.reject();
    }
    EXPECT_EQ(DumpTables(), before) << "İptal leaves the vehicle as it was";

    CDepoHareketDialog dialog;
    dialog.show();
    dialog.Liste()->SetRowStates(0, kRowSelected);
    sink.answers = {CMessageAnswer::Yes};
    dialog.SatirSil();
    dialog.accept();
    EXPECT_EQ(Count(QStringLiteral("Select Count(*) From Stok Where DBIND = '901'")), 0) << "after Tamam it has left";

    // The sink keeps collecting messages over all three dialogs, so the next check counts from
    // here.
    const int asked = int(sink.messages.size());
    CDepoHareketDialog unselected;
    unselected.show();
    sink.answers = {CMessageAnswer::Yes};
    unselected.SatirSil();
    // The question comes even without a selection, as long as the list has rows.
    EXPECT_EQ(sink.messages.size(), asked + 1);
    EXPECT_EQ(unselected.Liste()->GetItemCount(), 1) << "no row selected: nothing goes";
}

TEST_F(DepoHareketTest, FailedSaveWritesNothingAndKeepsTheLines)
{
    // Raise(Abort) undoes only the failing statement in SQLite. Rows written earlier in the same
    // transaction would stay unless the save rolls all of it back, which the comparison of the
    // dumps checks.
    ExecLocalSQL(QStringLiteral("Create Trigger NoUnits Before Insert On BIRIMLEREX Begin Select Raise(Abort, 'dolu'); End"));
    const QString before = DumpTables();
    CDepoHareketDialog dialog;
    dialog.show();
    ScriptReading({{QStringLiteral("8690003"), QStringLiteral("2")}});
    dialog.BarkodOku();
    dialog.accept();
    // A failed save must leave the dialog open with its line, so that the readings are not lost.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Liste()->GetItemCount(), 1);
    ASSERT_GE(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages.last().text, QStringLiteral("Kayıt yapılamadı. Hiçbir değişiklik yazılmadı."));
    EXPECT_EQ(DumpTables(), before);
}

} // namespace
