// Plain 4096-byte ROM cartridge without bank switching. Every read goes
// straight through the page table and writes to ROM change nothing.
#ifndef CART4K_HXX
#define CART4K_HXX

#include "Cart.hxx"

class Cartridge4K : public Cartridge
{
  public:
    explicit Cartridge4K(const uInt8* image);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

  private:
    uInt8 myImage[4096];
};

#endif
