// The bus-accurate engine's own behaviour: the distinct-access count as
// devices see it, the jam opcode's single access, the interrupt entry
// beside the engine's bus path, and requests made by a device during an
// instruction. The machine is the console's shape, 8 KB in 64-byte pages,
// all served by one device that mirrors its memory like the real bus.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Device.hxx"
#include "M6502High.hxx"
#include "System.hxx"

namespace {

const uInt16 irqTrigger = 0x0280;
const uInt16 nmiTrigger = 0x0281;
const uInt16 stopTrigger = 0x0282;

struct Seen
{
    char kind;
    uInt16 address;
    uInt32 cycle;
    uInt32 distinct;
};

bool operator==(const Seen& a, const Seen& b)
{
  return a.kind == b.kind && a.address == b.address && a.cycle == b.cycle &&
         a.distinct == b.distinct;
}

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
  return out << s.kind << " " << std::hex << s.address << std::dec << " @" << s.cycle << " #"
             << s.distinct;
}

// 8 KB mirrored over the 16-bit space. Writes to the trigger addresses
// also request an IRQ, an NMI or a stop from the processor.
class MirrorDevice : public Device
{
  public:
    explicit MirrorDevice(M6502High& cpu)
      : myCpu(cpu)
    {
      std::memset(myMemory, 0, sizeof(myMemory));
    }

    virtual const char* name() const { return "Mirror"; }
    virtual void reset() {}

    virtual void install(System& system)
    {
      mySystem = &system;
      System::PageAccess access = {nullptr, nullptr, this};
      for(uInt16 page = 0; page < system.numberOfPages(); ++page)
        system.setPageAccess(page, access);
    }

    virtual uInt8 peek(uInt16 address)
    {
      record('R', address);
      return myMemory[address & 0x1FFF];
    }

    virtual void poke(uInt16 address, uInt8 value)
    {
      record('W', address);
      myMemory[address & 0x1FFF] = value;
      if(address == irqTrigger)
        myCpu.irq();
      else if(address == nmiTrigger)
        myCpu.nmi();
      else if(address == stopTrigger)
        myCpu.stop();
    }

    void load(uInt16 address, const std::vector<uInt8>& bytes)
    {
      for(uInt8 byte : bytes)
        myMemory[address++ & 0x1FFF] = byte;
    }

    uInt8 myMemory[0x2000];
    std::vector<Seen> mySeen;

  private:
    void record(char kind, uInt16 address)
    {
      mySeen.push_back({kind, address, mySystem->cycleCount(), myCpu.distinctAccessCount()});
    }

    M6502High& myCpu;
};

// A console-shaped machine whose reset vector points at origin.
class Machine
{
  public:
    Machine(uInt16 origin, const std::vector<uInt8>& code)
      : mySystem(13, 6),
        myCpu(new M6502High(1)),
        myDevice(new MirrorDevice(*myCpu))
    {
      mySystem.attach(myCpu);
      mySystem.attach(myDevice);
      myDevice->load(0xFFFC, {static_cast<uInt8>(origin), static_cast<uInt8>(origin >> 8)});
      myDevice->load(origin, code);
      mySystem.reset();
      myDevice->mySeen.clear();
    }

    System mySystem;
    M6502High* myCpu;
    MirrorDevice* myDevice;
};

struct CountCase
{
    const char* name;
    uInt16 origin;
    std::vector<uInt8> code;
    uInt32 instructions;
    uInt32 cycles;
    uInt32 distinct;
};

// Test names instead of the bytes of the case.
void PrintTo(const CountCase& c, std::ostream* out)
{
  *out << c.name;
}

const CountCase countCases[] = {
  // R 1000, R 1001 (dummy), R 1001 (fetch again, not counted), R 1002.
  {"RepeatedAddressIsNotCounted", 0x1000, {0xEA, 0xA9, 0x00}, 2, 4, 3},
  // R 0000 matches the address a new engine starts from; then R 0001.
  {"FirstAccessToZeroIsNotCounted", 0x0000, {0xEA}, 1, 2, 1},
  // LDA 0x1000 at 0x2FFD reads 0x1000, then fetches the NOP there through
  // its mirror 0x3000: R 2FFD, R 2FFE, R 2FFF, R 1000, R 3000, R 3001.
  {"MirrorAddressesAreDistinct", 0x2FFD, {0xAD, 0x00, 0x10, 0xEA}, 2, 6, 6},
  // LDX #5; STA 0x12F0,X: the dummy read and the write are both at 0x12F5.
  {"IndexedStoreInThePageCountsOnce", 0x1000, {0xA2, 0x05, 0x9D, 0xF0, 0x12}, 2, 7, 6},
  // ASL 0x34: R 1000, R 1001, R 0034, W 0034 (old), W 0034 (new).
  {"ModifyWritesAddNothing", 0x1000, {0x06, 0x34}, 1, 5, 3},
  // BNE +0 (Z is clear after reset) reads the next opcode as its dummy;
  // the fetch of that NOP repeats the address: R 1000, R 1001, R 1002,
  // R 1002, R 1003.
  {"BranchDummyReadThenFetchOfTheSameByte", 0x1000, {0xD0, 0x00, 0xEA}, 2, 5, 4},
};

class DistinctCountTest : public testing::TestWithParam<CountCase>
{
};

TEST_P(DistinctCountTest, CountsAccessesToANewAddress)
{
  const CountCase& c = GetParam();
  Machine machine(c.origin, c.code);
  EXPECT_TRUE(machine.myCpu->execute(c.instructions));
  EXPECT_EQ(machine.mySystem.cycleCount(), c.cycles);
  EXPECT_EQ(machine.myCpu->distinctAccessCount(), c.distinct);
}

INSTANTIATE_TEST_SUITE_P(Programs, DistinctCountTest, testing::ValuesIn(countCases),
                         [](const testing::TestParamInfo<CountCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(M6502HighTest, DeviceSeesCountsThatIncludeItsAccess)
{
  Machine machine(0x1000, {0xEE, 0x34, 0x12});
  machine.myCpu->execute(1);
  std::vector<Seen> expected = {
    {'R', 0x1000, 1, 1}, {'R', 0x1001, 2, 2}, {'R', 0x1002, 3, 3},
    {'R', 0x1234, 4, 4}, {'W', 0x1234, 5, 4}, {'W', 0x1234, 6, 4},
  };
  EXPECT_EQ(machine.myDevice->mySeen, expected);
}

TEST(M6502HighTest, CountSurvivesReset)
{
  Machine machine(0x1000, {0xEA});
  machine.myCpu->execute(1);
  machine.mySystem.reset();
  EXPECT_EQ(machine.myCpu->distinctAccessCount(), 2u);
  // The fetch at 0x1000 follows R 1001, so it counts.
  machine.myCpu->execute(1);
  EXPECT_EQ(machine.myCpu->distinctAccessCount(), 4u);
}

TEST(M6502HighTest, JamCostsItsFetchAndStopsSilently)
{
  Machine machine(0x1000, {0x02, 0xEA});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(machine.myCpu->execute(25000));
  EXPECT_FALSE(machine.myCpu->execute(25000));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(machine.myCpu->hasFatalError());
  EXPECT_EQ(machine.mySystem.cycleCount(), 1u);
  std::vector<Seen> expected = {{'R', 0x1000, 1, 1}};
  EXPECT_EQ(machine.myDevice->mySeen, expected);
}

TEST(M6502HighTest, ZeroInstructionsMakeNoAccess)
{
  Machine machine(0x1000, {0xEA});
  EXPECT_TRUE(machine.myCpu->execute(0));
  EXPECT_TRUE(machine.myDevice->mySeen.empty());
}

TEST(M6502HighTest, StopFromADeviceEndsExecuteAfterThatInstruction)
{
  // STA 0x0282; NOP
  Machine machine(0x1000, {0x8D, 0x82, 0x02, 0xEA});
  EXPECT_TRUE(machine.myCpu->execute(25000));
  EXPECT_EQ(machine.mySystem.cycleCount(), 4u);
}

struct InterruptCase
{
    const char* name;
    std::vector<uInt8> code;  // at 0x1000
    uInt32 instructions;
    uInt32 cycles;
    uInt32 distinct;
    uInt8 stackHigh, stackLow, stackStatus;  // at 0x01FF, 0x01FE, 0x01FD
};

// Test names instead of the bytes of the case.
void PrintTo(const InterruptCase& c, std::ostream* out)
{
  *out << c.name;
}

// The vector points at the trigger address, which then holds the NOP that
// STA wrote there (A = 0xEA). After the entry the
// fetch repeats the last engine access, so it does not count: the entry's
// own accesses go to the System directly.
// clang-format off
const InterruptCase interruptCases[] = {
  // LDA #0xEA; STA 0x0280; NOP at 0x0280. Pushes 0x1005 and P = 0xA0
  // (N set by the load, bit 5 set, bit 4 clear).
  { "IrqWithInterruptsEnabled", { 0xA9, 0xEA, 0x8D, 0x80, 0x02 }, 3, 15, 7, 0x10, 0x05, 0xA0 },
  // LDA #0xEA; STA 0x0281; NOP at 0x0281.
  { "Nmi", { 0xA9, 0xEA, 0x8D, 0x81, 0x02 }, 3, 15, 7, 0x10, 0x05, 0xA0 },
  // SEI; LDA #0xEA; STA 0x0280; NOP at 0x1006: the request is dropped.
  { "IrqWithInterruptsDisabled", { 0x78, 0xA9, 0xEA, 0x8D, 0x80, 0x02, 0xEA }, 4, 10, 9,
    0x00, 0x00, 0x00 },
};
// clang-format on

class InterruptTest : public testing::TestWithParam<InterruptCase>
{
};

TEST_P(InterruptTest, EntryChargesSevenCyclesBesideTheEngineBus)
{
  const InterruptCase& c = GetParam();
  Machine machine(0x1000, c.code);
  machine.myDevice->load(0xFFFA, {0x81, 0x02});
  machine.myDevice->load(0xFFFE, {0x80, 0x02});
  EXPECT_TRUE(machine.myCpu->execute(c.instructions));
  EXPECT_EQ(machine.mySystem.cycleCount(), c.cycles);
  EXPECT_EQ(machine.myCpu->distinctAccessCount(), c.distinct);
  EXPECT_EQ(machine.myDevice->myMemory[0x01FF], c.stackHigh);
  EXPECT_EQ(machine.myDevice->myMemory[0x01FE], c.stackLow);
  EXPECT_EQ(machine.myDevice->myMemory[0x01FD], c.stackStatus);
}

INSTANTIATE_TEST_SUITE_P(Requests, InterruptTest, testing::ValuesIn(interruptCases),
                         [](const testing::TestParamInfo<InterruptCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
