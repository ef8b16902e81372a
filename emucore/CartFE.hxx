// 8 KB cartridge whose 4 KB half follows the processor's own address: code
// at 0xF000-0xFFFF (address bit 13 set) sees the first half, code at
// 0xD000-0xDFFF (bit 13 clear) the second, so subroutine calls and returns
// across the halves switch by themselves. Every access reaches the scheme,
// which needs the full 16-bit address.
#ifndef CARTFE_HXX
#define CARTFE_HXX

#include "Cart.hxx"

class CartridgeFE : public Cartridge
{
  public:
    explicit CartridgeFE(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

  private:
    uInt8 myImage[8192];
};

#endif
