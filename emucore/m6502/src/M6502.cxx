/*
 * Holds the 6502's opcode tables and the parts of the processor around instruction execution:
 * setup, reset, and requests from outside. The three opcode tables are parallel, so a change to an
 * opcode's entry in one usually needs a matching look at the others. An object is constructed,
 * then given its System by install, and only then reset, since reset fetches the start address
 * through that System. Interrupts, stop requests and the fatal error state share the bits of
 * myExecutionFlags, which reset clears together.
 */
#include "M6502.hxx"

// Conversions for decimal arithmetic: table 0 turns a BCD byte into its binary value, table 1
// turns a binary value into the BCD of its last two decimal digits. They are shared by all
// processors and hold zeros until the first one is constructed; later constructors write the same
// values again.
uInt8 M6502::bcdTables[2][256];

// clang-format off
const M6502::AddressingMode M6502::addressingModes[256] = {
  //     _0          _1          _2          _3          _4          _5          _6          _7          _8          _9          _A          _B          _C          _D          _E          _F
  /*0_*/ Implied,    IndirectX,  Invalid,    IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Absolute,   Absolute,   Absolute,   Absolute,
  /*1_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageX,  ZeroPageX,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteX,  AbsoluteX,
  /*2_*/ Absolute,   IndirectX,  Invalid,    IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Absolute,   Absolute,   Absolute,   Absolute,
  /*3_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageX,  ZeroPageX,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteX,  AbsoluteX,
  /*4_*/ Implied,    IndirectX,  Invalid,    IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Absolute,   Absolute,   Absolute,   Absolute,
  /*5_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageX,  ZeroPageX,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteX,  AbsoluteX,
  /*6_*/ Implied,    IndirectX,  Invalid,    IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Indirect,   Absolute,   Absolute,   Absolute,
  /*7_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageX,  ZeroPageX,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteX,  AbsoluteX,
  /*8_*/ Immediate,  IndirectX,  Immediate,  IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Absolute,   Absolute,   Absolute,   Absolute,
  /*9_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageY,  ZeroPageY,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteY,  AbsoluteY,
  /*A_*/ Immediate,  IndirectX,  Immediate,  IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Absolute,   Absolute,   Absolute,   Absolute,
  /*B_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageY,  ZeroPageY,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteY,  AbsoluteY,
  /*C_*/ Immediate,  IndirectX,  Immediate,  IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Absolute,   Absolute,   Absolute,   Absolute,
  /*D_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageX,  ZeroPageX,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteX,  AbsoluteX,
  /*E_*/ Immediate,  IndirectX,  Immediate,  IndirectX,  ZeroPage,   ZeroPage,   ZeroPage,   ZeroPage,   Implied,    Immediate,  Implied,    Immediate,  Absolute,   Absolute,   Absolute,   Absolute,
  /*F_*/ Relative,   IndirectY,  Invalid,    IndirectY,  ZeroPageX,  ZeroPageX,  ZeroPageX,  ZeroPageX,  Implied,    AbsoluteY,  Implied,    AbsoluteY,  AbsoluteX,  AbsoluteX,  AbsoluteX,  AbsoluteX
};
// clang-format on

// clang-format off
const uInt32 M6502::instructionCycles[256] = {
  //     _0 _1 _2 _3 _4 _5 _6 _7 _8 _9 _A _B _C _D _E _F
  /*0_*/ 7, 6, 2, 8, 3, 3, 5, 5, 3, 2, 2, 2, 4, 4, 6, 6,
  /*1_*/ 2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,
  /*2_*/ 6, 6, 2, 8, 3, 3, 5, 5, 4, 2, 2, 2, 4, 4, 6, 6,
  /*3_*/ 2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,
  /*4_*/ 6, 6, 2, 8, 3, 3, 5, 5, 3, 2, 2, 2, 3, 4, 6, 6,
  /*5_*/ 2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,
  /*6_*/ 6, 6, 2, 8, 3, 3, 5, 5, 4, 2, 2, 2, 5, 4, 6, 6,
  /*7_*/ 2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,
  /*8_*/ 2, 6, 2, 6, 3, 3, 3, 3, 2, 2, 2, 2, 4, 4, 4, 4,
  /*9_*/ 2, 6, 2, 6, 4, 4, 4, 4, 2, 5, 2, 5, 5, 5, 5, 5,
  /*A_*/ 2, 6, 2, 6, 3, 3, 3, 3, 2, 2, 2, 2, 4, 4, 4, 4,
  /*B_*/ 2, 5, 2, 5, 4, 4, 4, 4, 2, 4, 2, 4, 4, 4, 4, 4,
  /*C_*/ 2, 6, 2, 8, 3, 3, 5, 5, 2, 2, 2, 2, 4, 4, 6, 6,
  /*D_*/ 2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7,
  /*E_*/ 2, 6, 2, 8, 3, 3, 5, 5, 2, 2, 2, 2, 4, 4, 6, 6,
  /*F_*/ 2, 5, 2, 8, 4, 4, 6, 6, 2, 4, 2, 7, 4, 4, 7, 7
};
// clang-format on

// clang-format off
const char* const M6502::mnemonics[256] = {
  //     _0     _1     _2     _3     _4     _5     _6     _7     _8     _9     _A      _B     _C     _D     _E     _F
  /*0_*/ "BRK", "ORA", "n/a", "slo", "nop", "ORA", "ASL", "slo", "PHP", "ORA", "ASLA", "anc", "nop", "ORA", "ASL", "slo",
  /*1_*/ "BPL", "ORA", "n/a", "slo", "nop", "ORA", "ASL", "slo", "CLC", "ORA", "nop",  "slo", "nop", "ORA", "ASL", "slo",
  /*2_*/ "JSR", "AND", "n/a", "rla", "BIT", "AND", "ROL", "rla", "PLP", "AND", "ROLA", "anc", "BIT", "AND", "ROL", "rla",
  /*3_*/ "BMI", "AND", "n/a", "rla", "nop", "AND", "ROL", "rla", "SEC", "AND", "nop",  "rla", "nop", "AND", "ROL", "rla",
  /*4_*/ "RTI", "EOR", "n/a", "sre", "nop", "EOR", "LSR", "sre", "PHA", "EOR", "LSRA", "asr", "JMP", "EOR", "LSR", "sre",
  /*5_*/ "BVC", "EOR", "n/a", "sre", "nop", "EOR", "LSR", "sre", "CLI", "EOR", "nop",  "sre", "nop", "EOR", "LSR", "sre",
  /*6_*/ "RTS", "ADC", "n/a", "rra", "nop", "ADC", "ROR", "rra", "PLA", "ADC", "RORA", "arr", "JMP", "ADC", "ROR", "rra",
  /*7_*/ "BVS", "ADC", "n/a", "rra", "nop", "ADC", "ROR", "rra", "SEI", "ADC", "nop",  "rra", "nop", "ADC", "ROR", "rra",
  /*8_*/ "nop", "STA", "nop", "sax", "STY", "STA", "STX", "sax", "DEY", "nop", "TXA",  "ane", "STY", "STA", "STX", "sax",
  /*9_*/ "BCC", "STA", "n/a", "sha", "STY", "STA", "STX", "sax", "TYA", "STA", "TXS",  "shs", "shy", "STA", "shx", "sha",
  /*A_*/ "LDY", "LDA", "LDX", "lax", "LDY", "LDA", "LDX", "lax", "TAY", "LDA", "TAX",  "lxa", "LDY", "LDA", "LDX", "lax",
  /*B_*/ "BCS", "LDA", "n/a", "lax", "LDY", "LDA", "LDX", "lax", "CLV", "LDA", "TSX",  "las", "LDY", "LDA", "LDX", "lax",
  /*C_*/ "CPY", "CMP", "nop", "dcp", "CPY", "CMP", "DEC", "dcp", "INY", "CMP", "DEX",  "sbx", "CPY", "CMP", "DEC", "dcp",
  /*D_*/ "BNE", "CMP", "n/a", "dcp", "nop", "CMP", "DEC", "dcp", "CLD", "CMP", "nop",  "dcp", "nop", "CMP", "DEC", "dcp",
  /*E_*/ "CPX", "SBC", "nop", "isb", "CPX", "SBC", "INC", "isb", "INX", "SBC", "NOP",  "sbc", "CPX", "SBC", "INC", "isb",
  /*F_*/ "BEQ", "SBC", "n/a", "isb", "nop", "SBC", "INC", "isb", "SED", "SBC", "nop",  "isb", "nop", "SBC", "INC", "isb"
};
// clang-format on

// Registers are set to 0 here only so that nothing reads an undefined
// value; reset gives them their power-on state.
M6502::M6502(uInt32 cyclesPerProcessorCycle)
  : A(0),
    X(0),
    Y(0),
    SP(0),
    IR(0),
    PC(0),
    N(false),
    V(false),
    B(false),
    D(false),
    I(false),
    nonZero(false),
    C(false),
    myExecutionFlags(0),
    mySystem(nullptr),
    myCyclesPerProcessorCycle(cyclesPerProcessorCycle)
{
  // One pass over all byte values fills both conversion tables, indexed by value, and the cost
  // table, indexed by opcode.
  for(uInt32 i = 0; i < 256; ++i)
  {
    // 0x42 gives 2 + 4 * 10 = 42. Digits above 9 are not rejected: 0x1F gives 15 + 10 = 25, and
    // the largest result, 165 for 0xFF, still fits a byte.
    bcdTables[0][i] = static_cast<uInt8>((i & 0x0F) + (i >> 4) * 10);
    // The hundreds are dropped: 142 gives 4 in the high nibble and 2 in the low, 0x42. The largest
    // sum of two BCD bytes and a carry, 99 + 99 + 1 = 199, is within the table, but the carry out
    // has to be found from the sum itself.
    bcdTables[1][i] = static_cast<uInt8>((((i % 100) / 10) << 4) | (i % 10));
    // Costs are in system cycles: with 3 to a processor cycle, LDA absolute (0xAD) costs 4 * 3 =
    // 12. They are base costs, without the extra cycles of a taken branch or of an indexed read
    // that crosses a page. They are computed here once, so a later change to
    // myCyclesPerProcessorCycle would not reach them.
    myInstructionCosts[i] = myCyclesPerProcessorCycle * instructionCycles[i];
  }
}

M6502::~M6502()
{
}

void M6502::install(System& system)
{
  // The System is referred to, not owned; the destructor leaves it alone. Until this call the
  // pointer is null and reset must not be called.
  mySystem = &system;
}

void M6502::reset()
{
  // Drops pending interrupts, an unserved stop request and a fatal error alike, so a request meant
  // to survive a reset must be made after it.
  myExecutionFlags = 0;
  A = X = Y = 0;
  // The 6502's stack lies in page 1 and grows downwards, so the first push goes to 0x01FF.
  SP = 0xFF;
  // Only bit 5 is set, which belongs to no flag on the 6502; the bits of all the real flags,
  // interrupt disable and decimal among them, are clear.
  setStatusRegister(0x20);
  // The start address is in the reset vector, low byte at 0xFFFC and high byte at 0xFFFD: 0x00 and
  // 0xF0 start the program at 0xF000. The reads go through the System, so whatever is mapped there
  // at this moment supplies the vector; a bank-switched cartridge must already have its starting
  // bank in place.
  uInt16 low = mySystem->peek(0xFFFC);
  PC = static_cast<uInt16>(low | (mySystem->peek(0xFFFD) << 8));
}

void M6502::irq()
{
  // Only records the request; no register or stack byte changes here. Being one bit and not a
  // count, several requests made before it is served merge into one.
  myExecutionFlags |= IrqPending;
}

void M6502::nmi()
{
  // A bit of its own, so an NMI and an IRQ can be pending together without either hiding the
  // other.
  myExecutionFlags |= NmiPending;
}

void M6502::stop()
{
  // Returns at once and does not wait for execution to end. The OR leaves pending interrupts and a
  // fatal error as they are.
  myExecutionFlags |= StopRequested;
}

bool M6502::hasFatalError() const
{
  // Testing the bit does not clear it; reset does.
  return (myExecutionFlags & FatalError) != 0;
}

M6502::AddressingMode M6502::addressingMode(uInt8 opcode)
{
  // An 8-bit opcode cannot index past the 256 entries, so no range check is needed. Undefined
  // opcodes are covered as well, some with a real mode and the rest with Invalid.
  return addressingModes[opcode];
}
