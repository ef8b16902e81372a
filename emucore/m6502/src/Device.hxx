// Device: the interface of everything that answers on the System bus (the
// RIOT, the TIA, the cartridge and the System's own NullDevice). The System
// calls install when the device is attached, reset and rebaseCycles from its
// own reset and cycle-count reset, and peek/poke for every processor access
// to a page whose direct base is null. Devices receive the full 16-bit
// address as the processor put it on the bus and decode it themselves.
#ifndef DEVICE_HXX
#define DEVICE_HXX

#include "Types.hxx"

class System;

class Device
{
  public:
    Device();
    virtual ~Device();

    // A constant text naming the device ("NULL", "M6532", "TIA", or the
    // cartridge scheme's class name).
    virtual const char* name() const = 0;

    // Back to the power-on state.
    virtual void reset() = 0;

    // Subtracts the current system cycle count from every cycle stamp the
    // device keeps; called just before the System sets the count to 0.
    virtual void rebaseCycles();

    // Remembers the System and claims pages with System::setPageAccess.
    virtual void install(System& system) = 0;

    virtual uInt8 peek(uInt16 address) = 0;
    virtual void poke(uInt16 address, uInt8 value) = 0;

  protected:
    System* mySystem;
};

#endif
