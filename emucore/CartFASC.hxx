// Bank-switched cartridge: three banks of 4 KB and 256 bytes of RAM
// (written at 0x1000-0x10FF, read at 0x1100-0x11FF). Reading or writing a
// hot spot selects a bank: 0x1FF8 to 0x1FFA show banks 0 to 2, at any
// mirror. install and reset show bank 2. Program fetches go straight
// through the page table; the scheme sees the hot-spot page, reads of the
// RAM write port and writes to ROM.
#ifndef CARTFASC_HXX
#define CARTFASC_HXX

#include "Cart.hxx"

class CartridgeFASC : public Cartridge
{
  public:
    explicit CartridgeFASC(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void selectBank(uInt16 bank);

  private:
    void accessHotSpot(uInt16 offset);

    uInt16 myBank;
    uInt8 myImage[12288];
    uInt8 myRam[256];
};

#endif
