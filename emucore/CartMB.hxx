// Bank-switched cartridge of sixteen 4 KB banks that steps through them:
// every read or write of the hot spot 0x1FF0 (at any mirror) moves to the
// next bank, wrapping from 15 to 0. install and reset show bank 1. The
// scheme sees the hot-spot page and writes to ROM.
#ifndef CARTMB_HXX
#define CARTMB_HXX

#include "Cart.hxx"

class CartridgeMB : public Cartridge
{
  public:
    explicit CartridgeMB(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void advanceBank();

  private:
    void accessHotSpot(uInt16 offset);

    uInt16 myBank;
    uInt8 myImage[65536];
};

#endif
