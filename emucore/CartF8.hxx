// Bank-switched cartridge: two banks of 4 KB. Reading or writing a hot spot
// selects a bank: 0x1FF8 shows bank 0, 0x1FF9 bank 1, at any mirror.
// install and reset show bank 1. Program fetches go straight through the
// page table; the scheme sees the hot-spot page and writes to ROM.
#ifndef CARTF8_HXX
#define CARTF8_HXX

#include "Cart.hxx"

class CartridgeF8 : public Cartridge
{
  public:
    explicit CartridgeF8(const uInt8* image);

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
};

#endif
