/*
 * Shows one of three 4 KB banks above 256 bytes of RAM, starting with the last bank.
 */
#include "CartFASC.hxx"

#include <cstring>

#include "System.hxx"

CartridgeFASC::CartridgeFASC(const uInt8* image)
  : myBank(2)
{
  std::memcpy(myImage, image, sizeof(myImage));
  fillRandom(myRam, sizeof(myRam));
}

const char* CartridgeFASC::name() const
{
  return "CartridgeFASC";
}

void CartridgeFASC::reset()
{
  selectBank(2);
}

void CartridgeFASC::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert(((0x1100 & mask) == 0) && ((0x1200 & mask) == 0));
  claimDevicePages(hotSpotPage(0x1FF8), 0x2000);
  claimWritePages(0x1000, 0x1100, myRam, 0xFF);
  claimReadPages(0x1100, 0x1200, myRam, 0xFF);
  selectBank(2);
}

uInt8 CartridgeFASC::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  accessHotSpot(offset);
  return myImage[myBank * 4096 + offset];
}

void CartridgeFASC::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeFASC::selectBank(uInt16 bank)
{
  myBank = bank;
  // The claim begins at 0x1200 but passes the bank's first byte and a 12-bit mask, so the first
  // 512 bytes of each bank stay hidden behind the RAM ports.
  claimReadPages(0x1200, hotSpotPage(0x1FF8), myImage + bank * 4096, 0xFFF);
}

void CartridgeFASC::accessHotSpot(uInt16 offset)
{
  // The range ends at 0xFFA because myImage holds three banks; a fourth would index past it.
  if(offset >= 0xFF8 && offset <= 0xFFA)
    selectBank(offset - 0xFF8);
}
