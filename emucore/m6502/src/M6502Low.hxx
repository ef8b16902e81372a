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
    virtual ~M6502Low();

    virtual bool execute(uInt32 number);

  private:
    void serviceInterrupt();
    void enterInterrupt(uInt16 vector);
    void executeInstruction(uInt16& pc);
    void jam();

    PLARIX_ALWAYS_INLINE uInt8 peek(uInt16 address) { return mySystem->peek(address); }
    PLARIX_ALWAYS_INLINE void poke(uInt16 address, uInt8 value) { mySystem->poke(address, value); }

    PLARIX_ALWAYS_INLINE uInt8 fetchByte(uInt16& pc) { return peek(pc++); }

    PLARIX_ALWAYS_INLINE uInt16 fetchWord(uInt16& pc)
    {
      uInt16 low = fetchByte(pc);
      return static_cast<uInt16>(low | (fetchByte(pc) << 8));
    }

    PLARIX_ALWAYS_INLINE uInt16 zeroPageIndexed(uInt16& pc, uInt8 index)
    {
      return static_cast<uInt8>(fetchByte(pc) + index);
    }

    PLARIX_ALWAYS_INLINE uInt16 absoluteIndexed(uInt16& pc, uInt8 index)
    {
      return static_cast<uInt16>(fetchWord(pc) + index);
    }

    // Charges the page-crossing cycle before the caller reads the address.
    PLARIX_ALWAYS_INLINE uInt16 absoluteIndexedRead(uInt16& pc, uInt8 index)
    {
      uInt16 base = fetchWord(pc);
      uInt16 address = static_cast<uInt16>(base + index);
      chargePageCrossing(base, address);
      return address;
    }

    // Both bytes of a pointer come from page 0: one at 0xFF takes its high
    // byte from 0x0000.
    PLARIX_ALWAYS_INLINE uInt16 zeroPagePointer(uInt8 pointer)
    {
      uInt16 low = peek(pointer);
      return static_cast<uInt16>(low | (peek(static_cast<uInt8>(pointer + 1)) << 8));
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectX(uInt16& pc)
    {
      return zeroPagePointer(static_cast<uInt8>(fetchByte(pc) + X));
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectYBase(uInt16& pc)
    {
      return zeroPagePointer(fetchByte(pc));
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectY(uInt16& pc)
    {
      return static_cast<uInt16>(indirectYBase(pc) + Y);
    }

    PLARIX_ALWAYS_INLINE uInt16 indirectYRead(uInt16& pc)
    {
      uInt16 base = indirectYBase(pc);
      uInt16 address = static_cast<uInt16>(base + Y);
      chargePageCrossing(base, address);
      return address;
    }

    PLARIX_ALWAYS_INLINE void chargePageCrossing(uInt16 base, uInt16 address)
    {
      if((base ^ address) & 0xFF00)
        mySystem->addCycles(myCyclesPerProcessorCycle);
    }

    // The operand is read first; a taken branch then costs one cycle, or
    // two when the target lies in another page than the next instruction.
    PLARIX_ALWAYS_INLINE void branch(uInt16& pc, bool taken)
    {
      uInt8 offset = fetchByte(pc);
      if(!taken)
        return;
      uInt16 target = static_cast<uInt16>(pc + static_cast<signed char>(offset));
      mySystem->addCycles(((pc ^ target) & 0xFF00) ? 2 * myCyclesPerProcessorCycle
                                                    : myCyclesPerProcessorCycle);
      pc = target;
    }

    PLARIX_ALWAYS_INLINE void push(uInt8 value)
    {
      poke(static_cast<uInt16>(0x0100 | SP), value);
      --SP;
    }

    PLARIX_ALWAYS_INLINE uInt8 pull()
    {
      ++SP;
      return peek(static_cast<uInt16>(0x0100 | SP));
    }

    PLARIX_ALWAYS_INLINE uInt8 stackDummyRead() { return peek(static_cast<uInt16>(0x0100 | SP)); }
};

#endif
