// The E7 scheme: a 2 KB ROM slice or the 1 KB RAM at 0x1000-0x17FF, one of
// four 256-byte RAM banks at 0x1800-0x19FF, the fixed slice 7 above.
#include <gtest/gtest.h>

#include <vector>

#include "CartE7.hxx"
#include "Random.hxx"
#include "System.hxx"

namespace {

// Byte o of slice s is (s << 4) | (o & 0x0F).
std::vector<uInt8> slicedImage()
{
  std::vector<uInt8> image(16384);
  for(uInt32 i = 0; i < image.size(); ++i)
    image[i] = static_cast<uInt8>(((i / 2048) << 4) | (i & 0x0F));
  return image;
}

struct Rig
{
    Rig()
      : system(13, 6)
    {
      system.attach(new CartridgeE7(slicedImage().data()));
    }

    uInt32 shownSlice() { return system.peek(0x1012) >> 4; }

    System system;
};

}  // namespace

TEST(CartridgeE7, InstallAndResetShowSliceZeroAndRamBankZero)
{
  Rig rig;
  EXPECT_EQ(rig.shownSlice(), 0u);
  rig.system.poke(0x1800, 0x11);
  rig.system.peek(0x1FE3);
  rig.system.peek(0x1FE9);
  rig.system.poke(0x1800, 0x22);
  rig.system.reset();
  EXPECT_EQ(rig.shownSlice(), 0u);
  EXPECT_EQ(rig.system.peek(0x1900), 0x11);
}

TEST(CartridgeE7, HotSpotsChooseRomSlices)
{
  for(uInt16 slice = 0; slice < 7; ++slice)
  {
    Rig rig;
    rig.system.peek(static_cast<uInt16>(0x1FE0 + slice));
    EXPECT_EQ(rig.shownSlice(), slice);
    EXPECT_EQ(rig.system.peek(0x17FF), (slice << 4) | 0x0F);
    rig.system.poke(static_cast<uInt16>(0xFFE0 + (slice + 1) % 7), 0x00);
    EXPECT_EQ(rig.shownSlice(), (slice + 1) % 7u);
  }
}

TEST(CartridgeE7, FixedSliceAndHotSpotPageShowSliceSeven)
{
  Rig rig;
  EXPECT_EQ(rig.system.peek(0x1A05), 0x75);
  EXPECT_EQ(rig.system.peek(0x1FC3), 0x73);
  EXPECT_EQ(rig.system.peek(0x1FE8), 0x78);
}

TEST(CartridgeE7, SliceSevenShowsTheKilobyteRam)
{
  Rig rig;
  rig.system.peek(0x1FE7);
  for(uInt32 n = 0; n < 1024; ++n)
    rig.system.poke(static_cast<uInt16>(0x1000 + n), static_cast<uInt8>(n * 5 + 1));
  for(uInt32 n = 0; n < 1024; ++n)
    ASSERT_EQ(rig.system.peek(static_cast<uInt16>(0x1400 + n)), static_cast<uInt8>(n * 5 + 1)) << n;
  // A read of the write port shows slice 7's ROM byte and leaves the RAM.
  EXPECT_EQ(rig.system.peek(0x1003), 0x73);
  EXPECT_EQ(rig.system.peek(0x1403), 16);
}

TEST(CartridgeE7, RomSliceShownAgainAfterTheRamReplacesItsPorts)
{
  // The RAM's write and read ports each cover part of the ROM slice's pages.
  Rig rig;
  rig.system.peek(0x1FE3);
  rig.system.peek(0x1FE7);
  rig.system.poke(0x1012, 0x99);
  rig.system.peek(0x1FE3);
  EXPECT_EQ(rig.shownSlice(), 3u);
  EXPECT_EQ(rig.system.peek(0x1412), 0x32);
  rig.system.poke(0x1012, 0x55);
  rig.system.peek(0x1FE7);
  rig.system.peek(0x1FE7);
  EXPECT_EQ(rig.system.peek(0x1412), 0x99);
}

TEST(CartridgeE7, RamBanksAreSeparate)
{
  Rig rig;
  rig.system.poke(0x1812, 0x40);
  rig.system.peek(0x1FEA);
  rig.system.poke(0x1812, 0x42);
  EXPECT_EQ(rig.system.peek(0x1912), 0x42);
  rig.system.poke(0xFFE8, 0x00);
  EXPECT_EQ(rig.system.peek(0x1912), 0x40);
  rig.system.peek(0x1FEA);
  EXPECT_EQ(rig.system.peek(0x1912), 0x42);
  // A read of a bank's write port shows slice 7's ROM byte.
  EXPECT_EQ(rig.system.peek(0x1812), 0x72);
}

TEST(CartridgeE7, WritesToRomAndReadPortsChangeNothing)
{
  Rig rig;
  rig.system.poke(0x1800, 0x33);
  rig.system.poke(0x1900, 0x44);
  rig.system.poke(0x1010, 0x44);
  rig.system.poke(0x1A10, 0x44);
  EXPECT_EQ(rig.system.peek(0x1900), 0x33);
  EXPECT_EQ(rig.system.peek(0x1010), 0x00);
  EXPECT_EQ(rig.system.peek(0x1A10), 0x70);
}

TEST(CartridgeE7, RamComesFromTheRandomSource)
{
  // With seed 0 the generator gives 374441, 1367647 and 62718.
  Random::setSeed(0);
  Rig rig;
  rig.system.peek(0x1FE7);
  EXPECT_EQ(rig.system.peek(0x1400), 0xA9);
  EXPECT_EQ(rig.system.peek(0x1401), 0x5F);
  EXPECT_EQ(rig.system.peek(0x1402), 0xFE);
}

TEST(CartridgeE7, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = slicedImage();
  EXPECT_DEATH(
    {
      System system(13, 9);
      system.attach(new CartridgeE7(image.data()));
    },
    "Assertion `\\(\\(0x1400 & mask\\) == 0\\) && \\(\\(0x1800 & mask\\) == 0\\) && \\(\\(0x1900 & "
    "mask\\) == 0\\) && \\(\\(0x1A00 & mask\\) == 0\\)' failed");
}
