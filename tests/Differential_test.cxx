// Both engines compute the same thing: random bytes in a flat 64 KB RAM run
// as an instruction stream on each engine, one instruction at a time, and
// after every instruction the registers, the flags and the cycle count must
// agree; the memory must agree at the end of every stream. Jam opcodes are
// the one place where the engines differ by design, so a jam about to run
// is replaced in both memories. Each run holds D fixed (clear or set) before
// every instruction, so every opcode runs in the one mode. Each runs on the
// console's 64-byte pages and on 16-byte pages, which the System serves
// through its page table alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "EngineProbe.hxx"
#include "FlatRam.hxx"
#include "M6502.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "System.hxx"

namespace {

const int streams = 64;
const int instructionsPerStream = 4000;

bool isJam(uInt8 opcode)
{
  return M6502::addressingModes[opcode] == M6502::Invalid;
}

template<class Engine> struct Machine
{
    explicit Machine(uInt16 pageShift)
      : system(16, pageShift),
        cpu(new EngineProbe<Engine>()),
        ram(new FlatRam())
    {
      system.attach(cpu);
      system.attach(ram);
    }

    System system;
    EngineProbe<Engine>* cpu;
    FlatRam* ram;
};

// Empty when both engines agree, else both sets of registers.
std::string registerDifference(const Machine<M6502Low>& low, const Machine<M6502High>& high)
{
  const EngineProbe<M6502Low>& l = *low.cpu;
  const EngineProbe<M6502High>& h = *high.cpu;
  if(l.A == h.A && l.X == h.X && l.Y == h.Y && l.SP == h.SP && l.PC == h.PC &&
     l.statusRegister() == h.statusRegister() &&
     low.system.cycleCount() == high.system.cycleCount())
    return std::string();
  char text[160];
  std::snprintf(text, sizeof(text),
                "A %02X/%02X X %02X/%02X Y %02X/%02X SP %02X/%02X PC %04X/%04X P %02X/%02X "
                "cycles %u/%u",
                l.A, h.A, l.X, h.X, l.Y, h.Y, l.SP, h.SP, l.PC, h.PC, l.statusRegister(),
                h.statusRegister(), low.system.cycleCount(), high.system.cycleCount());
  return text;
}

// Decimal flag set, and the page shift.
class DifferentialTest : public testing::TestWithParam<std::tuple<bool, uInt16>>
{
};

TEST_P(DifferentialTest, EnginesAgreeOnRandomStreams)
{
  const bool decimal = std::get<0>(GetParam());
  const uInt16 pageShift = std::get<1>(GetParam());
  std::mt19937 random(decimal ? 1905 : 1975);
  std::vector<uInt32> executed(256, 0);

  for(int stream = 0; stream < streams; ++stream)
  {
    Machine<M6502Low> low(pageShift);
    Machine<M6502High> high(pageShift);
    for(uInt32 address = 0; address < 0x10000; ++address)
    {
      uInt8 byte = static_cast<uInt8>(random());
      (*low.ram)[static_cast<uInt16>(address)] = byte;
      (*high.ram)[static_cast<uInt16>(address)] = byte;
    }
    low.system.reset();
    high.system.reset();

    for(int step = 0; step < instructionsPerStream; ++step)
    {
      uInt16 pc = low.cpu->PC;
      while(isJam((*low.ram)[pc]))
      {
        uInt8 replacement = static_cast<uInt8>(random());
        (*low.ram)[pc] = replacement;
        (*high.ram)[pc] = replacement;
      }
      uInt8 opcode = (*low.ram)[pc];
      ++executed[opcode];
      uInt8 mode = decimal ? 0x08 : 0x00;
      low.cpu->setStatusRegister((low.cpu->statusRegister() & ~0x08) | mode);
      high.cpu->setStatusRegister((high.cpu->statusRegister() & ~0x08) | mode);

      low.cpu->execute(1);
      high.cpu->execute(1);

      std::string difference = registerDifference(low, high);
      ASSERT_EQ(difference, "") << "stream " << stream << " step " << step << " opcode " << std::hex
                                << int(opcode) << " at " << pc;
    }
    for(uInt32 address = 0; address < 0x10000; ++address)
    {
      uInt16 a = static_cast<uInt16>(address);
      ASSERT_EQ((*low.ram)[a], (*high.ram)[a])
        << "stream " << stream << " memory at " << std::hex << address;
    }
  }

  for(int opcode = 0; opcode < 256; ++opcode)
  {
    if(isJam(static_cast<uInt8>(opcode)))
      continue;
    EXPECT_GT(executed[opcode], 0u) << "opcode " << std::hex << opcode << " never ran";
  }
}

INSTANTIATE_TEST_SUITE_P(DecimalFlag, DifferentialTest,
                         testing::Combine(testing::Values(false, true),
                                          testing::Values<uInt16>(6, 4)),
                         [](const testing::TestParamInfo<std::tuple<bool, uInt16>>& info) {
                           return std::string(std::get<0>(info.param) ? "Set" : "Clear") +
                                  "_Pages" + std::to_string(1 << std::get<1>(info.param));
                         });

}  // namespace
