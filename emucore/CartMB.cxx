/*
 * Steps through sixteen banks with a single hot spot, so the bank shown depends on how many
 * touches came before.
 */
#include "CartMB.hxx"

#include <cstring>

#include "System.hxx"

CartridgeMB::CartridgeMB(const uInt8* image)
  : myBank(1)
{
  std::memcpy(myImage, image, sizeof(myImage));
}

const char* CartridgeMB::name() const
{
  return "CartridgeMB";
}

void CartridgeMB::reset()
{
  // Starting from 0, the one step in advanceBank leaves bank 1 shown.
  myBank = 0;
  advanceBank();
}

void CartridgeMB::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert((0x1000 & mask) == 0);
  claimDevicePages(hotSpotPage(0x1FF0), 0x2000);
  myBank = 0;
  advanceBank();
}

uInt8 CartridgeMB::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  // A read of 0x1FF0 itself steps first and returns its byte from the new bank.
  accessHotSpot(offset);
  return myImage[myBank * 4096 + offset];
}

void CartridgeMB::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeMB::advanceBank()
{
  myBank = (myBank + 1) & 15;
  claimReadPages(0x1000, hotSpotPage(0x1FF0), myImage + myBank * 4096, 0xFFF);
}

void CartridgeMB::accessHotSpot(uInt16 offset)
{
  if(offset == 0xFF0)
    advanceBank();
}
