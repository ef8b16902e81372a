#include "MainSteps.hxx"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "MediaSrc.hxx"

namespace {

TEST(BaseName, TakesTheTextAfterTheLastSlash)
{
  struct Case
  {
      const char* path;
      const char* expected;
  };
  const Case cases[] = {
    {"roms/atari/Pitfall.bin", "Pitfall.bin"},
    {"Pitfall.bin", "Pitfall.bin"},
    {"/Pitfall.bin", "Pitfall.bin"},
    {"roms/", ""},
    {"", ""},
  };
  for(const Case& c : cases)
    EXPECT_EQ(baseName(c.path), c.expected) << c.path;
}

class ReadCartridge : public testing::Test
{
  protected:
    std::string path = "/tmp/plarix-readcartridge-" + std::to_string(getpid()) + ".bin";

    void write(std::size_t size)
    {
      std::vector<char> bytes(size);
      for(std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7);
      std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(size));
    }

    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(ReadCartridge, ReadsTheWholeShortFileAndAtMost512KOfALongerOne)
{
  struct Case
  {
      std::size_t fileSize;
      uInt32 expected;
  };
  const Case cases[] = {{0, 0}, {2048, 2048}, {524288, 524288}, {524289 + 4096, 524288}};
  for(const Case& c : cases)
  {
    write(c.fileSize);
    uInt32 size = 12345;
    uInt8* image = readCartridge(path.c_str(), size);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(size, c.expected) << c.fileSize;
    if(size > 0)
    {
      EXPECT_EQ(image[1], 7);
      EXPECT_EQ(image[size - 1], static_cast<uInt8>((size - 1) * 7));
    }
    delete[] image;
  }
}

// A directory and /proc/self/mem (whose first page is never mapped) open as
// streams, but reading them fails.
TEST_F(ReadCartridge, AFileThatCannotBeReadIsReportedWithItsNameAsGiven)
{
  const char* const files[] = {"no/such/dir/x.bin", ".", "/proc/self/mem"};
  for(const char* file : files)
  {
    testing::internal::CaptureStderr();
    uInt32 size = 12345;
    uInt8* image = readCartridge(file, size);
    EXPECT_EQ(image, nullptr) << file;
    delete[] image;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("ERROR: Couldn't open ") + file + "...\n");
  }
}

// Counts the frames it is asked to run.
class CountingSource : public MediaSource
{
  public:
    int framesRun = 0;
    void runFrame() override { ++framesRun; }
    bool setPaused(bool) override { return true; }
    void showMessage(const std::string&, Int32) override {}
    const uInt8* currentFrame() const override { return nullptr; }
    const uInt8* previousFrame() const override { return nullptr; }
    const uInt32* palette() const override { return nullptr; }
    uInt32 height() const override { return 0; }
    uInt32 width() const override { return 0; }
    uInt32 scanlineCount() const override { return 0; }
};

// The loop's steps, recording their order; the input step sets the flags
// the way the user would, at a chosen call.
struct Steps
{
    static std::string log;
    static bool quit;
    static bool paused;
    static int polls;
    static int quitAtPoll;
    static int pauseAtPoll;

    static void poll()
    {
      log += "p";
      ++polls;
      if(polls == pauseAtPoll)
        paused = true;
      if(polls == quitAtPoll)
        quit = true;
    }
    static void draw(MediaSource&) { log += "d"; }
    static void wait() { log += "w"; }
};
std::string Steps::log;
bool Steps::quit;
bool Steps::paused;
int Steps::polls;
int Steps::quitAtPoll;
int Steps::pauseAtPoll;

TEST(RunFrameLoop, APassEndsOnlyAfterItsFrameAndTheQuitIsSeenBeforeTheNext)
{
  struct Case
  {
      int quitAtPoll;
      int pauseAtPoll;
      const char* expectedLog;
      int expectedFrames;
  };
  const Case cases[] = {
    // Quit asked at the first poll of a running pass: that pass is finished.
    {1, 0, "pdp", 1},
    // Quit at the second poll of the second pass.
    {4, 0, "pdppdp", 2},
    // Paused from the second pass on: only drawing and waiting, no frame.
    {5, 3, "pdppdwpdwpdw", 1},
    // Paused at once and quitting while paused runs no frame at all.
    {2, 1, "pdwpdw", 0},
  };
  for(const Case& c : cases)
  {
    Steps::log.clear();
    Steps::quit = false;
    Steps::paused = false;
    Steps::polls = 0;
    Steps::quitAtPoll = c.quitAtPoll;
    Steps::pauseAtPoll = c.pauseAtPoll;
    CountingSource source;
    FrameCounts counts;
    // A period of 1 microsecond keeps the busy wait short.
    runFrameLoop(source, 1000000, Steps::quit, Steps::paused,
                 {Steps::poll, Steps::draw, Steps::wait}, counts);
    EXPECT_EQ(Steps::log, c.expectedLog) << c.quitAtPoll << "/" << c.pauseAtPoll;
    EXPECT_EQ(source.framesRun, c.expectedFrames);
    EXPECT_EQ(counts.framesDrawn, static_cast<uInt32>(c.expectedFrames));
  }
}

}  // namespace
