// How compile time grows with program size: a program with many variables and
// statements must compile in time proportional to its length, not its square.
#include <benchmark/benchmark.h>

#include <string>

#include "compile.h"

namespace {

std::string program(int variables) {
  std::string src;
  for (int i = 0; i < variables; ++i) src += (i % 2 ? "word v" : "byte v") + std::to_string(i) + "\n";
  for (int i = 0; i + 1 < variables; ++i)
    src += "v" + std::to_string(i) + " = v" + std::to_string(i + 1) + "\n";
  return src;
}

void BM_CompileManyVariables(benchmark::State& state) {
  const std::string src = program(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto result = kiv::compile_source(kiv::Target::TI85, src);
    benchmark::DoNotOptimize(result.lines.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompileManyVariables)->RangeMultiplier(4)->Range(256, 16384)->Complexity();

}  // namespace

BENCHMARK_MAIN();
