/*
 * Picks the half of the image anew at each read from the address alone, so it keeps no bank state.
 */
#include "CartFE.hxx"

#include <cstring>

#include "System.hxx"

CartridgeFE::CartridgeFE(const uInt8* image)
{
  std::memcpy(myImage, image, sizeof(myImage));
}

const char* CartridgeFE::name() const
{
  return "CartridgeFE";
}

void CartridgeFE::reset()
{
}

void CartridgeFE::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert((0x1000 & mask) == 0);
  claimDevicePages(0x1000, 0x2000);
}

uInt8 CartridgeFE::peek(uInt16 address)
{
  // 0xF123 reads byte 0x0123 and 0xD123 reads byte 0x1123.
  uInt32 half = (address & 0x2000) ? 0 : 4096;
  return myImage[half + (address & 0xFFF)];
}

void CartridgeFE::poke(uInt16, uInt8)
{
}
