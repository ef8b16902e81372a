// Emulated processor speed of each execution engine: the 6502 functional
// test program run from its start to its success loop in 64 KB of RAM,
// reported as emulated MHz (processor cycles per second of wall time).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "D6502.hxx"
#include "FlatRam.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "System.hxx"

namespace {

// Instructions from the start at 0x0400 to the success loop at 0x3469.
const uInt32 instructionsToSuccess = 30648048;

std::vector<uInt8> functionalTestImage()
{
  std::ifstream in(std::string(PLARIX_SHARED_DIR) +
                     "/testdata/6502-functional/6502_functional_test_storedB.bin",
                   std::ios::binary);
  return std::vector<uInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
    FlatRam* ram = new FlatRam;
    system.attach(new Engine(1));
    system.attach(ram);
    ram->load(0x0000, image);
    D6502(system).setPC(0x0400);
    state.ResumeTiming();

    system.cpu()->execute(instructionsToSuccess);

    state.PauseTiming();
    if(D6502(system).getPC() != 0x3469)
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
