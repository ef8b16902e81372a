#include "M6532.hxx"

#include "Console.hxx"
#include "Random.hxx"
#include "Switches.hxx"
#include "System.hxx"

namespace {

const uInt32 negativeBit = 0x80000000;

// Intervals of TIM1T, TIM8T, TIM64T and T1024T, by the low address bits.
const uInt32 timerShifts[4] = {0, 3, 6, 10};

// Port A bits of pins 1 to 4: the left port in the high nibble.
// clang-format off
const Controller::DigitalPin portPins[4] = {
  Controller::Pin1, Controller::Pin2, Controller::Pin3, Controller::Pin4
};
// clang-format on

}

M6532::M6532(const Console& console)
  : myConsole(console)
{
  Random random;
  for(uInt8& byte : myRam)
    byte = static_cast<uInt8>(random.next());
  reset();
}

M6532::~M6532()
{
}

const char* M6532::name() const
{
  return "M6532";
}

void M6532::reset()
{
  myTimerValue = 100;
  myTimerShift = 6;
  myTimerSetCycle = 0;
  myExpiryReadCycle = 0;
  myExpiryRead = false;
  myDataDirectionA = 0;
  myDataDirectionB = 0;
}

void M6532::rebaseCycles()
{
  uInt32 now = mySystem->cycleCount();
  myTimerSetCycle -= now;
  myExpiryReadCycle -= now;
}

void M6532::install(System& system)
{
  mySystem = &system;
  uInt16 shift = system.pageShift();
  uInt16 mask = system.pageMask();
  // Pages larger than 128 bytes would mix RIOT and other addresses.
  plarixAssert((0x1080 & mask) == 0);

  // The RIOT answers where A12 = 0 and A7 = 1; A9 chooses registers over
  // RAM, and A8, A10 and A11 are not decoded (mirrors).
  for(uInt32 address = 0; address < 0x2000; address += (1u << shift))
  {
    if((address & 0x1080) != 0x0080)
      continue;
    System::PageAccess access;
    access.device = this;
    if((address & 0x0200) == 0)
    {
      access.pokeBase = &myRam[address & 0x7F];
      access.peekBase = access.pokeBase;
    }
    else
    {
      access.peekBase = nullptr;
      access.pokeBase = nullptr;
    }
    system.setPageAccess(static_cast<uInt16>(address >> shift), access);
  }
}

// INTIM first: programs wait for the timer by reading it in a loop.
uInt8 M6532::peek(uInt16 address)
{
  if((address & 5) == 4)
    return readTimer();
  switch(address & 7)
  {
    case 0: return readPortA();
    case 1: return myDataDirectionA;
    case 2: return myConsole.switches().read();
    case 3: return myDataDirectionB;
    default: return readInterruptFlag();
  }
}

void M6532::poke(uInt16 address, uInt8 value)
{
  switch(address & 7)
  {
    case 0: writePortA(value); break;
    case 1: myDataDirectionA = value; break;
    case 2:
    case 3: break;
    default:
      // Only addresses with A4 set start the timer (0x294 to 0x297 and
      // their mirrors).
      if((address & 0x10) != 0)
        writeTimer(address, value);
      break;
  }
}

uInt8 M6532::readPortA()
{
  Controller& left = myConsole.controller(Controller::Left);
  Controller& right = myConsole.controller(Controller::Right);
  uInt8 value = 0;
  for(int i = 0; i < 4; ++i)
  {
    if(left.readDigital(portPins[i]))
      value |= 0x10 << i;
  }
  for(int i = 0; i < 4; ++i)
  {
    if(right.readDigital(portPins[i]))
      value |= 0x01 << i;
  }
  return value;
}

void M6532::writePortA(uInt8 value)
{
  // Pins set as inputs by the direction register are driven low.
  uInt8 driven = value & myDataDirectionA;
  Controller& left = myConsole.controller(Controller::Left);
  Controller& right = myConsole.controller(Controller::Right);
  for(int i = 0; i < 4; ++i)
    left.writeDigital(portPins[i], (driven & (0x10 << i)) != 0);
  for(int i = 0; i < 4; ++i)
    right.writeDigital(portPins[i], (driven & (0x01 << i)) != 0);
}

void M6532::writeTimer(uInt16 address, uInt8 value)
{
  myTimerValue = value;
  myTimerShift = timerShifts[address & 3];
  myTimerSetCycle = mySystem->cycleCount();
  myExpiryRead = false;
}

bool M6532::timerExpired() const
{
  uInt32 elapsed = mySystem->cycleCount() - myTimerSetCycle - 1;
  uInt32 intervals = elapsed >> myTimerShift;
  return ((myTimerValue - intervals - 1) & negativeBit) != 0;
}

// Before the expiry the count drops by one every interval from N - 1 one
// cycle after the write; after it the timer counts down once per cycle
// from 0xFF, until the first read that clears the flag puts it back on
// the interval grid.
uInt8 M6532::readTimer()
{
  uInt32 now = mySystem->cycleCount();
  uInt32 elapsed = now - myTimerSetCycle - 1;
  uInt32 intervals = elapsed >> myTimerShift;
  uInt32 count = myTimerValue - intervals - 1;
  if((count & negativeBit) == 0)
    return static_cast<uInt8>(count);

  uInt32 period = myTimerValue << myTimerShift;
  uInt32 sinceExpiry = period - elapsed - 1;
  if(static_cast<Int32>(sinceExpiry) <= -2 && !myExpiryRead)
  {
    myExpiryRead = true;
    myExpiryReadCycle = now;
  }
  if(!myExpiryRead)
    return static_cast<uInt8>(sinceExpiry);
  return static_cast<uInt8>(myTimerValue - intervals -
                            (myExpiryReadCycle - period - myTimerSetCycle));
}

uInt8 M6532::readInterruptFlag() const
{
  return timerExpired() && !myExpiryRead ? 0x80 : 0x00;
}

M6532::M6532(const M6532& other)
  : Device(),
    myConsole(other.myConsole)
{
  plarixAssert(false);
}

M6532& M6532::operator=(const M6532&)
{
  plarixAssert(false);
  return *this;
}
