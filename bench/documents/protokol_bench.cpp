// A quantity change of an ordinary sales line: the account-condition search of the current
// protocols (one select of every condition of the side, then one count per condition until
// one holds) and the campaign rows of the protocol found, with 10, 50 and 200 condition rows
// of which only the last holds; 0 is the line's reaction without any protocol.
#include "bench/benchperiod.h"
#include "documents/faturaforms.h"
#include "framework/operations/readers.h"
#include "platform/db/query.h"
#include "platform/text/clock.h"
#include "schema/tables/tablegroups.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

BenchMain& Main()
{
    static std::unique_ptr<BenchMain> main = [] {
        zd::Connection conn;
        CreateBenchPeriod(conn, zd::schema::PeriodTables());
        conn.Execute(QStringLiteral("INSERT INTO TBLCARI(KARTNO, FIRMAKODU, FIRMAADI, DOVIZID, BAKIYE, TLBAKIYE, DELETED) "
                                    "VALUES(1, 'C001', 'Deniz Gıda', 0, 0, 0, 0)"));
        conn.Execute(QStringLiteral("INSERT INTO TBLDEPOLAR(KARTNO, KOD, DELETED) VALUES(1, 'MERKEZ', 0)"));
        conn.Execute(QStringLiteral("INSERT INTO TBLSTOKLAR(KARTNO, STOKKODU, ANABIRIM, GIREN, CIKAN, DELETED) "
                                    "VALUES(1, 'S1', 1, 1000, 0, 0), (2, 'S2', 2, 1000, 0, 0)"));
        conn.Execute(QStringLiteral("INSERT INTO TBLBIRIMLEREX(KARTNO, STOKID, BIRIMADI, CARPAN, SATISFIYATI1) "
                                    "VALUES(1, 1, 'ADET', 1, 10), (2, 2, 'ADET', 1, 4)"));
        conn.Close();
        zd::Clock::SetFixed(QDateTime(QDate(2024, 3, 4), QTime(10, 30)));
        return zd::MakeMainForm<BenchMain>();
    }();
    return *main;
}

// Protocols whose single account condition names another account; the last one names account 1.
void Protocols(int count)
{
    zd::Connection& conn = Main().DataMod()->conn();
    conn.Execute(QStringLiteral("DELETE FROM TBLPROTOKOLBASLIK; DELETE FROM TBLPROTOKOLCARI; DELETE FROM TBLPROTOKOLKAMPANYA"));
    for (int i = 1; i <= count; ++i) {
        conn.Execute(QStringLiteral("INSERT INTO TBLPROTOKOLBASLIK(ID, KOD, TIP, BASLAMA, BITIS) "
                                    "VALUES(%1, 'P', 0, '2024-03-01 00:00:00', '2024-03-31 00:00:00')")
                         .arg(i));
        conn.Execute(QStringLiteral("INSERT INTO TBLPROTOKOLCARI(PROTOKOLID, FIELDNAME, OPERAND, VALUE) VALUES(%1, 0, 4, '%2')")
                         .arg(i)
                         .arg(i == count ? QStringLiteral("C001") : QStringLiteral("X%1").arg(i)));
    }
    conn.Execute(QStringLiteral("INSERT INTO TBLPROTOKOLKAMPANYA(PROTOKOLID, STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR, FIATTIP, "
                                "FIAT) VALUES(%1, 1, 1000000, 2, 1, 1, 1)")
                     .arg(count));
}

void BM_QuantityChangeOfAnOrdinaryLine(benchmark::State& state)
{
    Main();
    Protocols(int(state.range(0)));
    zd::TFaturaForm form(&Main(), *zd::FindFaturaFormKind(QStringLiteral("TsatisFaturasiFrm")));
    zd::TSelectCari cari;
    zd::ReadCari(1, QStringLiteral("KARTNO"), cari);
    form.SetIslemCari(cari);
    form.show();
    form.FStokSeviyeMsg = false;
    zd::TSelectStok stok;
    zd::ReadStok(1, QStringLiteral("KARTNO"), QString(), 1, 0, stok);
    form.FillLineFromStok(stok, 1);
    double miktar = 1;
    for (auto _ : state) {
        if (form.detayQ->State() == zd::dsBrowse)
            form.detayQ->Edit();
        form.detayQ->FieldByName(QStringLiteral("MIKTARI")).SetValue(miktar += 1);
    }
    if (form.detayQ->RecordCount() != 1)
        state.SkipWithError("a gift line was added");
}
BENCHMARK(BM_QuantityChangeOfAnOrdinaryLine)->Arg(0)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
