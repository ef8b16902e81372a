// M6502High: the bus-accurate execution engine of the 6502. Every
// instruction makes each bus access the NMOS 6502 makes, dummy reads and
// dummy writes included, in the chip's order and at its addresses, and each
// access adds one processor cycle to the System cycle count before the
// serving device sees it. It also counts accesses to a new address, by
// which the Supercharger times its write latch. The console creates it
// instead of M6502Low for Supercharger images or when the cartridge asks
// for it.
#ifndef M6502HIGH_HXX
#define M6502HIGH_HXX

#include "M6502.hxx"
#include "System.hxx"
#include "Types.hxx"

class M6502High : public M6502
{
  public:
    explicit M6502High(uInt32 cyclesPerProcessorCycle);
    ~M6502High() override;

    bool execute(uInt32 number) override;

    // Accesses made by execute whose address differed from the access
    // before; never reset, wraps modulo 2^32.
    uInt32 distinctAccessCount() const { return myDistinctAccessCount; }
    // Lets a test place the count just below the wrap.
    void setDistinctAccessCount(uInt32 count) { myDistinctAccessCount = count; }

    // One processor bus cycle. The counts already include the access when
    // the serving device runs: the Supercharger depends on it.
    PLARIX_ALWAYS_INLINE uInt8 peek(uInt16 address)
    {
      countAccess(address);
      return mySystem->peek(address);
    }

    PLARIX_ALWAYS_INLINE void poke(uInt16 address, uInt8 value)
    {
      countAccess(address);
      mySystem->poke(address, value);
    }

  private:
    typedef void (*Handler)(M6502High&);
    typedef uInt8 (M6502::*ModifyOperation)(uInt8);
    typedef uInt8 (M6502High::*StoreValue)(uInt16);
    typedef void (M6502High::*ImpliedOperation)();

    // The instruction handlers by opcode, each a member function expanded
    // into a plain function so that dispatch is one indirect call.
    static const Handler ourHandlers[256];
    template<void (M6502High::*handler)()> static void run(M6502High& cpu) { (cpu.*handler)(); }

    void countAccess(uInt16 address)
    {
      if(address != myLastAccessAddress)
      {
        ++myDistinctAccessCount;
        myLastAccessAddress = address;
      }
      mySystem->addCycles(myCyclesPerProcessorCycle);
    }

    void serviceInterrupt();
    void enterInterrupt(uInt16 vector);

    // Operand fetch and effective address of a mode, with the mode's dummy
    // reads. Stores and read-modify-writes of the indexed modes always make
    // the read at the uncorrected address; reads only across a page.
    template<AddressingMode mode, bool alwaysFixUp> uInt16 effectiveAddress();
    template<bool alwaysFixUp> uInt16 indexed(uInt16 base, uInt8 index);
    uInt16 fetchWord();

    // The operation is a void (uInt8) member of M6502 or of this engine, so
    // its pointer type differs between the two and is left to the compiler.
    template<AddressingMode mode, auto operation> void readInstruction();
    template<AddressingMode mode, StoreValue value> void writeInstruction();
    template<AddressingMode mode, ModifyOperation operation> void modifyInstruction();
    template<ModifyOperation operation> void accumulatorInstruction();
    template<ImpliedOperation operation> void impliedInstruction();
    template<bool M6502::*flag, bool whenSet> void branch();

    void brk();
    void jsr();
    void rti();
    void rts();
    void pha();
    void php();
    void pla();
    void plp();
    void jmpAbsolute();
    void jmpIndirect();
    void jam();

    void push(uInt8 value);
    uInt8 pull();

    // Read operations the base does not provide.
    // clang-format off
    void lda(uInt8 m) { A = m; setNZ(m); }
    void ldx(uInt8 m) { X = m; setNZ(m); }
    void ldy(uInt8 m) { Y = m; setNZ(m); }
    // clang-format on
    void cmp(uInt8 m) { compare(A, m); }
    void cpx(uInt8 m) { compare(X, m); }
    void cpy(uInt8 m) { compare(Y, m); }
    void nopRead(uInt8) {}

    uInt8 storeA(uInt16) { return A; }
    uInt8 storeX(uInt16) { return X; }
    uInt8 storeY(uInt16) { return Y; }
    uInt8 sax(uInt16) { return A & X; }
    uInt8 sha(uInt16 address) { return highByteMask(A & X, address); }
    // clang-format off
    uInt8 shs(uInt16 address) { SP = A & X; return highByteMask(SP, address); }
    // clang-format on
    uInt8 shx(uInt16 address) { return highByteMask(X, address); }
    uInt8 shy(uInt16 address) { return highByteMask(Y, address); }

    void clc() { C = false; }
    void sec() { C = true; }
    void cli() { I = false; }
    void sei() { I = true; }
    void clv() { V = false; }
    void cld() { D = false; }
    void sed() { D = true; }
    // clang-format off
    void tax() { X = A; setNZ(X); }
    void tay() { Y = A; setNZ(Y); }
    void txa() { A = X; setNZ(A); }
    void tya() { A = Y; setNZ(A); }
    void tsx() { X = SP; setNZ(X); }
    // clang-format on
    void txs() { SP = X; }
    void inx() { X = increment(X); }
    void iny() { Y = increment(Y); }
    void dex() { X = decrement(X); }
    void dey() { Y = decrement(Y); }
    void nop() {}

    uInt32 myDistinctAccessCount;
    uInt16 myLastAccessAddress;
};

#endif
