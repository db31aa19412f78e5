/*
 * Tests the editor base that works on a document through temporary copies of its header and lines.
 * A small editor supplies the SQL for its two tables, and the fixture stores document 5 with three
 * lines plus a single line for document 6. Setting FBelgeID and then showing the window loads that
 * document or, with -1, starts a new one. Destroying the window removes its work tables and the
 * number held for it. The last tests steer the questions on leaving through cmdSave and FSaved.
 */
#include "formfixture.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/lineeditorbase.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "platform/ui/verticalgrid.h"
#include "schema/tables/tablegroups.h"

#include <QAction>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace zd;

namespace {

constexpr int kModul = 7;

// Lines point to their header through BASLIKID, which holds the header's KARTNO and not its ID.
// The stored header with KARTNO 5 gets an ID of its own, so the two must not be mixed up.
QList<schema::TableDef> DocumentTables()
{
    using namespace schema;
    return {
        TableDef(QStringLiteral("TBLDENEMEBASLIK"),
                 {AutoInc("ID"), Int("KARTNO"), Text("BELGENO", 20), DateTime("TARIH"), Text("ACIKLAMA", 50), Int("DELETED")}),
        TableDef(QStringLiteral("TBLDENEMEHAREKET"), {AutoInc("ID"), Int("BASLIKID"), Int("SIRANO"), Decimal("TUTAR")}),
    };
}

// The smallest editor over the base: a header with its lines, copied as they are stored.
class TDenemeHareketEditor : public TlineEditorBase {
public:
    TDenemeHareketEditor()
    {
        setObjectName(QStringLiteral("denemeHareketEditor"));
        FMainTableName = QStringLiteral("TBLDENEMEBASLIK");
        FDetayTableName = QStringLiteral("TBLDENEMEHAREKET");
        QHBoxLayout* body = BuildFrame(new QToolBar(this), 300, {&DocumentHeaderRows()});
        BuildPages(QStringLiteral("Ekli Belgeler"));
        body->addWidget(mainPage, 1);
    }

    int GetModulNo() override { return kModul; }

    // Writes the single header row of a new document into the work table. belgeNo is put into the
    // SQL without quotes, so it has to be text that SQL can read as a value.
    void NewDocument() override
    {
        const TNewDocumentNumber number = ReserveNewNumber(kModul);
        ExecSQL(QStringLiteral("Insert Into ") + FBaslikTable + QStringLiteral("(KARTNO, BELGENO, DELETED) Values(") +
                QString::number(FIslemNo) + QStringLiteral(", ") + number.belgeNo + QStringLiteral(", 0)"));
    }

    // Fills both work tables from the stored ones, with FBelgeID matched against KARTNO for the
    // header and BASLIKID for the lines. EDITSTATUS starts at 0, so that no copied line looks
    // deleted, which is status 3.
    void LoadDocument() override
    {
        const QString id = QString::number(FBelgeID);
        ExecSQL(QStringLiteral("Insert Into ") + FBaslikTable + QStringLiteral("(ID, KARTNO, BELGENO, DELETED) ") +
                QStringLiteral("Select ID, KARTNO, BELGENO, DELETED From TBLDENEMEBASLIK Where KARTNO = ") + id);
        ExecSQL(QStringLiteral("Insert Into ") + FDetayTable + QStringLiteral("(ID, BASLIKID, SIRANO, TUTAR, EDITSTATUS) ") +
                QStringLiteral("Select ID, BASLIKID, SIRANO, TUTAR, 0 From TBLDENEMEHAREKET Where BASLIKID = ") + id);
    }

    void OpenDocument() override
    {
        OpenHeader();
        Reopen(1);
    }

    void Reopen(int recNo) { OpenLines(QStringLiteral("SIRANO"), QStringLiteral("#,#0.00"), recNo); }

    using TlineEditorBase::ConfirmCancel;

protected:
    // The load runs on the first show; a later show returns early, so it cannot load over edits in
    // the work tables. ClearChanged comes last because the load must not count as a change:
    // cmdSave is expected to be disabled right after opening.
    void FormShow() override
    {
        if (!FirstShow())
            return;
        ShowWithMenus();
        LoadWorkTables();
        ClearChanged();
    }

private:
    // GORUNEN is in no stored table, so finding it in the header's work table proves that a column
    // added by an editor gets there.
    void AddHeaderTableColumns() override
    {
        Table()->FieldList().AddField(QStringLiteral("GORUNEN"), ftString, fkData, 30, 0, QString(), false, false);
    }
};

class LineEditorBaseTest : public FormRootTest {
protected:
    // The base SetUp has to run first, because Conn() goes through main.
    void SetUp() override
    {
        FormRootTest::SetUp();
        CreateTables(Conn(), schema::NumberingTables() + schema::UserLogDesignTables() + DocumentTables());
        CreateAttachmentsDatabase();
        Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEBASLIK(KARTNO, BELGENO, DELETED) VALUES(5, 'A1', 0)"));
        for (int line = 1; line <= 3; ++line)
            Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEHAREKET(BASLIKID, SIRANO, TUTAR) VALUES(5, %1, %2)")
                               .arg(line)
                               .arg(line * 10));
        // Belongs to document 6, which has no stored header. It would raise the line count of
        // document 5 if the lines were not filtered by document.
        Conn().Execute(QStringLiteral("INSERT INTO TBLDENEMEHAREKET(BASLIKID, SIRANO, TUTAR) VALUES(6, 1, 99)"));
    }

    Connection& Conn() { return main->DataMod()->conn(); }
    int Count(const QString& sql) { return Conn().Fetch(sql).rows.front().value(0).toInt(); }
    // Reads the temp schema, where the work tables live; value 1 of each table_info row is the
    // column name. An unknown table gives an empty list.
    QStringList Columns(const QString& table)
    {
        QStringList names;
        for (const QVariantList& row : Conn().Fetch(QStringLiteral("PRAGMA temp.table_info(") + table + u')').rows)
            names << row.value(1).toString();
        return names;
    }

    // FBelgeID has to be set before show, since showing the window starts the load. The caller
    // owns the editor, and resetting the pointer destroys the window.
    std::unique_ptr<TDenemeHareketEditor> Open(int belgeId)
    {
        auto editor = std::make_unique<TDenemeHareketEditor>();
        editor->FBelgeID = belgeId;
        editor->show();
        return editor;
    }
};

// The work tables copy the stored columns, add the key and the kind's columns, and the
// lines their edit state; they belong to the window and go with it.
TEST_F(LineEditorBaseTest, StoredDocumentIsCopiedIntoWorkTablesOfItsOwn)
{
    auto editor = Open(5);
    EXPECT_EQ(editor->FIslemNo, 5);
    const QStringList header = Columns(editor->BaslikTableName());
    for (const char* name : {"ID", "KARTNO", "BELGENO", "TARIH", "INDEXID", "GORUNEN"})
        EXPECT_TRUE(header.contains(QLatin1String(name))) << name;
    EXPECT_EQ(Columns(editor->DetayTableName()),
              (QStringList{"ID", "BASLIKID", "SIRANO", "TUTAR", "INDEXID", "EDITSTATUS"}));
    EXPECT_EQ(editor->Baslik(QStringLiteral("BELGENO")).AsString(), QStringLiteral("A1"));
    EXPECT_EQ(editor->detayQ->RecordCount(), 3);
    EXPECT_EQ(editor->mainPage->currentIndex(), 0);
    EXPECT_EQ(editor->mainPage->tabText(3), QStringLiteral("Ekli Belgeler"));
    EXPECT_FALSE(editor->cmdSave->isEnabled());

    auto other = Open(6);
    EXPECT_NE(other->DetayTableName(), editor->DetayTableName());
    EXPECT_EQ(other->detayQ->RecordCount(), 1);
    const QString lines = editor->DetayTableName();
    editor.reset();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = '" + lines + "'"), 0);
    EXPECT_EQ(other->detayQ->RecordCount(), 1);
}

TEST_F(LineEditorBaseTest, ReopenedLinesLeaveDeletedOnesOutAndKeepTheirPlace)
{
    const struct {
        const char* deleted;  // SIRANO list marked deleted
        int recNo;
        int rows;
        int siraNo;  // under the cursor; 0 none
    } cases[] = {
        {"0", 2, 3, 2},
        {"2", 2, 2, 3},
        {"0", 9, 3, 3},
        {"3", 3, 2, 2},
        {"1, 2, 3", 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        auto editor = Open(5);
        ASSERT_TRUE(editor->ExecSQL(QStringLiteral("UPDATE ") + editor->DetayTableName() +
                                    QStringLiteral(" SET EDITSTATUS = 3 WHERE SIRANO IN (") + QLatin1String(c.deleted) +
                                    u')'));
        editor->Reopen(c.recNo);
        EXPECT_EQ(editor->detayQ->RecordCount(), c.rows);
        if (c.siraNo > 0) {
            EXPECT_EQ(editor->detayQ->FieldByName(QStringLiteral("SIRANO")).AsInteger(), c.siraNo);
        }
        EXPECT_EQ(editor->cmdSatirSil->isEnabled(), c.rows > 0);
    }
}

// A new document's number is held in IDRESERV while its editor is open, for it alone.
TEST_F(LineEditorBaseTest, NewDocumentHoldsItsNumberUntilTheEditorGoes)
{
    // Both editors are open together, so the second number has to avoid the one still reserved by
    // the first as well as the stored 5.
    auto first = Open(-1);
    auto second = Open(-1);
    EXPECT_NE(first->FIslemNo, second->FIslemNo);
    EXPECT_GT(first->FIslemNo, 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM IDRESERV WHERE MODULID = %1").arg(kModul)), 2);
    EXPECT_EQ(first->Baslik(QStringLiteral("KARTNO")).AsInteger(), first->FIslemNo);
    first.reset();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM IDRESERV WHERE KARTNO = %1").arg(second->FIslemNo)), 1);
    second.reset();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM IDRESERV"), 0);
}

// Leaving with something to save asks once; a "Hayır" keeps the editor open.
TEST_F(LineEditorBaseTest, LeavingUnsavedAsksOnce)
{
    // A question needs an enabled cmdSave and a false FSaved together; in the other two states the
    // window closes at once.
    const struct {
        bool saveEnabled;
        bool saved;
        int answer;  // 0 "Evet", 1 "Hayır", -1 no question
        bool stays;
    } cases[] = {
        {true, false, 1, true},
        {true, false, 0, false},
        {true, true, -1, false},
        {false, false, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saveEnabled << c.saved << c.answer);
        auto editor = Open(5);
        editor->cmdSave->setEnabled(c.saveEnabled);
        editor->FSaved = c.saved;
        // The presenter keeps earlier messages, so the questions of this case are counted from
        // here.
        const int shown = presenter.Shown().size();
        if (c.answer >= 0)
            presenter.QueueAnswer(c.answer);
        editor->close();
        EXPECT_EQ(editor->isVisible(), c.stays);
        EXPECT_EQ(presenter.Shown().size() - shown, c.answer >= 0 ? 1 : 0);
        if (c.answer >= 0) {
            EXPECT_EQ(presenter.Last().text, QStringLiteral("Bilgiler saklanmadı\r\n\r\nÇıkmak istediğinizden emin misiniz?"));
        }
        if (c.stays) {
            // After a "Hayır" the next try asks again.
            presenter.QueueAnswer(0);
            editor->close();
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(presenter.Shown().size() - shown, 2);
        }
    }
}

// Cancelling asks only when there is something to save.
TEST_F(LineEditorBaseTest, CancelIsConfirmedOnlyWithChanges)
{
    auto editor = Open(5);
    const int shown = presenter.Shown().size();
    EXPECT_TRUE(editor->ConfirmCancel());
    EXPECT_EQ(presenter.Shown().size(), shown);
    // Enabling cmdSave is enough to count as a change; no data is edited here. Answer 1 refuses
    // the cancel, answer 0 lets it go on.
    editor->cmdSave->setEnabled(true);
    presenter.QueueAnswer(1);
    EXPECT_FALSE(editor->ConfirmCancel());
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Yaptığınız değişiklikler kaydedilmeyecek.\r\n\r\nEmin misiniz?"));
    presenter.QueueAnswer(0);
    EXPECT_TRUE(editor->ConfirmCancel());
}

}  // namespace
