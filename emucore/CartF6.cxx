/*
 * Shows one of four 4 KB banks, starting with bank 0, and switches when a read or write touches
 * 0x1FF6 to 0x1FF9.
 */
#include "CartF6.hxx"

#include <cstring>

#include "System.hxx"

CartridgeF6::CartridgeF6(const uInt8* image)
  : myBank(0)
{
  std::memcpy(myImage, image, sizeof(myImage));
}

const char* CartridgeF6::name() const
{
  return "CartridgeF6";
}

void CartridgeF6::reset()
{
  selectBank(0);
}

void CartridgeF6::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert((0x1000 & mask) == 0);
  claimDevicePages(hotSpotPage(0x1FF6), 0x2000);
  selectBank(0);
}

uInt8 CartridgeF6::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  accessHotSpot(offset);
  return myImage[myBank * 4096 + offset];
}

void CartridgeF6::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeF6::selectBank(uInt16 bank)
{
  myBank = bank;
  // Direct pages stop below the hot-spot page, because a read served from the page table would not
  // reach accessHotSpot.
  claimReadPages(0x1000, hotSpotPage(0x1FF6), myImage + bank * 4096, 0xFFF);
}

void CartridgeF6::accessHotSpot(uInt16 offset)
{
  if(offset >= 0xFF6 && offset <= 0xFF9)
    selectBank(offset - 0xFF6);
}
