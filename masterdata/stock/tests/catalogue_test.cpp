/*
 * Opens the catalogue database of the program folder through TzdDM, once with no file there and
 * once with a file written beforehand. WriteCatalogue has to finish and close its own connection
 * before a TzdDM is constructed, because the object finds or creates the file as it comes to life.
 * Barcode lookups then go through CheckBarkod, which yields a name, or ReadUrun, which fills a
 * product record.
 */
#include "masterdata/stock/zddm.h"
#include "platform/db/connection.h"
#include "testsupport/programfolderfixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class CatalogueTest : public ProgramFolderTest {
protected:
    // A catalogue file made beforehand, as a supplier delivers it.
    void WriteCatalogue(const QString& fileName, const QStringList& rows)
    {
        Connection conn;
        conn.Settings().driver = DbDriver::SQLite;
        conn.Settings().database = pathInProgramFolder(fileName);
        conn.Execute("CREATE TABLE TBLSTOKLAR(STOKKODU VarChar(50), CINSI VarChar(50), BARKOD VarChar(40), "
                     "BIRIM VarChar(16), KDV Int, FIYATI Decimal(18, 4), GRUP VarChar(50), ALTGRUP VarChar(32))");
        // Each row is the ready text of a VALUES list, so the caller quotes its strings and gives
        // all eight values in column order.
        for (const QString& row : rows)
            conn.Execute("INSERT INTO TBLSTOKLAR VALUES(" + row + ")");
        conn.Close();
    }
};

TEST_F(CatalogueTest, AMissingFileIsCreatedInUtf16AndKnowsNoBarcode)
{
    TzdDM catalogue;
    EXPECT_EQ(TzdDM::Current(), &catalogue);
    EXPECT_TRUE(QFileInfo::exists(pathInProgramFolder("ZDStoklar.DB")));
    EXPECT_EQ(catalogue.conn().Fetch("PRAGMA encoding").rows.front().value(0).toString(), "UTF-16le");
    EXPECT_EQ(catalogue.conn().Fetch("SELECT COUNT(*) FROM TBLSTOKLAR").rows.front().value(0).toInt(), 0);
    // The text is filled beforehand so that the check after the failed lookup shows it is left
    // alone, not emptied.
    QString cins = "önceki";
    EXPECT_FALSE(catalogue.CheckBarkod("8690000000001", cins));
    EXPECT_EQ(cins, "önceki");
    TKatalogUrun urun;
    EXPECT_FALSE(catalogue.ReadUrun("8690000000001", urun));
}

TEST_F(CatalogueTest, AFileOfOtherCaseIsReadAndTheFirstRowOfABarcodeAnswers)
{
    // Both rows carry barcode 869; the answers must come from K1, inserted first, with 42.5 and
    // not the 80 of K2.
    WriteCatalogue("zdstoklar.db", {"'K1', 'Çay 500 g', '869', 'PAKET', 18, 42.5, 'Gıda', 'İçecek'",
                                    "'K2', 'Çay 1 kg', '869', 'KOLİ', 8, 80, 'Gıda', ''"});
    {
        TzdDM catalogue;
        QString cins;
        EXPECT_TRUE(catalogue.CheckBarkod("869", cins));
        EXPECT_EQ(cins, "Çay 500 g");
        TKatalogUrun urun;
        ASSERT_TRUE(catalogue.ReadUrun("869", urun));
        EXPECT_EQ(urun.StokKodu, "K1");
        EXPECT_EQ(urun.Birim, "PAKET");
        EXPECT_EQ(urun.KDV, 18);
        EXPECT_DOUBLE_EQ(urun.Fiyati, 42.5);
        EXPECT_EQ(urun.Grup, "Gıda");
        EXPECT_EQ(urun.AltGrup, "İçecek");
        // The quote has to stay part of the searched barcode; spliced into the SQL it would make
        // the condition true for every row.
        EXPECT_FALSE(catalogue.CheckBarkod("870' OR '1'='1", cins));
    }
    EXPECT_EQ(TzdDM::Current(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(pathInProgramFolder("ZDStoklar.DB")));
}

}  // namespace
