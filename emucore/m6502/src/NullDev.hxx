// NullDevice: serves every page of the System that no device has claimed.
// Embedded in each System; reads answer 0 and every access is reported on
// the standard error stream, because an access there is a program (or
// emulator) fault worth seeing but not worth stopping for.
#ifndef NULLDEV_HXX
#define NULLDEV_HXX

#include "Device.hxx"

class NullDevice : public Device
{
  public:
    NullDevice();
    ~NullDevice() override;

    const char* name() const override;
    void reset() override;
    // Claims no page: the System points unclaimed pages here itself.
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;
};

#endif
