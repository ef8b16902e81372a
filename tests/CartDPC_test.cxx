// The DPC scheme: two program banks, the eight data fetchers reading the
// display ROM through their counters, and the random-number register that
// steps at every access reaching the scheme.
#include <gtest/gtest.h>

#include <vector>

#include "CartDPC.hxx"
#include "System.hxx"

namespace {

// Program byte o of bank b is (b << 4) | (o & 0x0F); display byte k is
// displayByte(k).
uInt8 displayByte(uInt32 k)
{
  return static_cast<uInt8>((k * 13) ^ (k >> 4));
}

std::vector<uInt8> dpcImage()
{
  std::vector<uInt8> image(10240);
  for(uInt32 i = 0; i < 8192; ++i)
    image[i] = static_cast<uInt8>(((i / 4096) << 4) | (i & 0x0F));
  for(uInt32 k = 0; k < 2048; ++k)
    image[8192 + k] = displayByte(k);
  return image;
}

struct Rig
{
    Rig()
      : system(13, 6)
    {
      std::vector<uInt8> padded = dpcImage();
      padded.resize(65536, 0);
      system.attach(new CartridgeDPC(padded.data(), 10240));
    }

    uInt8 peek(uInt16 address) { return system.peek(address); }
    void poke(uInt16 address, uInt8 value) { system.poke(address, value); }

    void setCounter(uInt32 fetcher, uInt16 counter)
    {
      poke(static_cast<uInt16>(0x1050 + fetcher), counter & 0xFF);
      poke(static_cast<uInt16>(0x1058 + fetcher), counter >> 8);
    }

    System system;
};

}  // namespace

TEST(CartridgeDPC, RandomRegisterSteps)
{
  const uInt8 expected[] = {3, 7, 15, 30, 61, 122, 244, 232, 208, 161, 67, 135};
  Rig rig;
  for(uInt8 value : expected)
    EXPECT_EQ(rig.peek(0x1000), value);
}

TEST(CartridgeDPC, RandomRegisterRepeatsAfter255StepsAndNeverReachesFF)
{
  Rig rig;
  for(uInt32 step = 1; step < 255; ++step)
  {
    uInt8 value = rig.peek(0x1001);
    ASSERT_NE(value, 0xFF) << step;
    ASSERT_NE(value, 0x01) << step;
  }
  EXPECT_EQ(rig.peek(0x1002), 0x01);
}

TEST(CartridgeDPC, EveryAccessReachingTheSchemeStepsTheRegister)
{
  struct Case
  {
      const char* what;
      bool write;
      uInt16 address;
      uInt8 next;  // the following read of 0x1000
  };
  const Case cases[] = {
    {"read of fetchers 4-7 gives 0", false, 0x1004, 7},
    {"write to a read register", true, 0x1003, 7},
    {"write to program ROM", true, 0x1800, 7},
    {"read of the hot-spot page", false, 0x1FC0, 7},
    {"read of a write register", false, 0x1047, 7},
    {"write of the reset register", true, 0x1070, 3},
    {"write of the reset register at a mirror", true, 0xF077, 3},
    {"direct read of program ROM", false, 0x1100, 3},
  };
  for(const Case& c : cases)
  {
    Rig rig;
    if(c.write)
      rig.poke(c.address, 0x55);
    else
      rig.peek(c.address);
    EXPECT_EQ(rig.peek(0x1000), c.next) << c.what;
  }
  Rig rig;
  EXPECT_EQ(rig.peek(0x1004), 0);
}

TEST(CartridgeDPC, DisplayReadsStepTheCounterDown)
{
  Rig rig;
  rig.setCounter(0, 5);
  EXPECT_EQ(rig.peek(0x1008), displayByte(2042));
  EXPECT_EQ(rig.peek(0x1008), displayByte(2043));
  rig.setCounter(0, 0);
  EXPECT_EQ(rig.peek(0x1008), displayByte(2047));
  EXPECT_EQ(rig.peek(0x1008), displayByte(0));
  // Fetchers count apart.
  rig.setCounter(6, 0x123);
  EXPECT_EQ(rig.peek(0x100E), displayByte(2047 - 0x123));
  EXPECT_EQ(rig.peek(0x1008), displayByte(1));
}

TEST(CartridgeDPC, FlagRisesAtTopAndFallsAtBottom)
{
  Rig rig;
  rig.poke(0x1043, 10);
  rig.poke(0x104B, 2);
  rig.setCounter(3, 10);
  EXPECT_EQ(rig.peek(0x1013), displayByte(2037));
  for(uInt32 counter = 9; counter > 2; --counter)
    EXPECT_EQ(rig.peek(0x103B), 0xFF) << counter;
  // Counter 3 is now 2: the bottom.
  EXPECT_EQ(rig.peek(0x1013), 0x00);
  EXPECT_EQ(rig.peek(0x103B), 0x00);
  EXPECT_EQ(rig.peek(0x100B), displayByte(2047));
}

TEST(CartridgeDPC, HighCounterWriteKeepsLowByteAndClearsTheFlag)
{
  Rig rig;
  rig.poke(0x1052, 0x34);
  rig.poke(0x1042, 0x34);
  EXPECT_EQ(rig.peek(0x103A), 0xFF);
  rig.poke(0x105A, 0x5F);
  EXPECT_EQ(rig.peek(0x103A), 0x00);
  // 0x733 after the first flag read, 0x732 after the second.
  EXPECT_EQ(rig.peek(0x100A), displayByte(2047 - 0x732));
}

TEST(CartridgeDPC, LowCounterWriteKeepsHighBits)
{
  Rig rig;
  rig.setCounter(4, 0x500);
  rig.poke(0x1054, 0x21);
  EXPECT_EQ(rig.peek(0x100C), displayByte(2047 - 0x521));
}

TEST(CartridgeDPC, UnusedReadFunctionsGiveZeroButUpdateTheFlag)
{
  Rig rig;
  rig.setCounter(1, 0x20);
  rig.poke(0x1041, 0x20);
  for(uInt16 address = 0x1018; address <= 0x1037; ++address)
    EXPECT_EQ(rig.peek(address), 0) << std::hex << address;
  // With the top moved away the flag read finds the flag those reads set,
  // and the counter where they left it.
  rig.poke(0x1041, 0x99);
  EXPECT_EQ(rig.peek(0x1039), 0xFF);
  EXPECT_EQ(rig.peek(0x1009), displayByte(2047 - 0x1F));
}

TEST(CartridgeDPC, BanksByHotSpotsAndAfterReset)
{
  Rig rig;
  EXPECT_EQ(rig.peek(0x1234), 0x14);
  EXPECT_EQ(rig.peek(0x1040), 0x10);
  EXPECT_EQ(rig.peek(0x1FF8), 0x08);
  EXPECT_EQ(rig.peek(0x1234), 0x04);
  EXPECT_EQ(rig.peek(0x1040), 0x00);
  rig.poke(0xFFF9, 0x00);
  EXPECT_EQ(rig.peek(0x1234), 0x14);
  rig.poke(0x1FF8, 0x00);
  rig.system.reset();
  EXPECT_EQ(rig.peek(0x1234), 0x14);
}

TEST(CartridgeDPC, ResetKeepsFetchersAndRandomRegister)
{
  Rig rig;
  rig.peek(0x1000);
  rig.setCounter(0, 7);
  rig.system.reset();
  EXPECT_EQ(rig.peek(0x1008), displayByte(2040));
  // The first read, the two counter writes and the fetcher read stepped
  // the register from 1 four times; this read is the fifth step.
  EXPECT_EQ(rig.peek(0x1000), 61);
}

TEST(CartridgeDPC, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = dpcImage();
  image.resize(65536, 0);
  EXPECT_DEATH(
    {
      System system(13, 8);
      system.attach(new CartridgeDPC(image.data(), 10240));
    },
    "Assertion `\\(\\(0x1080 & mask\\) == 0\\) && \\(\\(0x1100 & mask\\) == 0\\)' failed");
}
