/*
 * Checks how a joystick controller turns event values into pin levels. Each test builds a Joystick
 * on one port with an Event, sets events and reads the pins back; a pressed direction or button
 * pulls its pin low, so it reads false.
 */
#include <gtest/gtest.h>

#include "Joystick.hxx"

namespace {

// clang-format off
const Controller::DigitalPin digitalPins[] = {
  Controller::Pin1, Controller::Pin2, Controller::Pin3, Controller::Pin4,
  Controller::Pin6
};
// clang-format on

struct PinEvent
{
    Controller::Port port;
    Event::Type event;
    Controller::DigitalPin pin;
};

// Both ports use the same five pins; only the events differ.
const PinEvent pinEvents[] = {
  {Controller::Left, Event::LeftJoystickUp, Controller::Pin1},
  {Controller::Left, Event::LeftJoystickDown, Controller::Pin2},
  {Controller::Left, Event::LeftJoystickLeft, Controller::Pin3},
  {Controller::Left, Event::LeftJoystickRight, Controller::Pin4},
  {Controller::Left, Event::LeftJoystickFire, Controller::Pin6},
  {Controller::Right, Event::RightJoystickUp, Controller::Pin1},
  {Controller::Right, Event::RightJoystickDown, Controller::Pin2},
  {Controller::Right, Event::RightJoystickLeft, Controller::Pin3},
  {Controller::Right, Event::RightJoystickRight, Controller::Pin4},
  {Controller::Right, Event::RightJoystickFire, Controller::Pin6},
};

TEST(Joystick, EachEventPullsOnlyItsPinLowWhileNonzero)
{
  const Int32 values[] = {1, -1, 0x7FFFFFFF, 0};
  for(const PinEvent& row : pinEvents)
  {
    for(Int32 value : values)
    {
      Event event;
      Joystick joystick(row.port, event);
      // Set after the joystick is built, so the pins must follow the live event and not a copy
      // taken at construction.
      event.set(row.event, value);
      for(Controller::DigitalPin pin : digitalPins)
      {
        // With LeftJoystickUp at -1, pin 1 reads false and the other four true; at 0 all five read
        // true.
        bool expected = !(pin == row.pin && value != 0);
        EXPECT_EQ(joystick.readDigital(pin), expected)
          << "port " << row.port << " event " << row.event << " = " << value << ", pin " << pin;
      }
    }
  }
}

TEST(Joystick, IgnoresTheOtherPortsEvents)
{
  for(const PinEvent& row : pinEvents)
  {
    Event event;
    Controller::Port other = row.port == Controller::Left ? Controller::Right : Controller::Left;
    Joystick joystick(other, event);
    event.set(row.event, 1);
    for(Controller::DigitalPin pin : digitalPins)
      EXPECT_TRUE(joystick.readDigital(pin)) << "event " << row.event;
  }
}

TEST(Joystick, AnalogPinsAreOpenAndWritesChangeNothing)
{
  Event event;
  for(Int32 n = 0; n < 62; ++n)
    event.set(static_cast<Event::Type>(n), 1);
  Joystick joystick(Controller::Left, event);
  joystick.writeDigital(Controller::Pin1, true);
  EXPECT_EQ(joystick.readAnalog(Controller::Pin5), 0x7FFFFFFF);
  EXPECT_EQ(joystick.readAnalog(Controller::Pin9), 0x7FFFFFFF);
  // Still low because the up event is set: writing true to pin 1 did not raise it.
  EXPECT_FALSE(joystick.readDigital(Controller::Pin1));
  // Not one of the joystick's five pins, so it reads high even with all these events set.
  EXPECT_TRUE(joystick.readDigital(static_cast<Controller::DigitalPin>(5)));
}

}
