#include "M6502High.hxx"

#include <cstdint>

namespace
{
  // Short names for the operand forms in the handler grid below.
  constexpr M6502::AddressingMode immMode = M6502::Immediate;
  constexpr M6502::AddressingMode zpgMode = M6502::ZeroPage;
  constexpr M6502::AddressingMode zpxMode = M6502::ZeroPageX;
  constexpr M6502::AddressingMode zpyMode = M6502::ZeroPageY;
  constexpr M6502::AddressingMode absMode = M6502::Absolute;
  constexpr M6502::AddressingMode abxMode = M6502::AbsoluteX;
  constexpr M6502::AddressingMode abyMode = M6502::AbsoluteY;
  constexpr M6502::AddressingMode izxMode = M6502::IndirectX;
  constexpr M6502::AddressingMode izyMode = M6502::IndirectY;

  // The address with the index added to its low byte only: where the chip
  // reads before it has carried into the high byte.
  uInt16 uncorrected(uInt16 base, uInt16 address)
  {
    return (base & 0xFF00) | (address & 0x00FF);
  }
}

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
  myExecutionFlags &= FatalError;
  if(myExecutionFlags & FatalError)
    return false;
  if(number == 0)
    return true;

  for(;;)
  {
    do
    {
      IR = peek(PC++);
      ourHandlers[IR](*this);
      --number;
    }
    while(myExecutionFlags == 0 && number != 0);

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
  mySystem->poke(0x0100 + SP--, PC >> 8);
  mySystem->poke(0x0100 + SP--, PC & 0xFF);
  mySystem->poke(0x0100 + SP--, statusRegister() & ~0x10);
  D = false;
  uInt16 low = mySystem->peek(vector);
  uInt16 high = mySystem->peek(vector + 1);
  PC = low | (high << 8);
}

uInt16 M6502High::fetchWord()
{
  uInt16 low = peek(PC++);
  uInt16 high = peek(PC++);
  return low | (high << 8);
}

template<bool alwaysFixUp>
uInt16 M6502High::indexed(uInt16 base, uInt8 index)
{
  uInt16 address = base + index;
  if(alwaysFixUp || ((address ^ base) & 0xFF00))
    peek(uncorrected(base, address));
  return address;
}

template<M6502::AddressingMode mode, bool alwaysFixUp>
uInt16 M6502High::effectiveAddress()
{
  if constexpr(mode == Immediate)
    return PC++;
  else if constexpr(mode == ZeroPage)
    return peek(PC++);
  else if constexpr(mode == ZeroPageX || mode == ZeroPageY)
  {
    uInt8 base = peek(PC++);
    peek(base);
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
    uInt16 high = peek(static_cast<uInt8>(pointer + 1));
    return low | (high << 8);
  }
  else
  {
    static_assert(mode == IndirectY, "no effective address for this mode");
    uInt8 pointer = peek(PC++);
    uInt16 low = peek(pointer);
    uInt16 high = peek(static_cast<uInt8>(pointer + 1));
    return indexed<alwaysFixUp>(low | (high << 8), Y);
  }
}

template<M6502::AddressingMode mode, auto operation>
void M6502High::readInstruction()
{
  (this->*operation)(peek(effectiveAddress<mode, false>()));
}

template<M6502::AddressingMode mode, M6502High::StoreValue value>
void M6502High::writeInstruction()
{
  uInt16 address = effectiveAddress<mode, true>();
  poke(address, (this->*value)(address));
}

// The chip writes the unmodified byte back while it computes the result.
template<M6502::AddressingMode mode, M6502High::ModifyOperation operation>
void M6502High::modifyInstruction()
{
  uInt16 address = effectiveAddress<mode, true>();
  uInt8 m = peek(address);
  poke(address, m);
  poke(address, (this->*operation)(m));
}

// One-byte instructions read the byte after the opcode and discard it.
template<M6502High::ModifyOperation operation>
void M6502High::accumulatorInstruction()
{
  peek(PC);
  A = (this->*operation)(A);
}

template<M6502High::ImpliedOperation operation>
void M6502High::impliedInstruction()
{
  peek(PC);
  (this->*operation)();
}

// A taken branch reads the next opcode, then, when the target lies in
// another page, the target's offset within the page of the next opcode.
template<bool M6502::*flag, bool whenSet>
void M6502High::branch()
{
  uInt8 offset = peek(PC++);
  if(this->*flag != whenSet)
    return;
  peek(PC);
  uInt16 target = PC + static_cast<int8_t>(offset);
  if((target ^ PC) & 0xFF00)
    peek(uncorrected(PC, target));
  PC = target;
}

void M6502High::push(uInt8 value)
{
  poke(0x0100 + SP, value);
  --SP;
}

// Pull: the chip has already read the current stack byte as a dummy, so
// this is the read of the next one.
uInt8 M6502High::pull()
{
  ++SP;
  return peek(0x0100 + SP);
}

void M6502High::brk()
{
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
  uInt16 high = peek(uncorrected(pointer, pointer + 1));
  PC = low | (high << 8);
}

// The real chip hangs the bus; here the fetch is the only access.
void M6502High::jam()
{
  myExecutionFlags |= FatalError;
}

#define RD(mode, operation) \
  &M6502High::run<&M6502High::readInstruction<mode##Mode, &M6502High::operation>>
#define WR(mode, value) \
  &M6502High::run<&M6502High::writeInstruction<mode##Mode, &M6502High::value>>
#define RMW(mode, operation) \
  &M6502High::run<&M6502High::modifyInstruction<mode##Mode, &M6502High::operation>>
#define ACC(operation) &M6502High::run<&M6502High::accumulatorInstruction<&M6502High::operation>>
#define IMP(operation) &M6502High::run<&M6502High::impliedInstruction<&M6502High::operation>>
#define BR(flag, whenSet) &M6502High::run<&M6502High::branch<&M6502High::flag, whenSet>>
#define OWN(handler) &M6502High::run<&M6502High::handler>

// clang-format off
const M6502High::Handler M6502High::ourHandlers[256] = {
  //     _0                 _1               _2               _3            _4               _5               _6                  _7            _8        _9               _A        _B            _C                _D               _E                  _F
  /*0_*/ OWN(brk),          RD(izx,ora),     OWN(jam),        RMW(izx,slo), RD(zpg,nopRead), RD(zpg,ora),     RMW(zpg,asl),       RMW(zpg,slo), OWN(php), RD(imm,ora),     ACC(asl), RD(imm,anc),  RD(abs,nopRead),  RD(abs,ora),     RMW(abs,asl),       RMW(abs,slo),
  /*1_*/ BR(N,false),       RD(izy,ora),     OWN(jam),        RMW(izy,slo), RD(zpx,nopRead), RD(zpx,ora),     RMW(zpx,asl),       RMW(zpx,slo), IMP(clc), RD(aby,ora),     IMP(nop), RMW(aby,slo), RD(abx,nopRead),  RD(abx,ora),     RMW(abx,asl),       RMW(abx,slo),
  /*2_*/ OWN(jsr),          RD(izx,andWith), OWN(jam),        RMW(izx,rla), RD(zpg,bit),     RD(zpg,andWith), RMW(zpg,rol),       RMW(zpg,rla), OWN(plp), RD(imm,andWith), ACC(rol), RD(imm,anc),  RD(abs,bit),      RD(abs,andWith), RMW(abs,rol),       RMW(abs,rla),
  /*3_*/ BR(N,true),        RD(izy,andWith), OWN(jam),        RMW(izy,rla), RD(zpx,nopRead), RD(zpx,andWith), RMW(zpx,rol),       RMW(zpx,rla), IMP(sec), RD(aby,andWith), IMP(nop), RMW(aby,rla), RD(abx,nopRead),  RD(abx,andWith), RMW(abx,rol),       RMW(abx,rla),
  /*4_*/ OWN(rti),          RD(izx,eor),     OWN(jam),        RMW(izx,sre), RD(zpg,nopRead), RD(zpg,eor),     RMW(zpg,lsr),       RMW(zpg,sre), OWN(pha), RD(imm,eor),     ACC(lsr), RD(imm,asr),  OWN(jmpAbsolute), RD(abs,eor),     RMW(abs,lsr),       RMW(abs,sre),
  /*5_*/ BR(V,false),       RD(izy,eor),     OWN(jam),        RMW(izy,sre), RD(zpx,nopRead), RD(zpx,eor),     RMW(zpx,lsr),       RMW(zpx,sre), IMP(cli), RD(aby,eor),     IMP(nop), RMW(aby,sre), RD(abx,nopRead),  RD(abx,eor),     RMW(abx,lsr),       RMW(abx,sre),
  /*6_*/ OWN(rts),          RD(izx,adc),     OWN(jam),        RMW(izx,rra), RD(zpg,nopRead), RD(zpg,adc),     RMW(zpg,ror),       RMW(zpg,rra), OWN(pla), RD(imm,adc),     ACC(ror), RD(imm,arr),  OWN(jmpIndirect), RD(abs,adc),     RMW(abs,ror),       RMW(abs,rra),
  /*7_*/ BR(V,true),        RD(izy,adc),     OWN(jam),        RMW(izy,rra), RD(zpx,nopRead), RD(zpx,adc),     RMW(zpx,ror),       RMW(zpx,rra), IMP(sei), RD(aby,adc),     IMP(nop), RMW(aby,rra), RD(abx,nopRead),  RD(abx,adc),     RMW(abx,ror),       RMW(abx,rra),
  /*8_*/ RD(imm,nopRead),   WR(izx,storeA),  RD(imm,nopRead), WR(izx,sax),  WR(zpg,storeY),  WR(zpg,storeA),  WR(zpg,storeX),     WR(zpg,sax),  IMP(dey), RD(imm,nopRead), IMP(txa), RD(imm,ane),  WR(abs,storeY),   WR(abs,storeA),  WR(abs,storeX),     WR(abs,sax),
  /*9_*/ BR(C,false),       WR(izy,storeA),  OWN(jam),        WR(izy,sha),  WR(zpx,storeY),  WR(zpx,storeA),  WR(zpy,storeX),     WR(zpy,sax),  IMP(tya), WR(aby,storeA),  IMP(txs), WR(aby,shs),  WR(abx,shy),      WR(abx,storeA),  WR(aby,shx),        WR(aby,sha),
  /*A_*/ RD(imm,ldy),       RD(izx,lda),     RD(imm,ldx),     RD(izx,lax),  RD(zpg,ldy),     RD(zpg,lda),     RD(zpg,ldx),        RD(zpg,lax),  IMP(tay), RD(imm,lda),     IMP(tax), RD(imm,lxa),  RD(abs,ldy),      RD(abs,lda),     RD(abs,ldx),        RD(abs,lax),
  /*B_*/ BR(C,true),        RD(izy,lda),     OWN(jam),        RD(izy,lax),  RD(zpx,ldy),     RD(zpx,lda),     RD(zpy,ldx),        RD(zpy,lax),  IMP(clv), RD(aby,lda),     IMP(tsx), RD(aby,las),  RD(abx,ldy),      RD(abx,lda),     RD(aby,ldx),        RD(aby,lax),
  /*C_*/ RD(imm,cpy),       RD(izx,cmp),     RD(imm,nopRead), RMW(izx,dcp), RD(zpg,cpy),     RD(zpg,cmp),     RMW(zpg,decrement), RMW(zpg,dcp), IMP(iny), RD(imm,cmp),     IMP(dex), RD(imm,sbx),  RD(abs,cpy),      RD(abs,cmp),     RMW(abs,decrement), RMW(abs,dcp),
  /*D_*/ BR(nonZero,true),  RD(izy,cmp),     OWN(jam),        RMW(izy,dcp), RD(zpx,nopRead), RD(zpx,cmp),     RMW(zpx,decrement), RMW(zpx,dcp), IMP(cld), RD(aby,cmp),     IMP(nop), RMW(aby,dcp), RD(abx,nopRead),  RD(abx,cmp),     RMW(abx,decrement), RMW(abx,dcp),
  /*E_*/ RD(imm,cpx),       RD(izx,sbc),     RD(imm,nopRead), RMW(izx,isb), RD(zpg,cpx),     RD(zpg,sbc),     RMW(zpg,increment), RMW(zpg,isb), IMP(inx), RD(imm,sbc),     IMP(nop), RD(imm,sbc),  RD(abs,cpx),      RD(abs,sbc),     RMW(abs,increment), RMW(abs,isb),
  /*F_*/ BR(nonZero,false), RD(izy,sbc),     OWN(jam),        RMW(izy,isb), RD(zpx,nopRead), RD(zpx,sbc),     RMW(zpx,increment), RMW(zpx,isb), IMP(sed), RD(aby,sbc),     IMP(nop), RMW(aby,isb), RD(abx,nopRead),  RD(abx,sbc),     RMW(abx,increment), RMW(abx,isb)
};
// clang-format on

#undef RD
#undef WR
#undef RMW
#undef ACC
#undef IMP
#undef BR
#undef OWN
