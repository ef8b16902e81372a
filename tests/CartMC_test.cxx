// The MC scheme: four 1 KB slots showing ROM or RAM blocks by the numbers
// written to 0x3C-0x3F; slot 3 locked to the last ROM block by the reset
// vector's addresses.
#include <gtest/gtest.h>

#include <vector>

#include "CartMC.hxx"
#include "Random.hxx"
#include "System.hxx"

namespace {

// An 8 KB image: byte o of its 1 KB block k is (k << 4) | (o & 0x0F). At
// the end of the ROM its blocks are numbered 0xF8 to 0xFF.
std::vector<uInt8> blockImage(uInt32 size)
{
  std::vector<uInt8> image(size);
  for(uInt32 i = 0; i < size; ++i)
    image[i] = static_cast<uInt8>(((i / 1024) << 4) | (i & 0x0F));
  return image;
}

struct Rig
{
    explicit Rig(const std::vector<uInt8>& image = blockImage(8192))
      : system(13, 6)
    {
      std::vector<uInt8> padded(image);
      padded.resize(std::max<std::size_t>(image.size(), 65536), 0);
      system.attach(new CartridgeMC(padded.data(), static_cast<uInt32>(image.size())));
    }

    uInt8 slotByte(uInt32 slot, uInt16 offset)
    {
      return system.peek(static_cast<uInt16>(0x1000 + slot * 0x400 + offset));
    }

    System system;
};

}  // namespace

TEST(CartridgeMC, SlotsStartWithTheLastFourRomBlocks)
{
  Rig rig;
  for(uInt32 slot = 0; slot < 4; ++slot)
    EXPECT_EQ(rig.slotByte(slot, 0x105), ((4 + slot) << 4) | 5) << slot;
  rig.system.poke(0x3C, 0xF8);
  rig.system.reset();
  EXPECT_EQ(rig.slotByte(0, 0x105), 0x05);
}

TEST(CartridgeMC, SlotWritesChooseRomBlocks)
{
  struct Case
  {
      uInt16 address;
      uInt8 block;
      uInt32 slot;
      uInt8 expected;  // byte 0x3A of the slot
  };
  const Case cases[] = {
    {0x003C, 0xF9, 0, 0x1A}, {0x003D, 0xFB, 1, 0x3A}, {0x003E, 0xF8, 2, 0x0A},
    {0x003F, 0xFA, 3, 0x2A}, {0x203D, 0xFF, 1, 0x7A}, {0x003C, 0x80, 0, 0x00},
  };
  for(const Case& c : cases)
  {
    Rig rig;
    rig.system.poke(c.address, c.block);
    EXPECT_EQ(rig.slotByte(c.slot, 0x3A), c.expected) << std::hex << c.address;
  }
}

TEST(CartridgeMC, RamBlockIsWrittenLowAndReadHigh)
{
  Rig rig;
  rig.system.poke(0x3D, 0x05);
  rig.system.poke(0x1410, 0x5A);
  EXPECT_EQ(rig.system.peek(0x1610), 0x5A);
  // Bit 6 of a RAM block number is ignored.
  rig.system.poke(0x3E, 0x45);
  EXPECT_EQ(rig.system.peek(0x1A10), 0x5A);
  // Another block holds other bytes.
  rig.system.poke(0x1810, 0x11);
  rig.system.poke(0x3E, 0x06);
  rig.system.poke(0x1810, 0x22);
  EXPECT_EQ(rig.system.peek(0x1610), 0x11);
  EXPECT_EQ(rig.system.peek(0x1A10), 0x22);
}

TEST(CartridgeMC, ReadingTheWritePortClearsTheByte)
{
  Rig rig;
  rig.system.poke(0x3D, 0x05);
  rig.system.poke(0x1410, 0x5A);
  EXPECT_EQ(rig.system.peek(0x1410), 0x00);
  EXPECT_EQ(rig.system.peek(0x1610), 0x00);
}

TEST(CartridgeMC, WritesToRomAndReadPortsChangeNothing)
{
  Rig rig;
  rig.system.poke(0x3D, 0x05);
  rig.system.poke(0x1410, 0x5A);
  rig.system.poke(0x1610, 0x00);
  rig.system.poke(0x1810, 0x00);
  EXPECT_EQ(rig.system.peek(0x1610), 0x5A);
  EXPECT_EQ(rig.system.peek(0x1810), 0x60);
}

TEST(CartridgeMC, TiaPageReadsZeroAndOnlySlotRegistersTakeWrites)
{
  Rig rig;
  EXPECT_EQ(rig.system.peek(0x0020), 0x00);
  EXPECT_EQ(rig.system.peek(0x003C), 0x00);
  rig.system.poke(0x0020, 0xF8);
  rig.system.poke(0x003B, 0xF8);
  for(uInt32 slot = 0; slot < 4; ++slot)
    EXPECT_EQ(rig.slotByte(slot, 0x105), ((4 + slot) << 4) | 5) << slot;
}

TEST(CartridgeMC, ResetVectorLocksTheTopSlot)
{
  Rig rig;
  rig.system.poke(0x3F, 0xF8);
  EXPECT_EQ(rig.system.peek(0x1C05), 0x05);
  EXPECT_EQ(rig.system.peek(0x1FFC), 0x7C);
  EXPECT_EQ(rig.system.peek(0x1C05), 0x75);
  EXPECT_EQ(rig.system.peek(0x1FFD), 0x7D);
  // Slot 3 itself keeps the lock; slots 0-2 release it.
  EXPECT_EQ(rig.system.peek(0x1D00), 0x70);
  rig.system.peek(0x1BFF);
  EXPECT_EQ(rig.system.peek(0x1C05), 0x05);
  rig.system.poke(0x1FFC, 0x00);
  EXPECT_EQ(rig.system.peek(0x1C05), 0x75);
  rig.system.poke(0x1000, 0x00);
  EXPECT_EQ(rig.system.peek(0x1C05), 0x05);
}

TEST(CartridgeMC, RamComesFromTheRandomSource)
{
  // With seed 0 the generator gives 374441, 1367647 and 62718.
  Random::setSeed(0);
  Rig rig;
  rig.system.poke(0x3C, 0x00);
  EXPECT_EQ(rig.system.peek(0x1200), 0xA9);
  EXPECT_EQ(rig.system.peek(0x1201), 0x5F);
  EXPECT_EQ(rig.system.peek(0x1202), 0xFE);
}

TEST(CartridgeMC, LargerImageKeepsItsLastBytes)
{
  // 129 KB: block k of the image shows k & 0x0F in its high nibble; the
  // first 1 KB is dropped, so ROM block 0x80 is image block 1.
  std::vector<uInt8> image = blockImage(132096);
  testing::internal::CaptureStderr();
  Rig rig(image);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: The cartridge image is larger than 131072 bytes; "
            "only its last 131072 bytes are used...\n");
  rig.system.poke(0x3C, 0x80);
  EXPECT_EQ(rig.slotByte(0, 0x003), 0x13);
  EXPECT_EQ(rig.slotByte(3, 0x003), 0x03);
}

TEST(CartridgeMC, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = blockImage(65536);
  EXPECT_DEATH(
    {
      System system(13, 11);
      system.attach(new CartridgeMC(image.data(), 8192));
    },
    "Assertion `\\(\\(0x1000 & mask\\) == 0\\) && \\(\\(0x1400 & mask\\) == 0\\) && \\(\\(0x1800 & "
    "mask\\) == 0\\) && \\(\\(0x1C00 & mask\\) == 0\\)' failed");
}
