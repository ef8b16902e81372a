// The workloads whose instructions bench/counts.sh has callgrind count:
// the 6502 functional test on each engine, and steady headless frames of a
// few cartridges. `bench-counts WORKLOAD` runs one of them and prints the
// units its measured section ran ("cycles N" or "frames N"). Only the
// function `measured` is counted (callgrind --toggle-collect), so loading
// and the start-up frames stay out of the figures.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BankSwitchLoops.hxx"
#include "FunctionalTest.hxx"
#include "Headless.hxx"
#include "HotSpotStrobes.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "Random.hxx"
#include "System.hxx"

namespace {

const uInt32 startUpFrames = 10;
const uInt32 countedFrames = 20;

const std::string corpus = std::string(PLARIX_SHARED_DIR) + "/corpus/vcs/";

struct Program
{
    const char* name;
    std::string path;  // empty: the image is built
    const char* engine;
    const char* type;  // the bank scheme, when detection would choose another
};

const Program programs[] = {
  {"boing26", corpus + "dasm-boing26/boing26.bin", "Low", nullptr},
  {"flappy", corpus + "flappy/flappy.bin", "Low", nullptr},
  {"bbstarfield", corpus + "batari-basic/build/bbstarfield/bbstarfield.bas.bin", "Low", nullptr},
  {"busy-kernel", std::string(PLARIX_BENCH_ROM_DIR) + "/busy-kernel.bin", "Low", nullptr},
  // 32 KB of 0xFF as F4SC (its equal halves would be detected as 2K): the
  // ISB $FFFF,X at the reset address 0xFFFF wraps the program counter to
  // 0x0002, so it runs the TIA's and the RAM's bytes, mostly BRKs, with no
  // frame end but the instruction limit.
  {"ff-f4sc", "", "High", "F4SC"},
  // Strobes of the F4SC hot spots, mostly of the bank already shown.
  {"strobes", "", "High", nullptr},
  // A bank switch on every instruction (F8) and on every write (3F).
  {"f8-alternating", "", "Low", nullptr},
  {"3f-modifying", "", "High", "3F"},
};

std::vector<uInt8> imageOf(const Program& program)
{
  if(!program.path.empty())
    return Headless::readRom(program.path);
  if(program.name == std::string("strobes"))
    return hotSpotStrobes();
  if(program.name == std::string("f8-alternating"))
    return f8Alternating();
  if(program.name == std::string("3f-modifying"))
    return threeFModifying();
  return std::vector<uInt8>(0x8000, 0xFF);
}

// Kept out of line and named: callgrind counts this call and nothing else.
[[gnu::noinline]] void measured(M6502& cpu, uInt32 instructions)
{
  cpu.execute(instructions);
}

[[gnu::noinline]] void measured(MediaSource& media, uInt32 frames)
{
  for(uInt32 i = 0; i < frames; ++i)
    media.runFrame();
}

template<class Engine> int functionalTest()
{
  std::vector<uInt8> image = functionalTestImage();
  if(image.size() != 0x10000)
  {
    std::fprintf(stderr, "bench-counts: 6502 functional test image not found\n");
    return 1;
  }
  System system(16, 6);
  loadFunctionalTest<Engine>(system, image);
  measured(*system.cpu(), instructionsToSuccess);
  if(!reachedSuccessLoop(system))
  {
    std::fprintf(stderr, "bench-counts: the functional test did not reach its success loop\n");
    return 1;
  }
  std::printf("cycles %u\n", system.cycleCount());
  return 0;
}

int frames(const Program& program)
{
  std::vector<uInt8> image = imageOf(program);
  if(image.empty())
  {
    std::fprintf(stderr, "bench-counts: cannot read %s\n", program.path.c_str());
    return 1;
  }
  std::string record =
    "\"Cartridge.MD5\" \"" + md5Digest(image.data(), static_cast<uInt32>(image.size())) + "\"\n" +
    "\"Emulation.CPU\" \"" + program.engine + "\"\n" +
    (program.type ? "\"Cartridge.Type\" \"" + std::string(program.type) + "\"\n" : "") + "\"\"\n";
  Headless run(image, record);
  run.sound().setRecording(false);
  run.runFrames(startUpFrames);
  measured(run.media(), countedFrames);
  std::printf("frames %u\n", countedFrames);
  return 0;
}

void usage()
{
  std::fprintf(stderr, "usage: bench-counts functional-low|functional-high");
  for(const Program& program : programs)
    std::fprintf(stderr, "|%s", program.name);
  std::fprintf(stderr, "\n");
}

}  // namespace

int main(int argc, char** argv)
{
  // Power-on RAM from a fixed seed: the counts must not depend on the clock.
  Random::setSeed(0);
  if(argc != 2)
  {
    usage();
    return 2;
  }
  if(std::strcmp(argv[1], "functional-low") == 0)
    return functionalTest<M6502Low>();
  if(std::strcmp(argv[1], "functional-high") == 0)
    return functionalTest<M6502High>();
  for(const Program& program : programs)
  {
    if(program.name == std::string(argv[1]))
      return frames(program);
  }
  usage();
  return 2;
}
