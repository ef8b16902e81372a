// Screen pixel values of palette colours on the SDL program's 15-, 16-, 24-
// and 32-bit screens; buildPalette computes one per palette index whenever
// the palette is (re)built, so filling a run needs no conversion.
#ifndef PIXELVALUE_HXX
#define PIXELVALUE_HXX

#include "Types.hxx"

// Whether the depth has a fixed layout below.
bool hasDirectPixels(Int32 depth);

// The pixel of the colour 0x00RRGGBB on a screen of the depth, red in the
// high bits: 15 bits 5-5-5, 16 bits 5-6-5, 24 and 32 bits 8-8-8. Dimmed,
// each component is halved first.
uInt32 directPixelValue(Int32 depth, uInt32 color, bool dimmed);

#endif
