// The standard joystick: four direction switches on pins 1 to 4, the fire
// button on pin 6, nothing on the analog pins. Made by the console for any
// "Controller.Left"/"Controller.Right" value that names no other kind.
#ifndef JOYSTICK_HXX
#define JOYSTICK_HXX

#include "Control.hxx"

class Joystick : public Controller
{
  public:
    Joystick(Port port, const Event& event);

    bool readDigital(DigitalPin pin) override;
    Int32 readAnalog(AnalogPin pin) override;
    void writeDigital(DigitalPin pin, bool value) override;
};

#endif
