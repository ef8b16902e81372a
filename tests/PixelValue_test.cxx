/*
 * Checks the conversion of a 0xRRGGBB colour to a screen pixel for depths with a fixed layout, and
 * that other depths are refused. The table rows become one named test each, which asks
 * hasDirectPixels first and then compares directPixelValue with the expected pixel.
 */
#include <gtest/gtest.h>

#include "PixelValue.hxx"

namespace {

struct PixelCase
{
    const char* name;
    Int32 depth;
    uInt32 color;
    bool dimmed;
    uInt32 pixel;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const PixelCase& c, std::ostream* out)
{
  *out << c.name;
}

// Red in the high bits whatever the screen; components lose their low
// bits (5-5-5, 5-6-5) and are halved first while paused.
const PixelCase pixelCases[] = {
  {"white16", 16, 0xFFFFFF, false, 0xFFFF},
  {"white16Dimmed", 16, 0xFFFFFF, true, 0x7BEF},
  {"red16", 16, 0xFF0000, false, 0xF800},
  {"green16", 16, 0x00FF00, false, 0x07E0},
  {"blue16", 16, 0x0000FF, false, 0x001F},
  {"lowBitsDropped16", 16, 0x0F070F, false, 0x0821},
  {"white15", 15, 0xFFFFFF, false, 0x7FFF},
  {"white15Dimmed", 15, 0xFFFFFF, true, 0x3DEF},
  {"red15", 15, 0xFF0000, false, 0x7C00},
  {"green15", 15, 0x00FF00, false, 0x03E0},
  {"lowBitsDropped15", 15, 0x0F0F0F, false, 0x0421},
  {"colour24", 24, 0x123456, false, 0x123456},
  {"colour24Dimmed", 24, 0x123456, true, 0x091A2B},
  {"colour32", 32, 0xFF8001, false, 0xFF8001},
  {"colour32Dimmed", 32, 0xFF8001, true, 0x7F4000},
};

class PixelValueTest : public ::testing::TestWithParam<PixelCase>
{
};

TEST_P(PixelValueTest, FixedLayout)
{
  const PixelCase& c = GetParam();
  EXPECT_TRUE(hasDirectPixels(c.depth));
  // For white16Dimmed each 0xFF halves to 0x7F, which leaves 0x0F in five bits and 0x1F in six:
  // 0x7800 + 0x03E0 + 0x000F = 0x7BEF.
  EXPECT_EQ(directPixelValue(c.depth, c.color, c.dimmed), c.pixel);
}

INSTANTIATE_TEST_SUITE_P(Depths, PixelValueTest, ::testing::ValuesIn(pixelCases),
                         [](const ::testing::TestParamInfo<PixelCase>& info) {
                           // GoogleTest requires these names to be unique and made of letters and
                           // digits.
                           return std::string(info.param.name);
                         });

// 8-bit screens take their pixels from SDL's palette instead.
TEST(PixelValue, OtherDepthsHaveNoFixedLayout)
{
  for(Int32 depth : {0, 1, 4, 8, 12, 30})
    EXPECT_FALSE(hasDirectPixels(depth)) << "depth " << depth;
}

}  // namespace
