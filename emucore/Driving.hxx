// The driving controller: a wheel that turns without end, seen on pins 1
// and 2 as a two-bit Gray code, and a fire button on pin 6. The wheel turns
// while the port's joystick-left or joystick-right event is held; the code
// moves on one phase every 20 reads of pin 1, that is every 20 reads of the
// RIOT's port A. Made by the console for "Driving".
#ifndef DRIVING_HXX
#define DRIVING_HXX

#include "Control.hxx"

class Driving : public Controller
{
  public:
    Driving(Port port, const Event& event);

    bool readDigital(DigitalPin pin) override;
    Int32 readAnalog(AnalogPin pin) override;
    void writeDigital(DigitalPin pin, bool value) override;

    // Codes of phases 0 to 3 for each turning direction; bit 0 on pin 1,
    // bit 1 on pin 2.
    static const uInt8 leftTurnGrayCode[4];
    static const uInt8 rightTurnGrayCode[4];

  private:
    // Bit 0 or 1 of the present phase's code; high while the wheel rests.
    bool codeBit(int bit) const;

    uInt32 myStepCount;
};

#endif
