// The benchmarks' entry: one host state for the whole run, as the program has.
#include <benchmark/benchmark.h>

#include "platform/host/system/host_state.h"

int main(int argc, char** argv) {
  HostStateScope host;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
