// The FE scheme: the 4 KB half shown follows address bit 13 of each access.
#include <gtest/gtest.h>

#include <vector>

#include "CartFE.hxx"
#include "System.hxx"

namespace {

// Byte o of the first half is 0xA0 | (o & 0x0F), of the second 0xB0 | (o & 0x0F).
std::vector<uInt8> halvesImage()
{
  std::vector<uInt8> image(8192);
  for(uInt32 i = 0; i < image.size(); ++i)
    image[i] = static_cast<uInt8>((i < 4096 ? 0xA0 : 0xB0) | (i & 0x0F));
  return image;
}

struct Rig
{
    Rig()
      : system(13, 6)
    {
      system.attach(new CartridgeFE(halvesImage().data()));
    }
    System system;
};

}  // namespace

TEST(CartridgeFE, AddressBit13ChoosesTheHalf)
{
  struct Case
  {
      uInt16 address;
      uInt8 expected;
  };
  // Bit 13 is 0x2000. It is set in 0xF123 and 0x3123, which show the first half, and clear in
  // 0xD123 and 0x1123, which show the second. The low 12 bits give the offset.
  const Case cases[] = {
    {0xF123, 0xA3}, {0x3123, 0xA3}, {0xFFFF, 0xAF}, {0xD123, 0xB3}, {0x1123, 0xB3}, {0xDFFE, 0xBE},
  };
  Rig rig;
  for(const Case& c : cases)
    EXPECT_EQ(rig.system.peek(c.address), c.expected) << std::hex << c.address;
}

TEST(CartridgeFE, EveryPageReachesTheScheme)
{
  Rig rig;
  // Pages are numbered from the 13-bit address, so 0xF123 and 0xD123 both fall in page 0x44. One
  // direct pointer for that page could not serve both halves, so both bases must stay null.
  for(uInt16 page = 0x1000 >> 6; page < 0x2000 >> 6; ++page)
  {
    const System::PageAccess& access = rig.system.getPageAccess(page);
    EXPECT_EQ(access.peekBase, nullptr) << page;
    EXPECT_EQ(access.pokeBase, nullptr) << page;
  }
}

TEST(CartridgeFE, WritesAndResetChangeNothing)
{
  Rig rig;
  rig.system.poke(0xF123, 0x00);
  rig.system.poke(0xD123, 0x00);
  rig.system.reset();
  EXPECT_EQ(rig.system.peek(0xF123), 0xA3);
  EXPECT_EQ(rig.system.peek(0xD123), 0xB3);
}

TEST(CartridgeFE, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = halvesImage();
  // Page shift 13 makes the mask 0x1FFF, which keeps 0x1000 nonzero; a shift of 12 would satisfy
  // this condition.
  EXPECT_DEATH(
    {
      System system(13, 13);
      system.attach(new CartridgeFE(image.data()));
    },
    "Assertion `\\(0x1000 & mask\\) == 0' failed");
}
