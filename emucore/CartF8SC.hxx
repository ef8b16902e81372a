// Bank-switched cartridge: two banks of 4 KB and 128 bytes of RAM (written
// at 0x1000-0x107F, read at 0x1080-0x10FF). Reading or writing a hot spot
// selects a bank: 0x1FF8 shows bank 0, 0x1FF9 bank 1, at any mirror.
// install and reset show bank 1. Program fetches go straight through the
// page table; the scheme sees the hot-spot page, reads of the RAM write
// port and writes to ROM.
#ifndef CARTF8SC_HXX
#define CARTF8SC_HXX

#include "Cart.hxx"

class CartridgeF8SC : public Cartridge
{
  public:
    explicit CartridgeF8SC(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void selectBank(uInt16 bank);

  private:
    void accessHotSpot(uInt16 offset);

    uInt16 myBank;
    uInt8 myImage[8192];
    uInt8 myRam[128];
};

#endif
