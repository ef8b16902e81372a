/*
 * Shows one of eight 4 KB banks beside 128 bytes of RAM, starting with bank 7; hot spots 0x1FF4 to
 * 0x1FFB select banks 0 to 7.
 */
#include "CartF4SC.hxx"

#include <cstring>

#include "System.hxx"

CartridgeF4SC::CartridgeF4SC(const uInt8* image)
  : myBank(7)
{
  std::memcpy(myImage, image, sizeof(myImage));
  fillRandom(myRam, sizeof(myRam));
}

const char* CartridgeF4SC::name() const
{
  return "CartridgeF4SC";
}

void CartridgeF4SC::reset()
{
  selectBank(7);
}

void CartridgeF4SC::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert(((0x1080 & mask) == 0) && ((0x1100 & mask) == 0));
  claimDevicePages(hotSpotPage(0x1FF4), 0x2000);
  claimWritePages(0x1000, 0x1080, myRam, 0x7F);
  claimReadPages(0x1080, 0x1100, myRam, 0x7F);
  selectBank(7);
}

uInt8 CartridgeF4SC::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  // The switch comes before the fetch, so a read of 0x1FF6 returns byte 0xFF6 of bank 2, not of
  // the bank shown until then.
  accessHotSpot(offset);
  return myImage[myBank * 4096 + offset];
}

void CartridgeF4SC::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeF4SC::selectBank(uInt16 bank)
{
  myBank = bank;
  claimReadPages(0x1100, hotSpotPage(0x1FF4), myImage + bank * 4096, 0xFFF);
}

void CartridgeF4SC::accessHotSpot(uInt16 offset)
{
  if(offset >= 0xFF4 && offset <= 0xFFB)
    selectBank(offset - 0xFF4);
}
