// The table-timed engine's own behaviour: every opcode charges its table
// cost when no penalty applies, the extra cycles scale with the system
// cycles per processor cycle, the nops read what their form names and no
// more, and a jam opcode reports itself once.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "D6502.hxx"
#include "FlatRam.hxx"
#include "M6502Low.hxx"
#include "System.hxx"

namespace {

struct LowMachine
{
    explicit LowMachine(uInt32 cyclesPerProcessorCycle, bool throughDevice = false)
      : system(16, 6),
        ram(new FlatRam(throughDevice)),
        debugger(system)
    {
      system.attach(new M6502Low(cyclesPerProcessorCycle));
      system.attach(ram);
      (*ram)[0xFFFC] = 0x00;
      (*ram)[0xFFFD] = 0x10;
      system.reset();
    }

    System system;
    FlatRam* ram;
    D6502 debugger;
};

// With memory all zero and X = Y = 0 no index leaves its page, so every
// opcode but the branches costs exactly its table entry.
TEST(M6502Low, EveryOpcodeChargesItsTableCostWithoutPenalties)
{
  testing::internal::CaptureStderr();
  for(int opcode = 0; opcode < 256; ++opcode)
  {
    if(M6502::addressingModes[opcode] == M6502::Relative)
      continue;
    LowMachine m(1);
    (*m.ram)[0x1000] = static_cast<uInt8>(opcode);
    m.system.cpu()->execute(1);
    EXPECT_EQ(m.system.cycleCount(), M6502::instructionCycles[opcode]) << std::hex << opcode;
  }
  testing::internal::GetCapturedStderr();
}

// Two system cycles per processor cycle: the table cost, the page-crossing
// cycle and the branch cycles all double.
TEST(M6502Low, ExtraCyclesScaleWithTheSystemCyclesPerProcessorCycle)
{
  struct Case
  {
      const char* name;
      uInt16 origin;
      std::vector<uInt8> code;
      uInt8 x;
      uInt32 cycles;
  };
  const Case cases[] = {
    {"lda absolute,x in the page", 0x1000, {0xBD, 0xFE, 0x30}, 0x01, 8},
    {"lda absolute,x across a page", 0x1000, {0xBD, 0xFE, 0x30}, 0x05, 10},
    {"bne taken in the page", 0x20FE, {0xD0, 0x10}, 0, 6},
    {"bne taken to another page", 0x20F0, {0xD0, 0x10}, 0, 8},
  };
  for(const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LowMachine m(2);
    m.ram->load(c.origin, c.code);
    m.debugger.setPC(c.origin);
    m.debugger.setX(c.x);
    m.system.cpu()->execute(1);
    EXPECT_EQ(m.system.cycleCount(), c.cycles);
  }
}

// Every nop of a form, at 0x1000 with X = 3: the one-byte nops read only
// their opcode; the others read their operand bytes and then their
// effective address, a bus read like any other.
TEST(M6502Low, NopsReadTheirEffectiveAddressAndNothingElse)
{
  struct Case
  {
      const char* form;
      std::vector<uInt8> opcodes;
      std::vector<uInt8> operand;
      std::vector<uInt16> reads;
      uInt32 cycles;
  };
  // clang-format off
  const Case cases[] = {
    { "implied", { 0x1A, 0x3A, 0x5A, 0x7A, 0xDA, 0xEA, 0xFA }, {}, { 0x1000 }, 2 },
    { "immediate", { 0x80, 0x82, 0x89, 0xC2, 0xE2 }, { 0x55 }, { 0x1000, 0x1001 }, 2 },
    { "zero page", { 0x04, 0x44, 0x64 }, { 0x34 }, { 0x1000, 0x1001, 0x0034 }, 3 },
    { "zero page,x wrapping in page 0", { 0x14, 0x34, 0x54, 0x74, 0xD4, 0xF4 }, { 0xFE },
      { 0x1000, 0x1001, 0x0001 }, 4 },
    { "absolute", { 0x0C }, { 0x34, 0x12 }, { 0x1000, 0x1001, 0x1002, 0x1234 }, 4 },
    { "absolute,x in the page", { 0x1C, 0x3C, 0x5C, 0x7C, 0xDC, 0xFC }, { 0x34, 0x12 },
      { 0x1000, 0x1001, 0x1002, 0x1237 }, 4 },
    { "absolute,x across a page", { 0x1C, 0x3C, 0x5C, 0x7C, 0xDC, 0xFC }, { 0xFE, 0x12 },
      { 0x1000, 0x1001, 0x1002, 0x1301 }, 5 },
  };
  // clang-format on
  for(const Case& c : cases)
  {
    for(uInt8 opcode : c.opcodes)
    {
      SCOPED_TRACE(testing::Message() << c.form << " " << std::hex << int(opcode));
      LowMachine m(1, true);
      (*m.ram)[0x1000] = opcode;
      m.ram->load(0x1001, c.operand);
      m.debugger.setX(3);
      m.ram->reads.clear();

      EXPECT_TRUE(m.system.cpu()->execute(1));

      EXPECT_EQ(m.ram->reads, c.reads);
      EXPECT_EQ(m.debugger.getPC(), 0x1001 + c.operand.size());
      EXPECT_EQ(m.debugger.getX(), 3);
      EXPECT_EQ(m.system.cycleCount(), c.cycles);
    }
  }
}

TEST(M6502Low, JamReportsItsOpcodeOnceAndCostsTwoCycles)
{
  struct
  {
      uInt8 opcode;
      const char* message;
  } cases[] = {
    {0x02, "Illegal Instruction! 2\n"},
    {0xF2, "Illegal Instruction! f2\n"},
  };
  for(const auto& c : cases)
  {
    LowMachine m(1);
    (*m.ram)[0x1000] = c.opcode;

    testing::internal::CaptureStderr();
    EXPECT_FALSE(m.system.cpu()->execute(25000));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(m.system.cycleCount(), 2u);
    EXPECT_EQ(m.debugger.getPC(), 0x1001);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(m.system.cpu()->execute(25000));
    std::cerr << 26 << std::endl;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "1a\n");
    EXPECT_EQ(m.system.cycleCount(), 2u);
    std::cerr << std::dec;
  }
}

}
