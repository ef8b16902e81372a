/*
 * Maps its own copy of the ROM over the window at install and holds no state that changes
 * afterwards.
 */
#include "Cart4K.hxx"

#include <cstring>

#include "System.hxx"

Cartridge4K::Cartridge4K(const uInt8* image)
{
  std::memcpy(myImage, image, sizeof(myImage));
}

const char* Cartridge4K::name() const
{
  return "Cartridge4K";
}

void Cartridge4K::reset()
{
}

void Cartridge4K::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  // The window must begin on a page boundary, since claims cover whole pages.
  plarixAssert((0x1000 & mask) == 0);
  claimReadPages(0x1000, 0x2000, myImage, 0xFFF);
}

uInt8 Cartridge4K::peek(uInt16 address)
{
  return myImage[address & 0xFFF];
}

void Cartridge4K::poke(uInt16, uInt8)
{
}
