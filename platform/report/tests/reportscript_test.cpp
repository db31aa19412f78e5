/*
 * Runs Pascal-style layout scripts inside report preparation and checks what reaches the prepared
 * page or the error text. A shared fixture builds a small database and a one-page report with a
 * title band and a data band over four rows. The tests then attach a script and handler names,
 * call Prepare and compare the page's texts, its images or LastError. Some of them also send the
 * layout through SaveToXml and LoadFromXml, so that scripts and handler names are proved to be
 * part of the saved layout.
 */
#include "platform/report/report.h"
#include "reporttestsupport.h"
#include "testsupport/programfolderfixture.h"

#include <gtest/gtest.h>

using namespace zd;
using namespace zd::test;

namespace {

// Gives each test a fresh database and a report that already prints. Without a script, the data
// band would yield one text per row, such as "Çay 2".
class ReportScriptTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the database file is created inside the program
        // folder.
        ProgramFolderTest::SetUp();
        m_db = std::make_unique<SampleDatabase>(pathInProgramFolder(QStringLiteral("ornek.db")));
        // Rows with a zero amount alternate with non-zero ones, so a row that must print follows a
        // hidden one.
        m_db->connection.Execute(QStringLiteral(
            "CREATE TABLE HAREKET (CINSI TEXT, MIKTARI FLOAT);"
            "INSERT INTO HAREKET VALUES ('Çay', 2), ('Şeker', 0), ('Un', 5), ('Tuz', 0)"));
        // The report keeps the address of a connection that m_db owns, so m_db must stay alive for
        // as long as a report is being prepared.
        report.defaultConnection = &m_db->connection;
        report.CreateQuery(QStringLiteral("hareketQ"))->SetSql(QStringLiteral("SELECT CINSI, MIKTARI FROM HAREKET"));
        // The value is an expression, hence the inner quotes: the [Baslik] memo prints Hareketler
        // without them.
        report.Variables().Set(QStringLiteral("Baslik"), QStringLiteral("'Hareketler'"));
        ReportPage* page = report.AddPage(QStringLiteral("Sayfa"));
        ReportBand* title = page->AddBand(ReportBand::ReportTitle, QStringLiteral("ReportTitle1"));
        title->height = 20;
        auto* heading = title->Add<ReportMemo>(QStringLiteral("Baslik"));
        heading->SetRect(0, 0, 300, 20);
        heading->text = QStringLiteral("[Baslik]");
        band = page->AddBand(ReportBand::MasterData, QStringLiteral("MasterData1"));
        band->dataset = QStringLiteral("hareketQ");
        band->height = 20;
        auto* memo = band->Add<ReportMemo>(QStringLiteral("Memo1"));
        memo->SetRect(0, 0, 300, 20);
        memo->text = QStringLiteral("[hareketQ.\"CINSI\"] [hareketQ.\"MIKTARI\"]");
    }
    void TearDown() override
    {
        // The database goes before the base fixture's teardown, the reverse of the order in SetUp.
        m_db.reset();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<SampleDatabase> m_db;
    TReport report;
    ReportBand* band = nullptr;
};

// The handler assigns Visible afresh for each row. Şeker with 0 turns the band off, and Un with 5
// must turn it on again, so the handler has to run even while the band is hidden from the row
// before.
TEST_F(ReportScriptTest, BandScriptHidesRowsWhoseFieldIsZero)
{
    report.script = QStringLiteral(
        "var Hidden: Integer;\n"
        "procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\n"
        "begin\n"
        "  MasterData1.Visible := <hareketQ.\"MIKTARI\"> <> 0;\n"
        "  if not MasterData1.Visible then Hidden := Hidden + 1;\n"
        "end;\n"
        "begin end.");
    band->onBeforePrint = QStringLiteral("MasterData1OnBeforePrint");
    ASSERT_TRUE(report.Prepare()) << report.LastError().toStdString();
    const QStringList texts = PageTexts(report).value(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Hareketler")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Çay 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Un 5")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Şeker 0")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Tuz 0")));

    // the handler and the script survive a save and a load of the layout
    TReport loaded;
    // The connection is set by hand on the new report, while the query, the variable and the bands
    // come from the XML.
    loaded.defaultConnection = &m_db->connection;
    ASSERT_TRUE(loaded.LoadFromXml(report.SaveToXml()));
    ASSERT_TRUE(loaded.Prepare()) << loaded.LastError().toStdString();
    EXPECT_EQ(PageTexts(loaded).value(0), texts);
}

// Objects have OnBeforePrint and Visible as bands do; a memo's script may give it its text.
TEST_F(ReportScriptTest, ObjectScriptsGiveMemosTheirTextOrHideThem)
{
    auto* note = band->Add<ReportMemo>(QStringLiteral("Notu"));
    note->SetRect(0, 0, 300, 20);
    note->text = QStringLiteral("not");
    note->onBeforePrint = QStringLiteral("NotuOnBeforePrint");
    auto* stamp = band->Add<ReportMemo>(QStringLiteral("Damga"));
    stamp->SetRect(0, 0, 50, 20);
    stamp->text = QStringLiteral("damga");
    stamp->visible = false; // hidden as designed, no script needed
    auto* logo = band->Add<ReportPicture>(QStringLiteral("Logo"));
    logo->SetRect(0, 0, 20, 20);
    // The script counts calls in Logos and shows the picture while the count is at most 1. Four
    // rows therefore give one image, provided the count starts from zero in each preparation.
    logo->onBeforePrint = QStringLiteral("LogoOnBeforePrint");

    struct Case {
        const char* noteScript;
        QStringList printed;
        QStringList notPrinted;
    };
    // The cases run on the same report one after another. The second expects the designed text
    // "not" although the first has replaced it, so a preparation must not leave a script's changes
    // in the layout.
    const Case cases[] = {
        {"Notu.Text := 'Ürün: ' + <hareketQ.\"CINSI\">",
         {QStringLiteral("Ürün: Çay"), QStringLiteral("Ürün: Şeker"), QStringLiteral("Ürün: Un")}, {QStringLiteral("not")}},
        {"Notu.Visible := <hareketQ.\"MIKTARI\"> > 0", {QStringLiteral("not")}, {}},
        // a text the script gives is printed as it is, brackets and all
        {"TfrxMemoView(Sender).Text := '[' + <hareketQ.\"CINSI\"> + ']'", {QStringLiteral("[Çay]")}, {QStringLiteral("Çay")}},
    };
    for (const Case& c : cases) {
        report.script = QStringLiteral(
                            "var Logos: Integer;\n"
                            "procedure NotuOnBeforePrint(Sender: TfrxComponent);\nbegin %1; end;\n"
                            "procedure LogoOnBeforePrint(Sender: TfrxComponent);\n"
                            "begin Logos := Logos + 1; Logo.Visible := Logos <= 1; end;\n"
                            "begin end.")
                            .arg(QString::fromUtf8(c.noteScript));
        for (const bool reload : {false, true}) {
            TReport loaded; // the handlers and flags survive a save and a load of the layout
            loaded.defaultConnection = &m_db->connection;
            TReport* r = &report;
            if (reload) {
                ASSERT_TRUE(loaded.LoadFromXml(report.SaveToXml()));
                r = &loaded;
            }
            ASSERT_TRUE(r->Prepare()) << r->LastError().toStdString();
            const QStringList texts = PageTexts(*r).value(0);
            // The list is searched for whole texts, so the row text "Çay 2" does not count as
            // "Çay".
            for (const QString& t : c.printed)
                EXPECT_TRUE(texts.contains(t)) << c.noteScript << " " << t.toStdString();
            for (const QString& t : c.notPrinted + QStringList{QStringLiteral("damga")})
                EXPECT_FALSE(texts.contains(t)) << c.noteScript << " " << t.toStdString();
            // Just the second case prints the designed text, for the two rows with an amount above
            // 0 (2 and 5). The other cases overwrite it in each row, which gives 0.
            EXPECT_EQ(texts.count(QStringLiteral("not")), c.printed == QStringList{QStringLiteral("not")} ? 2 : 0) << c.noteScript;
            int images = 0;
            // Guards the call to front() below, which is undefined on an empty container.
            ASSERT_FALSE(r->Prepared().pages.empty());
            for (const PreparedItem& item : r->Prepared().pages.front().items)
                images += item.kind == PreparedItem::Image;
            EXPECT_EQ(images, 1) << c.noteScript;
        }
    }
}

TEST_F(ReportScriptTest, ScriptErrorsStopThePreparationWithTheirPosition)
{
    report.script = QStringLiteral("procedure P(Sender: TfrxComponent);\nbegin\n  MasterData1.Visible := 1 div 0;\nend;\nbegin end.");
    band->onBeforePrint = QStringLiteral("P");
    EXPECT_FALSE(report.Prepare());
    // The position is line:column, both counted from 1. In the script's third line, column 28 is
    // where the div operator starts, not the statement. An ellipsis character and a line break
    // separate it from the message.
    EXPECT_EQ(report.LastError(), QStringLiteral("Rapor betiği: 3:28") + QChar(0x2026) + QStringLiteral("\nSıfıra bölme"));
    report.script = QStringLiteral("begin\n  Yok.Visible := False;\nend.");
    EXPECT_FALSE(report.Prepare());
    EXPECT_TRUE(report.LastError().contains(QStringLiteral("Bilinmeyen ad"))) << report.LastError().toStdString();
}

// Layout scripts that once brought the program down: a loaded layout stops preparing with
// the compile error and its place.
TEST_F(ReportScriptTest, HostileLayoutScriptsStopThePreparationWithTheirPosition)
{
    struct Case {
        const char* script;
        const char* handler; // the band's OnBeforePrint
        const char* error;
    };
    // Each error holds the position and the message, split at the bar below, so a message must not
    // contain a bar itself. The first case names no handler, which shows that the script is
    // compiled even when nothing calls it. In the last one, 4:5 is the closing bracket of "  a[]",
    // where an index should stand.
    const Case cases[] = {
        {"var a: arrayX; begin end.", "", "1:8|Bilinmeyen tür: 'arrayX'"},
        {"procedure MasterData1OnBeforePrint(Sender: ArrayOfInt);\nbegin\nend;\nbegin end.", "MasterData1OnBeforePrint",
         "1:44|Bilinmeyen tür: 'ArrayOfInt'"},
        {"procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\nvar s: TStringList;\nbegin\n"
         "  s := TStringList.Create;\n  MasterData1.Visible := IntToStr(s[]) <> '';\nend;\nbegin end.",
         "MasterData1OnBeforePrint", "5:37|İndis bekleniyor, ']' bulundu"},
        {"procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\nvar a: array[1..2] of Integer;\nbegin\n"
         "  a[] := 5;\nend;\nbegin end.",
         "MasterData1OnBeforePrint", "4:5|İndis bekleniyor"},
    };
    for (const Case& c : cases) {
        report.script = QString::fromUtf8(c.script);
        band->onBeforePrint = QString::fromUtf8(c.handler);
        TReport loaded;
        loaded.defaultConnection = &m_db->connection;
        ASSERT_TRUE(loaded.LoadFromXml(report.SaveToXml())) << c.script;
        // The reported positions depend on the line breaks, so the script has to come back from
        // the XML unchanged.
        EXPECT_EQ(loaded.script, report.script);
        EXPECT_FALSE(loaded.Prepare()) << c.script;
        const QStringList expected = QString::fromUtf8(c.error).split(QLatin1Char('|'));
        EXPECT_TRUE(loaded.LastError().startsWith(QStringLiteral("Rapor betiği: ") + expected[0] + QChar(0x2026) + QLatin1Char('\n')))
            << loaded.LastError().toStdString();
        EXPECT_TRUE(loaded.LastError().contains(expected[1])) << loaded.LastError().toStdString();
    }
}

} // namespace
