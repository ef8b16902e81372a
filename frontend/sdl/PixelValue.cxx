// Pixel values of the SDL program's 15- to 32-bit screens; see PixelValue.hxx.
#include "PixelValue.hxx"

bool hasDirectPixels(Int32 depth)
{
  return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

uInt32 directPixelValue(Int32 depth, uInt32 color, bool dimmed)
{
  // Halving before packing keeps each component's dropped bit out of its neighbour's field.
  int shift = dimmed ? 1 : 0;
  uInt32 r = ((color >> 16) & 0xFF) >> shift;
  uInt32 g = ((color >> 8) & 0xFF) >> shift;
  uInt32 b = (color & 0xFF) >> shift;
  // Undimmed 0xFF8040 gives 0x7E08 at 15 bits and 0xFC08 at 16; low bits are cut, not rounded.
  switch(depth)
  {
    case 15: return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    case 16: return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
    default: return r << 16 | g << 8 | b;
  }
}
