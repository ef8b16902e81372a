// The CV scheme: 2 KB ROM at 0x1800, 1 KB RAM read at 0x1000 and written at
// 0x1400, its first contents from a 4096-byte image or the random source.
#include <gtest/gtest.h>

#include <vector>

#include "CartCV.hxx"
#include "Random.hxx"
#include "System.hxx"

namespace {

// Byte i is (i >> 8) ^ (i & 0xFF): each 256-byte page is told apart.
std::vector<uInt8> pagedImage(uInt32 size)
{
  std::vector<uInt8> image(size);
  for(uInt32 i = 0; i < size; ++i)
    image[i] = static_cast<uInt8>((i >> 8) ^ (i & 0xFF));
  return image;
}

// Repeats the formula of pagedImage so that expectations need no image at hand; the two must stay
// in step. For example, imageByte(2047) is 0x07 ^ 0xFF = 0xF8.
uInt8 imageByte(uInt32 i)
{
  return static_cast<uInt8>((i >> 8) ^ (i & 0xFF));
}

struct Rig
{
    explicit Rig(const std::vector<uInt8>& image)
      : system(13, 6)
    {
      // The buffer grows to 64 KB, but the size handed over below stays that of the image, since
      // the size decides how the contents are laid out.
      std::vector<uInt8> padded(image);
      padded.resize(65536, 0);
      system.attach(new CartridgeCV(padded.data(), static_cast<uInt32>(image.size())));
    }
    System system;
};

}  // namespace

TEST(CartridgeCV, FourKilobyteImageGivesRamThenRom)
{
  Rig rig(pagedImage(4096));
  // A step of 101 is no multiple of the 64-byte page, so successive samples fall at different
  // offsets within their pages. The last one here is n = 1010, where image byte 0x3F2 gives 0x03 ^
  // 0xF2 = 0xF1.
  for(uInt32 n = 0; n < 1024; n += 101)
    EXPECT_EQ(rig.system.peek(0x1000 + n), imageByte(n)) << n;
  for(uInt32 n = 0; n < 2048; n += 101)
    EXPECT_EQ(rig.system.peek(0x1800 + n), imageByte(2048 + n)) << n;
}

TEST(CartridgeCV, TwoKilobyteImageIsTheRomAndRamComesFromTheRandomSource)
{
  // With seed 0 the generator gives 374441, 1367647 and 62718.
  Random::setSeed(0);
  // The seed has to be set before this line, because the RAM is filled while the rig is built.
  Rig rig(pagedImage(2048));
  EXPECT_EQ(rig.system.peek(0x1800), imageByte(0));
  EXPECT_EQ(rig.system.peek(0x1FFF), imageByte(2047));
  // Each RAM byte is the low byte of one draw: 374441 is 0x5B6A9, hence 0xA9.
  EXPECT_EQ(rig.system.peek(0x1000), 0xA9);
  EXPECT_EQ(rig.system.peek(0x1001), 0x5F);
  EXPECT_EQ(rig.system.peek(0x1002), 0xFE);
}

TEST(CartridgeCV, OtherSizesGiveTheRomFromTheImageStartFollowedByZeros)
{
  Rig rig(pagedImage(1000));
  EXPECT_EQ(rig.system.peek(0x1800 + 999), imageByte(999));
  EXPECT_EQ(rig.system.peek(0x1800 + 1000), 0x00);
  EXPECT_EQ(rig.system.peek(0x1FFF), 0x00);
}

TEST(CartridgeCV, WritePortChangesWhatTheReadPortShows)
{
  Rig rig(pagedImage(4096));
  for(uInt32 n = 0; n < 1024; ++n)
    rig.system.poke(0x1400 + n, static_cast<uInt8>(n * 3 + 1));
  // Reading starts only after the last write, so a write that spilled into another cell can still
  // show up. Values wrap at 256: n = 85 stores 0.
  for(uInt32 n = 0; n < 1024; ++n)
    ASSERT_EQ(rig.system.peek(0x1000 + n), static_cast<uInt8>(n * 3 + 1)) << n;
}

TEST(CartridgeCV, ReadingTheWritePortShowsRomAndLeavesRam)
{
  Rig rig(pagedImage(4096));
  // 0x1400 + n shows ROM byte (0x400 + n) & 0x7FF.
  EXPECT_EQ(rig.system.peek(0x1400), imageByte(2048 + 0x400));
  EXPECT_EQ(rig.system.peek(0x17FF), imageByte(2048 + 0x7FF));
  EXPECT_EQ(rig.system.peek(0x1000), imageByte(0));
}

TEST(CartridgeCV, WritesToRomAndReadPortChangeNothing)
{
  Rig rig(pagedImage(4096));
  // 0xEE differs from both expected bytes, 0x00 and 0x08, so a write that got through would be
  // seen.
  rig.system.poke(0x1000, 0xEE);
  rig.system.poke(0x1800, 0xEE);
  rig.system.reset();
  EXPECT_EQ(rig.system.peek(0x1000), imageByte(0));
  EXPECT_EQ(rig.system.peek(0x1800), imageByte(2048));
}

TEST(CartridgeCV, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = pagedImage(65536);
  // Page shift 12 gives the mask 0xFFF, and 0x1800 & 0xFFF is 0x800, so the assertion fires. The
  // pattern is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(
    {
      System system(13, 12);
      system.attach(new CartridgeCV(image.data(), 4096));
    },
    "Assertion `\\(0x1800 & mask\\) == 0' failed");
}
