// A pair of paddles on one port: their fire buttons on pins 4 and 3, their
// resistances on the analog pins 9 and 5, taken from the Event table as
// the front end stored them. Made by the console for "Paddles".
#ifndef PADDLES_HXX
#define PADDLES_HXX

#include "Control.hxx"

class Paddles : public Controller
{
  public:
    Paddles(Port port, const Event& event);

    bool readDigital(DigitalPin pin) override;
    Int32 readAnalog(AnalogPin pin) override;
    void writeDigital(DigitalPin pin, bool value) override;
};

#endif
