/*
 * Drives the voucher list window against the test database: rows are inserted, the window is
 * opened for a list kind, and its commands are triggered as a user would. Outcomes are read from
 * the list's query, the grid, the messages kept by the presenter, and the voucher and log tables.
 * Editors are replaced by a recording hook, so opening a voucher leaves a text in a list instead
 * of a window. The later tests follow a cancellation through refusal by right, by the user's
 * answer and by the database routine.
 */
#include "finance/lists/finansmanlist.h"
#include "finance/lists/tests/listfixture.h"

#include "framework/core/userrights.h"
#include "framework/operations/operationhooks.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/screenshot.h"

#include <gtest/gtest.h>

using namespace zd;

namespace {

class FinansmanListTest : public FinanceListTest {
protected:
    void TearDown() override
    {
        // The recording hook captures this fixture, so it is cleared before the fixture goes away;
        // a later call would otherwise reach a dead object.
        OperationHooks().EditCariGiris = nullptr;
        OperationHooks().EditTahsilatTahsil = nullptr;
        FinanceListTest::TearDown();
    }

    // Module and list kind are set before show(), and the tests read the query straight after this
    // returns.
    std::unique_ptr<TfinansmanListFrm> OpenList(int listType)
    {
        auto list = std::make_unique<TfinansmanListFrm>(main.get());
        list->SetIslemModul(IslemModulNo(listType));
        list->SetIslemListe(listType);
        list->show();
        return list;
    }

    // Walks the whole query and leaves it at the end, so a test has to Locate a voucher before it
    // triggers a command. TARIH is cut to the day; other fields use their plain text, joined by
    // slashes.
    QStringList Rows(TfinansmanListFrm& list, const QStringList& fields)
    {
        QStringList rows;
        for (list.mainQ->First(); !list.mainQ->Eof(); list.mainQ->Next()) {
            QStringList cells;
            for (const QString& field : fields) {
                const TField& value = list.mainQ->FieldByName(field);
                cells << (field == QLatin1String("TARIH") ? value.AsDateTime().toString("dd.MM.yyyy") : value.AsString());
            }
            rows << cells.join(u'/');
        }
        return rows;
    }

    void Locate(TfinansmanListFrm& list, int kartNo)
    {
        // A failed ASSERT leaves this helper only; the calling test carries on with the cursor
        // wherever it is.
        ASSERT_TRUE(list.mainQ->Locate(QStringLiteral("KARTNO"), {kartNo}));
    }

    // The editor launcher of collections records what it was asked to open.
    QStringList& RecordCollectionEditor()
    {
        // Each call is kept as number and account code, so voucher 4 of account C001 gives
        // "4:C001" and an empty code gives "1:".
        OperationHooks().EditCariGiris = [this](int id, const TSelectCari& cari) {
            opened << QStringLiteral("%1:%2").arg(id).arg(cari.FirmaKodu);
            return false;
        };
        return opened;
    }

    // The time 14:30 is stored on purpose with the day, so that a test can see whether the list
    // drops it. The document number follows from the key: voucher 3 gets B3.
    void AddVoucher(const char* table, int kartNo, int cariId, const QDate& day, double tutari = 10)
    {
        Insert(QLatin1String(table), {{"KARTNO", kartNo}, {"CARIID", cariId}, {"BELGENO", QStringLiteral("B%1").arg(kartNo)},
                                      {"TARIH", day.toString("yyyy-MM-dd 14:30:00")}, {"TUTARI", tutari}, {"DELETED", 0}});
    }

    QStringList opened;
};

TEST_F(FinansmanListTest, SpecialAccountsListTheirCaptionsAndOpenWithAnEmptyAccount)
{
    const QDate today = Clock::Today();
    // Accounts -1, -2 and -3 are the special ones and 1 is a real account. The amounts are ten
    // times the key: 10, 20, 30 and 40.
    for (const auto& [kartNo, cariId] : {std::pair{1, -1}, {2, -2}, {3, -3}, {4, 1}})
        AddVoucher("TBLCARIGIRIS", kartNo, cariId, today, 10.0 * kartNo);
    // Voucher 5 is flagged as deleted below; if it were listed, it would add a row and another 10
    // to the footer.
    AddVoucher("TBLCARIGIRIS", 5, 1, today);
    Conn().Execute(QStringLiteral("Update TBLCARIGIRIS Set DELETED = 1 Where KARTNO = 5"));
    auto list = OpenList(1);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Tüm Cari Giriş Bordroları"));
    EXPECT_EQ(list->cmdNew->text(), QStringLiteral("Yeni Cari Giriş"));
    // The fixed date matches because the test clock's today is 11 March 2025. Special accounts
    // repeat their caption in all three account columns.
    EXPECT_EQ(Rows(*list, {"KARTNO", "FIRMAKODU", "FIRMAADI", "FIRMAUNVANI", "TARIH"}),
              (QStringList{"1/PEŞİN/PEŞİN/PEŞİN/11.03.2025", "2/AÇILIŞ/AÇILIŞ/AÇILIŞ/11.03.2025",
                           "3/DEVİR/DEVİR/DEVİR/11.03.2025", "4/C001/Deniz Gıda/Deniz Gıda Ltd./11.03.2025"}));
    // 10 + 20 + 30 + 40, without the deleted voucher's 10.
    EXPECT_EQ(list->miniGrid->FooterText(QStringLiteral("TUTARI")), QStringLiteral("100,00"));
    EXPECT_EQ(list->mainQ->FieldByName(QStringLiteral("TARIH")).AsDateTime().time(), QTime(0, 0)) << "the day only";
    const auto& cells = list->miniGrid->Model();
    // Reads the cell as the grid displays it, where a leftover time of day would show up in the
    // text.
    EXPECT_EQ(cells.data(cells.index(0, list->miniGrid->ColumnIndex(QStringLiteral("TARIH")))).toString(),
              QStringLiteral("11.03.2025"));
    RecordCollectionEditor();
    for (int kartNo : {1, 3, 4}) {
        Locate(*list, kartNo);
        list->cmdView->trigger();
    }
    // The captions belong to the list: for the special accounts the editor receives an empty code,
    // not PEŞİN or DEVİR.
    EXPECT_EQ(opened, (QStringList{"1:", "3:", "4:C001"}));
    list->resize(1000, 360);
    SaveScreenshot(*list, QStringLiteral("finansmanlist"));
}

TEST_F(FinansmanListTest, SettlementsAndTransfersShowNoAccountColumns)
{
    // Kinds 16, 17 and 167 are the settlements and transfers; the other four show the account.
    const struct {
        int listType;
        bool accounts;
    } cases[] = {{0, true}, {1, true}, {11, true}, {12, true}, {16, false}, {17, false}, {167, false}};
    for (const auto& c : cases) {
        auto list = OpenList(c.listType);
        EXPECT_TRUE(list->mainQ->Active()) << c.listType;
        // The columns exist for each kind and differ only in visibility. The index is used
        // unchecked, so removing a column instead of hiding it would break this access.
        for (const char* field : {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI"})
            EXPECT_EQ(list->miniGrid->View().columns[list->miniGrid->ColumnIndex(QLatin1String(field))].visible, c.accounts)
                << c.listType << ' ' << field;
        EXPECT_EQ(list->TableName().startsWith(QStringLiteral("TBLCARI")), true);
    }
}

TEST_F(FinansmanListTest, WithoutBackDatedRightsOnlyVouchersFromTodayOpenOrCancel)
{
    main->ActiveUser().SetGeriyeDonukIslem(false);
    // Yesterday's voucher is the back-dated one and today's is the control that must still open.
    AddVoucher("TBLCARIGIRIS", 1, 1, Clock::Today().addDays(-1));
    AddVoucher("TBLCARIGIRIS", 2, 1, Clock::Today());
    auto list = OpenList(1);
    RecordCollectionEditor();
    for (int kartNo : {1, 2}) {
        Locate(*list, kartNo);
        list->cmdView->trigger();
    }
    EXPECT_EQ(opened, QStringList{"2:C001"});
    // Voucher 1 raised this error; opening voucher 2 afterwards reached the recording hook and
    // added no message.
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    // Counting from here shows that the cancellation stops at the rights error: a question asked
    // first would make the difference two.
    const qsizetype shown = presenter.Shown().size();
    Locate(*list, 1);
    list->DeleteRecord();
    EXPECT_EQ(presenter.Shown().size(), shown + 1) << "the rights error only";
    EXPECT_EQ(Value("Select DELETED From TBLCARIGIRIS Where KARTNO = 1").toInt(), 0);
    main->ActiveUser().SetGeriyeDonukIslem(true);
}

TEST_F(FinansmanListTest, CancellingNeedsTheDeleteRightOfTheModule)
{
    AddVoucher("TBLCARIGIRIS", 1, 1, Clock::Today());
    // Right value 1 lets the user open vouchers but not cancel them, while 15 allows both.
    for (const auto& [right, enabled] : {std::pair{1, false}, {15, true}}) {
        SetRight(9, right);
        auto list = OpenList(1);
        EXPECT_EQ(list->cmdDelete->isEnabled(), enabled) << right;
        EXPECT_EQ(list->cmdDelete->text(), QStringLiteral("Belge İptal"));
        EXPECT_TRUE(list->cmdView->isEnabled());
    }
}

TEST_F(FinansmanListTest, ACancelledVoucherLeavesTheListAfterOneQuestionWithOneAuditRow)
{
    SetRight(9, 15);
    SetRight(22, 15);
    // This collection is saved through the voucher code and so moves the account balance, which
    // the last check needs. The settlement below is a bare row on special account -1.
    const int collection = SaveCash(ftCariGiris, {100});
    AddVoucher("TBLCARIGIRISTAHSIL", 1, -1, Clock::Today());
    const struct {
        int listType;
        const char* table;
        int kartNo;
        int module;
    } cases[] = {{1, "TBLCARIGIRIS", collection, 9}, {17, "TBLCARIGIRISTAHSIL", 1, 22}};
    for (const auto& c : cases) {
        const QString label = QString::number(c.listType);
        auto list = OpenList(c.listType);
        Locate(*list, c.kartNo);
        const QString logs = QStringLiteral("Select COUNT(*) From TBLLOG Where ISLEM = 3 AND MODUL = %1").arg(c.module);
        // Declined: the voucher stays, without an audit row.
        qsizetype shown = presenter.Shown().size();
        // Command 2 cancels the current voucher. No answer is queued, which the presenter treats
        // as declining the question.
        list->OnDatabaseCOmmand(2);
        EXPECT_EQ(presenter.Shown().size(), shown + 1) << label.toStdString();
        EXPECT_EQ(Count(logs), 0) << label.toStdString();
        EXPECT_EQ(list->mainQ->RecordCount(), 1) << label.toStdString();

        shown = presenter.Shown().size();
        // Answer 0 accepts the question.
        presenter.QueueAnswer(0);
        list->OnDatabaseCOmmand(2);
        // One more message means the question alone, with no further notice after a successful
        // cancellation.
        EXPECT_EQ(presenter.Shown().size(), shown + 1) << label.toStdString();
        EXPECT_EQ(Count(logs), 1) << label.toStdString();
        EXPECT_EQ(list->mainQ->RecordCount(), 0) << label.toStdString();
        // Cancelling keeps the row and sets its flag; the voucher disappears because the list
        // leaves out flagged rows.
        EXPECT_EQ(Value(QStringLiteral("Select DELETED From %1 Where KARTNO = %2").arg(QLatin1String(c.table)).arg(c.kartNo))
                      .toInt(),
                  1)
            << label.toStdString();
    }
    // The 100 booked by SaveCash is reversed, which leaves account 1 at 250 on both sides.
    EXPECT_EQ(Balance(1), (QVariantList{250.0, 250.0})) << "the collection's credit was taken back";
}

TEST_F(FinansmanListTest, ACancellationRefusedByItsRoutineLeavesNoAuditRow)
{
    // Cancelled at another station after the list was read: the routine refuses it.
    const struct {
        int listType;
        const char* table;
        int module;
    } cases[] = {{1, "TBLCARIGIRIS", 9}, {17, "TBLCARIGIRISTAHSIL", 22}, {167, "TBLCARIVIRMAN", 80}};
    for (const auto& c : cases) {
        const QString label = QString::number(c.listType);
        SetRight(c.module, 15);
        AddVoucher(c.table, 1, -1, Clock::Today());
        auto list = OpenList(c.listType);
        Locate(*list, 1);
        // The flag is set behind the window's back, so the list still holds the voucher and the
        // command gets as far as the routine.
        Conn().Execute(QStringLiteral("Update %1 Set DELETED = 1 Where KARTNO = 1").arg(QLatin1String(c.table)));
        // The user accepts, so the refusal tested here comes from the routine and not from the
        // answer.
        presenter.QueueAnswer(0);
        list->OnDatabaseCOmmand(2);
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Hatalı İşlem")) << label.toStdString();
        // The log row must depend on the routine's success: here the question was accepted and
        // still nothing may be logged.
        EXPECT_EQ(Count(QStringLiteral("Select COUNT(*) From TBLLOG Where ISLEM = 3 AND MODUL = %1").arg(c.module)), 0)
            << label.toStdString();
        // The list is read again even after a refusal, so the voucher cancelled elsewhere drops
        // out.
        EXPECT_EQ(list->mainQ->RecordCount(), 0) << "read again: " << label.toStdString();
    }
}

}  // namespace
