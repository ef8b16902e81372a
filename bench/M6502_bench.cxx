// Emulated processor speed of each execution engine: the 6502 functional
// test program run from its start to its success loop in 64 KB of RAM,
// reported as emulated MHz (processor cycles per second of wall time).

#include <benchmark/benchmark.h>

#include <vector>

#include "FunctionalTest.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "System.hxx"

namespace {

template<class Engine> void functionalTest(benchmark::State& state)
{
  const std::vector<uInt8> image = functionalTestImage();
  if(image.size() != 0x10000)
  {
    state.SkipWithError("6502 functional test image not found under PLARIX_SHARED_DIR");
    return;
  }

  double cycles = 0;
  for(auto _ : state)
  {
    state.PauseTiming();
    System system(16, 6);
    loadFunctionalTest<Engine>(system, image);
    state.ResumeTiming();

    system.cpu()->execute(instructionsToSuccess);

    state.PauseTiming();
    if(!reachedSuccessLoop(system))
      state.SkipWithError("the functional test did not reach its success loop");
    cycles += system.cycleCount();
    state.ResumeTiming();
  }
  // Shown as cycles=<n>M/s: millions of emulated cycles per second, that is MHz.
  state.counters["cycles"] = benchmark::Counter(cycles, benchmark::Counter::kIsRate);
}

BENCHMARK_TEMPLATE(functionalTest, M6502Low)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(functionalTest, M6502High)->Unit(benchmark::kMillisecond)->UseRealTime();

}

BENCHMARK_MAIN();
