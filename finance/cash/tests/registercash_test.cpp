/*
 * Runs the real main window through its cash commands once RegisterCash has been called. It first
 * checks that the form classes are known by name, then creates the tables and the view for the
 * cash book on the form's own connection, and at last triggers three commands and looks at which
 * form or dialog came up. The dialogs get their answers from handlers handed to the presenter, so
 * a handler has to be in place before its command is triggered. The operation hooks outlive the
 * test, so their earlier content is saved at the start and put back at the end.
 */
#include "finance/cash/kasaislemlist.h"
#include "finance/cash/registercash.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/mainwindow/formclasses.h"
#include "framework/operations/operationhooks.h"
#include "framework/zdmain/tests/zdmainfixture.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "platform/ui/verticalgrid.h"
#include "schema/views/periodviews.h"

#include <gtest/gtest.h>

namespace {

// The office main window's cash commands reach the cash library's windows once it is registered.
TEST_F(MainWindowTest, TheCashCommandsOpenTheCashBookAndTheIncomeAndExpenseDialog)
{
    // A copy by value, not a reference, so the last line can put back what the hooks held before.
    const OperationRoutines saved = OperationHooks();
    RegisterCash();
    for (const char* name : {"TkasaEditFrm", "TkasaIslemEditFrm", "TkasaListForm", "TkasaIslemleriList", "TkasaIslemListFrm"})
        EXPECT_TRUE(IsFormClassRegistered(QLatin1String(name))) << name;
    std::unique_ptr<TzdMainForm> form = Show<TzdMainForm>();
    ASSERT_NE(form, nullptr);
    {
        TDbSchemaConnection conn(form->DataMod()->conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table :
             {"TBLKASALAR", "TBLKASAISLEMLER", "TBLKASAHAREKET", "TBLDEVIR", "TBLDOVIZLER", "TBLKURLAR", "TBLCARI",
              "TBLCARIGELIRGIDER", "TBLCARIGIRIS", "TBLCARIGIRISDETAY", "TBLCARICIKIS", "TBLCARICIKISDETAY",
              "TBLCARIGIRISTAHSIL", "TBLCARIGIRISTAHSILDETAY", "TBLCARICIKISTAHSIL", "TBLCARICIKISTAHSILDETAY",
              "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS", "TBLBANKANAKITGIRIS", "TBLBANKANAKITGIRISDETAY",
              "TBLBANKANAKITCIKIS", "TBLBANKANAKITCIKISDETAY", "TBLBANKALAR", "TBLPERSONELHAREKET", "TBLPERSONEL"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        // Comes after the loop, when the tables exist, and takes its text from the builder that
        // made them, so tables and view share one SQL dialect.
        form->DataMod()->conn().Execute(PeriodViewText(QStringLiteral("KASAHAREKET"), builder));
    }
    form->Action("cmdKasaIslemleri")->trigger();
    auto* book = qobject_cast<TkasaIslemListFrm*>(form->CurrentForm());
    ASSERT_NE(book, nullptr);
    // The test inserts no rows, so the amount is zero; the text also pins the format, a decimal
    // comma with two places and a trailing dash.
    EXPECT_EQ(book->devredenRow->DisplayText(), QStringLiteral("0,00 -"));

    // The handler is keyed by the name without namespace and T, while DialogsRun lists the full
    // class name. Rejected ends the dialog without accepting it.
    presenter.OnDialog("cariGelirGiderFrm", [](QDialog&) { return int(QDialog::Rejected); });
    form->Action("cmdCariGelirGider")->trigger();
    EXPECT_TRUE(presenter.DialogsRun().contains(QStringLiteral("zd::TcariGelirGiderFrm")));
    presenter.OnDialog("kasaHareketFrm", [](QDialog&) { return int(QDialog::Rejected); });
    form->Action("cmdYeniKasaIslemi")->trigger();
    EXPECT_TRUE(presenter.DialogsRun().contains(QStringLiteral("zd::TkasaHareketFrm")));
    presenter.QueueAnswer(0);
    form->close();
    OperationHooks() = saved;
}

}  // namespace
