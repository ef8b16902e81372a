// M6502: the abstract NMOS 6502 of the console. It holds the registers and
// flags, the execution flags through which devices stop or interrupt it,
// the per-opcode tables shared by both engines and the disassembler, and
// what every instruction computes (the operation helpers below). How
// instructions are timed and which bus accesses they make belongs to the
// engines, M6502Low (table-timed) and M6502High (bus-accurate), which
// implement execute.
#ifndef M6502_HXX
#define M6502_HXX

#include "System.hxx"
#include "Types.hxx"

class D6502;

class M6502
{
  public:
    // Operand forms; Implied includes the accumulator forms, Invalid is
    // the jam opcodes.
    enum AddressingMode
    {
      Absolute,
      AbsoluteX,
      AbsoluteY,
      Immediate,
      Implied,
      Indirect,
      IndirectX,
      IndirectY,
      Invalid,
      Relative,
      ZeroPage,
      ZeroPageX,
      ZeroPageY
    };

    explicit M6502(uInt32 cyclesPerProcessorCycle);
    virtual ~M6502();

    virtual void install(System& system);
    // Power-on state: registers 0, SP 0xFF, P 0x20, PC from 0xFFFC/0xFFFD.
    virtual void reset();
    virtual void irq();
    virtual void nmi();

    // Runs up to number instructions. True when stopped or when the number
    // is used up, false when a jam opcode has run (now or before).
    virtual bool execute(uInt32 number) = 0;

    // Ends execute after the instruction in progress.
    void stop();
    bool hasFatalError() const;

    static AddressingMode addressingMode(uInt8 opcode);

    // Packed from bit 7 down, each flag moving the ones before it up a
    // bit: one load and one combined shift-and-add per flag.
    uInt8 statusRegister() const
    {
      uInt32 p = N;          // bit 7
      p = p * 2 + V;         // bit 6
      p = p * 2 + 1;         // bit 5, always set
      p = p * 2 + B;         // bit 4
      p = p * 2 + D;         // bit 3
      p = p * 2 + I;         // bit 2
      p = p * 2 + !nonZero;  // bit 1, Z
      p = p * 2 + C;         // bit 0
      return static_cast<uInt8>(p);
    }

    // Bit 5 is ignored.
    void setStatusRegister(uInt8 value)
    {
      N = (value & 0x80) != 0;
      V = (value & 0x40) != 0;
      B = (value & 0x10) != 0;
      D = (value & 0x08) != 0;
      I = (value & 0x04) != 0;
      nonZero = (value & 0x02) == 0;
      C = (value & 0x01) != 0;
    }

    static const AddressingMode addressingModes[256];
    // Processor cycles without page-crossing or branch penalties.
    static const uInt32 instructionCycles[256];
    static const char* const mnemonics[256];

  protected:
    enum
    {
      StopRequested = 0x01,
      FatalError = 0x02,
      IrqPending = 0x04,
      NmiPending = 0x08
    };

    // Table 0: BCD byte to binary (nibbles above 9 included); table 1:
    // 0-255 to the BCD byte of (value mod 100). Filled by every constructor.
    static uInt8 bcdTables[2][256];

    void setNZ(uInt8 result)
    {
      N = (result & 0x80) != 0;
      nonZero = result != 0;
    }

    // clang-format off
    void ora(uInt8 m) { A |= m; setNZ(A); }
    void andWith(uInt8 m) { A &= m; setNZ(A); }
    void eor(uInt8 m) { A ^= m; setNZ(A); }
    // clang-format on

    void adc(uInt8 m)
    {
      if(!D)
      {
        uInt32 sum = A + m + (C ? 1 : 0);
        V = ((~(A ^ m)) & (A ^ sum) & 0x80) != 0;
        C = sum > 0xFF;
        A = static_cast<uInt8>(sum);
      }
      else
      {
        uInt32 sum = bcdTables[0][A] + bcdTables[0][m] + (C ? 1 : 0);
        uInt8 result = bcdTables[1][sum & 0xFF];
        C = sum > 99;
        V = ((A ^ result) & (m ^ result) & 0x80) != 0;
        A = result;
      }
      setNZ(A);
    }

    void sbc(uInt8 m)
    {
      if(!D)
      {
        adc(static_cast<uInt8>(m ^ 0xFF));
        return;
      }
      Int32 borrow = C ? 0 : 1;
      Int32 difference = Int32(bcdTables[0][A]) - Int32(bcdTables[0][m]) - borrow;
      // Operands with nibbles above 9 can take the difference below -100.
      // Such a result is reduced modulo 100 like every other one
      // (A = 0x00, M = 0xFF, C = 1 gives 0x35), so the index stays in range.
      while(difference < 0)
        difference += 100;
      uInt8 result = bcdTables[1][difference];
      C = Int32(A) - Int32(m) - borrow >= 0;
      V = ((A ^ result) & (m ^ result) & 0x80) != 0;
      A = result;
      setNZ(A);
    }

    void compare(uInt8 reg, uInt8 m)
    {
      C = reg >= m;
      setNZ(static_cast<uInt8>(reg - m));
    }

    void bit(uInt8 m)
    {
      N = (m & 0x80) != 0;
      V = (m & 0x40) != 0;
      nonZero = (A & m) != 0;
    }

    uInt8 asl(uInt8 m)
    {
      C = (m & 0x80) != 0;
      uInt8 result = static_cast<uInt8>(m << 1);
      setNZ(result);
      return result;
    }

    uInt8 lsr(uInt8 m)
    {
      C = (m & 0x01) != 0;
      uInt8 result = m >> 1;
      setNZ(result);
      return result;
    }

    uInt8 rol(uInt8 m)
    {
      uInt8 result = static_cast<uInt8>((m << 1) | (C ? 1 : 0));
      C = (m & 0x80) != 0;
      setNZ(result);
      return result;
    }

    uInt8 ror(uInt8 m)
    {
      uInt8 result = static_cast<uInt8>((m >> 1) | (C ? 0x80 : 0));
      C = (m & 0x01) != 0;
      setNZ(result);
      return result;
    }

    uInt8 increment(uInt8 m)
    {
      uInt8 result = static_cast<uInt8>(m + 1);
      setNZ(result);
      return result;
    }

    uInt8 decrement(uInt8 m)
    {
      uInt8 result = static_cast<uInt8>(m - 1);
      setNZ(result);
      return result;
    }

    // The undocumented read-modify-write operations: the memory byte is
    // changed as ASL, ROL, LSR, ROR, DEC and INC change it, then combined
    // with A (rra adds with the carry its rotate left; dcp compares).
    // clang-format off
    uInt8 slo(uInt8 m) { uInt8 result = asl(m); ora(result); return result; }
    uInt8 rla(uInt8 m) { uInt8 result = rol(m); andWith(result); return result; }
    uInt8 sre(uInt8 m) { uInt8 result = lsr(m); eor(result); return result; }
    uInt8 rra(uInt8 m) { uInt8 result = ror(m); adc(result); return result; }
    uInt8 dcp(uInt8 m) { uInt8 result = decrement(m); compare(A, result); return result; }
    uInt8 isb(uInt8 m) { uInt8 result = increment(m); sbc(result); return result; }

    void lax(uInt8 m) { A = X = m; setNZ(m); }

    void anc(uInt8 m) { andWith(m); C = N; }
    // clang-format on

    void asr(uInt8 m)
    {
      uInt8 t = A & m;
      C = (t & 0x01) != 0;
      A = t >> 1;
      setNZ(A);
    }

    void arr(uInt8 m)
    {
      uInt8 t = A & m;
      uInt8 result = static_cast<uInt8>((t >> 1) | (C ? 0x80 : 0));
      A = result;
      if(!D)
      {
        setNZ(result);
        C = (result & 0x40) != 0;
        V = (((result >> 6) ^ (result >> 5)) & 0x01) != 0;
        return;
      }
      N = C;
      nonZero = result != 0;
      V = ((t ^ result) & 0x40) != 0;
      if((t & 0x0F) + (t & 0x01) > 5)
        A = static_cast<uInt8>((result & 0xF0) | ((result + 6) & 0x0F));
      C = (t & 0xF0) + (t & 0x10) > 0x50;
      if(C)
        A = static_cast<uInt8>(A + 0x60);
    }

    // clang-format off
    void ane(uInt8 m) { A = (A | 0xEE) & X & m; setNZ(A); }
    void lxa(uInt8 m) { A = X = (A | 0xEE) & m; setNZ(A); }
    // clang-format on

    void sbx(uInt8 m)
    {
      Int32 t = Int32(A & X) - Int32(m);
      C = t >= 0;
      X = static_cast<uInt8>(t);
      setNZ(X);
    }

    // clang-format off
    void las(uInt8 m) { A = X = SP = m & SP; setNZ(A); }
    // clang-format on

    // The value sha, shs, shx and shy store: the register byte ANDed with
    // the high byte of the effective address plus 1.
    static uInt8 highByteMask(uInt8 value, uInt16 address)
    {
      return value & static_cast<uInt8>((address >> 8) + 1);
    }

    uInt8 A;
    uInt8 X;
    uInt8 Y;
    uInt8 SP;
    uInt8 IR;
    uInt16 PC;
    bool N;
    bool V;
    bool B;
    bool D;
    bool I;
    // The zero flag inverted: Z = !nonZero.
    bool nonZero;
    bool C;

    uInt8 myExecutionFlags;
    System* mySystem;
    uInt32 myCyclesPerProcessorCycle;
    uInt32 myInstructionCosts[256];

  private:
    friend class D6502;
};

#endif
