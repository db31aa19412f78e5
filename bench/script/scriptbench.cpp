// The interpreter against Lua 5.4 on the same loop: a million iterations of integer
// arithmetic, a text appended to (reset every 100 iterations) and a user function call.
// Both run in this process; Lua through the lua5.4 program (tools/install-deps).
#include "platform/script/script.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

const char* const kScript =
    "function AddOne(x: Integer): Integer;\n"
    "begin\n"
    "  Result := x + 1;\n"
    "end;\n"
    "var i, sum: Integer; s: String;\n"
    "begin\n"
    "  sum := 0; s := '';\n"
    "  for i := 1 to 1000000 do\n"
    "  begin\n"
    "    sum := sum + i mod 7;\n"
    "    sum := AddOne(sum);\n"
    "    if i mod 100 = 0 then s := '';\n"
    "    s := s + 'x';\n"
    "  end;\n"
    "end.";

const char* const kLua =
    "local function AddOne(x) return x + 1 end "
    "local sum = 0 local s = '' "
    "for i = 1, 1000000 do "
    "  sum = sum + i % 7 "
    "  sum = AddOne(sum) "
    "  if i % 100 == 0 then s = '' end "
    "  s = s .. 'x' "
    "end";

void Script(benchmark::State& state)
{
    zd::Script script;
    script.SetText(QString::fromLatin1(kScript));
    if (!script.Compile()) {
        state.SkipWithError(script.Error().message.toStdString().c_str());
        return;
    }
    for (auto _ : state)
        if (!script.Execute())
            state.SkipWithError(script.Error().message.toStdString().c_str());
}
BENCHMARK(Script)->Unit(benchmark::kMillisecond);

// The Lua process is timed around the loop itself (os.clock), so start-up does not count.
void Lua(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess lua;
        lua.start(QStringLiteral("lua5.4"),
                  {QStringLiteral("-e"), QStringLiteral("local t = os.clock() ") + QString::fromLatin1(kLua)
                                             + QStringLiteral(" io.write(os.clock() - t)")});
        if (!lua.waitForFinished(60000) || lua.exitCode() != 0) {
            state.SkipWithError("lua5.4 could not run (tools/install-deps installs it)");
            return;
        }
        state.SetIterationTime(lua.readAllStandardOutput().toDouble());
    }
}
BENCHMARK(Lua)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
