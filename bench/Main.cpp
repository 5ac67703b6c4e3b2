// The benchmark program's entry: M is measured once, before any benchmark has built anything,
// and shown in the run's context ("M_ms") so that every "xM" of the run can be read back in
// milliseconds. Then the benchmarks chosen on the command line run as usual.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/Yardstick.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A benchmark rerun in a process of its own measures memory only and needs no M.
  if (!std::getenv("MANDALIGHT_BENCH_ALONE"))
    benchmark::AddCustomContext("M_ms", std::to_string(bench::FrameMemcpySeconds() * 1e3));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
