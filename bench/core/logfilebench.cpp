// The first entry a run writes to its log must cost the same whatever the size of the
// log that earlier runs left (the file grows without limit).
#include "framework/core/logfile.h"
#include "platform/text/paths.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// A log of about `megabytes` MB of entries, written in chunks.
QString LogOf(int megabytes)
{
    const QString fileName = zd::ProgramFilePath(QStringLiteral("bench%1.log").arg(megabytes));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray chunk;
    while (chunk.size() < (1 << 20))
        chunk += "[05.01.2024 09:03:04]Error>Hata: >Bağlantı kurulamadı: sunucu yanıt vermiyor (zaman aşımı)\r\n";
    for (int i = 0; i < megabytes; ++i)
        file.write(chunk);
    return fileName;
}

void BM_LogFirstEntryOfARun(benchmark::State& state)
{
    const QString fileName = LogOf(int(state.range(0)));
    for (auto _ : state) {
        zd::TLogFile log(fileName);
        benchmark::DoNotOptimize(log.Add(QStringLiteral("Hata: "), QStringLiteral("Veritabanına bağlanılamadı")));
    }
    state.SetLabel(std::to_string(state.range(0)) + " MB");
}
BENCHMARK(BM_LogFirstEntryOfARun)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
