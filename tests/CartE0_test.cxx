// The E0 scheme: eight 1 KB slices in four segments; the hot spots
// 0x1FE0-0x1FF7 choose the slices of segments 0-2, segment 3 stays slice 7.
#include <gtest/gtest.h>

#include <vector>

#include "CartE0.hxx"
#include "System.hxx"

namespace {

// Byte o of slice s is (s << 4) | (o & 0x0F).
std::vector<uInt8> slicedImage()
{
  std::vector<uInt8> image(8192);
  for(uInt32 i = 0; i < image.size(); ++i)
    image[i] = static_cast<uInt8>(((i / 1024) << 4) | (i & 0x0F));
  return image;
}

struct Rig
{
    Rig()
      : system(13, 6)
    {
      // The temporary image lives until the end of this statement, so its pointer is good for the
      // whole of construction and attaching, but no longer.
      system.attach(new CartridgeE0(slicedImage().data()));
    }

    // The high nibble of a byte names its slice. Offset 0x12 keeps the probe away from the hot
    // spots even in segment 3, so looking does not switch anything: segment 1 reads 0x1412, gets
    // 0x52 after reset and returns 5.
    uInt32 shownSlice(uInt32 segment)
    {
      return system.peek(static_cast<uInt16>(0x1000 + segment * 0x400 + 0x12)) >> 4;
    }

    // Segment 3 is checked on every call, so a hot spot that disturbed the fixed slice would fail
    // here too.
    void expectSlices(uInt32 s0, uInt32 s1, uInt32 s2)
    {
      EXPECT_EQ(shownSlice(0), s0);
      EXPECT_EQ(shownSlice(1), s1);
      EXPECT_EQ(shownSlice(2), s2);
      EXPECT_EQ(shownSlice(3), 7u);
    }

    System system;
};

}  // namespace

TEST(CartridgeE0, InstallAndResetShowSlicesFourToSeven)
{
  Rig rig;
  rig.expectSlices(4, 5, 6);
  rig.system.peek(0x1FE0);
  rig.system.peek(0x1FE8);
  rig.system.peek(0x1FF0);
  rig.expectSlices(0, 0, 0);
  rig.system.reset();
  rig.expectSlices(4, 5, 6);
}

TEST(CartridgeE0, HotSpotsChooseTheSliceOfTheirSegment)
{
  struct Case
  {
      uInt16 address;
      bool write;
      uInt32 segment;
      uInt32 slice;
  };
  // The low five bits, counted from 0x1FE0, hold segment * 8 + slice: 0x1FF3 is 19 past it, so
  // segment 2, slice 3. 0xFFE2 and 0x3FEF are mirrors of 0x1FE2 and 0x1FEF. Each slice differs
  // from the one its segment starts with, so a hot spot that did nothing would fail.
  const Case cases[] = {
    {0x1FE9, false, 1, 1}, {0x1FF3, true, 2, 3},  {0x1FE7, false, 0, 7},
    {0xFFE2, true, 0, 2},  {0x3FEF, false, 1, 7}, {0x1FF0, false, 2, 0},
  };
  for(const Case& c : cases)
  {
    Rig rig;
    if(c.write)
      rig.system.poke(c.address, 0x00);
    else
      rig.system.peek(c.address);
    EXPECT_EQ(rig.shownSlice(c.segment), c.slice) << std::hex << c.address;
  }
}

TEST(CartridgeE0, HotSpotReadReturnsTheFixedSlicesByte)
{
  Rig rig;
  // This read also switches segment 0 to slice 5, yet the value comes from slice 7, offset 0x3E5,
  // whose low nibble is 5.
  EXPECT_EQ(rig.system.peek(0x1FE5), 0x75);
  EXPECT_EQ(rig.system.peek(0x1FFA), 0x7A);
}

TEST(CartridgeE0, AddressesBesideTheHotSpotsChangeNothing)
{
  // 0x1FDF and 0x1FF8 lie just outside the hot-spot range; 0x1FC0 begins the 64-byte page that
  // contains it.
  const uInt16 addresses[] = {0x1FDF, 0x1FF8, 0x1FFF, 0x1FC0, 0x1C00};
  Rig rig;
  for(uInt16 address : addresses)
  {
    rig.system.peek(address);
    rig.system.poke(address, 0x00);
  }
  rig.expectSlices(4, 5, 6);
}

TEST(CartridgeE0, SelectedSlicesAreReadWhole)
{
  Rig rig;
  rig.system.peek(0x1FE3);
  EXPECT_EQ(rig.system.peek(0x1000), 0x30);
  EXPECT_EQ(rig.system.peek(0x13FF), 0x3F);
  EXPECT_EQ(rig.system.peek(0x1C00), 0x70);
}

TEST(CartridgeE0, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = slicedImage();
  // Page shift 11 gives the mask 0x7FF. 0x1000 and 0x1800 pass, but 0x1400 & 0x7FF is 0x400, so
  // the combined condition fails.
  EXPECT_DEATH(
    {
      System system(13, 11);
      system.attach(new CartridgeE0(image.data()));
    },
    "Assertion `\\(\\(0x1000 & mask\\) == 0\\) && \\(\\(0x1400 & mask\\) == 0\\) && \\(\\(0x1800 & "
    "mask\\) == 0\\) && \\(\\(0x1C00 & mask\\) == 0\\)' failed");
}
