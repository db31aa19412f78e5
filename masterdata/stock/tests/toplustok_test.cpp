#include "framework/forms/listbaseform.h"
#include "framework/lists/registerlists.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "masterdata/stock/tests/stockfixture.h"
#include "masterdata/stock/toplustok.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace zd;

// Stands in for the stock card list the main window hosts.
class TstokKartlariFrm : public TlistBaseForm {
    Q_OBJECT
public:
    // It stays outside the unnamed namespace and keeps the plain class name, since the entry
    // window recognises the hosted list by the end of its meta-object class name.
    explicit TstokKartlariFrm(QWidget* parent) : TlistBaseForm(parent)
    {
        // Ordered by KARTNO, so freshly numbered cards come at the end, where the window is
        // expected to put the cursor.
        mainQ->SetSQLText(QStringLiteral("SELECT KARTNO, STOKKODU FROM TBLSTOKLAR ORDER BY KARTNO"));
    }
};

namespace {

class TopluStokTest : public StockTest {
protected:
    std::unique_ptr<TtopluStokFrm> Form()
    {
        auto form = std::make_unique<TtopluStokFrm>(main.get());
        form->show();
        return form;
    }
    // Appends a row with its defaults and sets the values given.
    void AddRow(TtopluStokFrm& form, const QVariantMap& values = {})
    {
        // A failed assertion here leaves only AddRow; the calling test runs on. NewRow has already
        // posted the row, so with no values given the defaults stay as they are.
        ASSERT_TRUE(form.NewRow());
        if (values.isEmpty())
            return;
        // The posted row is opened again and the given values replace its defaults, including the
        // generated code when STOKKODU is among them.
        form.workQ->Edit();
        for (auto it = values.begin(); it != values.end(); ++it)
            form.workQ->FieldByName(it.key()).SetValue(it.value());
        form.workQ->Post();
    }
    // One string with a line per row lets a single comparison check content, order and row count
    // together.
    std::string Lines(const QString& sql) { return Column(sql).join("\n").toStdString(); }
    QString WorkCode(TtopluStokFrm& form) { return form.workQ->FieldByName("STOKKODU").AsString(); }
};

TEST_F(TopluStokTest, ANewRowTakesTheNextCodeAfterStoredAndTypedCodes)
{
    auto form = Form();
    EXPECT_EQ(form->windowTitle(), "Toplu Stok Girişi");
    EXPECT_EQ(form->stokKodu->text(), "STOK");
    EXPECT_EQ(form->barkod->text(), "9");
    EXPECT_EQ(form->barTipi->currentText(), "EAN 8");
    EXPECT_EQ(form->kdv->value(), 8);
    EXPECT_FALSE(form->kdvDahil->isChecked());
    const GridColumn& birim = form->cxGrid1->View().columns[form->cxGrid1->ColumnIndex("BIRIMADI")];
    EXPECT_EQ(birim.editor, GridCellEditor::Combo);
    // These are the entries of BirimAdlari. KOLİ is not among them, yet another test stores it,
    // which the editable combo allows for.
    EXPECT_EQ(birim.comboItems.size(), 13);
    EXPECT_TRUE(birim.comboEditable);

    // Only STOK000007 has a number after the prefix. STOKABC and the bare STOK must not disturb
    // the count.
    AddStok(1, "STOK000007", 10);
    AddStok(2, "STOKABC", 20);
    AddStok(3, "STOK", 30);
    AddRow(*form, {{"STOKKODU", "STOK000009"}});
    AddRow(*form);
    // The typed STOK000009 is higher than the stored 7, so the work table decides and the next
    // code is 10, padded to six digits.
    EXPECT_EQ(WorkCode(*form), "STOK000010");
    EXPECT_EQ(form->workQ->FieldByName("BIRIMADI").AsString(), "ADET");
    EXPECT_DOUBLE_EQ(form->workQ->FieldByName("CARPAN").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(form->workQ->FieldByName("SATISFIYATI1").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(form->workQ->FieldByName("SATISFIYATI2").AsFloat(), 0);

    form->stokKodu->setText("X");
    AddRow(*form, {{"STOKKODU", "X1234567"}});
    AddRow(*form);
    // A longer number keeps its own width: seven digits stay seven.
    EXPECT_EQ(WorkCode(*form), "X1234568");
    form->stokKodu->clear();
    AddRow(*form);
    // With no prefix only codes made wholly of digits could count, and there are none, so
    // numbering starts at 1.
    EXPECT_EQ(WorkCode(*form), "000001");
}

TEST_F(TopluStokTest, OkWritesNewCardsAndMakesEachNewUnitItsCardsMainUnit)
{
    AddStok(5, "VAR1", 50, "111");
    // The reservations stand above the stored numbers 5 and 50, so the next card must be 10 and
    // the next units 61, 62 and 63.
    Insert("IDRESERV", {{"MODULID", 2}, {"KARTNO", 9}});
    Insert("IDRESERV", {{"MODULID", 8}, {"KARTNO", 60}});
    auto form = Form();
    form->anaGrup->setText("Gıda");
    form->altGrup->setText("Çay");
    form->kdv->setValue(18);
    form->kdvDahil->setChecked(true);
    AddRow(*form, {{"STOKKODU", "YENİ1"}, {"CINSI", "Yeni çay"}, {"BARKOD", "901"}, {"SATISFIYATI2", 2.5}});
    // VAR1 is stored already, so this row adds only a unit. The name, rate and groups typed in the
    // window must leave the old card alone.
    AddRow(*form, {{"STOKKODU", "VAR1"}, {"CINSI", "başka ad"}, {"BIRIMADI", "KOLİ"}, {"BARKOD", "902"},
                   {"CARPAN", 12}, {"ALISFIYATI1", 7}, {"MAXIMUMFIYAT", 9}});
    // This code differs from YENİ1 only in case and has to find the card made two rows earlier, by
    // the Turkish pairing of i and İ.
    AddRow(*form, {{"STOKKODU", "yeni1"}, {"CINSI", "aynı kart"}, {"BIRIMADI", "PAKET"}, {"BARKOD", "903"}});
    SaveScreenshot(*form, "toplustok");
    form->okButton->click();
    ASSERT_EQ(form->result(), int(QDialog::Accepted)) << (presenter.Shown().isEmpty() ? "" : presenter.Last().text.toStdString());

    // The main group lands in ETKENMADDE and the sub-group in GRUPADI. IFNULL is needed because in
    // SQLite a null joined with || makes the whole line null. Card 10 ends with unit 63, as the
    // later row replaces 61 as main unit.
    EXPECT_EQ(Lines("SELECT KARTNO || '|' || STOKKODU || '|' || CINSI || '|' || KDV || '|' || KDVDAHIL || '|' || "
                     "IFNULL(ETKENMADDE, '') || '|' || IFNULL(GRUPADI, '') || '|' || ANABIRIM FROM TBLSTOKLAR ORDER BY KARTNO"),
              "5|VAR1|VAR1 cinsi|8|1|||62\n10|YENİ1|Yeni çay|18|1|Gıda|Çay|63");
    // The limit of 50 leaves out the unit VAR1 began with, so only the three new ones are
    // compared.
    EXPECT_EQ(Lines("SELECT KARTNO || '|' || STOKID || '|' || BARKOD || '|' || BIRIMADI || '|' || CARPAN || '|' || "
                     "SATISFIYATI1 || '|' || SATISFIYATI2 || '|' || ALISFIYATI1 || '|' || MAXIMUMFIYAT || '|' || "
                     "SATISFIYATIPB1 FROM TBLBIRIMLEREX WHERE KARTNO > 50 ORDER BY KARTNO"),
              "61|10|901|ADET|1|1|2.5|0|0|0\n62|5|902|KOLİ|12|1|0|7|9|0\n63|10|903|PAKET|1|1|0|0|0|0");
}

TEST_F(TopluStokTest, TheHostedStockListShowsTheNewCardsAtItsLastRow)
{
    RegisterLists();
    RegisterFormClass<TstokKartlariFrm>(QStringLiteral("TstokKartlariFrm"));
    AddStok(1, "S1", 10);
    main->ShowModule(-1, QStringLiteral("TstokKartlariFrm"));
    auto* list = qobject_cast<TstokKartlariFrm*>(main->CurrentForm());
    ASSERT_NE(list, nullptr);
    list->OpenQuerySQL(list->mainQ, list->mainQ->SQLText());
    // Starting from the first row makes the later RecNo of 3 proof that the window moved the
    // cursor.
    list->mainQ->First();
    auto form = Form();
    AddRow(*form);
    AddRow(*form);
    form->cmdOK->trigger();
    ASSERT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(list->mainQ->RecordCount(), 3);
    EXPECT_EQ(list->mainQ->RecNo(), 3);
    // S1 does not begin with STOK, so the two new rows take 1 and 2, and the second is the last
    // card.
    EXPECT_EQ(list->mainQ->FieldByName("STOKKODU").AsString(), "STOK000002");
    // The hook is shared by the whole process and would outlive this test's window.
    MainHooks().refreshHostedList = nullptr;
}

TEST_F(TopluStokTest, AFailingRowStoresNothingAndKeepsTheRows)
{
    auto form = Form();
    AddRow(*form, {{"CINSI", "bir"}});
    AddRow(*form, {{"CINSI", "iki"}});
    // With empty tables the two rows become cards 1 and 2, so the trigger lets the first row
    // through and stops the second. Both counts at zero then show that the rows are saved together
    // or not at all.
    Conn().Execute("CREATE TRIGGER FAIL_SECOND BEFORE INSERT ON TBLBIRIMLEREX WHEN NEW.STOKID = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");
    form->cmdOK->trigger();
    EXPECT_NE(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(presenter.Last().remark, "Stoklar Kaydedilemedi");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLBIRIMLEREX"), 0);
    EXPECT_EQ(form->workQ->RecordCount(), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM " + form->WorkTable()), 2);
}

TEST_F(TopluStokTest, CancelWritesNothingAndTheWorkTableGoesWithTheWindow)
{
    int opened = 0;
    QString workTable;
    // The key is the object name the window sets in its constructor. The table name is copied out
    // because the window is gone once the hook returns.
    presenter.OnDialog("topluStokFrm", [&](QDialog& dialog) {
        auto& form = static_cast<TtopluStokFrm&>(dialog);
        ++opened;
        workTable = form.WorkTable();
        form.NewRow();
        form.cancelButton->click();
        return form.result();
    });
    ASSERT_TRUE(OperationHooks().ShowTopluStok);
    OperationHooks().ShowTopluStok();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TBLSTOKLAR"), 0);
    // Drops the schema before the dot. Without a dot indexOf gives -1, so mid starts at 0 and the
    // whole name remains.
    const QString name = workTable.mid(workTable.indexOf('.') + 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = '" + name + "'"), 0);
}

TEST(TopluStokBatchTest, SqlServerBatchIsOneParameterisedStatementPerRow)
{
    // The card number is drawn and the card inserted only when the code is unknown. @SK is then
    // read back by code, so old and new cards take the same path to the unit insert and the final
    // ANABIRIM update. The update locks are held to the end of the transaction, which keeps two
    // savers from drawing the same number.
    EXPECT_EQ(TopluStokBatchText().toStdString(),
              "DECLARE @STOKKODU varChar(50), @CINSI varChar(50), @BIRIMADI VarChar(16), @BARKOD varChar(40), "
              "@ANAGRUP VARCHAR(50), @ALTGRUP VARCHAR(32), @CARPAN decimal(18, 4), @SF1 decimal(18, 4), "
              "@SF2 decimal(18, 4), @SF3 decimal(18, 4), @SF4 decimal(18, 4), @MINF decimal(18, 4), @AF decimal(18, 4), "
              "@MAXF decimal(18, 4), @KDV Integer, @KDVDahil SmallInt, @SK Int, @BK Int\r\n"
              "SELECT @STOKKODU = :STOKKODU, @CINSI = :CINSI, @BIRIMADI = :BIRIMADI, @BARKOD = :BARKOD, "
              "@ANAGRUP = :ANAGRUP, @ALTGRUP = :ALTGRUP, @CARPAN = :CARPAN, @SF1 = :SF1, @SF2 = :SF2, @SF3 = :SF3, "
              "@SF4 = :SF4, @MINF = :MINF, @AF = :AF, @MAXF = :MAXF, @KDV = :KDV, @KDVDahil = :KDVDAHIL\r\n"
              "IF (SELECT COUNT(*) FROM TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_STOKKODU) WHERE STOKKODU = @STOKKODU) = 0\r\n"
              "BEGIN\r\n"
              "  SELECT @SK = MAX(K) + 1 FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WITH(UPDLOCK, HOLDLOCK) "
              "WHERE MODULID = 2 UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLSTOKLAR WITH(UPDLOCK, HOLDLOCK)) AS A\r\n"
              "  INSERT INTO TBLSTOKLAR(KARTNO, CINSI, STOKKODU, ALTSEVIYE, USTSEVIYE, GIREN, CIKAN, ISTIHBARAT, "
              "KAYITTARIHI, DELETED, KOD1, KOD2, KOD3, KOD4, KOD5, ANABIRIM, KDV, RESIM, KDVDAHIL, STOKTIPI, SATF1DTARIH, "
              "SATF2DTARIH, SATF3DTARIH, SATF4DTARIH, ETKENMADDE, TEDARIKCI, MALIYET, GRUPADI, ISLEMUYARISI, UYARIACIKLAMA, "
              "KARORANI, IKRAM) VALUES(@SK, @CINSI, @STOKKODU, 0, 0, 0, 0, '', GETDATE(), 0, '', '', '', '', '', 0, @KDV, "
              "NULL, @KDVDahil, 0, GETDATE(), GETDATE(), GETDATE(), GETDATE(), @ANAGRUP, 0, 0, @ALTGRUP, '', '', 0, 0)\r\n"
              "END\r\n"
              "SELECT @SK = MAX(KARTNO) FROM TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_STOKKODU) WHERE STOKKODU = @STOKKODU\r\n"
              "SELECT @BK = MAX(K) + 1 FROM (SELECT ISNULL(MAX(KARTNO), 0) AS K FROM IDRESERV WITH(UPDLOCK, HOLDLOCK) "
              "WHERE MODULID = 8 UNION ALL SELECT ISNULL(MAX(KARTNO), 0) AS K FROM TBLBIRIMLEREX WITH(UPDLOCK, HOLDLOCK)) AS A\r\n"
              "INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, KAYITTARIHI, BARKOD, BIRIMADI, SATISFIYATI1, SATISFIYATI2, "
              "SATISFIYATI3, SATISFIYATI4, ALISFIYATI1, CARPAN, MINUMUMFIYAT, MAXIMUMFIYAT, ALISFIYATI2, ALISFIYATI3, "
              "ALISFIYATI4, SATISFIYATIPB1, SATISFIYATIPB2, SATISFIYATIPB3, SATISFIYATIPB4, ALISFIYATIPB1, ALISFIYATIPB2, "
              "ALISFIYATIPB3, ALISFIYATIPB4, MINUMUMFIYATPB, MAXIMUMFIYATPB, EN, BOY, YUKSEKLIK, PLUNO, EXTERNALDBIND) "
              "VALUES(@BK, @SK, GETDATE(), @BARKOD, @BIRIMADI, @SF1, @SF2, @SF3, @SF4, @AF, @CARPAN, @MINF, @MAXF, 0, 0, 0, "
              "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)\r\n"
              "UPDATE TBLSTOKLAR SET ANABIRIM = @BK WHERE KARTNO = @SK");
}

}  // namespace

#include "toplustok_test.moc"
