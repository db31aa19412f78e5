// Saving a collection voucher of a 1,000-cheque series through the voucher's own save, and a
// payment voucher endorsing 1,000 portfolio cheques, against raw sqlite3 writing the same
// header, lines, cheque rows, states and balance with prepared statements in one
// transaction, side by side. Only the saves are timed: filling the windows is not.
#include "bench/benchperiod.h"
#include "finance/portfolio/tests/dialogsteps.h"
#include "finance/vouchers/cariforms.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "testsupport/scriptedpresenter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include <sqlite3.h>

namespace {

constexpr int Cheques = 1000;

BenchMain& Main()
{
    // Statics are destroyed in reverse order, so the presenter, made first, outlives both the
    // scope that installs it and the main form.
    static ScriptedPresenter presenter;
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        // The whole period schema with its indexes and views, as the office has it.
        CreateBenchPeriod(conn, {});
        CreateWholePeriod(conn);
        // The one account is KARTNO 1, which OpenVoucher reads and the raw statements name
        // directly. Its balance starts at 0.
        conn.Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, FIRMATIPI, DOVIZID, "
                                    "BAKIYE, TLBAKIYE, RISKLIMITI, DELETED) VALUES(1, 'C001', 'Deniz Gıda', "
                                    "'Deniz Gıda Ltd.', 0, 0, 0, 0, 1000000000, 0);"
                                    "INSERT INTO TBLKASALAR(ID, KASAADI, DELETED) VALUES(1, 'Merkez Kasa', 0)"));
        conn.Close();
        // Static, so the presenter stays installed after this lambda returns; the dialogs it
        // answers open later, when the vouchers are filled.
        static ScopedPresenter scope(presenter);
        // The cheque dialog opens the series dialog; both are confirmed as a user would.
        AnswerChequeSeries(presenter, Cheques);
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// Both voucher kinds are opened by the same steps: the account and the document number are set
// before the window is shown. The caller owns the form.
template <class Form>
std::unique_ptr<Form> OpenVoucher()
{
    auto form = std::make_unique<Form>(&Main());
    zd::TSelectCari cari;
    zd::ReadCari(1, QStringLiteral("KARTNO"), cari);
    form->SetIslemCari(cari);
    form->SetIslemBelge(-1);
    form->show();
    return form;
}

std::unique_ptr<zd::TcariGirisForm> FilledCollection()
{
    auto form = OpenVoucher<zd::TcariGirisForm>();
    form->AddCheque();
    return form;
}

// A payment voucher whose lines endorse the cheques of a collection voucher, as the cheque
// picker brings them one by one; written straight into the work table, since a thousand
// pickers over the documents view would take minutes to fill one window.
class BenchPayment : public zd::TcariCikisForm {
public:
    using TcariCikisForm::TcariCikisForm;

    // Copies the cheques of one saved collection voucher into the form's work table with a single
    // INSERT SELECT, in cheque order. EVRAKID keeps each cheque's ID, and the currency is 0 with a
    // rate of 1, so TUTARI serves for all the amount columns.
    void Endorse(int collection)
    {
        ExecSQL(QStringLiteral("INSERT INTO ") + DetayTableName() +
                QStringLiteral("(IZAHAT, ISLEM, ACIKLAMA, EVRAKID, SIRANO, VADE, GUN, PARABIRIMI, DOVIZID, TUTAR, "
                               "PORTFOYNO, STATUS, KUR, TLTUTARI, CARIDOVIZTUTARI, BELGEDOVIZTUTARI, EDITSTATUS) "
                               "SELECT 'CİRO ÇEK', 9, 'C001\\Deniz Gıda Ltd.', ID, SIRANO, VADE, 1, 'TL', 0, TUTARI, "
                               "PORTFOYNO, 3, 1, TUTARI, TUTARI, TUTARI, 1 FROM TBLCEKGIRIS WHERE BASLIKID = ") +
                QString::number(collection) + QStringLiteral(" ORDER BY ID"));
        // The rows were written past the form's query, so the lines are reopened before they are
        // counted. With 1,000 cheques FLineCount becomes 1001.
        ReopenLines();
        RecalculateTotals();
        FLineCount = detayQ->RecordCount() + 1;
    }
};

std::unique_ptr<BenchPayment> FilledPayment()
{
    // Cheques enough for this payment, brought in untimed.
    auto collection = FilledCollection();
    // Endorse reads the cheques from TBLCEKGIRIS by voucher number, so the collection must be
    // saved first. If that fails the null result makes TimeSaves stop with an error.
    if (!collection->SaveDocument())
        return nullptr;
    auto form = OpenVoucher<BenchPayment>();
    form->Endorse(collection->FIslemNo);
    return form;
}

// Runs fill, then SaveDocument, on a new form in each iteration. The fill function is called with
// the timer paused, so whatever it saves or opens itself, such as the collection behind a payment,
// is not counted.
template <class Fill>
void TimeSaves(benchmark::State& state, Fill fill)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto form = fill();
        // A form with fewer or more lines would give a time that can't be compared with the raw
        // side, so the run is given up instead. SkipWithError doesn't leave the loop by itself,
        // hence the break.
        if (!form || form->detayQ->RecordCount() != Cheques) {
            state.SkipWithError("the voucher could not be filled");
            break;
        }
        // The filled window is painted, as the user sees it before saving.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!form->SaveDocument()) {
            state.SkipWithError("not saved");
            break;
        }
        // Closing the window is not part of the save. The timer must run again at the end of the
        // body, since the next round begins by pausing it.
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = Cheques;
}

void BM_SaveCollectionVoucher(benchmark::State& state)
{
    Main();
    TimeSaves(state, FilledCollection);
}

void BM_SavePaymentVoucher(benchmark::State& state)
{
    Main();
    TimeSaves(state, FilledPayment);
}

// The same rows written by hand on a second connection, each statement prepared once.
class RawVouchers {
public:
    struct Cheque {
        sqlite3_int64 id;
        int baslikId;
        QByteArray portfoyNo;
    };

    // The comma expression calls Main() first, so the tables exist before this connection is made
    // and the statements are prepared. The texts must stand in the order of the Statement enum,
    // which indexes the prepared list.
    RawVouchers() : period((Main(), std::make_unique<RawPeriod>())), db(period->db)
    {
        const char* const texts[] = {
            "SELECT IFNULL(MAX(KARTNO), 0) + 1 FROM TBLCARIGIRIS",
            "INSERT INTO TBLCARIGIRIS(KARTNO, BELGENO, TARIH, CARIID, KASA, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, YIL, AY, "
            "KAYITTARIHI, DELETED) VALUES(?1, ?2, '2025-03-11 00:00:00', 1, 1, 0, 1, ?3, ?3, 2025, 3, "
            "'2025-03-11 09:00:00', 0)",
            "INSERT INTO TBLCARIGIRISDETAY(BASLIKID, ISLEM, ACIKLAMA, PORTFOYNO, VADE, TUTAR, DOVIZID, KUR, SIRANO, STATUS) "
            "VALUES(?1, 1, ?2, ?3, ?4, 100, 0, 1, ?5, 0)",
            "INSERT INTO TBLCEKGIRIS(BASLIKID, BANKA, BELGENO, PORTFOYNO, KESIDEEDEN, TUTARI, VADE, KESIDETARIHI, KUR, "
            "DOVIZID, SIRANO, STATUS, KAYITTARIHI) VALUES(?1, 'Halkbank', ?2, ?3, 'Deniz Gıda', 100, ?4, "
            "'2025-03-11 09:00:00', 1, 0, ?5, 0, '2025-03-11 09:00:00')",
            "SELECT IFNULL(MAX(KARTNO), 0) + 1 FROM TBLCARICIKIS",
            "INSERT INTO TBLCARICIKIS(KARTNO, BELGENO, TARIH, CARIID, KASA, DOVIZID, KUR, TUTARI, CARIDOVIZTUTARI, YIL, AY, "
            "KAYITTARIHI, DELETED) VALUES(?1, ?2, '2025-03-11 00:00:00', 1, 1, 0, 1, ?3, ?3, 2025, 3, "
            "'2025-03-11 09:00:00', 0)",
            "INSERT INTO TBLCARICIKISDETAY(BASLIKID, ISLEM, ACIKLAMA, EVRAKID, PORTFOYNO, VADE, TUTAR, DOVIZID, KUR, SIRANO, "
            "STATUS) VALUES(?1, 9, 'C001\\Deniz Gıda Ltd.', ?2, ?3, '2025-04-11 00:00:00', 100, 0, 1, ?4, 3)",
            "UPDATE TBLCEKGIRIS SET STATUS = 3 WHERE ID = ?1",
            "UPDATE TBLCARIGIRISDETAY SET STATUS = 3 WHERE BASLIKID = ?1 AND PORTFOYNO = ?2 AND ISLEM IN(1, 9)",
            "UPDATE TBLCARI SET BAKIYE = IFNULL(BAKIYE, 0) + ?1, TLBAKIYE = IFNULL(TLBAKIYE, 0) + ?1 WHERE KARTNO = 1",
        };
        for (const char* text : texts) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, text, -1, &stmt, nullptr);
            statements.push_back(stmt);
        }
    }
    // The statements are finalized in the body, before the period member and its connection are
    // destroyed.
    ~RawVouchers()
    {
        for (sqlite3_stmt* stmt : statements)
            sqlite3_finalize(stmt);
    }
    RawVouchers(const RawVouchers&) = delete;
    RawVouchers& operator=(const RawVouchers&) = delete;

    // A collection voucher of the cheque series; the cheques it brought in.
    QList<Cheque> Collection()
    {
        // IMMEDIATE takes the write lock at once, so no other writer can come between reading the
        // highest KARTNO and inserting the header with the next one.
        Exec("BEGIN IMMEDIATE");
        const int kartNo = Header(GirisKartNo, GirisHeader);
        QList<Cheque> cheques;
        for (int i = 1; i <= Cheques; ++i) {
            // Each voucher has its own range of 10,000 numbers, so up to 9,999 cheques don't run
            // into the next voucher: cheque 7 of voucher 3 is R30007.
            const QByteArray portfoyNo = "R" + QByteArray::number(kartNo * 10000 + i);
            // The series is monthly: the first cheque is due on 2025-03-11 and the thousandth, 999
            // months later, on 2108-06-11.
            const QByteArray vade = QDate(2025, 3, 11).addMonths(i - 1).toString(u"yyyy-MM-dd 00:00:00").toLatin1();
            const QByteArray belgeNo = QByteArray::number(99 + i);
            sqlite3_stmt* line = statements[GirisLine];
            sqlite3_bind_int(line, 1, kartNo);
            Bind(line, 2, "Halkbank\\\\" + belgeNo + "\\\\Deniz Gıda");
            Bind(line, 3, portfoyNo);
            Bind(line, 4, vade);
            sqlite3_bind_int(line, 5, i);
            Run(line);
            sqlite3_stmt* cheque = statements[ChequeRow];
            sqlite3_bind_int(cheque, 1, kartNo);
            Bind(cheque, 2, belgeNo);
            Bind(cheque, 3, portfoyNo);
            Bind(cheque, 4, vade);
            sqlite3_bind_int(cheque, 5, i);
            Run(cheque);
            // The row id must be taken right after the cheque's insert, because the next line
            // inserted on this connection replaces it. Payment uses it to find the cheque.
            cheques.append({sqlite3_last_insert_rowid(db), kartNo, portfoyNo});
        }
        // A collection lowers the balance by 100 x 1000 = 100,000 and a payment raises it by the
        // same, so a pair leaves the account unchanged.
        Balance(-1);
        Exec("COMMIT");
        return cheques;
    }

    // A payment voucher endorsing the cheques: its lines, the cheques and the collection
    // lines that brought them in to 3, the balance.
    void Payment(const QList<Cheque>& cheques)
    {
        Exec("BEGIN IMMEDIATE");
        const int kartNo = Header(CikisKartNo, CikisHeader);
        int siraNo = 0;
        for (const Cheque& c : cheques) {
            sqlite3_stmt* line = statements[CikisLine];
            sqlite3_bind_int(line, 1, kartNo);
            sqlite3_bind_int64(line, 2, c.id);
            Bind(line, 3, c.portfoyNo);
            sqlite3_bind_int(line, 4, ++siraNo);
            Run(line);
            sqlite3_bind_int64(statements[ChequeState], 1, c.id);
            Run(statements[ChequeState]);
            // The collection line is found by its voucher and portfolio number and not by the
            // cheque's id, which is why Cheque carries all three values.
            sqlite3_bind_int(statements[Trail], 1, c.baslikId);
            Bind(statements[Trail], 2, c.portfoyNo);
            Run(statements[Trail]);
        }
        Balance(1);
        Exec("COMMIT");
    }

private:
    // The order is that of the texts in the constructor; a statement added in one place must be
    // added at the same position in the other.
    enum Statement { GirisKartNo, GirisHeader, GirisLine, ChequeRow, CikisKartNo, CikisHeader, CikisLine, ChequeState,
                     Trail, CariBalance };

    // The reset makes the statement ready for new values. It does not clear the old ones, so a
    // parameter not bound again keeps its last value.
    static void Run(sqlite3_stmt* stmt)
    {
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    // SQLITE_TRANSIENT makes SQLite copy the text. Callers pass temporaries that are gone before
    // the statement is stepped.
    static void Bind(sqlite3_stmt* stmt, int index, const QByteArray& text)
    {
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    void Exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // The next voucher number, and its header written.
    int Header(Statement next, Statement insert)
    {
        // On an empty table the select still returns a row, and IFNULL turns the missing maximum
        // into 0, so the first voucher is number 1. The value is read before the reset, which ends
        // the row.
        sqlite3_step(statements[next]);
        const int kartNo = sqlite3_column_int(statements[next], 0);
        sqlite3_reset(statements[next]);
        sqlite3_bind_int(statements[insert], 1, kartNo);
        Bind(statements[insert], 2, "R" + QByteArray::number(kartNo));
        sqlite3_bind_double(statements[insert], 3, 100.0 * Cheques);
        Run(statements[insert]);
        return kartNo;
    }
    void Balance(int sign)
    {
        sqlite3_bind_double(statements[CariBalance], 1, sign * 100.0 * Cheques);
        Run(statements[CariBalance]);
    }

    // Members are initialized in this order: db is taken from period, so period must stay declared
    // before it.
    std::unique_ptr<RawPeriod> period;
    sqlite3* db;
    std::vector<sqlite3_stmt*> statements;
};

void BM_RawSaveCollectionVoucher(benchmark::State& state)
{
    RawVouchers raw;
    for (auto _ : state)
        benchmark::DoNotOptimize(raw.Collection());
    state.counters["lines"] = Cheques;
}

void BM_RawSavePaymentVoucher(benchmark::State& state)
{
    RawVouchers raw;
    for (auto _ : state) {
        state.PauseTiming();
        // Each payment needs cheques not yet endorsed, so a new collection is written for it with
        // the timer paused.
        const QList<RawVouchers::Cheque> cheques = raw.Collection();
        state.ResumeTiming();
        raw.Payment(cheques);
    }
    state.counters["lines"] = Cheques;
}

// Every iteration leaves its voucher and cheques in the period, so the fixed counts also limit how
// far the tables grow during the run.
BENCHMARK(BM_SaveCollectionVoucher)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawSaveCollectionVoucher)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SavePaymentVoucher)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawSavePaymentVoucher)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
