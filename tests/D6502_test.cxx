// The disassembler: the text and length of every addressing mode, branch
// targets that wrap, bounded output, reads through the System, the register
// operations and the addressing-mode names.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "D6502.hxx"
#include "FlatRam.hxx"
#include "M6502Low.hxx"
#include "System.hxx"

namespace {

// Members are built in declaration order and the debugger is constructed from the system, so
// system must stay ahead of it. The ram pointer is kept for loading bytes and inspecting the
// recorded reads; Machine itself never deletes it.
struct Machine
{
    // RAM behind device calls, so every read is seen.
    Machine()
      : system(16, 6),
        ram(new FlatRam(true)),
        debugger(system)
    {
      system.attach(new M6502Low(1));
      system.attach(ram);
    }

    System system;
    FlatRam* ram;
    D6502 debugger;
};

// A branch target is the address after the two-byte instruction plus the signed offset, cut to 16
// bits: at 0xFFFE, offset 0x05 gives 0x0000 + 5 = 0x0005, and at 0x0000, offset 0xF0 gives 0x0002
// - 16 = 0xFFF2. The last case makes the operand fetch itself wrap, with its high byte at 0x0000.
TEST(D6502, TextAndLengthOfEveryAddressingMode)
{
  struct
  {
      uInt16 address;
      std::vector<uInt8> bytes;
      const char* text;
      int length;
  } cases[] = {
    {0x1000, {0x8D, 0x00, 0x02}, "STA $0200", 3},
    {0x1000, {0xBD, 0x34, 0x12}, "LDA $1234,x", 3},
    {0x1000, {0x9F, 0xCD, 0xAB}, "sha $ABCD,y", 3},
    {0x1000, {0xA9, 0x42}, "LDA #$42", 2},
    {0x1000, {0x0A}, "ASLA", 1},
    {0x1000, {0xEA}, "NOP", 1},
    {0x1000, {0x6C, 0xFF, 0x12}, "JMP ($12FF)", 3},
    {0x1000, {0xA1, 0x80}, "LDA ($80,x)", 2},
    {0x1000, {0x01, 0xFF}, "ORA ($FF,x)", 2},
    {0x1000, {0xB1, 0x80}, "LDA ($80),y", 2},
    {0x1000, {0x02}, "dc  $02", 1},
    {0x1000, {0xF2}, "dc  $F2", 1},
    {0x1000, {0xD0, 0xFE}, "BNE $1000", 2},
    {0xFFFE, {0x10, 0x05}, "BPL $0005", 2},
    {0x0000, {0x30, 0xF0}, "BMI $FFF2", 2},
    {0x20FE, {0xB0, 0x7F}, "BCS $217F", 2},
    {0x1000, {0xA5, 0x0F}, "LDA $0F", 2},
    {0x1000, {0xB5, 0x80}, "LDA $80,x", 2},
    {0x1000, {0xB7, 0x80}, "lax $80,y", 2},
    {0xFFFE, {0xAD, 0x34, 0x12}, "LDA $1234", 3},
  };
  for(const auto& c : cases)
  {
    Machine m;
    m.ram->load(c.address, c.bytes);
    char text[D6502::TextSize];
    EXPECT_EQ(m.debugger.disassemble(c.address, text, sizeof(text)), c.length) << c.text;
    EXPECT_STREQ(text, c.text);
  }
}

TEST(D6502, ReadsEachByteOfTheInstructionOnceThroughTheSystem)
{
  // clang-format off
  struct { std::vector<uInt8> bytes; std::vector<uInt16> reads; } cases[] = {
    { { 0xEA, 0xEA, 0xEA }, { 0x1FFF } },
    { { 0xA9, 0xEA, 0xEA }, { 0x1FFF, 0x2000 } },
    { { 0xAD, 0x34, 0x12 }, { 0x1FFF, 0x2000, 0x2001 } },
  };
  // clang-format on
  for(const auto& c : cases)
  {
    // A new machine for each case starts with an empty read log. Loading at 0x1FFF puts the
    // operands on the next page.
    Machine m;
    m.ram->load(0x1FFF, c.bytes);
    char text[D6502::TextSize];
    m.debugger.disassemble(0x1FFF, text, sizeof(text));
    EXPECT_EQ(m.ram->reads, c.reads) << text;
    // The index picks the last byte read: LDA $1234 takes three reads and leaves bytes[2], 0x12,
    // on the bus.
    EXPECT_EQ(m.system.lastBusValue(), c.bytes[c.reads.size() - 1]) << text;
    EXPECT_EQ(m.system.cycleCount(), 0u);
  }
}

TEST(D6502, TextNeverPassesTheGivenSize)
{
  Machine m;
  m.ram->load(0x1000, {0x01, 0xFF});
  char text[8];
  std::memset(text, '#', sizeof(text));

  // Five bytes hold four characters and the terminator, so "ORA ($FF,x)" is cut to "ORA ". The
  // result is the instruction's length, not the text's, and stays 2.
  EXPECT_EQ(m.debugger.disassemble(0x1000, text, 5), 2);
  EXPECT_STREQ(text, "ORA ");
  EXPECT_EQ(std::string(text + 5, 3), "###");

  std::memset(text, '#', sizeof(text));
  // With size 0 not even a terminator may be written, so all eight marks survive.
  EXPECT_EQ(m.debugger.disassemble(0x1000, text, 0), 2);
  EXPECT_EQ(std::string(text, 8), "########");
}

TEST(D6502, RegisterOperationsReachTheAttachedProcessor)
{
  Machine m;
  m.debugger.setA(0x11);
  m.debugger.setX(0x22);
  m.debugger.setY(0x33);
  m.debugger.setSP(0x44);
  m.debugger.setPC(0x5566);
  m.debugger.setStatus(0xC3);
  EXPECT_EQ(m.debugger.getA(), 0x11);
  EXPECT_EQ(m.debugger.getX(), 0x22);
  EXPECT_EQ(m.debugger.getY(), 0x33);
  EXPECT_EQ(m.debugger.getSP(), 0x44);
  EXPECT_EQ(m.debugger.getPC(), 0x5566);
  // Bit 5 of the status reads as set whatever was stored: 0xC3 | 0x20 = 0xE3, and the 0x00 stored
  // below comes back as 0x20.
  EXPECT_EQ(m.debugger.getStatus(), 0xE3);
  EXPECT_EQ(m.system.cpu()->statusRegister(), 0xE3);
  m.debugger.setStatus(0x00);
  EXPECT_EQ(m.debugger.getStatus(), 0x20);

  // The registers are the ones the processor runs with: INX at 0x5566.
  (*m.ram)[0x5566] = 0xE8;
  m.system.cpu()->execute(1);
  EXPECT_EQ(m.debugger.getX(), 0x23);
  EXPECT_EQ(m.debugger.getPC(), 0x5567);
}

TEST(D6502, AddressingModeNamesAreSevenCharacters)
{
  // The index is the numeric value of the mode, so reordering the enumeration breaks this table.
  // Entries 9 and 10 are different modes with the same text.
  const char* names[13] = {"$nnnn  ", "$nnnn,X", "$nnnn,Y", "#$nn   ", "implied",
                           "($nnnn)", "($nn,X)", "($nn),Y", "invalid", "$nn    ",
                           "$nn    ", "$nn,X  ", "$nn,Y  "};
  for(int mode = 0; mode < 13; ++mode)
  {
    std::ostringstream out;
    out << static_cast<M6502::AddressingMode>(mode);
    EXPECT_EQ(out.str(), names[mode]) << mode;
  }
  std::ostringstream out;
  // 13 is one past the last named mode and must print nothing.
  out << static_cast<M6502::AddressingMode>(13);
  EXPECT_EQ(out.str(), "");
}

}
