/*
 * Turns the bytes at an address into a line of 6502 assembler text and gives outside code access
 * to the processor's registers. The opcode, read through the System, indexes M6502's mnemonics and
 * addressingModes tables; the mode then decides the text format, how many operand bytes are read
 * and the length returned. The only state is the System pointer, and the register accessors ask
 * that System for its processor on each call, so one must be attached before they are used.
 */
#include "D6502.hxx"

#include <cstdio>

// Keeps only the address of the System, which is not owned and must outlive this object.
D6502::D6502(System& system)
  : mySystem(&system)
{
}

D6502::~D6502()
{
}

uInt16 D6502::peekWord(uInt16 address)
{
  // The low byte comes first in memory: 0x34 then 0x12 gives 0x1234. It is read in its own
  // statement because C++ does not fix the order in which the operands of | are evaluated, and
  // reads can have side effects.
  uInt16 low = mySystem->peek(address);
  // The cast wraps the address, so a word at 0xFFFF takes its high byte from 0x0000.
  return static_cast<uInt16>(low | (mySystem->peek(static_cast<uInt16>(address + 1)) << 8));
}

// Every byte is read once and through the System, as the processor would,
// so hot spots in the operand switch banks here too.
int D6502::disassemble(uInt16 address, char* buffer, std::size_t size)
{
  uInt8 opcode = mySystem->peek(address);
  const char* mnemonic = M6502::mnemonics[opcode];
  uInt16 operand = static_cast<uInt16>(address + 1);

  switch(M6502::addressingModes[opcode])
  {
    case M6502::Absolute:
      std::snprintf(buffer, size, "%s $%04X", mnemonic, peekWord(operand));
      return 3;
    case M6502::AbsoluteX:
      std::snprintf(buffer, size, "%s $%04X,x", mnemonic, peekWord(operand));
      return 3;
    case M6502::AbsoluteY:
      std::snprintf(buffer, size, "%s $%04X,y", mnemonic, peekWord(operand));
      return 3;
    case M6502::Immediate:
      std::snprintf(buffer, size, "%s #$%02X", mnemonic, mySystem->peek(operand));
      return 2;
    // No operand is read. BRK is listed as Implied too, so its length here is 1.
    case M6502::Implied: std::snprintf(buffer, size, "%s", mnemonic); return 1;
    case M6502::Indirect:
      std::snprintf(buffer, size, "%s ($%04X)", mnemonic, peekWord(operand));
      return 3;
    case M6502::IndirectX:
      std::snprintf(buffer, size, "%s ($%02X,x)", mnemonic, mySystem->peek(operand));
      return 2;
    case M6502::IndirectY:
      std::snprintf(buffer, size, "%s ($%02X),y", mnemonic, mySystem->peek(operand));
      return 2;
    case M6502::Relative:
    {
      signed char offset = static_cast<signed char>(mySystem->peek(operand));
      // The offset counts from the next instruction, two bytes on, and is signed: at 0xF010 an
      // operand of 0xFB is -5, giving 0xF010 + 2 - 5 = 0xF00D. The cast keeps the target within 16
      // bits.
      std::snprintf(buffer, size, "%s $%04X", mnemonic, static_cast<uInt16>(address + 2 + offset));
      return 2;
    }
    case M6502::ZeroPage:
      std::snprintf(buffer, size, "%s $%02X", mnemonic, mySystem->peek(operand));
      return 2;
    case M6502::ZeroPageX:
      std::snprintf(buffer, size, "%s $%02X,x", mnemonic, mySystem->peek(operand));
      return 2;
    case M6502::ZeroPageY:
      std::snprintf(buffer, size, "%s $%02X,y", mnemonic, mySystem->peek(operand));
      return 2;
    case M6502::Invalid:
    // Shown as a data byte of length 1, so a listing resumes at the very next byte. The opcodes
    // whose mnemonic is "n/a" all have this mode, so that text is never printed.
    default: std::snprintf(buffer, size, "dc  $%02X", opcode); return 1;
  }
}

// clang-format off
uInt8 D6502::getA() const { return mySystem->cpu()->A; }
void D6502::setA(uInt8 value) { mySystem->cpu()->A = value; }
uInt8 D6502::getX() const { return mySystem->cpu()->X; }
void D6502::setX(uInt8 value) { mySystem->cpu()->X = value; }
uInt8 D6502::getY() const { return mySystem->cpu()->Y; }
void D6502::setY(uInt8 value) { mySystem->cpu()->Y = value; }
uInt8 D6502::getSP() const { return mySystem->cpu()->SP; }
void D6502::setSP(uInt8 value) { mySystem->cpu()->SP = value; }
uInt16 D6502::getPC() const { return mySystem->cpu()->PC; }
void D6502::setPC(uInt16 value) { mySystem->cpu()->PC = value; }
// Status goes through functions, unlike the other registers, because the processor keeps its flags
// in separate fields.
uInt8 D6502::getStatus() const { return mySystem->cpu()->statusRegister(); }
void D6502::setStatus(uInt8 value) { mySystem->cpu()->setStatusRegister(value); }
// clang-format on

std::ostream& operator<<(std::ostream& out, const M6502::AddressingMode& mode)
{
  // clang-format off
  static const char* const names[13] = {
    "$nnnn  ", "$nnnn,X", "$nnnn,Y", "#$nn   ", "implied", "($nnnn)", "($nn,X)",
    "($nn),Y", "invalid", "$nn    ", "$nn    ", "$nn,X  ", "$nn,Y  "
  };
  // clang-format on
  if(static_cast<unsigned>(mode) <= 12)
    out << names[mode];
  // The names are indexed by the mode's numeric value, so their order must follow the enum's. The
  // unsigned cast in the test turns a negative value into a large one, so a single comparison
  // guards both ends.
  return out;
}
