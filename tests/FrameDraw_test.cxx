#include "FrameDraw.hxx"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Records the rectangles in the order they are filled.
class RecordingDraw : public FrameDraw
{
  public:
    std::vector<FrameRect> rects;

  protected:
    void fillRect(const FrameRect& rect) override { rects.push_back(rect); }
};

// A frame written as one string per line, one hexadecimal digit per pixel.
std::vector<uInt8> frame(const std::vector<std::string>& lines)
{
  std::vector<uInt8> bytes;
  for(const std::string& line : lines)
    for(char c : line)
      bytes.push_back(static_cast<uInt8>(std::stoi(std::string(1, c), nullptr, 16)));
  return bytes;
}

struct DrawCase
{
    const char* name;
    std::vector<std::string> previous;
    std::vector<std::string> current;
    bool wholeFrame;
    std::vector<FrameRect> expected;
};

// clang-format off
const DrawCase drawCases[] = {
  {"EqualFramesDrawNothing",
   {"1234", "5678"}, {"1234", "5678"}, false, {}},
  {"WholeFrameOfOneColourIsOneRectangle",
   {"12345", "67890", "abcde"}, {"77777", "77777", "77777"}, true,
   {{7, 0, 0, 5, 3}}},
  {"WholeFrameDrawsUnchangedPixels",
   {"3300", "3300"}, {"3300", "3300"}, true,
   {{3, 0, 0, 2, 2}, {0, 2, 0, 2, 2}}},
  {"ChangedColumnTwoWideTenHighIsOneRectangle",
   {"00000000", "00000000", "00000000", "00000000", "00000000",
    "00000000", "00000000", "00000000", "00000000", "00000000"},
   {"00055000", "00055000", "00055000", "00055000", "00055000",
    "00055000", "00055000", "00055000", "00055000", "00055000"}, false,
   {{5, 3, 0, 2, 10}}},
  {"RunShiftedByOnePixelIsNotMerged",
   {"00000000", "00000000"}, {"00002200", "00000220"}, false,
   {{2, 4, 0, 2, 1}, {2, 5, 1, 2, 1}}},
  {"DifferentColoursSideBySideAreSeparateRuns",
   {"0000"}, {"1200"}, false,
   {{1, 0, 0, 1, 1}, {2, 1, 0, 1, 1}}},
  {"UnchangedPixelSplitsRunOfOneColour",
   {"0000"}, {"1010"}, false,
   {{1, 0, 0, 1, 1}, {1, 2, 0, 1, 1}}},
  {"UnchangedGroupBetweenChangesSplitsRun",
   {"000000000000"}, {"000990000900"}, false,
   {{9, 3, 0, 2, 1}, {9, 9, 0, 1, 1}}},
  {"RunAcrossGroupBoundaryStaysOneRun",
   {"00000000"}, {"00444400"}, false,
   {{4, 2, 0, 4, 1}}},
  {"WidthNotMultipleOfFourCoversLastPixels",
   {"000000", "000000"}, {"000008", "000008"}, false,
   {{8, 5, 0, 1, 2}}},
  // A group differs when any one of its four pixels does: a change in only
  // the first or only the last pixel of a group is drawn, also in a line
  // that does not start on a word boundary.
  {"ChangeInOnePixelOfAGroupIsDrawn",
   {"00000000", "00000000"}, {"00000006", "00003000"}, false,
   {{6, 7, 0, 1, 1}, {3, 4, 1, 1, 1}}},
  {"ChangeInOnePixelOfAGroupOnAnUnalignedLine",
   {"000000", "000000", "000000"}, {"000000", "000100", "100000"}, false,
   {{1, 3, 1, 1, 1}, {1, 0, 2, 1, 1}}},
  // Unchanged pixels are skipped eight at a time: a change in only one
  // pixel at either end of either group of a block is drawn, also after an
  // unchanged block, and in the groups left over when the width is no
  // multiple of eight.
  {"ChangeInOnePixelOfAnEightPixelBlockIsDrawn",
   {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000"},
   {"0000000000000001", "1000000000000000", "0001000000000000", "0000000010000000"}, false,
   {{1, 15, 0, 1, 1}, {1, 0, 1, 1, 1}, {1, 3, 2, 1, 1}, {1, 8, 3, 1, 1}}},
  {"WidthNotMultipleOfEightCoversTheGroupsLeftOver",
   {"000000000000000", "000000000000000", "000000000000000", "000000000000000"},
   {"000000000000005", "000000000005000", "000000050000000", "000000005000000"}, false,
   {{5, 14, 0, 1, 1}, {5, 11, 1, 1, 1}, {5, 7, 2, 1, 1}, {5, 8, 3, 1, 1}}},
  {"RunAcrossBlockBoundaryStaysOneRun",
   {"0000000000000000"}, {"0000000220000000"}, false,
   {{2, 7, 0, 2, 1}}},
  {"WholeFrameWidthNotMultipleOfFour",
   {"000000", "000000"}, {"666666", "666666"}, true,
   {{6, 0, 0, 6, 2}}},
  {"ColourChangeBelowEndsRectangle",
   {"0000", "0000", "0000"}, {"1100", "1100", "2200"}, false,
   {{1, 0, 0, 2, 2}, {2, 0, 2, 2, 1}}},
  // A current run right of a pending run that breaks off is not compared
  // with the pending runs after it: it stays open although the run at its
  // place on the line above has the same width and colour.
  {"RunRightOfFilledPendingRunStaysOpen",
   {"0000", "0000"}, {"1010", "0010"}, false,
   {{1, 0, 0, 1, 1}, {1, 2, 0, 1, 1}, {1, 2, 1, 1, 1}}},
  {"RunLeftOfPendingRunLeavesItForTheNext",
   {"0000", "0000"}, {"0010", "1010"}, false,
   {{1, 0, 1, 1, 1}, {1, 2, 0, 1, 2}}},
};
// clang-format on

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DrawCase& c, std::ostream* out)
{
  *out << c.name;
}

class FrameDrawCases : public ::testing::TestWithParam<DrawCase>
{
};

TEST_P(FrameDrawCases, FillsExpectedRectangles)
{
  const DrawCase& c = GetParam();
  std::vector<uInt8> previous = frame(c.previous);
  std::vector<uInt8> current = frame(c.current);
  uInt32 width = static_cast<uInt32>(c.current[0].size());
  uInt32 height = static_cast<uInt32>(c.current.size());

  RecordingDraw draw;
  draw.drawChanges(current.data(), previous.data(), width, height, c.wholeFrame);

  ASSERT_EQ(draw.rects.size(), c.expected.size());
  for(size_t i = 0; i < c.expected.size(); ++i)
  {
    SCOPED_TRACE("rectangle " + std::to_string(i));
    EXPECT_EQ(draw.rects[i].color, c.expected[i].color);
    EXPECT_EQ(draw.rects[i].x, c.expected[i].x);
    EXPECT_EQ(draw.rects[i].y, c.expected[i].y);
    EXPECT_EQ(draw.rects[i].width, c.expected[i].width);
    EXPECT_EQ(draw.rects[i].height, c.expected[i].height);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameDrawCases, ::testing::ValuesIn(drawCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(FrameDraw, FullWidthFrameCoversEveryPixelOnce)
{
  // Alternating colours give 160 runs on a line, the most a line can hold.
  const uInt32 width = 160, height = 3;
  std::vector<uInt8> previous(width * height, 0);
  std::vector<uInt8> current(width * height);
  for(uInt32 i = 0; i < width * height; ++i)
    current[i] = static_cast<uInt8>(2 + (i % 2));

  RecordingDraw draw;
  draw.drawChanges(current.data(), previous.data(), width, height, false);

  std::vector<int> covered(width * height, 0);
  for(const FrameRect& r : draw.rects)
    for(uInt32 y = r.y; y < uInt32(r.y + r.height); ++y)
      for(uInt32 x = r.x; x < uInt32(r.x + r.width); ++x)
      {
        ++covered[y * width + x];
        EXPECT_EQ(r.color, current[y * width + x]);
      }
  for(int count : covered)
    EXPECT_EQ(count, 1);
  EXPECT_EQ(draw.rects.size(), width);
}

TEST(FrameDraw, ReusedObjectStartsEachFrameAfresh)
{
  std::vector<uInt8> previous = frame({"0000", "0000"});
  std::vector<uInt8> current = frame({"0330", "0330"});
  RecordingDraw draw;
  draw.drawChanges(current.data(), previous.data(), 4, 2, false);
  draw.rects.clear();
  draw.drawChanges(current.data(), current.data(), 4, 2, false);
  EXPECT_TRUE(draw.rects.empty());
}

TEST(FrameDrawDeath, WiderThanTheTiaFrameStops)
{
  std::vector<uInt8> line(161, 0);
  RecordingDraw draw;
  EXPECT_DEATH(draw.drawChanges(line.data(), line.data(), 161, 1, true), "width <= maxWidth");
}

}
