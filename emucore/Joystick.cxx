/*
 * Forwards digital reads to the shared joystick lookup; the analog lines stay open and writes are
 * ignored.
 */
#include "Joystick.hxx"

Joystick::Joystick(Port port, const Event& event)
  : Controller(port, event)
{
}

bool Joystick::readDigital(DigitalPin pin)
{
  return joystickPin(pin);
}

Int32 Joystick::readAnalog(AnalogPin)
{
  return maxResistance;
}

void Joystick::writeDigital(DigitalPin, bool)
{
}
