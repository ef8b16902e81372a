/*
 * Checks the pins of a driving controller against the events that turn its wheel and press its
 * button. Reading pin 1 advances a count inside the controller, and that count selects the phase
 * shown on pins 1 and 2, so the number and order of the reads are part of each test's input.
 * Events set after construction still take effect, which lets a test change the wheel halfway
 * through a count.
 */
#include <gtest/gtest.h>

#include "Driving.hxx"

namespace {

// One case: the pins expected after the given number of pin 1 reads on a new controller with one
// turn event held.
struct Step
{
    Controller::Port port;
    Event::Type turn;
    int reads;  // reads of pin 1, the last one included
    bool pin1;
    bool pin2;
};

// The code moves on one phase every 20 reads of pin 1: reads 1-19 are
// phase 0, 20-39 phase 1, 40-59 phase 2, 60-79 phase 3, 80 phase 0 again.
// Turning one way the pins run (1,1) (0,1) (0,0) (1,0), the other way
// (1,1) (1,0) (0,0) (0,1).
const Step steps[] = {
  {Controller::Left, Event::LeftJoystickLeft, 1, true, true},
  {Controller::Left, Event::LeftJoystickLeft, 19, true, true},
  {Controller::Left, Event::LeftJoystickLeft, 20, false, true},
  {Controller::Left, Event::LeftJoystickLeft, 39, false, true},
  {Controller::Left, Event::LeftJoystickLeft, 40, false, false},
  {Controller::Left, Event::LeftJoystickLeft, 60, true, false},
  {Controller::Left, Event::LeftJoystickLeft, 79, true, false},
  {Controller::Left, Event::LeftJoystickLeft, 80, true, true},
  {Controller::Left, Event::LeftJoystickRight, 19, true, true},
  {Controller::Left, Event::LeftJoystickRight, 20, true, false},
  {Controller::Left, Event::LeftJoystickRight, 40, false, false},
  {Controller::Left, Event::LeftJoystickRight, 60, false, true},
  {Controller::Left, Event::LeftJoystickRight, 80, true, true},
  {Controller::Right, Event::RightJoystickLeft, 20, false, true},
  {Controller::Right, Event::RightJoystickLeft, 40, false, false},
  {Controller::Right, Event::RightJoystickLeft, 60, true, false},
  {Controller::Right, Event::RightJoystickRight, 20, true, false},
  {Controller::Right, Event::RightJoystickRight, 60, false, true},
};

TEST(Driving, PhaseSequenceWhileTurning)
{
  for(const Step& step : steps)
  {
    Event event;
    event.set(step.turn, 1);
    // A new controller for each case starts its count at zero; a shared one would carry over the
    // reads of the case before.
    Driving driving(step.port, event);
    bool pin1 = false;
    // Only the value of the last read is kept, because the phase changes on the read that
    // completes a group of 20: read 19 is still phase 0, read 20 already phase 1.
    for(int i = 0; i < step.reads; ++i)
      pin1 = driving.readDigital(Controller::Pin1);
    EXPECT_EQ(pin1, step.pin1) << "event " << step.turn << ", read " << step.reads;
    // Pin 2 is read after the loop and shows the phase that the last pin 1 read reached.
    EXPECT_EQ(driving.readDigital(Controller::Pin2), step.pin2)
      << "event " << step.turn << ", read " << step.reads;
  }
}

TEST(Driving, PinTwoDoesNotAdvanceTheCount)
{
  Event event;
  event.set(Event::LeftJoystickLeft, 1);
  Driving driving(Controller::Left, event);
  // If these reads counted, pin 2 would go low at read 40, and the pin 1 reads below would start
  // in a later phase.
  for(int i = 0; i < 100; ++i)
    EXPECT_TRUE(driving.readDigital(Controller::Pin2));
  for(int i = 0; i < 19; ++i)
    EXPECT_TRUE(driving.readDigital(Controller::Pin1)) << "read " << i + 1;
}

TEST(Driving, CountRunsWhileTheWheelRests)
{
  Event event;
  Driving driving(Controller::Left, event);
  // With no turn held both pins stay high, although the count goes on to 39. Had it waited for the
  // turn, the next read would be the first of phase 0 and pin 1 would still be high.
  for(int i = 0; i < 39; ++i)
  {
    EXPECT_TRUE(driving.readDigital(Controller::Pin1));
    EXPECT_TRUE(driving.readDigital(Controller::Pin2));
  }
  // Read 40 is phase 2 whichever way the wheel turns: code 0.
  event.set(Event::LeftJoystickRight, 1);
  EXPECT_FALSE(driving.readDigital(Controller::Pin1));
  EXPECT_FALSE(driving.readDigital(Controller::Pin2));
}

TEST(Driving, LeftTurnWinsWhenBothAreHeld)
{
  Event event;
  event.set(Event::RightJoystickLeft, 1);
  event.set(Event::RightJoystickRight, 1);
  Driving driving(Controller::Right, event);
  // Twenty reads reach phase 1, the first phase in which the two directions differ.
  for(int i = 0; i < 20; ++i)
    driving.readDigital(Controller::Pin1);
  // Phase 1: (0,1) turning left, (1,0) turning right.
  EXPECT_TRUE(driving.readDigital(Controller::Pin2));
}

TEST(Driving, FireOnPinSixOtherPinsHighAnalogOpen)
{
  struct Fire
  {
      Controller::Port port;
      Event::Type event;
  };
  const Fire fires[] = {{Controller::Left, Event::LeftJoystickFire},
                        {Controller::Right, Event::RightJoystickFire}};
  for(const Fire& fire : fires)
  {
    Event event;
    Driving driving(fire.port, event);
    EXPECT_TRUE(driving.readDigital(Controller::Pin6));
    // The value -1 shows that a press need not be exactly 1. Pin 6 is high at rest and low while
    // fire is held.
    event.set(fire.event, -1);
    EXPECT_FALSE(driving.readDigital(Controller::Pin6));
    // Stick-up events are held on both ports to show that pins 3 and 4 do not follow them.
    event.set(Event::LeftJoystickUp, 1);
    event.set(Event::RightJoystickUp, 1);
    EXPECT_TRUE(driving.readDigital(Controller::Pin3));
    EXPECT_TRUE(driving.readDigital(Controller::Pin4));
    EXPECT_EQ(driving.readAnalog(Controller::Pin5), 0x7FFFFFFF);
    EXPECT_EQ(driving.readAnalog(Controller::Pin9), 0x7FFFFFFF);
  }
}

TEST(Driving, IgnoresTheOtherPortsTurns)
{
  Event event;
  event.set(Event::RightJoystickLeft, 1);
  Driving driving(Controller::Left, event);
  // Forty reads reach phase 2, where both pins would be low if the right port's turn counted here;
  // pin 1 would already fall at read 20.
  for(int i = 0; i < 40; ++i)
    EXPECT_TRUE(driving.readDigital(Controller::Pin1));
  EXPECT_TRUE(driving.readDigital(Controller::Pin2));
}

}
