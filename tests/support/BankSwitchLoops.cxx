#include "BankSwitchLoops.hxx"

#include <initializer_list>

namespace {

void put(std::vector<uInt8>& image, uInt32& at, std::initializer_list<uInt8> bytes)
{
  for(uInt8 byte : bytes)
    image[at++] = byte;
}

}  // namespace

std::vector<uInt8> f8Alternating()
{
  std::vector<uInt8> image(8192, 0x00);
  for(uInt32 bank = 0; bank < 2; ++bank)
  {
    uInt32 at = bank * 4096;
    const uInt32 end = at + 0xF00;
    while(at + 256 <= end)
    {
      for(int pair = 0; pair < 40; ++pair)
        put(image, at, {0x2C, 0xF8, 0x1F, 0x2C, 0xF9, 0x1F});  // BIT $1FF8, BIT $1FF9
      put(image, at, {0xAD, 0x10, 0x1F, 0x85, 0x09});          // LDA $1F10, STA COLUBK
      put(image, at, {0x2C, 0xF8, 0x1F});                      // BIT $1FF8
      put(image, at, {0xAD, 0x10, 0x1F, 0x85, 0x09});          // LDA $1F10, STA COLUBK
      put(image, at, {0x2C, 0xF9, 0x1F});                      // BIT $1FF9
    }
    put(image, at, {0x4C, 0x00, 0xF0});  // JMP $F000
    image[bank * 4096 + 0xF10] = static_cast<uInt8>(0x36 + bank * 0x50);
    image[bank * 4096 + 0xFFC] = 0x00;  // reset vector F000
    image[bank * 4096 + 0xFFD] = 0xF0;
  }
  return image;
}

std::vector<uInt8> threeFModifying()
{
  const uInt32 banks = 4;
  std::vector<uInt8> image(banks * 2048, 0x00);
  for(uInt32 bank = 0; bank < banks; ++bank)
  {
    for(uInt32 offset = 0; offset < 0x40; ++offset)
      image[bank * 2048 + offset] = static_cast<uInt8>((bank + 1) % banks);
    image[bank * 2048 + 0x100] = static_cast<uInt8>(0x16 + bank * 0x30);
  }
  // The last bank is fixed at 0xF800; its first 0x40 bytes are data.
  const uInt32 fixed = (banks - 1) * 2048;
  uInt32 at = fixed + 0x40;
  uInt8 target = 0;
  while(at + 129 <= fixed + 0x700)
  {
    for(int pair = 0; pair < 30; ++pair, target = (target + 2) % 0x40)
    {
      put(image, at, {0xE6, target});                          // INC target
      put(image, at, {0xC6, static_cast<uInt8>(target + 1)});  // DEC target + 1
    }
    put(image, at, {0xE6, 0x3F});                    // INC $3F
    put(image, at, {0xAD, 0x00, 0x11, 0x85, 0x49});  // LDA $1100, STA COLUBK
  }
  put(image, at, {0x4C, 0x40, 0xF8});  // JMP $F840
  image[fixed + 0x7FC] = 0x40;         // reset vector F840
  image[fixed + 0x7FD] = 0xF8;
  return image;
}
