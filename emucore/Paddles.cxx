#include "Paddles.hxx"

namespace {

// Per port: the fire buttons on pins 3 and 4, the resistances on pins 5
// and 9. Paddles 0 and 1 are on the left port, 2 and 3 on the right.
struct PortEvents
{
    Event::Type pin3Fire;
    Event::Type pin4Fire;
    Event::Type pin5Resistance;
    Event::Type pin9Resistance;
};

// clang-format off
const PortEvents portEvents[2] = {
  { Event::Paddle1Fire, Event::Paddle0Fire,
    Event::Paddle1Resistance, Event::Paddle0Resistance },
  { Event::Paddle3Fire, Event::Paddle2Fire,
    Event::Paddle3Resistance, Event::Paddle2Resistance }
};
// clang-format on

}

Paddles::Paddles(Port port, const Event& event)
  : Controller(port, event)
{
}

bool Paddles::readDigital(DigitalPin pin)
{
  const PortEvents& events = portEvents[portIndex()];
  switch(pin)
  {
    case Pin3: return myEvent.get(events.pin3Fire) == 0;
    case Pin4: return myEvent.get(events.pin4Fire) == 0;
    default: return true;
  }
}

Int32 Paddles::readAnalog(AnalogPin pin)
{
  const PortEvents& events = portEvents[portIndex()];
  switch(pin)
  {
    case Pin5: return myEvent.get(events.pin5Resistance);
    case Pin9: return myEvent.get(events.pin9Resistance);
    default: return maxResistance;
  }
}

void Paddles::writeDigital(DigitalPin, bool)
{
}
