// The System bus: address-space shape, page table, device calls with the
// full address, the NullDevice's messages, attach order (install, reset,
// rebase, deletion), the cycle count and the last bus value.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "M6502Low.hxx"
#include "System.hxx"

namespace {

// Logs what the System asks of it into a shared list, so the order of calls
// across several devices can be checked. Reads answer the address's low
// byte.
class ProbeDevice : public Device
{
  public:
    // With the default of 0 pages the device claims no page and only logs its calls. The log is
    // held by reference and written to by the destructor, so it must outlive the System that
    // deletes the device.
    ProbeDevice(const std::string& label, std::vector<std::string>& log, uInt16 firstPage = 0,
                uInt16 pages = 0)
      : myLabel(label),
        myLog(log),
        myFirstPage(firstPage),
        myPages(pages),
        myBusValueSeen(0),
        myCyclesAtRebase(0)
    {
    }

    ~ProbeDevice() override { myLog.push_back("delete " + myLabel); }

    const char* name() const override { return "Probe"; }
    void reset() override { myLog.push_back("reset " + myLabel); }

    void rebaseCycles() override
    {
      // Keeps the count as it stood during the call, which is what lets a test see whether it had
      // already been cleared.
      myCyclesAtRebase = mySystem->cycleCount();
      myLog.push_back("rebase " + myLabel);
    }

    // Stores the System that peek and rebaseCycles read from, so both need the device to be
    // attached first. Claiming pages 2 and 3, for example, takes firstPage 2 and pages 2.
    void install(System& system) override
    {
      mySystem = &system;
      myLog.push_back("install " + myLabel);
      for(uInt16 page = myFirstPage; page < myFirstPage + myPages; ++page)
      {
        // Null read and write bases leave both kinds of access to the device, so each one is
        // recorded.
        System::PageAccess access = {nullptr, nullptr, this};
        system.setPageAccess(page, access);
      }
    }

    uInt8 peek(uInt16 address) override
    {
      // Taken before the answer is returned, so this is still the value of the access before this
      // one.
      myBusValueSeen = mySystem->lastBusValue();
      addresses.push_back(address);
      return static_cast<uInt8>(address);
    }

    // Shares one list with peek, so the order of mixed reads and writes is kept; the value written
    // is dropped.
    void poke(uInt16 address, uInt8) override { addresses.push_back(address); }

    std::vector<uInt16> addresses;
    uInt8 busValueSeen() const { return myBusValueSeen; }
    uInt32 cyclesAtRebase() const { return myCyclesAtRebase; }

  private:
    std::string myLabel;
    std::vector<std::string>& myLog;
    uInt16 myFirstPage;
    uInt16 myPages;
    uInt8 myBusValueSeen;
    uInt32 myCyclesAtRebase;
};

// Puts the processor's reset and deletion into the same log as the devices, so their relative
// order can be checked.
class LoggingCpu : public M6502Low
{
  public:
    explicit LoggingCpu(std::vector<std::string>& log)
      : M6502Low(1),
        myLog(log)
    {
    }
    ~LoggingCpu() override { myLog.push_back("delete cpu"); }
    void reset() override
    {
      myLog.push_back("reset cpu");
      // The base reset must still run, because it makes the reads of the reset vector that one of
      // the tests looks for.
      M6502Low::reset();
    }

  private:
    std::vector<std::string>& myLog;
};

TEST(System, ConsoleShapeHas128PagesOf64Bytes)
{
  // 13 address bits with 6 of them inside a page leave 7 for the page number: 2^7 = 128 pages,
  // each 2^6 = 64 bytes, with the mask 0x3F.
  System system(13, 6);
  EXPECT_EQ(system.numberOfPages(), 128);
  EXPECT_EQ(system.pageShift(), 6);
  EXPECT_EQ(system.pageMask(), 0x3F);
  EXPECT_EQ(system.cycleCount(), 0u);
  EXPECT_EQ(system.lastBusValue(), 0);
  EXPECT_EQ(system.cpu(), nullptr);
  EXPECT_STREQ(system.defaultDevice().name(), "NULL");
  // The first and the last entry are checked, so pages that no device has claimed already have a
  // device to serve them.
  EXPECT_EQ(system.getPageAccess(0).device, &system.defaultDevice());
  EXPECT_EQ(system.getPageAccess(127).device, &system.defaultDevice());
}

TEST(System, AcceptedShapes)
{
  struct
  {
      // The page count is 2^(n-m) and the mask 2^m - 1. For {8, 4} that is 16 pages and 0x000F;
      // {16, 1} gives 32768, the largest count the accepted shapes allow.
      uInt16 n, m, pages, mask;
  } shapes[] = {{16, 16, 1, 0xFFFF}, {1, 1, 1, 0x0001}, {16, 1, 32768, 0x0001}, {8, 4, 16, 0x000F}};
  for(const auto& s : shapes)
  {
    System system(s.n, s.m);
    EXPECT_EQ(system.numberOfPages(), s.pages) << s.n << "/" << s.m;
    EXPECT_EQ(system.pageMask(), s.mask) << s.n << "/" << s.m;
  }
}

TEST(SystemDeathTest, RejectedShapesStopWithTheShapeAssertion)
{
  struct
  {
      // One case for each limit: n above 16, m below 1 and m above n, then an n far above 16.
      uInt16 n, m;
  } shapes[] = {{17, 6}, {8, 0}, {8, 9}, {40, 6}};
  // Each shape is built in a child process, so the abort does not end the test run. The
  // parentheses are escaped because the message is matched as a regular expression, and assertions
  // must be compiled in for it to appear.
  for(const auto& s : shapes)
    EXPECT_DEATH(System(s.n, s.m),
                 "Assertion `\\(1 <= m\\) && \\(m <= n\\) && \\(n <= 16\\)' failed")
      << s.n << "/" << s.m;
}

TEST(System, DeviceReceivesTheFullAddress)
{
  std::vector<std::string> log;
  System system(13, 6);
  // The System deletes what is attached to it, so the test keeps a plain pointer and must not
  // delete the device itself.
  ProbeDevice* rom = new ProbeDevice("rom", log, 127, 1);
  system.attach(rom);

  // The page comes from the low 13 bits: 0xFFFC becomes 0x1FFC, and shifted right by 6 that is
  // page 127. The device still gets 0xFFFC unchanged.
  EXPECT_EQ(system.peek(0xFFFC), 0xFC);
  system.poke(0x1FC0, 1);
  EXPECT_EQ(rom->addresses, (std::vector<uInt16>{0xFFFC, 0x1FC0}));
}

TEST(System, UnclaimedPagesReachTheNullDevice)
{
  System system(13, 6);
  testing::internal::CaptureStderr();
  system.poke(0x1000, 0x99);
  EXPECT_EQ(system.peek(0x1ABC), 0);
  // The read's answer of 0 has replaced the 0x99 that the write before it left on the bus.
  EXPECT_EQ(system.lastBusValue(), 0);
  system.poke(0x0080, 0x41);
  EXPECT_EQ(system.lastBusValue(), 0x41);
  system.poke(0xF00D, 0x0A);
  // Addresses and values appear in lower-case hexadecimal without leading zeros, so 0x0080 prints
  // as 80 and 0x0A as a.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "NullDevice: poke(1000,99)\nNullDevice: peek(1abc)\n"
            "NullDevice: poke(80,41)\nNullDevice: poke(f00d,a)\n");
}

TEST(SystemDeathTest, AttachStopsAtTheHundredAndFirstDevice)
{
  // The first 100 calls pass, and the last one finds the count at 100 and stops.
  EXPECT_DEATH(
    {
      std::vector<std::string> log;
      System system(13, 6);
      for(int i = 0; i < 101; ++i)
        system.attach(new ProbeDevice("d", log));
    },
    "Assertion `myNumberOfDevices < 100' failed");
}

TEST(System, HundredDevicesCanBeAttached)
{
  // Declared outside the block, because the deletions are logged when the System is destroyed at
  // the end of it.
  std::vector<std::string> log;
  {
    System system(13, 6);
    for(int i = 0; i < 100; ++i)
      system.attach(new ProbeDevice("d", log));
  }
  EXPECT_EQ(std::count(log.begin(), log.end(), "delete d"), 100);
}

TEST(SystemDeathTest, PageAccessChecksPageDeviceAndOrigin)
{
  System system(13, 6);
  System::PageAccess access = {nullptr, nullptr, &system.defaultDevice()};
  // Page 127 is the last valid one and must be accepted, which makes 128 the first to be refused.
  system.setPageAccess(127, access);
  EXPECT_DEATH(system.setPageAccess(128, access), "Assertion `page < myNumberOfPages' failed");
  EXPECT_DEATH(system.getPageAccess(128), "Assertion `page < myNumberOfPages' failed");
  System::PageAccess deviceless = {nullptr, nullptr, nullptr};
  EXPECT_DEATH(system.setPageAccess(5, deviceless), "Assertion `access.device != 0' failed");
  // An array whose byte of page 1 lay at address 0x40 would give that page
  // the origin 0, the mark of a page served by its device.
  uInt8* atPageOne = reinterpret_cast<uInt8*>(0x40);
  System::PageAccess readsAtZero = {atPageOne, nullptr, &system.defaultDevice()};
  System::PageAccess writesAtZero = {nullptr, atPageOne, &system.defaultDevice()};
  EXPECT_DEATH(system.setPageAccess(1, readsAtZero), "Assertion `origin != 0' failed");
  EXPECT_DEATH(system.setPageAccess(1, writesAtZero), "Assertion `origin != 0' failed");
}

TEST(SystemDeathTest, CopyingStops)
{
  System system(13, 6);
  // Copy construction and assignment both compile but stop when run, so each needs a death test of
  // its own.
  EXPECT_DEATH({ System copy(system); }, "Assertion `false' failed");
  EXPECT_DEATH(
    {
      System other(13, 6);
      other = system;
    },
    "Assertion `false' failed");
}

TEST(System, DeviceAttachedLaterServesTheSharedPage)
{
  std::vector<std::string> log;
  System system(13, 6);
  // Claims pages 2 and 3. The second device then overwrites the entry for page 3 when it is
  // installed, while page 2 keeps the first.
  ProbeDevice* first = new ProbeDevice("first", log, 2, 2);
  ProbeDevice* second = new ProbeDevice("second", log, 3, 1);
  system.attach(first);
  system.attach(second);

  system.peek(0x0080);
  system.peek(0x00C0);
  EXPECT_EQ(first->addresses, (std::vector<uInt16>{0x0080}));
  EXPECT_EQ(second->addresses, (std::vector<uInt16>{0x00C0}));
}

TEST(System, DirectBasesBypassTheDevice)
{
  std::vector<std::string> log;
  System system(13, 6);
  ProbeDevice* device = new ProbeDevice("d", log);
  system.attach(device);
  uInt8 ram[64] = {};
  uInt8 rom[64] = {};
  rom[0x3F] = 0x5A;
  // A null base sends that kind of access to the device, so each page here is direct one way and
  // served by the device the other way.
  System::PageAccess writeOnly = {nullptr, ram, device};
  System::PageAccess readOnly = {rom, nullptr, device};
  system.setPageAccess(2, writeOnly);
  system.setPageAccess(3, readOnly);

  system.poke(0x0085, 0x77);
  EXPECT_EQ(ram[5], 0x77);
  EXPECT_EQ(system.peek(0x0085), 0x85);
  // 0x20FF loses its bits above the 13th and becomes 0x00FF, which is page 3 at offset 0x3F.
  EXPECT_EQ(system.peek(0x20FF), 0x5A);
  EXPECT_EQ(system.lastBusValue(), 0x5A);
  system.poke(0x00C1, 0x01);
  // Only the read of page 2 and the write to page 3 reached the device; the two direct accesses
  // left no trace there.
  EXPECT_EQ(device->addresses, (std::vector<uInt16>{0x0085, 0x00C1}));
}

// The bus has 16 address lines: an engine's wider value reaches the page
// of its low 16 bits, not a byte past the System's tables.
TEST(System, BusViewTakesTheLowSixteenBitsOfAnAddress)
{
  std::vector<std::string> log;
  System system(13, 6);
  ProbeDevice* device = new ProbeDevice("d", log);
  system.attach(device);
  uInt8 rom[64] = {};
  uInt8 ram[64] = {};
  rom[0x3F] = 0x5A;
  System::PageAccess memory = {rom, ram, device};
  system.setPageAccess(3, memory);

  System::Bus bus(system);
  uInt32 beyondTheBus = 0x10000;
  // 0x100FF is cut to 0x00FF, so this reads page 3 at offset 0x3F. The write below lands at offset
  // 1 of the same page.
  EXPECT_EQ(bus.peek(beyondTheBus + 0x00FF), 0x5A);
  bus.poke(beyondTheBus + 0x00C1, 0x77);
  EXPECT_EQ(ram[1], 0x77);
  EXPECT_TRUE(device->addresses.empty());
}

TEST(System, DeviceSeesTheBusValueOfTheAccessBefore)
{
  std::vector<std::string> log;
  System system(13, 6);
  ProbeDevice* device = new ProbeDevice("d", log, 1, 1);
  system.attach(device);
  uInt8 ram[64] = {};
  System::PageAccess memory = {ram, ram, device};
  system.setPageAccess(0, memory);

  // Address 0x0010 lies in page 0, so the value goes straight to the array. Direct accesses must
  // update the bus value too, or the device serving 0x0047 in page 1 would not see 0xAB.
  system.poke(0x0010, 0xAB);
  EXPECT_EQ(system.peek(0x0047), 0x47);
  EXPECT_EQ(device->busValueSeen(), 0xAB);
  EXPECT_EQ(system.lastBusValue(), 0x47);
}

TEST(System, AttachOrderIsInstallResetRebaseAndDeletionOrder)
{
  std::vector<std::string> log;
  {
    System system(13, 6);
    system.attach(new LoggingCpu(log));
    system.attach(new ProbeDevice("a", log, 127, 1));
    system.attach(new ProbeDevice("b", log));
    system.reset();
  }
  // The processor is attached first yet reset and deleted last. All devices rebase before the
  // first of them is reset.
  EXPECT_EQ(
    log, (std::vector<std::string>{"install a", "install b", "rebase a", "rebase b", "reset a",
                                   "reset b", "reset cpu", "delete a", "delete b", "delete cpu"}));
}

TEST(System, ResetClearsTheCountAndReadsTheResetVector)
{
  std::vector<std::string> log;
  System system(13, 6);
  system.attach(new LoggingCpu(log));
  ProbeDevice* rom = new ProbeDevice("rom", log, 127, 1);
  system.attach(rom);
  system.addCycles(1234);

  system.reset();

  EXPECT_EQ(system.cycleCount(), 0u);
  // The processor fetches the low byte and then the high byte of its start address. The device
  // answers 0xFC and 0xFD, and the second stays on the bus.
  EXPECT_EQ(rom->addresses, (std::vector<uInt16>{0xFFFC, 0xFFFD}));
  EXPECT_EQ(system.lastBusValue(), 0xFD);
}

TEST(System, DevicesRebaseBeforeTheCountBecomesZero)
{
  std::vector<std::string> log;
  System system(13, 6);
  ProbeDevice* a = new ProbeDevice("a", log);
  ProbeDevice* b = new ProbeDevice("b", log);
  system.attach(a);
  system.attach(b);
  system.addCycles(5000);

  system.resetCycleCount();

  // Had the count been cleared first, a device would have recorded 0 and could not shift the times
  // it stores by the 5000 cycles that passed.
  EXPECT_EQ(a->cyclesAtRebase(), 5000u);
  EXPECT_EQ(b->cyclesAtRebase(), 5000u);
  EXPECT_EQ(system.cycleCount(), 0u);
}

}
