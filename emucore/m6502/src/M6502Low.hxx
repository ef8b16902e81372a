// M6502Low: the table-timed 6502 engine, the console's default. Each
// instruction is charged its table cost as soon as its opcode is fetched
// (plus the page-crossing cycle of indexed reads and the cycles of taken
// branches), and only the accesses that carry data, with a few stack dummy
// reads, reach the bus.
#ifndef M6502LOW_HXX
#define M6502LOW_HXX

#include "M6502.hxx"

class M6502Low : public M6502
{
  public:
    explicit M6502Low(uInt32 cyclesPerProcessorCycle);
    ~M6502Low() override;

    bool execute(uInt32 number) override;

  private:
    // What one pass of execute's loop keeps in locals: the bus view and
    // the program counter. As members they would be loaded again after
    // every byte stored on the bus, which may alias them.
    struct Run
    {
        System::Bus bus;
        uInt16 pc;
    };

    typedef uInt8 (M6502::*ModifyOperation)(uInt8);

    void serviceInterrupt();
    void enterInterrupt(uInt16 vector);
    void executeInstruction(Run& run);
    void jam();

    PLARIX_ALWAYS_INLINE uInt8 peek(Run& run, uInt32 address) { return run.bus.peek(address); }
    PLARIX_ALWAYS_INLINE void poke(Run& run, uInt32 address, uInt8 value)
    {
      run.bus.poke(address, value);
    }

    PLARIX_ALWAYS_INLINE uInt8 fetchByte(Run& run) { return peek(run, run.pc++); }

    PLARIX_ALWAYS_INLINE uInt16 fetchWord(Run& run)
    {
      uInt16 low = fetchByte(run);
      return static_cast<uInt16>(low | (fetchByte(run) << 8));
    }

    PLARIX_ALWAYS_INLINE uInt16 zeroPageIndexed(Run& run, uInt8 index)
    {
      return static_cast<uInt8>(fetchByte(run) + index);
    }

    PLARIX_ALWAYS_INLINE uInt16 absoluteIndexed(Run& run, uInt8 index)
    {
      return static_cast<uInt16>(fetchWord(run) + index);
    }

    // Charges the page-crossing cycle before the caller reads the address.
    PLARIX_ALWAYS_INLINE uInt16 absoluteIndexedRead(Run& run, uInt8 index)
    {
      uInt16 base = fetchWord(run);
      uInt16 address = static_cast<uInt16>(base + index);
      chargePageCrossing(run, base, address);
      return address;
    }

    // Both bytes of a pointer come from page 0: one at 0xFF takes its high
    // byte from 0x0000.
    PLARIX_ALWAYS_INLINE uInt16 zeroPagePointer(Run& run, uInt8 pointer)
    {
      uInt16 low = peek(run, pointer);
      return static_cast<uInt16>(low | (peek(run, static_cast<uInt8>(pointer + 1)) << 8));
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectX(Run& run)
    {
      return zeroPagePointer(run, static_cast<uInt8>(fetchByte(run) + X));
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectYBase(Run& run)
    {
      return zeroPagePointer(run, fetchByte(run));
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectY(Run& run)
    {
      return static_cast<uInt16>(indirectYBase(run) + Y);
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectYRead(Run& run)
    {
      uInt16 base = indirectYBase(run);
      uInt16 address = static_cast<uInt16>(base + Y);
      chargePageCrossing(run, base, address);
      return address;
    }

    PLARIX_ALWAYS_INLINE void chargePageCrossing(Run& run, uInt16 base, uInt16 address)
    {
      if((base ^ address) & 0xFF00)
        run.bus.addCycles(myCyclesPerProcessorCycle);
    }

    // Read-modify-write: one read and one write of the new value; this
    // engine makes no dummy write.
    template<ModifyOperation operation> PLARIX_ALWAYS_INLINE void modify(Run& run, uInt16 address)
    {
      poke(run, address, (this->*operation)(peek(run, address)));
    }

    // sha, shx, shy: the register byte masked by the address's high byte.
    PLARIX_ALWAYS_INLINE void storeHighMasked(Run& run, uInt16 address, uInt8 value)
    {
      poke(run, address, highByteMask(value, address));
    }

    // The operand is read first; a taken branch then costs one cycle, or
    // two when the target lies in another page than the next instruction.
    PLARIX_ALWAYS_INLINE void branch(Run& run, bool taken)
    {
      uInt8 offset = fetchByte(run);
      if(!taken)
        return;
      uInt16 target = static_cast<uInt16>(run.pc + static_cast<signed char>(offset));
      run.bus.addCycles(((run.pc ^ target) & 0xFF00) ? 2 * myCyclesPerProcessorCycle
                                                     : myCyclesPerProcessorCycle);
      run.pc = target;
    }

    PLARIX_ALWAYS_INLINE void push(Run& run, uInt8 value)
    {
      poke(run, 0x0100u | SP, value);
      --SP;
    }

    PLARIX_ALWAYS_INLINE uInt8 pull(Run& run)
    {
      ++SP;
      return peek(run, 0x0100u | SP);
    }

    PLARIX_ALWAYS_INLINE uInt8 stackDummyRead(Run& run) { return peek(run, 0x0100u | SP); }
};

#endif
