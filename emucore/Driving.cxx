/*
 * Works out the wheel's position from a count of pin 1 reads, so it turns as fast as the program
 * polls it.
 */
#include "Driving.hxx"

// Neighbouring phases differ in one bit, 3 back to 0 included.
const uInt8 Driving::leftTurnGrayCode[4] = {3, 2, 0, 1};
const uInt8 Driving::rightTurnGrayCode[4] = {3, 1, 0, 2};

namespace {

struct PortEvents
{
    Event::Type turnLeft;
    Event::Type turnRight;
};

// clang-format off
const PortEvents portEvents[2] = {
  { Event::LeftJoystickLeft, Event::LeftJoystickRight },
  { Event::RightJoystickLeft, Event::RightJoystickRight }
};
// clang-format on

const uInt32 readsPerPhase = 20;

}

Driving::Driving(Port port, const Event& event)
  : Controller(port, event),
    myStepCount(0)
{
}

bool Driving::readDigital(DigitalPin pin)
{
  switch(pin)
  {
    case Pin1:
      // The count runs on every read, turning or not.
      ++myStepCount;
      return codeBit(0);
    // Pin 2 leaves the count alone, so read after pin 1 it gives the other bit of the same phase.
    case Pin2: return codeBit(1);
    case Pin6: return joystickPin(Pin6);
    default: return true;
  }
}

bool Driving::codeBit(int bit) const
{
  const PortEvents& events = portEvents[portIndex()];
  // A count of 45 gives phase 2; a count of 80 wraps to phase 0.
  uInt32 phase = (myStepCount / readsPerPhase) & 3;
  if(myEvent.get(events.turnLeft) != 0)
    return (leftTurnGrayCode[phase] >> bit) & 1;
  if(myEvent.get(events.turnRight) != 0)
    return (rightTurnGrayCode[phase] >> bit) & 1;
  return true;
}

Int32 Driving::readAnalog(AnalogPin)
{
  return maxResistance;
}

void Driving::writeDigital(DigitalPin, bool)
{
}
