// Cartridge schemes, the factory and type detection, on synthetic images
// whose bytes tell the bank they belong to: byte o of bank b is
// (b << 4) | (o & 0x0F), so any read shows the bank in its high nibble.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Cart.hxx"
#include "Props.hxx"
#include "Random.hxx"
#include "System.hxx"

namespace {

// Only the low byte is kept, so bank numbers 0 to 15 can be told apart; bank 16 would look like
// bank 0. Offset 0xFF8 of bank 1 gives 0x18.
uInt8 bankByte(uInt32 bank, uInt32 offset)
{
  return static_cast<uInt8>((bank << 4) | (offset & 0x0F));
}

// At 65536 bytes this fills 16 banks, as many as the high nibble can hold. Index 0x1FF8, for
// instance, is bank 1, offset 0xFF8.
std::vector<uInt8> bankedImage(uInt32 size)
{
  std::vector<uInt8> image(size);
  for(uInt32 i = 0; i < size; ++i)
    image[i] = bankByte(i / 4096, i % 4096);
  return image;
}

// No two 2 KB blocks of it are equal, nor is its first page uniform.
std::vector<uInt8> distinct(uInt32 size)
{
  std::vector<uInt8> image(size);
  // The factor 7 makes neighbouring bytes differ (0, 7, 14 and so on), while the shifted terms
  // change the pattern from page to page: byte 2048 is 8 where byte 0 is 0, so a comparison of the
  // first two 2 KB blocks fails at once.
  for(uInt32 i = 0; i < size; ++i)
    image[i] = static_cast<uInt8>((i * 7) ^ (i >> 8) ^ (i >> 13));
  return image;
}

// Turns text into a regular expression matching exactly that text.
std::string literal(const std::string& text)
{
  // Assertion texts are full of parentheses, plus signs and bars that a death test would read as
  // regex operators. A backslash goes before each such character, so "(0x1000 & mask)" becomes
  // "\(0x1000 & mask\)".
  std::string pattern;
  for(char c : text)
  {
    if(std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// Hands back a raw pointer. Tests that attach it to a System leave it there; those that only
// inspect it must free it themselves, with unique_ptr or delete.
Cartridge* createAs(const std::string& type, const std::vector<uInt8>& image)
{
  Properties properties;
  properties.set("Cartridge.Type", type);
  return Cartridge::create(image.data(), static_cast<uInt32>(image.size()), properties);
}

// A console's bus (8 KB in 64-byte pages) with only the cartridge on it.
struct Rig
{
    // Many tests pass a temporary image that is destroyed as soon as the Rig is built, so every
    // later read relies on the cartridge holding its own copy of the bytes.
    Rig(const std::string& type, const std::vector<uInt8>& image)
      : system(13, 6)
    {
      cartridge = createAs(type, image);
      system.attach(cartridge);
    }

    uInt8 peek(uInt16 address) { return system.peek(address); }
    void poke(uInt16 address, uInt8 value) { system.poke(address, value); }

    // 0x1234 lies above every RAM port and below every hot-spot page.
    uInt32 shownBank() { return peek(0x1234) >> 4; }

    System system;
    // The same pointer that was attached, kept so that PageMapTest can compare it with the device
    // in each page entry. Rig itself never deletes it.
    Cartridge* cartridge;
};

// The hot spots are consecutive addresses, one per bank in bank order, so lastHotSpot must equal
// firstHotSpot + romSize / 4096 - 1. F4SC has 8 banks: 0xFF4 + 7 = 0xFFB.
struct BankedScheme
{
    const char* code;
    uInt32 romSize;
    uInt16 firstHotSpot;  // address & 0xFFF of the hot spot of bank 0
    uInt16 lastHotSpot;
    uInt32 startBank;
    // Zero means no RAM. Otherwise it is also the distance from the write port at 0x1000 to the
    // read port, which starts at 0x1080 for 128 bytes and at 0x1100 for 256.
    uInt32 ramSize;
};

// GoogleTest finds this overload by argument lookup and prints the code in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BankedScheme& scheme, std::ostream* out)
{
  *out << scheme.code;
}

// clang-format off
const BankedScheme bankedSchemes[] = {
  {"F8", 8192, 0xFF8, 0xFF9, 1, 0},
  {"F6", 16384, 0xFF6, 0xFF9, 0, 0},
  {"F4SC", 32768, 0xFF4, 0xFFB, 7, 128},
  {"F8SC", 8192, 0xFF8, 0xFF9, 1, 128},
  {"F6SC", 16384, 0xFF6, 0xFF9, 0, 128},
  {"FASC", 12288, 0xFF8, 0xFFA, 2, 256},
};
// clang-format on

class BankedSchemeTest : public ::testing::TestWithParam<BankedScheme>
{
  protected:
    // GoogleTest builds a new fixture for each test and parameter, so each test begins with a
    // freshly installed cartridge in its start bank, whatever an earlier test selected.
    BankedSchemeTest()
      : rig(GetParam().code, bankedImage(GetParam().romSize))
    {
    }

    uInt32 bankCount() const { return GetParam().romSize / 4096; }
    // For F6 and bank 2 this gives 0x1000 + 0xFF6 + 2 = 0x1FF8. The bank must be below
    // bankCount(), or the address lies past the last hot spot.
    uInt16 hotSpot(uInt32 bank) const
    {
      return static_cast<uInt16>(0x1000 + GetParam().firstHotSpot + bank);
    }

    Rig rig;
};

TEST_P(BankedSchemeTest, ShowsItsStartBankAfterInstallAndAfterReset)
{
  EXPECT_EQ(rig.shownBank(), GetParam().startBank);
  rig.peek(hotSpot(GetParam().startBank == 0 ? 1 : 0));
  // Without a proven move away from the start bank, the check after the reset would pass even if
  // reset did nothing.
  ASSERT_NE(rig.shownBank(), GetParam().startBank);
  rig.system.reset();
  EXPECT_EQ(rig.shownBank(), GetParam().startBank);
}

TEST_P(BankedSchemeTest, HotSpotReadSelectsBankAndReturnsItsByte)
{
  for(uInt32 bank = 0; bank < bankCount(); ++bank)
  {
    uInt16 offset = static_cast<uInt16>(GetParam().firstHotSpot + bank);
    // The expected byte belongs to the bank being selected, not the one left, so the switch has to
    // happen before the byte is fetched: on F8, reading 0x1FF9 while bank 0 is shown must give
    // 0x19.
    EXPECT_EQ(rig.peek(hotSpot(bank)), bankByte(bank, offset)) << "bank " << bank;
    EXPECT_EQ(rig.shownBank(), bank);
    // The hot-spot page itself shows the new bank too.
    EXPECT_EQ(rig.peek(0x1FC5) >> 4, bank);
  }
}

TEST_P(BankedSchemeTest, MirrorsOfHotSpotsSelectLikewise)
{
  for(uInt32 bank = bankCount(); bank-- > 0;)
  {
    // The bus decodes 13 address bits, so 0xFFF8 and 0x3FF8 both reach 0x1FF8 (each & 0x1FFF). One
    // mirror is tried with a read, the other with a write.
    rig.peek(static_cast<uInt16>(0xF000 + GetParam().firstHotSpot + bank));
    EXPECT_EQ(rig.shownBank(), bank);
    rig.poke(static_cast<uInt16>(0x3000 + GetParam().firstHotSpot + bank), 0x00);
    EXPECT_EQ(rig.shownBank(), bank);
  }
}

TEST_P(BankedSchemeTest, HotSpotWriteSelectsBankWhateverTheValue)
{
  // Counts down without a signed index: the test sees bank + 1 and the body sees bank, so the loop
  // ends after bank 0 instead of wrapping. Going downwards also selects the banks in the reverse
  // of the order used by the read test.
  for(uInt32 bank = bankCount(); bank-- > 0;)
  {
    rig.poke(hotSpot(bank), static_cast<uInt8>(0xA5 ^ bank));
    EXPECT_EQ(rig.shownBank(), bank);
  }
}

TEST_P(BankedSchemeTest, AddressesBesideTheHotSpotsChangeNothing)
{
  // clang-format off
  const uInt16 neighbours[] = {
    static_cast<uInt16>(0x1000 + GetParam().firstHotSpot - 1),
    static_cast<uInt16>(0x1000 + GetParam().lastHotSpot + 1),
    0x1FC0, 0x1234,
  };
  // clang-format on
  for(uInt16 address : neighbours)
  {
    // For F8 the first two neighbours are 0x1FF7 and 0x1FFA. They and 0x1FC0 share the hot spots'
    // 64-byte page, so a scheme that switched on the page rather than on the exact address would
    // be caught here.
    rig.peek(address);
    rig.poke(address, 0xFF);
    EXPECT_EQ(rig.shownBank(), GetParam().startBank) << std::hex << address;
  }
}

TEST_P(BankedSchemeTest, StrobingTheBankShownKeepsItShown)
{
  const uInt32 last = bankCount() - 1;
  // Each bank named twice in a row tests a strobe of the bank already shown; the changes between 0
  // and last test that real switches still work afterwards. For F6 the order is 0, 0, 0, 0, 3, 0,
  // 3, 3.
  const uInt32 order[] = {GetParam().startBank, GetParam().startBank, 0, 0, last, 0, last, last};
  for(uInt32 bank : order)
  {
    rig.peek(hotSpot(bank));
    EXPECT_EQ(rig.shownBank(), bank);
    EXPECT_EQ(rig.peek(0x1FC5) >> 4, bank);
  }
  rig.system.reset();
  EXPECT_EQ(rig.shownBank(), GetParam().startBank);
}

INSTANTIATE_TEST_SUITE_P(Cartridge, BankedSchemeTest, ::testing::ValuesIn(bankedSchemes),
                         [](const ::testing::TestParamInfo<BankedScheme>& info) {
                           // The returned text becomes part of the test name, which may hold only
                           // letters, digits and underscores, and it must be unique within the
                           // suite.
                           return info.param.code;
                         });

// Reuses the fixture's rig and hot-spot helpers, but the tests defined on BankedSchemeTest are not
// run again for this class. Its parameters must have a nonzero ramSize, or both ports would start
// at the same address.
class CartridgeRamTest : public BankedSchemeTest
{
  protected:
    uInt16 writePort(uInt32 n) const { return static_cast<uInt16>(0x1000 + n); }
    uInt16 readPort(uInt32 n) const { return static_cast<uInt16>(0x1000 + GetParam().ramSize + n); }
    // Because 7 is odd, any 256 consecutive values of n give 256 different bytes, so a byte stored
    // at the wrong place in the largest RAM shows up. For n = 37 the sum 262 wraps to 6.
    static uInt8 pattern(uInt32 n) { return static_cast<uInt8>(n * 7 + 3); }

    void fillRam()
    {
      for(uInt32 n = 0; n < GetParam().ramSize; ++n)
        rig.poke(writePort(n), pattern(n));
    }

    // ASSERT_EQ leaves only this helper at the first mismatch; the calling test is marked as
    // failed but carries on.
    void expectRamHoldsPattern()
    {
      for(uInt32 n = 0; n < GetParam().ramSize; ++n)
        ASSERT_EQ(rig.peek(readPort(n)), pattern(n)) << "byte " << n;
    }
};

TEST_P(CartridgeRamTest, WritePortStoresWhatReadPortShows)
{
  fillRam();
  expectRamHoldsPattern();
}

TEST_P(CartridgeRamTest, ReadingTheWritePortShowsRomAndLeavesRam)
{
  fillRam();
  // A read from the write port has to give the ROM byte underneath, such as 0x23 for FASC in bank
  // 2 at n = 0x13. The pattern check afterwards shows that these reads stored nothing.
  for(uInt32 n = 0; n < GetParam().ramSize; ++n)
    EXPECT_EQ(rig.peek(writePort(n)), bankByte(GetParam().startBank, n)) << "byte " << n;
  expectRamHoldsPattern();
}

TEST_P(CartridgeRamTest, WritingTheReadPortChangesNothing)
{
  fillRam();
  for(uInt32 n = 0; n < GetParam().ramSize; ++n)
    rig.poke(readPort(n), 0x00);
  expectRamHoldsPattern();
}

TEST_P(CartridgeRamTest, RamOutlivesBankSwitchesAndReset)
{
  fillRam();
  for(uInt32 bank = 0; bank < bankCount(); ++bank)
  {
    rig.peek(hotSpot(bank));
    expectRamHoldsPattern();
  }
  rig.system.reset();
  expectRamHoldsPattern();
}

TEST_P(CartridgeRamTest, PowerOnContentsComeFromTheRandomSource)
{
  // With seed 0 the generator gives 374441, 1367647 and 62718.
  Random::setSeed(0);
  // The fixture's own rig was built before the seed was set, so a second one is needed. Each RAM
  // byte is the low byte of one number drawn: 374441 is 0x5B6A9, hence 0xA9.
  Rig seeded(GetParam().code, bankedImage(GetParam().romSize));
  EXPECT_EQ(seeded.peek(readPort(0)), 0xA9);
  EXPECT_EQ(seeded.peek(readPort(1)), 0x5F);
  EXPECT_EQ(seeded.peek(readPort(2)), 0xFE);
}

// These indices depend on the row order of bankedSchemes. A row inserted before F4SC would shift a
// scheme without RAM into this list.
const BankedScheme ramSchemes[] = {bankedSchemes[2], bankedSchemes[3], bankedSchemes[4],
                                   bankedSchemes[5]};

INSTANTIATE_TEST_SUITE_P(Cartridge, CartridgeRamTest, ::testing::ValuesIn(ramSchemes),
                         [](const ::testing::TestParamInfo<BankedScheme>& info) {
                           return info.param.code;
                         });

// How each scheme claims the window: 'R' pages read straight from ROM or
// the RAM read port, 'W' pages written straight into the RAM write port,
// 'D' pages whose every access reaches the scheme. Bank switches re-claim
// the banked pages only, so the shape stays.
struct PageRange
{
    uInt16 start;
    // Exclusive: the next range starts here, and the last one ends at 0x2000. Together the ranges
    // of a map cover the whole window from 0x1000 without gaps.
    uInt16 end;
    char kind;
};

struct PageMap
{
    const char* code;
    uInt32 romSize;
    uInt16 hotSpot;  // one that switches away from the start bank; 0: none
    std::vector<PageRange> ranges;
};

void PrintTo(const PageMap& map, std::ostream* out)
{
  *out << map.code;
}

// clang-format off
const PageMap pageMaps[] = {
  {"2K", 2048, 0, {{0x1000, 0x2000, 'R'}}},
  {"4K", 4096, 0, {{0x1000, 0x2000, 'R'}}},
  {"F8", 8192, 0x1FF8, {{0x1000, 0x1FC0, 'R'}, {0x1FC0, 0x2000, 'D'}}},
  {"F6", 16384, 0x1FF7, {{0x1000, 0x1FC0, 'R'}, {0x1FC0, 0x2000, 'D'}}},
  {"MB", 65536, 0x1FF0, {{0x1000, 0x1FC0, 'R'}, {0x1FC0, 0x2000, 'D'}}},
  {"F4SC", 32768, 0x1FF4,
      {{0x1000, 0x1080, 'W'}, {0x1080, 0x1FC0, 'R'}, {0x1FC0, 0x2000, 'D'}}},
  {"F8SC", 8192, 0x1FF8,
      {{0x1000, 0x1080, 'W'}, {0x1080, 0x1FC0, 'R'}, {0x1FC0, 0x2000, 'D'}}},
  {"F6SC", 16384, 0x1FF9,
      {{0x1000, 0x1080, 'W'}, {0x1080, 0x1FC0, 'R'}, {0x1FC0, 0x2000, 'D'}}},
  {"FASC", 12288, 0x1FF8,
      {{0x1000, 0x1100, 'W'}, {0x1100, 0x1FC0, 'R'}, {0x1FC0, 0x2000, 'D'}}},
};
// clang-format on

class PageMapTest : public ::testing::TestWithParam<PageMap>
{
  protected:
    // Visits one address per 64-byte page, which must match the page shift of 6 used by Rig. A 'D'
    // page must have neither base pointer set, while 'R' and 'W' pages must have exactly one.
    void expectMap(Rig& rig, const char* when)
    {
      for(const PageRange& range : GetParam().ranges)
      {
        for(uInt32 address = range.start; address < range.end; address += 64)
        {
          // The table is indexed by page number, not by address: 0x1FC0 >> 6 is 127, the last of
          // the bus's 128 pages.
          const System::PageAccess& access = rig.system.getPageAccess(address >> 6);
          EXPECT_EQ(access.peekBase != nullptr, range.kind == 'R')
            << when << " " << std::hex << address;
          EXPECT_EQ(access.pokeBase != nullptr, range.kind == 'W')
            << when << " " << std::hex << address;
          EXPECT_EQ(access.device, rig.cartridge) << when << " " << std::hex << address;
        }
      }
    }
};

TEST_P(PageMapTest, ProgramAccessesGoStraightThroughThePageTable)
{
  Rig rig(GetParam().code, bankedImage(GetParam().romSize));
  expectMap(rig, "after install");
  // 2K and 4K have a single view of their ROM and so no hot spot to strobe; for them the map is
  // checked only after install and after reset.
  if(GetParam().hotSpot != 0)
  {
    rig.peek(GetParam().hotSpot);
    expectMap(rig, "after a bank switch");
  }
  rig.system.reset();
  expectMap(rig, "after reset");
}

INSTANTIATE_TEST_SUITE_P(Cartridge, PageMapTest, ::testing::ValuesIn(pageMaps),
                         [](const ::testing::TestParamInfo<PageMap>& info) {
                           return info.param.code;
                         });

TEST(CartridgeMB, StepsThroughSixteenBanksOnTheHotSpot)
{
  Rig rig("MB", bankedImage(65536));
  EXPECT_EQ(rig.shownBank(), 1u);
  for(uInt32 step = 1; step <= 16; ++step)
  {
    // Starting from bank 1, step 1 leads to bank 2, step 15 wraps to bank 0 and step 16 returns to
    // bank 1.
    uInt32 bank = (1 + step) & 15;
    EXPECT_EQ(rig.peek(0x1FF0), bankByte(bank, 0xFF0)) << "step " << step;
    EXPECT_EQ(rig.shownBank(), bank);
  }
  EXPECT_EQ(rig.shownBank(), 1u);
}

TEST(CartridgeMB, WritesAdvanceAndOtherHotSpotPageAddressesDoNot)
{
  Rig rig("MB", bankedImage(65536));
  rig.poke(0xFFF0, 0x00);
  EXPECT_EQ(rig.shownBank(), 2u);
  // Both reads fall in the page that the scheme handles itself, so they must return bank 2's bytes
  // (0x21 each) without advancing the bank.
  EXPECT_EQ(rig.peek(0x1FC1), bankByte(2, 0xFC1));
  EXPECT_EQ(rig.peek(0x1FF1), bankByte(2, 0xFF1));
  rig.poke(0x1FEF, 0x00);
  EXPECT_EQ(rig.shownBank(), 2u);
  rig.system.reset();
  EXPECT_EQ(rig.shownBank(), 1u);
}

TEST(PlainCartridges, ShowTheirRomAtEveryMirrorAndIgnoreWrites)
{
  struct Case
  {
      const char* code;
      uInt32 size;
  };
  const Case cases[] = {{"2K", 2048}, {"4K", 4096}};
  for(const Case& c : cases)
  {
    std::vector<uInt8> image(c.size);
    for(uInt32 i = 0; i < c.size; ++i)
      image[i] = static_cast<uInt8>(i * 13 + (i >> 8));
    Rig rig(c.code, image);
    for(uInt32 n = 0; n < 4096; ++n)
    {
      uInt8 expected = image[n % c.size];
      ASSERT_EQ(rig.peek(static_cast<uInt16>(0x1000 + n)), expected) << c.code << " " << n;
      ASSERT_EQ(rig.peek(static_cast<uInt16>(0xF000 + n)), expected) << c.code << " " << n;
      // The complement differs from the ROM byte in every bit, so a write that got through could
      // not go unnoticed.
      rig.poke(static_cast<uInt16>(0x1000 + n), static_cast<uInt8>(~expected));
      ASSERT_EQ(rig.peek(static_cast<uInt16>(0x1000 + n)), expected) << c.code << " " << n;
    }
  }
}

TEST(CartridgeFactory, BuildsTheSchemeTheTypeNames)
{
  struct Case
  {
      const char* code;
      const char* name;
  };
  const Case cases[] = {
    {"2K", "Cartridge2K"},     {"4K", "Cartridge4K"},     {"F8", "CartridgeF8"},
    {"F6", "CartridgeF6"},     {"F4SC", "CartridgeF4SC"}, {"F8SC", "CartridgeF8SC"},
    {"F6SC", "CartridgeF6SC"}, {"FASC", "CartridgeFASC"}, {"MB", "CartridgeMB"},
    {"3F", "Cartridge3F"},     {"AR", "CartridgeAR"},     {"DPC", "CartridgeDPC"},
    {"E0", "CartridgeE0"},     {"E7", "CartridgeE7"},     {"FE", "CartridgeFE"},
    {"MC", "CartridgeMC"},     {"CV", "CartridgeCV"},
  };
  // One 4 KB image serves every scheme, whatever its usual ROM size, because the result here must
  // depend on the type name alone.
  std::vector<uInt8> image = bankedImage(4096);
  for(const Case& c : cases)
  {
    std::unique_ptr<Cartridge> cartridge(createAs(c.code, image));
    EXPECT_STREQ(cartridge->name(), c.name);
  }
}

TEST(CartridgeFactory, AutoDetectUsesTheImage)
{
  struct Case
  {
      std::vector<uInt8> image;
      const char* name;
  };
  const Case cases[] = {
    {distinct(8192), "CartridgeF8"},
    {{}, "CartridgeAR"},  // an empty image is a multiple of 8448 bytes
  };
  for(const Case& c : cases)
  {
    std::unique_ptr<Cartridge> cartridge(createAs("Auto-detect", c.image));
    EXPECT_STREQ(cartridge->name(), c.name) << c.image.size() << " bytes";
  }
}

TEST(CartridgeFactory, ShortImageReadsAsFollowedByZeros)
{
  std::vector<uInt8> image(1000);
  // Setting bit 0 keeps every image byte nonzero, so the image cannot be confused with the zeros
  // expected after it.
  for(uInt32 i = 0; i < image.size(); ++i)
    image[i] = static_cast<uInt8>(i | 1);
  Rig rig("F8", image);
  // F8 starts in bank 1, so this read also selects bank 0 for the loop below. The loops stop at
  // 0xFC0, short of the hot-spot page, and so cannot switch banks themselves.
  EXPECT_EQ(rig.peek(0x1FF8), 0);  // bank 0, byte 0xFF8
  for(uInt32 n = 0; n < 0xFC0; ++n)
    ASSERT_EQ(rig.peek(static_cast<uInt16>(0x1000 + n)), n < 1000 ? image[n] : 0) << n;
  rig.peek(0x1FF9);
  for(uInt32 n = 0; n < 0xFC0; ++n)
    ASSERT_EQ(rig.peek(static_cast<uInt16>(0x1000 + n)), 0) << n;
}

TEST(CartridgeFactory, TypeNamingNoSchemeIsReportedToTheCaller)
{
  std::vector<uInt8> image = bankedImage(4096);
  // Near misses in case, spacing and length, plus an empty name: the type must match exactly, with
  // no trimming or case folding.
  const char* types[] = {"f8", " F8", "F8 ", "", "Auto", "auto-detect", "4k"};
  for(const char* type : types)
  {
    try
    {
      // Reached only when no exception was thrown. The cartridge is freed, the failure is
      // recorded, and the loop goes on with the next name.
      delete createAs(type, image);
      ADD_FAILURE() << "type \"" << type << "\" built a cartridge";
    }
    catch(const Cartridge::UnknownType& error)
    {
      EXPECT_EQ(error.what(), std::string("ERROR: Cartridge type \"") + type +
                                "\" is unknown; set \"Cartridge.Type\" to a supported scheme");
    }
  }
}

// A scheme of the code, attached to a System of 16 address bits and pages
// of 2^pageShift bytes, stops on the assertion.
struct AttachDeath
{
    const char* code;
    uInt16 pageShift;
    // The condition exactly as the assertion prints it, unescaped; literal() does the escaping.
    // Rewording the condition in a scheme means changing it here too.
    const char* assertion;
};

void expectAttachDies(const AttachDeath& c, const std::vector<uInt8>& image)
{
  // The statement runs in a child process, so the abort does not end the test program. The quoting
  // around the condition is glibc's assert message, and assertions must be compiled in for it to
  // appear.
  EXPECT_DEATH(
    {
      System system(16, c.pageShift);
      system.attach(createAs(c.code, image));
    },
    literal(std::string("Assertion `") + c.assertion + "' failed"))
    << c.code;
}

TEST(CartridgeDeathTest, InstallAssertsPagesFitTheSchemeBoundaries)
{
  // Pages larger than each scheme's finest boundary.
  const AttachDeath cases[] = {
    {"2K", 13, "(0x1000 & mask) == 0"},
    {"4K", 13, "(0x1000 & mask) == 0"},
    {"F8", 13, "(0x1000 & mask) == 0"},
    {"F6", 13, "(0x1000 & mask) == 0"},
    {"MB", 13, "(0x1000 & mask) == 0"},
    {"F4SC", 8, "((0x1080 & mask) == 0) && ((0x1100 & mask) == 0)"},
    {"F8SC", 8, "((0x1080 & mask) == 0) && ((0x1100 & mask) == 0)"},
    {"F6SC", 8, "((0x1080 & mask) == 0) && ((0x1100 & mask) == 0)"},
    {"FASC", 9, "((0x1100 & mask) == 0) && ((0x1200 & mask) == 0)"},
  };
  std::vector<uInt8> image = bankedImage(65536);
  for(const AttachDeath& c : cases)
    expectAttachDies(c, image);
}

// Pages these schemes' own checks let through, but that their claims
// cannot serve.
TEST(CartridgeDeathTest, ClaimsCoverWholePagesOfArraysAtLeastAPageLong)
{
  // Here the page mask is one less than the page size. With 128-byte pages 0x0040 & 0x7F is 0x40,
  // and with 2 KB pages 0x1400 & 0x7FF is 0x400; neither is zero, so the claim is refused.
  const AttachDeath cases[] = {
    // A 4 KB page over the 2 KB image would read 2 KB past its end.
    {"2K", 12, "!hasArray || offsetMask + 1u >= pageSize"},
    // The bank-switch port, 0x0000-0x003F, is half a 128-byte page.
    {"3F", 7, "((start | end) & mySystem->pageMask()) == 0"},
    // The RAM's write port starts at 0x1400, within a 2 KB page.
    {"CV", 11, "((start | end) & mySystem->pageMask()) == 0"},
  };
  std::vector<uInt8> image = bankedImage(4096);
  for(const AttachDeath& c : cases)
    expectAttachDies(c, image);
}

TEST(CartridgeInstall, AcceptsPagesUpToTheSchemeBoundaries)
{
  struct Case
  {
      const char* code;
      uInt16 pageShift;
      uInt32 startBank;
  };
  // Each shift is the largest that still fits, one below the value that fails in the death test
  // above. For F8SC 0x1080 & 0x7F is 0, while a shift of 8 would leave 0x80.
  const Case cases[] = {{"F8", 12, 1}, {"F8SC", 7, 1}, {"FASC", 8, 2}};
  std::vector<uInt8> image = bankedImage(65536);
  for(const Case& c : cases)
  {
    System system(16, c.pageShift);
    system.attach(createAs(c.code, image));
    EXPECT_EQ(system.peek(0x1234) >> 4, c.startBank) << c.code;
  }
}

// Detection: the image is built as the rule under test needs it.
struct Detection
{
    // Used as the test name as well as in failure output, so it must be unique and free of spaces
    // and punctuation other than underscores.
    const char* what;
    std::vector<uInt8> image;
    const char* expected;
};

void PrintTo(const Detection& detection, std::ostream* out)
{
  *out << detection.what;
}

// size bytes whose first block bytes repeat once right after.
std::vector<uInt8> repeating(uInt32 size, uInt32 block)
{
  std::vector<uInt8> image = distinct(size);
  // The second bound stops the copy at the end when size is less than twice block. Source and
  // target never overlap, and bytes after the second block stay distinct, so only the first two
  // blocks match.
  for(uInt32 i = 0; i < block && block + i < size; ++i)
    image[block + i] = image[i];
  return image;
}

// The image comes in by value, so the caller's copy is untouched. It must hold at least 256 bytes,
// since the loop writes that many unconditionally.
std::vector<uInt8> withUniformFirstPage(std::vector<uInt8> image)
{
  for(uInt32 i = 0; i < 256; ++i)
    image[i] = 0xFF;
  return image;
}

class DetectionTest : public ::testing::TestWithParam<Detection>
{
};

// The order of the rules matters where several could fit: 16384 bytes give F8 when the 8 KB halves
// are equal, F6SC when the first page is uniform and F6 otherwise, and 12288 bytes give 2K rather
// than FASC when the first two 2 KB blocks match.
TEST_P(DetectionTest, GivesTheSchemeOfTheFirstRuleThatApplies)
{
  const std::vector<uInt8>& image = GetParam().image;
  EXPECT_EQ(Cartridge::detectType(image.data(), static_cast<uInt32>(image.size())),
            GetParam().expected);
}

// clang-format off
const Detection detections[] = {
  {"empty", {}, "AR"},
  {"8448", distinct(8448), "AR"},
  {"16896", distinct(16896), "AR"},
  {"2048", distinct(2048), "2K"},
  {"4096_equal_halves", repeating(4096, 2048), "2K"},
  {"4096", distinct(4096), "4K"},
  {"4098_odd", distinct(4098), "F6"},
  {"8192_equal_4K_halves", repeating(8192, 4096), "4K"},
  {"8192", distinct(8192), "F8"},
  {"12288_first_2K_blocks_equal", repeating(12288, 2048), "2K"},
  {"12288", distinct(12288), "FASC"},
  {"16384_equal_8K_halves", repeating(16384, 8192), "F8"},
  {"16384", distinct(16384), "F6"},
  {"16384_uniform_first_page", withUniformFirstPage(distinct(16384)), "F6SC"},
  {"10240", distinct(10240), "F6"},
  {"10240_uniform_first_page", withUniformFirstPage(distinct(10240)), "F6SC"},
  {"32768", distinct(32768), "F4SC"},
  {"65536", distinct(65536), "MB"},
  {"131072", distinct(131072), "MC"},
  {"524288", distinct(524288), "F6"},
  // Past the end the image reads as zeros: 1000 zero bytes equal the
  // zeros that follow them, a nonzero start does not.
  {"1000_zeros", std::vector<uInt8>(1000, 0), "2K"},
  {"1000", distinct(1000), "F6"},
  {"3000_zeros_then_1", [] { std::vector<uInt8> v(3000, 0); v[2999] = 1; return v; }(), "F6SC"},
  {"one_byte_0xFF", std::vector<uInt8>(1, 0xFF), "F6"},
  {"200_bytes_0xFF", std::vector<uInt8>(200, 0xFF), "F6"},
  {"256_bytes_0xFF", std::vector<uInt8>(256, 0xFF), "F6SC"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cartridge, DetectionTest, ::testing::ValuesIn(detections),
                         [](const ::testing::TestParamInfo<Detection>& info) {
                           return info.param.what;
                         });

}  // namespace
