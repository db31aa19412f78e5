/*
 * Exercises the price protocol module on two levels. Plain tests compare SQL texts, code tables
 * and the order of the checks; fixture tests drive the real editor and list against tables built
 * for each test. The fixture opens an editor in a chosen mode, fills its header and line datasets,
 * saves through SaveAndClose and reads the tables back with SQL, so a save is judged by the rows
 * it leaves. Messages and nested dialogs go through the shared presenter, which tests read or
 * answer. The clock is fixed, so day defaults can be compared exactly.
 */
#include "framework/data/basetable.h"
#include "masterdata/prices/protokol.h"
#include "masterdata/prices/protokoledit.h"
#include "masterdata/prices/protokollist.h"
#include "masterdata/prices/registerprices.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/dbcontrols.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QTabWidget>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Gives -1 for a caption that isn't in the list. The codes compared in these tests are zero or
// above, so a renamed caption fails the comparison instead of matching by chance.
int ValueOf(const QList<TcxImageComboBoxItem>& items, const QString& caption)
{
    for (const TcxImageComboBoxItem& item : items)
        if (item.Description == caption)
            return item.Value.toInt();
    return -1;
}

TEST(ProtokolTexts, TheNewHeaderTakesTheServersDayOnSqlServer)
{
    // The SQL Server builder is used without a connection, as only the text is compared. The list
    // text writes the purchase type as TIP = 1, and the stock text counts a card whose DELETED is
    // NULL as not deleted.
    TMSSQLTable ms;
    EXPECT_EQ(YeniProtokolSQL(ms, "#PROTOKOLBASLIK"),
              "INSERT INTO #PROTOKOLBASLIK (KOD, BASLAMA, BITIS) VALUES('YENİ', GETDATE(), GETDATE())");
    EXPECT_EQ(ProtokolListSQL(ptAlis), "Select ID, KOD, PROTOKOLADI, BASLAMA, BITIS From TBLPROTOKOLBASLIK WHERE TIP = 1");
    EXPECT_EQ(KampanyaStokSQL(ms), "Select KARTNO, STOKKODU, CINSI FROM TBLSTOKLAR WHERE ISNULL(DELETED, 0) = 0");
}

TEST(ProtokolTexts, TheCodeTablesStoreTheirCodes)
{
    // These numbers go into the protocol rows, so renumbering an entry would change the meaning of
    // rows already stored.
    EXPECT_EQ(ValueOf(CariAlanlari(), "Özel Kod 3"), 6);
    EXPECT_EQ(ValueOf(CariAlanlari(), "Ülke"), 13);
    EXPECT_EQ(ValueOf(StokAlanlari(), "Alt Grup Adı"), 3);
    EXPECT_EQ(ValueOf(StokAlanlari(), "Özel Kod 5"), 8);
    EXPECT_EQ(ValueOf(Karsilastirmalar(), "Boş"), 6);
    EXPECT_EQ(ValueOf(Karsilastirmalar(), "Küçüktür"), 9);
    EXPECT_EQ(ValueOf(FiyatTipleri(), "Fiyat Grubu"), 1);
}

TEST(ProtokolTexts, TheChecksFireInTheirOrder)
{
    struct Case {
        QString kod, ad;
        int cari, stok, kampanya;
        ProtokolHatasi hata;
    };
    // The first four cases each satisfy one check more than the one before, which shows the order:
    // code, name, accounts, stock. A code of two spaces counts as empty. The last two show that
    // the stock check is met by either kind of row: 0 stock rules with 1 campaign pass, and so do
    // 2 stock rules with no campaign.
    const QList<Case> cases = {
        {"  ", "", 0, 0, 0, ProtokolHatasi::KodBos},   {"K", "", 0, 0, 0, ProtokolHatasi::AdBos},
        {"K", "Ad", 0, 0, 0, ProtokolHatasi::CariYok}, {"K", "Ad", 1, 0, 0, ProtokolHatasi::StokYok},
        {"K", "Ad", 1, 0, 1, ProtokolHatasi::Yok},     {"K", "Ad", 1, 2, 0, ProtokolHatasi::Yok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProtokolKontrol(c.kod, c.ad, c.cari, c.stok, c.kampanya), c.hata) << c.kod.toStdString();
    EXPECT_EQ(ProtokolHataMetni(ProtokolHatasi::KodBos), "Protokol Kodu Boş Olamaz.\r\n\r\nLütfen kontrol edin\r\n");
    EXPECT_EQ(ProtokolHataMetni(ProtokolHatasi::StokYok),
              "Protokol/Kampanya Uygulanacak Stok Bulunamadı.\r\n\r\nLütfen kontrol edin\r\n");
}

// Gives each test the protocol tables, three stock cards and helpers that go through the editor
// dialog, so the rows under test are written by the editor's own save.
class ProtokolTest : public OfficeMainTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the steps below use the connection it provides.
        OfficeMainTest::SetUp();
        RegisterPrices();
        // An afternoon time is chosen on purpose: a default that kept the time of day would show
        // up against the midnight values the tests expect.
        Clock::SetFixed(QDateTime(QDate(2024, 5, 6), QTime(14, 30)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA",
                                  "TBLSTOKLAR", "TBLLOG", "IDRESERV", "TBLKULLANICITANIMLIALANLAR", "TBLBELGEBASLIKLARI"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Insert("TBLSTOKLAR", {{"KARTNO", 1}, {"STOKKODU", "S1"}, {"CINSI", "Çay"}, {"DELETED", 0}});
        Insert("TBLSTOKLAR", {{"KARTNO", 2}, {"STOKKODU", "S2"}, {"CINSI", "Şeker"}, {"DELETED", 0}});
        Insert("TBLSTOKLAR", {{"KARTNO", 3}, {"STOKKODU", "S3"}, {"CINSI", "Eski"}, {"DELETED", 1}});
    }

    // Type, mode and id are all set before show(), so that whatever the dialog does on showing
    // finds them in place. A negative id leaves the index value unset, as a new protocol has none.
    // The caller owns the dialog and destroys it before the fixture's main window goes.
    std::unique_ptr<TprotokolEditDlg> Editor(TEditType type, int id = -1, TProtokolType tip = ptSatis)
    {
        auto editor = std::make_unique<TprotokolEditDlg>(main.get());
        editor->FTip = tip;
        editor->SetEditType(type);
        if (id >= 0)
            editor->SetIndexValue(id);
        editor->show();
        return editor;
    }
    // The map hands its fields over sorted by name, not as written: a campaign row given as
    // STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR is set as HEDEFMIKTAR, HEDEFSTOK, MIKTAR, STOKID.
    // Tests can't depend on the written order.
    static void Set(TDataSet& q, const QVariantMap& values)
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            q.FieldByName(it.key()).SetValue(it.value());
    }
    // Values go in after Append, so they replace the line's defaults, and fields left out of the
    // map keep them. Post ends the row before the editor is saved.
    static void AddRow(TQuery* q, const QVariantMap& values)
    {
        q->Append();
        Set(*q, values);
        q->Post();
    }
    // A sales protocol with one condition, one stock rule and one campaign, saved.
    int SaveNew(TProtokolType tip = ptSatis)
    {
        auto editor = Editor(edAdd, -1, tip);
        Set(*editor->mainQ, {{"KOD", "P1"}, {"PROTOKOLADI", "Yaz"}});
        AddRow(editor->cariQ, {{"FIELDNAME", ValueOf(CariAlanlari(), "Özel Kod 3")},
                               {"OPERAND", ValueOf(Karsilastirmalar(), "Boş")}});
        AddRow(editor->stokQ, {{"FIATTIP", ValueOf(FiyatTipleri(), "Fiyat Grubu")}, {"FIAT", 3}, {"VALUE", "S"}});
        AddRow(editor->kampanyaQ, {{"STOKID", 1}, {"MIKTAR", 10}, {"HEDEFSTOK", 2}, {"HEDEFMIKTAR", 1}});
        // EXPECT is used because ASSERT needs a function returning void. After a failed save the
        // helper still returns an id, which is then not that of a new protocol.
        EXPECT_TRUE(editor->SaveAndClose());
        return Value("Select MAX(ID) From TBLPROTOKOLBASLIK").toInt();
    }
    // First column of the first row. No row gives an invalid QVariant, which toInt reads as 0, so
    // a comparison with 0 can't tell "no row" from a stored zero.
    QVariant Value(const QString& sql)
    {
        const ResultSet result = Conn().Fetch(sql);
        return result.rows.empty() ? QVariant() : result.rows.front().value(0);
    }
    int Count(const QString& table, int id)
    {
        return Value(QStringLiteral("Select COUNT(*) From %1 Where PROTOKOLID = %2").arg(table).arg(id)).toInt();
    }
};

TEST_F(ProtokolTest, ANewProtocolStartsAsTodaysAndItsLinesTakeTheirDefaults)
{
    auto editor = Editor(edAdd);
    EXPECT_EQ(editor->mainQ->FieldByName("KOD").AsString(), "YENİ");
    EXPECT_EQ(editor->mainQ->FieldByName("BASLAMA").AsDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    EXPECT_EQ(editor->mainQ->FieldByName("BITIS").AsDateTime(), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    EXPECT_EQ(editor->pages->currentIndex(), 0);
    EXPECT_EQ(editor->pages->tabText(0), "Açıklama");
    // Append alone has to fill the defaults; no line is posted here. The default price type 1 is
    // the code of "Fiyat Grubu".
    editor->cariQ->Append();
    EXPECT_EQ(editor->cariQ->FieldByName("FIELDNAME").AsInteger(), 0);
    EXPECT_EQ(editor->cariQ->FieldByName("OPERAND").AsInteger(), 2);
    editor->stokQ->Append();
    EXPECT_EQ(editor->stokQ->FieldByName("FIATTIP").AsInteger(), 1);
    EXPECT_EQ(editor->stokQ->FieldByName("FIAT").AsFloat(), 1);
    EXPECT_EQ(editor->stokQ->FieldByName("OPERAND").AsInteger(), 2);
    editor->kampanyaQ->Append();
    EXPECT_EQ(editor->kampanyaQ->FieldByName("FIATTIP").AsInteger(), 1);
    EXPECT_EQ(editor->kampanyaQ->FieldByName("FIAT").AsFloat(), 1);
}

TEST_F(ProtokolTest, TheChecksStopTheSaveInTheirOrderWithTheirFocus)
{
    auto editor = Editor(edAdd);
    // Each round below mends only the fault just reported, so the next check becomes the first to
    // fail. A single space replaces the default code and counts as empty.
    Set(*editor->mainQ, {{"KOD", " "}});
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_EQ(presenter.Last().remark, "Hatalı Giriş");
    EXPECT_EQ(presenter.Last().text, ProtokolHataMetni(ProtokolHatasi::KodBos));
    Set(*editor->mainQ, {{"KOD", "P1"}});
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_EQ(presenter.Last().text, ProtokolHataMetni(ProtokolHatasi::AdBos));
    Set(*editor->mainQ, {{"PROTOKOLADI", "Yaz"}});
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_EQ(presenter.Last().text, ProtokolHataMetni(ProtokolHatasi::CariYok));
    EXPECT_EQ(editor->pages->tabText(editor->pages->currentIndex()), "Cari Kartlar");
    // A condition line with nothing but a VALUE is enough for the account check; its field and
    // comparison come from the defaults.
    AddRow(editor->cariQ, {{"VALUE", "A"}});
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_EQ(presenter.Last().text, ProtokolHataMetni(ProtokolHatasi::StokYok));
    // Four refused saves must not have left a header behind.
    EXPECT_EQ(Value("Select COUNT(*) From TBLPROTOKOLBASLIK").toInt(), 0);
    // No stock rule is added at all: the campaign line alone lets the save through.
    AddRow(editor->kampanyaQ, {{"STOKID", 1}, {"MIKTAR", 10}, {"HEDEFSTOK", 2}, {"HEDEFMIKTAR", 1}});
    EXPECT_TRUE(editor->SaveAndClose());
    EXPECT_EQ(Value("Select COUNT(*) From TBLPROTOKOLBASLIK").toInt(), 1);
}

TEST_F(ProtokolTest, TheRowsAreStoredAsTheOtherReadersExpectThem)
{
    // The purchase type is used so that TIP = 1 proves the editor's own type was written.
    const int id = SaveNew(ptAlis);
    EXPECT_EQ(Value(QStringLiteral("Select TIP From TBLPROTOKOLBASLIK Where ID = %1").arg(id)).toInt(), 1);
    // "6/6" is the code of "Özel Kod 3" followed by the code of "Boş".
    EXPECT_EQ(Value(QStringLiteral("Select FIELDNAME || '/' || OPERAND From TBLPROTOKOLCARI Where PROTOKOLID = %1")
                        .arg(id))
                  .toString(),
              "6/6");
    EXPECT_EQ(Value(QStringLiteral("Select FIATTIP || '/' || FIAT From TBLPROTOKOLSTOK Where PROTOKOLID = %1").arg(id))
                  .toString(),
              "1/3");
    EXPECT_EQ(Value(QStringLiteral("Select STOKID || '/' || HEDEFSTOK || '/' || MIKTAR From TBLPROTOKOLKAMPANYA "
                                   "Where PROTOKOLID = %1")
                        .arg(id))
                  .toString(),
              "1/2/10");
    EXPECT_EQ(Value(QStringLiteral("Select BASLAMA From TBLPROTOKOLBASLIK Where ID = %1").arg(id)).toString(),
              "2024-05-06 00:00:00");
}

TEST_F(ProtokolTest, AnEditedProtocolIsStoredAgainUnderANewIdEachTime)
{
    int id = SaveNew();
    // The second pass edits the protocol stored by the first, so the new id is itself replaced
    // once. Header and line counts staying at 1 show that the old rows go, and the name left at
    // the end is "Kış 1", from pass 1.
    for (int pass = 0; pass < 2; ++pass) {
        auto editor = Editor(edEdit, id);
        EXPECT_EQ(editor->cariQ->RecordCount(), 1);
        EXPECT_EQ(editor->kampanyaQ->FieldByName("HEDEFSTOK").AsInteger(), 2);
        Set(*editor->mainQ, {{"PROTOKOLADI", QStringLiteral("Kış %1").arg(pass)}});
        // ASSERT stops the test here, as the next pass would build on an id that was never stored.
        ASSERT_TRUE(editor->SaveAndClose());
        const int newId = Value("Select MAX(ID) From TBLPROTOKOLBASLIK").toInt();
        EXPECT_NE(newId, id);
        id = newId;
        EXPECT_EQ(Value("Select COUNT(*) From TBLPROTOKOLBASLIK").toInt(), 1);
        for (const char* table : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"}) {
            EXPECT_EQ(Value(QStringLiteral("Select COUNT(*) From %1").arg(QLatin1String(table))).toInt(), 1) << table;
            EXPECT_EQ(Count(QLatin1String(table), id), 1) << table;
        }
    }
    EXPECT_EQ(Value("Select PROTOKOLADI From TBLPROTOKOLBASLIK").toString(), "Kış 1");
}

TEST_F(ProtokolTest, AFailedSaveKeepsTheOldRowsAndId)
{
    const int id = SaveNew();
    // Created only after SaveNew, whose own stock rule it would reject. It makes the save fail
    // while writing the lines, so whatever the save had already changed must be undone; the old
    // name, id and one line per table prove it. SQLite keeps a temporary trigger to this
    // connection.
    Conn().Execute("CREATE TEMP TRIGGER FAIL_STOK BEFORE INSERT ON TBLPROTOKOLSTOK BEGIN SELECT RAISE(ABORT, 'dolu'); END");
    auto editor = Editor(edEdit, id);
    Set(*editor->mainQ, {{"PROTOKOLADI", "Kış"}});
    EXPECT_FALSE(editor->SaveAndClose());
    EXPECT_EQ(presenter.Last().instruction, "Hata");
    EXPECT_EQ(Value("Select ID || '/' || PROTOKOLADI From TBLPROTOKOLBASLIK").toString(), QStringLiteral("%1/Yaz").arg(id));
    for (const char* table : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"})
        EXPECT_EQ(Count(QLatin1String(table), id), 1) << table;
}

TEST_F(ProtokolTest, ViewingLeavesTheEditorsReadOnly)
{
    const int id = SaveNew();
    auto editor = Editor(edView, id);
    EXPECT_TRUE(editor->kodEdit->isReadOnly());
    EXPECT_TRUE(editor->aciklamaMemo->isReadOnly());
    EXPECT_FALSE(editor->cariGrid->Editable());
}

TEST_F(ProtokolTest, TheSalesListShowsSalesProtocolsOpensItsEditorForSalesAndDeletesWholeProtocols)
{
    // One protocol of each type, so both the list's filter and the reach of the delete can be
    // seen.
    const int satis = SaveNew(ptSatis);
    const int alis = SaveNew(ptAlis);
    TprotokolListForm list(main.get());
    list.SetProtokolType(ptSatis);
    list.show();
    EXPECT_EQ(list.windowTitle(), "Satış Protokolleri");
    EXPECT_EQ(list.ActionCaption(), "Satış Protokol");
    EXPECT_EQ(list.ModulID(), 77);
    EXPECT_FALSE(list.cmdCopy->isVisible());
    ASSERT_EQ(list.mainQ->RecordCount(), 1);
    EXPECT_EQ(list.mainQ->FieldByName("ID").AsInteger(), satis);

    // Starts as the other type, so ptSatis can only come from the dialog handler. Rejecting the
    // dialog leaves the tables as they were.
    TProtokolType opened = ptAlis;
    presenter.OnDialog("protokolEditDlg", [&](QDialog& dialog) {
        opened = static_cast<TprotokolEditDlg&>(dialog).FTip;
        return int(QDialog::Rejected);
    });
    list.NewRecord();
    EXPECT_EQ(opened, ptSatis);
    EXPECT_FALSE(SaveScreenshot(list, "protokol-listesi").isEmpty());

    // Queued beforehand, because DeleteRecord runs to its end before the test gets control back.
    // Afterwards the purchase protocol must still have its header and its line in each table.
    presenter.QueueAnswer(0);
    list.DeleteRecord();
    EXPECT_EQ(Value("Select COUNT(*) From TBLPROTOKOLBASLIK").toInt(), 1);
    for (const char* table : {"TBLPROTOKOLCARI", "TBLPROTOKOLSTOK", "TBLPROTOKOLKAMPANYA"}) {
        EXPECT_EQ(Count(QLatin1String(table), satis), 0) << table;
        EXPECT_EQ(Count(QLatin1String(table), alis), 1) << table;
    }
}

TEST_F(ProtokolTest, EveryPageOfTheEditorOnScreen)
{
    const int id = SaveNew();
    auto editor = Editor(edEdit, id);
    Set(*editor->mainQ, {{"ACIKLAMA", "Yaz kampanyası: 10 çaya 1 şeker"}});
    const QStringList names = {"aciklama", "cari-kartlar", "stoklar", "kampanyalar"};
    // ASSERT guards the loop: names.at(page) would go out of range if the editor had more tabs
    // than names.
    ASSERT_EQ(editor->pages->count(), names.size());
    for (int page = 0; page < editor->pages->count(); ++page) {
        editor->pages->setCurrentIndex(page);
        EXPECT_FALSE(SaveScreenshot(*editor, "protokol-" + names.at(page)).isEmpty());
    }
    // The row stores STOKID 1, but the cell shows that card's CINSI.
    EXPECT_EQ(editor->kampanyaGrid->Model().index(0, 0).data().toString(), "Çay");
}

}  // namespace
