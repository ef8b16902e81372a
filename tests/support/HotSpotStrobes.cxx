#include "HotSpotStrobes.hxx"

#include <algorithm>

std::vector<uInt8> hotSpotStrobes()
{
  // clang-format off
  const std::vector<uInt8> program = {
    0xA2, 0xFC,                          // F100 LDX #$FC
    0xA9, 0x02, 0x85, 0x00,              // F102 frame: LDA #2, STA VSYNC
    0x85, 0x02, 0x85, 0x02, 0x85, 0x02,  //      STA WSYNC x3
    0xA9, 0x00, 0x85, 0x00,              //      LDA #0, STA VSYNC
    0xA0, 0x96,                          // F110 LDY #150
  };
  std::vector<uInt8> image(32768, 0xEA);
  for(uInt32 bank = 0; bank < 8; ++bank)
  {
    std::vector<uInt8> code = program;
    for(int i = 0; i < 16; ++i)          // F112 pass: ISB $FFFF,X x16
      code.insert(code.end(), {0xFF, 0xFF, 0xFF});
    code.insert(code.end(), {
      0xAD, 0xF0, 0xFF,                  // F142 LDA $FFF0
      0x85, 0x09,                        //      STA COLUBK
      0xE8, 0xE0, 0xFD, 0xD0, 0x02,      //      INX, CPX #$FD, BNE F14E
      0xA2, 0xF5,                        //      LDX #$F5
      0x88, 0xD0, 0xC1,                  // F14E DEY, BNE F112
      0x4C, 0x02, 0xF1,                  //      JMP F102
    });
    uInt8* bytes = &image[bank * 4096];
    std::copy(code.begin(), code.end(), bytes + 0x100);
    bytes[0xFF0] = static_cast<uInt8>(bank << 4 | 0x06);
    bytes[0xFFC] = 0x00;                 // reset vector F100
    bytes[0xFFD] = 0xF1;
  }
  // clang-format on
  return image;
}
