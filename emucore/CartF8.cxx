/*
 * Shows one of two 4 KB banks through the page table and catches hot-spot touches in peek and
 * poke.
 */
#include "CartF8.hxx"

#include <cstring>

#include "System.hxx"

CartridgeF8::CartridgeF8(const uInt8* image)
  : myBank(1)
{
  std::memcpy(myImage, image, sizeof(myImage));
}

const char* CartridgeF8::name() const
{
  return "CartridgeF8";
}

void CartridgeF8::reset()
{
  selectBank(1);
}

void CartridgeF8::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert((0x1000 & mask) == 0);
  claimDevicePages(hotSpotPage(0x1FF8), 0x2000);
  selectBank(1);
}

uInt8 CartridgeF8::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  accessHotSpot(offset);
  // myBank may have just changed: with bank 0 shown, a read of 0x1FF9 returns byte 4096 + 0xFF9,
  // from bank 1.
  return myImage[myBank * 4096 + offset];
}

void CartridgeF8::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeF8::selectBank(uInt16 bank)
{
  myBank = bank;
  claimReadPages(0x1000, hotSpotPage(0x1FF8), myImage + bank * 4096, 0xFFF);
}

void CartridgeF8::accessHotSpot(uInt16 offset)
{
  if(offset >= 0xFF8 && offset <= 0xFF9)
    selectBank(offset - 0xFF8);
}
