/*
 * Serves four 1 KB slots, each showing a block of 128 KB ROM or 32 KB RAM named by a byte written
 * to 0x3C to 0x3F. The whole window is claimed for the scheme, so peek and poke look up the block
 * at each access and a slot change remaps no page. Both first call applyLock, which can force the
 * top slot to the last ROM block.
 */
#include "CartMC.hxx"

#include <cstring>
#include <iostream>

#include "System.hxx"

namespace {

const uInt32 romSize = 131072;
const uInt32 ramSize = 32768;

bool isRomBlock(uInt8 block)
{
  return (block & 0x80) != 0;
}

}  // namespace

CartridgeMC::CartridgeMC(const uInt8* image, uInt32 size)
  : mySlotBlock{0xFC, 0xFD, 0xFE, 0xFF},
    myTopSlotLocked(false),
    myRam(new uInt8[ramSize]),
    myRom(new uInt8[romSize])
{
  fillRandom(myRam, ramSize);
  std::memset(myRom, 0, romSize);
  uInt32 kept = size;
  if(size > romSize)
  {
    std::cerr << "WARNING: The cartridge image is larger than 131072 bytes; "
              << "only its last 131072 bytes are used..." << std::endl;
    kept = romSize;
  }
  // Smaller images end at the top of the ROM: 65536 bytes land at offset 65536, with zeros below.
  std::memcpy(myRom + romSize - kept, image + size - kept, kept);
}

CartridgeMC::~CartridgeMC()
{
  delete[] myRom;
  delete[] myRam;
}

const char* CartridgeMC::name() const
{
  return "CartridgeMC";
}

void CartridgeMC::reset()
{
}

void CartridgeMC::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert(((0x1000 & mask) == 0) && ((0x1400 & mask) == 0) && ((0x1800 & mask) == 0) &&
               ((0x1C00 & mask) == 0));
  claimDevicePages(0x0000, 0x0040);
  claimDevicePages(0x1000, 0x2000);
}

uInt8 CartridgeMC::peek(uInt16 address)
{
  uInt16 a = address & 0x1FFF;
  applyLock(a);
  if(a < 0x1000)
    return 0;

  uInt8 block = blockAt(a);
  if(isRomBlock(block))
    return myRom[(block & 0x7F) * 1024 + (a & 0x3FF)];
  // A read of the write port is seen by the RAM as a write of 0.
  uInt8& byte = ramByte(block, a);
  if((a & 0x200) == 0)
    byte = 0;
  return byte;
}

void CartridgeMC::poke(uInt16 address, uInt8 value)
{
  uInt16 a = address & 0x1FFF;
  applyLock(a);
  if(a >= 0x3C && a <= 0x3F)
    mySlotBlock[a - 0x3C] = value;
  else if(a >= 0x1000)
  {
    uInt8 block = blockAt(a);
    if(!isRomBlock(block) && (a & 0x200) == 0)
      ramByte(block, a) = value;
  }
}

// Addresses outside both tests, such as 0x1C00 to 0x1FFB, leave the lock as it was.
void CartridgeMC::applyLock(uInt16 address)
{
  if(address == 0x1FFC || address == 0x1FFD)
    myTopSlotLocked = true;
  else if(address >= 0x1000 && address <= 0x1BFF)
    myTopSlotLocked = false;
}

uInt8 CartridgeMC::blockAt(uInt16 address) const
{
  uInt32 slot = (address >> 10) & 3;
  // mySlotBlock[3] is kept under the lock and shows again once the lock is released.
  if(slot == 3 && myTopSlotLocked)
    return 0xFF;
  return mySlotBlock[slot];
}

uInt8& CartridgeMC::ramByte(uInt8 block, uInt16 address)
{
  // Six block bits of 512 bytes cover the 32 KB exactly; block 5 starts at 2560.
  return myRam[(block & 0x3F) * 512 + (address & 0x1FF)];
}
