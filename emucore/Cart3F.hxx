// Cartridge of 2 KB banks, as many as the image holds: 0x1800-0x1FFF always
// shows the last bank, 0x1000-0x17FF the bank last written to an address of
// 0x0000-0x003F (taken modulo the bank count). The scheme takes the page
// 0x0000-0x003F from the TIA, which it can do as it is attached last; the
// program reaches the TIA's write registers at their mirror 0x0040-0x007F.
// install and reset show bank 0. The page 0x0000-0x003F and writes to ROM
// reach the scheme.
#ifndef CART3F_HXX
#define CART3F_HXX

#include "Cart.hxx"

class Cartridge3F : public Cartridge
{
  public:
    // An image that is no whole number of banks is filled up with zeros to
    // the next bank; an empty one gives one bank of zeros.
    Cartridge3F(const uInt8* image, uInt32 size);
    ~Cartridge3F() override;

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void selectBank(uInt16 bank);

  private:
    uInt32 fixedBankOffset() const { return mySize - 2048; }

    uInt16 myBank;
    uInt8* myImage;
    uInt32 mySize;
};

#endif
