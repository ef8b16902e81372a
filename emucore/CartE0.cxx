/*
 * Maps 1 KB slices of the image into four segments by claiming their pages again. The three
 * switchable segments all go through selectSegment, which records the slice and claims its pages.
 * A touch in the hot-spot page passes through accessHotSpot before peek fetches its byte.
 */
#include "CartE0.hxx"

#include <cstring>

#include "System.hxx"

CartridgeE0::CartridgeE0(const uInt8* image)
  : mySegmentSlice{4, 5, 6, 7}
{
  std::memcpy(myImage, image, sizeof(myImage));
}

const char* CartridgeE0::name() const
{
  return "CartridgeE0";
}

void CartridgeE0::reset()
{
  showStartSlices();
}

void CartridgeE0::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert(((0x1000 & mask) == 0) && ((0x1400 & mask) == 0) && ((0x1800 & mask) == 0) &&
               ((0x1C00 & mask) == 0));
  // Segment 3 is mapped here once; selectSegment is called just for segments 0 to 2, so no later
  // switch moves it.
  claimReadPages(0x1C00, hotSpotPage(0x1FE0), myImage + 7 * 1024, 0x3FF);
  mySegmentSlice[3] = 7;
  claimDevicePages(hotSpotPage(0x1FE0), 0x2000);
  showStartSlices();
}

uInt8 CartridgeE0::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  accessHotSpot(offset);
  // A read of 0x1FEA shows slice 2 in segment 1, then returns the byte at 7 * 1024 + 0x3EA from
  // segment 3.
  return myImage[mySegmentSlice[(offset >> 10) & 3] * 1024 + (offset & 0x3FF)];
}

void CartridgeE0::poke(uInt16 address, uInt8)
{
  accessHotSpot(address & 0xFFF);
}

void CartridgeE0::selectSegment0(uInt16 slice)
{
  selectSegment(0, slice);
}

void CartridgeE0::selectSegment1(uInt16 slice)
{
  selectSegment(1, slice);
}

void CartridgeE0::selectSegment2(uInt16 slice)
{
  selectSegment(2, slice);
}

void CartridgeE0::selectSegment(uInt16 segment, uInt16 slice)
{
  mySegmentSlice[segment] = slice;
  uInt16 start = 0x1000 + segment * 0x400;
  claimReadPages(start, start + 0x400, myImage + slice * 1024, 0x3FF);
}

void CartridgeE0::showStartSlices()
{
  selectSegment0(4);
  selectSegment1(5);
  selectSegment2(6);
}

void CartridgeE0::accessHotSpot(uInt16 offset)
{
  if(offset >= 0xFE0 && offset <= 0xFE7)
    selectSegment0(offset & 7);
  else if(offset >= 0xFE8 && offset <= 0xFEF)
    selectSegment1(offset & 7);
  else if(offset >= 0xFF0 && offset <= 0xFF7)
    selectSegment2(offset & 7);
}
