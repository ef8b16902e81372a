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
PLARIX_ALWAYS_INLINE void M6502Low::executeInstruction(uInt16& pc)
{
  IR = fetchByte(pc);
  mySystem->addCycles(myInstructionCosts[IR]);

  // clang-format off
  switch(IR)
  {
    // Loads
    case 0xA9: A = fetchByte(pc); setNZ(A); break;
    case 0xA5: A = peek(fetchByte(pc)); setNZ(A); break;
    case 0xB5: A = peek(zeroPageIndexed(pc, X)); setNZ(A); break;
    case 0xAD: A = peek(fetchWord(pc)); setNZ(A); break;
    case 0xBD: A = peek(absoluteIndexedRead(pc, X)); setNZ(A); break;
    case 0xB9: A = peek(absoluteIndexedRead(pc, Y)); setNZ(A); break;
    case 0xA1: A = peek(indirectX(pc)); setNZ(A); break;
    case 0xB1: A = peek(indirectYRead(pc)); setNZ(A); break;

    case 0xA2: X = fetchByte(pc); setNZ(X); break;
    case 0xA6: X = peek(fetchByte(pc)); setNZ(X); break;
    case 0xB6: X = peek(zeroPageIndexed(pc, Y)); setNZ(X); break;
    case 0xAE: X = peek(fetchWord(pc)); setNZ(X); break;
    case 0xBE: X = peek(absoluteIndexedRead(pc, Y)); setNZ(X); break;

    case 0xA0: Y = fetchByte(pc); setNZ(Y); break;
    case 0xA4: Y = peek(fetchByte(pc)); setNZ(Y); break;
    case 0xB4: Y = peek(zeroPageIndexed(pc, X)); setNZ(Y); break;
    case 0xAC: Y = peek(fetchWord(pc)); setNZ(Y); break;
    case 0xBC: Y = peek(absoluteIndexedRead(pc, X)); setNZ(Y); break;

    // Stores
    case 0x85: poke(fetchByte(pc), A); break;
    case 0x95: poke(zeroPageIndexed(pc, X), A); break;
    case 0x8D: poke(fetchWord(pc), A); break;
    case 0x9D: poke(absoluteIndexed(pc, X), A); break;
    case 0x99: poke(absoluteIndexed(pc, Y), A); break;
    case 0x81: poke(indirectX(pc), A); break;
    case 0x91: poke(indirectY(pc), A); break;

    case 0x86: poke(fetchByte(pc), X); break;
    case 0x96: poke(zeroPageIndexed(pc, Y), X); break;
    case 0x8E: poke(fetchWord(pc), X); break;

    case 0x84: poke(fetchByte(pc), Y); break;
    case 0x94: poke(zeroPageIndexed(pc, X), Y); break;
    case 0x8C: poke(fetchWord(pc), Y); break;

    // Logical and arithmetic operations on A
    case 0x09: ora(fetchByte(pc)); break;
    case 0x05: ora(peek(fetchByte(pc))); break;
    case 0x15: ora(peek(zeroPageIndexed(pc, X))); break;
    case 0x0D: ora(peek(fetchWord(pc))); break;
    case 0x1D: ora(peek(absoluteIndexedRead(pc, X))); break;
    case 0x19: ora(peek(absoluteIndexedRead(pc, Y))); break;
    case 0x01: ora(peek(indirectX(pc))); break;
    case 0x11: ora(peek(indirectYRead(pc))); break;

    case 0x29: andWith(fetchByte(pc)); break;
    case 0x25: andWith(peek(fetchByte(pc))); break;
    case 0x35: andWith(peek(zeroPageIndexed(pc, X))); break;
    case 0x2D: andWith(peek(fetchWord(pc))); break;
    case 0x3D: andWith(peek(absoluteIndexedRead(pc, X))); break;
    case 0x39: andWith(peek(absoluteIndexedRead(pc, Y))); break;
    case 0x21: andWith(peek(indirectX(pc))); break;
    case 0x31: andWith(peek(indirectYRead(pc))); break;

    case 0x49: eor(fetchByte(pc)); break;
    case 0x45: eor(peek(fetchByte(pc))); break;
    case 0x55: eor(peek(zeroPageIndexed(pc, X))); break;
    case 0x4D: eor(peek(fetchWord(pc))); break;
    case 0x5D: eor(peek(absoluteIndexedRead(pc, X))); break;
    case 0x59: eor(peek(absoluteIndexedRead(pc, Y))); break;
    case 0x41: eor(peek(indirectX(pc))); break;
    case 0x51: eor(peek(indirectYRead(pc))); break;

    case 0x69: adc(fetchByte(pc)); break;
    case 0x65: adc(peek(fetchByte(pc))); break;
    case 0x75: adc(peek(zeroPageIndexed(pc, X))); break;
    case 0x6D: adc(peek(fetchWord(pc))); break;
    case 0x7D: adc(peek(absoluteIndexedRead(pc, X))); break;
    case 0x79: adc(peek(absoluteIndexedRead(pc, Y))); break;
    case 0x61: adc(peek(indirectX(pc))); break;
    case 0x71: adc(peek(indirectYRead(pc))); break;

    case 0xE9: case 0xEB: sbc(fetchByte(pc)); break;
    case 0xE5: sbc(peek(fetchByte(pc))); break;
    case 0xF5: sbc(peek(zeroPageIndexed(pc, X))); break;
    case 0xED: sbc(peek(fetchWord(pc))); break;
    case 0xFD: sbc(peek(absoluteIndexedRead(pc, X))); break;
    case 0xF9: sbc(peek(absoluteIndexedRead(pc, Y))); break;
    case 0xE1: sbc(peek(indirectX(pc))); break;
    case 0xF1: sbc(peek(indirectYRead(pc))); break;

    // Compares and BIT
    case 0xC9: compare(A, fetchByte(pc)); break;
    case 0xC5: compare(A, peek(fetchByte(pc))); break;
    case 0xD5: compare(A, peek(zeroPageIndexed(pc, X))); break;
    case 0xCD: compare(A, peek(fetchWord(pc))); break;
    case 0xDD: compare(A, peek(absoluteIndexedRead(pc, X))); break;
    case 0xD9: compare(A, peek(absoluteIndexedRead(pc, Y))); break;
    case 0xC1: compare(A, peek(indirectX(pc))); break;
    case 0xD1: compare(A, peek(indirectYRead(pc))); break;

    case 0xE0: compare(X, fetchByte(pc)); break;
    case 0xE4: compare(X, peek(fetchByte(pc))); break;
    case 0xEC: compare(X, peek(fetchWord(pc))); break;

    case 0xC0: compare(Y, fetchByte(pc)); break;
    case 0xC4: compare(Y, peek(fetchByte(pc))); break;
    case 0xCC: compare(Y, peek(fetchWord(pc))); break;

    case 0x24: bit(peek(fetchByte(pc))); break;
    case 0x2C: bit(peek(fetchWord(pc))); break;

    // Shifts, rotates, increments and decrements
    case 0x0A: A = asl(A); break;
    case 0x06: { uInt16 a = fetchByte(pc); poke(a, asl(peek(a))); } break;
    case 0x16: { uInt16 a = zeroPageIndexed(pc, X); poke(a, asl(peek(a))); } break;
    case 0x0E: { uInt16 a = fetchWord(pc); poke(a, asl(peek(a))); } break;
    case 0x1E: { uInt16 a = absoluteIndexed(pc, X); poke(a, asl(peek(a))); } break;

    case 0x4A: A = lsr(A); break;
    case 0x46: { uInt16 a = fetchByte(pc); poke(a, lsr(peek(a))); } break;
    case 0x56: { uInt16 a = zeroPageIndexed(pc, X); poke(a, lsr(peek(a))); } break;
    case 0x4E: { uInt16 a = fetchWord(pc); poke(a, lsr(peek(a))); } break;
    case 0x5E: { uInt16 a = absoluteIndexed(pc, X); poke(a, lsr(peek(a))); } break;

    case 0x2A: A = rol(A); break;
    case 0x26: { uInt16 a = fetchByte(pc); poke(a, rol(peek(a))); } break;
    case 0x36: { uInt16 a = zeroPageIndexed(pc, X); poke(a, rol(peek(a))); } break;
    case 0x2E: { uInt16 a = fetchWord(pc); poke(a, rol(peek(a))); } break;
    case 0x3E: { uInt16 a = absoluteIndexed(pc, X); poke(a, rol(peek(a))); } break;

    case 0x6A: A = ror(A); break;
    case 0x66: { uInt16 a = fetchByte(pc); poke(a, ror(peek(a))); } break;
    case 0x76: { uInt16 a = zeroPageIndexed(pc, X); poke(a, ror(peek(a))); } break;
    case 0x6E: { uInt16 a = fetchWord(pc); poke(a, ror(peek(a))); } break;
    case 0x7E: { uInt16 a = absoluteIndexed(pc, X); poke(a, ror(peek(a))); } break;

    case 0xE6: { uInt16 a = fetchByte(pc); poke(a, increment(peek(a))); } break;
    case 0xF6: { uInt16 a = zeroPageIndexed(pc, X); poke(a, increment(peek(a))); } break;
    case 0xEE: { uInt16 a = fetchWord(pc); poke(a, increment(peek(a))); } break;
    case 0xFE: { uInt16 a = absoluteIndexed(pc, X); poke(a, increment(peek(a))); } break;

    case 0xC6: { uInt16 a = fetchByte(pc); poke(a, decrement(peek(a))); } break;
    case 0xD6: { uInt16 a = zeroPageIndexed(pc, X); poke(a, decrement(peek(a))); } break;
    case 0xCE: { uInt16 a = fetchWord(pc); poke(a, decrement(peek(a))); } break;
    case 0xDE: { uInt16 a = absoluteIndexed(pc, X); poke(a, decrement(peek(a))); } break;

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
    case 0x4C: pc = fetchWord(pc); break;
    case 0x6C:
    {
      uInt16 pointer = fetchWord(pc);
      uInt16 low = peek(pointer);
      // The pointer's high byte comes from the same page.
      uInt16 high = peek(static_cast<uInt16>((pointer & 0xFF00) | ((pointer + 1) & 0xFF)));
      pc = static_cast<uInt16>(low | (high << 8));
    }
    break;

    case 0x20:
    {
      uInt16 low = fetchByte(pc);
      stackDummyRead();
      push(static_cast<uInt8>(pc >> 8));
      push(static_cast<uInt8>(pc));
      pc = static_cast<uInt16>(low | (peek(pc) << 8));
    }
    break;

    case 0x60:
    {
      stackDummyRead();
      uInt16 low = pull();
      uInt16 address = static_cast<uInt16>(low | (pull() << 8));
      peek(address);
      pc = static_cast<uInt16>(address + 1);
    }
    break;

    case 0x40:
    {
      stackDummyRead();
      setStatusRegister(pull());
      uInt16 low = pull();
      pc = static_cast<uInt16>(low | (pull() << 8));
    }
    break;

    case 0x00:
    {
      fetchByte(pc);
      B = true;
      push(static_cast<uInt8>(pc >> 8));
      push(static_cast<uInt8>(pc));
      push(statusRegister());
      I = true;
      uInt16 low = peek(0xFFFE);
      pc = static_cast<uInt16>(low | (peek(0xFFFF) << 8));
    }
    break;

    // Branches
    case 0x10: branch(pc, !N); break;
    case 0x30: branch(pc, N); break;
    case 0x50: branch(pc, !V); break;
    case 0x70: branch(pc, V); break;
    case 0x90: branch(pc, !C); break;
    case 0xB0: branch(pc, C); break;
    case 0xD0: branch(pc, nonZero); break;
    case 0xF0: branch(pc, !nonZero); break;

    // Undocumented read-modify-write operations
    case 0x03: { uInt16 a = indirectX(pc); poke(a, slo(peek(a))); } break;
    case 0x07: { uInt16 a = fetchByte(pc); poke(a, slo(peek(a))); } break;
    case 0x0F: { uInt16 a = fetchWord(pc); poke(a, slo(peek(a))); } break;
    case 0x13: { uInt16 a = indirectY(pc); poke(a, slo(peek(a))); } break;
    case 0x17: { uInt16 a = zeroPageIndexed(pc, X); poke(a, slo(peek(a))); } break;
    case 0x1B: { uInt16 a = absoluteIndexed(pc, Y); poke(a, slo(peek(a))); } break;
    case 0x1F: { uInt16 a = absoluteIndexed(pc, X); poke(a, slo(peek(a))); } break;

    case 0x23: { uInt16 a = indirectX(pc); poke(a, rla(peek(a))); } break;
    case 0x27: { uInt16 a = fetchByte(pc); poke(a, rla(peek(a))); } break;
    case 0x2F: { uInt16 a = fetchWord(pc); poke(a, rla(peek(a))); } break;
    case 0x33: { uInt16 a = indirectY(pc); poke(a, rla(peek(a))); } break;
    case 0x37: { uInt16 a = zeroPageIndexed(pc, X); poke(a, rla(peek(a))); } break;
    case 0x3B: { uInt16 a = absoluteIndexed(pc, Y); poke(a, rla(peek(a))); } break;
    case 0x3F: { uInt16 a = absoluteIndexed(pc, X); poke(a, rla(peek(a))); } break;

    case 0x43: { uInt16 a = indirectX(pc); poke(a, sre(peek(a))); } break;
    case 0x47: { uInt16 a = fetchByte(pc); poke(a, sre(peek(a))); } break;
    case 0x4F: { uInt16 a = fetchWord(pc); poke(a, sre(peek(a))); } break;
    case 0x53: { uInt16 a = indirectY(pc); poke(a, sre(peek(a))); } break;
    case 0x57: { uInt16 a = zeroPageIndexed(pc, X); poke(a, sre(peek(a))); } break;
    case 0x5B: { uInt16 a = absoluteIndexed(pc, Y); poke(a, sre(peek(a))); } break;
    case 0x5F: { uInt16 a = absoluteIndexed(pc, X); poke(a, sre(peek(a))); } break;

    case 0x63: { uInt16 a = indirectX(pc); poke(a, rra(peek(a))); } break;
    case 0x67: { uInt16 a = fetchByte(pc); poke(a, rra(peek(a))); } break;
    case 0x6F: { uInt16 a = fetchWord(pc); poke(a, rra(peek(a))); } break;
    case 0x73: { uInt16 a = indirectY(pc); poke(a, rra(peek(a))); } break;
    case 0x77: { uInt16 a = zeroPageIndexed(pc, X); poke(a, rra(peek(a))); } break;
    case 0x7B: { uInt16 a = absoluteIndexed(pc, Y); poke(a, rra(peek(a))); } break;
    case 0x7F: { uInt16 a = absoluteIndexed(pc, X); poke(a, rra(peek(a))); } break;

    case 0xC3: { uInt16 a = indirectX(pc); poke(a, dcp(peek(a))); } break;
    case 0xC7: { uInt16 a = fetchByte(pc); poke(a, dcp(peek(a))); } break;
    case 0xCF: { uInt16 a = fetchWord(pc); poke(a, dcp(peek(a))); } break;
    case 0xD3: { uInt16 a = indirectY(pc); poke(a, dcp(peek(a))); } break;
    case 0xD7: { uInt16 a = zeroPageIndexed(pc, X); poke(a, dcp(peek(a))); } break;
    case 0xDB: { uInt16 a = absoluteIndexed(pc, Y); poke(a, dcp(peek(a))); } break;
    case 0xDF: { uInt16 a = absoluteIndexed(pc, X); poke(a, dcp(peek(a))); } break;

    case 0xE3: { uInt16 a = indirectX(pc); poke(a, isb(peek(a))); } break;
    case 0xE7: { uInt16 a = fetchByte(pc); poke(a, isb(peek(a))); } break;
    case 0xEF: { uInt16 a = fetchWord(pc); poke(a, isb(peek(a))); } break;
    case 0xF3: { uInt16 a = indirectY(pc); poke(a, isb(peek(a))); } break;
    case 0xF7: { uInt16 a = zeroPageIndexed(pc, X); poke(a, isb(peek(a))); } break;
    case 0xFB: { uInt16 a = absoluteIndexed(pc, Y); poke(a, isb(peek(a))); } break;
    case 0xFF: { uInt16 a = absoluteIndexed(pc, X); poke(a, isb(peek(a))); } break;

    // Undocumented loads and stores
    case 0x83: poke(indirectX(pc), A & X); break;
    case 0x87: poke(fetchByte(pc), A & X); break;
    case 0x8F: poke(fetchWord(pc), A & X); break;
    case 0x97: poke(zeroPageIndexed(pc, Y), A & X); break;

    case 0xA3: lax(peek(indirectX(pc))); break;
    case 0xA7: lax(peek(fetchByte(pc))); break;
    case 0xAF: lax(peek(fetchWord(pc))); break;
    case 0xB3: lax(peek(indirectYRead(pc))); break;
    case 0xB7: lax(peek(zeroPageIndexed(pc, Y))); break;
    case 0xBF: lax(peek(absoluteIndexedRead(pc, Y))); break;

    case 0xBB: las(peek(absoluteIndexedRead(pc, Y))); break;

    case 0x9B:
    {
      uInt16 a = absoluteIndexed(pc, Y);
      SP = A & X;
      poke(a, highByteMask(SP, a));
    }
    break;
    case 0x93: { uInt16 a = indirectY(pc); poke(a, highByteMask(A & X, a)); } break;
    case 0x9F: { uInt16 a = absoluteIndexed(pc, Y); poke(a, highByteMask(A & X, a)); } break;
    case 0x9E: { uInt16 a = absoluteIndexed(pc, Y); poke(a, highByteMask(X, a)); } break;
    case 0x9C: { uInt16 a = absoluteIndexed(pc, X); poke(a, highByteMask(Y, a)); } break;

    // Undocumented immediate operations
    case 0x0B: case 0x2B: anc(fetchByte(pc)); break;
    case 0x4B: asr(fetchByte(pc)); break;
    case 0x6B: arr(fetchByte(pc)); break;
    case 0x8B: ane(fetchByte(pc)); break;
    case 0xAB: lxa(fetchByte(pc)); break;
    case 0xCB: sbx(fetchByte(pc)); break;

    // No operation; the forms with an operand still read it
    case 0x1A: case 0x3A: case 0x5A: case 0x7A: case 0xDA: case 0xEA: case 0xFA:
      break;
    case 0x80: case 0x82: case 0x89: case 0xC2: case 0xE2:
      fetchByte(pc);
      break;
    case 0x04: case 0x44: case 0x64:
      peek(fetchByte(pc));
      break;
    case 0x14: case 0x34: case 0x54: case 0x74: case 0xD4: case 0xF4:
      peek(zeroPageIndexed(pc, X));
      break;
    case 0x0C:
      peek(fetchWord(pc));
      break;
    case 0x1C: case 0x3C: case 0x5C: case 0x7C: case 0xDC: case 0xFC:
      peek(absoluteIndexedRead(pc, X));
      break;

    // Jam
    case 0x02: case 0x12: case 0x22: case 0x32: case 0x42: case 0x52:
    case 0x62: case 0x72: case 0x92: case 0xB2: case 0xD2: case 0xF2:
      jam();
      break;
  }
  // clang-format on
}

bool M6502Low::execute(uInt32 number)
{
  // Requests made before the call are dropped; a jam stays in force.
  myExecutionFlags &= FatalError;
  for(;;)
  {
    // PC stays in a local for the run: as a member it would be reloaded
    // after every byte stored on the bus, which may alias it.
    uInt16 pc = PC;
    while(!myExecutionFlags && number != 0)
    {
      executeInstruction(pc);
      --number;
    }
    PC = pc;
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
