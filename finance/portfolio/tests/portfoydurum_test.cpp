/*
 * Checks how a plan of document states is applied to the tables. A case first declares with Bekle
 * the states it accepts, then with Tasi the moves it wants, and Uygula carries them out or throws
 * with nothing changed. States() turns the ten watched rows into one line of text, so each case
 * also shows which rows must stay as they were. The rows are filled anew after every case, which
 * keeps the cases independent of each other.
 */
#include "finance/portfolio/portfoydurum.h"
#include "framework/data/basetable.h"
#include "platform/db/connection.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "testsupport/tradefixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zd;

namespace {

// Received cheque 21 and bond 31, both of portfolio number P1 on collection voucher 5, with
// their collection lines; collection voucher 6 has a cheque line of the same number; payment
// voucher 7 endorses cheque 21 (kind 9) and issued own cheque 41 (S1, kind 4) and own bond
// 51 (S1, kind 5).
class PortfolioStateTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        TradeDataTest::SetUp();
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (const char* table : {"TBLCEKGIRIS", "TBLSENETGIRIS", "TBLSAHSICEK", "TBLSAHSISENET", "TBLCARIGIRISDETAY",
                                  "TBLCARICIKISDETAY"})
            schema.CreateTable(conn, builder, QLatin1String(table));
        Fill();
    }

    // Empties the tables first because it also runs after every case; the fixed IDs would
    // otherwise meet the rows left by the case before.
    void Fill()
    {
        for (const char* table : {"TBLCEKGIRIS", "TBLSENETGIRIS", "TBLSAHSICEK", "TBLSAHSISENET", "TBLCARIGIRISDETAY",
                                  "TBLCARICIKISDETAY"})
            Conn().Execute(QStringLiteral("Delete From ") + QLatin1String(table));
        Insert("TBLCEKGIRIS", {{"ID", 21}, {"BASLIKID", 5}, {"PORTFOYNO", "P1"}, {"STATUS", 0}});
        Insert("TBLSENETGIRIS", {{"ID", 31}, {"BASLIKID", 5}, {"PORTFOYNO", "P1"}, {"STATUS", 0}});
        Insert("TBLSAHSICEK", {{"ID", 41}, {"BASLIKID", 7}, {"PORTFOYNO", "S1"}, {"STATUS", 0}});
        Insert("TBLSAHSISENET", {{"ID", 51}, {"BASLIKID", 7}, {"PORTFOYNO", "S1"}, {"STATUS", 0}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 1}, {"BASLIKID", 5}, {"PORTFOYNO", "P1"}, {"ISLEM", 1}, {"STATUS", 0}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 2}, {"BASLIKID", 5}, {"PORTFOYNO", "P1"}, {"ISLEM", 2}, {"STATUS", 0}});
        Insert("TBLCARIGIRISDETAY", {{"ID", 3}, {"BASLIKID", 6}, {"PORTFOYNO", "P1"}, {"ISLEM", 1}, {"STATUS", 0}});
        Insert("TBLCARICIKISDETAY",
               {{"ID", 1}, {"BASLIKID", 7}, {"PORTFOYNO", "P1"}, {"ISLEM", 9}, {"EVRAKID", 21}, {"STATUS", 0}});
        Insert("TBLCARICIKISDETAY",
               {{"ID", 2}, {"BASLIKID", 7}, {"PORTFOYNO", "S1"}, {"ISLEM", 4}, {"EVRAKID", 41}, {"STATUS", 0}});
        Insert("TBLCARICIKISDETAY",
               {{"ID", 3}, {"BASLIKID", 7}, {"PORTFOYNO", "S1"}, {"ISLEM", 5}, {"EVRAKID", 51}, {"STATUS", 0}});
    }

    // Cheque, its collection line, the bond's collection line, the other voucher's line,
    // the endorsing line, the own cheque and its line, the own bond and its line, the bond.
    QString States()
    {
        QStringList states;
        for (const char* sql :
             {"Select STATUS From TBLCEKGIRIS Where ID = 21", "Select STATUS From TBLCARIGIRISDETAY Where ID = 1",
              "Select STATUS From TBLCARIGIRISDETAY Where ID = 2", "Select STATUS From TBLCARIGIRISDETAY Where ID = 3",
              "Select STATUS From TBLCARICIKISDETAY Where ID = 1", "Select STATUS From TBLSAHSICEK Where ID = 41",
              "Select STATUS From TBLCARICIKISDETAY Where ID = 2", "Select STATUS From TBLSAHSISENET Where ID = 51",
              "Select STATUS From TBLCARICIKISDETAY Where ID = 3", "Select STATUS From TBLSENETGIRIS Where ID = 31"})
        {
            const ResultSet row = Conn().Fetch(QLatin1String(sql));
            // A deleted row gives a dash, so the later values keep their places in the line.
            states << (row.rows.empty() ? QStringLiteral("-") : row.rows.front().value(0).toString());
        }
        return states.join(u' ');
    }
};

struct StateCase {
    const char* name;
    const char* before;  // statements setting the states the voucher finds
    std::function<void(TPortfoyDurumlari&)> plan;
    const char* after;  // States() after the save, or the refused document's number
    bool refused;
};

TEST_F(PortfolioStateTest, MovesDocumentsWithTheirLinesOrRefusesTheWholeSave)
{
    // The state an endorsement leaves behind: the cheque, its collection line and the endorsing
    // line all at 3. The loop below splits this text at the semicolons and runs the statements one
    // by one.
    const char* endorsed = "Update TBLCEKGIRIS Set STATUS = 3; Update TBLCARIGIRISDETAY Set STATUS = 3 Where ID = 1; "
                           "Update TBLCARICIKISDETAY Set STATUS = 3 Where ID = 1";
    const StateCase cases[] = {
        {"payment voucher endorses a portfolio cheque", "",
         [](TPortfoyDurumlari& p) {
             // The cheque is at 0, which the set allows. Giris moves the cheque and its collection
             // line, the first two values; the endorsing line, fifth, stays at 0.
             p.Bekle(9, 21, {0, 3});
             p.Tasi(9, 21, 3, TDurumIzi::Giris);
         },
         "3 3 0 0 0 0 0 0 0 0", false},
        {"removing the endorsing line gives the cheque back", endorsed,
         [](TPortfoyDurumlari& p) {
             p.Bekle(9, 21, {3});
             // The way back on the same track: cheque and collection line return to 0, while the
             // endorsing line keeps its 3.
             p.Tasi(9, 21, 0, TDurumIzi::Giris);
         },
         "0 0 0 0 3 0 0 0 0 0", false},
        {"taken off and picked again ends in the live line's state", endorsed,
         [](TPortfoyDurumlari& p) {
             p.Bekle(9, 21, {3});
             p.Bekle(9, 21, {0, 3});
             // Two moves of one document on one track: the later one decides, so the cheque ends
             // at 3 and not at 0. The 3 found in the table satisfies both expectations above.
             p.Tasi(9, 21, 0, TDurumIzi::Giris);
             p.Tasi(9, 21, 3, TDurumIzi::Giris);
         },
         "3 3 0 0 3 0 0 0 0 0", false},
        {"return of issued documents: own and endorsed cheques to 4, the collection line to 0", endorsed,
         [](TPortfoyDurumlari& p) {
             p.Bekle(1, 21, {3});
             p.Bekle(4, 41, {0});
             // One document on both tracks: Giris sets the collection line to 0 and Cikis the
             // endorsing line to 4. The cheque itself takes the later move, 4. The document is
             // named by kind 1 here, yet its payment line is the one of kind 9.
             p.Tasi(1, 21, 0, TDurumIzi::Giris);
             p.Tasi(1, 21, 4, TDurumIzi::Cikis);
             p.Tasi(4, 41, 4, TDurumIzi::Cikis);
         },
         "4 0 0 0 4 4 4 0 0 0", false},
        {"settling an own bond moves its issuing line only", "",
         [](TPortfoyDurumlari& p) {
             // Own bond 51 and its line are the eighth and ninth values. Own cheque 41 shares
             // voucher and number S1 with it and must stay at 0, so the number alone does not pick
             // the line.
             p.Bekle(5, 51, {0});
             p.Tasi(5, 51, 1, TDurumIzi::Cikis);
         },
         "0 0 0 0 0 0 0 1 1 0", false},
        {"collecting a bond leaves the cheque line of its number alone", "",
         [](TPortfoyDurumlari& p) {
             p.Bekle(2, 31, {0, 6});
             p.Tasi(2, 31, 1, TDurumIzi::Giris);
         },
         "0 0 1 0 0 0 0 0 0 1", false},
        {"a cheque returned meanwhile refuses the endorsement and the other moves",
         "Update TBLCEKGIRIS Set STATUS = 4",
         [](TPortfoyDurumlari& p) {
             // Own cheque 41 meets its expectation and could move, but cheque 21 is at 4, outside
             // {0, 3}. The refusal has to hold back the move of 41 as well.
             p.Bekle(4, 41, {0});
             p.Tasi(4, 41, 1, TDurumIzi::Cikis);
             p.Bekle(9, 21, {0, 3});
             p.Tasi(9, 21, 3, TDurumIzi::Giris);
         },
         "P1", true},
        {"taken off and picked again, but changed meanwhile", "Update TBLCEKGIRIS Set STATUS = 0",
         [](TPortfoyDurumlari& p) {
             // Expectations on one document add up: the 0 found would pass the second set but
             // fails the first, so the save is refused.
             p.Bekle(9, 21, {3});
             p.Bekle(9, 21, {0, 3});
             p.Tasi(9, 21, 3, TDurumIzi::Giris);
         },
         "P1", true},
        {"a document deleted meanwhile", "Delete From TBLSAHSICEK",
         [](TPortfoyDurumlari& p) {
             // With the row gone there is no portfolio number to read, so the refusal names the
             // document by its ID, 41.
             p.Bekle(4, 41, {0});
             p.Tasi(4, 41, 4, TDurumIzi::Cikis);
         },
         "41", true},
    };
    auto table = CreateTableBuilder(ssSQLite);
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& statement : QString::fromLatin1(c.before).split(u';', Qt::SkipEmptyParts))
            Conn().Execute(statement);
        // Taken after the preparing statements, so a refused save is compared with the state it
        // met and not with the freshly filled rows.
        const QString found = States();
        TPortfoyDurumlari plan;
        c.plan(plan);
        if (!c.refused) {
            plan.Uygula(Conn(), *table);
            EXPECT_EQ(States().toStdString(), c.after);
        } else {
            try {
                plan.Uygula(Conn(), *table);
                // Reached only when Uygula returns normally; without it a save that was wrongly
                // accepted could pass unnoticed here.
                ADD_FAILURE() << "not refused";
            } catch (const TEvrakDurumuDegismis& refusal) {
                EXPECT_EQ(refusal.PortfoyNo().toStdString(), c.after);
                EXPECT_EQ(refusal.Text(), refusal.PortfoyNo() + QStringLiteral(
                                              " numaralı evrak başka bir işlemde kullanılmış.\r\n\r\nBelge saklanamaz."));
            }
            // Checked outside the catch block, so it covers all ten rows whichever way the attempt
            // ended.
            EXPECT_EQ(States(), found);
        }
        Fill();
    }
}

}  // namespace
