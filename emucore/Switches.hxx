// The console's front-panel switches as the byte the program reads from
// the RIOT's port B (SWCHB). The power-on positions come from the
// cartridge's properties; the RIOT calls read on every port B read, which
// first brings the byte up to date from the Event table. TV type and
// difficulty are latching switches, Select and Reset push buttons.
#ifndef SWITCHES_HXX
#define SWITCHES_HXX

#include "Types.hxx"

class Event;
class Properties;

class Switches
{
  public:
    Switches(const Event& event, const Properties& properties);
    virtual ~Switches();

    uInt8 read();

  private:
    const Event& myEvent;
    uInt8 myState;
};

#endif
