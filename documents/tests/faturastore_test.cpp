/*
 * Stores line-item documents through the real form on a SQLite trade database and checks what the
 * save leaves behind. Most tests open a window, type lines into its detail dataset, call
 * SaveDocument, then read the document tables, the counters of stock 1 and the account balances
 * back with SQL. Edits reopen the stored number in a second window, and totals are compared with a
 * snapshot taken before the document existed. The later tests insert rows directly and check what
 * the window loads from them, and the last one compares SQL Server text without touching a
 * database. Message boxes go to a presenter whose answers must be queued before the action that
 * asks.
 */
#include "documents/dataseteditscope.h"
#include "documents/documentposting.h"
#include "documents/documentstore.h"
#include "documents/faturabaseform.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "platform/text/paths.h"
#include "schema/builder/dbschemaconnection.h"
#include "schema/builder/sqlitetables.h"
#include "platform/db/databasename.h"
#include "testsupport/killtest.h"
#include "testsupport/tradefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>

using namespace zd;

namespace {

// A line-item document of any type, stored by the line-item base alone.
class TtestBelgeForm : public TFaturaBaseForm {
public:
    TtestBelgeForm(QWidget* parent, TFaturaType type) : TFaturaBaseForm(parent)
    {
        // Both table names are derived from the type, so the window reads and writes the same
        // tables the tests query through FaturaHeaderTable and FaturaLineTable.
        FFaturaType = type;
        FMainTableName = FaturaHeaderTable(type);
        FDetayTableName = FaturaLineTable(type);
    }
    int GetModulNo() override { return FaturaTypeTraits(FFaturaType).modulNo; }

    using TFaturaBaseForm::Baslik;
    using TFaturaBaseForm::Detay;
};

// One line as a test types it. The defaults give one piece of stock 1 at 10 without KDV, so a test
// names just the values it is about.
struct Line {
    double miktar = 1;
    int birimId = 1;  // 1 piece, 2 box of 12
    double fiyat = 10;
    int kdv = 0;
    int stokId = 1;
};

// Header amounts that replace what the typed lines added up to, for example 100 at a rate of 30
// for a foreign currency purchase.
struct Header {
    double tutari, kur, cariDovizTutari;
};

// The types whose tables SetUp has to create. ftSatis is not listed because its tables are already
// there when the base fixture is done; a type added to a test needs an entry here unless the
// fixture creates its tables too.
const TFaturaType kOtherTypes[] = {ftAlis, ftStokHareket, ftAlinanSiparis, ftVerilenSiparis, ftTeklif, ftDepoHareket,
                                   ftDepoKabul, ftSatisIrsaliyesi, ftAlisIrsaliyesi, ftSatisIadeIrsaliyesi};

}  // namespace

// Adds a third account, two stock movement kinds and the remaining document tables to the trade
// data. Its helpers enter documents the way the window receives them and read the totals back, so
// a test is mostly a list of inputs and expected movements.
class FaturaStoreTest : public TradeDataTest {
protected:
    void SetUp() override
    {
        // Has to be read before the base SetUp, which moves the variable to this test's own
        // folder. Read later, the kill test's child would leave its path file where the parent
        // does not look.
        startHome = qEnvironmentVariable("ZANDREL_HOME");
        TradeDataTest::SetUp();
        // A fixed time keeps dates and times taken from the clock the same on each run.
        Clock::SetFixed(QDateTime(Day1(), QTime(10, 30)));
        TDbSchemaConnection conn(Conn());
        TSQLiteTables schema;
        TSQLiteTable builder;
        for (TFaturaType type : kOtherTypes)
            for (const QString& table : {FaturaHeaderTable(type), FaturaLineTable(type)})
                schema.CreateTable(conn, builder, table);
        // Account 3 starts at zero in both currencies, which lets a test compare its balance
        // directly instead of through a difference. Account 1 starts at 1234.5.
        Insert("TBLCARI", {{"KARTNO", 3}, {"FIRMAKODU", "C003"}, {"FIRMAADI", "Ege Market"}, {"FIRMAUNVANI", "Ege Market A.Ş."},
                           {"FIRMATIPI", 0}, {"DOVIZID", 0}, {"BAKIYE", 0.0}, {"TLBAKIYE", 0.0}, {"DELETED", 0}});
        // GIRIS decides the direction of a stock movement: kind 1 raises GIREN. A movement stored
        // without a kind counts as going out, as the posting cases show.
        Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 1}, {"ACIKLAMA", "Sayım Fazlası"}, {"GIRIS", 1}});
        Insert("TBLSTOKHAREKETTANIMLAR", {{"ID", 2}, {"ACIKLAMA", "Fire"}, {"GIRIS", 0}});
    }

    QString startHome;  // ZANDREL_HOME before this test's own folder: a kill test's parent folder

    // A belgeId of -1 opens a new document, any other number a stored one. The account and the
    // number are set before show(), and callers find both datasets filled when it returns. The
    // caller owns the window, whose parent is the fixture's main window.
    std::unique_ptr<TtestBelgeForm> Open(TFaturaType type, int cariId, int belgeId = -1)
    {
        auto form = std::make_unique<TtestBelgeForm>(main.get(), type);
        form->SetIslemCari(Cari(cariId));
        if (belgeId != -1)
            form->SetIslemBelge(belgeId);
        form->show();
        return form;
    }

    // Numbers from 1 up are read from the account table. Zero and the negative numbers stand for
    // special accounts without a row, such as -1 for the cash customer, so just the number is
    // filled in.
    static TSelectCari Cari(int cariId)
    {
        TSelectCari cari;
        if (cariId > 0)
            ReadCari(cariId, QStringLiteral("KARTNO"), cari);
        else
            cari.KartNo = cariId;
        return cari;
    }

    // Sets a field of the current line with the window's reactions running, so typing a quantity
    // recomputes amounts and can raise stock warnings.
    static void Type(TtestBelgeForm& form, const char* field, const QVariant& value)
    {
        // Edit is called just for a browsing row. A row being inserted or edited keeps its state,
        // so a run of calls fills one row until the caller posts it.
        if (form.detayQ->State() == dsBrowse)
            form.detayQ->Edit();
        form.Detay(QLatin1String(field)).SetValue(value);
    }

    // Written as a launcher or a picker would, without the header's reactions.
    static void SetHeader(TtestBelgeForm& form, const char* field, const QVariant& value)
    {
        // The handler stays detached until the function returns, so the Post is covered as well as
        // the assignment. With it attached, a new KUR would recompute the lines and the total.
        DetachedEvent<std::function<void(TDataSet&, TField*)>> detached(form.baslikQ->OnDataChange);
        EditRow(*form.baslikQ);
        form.Baslik(QLatin1String(field)).SetValue(value);
        form.baslikQ->Post();
    }

    // Types the lines into a new window, which already offers its first row. Each further line
    // posts the one before and appends a row; the Post after the loop stores the last.
    static void Enter(TtestBelgeForm& form, const QList<Line>& lines)
    {
        bool first = true;
        for (const Line& l : lines) {
            if (!first) {
                form.detayQ->Post();
                form.cmdSatirEkle->setEnabled(true);
                form.AddLineDetached();
            }
            first = false;
            Type(form, "STOKID", l.stokId);
            Type(form, "STOKKODU", "S001");
            Type(form, "BIRIMID", l.birimId);
            // The factor turns the quantity into pieces for the stock counters: 3 of unit 2 move
            // stock by 3 * 12 = 36.
            Type(form, "CARPAN", l.birimId == 2 ? 12.0 : 1.0);
            Type(form, "KDV", l.kdv);
            Type(form, "MIKTARI", l.miktar);
            Type(form, "FIYATI", l.fiyat);
        }
        form.detayQ->Post();
    }

    // Overrides the computed amounts, or leaves them alone when no header is given. The three
    // values go in without reactions, so setting the rate does not undo the total written just
    // before it.
    static void ApplyHeader(TtestBelgeForm& form, const std::optional<Header>& header)
    {
        if (!header)
            return;
        SetHeader(form, "TUTARI", header->tutari);
        SetHeader(form, "KUR", header->kur);
        SetHeader(form, "CARIDOVIZTUTARI", header->cariDovizTutari);
    }

    // Enters and saves a document and returns the number it was stored under. A failed save is
    // recorded but does not stop the test, so the returned number means something just when the
    // expectation held.
    int SaveNew(TFaturaType type, int cariId, const QList<Line>& lines, const std::optional<Header>& header = {},
                const QVariant& islemTipi = QVariant())
    {
        auto form = Open(type, cariId);
        Enter(*form, lines);
        if (!islemTipi.isNull())
            SetHeader(*form, "ISLEMTIPI", islemTipi);
        // Has to follow the lines, because typing them recomputes the header total and would
        // overwrite the given amounts.
        ApplyHeader(*form, header);
        EXPECT_TRUE(form->SaveDocument());
        return form->FIslemNo;
    }

    // On a stored document of three lines: the second one's quantity made 7, the third one
    // deleted, a line of 4 pieces at 10 added.
    void ChangeDeleteAndAdd(TtestBelgeForm& form)
    {
        // Record numbers start at 1, so this is the second line. Its new quantity is posted before
        // the cursor moves on.
        form.detayQ->SetRecNo(2);
        form.detayQ->Edit();
        form.Detay(QStringLiteral("MIKTARI")).SetValue(7.0);
        form.detayQ->Post();
        form.detayQ->SetRecNo(3);
        // The delete command asks for confirmation, and answer 0 agrees to it. It has to be queued
        // first because the command runs its question to the end before it returns.
        presenter.QueueAnswer(0);
        form.cmdSatirSilExecute();
        // Moves to the end first, so the added line is stored after the remaining ones: the
        // quantities 1, 2, 3 become 1, 7, 4 in SIRANO order.
        form.detayQ->Last();
        form.cmdSatirEkle->setEnabled(true);
        form.AddLineDetached();
        Type(form, "STOKID", 1);
        Type(form, "BIRIMID", 1);
        Type(form, "CARPAN", 1.0);
        Type(form, "MIKTARI", 4.0);
        Type(form, "FIYATI", 10.0);
        form.detayQ->Post();
    }

    // Reads a counter of stock 1, the stock that the helper lines use by default. GIREN counts
    // pieces in and CIKAN pieces out; both grow, and neither is lowered when a document is taken
    // back.
    double Stok(const char* counter) { return Value(QStringLiteral("SELECT %1 FROM TBLSTOKLAR WHERE KARTNO = 1").arg(counter)).toDouble(); }
    // BAKIYE is in the account's own currency and TLBAKIYE in lira: a purchase of 100 at a rate of
    // 30 moves them by -100 and -3000.
    double Bakiye(int cari, const char* column = "BAKIYE")
    {
        return Value(QStringLiteral("SELECT %1 FROM TBLCARI WHERE KARTNO = %2").arg(column).arg(cari)).toDouble();
    }

    // GIREN, CIKAN, then BAKIYE and TLBAKIYE of accounts 1, 2 and 3.
    QList<double> Totals()
    {
        // The order is fixed, since the expected lists of the posting cases and the start[1] of
        // the refusal test rely on the positions.
        return {Stok("GIREN"), Stok("CIKAN"), Bakiye(1), Bakiye(1, "TLBAKIYE"), Bakiye(2), Bakiye(2, "TLBAKIYE"),
                Bakiye(3), Bakiye(3, "TLBAKIYE")};
    }

    // Element-wise difference of two lists of the same length, rounded to four decimals so that
    // the lists can be compared exactly. Without rounding, 1244.51 - 1234.5 gives slightly less
    // than 10.01 and the comparison would fail.
    static QList<double> Minus(const QList<double>& a, const QList<double>& b)
    {
        QList<double> d;
        for (int i = 0; i < a.size(); ++i)
            d << std::round((a[i] - b[i]) * 10000) / 10000;
        return d;
    }

    // The statements of the trace file that write the table.
    QStringList Writes(const QString& traceFile, const QString& table)
    {
        QFile file(traceFile);
        // An unreadable trace gives an empty list, which fails the caller's comparison instead of
        // passing unnoticed.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        QStringList writes;
        // Matches a statement just at the start of its traced text, and the word boundary after
        // the name keeps out tables whose longer name begins the same way. The one captured group
        // is the verb.
        const QRegularExpression re(QStringLiteral("\\tSQL\\t(INSERT INTO|UPDATE|DELETE FROM) ") + table + QStringLiteral("\\b"),
                                    QRegularExpression::CaseInsensitiveOption);
        // Matches come in file order, so the result also tells in which order the statements ran.
        for (auto it = re.globalMatch(text); it.hasNext();)
            writes << it.next().captured(1).toUpper();
        return writes;
    }
};

// Insert and edit of each type: what the counters of stock 1 and the balances of the
// three accounts moved by, against the state before the document existed.
TEST_F(FaturaStoreTest, PostingByDocumentTypeOnInsertAndEdit)
{
    // Both expected lists are measured from the same start, before the document existed. The
    // second therefore contains the first save, its reversal and the new posting together.
    struct Case {
        const char* name;
        TFaturaType type;
        int cari;
        Line line;
        std::optional<Header> header;
        QVariant islemTipi;
        double editMiktar;  // 0 keeps the line
        std::optional<int> moveTo;
        // giren, cikan, bakiye1, tl1, bakiye2, tl2, bakiye3, tl3
        QList<double> inserted, edited;
    };
    // An edit takes the old lines back and posts the new ones. For 3 boxes edited to 2, CIKAN is
    // 36 after the insert; the edit returns 36 through GIREN and sends out 24 more, so CIKAN ends
    // at 36 + 24 = 60 while the balance falls from 30 to 20. An edit that changes nothing still
    // moves both counters but leaves the balance as it was.
    const Case cases[] = {
        {"sales of 3 boxes edited to 2", ftSatis, 1, {3, 2, 10}, {}, {}, 2, {},
         {0, 36, 30, 30, 0, 0, 0, 0}, {36, 60, 20, 20, 0, 0, 0, 0}},
        {"dollar purchase", ftAlis, 2, {1, 1, 100}, Header{100, 30, 100}, {}, 0, {},
         {1, 0, 0, 0, -100, -3000, 0, 0}, {2, 1, 0, 0, -100, -3000, 0, 0}},
        {"cash sale", ftSatis, -1, {2, 1, 5}, {}, {}, 1, {}, {0, 2, 0, 0, 0, 0, 0, 0}, {2, 3, 0, 0, 0, 0, 0, 0}},
        {"sale moved to another account", ftSatis, 1, {1, 1, 50}, {}, {}, 0, 3,
         {0, 1, 50, 50, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0, 50, 50}},
        {"sale moved to the cash customer", ftSatis, 1, {1, 1, 50}, {}, {}, 0, -1,
         {0, 1, 50, 50, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0, 0, 0}},
        {"receiving stock movement", ftStokHareket, 1, {5, 1, 1}, {}, 1, 0, {},
         {5, 0, 0, 0, 0, 0, 0, 0}, {10, 5, 0, 0, 0, 0, 0, 0}},
        {"stock movement of no kind", ftStokHareket, 1, {5, 1, 1}, {}, {}, 0, {},
         {0, 5, 0, 0, 0, 0, 0, 0}, {5, 10, 0, 0, 0, 0, 0, 0}},
        {"sale of 10.005", ftSatis, 1, {1, 1, 10.005}, {}, {}, 0, {},
         {0, 1, 10.01, 10.01, 0, 0, 0, 0}, {1, 2, 10.01, 10.01, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the documents of earlier cases stay in the database
        // and have already moved the totals.
        const QList<double> start = Totals();
        const int belgeId = SaveNew(c.type, c.cari, {c.line}, c.header, c.islemTipi);
        EXPECT_EQ(Minus(Totals(), start), c.inserted);
        auto form = Open(c.type, c.cari, belgeId);
        // Stops here if the line did not load, since the edit below works on the current row.
        ASSERT_EQ(form->detayQ->RecordCount(), 1);
        if (c.editMiktar > 0) {
            form->detayQ->Edit();
            form->Detay(QStringLiteral("MIKTARI")).SetValue(c.editMiktar);
            form->detayQ->Post();
        }
        // The stock movement's window copies its kind with the header.
        if (!c.islemTipi.isNull())
            SetHeader(*form, "ISLEMTIPI", c.islemTipi);
        // The window keeps the account card beside the header's CARIID, so both are changed, as
        // choosing another account would do. The reversal still has to reach the old account: 50
        // leaves account 1 and arrives at account 3.
        if (c.moveTo) {
            form->FCariKart = Cari(*c.moveTo);
            SetHeader(*form, "CARIID", *c.moveTo);
        }
        // Given again because changing the line recomputes the total. For the dollar purchase it
        // restores 100 at 30 before the second save.
        ApplyHeader(*form, c.header);
        ASSERT_TRUE(form->SaveDocument());
        EXPECT_EQ(Minus(Totals(), start), c.edited);
    }
}

// Orders, offers, waybills and warehouse transfers are stored and edited like invoices, yet stock
// counters and balances must stay exactly as they were.
TEST_F(FaturaStoreTest, TypesWithoutPostingNeverMoveATotal)
{
    for (TFaturaType type : {ftAlinanSiparis, ftVerilenSiparis, ftTeklif, ftSatisIrsaliyesi, ftAlisIrsaliyesi,
                             ftSatisIadeIrsaliyesi, ftDepoHareket, ftDepoKabul}) {
        SCOPED_TRACE(FaturaTypeTraits(type).name);
        const QList<double> start = Totals();
        const int belgeId = SaveNew(type, 1, {{3, 2, 10}});
        // Each type has line tables of its own and saves one document here, so one row is
        // expected. The later query can read MIKTARI without a condition for the same reason.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + FaturaLineTable(type)), 1);
        auto form = Open(type, 1, belgeId);
        form->detayQ->Edit();
        form->Detay(QStringLiteral("MIKTARI")).SetValue(1.0);
        form->detayQ->Post();
        ASSERT_TRUE(form->SaveDocument());
        EXPECT_EQ(Value(QStringLiteral("SELECT MIKTARI FROM ") + FaturaLineTable(type)).toDouble(), 1);
        EXPECT_EQ(Totals(), start);
    }
}

// Taking a document back rounds as posting does: a stored total of 10.005 posted as 10.01
// comes back out as 10.01.
TEST_F(FaturaStoreTest, PostingAndReversalRoundAlike)
{
    // The header is inserted directly, so nothing has been posted for it yet. Its unrounded 10.005
    // is what the reversal reads back from the table.
    Insert("TBLSATFATBASLIK", {{"KARTNO", 40}, {"CARIID", 3}, {"TUTARI", 10.005}, {"KUR", 1.0}, {"CARIDOVIZTUTARI", 10.005}});
    // The last argument is the direction: 1 posts the given amounts, and the -1 further down takes
    // the stored header out again.
    PostHeaderBalance(Conn(), *CreateTableBuilder(ssSQLite), ftSatis, 3, 10.005, 10.005, 1);
    EXPECT_DOUBLE_EQ(Bakiye(3), 10.01);
    PostStoredCariBakiye(Conn(), *CreateTableBuilder(ssSQLite), QStringLiteral("TBLSATFATBASLIK"), 40, -1);
    // Compared exactly: if one direction rounded to 10.01 and the other used 10.005, a remainder
    // of 0.005 would stay on the account.
    EXPECT_EQ(Bakiye(3), 0);
    EXPECT_EQ(Bakiye(3, "TLBAKIYE"), 0);
}

// An edit writes just the lines that changed: the untouched first line causes no statement, the
// changed one an UPDATE, the removed one a DELETE and the added one an INSERT.
TEST_F(FaturaStoreTest, StatementsOfAnEditFollowEachLinesState)
{
    const int belgeId = SaveNew(ftSatis, 1, {{1, 1, 10}, {2, 1, 10}, {3, 1, 10}});
    // The IDs are read before the edit, in line order, so that ids[2] still names the third line
    // once it has been deleted.
    const QList<int> ids = [&] {
        QList<int> list;
        for (const QString& id : Column(QStringLiteral("SELECT ID FROM TBLSATFATHAREKET ORDER BY SIRANO")))
            list << id.toInt();
        return list;
    }();
    ASSERT_EQ(ids.size(), 3);
    auto form = Open(ftSatis, 1, belgeId);
    ASSERT_EQ(form->detayQ->RecordCount(), 3);
    ChangeDeleteAndAdd(*form);
    const QString trace = pathInProgramFolder(QStringLiteral("trace.txt"));
    Conn().Trace().SetFileName(trace);
    // Tracing covers just the save, so neither the first save nor the loading of the window gets
    // into the file.
    Conn().Trace().SetEnabled(true);
    ASSERT_TRUE(form->SaveDocument());
    Conn().Trace().SetEnabled(false);
    EXPECT_EQ(Writes(trace, QStringLiteral("TBLSATFATHAREKET")), (QStringList{"UPDATE", "DELETE FROM", "INSERT INTO"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT MIKTARI FROM TBLSATFATHAREKET ORDER BY SIRANO")),
              (QStringList{"1", "7", "4"}));
    // The added line has a row of its own and has not taken over the deleted line's ID.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE ID = %1").arg(ids[2])), 0);
    // Lines: 1 + 2 + 3 out, then 1 + 7 + 4 in again.
    EXPECT_EQ(Stok("GIREN"), 6);
    EXPECT_EQ(Stok("CIKAN"), 6 + 12);
}

// The third line gets no STOKID, so it is left out of both the stored lines and the stock posting:
// CIKAN rises by 2 + 5 = 7.
TEST_F(FaturaStoreTest, ANewDocumentStoresOnlyLinesWithAStock)
{
    auto form = Open(ftSatis, 1);
    Enter(*form, {{2, 1, 10}, {5, 1, 10}});
    form->cmdSatirEkle->setEnabled(true);
    form->AddLineDetached();
    Type(*form, "STOKKODU", "");
    form->detayQ->Post();
    ASSERT_TRUE(form->SaveDocument());
    EXPECT_EQ(Column(QStringLiteral("SELECT MIKTARI FROM TBLSATFATHAREKET ORDER BY SIRANO")), (QStringList{"2", "5"}));
    EXPECT_EQ(Stok("CIKAN"), 7);
}

// A header change recomputes every line in the window, in memory only; the save stores what
// it shows, for a stored document and for a new one.
TEST_F(FaturaStoreTest, AHeaderChangeStoresEveryRecomputedLine)
{
    // A discount and a rate change, each on a stored and on a new document. On a stored document
    // the lines were not edited by hand, so the save has to notice that the header change altered
    // them.
    const struct {
        const char* field;
        double value;
        bool stored;
    } cases[] = {{"ALTISKONTO1Y", 10, true}, {"KUR", 2, true}, {"ALTISKONTO1Y", 10, false}, {"KUR", 2, false}};
    const QList<Line> lines = {{2, 1, 100, 18}, {1, 1, 50, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.stored ? " stored" : " new"));
        auto form = c.stored ? Open(ftSatis, 1, SaveNew(ftSatis, 1, lines)) : Open(ftSatis, 1);
        if (!c.stored)
            Enter(*form, lines);
        const double before = form->Baslik(QStringLiteral("TUTARI")).AsFloat();
        // Edited directly and not through SetHeader, because here the header's reactions are what
        // recomputes the lines.
        form->baslikQ->Edit();
        form->Baslik(QLatin1String(c.field)).SetValue(c.value);
        form->baslikQ->Post();
        // The amounts are collected from the window before the save, row by row, and then compared
        // with the stored lines in SIRANO order.
        QList<double> shown;
        for (int row = 1; row <= form->detayQ->RecordCount(); ++row) {
            form->detayQ->SetRecNo(row);
            shown << form->Detay(QStringLiteral("KDVTUTARI")).AsFloat();
        }
        const double tutari = form->Baslik(QStringLiteral("TUTARI")).AsFloat();
        // Makes sure the change had an effect. With an unchanged total, the comparisons below
        // would hold even if nothing had been recomputed.
        EXPECT_NE(tutari, before);
        ASSERT_TRUE(form->SaveDocument());
        const int belgeId = form->FIslemNo;
        const QStringList stored =
            Column(QStringLiteral("SELECT KDVTUTARI FROM TBLSATFATHAREKET WHERE FATURAID = %1 ORDER BY SIRANO").arg(belgeId));
        ASSERT_EQ(stored.size(), 2);
        EXPECT_NEAR(stored[0].toDouble(), shown[0], 1e-9);
        EXPECT_NEAR(stored[1].toDouble(), shown[1], 1e-9);
        EXPECT_NEAR(Value(QStringLiteral("SELECT TUTARI FROM TBLSATFATBASLIK WHERE KARTNO = %1").arg(belgeId)).toDouble(),
                    tutari, 1e-9);
    }
}

// After a save the work table holds the window's lines with the document's number, also a
// line without a stock and a deleted one, and the stored lines equal its stocked lines.
TEST_F(FaturaStoreTest, AfterASaveTheWorkTableHoldsTheWindowsLines)
{
    // Different units, prices and KDV rates give each line its own amounts, so swapped rows or
    // columns show up in the comparison.
    const QList<Line> lines = {{2, 1, 100, 18}, {1, 2, 50, 8}, {3, 1, 7.5, 1}};
    const struct {
        const char* name;
        bool stored;
    } cases[] = {{"new", false}, {"edited", true}};
    const QStringList columns = {"MIKTARI", "FIYATI", "KDVTUTARI", "BRUTKDV", "TUTAR", "SATIRTUTARI", "HESAPTUTARI"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.stored ? Open(ftSatis, 1, SaveNew(ftSatis, 1, lines)) : Open(ftSatis, 1);
        if (c.stored)
            ChangeDeleteAndAdd(*form);
        else
            Enter(*form, lines);
        form->cmdSatirEkle->setEnabled(true);
        form->AddLineDetached();
        Type(*form, "STOKKODU", "");
        form->detayQ->Post();
        // Written without reactions, so the window does not recompute its lines at this point. The
        // rows are read after the save, and the work table must match what the window holds then.
        SetHeader(*form, "ALTISKONTO1Y", 5.0);
        ASSERT_TRUE(form->SaveDocument());
        const int no = form->FIslemNo;
        const QString work = form->DetayTableName();
        // NULL is asked for separately, since in SQL a comparison with NULL is not true and such
        // rows would slip through the count.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FATURAID IS NULL OR FATURAID <> %2").arg(work).arg(no)), 0);
        // A deleted line stays in the work table, marked by its EDITSTATUS and hidden from the
        // window. The edited case has one, the new document none.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EDITSTATUS = %2").arg(work).arg(int(ThareketForm::esDeleted))),
                  c.stored ? 1 : 0);
        QStringList shown;
        for (int row = 1; row <= form->detayQ->RecordCount(); ++row) {
            form->detayQ->SetRecNo(row);
            QStringList values;
            for (const QString& column : columns)
                values << QString::number(form->Detay(column).AsFloat(), 'f', 6);
            shown << values.join(u' ');
        }
        // SQLite formats the columns with the same six decimals and blanks as the strings built
        // from the window, so whole rows can be compared as text.
        QStringList printed;
        for (const QString& column : columns)
            printed << QStringLiteral("printf('%.6f', ") + column + u')';
        const QString select = QStringLiteral("SELECT ") + printed.join(QStringLiteral(" || ' ' || "));
        EXPECT_EQ(Column(select + QStringLiteral(" FROM %1 WHERE EDITSTATUS <> %2 ORDER BY INDEXID").arg(work).arg(int(ThareketForm::esDeleted))),
                  shown);
        const QString storedColumns = QStringLiteral("printf('%.6f %.6f %.6f', MIKTARI, FIYATI, KDVTUTARI)");
        // The stocked lines of the work table must equal the stored ones in value and order; the
        // line without a stock and the deleted one are filtered out.
        EXPECT_EQ(Column(QStringLiteral("SELECT %1 FROM TBLSATFATHAREKET WHERE FATURAID = %2 ORDER BY SIRANO").arg(storedColumns).arg(no)),
                  Column(QStringLiteral("SELECT %1 FROM %2 WHERE STOKID >= 1 AND EDITSTATUS <> %3 ORDER BY INDEXID")
                             .arg(storedColumns, work).arg(int(ThareketForm::esDeleted))));
        // Three in both cases: the new document stored its three stocked lines, and the edited one
        // had 3, lost 1 and gained 1.
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID = %1").arg(no)), 3);
    }
}

// Deleting a line of a stored two-line document leaves the other line's totals, also when
// the user set the header's rate to 0.
TEST_F(FaturaStoreTest, DeletingALineLeavesTheOtherLinesTotals)
{
    for (const double kur : {1.0, 0.0}) {
        SCOPED_TRACE(kur);
        const int belgeId = SaveNew(ftSatis, 1, {{2, 1, 100, 18}, {1, 1, 50, 18}});
        auto form = Open(ftSatis, 1, belgeId);
        // The rate goes in without reactions, so the deletion is the step that has to cope with a
        // rate of 0.
        SetHeader(*form, "KUR", kur);
        form->detayQ->SetRecNo(1);
        presenter.QueueAnswer(0);
        form->cmdSatirSilExecute();
        ASSERT_EQ(form->detayQ->RecordCount(), 1);
        // The line that stays is 1 * 50 at 18 percent: 9 of KDV and a total of 59. The deleted one
        // accounted for 200 + 36.
        EXPECT_NEAR(form->Detay(QStringLiteral("KDVTUTARI")).AsFloat(), 9, 1e-9);
        EXPECT_NEAR(form->Baslik(QStringLiteral("TUTARI")).AsFloat(), 59, 1e-9);
        ASSERT_TRUE(form->SaveDocument());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET WHERE FATURAID = %1").arg(belgeId)), 1);
    }
}

// A refused header or third line: nothing of the save stays, its own box names the step,
// the statement is kept owner-only, and the window saves once the refusal is gone.
TEST_F(FaturaStoreTest, ARefusedStepUndoesTheWholeSave)
{
    // The first trigger refuses the header itself. The second lets the header and two lines
    // through and refuses the third, so there is already something written that must be undone.
    const struct {
        const char* trigger;
        const char* box;
        const char* file;
    } cases[] = {
        {"BEFORE INSERT ON TBLSATFATBASLIK", "Başlık bilgileri saklanamadı\r\n", "FaturaBaslik.SQL"},
        {"BEFORE INSERT ON TBLSATFATHAREKET WHEN NEW.SIRANO = 3", "Hareket bilgileri saklanamadı\r\n", "FaturaHareket.SQL"},
    };
    // Qt reports the rights of the file's owner and of the current user separately, and a test run
    // by the owner sees both pairs. Comparing the whole set makes any group or other right fail.
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Conn().Execute(QStringLiteral("CREATE TRIGGER REFUSE %1 BEGIN SELECT RAISE(ABORT, 'Kayıt kabul edilmedi'); END")
                           .arg(QLatin1String(c.trigger)));
        const QList<double> start = Totals();
        const int headers = Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK"));
        const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET"));
        const int logs = Count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG"));
        auto form = Open(ftSatis, 1);
        Enter(*form, {{1, 1, 10}, {2, 1, 10}, {3, 1, 10}});
        // The number of boxes shown so far, so that exactly one new box can be demanded for the
        // failed save.
        const int shownBefore = int(presenter.Shown().size());
        EXPECT_FALSE(form->SaveDocument());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), headers);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET")), lines);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), logs);
        EXPECT_EQ(Totals(), start);
        ASSERT_EQ(int(presenter.Shown().size()), shownBefore + 1);
        EXPECT_EQ(presenter.Last().instruction, QStringLiteral("Hata"));
        EXPECT_TRUE(presenter.Last().text.startsWith(QString::fromUtf8(c.box))) << presenter.Last().text.toStdString();
        EXPECT_TRUE(presenter.Last().text.contains(QStringLiteral("Kayıt kabul edilmedi")));
        // The refused statement is kept twice, under the name of its step and under the common
        // name HATALI.SQL.
        for (const QString& name : {QString::fromLatin1(c.file), QStringLiteral("HATALI.SQL")}) {
            const QString file = ProgramFilePath(name);
            ASSERT_TRUE(QFile::exists(file)) << name.toStdString();
            EXPECT_EQ(QFile::permissions(file), owner) << name.toStdString();
        }
        EXPECT_EQ(form->detayQ->RecordCount(), 3);

        // Removing the trigger also frees its name for the next case. The same window is then
        // saved again, which works just if the failed attempt left its lines and their states
        // usable.
        Conn().Execute(QStringLiteral("DROP TRIGGER REFUSE"));
        EXPECT_TRUE(form->SaveDocument());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATBASLIK")), headers + 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLSATFATHAREKET")), lines + 3);
        // 1 + 2 + 3 pieces, counted once: had the refused attempt left its posting behind, the
        // difference would be larger.
        EXPECT_EQ(Stok("CIKAN") - start[1], 6);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBLLOG")), logs + 1);
    }
}

// The child of the kill test: saves a three-line sales invoice and dies inside the line
// step, at the trigger on the second stored line. Its period database stays behind in its
// program folder, whose path it leaves in the parent's.
TEST_F(FaturaStoreTest, DISABLED_SaveKilledChild)
{
    // The DISABLED_ prefix keeps this test out of ordinary runs, and this check ends it when it is
    // started by anything other than the kill test.
    ASSERT_TRUE(test::IsKillChild());
    QFile where(QDir(startHome).filePath(QStringLiteral("child-database.txt")));
    // The path is written and the file closed before the save begins, because a killed process
    // gets no chance to flush it.
    ASSERT_TRUE(where.open(QIODevice::WriteOnly));
    where.write(SqliteDatabaseFile(QStringLiteral("DONEM")).toUtf8());
    where.close();
    // SQLite functions belong to one connection, so it is registered on the very connection that
    // saves. It has to exist before the trigger calls it.
    test::RegisterKillPointFunction(Conn().SqliteHandle());
    Conn().Execute(QStringLiteral("CREATE TRIGGER KILL_ON_LINE AFTER INSERT ON TBLSATFATHAREKET BEGIN SELECT zd_kill_point(); END"));
    auto form = Open(ftSatis, 1);
    Enter(*form, {{1, 1, 10}, {2, 1, 10}, {3, 1, 10}});
    // The process is expected to die inside this call, so no result is checked here; the parent
    // does the checking.
    form->SaveDocument();
}

TEST_F(FaturaStoreTest, ASaveKilledWhileWritingLinesLeavesTheDatabaseAsBefore)
{
    // The 2 lets the first stored line pass and kills at the second. The child is given this
    // test's program folder, where it leaves the path of its database.
    const test::KillChildResult r =
        test::RunKillChild(QStringLiteral("FaturaStoreTest.DISABLED_SaveKilledChild"), 2, programFolder());
    ASSERT_TRUE(r.killed) << r.output.toStdString();
    QFile where(pathInProgramFolder(QStringLiteral("child-database.txt")));
    ASSERT_TRUE(where.open(QIODevice::ReadOnly));
    const QString file = QString::fromUtf8(where.readAll());
    // A separate connection to the child's own database file, not the one this test works on.
    // Reading it makes SQLite roll back the transaction that the killed process left open.
    Connection child;
    child.Settings().driver = DbDriver::SQLite;
    child.Settings().database = file;
    // Takes the first column of the first row, so the statement must return a row. COUNT does, and
    // the other two read the row of stock 1 and of account 1.
    const auto value = [&child](const char* sql) { return child.Fetch(QLatin1String(sql)).rows.front().value(0); };
    EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATBASLIK").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM TBLSATFATHAREKET").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM TBLLOG").toInt(), 0);
    EXPECT_EQ(value("SELECT CIKAN FROM TBLSTOKLAR WHERE KARTNO = 1").toDouble(), 0);
    // 1234.5 is the balance account 1 starts with, so none of the interrupted invoice was posted.
    EXPECT_EQ(value("SELECT BAKIYE FROM TBLCARI WHERE KARTNO = 1").toDouble(), 1234.5);
    // Closed before the folder is removed, because an open database file cannot be deleted on
    // Windows. The killed child could not clean up its folder itself.
    child.Close();
    QDir(QFileInfo(file).absolutePath()).removeRecursively();
}

// On the sales side the document adds to the balance, on the purchase side it reduces it. An offer
// of 200 on a balance of 400 makes 600 and breaks a limit of 500, while a purchase order of 200
// leaves 200. For the invoices it is 900 + 150 = 1050 against 900 - 150 = 750, with a limit of
// 1000.
TEST_F(FaturaStoreTest, RiskValueFollowsTheTypesSide)
{
    const struct {
        TFaturaType type;
        double limit, bakiye, tutari;
        bool within;
    } cases[] = {{ftTeklif, 500, 400, 200, false},  {ftVerilenSiparis, 500, 400, 200, true},
                 {ftSatis, 1000, 900, 150, false},  {ftAlis, 1000, 900, 150, true}};
    for (const auto& c : cases) {
        auto form = Open(c.type, 1);
        // Limit and balance are set on the window's own card after opening, so the stored account
        // plays no part in the result.
        form->FCariKart.RiskLimiti = c.limit;
        form->FCariKart.Bakiye = c.bakiye;
        SetHeader(*form, "TUTARI", c.tutari);
        EXPECT_EQ(form->IsWithinRiskLimit(), c.within) << FaturaTypeTraits(c.type).name;
    }
}

TEST_F(FaturaStoreTest, StockWarningsOfTheCurrentLine)
{
    // With 5 in stock and 6 typed, -1 would remain. That alone gives the first warning; a level of
    // 10 adds the second, while a level of 0 adds none although -1 is below it.
    const struct {
        const char* name;
        double altSeviye;
        bool seviyeMsg;
        QStringList remarks;
    } cases[] = {{"negative", 0, true, {"Ürün Miktarı Çok Düşük"}},
                 {"negative and below the level", 10, true, {"Ürün Miktarı Çok Düşük", "Alt Seviye Çok Düşük"}},
                 {"warnings off", 10, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = Open(ftSatis, 1);
        form->FStokSeviyeMsg = c.seviyeMsg;
        Type(*form, "STOKID", 1);
        Type(*form, "CARPAN", 1.0);
        Type(*form, "DEPO", 5.0);
        Type(*form, "ALTSEVIYE", c.altSeviye);
        // Counted just before the quantity is typed, so boxes raised by the earlier fields are not
        // taken for stock warnings. Stock, factor, DEPO and level have to be in place by then.
        const int before = int(presenter.Shown().size());
        Type(*form, "MIKTARI", 6.0);
        QStringList remarks;
        for (int i = before; i < presenter.Shown().size(); ++i)
            remarks << presenter.Shown()[i].remark;
        EXPECT_EQ(remarks, c.remarks);
    }
}

// --- the copy of a stored document ------------------------------------------------------------

class FaturaCopyTest : public FaturaStoreTest {
protected:
    // Inserts an invoice with one line straight into the tables, so no counter or balance moves.
    // The line is 1 box at 10 with 18 percent KDV, a rate of 30 and a cost of 2.
    void StoreInvoice(int kartNo, int cariId, const QVariantMap& extra = {})
    {
        QVariantMap header{{"KARTNO", kartNo},         {"CARIID", cariId}, {"BELGENO", QStringLiteral("A%1").arg(kartNo)},
                           {"TARIH", "2024-03-01 00:00:00"}, {"VADE", "2024-03-10 00:00:00"}, {"DEPOID", 1},
                           {"PERSONELID", 7},         {"DOVIZID", 0},     {"KUR", 1},
                           {"TUTARI", 100},           {"CARIDOVIZTUTARI", 100}, {"DELETED", 0}};
        // Runs after the defaults, so a value in extra replaces the default of the same column or
        // adds a new one.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            header[it.key()] = it.value();
        Insert("TBLSATFATBASLIK", header);
        Insert("TBLSATFATHAREKET", {{"FATURAID", kartNo}, {"STOKID", 1}, {"BIRIMID", 2}, {"MIKTARI", 1}, {"FIYATI", 10},
                                    {"KDV", 18}, {"KUR", 30}, {"MALIYET", 2}, {"PERSONEL", 7}, {"SIRANO", 1},
                                    {"TEVKIFATORANI", 5}});
    }
};

TEST_F(FaturaCopyTest, TheCopyComputesTheDisplayValuesOnSQLite)
{
    Conn().Execute(QStringLiteral("UPDATE TBLSTOKLAR SET GIREN = 30, CIKAN = 0"));
    Insert("TBLTEVKIFATORANLARI", {{"ID", 5}, {"PAY", 1}, {"PAYDA", 2}, {"ACIKLAMA", "Yarı"}});
    StoreInvoice(10, 1);
    auto form = Open(ftSatis, 1, 10);
    ASSERT_EQ(form->detayQ->RecordCount(), 1);
    // The stock is shown in the line's unit: (30 - 0) pieces / 12 per box = 2.5.
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("DEPO")).AsFloat(), 2.5);
    // Cost 2 times the line's rate of 30.
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("MALIYETTL")).AsFloat(), 60);
    // The price with tax: 10 + 10 * 18 / 100.
    EXPECT_DOUBLE_EQ(form->Detay(QStringLiteral("KDVDAHILFIAT")).AsFloat(), 11.8);
    EXPECT_EQ(form->Detay(QStringLiteral("PERSONELADI")).AsString(), QStringLiteral("Ali Veli"));
    EXPECT_EQ(form->Detay(QStringLiteral("BIRIMADI")).AsString(), QStringLiteral("KOLİ"));
    EXPECT_EQ(form->Detay(QStringLiteral("TEVKIFATORANI")).AsInteger(), 5);
    EXPECT_EQ(form->Detay(QStringLiteral("EDITSTATUS")).AsInteger(), int(ThareketForm::esLoaded));
    // Days between TARIH and VADE, from 1 to 10 March.
    EXPECT_EQ(form->Baslik(QStringLiteral("GUN")).AsInteger(), 9);
    EXPECT_EQ(form->Baslik(QStringLiteral("PERSONELADI")).AsString(), QStringLiteral("Ali Veli"));
    EXPECT_EQ(form->Baslik(QStringLiteral("DEPOADI")).AsString(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(form->Baslik(QStringLiteral("FIRMAKODU")).AsString(), QStringLiteral("C001"));
    EXPECT_EQ(form->Baslik(QStringLiteral("PARABIRIMI")).AsString(), QStringLiteral("TL"));
    // One more than the single line that was loaded.
    EXPECT_EQ(form->FLineCount, 2);
    QStringList oranlar;
    for (form->tevkifatQ->First(); !form->tevkifatQ->Eof(); form->tevkifatQ->Next())
        oranlar << form->tevkifatQ->FieldByName(QStringLiteral("ORAN")).AsString();
    // The stored fraction, PAY 1 over PAYDA 2, is offered as text after the entry that stands
    // first in the list.
    EXPECT_EQ(oranlar, (QStringList{"", "1/2"}));
}

TEST_F(FaturaCopyTest, SpecialAccountsRatesAndADeletedWarehouse)
{
    Conn().Execute(QStringLiteral("UPDATE TBLDEPOLAR SET DELETED = 1 WHERE KARTNO = 2"));
    // CARIDOVIZKURU is TUTARI * KUR divided by the amount in the account's currency. Invoice 13
    // gives 100 * 30 / 3000 = 1. Invoice 14 has no such amount, so TUTARI takes its place and the
    // result is 3000 / 100 = 30.
    const struct {
        int kartNo, cariId;
        QVariantMap extra;
        const char* firma;
        double cariDovizKuru;
        const char* depo;
    } cases[] = {
        {11, -1, {}, "PEŞİN", 1, "MERKEZ"},
        {12, -3, {}, "DEVİR", 1, "MERKEZ"},
        {13, 1, {{"KUR", 30}, {"CARIDOVIZTUTARI", 3000}}, "C001", 1, "MERKEZ"},
        {14, 1, {{"KUR", 30}, {"CARIDOVIZTUTARI", 0}}, "C001", 30, "MERKEZ"},
        {15, 1, {{"DEPOID", 2}}, "C001", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kartNo);
        StoreInvoice(c.kartNo, c.cariId, c.extra);
        auto form = Open(ftSatis, c.cariId, c.kartNo);
        // A special account without a row or a deleted warehouse must not drop the header from the
        // copy; just the looked-up name is affected.
        ASSERT_EQ(form->baslikQ->RecordCount(), 1);
        EXPECT_EQ(form->detayQ->RecordCount(), 1);
        for (const char* column : {"FIRMAKODU", "FIRMAADI", "FIRMAUNVANI"}) {
            // Special accounts show the same word in all three name columns. A real account has
            // different texts there, so just its code is compared, below.
            if (c.cariId < 0) {
                EXPECT_EQ(form->Baslik(QLatin1String(column)).AsString(), QString::fromUtf8(c.firma)) << column;
            }
        }
        EXPECT_EQ(form->Baslik(QStringLiteral("FIRMAKODU")).AsString(), QString::fromUtf8(c.firma));
        EXPECT_DOUBLE_EQ(form->Baslik(QStringLiteral("CARIDOVIZKURU")).AsFloat(), c.cariDovizKuru);
        EXPECT_EQ(form->Baslik(QStringLiteral("DEPOADI")).AsString(), QString::fromUtf8(c.depo));
    }
}

TEST_F(FaturaCopyTest, ClosingRowsLockOnlyTheFourInvoices)
{
    StoreInvoice(20, 1);
    // The invoice stands on the ISLEM and BELGENO side of the closing row here, and on the
    // KAPATBELGETIPI and KAPATBELGENO side in the next step. Either side locks the window.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 0}, {"BELGENO", 20}, {"KAPATBELGETIPI", 9}, {"KAPATBELGENO", 99}});
    auto invoice = Open(ftSatis, 1, 20);
    EXPECT_TRUE(invoice->detayQ->ReadOnly());
    EXPECT_EQ(presenter.Last().text, QStringLiteral("Bu Belge Fatura Kapatmada Kullanılmış\r\n\r\nDüzenlenemez!"));

    StoreInvoice(21, 1);
    // The first row is removed, so the lock on invoice 21 can come just from the row that names it
    // as the closed document.
    Conn().Execute(QStringLiteral("DELETE FROM TBLFATURAKAPAT"));
    Insert("TBLFATURAKAPAT", {{"ISLEM", 9}, {"BELGENO", 99}, {"KAPATBELGETIPI", 0}, {"KAPATBELGENO", 21}});
    EXPECT_TRUE(Open(ftSatis, 1, 21)->detayQ->ReadOnly());

    // Kind 1 is the purchase invoice's; an order or a transfer of that number stays open.
    Insert("TBLFATURAKAPAT", {{"ISLEM", 9}, {"BELGENO", 98}, {"KAPATBELGETIPI", 1}, {"KAPATBELGENO", 30}});
    // Both documents carry the number 30 that the closing row names. They stay editable because
    // the row's kind belongs to another type, so matching the number alone would lock them
    // wrongly.
    for (TFaturaType type : {ftAlinanSiparis, ftDepoHareket}) {
        const QString header = FaturaHeaderTable(type);
        Insert(header, {{"KARTNO", 30}, {"CARIID", 1}, {"TARIH", "2024-03-01 00:00:00"}, {"DEPOID", 1}, {"KUR", 1},
                        {"DELETED", 0}});
        EXPECT_FALSE(Open(type, 1, 30)->detayQ->ReadOnly()) << FaturaTypeTraits(type).name;
    }
}

// FATURALASTI on the stored waybill makes the window count as converted and show the notice on
// opening. A new invoice is not converted.
TEST_F(FaturaCopyTest, AnInvoicedWaybillOpensWithTheNotice)
{
    Insert("TBLSATIRSBASLIK", {{"KARTNO", 31}, {"CARIID", 1}, {"TARIH", "2024-03-01 00:00:00"}, {"DEPOID", 1},
                               {"KUR", 1}, {"DELETED", 0}, {"FATURALASTI", 1}});
    auto form = Open(ftSatisIrsaliyesi, 1, 31);
    EXPECT_TRUE(form->IsConverted());
    EXPECT_TRUE(presenter.Last().text.startsWith(QStringLiteral("Bu İşlem Belgelendirilmiş.")));
    EXPECT_FALSE(Open(ftSatis, 1, -1)->IsConverted());
}

// The SQL Server text keeps its index hints, ISNULL and "+".
TEST(FaturaCopyText, SqlServerForms)
{
    // Filled by hand, as no window or connection is needed to build the text. Number 7 and the two
    // display strings can be recognised in the expected SQL, where they appear as literals.
    TFaturaCopy copy;
    copy.mainTable = QStringLiteral("TBLSATFATBASLIK");
    copy.detayTable = QStringLiteral("TBLSATFATHAREKET");
    copy.baslikTemp = QStringLiteral("#HARBASLIK1");
    copy.detayTemp = QStringLiteral("#HARDETAY1");
    copy.belgeId = 7;
    copy.bakiyeText = QStringLiteral("1.234,50 B");
    copy.localCurrency = QStringLiteral("TL");
    TMSSQLTable d;
    const QString header = HeaderCopySQL(d, copy);
    EXPECT_TRUE(header.startsWith(QStringLiteral("INSERT INTO #HARBASLIK1 (CARIDOVIZKURU, CARIID, TUTARI, ")));
    // The selected expressions have to follow the order of the INSERT's column list: CARIDOVIZKURU
    // comes first there, so the CASE that computes it comes first here. NULLIF turns a zero
    // divisor into NULL instead of a division error.
    for (const char* part :
         {"SELECT CASE WHEN B.TUTARI * B.KUR > 0 THEN B.TUTARI * B.KUR / NULLIF(CASE WHEN ISNULL(B.CARIDOVIZTUTARI, 0) = 0 "
          "THEN B.TUTARI ELSE B.CARIDOVIZTUTARI END, 0) ELSE B.KUR END, B.CARIID, B.TUTARI",
          "CAST(B.VADE - B.TARIH AS INT), D.KOD, 0, 0, 0, '1.234,50 B', CASE B.CARIID WHEN -1 THEN 'PEŞİN' WHEN -2 THEN "
          "'AÇILIŞ' WHEN -3 THEN 'DEVİR' ELSE C.FIRMAKODU END",
          "CASE WHEN ISNULL(DV.SEMBOL, '') = '' THEN 'TL' ELSE DV.SEMBOL END, P.AD + ' ' + P.SOYAD, B.NOTLAR\n"
          "FROM TBLSATFATBASLIK B WITH(INDEX=TBLSATFATBASLIK_KARTNO)\n"
          "LEFT OUTER JOIN TBLDEPOLAR D ON D.KARTNO = B.DEPOID AND ISNULL(D.DELETED, 0) = 0\n"
          "LEFT OUTER JOIN TBLDOVIZLER DV ON DV.KARTNO = B.DOVIZID\n"
          "LEFT OUTER JOIN TBLCARI C WITH(INDEX=TBLCARI_KARTNO) ON C.KARTNO = B.CARIID\n"
          "LEFT OUTER JOIN TBLPERSONEL P WITH(INDEX=TBLPERSONEL_KARTNO) ON P.KARTNO = B.PERSONELID\n"
          "WHERE B.KARTNO = 7"})
        EXPECT_TRUE(header.contains(QString::fromUtf8(part))) << part << "\n" << header.toStdString();
    const QString lines = LinesCopySQL(d, copy);
    // These are the formulas that the SQLite copy test checks by value, such as stock divided by
    // the unit's factor. A line whose unit has no factor gets NULL for the stock.
    for (const char* part :
         {"INSERT INTO #HARDETAY1 (ID, FATURAID, STOKID, BIRIMID, MIKTARI, ",
          "(ISNULL(S.GIREN, 0) - ISNULL(S.CIKAN, 0)) / NULLIF(B.CARPAN, 0)", "H.FIYATI + H.FIYATI * H.KDV / 100.0",
          "H.KUR * H.MIKTARI * H.FIYATI", "P.AD + ' ' + P.SOYAD", "H.MALIYET * H.KUR\n"
          "FROM TBLSATFATHAREKET H WITH(INDEX=TBLSATFATHAREKET_FATURAID)\n"
          "LEFT OUTER JOIN TBLDEPOLAR DP ON DP.KARTNO = H.DEPOID\n"
          "LEFT OUTER JOIN TBLPERSONEL P WITH(INDEX=TBLPERSONEL_KARTNO) ON P.KARTNO = H.PERSONEL\n"
          "LEFT OUTER JOIN TBLSTOKLAR S WITH(INDEX=TBLSTOKLAR_KARTNO) ON S.KARTNO = H.STOKID\n"
          "LEFT OUTER JOIN TBLBIRIMLEREX B WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON B.KARTNO = H.BIRIMID\n"
          "LEFT OUTER JOIN TBLBIRIMLEREX AB WITH(INDEX=TBLBIRIMLEREX_KARTNO) ON AB.KARTNO = S.ANABIRIM\n"
          "LEFT OUTER JOIN TBLDOVIZLER D ON D.KARTNO = H.DOVIZID\n"
          "WHERE H.FATURAID = 7"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(part))) << part << "\n" << lines.toStdString();
    // ISNULL makes a counter that was not filled yet start from 0; otherwise NULL plus the
    // quantity would stay NULL. Quantity and stock number are bound as parameters.
    EXPECT_EQ(StokSayacSql(d, StokSayac::Giren, +1),
              QStringLiteral("UPDATE TBLSTOKLAR\nSET GIREN = ISNULL(GIREN, 0) + :MIKTAR WHERE KARTNO = :KARTNO"));
}
