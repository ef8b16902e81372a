#include "CartDPC.hxx"

#include <cstring>

#include "System.hxx"

namespace {

// The new low bit of the random-number register, by bits 3-5 and 7 of its
// value: 1 when bits 7, 5, 4 and 3 hold an even number of ones.
const uInt8 randomFeedback[16] = {
  1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1,
};

// What a read of 0x000-0x03F returns, by (offset >> 3) & 7.
enum ReadFunction
{
  readRandom = 0,
  readDisplay = 1,
  readMaskedDisplay = 2,
  readFlag = 7,
};

// What a write to 0x040-0x07F sets, by (offset >> 3) & 7.
enum WriteFunction
{
  writeTop = 0,
  writeBottom = 1,
  writeCounterLow = 2,
  writeCounterHigh = 3,
  writeRandomReset = 6,
};

}  // namespace

CartridgeDPC::CartridgeDPC(const uInt8* image, uInt32)
  : myBank(1),
    myFetcherBottom{},
    myFetcherCounter{},
    myFetcherFlag{},
    myRandom(1),
    myFetcherTop{}
{
  std::memcpy(myProgramRom, image, sizeof(myProgramRom));
  std::memcpy(myDisplayRom, image + sizeof(myProgramRom), sizeof(myDisplayRom));
}

const char* CartridgeDPC::name() const
{
  return "CartridgeDPC";
}

void CartridgeDPC::reset()
{
  selectBank(1);
}

void CartridgeDPC::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert(((0x1080 & mask) == 0) && ((0x1100 & mask) == 0));
  claimDevicePages(hotSpotPage(0x1FF8), 0x2000);
  claimDevicePages(0x1000, 0x1080);
  selectBank(1);
}

uInt8 CartridgeDPC::peek(uInt16 address)
{
  stepRandom();
  uInt16 offset = address & 0xFFF;
  if(offset <= 0x3F)
    return readFetcher(offset);
  accessHotSpot(offset);
  return myProgramRom[myBank * 4096 + offset];
}

void CartridgeDPC::poke(uInt16 address, uInt8 value)
{
  stepRandom();
  uInt16 offset = address & 0xFFF;
  if(offset >= 0x40 && offset <= 0x7F)
    writeFetcher(offset, value);
  else
    accessHotSpot(offset);
}

void CartridgeDPC::selectBank(uInt16 bank)
{
  myBank = bank;
  claimReadPages(0x1080, hotSpotPage(0x1FF8), myProgramRom + bank * 4096, 0xFFF);
}

void CartridgeDPC::stepRandom()
{
  uInt8 r = myRandom;
  myRandom = static_cast<uInt8>((r << 1) | randomFeedback[((r >> 3) & 7) + 8 * (r >> 7)]);
}

uInt8 CartridgeDPC::readFetcher(uInt16 offset)
{
  uInt32 i = offset & 7;
  updateFlag(i);
  uInt8 value = 0;
  switch((offset >> 3) & 7)
  {
    case readRandom: return i <= 3 ? myRandom : 0;
    case readDisplay: value = displayByte(i); break;
    case readMaskedDisplay: value = myFetcherFlag[i] & displayByte(i); break;
    case readFlag: value = myFetcherFlag[i]; break;
    default: return 0;
  }
  stepCounterDown(i);
  return value;
}

void CartridgeDPC::writeFetcher(uInt16 offset, uInt8 value)
{
  uInt32 i = offset & 7;
  switch((offset >> 3) & 7)
  {
    case writeTop: myFetcherTop[i] = value; break;
    case writeBottom: myFetcherBottom[i] = value; break;
    case writeCounterLow: myFetcherCounter[i] = (myFetcherCounter[i] & 0x700) | value; break;
    case writeCounterHigh:
      myFetcherFlag[i] = 0;
      myFetcherCounter[i] = (myFetcherCounter[i] & 0xFF) | ((value & 7) << 8);
      break;
    case writeRandomReset: myRandom = 1; break;
    default: break;
  }
}

// The flag rises when the counter passes the top and falls at the bottom,
// so that a display window of lines can be masked.
void CartridgeDPC::updateFlag(uInt32 fetcher)
{
  uInt8 low = myFetcherCounter[fetcher] & 0xFF;
  if(low == myFetcherTop[fetcher])
    myFetcherFlag[fetcher] = 0xFF;
  else if(low == myFetcherBottom[fetcher])
    myFetcherFlag[fetcher] = 0x00;
}

// The counters run downwards while the display ROM is read upwards.
uInt8 CartridgeDPC::displayByte(uInt32 fetcher) const
{
  return myDisplayRom[2047 - myFetcherCounter[fetcher]];
}

void CartridgeDPC::stepCounterDown(uInt32 fetcher)
{
  myFetcherCounter[fetcher] = (myFetcherCounter[fetcher] - 1) & 0x7FF;
}

void CartridgeDPC::accessHotSpot(uInt16 offset)
{
  if(offset >= 0xFF8 && offset <= 0xFF9)
    selectBank(offset - 0xFF8);
}
