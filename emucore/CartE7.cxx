/*
 * Switches a 2 KB lower window and a 256-byte RAM bank by claiming pages again at each hot-spot
 * touch. The claimed pages serve ordinary reads and RAM writes directly, while peek and poke
 * answer the accesses left over. Both install and reset set the starting view through the same two
 * select methods.
 */
#include "CartE7.hxx"

#include <cstring>

#include "System.hxx"

namespace {

// The slice number that shows the 1 KB RAM instead of ROM.
const uInt16 ramSlice = 7;

// myRam holds the 1 KB RAM, then the four 256-byte banks.
const uInt32 ramBanksOffset = 1024;

}  // namespace

CartridgeE7::CartridgeE7(const uInt8* image)
  : myWindowSlice{0, 7},
    myRamBank(0)
{
  std::memcpy(myImage, image, sizeof(myImage));
  fillRandom(myRam, sizeof(myRam));
}

const char* CartridgeE7::name() const
{
  return "CartridgeE7";
}

void CartridgeE7::reset()
{
  selectRamBank(0);
  selectRomSlice(0);
}

void CartridgeE7::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  // These tests need mask bits 8 to 12 clear, so that each 256-byte port begins on a page
  // boundary.
  plarixAssert(((0x1400 & mask) == 0) && ((0x1800 & mask) == 0) && ((0x1900 & mask) == 0) &&
               ((0x1A00 & mask) == 0));
  claimDevicePages(hotSpotPage(0x1FE0), 0x2000);
  claimReadPages(0x1A00, hotSpotPage(0x1FE0), myImage + 7 * 2048, 0x7FF);
  myWindowSlice[1] = 7;
  selectRamBank(0);
  selectRomSlice(0);
}

uInt8 CartridgeE7::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  accessHotSpot(offset);
  return myImage[myWindowSlice[(offset >> 11) & 1] * 2048 + (offset & 0x7FF)];
}

void CartridgeE7::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeE7::selectRomSlice(uInt16 slice)
{
  myWindowSlice[0] = slice;
  if(slice == ramSlice)
  {
    // Both ports show the same 1 KB: a byte written at 0x1012 is read back at 0x1412.
    claimWritePages(0x1000, 0x1400, myRam, 0x3FF);
    claimReadPages(0x1400, 0x1800, myRam, 0x3FF);
  }
  else
    claimReadPages(0x1000, 0x1800, myImage + slice * 2048, 0x7FF);
}

void CartridgeE7::selectRamBank(uInt16 bank)
{
  myRamBank = bank;
  // Bank 2 starts at 1024 + 2 * 256 = 1536 in myRam.
  uInt8* bytes = myRam + ramBanksOffset + bank * 256;
  claimWritePages(0x1800, 0x1900, bytes, 0xFF);
  claimReadPages(0x1900, 0x1A00, bytes, 0xFF);
}

void CartridgeE7::accessHotSpot(uInt16 offset)
{
  if(offset >= 0xFE0 && offset <= 0xFE7)
    selectRomSlice(offset & 7);
  else if(offset >= 0xFE8 && offset <= 0xFEB)
    selectRamBank(offset & 3);
}
