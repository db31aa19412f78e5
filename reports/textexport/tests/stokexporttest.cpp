/*
 * Checks the stock list export at three levels: the select text for two servers, the layout of a
 * single line, and full dialog runs compared byte by byte with the written file. SetUp fills both
 * tables with units that must appear and units that must not; the later tests use them as they are
 * or break one thing first, such as the barcodes, the target folder or a table. ChooseFile has to
 * come before the file button is triggered, because it only sets the answer that the save dialog
 * will get.
 */
#include "reports/textexport/stokexporttotext.h"

#include "framework/data/basetable.h"
#include "framework/operations/operationhooks.h"
#include "platform/ui/buttonedit.h"
#include "reports/textexport/registertextexport.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Stock cards and units of every kind the list must tell apart, in the period database.
class StokExportTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        // The tables come from the schema builder, so the select is run against the column
        // definitions it produces.
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLSTOKLAR", "TBLBIRIMLEREX"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Stok(1, QStringLiteral("Şeker Çay Ürünü ığİÖ"), 0);
        Stok(2, QStringLiteral("Silinmiş Kart"), 1);
        // 5 + 60 characters, 15 more than the name field holds.
        Stok(3, QStringLiteral("Uzun ") + QString(60, QLatin1Char('x')), 0);
        // A null DELETED counts as 0, so this card is live in spite of its name.
        Stok(4, QStringLiteral("Boş Silindi"), QVariant());
        Birim(1, QStringLiteral("8690000000011"), 1234.5);
        Birim(1, QString(), 5);                          // empty barcode
        Birim(1, QVariant(), 5);                         // no barcode
        Birim(2, QStringLiteral("8690000000028"), 3);    // card deleted
        Birim(3, QStringLiteral("86900000000359"), 0.125);  // 14 characters
        Birim(9, QStringLiteral("X1"), QVariant());      // card missing: live
        Birim(4, QStringLiteral("Y2"), 123456789012.5);  // price wider than its field
    }
    void Stok(int kartNo, const QString& cinsi, const QVariant& deleted)
    {
        Insert(QStringLiteral("TBLSTOKLAR"), {{"KARTNO", kartNo}, {"CINSI", cinsi}, {"DELETED", deleted}});
    }
    void Birim(int stokId, const QVariant& barkod, const QVariant& fiyat)
    {
        Insert(QStringLiteral("TBLBIRIMLEREX"), {{"STOKID", stokId}, {"BARKOD", barkod}, {"SATISFIYATI1", fiyat}});
    }
    // The save dialog answered with the file; what it was asked is checked.
    void ChooseFile(const QString& file)
    {
        presenter.OnDialog("QFileDialog", [file](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            EXPECT_EQ(files.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(files.defaultSuffix(), "Txt");
            // The confirmation has to stay on, because the export itself replaces an existing file
            // without asking.
            EXPECT_FALSE(files.testOption(QFileDialog::DontConfirmOverwrite));
            // The "*.*" of the dialog's filter text arrives here as "*". The name suggested while
            // fName is empty, StokListesi, has gained the default suffix.
            EXPECT_EQ(files.nameFilters(), (QStringList{"Text Dosyaları(*.txt)", "Tüm Dosyalar(*)"}));
            EXPECT_EQ(QFileInfo(files.selectedFiles().value(0)).fileName(), "StokListesi.Txt");
            files.selectFile(file);
            return int(QDialog::Accepted);
        });
    }
    // The dialog after the file was chosen and OK pressed.
    std::unique_ptr<TstokExportToTextFrm> ExportTo(const QString& file)
    {
        auto dialog = std::make_unique<TstokExportToTextFrm>(main.get());
        dialog->show();
        ChooseFile(file);
        dialog->fName->Button(0)->trigger();
        dialog->cmdOK->trigger();
        // Handed back alive so that the test can look at its result or at whether it is still
        // open.
        return dialog;
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    static QByteArray Blanks(int n) { return QByteArray(n, ' '); }
};

TEST_F(StokExportTest, QueryKeepsItsServerTextAndTheSqliteFormGetsTheBuildersNullFunction)
{
    const auto mssql = CreateTableBuilder(ssMSSQL);
    // The builders spell the null function differently, down to the blank after the comma. Only
    // the WHERE line depends on the builder, so it is the only one compared for SQLite below.
    EXPECT_EQ(StokListesiSQL(*mssql),
              (QStringList{"Select", "  B.BARKOD, S.CINSI, B.SATISFIYATI1", "from TBLBIRIMLEREX B",
                           "LEFT OUTER JOIN TBLSTOKLAR S ON B.STOKID = S.KARTNO",
                           "WHERE ISNULL(DELETED, 0) = 0 AND ISNULL(B.BARKOD, '') <> ''"}));
    const auto sqlite = CreateTableBuilder(ssSQLite);
    EXPECT_EQ(StokListesiSQL(*sqlite).last(), "WHERE Coalesce(DELETED,0) = 0 AND Coalesce(B.BARKOD,'') <> ''");
}

TEST_F(StokExportTest, LinesCutAndPadEachFieldToItsWidth)
{
    struct Case {
        const char* barkod;
        const char* cinsi;
        double fiyat;
        const char* price;  // the last 11 characters
    } cases[] = {
        {"123", "A", 1234.5, "    1234.50"},
        {"12345678901234", "B", 0, "       0.00"},
        {"1", "C", -2.5, "      -2.50"},
        {"1", "D", 123456789012.5, "12345678901"},
    };
    // The fields start at 0, 14 and 65, with the blanks at 13 and 64. A barcode of 14 characters
    // loses its last one, zero still gets two decimals, a minus sign takes one place of the width,
    // and 123456789012.50 keeps its first 11 characters.
    for (const Case& c : cases) {
        const QString line = StokListesiLine(QString::fromUtf8(c.barkod), QString::fromUtf8(c.cinsi), c.fiyat);
        EXPECT_EQ(line.size(), 76) << c.barkod;
        EXPECT_EQ(line.left(13), QString::fromUtf8(c.barkod).left(13).leftJustified(13)) << c.barkod;
        EXPECT_EQ(line.mid(13, 1), " ");
        EXPECT_EQ(line.mid(14, 50), QString::fromUtf8(c.cinsi).leftJustified(50));
        EXPECT_EQ(line.mid(64, 1), " ");
        EXPECT_EQ(line.mid(65), QString::fromUtf8(c.price)) << c.barkod;
    }
}

TEST_F(StokExportTest, DialogWritesTheLiveBarcodesInCp1254WithCrLf)
{
    const QString target = pathInProgramFolder(QStringLiteral("out/StokListesi.txt"));
    // The export creates no folders, so this one must exist before it runs.
    QDir().mkpath(QFileInfo(target).path());
    TstokExportToTextFrm dialog(main.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Dışarıya Stok Listesi Ver");
    EXPECT_EQ(dialog.HeaderImageIndex(), 45);
    EXPECT_TRUE(dialog.fName->isReadOnly());
    // Checked apart from each other, since the button follows the action only through the
    // connection made in the constructor.
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    EXPECT_FALSE(dialog.okButton->isEnabled());
    ChooseFile(target);
    dialog.fName->Button(0)->trigger();
    EXPECT_EQ(dialog.fName->text(), target);
    EXPECT_TRUE(dialog.okButton->isEnabled());
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("stokexporttotext")).isEmpty());
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(presenter.Shown().isEmpty());

    // Four of the seven units appear; the empty barcode, the null one and the one of the deleted
    // card drop out. The first name has 20 characters, so 30 blanks fill it up to 50, and "Uzun "
    // leaves room for 45 of the 60 x. The price 0.125 is written as 0.13 and the null one as 0.00.
    // The pieces of the literal are split so that a letter such as the e of "eker" is not read as
    // part of the hex escape before it.
    const QByteArray expected =
        "8690000000011 " "\xDE" "eker " "\xC7" "ay " "\xDC" "r" "\xFC" "n" "\xFC" " " "\xFD\xF0\xDD\xD6" + Blanks(30) +
        " " + Blanks(4) + "1234.50\r\n" +
        "8690000000035 Uzun " + QByteArray(45, 'x') + " " + Blanks(7) + "0.13\r\n" +
        "X1" + Blanks(11) + " " + Blanks(50) + " " + Blanks(7) + "0.00\r\n" +
        "Y2" + Blanks(11) + " Bo" "\xFE" " Silindi" + Blanks(39) + " 12345678901\r\n";
    const QByteArray written = ReadFile(target);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(QFile::permissions(target) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(StokExportTest, NoQualifyingUnitGivesAnEmptyFileAndAnExistingOneIsReplaced)
{
    // With every barcode empty the select returns no row. That counts as success: the dialog
    // accepts, and the old contents give way to a file of zero bytes.
    Conn().Execute(QStringLiteral("UPDATE TBLBIRIMLEREX SET BARKOD = ''"));
    const QString target = pathInProgramFolder(QStringLiteral("StokListesi.txt"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents\r\n");
    // Closed here so that the old contents are on disk when the export replaces them.
    old.close();
    auto dialog = ExportTo(target);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(target), QByteArray());
}

TEST_F(StokExportTest, AFailingWriteIsShownAndKeepsTheDialogOpen)
{
    // The query succeeds in this test and only the write fails, since the folder does not exist;
    // exactly one message may come of it.
    const QString target = pathInProgramFolder(QStringLiteral("missing/folder/StokListesi.txt"));
    auto dialog = ExportTo(target);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(presenter.Shown().size(), 1);
    EXPECT_EQ(presenter.Last().remark, "Hata");
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(StokExportTest, AFailingQueryWritesNothingAndKeepsTheDialogOpen)
{
    // Without the joined table the select fails on opening. The remark checked below comes from
    // the data module, as WriteStokListesi adds no message of its own in that case.
    Conn().Execute(QStringLiteral("DROP TABLE TBLSTOKLAR"));
    const QString target = pathInProgramFolder(QStringLiteral("StokListesi.txt"));
    auto dialog = ExportTo(target);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_FALSE(presenter.Shown().isEmpty());
    EXPECT_EQ(presenter.Last().remark, "Hatalı SQL Cümlesi");
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(StokExportTest, TheOperationOpensTheDialog)
{
    RegisterTextExport();
    // Rejecting ends the dialog without an export, as the test only asks whether the hook opens
    // it.
    presenter.OnDialog("TstokExportToTextFrm", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Dışarıya Stok Listesi Ver");
        return int(QDialog::Rejected);
    });
    // An assertion and not an expectation, because the next line calls the hook.
    ASSERT_TRUE(OperationHooks().ShowStokExportToText);
    OperationHooks().ShowStokExportToText();
    EXPECT_EQ(presenter.DialogsRun(), QStringList{"zd::TstokExportToTextFrm"});
}

}  // namespace
