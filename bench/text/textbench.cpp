// The comparisons run once per row pair when SQLite sorts with the Turkish collation,
// and the formatters once per grid cell.
#include "platform/text/displayformat.h"
#include "platform/text/sqltext.h"
#include "platform/text/turkish.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TurkishCompareText(benchmark::State& state)
{
    const QString a = QString::fromUtf8("Şeker Fabrikası İzmir");
    const QString b = QString::fromUtf8("şeker fabrikası ılıca");
    for (auto _ : state)
        benchmark::DoNotOptimize(zd::TurkishCompareText(a, b));
}
BENCHMARK(BM_TurkishCompareText);

void BM_FormatFloat(benchmark::State& state)
{
    const QString pattern = QStringLiteral("#,#0.#0");
    for (auto _ : state)
        benchmark::DoNotOptimize(zd::FormatFloat(pattern, 1234567.891));
}
BENCHMARK(BM_FormatFloat);

void BM_FloatToSQLText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zd::FloatToSQLText(1234567.891, 8));
}
BENCHMARK(BM_FloatToSQLText);

} // namespace
