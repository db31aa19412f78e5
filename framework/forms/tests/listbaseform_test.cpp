/*
 * Tests the list form base with a card list and a movement list over small SQLite tables. SetUp
 * registers the editor class by name and a presenter handler that acts as its user: a list command
 * creates the editor, and the handler notes its mode and key and, for a new card, writes the row.
 * The tests then look at the list's query, the grid and the audit table. Cards are stored before
 * the list opens, because opening is what reads them, and confirmations are answered in advance
 * through the presenter's queue.
 */
#include "formfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/forms/formhooks.h"
#include "framework/forms/minilistform.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "schema/tables/tablegroups.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <tuple>

using namespace zd;

namespace {

constexpr int kModul = 2;
const QString kEditorClass = QStringLiteral("TDenemeListeEditor");

// A card editor that saves a new card with the next number, or closes on view and edit.
class TDenemeListeEditor : public TbaseEditDialog {
public:
    explicit TDenemeListeEditor(QWidget* parent) : TbaseEditDialog(parent)
    {
        // The fixture's OnDialog handler is registered under this object name, so the two must
        // agree. The class itself writes nothing; a new card is inserted by that handler.
        setObjectName(QStringLiteral("denemeListeEditor"));
        SetTableName(QStringLiteral("TBLDENEMEKART"));
    }
};

class TDenemeListe : public TbaseMiniListForm {
public:
    TDenemeListe()
    {
        setObjectName(QStringLiteral("denemeListe"));
        setWindowTitle(QStringLiteral("Deneme Kartları"));
        SetTableName(QStringLiteral("TBLDENEMEKART"));
        SetKeyField(QStringLiteral("KARTNO"));
        SetEditDialogClass(kEditorClass);
        SetActionCaption(QStringLiteral("Deneme Kartı"));
        SetModulRight(-1);
        // Ordering by KARTNO makes record n the card n that AddCards wrote, which the tests rely
        // on when they call SetRecNo. The DELETED filter is what takes a deleted card off the
        // list, since its row stays in the table.
        mainQ->SetSQLText(QStringLiteral("SELECT KARTNO, KOD, ADI FROM TBLDENEMEKART WHERE DELETED = 0 ORDER BY KARTNO"));
        miniGrid->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kod"));
        miniGrid->AddColumn(QStringLiteral("ADI"), QStringLiteral("Adı"));
        searchBox = CreateFastSearchPanel(this, Qt::TopEdge, miniGrid, QStringLiteral("Hızlı Arama"),
                                          QStringLiteral("KOD;ADI"));
    }
    // Marks the card as deleted instead of removing it. False tells the caller that the delete was
    // refused and nothing was written; an SQL error is not caught here and is left to the caller.
    bool DeleteRecordData(const QVariant& key) override
    {
        if (refuseDelete)
            return false;
        GetDataMod()->conn().Execute(QStringLiteral("UPDATE TBLDENEMEKART SET DELETED = 1 WHERE KARTNO = :K"),
                                     {{QStringLiteral("K"), key}});
        return true;
    }
    void Open() { FormShow(); }
    QLineEdit* searchBox;
    bool refuseDelete = false;
};

// A movement list over TBLDENEMEHAREKET: its dates, amounts and their total as the lists show them.
class TDenemeHareketler : public TbaseMiniListForm {
public:
    TDenemeHareketler()
    {
        SetTableName(QStringLiteral("TBLDENEMEHAREKET"));
        SetKeyField(QStringLiteral("KARTNO"));
        SetModulRight(-1);
        mainQ->SetSQLText(QStringLiteral("SELECT KARTNO, BELGENO, TARIH, VADE, TUTARI, SEHIR FROM TBLDENEMEHAREKET ORDER BY KARTNO"));
        // The second list names the date fields, whose cells the test expects as day, month and
        // year without the time.
        AddMovementColumns({{"BELGENO", "Belge No", 90}, {"TARIH", "Tarih", 80}, {"VADE", "Vade", 80},
                            {"TUTARI", "Tutarı", 100}, {"SEHIR", "Şehir", 90}},
                           {QStringLiteral("TARIH"), QStringLiteral("VADE")});
        ShowAmountTotal(QStringLiteral("#,#0"));
        miniGrid->LayoutChanged();
    }
    void Open() { FormShow(); }
};

class ListBaseFormTest : public FormRootTest {
protected:
    void SetUp() override
    {
        FormRootTest::SetUp();
        CreateTables(Conn(), Tables());
        // Makes the database itself refuse the soft delete of a card named 'HATA', so a test can
        // see a delete fail inside its transaction.
        Conn().Execute(QStringLiteral("CREATE TRIGGER SILHATA BEFORE UPDATE ON TBLDENEMEKART WHEN NEW.DELETED = 1 AND OLD.ADI = 'HATA' "
                                      "BEGIN SELECT RAISE(ABORT, 'Kart silinemez'); END"));
        RegisterFormClass(kEditorClass, [](QWidget* owner) -> QWidget* { return new TDenemeListeEditor(owner); });
        // For edAdd the handler writes card 999, above the numbers AddCards uses, so it sorts
        // last. The result is read from editorAnswer when the dialog runs, not when the handler is
        // registered.
        presenter.OnDialog(QStringLiteral("denemeListeEditor"), [this](QDialog& dialog) {
            auto& editor = static_cast<TbaseEditDialog&>(dialog);
            opened << editor.EditType();
            keys << editor.IndexValue();
            if (editor.EditType() == edAdd)
                Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, DELETED) VALUES(999, 'YENI', 'Yeni', 0)"));
            return editorAnswer;
        });
    }
    static QList<schema::TableDef> Tables()
    {
        using namespace schema;
        QList<TableDef> tables = UserLogDesignTables();
        tables << TableDef(QStringLiteral("TBLDENEMEKART"),
                           {AutoInc("ID"), Int("KARTNO"), Text("KOD", 20), Text("ADI", 50), Int("DELETED")})
               << TableDef(QStringLiteral("TBLDENEMEHAREKET"), {Int("KARTNO"), Text("BELGENO", 20), DateTime("TARIH"),
                                                                DateTime("VADE"), Decimal("TUTARI"), Text("SEHIR", 20)});
        return tables;
    }
    Connection& Conn() { return main->DataMod()->conn(); }
    // Codes run K1, K2 and on, and names "Kart 1", "Kart 2" and on, except that card 3 gets a name
    // with Turkish capitals for the search test. A count of 0 adds nothing.
    void AddCards(int count)
    {
        for (int i = 1; i <= count; ++i)
            Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, DELETED) VALUES(:N, :K, :A, 0)"),
                           {{QStringLiteral("N"), i}, {QStringLiteral("K"), QStringLiteral("K%1").arg(i)},
                            {QStringLiteral("A"), i == 3 ? QStringLiteral("IŞIK Lambası") : QStringLiteral("Kart %1").arg(i)}});
    }
    std::unique_ptr<TDenemeListe> List()
    {
        auto list = std::make_unique<TDenemeListe>();
        list->SetModulID(kModul);
        list->SetModulRight(-1);
        list->Open();
        return list;
    }
    int LogRows(int operation)
    {
        return Conn().Fetch(QStringLiteral("SELECT COUNT(*) FROM TBLLOG WHERE ISLEM = %1").arg(operation)).rows.front().value(0).toInt();
    }

    QList<TEditType> opened;
    QVariantList keys;
    int editorAnswer = QDialog::Accepted;
};

// Right 1 allows viewing alone, right 2 new, copy and view but neither edit nor delete, and -1 all
// five. An empty list leaves just the new command, as the others need a current row. Without a key
// field delete goes off while the other four stay on.
TEST_F(ListBaseFormTest, RightsRowsAndKeyDecideTheCommands)
{
    struct Case {
        const char* name;
        int rights;
        int cards;
        bool keyField;
        bool newOn, editOn, copyOn, viewOn, deleteOn;
    };
    const Case cases[] = {
        {"view only", 1, 2, true, false, false, false, true, false},
        {"new without edit", 2, 2, true, true, false, true, true, false},
        {"every right", -1, 2, true, true, true, true, true, true},
        {"empty list", -1, 0, true, true, false, false, false, false},
        {"no key field", -1, 2, false, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Conn().Execute(QStringLiteral("DELETE FROM TBLDENEMEKART"));
        AddCards(c.cards);
        auto list = List();
        list->SetModulRight(c.rights);
        if (!c.keyField)
            list->SetKeyField(QString());
        // List() opened with right -1, so the enabled states have to be worked out again after the
        // rights or the key field change.
        list->ActionList1Update();
        EXPECT_EQ(list->cmdNew->isEnabled(), c.newOn);
        EXPECT_EQ(list->cmdEdit->isEnabled(), c.editOn);
        EXPECT_EQ(list->cmdCopy->isEnabled(), c.copyOn);
        EXPECT_EQ(list->cmdView->isEnabled(), c.viewOn);
        EXPECT_EQ(list->cmdDelete->isEnabled(), c.deleteOn);
    }
}

TEST_F(ListBaseFormTest, CaptionsComeFromTheActionCaption)
{
    auto list = List();
    EXPECT_EQ(list->cmdNew->text(), QStringLiteral("Yeni Deneme Kartı Girişi"));
    EXPECT_EQ(list->cmdEdit->text(), QStringLiteral("Deneme Kartı Bilgilerini Düzelt"));
    EXPECT_EQ(list->cmdDelete->text(), QStringLiteral("Deneme Kartı Sil"));
    EXPECT_EQ(list->cmdView->toolTip(), QStringLiteral("Deneme Kartı Bilgilerini İncele"));
    EXPECT_EQ(list->cmdCopy->text(), QStringLiteral("Deneme Kartı Bilgilerini Kopyala"));
    EXPECT_EQ(list->IniCaption(), QString::number(kModul));
    EXPECT_EQ(list->cmdShowLog->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
}

// The number passed picks the command: 3 views, 0 adds, and 2 is the delete of the next test. The
// editor gets its key from the row under the cursor, here record 2 with card 2.
TEST_F(ListBaseFormTest, EditorCommandsOpenTheCardOfTheCurrentRow)
{
    AddCards(3);
    auto list = List();
    list->mainQ->SetRecNo(2);
    list->OnDatabaseCOmmand(3);
    ASSERT_EQ(opened, QList<TEditType>{edView});
    EXPECT_EQ(keys.value(0).toInt(), 2);

    // A view leaves the list as it was: a card written meanwhile is not listed yet.
    Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEKART(KARTNO, KOD, ADI, DELETED) VALUES(50, 'X', 'X', 0)"));
    list->OnDatabaseCOmmand(3);
    EXPECT_EQ(list->mainQ->RecordCount(), 3);

    list->OnDatabaseCOmmand(0);
    EXPECT_EQ(opened.last(), edAdd);
    // Three cards, card 50 written behind the list's back and the new 999 make 5. So an add
    // reloads the query, and the cursor ends on the new card.
    EXPECT_EQ(list->mainQ->RecordCount(), 5);
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("KARTNO")).AsInteger(), 999);

    // The commands stay enabled without a key field, as the rights test shows, so the refusal to
    // open an editor has to come from the command itself.
    list->SetKeyField(QString());
    opened.clear();
    for (int tag : {0, 1, 3, 4})
        list->OnDatabaseCOmmand(tag);
    EXPECT_TRUE(opened.isEmpty());
}

// A successful delete writes one audit row with the module and the card number. Three further
// tries write none: the trigger stops the first, refuseDelete the second and the answer "Hayır"
// the third. At the end 9 cards are still listed and no transaction is left open.
TEST_F(ListBaseFormTest, DeletionAndItsAuditRowShareOneTransaction)
{
    AddCards(10);
    Conn().Execute(QStringLiteral("UPDATE TBLDENEMEKART SET ADI = 'HATA' WHERE KARTNO = 4"));
    auto list = List();

    // Card 10 is the last row, so after its delete the cursor has to move back to row 9.
    list->mainQ->SetRecNo(10);
    presenter.QueueAnswer(0);  // "Evet"
    list->OnDatabaseCOmmand(2);
    EXPECT_EQ(list->mainQ->RecordCount(), 9);
    EXPECT_EQ(list->mainQ->RecNo(), 9);
    const ResultSet log = Conn().Fetch(QStringLiteral("SELECT MODUL, KAYITNO FROM TBLLOG WHERE ISLEM = 3"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows.front().value(0).toInt(), kModul);
    EXPECT_EQ(log.rows.front().value(1).toInt(), 10);

    // A failing delete, a refused one and a "Hayır" leave no audit row.
    list->mainQ->SetRecNo(4);
    presenter.QueueAnswer(0);
    list->OnDatabaseCOmmand(2);
    EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
    list->refuseDelete = true;
    list->mainQ->SetRecNo(2);
    presenter.QueueAnswer(0);
    list->OnDatabaseCOmmand(2);
    list->refuseDelete = false;
    presenter.QueueAnswer(1);
    list->OnDatabaseCOmmand(2);
    EXPECT_EQ(LogRows(3), 1);
    EXPECT_EQ(list->mainQ->RecordCount(), 9);
    EXPECT_FALSE(Conn().InTransactionScope());
}

// Row 3 of 5 is still row 3 after a refresh; when a single row is left, row 3 no longer exists and
// the cursor goes to row 1.
TEST_F(ListBaseFormTest, RefreshKeepsTheRowNumberOrGoesToTheLast)
{
    AddCards(5);
    auto list = List();
    list->mainQ->SetRecNo(3);
    list->ReFreshTables();
    EXPECT_EQ(list->mainQ->RecNo(), 3);
    Conn().Execute(QStringLiteral("DELETE FROM TBLDENEMEKART WHERE KARTNO > 1"));
    list->ReFreshTables();
    EXPECT_EQ(list->mainQ->RecNo(), 1);
}

TEST_F(ListBaseFormTest, QuickSearchFiltersBothFieldsIgnoringTurkishCase)
{
    AddCards(12);
    auto list = List();
    const auto shown = [&] { return list->miniGrid->View().ViewRecords().size(); };
    list->FastSearch(QStringLiteral("ışık*lamba"));
    EXPECT_EQ(shown(), 1);
    list->FastSearch(QStringLiteral("k1"));  // K1, K10, K11, K12 by code
    EXPECT_EQ(shown(), 4);
    list->FastSearch(QStringLiteral("kart%1"));  // "Kart 1", "Kart 10".. by name
    EXPECT_EQ(shown(), 4);
    list->FastSearch(QStringLiteral("  "));
    EXPECT_EQ(shown(), 12);
}

TEST_F(ListBaseFormTest, UserFieldAndTableCommandsNeedTheirWindows)
{
    auto list = List();
    EXPECT_FALSE(list->cmdKullaniciAlanlar->isEnabled());
    EXPECT_FALSE(list->cmdEkTablo->isEnabled());
    QStringList shown;
    // The hooks are shared by the whole program and the lambdas below hold a reference to the
    // local shown, so the old hooks have to be back in place before the test ends.
    const FormRootHooks saved = FormHooks();
    FormHooks().showUserFieldDefs = [&](int modul) { shown << QStringLiteral("alanlar %1").arg(modul); };
    FormHooks().showUserTableDefs = [&](int modul, const QString& table) { shown << QStringLiteral("tablolar %1 %2").arg(modul).arg(table); };
    // Opened a second time so that the list takes notice of the hooks, which were not yet set at
    // the first opening.
    list->Open();
    ASSERT_TRUE(list->cmdKullaniciAlanlar->isEnabled());
    ASSERT_TRUE(list->cmdKullaniciTable->isEnabled());
    list->cmdKullaniciAlanlar->trigger();
    list->cmdKullaniciTable->trigger();
    EXPECT_EQ(shown, (QStringList{"alanlar 2", "tablolar 2 TBLDENEMEKART"}));
    FormHooks() = saved;
}

TEST_F(ListBaseFormTest, AMovementListShowsItsDatesAndAmountsAndTotalsTheAmounts)
{
    // The INSERT names no columns, so its values must follow the column order given in Tables().
    // TARIH and VADE both get the :T value.
    for (const auto& [kartNo, tarih, tutari, sehir] : QList<std::tuple<int, const char*, double, const char*>>{
             {1, "2024-01-05 00:00:00", 1234.5, "Ankara"}, {2, "2024-02-29 00:00:00", 100, "Ankara"},
             {3, "2024-03-01 00:00:00", 0.75, "İzmir"}})
        Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEHAREKET VALUES(:N, 'B', :T, :T, :A, :S)"),
                       {{QStringLiteral("N"), kartNo}, {QStringLiteral("T"), QLatin1String(tarih)},
                        {QStringLiteral("A"), tutari}, {QStringLiteral("S"), QString::fromUtf8(sehir)}});
    TDenemeHareketler list;
    list.Open();
    TcxGrid& grid = *list.miniGrid;
    ASSERT_EQ(list.mainQ->RecordCount(), 3);
    const auto cell = [&grid](int row, const char* field, int role = Qt::DisplayRole) {
        // The model is addressed by section, so the field name is turned into a column index first
        // and then into that column's place among the sections.
        const int section = static_cast<int>(grid.Model().Sections().indexOf(grid.ColumnIndex(QLatin1String(field))));
        return grid.Model().data(grid.Model().index(row, section), role);
    };
    const struct {
        int row;
        const char* field;
        const char* text;
    } cells[] = {{0, "TARIH", "05.01.2024"}, {1, "VADE", "29.02.2024"}, {0, "TUTARI", "1.234,50"},
                 {2, "TUTARI", "0,75"}, {1, "TUTARI", "100,00"}, {2, "SEHIR", "İzmir"}};
    for (const auto& c : cells)
        EXPECT_EQ(cell(c.row, c.field).toString(), QString::fromUtf8(c.text)) << c.row << c.field;
    EXPECT_TRUE(cell(0, "TUTARI", Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    // 1234.5 + 100 + 0.75 = 1335.25, written with a dot for thousands and a decimal comma. The
    // footer has two decimals; the "#,#0" given to ShowAmountTotal is found on the group summary
    // instead.
    EXPECT_EQ(grid.FooterText(QStringLiteral("TUTARI")), QStringLiteral("1.335,25"));
    ASSERT_EQ(grid.View().groupSummaries.size(), 1);
    EXPECT_EQ(grid.View().groupSummaries.front().format, QStringLiteral("#,#0"));
}

// Has no expectation of its own; it draws the list with six cards and saves the picture. The fixed
// size keeps pictures from different runs comparable.
TEST_F(ListBaseFormTest, Screenshot)
{
    AddCards(6);
    auto list = List();
    list->resize(640, 420);
    list->show();
    SaveScreenshot(*list, QStringLiteral("minilist"));
}

}  // namespace
