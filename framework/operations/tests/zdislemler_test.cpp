/*
 * Drives TZdIslemler through creating, editing, deleting and listing documents by operation
 * number, with fake windows and scripted pickers in place of the real ones. A call first has to
 * find its window or routine and pass the rights check; a new document may then ask for an account
 * or bank before its window opens. The tests read the outcome from the return value, the last
 * message and the list of opened windows. Routines, hooks and rights are set per test, and the
 * shared hooks are put back afterwards.
 */
#include "operationsfixture.h"

#include "framework/commands/stdconst.h"
#include "framework/core/logfile.h"
#include "framework/core/userrights.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/operations/operationhooks.h"
#include "framework/operations/operationrights.h"
#include "framework/operations/selectform.h"
#include "framework/operations/zdislemler.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/cxgrid.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zd;

namespace {

class IslemlerTest : public OperationsTest {
protected:
    void SetUp() override
    {
        OperationsTest::SetUp();
        saved = OperationHooks();
    }
    void TearDown() override
    {
        OperationHooks() = saved;
        // The hook set by one test captures a local variable of that test by reference, so it must
        // not stay bound after it.
        MainHooks().hostedListCurrentId = nullptr;
        OperationsTest::TearDown();
    }
    void Right(int modul, int right) { main->ActiveUser().RightList().AddRight(modul, right); }
    void AddCari(int kartNo, int tip, int barred = 0)
    {
        // The first arg() fills each %1, so one number gives the card, its code and its name: 2
        // becomes KARTNO 2, 'C2' and 'Cari 2'. ID is left to the database and need not equal
        // KARTNO.
        Exec(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED, FIRMATIPI, SATISYAPILMASIN) "
                            "VALUES(%1, 'C%1', 'Cari %1', 0, %2, %3)").arg(kartNo).arg(tip).arg(barred));
    }
    bool PickerRan() const { return presenter.DialogsRun().contains(QStringLiteral("zd::TselectForm")); }
    // Needs at least one opened window, because last() may not be called on an empty list.
    const OpenedWindow& LastOpened() { return FakeIslemWindow::Opened().last(); }

    TZdIslemler islemler;
    OperationRoutines saved;
};

TEST_F(IslemlerTest, OperationsWithoutAModuleTakeTheModuleOfTheirDocumentType)
{
    // Each pair is an operation number and the module expected when IslemModulNo gives -1 for it.
    const std::pair<int, int> cases[] = {{53, 56}, {54, 57}, {55, 58}, {56, 59}, {63, 63}, {89, 68}, {156, 71}, {170, 61},
                                         {171, 62}, {241, 110}, {33, 4}, {87, 4}, {88, 4}, {102, 4}, {159, 72}, {160, 73}};
    for (const auto& [islem, modul] : cases) {
        // A module of the operation's own wins over the one in the table; the pair counts only
        // where there is none.
        if (IslemModulNo(islem) == -1)
            EXPECT_EQ(IslemRightModul(islem), modul) << islem;
        else
            EXPECT_EQ(IslemRightModul(islem), IslemModulNo(islem)) << islem;
    }
    // No fallback is accepted for these: if IslemModulNo gives -1, the right module must be -1
    // too.
    for (int islem : {86, 90, 161, 162, 166})
        EXPECT_EQ(IslemRightModul(islem), IslemModulNo(islem)) << islem;
}

TEST_F(IslemlerTest, WithoutPastDatesAnEditOfYesterdaysDocumentIsRefused)
{
    main->ActiveUser().SetGeriyeDonukIslem(false);
    RegisterFakeWindow(QStringLiteral("TsatisFaturasiFrm"));
    // The table is looked up from the module, so the rows land where the date check for operation
    // 2 will read them.
    const QString table = ModulTableName(IslemRightModul(2));
    ASSERT_FALSE(table.isEmpty());
    const QString yesterday = Clock::Today().addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 10:00:00");
    // Midnight is the earliest moment of today, which tests the edge: document 6 must still count
    // as today's.
    const QString today = Clock::Today().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    Exec(QStringLiteral("INSERT INTO %1(KARTNO, TARIH, DELETED) VALUES(5, '%2', 0)").arg(table, yesterday));
    Exec(QStringLiteral("INSERT INTO %1(KARTNO, TARIH, DELETED) VALUES(6, '%2', 0)").arg(table, today));
    Exec(QStringLiteral("INSERT INTO %1(KARTNO, DELETED) VALUES(7, 0)").arg(table));
    AddCari(40, 0);

    // Document 5 is from yesterday, 7 has no date and 99 does not exist. A date that cannot be
    // read is refused just like a past one.
    for (int belge : {5, 7, 99}) {
        EXPECT_FALSE(islemler.IslemDuzelt(2, belge, 40)) << belge;
        EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası")) << belge;
    }
    EXPECT_TRUE(FakeIslemWindow::Opened().isEmpty());
    EXPECT_TRUE(islemler.IslemDuzelt(2, 6, 40));
    ASSERT_EQ(FakeIslemWindow::Opened().size(), 1);
    EXPECT_EQ(LastOpened().belge, 6);
    EXPECT_EQ(LastOpened().cari.KartNo, 40);
    EXPECT_EQ(LastOpened().owner, main.get());

    // Only the flag changes, so the date alone was what held document 5 back.
    main->ActiveUser().SetGeriyeDonukIslem(true);
    EXPECT_TRUE(islemler.IslemDuzelt(2, 5, 40));
}

TEST_F(IslemlerTest, TheBankDocumentListNeedsTheEditBit)
{
    RegisterFakeWindow(QStringLiteral("TbankaHareketListFrm"));
    RegisterFakeWindow(QStringLiteral("TfinansmanListFrm"));
    const int modul = IslemRightModul(13);
    // Both modules get the view bit alone, which is enough for the voucher list but not for the
    // bank list.
    Right(modul, RightView);
    Right(IslemRightModul(1), RightView);
    EXPECT_FALSE(islemler.ShowBankaList(13));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_TRUE(FakeIslemWindow::Opened().isEmpty());
    EXPECT_TRUE(islemler.ShowFinansmanList(1));  // a view right opens the voucher list
    EXPECT_EQ(LastOpened().liste, 1);

    // Adding a right again for the same module has to take effect over the earlier view bit.
    Right(modul, RightView | RightEdit);
    EXPECT_FALSE(islemler.ShowBankaList(13));  // opens, and answers false as it always has
    // As the return value is false either way, the opened window is what shows that the list was
    // allowed.
    EXPECT_EQ(LastOpened().className, QStringLiteral("TbankaHareketListFrm"));
    EXPECT_EQ(LastOpened().liste, 13);
    EXPECT_EQ(LastOpened().modul, modul);
}

TEST_F(IslemlerTest, NewDocumentsThatChooseNoAccount)
{
    for (const char* name : {"TpesinSatisFaturasi", "TodemeTahsilatFrm", "TtahsilatTahsilFrm"})
        RegisterFakeWindow(QString::fromLatin1(name));
    // With two accounts on file a picker would have something to offer, so its absence below is
    // not for want of rows.
    AddCari(1, 0);
    AddCari(2, 0);
    const struct {
        int islem;
        const char* window;
        // The account number the window receives without a choice: -1 for operation 31, but 0 for
        // 16 and 17.
        int kartNo;
    } cases[] = {{31, "TpesinSatisFaturasi", -1}, {16, "TodemeTahsilatFrm", 0}, {17, "TtahsilatTahsilFrm", 0}};
    for (const auto& c : cases) {
        EXPECT_TRUE(islemler.YeniIslem(c.islem)) << c.islem;
        EXPECT_EQ(LastOpened().className, QString::fromLatin1(c.window));
        EXPECT_EQ(LastOpened().cari.KartNo, c.kartNo) << c.islem;
        EXPECT_EQ(LastOpened().modul, IslemRightModul(c.islem)) << c.islem;
    }
    EXPECT_FALSE(PickerRan());
}

TEST_F(IslemlerTest, ANewDocumentOffersTheAccountsOfItsTypesOnly)
{
    RegisterFakeWindow(QStringLiteral("TalisFaturasiFrm"));
    // Account 1 has the wrong type and 3 is barred, so operation 3 should offer 2 and 4, of types
    // 1 and 6.
    AddCari(1, 0);
    AddCari(2, 1);
    AddCari(3, 1, 1);  // barred from trade
    AddCari(4, 6);
    QStringList offered;
    // The handler plays the user while the picker is open: it notes the visible rows, selects one
    // and presses OK. The result is read after the trigger, which is what sets it.
    OnPicker([&](TselectForm& form) {
        for (int record : form.Grid().View().ViewRecords())
            offered << form.Grid().View().Value(record, form.Grid().View().columns[form.Grid().ColumnIndex("FIRMAKODU")]).toString();
        // Records count from 0, so record 1 of C2 and C4 is C4, and the window must receive
        // account 4.
        form.Grid().Site()->setCurrentIndex(form.Grid().Model().IndexOfRecord(1));
        form.cmdOK->trigger();
        return form.result();
    });
    EXPECT_TRUE(islemler.YeniIslem(3));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("C2"), QStringLiteral("C4")}));
    EXPECT_EQ(LastOpened().cari.KartNo, 4);

    OnPicker([](TselectForm& form) {
        form.reject();
        return form.result();
    });
    // LastOpened would still show the window of the first call, so the count is compared instead.
    const qsizetype opened = FakeIslemWindow::Opened().size();
    EXPECT_FALSE(islemler.YeniIslem(3));  // a cancelled picker ends it silently
    EXPECT_EQ(FakeIslemWindow::Opened().size(), opened);
}

TEST_F(IslemlerTest, TheAccountPickerStartsOnTheHostedListsCurrentAccount)
{
    RegisterFakeWindow(QStringLiteral("TcariCikisForm"));
    for (int i = 1; i <= 3; ++i)
        AddCari(i, 0);
    // The hook reports an ID, while the document carries a KARTNO, so the ID of card 2 is looked
    // up first.
    const int hostedId = connection.Fetch(QStringLiteral("Select ID From TBLCARI Where KARTNO = 2")).rows.front().value(0).toInt();
    main->HostForm(new QWidget);
    // Any list kind other than Cari gets 0, so asking for the wrong kind would not lead to account
    // 2.
    MainHooks().hostedListCurrentId = [&](QWidget&, HostedListKind kind) { return kind == HostedListKind::Cari ? hostedId : 0; };
    int current = 0;
    OnPicker([&](TselectForm& form) {
        // Read before OK and without moving the grid, so this is the row the picker itself started
        // on. Account 2 is neither first nor last, so a default position would not pass.
        current = form.Query().FieldByName(QStringLiteral("ID")).AsInteger();
        form.cmdOK->trigger();
        return form.result();
    });
    EXPECT_TRUE(islemler.YeniIslem(0));
    EXPECT_EQ(current, hostedId);
    EXPECT_EQ(LastOpened().cari.KartNo, 2);
}

TEST_F(IslemlerTest, BankDocumentsChooseTheBankAndBelongToTheApplication)
{
    RegisterFakeWindow(QStringLiteral("TgelenHavaleFrm"));
    for (int i = 1; i <= 2; ++i)
        Exec(QStringLiteral("INSERT INTO TBLBANKALAR(KARTNO, BANKAKODU, BANKAADI, DOVIZID, DELETED) VALUES(%1, 'B%1', 'Banka %1', 0, 0)")
                 .arg(i));
    OnPicker([](TselectForm& form) {
        form.Grid().Site()->setCurrentIndex(form.Grid().Model().IndexOfRecord(1));
        form.cmdOK->trigger();
        return form.result();
    });
    EXPECT_TRUE(islemler.YeniIslem(20));
    EXPECT_EQ(LastOpened().banka.KartNo, 2);
    EXPECT_EQ(LastOpened().banka.BankaAdi, QStringLiteral("Banka 2"));
    // The edit test expects the main window as owner; a new incoming transfer has none.
    EXPECT_EQ(LastOpened().owner, nullptr);
}

TEST_F(IslemlerTest, DeletingChecksTheDeleteBitAndCallsTheDocumentsRoutine)
{
    QList<std::pair<int, int>> deleted;
    // The routine takes the document first and the operation second, the reverse of IslemSil:
    // IslemSil(54, 8) arrives as 8, 54.
    OperationHooks().DeleteBelge = [&](int id, int islemNo) {
        deleted << std::pair{id, islemNo};
        return true;
    };
    // Operations 15 and 184 answer false without a message and without reaching the routine, even
    // though one is bound.
    EXPECT_FALSE(islemler.IslemSil(15, 3));
    EXPECT_FALSE(islemler.IslemSil(184, 3));
    EXPECT_TRUE(presenter.Shown().isEmpty());

    // Module 57 is the one operation 54 falls back to. It gets view, new and edit, so only the
    // delete bit is lacking.
    Right(57, RightView | RightNew | RightEdit);
    EXPECT_FALSE(islemler.IslemSil(54, 8));
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Yetki Hatası"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz\r\n\r\nLütfen Sistem Yöneticinize Başvurun"));
    EXPECT_TRUE(deleted.isEmpty());
    Right(57, RightAll);
    EXPECT_TRUE(islemler.IslemSil(54, 8));
    EXPECT_EQ(deleted, (QList<std::pair<int, int>>{{8, 54}}));
}

TEST_F(IslemlerTest, WhatThisProgramLacksSaysSoAndAnswersFalse)
{
    AddCari(1, 0);
    EXPECT_FALSE(islemler.YeniIslem(4));  // no test registers its editor
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("İşlem Yapılamadı"));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu işlem bu sürümde yok: TsatisIadeFrm"));
    EXPECT_FALSE(PickerRan());  // asked before any account is chosen
    // For a window the message names its class, for a deletion, edit or list the routine that is
    // not bound.
    EXPECT_FALSE(islemler.IslemSil(0, 4));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu işlem bu sürümde yok: DeleteCariCikis"));
    EXPECT_FALSE(islemler.IslemDuzelt(15, 4, 0));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu işlem bu sürümde yok: EditKasaHareket"));
    EXPECT_FALSE(islemler.ShowFaturaList(2));
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu işlem bu sürümde yok: OpenFaturaListForm"));
}

}  // namespace
