#include "Joystick.hxx"

namespace {

// Events of pins 1, 2, 3, 4 and 6, by port.
const Event::Type pinEvents[2][5] = {
  { Event::LeftJoystickUp, Event::LeftJoystickDown, Event::LeftJoystickLeft,
    Event::LeftJoystickRight, Event::LeftJoystickFire },
  { Event::RightJoystickUp, Event::RightJoystickDown, Event::RightJoystickLeft,
    Event::RightJoystickRight, Event::RightJoystickFire }
};

}

Joystick::Joystick(Port port, const Event& event)
  : Controller(port, event)
{
}

bool Joystick::readDigital(DigitalPin pin)
{
  if (pin < Pin1 || pin > Pin6)
    return true;
  return myEvent.get(pinEvents[portIndex()][pin]) == 0;
}

Int32 Joystick::readAnalog(AnalogPin)
{
  return maxResistance;
}

void Joystick::writeDigital(DigitalPin, bool)
{
}
