// The keypad controller: twelve keys in four rows and three columns. The
// program selects rows by driving pins 1 to 4 low through the RIOT's port
// A and reads the columns on pin 6 and the analog pins 5 and 9. Made by the
// console for "Keyboard" and "Keypad".
#ifndef KEYBOARD_HXX
#define KEYBOARD_HXX

#include "Control.hxx"

class Keyboard : public Controller
{
  public:
    Keyboard(Port port, const Event& event);

    bool readDigital(DigitalPin pin) override;
    Int32 readAnalog(AnalogPin pin) override;
    void writeDigital(DigitalPin pin, bool value) override;

  private:
    // Whether the key in the given column of the first selected row is
    // held; false when no row is selected.
    bool columnPressed(int column) const;

    // Bits 0 to 3: the level last written to pins 1 to 4; a row is
    // selected while its bit is 0.
    uInt8 myRowSelect;
};

#endif
