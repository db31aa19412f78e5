/*
 * Tests the export on two levels. The first test builds batches without running them and compares
 * their text line by line with what SQL Server should receive. The others run real exports into
 * the fixture's SQLite file and read back the rows written there and the ENTEGRE marks in the
 * period database. They also cover bad document numbers, a document refused halfway, a mark that
 * cannot be written and a forbidden database name.
 */
#include "reports/outsideexport/microexport.h"

#include "framework/core/appoptions.h"
#include "platform/db/connection.h"
#include "platform/db/databasename.h"
#include "platform/text/clock.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "reports/outsideexport/tests/outsideexportfixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// The builder steps without an outside database: the batch text alone.
class BatchOnly : public TMicroExport {
public:
    using TMicroExport::TMicroExport;
    // Keeps the built text from being run. The inherited constructor still reads the options and
    // connects, so the fixture's outside database is needed even here.
    void ExecuteScript() override {}
};

// Adds Batch, which builds one document's batch from rows given in memory, with no document in the
// period database.
class OutsideExportTest : public OutsideExportFixture {
protected:
    QStringList Batch(TExportKind kind, const TExportRow& header, const QList<TExportRow>& lines)
    {
        BatchOnly exporter(&main->Options());
        exporter.BuildBatch(kind, header, lines);
        // The exporter is itself the list of batch lines; returning it as a QStringList copies
        // them out before it is destroyed.
        return exporter;
    }
};

// The lines from the first one equal to `from` on, as many as expected holds.
void ExpectLines(const QStringList& batch, const QStringList& expected)
{
    // Looks for a whole line and takes the first match, so the first expected line must be one
    // that does not occur earlier in the batch.
    const qsizetype start = batch.indexOf(expected.first());
    // ASSERT leaves this helper alone, not the calling test, so the checks after the call still
    // run.
    ASSERT_GE(start, 0) << expected.first().toStdString();
    // value() gives an empty string past the end, so a batch that is too short fails with a
    // readable difference instead of an invalid index.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(batch.value(start + i), expected[i]) << "line " << (start + i);
}

// The value written for a column of the n-th INSERT of the batch.
QString InsertValue(const QStringList& batch, const QString& table, const QString& column, int n = 0)
{
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i)
        at = batch.indexOf(QStringLiteral("INSERT INTO ") + table + u'(', at + 1);
    if (at < 0)
        return QStringLiteral("<no insert>");
    // Names and values stand one to a line in the same order on either side of this separator. A
    // column three lines below the INSERT therefore has its value three lines below the separator.
    const qsizetype values = batch.indexOf(QStringLiteral(") VALUES ("), at);
    // The value loses only a comma at its end, because an expression such as the one for today has
    // commas inside that must stay.
    for (qsizetype i = at + 1; i < values; ++i)
        if (batch[i].trimmed().remove(u',') == column)
            return batch.value(values + (i - at)).trimmed().remove(QRegularExpression(",$"));
    return QStringLiteral("<no column>");
}

// Covers three families, since their batches differ in structure: an invoice with account and
// stock rows, a waybill with stock rows alone, and a depot transfer with its own header and a
// shorter Declare.
TEST_F(OutsideExportTest, TheBatchOfEachKindFamilyHasItsLinesInOrder)
{
    // The values are picked for their conversions: O'K must have its quote doubled, 09:15:40 loses
    // its seconds, and 118.005 less 18 is rounded to 100.01.
    const TExportRow invoice{{"KARTNO", 5}, {"FIRMAADI", "ABC Gıda Ltd"}, {"FIRMAKODU", "C001"}, {"OZELKOD1", "O'K"},
                             {"KAYITTARIHI", QDateTime(QDate(2024, 5, 2), QTime(9, 15, 40))},
                             {"TARIH", QDateTime(QDate(2024, 5, 1), QTime(0, 0))}, {"KDV", 18.0}, {"BELGENO", "A-1"},
                             {"TUTARI", 118.005}, {"SATIRISKONTOSU", 1}, {"ALTISKONTO1", 2}, {"ALTISKONTO2", 3},
                             {"PERSONELID", 7}, {"DEPOID", 3}};
    // The price 2.345 must appear rounded as 2.35, and the rate 18 as @KDVInt 4.
    const TExportRow line1{{"FATURAID", 5}, {"KDV", 18}, {"FIYATI", 2.345}, {"STOKKODU", "S10"}, {"CINSI", "Çay"},
                           {"MIKTARI", 4}, {"BIRIMADI", "KOLI"}};
    TExportRow line2 = line1;
    // A second rate in the same invoice shows that @KDVInt is set again for each line: 8 gives 3.
    line2["KDV"] = 8;
    // UPDLOCK with HOLDLOCK keeps the range that was read locked until the transaction ends.
    // Without the hints two exports at once could read the same maximum and both use the number
    // after it.
    const QString lock = QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)");
    const QStringList sales = Batch(TExportKind::SatisFaturasi, invoice, {line1, line2});
    // DateFormat DMY comes first because the dates below it are written day first: '02.05.2024'
    // must be read as 2 May. @BelgeNo is set before @EvrakSira, which searches for the highest
    // number within that series.
    ExpectLines(sales, {
        "Set DateFormat DMY", "Declare",
        "  @Ind Int, @StokKodu VarChar(50), @Cinsi VarChar(50), @Miktar Float,",
        "  @GirisDepo Int, @CikisDepo Int, @BelgeNo VarChar(16), @SeriNo VarChar(16),",
        "  @EvrakSira Int, @Satir Int, @Fiat decimal(18, 4), @KDVInt Int, @Birim VarChar(50),",
        "  @BirimRef Int, @B1 VarChar(32), @B2 VarChar(32), @B3 VarChar(32), @B4 VarChar(32),",
        "  @FaturaZaman DateTime, @FaturaOzelKod Varchar(32), @FaturaTarihi Datetime, @FaturaKDV Float,",
        "  @CHATip int, @CHACinsi int, @SthEvrakTip int, @IslemTuru Int, @FaturaNo VARCHAR(17), @FaturaMusteri varChar(25),",
        "  @NetTutar Float, @SatirIndirimleri Float, @ToplamIndirim Float, @Aciklama Varchar(50),",
        "  @PlasiyerKodu VarChar(25), @RecNo Int", "", "",
        "Set @BelgeNo = 'ABCGıd'",
        "Set @EvrakSira = ISNULL((SELECT MAX(cha_evrakno_sira) from CARI_HESAP_HAREKETLERI" + lock +
            " WHERE cha_evrakno_seri = @BelgeNo), 0) + 1",
        "Set @CHATip = 0", "Set @CHACinsi = 6", "Set @IslemTuru = 63", "Set @SthEvrakTip = 4",
        "Set @RecNo = (Select IsNull(Max(cha_RECno), 0) From CARI_HESAP_HAREKETLERI" + lock + ") + 1",
        "Set @FaturaOzelKod = ''", "Set @Aciklama = 'O''K'", "Set @FaturaZaman = '02.05.2024 09:15'",
        "Set @FaturaTarihi = '01.05.2024'", "Set @FaturaKDV = 18.00", "Set @FaturaNo = 'A-1'",
        "Set @FaturaMusteri = 'C001'", "Set @NetTutar = 100.01", "Set @SatirIndirimleri = 1.00",
        "Set @ToplamIndirim = 6.00", "Set @PlasiyerKodu = 7", "Set @CikisDepo = 3", "Set @GirisDepo = 3",
        "Set @Satir = 0", "", "INSERT INTO CARI_HESAP_HAREKETLERI("});
    // An invoice starts @Satir at -1, so that adding 1 gives its first line number 0. @ChaTip is
    // the same variable as the header's @CHATip, as T-SQL ignores case by default; it becomes 1
    // only after the account row has been inserted with 0.
    ExpectLines(sales, {"Set @Satir = -1", " -- 5 Kart Nolu Fatura", "", "Set @Satir = @Satir + 1", "Set @KDVInt = 4",
                        "Set @ChaTip = 1",
                        "Set @Ind = (Select IsNull(Max(sth_RECid_RECno), 0) + 1 FROM STOK_HAREKETLERI" + lock + ")",
                        "Set @Fiat = 2.35", "Set @StokKodu = 'S10'", "Set @Cinsi = 'Çay'", "Set @Miktar =4.00",
                        "Set @Birim = 'KOLI'", "Set @BirimRef = 1", "",
                        "Declare STOKCURSOR CURSOR READ_ONLY FAST_FORWARD", "  FOR",
                        "  Select sto_birim1_ad, sto_birim2_ad, sto_birim3_ad, sto_birim4_ad FROM STOKLAR",
                        "    WHERE sto_kod = @StokKodu", "", "Open STOKCURSOR",
                        "FETCH NEXT FROM STOKCURSOR INTO @B1, @B2, @B3, @B4", "IF @@fetch_status = 0", "BEGIN",
                        "  if @B2= @Birim Set @BirimRef = 2", "  else if @B3 = @Birim Set @BirimRef = 3",
                        "  else if @B4 = @Birim Set @BirimRef = 4", "  else Set @BirimRef = 1", "END",
                        "CLOSE STOKCURSOR", "DEALLOCATE STOKCURSOR", "", "INSERT INTO STOK_HAREKETLERI("});
    // The second line alone has the rate 8, so the setting must occur exactly once.
    EXPECT_EQ(sales.count("Set @KDVInt = 3"), 1);
    EXPECT_EQ(sales.filter("INSERT INTO STOK_HAREKETLERI(").size(), 2);
    EXPECT_EQ(sales.last(), QString());
    // The samples include both ends of generated ranges: sth_isk_mas1 is 0 while sth_isk_mas10 is
    // 1, and cha_isk_mas10 proves that the range reaches its last column.
    const struct {
        const char* table;
        const char* column;
        const char* value;
    } salesValues[] = {{"CARI_HESAP_HAREKETLERI", "cha_RECid_RECno", "@RecNo"},
                       {"CARI_HESAP_HAREKETLERI", "cha_fileid", "51"},
                       {"CARI_HESAP_HAREKETLERI", "cha_meblag", "@NetTutar + @FaturaKDV"},
                       {"CARI_HESAP_HAREKETLERI", "cha_vergi4", "@FaturaKDV"},
                       {"CARI_HESAP_HAREKETLERI", "cha_isk_mas10", "0"},
                       {"CARI_HESAP_HAREKETLERI", "cha_tevkifat_toplam", "0"},
                       {"STOK_HAREKETLERI", "sth_tip", "@ChaTip"},
                       {"STOK_HAREKETLERI", "sth_vergi", "@FaturaKDV"},
                       {"STOK_HAREKETLERI", "sth_fat_recid_recno", "@RecNo"},
                       {"STOK_HAREKETLERI", "sth_fis_tarihi", "-1"},
                       {"STOK_HAREKETLERI", "sth_create_date", "Convert(DateTime, Convert(Char(8), getdate(), 112))"},
                       {"STOK_HAREKETLERI", "sth_isk_mas1", "0"},
                       {"STOK_HAREKETLERI", "sth_isk_mas10", "1"},
                       {"STOK_HAREKETLERI", "sth_fiyat_liste_no", "1"},
                       {"STOK_HAREKETLERI", "sth_taxfree_fl", "0"}};
    for (const auto& v : salesValues)
        EXPECT_EQ(InsertValue(sales, v.table, v.column), QLatin1String(v.value)) << v.column;

    // A waybill writes no account row, so there is no record to link to and @RecNo is 0. Its
    // @Satir starts at 0, which makes 1 the first line number.
    const QStringList waybill = Batch(TExportKind::AlisIrsaliyesi, invoice, {line1});
    ExpectLines(waybill, {"Set @CHATip = 0", "Set @CHACinsi = 0", "Set @IslemTuru = 0", "Set @SthEvrakTip = 13"});
    ExpectLines(waybill, {"Set @Satir = 0", "", "Set @RecNo = 0", " -- 5 Kart Nolu Fatura"});
    EXPECT_TRUE(waybill.filter("CARI_HESAP_HAREKETLERI(").isEmpty());
    // The search respects case. It finds the per-line "@ChaTip =" of an invoice but not the
    // "@CHATip =" in the header, which a waybill does have.
    EXPECT_TRUE(waybill.filter("@ChaTip =").isEmpty());

    const TExportRow transfer{{"KARTNO", 9}, {"DEPOID", 1}, {"GIRDEPOID", 2}};
    TExportRow transferLine = line1;
    transferLine["FATURAID"] = 9;
    const QStringList depo = Batch(TExportKind::DepoHareket, transfer, {transferLine});
    // The Declare ends after @B4, without the invoice variables. The sequence is read before the
    // series because the series contains it: 'ZD' and 4 become 'ZD4', held to six characters.
    ExpectLines(depo, {"  @BirimRef Int, @B1 VarChar(32), @B2 VarChar(32), @B3 VarChar(32), @B4 VarChar(32)", "",
                       " -- 9 Kart Nolu Depo Hareket BASLIK", "", "Set @CikisDepo = 1", "Set @GirisDepo = 2",
                       "Set @SeriNo = 'ZD'",
                       "Set @EvrakSira = (Select IsNull(Max(sth_evrakno_sira), 0) + 1 FROM STOK_HAREKETLERI" + lock + ")",
                       "Set @SeriNo = Convert(Varchar(6), @SeriNo + Convert(VarChar, @EvrakSira))", "Set @Satir = 0", "",
                       " -- 9 Kart Nolu Depo Hareket DETAY", "", "Set @Satir = @Satir + 1", "Set @KDVInt = 4",
                       "Set @Ind = (Select IsNull(Max(sth_RECid_RECno), 0) + 1 FROM STOK_HAREKETLERI" + lock + ")"});
    // These are the columns where a transfer differs from a document, so picking the wrong list
    // would show here.
    for (const auto& [column, value] : {std::pair{"sth_tip", "2"}, {"sth_cins", "6"}, {"sth_evrakno_seri", "@SeriNo"},
                                        {"sth_belge_no", "@SeriNo"}, {"sth_cari_kodu", "''"}, {"sth_vergi", "0"},
                                        {"sth_fat_recid_recno", "0"}, {"sth_maliyet_ana", "@Miktar * @Fiat"}})
        EXPECT_EQ(InsertValue(depo, "STOK_HAREKETLERI", column), QLatin1String(value)) << column;

    // With XACT_ABORT ON a run-time error rolls back the whole transaction. Without it SQL Server
    // can go on after some failing statements and commit part of a document.
    const QString server = TMicroExport::ServerScript({"A", "B"});
    EXPECT_EQ(server, QStringLiteral("SET XACT_ABORT ON\nBEGIN TRANSACTION\nA\nB\nCOMMIT TRANSACTION"));
}

// Runs three exports in a row and follows the numbers across them. The sequence values expected
// below depend on this order, with the two invoices first, then the waybill, then the transfer.
TEST_F(OutsideExportTest, DocumentsLandInTheSqliteOutsideDatabaseAndAreMarked)
{
    AddInvoice("TBLSATFATBASLIK", 1, 1, "F-1");
    AddLine("TBLSATFATHAREKET", 1, 10, 100, 4, 2.5);   // KOLI: the outside stock's second unit
    AddLine("TBLSATFATHAREKET", 1, 11, 110, 1, 10);    // S11 is no outside stock
    AddInvoice("TBLSATFATBASLIK", 2, 1, "F-2");
    AddLine("TBLSATFATHAREKET", 2, 10, 100, 1, 1);
    AddInvoice("TBLSATIRSBASLIK", 3, 1, "I-1");
    AddLine("TBLSATIRSHAREKET", 3, 10, 100, 2, 3);
    // Inserted directly, because a transfer header has two depots and none of the invoice columns
    // that AddInvoice fills.
    Conn().Execute("INSERT INTO TBLDEPOHAREKETBASLIK(KARTNO, DEPOID, GIRDEPOID, ENTEGRE) VALUES(4, 1, 2, 0)");
    AddLine("TBLDEPOHAREKETHAREKET", 4, 11, 110, 5, 1);
    {
        // The block destroys the exporter, and with it its statements and outside connection,
        // before the test reads the results.
        TMicroExport exporter(&main->Options());
        exporter.SetZDCOnnection(&Conn());
        // The spaces around the numbers are deliberate: the list must be accepted with them.
        exporter.ExportSatisFaturasi(" 1, 2 ");
        exporter.ExportSatisIrsaliyesi("3");
        exporter.ExportDepoHareket("4");
    }
    // Record numbers rise by one with each invoice, so this order is the order of export.
    const auto cha = m_outside.Fetch("Select cha_meblag, cha_fileid, cha_RECid_RECno, cha_evrakno_seri, cha_evrakno_sira, "
                                     "cha_fis_tarih From CARI_HESAP_HAREKETLERI Order By cha_RECid_RECno").rows;
    // Two rows for two invoices; the waybill and the transfer add none.
    ASSERT_EQ(cha.size(), 2u);
    EXPECT_DOUBLE_EQ(cha[0].value(0).toDouble(), 100.01 + 18);  // @NetTutar + @FaturaKDV
    EXPECT_EQ(cha[0].value(1).toInt(), 51);
    EXPECT_EQ(cha[0].value(3).toString(), QStringLiteral("ABCGıd"));
    EXPECT_EQ(cha[1].value(4).toInt(), 2);  // the next of the series
    // The -1 of the batch must arrive as the date SQL Server would make of it, not as a number.
    EXPECT_EQ(cha[0].value(5).toString(), QStringLiteral("1899-12-31 00:00:00"));
    const auto sth = m_outside.Fetch("Select sth_fileid, sth_tip, sth_evraktip, sth_birim_pntr, sth_fat_recid_recno, "
                                     "sth_aciklama, sth_satirno, sth_tutar, sth_create_date, sth_evrakno_seri, sth_RECid_RECno "
                                     "From STOK_HAREKETLERI Order By sth_RECid_RECno").rows;
    // Two lines of the first invoice and one each of the second invoice, the waybill and the
    // transfer.
    ASSERT_EQ(sth.size(), 5u);
    EXPECT_EQ(sth[0].value(0).toInt(), 16);
    EXPECT_EQ(sth[0].value(1).toInt(), 1);
    EXPECT_EQ(sth[0].value(2).toInt(), 4);
    // BIRIMID 100 is KOLI, which the outside stock card has as its second unit.
    EXPECT_EQ(sth[0].value(3).toInt(), 2);
    // S11 has no outside card, so the lookup finds no row and the unit stays at 1.
    EXPECT_EQ(sth[1].value(3).toInt(), 1);
    // Ties the stock line to its account row: both take the same @RecNo.
    EXPECT_EQ(sth[0].value(4).toInt(), cha[0].value(2).toInt());
    EXPECT_EQ(sth[0].value(5).toString(), QStringLiteral("ZANDREL"));
    EXPECT_EQ(sth[0].value(6).toInt(), 0);  // an invoice's first line
    // Quantity 4 times price 2.5, computed as a Product of two variables.
    EXPECT_DOUBLE_EQ(sth[0].value(7).toDouble(), 10.0);
    EXPECT_EQ(sth[0].value(8).toString(), QStringLiteral("2024-05-20 00:00:00"));
    EXPECT_EQ(sth[3].value(4).toInt(), 0);  // the waybill
    // A waybill counts its lines from 1, unlike the invoice above.
    EXPECT_EQ(sth[3].value(6).toInt(), 1);
    EXPECT_EQ(sth[3].value(2).toInt(), 1);
    // The transfer's series: "ZD" and the highest sequence (the waybill's 3) + 1.
    EXPECT_EQ(sth[4].value(9).toString(), QStringLiteral("ZD4"));
    EXPECT_EQ(sth[4].value(1).toInt(), 2);
    // Marks are kept in each document's own header table, so all three tables are checked.
    for (const auto& [table, kartNo] : {std::pair{"TBLSATFATBASLIK", 1}, {"TBLSATFATBASLIK", 2}, {"TBLSATIRSBASLIK", 3},
                                        {"TBLDEPOHAREKETBASLIK", 4}})
        EXPECT_EQ(Entegre(table, kartNo), 1) << table << kartNo;
}

// The documents of a list are exported one by one, each as a unit. This checks what remains after
// an error before the first one and after an error in the middle.
TEST_F(OutsideExportTest, BadNumbersExportNothingAndAFailingDocumentStopsAfterTheOnesBefore)
{
    for (int kartNo : {1, 2, 3}) {
        // The second invoice goes to the other account, whose series "BozukF" lets the trigger
        // below refuse that document alone.
        AddInvoice("TBLSATFATBASLIK", kartNo, kartNo == 2 ? 2 : 1, "F");
        AddLine("TBLSATFATHAREKET", kartNo, 10, 100, 1, 1);
    }
    TMicroExport exporter(&main->Options());
    exporter.SetZDCOnnection(&Conn());
    try {
        // The message must name just the faulty entry, without the space before it.
        exporter.ExportSatisFaturasi("12, x");
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Geçersiz belge numarası: x"));
    }
    // Blank text is an empty list and raises nothing. Using the same exporter again also shows
    // that the failed call before has left nothing behind.
    exporter.ExportSatisFaturasi("   ");
    EXPECT_TRUE(OutsideValues("Select cha_meblag From CARI_HESAP_HAREKETLERI").isEmpty());

    // The outside database refuses the second document's stock line.
    m_outside.Execute("CREATE TRIGGER refuse BEFORE INSERT ON STOK_HAREKETLERI WHEN NEW.sth_evrakno_seri = 'BozukF' "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The account row of the second invoice has already been inserted when its stock line is
    // refused, so a rollback is needed to remove it.
    EXPECT_THROW(exporter.ExportSatisFaturasi("1,2,3"), DbError);
    // One row, from the first invoice: the second one's account row is gone and the third was
    // never started.
    EXPECT_EQ(OutsideValues("Select cha_evrakno_seri From CARI_HESAP_HAREKETLERI"), QVariantList({"ABCGıd"}));
    EXPECT_EQ(OutsideValues("Select count(*) From STOK_HAREKETLERI"), QVariantList({1}));
    // The first document is marked before the second is tried, so a later failure does not take
    // its mark away.
    EXPECT_EQ(Entegre("TBLSATFATBASLIK", 1), 1);
    EXPECT_EQ(Entegre("TBLSATFATBASLIK", 2), 0);
    EXPECT_EQ(Entegre("TBLSATFATBASLIK", 3), 0);
}

// The mark is written to a different database from the export and cannot share its transaction.
// When it fails, the exported rows stay, and the error has to tell the user which document is
// affected.
TEST_F(OutsideExportTest, AMarkThatCannotBeWrittenIsReportedByItsNumberAfterTheExport)
{
    AddInvoice("TBLSATFATBASLIK", 8, 1, "F-8");
    AddLine("TBLSATFATHAREKET", 8, 10, 100, 1, 1);
    // Fires on updates of ENTEGRE alone, so reading the invoice and exporting it still work.
    Conn().Execute("CREATE TRIGGER nomark BEFORE UPDATE OF ENTEGRE ON TBLSATFATBASLIK BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    TMicroExport exporter(&main->Options());
    exporter.SetZDCOnnection(&Conn());
    try {
        exporter.ExportSatisFaturasi("8");
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        // Only the start is compared, with the document number in it; the rest of the message is
        // left open.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("8 numaralı belge dış muhasebeye aktarıldı"))) << e.Message().toStdString();
    }
    // The export itself is kept although the call ended in an error.
    EXPECT_EQ(OutsideValues("Select count(*) From CARI_HESAP_HAREKETLERI"), QVariantList({1}));
    // Still unmarked, so the period database does not show that the document has already gone out.
    // That is why its number must be in the message.
    EXPECT_EQ(Entegre("TBLSATFATBASLIK", 8), 0);
}

// Exporting into one of the program's own databases would mix outside rows with its data, so the
// constructor has to refuse before an export can begin.
TEST_F(OutsideExportTest, TheProgramsOwnDatabasesAreRefusedAsTheOutsideOne)
{
    for (const char* name : {"DONEM", "donembelgeler"}) {
        // Replaces the fixture's MIKRODB, and must come before the constructor reads it.
        main->Options().ReaderWriter()->WriteString("MIKRO", "DATABASE", name);
        try {
            // Construction alone must raise the error; the next line is reached only if the name
            // was accepted.
            TMicroExport exporter(&main->Options());
            ADD_FAILURE() << name;
        } catch (const DbError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Dış muhasebe veritabanı programın kendi veritabanı olamaz")) << name;
        }
    }
}

}  // namespace
