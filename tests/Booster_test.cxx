/*
 * Checks how a BoosterGrip turns the values of an Event object into the levels of its controller
 * pins. One table, pinEvents, ties each event to its port and pin, and both tests walk through it.
 * The first builds the grip on the event's own port and expects that pin alone to change; the
 * second builds it on the opposite port and expects every pin to stay idle. Idle means true on a
 * digital pin and 0x7FFFFFFF on an analog one. Each check starts with a new Event and a new grip,
 * so no earlier value carries over.
 */
#include <gtest/gtest.h>

#include "Booster.hxx"

namespace {

// clang-format off
const Controller::DigitalPin digitalPins[] = {
  Controller::Pin1, Controller::Pin2, Controller::Pin3, Controller::Pin4,
  Controller::Pin6
};
// clang-format on
const Controller::AnalogPin analogPins[] = {Controller::Pin5, Controller::Pin9};

// A pin given by the event: digital pins read low, analog pins 0, while
// the event is nonzero.
struct PinEvent
{
    Controller::Port port;
    Event::Type event;
    // Tells which of the two pin enumerations the number in pin belongs to; the test compares pin
    // only with pins of that kind.
    bool analog;
    // A plain integer, because it holds either a DigitalPin or an AnalogPin.
    Int32 pin;
};

const PinEvent pinEvents[] = {
  {Controller::Left, Event::LeftJoystickUp, false, Controller::Pin1},
  {Controller::Left, Event::LeftJoystickDown, false, Controller::Pin2},
  {Controller::Left, Event::LeftJoystickLeft, false, Controller::Pin3},
  {Controller::Left, Event::LeftJoystickRight, false, Controller::Pin4},
  {Controller::Left, Event::LeftJoystickFire, false, Controller::Pin6},
  {Controller::Left, Event::LeftBoosterGripPin5, true, Controller::Pin5},
  {Controller::Left, Event::LeftBoosterGripPin9, true, Controller::Pin9},
  {Controller::Right, Event::RightJoystickUp, false, Controller::Pin1},
  {Controller::Right, Event::RightJoystickDown, false, Controller::Pin2},
  {Controller::Right, Event::RightJoystickLeft, false, Controller::Pin3},
  {Controller::Right, Event::RightJoystickRight, false, Controller::Pin4},
  {Controller::Right, Event::RightJoystickFire, false, Controller::Pin6},
  {Controller::Right, Event::RightBoosterGripPin5, true, Controller::Pin5},
  {Controller::Right, Event::RightBoosterGripPin9, true, Controller::Pin9},
};

TEST(BoosterGrip, EachEventDrivesOnlyItsPin)
{
  // -1 shows that any nonzero value counts as pressed, not just positive ones; 0 must leave all
  // pins idle.
  const Int32 values[] = {1, -1, 0};
  for(const PinEvent& row : pinEvents)
  {
    for(Int32 value : values)
    {
      Event event;
      BoosterGrip grip(row.port, event);
      // Set after the grip is built, so the grip has to look at the event when a pin is read, not
      // when it is constructed.
      event.set(row.event, value);
      bool pressed = value != 0;
      for(Controller::DigitalPin pin : digitalPins)
      {
        bool expected = !(pressed && !row.analog && pin == row.pin);
        EXPECT_EQ(grip.readDigital(pin), expected)
          << "event " << row.event << " = " << value << ", pin " << pin;
      }
      for(Controller::AnalogPin pin : analogPins)
      {
        // With LeftBoosterGripPin5 at 1, Pin5 reads 0, Pin9 stays at 0x7FFFFFFF and all five
        // digital pins stay true.
        Int32 expected = pressed && row.analog && pin == row.pin ? 0 : 0x7FFFFFFF;
        EXPECT_EQ(grip.readAnalog(pin), expected)
          << "event " << row.event << " = " << value << ", analog pin " << pin;
      }
    }
  }
}

TEST(BoosterGrip, IgnoresTheOtherPortsEvents)
{
  for(const PinEvent& row : pinEvents)
  {
    Event event;
    Controller::Port other = row.port == Controller::Left ? Controller::Right : Controller::Left;
    BoosterGrip grip(other, event);
    event.set(row.event, 1);
    for(Controller::DigitalPin pin : digitalPins)
      EXPECT_TRUE(grip.readDigital(pin)) << "event " << row.event;
    for(Controller::AnalogPin pin : analogPins)
      EXPECT_EQ(grip.readAnalog(pin), 0x7FFFFFFF) << "event " << row.event;
  }
}

}
