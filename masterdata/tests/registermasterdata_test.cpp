/*
 * Tests that RegisterMasterData() makes the master data windows reachable from the main window,
 * which finds them through hooks and class names. After registering, the window tests trigger a
 * command or a lookup. Where a dialog opens, a handler given to the presenter under the dialog's
 * object name plays the user, and its return value is the dialog's result. Tables are made by hand
 * in the test database before the window that reads them opens.
 */
#include "framework/data/basedatamod.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/mainwindow/mainwindowhooks.h"
#include "framework/zdmain/tests/zdmainfixture.h"
#include "masterdata/accounts/cariozet.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/currency/kurlarform.h"
#include "masterdata/registermasterdata.h"
#include "masterdata/sqlbase/dbsqls.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"
#include "testsupport/officefixture.h"

#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Several statements in one string, run by a single Execute() call. TBLKURLAR starts empty, so a
// rate found later can come from nowhere but the editor.
const char* const kRateTables =
    "Create Table TBLDOVIZLER(ID INTEGER PRIMARY KEY, SEMBOL NVARCHAR(6), ACIKLAMA NVARCHAR(64), DELETED INTEGER, "
    "KARTNO INTEGER);"
    "Create Table TBLKURLAR(ID INTEGER PRIMARY KEY, TARIH DATETIME, ALIS NUMERIC(18, 8), SATIS NUMERIC(18, 8), "
    "DOVIZID INTEGER);"
    "Create Table TBLLOG(ID INTEGER PRIMARY KEY, USERID INTEGER, TARIH DATETIME, MODUL INTEGER, ISLEM INTEGER, "
    "KAYITNO INTEGER)";

}  // namespace

TEST(RegisterMasterData, TheMainWindowHandsOutStatementQueriesOnceRegistered)
{
    // The hooks are global, so the old set is kept and put back at the end. Clearing newSQLBase
    // first proves that this registration fills it, not an earlier test.
    const MainWindowHooks saved = MainHooks();
    MainHooks().newSQLBase = nullptr;
    RegisterMasterData();
    ASSERT_TRUE(MainHooks().newSQLBase);
    const std::unique_ptr<QObject> sqlBase = MainHooks().newSQLBase();
    EXPECT_NE(qobject_cast<TSQLBase*>(sqlBase.get()), nullptr);
    // The compiler can't check class names passed as strings, so a registration that was dropped
    // or misspelt shows up here, with its name in the failure.
    for (const char* name : {"TdovizForm", "TDovizEditForm", "TreadKurForm", "TkurlarForm", "TkullaniciAlanlarFrm",
                             "TkullaniciTablofrm", "TuserFieldsForm", "TuserTableListFrm", "TpersonelEditFrm",
                             "TpersonelListFrm", "TpersonelOzetFrm", "TperCalismaaatleriFrm", "TmaasBordrosuFrm",
                             "TmaasOdemeFrm", "TpersonelAvansFrm", "TpersonelIzinRaporFrm"})
        EXPECT_TRUE(IsFormClassRegistered(QLatin1String(name))) << name;
    MainHooks() = saved;
}

// "Günlük Kurlar" of the office main window reaches the rate editor by its class name.
TEST_F(MainWindowTest, TheDailyRatesCommandOpensTheRateEditorOnceACurrencyExists)
{
    RegisterMasterData();
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    Connection& conn = form->DataMod()->conn();
    conn.Execute(QLatin1String(kRateTables));
    form->UpdateKurlarCommand();
    // TBLDOVIZLER exists but has no row, so there is nothing to enter a rate for and the command
    // stays disabled.
    EXPECT_FALSE(form->Action("cmdKurlar")->isEnabled());
    conn.Execute("Insert Into TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) Values('USD', 'Dolar', 0, 1)");
    // Called again because the insert went straight to the database, past the form.
    form->UpdateKurlarCommand();
    ASSERT_TRUE(form->Action("cmdKurlar")->isEnabled());

    QDate shownDay;
    presenter.OnDialog("kurlarForm", [&](QDialog& dialog) {
        auto* editor = qobject_cast<TkurlarForm*>(&dialog);
        EXPECT_NE(editor, nullptr);
        // EXPECT_NE doesn't stop the lambda, so a null editor needs its own return; ASSERT_NE
        // can't be used where a value is returned.
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        shownDay = editor->Tarih();
        // One row for the one currency inserted, though TBLKURLAR holds no rate for the day.
        EXPECT_EQ(editor->kurQ->RecordCount(), 1);
        editor->cancelButton->click();
        return editor->result();
    });
    form->Action("cmdKurlar")->trigger();
    EXPECT_EQ(shownDay, QDate(2024, 5, 6));
    EXPECT_TRUE(presenter.DialogsRun().contains(QStringLiteral("zd::TkurlarForm")));
    // Queued before close() so that a question asked on closing finds its answer.
    presenter.QueueAnswer(0);
    form->close();
}

// The lookup's "Evet" opens the registered rate editor on the missing day.
TEST_F(OfficeMainTest, AMissingRateTypedInTheEditorIsWhatTheLookupReturns)
{
    RegisterMasterData();
    Conn().Execute(QLatin1String(kRateTables));
    // The first row gets ID 1 while its KARTNO is 4, so GetKur(4) below must go by KARTNO and not
    // by ID.
    Conn().Execute("Insert Into TBLDOVIZLER(SEMBOL, ACIKLAMA, DELETED, KARTNO) Values('EUR', 'Euro', 0, 4)");
    presenter.QueueAnswer(0);  // "Evet"
    presenter.OnDialog("kurlarForm", [](QDialog& dialog) {
        auto& editor = static_cast<TkurlarForm&>(dialog);
        editor.show();
        EXPECT_EQ(editor.Tarih(), QDate(2024, 3, 8));
        editor.kurQ->Edit();
        editor.kurQ->FieldByName(QStringLiteral("ALIS")).SetValue(35.10);
        editor.kurQ->FieldByName(QStringLiteral("SATIS")).SetValue(35.30);
        editor.kurQ->Post();
        editor.okButton->click();
        return editor.result();
    });
    // Both rates start at 0, so 35.10 and 35.30 afterwards must have come from the lookup.
    TKurBilgisi kur{QDateTime(QDate(2024, 3, 8), QTime(0, 0)), 0, 0};
    EXPECT_TRUE(GetKur(4, kur));
    EXPECT_DOUBLE_EQ(kur.Alis, 35.10);
    EXPECT_DOUBLE_EQ(kur.Satis, 35.30);
    EXPECT_EQ(presenter.Last().remark, QStringLiteral("Kur Bulunamadı"));
    // The hook is global and would otherwise stay set for the tests that follow.
    ShowKurlarHook() = nullptr;
}

// The account commands of the office main window reach the account windows by class name,
// and the summary list's movement menus list the main window's command groups.
TEST_F(MainWindowTest, TheAccountCommandsOpenTheAccountWindows)
{
    RegisterMasterData();
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    QStringList opened;
    presenter.OnDialog("cariKartGrupTanimlariFrm", [&](QDialog& dialog) {
        // Qt's class name includes the namespace, hence the zd:: prefix in the expected value.
        opened << QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    form->Action("cmdCariKartGruplari")->trigger();
    EXPECT_EQ(opened, QStringList({"zd::TcariKartGrupTanimlariFrm"}));

    form->DataMod()->conn().Execute(QStringLiteral(
        "Create Table TBLCARI(ID INTEGER PRIMARY KEY, FIRMAKODU NVARCHAR(50), FIRMAADI NVARCHAR(255), "
        "FIRMAUNVANI NVARCHAR(255), KARTNO INTEGER, SEHIR NVARCHAR(50), ILCE NVARCHAR(50), KOD1 NVARCHAR(50), "
        "KOD2 NVARCHAR(20), KOD3 NVARCHAR(20), KOD4 NVARCHAR(20), KOD5 NVARCHAR(20), TELEFON1 NVARCHAR(20), "
        "CIHAZNO NVARCHAR(64), GRUPADI NVARCHAR(32), BAKIYE NUMERIC(18, 8), TLBAKIYE NUMERIC(18, 8), DELETED INTEGER, "
        "FIRMATIPI INTEGER);"
        "Create Table CARIDOKUM(CARIID INTEGER, BORC NUMERIC(18, 8), ALACAK NUMERIC(18, 8))"));
    // Declared after form, so it is destroyed first. In the other order the parent would delete a
    // child that lives on the stack.
    TcariKartlarOzetFrm list(form.get());
    list.show();
    const QList<QAction*> menus = list.hareketlerMenu->actions();
    // An ASSERT, since the indexes below need three entries.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("Faturalar"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("Ödeme / Tahsilatlar"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("Banka İşlemleri"));
    EXPECT_FALSE(menus[0]->menu()->isEmpty());
    list.close();
    presenter.QueueAnswer(0);
    form->close();
}

// "Ürün Satış Protokolleri" and "Ürün Alış Protokolleri" open the protocol list of their kind.
TEST_F(MainWindowTest, TheProtocolCommandsOpenTheListOfTheirKind)
{
    RegisterMasterData();
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    form->DataMod()->conn().Execute(QStringLiteral(
        "Create Table TBLPROTOKOLBASLIK(ID INTEGER PRIMARY KEY, KOD NVARCHAR(32), ACIKLAMA TEXT, TIP INTEGER, "
        "BASLAMA DATETIME, BITIS DATETIME, PROTOKOLADI NVARCHAR(64))"));
    QStringList opened;
    // Both commands open a dialog of the same object name, so one handler serves twice and the
    // window title tells the sales list from the purchase list.
    presenter.OnDialog("protokolListForm", [&](QDialog& dialog) {
        opened << dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    form->Action("cmdSatisProtokolleri")->trigger();
    form->Action("cmdAlisProtokolleri")->trigger();
    EXPECT_EQ(opened, QStringList({"Satış Protokolleri", "Alım Protokolleri"}));
    presenter.QueueAnswer(0);
    form->close();
}
