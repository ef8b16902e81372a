/*
 * Turns a pin number and the controller's port into one event lookup, shared by the controllers
 * that have a joystick part.
 */
#include "Control.hxx"

namespace {

// Events of pins 1, 2, 3, 4 and 6, by port.
// clang-format off
const Event::Type joystickEvents[2][5] = {
  { Event::LeftJoystickUp, Event::LeftJoystickDown, Event::LeftJoystickLeft,
    Event::LeftJoystickRight, Event::LeftJoystickFire },
  { Event::RightJoystickUp, Event::RightJoystickDown, Event::RightJoystickLeft,
    Event::RightJoystickRight, Event::RightJoystickFire }
};
// clang-format on

}

const Int32 Controller::minResistance = 0;
const Int32 Controller::maxResistance = 0x7FFFFFFF;

Controller::Controller(Port port, const Event& event)
  : myPort(port),
    myEvent(event)
{
}

Controller::~Controller()
{
}

int Controller::portIndex() const
{
  return myPort == Right ? 1 : 0;
}

bool Controller::joystickPin(DigitalPin pin) const
{
  // The check comes before the lookup because the pin is the column index: Right with Pin6 reads
  // joystickEvents[1][4], the right fire button.
  if(pin < Pin1 || pin > Pin6)
    return true;
  return myEvent.get(joystickEvents[portIndex()][pin]) == 0;
}

Controller::Controller(const Controller& other)
  : myPort(other.myPort),
    myEvent(other.myEvent)
{
  plarixAssert(false);
}

Controller& Controller::operator=(const Controller&)
{
  plarixAssert(false);
  return *this;
}
