// Whole-console regression table: every public program of the shared corpus
// and every cartridge this tree assembles runs 600 frames from power-on on
// both processor engines, and a digest of all its frames and of every
// sound-register write it made must stay as recorded. Changes made for
// speed must leave every emulated byte and cycle as it was; a failure
// prints the new table row. Corpus rows are skipped when the shared
// directory is absent.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "BankSwitchLoops.hxx"
#include "Headless.hxx"
#include "HotSpotStrobes.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "Random.hxx"

namespace {

// Both roots end in a slash, so a row's path is appended as it stands. The directories come from
// macros fixed when the test is built, not from the working directory of the run.
const std::string corpusDir = std::string(PLARIX_SHARED_DIR) + "/corpus/vcs/";
const std::string buildDir = std::string(PLARIX_BUILD_DIR) + "/";

// FNV-1a, 64 bits: cheap enough to fold in 600 whole frames under the
// sanitizers, and any changed byte changes it.
class Fnv64
{
  public:
    // The exclusive-or comes before the multiplication, which makes it FNV-1a and makes the result
    // depend on the order of the bytes as well as their values. The product wraps modulo 2^64,
    // which is well defined for an unsigned type. A size of 0 leaves the hash as it was.
    void add(const uInt8* bytes, size_t size)
    {
      for(size_t i = 0; i < size; ++i)
        myHash = (myHash ^ bytes[i]) * 0x100000001B3ull;
    }

    // Splits the value by shifts, lowest byte first, so the digest does not depend on the byte
    // order of the host. A height of 262, 0x106, goes in as 06 01 00 00. Recorded digests rest on
    // this order and on the fixed width of four bytes.
    void add(uInt32 value)
    {
      uInt8 bytes[4] = {uInt8(value), uInt8(value >> 8), uInt8(value >> 16), uInt8(value >> 24)};
      add(bytes, sizeof bytes);
    }

    std::string text() const
    {
      // Sixteen hexadecimal digits and the terminating zero.
      char buffer[17];
      // Padded with zeros because digests are compared as text: the row for bbstarfield starts
      // with 00 and could not match an unpadded number.
      std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(myHash));
      return buffer;
    }

  private:
    // The standard FNV offset basis. The state carries over from one add to the next, so only the
    // sequence of bytes counts, not how the calls divide it.
    unsigned long long myHash = 0xCBF29CE484222325ull;
};

// One cartridge and its expected digests. The member order is also the order of the row that a
// failing test prints, so the two must change together.
struct Row
{
    const char* path;  // under the corpus directory, or the build directory when ours
    // Chooses the root directory, and also what a missing file means: a failure when true, a
    // skipped test when false.
    bool ours;
    const char* low;   // digest on M6502Low
    const char* high;  // digest on M6502High
};

// GoogleTest finds this overload through the namespace of Row and shows the path instead of the
// raw bytes of the struct, which are mostly pointers.
void PrintTo(const Row& row, std::ostream* out)
{
  *out << row.path;
}

// Each row becomes one test. The engines have separate columns because their output need not be
// equal: the languagetest row records two different digests, while the other rows hold the same
// one twice.
const Row rows[] = {
  // clang-format off
  {"roms/demo.bin",                     true, "cacdbb0d565a0d3d", "cacdbb0d565a0d3d"},
  {"tests/tia_collisions.bin",          true, "832c862d1eba5495", "832c862d1eba5495"},
  {"tests/tia_delays.bin",              true, "42cc5fb6e018843b", "42cc5fb6e018843b"},
  {"tests/tia_frame.bin",               true, "969513050c3600dd", "969513050c3600dd"},
  {"tests/tia_hmove.bin",               true, "febbe67a7885ed85", "febbe67a7885ed85"},
  {"tests/tia_inputs.bin",              true, "91446aa91b059ec5", "91446aa91b059ec5"},
  {"tests/tia_novsync.bin",             true, "08db7cae933701a5", "08db7cae933701a5"},
  {"tests/tia_paddle.bin",              true, "3476a77f66293da5", "3476a77f66293da5"},
  {"tests/tia_players.bin",             true, "7c6e4a3bfc22753d", "7c6e4a3bfc22753d"},
  {"tests/tia_playfield.bin",           true, "2312e56d9f1a83eb", "2312e56d9f1a83eb"},
  {"tests/tia_position.bin",            true, "4ca04101ffbd5bd5", "4ca04101ffbd5bd5"},
  {"tests/tia_sound.bin",               true, "90fe279256cffa32", "90fe279256cffa32"},
  {"tests/x11_input.bin",               true, "439ea8f1193dc98b", "439ea8f1193dc98b"},
  {"tests/x11_keypad.bin",              true, "0f438bdc42f31f8b", "0f438bdc42f31f8b"},
  {"bench/busy-kernel.bin",             true, "39505fb3ad93b771", "39505fb3ad93b771"},
  {"dasm-boing26/boing26.bin",          false, "d4df2753180aa0ce", "d4df2753180aa0ce"},
  {"2048-2600/2048.bin",                false, "a3fea193992ff499", "a3fea193992ff499"},
  {"flappy/flappy.bin",                 false, "8a2718a6dd99874f", "8a2718a6dd99874f"},
  {"jamesor-atari-2600-examples/test-01.bin",    false, "1114f1b9890d738b", "1114f1b9890d738b"},
  {"jamesor-atari-2600-examples/test-01.4k.bin", false, "1114f1b9890d738b", "1114f1b9890d738b"},
  {"jamesor-atari-2600-examples/test-02.bin",    false, "d019169cefc5638b", "d019169cefc5638b"},
  {"jamesor-atari-2600-examples/test-02.4k.bin", false, "d019169cefc5638b", "d019169cefc5638b"},
  {"jamesor-atari-2600-examples/test-03.bin",    false, "73602293c033078b", "73602293c033078b"},
  {"jamesor-atari-2600-examples/test-03.4k.bin", false, "73602293c033078b", "73602293c033078b"},
  {"jamesor-atari-2600-examples/test-04.bin",    false, "5ff2cbe72d0f0fab", "5ff2cbe72d0f0fab"},
  {"jamesor-atari-2600-examples/test-04.4k.bin", false, "5ff2cbe72d0f0fab", "5ff2cbe72d0f0fab"},
  {"jeffjetton-atari-examples/bbones/bbones1.bin", false, "b2a08ad06e11d9a5", "b2a08ad06e11d9a5"},
  {"jeffjetton-atari-examples/bbones/bbones2.bin", false, "96525082c10dc1a5", "96525082c10dc1a5"},
  {"jeffjetton-atari-examples/bbones/bbones3.bin", false, "eeb4b426166f3bb8", "eeb4b426166f3bb8"},
  {"jeffjetton-atari-examples/bbones/bbones4.bin", false, "6f550992f4c9e78b", "6f550992f4c9e78b"},
  {"jeffjetton-atari-examples/bbones/bbones5.bin", false, "0d9eef9bc8fe7129", "0d9eef9bc8fe7129"},
  {"jeffjetton-atari-examples/hpos/hpos1.bin",     false, "dce37b10a73929b7", "dce37b10a73929b7"},
  {"jeffjetton-atari-examples/player/player1.bin", false, "44dd80d59411bf11", "44dd80d59411bf11"},
  {"jeffjetton-atari-examples/player/player2.bin", false, "8da11cbcb1b1782d", "8da11cbcb1b1782d"},
  {"jeffjetton-atari-examples/player/player3.bin", false, "56d055fb74d2bf4d", "56d055fb74d2bf4d"},
  {"jeffjetton-atari-examples/player/player4.bin", false, "784962542360941f", "784962542360941f"},
  {"jeffjetton-atari-examples/rudin/rudin1.bin",   false, "24ece1313a9d8a89", "24ece1313a9d8a89"},
  {"jeffjetton-atari-examples/rudin/rudin2.bin",   false, "4d642af92bd0f089", "4d642af92bd0f089"},
  {"jeffjetton-atari-examples/rudout/rudout1.bin", false, "851d44e6326c8d09", "851d44e6326c8d09"},
  {"jeffjetton-atari-examples/rudout/rudout2.bin", false, "8248c83c829b92e9", "8248c83c829b92e9"},
  {"jeffjetton-atari-examples/rudout/rudout3.bin", false, "14cf0484c79b7f29", "14cf0484c79b7f29"},
  {"jeffjetton-atari-examples/rudout/rudout4.bin", false, "ff47d3264897d6b3", "ff47d3264897d6b3"},
  {"jeffjetton-atari-examples/rudout/rudout5.bin", false, "a09e2602978b5579", "a09e2602978b5579"},
  {"jeffjetton-atari-examples/scan/scan1.bin",     false, "b7b7571b1e8bd249", "b7b7571b1e8bd249"},
  {"jeffjetton-atari-examples/scan/scan2.bin",     false, "33dbe6f3e65847a9", "33dbe6f3e65847a9"},
  {"batari-basic/build/zombie_chase/zombie_chase.bas.bin", false, "3e565b416f546f58", "3e565b416f546f58"},
  {"batari-basic/build/bbstarfield/bbstarfield.bas.bin",   false, "005c199e23933258", "005c199e23933258"},
  {"batari-basic/build/languagetest/languagetest.bas.bin", false, "af5942b395374357", "e03edbb2a01b149c"},
  {"batari-basic/build/bank8k/bank8k.bas.bin",             false, "0c57b43ec4a045b8", "0c57b43ec4a045b8"},
  {"batari-basic/build/bank16k/bank16k.bas.bin",           false, "08db7269055c9fec", "08db7269055c9fec"},
  {"batari-basic/build/bank8kSC/bank8kSC.bas.bin",         false, "fb3575cc5a231470", "fb3575cc5a231470"},
  {"batari-basic/build/bank16kSC/bank16kSC.bas.bin",       false, "dcdda39d22b60ecc", "dcdda39d22b60ecc"},
  {"batari-basic/build/bank32kSC/bank32kSC.bas.bin",       false, "6d86f8dfb082a78c", "6d86f8dfb082a78c"},
  // clang-format on
};

// 600 frames from power-on with power-on RAM from a fixed seed; an empty
// type leaves the scheme to detection.
std::string digestOf(const std::vector<uInt8>& image, const std::string& engine,
                     const std::string& type = "")
{
  // A property record in text form: quoted key and value pairs, closed by an empty key. It carries
  // the MD5 of this very image, names the engine, and has a type line only when a type was given.
  std::string record = "\"Cartridge.MD5\" \"" +
                       md5Digest(image.data(), static_cast<uInt32>(image.size())) + "\"\n" +
                       "\"Emulation.CPU\" \"" + engine + "\"\n" +
                       (type.empty() ? "" : "\"Cartridge.Type\" \"" + type + "\"\n") + "\"\"\n";
  // Seeded before the console is built, and again on every call, so the power-on RAM is the same
  // for both engines and does not depend on which tests ran earlier.
  Random::setSeed(0);
  Headless run(image, record);
  Fnv64 hash;
  for(int frame = 0; frame < 600; ++frame)
  {
    // One frame per call, so that each picture is folded in before the next one is produced.
    run.runFrames(1);
    // The height goes in ahead of the pixels, so a change in frame size shows even where the pixel
    // bytes would run together the same way.
    hash.add(run.media().height());
    hash.add(run.frame(), run.media().width() * run.media().height());
  }
  // Sound writes follow after all the frames, in recorded order. Each adds twelve bytes: register,
  // value and cycle count, four bytes apiece. A write that merely moves to another cycle therefore
  // changes the digest too.
  for(const RecordingSound::Write& write : run.sound().writes())
  {
    hash.add(static_cast<uInt32>(write.reg));
    hash.add(write.value);
    hash.add(write.cycles);
  }
  return hash.text();
}

// Needs no state of its own. The plain tests further down share the suite name but take no
// parameter; the table's tests are listed under the AllCartridges prefix, which keeps them apart.
class FrameDigestTest : public ::testing::TestWithParam<Row>
{
};

TEST_P(FrameDigestTest, SixHundredFramesOnBothEnginesAreAsRecorded)
{
  const Row& row = GetParam();
  std::string path = (row.ours ? buildDir : corpusDir) + row.path;
  std::vector<uInt8> image = Headless::readRom(path);
  // An empty image stands for a file that could not be read. The skip leaves the test body, so the
  // assertion below can fail only for a cartridge of our own.
  if(image.empty() && !row.ours)
    GTEST_SKIP() << "public program not found: " << path;
  ASSERT_FALSE(image.empty()) << "cannot read " << path;
  // Both engines run before anything is compared, so a failure can print a complete new row even
  // when only one digest changed.
  std::string low = digestOf(image, "Low");
  std::string high = digestOf(image, "High");
  EXPECT_TRUE(low == row.low && high == row.high)
    << "now {\"" << row.path << "\", " << (row.ours ? "true" : "false") << ", \"" << low << "\", \""
    << high << "\"}";
}

INSTANTIATE_TEST_SUITE_P(AllCartridges, FrameDigestTest, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           // Test names may hold only letters, digits and underscores:
                           // roms/demo.bin becomes roms_demo_bin. Names must also be unique, so
                           // two paths may not differ in punctuation alone.
                           std::string name = info.param.path;
                           for(char& c : name)
                           {
                             // The cast matters because isalnum is undefined for a negative char.
                             if(!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           }
                           return name;
                         });

// A 32 KB image of 0xFF: its two 2 KB halves are equal, so it is detected
// as 2K, and every instruction is ISB $FFFF,X.
TEST(FrameDigestTest, ThirtyTwoKilobytesOfFFAreAsRecorded)
{
  std::vector<uInt8> image(32768, 0xFF);
  std::string low = digestOf(image, "Low");
  std::string high = digestOf(image, "High");
  // The engines give different digests here, so each is held to its own recorded value and not to
  // the other's.
  EXPECT_TRUE(low == "ae06c792778c1304" && high == "93c95d3ba59fa488")
    << "now \"" << low << "\", \"" << high << "\"";
}

TEST(FrameDigestTest, HotSpotStrobesOfTheBankShownAreAsRecorded)
{
  // The image is built in memory, so this test needs no file and is never skipped. No type is
  // passed, which leaves the scheme to detection.
  std::vector<uInt8> image = hotSpotStrobes();
  std::string low = digestOf(image, "Low");
  std::string high = digestOf(image, "High");
  EXPECT_TRUE(low == "5199fa26eb4feba5" && high == "d240bf5707543ca5")
    << "now \"" << low << "\", \"" << high << "\"";
}

TEST(FrameDigestTest, BankSwitchesOnEveryInstructionAreAsRecorded)
{
  struct Built
  {
      const char* name;
      // A function rather than the bytes, so an image is built only when its turn in the loop
      // comes.
      std::vector<uInt8> (*image)();
      // Empty for detection; otherwise written into the property record, as 3F is for the second
      // cartridge.
      const char* type;
      const char* low;
      const char* high;
  };
  const Built cartridges[] = {
    {"f8-alternating", f8Alternating, "", "f044b1885727b4c5", "f044b1885727b4c5"},
    {"3f-modifying", threeFModifying, "3F", "ec419b650de3c725", "ec419b650de3c725"},
  };
  for(const Built& cartridge : cartridges)
  {
    std::vector<uInt8> image = cartridge.image();
    std::string low = digestOf(image, "Low", cartridge.type);
    std::string high = digestOf(image, "High", cartridge.type);
    // An expectation, not an assertion, so a mismatch in the first cartridge still lets the second
    // one run. The name in the message tells them apart.
    EXPECT_TRUE(low == cartridge.low && high == cartridge.high)
      << cartridge.name << " now \"" << low << "\", \"" << high << "\"";
  }
}

}  // namespace
