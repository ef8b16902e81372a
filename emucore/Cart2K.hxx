// Plain 2048-byte ROM cartridge without bank switching. The 2 KB shows
// twice in the 4 KB window. Every read goes straight through the page table
// and writes to ROM change nothing.
#ifndef CART2K_HXX
#define CART2K_HXX

#include "Cart.hxx"

class Cartridge2K : public Cartridge
{
  public:
    explicit Cartridge2K(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

  private:
    uInt8 myImage[2048];
};

#endif
