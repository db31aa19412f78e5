// The options file is read from disk on every call: each read or write must stay linear
// in the file's size, however many sections the file holds.
#include "platform/text/inifile.h"
#include "platform/text/paths.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// A file of `sections` sections of two keys each; the options of the program come last.
QString OptionsFile(int sections)
{
    const QString fileName = zd::ProgramFilePath(QStringLiteral("bench%1.Dat").arg(sections));
    QByteArray bytes;
    for (int i = 0; i < sections; ++i)
        bytes += "[BOLUM" + QByteArray::number(i) + "]\r\nANAHTAR=deger\r\nDIGER=" + QByteArray::number(i) + "\r\n\r\n";
    bytes += "[SERVER]\r\nDATABASE=TOLVARI\r\nPORT=1433\r\n";
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return fileName;
}

void BM_IniReadString(benchmark::State& state)
{
    const zd::IniFile ini(OptionsFile(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("server"), QStringLiteral("port"), QString()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniReadString)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_IniReadSections(benchmark::State& state)
{
    const zd::IniFile ini(OptionsFile(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadSections());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniReadSections)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_IniWriteString(benchmark::State& state)
{
    zd::IniFile ini(OptionsFile(int(state.range(0))));
    int value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.WriteInteger(QStringLiteral("SERVER"), QStringLiteral("PORT"), ++value));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IniWriteString)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
