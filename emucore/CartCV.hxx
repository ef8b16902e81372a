// Cartridge of 2 KB ROM at 0x1800-0x1FFF and 1 KB of RAM, read at
// 0x1000-0x13FF and written at 0x1400-0x17FF. A 4096-byte image carries the
// RAM's first contents in its first 1 KB and the ROM in its second half;
// any other image gives the ROM from its start and RAM of random contents.
// Only reads of the RAM write port reach the scheme.
#ifndef CARTCV_HXX
#define CARTCV_HXX

#include "Cart.hxx"

class CartridgeCV : public Cartridge
{
  public:
    CartridgeCV(const uInt8* image, uInt32 size);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

  private:
    uInt8 myImage[2048];
    uInt8 myRam[1024];
};

#endif
