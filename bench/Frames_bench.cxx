// Frames per second of headless emulation, both processor engines: a few
// public programs from the shared corpus and our busy kernel (every object
// moved and recoloured on every line).
#include <benchmark/benchmark.h>

#include <string>

#include "Headless.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"

namespace {

void runFrames(benchmark::State& state, const std::string& path, const std::string& engine)
{
  std::vector<uInt8> image = Headless::readRom(path);
  if(image.empty())
  {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  std::string record = "\"Cartridge.MD5\" \"" +
                       md5Digest(image.data(), static_cast<uInt32>(image.size())) + "\"\n" +
                       "\"Emulation.CPU\" \"" + engine + "\"\n\"\"\n";
  Headless run(image, record);
  run.sound().setRecording(false);
  // Past the start-up code, into the program's steady frames.
  run.runFrames(10);
  for(auto _ : state)
    run.media().runFrame();
  state.counters["fps"] =
    benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const std::string corpus = std::string(PLARIX_SHARED_DIR) + "/corpus/vcs/";

struct Program
{
    const char* name;
    std::string path;
};

const Program programs[] = {
  {"busy-kernel", std::string(PLARIX_BENCH_ROM_DIR) + "/busy-kernel.bin"},
  {"dasm-boing26", corpus + "dasm-boing26/boing26.bin"},
  {"flappy", corpus + "flappy/flappy.bin"},
  {"2048", corpus + "2048-2600/2048.bin"},
  {"bbstarfield", corpus + "batari-basic/build/bbstarfield/bbstarfield.bas.bin"},
  {"bank32kSC", corpus + "batari-basic/build/bank32kSC/bank32kSC.bas.bin"},
};

int registerAll()
{
  for(const Program& program : programs)
  {
    for(const char* engine : {"Low", "High"})
    {
      std::string name = std::string("Frames/") + program.name + "/M6502" + engine;
      benchmark::RegisterBenchmark(name.c_str(), runFrames, program.path, std::string(engine))
        ->Unit(benchmark::kMicrosecond);
    }
  }
  return 0;
}

const int registered = registerAll();

}  // namespace

BENCHMARK_MAIN();
