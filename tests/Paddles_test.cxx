/*
 * Checks which Controller pins a Paddles object drives, from values put in a shared Event. Each
 * test builds its Paddles on a port with a reference to an Event, stores values there, then reads
 * pins. Fire buttons show as low digital pins and resistances as analog values on pins 9 and 5.
 */
#include <gtest/gtest.h>

#include "Paddles.hxx"

namespace {

// clang-format off
const Controller::DigitalPin digitalPins[] = {
  Controller::Pin1, Controller::Pin2, Controller::Pin3, Controller::Pin4,
  Controller::Pin6
};
// clang-format on

struct FireButton
{
    Controller::Port port;
    Event::Type event;
    Controller::DigitalPin pin;
};

// Paddles 0 and 1 on the left port, 2 and 3 on the right; the even paddle
// fires on pin 4, the odd one on pin 3.
const FireButton fireButtons[] = {
  {Controller::Left, Event::Paddle0Fire, Controller::Pin4},
  {Controller::Left, Event::Paddle1Fire, Controller::Pin3},
  {Controller::Right, Event::Paddle2Fire, Controller::Pin4},
  {Controller::Right, Event::Paddle3Fire, Controller::Pin3},
};

TEST(Paddles, FireButtonsPullTheirPinLow)
{
  for(const FireButton& row : fireButtons)
  {
    for(Int32 value : {1, -1, 0})
    {
      // The Paddles object exists before the value is set, so the pin must follow the Event as it
      // stands at the read.
      Event event;
      Paddles paddles(row.port, event);
      event.set(row.event, value);
      for(Controller::DigitalPin pin : digitalPins)
      {
        // With Paddle0Fire at -1, pin 4 is expected low and the other four high; at 0 all five are
        // high.
        bool expected = !(pin == row.pin && value != 0);
        EXPECT_EQ(paddles.readDigital(pin), expected)
          << "event " << row.event << " = " << value << ", pin " << pin;
      }
    }
  }
}

TEST(Paddles, PinsOneTwoAndSixStayHigh)
{
  Event event;
  // Events 0 to 61 are all on at once, so none of them may pull these pins low.
  for(Int32 n = 0; n < 62; ++n)
    event.set(static_cast<Event::Type>(n), 1);
  for(Controller::Port port : {Controller::Left, Controller::Right})
  {
    Paddles paddles(port, event);
    EXPECT_TRUE(paddles.readDigital(Controller::Pin1));
    EXPECT_TRUE(paddles.readDigital(Controller::Pin2));
    EXPECT_TRUE(paddles.readDigital(Controller::Pin6));
  }
}

TEST(Paddles, AnalogPinsReturnTheResistanceAsStored)
{
  // Resistances of paddles 0 to 3.
  const Int32 sets[][4] = {{11, 22, 33, 44}, {0, 0x7FFFFFFF, 123456, 1}};
  for(const auto& resistance : sets)
  {
    Event event;
    event.set(Event::Paddle0Resistance, resistance[0]);
    event.set(Event::Paddle1Resistance, resistance[1]);
    event.set(Event::Paddle2Resistance, resistance[2]);
    event.set(Event::Paddle3Resistance, resistance[3]);
    Paddles left(Controller::Left, event);
    Paddles right(Controller::Right, event);
    // Pin 9 belongs to the even paddle of a port and pin 5 to the odd one.
    EXPECT_EQ(left.readAnalog(Controller::Pin9), resistance[0]);
    EXPECT_EQ(left.readAnalog(Controller::Pin5), resistance[1]);
    EXPECT_EQ(right.readAnalog(Controller::Pin9), resistance[2]);
    EXPECT_EQ(right.readAnalog(Controller::Pin5), resistance[3]);
  }
}

}
