/*
 * Copies the ROM once and maps that copy at install; with no bank to switch, reset and poke have
 * nothing to do.
 */
#include "Cart2K.hxx"

#include <cstring>

#include "System.hxx"

Cartridge2K::Cartridge2K(const uInt8* image)
{
  std::memcpy(myImage, image, sizeof(myImage));
}

const char* Cartridge2K::name() const
{
  return "Cartridge2K";
}

void Cartridge2K::reset()
{
}

void Cartridge2K::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert((0x1000 & mask) == 0);
  // The mask sends 0x1800 back to offset 0.
  claimReadPages(0x1000, 0x2000, myImage, 0x7FF);
}

uInt8 Cartridge2K::peek(uInt16 address)
{
  return myImage[address & 0x7FF];
}

void Cartridge2K::poke(uInt16, uInt8)
{
}
