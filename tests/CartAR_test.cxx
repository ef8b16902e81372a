// The Supercharger: boot ROM, load images copied through the load trigger,
// the write latch timed by the bus-accurate engine's distinct accesses, the
// bank configurations, and two loads run through the boot routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CartAR.hxx"
#include "Headless.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "System.hxx"

namespace {

// Plain RAM at 0x0000-0x0FFF in place of the TIA and the RIOT, so that the
// boot routine's writes and the load's header bytes can be read back.
class LowRam : public Device
{
  public:
    LowRam()
      : myBytes(4096, 0)
    {
    }

    const char* name() const override { return "LowRam"; }
    void reset() override {}

    void install(System& system) override
    {
      mySystem = &system;
      for(uInt32 address = 0; address < 0x1000; address += system.pageMask() + 1u)
      {
        System::PageAccess access = {&myBytes[address], &myBytes[address], this};
        system.setPageAccess(static_cast<uInt16>(address >> system.pageShift()), access);
      }
    }

    uInt8 peek(uInt16 address) override { return myBytes[address & 0xFFF]; }
    void poke(uInt16 address, uInt8 value) override { myBytes[address & 0xFFF] = value; }

    uInt8& operator[](uInt16 address) { return myBytes[address]; }

  private:
    std::vector<uInt8> myBytes;
};

// One data page of a load: its destination byte, the byte it is filled
// with, and code at its start.
struct Page
{
    uInt8 destination;
    uInt8 fill;
    std::vector<uInt8> code;
};

uInt8 sum(const uInt8* bytes, uInt32 count)
{
  uInt32 total = 0;
  for(uInt32 i = 0; i < count; ++i)
    total += bytes[i];
  return static_cast<uInt8>(total);
}

// A load image with valid checksums.
std::vector<uInt8> loadImage(uInt8 number, uInt16 start, uInt8 configuration,
                             const std::vector<Page>& pages)
{
  std::vector<uInt8> load(8448, 0);
  uInt8* header = &load[8192];
  header[0] = start & 0xFF;
  header[1] = start >> 8;
  header[2] = configuration;
  header[3] = static_cast<uInt8>(pages.size());
  header[5] = number;
  header[4] = static_cast<uInt8>(0x55 - sum(header, 8));
  for(uInt32 j = 0; j < pages.size(); ++j)
  {
    uInt8* page = &load[j * 256];
    std::fill(page, page + 256, pages[j].fill);
    std::copy(pages[j].code.begin(), pages[j].code.end(), page);
    header[16 + j] = pages[j].destination;
    header[64 + j] = static_cast<uInt8>(0x55 - sum(page, 256) - pages[j].destination);
  }
  return load;
}

// The byte that fills page p of RAM bank b in the full load below.
uInt8 marker(uInt32 bank, uInt32 page)
{
  return static_cast<uInt8>(0x80 | (bank << 4) | page);
}

// Load 0: all 24 RAM pages, each filled with its marker.
std::vector<uInt8> fullRamLoad()
{
  std::vector<Page> pages;
  for(uInt32 j = 0; j < 24; ++j)
    pages.push_back({static_cast<uInt8>(((j % 8) << 2) | (j / 8)), marker(j / 8, j % 8), {}});
  return loadImage(0, 0xF123, 0x1D, pages);
}

// A console's bus with the bus-accurate engine, plain RAM below the
// cartridge and the Supercharger, reset.
struct Rig
{
    explicit Rig(const std::vector<uInt8>& file)
      : system(13, 6),
        cpu(new M6502High(1)),
        ram(new LowRam)
    {
      std::vector<uInt8> padded(file);
      padded.resize(std::max<std::size_t>(file.size(), 65536), 0);
      system.attach(cpu);
      system.attach(ram);
      system.attach(new CartridgeAR(padded.data(), static_cast<uInt32>(file.size())));
      system.reset();
    }

    // A bus access as the processor makes it, counted as distinct or not.
    uInt8 access(uInt16 address) { return cpu->peek(address); }

    // Latches the configuration and applies it.
    void configure(uInt8 configuration)
    {
      access(static_cast<uInt16>(0xF000 + configuration));
      access(0xFFF8);
    }

    void triggerLoad(uInt8 number)
    {
      (*ram)[0x80] = number;
      system.peek(0x1850);
    }

    System system;
    M6502High* cpu;
    LowRam* ram;
};

}  // namespace

TEST(CartridgeAR, BootRomAfterReset)
{
  struct Case
  {
      uInt16 address;
      uInt8 value;
  };
  // clang-format off
  const Case cases[] = {
    {0x1FFC, 0x0A}, {0x1FFD, 0xF8}, {0x1FFE, 0x0A}, {0x1FFF, 0xF8},
    {0xF800, 0xA5}, {0xF807, 0xFF}, {0xF80A, 0x78}, {0xF91D, 0xCD},
    {0xF920, 0x4C}, {0xF921, 0x02}, {0xFFFB, 0x02},
  };
  // clang-format on
  Rig rig(fullRamLoad());
  for(const Case& c : cases)
    EXPECT_EQ(rig.system.peek(c.address), c.value) << std::hex << c.address;
}

TEST(CartridgeAR, LoadTriggerCopiesPagesAndHeaderBytes)
{
  Rig rig(fullRamLoad());
  (*rig.ram)[0x80] = 0;
  EXPECT_EQ(rig.system.peek(0xF850), 0xA2);
  EXPECT_EQ((*rig.ram)[0xFE], 0x23);
  EXPECT_EQ((*rig.ram)[0xFF], 0xF1);
  EXPECT_EQ((*rig.ram)[0x80], 0x1D);
  // After reset: RAM bank 2 below the boot ROM.
  EXPECT_EQ(rig.system.peek(0x1100), marker(2, 1));
  EXPECT_EQ(rig.system.peek(0x17FF), marker(2, 7));
  EXPECT_EQ(rig.system.peek(0x1800), 0xA5);
}

TEST(CartridgeAR, ConfigurationChoosesTheWindows)
{
  const int boot = -1;
  struct Case
  {
      uInt8 configuration;
      int lower;
      int upper;
  };
  // clang-format off
  const Case cases[] = {
    {0x00, 2, boot}, {0x04, 0, boot}, {0x08, 2, 0}, {0x0C, 0, 2},
    {0x10, 2, boot}, {0x14, 1, boot}, {0x18, 2, 1}, {0x1C, 1, 2},
    {0xE1, 2, boot}, {0xFF, 1, 2},
  };
  // clang-format on
  for(const Case& c : cases)
  {
    Rig rig(fullRamLoad());
    rig.triggerLoad(0);
    rig.configure(0x0C);
    rig.configure(c.configuration);
    EXPECT_EQ(rig.system.peek(0x1300), marker(c.lower, 3)) << std::hex << int(c.configuration);
    // Boot ROM offset 0x300 lies past the routine.
    uInt8 upper = c.upper == boot ? 0x02 : marker(c.upper, 3);
    EXPECT_EQ(rig.system.peek(0x1B00), upper) << std::hex << int(c.configuration);
  }
}

TEST(CartridgeAR, FifthDistinctAccessStoresTheLatchedValue)
{
  struct Case
  {
      const char* what;
      std::vector<uInt16> between;  // accesses after the latching one
      bool write;                   // the access aimed at 0xF345 is a write
      bool stored;
  };
  const Case cases[] = {
    {"fifth distinct access", {0x81, 0x82, 0x83, 0x84}, false, true},
    {"fifth distinct access is a write", {0x81, 0x82, 0x83, 0x84}, true, true},
    {"repeated addresses do not count", {0x81, 0x81, 0x82, 0x83, 0x83, 0x84}, false, true},
    {"fourth distinct access", {0x81, 0x82, 0x83}, false, false},
    {"sixth distinct access", {0x81, 0x82, 0x83, 0x84, 0x85}, false, false},
    {"the fifth is a RIOT address", {0x81, 0x82, 0x83, 0x84, 0x85, 0x85}, false, false},
    // The boot ROM is shown at 0x1800-0x1FFF: these reach the latch too.
    {"fifth, the ones between in the boot ROM", {0xF881, 0xF882, 0xF883, 0xF884}, false, true},
    {"sixth, the ones between in the boot ROM",
     {0xF881, 0xF882, 0xF883, 0xF884, 0xF885},
     false,
     false},
  };
  // The latching access is stamped with the count after these plus one:
  // far from the wrap, the last count before it, and five before it.
  const uInt32 starts[] = {100, 0xFFFFFFFE, 0xFFFFFFFA};
  for(const Case& c : cases)
  {
    for(uInt32 start : starts)
    {
      Rig rig(fullRamLoad());
      rig.triggerLoad(0);
      rig.configure(0x02);
      rig.cpu->setDistinctAccessCount(start);
      rig.access(0xF012);
      for(uInt16 address : c.between)
        rig.access(address);
      if(c.write)
        rig.cpu->poke(0xF345, 0x99);
      else
        EXPECT_EQ(rig.access(0xF345), c.stored ? 0x12 : marker(2, 3)) << c.what << " " << start;
      EXPECT_EQ(rig.system.peek(0x1345), c.stored ? 0x12 : marker(2, 3)) << c.what << " " << start;
    }
  }
}

TEST(CartridgeAR, PendingValueBlocksNewLatchesWhileRamIsWritable)
{
  Rig rig(fullRamLoad());
  rig.triggerLoad(0);
  rig.configure(0x02);
  rig.access(0xF012);
  // Counted as the first of the five, but latching nothing.
  rig.access(0xF034);
  rig.access(0x0081);
  rig.access(0x0082);
  rig.access(0x0083);
  rig.access(0xF345);
  EXPECT_EQ(rig.system.peek(0x1345), 0x12);
}

TEST(CartridgeAR, RamNotWritableLatchesAnewAndStoresNothing)
{
  Rig rig(fullRamLoad());
  rig.triggerLoad(0);
  rig.access(0xF0AA);
  rig.access(0xF00C);
  rig.access(0xFFF8);
  EXPECT_EQ(rig.system.peek(0x1300), marker(0, 3));
  EXPECT_EQ(rig.system.peek(0x1B00), marker(2, 3));
  rig.access(0xF012);
  for(uInt16 address = 0x81; address <= 0x84; ++address)
    rig.access(address);
  EXPECT_EQ(rig.access(0xF345), marker(0, 3));
}

TEST(CartridgeAR, StoresReachTheUpperWindowOnlyWhenItShowsRam)
{
  struct Case
  {
      uInt8 configuration;
      uInt8 expected;
  };
  const Case cases[] = {
    {0x02, 0x02},  // boot ROM above: nothing is stored
    {0x0A, 0x12},  // RAM bank 0 above
  };
  for(const Case& c : cases)
  {
    Rig rig(fullRamLoad());
    rig.triggerLoad(0);
    rig.configure(c.configuration);
    rig.access(0xF012);
    for(uInt16 address = 0x81; address <= 0x84; ++address)
      rig.access(address);
    EXPECT_EQ(rig.access(0xF945), c.expected);
    EXPECT_EQ(rig.system.peek(0x1945), c.expected);
    EXPECT_EQ(rig.system.peek(0x1145), marker(2, 1));
  }
}

TEST(CartridgeAR, LoadProblemsAreReported)
{
  const std::string missing = "ERROR: Supercharger load is missing from ROM image...\n";
  std::vector<uInt8> badHeader = fullRamLoad();
  badHeader[8192 + 6] ^= 0x01;
  std::vector<uInt8> badPages = fullRamLoad();
  badPages[3 * 256] ^= 0x01;
  badPages[9 * 256 + 7] ^= 0x01;
  struct Case
  {
      const char* what;
      std::vector<uInt8> file;
      uInt8 number;
      std::string message;
      bool copied;
  };
  const Case cases[] = {
    {"no load of that number", fullRamLoad(), 7, missing, false},
    {"empty file", {}, 0, missing, false},
    {"bad header", badHeader, 0, "WARNING: The Supercharger header checksum is invalid...\n", true},
    {"bad pages", badPages, 0, "WARNING: Some Supercharger page checksums are invalid...\n", true},
  };
  for(const Case& c : cases)
  {
    Rig rig(c.file);
    (*rig.ram)[0xFE] = 0x11;
    (*rig.ram)[0xFF] = 0x22;
    uInt8 before = rig.system.peek(0x1100);
    testing::internal::CaptureStderr();
    rig.triggerLoad(c.number);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.what;
    EXPECT_EQ((*rig.ram)[0xFE], c.copied ? 0x23 : 0x11) << c.what;
    EXPECT_EQ((*rig.ram)[0xFF], c.copied ? 0xF1 : 0x22) << c.what;
    EXPECT_EQ((*rig.ram)[0x80], c.copied ? 0x1D : c.number) << c.what;
    EXPECT_EQ(rig.system.peek(0x1100), c.copied ? marker(2, 1) : before) << c.what;
  }
}

TEST(CartridgeAR, PageCountIsCutToThirtyTwoAndBankThreeIsSkipped)
{
  const std::string pagesInvalid = "WARNING: Some Supercharger page checksums are invalid...\n";
  struct Case
  {
      uInt8 pageCount;
      std::string message;
  };
  // Pages past the two below are empty, with destination 0 and checksum
  // byte 0, so their checksums are invalid.
  const Case cases[] = {
    {2, ""},
    {32, pagesInvalid},
    {33, "WARNING: Supercharger load 9 gives 33 pages; only 32 are copied...\n" + pagesInvalid},
    {200, "WARNING: Supercharger load 9 gives 200 pages; only 32 are copied...\n" + pagesInvalid},
  };
  for(const Case& c : cases)
  {
    std::vector<uInt8> file = loadImage(9, 0xF000, 0x00, {{0x03, 0x33, {}}, {0x06, 0x44, {}}});
    // The header checksum kept valid.
    file[8192 + 3] = c.pageCount;
    file[8192 + 4] = static_cast<uInt8>(file[8192 + 4] - (c.pageCount - 2));
    Rig rig(file);
    testing::internal::CaptureStderr();
    rig.triggerLoad(9);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << int(c.pageCount);
    EXPECT_EQ(rig.system.peek(0x1100), 0x44) << int(c.pageCount);
    // Bank 3 would be the boot ROM.
    EXPECT_EQ(rig.system.peek(0x1800), 0xA5) << int(c.pageCount);
  }
}

TEST(CartridgeAR, TwoLoadsRunThroughTheBootRoutine)
{
  // Load 0 starts at 0xF200 in RAM bank 0 (configuration 0x05) and asks
  // the boot routine for load 7: LDA #7, STA $FA, JMP $F800.
  std::vector<uInt8> file =
    loadImage(0, 0xF200, 0x05, {{0x08, 0x00, {0xA9, 0x07, 0x85, 0xFA, 0x4C, 0x00, 0xF8}}});
  // Load 7 starts at 0xF200 in RAM bank 1 (configuration 0x15): STA $91,
  // LDA #$42, STA $90, then a jam opcode ends the run.
  std::vector<uInt8> second = loadImage(
    7, 0xF200, 0x15, {{0x09, 0x00, {0x85, 0x91, 0xA9, 0x42, 0x85, 0x90, 0x02}}, {0x18, 0x66, {}}});
  file.insert(file.end(), second.begin(), second.end());

  Rig rig(file);
  EXPECT_FALSE(rig.cpu->execute(5000000));
  EXPECT_EQ((*rig.ram)[0x90], 0x42);
  // The program is entered with A = configuration ^ start low ^ start high.
  EXPECT_EQ((*rig.ram)[0x91], 0x15 ^ 0x00 ^ 0xF2);
  EXPECT_EQ(rig.system.peek(0x1200), 0x85);

  // Loading load 7 cleared RAM bank 0's last page before copying.
  rig.configure(0x04);
  EXPECT_EQ(rig.system.peek(0x1600), 0x66);
  for(uInt16 address = 0x1700; address < 0x1800; ++address)
    ASSERT_EQ(rig.system.peek(address), 0x00) << std::hex << address;
}

TEST(CartridgeAR, WithoutTheBusAccurateEngineNothingIsStored)
{
  System system(13, 6);
  system.attach(new M6502Low(1));
  std::vector<uInt8> padded = fullRamLoad();
  padded.resize(65536, 0);
  CartridgeAR* cartridge = new CartridgeAR(padded.data(), 8448);
  testing::internal::CaptureStderr();
  system.attach(cartridge);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "WARNING: The Supercharger needs the \"High\" processor emulation "
            "(\"Emulation.CPU\"); its RAM cannot be written...\n");
  system.peek(0x1002);
  system.peek(0x1FF8);
  uInt8 before = system.peek(0x1345);
  system.peek(0x1000 + static_cast<uInt8>(before + 1));
  for(uInt16 address = 0x1101; address <= 0x1105; ++address)
    system.peek(address);
  system.peek(0x1345);
  EXPECT_EQ(system.peek(0x1345), before);
}

TEST(CartridgeAR, InstallAssertsThatPagesFitTheBoundaries)
{
  std::vector<uInt8> image = fullRamLoad();
  image.resize(65536, 0);
  EXPECT_DEATH(
    {
      System system(13, 13);
      system.attach(new CartridgeAR(image.data(), 8448));
    },
    "Assertion `\\(0x1000 & mask\\) == 0' failed");
}

TEST(CartridgeAR, ConsoleBootsALoadAndRunsIt)
{
  // Load 0 starts at 0xF200 in RAM bank 0 (configuration 0x04): it clears
  // VBLANK, sets COLUBK to 0x1E and draws frames of 3 + 256 lines:
  // F200 LDA #0, STA VBLANK, LDA #$1E, STA COLUBK;
  // F208 LDA #2, STA VSYNC, STA WSYNC x3, LDA #0, STA VSYNC;
  // F216 LDX #0; F218 STA WSYNC, DEX, BNE F218; JMP F208.
  // clang-format off
  const std::vector<uInt8> program = {
    0xA9, 0x00, 0x85, 0x01, 0xA9, 0x1E, 0x85, 0x09,
    0xA9, 0x02, 0x85, 0x00, 0x85, 0x02, 0x85, 0x02, 0x85, 0x02, 0xA9, 0x00, 0x85, 0x00,
    0xA2, 0x00, 0x85, 0x02, 0xCA, 0xD0, 0xFB, 0x4C, 0x08, 0xF2,
  };
  // clang-format on
  // An image of 8448 bytes: detected as a Supercharger load, run on the
  // bus-accurate engine.
  Headless run(loadImage(0, 0xF200, 0x04, {{0x08, 0x00, program}}));
  // The loading screen lasts 21 passes of 9 frames.
  run.runFrames(200);
  EXPECT_EQ(run.media().scanlineCount(), 259u);
  EXPECT_EQ(run.frame()[100 * run.media().width() + 80], 0x1E);
  EXPECT_FALSE(run.cpu().hasFatalError());
}

TEST(CartridgeAR, ConsoleRunsTheSuperchargerOnTheBusAccurateEngine)
{
  // Load 0 asks the boot routine for load 7: LDA #7, STA $FA, JMP $F800.
  // The first load 7 stores 0x42 at 0x90 and loops there; the second,
  // never found, would store 0x99. Without the distinct-access count the
  // boot routine's configuration latch is lost and load 7 never starts.
  std::vector<uInt8> file =
    loadImage(0, 0xF200, 0x05, {{0x08, 0x00, {0xA9, 0x07, 0x85, 0xFA, 0x4C, 0x00, 0xF8}}});
  for(uInt8 value : {0x42, 0x99})
  {
    // LDA #value, STA $90; F204 JMP F204.
    std::vector<uInt8> load =
      loadImage(7, 0xF200, 0x15, {{0x09, 0x00, {0xA9, value, 0x85, 0x90, 0x4C, 0x04, 0xF2}}});
    file.insert(file.end(), load.begin(), load.end());
  }
  std::vector<uInt8> oddFile(file);
  oddFile.push_back(0x00);

  struct Case
  {
      const char* what;
      const std::vector<uInt8>& image;
      const char* entries;
  };
  const Case cases[] = {
    {"\"Emulation.CPU\" \"Low\"", file, "\"Emulation.CPU\" \"Low\"\n"},
    {"forced \"AR\" on an odd size", oddFile, "\"Cartridge.Type\" \"AR\"\n"},
    {"forced \"AR\", \"Low\", odd size", oddFile,
     "\"Cartridge.Type\" \"AR\"\n\"Emulation.CPU\" \"Low\"\n"},
  };
  for(const Case& c : cases)
  {
    std::string properties = "\"Cartridge.MD5\" \"" +
                             md5Digest(c.image.data(), static_cast<uInt32>(c.image.size())) +
                             "\"\n" + c.entries + "\"\"\n";
    Headless run(c.image, properties);
    // Two loading screens of 21 passes of 9 frames.
    run.runFrames(400);
    EXPECT_NE(dynamic_cast<M6502High*>(&run.cpu()), nullptr) << c.what;
    EXPECT_FALSE(run.cpu().hasFatalError()) << c.what;
    EXPECT_EQ(run.console().system().peek(0x0090), 0x42) << c.what;
  }
}
