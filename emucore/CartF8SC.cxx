/*
 * Shows one of two 4 KB banks above a 128-byte RAM whose write and read ports are separate address
 * ranges.
 */
#include "CartF8SC.hxx"

#include <cstring>

#include "System.hxx"

CartridgeF8SC::CartridgeF8SC(const uInt8* image)
  : myBank(1)
{
  std::memcpy(myImage, image, sizeof(myImage));
  fillRandom(myRam, sizeof(myRam));
}

const char* CartridgeF8SC::name() const
{
  return "CartridgeF8SC";
}

void CartridgeF8SC::reset()
{
  selectBank(1);
}

void CartridgeF8SC::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert(((0x1080 & mask) == 0) && ((0x1100 & mask) == 0));
  claimDevicePages(hotSpotPage(0x1FF8), 0x2000);
  // Both claims pass the same array and a seven-bit mask, so a byte written at 0x1005 is read back
  // at 0x1085.
  claimWritePages(0x1000, 0x1080, myRam, 0x7F);
  claimReadPages(0x1080, 0x1100, myRam, 0x7F);
  selectBank(1);
}

uInt8 CartridgeF8SC::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  accessHotSpot(offset);
  return myImage[myBank * 4096 + offset];
}

void CartridgeF8SC::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeF8SC::selectBank(uInt16 bank)
{
  myBank = bank;
  // The RAM ports stay mapped across a switch, as the claim starts above them at 0x1100.
  claimReadPages(0x1100, hotSpotPage(0x1FF8), myImage + bank * 4096, 0xFFF);
}

void CartridgeF8SC::accessHotSpot(uInt16 offset)
{
  if(offset >= 0xFF8 && offset <= 0xFF9)
    selectBank(offset - 0xFF8);
}
