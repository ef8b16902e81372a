// The processor core and the instruction set, run on every execution
// engine: reset, status register, the execute contract, interrupt entry,
// what instructions compute, and the 6502 functional test program.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "D6502.hxx"
#include "FlatRam.hxx"
#include "M6502.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "System.hxx"

namespace {

// A plain function pointer keeps Engine a small copyable value that can be handed to
// ::testing::Values. Calling it yields a newly allocated processor, so no two Machines share one.
typedef M6502* (*EngineFactory)();

struct Engine
{
    const char* name;
    EngineFactory create;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Engine.
// Without it a failing parameterised test would show the raw bytes of the struct instead of the
// engine's name.
void PrintTo(const Engine& engine, std::ostream* out)
{
  *out << engine.name;
}

// Both factories pass 1, and the cycle counts expected in the tests hold for that argument: a NOP
// adds 2 to the System's count, STA absolute adds 4.
M6502* makeLow()
{
  return new M6502Low(1);
}
M6502* makeHigh()
{
  return new M6502High(1);
}

// A 16-bit System filled with RAM, the engine attached first, reset with
// the reset vector pointing at 0x1000.
struct Machine
{
    // The RAM can be supplied by the caller so that a test can put in a subclass such as
    // StampingRam. The page shift of 6 gives pages of 64 bytes, the amount of address space a
    // device claims at a time.
    explicit Machine(EngineFactory create, FlatRam* memory = new FlatRam)
      : system(16, 6),
        ram(memory),
        debugger(system)
    {
      system.attach(create());
      system.attach(ram);
      (*ram)[0xFFFC] = 0x00;
      (*ram)[0xFFFD] = 0x10;
      // Reset comes last because it loads PC from 0xFFFC and 0xFFFD: the bytes 0x00 and 0x10, low
      // byte first, give 0x1000. The RAM has to keep its contents through it.
      system.reset();
    }

    // Valid only once the constructor has attached the engine, since the pointer is dereferenced
    // without a check.
    M6502& cpu() { return *system.cpu(); }

    System system;
    // The same object that was given to system.attach. Machine has no destructor of its own and
    // does not delete it; the pointer is kept so that tests can load and inspect memory without
    // running instructions.
    FlatRam* ram;
    D6502 debugger;
};

// Claims the page at 0x4000. A write there asks the processor, from inside
// the instruction, to stop (bit 0), take an IRQ (bit 1) or an NMI (bit 2).
class SignalDevice : public Device
{
  public:
    const char* name() const override { return "Signal"; }
    void reset() override {}
    void install(System& system) override
    {
      // Kept so that poke can reach the processor that is executing the write.
      mySystem = &system;
      // The two null pointers offer no memory for direct access, so reads and writes in this page
      // arrive at peek and poke. The device has to be attached after the RAM, because the later
      // claim on the page replaces the earlier one.
      System::PageAccess access = {nullptr, nullptr, this};
      system.setPageAccess(0x4000 >> system.pageShift(), access);
    }
    uInt8 peek(uInt16) override { return 0; }
    void poke(uInt16, uInt8 value) override
    {
      // The bits are tested independently, so one write can raise several requests: 0x06 asks for
      // an IRQ and an NMI during the same instruction. Raising them from here matters, since
      // requests made before execute are dropped.
      if(value & 0x01)
        mySystem->cpu()->stop();
      if(value & 0x02)
        mySystem->cpu()->irq();
      if(value & 0x04)
        mySystem->cpu()->nmi();
    }
};

// GoogleTest builds a new fixture for each test and each engine, so every test starts from a
// freshly reset Machine and nothing leaks from one to the next.
class CpuTest : public ::testing::TestWithParam<Engine>
{
  protected:
    CpuTest()
      : machine(GetParam().create)
    {
    }

    // STA $4000 at 0x1000, then NOPs; handlers at 0x3000 (IRQ) and 0x3800
    // (NMI) hold RTI.
    void loadSignalProgram(uInt8 signal, uInt8 status)
    {
      // Attached after the RAM that Machine installed, so that the page at 0x4000 reaches this
      // device and not the memory.
      machine.system.attach(new SignalDevice);
      machine.ram->load(0x1000, {0x8D, 0x00, 0x40, 0xEA, 0xEA});
      // Three vectors, each low byte first: NMI to 0x3800, reset to 0x1000 and IRQ to 0x3000. The
      // reset vector is rewritten with its old value only because it lies between the other two.
      machine.ram->load(0xFFFA, {0x00, 0x38, 0x00, 0x10, 0x00, 0x30});
      (*machine.ram)[0x3000] = 0x40;
      (*machine.ram)[0x3800] = 0x40;
      // STA writes A to the device, so A selects the request. The status decides whether an IRQ is
      // masked (bit 2) and what the entry pushes.
      machine.debugger.setA(signal);
      machine.debugger.setStatus(status);
    }

    Machine machine;
};

// Becomes the suffix of each test's name, so the names must be unique and hold only letters,
// digits or underscores; GoogleTest rejects others.
std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
  return info.param.name;
}

// Each register first gets a value that differs from its reset value, so a register that reset
// forgets shows up. The new vector 0x34, 0x12 likewise tells a fresh load of PC from the 0x1000
// that Machine's own reset left there.
TEST_P(CpuTest, ResetGivesThePowerOnState)
{
  machine.ram->load(0xFFFC, {0x34, 0x12});
  machine.debugger.setA(1);
  machine.debugger.setX(2);
  machine.debugger.setY(3);
  machine.debugger.setSP(4);
  machine.debugger.setStatus(0xFF);
  machine.system.addCycles(100);

  // Only the processor is reset. Resetting the whole System would put the cycle count back to zero
  // and hide whether the processor leaves the 100 cycles alone.
  machine.cpu().reset();

  EXPECT_EQ(machine.debugger.getA(), 0);
  EXPECT_EQ(machine.debugger.getX(), 0);
  EXPECT_EQ(machine.debugger.getY(), 0);
  EXPECT_EQ(machine.debugger.getSP(), 0xFF);
  EXPECT_EQ(machine.debugger.getStatus(), 0x20);
  EXPECT_EQ(machine.debugger.getPC(), 0x1234);
  EXPECT_EQ(machine.system.cycleCount(), 100u);
}

// Bit 5 reads as one whatever is written, so the expected value is the written one OR 0x20: 0xDD
// has bits 5 and 1 clear and reads as 0xFD, with Z still clear. One processor takes all the values
// in turn, so 0x00 after 0xFF also shows that old flags are cleared.
TEST_P(CpuTest, StatusRegisterKeepsEveryFlagButBitFive)
{
  struct
  {
      uInt8 written;
      uInt8 read;
  } cases[] = {{0xFF, 0xFF}, {0x00, 0x20}, {0x02, 0x22}, {0x10, 0x30}, {0xDD, 0xFD}};
  for(const auto& c : cases)
  {
    machine.cpu().setStatusRegister(c.written);
    EXPECT_EQ(machine.cpu().statusRegister(), c.read) << std::hex << int(c.written);
  }
}

// The opcode at PC is INX, so a single instruction run by mistake would change X, PC and the cycle
// count at once.
TEST_P(CpuTest, ExecuteZeroRunsNothing)
{
  (*machine.ram)[0x1000] = 0xE8;
  EXPECT_TRUE(machine.cpu().execute(0));
  EXPECT_EQ(machine.debugger.getPC(), 0x1000);
  EXPECT_EQ(machine.debugger.getX(), 0);
  EXPECT_EQ(machine.system.cycleCount(), 0u);
}

TEST_P(CpuTest, JamStopsEveryLaterExecuteUntilReset)
{
  // Stderr is captured and discarded, so anything the engine writes there about the jam stays out
  // of the test output. The matching GetCapturedStderr call must be reached before another capture
  // can start.
  testing::internal::CaptureStderr();
  // INX, the jamming opcode 0x02, then INX again. PC ends just past the jam at 0x1002, and X stays
  // 1 because the second INX is not reached.
  machine.ram->load(0x1000, {0xE8, 0x02, 0xE8});
  EXPECT_FALSE(machine.cpu().execute(25000));
  EXPECT_TRUE(machine.cpu().hasFatalError());
  EXPECT_EQ(machine.debugger.getPC(), 0x1002);
  EXPECT_EQ(machine.debugger.getX(), 1);
  // The number of cycles a jam costs is left open; what is checked is that a later execute adds
  // none.
  uInt32 cycles = machine.system.cycleCount();

  EXPECT_FALSE(machine.cpu().execute(25000));
  EXPECT_EQ(machine.debugger.getPC(), 0x1002);
  EXPECT_EQ(machine.system.cycleCount(), cycles);

  // Reset clears the error, sets X to 0 and PC to 0x1000. The first INX then runs again, so X
  // being 1 afterwards proves that execution resumed.
  machine.cpu().reset();
  EXPECT_FALSE(machine.cpu().hasFatalError());
  EXPECT_TRUE(machine.cpu().execute(1));
  EXPECT_EQ(machine.debugger.getX(), 1);
  testing::internal::GetCapturedStderr();
}

// A stop is not an error: execute returns true although 24,999 of the requested instructions were
// not run. The STA that raised it completes, which gives PC 0x1003 and 4 cycles.
TEST_P(CpuTest, StopFromADeviceEndsExecuteAfterThatInstruction)
{
  loadSignalProgram(0x01, 0x20);
  EXPECT_TRUE(machine.cpu().execute(25000));
  EXPECT_EQ(machine.debugger.getPC(), 0x1003);
  EXPECT_EQ(machine.system.cycleCount(), 4u);
}

TEST_P(CpuTest, RequestsMadeBeforeExecuteAreDropped)
{
  machine.ram->load(0xFFFA, {0x00, 0x38, 0x00, 0x10, 0x00, 0x30});
  (*machine.ram)[0x1000] = 0xEA;
  machine.cpu().stop();
  machine.cpu().irq();
  machine.cpu().nmi();
  EXPECT_TRUE(machine.cpu().execute(1));
  EXPECT_EQ(machine.debugger.getPC(), 0x1001);
  EXPECT_EQ(machine.debugger.getSP(), 0xFF);
  EXPECT_EQ(machine.system.cycleCount(), 2u);
}

// Interrupt requests raised by a device during STA $4000 at 0x1000, taken
// after that instruction with execute(1).
struct InterruptCase
{
    const char* name;
    // The value STA writes, in the bit layout of SignalDevice.
    uInt8 signal;
    uInt8 statusBefore;
    uInt16 pc;
    uInt8 sp;
    // Compared only when sp is 0xFC, that is when something was pushed; the masked case holds an
    // unused 0x00 here.
    uInt8 pushedStatus;
    uInt8 statusAfter;
    // 4 for the STA, plus 7 when an interrupt is entered.
    uInt32 cycles;
};

TEST_P(CpuTest, InterruptEntry)
{
  const InterruptCase cases[] = {
    // IRQ, I clear: B and D set before, pushed with bit 4 clear; D cleared, I set, B kept.
    {"irq", 0x02, 0x38, 0x3000, 0xFC, 0x28, 0x34, 11},
    // IRQ while I is set is dropped: nothing pushed.
    {"masked irq", 0x02, 0x24, 0x1003, 0xFF, 0x00, 0x24, 4},
    // NMI: D cleared, I left clear.
    {"nmi", 0x04, 0x28, 0x3800, 0xFC, 0x28, 0x20, 11},
    // NMI ignores I.
    {"nmi with I set", 0x04, 0x24, 0x3800, 0xFC, 0x24, 0x24, 11},
    // Both pending, I clear: the IRQ is taken, the NMI dropped.
    {"irq and nmi", 0x06, 0x20, 0x3000, 0xFC, 0x20, 0x24, 11},
  };
  // A new Machine for each case gives a full stack pointer and a cycle count of zero, so the
  // expected values are absolute.
  for(const InterruptCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    Machine m(GetParam().create);
    m.system.attach(new SignalDevice);
    m.ram->load(0x1000, {0x8D, 0x00, 0x40});
    m.ram->load(0xFFFA, {0x00, 0x38, 0x00, 0x10, 0x00, 0x30});
    m.debugger.setA(c.signal);
    m.debugger.setStatus(c.statusBefore);

    // The entry does not count as an instruction. With execute(1) the STA uses up the request, the
    // entry still follows, and PC rests on the handler's first byte before any of it runs.
    EXPECT_TRUE(m.cpu().execute(1));

    EXPECT_EQ(m.debugger.getPC(), c.pc);
    EXPECT_EQ(m.debugger.getSP(), c.sp);
    EXPECT_EQ(m.debugger.getStatus(), c.statusAfter);
    EXPECT_EQ(m.system.cycleCount(), c.cycles);
    // Three pushes take SP from 0xFF to 0xFC. They hold the return address 0x1003, high byte
    // first, and then the status, so 0x10 lies at 0x01FF, 0x03 at 0x01FE and P at 0x01FD.
    if(c.sp == 0xFC)
    {
      EXPECT_EQ((*m.ram)[0x01FF], 0x10);
      EXPECT_EQ((*m.ram)[0x01FE], 0x03);
      EXPECT_EQ((*m.ram)[0x01FD], c.pushedStatus);
    }
  }
}

TEST_P(CpuTest, InterruptEntryContinuesWithTheRequestedInstructions)
{
  // execute(3): STA raises the IRQ, the entry runs, then RTI and the NOP at
  // 0x1003 are the second and third instruction.
  loadSignalProgram(0x02, 0x21);
  EXPECT_TRUE(machine.cpu().execute(3));
  EXPECT_EQ(machine.debugger.getPC(), 0x1004);
  EXPECT_EQ(machine.debugger.getSP(), 0xFF);
  EXPECT_EQ(machine.debugger.getStatus(), 0x21);
  EXPECT_EQ(machine.system.cycleCount(), 4u + 7u + 6u + 2u);
}

// RAM behind device calls that notes the cycle count each access sees.
class StampingRam : public FlatRam
{
  public:
    // Reads and writes are not told apart; a test recognises them by address and order.
    struct Stamp
    {
        uInt16 address;
        uInt32 cycle;
        // Needed so that EXPECT_EQ can compare whole vectors of stamps.
        bool operator==(const Stamp& other) const
        {
          return address == other.address && cycle == other.cycle;
        }
    };

    // The true argument puts the RAM behind peek and poke. If memory were accessed directly, the
    // overrides below would not be called and no stamps would be taken.
    StampingRam()
      : FlatRam(true)
    {
    }

    uInt8 peek(uInt16 address) override
    {
      // Noted before the access is passed on, so the stamp is the count the device sees at that
      // moment, including any cycles already charged.
      stamps.push_back({address, mySystem->cycleCount()});
      return FlatRam::peek(address);
    }

    void poke(uInt16 address, uInt8 value) override
    {
      stamps.push_back({address, mySystem->cycleCount()});
      FlatRam::poke(address, value);
    }

    std::vector<Stamp> stamps;
};

// Makes a failed comparison readable, for example 1ff@11. The stream goes back to decimal before
// the cycle is printed.
void PrintTo(const StampingRam::Stamp& stamp, std::ostream* out)
{
  *out << std::hex << stamp.address << std::dec << "@" << stamp.cycle;
}

// The entry charges its seven cycles before its accesses: after STA $4000
// (4 cycles) raised the IRQ, the three pushes and the two vector reads all
// see 11.
TEST_P(CpuTest, InterruptEntryAccessesSeeItsSevenCycles)
{
  // Held as a StampingRam pointer because Machine keeps only a FlatRam pointer, through which the
  // stamps cannot be reached.
  StampingRam* ram = new StampingRam;
  Machine m(GetParam().create, ram);
  m.system.attach(new SignalDevice);
  ram->load(0x1000, {0x8D, 0x00, 0x40});
  ram->load(0xFFFE, {0x00, 0x30});
  m.debugger.setA(0x02);
  // The reset in Machine's constructor already read its vector through peek; those stamps are
  // dropped here.
  ram->stamps.clear();

  EXPECT_TRUE(m.cpu().execute(1));

  const std::vector<StampingRam::Stamp> entry = {
    {0x01FF, 11}, {0x01FE, 11}, {0x01FD, 11}, {0xFFFE, 11}, {0xFFFF, 11}};
  // Fatal on failure, because stepping back from the end by more elements than exist would be
  // undefined behaviour.
  ASSERT_GE(ram->stamps.size(), entry.size());
  // Only the tail is compared, since the accesses of the STA come first. Execute(1) ends with the
  // entry, so its five accesses are the last ones: PC high, PC low, status, vector low, vector
  // high.
  EXPECT_EQ(std::vector<StampingRam::Stamp>(ram->stamps.end() - entry.size(), ram->stamps.end()),
            entry);
  EXPECT_EQ(m.debugger.getPC(), 0x3000);
}

// PHP pushes the status as it is stored and does not force bit 4 on. After reset that is 0x20, so
// the B bit reaches the stack only if it was set before, as in the case "php pushes the stored B".
TEST_P(CpuTest, PhpAfterResetPushesBitFiveOnly)
{
  (*machine.ram)[0x1000] = 0x08;
  machine.cpu().execute(1);
  EXPECT_EQ((*machine.ram)[0x01FF], 0x20);
}

// Serves both to fill memory before an instruction and to state what it must hold afterwards.
struct Byte
{
    uInt16 address;
    uInt8 value;
};

// One instruction at origin, run with execute(1) from the given registers
// and memory; the registers, memory and System cycles it must leave. P bits:
// N 0x80, V 0x40, B 0x10, D 0x08, I 0x04, Z 0x02, C 0x01; bit 5 always set.
struct InstructionCase
{
    const char* name;
    // Chosen per case so that an instruction can sit at a page end or at the end of memory: the
    // branch at 0xFFFE has 0x0000 as its next address and lands at 0x0004.
    uInt16 origin;
    std::vector<uInt8> code;
    uInt8 a, x, y, sp, p;
    std::vector<Byte> memory;
    uInt16 pcAfter;
    // In "adc overflow", 0x50 + 0x50 gives 0xA0 without a carry. Two positive numbers made a
    // negative one, so N and V join bit 5: 0x80 + 0x40 + 0x20 = 0xE0.
    uInt8 aAfter, xAfter, yAfter, spAfter, pAfter;
    // Only the listed addresses are checked. In the sha, shx and shy cases the stored value is
    // masked with the high byte of the final address plus one: 0x20FE + 5 = 0x2103, so 0x22 is
    // left of 0xFF.
    std::vector<Byte> memoryAfter;
    // Includes extra cycles for page crossings. A branch costs 2, one more if taken and another if
    // it leaves the page of the next instruction: from 0x2002, offset 0x80 leads back to 0x1F82
    // and costs 4.
    uInt32 cycles;
};

// clang-format off
const InstructionCase instructionCases[] = {
  // Binary arithmetic
  { "adc overflow", 0x1000, { 0x69, 0x50 }, 0x50, 0, 0, 0xFF, 0x20, {},
    0x1002, 0xA0, 0, 0, 0xFF, 0xE0, {}, 2 },
  { "adc carry out", 0x1000, { 0x69, 0x01 }, 0xFF, 0, 0, 0xFF, 0x21, {},
    0x1002, 0x01, 0, 0, 0xFF, 0x21, {}, 2 },
  { "sbc overflow and borrow", 0x1000, { 0xE9, 0xB0 }, 0x50, 0, 0, 0xFF, 0x21, {},
    0x1002, 0xA0, 0, 0, 0xFF, 0xE0, {}, 2 },
  // Decimal arithmetic
  { "decimal adc 58+46+1", 0x1000, { 0x69, 0x46 }, 0x58, 0, 0, 0xFF, 0x29, {},
    0x1002, 0x05, 0, 0, 0xFF, 0x29, {}, 2 },
  { "decimal adc 99+01", 0x1000, { 0x69, 0x01 }, 0x99, 0, 0, 0xFF, 0x28, {},
    0x1002, 0x00, 0, 0, 0xFF, 0x2B, {}, 2 },
  { "decimal adc FF+FF+1", 0x1000, { 0x69, 0xFF }, 0xFF, 0, 0, 0xFF, 0x29, {},
    0x1002, 0x75, 0, 0, 0xFF, 0x69, {}, 2 },
  { "decimal sbc 12-21", 0x1000, { 0xE9, 0x21 }, 0x12, 0, 0, 0xFF, 0x29, {},
    0x1002, 0x91, 0, 0, 0xFF, 0xE8, {}, 2 },
  { "decimal sbc 50-25-1", 0x1000, { 0xE9, 0x25 }, 0x50, 0, 0, 0xFF, 0x28, {},
    0x1002, 0x24, 0, 0, 0xFF, 0x29, {}, 2 },
  // Below -100 the difference is still taken modulo 100: 0 - 165 gives 35.
  { "decimal sbc 00-FF", 0x1000, { 0xE9, 0xFF }, 0x00, 0, 0, 0xFF, 0x29, {},
    0x1002, 0x35, 0, 0, 0xFF, 0x28, {}, 2 },
  { "decimal sbc 00-FF-1", 0x1000, { 0xE9, 0xFF }, 0x00, 0, 0, 0xFF, 0x28, {},
    0x1002, 0x34, 0, 0, 0xFF, 0x28, {}, 2 },
  { "decimal sbc 0xEB", 0x1000, { 0xEB, 0x21 }, 0x12, 0, 0, 0xFF, 0x29, {},
    0x1002, 0x91, 0, 0, 0xFF, 0xE8, {}, 2 },
  { "decimal cmp is binary", 0x1000, { 0xC9, 0x09 }, 0x10, 0, 0, 0xFF, 0x28, {},
    0x1002, 0x10, 0, 0, 0xFF, 0x29, {}, 2 },
  { "decimal isb", 0x1000, { 0xE7, 0x10 }, 0x20, 0, 0, 0xFF, 0x29, { { 0x0010, 0x08 } },
    0x1002, 0x11, 0, 0, 0xFF, 0x29, { { 0x0010, 0x09 } }, 5 },
  { "decimal rra", 0x1000, { 0x67, 0x10 }, 0x15, 0, 0, 0xFF, 0x29, { { 0x0010, 0x02 } },
    0x1002, 0x96, 0, 0, 0xFF, 0xA8, { { 0x0010, 0x81 } }, 5 },
  // Undocumented immediate operations
  { "decimal arr", 0x1000, { 0x6B, 0xFF }, 0xFF, 0, 0, 0xFF, 0x28, {},
    0x1002, 0xD5, 0, 0, 0xFF, 0x29, {}, 2 },
  { "binary arr", 0x1000, { 0x6B, 0xFF }, 0xFF, 0, 0, 0xFF, 0x21, {},
    0x1002, 0xFF, 0, 0, 0xFF, 0xA1, {}, 2 },
  { "binary arr overflow", 0x1000, { 0x6B, 0x80 }, 0xFF, 0, 0, 0xFF, 0x20, {},
    0x1002, 0x40, 0, 0, 0xFF, 0x61, {}, 2 },
  { "ane", 0x1000, { 0x8B, 0xFF }, 0x00, 0xFF, 0, 0xFF, 0x20, {},
    0x1002, 0xEE, 0xFF, 0, 0xFF, 0xA0, {}, 2 },
  { "lxa", 0x1000, { 0xAB, 0x0F }, 0x11, 0x00, 0, 0xFF, 0x20, {},
    0x1002, 0x0F, 0x0F, 0, 0xFF, 0x20, {}, 2 },
  { "sbx", 0x1000, { 0xCB, 0x10 }, 0xFF, 0x0F, 0, 0xFF, 0x21, {},
    0x1002, 0xFF, 0xFF, 0, 0xFF, 0xA0, {}, 2 },
  { "sbx ignores D and keeps V", 0x1000, { 0xCB, 0x10 }, 0xFF, 0x0F, 0, 0xFF, 0x69, {},
    0x1002, 0xFF, 0xFF, 0, 0xFF, 0xE8, {}, 2 },
  { "anc", 0x1000, { 0x2B, 0x80 }, 0xFF, 0, 0, 0xFF, 0x20, {},
    0x1002, 0x80, 0, 0, 0xFF, 0xA1, {}, 2 },
  { "asr", 0x1000, { 0x4B, 0x03 }, 0xFF, 0, 0, 0xFF, 0x20, {},
    0x1002, 0x01, 0, 0, 0xFF, 0x21, {}, 2 },
  // Undocumented memory operations
  { "slo", 0x1000, { 0x07, 0x10 }, 0x01, 0, 0, 0xFF, 0x20, { { 0x0010, 0xC1 } },
    0x1002, 0x83, 0, 0, 0xFF, 0xA1, { { 0x0010, 0x82 } }, 5 },
  { "rla", 0x1000, { 0x27, 0x10 }, 0xFF, 0, 0, 0xFF, 0x21, { { 0x0010, 0x80 } },
    0x1002, 0x01, 0, 0, 0xFF, 0x21, { { 0x0010, 0x01 } }, 5 },
  { "sre", 0x1000, { 0x47, 0x10 }, 0x01, 0, 0, 0xFF, 0x20, { { 0x0010, 0x03 } },
    0x1002, 0x00, 0, 0, 0xFF, 0x23, { { 0x0010, 0x01 } }, 5 },
  { "dcp", 0x1000, { 0xC7, 0x10 }, 0x00, 0, 0, 0xFF, 0x20, { { 0x0010, 0x01 } },
    0x1002, 0x00, 0, 0, 0xFF, 0x23, { { 0x0010, 0x00 } }, 5 },
  { "sax", 0x1000, { 0x87, 0x10 }, 0xF0, 0x3C, 0, 0xFF, 0xA0, {},
    0x1002, 0xF0, 0x3C, 0, 0xFF, 0xA0, { { 0x0010, 0x30 } }, 3 },
  { "lax", 0x1000, { 0xA7, 0x10 }, 0x00, 0x00, 0, 0xFF, 0x20, { { 0x0010, 0x80 } },
    0x1002, 0x80, 0x80, 0, 0xFF, 0xA0, {}, 3 },
  { "las", 0x1000, { 0xBB, 0x00, 0x20 }, 0x00, 0x00, 0, 0x3C, 0x20, { { 0x2000, 0xF0 } },
    0x1003, 0x30, 0x30, 0, 0x30, 0x20, {}, 4 },
  { "shs", 0x1000, { 0x9B, 0x10, 0x20 }, 0xF0, 0x3F, 0, 0xFF, 0x20, {},
    0x1003, 0xF0, 0x3F, 0, 0x30, 0x20, { { 0x2010, 0x20 } }, 5 },
  { "sha absolute,y", 0x1000, { 0x9F, 0xFE, 0x20 }, 0xFF, 0xFF, 0x05, 0xFF, 0x20, {},
    0x1003, 0xFF, 0xFF, 0x05, 0xFF, 0x20, { { 0x2103, 0x22 } }, 5 },
  { "sha (zero page),y", 0x1000, { 0x93, 0x20 }, 0xFF, 0xFF, 0x02, 0xFF, 0x20,
    { { 0x0020, 0x00 }, { 0x0021, 0x30 } },
    0x1002, 0xFF, 0xFF, 0x02, 0xFF, 0x20, { { 0x3002, 0x31 } }, 6 },
  { "shx", 0x1000, { 0x9E, 0x10, 0x20 }, 0x00, 0xFF, 0x05, 0xFF, 0x20, {},
    0x1003, 0x00, 0xFF, 0x05, 0xFF, 0x20, { { 0x2015, 0x21 } }, 5 },
  { "shy across a page", 0x1000, { 0x9C, 0xFE, 0x20 }, 0x00, 0x05, 0xFF, 0xFF, 0x20, {},
    0x1003, 0x00, 0x05, 0xFF, 0xFF, 0x20, { { 0x2103, 0x22 } }, 5 },
  { "shy within a page", 0x1000, { 0x9C, 0x10, 0x20 }, 0x00, 0x05, 0xFF, 0xFF, 0x20, {},
    0x1003, 0x00, 0x05, 0xFF, 0xFF, 0x20, { { 0x2015, 0x21 } }, 5 },
  // Addressing that wraps
  { "jmp indirect at a page end", 0x1000, { 0x6C, 0xFF, 0x30 }, 0, 0, 0, 0xFF, 0x20,
    { { 0x30FF, 0x34 }, { 0x3000, 0x12 }, { 0x3100, 0x56 } },
    0x1234, 0, 0, 0, 0xFF, 0x20, {}, 5 },
  { "ora (zero page,x) wraps in page 0", 0x1000, { 0x01, 0xFA }, 0x00, 0x05, 0, 0xFF, 0x20,
    { { 0x00FF, 0x00 }, { 0x0000, 0x20 }, { 0x0100, 0x30 }, { 0x2000, 0x81 } },
    0x1002, 0x81, 0x05, 0, 0xFF, 0xA0, {}, 6 },
  { "lda (zero page),y wraps in page 0", 0x1000, { 0xB1, 0xFF }, 0x00, 0, 0x03, 0xFF, 0x20,
    { { 0x00FF, 0x00 }, { 0x0000, 0x20 }, { 0x0100, 0x30 }, { 0x2003, 0x42 } },
    0x1002, 0x42, 0, 0x03, 0xFF, 0x20, {}, 5 },
  { "lda zero page,x wraps in page 0", 0x1000, { 0xB5, 0xFF }, 0x00, 0x02, 0, 0xFF, 0x20,
    { { 0x0001, 0x55 }, { 0x0101, 0x66 } },
    0x1002, 0x55, 0x02, 0, 0xFF, 0x20, {}, 4 },
  { "lda absolute,x wraps at 0xFFFF", 0x1000, { 0xBD, 0xFF, 0xFF }, 0x00, 0x02, 0, 0xFF, 0x20,
    { { 0x0001, 0x55 } },
    0x1003, 0x55, 0x02, 0, 0xFF, 0x20, {}, 5 },
  { "bit", 0x1000, { 0x24, 0x10 }, 0x00, 0, 0, 0xFF, 0x20, { { 0x0010, 0xC0 } },
    0x1002, 0x00, 0, 0, 0xFF, 0xE2, {}, 3 },
  // Stack, subroutines and BRK
  { "jsr", 0x2000, { 0x20, 0x34, 0x12 }, 0, 0, 0, 0xF0, 0x20, {},
    0x1234, 0, 0, 0, 0xEE, 0x20, { { 0x01F0, 0x20 }, { 0x01EF, 0x02 } }, 6 },
  { "rts wraps at 0xFFFF", 0x1000, { 0x60 }, 0, 0, 0, 0xFD, 0x20,
    { { 0x01FE, 0xFF }, { 0x01FF, 0xFF } },
    0x0000, 0, 0, 0, 0xFF, 0x20, {}, 6 },
  { "rti", 0x1000, { 0x40 }, 0, 0, 0, 0xFC, 0x20,
    { { 0x01FD, 0xDB }, { 0x01FE, 0x34 }, { 0x01FF, 0x12 } },
    0x1234, 0, 0, 0, 0xFF, 0xFB, {}, 6 },
  { "brk", 0x2000, { 0x00, 0x99 }, 0, 0, 0, 0xFF, 0x28,
    { { 0xFFFE, 0x00 }, { 0xFFFF, 0x30 } },
    0x3000, 0, 0, 0, 0xFC, 0x3C, { { 0x01FF, 0x20 }, { 0x01FE, 0x02 }, { 0x01FD, 0x38 } }, 7 },
  { "php pushes the stored B", 0x1000, { 0x08 }, 0, 0, 0, 0xFF, 0x30, {},
    0x1001, 0, 0, 0, 0xFE, 0x30, { { 0x01FF, 0x30 } }, 3 },
  { "plp clears B from bit 4", 0x1000, { 0x28 }, 0, 0, 0, 0xFE, 0x30, { { 0x01FF, 0xCF } },
    0x1001, 0, 0, 0, 0xFF, 0xEF, {}, 4 },
  { "pha at SP 0 wraps", 0x1000, { 0x48 }, 0x77, 0, 0, 0x00, 0x20, {},
    0x1001, 0x77, 0, 0, 0xFF, 0x20, { { 0x0100, 0x77 } }, 3 },
  { "pla at SP 0xFF wraps", 0x1000, { 0x68 }, 0x00, 0, 0, 0xFF, 0x22, { { 0x0100, 0x80 } },
    0x1001, 0x80, 0, 0, 0x00, 0xA0, {}, 4 },
  // Branches
  { "branch taken within the page", 0x20FE, { 0xD0, 0x10 }, 0, 0, 0, 0xFF, 0x20, {},
    0x2110, 0, 0, 0, 0xFF, 0x20, {}, 3 },
  { "branch taken backwards across a page", 0x2000, { 0xD0, 0x80 }, 0, 0, 0, 0xFF, 0x20, {},
    0x1F82, 0, 0, 0, 0xFF, 0x20, {}, 4 },
  { "branch not taken", 0x2000, { 0xF0, 0x80 }, 0, 0, 0, 0xFF, 0x20, {},
    0x2002, 0, 0, 0, 0xFF, 0x20, {}, 2 },
  { "branch wraps at 0xFFFF", 0xFFFE, { 0x10, 0x04 }, 0, 0, 0, 0xFF, 0x20, {},
    0x0004, 0, 0, 0, 0xFF, 0x20, {}, 3 },
};
// clang-format on

TEST_P(CpuTest, InstructionResults)
{
  for(const InstructionCase& c : instructionCases)
  {
    SCOPED_TRACE(c.name);
    Machine m(GetParam().create);
    // Memory is filled before the code is loaded, so the code would win if the two ever
    // overlapped.
    for(const Byte& b : c.memory)
      (*m.ram)[b.address] = b.value;
    m.ram->load(c.origin, c.code);
    // PC is set directly because the reset vector always starts a Machine at 0x1000, while some
    // cases need another origin.
    m.debugger.setPC(c.origin);
    m.debugger.setA(c.a);
    m.debugger.setX(c.x);
    m.debugger.setY(c.y);
    m.debugger.setSP(c.sp);
    m.debugger.setStatus(c.p);

    EXPECT_TRUE(m.cpu().execute(1));

    EXPECT_EQ(m.debugger.getPC(), c.pcAfter);
    EXPECT_EQ(m.debugger.getA(), c.aAfter);
    EXPECT_EQ(m.debugger.getX(), c.xAfter);
    EXPECT_EQ(m.debugger.getY(), c.yAfter);
    EXPECT_EQ(m.debugger.getSP(), c.spAfter);
    EXPECT_EQ(m.debugger.getStatus(), c.pAfter);
    for(const Byte& b : c.memoryAfter)
      EXPECT_EQ((*m.ram)[b.address], b.value) << std::hex << b.address;
    // The count started at zero with the reset, and neither the register setters nor the direct
    // memory writes add to it, so this is the cost of the one instruction.
    EXPECT_EQ(m.system.cycleCount(), c.cycles);
  }
}

// The length an instruction of each addressing mode occupies.
uInt16 lengthOf(M6502::AddressingMode mode)
{
  switch(mode)
  {
    case M6502::Implied:
    // A jamming opcode moves PC by a single byte, as the jam test also expects.
    case M6502::Invalid: return 1;
    case M6502::Absolute:
    case M6502::AbsoluteX:
    case M6502::AbsoluteY:
    case M6502::Indirect: return 3;
    default: return 2;
  }
}

// Every opcode but those that load PC from elsewhere (BRK, JSR, RTI, RTS,
// JMP) leaves PC just past its bytes: with zero operands a branch, taken or
// not, also goes on at P + 2. So the mode table and the engine must agree.
TEST_P(CpuTest, EveryInstructionAdvancesPCByTheLengthOfItsMode)
{
  const uInt8 loadsPC[] = {0x00, 0x20, 0x40, 0x4C, 0x60, 0x6C};
  // The loop also runs the jamming opcodes, whose messages would otherwise fill the output.
  testing::internal::CaptureStderr();
  for(int opcode = 0; opcode < 256; ++opcode)
  {
    if(std::find(std::begin(loadsPC), std::end(loadsPC), opcode) != std::end(loadsPC))
      continue;
    // A new Machine per opcode is required, since a jam would stop every later execute.
    Machine m(GetParam().create);
    (*m.ram)[0x1000] = static_cast<uInt8>(opcode);
    // The result is ignored on purpose: jamming opcodes return false, yet their PC must still
    // match the table.
    m.cpu().execute(1);
    EXPECT_EQ(m.debugger.getPC(), 0x1000 + lengthOf(M6502::addressingModes[opcode]))
      << std::hex << opcode;
  }
  testing::internal::GetCapturedStderr();
}

// A file that cannot be opened yields an empty vector and no error, so callers have to check the
// size.
std::vector<uInt8> readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::vector<uInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Loaded at 0x0000 and started at 0x0400; a correct processor reaches the
// success loop JMP $3469 after 30,648,048 instructions and 96,247,422
// cycles, with 0xF0 at 0x0200. Any other self-loop is a failed test whose
// number is at 0x0200.
TEST_P(CpuTest, FunctionalTestProgramPasses)
{
  const std::string path =
    std::string(PLARIX_SHARED_DIR) + "/testdata/6502-functional/6502_functional_test_storedB.bin";
  std::vector<uInt8> image = readFile(path);
  // The image must cover all 65,536 bytes. A missing file or one of another size skips the test
  // and does not fail it.
  if(image.size() != 0x10000)
    GTEST_SKIP() << "6502 functional test image not found at " << path;

  machine.ram->load(0x0000, image);
  // Needed because the image replaces the whole memory, reset vector included, after the processor
  // was already reset.
  machine.debugger.setPC(0x0400);

  // One instruction short of the total, so that the next two checks pin the arrival at the loop to
  // exactly instruction 30,648,048.
  EXPECT_TRUE(machine.cpu().execute(30648047));
  ASSERT_NE(machine.debugger.getPC(), 0x3469) << "success loop reached too early";
  EXPECT_TRUE(machine.cpu().execute(1));
  ASSERT_EQ(machine.debugger.getPC(), 0x3469) << "failed test " << int((*machine.ram)[0x0200]);
  EXPECT_EQ((*machine.ram)[0x0200], 0xF0);
  EXPECT_EQ(machine.system.cycleCount(), 96247422u);

  // One more round of the loop: JMP absolute adds 3 cycles and leads back to itself, which
  // confirms that the program has come to rest there.
  EXPECT_TRUE(machine.cpu().execute(1));
  EXPECT_EQ(machine.debugger.getPC(), 0x3469);
  EXPECT_EQ(machine.system.cycleCount(), 96247425u);
}

// The using declaration makes bcdTables public in this class, so the test can read it without
// M6502 itself having to expose it.
class TableProbe : public M6502Low
{
  public:
    TableProbe()
      : M6502Low(1)
    {
    }
    using M6502::bcdTables;
};

TEST(M6502, BcdTablesConvertBothWays)
{
  // Tables are read through the class, not through this object. It still ensures that a processor
  // constructor has run first, even when this test is run alone.
  TableProbe cpu;
  struct
  {
      // Table 0 turns a BCD byte into a number as high digit times 10 plus low digit, even for
      // digits above 9: 0x1F gives 10 + 15 = 25. Table 1 goes back modulo 100, so 123 gives 0x23.
      // This agrees with "decimal adc FF+FF+1": 165 + 165 + 1 = 331, cut to a byte is 75, hence
      // 0x75.
      int table;
      uInt8 index;
      uInt8 value;
  } cases[] = {{0, 0x99, 99}, {0, 0x0A, 10},  {0, 0x1F, 25},  {0, 0xFF, 165}, {1, 0, 0x00},
               {1, 99, 0x99}, {1, 100, 0x00}, {1, 123, 0x23}, {1, 255, 0x55}};
  for(const auto& c : cases)
    EXPECT_EQ(TableProbe::bcdTables[c.table][c.index], c.value)
      << "table " << c.table << " entry " << int(c.index);
}

// Runs every TEST_P above once per engine. Another engine needs a factory and an entry here, and
// is then held to the same expectations.
INSTANTIATE_TEST_SUITE_P(Engines, CpuTest,
                         ::testing::Values(Engine{"Low", &makeLow}, Engine{"High", &makeHigh}),
                         engineName);

}
