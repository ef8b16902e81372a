// 16 KB cartridge in eight 2 KB slices with 2 KB of RAM. 0x1000-0x17FF
// shows a ROM slice 0-6, chosen by touching 0x1FE0-0x1FE6, or, by touching
// 0x1FE7, the 1 KB RAM (written at 0x1000-0x13FF, read at 0x1400-0x17FF).
// 0x1800-0x19FF holds one of four 256-byte RAM banks, chosen by touching
// 0x1FE8-0x1FEB (written at 0x1800-0x18FF, read at 0x1900-0x19FF), and
// 0x1A00-0x1FFF shows the fixed slice 7 with the hot spots on its top page.
// install and reset show slice 0 and RAM bank 0. The hot-spot page, reads
// of RAM write ports and writes reach the scheme.
#ifndef CARTE7_HXX
#define CARTE7_HXX

#include "Cart.hxx"

class CartridgeE7 : public Cartridge
{
  public:
    explicit CartridgeE7(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void selectRomSlice(uInt16 slice);
    void selectRamBank(uInt16 bank);

  private:
    void accessHotSpot(uInt16 offset);

    uInt16 myWindowSlice[2];
    uInt16 myRamBank;
    uInt8 myImage[16384];
    uInt8 myRam[2048];
};

#endif
