// The electrical face of one controller connector: five digital pins read
// high or low (pins 1 to 4 also driven by the RIOT, which only a keypad
// notices) and two analog pins read as a resistance. The console creates
// one controller per port from the cartridge's properties; the RIOT reads
// and writes pins 1 to 4 through port A, the TIA reads pin 6 and the
// analog pins. A controller keeps no input of its own: every pin is worked
// out from the Event table at the moment it is read.
#ifndef CONTROL_HXX
#define CONTROL_HXX

#include "Event.hxx"
#include "Types.hxx"

class Controller
{
  public:
    enum Port : Int32
    {
      Left = 0,
      Right = 1
    };

    // Connector pins 1, 2, 3, 4 and 6.
    enum DigitalPin : Int32
    {
      Pin1 = 0,
      Pin2 = 1,
      Pin3 = 2,
      Pin4 = 3,
      Pin6 = 4
    };

    // Connector pins 5 and 9.
    enum AnalogPin : Int32
    {
      Pin5 = 0,
      Pin9 = 1
    };

    // A line pulled fully: the TIA reads it as charged at once.
    static const Int32 minResistance;
    // An open line: it never charges.
    static const Int32 maxResistance;

    Controller(Port port, const Event& event);
    virtual ~Controller();

    // True while the pin is high (switch open, button released).
    virtual bool readDigital(DigitalPin pin) = 0;
    virtual Int32 readAnalog(AnalogPin pin) = 0;
    virtual void writeDigital(DigitalPin pin, bool value) = 0;

  protected:
    // The port's index into per-port tables: 1 for Right, 0 otherwise.
    int portIndex() const;

    // The level of a joystick's digital pin on this port, for the
    // controllers with a joystick part: pins 1 to 4 the directions up, down,
    // left and right, pin 6 the fire button, each low (false) while its
    // event is nonzero; any other pin reads high.
    bool joystickPin(DigitalPin pin) const;

    const Port myPort;
    const Event& myEvent;

  private:
    Controller(const Controller&);
    Controller& operator=(const Controller&);
};

#endif
