/*
 * Runs 6502 instructions by fetching an opcode, calling its entry in a 256-entry handler table,
 * and repeating until the count is used up or an execution flag is raised. Template handlers join
 * an addressing mode to a register operation, while stack, jump and jam opcodes have handlers of
 * their own. Handlers reach the bus through peek and poke, which charge the cycles, so an
 * instruction lasts as many cycles as it makes calls, and the order of the calls is its bus
 * sequence. The operations change only registers and flags. Execution flags are looked at between
 * instructions, so a handler always runs to its end.
 */
#include "M6502High.hxx"

#include <cstdint>

namespace {
// The address with the index added to its low byte only: where the chip
// reads before it has carried into the high byte.
uInt16 uncorrected(uInt16 base, uInt16 address)
{
  return (base & 0xFF00) | (address & 0x00FF);
}
}

// The last address starts at 0, so a very first access to address 0 would not count as distinct.
M6502High::M6502High(uInt32 cyclesPerProcessorCycle)
  : M6502(cyclesPerProcessorCycle),
    myDistinctAccessCount(0),
    myLastAccessAddress(0)
{
}

M6502High::~M6502High()
{
}

bool M6502High::execute(uInt32 number)
{
  // Only the jam flag outlives the previous call; a leftover stop request would otherwise end this
  // run after one instruction.
  myExecutionFlags &= FatalError;
  if(myExecutionFlags & FatalError)
    return false;
  // The loop decrements before it tests, so a count of 0 would wrap to 0xFFFFFFFF and run on.
  if(number == 0)
    return true;

  for(;;)
  {
    // The count is tested first after an instruction: its decrement has
    // just set the processor's flags, which saves a test per instruction.
    do
    {
      // PC is already past the opcode when the handler runs; operand fetches and branch arithmetic
      // rely on that.
      IR = peek(PC++);
      ourHandlers[IR](*this);
    }
    while(--number != 0 && myExecutionFlags == 0);

    // The inner loop also ends here when the count is used up, so an interrupt raised by the last
    // instruction is still entered before execute returns.
    if(myExecutionFlags & (IrqPending | NmiPending))
      serviceInterrupt();
    if(myExecutionFlags & StopRequested)
      return true;
    // Tested before the count, so a jam on the very last instruction still gives false.
    if(myExecutionFlags & FatalError)
      return false;
    if(number == 0)
      return true;
  }
}

// The entry charges its seven cycles at once and goes to the System
// directly, so it leaves the distinct-access count alone.
void M6502High::serviceInterrupt()
{
  if((myExecutionFlags & IrqPending) && !I)
  {
    enterInterrupt(0xFFFE);
    I = true;
  }
  else if(myExecutionFlags & NmiPending)
    enterInterrupt(0xFFFA);
  myExecutionFlags &= ~(IrqPending | NmiPending);
}

void M6502High::enterInterrupt(uInt16 vector)
{
  mySystem->addCycles(7 * myCyclesPerProcessorCycle);
  // The high byte goes first so that rti can pull low, then high. SP is a byte and wraps within
  // page 1. From SP 0xFF the three pushes land at 0x01FF, 0x01FE and 0x01FD and leave SP at 0xFC.
  mySystem->poke(0x0100 + SP--, PC >> 8);
  mySystem->poke(0x0100 + SP--, PC & 0xFF);
  // Bit 4 is cleared in the stacked copy only; brk pushes it set, which lets a handler sharing the
  // 0xFFFE vector tell the two apart.
  mySystem->poke(0x0100 + SP--, statusRegister() & ~0x10);
  D = false;
  uInt16 low = mySystem->peek(vector);
  uInt16 high = mySystem->peek(vector + 1);
  PC = low | (high << 8);
}

uInt16 M6502High::fetchWord()
{
  // Two statements, because the operands of a single expression could be evaluated in either order
  // and swap the bytes.
  uInt16 low = peek(PC++);
  uInt16 high = peek(PC++);
  return low | (high << 8);
}

template<bool alwaysFixUp> uInt16 M6502High::indexed(uInt16 base, uInt8 index)
{
  uInt16 address = base + index;
  // Base 0x12F0 with index 0x20 gives 0x1310, and the extra read goes to 0x1210. With base 0x1210
  // the sum 0x1230 stays in the page, and a plain read skips the extra cycle.
  if(alwaysFixUp || ((address ^ base) & 0xFF00))
    peek(uncorrected(base, address));
  return address;
}

// Leaves PC after the operand bytes and does not access the returned address itself. For Immediate
// that address is the operand's own, so the caller's read is the operand fetch.
template<M6502::AddressingMode mode, bool alwaysFixUp> uInt16 M6502High::effectiveAddress()
{
  if constexpr(mode == Immediate)
    return PC++;
  else if constexpr(mode == ZeroPage)
    return peek(PC++);
  else if constexpr(mode == ZeroPageX || mode == ZeroPageY)
  {
    uInt8 base = peek(PC++);
    peek(base);
    // The cast keeps the sum in page zero: base 0xF0 plus index 0x20 gives 0x10, not 0x110.
    return static_cast<uInt8>(base + (mode == ZeroPageX ? X : Y));
  }
  else if constexpr(mode == Absolute)
    return fetchWord();
  else if constexpr(mode == AbsoluteX || mode == AbsoluteY)
    return indexed<alwaysFixUp>(fetchWord(), mode == AbsoluteX ? X : Y);
  else if constexpr(mode == IndirectX)
  {
    uInt8 base = peek(PC++);
    peek(base);
    uInt8 pointer = base + X;
    uInt16 low = peek(pointer);
    // The pointer wraps as well: with its low byte at 0xFF, the high byte comes from 0x00.
    uInt16 high = peek(static_cast<uInt8>(pointer + 1));
    return low | (high << 8);
  }
  else
  {
    // Any mode not handled above, such as Implied or Relative, fails to compile here instead of
    // being treated as IndirectY.
    static_assert(mode == IndirectY, "no effective address for this mode");
    uInt8 pointer = peek(PC++);
    uInt16 low = peek(pointer);
    uInt16 high = peek(static_cast<uInt8>(pointer + 1));
    return indexed<alwaysFixUp>(low | (high << 8), Y);
  }
}

template<M6502::AddressingMode mode, auto operation> void M6502High::readInstruction()
{
  (this->*operation)(peek(effectiveAddress<mode, false>()));
}

template<M6502::AddressingMode mode, M6502High::StoreValue value> void M6502High::writeInstruction()
{
  // The address must be known before the value, since sha, shs, shx and shy derive the stored byte
  // from its high byte.
  uInt16 address = effectiveAddress<mode, true>();
  poke(address, (this->*value)(address));
}

// The chip writes the unmodified byte back while it computes the result.
template<M6502::AddressingMode mode, M6502High::ModifyOperation operation>
void M6502High::modifyInstruction()
{
  uInt16 address = effectiveAddress<mode, true>();
  uInt8 m = peek(address);
  // Both writes go to the address just read, so they cost two cycles but add no distinct access.
  // Incrementing 0x7F puts 0x7F and then 0x80 on the bus.
  poke(address, m);
  poke(address, (this->*operation)(m));
}

// One-byte instructions read the byte after the opcode and discard it.
template<M6502High::ModifyOperation operation> void M6502High::accumulatorInstruction()
{
  // PC is not advanced: the byte read here is the next opcode, which execute fetches again.
  peek(PC);
  A = (this->*operation)(A);
}

template<M6502High::ImpliedOperation operation> void M6502High::impliedInstruction()
{
  peek(PC);
  (this->*operation)();
}

// A taken branch reads the next opcode, then, when the target lies in
// another page, the target's offset within the page of the next opcode.
template<bool M6502::*flag, bool whenSet> void M6502High::branch()
{
  // Costs two cycles when not taken, three when taken and four when the target is in another page,
  // counting the opcode fetch.
  uInt8 offset = peek(PC++);
  if(this->*flag != whenSet)
    return;
  peek(PC);
  // The offset is signed and relative to the next opcode. With PC at 0x10F0, offset 0x20 gives
  // 0x1110 and the extra read goes to 0x1010; offset 0xFE branches back to the branch itself.
  uInt16 target = PC + static_cast<int8_t>(offset);
  if((target ^ PC) & 0xFF00)
    peek(uncorrected(PC, target));
  PC = target;
}

void M6502High::push(uInt8 value)
{
  // SP names the next free byte, so the write comes before the decrement; pull does the reverse.
  poke(0x0100 + SP, value);
  --SP;
}

// Pull: the chip has already read the current stack byte as a dummy, so
// this is the read of the next one.
uInt8 M6502High::pull()
{
  // The caller makes the dummy read of the current stack byte once, before its first pull. SP 0xFF
  // wraps to 0x00, so the read stays in page 1.
  ++SP;
  return peek(0x0100 + SP);
}

void M6502High::brk()
{
  // Skips the byte after the opcode, so the pushed return address is the opcode's address plus 2.
  peek(PC++);
  push(PC >> 8);
  push(PC & 0xFF);
  B = true;
  push(statusRegister());
  I = true;
  uInt16 low = peek(0xFFFE);
  uInt16 high = peek(0xFFFF);
  PC = low | (high << 8);
}

// The target's high byte is fetched last, after the return address is
// pushed: PC still points at it then, and the pushed address is P+2.
void M6502High::jsr()
{
  // A JSR at 0x1000 pushes 0x1002, one short of the next instruction; rts adds the missing 1.
  uInt16 low = peek(PC++);
  peek(0x0100 + SP);
  push(PC >> 8);
  push(PC & 0xFF);
  uInt16 high = peek(PC);
  PC = low | (high << 8);
}

void M6502High::rti()
{
  peek(PC);
  peek(0x0100 + SP);
  // The status lies on top of the return address. Unlike rts, the address pulled next is used as
  // it is.
  setStatusRegister(pull());
  uInt16 low = pull();
  uInt16 high = pull();
  PC = low | (high << 8);
}

void M6502High::rts()
{
  peek(PC);
  peek(0x0100 + SP);
  uInt16 low = pull();
  uInt16 high = pull();
  PC = low | (high << 8);
  // The last cycle reads at the pulled address and steps past it: 0x1002 becomes 0x1003, the
  // instruction after the JSR.
  peek(PC++);
}

void M6502High::pha()
{
  peek(PC);
  push(A);
}

void M6502High::php()
{
  peek(PC);
  push(statusRegister());
}

void M6502High::pla()
{
  peek(PC);
  peek(0x0100 + SP);
  A = pull();
  // Pulling A updates N and Z, whereas plp replaces the flags as a whole.
  setNZ(A);
}

void M6502High::plp()
{
  peek(PC);
  peek(0x0100 + SP);
  setStatusRegister(pull());
}

void M6502High::jmpAbsolute()
{
  PC = fetchWord();
}

// The pointer's high byte comes from the same page as its low byte.
void M6502High::jmpIndirect()
{
  uInt16 pointer = fetchWord();
  uInt16 low = peek(pointer);
  // A pointer of 0x10FF takes the low byte from 0x10FF and the high byte from 0x1000, not 0x1100.
  uInt16 high = peek(uncorrected(pointer, pointer + 1));
  PC = low | (high << 8);
}

// The real chip hangs the bus; here the fetch is the only access.
void M6502High::jam()
{
  // Ends execute with false. The flag survives the masking at the start of execute, so later calls
  // return false without fetching anything.
  myExecutionFlags |= FatalError;
}

// These macros name one instantiation of run per table entry, with mode and operation fixed at
// compile time. In the table the row is the opcode's high nibble and the column its low nibble, so
// entry order must not change.
#define RD(mode, operation) \
  &M6502High::run<&M6502High::readInstruction<M6502::mode, &M6502High::operation>>
#define WR(mode, value) \
  &M6502High::run<&M6502High::writeInstruction<M6502::mode, &M6502High::value>>
#define RMW(mode, operation) \
  &M6502High::run<&M6502High::modifyInstruction<M6502::mode, &M6502High::operation>>
#define ACC(operation) &M6502High::run<&M6502High::accumulatorInstruction<&M6502High::operation>>
#define IMP(operation) &M6502High::run<&M6502High::impliedInstruction<&M6502High::operation>>
// Z is kept inverted in nonZero, so the branch on Z clear (0xD0) asks for nonZero true and the one
// on Z set (0xF0) for false.
#define BR(flag, whenSet) &M6502High::run<&M6502High::branch<&M6502High::flag, whenSet>>
// For handlers that make all their bus accesses after the opcode fetch themselves.
#define OWN(handler) &M6502High::run<&M6502High::handler>

// clang-format off
const M6502High::Handler M6502High::ourHandlers[256] = {
  //     _0                     _1                     _2                     _3                  _4                     _5                     _6                        _7                  _8        _9                     _A        _B                  _C                     _D                     _E                        _F
  /*0_*/ OWN(brk),              RD(IndirectX,ora),     OWN(jam),              RMW(IndirectX,slo), RD(ZeroPage,nopRead),  RD(ZeroPage,ora),      RMW(ZeroPage,asl),        RMW(ZeroPage,slo),  OWN(php), RD(Immediate,ora),     ACC(asl), RD(Immediate,anc),  RD(Absolute,nopRead),  RD(Absolute,ora),      RMW(Absolute,asl),        RMW(Absolute,slo),
  /*1_*/ BR(N,false),           RD(IndirectY,ora),     OWN(jam),              RMW(IndirectY,slo), RD(ZeroPageX,nopRead), RD(ZeroPageX,ora),     RMW(ZeroPageX,asl),       RMW(ZeroPageX,slo), IMP(clc), RD(AbsoluteY,ora),     IMP(nop), RMW(AbsoluteY,slo), RD(AbsoluteX,nopRead), RD(AbsoluteX,ora),     RMW(AbsoluteX,asl),       RMW(AbsoluteX,slo),
  /*2_*/ OWN(jsr),              RD(IndirectX,andWith), OWN(jam),              RMW(IndirectX,rla), RD(ZeroPage,bit),      RD(ZeroPage,andWith),  RMW(ZeroPage,rol),        RMW(ZeroPage,rla),  OWN(plp), RD(Immediate,andWith), ACC(rol), RD(Immediate,anc),  RD(Absolute,bit),      RD(Absolute,andWith),  RMW(Absolute,rol),        RMW(Absolute,rla),
  /*3_*/ BR(N,true),            RD(IndirectY,andWith), OWN(jam),              RMW(IndirectY,rla), RD(ZeroPageX,nopRead), RD(ZeroPageX,andWith), RMW(ZeroPageX,rol),       RMW(ZeroPageX,rla), IMP(sec), RD(AbsoluteY,andWith), IMP(nop), RMW(AbsoluteY,rla), RD(AbsoluteX,nopRead), RD(AbsoluteX,andWith), RMW(AbsoluteX,rol),       RMW(AbsoluteX,rla),
  /*4_*/ OWN(rti),              RD(IndirectX,eor),     OWN(jam),              RMW(IndirectX,sre), RD(ZeroPage,nopRead),  RD(ZeroPage,eor),      RMW(ZeroPage,lsr),        RMW(ZeroPage,sre),  OWN(pha), RD(Immediate,eor),     ACC(lsr), RD(Immediate,asr),  OWN(jmpAbsolute),      RD(Absolute,eor),      RMW(Absolute,lsr),        RMW(Absolute,sre),
  /*5_*/ BR(V,false),           RD(IndirectY,eor),     OWN(jam),              RMW(IndirectY,sre), RD(ZeroPageX,nopRead), RD(ZeroPageX,eor),     RMW(ZeroPageX,lsr),       RMW(ZeroPageX,sre), IMP(cli), RD(AbsoluteY,eor),     IMP(nop), RMW(AbsoluteY,sre), RD(AbsoluteX,nopRead), RD(AbsoluteX,eor),     RMW(AbsoluteX,lsr),       RMW(AbsoluteX,sre),
  /*6_*/ OWN(rts),              RD(IndirectX,adc),     OWN(jam),              RMW(IndirectX,rra), RD(ZeroPage,nopRead),  RD(ZeroPage,adc),      RMW(ZeroPage,ror),        RMW(ZeroPage,rra),  OWN(pla), RD(Immediate,adc),     ACC(ror), RD(Immediate,arr),  OWN(jmpIndirect),      RD(Absolute,adc),      RMW(Absolute,ror),        RMW(Absolute,rra),
  /*7_*/ BR(V,true),            RD(IndirectY,adc),     OWN(jam),              RMW(IndirectY,rra), RD(ZeroPageX,nopRead), RD(ZeroPageX,adc),     RMW(ZeroPageX,ror),       RMW(ZeroPageX,rra), IMP(sei), RD(AbsoluteY,adc),     IMP(nop), RMW(AbsoluteY,rra), RD(AbsoluteX,nopRead), RD(AbsoluteX,adc),     RMW(AbsoluteX,ror),       RMW(AbsoluteX,rra),
  /*8_*/ RD(Immediate,nopRead), WR(IndirectX,storeA),  RD(Immediate,nopRead), WR(IndirectX,sax),  WR(ZeroPage,storeY),   WR(ZeroPage,storeA),   WR(ZeroPage,storeX),      WR(ZeroPage,sax),   IMP(dey), RD(Immediate,nopRead), IMP(txa), RD(Immediate,ane),  WR(Absolute,storeY),   WR(Absolute,storeA),   WR(Absolute,storeX),      WR(Absolute,sax),
  /*9_*/ BR(C,false),           WR(IndirectY,storeA),  OWN(jam),              WR(IndirectY,sha),  WR(ZeroPageX,storeY),  WR(ZeroPageX,storeA),  WR(ZeroPageY,storeX),     WR(ZeroPageY,sax),  IMP(tya), WR(AbsoluteY,storeA),  IMP(txs), WR(AbsoluteY,shs),  WR(AbsoluteX,shy),     WR(AbsoluteX,storeA),  WR(AbsoluteY,shx),        WR(AbsoluteY,sha),
  /*A_*/ RD(Immediate,ldy),     RD(IndirectX,lda),     RD(Immediate,ldx),     RD(IndirectX,lax),  RD(ZeroPage,ldy),      RD(ZeroPage,lda),      RD(ZeroPage,ldx),         RD(ZeroPage,lax),   IMP(tay), RD(Immediate,lda),     IMP(tax), RD(Immediate,lxa),  RD(Absolute,ldy),      RD(Absolute,lda),      RD(Absolute,ldx),         RD(Absolute,lax),
  /*B_*/ BR(C,true),            RD(IndirectY,lda),     OWN(jam),              RD(IndirectY,lax),  RD(ZeroPageX,ldy),     RD(ZeroPageX,lda),     RD(ZeroPageY,ldx),        RD(ZeroPageY,lax),  IMP(clv), RD(AbsoluteY,lda),     IMP(tsx), RD(AbsoluteY,las),  RD(AbsoluteX,ldy),     RD(AbsoluteX,lda),     RD(AbsoluteY,ldx),        RD(AbsoluteY,lax),
  /*C_*/ RD(Immediate,cpy),     RD(IndirectX,cmp),     RD(Immediate,nopRead), RMW(IndirectX,dcp), RD(ZeroPage,cpy),      RD(ZeroPage,cmp),      RMW(ZeroPage,decrement),  RMW(ZeroPage,dcp),  IMP(iny), RD(Immediate,cmp),     IMP(dex), RD(Immediate,sbx),  RD(Absolute,cpy),      RD(Absolute,cmp),      RMW(Absolute,decrement),  RMW(Absolute,dcp),
  /*D_*/ BR(nonZero,true),      RD(IndirectY,cmp),     OWN(jam),              RMW(IndirectY,dcp), RD(ZeroPageX,nopRead), RD(ZeroPageX,cmp),     RMW(ZeroPageX,decrement), RMW(ZeroPageX,dcp), IMP(cld), RD(AbsoluteY,cmp),     IMP(nop), RMW(AbsoluteY,dcp), RD(AbsoluteX,nopRead), RD(AbsoluteX,cmp),     RMW(AbsoluteX,decrement), RMW(AbsoluteX,dcp),
  /*E_*/ RD(Immediate,cpx),     RD(IndirectX,sbc),     RD(Immediate,nopRead), RMW(IndirectX,isb), RD(ZeroPage,cpx),      RD(ZeroPage,sbc),      RMW(ZeroPage,increment),  RMW(ZeroPage,isb),  IMP(inx), RD(Immediate,sbc),     IMP(nop), RD(Immediate,sbc),  RD(Absolute,cpx),      RD(Absolute,sbc),      RMW(Absolute,increment),  RMW(Absolute,isb),
  /*F_*/ BR(nonZero,false),     RD(IndirectY,sbc),     OWN(jam),              RMW(IndirectY,isb), RD(ZeroPageX,nopRead), RD(ZeroPageX,sbc),     RMW(ZeroPageX,increment), RMW(ZeroPageX,isb), IMP(sed), RD(AbsoluteY,sbc),     IMP(nop), RMW(AbsoluteY,isb), RD(AbsoluteX,nopRead), RD(AbsoluteX,sbc),     RMW(AbsoluteX,increment), RMW(AbsoluteX,isb)
};
// clang-format on

#undef RD
#undef WR
#undef RMW
#undef ACC
#undef IMP
#undef BR
#undef OWN
