// The benchmarks' entry: one host state and one console state for the whole
// run, as the program has.
#include <benchmark/benchmark.h>

#include "launch/connect_layers.h"
#include "launch/console_state.h"
#include "platform/host/system/host_state.h"

int main(int argc, char** argv) {
  HostStateScope host;
  ConsoleStateScope console;
  connectLayers();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
