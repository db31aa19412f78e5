/*
 * Drives the account and date range dialog without a user, over a small account table and a fixed
 * clock. PickNext registers the picker's answer and has to run before the button method that opens
 * the picker. One test watches the dialog's own state from pick to pick; the other goes through
 * ReadMusteriTarih and checks the return value together with the three outputs.
 */
#include "reports/scriptdialogs/musteritarih.h"

#include "framework/operations/selectform.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/ui/buttonedit.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/officefixture.h"
#include "testsupport/screenshot.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Three live accounts in the period database; the picker is answered by the test.
class MusteriTarihTest : public OfficeMainTest {
protected:
    // The base fixture goes first because Conn() is used below. The clock is fixed before a dialog
    // exists, since the date boxes read it while they are constructed.
    void SetUp() override
    {
        OfficeMainTest::SetUp();
        Clock::SetFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLCARI", "TBLPERSONEL", "TBLDOVIZLER"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        // Numbers follow the order of the codes: A1 is 1 \"Firma 1\", B2 is 2 \"Firma 2\", C3 is 3
        // \"Firma 3\". The expectations in both tests count on these pairs.
        int kartNo = 0;
        for (const char* code : {"A1", "B2", "C3"}) {
            ++kartNo;
            Conn().Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DELETED, FIRMATIPI) "
                                          "VALUES(:k, :c, :a, 0, 2)"),
                           {{"k", kartNo}, {"c", QLatin1String(code)}, {"a", QStringLiteral("Firma %1").arg(kartNo)}});
        }
    }
    // The next picker run chooses the account of this code, or is cancelled with an empty one.
    void PickNext(const QString& code)
    {
        presenter.OnDialog("TselectForm", [code](QDialog& dialog) {
            auto& picker = static_cast<TselectForm&>(dialog);
            if (code.isEmpty())
                return int(QDialog::Rejected);
            dialog.show();
            picker.Query().Locate("FIRMAKODU", {code});
            // Goes through the picker's own OK action, so the result handed back is what the form
            // itself decided and not a fixed Accepted.
            picker.cmdOK->trigger();
            return dialog.result();
        });
    }
};

TEST_F(MusteriTarihTest, OkWaitsForAnAccountAndTheLastChoiceCounts)
{
    TmusteriTarihFrm dialog(main.get());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rapor Bilgilerini Girin"));
    EXPECT_EQ(dialog.HeaderImageIndex(), 371);
    EXPECT_EQ(dialog.date1->date(), QDate(2024, 3, 15));
    EXPECT_EQ(dialog.date2->date(), QDate(2024, 3, 15));
    EXPECT_EQ(dialog.MusteriID(), -1);
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    EXPECT_FALSE(dialog.okButton->isEnabled());

    // A cancelled first pick never reaches SetPicked, so the box stays empty and OK stays
    // disabled.
    PickNext(QString());
    dialog.stokEditPropertiesButtonClick();
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    EXPECT_TRUE(dialog.stokEdit->text().isEmpty());

    PickNext(QStringLiteral("B2"));
    dialog.stokEditPropertiesButtonClick();
    EXPECT_EQ(dialog.MusteriID(), 2);
    EXPECT_EQ(dialog.stokEdit->text(), QStringLiteral("B2 (Firma 2)"));
    EXPECT_TRUE(dialog.okButton->isEnabled());

    // Two picks in a row: C3 replaces B2, then the cancelled one must leave id 3 and its text as
    // they were.
    PickNext(QStringLiteral("C3"));
    dialog.stokEditPropertiesButtonClick();
    PickNext(QString());
    dialog.stokEditPropertiesButtonClick();  // a cancelled pick keeps the choice
    EXPECT_EQ(dialog.MusteriID(), 3);
    EXPECT_EQ(dialog.stokEdit->text(), QStringLiteral("C3 (Firma 3)"));
    EXPECT_FALSE(SaveScreenshot(dialog, QStringLiteral("musteritarih")).isEmpty());
}

TEST_F(MusteriTarihTest, ReadMusteriTarihWritesItsOutputsOnlyWhenConfirmedWithAnAccount)
{
    struct Case {
        const char* name;
        const char* pick;  // empty: no account chosen
        bool confirm;
        bool expected;
    };
    // Acceptance and a chosen account are both needed. The first case has only the account, the
    // second only the acceptance, and the third has both and is the one that returns true.
    const Case cases[] = {{"cancelled with an account", "A1", false, false},
                          {"confirmed without an account", "", true, false},
                          {"confirmed with an account", "A1", true, true}};
    for (const Case& c : cases) {
        presenter.OnDialog("musteriTarihFrm", [&](QDialog& dialog) {
            auto& form = static_cast<TmusteriTarihFrm&>(dialog);
            form.date1->setDate(QDate(2024, 2, 1));
            form.date2->setDate(QDate(2024, 1, 1));  // the range is not checked
            // Registered from inside the outer dialog's handler, since the picker opens while that
            // dialog is still running.
            PickNext(QLatin1String(c.pick));
            form.stokEditPropertiesButtonClick();
            if (!c.confirm)
                return int(QDialog::Rejected);
            if (form.cmdOK->isEnabled())
                form.cmdOK->trigger();
            else
                form.accept();  // what a forced confirm would give: still refused
            return form.result();
        });
        // Start values that no case can produce, so an output written by mistake shows up: account
        // 77 does not exist and the dialog's dates lie in 2024.
        int musteriID = 77;
        QDate tarih1(2000, 1, 1), tarih2(2000, 1, 2);
        EXPECT_EQ(ReadMusteriTarih(musteriID, tarih1, tarih2), c.expected) << c.name;
        EXPECT_EQ(musteriID, c.expected ? 1 : 77) << c.name;
        EXPECT_EQ(tarih1, c.expected ? QDate(2024, 2, 1) : QDate(2000, 1, 1)) << c.name;
        // On success the end date comes back earlier than the start, 1 January against 1 February,
        // exactly as it was set.
        EXPECT_EQ(tarih2, c.expected ? QDate(2024, 1, 1) : QDate(2000, 1, 2)) << c.name;
    }
}

}  // namespace
