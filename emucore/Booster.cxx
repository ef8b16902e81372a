#include "Booster.hxx"

namespace {

// Events of analog pins 5 and 9, by port: the two handle buttons.
// clang-format off
const Event::Type analogEvents[2][2] = {
  { Event::LeftBoosterGripPin5, Event::LeftBoosterGripPin9 },
  { Event::RightBoosterGripPin5, Event::RightBoosterGripPin9 }
};
// clang-format on

}

BoosterGrip::BoosterGrip(Port port, const Event& event)
  : Controller(port, event)
{
}

bool BoosterGrip::readDigital(DigitalPin pin)
{
  return joystickPin(pin);
}

Int32 BoosterGrip::readAnalog(AnalogPin pin)
{
  if(pin < Pin5 || pin > Pin9)
    return maxResistance;
  return myEvent.get(analogEvents[portIndex()][pin]) != 0 ? minResistance : maxResistance;
}

void BoosterGrip::writeDigital(DigitalPin, bool)
{
}
