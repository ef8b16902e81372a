/*
 * Runs 6502 code one whole instruction at a time, taking its timing from a cost table rather than
 * from single bus cycles. execute copies the bus state and the program counter into a Run and
 * passes it to executeInstruction until the count is spent or an execution flag is raised. It then
 * writes both back before it acts on interrupts, stop requests and jams. In the big switch, an
 * addressing helper consumes the operand and yields an address, and an operation then works on the
 * registers and flags. Interrupt entry uses mySystem and PC directly, so it must run between two
 * Runs, not during one.
 */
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
inline PLARIX_ALWAYS_INLINE void M6502Low::executeInstruction(Run& run)
{
  // After this fetch pc stands on the byte behind the opcode. Each case has to step pc over its
  // own operand bytes, or the next pass would execute an operand as an opcode.
  IR = fetchByte(run);
  // The table value is added unscaled, while the extras for page crossings and taken branches are
  // multiples of myCyclesPerProcessorCycle. The table therefore has to hold its costs in the bus's
  // own cycle unit already.
  run.bus.addCycles(myInstructionCosts[IR]);

  // clang-format off
  switch(IR)
  {
    // Loads
    case 0xA9: A = fetchByte(run); setNZ(A); break;
    // Here the fetched byte is an address in page 0 and not the value itself: operand 0x80 loads A
    // from 0x0080.
    case 0xA5: A = peek(run, fetchByte(run)); setNZ(A); break;
    // The indexed sum is cut to 8 bits and so stays in page 0: operand 0xF0 with X = 0x20 reads
    // 0x0010, not 0x0110.
    case 0xB5: A = peek(run, zeroPageIndexed(run, X)); setNZ(A); break;
    // Address operands are stored low byte first, so the bytes 0x34 0x12 read from 0x1234.
    case 0xAD: A = peek(run, fetchWord(run)); setNZ(A); break;
    // The Read form of the helper adds one processor cycle when indexing changes the high byte.
    // Base 0x12F0 with X = 0x20 gives 0x1310 and pays it; with X = 0x05 it gives 0x12F5 and does
    // not.
    case 0xBD: A = peek(run, absoluteIndexedRead(run, X)); setNZ(A); break;
    case 0xB9: A = peek(run, absoluteIndexedRead(run, Y)); setNZ(A); break;
    // X is added to the pointer's place, before the pointer is read: operand 0x80 with X = 4 takes
    // the address from 0x0084 and 0x0085.
    case 0xA1: A = peek(run, indirectX(run)); setNZ(A); break;
    // Y is added after the pointer is read: if 0x0080 and 0x0081 hold 0xF0 0x12 and Y = 0x20, the
    // load is from 0x1310 and pays the page-crossing cycle.
    case 0xB1: A = peek(run, indirectYRead(run)); setNZ(A); break;

    case 0xA2: X = fetchByte(run); setNZ(X); break;
    case 0xA6: X = peek(run, fetchByte(run)); setNZ(X); break;
    case 0xB6: X = peek(run, zeroPageIndexed(run, Y)); setNZ(X); break;
    case 0xAE: X = peek(run, fetchWord(run)); setNZ(X); break;
    case 0xBE: X = peek(run, absoluteIndexedRead(run, Y)); setNZ(X); break;

    case 0xA0: Y = fetchByte(run); setNZ(Y); break;
    case 0xA4: Y = peek(run, fetchByte(run)); setNZ(Y); break;
    case 0xB4: Y = peek(run, zeroPageIndexed(run, X)); setNZ(Y); break;
    case 0xAC: Y = peek(run, fetchWord(run)); setNZ(Y); break;
    case 0xBC: Y = peek(run, absoluteIndexedRead(run, X)); setNZ(Y); break;

    // Stores
    case 0x85: poke(run, fetchByte(run), A); break;
    case 0x95: poke(run, zeroPageIndexed(run, X), A); break;
    case 0x8D: poke(run, fetchWord(run), A); break;
    // Indexed stores use the helper without the crossing charge, so their time is the table cost
    // whether or not the index leaves the base's page. Swapping in absoluteIndexedRead would make
    // some stores a cycle too long.
    case 0x9D: poke(run, absoluteIndexed(run, X), A); break;
    case 0x99: poke(run, absoluteIndexed(run, Y), A); break;
    case 0x81: poke(run, indirectX(run), A); break;
    case 0x91: poke(run, indirectY(run), A); break;

    case 0x86: poke(run, fetchByte(run), X); break;
    case 0x96: poke(run, zeroPageIndexed(run, Y), X); break;
    case 0x8E: poke(run, fetchWord(run), X); break;

    case 0x84: poke(run, fetchByte(run), Y); break;
    case 0x94: poke(run, zeroPageIndexed(run, X), Y); break;
    case 0x8C: poke(run, fetchWord(run), Y); break;

    // Logical and arithmetic operations on A
    case 0x09: ora(fetchByte(run)); break;
    case 0x05: ora(peek(run, fetchByte(run))); break;
    case 0x15: ora(peek(run, zeroPageIndexed(run, X))); break;
    case 0x0D: ora(peek(run, fetchWord(run))); break;
    case 0x1D: ora(peek(run, absoluteIndexedRead(run, X))); break;
    case 0x19: ora(peek(run, absoluteIndexedRead(run, Y))); break;
    case 0x01: ora(peek(run, indirectX(run))); break;
    case 0x11: ora(peek(run, indirectYRead(run))); break;

    case 0x29: andWith(fetchByte(run)); break;
    case 0x25: andWith(peek(run, fetchByte(run))); break;
    case 0x35: andWith(peek(run, zeroPageIndexed(run, X))); break;
    case 0x2D: andWith(peek(run, fetchWord(run))); break;
    case 0x3D: andWith(peek(run, absoluteIndexedRead(run, X))); break;
    case 0x39: andWith(peek(run, absoluteIndexedRead(run, Y))); break;
    case 0x21: andWith(peek(run, indirectX(run))); break;
    case 0x31: andWith(peek(run, indirectYRead(run))); break;

    case 0x49: eor(fetchByte(run)); break;
    case 0x45: eor(peek(run, fetchByte(run))); break;
    case 0x55: eor(peek(run, zeroPageIndexed(run, X))); break;
    case 0x4D: eor(peek(run, fetchWord(run))); break;
    case 0x5D: eor(peek(run, absoluteIndexedRead(run, X))); break;
    case 0x59: eor(peek(run, absoluteIndexedRead(run, Y))); break;
    case 0x41: eor(peek(run, indirectX(run))); break;
    case 0x51: eor(peek(run, indirectYRead(run))); break;

    case 0x69: adc(fetchByte(run)); break;
    case 0x65: adc(peek(run, fetchByte(run))); break;
    case 0x75: adc(peek(run, zeroPageIndexed(run, X))); break;
    case 0x6D: adc(peek(run, fetchWord(run))); break;
    case 0x7D: adc(peek(run, absoluteIndexedRead(run, X))); break;
    case 0x79: adc(peek(run, absoluteIndexedRead(run, Y))); break;
    case 0x61: adc(peek(run, indirectX(run))); break;
    case 0x71: adc(peek(run, indirectYRead(run))); break;

    // 0xEB is an undocumented twin of the immediate subtraction 0xE9.
    case 0xE9: case 0xEB: sbc(fetchByte(run)); break;
    case 0xE5: sbc(peek(run, fetchByte(run))); break;
    case 0xF5: sbc(peek(run, zeroPageIndexed(run, X))); break;
    case 0xED: sbc(peek(run, fetchWord(run))); break;
    case 0xFD: sbc(peek(run, absoluteIndexedRead(run, X))); break;
    case 0xF9: sbc(peek(run, absoluteIndexedRead(run, Y))); break;
    case 0xE1: sbc(peek(run, indirectX(run))); break;
    case 0xF1: sbc(peek(run, indirectYRead(run))); break;

    // Compares and BIT
    case 0xC9: compare(A, fetchByte(run)); break;
    case 0xC5: compare(A, peek(run, fetchByte(run))); break;
    case 0xD5: compare(A, peek(run, zeroPageIndexed(run, X))); break;
    case 0xCD: compare(A, peek(run, fetchWord(run))); break;
    case 0xDD: compare(A, peek(run, absoluteIndexedRead(run, X))); break;
    case 0xD9: compare(A, peek(run, absoluteIndexedRead(run, Y))); break;
    case 0xC1: compare(A, peek(run, indirectX(run))); break;
    case 0xD1: compare(A, peek(run, indirectYRead(run))); break;

    case 0xE0: compare(X, fetchByte(run)); break;
    case 0xE4: compare(X, peek(run, fetchByte(run))); break;
    case 0xEC: compare(X, peek(run, fetchWord(run))); break;

    case 0xC0: compare(Y, fetchByte(run)); break;
    case 0xC4: compare(Y, peek(run, fetchByte(run))); break;
    case 0xCC: compare(Y, peek(run, fetchWord(run))); break;

    case 0x24: bit(peek(run, fetchByte(run))); break;
    case 0x2C: bit(peek(run, fetchWord(run))); break;

    // Shifts, rotates, increments and decrements
    case 0x0A: A = asl(A); break;
    // The operation is a template argument, so the call target is fixed at compile time. The
    // address is worked out once and serves both the read and the write; computing it twice would
    // consume the operand twice.
    case 0x06: modify<&M6502Low::asl>(run, fetchByte(run)); break;
    case 0x16: modify<&M6502Low::asl>(run, zeroPageIndexed(run, X)); break;
    case 0x0E: modify<&M6502Low::asl>(run, fetchWord(run)); break;
    // As with stores, the indexed read-modify-write forms take no page-crossing cycle; the table
    // cost is their whole time.
    case 0x1E: modify<&M6502Low::asl>(run, absoluteIndexed(run, X)); break;

    case 0x4A: A = lsr(A); break;
    case 0x46: modify<&M6502Low::lsr>(run, fetchByte(run)); break;
    case 0x56: modify<&M6502Low::lsr>(run, zeroPageIndexed(run, X)); break;
    case 0x4E: modify<&M6502Low::lsr>(run, fetchWord(run)); break;
    case 0x5E: modify<&M6502Low::lsr>(run, absoluteIndexed(run, X)); break;

    case 0x2A: A = rol(A); break;
    case 0x26: modify<&M6502Low::rol>(run, fetchByte(run)); break;
    case 0x36: modify<&M6502Low::rol>(run, zeroPageIndexed(run, X)); break;
    case 0x2E: modify<&M6502Low::rol>(run, fetchWord(run)); break;
    case 0x3E: modify<&M6502Low::rol>(run, absoluteIndexed(run, X)); break;

    case 0x6A: A = ror(A); break;
    case 0x66: modify<&M6502Low::ror>(run, fetchByte(run)); break;
    case 0x76: modify<&M6502Low::ror>(run, zeroPageIndexed(run, X)); break;
    case 0x6E: modify<&M6502Low::ror>(run, fetchWord(run)); break;
    case 0x7E: modify<&M6502Low::ror>(run, absoluteIndexed(run, X)); break;

    case 0xE6: modify<&M6502Low::increment>(run, fetchByte(run)); break;
    case 0xF6: modify<&M6502Low::increment>(run, zeroPageIndexed(run, X)); break;
    case 0xEE: modify<&M6502Low::increment>(run, fetchWord(run)); break;
    case 0xFE: modify<&M6502Low::increment>(run, absoluteIndexed(run, X)); break;

    case 0xC6: modify<&M6502Low::decrement>(run, fetchByte(run)); break;
    case 0xD6: modify<&M6502Low::decrement>(run, zeroPageIndexed(run, X)); break;
    case 0xCE: modify<&M6502Low::decrement>(run, fetchWord(run)); break;
    case 0xDE: modify<&M6502Low::decrement>(run, absoluteIndexed(run, X)); break;

    // Register operations
    case 0xE8: X = increment(X); break;
    // No setNZ follows here, unlike in the transfers below, so the flags are left to the helper,
    // which the memory forms share through modify.
    case 0xC8: Y = increment(Y); break;
    case 0xCA: X = decrement(X); break;
    case 0x88: Y = decrement(Y); break;
    case 0xAA: X = A; setNZ(X); break;
    case 0xA8: Y = A; setNZ(Y); break;
    case 0x8A: A = X; setNZ(A); break;
    case 0x98: A = Y; setNZ(A); break;
    case 0xBA: X = SP; setNZ(X); break;
    // The one transfer that leaves N and Z alone; the opposite one, 0xBA, sets them.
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
    case 0x48: push(run, A); break;
    case 0x08: push(run, statusRegister()); break;
    // The dummy read looks at the slot SP points to before pull raises SP. Its value is dropped,
    // but a device serving that page still sees the access.
    case 0x68: stackDummyRead(run); A = pull(run); setNZ(A); break;
    case 0x28: stackDummyRead(run); setStatusRegister(pull(run)); break;

    // Jumps, subroutines and interrupts
    case 0x4C: run.pc = fetchWord(run); break;
    case 0x6C:
    {
      // A pointer of 0x12FF takes its low byte from 0x12FF and its high byte from 0x1200, not
      // 0x1300. This is the known behaviour of the NMOS 6502, and programs may depend on it.
      uInt16 pointer = fetchWord(run);
      uInt16 low = peek(run, pointer);
      // The pointer's high byte comes from the same page.
      uInt16 high = peek(run, static_cast<uInt16>((pointer & 0xFF00) | ((pointer + 1) & 0xFF)));
      run.pc = static_cast<uInt16>(low | (high << 8));
    }
    break;

    case 0x20:
    {
      // Only the low operand byte is fetched before the pushes, so the return address pushed is
      // that of the instruction's last byte. For a call at 0x1000 it is 0x1002, and the subroutine
      // return adds the missing 1.
      uInt16 low = fetchByte(run);
      stackDummyRead(run);
      push(run, static_cast<uInt8>(run.pc >> 8));
      push(run, static_cast<uInt8>(run.pc));
      // The high byte is read after both pushes and through peek, which leaves pc alone, as pc is
      // replaced at once.
      run.pc = static_cast<uInt16>(low | (peek(run, run.pc) << 8));
    }
    break;

    case 0x60:
    {
      stackDummyRead(run);
      uInt16 low = pull(run);
      // The low byte comes off first because the call pushed it last. The two pulls stand in
      // separate statements to fix that order.
      uInt16 address = static_cast<uInt16>(low | (pull(run) << 8));
      // A dummy read at the pulled address, the last byte of the call; its result is not used.
      peek(run, address);
      run.pc = static_cast<uInt16>(address + 1);
    }
    break;

    case 0x40:
    {
      stackDummyRead(run);
      // The status was pushed last and so is pulled first. The address after it is used without
      // adding 1, since an interrupt pushes the address of the next instruction to run.
      setStatusRegister(pull(run));
      uInt16 low = pull(run);
      run.pc = static_cast<uInt16>(low | (pull(run) << 8));
    }
    break;

    case 0x00:
    {
      // Skips the byte after the opcode, so a break at 0x2000 pushes 0x2002 as its return address.
      fetchByte(run);
      // Raised before the status is pushed, so that a handler can tell a break from a hardware
      // interrupt, whose entry clears bit 4 in the pushed byte.
      B = true;
      push(run, static_cast<uInt8>(run.pc >> 8));
      push(run, static_cast<uInt8>(run.pc));
      push(run, statusRegister());
      I = true;
      uInt16 low = peek(run, 0xFFFE);
      run.pc = static_cast<uInt16>(low | (peek(run, 0xFFFF) << 8));
    }
    break;

    // Branches
    case 0x10: branch(run, !N); break;
    case 0x30: branch(run, N); break;
    case 0x50: branch(run, !V); break;
    case 0x70: branch(run, V); break;
    case 0x90: branch(run, !C); break;
    case 0xB0: branch(run, C); break;
    // The zero flag is held inverted as nonZero, so "not equal" tests it directly and "equal"
    // negates it.
    case 0xD0: branch(run, nonZero); break;
    case 0xF0: branch(run, !nonZero); break;

    // Undocumented read-modify-write operations
    case 0x03: modify<&M6502Low::slo>(run, indirectX(run)); break;
    case 0x07: modify<&M6502Low::slo>(run, fetchByte(run)); break;
    case 0x0F: modify<&M6502Low::slo>(run, fetchWord(run)); break;
    // Uses indirectY and not indirectYRead: these forms write as well, and like the other
    // read-modify-write forms they take no crossing cycle.
    case 0x13: modify<&M6502Low::slo>(run, indirectY(run)); break;
    case 0x17: modify<&M6502Low::slo>(run, zeroPageIndexed(run, X)); break;
    case 0x1B: modify<&M6502Low::slo>(run, absoluteIndexed(run, Y)); break;
    case 0x1F: modify<&M6502Low::slo>(run, absoluteIndexed(run, X)); break;

    case 0x23: modify<&M6502Low::rla>(run, indirectX(run)); break;
    case 0x27: modify<&M6502Low::rla>(run, fetchByte(run)); break;
    case 0x2F: modify<&M6502Low::rla>(run, fetchWord(run)); break;
    case 0x33: modify<&M6502Low::rla>(run, indirectY(run)); break;
    case 0x37: modify<&M6502Low::rla>(run, zeroPageIndexed(run, X)); break;
    case 0x3B: modify<&M6502Low::rla>(run, absoluteIndexed(run, Y)); break;
    case 0x3F: modify<&M6502Low::rla>(run, absoluteIndexed(run, X)); break;

    case 0x43: modify<&M6502Low::sre>(run, indirectX(run)); break;
    case 0x47: modify<&M6502Low::sre>(run, fetchByte(run)); break;
    case 0x4F: modify<&M6502Low::sre>(run, fetchWord(run)); break;
    case 0x53: modify<&M6502Low::sre>(run, indirectY(run)); break;
    case 0x57: modify<&M6502Low::sre>(run, zeroPageIndexed(run, X)); break;
    case 0x5B: modify<&M6502Low::sre>(run, absoluteIndexed(run, Y)); break;
    case 0x5F: modify<&M6502Low::sre>(run, absoluteIndexed(run, X)); break;

    case 0x63: modify<&M6502Low::rra>(run, indirectX(run)); break;
    case 0x67: modify<&M6502Low::rra>(run, fetchByte(run)); break;
    case 0x6F: modify<&M6502Low::rra>(run, fetchWord(run)); break;
    case 0x73: modify<&M6502Low::rra>(run, indirectY(run)); break;
    case 0x77: modify<&M6502Low::rra>(run, zeroPageIndexed(run, X)); break;
    case 0x7B: modify<&M6502Low::rra>(run, absoluteIndexed(run, Y)); break;
    case 0x7F: modify<&M6502Low::rra>(run, absoluteIndexed(run, X)); break;

    case 0xC3: modify<&M6502Low::dcp>(run, indirectX(run)); break;
    case 0xC7: modify<&M6502Low::dcp>(run, fetchByte(run)); break;
    case 0xCF: modify<&M6502Low::dcp>(run, fetchWord(run)); break;
    case 0xD3: modify<&M6502Low::dcp>(run, indirectY(run)); break;
    case 0xD7: modify<&M6502Low::dcp>(run, zeroPageIndexed(run, X)); break;
    case 0xDB: modify<&M6502Low::dcp>(run, absoluteIndexed(run, Y)); break;
    case 0xDF: modify<&M6502Low::dcp>(run, absoluteIndexed(run, X)); break;

    case 0xE3: modify<&M6502Low::isb>(run, indirectX(run)); break;
    case 0xE7: modify<&M6502Low::isb>(run, fetchByte(run)); break;
    case 0xEF: modify<&M6502Low::isb>(run, fetchWord(run)); break;
    case 0xF3: modify<&M6502Low::isb>(run, indirectY(run)); break;
    case 0xF7: modify<&M6502Low::isb>(run, zeroPageIndexed(run, X)); break;
    case 0xFB: modify<&M6502Low::isb>(run, absoluteIndexed(run, Y)); break;
    case 0xFF: modify<&M6502Low::isb>(run, absoluteIndexed(run, X)); break;

    // Undocumented loads and stores
    case 0x83: poke(run, indirectX(run), A & X); break;
    case 0x87: poke(run, fetchByte(run), A & X); break;
    case 0x8F: poke(run, fetchWord(run), A & X); break;
    case 0x97: poke(run, zeroPageIndexed(run, Y), A & X); break;

    case 0xA3: lax(peek(run, indirectX(run))); break;
    case 0xA7: lax(peek(run, fetchByte(run))); break;
    case 0xAF: lax(peek(run, fetchWord(run))); break;
    case 0xB3: lax(peek(run, indirectYRead(run))); break;
    case 0xB7: lax(peek(run, zeroPageIndexed(run, Y))); break;
    case 0xBF: lax(peek(run, absoluteIndexedRead(run, Y))); break;

    case 0xBB: las(peek(run, absoluteIndexedRead(run, Y))); break;

    case 0x9B:
    {
      // SP receives the full A & X, while the byte stored is masked further by the address's high
      // byte; the mask does not reach SP.
      uInt16 a = absoluteIndexed(run, Y);
      SP = A & X;
      storeHighMasked(run, a, SP);
    }
    break;
    case 0x93: storeHighMasked(run, indirectY(run), A & X); break;
    case 0x9F: storeHighMasked(run, absoluteIndexed(run, Y), A & X); break;
    case 0x9E: storeHighMasked(run, absoluteIndexed(run, Y), X); break;
    case 0x9C: storeHighMasked(run, absoluteIndexed(run, X), Y); break;

    // Undocumented immediate operations
    case 0x0B: case 0x2B: anc(fetchByte(run)); break;
    case 0x4B: asr(fetchByte(run)); break;
    case 0x6B: arr(fetchByte(run)); break;
    case 0x8B: ane(fetchByte(run)); break;
    case 0xAB: lxa(fetchByte(run)); break;
    case 0xCB: sbx(fetchByte(run)); break;

    // No operation; the forms with an operand still read it
    case 0x1A: case 0x3A: case 0x5A: case 0x7A: case 0xDA: case 0xEA: case 0xFA:
      break;
    case 0x80: case 0x82: case 0x89: case 0xC2: case 0xE2:
      // The operand has no use, but it has to be fetched to move pc past it.
      fetchByte(run);
      break;
    case 0x04: case 0x44: case 0x64:
      // The value is dropped, yet the read must reach the bus, because a device may react to being
      // read.
      peek(run, fetchByte(run));
      break;
    case 0x14: case 0x34: case 0x54: case 0x74: case 0xD4: case 0xF4:
      peek(run, zeroPageIndexed(run, X));
      break;
    case 0x0C:
      peek(run, fetchWord(run));
      break;
    case 0x1C: case 0x3C: case 0x5C: case 0x7C: case 0xDC: case 0xFC:
      // These still pay for a page crossing, just as a load with the same addressing would.
      peek(run, absoluteIndexedRead(run, X));
      break;

    // Jam
    case 0x02: case 0x12: case 0x22: case 0x32: case 0x42: case 0x52:
    case 0x62: case 0x72: case 0x92: case 0xB2: case 0xD2: case 0xF2:
      // With these twelve the cases cover all 256 opcode values, which is why the switch needs no
      // default.
      jam();
      break;
  }
  // clang-format on
}

// Runs up to number instructions. Returns true when the count is spent or a stop was requested,
// and false after a jam; since the jam flag survives, later calls return false without running
// anything. Interrupt entries do not count towards number.
bool M6502Low::execute(uInt32 number)
{
  // Requests made before the call are dropped; a jam stays in force.
  myExecutionFlags &= FatalError;
  for(;;)
  {
    // Built anew on each pass, because an interrupt entry changes the System's cycle count and PC
    // behind the back of the old copies.
    Run run = {System::Bus(*mySystem), PC};
    // The count is tested first after an instruction: its decrement has
    // just set the processor's flags, which saves a test per instruction.
    if(!myExecutionFlags && number != 0)
    {
      do
        executeInstruction(run);
      while(--number != 0 && !myExecutionFlags);
    }
    // Both copies must go back before serviceInterrupt, which pushes PC and adds cycles on the
    // System itself; otherwise it would save a stale address and its cycles would be lost.
    run.bus.writeBack();
    PC = run.pc;
    // Done before the exits below, so an interrupt raised by the last counted instruction is
    // entered before the call returns instead of being dropped by the next one.
    if(myExecutionFlags & (IrqPending | NmiPending))
      serviceInterrupt();
    // Tested ahead of the jam: if both are set, this call returns true and the next one reports
    // the jam.
    if(myExecutionFlags & StopRequested)
      return true;
    if(myExecutionFlags & FatalError)
      return false;
    // Reached with a count left only after an interrupt, in which case the loop goes on in the
    // handler.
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

// Expects PC and the System to be up to date, with no Run in use. The vector is the address of the
// low byte of the handler's address.
void M6502Low::enterInterrupt(uInt16 vector)
{
  mySystem->addCycles(7 * myCyclesPerProcessorCycle);
  // High byte, low byte, then status: the reverse of the order in which opcode 0x40 pulls them.
  mySystem->poke(static_cast<uInt16>(0x0100 | SP--), static_cast<uInt8>(PC >> 8));
  mySystem->poke(static_cast<uInt16>(0x0100 | SP--), static_cast<uInt8>(PC));
  // Bit 4 is cleared in the pushed copy alone, marking a hardware interrupt. The push comes before
  // the flag changes below, so the handler's return brings back the old flags.
  mySystem->poke(static_cast<uInt16>(0x0100 | SP--), static_cast<uInt8>(statusRegister() & ~0x10));
  D = false;
  if(vector == 0xFFFE)
    I = true;
  uInt16 low = mySystem->peek(vector);
  PC = static_cast<uInt16>(low | (mySystem->peek(static_cast<uInt16>(vector + 1)) << 8));
}

void M6502Low::jam()
{
  // This flag ends the instruction loop and makes execute return false. pc has already moved past
  // the opcode, so the PC left behind is one beyond the jam.
  myExecutionFlags |= FatalError;
  std::cerr << "Illegal Instruction! " << std::hex << static_cast<unsigned>(IR) << std::endl;
}
