#include "M6502Low.hxx"

#include <iostream>

M6502Low::M6502Low(uInt32 cyclesPerProcessorCycle)
  : M6502(cyclesPerProcessorCycle)
{
}

M6502Low::~M6502Low()
{
}

// The whole table cost is charged right after the fetch, so every later
// access of the instruction sees the count of the instruction's end.
PLARIX_ALWAYS_INLINE void M6502Low::executeInstruction()
{
  IR = fetchByte();
  mySystem->addCycles(myInstructionCosts[IR]);

  switch(IR)
  {
    // Loads
    case 0xA9: A = fetchByte(); setNZ(A); break;
    case 0xA5: A = peek(fetchByte()); setNZ(A); break;
    case 0xB5: A = peek(zeroPageIndexed(X)); setNZ(A); break;
    case 0xAD: A = peek(fetchWord()); setNZ(A); break;
    case 0xBD: A = peek(absoluteIndexedRead(X)); setNZ(A); break;
    case 0xB9: A = peek(absoluteIndexedRead(Y)); setNZ(A); break;
    case 0xA1: A = peek(indirectX()); setNZ(A); break;
    case 0xB1: A = peek(indirectYRead()); setNZ(A); break;

    case 0xA2: X = fetchByte(); setNZ(X); break;
    case 0xA6: X = peek(fetchByte()); setNZ(X); break;
    case 0xB6: X = peek(zeroPageIndexed(Y)); setNZ(X); break;
    case 0xAE: X = peek(fetchWord()); setNZ(X); break;
    case 0xBE: X = peek(absoluteIndexedRead(Y)); setNZ(X); break;

    case 0xA0: Y = fetchByte(); setNZ(Y); break;
    case 0xA4: Y = peek(fetchByte()); setNZ(Y); break;
    case 0xB4: Y = peek(zeroPageIndexed(X)); setNZ(Y); break;
    case 0xAC: Y = peek(fetchWord()); setNZ(Y); break;
    case 0xBC: Y = peek(absoluteIndexedRead(X)); setNZ(Y); break;

    // Stores
    case 0x85: poke(fetchByte(), A); break;
    case 0x95: poke(zeroPageIndexed(X), A); break;
    case 0x8D: poke(fetchWord(), A); break;
    case 0x9D: poke(absoluteIndexed(X), A); break;
    case 0x99: poke(absoluteIndexed(Y), A); break;
    case 0x81: poke(indirectX(), A); break;
    case 0x91: poke(indirectY(), A); break;

    case 0x86: poke(fetchByte(), X); break;
    case 0x96: poke(zeroPageIndexed(Y), X); break;
    case 0x8E: poke(fetchWord(), X); break;

    case 0x84: poke(fetchByte(), Y); break;
    case 0x94: poke(zeroPageIndexed(X), Y); break;
    case 0x8C: poke(fetchWord(), Y); break;

    // Logical and arithmetic operations on A
    case 0x09: ora(fetchByte()); break;
    case 0x05: ora(peek(fetchByte())); break;
    case 0x15: ora(peek(zeroPageIndexed(X))); break;
    case 0x0D: ora(peek(fetchWord())); break;
    case 0x1D: ora(peek(absoluteIndexedRead(X))); break;
    case 0x19: ora(peek(absoluteIndexedRead(Y))); break;
    case 0x01: ora(peek(indirectX())); break;
    case 0x11: ora(peek(indirectYRead())); break;

    case 0x29: andWith(fetchByte()); break;
    case 0x25: andWith(peek(fetchByte())); break;
    case 0x35: andWith(peek(zeroPageIndexed(X))); break;
    case 0x2D: andWith(peek(fetchWord())); break;
    case 0x3D: andWith(peek(absoluteIndexedRead(X))); break;
    case 0x39: andWith(peek(absoluteIndexedRead(Y))); break;
    case 0x21: andWith(peek(indirectX())); break;
    case 0x31: andWith(peek(indirectYRead())); break;

    case 0x49: eor(fetchByte()); break;
    case 0x45: eor(peek(fetchByte())); break;
    case 0x55: eor(peek(zeroPageIndexed(X))); break;
    case 0x4D: eor(peek(fetchWord())); break;
    case 0x5D: eor(peek(absoluteIndexedRead(X))); break;
    case 0x59: eor(peek(absoluteIndexedRead(Y))); break;
    case 0x41: eor(peek(indirectX())); break;
    case 0x51: eor(peek(indirectYRead())); break;

    case 0x69: adc(fetchByte()); break;
    case 0x65: adc(peek(fetchByte())); break;
    case 0x75: adc(peek(zeroPageIndexed(X))); break;
    case 0x6D: adc(peek(fetchWord())); break;
    case 0x7D: adc(peek(absoluteIndexedRead(X))); break;
    case 0x79: adc(peek(absoluteIndexedRead(Y))); break;
    case 0x61: adc(peek(indirectX())); break;
    case 0x71: adc(peek(indirectYRead())); break;

    case 0xE9: case 0xEB: sbc(fetchByte()); break;
    case 0xE5: sbc(peek(fetchByte())); break;
    case 0xF5: sbc(peek(zeroPageIndexed(X))); break;
    case 0xED: sbc(peek(fetchWord())); break;
    case 0xFD: sbc(peek(absoluteIndexedRead(X))); break;
    case 0xF9: sbc(peek(absoluteIndexedRead(Y))); break;
    case 0xE1: sbc(peek(indirectX())); break;
    case 0xF1: sbc(peek(indirectYRead())); break;

    // Compares and BIT
    case 0xC9: compare(A, fetchByte()); break;
    case 0xC5: compare(A, peek(fetchByte())); break;
    case 0xD5: compare(A, peek(zeroPageIndexed(X))); break;
    case 0xCD: compare(A, peek(fetchWord())); break;
    case 0xDD: compare(A, peek(absoluteIndexedRead(X))); break;
    case 0xD9: compare(A, peek(absoluteIndexedRead(Y))); break;
    case 0xC1: compare(A, peek(indirectX())); break;
    case 0xD1: compare(A, peek(indirectYRead())); break;

    case 0xE0: compare(X, fetchByte()); break;
    case 0xE4: compare(X, peek(fetchByte())); break;
    case 0xEC: compare(X, peek(fetchWord())); break;

    case 0xC0: compare(Y, fetchByte()); break;
    case 0xC4: compare(Y, peek(fetchByte())); break;
    case 0xCC: compare(Y, peek(fetchWord())); break;

    case 0x24: bit(peek(fetchByte())); break;
    case 0x2C: bit(peek(fetchWord())); break;

    // Shifts, rotates, increments and decrements
    case 0x0A: A = asl(A); break;
    case 0x06: { uInt16 a = fetchByte(); poke(a, asl(peek(a))); } break;
    case 0x16: { uInt16 a = zeroPageIndexed(X); poke(a, asl(peek(a))); } break;
    case 0x0E: { uInt16 a = fetchWord(); poke(a, asl(peek(a))); } break;
    case 0x1E: { uInt16 a = absoluteIndexed(X); poke(a, asl(peek(a))); } break;

    case 0x4A: A = lsr(A); break;
    case 0x46: { uInt16 a = fetchByte(); poke(a, lsr(peek(a))); } break;
    case 0x56: { uInt16 a = zeroPageIndexed(X); poke(a, lsr(peek(a))); } break;
    case 0x4E: { uInt16 a = fetchWord(); poke(a, lsr(peek(a))); } break;
    case 0x5E: { uInt16 a = absoluteIndexed(X); poke(a, lsr(peek(a))); } break;

    case 0x2A: A = rol(A); break;
    case 0x26: { uInt16 a = fetchByte(); poke(a, rol(peek(a))); } break;
    case 0x36: { uInt16 a = zeroPageIndexed(X); poke(a, rol(peek(a))); } break;
    case 0x2E: { uInt16 a = fetchWord(); poke(a, rol(peek(a))); } break;
    case 0x3E: { uInt16 a = absoluteIndexed(X); poke(a, rol(peek(a))); } break;

    case 0x6A: A = ror(A); break;
    case 0x66: { uInt16 a = fetchByte(); poke(a, ror(peek(a))); } break;
    case 0x76: { uInt16 a = zeroPageIndexed(X); poke(a, ror(peek(a))); } break;
    case 0x6E: { uInt16 a = fetchWord(); poke(a, ror(peek(a))); } break;
    case 0x7E: { uInt16 a = absoluteIndexed(X); poke(a, ror(peek(a))); } break;

    case 0xE6: { uInt16 a = fetchByte(); poke(a, increment(peek(a))); } break;
    case 0xF6: { uInt16 a = zeroPageIndexed(X); poke(a, increment(peek(a))); } break;
    case 0xEE: { uInt16 a = fetchWord(); poke(a, increment(peek(a))); } break;
    case 0xFE: { uInt16 a = absoluteIndexed(X); poke(a, increment(peek(a))); } break;

    case 0xC6: { uInt16 a = fetchByte(); poke(a, decrement(peek(a))); } break;
    case 0xD6: { uInt16 a = zeroPageIndexed(X); poke(a, decrement(peek(a))); } break;
    case 0xCE: { uInt16 a = fetchWord(); poke(a, decrement(peek(a))); } break;
    case 0xDE: { uInt16 a = absoluteIndexed(X); poke(a, decrement(peek(a))); } break;

    // Register operations
    case 0xE8: X = increment(X); break;
    case 0xC8: Y = increment(Y); break;
    case 0xCA: X = decrement(X); break;
    case 0x88: Y = decrement(Y); break;
    case 0xAA: X = A; setNZ(X); break;
    case 0xA8: Y = A; setNZ(Y); break;
    case 0x8A: A = X; setNZ(A); break;
    case 0x98: A = Y; setNZ(A); break;
    case 0xBA: X = SP; setNZ(X); break;
    case 0x9A: SP = X; break;

    // Flags
    case 0x18: C = false; break;
    case 0x38: C = true; break;
    case 0x58: I = false; break;
    case 0x78: I = true; break;
    case 0xB8: V = false; break;
    case 0xD8: D = false; break;
    case 0xF8: D = true; break;

    // Stack
    case 0x48: push(A); break;
    case 0x08: push(statusRegister()); break;
    case 0x68: stackDummyRead(); A = pull(); setNZ(A); break;
    case 0x28: stackDummyRead(); setStatusRegister(pull()); break;

    // Jumps, subroutines and interrupts
    case 0x4C: PC = fetchWord(); break;
    case 0x6C:
    {
      uInt16 pointer = fetchWord();
      uInt16 low = peek(pointer);
      // The pointer's high byte comes from the same page.
      uInt16 high = peek(static_cast<uInt16>((pointer & 0xFF00) | ((pointer + 1) & 0xFF)));
      PC = static_cast<uInt16>(low | (high << 8));
    }
    break;

    case 0x20:
    {
      uInt16 low = fetchByte();
      stackDummyRead();
      push(static_cast<uInt8>(PC >> 8));
      push(static_cast<uInt8>(PC));
      PC = static_cast<uInt16>(low | (peek(PC) << 8));
    }
    break;

    case 0x60:
    {
      stackDummyRead();
      uInt16 low = pull();
      uInt16 address = static_cast<uInt16>(low | (pull() << 8));
      peek(address);
      PC = static_cast<uInt16>(address + 1);
    }
    break;

    case 0x40:
    {
      stackDummyRead();
      setStatusRegister(pull());
      uInt16 low = pull();
      PC = static_cast<uInt16>(low | (pull() << 8));
    }
    break;

    case 0x00:
    {
      fetchByte();
      B = true;
      push(static_cast<uInt8>(PC >> 8));
      push(static_cast<uInt8>(PC));
      push(statusRegister());
      I = true;
      uInt16 low = peek(0xFFFE);
      PC = static_cast<uInt16>(low | (peek(0xFFFF) << 8));
    }
    break;

    // Branches
    case 0x10: branch(!N); break;
    case 0x30: branch(N); break;
    case 0x50: branch(!V); break;
    case 0x70: branch(V); break;
    case 0x90: branch(!C); break;
    case 0xB0: branch(C); break;
    case 0xD0: branch(nonZero); break;
    case 0xF0: branch(!nonZero); break;

    // Undocumented read-modify-write operations
    case 0x03: { uInt16 a = indirectX(); poke(a, slo(peek(a))); } break;
    case 0x07: { uInt16 a = fetchByte(); poke(a, slo(peek(a))); } break;
    case 0x0F: { uInt16 a = fetchWord(); poke(a, slo(peek(a))); } break;
    case 0x13: { uInt16 a = indirectY(); poke(a, slo(peek(a))); } break;
    case 0x17: { uInt16 a = zeroPageIndexed(X); poke(a, slo(peek(a))); } break;
    case 0x1B: { uInt16 a = absoluteIndexed(Y); poke(a, slo(peek(a))); } break;
    case 0x1F: { uInt16 a = absoluteIndexed(X); poke(a, slo(peek(a))); } break;

    case 0x23: { uInt16 a = indirectX(); poke(a, rla(peek(a))); } break;
    case 0x27: { uInt16 a = fetchByte(); poke(a, rla(peek(a))); } break;
    case 0x2F: { uInt16 a = fetchWord(); poke(a, rla(peek(a))); } break;
    case 0x33: { uInt16 a = indirectY(); poke(a, rla(peek(a))); } break;
    case 0x37: { uInt16 a = zeroPageIndexed(X); poke(a, rla(peek(a))); } break;
    case 0x3B: { uInt16 a = absoluteIndexed(Y); poke(a, rla(peek(a))); } break;
    case 0x3F: { uInt16 a = absoluteIndexed(X); poke(a, rla(peek(a))); } break;

    case 0x43: { uInt16 a = indirectX(); poke(a, sre(peek(a))); } break;
    case 0x47: { uInt16 a = fetchByte(); poke(a, sre(peek(a))); } break;
    case 0x4F: { uInt16 a = fetchWord(); poke(a, sre(peek(a))); } break;
    case 0x53: { uInt16 a = indirectY(); poke(a, sre(peek(a))); } break;
    case 0x57: { uInt16 a = zeroPageIndexed(X); poke(a, sre(peek(a))); } break;
    case 0x5B: { uInt16 a = absoluteIndexed(Y); poke(a, sre(peek(a))); } break;
    case 0x5F: { uInt16 a = absoluteIndexed(X); poke(a, sre(peek(a))); } break;

    case 0x63: { uInt16 a = indirectX(); poke(a, rra(peek(a))); } break;
    case 0x67: { uInt16 a = fetchByte(); poke(a, rra(peek(a))); } break;
    case 0x6F: { uInt16 a = fetchWord(); poke(a, rra(peek(a))); } break;
    case 0x73: { uInt16 a = indirectY(); poke(a, rra(peek(a))); } break;
    case 0x77: { uInt16 a = zeroPageIndexed(X); poke(a, rra(peek(a))); } break;
    case 0x7B: { uInt16 a = absoluteIndexed(Y); poke(a, rra(peek(a))); } break;
    case 0x7F: { uInt16 a = absoluteIndexed(X); poke(a, rra(peek(a))); } break;

    case 0xC3: { uInt16 a = indirectX(); poke(a, dcp(peek(a))); } break;
    case 0xC7: { uInt16 a = fetchByte(); poke(a, dcp(peek(a))); } break;
    case 0xCF: { uInt16 a = fetchWord(); poke(a, dcp(peek(a))); } break;
    case 0xD3: { uInt16 a = indirectY(); poke(a, dcp(peek(a))); } break;
    case 0xD7: { uInt16 a = zeroPageIndexed(X); poke(a, dcp(peek(a))); } break;
    case 0xDB: { uInt16 a = absoluteIndexed(Y); poke(a, dcp(peek(a))); } break;
    case 0xDF: { uInt16 a = absoluteIndexed(X); poke(a, dcp(peek(a))); } break;

    case 0xE3: { uInt16 a = indirectX(); poke(a, isb(peek(a))); } break;
    case 0xE7: { uInt16 a = fetchByte(); poke(a, isb(peek(a))); } break;
    case 0xEF: { uInt16 a = fetchWord(); poke(a, isb(peek(a))); } break;
    case 0xF3: { uInt16 a = indirectY(); poke(a, isb(peek(a))); } break;
    case 0xF7: { uInt16 a = zeroPageIndexed(X); poke(a, isb(peek(a))); } break;
    case 0xFB: { uInt16 a = absoluteIndexed(Y); poke(a, isb(peek(a))); } break;
    case 0xFF: { uInt16 a = absoluteIndexed(X); poke(a, isb(peek(a))); } break;

    // Undocumented loads and stores
    case 0x83: poke(indirectX(), A & X); break;
    case 0x87: poke(fetchByte(), A & X); break;
    case 0x8F: poke(fetchWord(), A & X); break;
    case 0x97: poke(zeroPageIndexed(Y), A & X); break;

    case 0xA3: lax(peek(indirectX())); break;
    case 0xA7: lax(peek(fetchByte())); break;
    case 0xAF: lax(peek(fetchWord())); break;
    case 0xB3: lax(peek(indirectYRead())); break;
    case 0xB7: lax(peek(zeroPageIndexed(Y))); break;
    case 0xBF: lax(peek(absoluteIndexedRead(Y))); break;

    case 0xBB: las(peek(absoluteIndexedRead(Y))); break;

    case 0x9B:
    {
      uInt16 a = absoluteIndexed(Y);
      SP = A & X;
      poke(a, highByteMask(SP, a));
    }
    break;
    case 0x93: { uInt16 a = indirectY(); poke(a, highByteMask(A & X, a)); } break;
    case 0x9F: { uInt16 a = absoluteIndexed(Y); poke(a, highByteMask(A & X, a)); } break;
    case 0x9E: { uInt16 a = absoluteIndexed(Y); poke(a, highByteMask(X, a)); } break;
    case 0x9C: { uInt16 a = absoluteIndexed(X); poke(a, highByteMask(Y, a)); } break;

    // Undocumented immediate operations
    case 0x0B: case 0x2B: anc(fetchByte()); break;
    case 0x4B: asr(fetchByte()); break;
    case 0x6B: arr(fetchByte()); break;
    case 0x8B: ane(fetchByte()); break;
    case 0xAB: lxa(fetchByte()); break;
    case 0xCB: sbx(fetchByte()); break;

    // No operation; the forms with an operand still read it
    case 0x1A: case 0x3A: case 0x5A: case 0x7A: case 0xDA: case 0xEA: case 0xFA:
      break;
    case 0x80: case 0x82: case 0x89: case 0xC2: case 0xE2:
      fetchByte();
      break;
    case 0x04: case 0x44: case 0x64:
      peek(fetchByte());
      break;
    case 0x14: case 0x34: case 0x54: case 0x74: case 0xD4: case 0xF4:
      peek(zeroPageIndexed(X));
      break;
    case 0x0C:
      peek(fetchWord());
      break;
    case 0x1C: case 0x3C: case 0x5C: case 0x7C: case 0xDC: case 0xFC:
      peek(absoluteIndexedRead(X));
      break;

    // Jam
    case 0x02: case 0x12: case 0x22: case 0x32: case 0x42: case 0x52:
    case 0x62: case 0x72: case 0x92: case 0xB2: case 0xD2: case 0xF2:
      jam();
      break;
  }
}

bool M6502Low::execute(uInt32 number)
{
  // Requests made before the call are dropped; a jam stays in force.
  myExecutionFlags &= FatalError;
  for(;;)
  {
    while(!myExecutionFlags && number != 0)
    {
      executeInstruction();
      --number;
    }
    if(myExecutionFlags & (IrqPending | NmiPending))
      serviceInterrupt();
    if(myExecutionFlags & StopRequested)
      return true;
    if(myExecutionFlags & FatalError)
      return false;
    if(number == 0)
      return true;
  }
}

// An IRQ while I is set is dropped, not held; with both pending and I
// clear, the IRQ wins and the NMI is dropped.
void M6502Low::serviceInterrupt()
{
  if((myExecutionFlags & IrqPending) && !I)
    enterInterrupt(0xFFFE);
  else if(myExecutionFlags & NmiPending)
    enterInterrupt(0xFFFA);
  myExecutionFlags &= static_cast<uInt8>(~(IrqPending | NmiPending));
}

void M6502Low::enterInterrupt(uInt16 vector)
{
  mySystem->addCycles(7 * myCyclesPerProcessorCycle);
  push(static_cast<uInt8>(PC >> 8));
  push(static_cast<uInt8>(PC));
  push(static_cast<uInt8>(statusRegister() & ~0x10));
  D = false;
  if(vector == 0xFFFE)
    I = true;
  uInt16 low = peek(vector);
  PC = static_cast<uInt16>(low | (peek(static_cast<uInt16>(vector + 1)) << 8));
}

void M6502Low::jam()
{
  myExecutionFlags |= FatalError;
  std::cerr << "Illegal Instruction! " << std::hex << static_cast<unsigned>(IR) << std::endl;
}
