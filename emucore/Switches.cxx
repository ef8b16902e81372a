#include "Switches.hxx"

#include "Event.hxx"
#include "Props.hxx"

namespace {

// Port B bits: 0 Reset, 1 Select, 3 TV type, 6 left and 7 right
// difficulty. Bits 2, 4 and 5 are not wired to a switch and read 1.
const uInt8 resetBit = 0x01;
const uInt8 selectBit = 0x02;
const uInt8 colorBit = 0x08;
const uInt8 leftDifficultyBit = 0x40;
const uInt8 rightDifficultyBit = 0x80;

// A latching switch: the first event moves it to the 1 position, the
// second to the 0 position; with neither it stays where it is.
void latch(uInt8& state, uInt8 bit, bool toOne, bool toZero)
{
  if(toOne)
    state |= bit;
  else if(toZero)
    state &= ~bit;
}

// A push button: 0 while held down, 1 otherwise.
void push(uInt8& state, uInt8 bit, bool held)
{
  if(held)
    state &= ~bit;
  else
    state |= bit;
}

}

Switches::Switches(const Event& event, const Properties& properties)
  : myEvent(event),
    myState(0xFF)
{
  if(properties.get("Console.RightDifficulty") == "B")
    myState &= ~rightDifficultyBit;
  if(properties.get("Console.LeftDifficulty") == "B")
    myState &= ~leftDifficultyBit;
  if(properties.get("Console.TelevisionType") != "Color")
    myState &= ~colorBit;
}

Switches::~Switches()
{
}

uInt8 Switches::read()
{
  latch(myState, colorBit, myEvent.get(Event::SwitchColor) != 0,
        myEvent.get(Event::SwitchBlackWhite) != 0);
  latch(myState, rightDifficultyBit, myEvent.get(Event::SwitchRightDifficultyA) != 0,
        myEvent.get(Event::SwitchRightDifficultyB) != 0);
  latch(myState, leftDifficultyBit, myEvent.get(Event::SwitchLeftDifficultyA) != 0,
        myEvent.get(Event::SwitchLeftDifficultyB) != 0);
  push(myState, selectBit, myEvent.get(Event::SwitchSelect) != 0);
  push(myState, resetBit, myEvent.get(Event::SwitchReset) != 0);
  return myState;
}
