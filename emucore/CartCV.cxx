/*
 * Maps 2 KB of ROM and 1 KB of RAM straight into the page table, with no banks to switch.
 */
#include "CartCV.hxx"

#include <cstring>

#include "System.hxx"

CartridgeCV::CartridgeCV(const uInt8* image, uInt32 size)
{
  if(size == 4096)
  {
    std::memcpy(myImage, image + 2048, sizeof(myImage));
    std::memcpy(myRam, image, sizeof(myRam));
  }
  else
  {
    // Every size but 4096 comes here, and 2048 bytes are copied whatever the size says, so the
    // image must hold at least that many.
    std::memcpy(myImage, image, sizeof(myImage));
    fillRandom(myRam, sizeof(myRam));
  }
}

const char* CartridgeCV::name() const
{
  return "CartridgeCV";
}

void CartridgeCV::reset()
{
}

void CartridgeCV::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert((0x1800 & mask) == 0);
  claimReadPages(0x1800, 0x2000, myImage, 0x7FF);
  claimWritePages(0x1400, 0x1800, myRam, 0x3FF);
  claimReadPages(0x1000, 0x1400, myRam, 0x3FF);
}

uInt8 CartridgeCV::peek(uInt16 address)
{
  return myImage[address & 0x7FF];
}

void CartridgeCV::poke(uInt16, uInt8)
{
}
