#include "Booster.hxx"

namespace {

// Events of pins 1, 2, 3, 4 and 6, by port: the joystick part.
const Event::Type digitalEvents[2][5] = {
  { Event::LeftJoystickUp, Event::LeftJoystickDown, Event::LeftJoystickLeft,
    Event::LeftJoystickRight, Event::LeftJoystickFire },
  { Event::RightJoystickUp, Event::RightJoystickDown, Event::RightJoystickLeft,
    Event::RightJoystickRight, Event::RightJoystickFire }
};

// Events of analog pins 5 and 9, by port: the two handle buttons.
const Event::Type analogEvents[2][2] = {
  { Event::LeftBoosterGripPin5, Event::LeftBoosterGripPin9 },
  { Event::RightBoosterGripPin5, Event::RightBoosterGripPin9 }
};

}

BoosterGrip::BoosterGrip(Port port, const Event& event)
  : Controller(port, event)
{
}

bool BoosterGrip::readDigital(DigitalPin pin)
{
  if (pin < Pin1 || pin > Pin6)
    return true;
  return myEvent.get(digitalEvents[portIndex()][pin]) == 0;
}

Int32 BoosterGrip::readAnalog(AnalogPin pin)
{
  if (pin < Pin5 || pin > Pin9)
    return maxResistance;
  return myEvent.get(analogEvents[portIndex()][pin]) != 0 ? minResistance
                                                          : maxResistance;
}

void BoosterGrip::writeDigital(DigitalPin, bool)
{
}
