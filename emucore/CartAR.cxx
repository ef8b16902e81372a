#include "CartAR.hxx"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "M6502High.hxx"
#include "System.hxx"

namespace {

const uInt32 pageSize = 256;
const uInt32 pagesPerLoad = 32;
const uInt32 bankSize = 2048;
const uInt32 bootRomOffset = 6144;
const uInt32 bootRomSize = 2048;

// Header fields, by offset.
const uInt32 headerOffset = 8192;
const uInt32 headerPageCount = 3;
const uInt32 headerLoadNumber = 5;
const uInt32 headerDestinations = 16;
const uInt32 headerChecksums = 64;

// Every checksum the loads carry makes its bytes add up to this.
const uInt8 checksumTotal = 0x55;

// The latched value is stored by the fifth distinct access after the one
// that latched it.
const uInt32 storeDistance = 5;

// Where the load trigger sits in the boot ROM: the boot routine fetches it
// as an opcode.
const uInt16 loadTrigger = 0x1850;

// myImage offsets shown at 0x1000-0x17FF and 0x1800-0x1FFF, by bits 2-4 of
// the configuration byte.
// clang-format off
const uInt32 windowPairs[8][2] = {
  {4096, bootRomOffset},
  {0, bootRomOffset},
  {4096, 0},
  {0, 4096},
  {4096, bootRomOffset},
  {2048, bootRomOffset},
  {4096, 2048},
  {2048, 4096},
};
// clang-format on

// The boot routine: clears the machine, loads a load image through the load
// trigger, shows a loading screen with a falling tone and enters the loaded
// program with its configuration. Seen at 0xF800.
// clang-format off
const uInt8 bootRoutine[289] = {
  /* 000 */ 0xA5, 0xFA, 0x85, 0x80, 0x4C, 0x18, 0xF8, 0xFF, 0xFF, 0xFF, 0x78, 0xD8, 0xA0, 0x00, 0xA2, 0x00,
  /* 010 */ 0x94, 0x00, 0xE8, 0xD0, 0xFB, 0x4C, 0x50, 0xF8, 0xA2, 0x00, 0xBD, 0x06, 0xF0, 0xAD, 0xF8, 0xFF,
  /* 020 */ 0xA2, 0x00, 0xAD, 0x00, 0xF0, 0xEA, 0xBD, 0x00, 0xF7, 0xCA, 0xD0, 0xF6, 0x4C, 0x50, 0xF8, 0xFF,
  /* 030 */ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
  /* 040 */ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
  /* 050 */ 0xA2, 0x03, 0xBC, 0x1D, 0xF9, 0x94, 0xFA, 0xCA, 0x10, 0xF8, 0xA0, 0x00, 0xA2, 0x28, 0x94, 0x04,
  /* 060 */ 0xCA, 0x10, 0xFB, 0xA2, 0x1C, 0x94, 0x81, 0xCA, 0x10, 0xFB, 0xA9, 0x00, 0x85, 0x1B, 0x85, 0x1C,
  /* 070 */ 0x85, 0x1D, 0x85, 0x1E, 0x85, 0x1F, 0x85, 0x19, 0x85, 0x1A, 0x85, 0x08, 0x85, 0x01, 0xA9, 0x10,
  /* 080 */ 0x85, 0x21, 0x85, 0x02, 0xA2, 0x07, 0xCA, 0xCA, 0xD0, 0xFD, 0xA9, 0x00, 0x85, 0x20, 0x85, 0x10,
  /* 090 */ 0x85, 0x11, 0x85, 0x02, 0x85, 0x2A, 0xA9, 0x05, 0x85, 0x0A, 0xA9, 0xFF, 0x85, 0x0D, 0x85, 0x0E,
  /* 0A0 */ 0x85, 0x0F, 0x85, 0x84, 0x85, 0x85, 0xA9, 0xF0, 0x85, 0x83, 0xA9, 0x74, 0x85, 0x09, 0xA9, 0x0C,
  /* 0B0 */ 0x85, 0x15, 0xA9, 0x1F, 0x85, 0x17, 0x85, 0x82, 0xA9, 0x07, 0x85, 0x19, 0xA2, 0x08, 0xA0, 0x00,
  /* 0C0 */ 0x85, 0x02, 0x88, 0xD0, 0xFB, 0x85, 0x02, 0x85, 0x02, 0xA9, 0x02, 0x85, 0x02, 0x85, 0x00, 0x85,
  /* 0D0 */ 0x02, 0x85, 0x02, 0x85, 0x02, 0xA9, 0x00, 0x85, 0x00, 0xCA, 0x10, 0xE4, 0x06, 0x83, 0x66, 0x84,
  /* 0E0 */ 0x26, 0x85, 0xA5, 0x83, 0x85, 0x0D, 0xA5, 0x84, 0x85, 0x0E, 0xA5, 0x85, 0x85, 0x0F, 0xA6, 0x82,
  /* 0F0 */ 0xCA, 0x86, 0x82, 0x86, 0x17, 0xE0, 0x0A, 0xD0, 0xC3, 0xA9, 0x02, 0x85, 0x01, 0xA2, 0x1C, 0xA0,
  /* 100 */ 0x00, 0x84, 0x19, 0x84, 0x09, 0x94, 0x81, 0xCA, 0x10, 0xFB, 0xA6, 0x80, 0xDD, 0x00, 0xF0, 0xA5,
  /* 110 */ 0x80, 0x45, 0xFE, 0x45, 0xFF, 0xA2, 0xFF, 0xA0, 0x00, 0x9A, 0x4C, 0xFA, 0x00, 0xCD, 0xF8, 0xFF,
  /* 120 */ 0x4C
};
// clang-format on

uInt8 sumOf(const uInt8* bytes, uInt32 count)
{
  uInt32 sum = 0;
  for(uInt32 i = 0; i < count; ++i)
    sum += bytes[i];
  return static_cast<uInt8>(sum);
}

}  // namespace

CartridgeAR::CartridgeAR(const uInt8* image, uInt32 size)
  : myCpu(nullptr),
    myWindowOffset{4096, bootRomOffset},
    myHeader{},
    myLoadData(new uInt8[size]),
    myLoadCount(static_cast<uInt8>(std::min<uInt32>(size / loadImageSize, 255))),
    myRamWritable(false),
    myRomPowered(true),
    myPowerOnCycle(0),
    myLatchedValue(0),
    myLatchAccessCount(0),
    myLatchPending(false)
{
  std::memcpy(myLoadData, image, size);
  fillRandom(myImage, bootRomOffset);
  buildBootRom();
}

CartridgeAR::~CartridgeAR()
{
  delete[] myLoadData;
}

const char* CartridgeAR::name() const
{
  return "CartridgeAR";
}

void CartridgeAR::reset()
{
  myRomPowered = true;
  myPowerOnCycle = mySystem->cycleCount();
  myRamWritable = false;
  myLatchedValue = 0;
  myLatchAccessCount = 0;
  myLatchPending = false;
  configureBanks(0);
}

void CartridgeAR::rebaseCycles()
{
  myPowerOnCycle -= mySystem->cycleCount();
}

void CartridgeAR::install(System& system)
{
  mySystem = &system;
  myCpu = dynamic_cast<M6502High*>(system.cpu());
  if(myCpu == nullptr)
  {
    std::cerr << "WARNING: The Supercharger needs the \"High\" processor "
              << "emulation (\"Emulation.CPU\"); its RAM cannot be written..." << std::endl;
  }
  uInt16 mask = system.pageMask();
  plarixAssert((0x1000 & mask) == 0);
  claimDevicePages(0x1000, 0x2000);
  configureBanks(0);
}

uInt8 CartridgeAR::peek(uInt16 address)
{
  if((address & 0x1FFF) == loadTrigger && myWindowOffset[1] == bootRomOffset)
  {
    copyLoadToRam(mySystem->peek(0x0080));
    return myImage[bootRomOffset + (loadTrigger & 0x7FF)];
  }
  runLatch(address);
  return shownByte(address);
}

void CartridgeAR::poke(uInt16 address, uInt8)
{
  runLatch(address);
}

void CartridgeAR::configureBanks(uInt8 configuration)
{
  myRomPowered = (configuration & 0x01) == 0;
  if(myRomPowered)
    myPowerOnCycle = mySystem->cycleCount();
  myRamWritable = (configuration & 0x02) != 0;
  const uInt32* pair = windowPairs[(configuration >> 2) & 7];
  myWindowOffset[0] = pair[0];
  myWindowOffset[1] = pair[1];
}

void CartridgeAR::copyLoadToRam(uInt8 load)
{
  const uInt8* loadImage = findLoad(load);
  if(loadImage == nullptr)
  {
    std::cerr << "ERROR: Supercharger load is missing from ROM image..." << std::endl;
    return;
  }

  std::memcpy(myHeader, loadImage + headerOffset, sizeof(myHeader));
  if(sumOf(myHeader, 8) != checksumTotal)
    std::cerr << "WARNING: The Supercharger header checksum is invalid..." << std::endl;
  copyPages(loadImage);

  mySystem->poke(0x00FE, myHeader[0]);
  mySystem->poke(0x00FF, myHeader[1]);
  mySystem->poke(0x0080, myHeader[2]);
}

void CartridgeAR::buildBootRom()
{
  std::memset(myImage + bootRomOffset, 0x02, bootRomSize);
  std::memcpy(myImage + bootRomOffset, bootRoutine, sizeof(bootRoutine));
  // Reset and interrupt vectors, both 0xF80A.
  uInt8* vectors = myImage + bootRomOffset + bootRomSize - 4;
  vectors[0] = 0x0A;
  vectors[1] = 0xF8;
  vectors[2] = 0x0A;
  vectors[3] = 0xF8;
}

// A value expires once more than five distinct accesses have passed; while
// one is pending with RAM writes allowed, 0x1000-0x10FF latch nothing new.
// The distance is taken modulo 2^32, so a stamp just below the count's wrap
// still stores.
void CartridgeAR::runLatch(uInt16 address)
{
  uInt32 count = distinctAccesses();
  uInt32 sinceLatch = count - myLatchAccessCount;
  if(myLatchPending && sinceLatch > storeDistance)
    myLatchPending = false;

  if((address & 0x0F00) == 0 && (!myRamWritable || !myLatchPending))
  {
    myLatchedValue = address & 0xFF;
    myLatchAccessCount = count;
    myLatchPending = true;
  }
  else if((address & 0x1FFF) == 0x1FF8)
  {
    myLatchPending = false;
    configureBanks(myLatchedValue);
  }
  else if(myRamWritable && myLatchPending && sinceLatch == storeDistance)
  {
    uInt32 window = (address >> 11) & 1;
    if(window == 0 || myWindowOffset[1] != bootRomOffset)
      myImage[myWindowOffset[window] + (address & 0x7FF)] = myLatchedValue;
    myLatchPending = false;
  }
}

// Without the bus-accurate engine no distinct access is ever counted, so a
// latched value is never stored.
uInt32 CartridgeAR::distinctAccesses() const
{
  return myCpu != nullptr ? myCpu->distinctAccessCount() : 0;
}

uInt8 CartridgeAR::shownByte(uInt16 address) const
{
  return myImage[myWindowOffset[(address >> 11) & 1] + (address & 0x7FF)];
}

const uInt8* CartridgeAR::findLoad(uInt8 load) const
{
  for(uInt32 i = 0; i < myLoadCount; ++i)
  {
    const uInt8* loadImage = myLoadData + i * loadImageSize;
    if(loadImage[headerOffset + headerLoadNumber] == load)
      return loadImage;
  }
  return nullptr;
}

// A load holds 32 pages; a larger page count in its header is cut to them.
void CartridgeAR::copyPages(const uInt8* loadImage)
{
  uInt32 pages = myHeader[headerPageCount];
  if(pages > pagesPerLoad)
  {
    std::cerr << "WARNING: Supercharger load " << static_cast<unsigned>(myHeader[headerLoadNumber])
              << " gives " << pages << " pages; only " << pagesPerLoad << " are copied..."
              << std::endl;
    pages = pagesPerLoad;
  }
  bool warned = false;
  for(uInt32 j = 0; j < pages; ++j)
  {
    const uInt8* page = loadImage + j * pageSize;
    uInt8 destination = myHeader[headerDestinations + j];
    uInt8 sum = sumOf(page, pageSize) + destination + myHeader[headerChecksums + j];
    if(sum != checksumTotal && !warned)
    {
      std::cerr << "WARNING: Some Supercharger page checksums are invalid..." << std::endl;
      warned = true;
    }
    uInt32 bank = destination & 3;
    if(bank <= 2)
      std::memcpy(myImage + bank * bankSize + ((destination >> 2) & 7) * pageSize, page, pageSize);
  }
}
