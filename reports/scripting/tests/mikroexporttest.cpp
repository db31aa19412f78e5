/*
 * Runs the sales invoice export from inside a script and checks both ends of it: the rows written
 * to the outside database and the mark left on the source invoices.
 */
#include "platform/script/script.h"
#include "reports/outsideexport/tests/outsideexportfixture.h"
#include "reports/scripting/zdfrxlibrary.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

using ScriptMikroExportTest = OutsideExportFixture;

TEST_F(ScriptMikroExportTest, SalesInvoicesLandInTheOutsideDatabaseAndAreMarked)
{
    AddInvoice("TBLSATFATBASLIK", 1, 1, "F-1");
    AddLine("TBLSATFATHAREKET", 1, 10, 100, 4, 2.5);
    AddInvoice("TBLSATFATBASLIK", 2, 1, "F-2");
    AddLine("TBLSATFATHAREKET", 2, 10, 100, 1, 1);
    Script script;
    InstallLibToScript(script, false);
    script.SetText(QStringLiteral("begin\n  ExportSatisFaturasiToMikro('1,2');\nend."));
    ASSERT_TRUE(script.Execute()) << script.WholeFileErrorText().toStdString();
    // Two invoices with one line each are exported, so the account table and the stock table are
    // both expected to hold 2 rows.
    EXPECT_EQ(OutsideValues(QStringLiteral("Select cha_evrakno_sira From CARI_HESAP_HAREKETLERI Order By cha_evrakno_sira")).size(), 2);
    EXPECT_EQ(OutsideValues(QStringLiteral("Select sth_evrakno_sira From STOK_HAREKETLERI")).size(), 2);
    EXPECT_EQ(Entegre("TBLSATFATBASLIK", 1), 1);
    EXPECT_EQ(Entegre("TBLSATFATBASLIK", 2), 1);
}

}  // namespace
