// Public 2600 programs from the shared corpus, on both processor engines:
// each runs its frames without a jam at the scanline count its source
// builds, the bank-switching tests step through their banks (and their RAM
// tests pass), and a few frames match digests of pictures looked at by a
// person. Skipped when the shared directory is absent.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Headless.hxx"
#include "M6502.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "Random.hxx"
#include "System.hxx"

namespace {

const std::string corpusDir = std::string(PLARIX_SHARED_DIR) + "/corpus/vcs/";

bool corpusPresent()
{
  return std::ifstream(corpusDir + "MANIFEST.tsv").good();
}

// A record for the image that picks the engine and, when given, the
// scheme; power-on RAM from a fixed seed so every run is the same.
std::unique_ptr<Headless> start(const std::string& path, const std::string& engine,
                                const std::string& type)
{
  std::vector<uInt8> image = Headless::readRom(corpusDir + path);
  if(image.empty())
    return nullptr;
  std::string record = "\"Cartridge.MD5\" \"" +
                       md5Digest(image.data(), static_cast<uInt32>(image.size())) + "\"\n" +
                       "\"Emulation.CPU\" \"" + engine + "\"\n";
  if(!type.empty())
    record += "\"Cartridge.Type\" \"" + type + "\"\n";
  Random::setSeed(0);
  return std::unique_ptr<Headless>(new Headless(image, record + "\"\"\n"));
}

const std::string engines[] = {"Low", "High"};

std::string engineName(const std::string& engine)
{
  return "M6502" + engine;
}

// The first frame runs from power-on through the start-up code and is not
// counted.
struct Program
{
    const char* path;
    uInt32 fewestLines;
    uInt32 mostLines;
    const char* type = "";  // empty: detected
};

void PrintTo(const Program& program, std::ostream* out)
{
  *out << program.path;
}

const Program programs[] = {
  // 3 VSYNC lines + 37 + 192 + 30: the usual NTSC frame (timer-driven in
  // 2048, counted lines in the others).
  {"2048-2600/2048.bin", 262, 262},
  {"flappy/flappy.bin", 262, 262},
  {"jeffjetton-atari-examples/player/player1.bin", 262, 262},
  {"jeffjetton-atari-examples/player/player2.bin", 262, 262},
  {"jeffjetton-atari-examples/player/player3.bin", 262, 262},
  {"jeffjetton-atari-examples/player/player4.bin", 262, 262},
  {"jeffjetton-atari-examples/scan/scan1.bin", 262, 262},
  {"jeffjetton-atari-examples/scan/scan2.bin", 262, 262},
  {"batari-basic/build/zombie_chase/zombie_chase.bas.bin", 262, 262},
  {"batari-basic/build/bbstarfield/bbstarfield.bas.bin", 262, 262},
  {"batari-basic/build/bank8k/bank8k.bas.bin", 262, 262},
  {"batari-basic/build/bank16k/bank16k.bas.bin", 262, 262},
  {"batari-basic/build/bank16kSC/bank16kSC.bas.bin", 262, 262},
  // 8 KB reads as F8 by its size; its record names the scheme.
  {"batari-basic/build/bank8kSC/bank8kSC.bas.bin", 262, 262, "F8SC"},
  {"batari-basic/build/bank32kSC/bank32kSC.bas.bin", 262, 262},
  // VERTICAL_SYNC starts with a WSYNC of its own after the 29 overscan
  // lines: 1 + 1 + 35 + 192 + 1 + 29 + 1 + 3 = 263.
  {"jeffjetton-atari-examples/hpos/hpos1.bin", 263, 263},
  // 3 + the TIM64T 42 wait (ends in line 33) + 192 picture lines + 30
  // overscan: 259; test-04's picture has 193 lines (88 + 32 + 1 + 5 + 24 +
  // 43). The 4098-byte images run as F6 with the program in bank 0.
  {"jamesor-atari-2600-examples/test-01.bin", 259, 259},
  {"jamesor-atari-2600-examples/test-01.4k.bin", 259, 259},
  {"jamesor-atari-2600-examples/test-02.bin", 259, 259},
  {"jamesor-atari-2600-examples/test-02.4k.bin", 259, 259},
  {"jamesor-atari-2600-examples/test-03.bin", 259, 259},
  {"jamesor-atari-2600-examples/test-03.4k.bin", 259, 259},
  {"jamesor-atari-2600-examples/test-04.bin", 260, 260},
  {"jamesor-atari-2600-examples/test-04.4k.bin", 260, 260},
  // TIM64T 43 for vertical blank, TopDelay + BottomDelay = 120 kept
  // constant, 50 ball lines, TIM64T 34 for overscan: 243 lines.
  {"dasm-boing26/boing26.bin", 243, 243},
  // No VSYNC at all: a frame is 25,000 instructions of the main loop,
  // (cycles per pass x 25,000 / instructions per pass) / 76 lines, one
  // more or less with the line phase carried from frame to frame.
  // lda #, sta, jmp: 8 cycles for 3 instructions, 66,667 cycles.
  {"jeffjetton-atari-examples/bbones/bbones1.bin", 877, 878},
  {"jeffjetton-atari-examples/bbones/bbones2.bin", 877, 878},
  {"jeffjetton-atari-examples/bbones/bbones3.bin", 877, 878},
  {"jeffjetton-atari-examples/bbones/bbones4.bin", 877, 878},
  {"jeffjetton-atari-examples/bbones/bbones5.bin", 877, 878},
  {"jeffjetton-atari-examples/rudout/rudout1.bin", 877, 878},
  // lda SWCHB, sta, jmp: 10 cycles for 3, 83,333 cycles.
  {"jeffjetton-atari-examples/rudin/rudin1.bin", 1096, 1097},
  // lda, sta, lda, bpl, lda zp, sta, jmp: 21 cycles for 7, 75,000 cycles.
  {"jeffjetton-atari-examples/rudin/rudin2.bin", 986, 987},
  // lda #, clc, adc #, sta, jmp: 12 cycles for 5, 60,000 cycles.
  {"jeffjetton-atari-examples/rudout/rudout2.bin", 789, 790},
  // nop, jmp: 5 cycles for 2, 62,500 cycles.
  {"jeffjetton-atari-examples/rudout/rudout3.bin", 822, 823},
  // Waiting on INTIM: lda, bne for 7 cycles per 2, 87,500 cycles, a few
  // less for the rare pass through the rest of the loop.
  {"jeffjetton-atari-examples/rudout/rudout4.bin", 1151, 1152},
  {"jeffjetton-atari-examples/rudout/rudout5.bin", 1151, 1152},
  // Left out: batari-basic languagetest. Its program ends without a frame
  // loop and runs on into data until its stack wraps into the TIA's
  // registers, whose undriven bits show the last bus value; what follows is
  // no designed behaviour and differs with each engine's dummy reads.
};

class CorpusProgramTest : public ::testing::TestWithParam<std::tuple<Program, std::string>>
{
};

TEST_P(CorpusProgramTest, RunsSixHundredFramesAtItsScanlineCountWithoutAJam)
{
  if(!corpusPresent())
    GTEST_SKIP() << "public programs not found in " << corpusDir;
  const Program& program = std::get<0>(GetParam());
  std::unique_ptr<Headless> run = start(program.path, std::get<1>(GetParam()), program.type);
  ASSERT_TRUE(run) << "cannot read " << program.path;

  run->runFrames(1);
  for(int frame = 2; frame <= 600; ++frame)
  {
    run->runFrames(1);
    uInt32 lines = run->media().scanlineCount();
    ASSERT_GE(lines, program.fewestLines) << "frame " << frame;
    ASSERT_LE(lines, program.mostLines) << "frame " << frame;
  }
  EXPECT_FALSE(run->cpu().hasFatalError());
}

INSTANTIATE_TEST_SUITE_P(
  Corpus, CorpusProgramTest,
  ::testing::Combine(::testing::ValuesIn(programs), ::testing::ValuesIn(engines)),
  [](const ::testing::TestParamInfo<std::tuple<Program, std::string>>& info) {
    std::string name =
      std::string(std::get<0>(info.param).path) + "_" + engineName(std::get<1>(info.param));
    for(char& c : name)
    {
      if(!std::isalnum(static_cast<unsigned char>(c)))
        c = '_';
    }
    return name;
  });

// The batari Basic bank tests keep the bank index in variable b (RAM 0xD5)
// and show it in the score (BCD, 0x93-0x95: the bank number, index + 1) and
// in COLUBK (index x 16 + 2). The SC versions also test the cartridge RAM
// in every bank; a failure sets the first score byte to 0x99 and the score
// colour (0xA3) to 0x42.
struct BankTest
{
    const char* name;
    const char* path;
    const char* type;  // empty: detected
    uInt32 banks;
    uInt32 framesPerBank;
    bool ramTest;
};

void PrintTo(const BankTest& test, std::ostream* out)
{
  *out << test.name;
}

const BankTest bankTests[] = {
  {"bank8k", "batari-basic/build/bank8k/bank8k.bas.bin", "", 2, 60, false},
  {"bank16k", "batari-basic/build/bank16k/bank16k.bas.bin", "", 4, 60, false},
  // 8 KB reads as F8 by its size; its record names the scheme.
  {"bank8kSC", "batari-basic/build/bank8kSC/bank8kSC.bas.bin", "F8SC", 2, 128, true},
  {"bank16kSC", "batari-basic/build/bank16kSC/bank16kSC.bas.bin", "", 4, 128, true},
  {"bank32kSC", "batari-basic/build/bank32kSC/bank32kSC.bas.bin", "", 8, 128, true},
};

class CorpusBankTest : public ::testing::TestWithParam<std::tuple<BankTest, std::string>>
{
};

uInt8 backgroundFor(uInt32 bank)
{
  return static_cast<uInt8>(bank * 16 + 2);
}

TEST_P(CorpusBankTest, StepsThroughEveryBankInOrder)
{
  if(!corpusPresent())
    GTEST_SKIP() << "public programs not found in " << corpusDir;
  const BankTest& test = std::get<0>(GetParam());
  std::unique_ptr<Headless> run = start(test.path, std::get<1>(GetParam()), test.type);
  ASSERT_TRUE(run) << "cannot read " << test.path;
  System& system = run->console().system();

  run->runFrames(1);
  uInt32 bank = system.peek(0xD5);
  ASSERT_EQ(bank, 0u);
  std::set<uInt32> visited = {bank};
  // A full round and half a bank's time more: back in the first bank.
  uInt32 frames = test.banks * test.framesPerBank + test.framesPerBank / 2;
  for(uInt32 frame = 2; frame <= frames; ++frame)
  {
    run->runFrames(1);
    uInt32 shown = system.peek(0xD5);
    ASSERT_TRUE(shown == bank || shown == (bank + 1) % test.banks)
      << "frame " << frame << ": bank " << shown << " after " << bank;
    // The picture just finished was drawn before or after the change.
    uInt8 background = run->frame()[5 * run->media().width()];
    ASSERT_TRUE(background == backgroundFor(shown) || background == backgroundFor(bank))
      << "frame " << frame << ": COLUBK " << std::hex << int(background);
    bank = shown;
    visited.insert(bank);
    ASSERT_EQ(system.peek(0x95), bank + 1) << "frame " << frame;
    if(test.ramTest)
    {
      ASSERT_NE(system.peek(0x93), 0x99) << "RAM test failed, frame " << frame;
      ASSERT_NE(system.peek(0xA3), 0x42) << "RAM test failed, frame " << frame;
    }
  }
  EXPECT_EQ(visited.size(), test.banks);
  EXPECT_EQ(bank, 0u) << "back to the first bank after a full round";
  EXPECT_FALSE(run->cpu().hasFatalError());
}

INSTANTIATE_TEST_SUITE_P(
  Corpus, CorpusBankTest,
  ::testing::Combine(::testing::ValuesIn(bankTests), ::testing::ValuesIn(engines)),
  [](const ::testing::TestParamInfo<std::tuple<BankTest, std::string>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + engineName(std::get<1>(info.param));
  });

TEST(CorpusBankTest, RamTestFailsWhenTheRamIsMissing)
{
  if(!corpusPresent())
    GTEST_SKIP() << "public programs not found in " << corpusDir;
  // As plain F8 the writes to the RAM port go nowhere.
  std::unique_ptr<Headless> run =
    start("batari-basic/build/bank8kSC/bank8kSC.bas.bin", "Low", "F8");
  ASSERT_TRUE(run);
  run->runFrames(300);
  EXPECT_EQ(run->console().system().peek(0x93), 0x99);
  EXPECT_EQ(run->console().system().peek(0xA3), 0x42);
}

// Digests of frames whose pictures were written out and looked at.
struct GoldenFrame
{
    const char* name;
    const char* path;
    uInt32 frames;
    const char* digest;
    const char* picture;
};

void PrintTo(const GoldenFrame& golden, std::ostream* out)
{
  *out << golden.name;
}

const GoldenFrame goldenFrames[] = {
  {"boing26", "dasm-boing26/boing26.bin", 600, "34c999a409250541f6a4b6171eac959f",
   "a red and white checked ball right of centre on light grey, black below"},
  {"game2048", "2048-2600/2048.bin", 600, "ba0794b299952dbffb6591dedc825d2e",
   "the title: \"2048\" over \"2600\" in coloured outline digits on black"},
  {"flappy", "flappy/flappy.bin", 600, "8728fa2a6082085a6ff49b042b466148",
   "dark green foliage band over green stripes, \"OK?\" in yellow"},
  {"castle", "jamesor-atari-2600-examples/test-04.4k.bin", 60, "a4f857f1b819af51ef544a5a7df3d6fd",
   "a grey mirrored castle with a brown door on a blue sky, water, a bridge, grass"},
  {"hpos1", "jeffjetton-atari-examples/hpos/hpos1.bin", 60, "55f041fe94e86a21cd486a0b22c1d1d0",
   "a small purple face a little right of centre on light blue"},
  // Its HMM0 write after HMOVE changes the nibble from F to C, not the 7 to
  // 6 that starts the starfield motion: missile 0 stays one vertical line.
  {"starfield", "batari-basic/build/bbstarfield/bbstarfield.bas.bin", 300,
   "4a82110df81824b2a30ae53e96f26280",
   "two small ships on blue, a white vertical line, a green stepped hill, score 000016"},
};

class CorpusGoldenFrameTest : public ::testing::TestWithParam<std::tuple<GoldenFrame, std::string>>
{
};

TEST_P(CorpusGoldenFrameTest, FrameMatchesThePictureLookedAt)
{
  if(!corpusPresent())
    GTEST_SKIP() << "public programs not found in " << corpusDir;
  const GoldenFrame& golden = std::get<0>(GetParam());
  std::unique_ptr<Headless> run = start(golden.path, std::get<1>(GetParam()), "");
  ASSERT_TRUE(run) << "cannot read " << golden.path;
  run->runFrames(golden.frames);
  std::string digest = run->frameDigest();
  if(digest != golden.digest)
  {
    std::string png = std::string(PLARIX_BUILD_DIR) + "/corpus-" + golden.name + "-" +
                      std::get<1>(GetParam()) + ".png";
    run->writePng(png);
    ADD_FAILURE() << "frame (digest " << digest << ") differs from the picture of "
                  << golden.picture << "; written to " << png;
  }
}

INSTANTIATE_TEST_SUITE_P(
  Corpus, CorpusGoldenFrameTest,
  ::testing::Combine(::testing::ValuesIn(goldenFrames), ::testing::ValuesIn(engines)),
  [](const ::testing::TestParamInfo<std::tuple<GoldenFrame, std::string>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + engineName(std::get<1>(info.param));
  });

}  // namespace
