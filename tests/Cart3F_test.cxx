// The 3F scheme: 2 KB banks chosen by writes to 0x0000-0x003F (and
// 0x1000-0x103F), the image's last bank fixed at 0x1800-0x1FFF.
#include <gtest/gtest.h>

#include <vector>

#include "Cart3F.hxx"
#include "System.hxx"

namespace {

// Byte o of bank b is (b << 4) | (o & 0x0F).
std::vector<uInt8> bankedImage(uInt32 size)
{
  std::vector<uInt8> image(size);
  // Byte 0xA34 lies in bank 1 at offset 0x234 and becomes 0x14. The cast keeps only the low four
  // bits of the bank number, so bank 16 would look like bank 0.
  for(uInt32 i = 0; i < size; ++i)
    image[i] = static_cast<uInt8>(((i / 2048) << 4) | (i & 0x0F));
  return image;
}

struct Rig
{
    explicit Rig(const std::vector<uInt8>& image)
      : system(13, 6)
    {
      // The buffer is 64 KB even for an empty image, while the cartridge is told the true size. It
      // lasts only until the constructor ends, so later reads rely on the cartridge's own copy.
      std::vector<uInt8> padded(image);
      padded.resize(65536, 0);
      system.attach(new Cartridge3F(padded.data(), static_cast<uInt32>(image.size())));
    }

    // 0x1234 is in the switchable window, where the high four bits of a byte give its bank: 0x24
    // means bank 2.
    uInt32 shownBank() { return system.peek(0x1234) >> 4; }

    System system;
};

}  // namespace

// With four banks, 5 selects 1, 0xFF selects 3 and 4 selects 0. Address 0x2010 is 0x0010 again, as
// the bus has 13 address bits.
TEST(Cartridge3F, BankWritesSelectModuloTheBankCount)
{
  struct Case
  {
      uInt16 address;
      uInt8 value;
      uInt32 bank;
  };
  // Four banks in an 8 KB image.
  const Case cases[] = {
    {0x003F, 5, 1}, {0x1020, 2, 2},    {0x0000, 3, 3},
    {0x2010, 0, 0}, {0x0007, 0xFF, 3}, {0x103F, 4, 0},
  };
  for(const Case& c : cases)
  {
    Rig rig(bankedImage(8192));
    // Starting from bank 1 keeps the cases that expect bank 0 from passing on the initial state.
    rig.system.poke(0x0000, 1);
    rig.system.poke(c.address, c.value);
    EXPECT_EQ(rig.shownBank(), c.bank) << std::hex << c.address << " " << int(c.value);
  }
}

TEST(Cartridge3F, UpperWindowAlwaysShowsTheLastBank)
{
  Rig rig(bankedImage(8192));
  for(uInt8 bank = 0; bank < 4; ++bank)
  {
    rig.system.poke(0x0010, bank);
    EXPECT_EQ(rig.system.peek(0x1800), 0x30);
    EXPECT_EQ(rig.system.peek(0x1FFF), 0x3F);
  }
}

TEST(Cartridge3F, TiaPageReadsShowTheSelectedBank)
{
  Rig rig(bankedImage(8192));
  rig.system.poke(0x0030, 2);
  EXPECT_EQ(rig.system.peek(0x0010), 0x20);
  EXPECT_EQ(rig.system.peek(0x003F), 0x2F);
}

TEST(Cartridge3F, OtherWritesChangeNothing)
{
  Rig rig(bankedImage(8192));
  // The first address past the second write range; a write taken by mistake would show bank 3.
  rig.system.poke(0x1040, 3);
  rig.system.poke(0x1800, 3);
  rig.system.poke(0x17FF, 3);
  EXPECT_EQ(rig.shownBank(), 0u);
}

TEST(Cartridge3F, InstallAndResetShowBankZero)
{
  Rig rig(bankedImage(8192));
  EXPECT_EQ(rig.shownBank(), 0u);
  // Leaves bank 0 first, so that the last check depends on the reset.
  rig.system.poke(0x0000, 2);
  rig.system.reset();
  EXPECT_EQ(rig.shownBank(), 0u);
}

TEST(Cartridge3F, PartBankIsFilledWithZeros)
{
  // 3000 bytes: bank 0 and 952 bytes of bank 1, which is the fixed bank.
  Rig rig(bankedImage(3000));
  EXPECT_EQ(rig.system.peek(0x1800), 0x10);
  // 951 is 0x3B7, hence the low digit 7; it is the last byte the image supplies.
  EXPECT_EQ(rig.system.peek(0x1800 + 951), 0x17);
  EXPECT_EQ(rig.system.peek(0x1800 + 952), 0x00);
  // Two banks, the part bank included: 3 modulo 2 is 1.
  rig.system.poke(0x0000, 3);
  EXPECT_EQ(rig.shownBank(), 1u);
}

TEST(Cartridge3F, EmptyImageIsOneBankOfZeros)
{
  Rig rig(std::vector<uInt8>{});
  rig.system.poke(0x0000, 7);
  EXPECT_EQ(rig.system.peek(0x1000), 0x00);
  EXPECT_EQ(rig.system.peek(0x1FFF), 0x00);
}

TEST(Cartridge3F, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = bankedImage(65536);
  // The statement runs in a child process, so the abort does not end the test run. Pages of 12
  // bits give the mask 0xFFF, and 0x1800 & 0xFFF is 0x800, not 0.
  EXPECT_DEATH(
    {
      System system(13, 12);
      system.attach(new Cartridge3F(image.data(), 8192));
    },
    "Assertion `\\(0x1800 & mask\\) == 0' failed");
}
