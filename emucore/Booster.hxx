// The booster grip: a joystick with two extra buttons in its handle, read
// on the analog pins 5 and 9 as a closed (minimum) or open (maximum)
// resistance. Made by the console for the property value "Booster-Grip".
#ifndef BOOSTER_HXX
#define BOOSTER_HXX

#include "Control.hxx"

class BoosterGrip : public Controller
{
  public:
    BoosterGrip(Port port, const Event& event);

    bool readDigital(DigitalPin pin) override;
    Int32 readAnalog(AnalogPin pin) override;
    void writeDigital(DigitalPin pin, bool value) override;
};

#endif
