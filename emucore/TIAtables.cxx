// The TIA's tables: write delays, HMOVE timing, the NTSC and PAL palettes,
// the overlay glyphs, and the object tables the constructor builds with
// their builders. Kept apart from TIA.cxx so the chip's logic reads on its
// own.
#include "TIA.hxx"

#include <cstring>

static_assert(TIA::CXCLR == 0x2C, "the write registers end at CXCLR");

namespace {

// Every register not named here draws its change from the write's own clock.
constexpr std::array<Int16, 64> writeDelays()
{
  std::array<Int16, 64> delays{};
  delays[TIA::NUSIZ0] = delays[TIA::NUSIZ1] = 12;
  delays[TIA::REFP0] = delays[TIA::REFP1] = delays[TIA::GRP0] = delays[TIA::GRP1] = 1;
  delays[TIA::RESM0] = delays[TIA::RESM1] = delays[TIA::RESBL] = 8;
  delays[TIA::PF0] = delays[TIA::PF1] = delays[TIA::PF2] = TIA::DelayByCycle;
  return delays;
}

}  // namespace

const std::array<Int16, 64> TIA::pokeDelayTable = writeDelays();

// Playfield write delay by the processor cycle of the write, modulo 4.
const Int32 TIA::playfieldDelayTable[4] = {4, 5, 2, 3};

// An HMOVE in these processor cycles of a line blanks its first 8 pixels.
const uInt8 TIA::hmoveBlankTable[76] = {
  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //  0-19
  1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 20-39
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 40-59
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1               // 60-75
};

// Pixels added to a position by an HMOVE in processor cycle c of the line,
// by motion nibble. Nibble n asks for -n (0-7) or 16 - n (8-15) pixels;
// early in the line part of the leftward motion is lost, late in the line
// the extra clocks of the motion move objects further left.
// clang-format off
const Int32 TIA::hmoveMotionTable[76][16] = {
  // nibble 0    1    2    3    4    5    6    7    8    9    A    B    C    D    E    F
  {   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 0
  {   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 1
  {   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 2
  {   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 3
  {   0,  -1,  -2,  -3,  -4,  -5,  -6,  -6,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 4
  {   0,  -1,  -2,  -3,  -4,  -5,  -5,  -5,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 5
  {   0,  -1,  -2,  -3,  -4,  -5,  -5,  -5,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 6
  {   0,  -1,  -2,  -3,  -4,  -4,  -4,  -4,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 7
  {   0,  -1,  -2,  -3,  -3,  -3,  -3,  -3,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 8
  {   0,  -1,  -2,  -2,  -2,  -2,  -2,  -2,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 9
  {   0,  -1,  -2,  -2,  -2,  -2,  -2,  -2,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 10
  {   0,  -1,  -1,  -1,  -1,  -1,  -1,  -1,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 11
  {   0,   0,   0,   0,   0,   0,   0,   0,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 12
  {   1,   1,   1,   1,   1,   1,   1,   1,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 13
  {   1,   1,   1,   1,   1,   1,   1,   1,   8,   7,   6,   5,   4,   3,   2,   1 },  // cycle 14
  {   2,   2,   2,   2,   2,   2,   2,   2,   8,   7,   6,   5,   4,   3,   2,   2 },  // cycle 15
  {   3,   3,   3,   3,   3,   3,   3,   3,   8,   7,   6,   5,   4,   3,   3,   3 },  // cycle 16
  {   4,   4,   4,   4,   4,   4,   4,   4,   8,   7,   6,   5,   4,   4,   4,   4 },  // cycle 17
  {   4,   4,   4,   4,   4,   4,   4,   4,   8,   7,   6,   5,   4,   4,   4,   4 },  // cycle 18
  {   5,   5,   5,   5,   5,   5,   5,   5,   8,   7,   6,   5,   5,   5,   5,   5 },  // cycle 19
  {   6,   6,   6,   6,   6,   6,   6,   6,   8,   7,   6,   6,   6,   6,   6,   6 },  // cycle 20
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 21
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 22
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 23
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 24
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 25
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 26
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 27
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 28
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 29
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 30
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 31
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 32
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 33
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 34
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 35
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 36
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 37
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 38
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 39
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 40
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 41
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 42
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 43
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 44
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 45
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 46
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 47
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 48
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 49
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 50
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 51
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 52
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 53
  {   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 54
  {   0,   0,   0,   0,   0,   0,   0,  -1,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 55
  {   0,   0,   0,   0,   0,   0,  -1,  -2,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 56
  {   0,   0,   0,   0,   0,  -1,  -2,  -3,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 57
  {   0,   0,   0,   0,   0,  -1,  -2,  -3,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 58
  {   0,   0,   0,   0,  -1,  -2,  -3,  -4,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 59
  {   0,   0,   0,  -1,  -2,  -3,  -4,  -5,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 60
  {   0,   0,  -1,  -2,  -3,  -4,  -5,  -6,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 61
  {   0,   0,  -1,  -2,  -3,  -4,  -5,  -6,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 62
  {   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 63
  {  -1,  -2,  -3,  -4,  -5,  -6,  -7,  -8,   0,   0,   0,   0,   0,   0,   0,   0 },  // cycle 64
  {  -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,   0,   0,   0,   0,   0,   0,   0,  -1 },  // cycle 65
  {  -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,   0,   0,   0,   0,   0,   0,   0,  -1 },  // cycle 66
  {  -3,  -4,  -5,  -6,  -7,  -8,  -9, -10,   0,   0,   0,   0,   0,   0,  -1,  -2 },  // cycle 67
  {  -4,  -5,  -6,  -7,  -8,  -9, -10, -11,   0,   0,   0,   0,   0,  -1,  -2,  -3 },  // cycle 68
  {  -5,  -6,  -7,  -8,  -9, -10, -11, -12,   0,   0,   0,   0,  -1,  -2,  -3,  -4 },  // cycle 69
  {  -5,  -6,  -7,  -8,  -9, -10, -11, -12,   0,   0,   0,   0,  -1,  -2,  -3,  -4 },  // cycle 70
  {  -6,  -7,  -8,  -9, -10, -11, -12, -13,   0,   0,   0,  -1,  -2,  -3,  -4,  -5 },  // cycle 71
  {  -7,  -8,  -9, -10, -11, -12, -13, -14,   0,   0,  -1,  -2,  -3,  -4,  -5,  -6 },  // cycle 72
  {  -8,  -9, -10, -11, -12, -13, -14, -15,   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7 },  // cycle 73
  {  -8,  -9, -10, -11, -12, -13, -14, -15,   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7 },  // cycle 74
  {   0,  -1,  -2,  -3,  -4,  -5,  -6,  -7,   8,   7,   6,   5,   4,   3,   2,   1 }   // cycle 75
};
// clang-format on

// 0x00RRGGBB by colour index (hue in the high nibble, luminance in the
// low). Odd NTSC entries repeat the even one below.
const uInt32 TIA::ntscPalette[256] = {
  // eight entries a line; the index of the first at the right
  0x000000, 0x000000, 0x4a4a4a, 0x4a4a4a, 0x6f6f6f, 0x6f6f6f, 0x8e8e8e, 0x8e8e8e,  // 0x00
  0xaaaaaa, 0xaaaaaa, 0xc0c0c0, 0xc0c0c0, 0xd6d6d6, 0xd6d6d6, 0xececec, 0xececec,  // 0x08
  0x484800, 0x484800, 0x69690f, 0x69690f, 0x86861d, 0x86861d, 0xa2a22a, 0xa2a22a,  // 0x10
  0xbbbb35, 0xbbbb35, 0xd2d240, 0xd2d240, 0xe8e84a, 0xe8e84a, 0xfcfc54, 0xfcfc54,  // 0x18
  0x7c2c00, 0x7c2c00, 0x904811, 0x904811, 0xa26221, 0xa26221, 0xb47a30, 0xb47a30,  // 0x20
  0xc3903d, 0xc3903d, 0xd2a44a, 0xd2a44a, 0xdfb755, 0xdfb755, 0xecc860, 0xecc860,  // 0x28
  0x901c00, 0x901c00, 0xa33915, 0xa33915, 0xb55328, 0xb55328, 0xc66c3a, 0xc66c3a,  // 0x30
  0xd5824a, 0xd5824a, 0xe39759, 0xe39759, 0xf0aa67, 0xf0aa67, 0xfcbc74, 0xfcbc74,  // 0x38
  0x940000, 0x940000, 0xa71a1a, 0xa71a1a, 0xb83232, 0xb83232, 0xc84848, 0xc84848,  // 0x40
  0xd65c5c, 0xd65c5c, 0xe46f6f, 0xe46f6f, 0xf08080, 0xf08080, 0xfc9090, 0xfc9090,  // 0x48
  0x840064, 0x840064, 0x97197a, 0x97197a, 0xa8308f, 0xa8308f, 0xb846a2, 0xb846a2,  // 0x50
  0xc659b3, 0xc659b3, 0xd46cc3, 0xd46cc3, 0xe07cd2, 0xe07cd2, 0xec8ce0, 0xec8ce0,  // 0x58
  0x500084, 0x500084, 0x68199a, 0x68199a, 0x7d30ad, 0x7d30ad, 0x9246c0, 0x9246c0,  // 0x60
  0xa459d0, 0xa459d0, 0xb56ce0, 0xb56ce0, 0xc57cee, 0xc57cee, 0xd48cfc, 0xd48cfc,  // 0x68
  0x140090, 0x140090, 0x331aa3, 0x331aa3, 0x4e32b5, 0x4e32b5, 0x6848c6, 0x6848c6,  // 0x70
  0x7f5cd5, 0x7f5cd5, 0x956fe3, 0x956fe3, 0xa980f0, 0xa980f0, 0xbc90fc, 0xbc90fc,  // 0x78
  0x000094, 0x000094, 0x181aa7, 0x181aa7, 0x2d32b8, 0x2d32b8, 0x4248c8, 0x4248c8,  // 0x80
  0x545cd6, 0x545cd6, 0x656fe4, 0x656fe4, 0x7580f0, 0x7580f0, 0x8490fc, 0x8490fc,  // 0x88
  0x001c88, 0x001c88, 0x183b9d, 0x183b9d, 0x2d57b0, 0x2d57b0, 0x4272c2, 0x4272c2,  // 0x90
  0x548ad2, 0x548ad2, 0x65a0e1, 0x65a0e1, 0x75b5ef, 0x75b5ef, 0x84c8fc, 0x84c8fc,  // 0x98
  0x003064, 0x003064, 0x185080, 0x185080, 0x2d6d98, 0x2d6d98, 0x4288b0, 0x4288b0,  // 0xA0
  0x54a0c5, 0x54a0c5, 0x65b7d9, 0x65b7d9, 0x75cceb, 0x75cceb, 0x84e0fc, 0x84e0fc,  // 0xA8
  0x004030, 0x004030, 0x18624e, 0x18624e, 0x2d8169, 0x2d8169, 0x429e82, 0x429e82,  // 0xB0
  0x54b899, 0x54b899, 0x65d1ae, 0x65d1ae, 0x75e7c2, 0x75e7c2, 0x84fcd4, 0x84fcd4,  // 0xB8
  0x004400, 0x004400, 0x1a661a, 0x1a661a, 0x328432, 0x328432, 0x48a048, 0x48a048,  // 0xC0
  0x5cba5c, 0x5cba5c, 0x6fd26f, 0x6fd26f, 0x80e880, 0x80e880, 0x90fc90, 0x90fc90,  // 0xC8
  0x143c00, 0x143c00, 0x355f18, 0x355f18, 0x527e2d, 0x527e2d, 0x6e9c42, 0x6e9c42,  // 0xD0
  0x87b754, 0x87b754, 0x9ed065, 0x9ed065, 0xb4e775, 0xb4e775, 0xc8fc84, 0xc8fc84,  // 0xD8
  0x303800, 0x303800, 0x505916, 0x505916, 0x6d762b, 0x6d762b, 0x88923e, 0x88923e,  // 0xE0
  0xa0ab4f, 0xa0ab4f, 0xb7c25f, 0xb7c25f, 0xccd86e, 0xccd86e, 0xe0ec7c, 0xe0ec7c,  // 0xE8
  0x482c00, 0x482c00, 0x694d14, 0x694d14, 0x866a26, 0x866a26, 0xa28638, 0xa28638,  // 0xF0
  0xbb9f47, 0xbb9f47, 0xd2b656, 0xd2b656, 0xe8cc63, 0xe8cc63, 0xfce070, 0xfce070   // 0xF8
};

// Odd PAL entries are the grey of the same luminance: a frame drawn with
// odd indices (the PAL colour loss) shows no colour.
const uInt32 TIA::palPalette[256] = {
  // eight entries a line; the index of the first at the right
  0x000000, 0x000000, 0x2b2b2b, 0x2b2b2b, 0x525252, 0x525252, 0x767676, 0x767676,  // 0x00
  0x979797, 0x979797, 0xb6b6b6, 0xb6b6b6, 0xd2d2d2, 0xd2d2d2, 0xececec, 0xececec,  // 0x08
  0x000000, 0x000000, 0x2b2b2b, 0x2b2b2b, 0x525252, 0x525252, 0x767676, 0x767676,  // 0x10
  0x979797, 0x979797, 0xb6b6b6, 0xb6b6b6, 0xd2d2d2, 0xd2d2d2, 0xececec, 0xececec,  // 0x18
  0x805800, 0x000000, 0x96711a, 0x2b2b2b, 0xab8732, 0x525252, 0xbe9c48, 0x767676,  // 0x20
  0xcfaf5c, 0x979797, 0xdfc06f, 0xb6b6b6, 0xeed180, 0xd2d2d2, 0xfce090, 0xececec,  // 0x28
  0x445c00, 0x000000, 0x5e791a, 0x2b2b2b, 0x769332, 0x525252, 0x8cac48, 0x767676,  // 0x30
  0xa0c25c, 0x979797, 0xb3d76f, 0xb6b6b6, 0xc4ea80, 0xd2d2d2, 0xd4fc90, 0xececec,  // 0x38
  0x703400, 0x000000, 0x89511a, 0x2b2b2b, 0xa06b32, 0x525252, 0xb68448, 0x767676,  // 0x40
  0xc99a5c, 0x979797, 0xdcaf6f, 0xb6b6b6, 0xecc280, 0xd2d2d2, 0xfcd490, 0xececec,  // 0x48
  0x006414, 0x000000, 0x1a8035, 0x2b2b2b, 0x329852, 0x525252, 0x48b06e, 0x767676,  // 0x50
  0x5cc587, 0x979797, 0x6fd99e, 0xb6b6b6, 0x80ebb4, 0xd2d2d2, 0x90fcc8, 0xececec,  // 0x58
  0x700014, 0x000000, 0x891a35, 0x2b2b2b, 0xa03252, 0x525252, 0xb6486e, 0x767676,  // 0x60
  0xc95c87, 0x979797, 0xdc6f9e, 0xb6b6b6, 0xec80b4, 0xd2d2d2, 0xfc90c8, 0xececec,  // 0x68
  0x005c5c, 0x000000, 0x1a7676, 0x2b2b2b, 0x328e8e, 0x525252, 0x48a4a4, 0x767676,  // 0x70
  0x5cb8b8, 0x979797, 0x6fcbcb, 0xb6b6b6, 0x80dcdc, 0xd2d2d2, 0x90ecec, 0xececec,  // 0x78
  0x70005c, 0x000000, 0x841a74, 0x2b2b2b, 0x963289, 0x525252, 0xa8489e, 0x767676,  // 0x80
  0xb75cb0, 0x979797, 0xc66fc1, 0xb6b6b6, 0xd380d1, 0xd2d2d2, 0xe090e0, 0xececec,  // 0x88
  0x003c70, 0x000000, 0x195a89, 0x2b2b2b, 0x2f75a0, 0x525252, 0x448eb6, 0x767676,  // 0x90
  0x57a5c9, 0x979797, 0x68badc, 0xb6b6b6, 0x79ceec, 0xd2d2d2, 0x88e0fc, 0xececec,  // 0x98
  0x580070, 0x000000, 0x6e1a89, 0x2b2b2b, 0x8332a0, 0x525252, 0x9648b6, 0x767676,  // 0xA0
  0xa75cc9, 0x979797, 0xb76fdc, 0xb6b6b6, 0xc680ec, 0xd2d2d2, 0xd490fc, 0xececec,  // 0xA8
  0x002070, 0x000000, 0x193f89, 0x2b2b2b, 0x2f5aa0, 0x525252, 0x4474b6, 0x767676,  // 0xB0
  0x578bc9, 0x979797, 0x68a1dc, 0xb6b6b6, 0x79b5ec, 0xd2d2d2, 0x88c8fc, 0xececec,  // 0xB8
  0x340080, 0x000000, 0x4a1a96, 0x2b2b2b, 0x5f32ab, 0x525252, 0x7248be, 0x767676,  // 0xC0
  0x835ccf, 0x979797, 0x936fdf, 0xb6b6b6, 0xa280ee, 0xd2d2d2, 0xb090fc, 0xececec,  // 0xC8
  0x000088, 0x000000, 0x1a1a9d, 0x2b2b2b, 0x3232b0, 0x525252, 0x4848c2, 0x767676,  // 0xD0
  0x5c5cd2, 0x979797, 0x6f6fe1, 0xb6b6b6, 0x8080ef, 0xd2d2d2, 0x9090fc, 0xececec,  // 0xD8
  0x000000, 0x000000, 0x2b2b2b, 0x2b2b2b, 0x525252, 0x525252, 0x767676, 0x767676,  // 0xE0
  0x979797, 0x979797, 0xb6b6b6, 0xb6b6b6, 0xd2d2d2, 0xd2d2d2, 0xececec, 0xececec,  // 0xE8
  0x000000, 0x000000, 0x2b2b2b, 0x2b2b2b, 0x525252, 0x525252, 0x767676, 0x767676,  // 0xF0
  0x979797, 0x979797, 0xb6b6b6, 0xb6b6b6, 0xd2d2d2, 0xd2d2d2, 0xececec, 0xececec   // 0xF8
};

// Overlay glyphs, A-Z then 0-9: 4 pixels by 8 rows, row k from the bottom
// in bits 4k to 4k + 3, the leftmost pixel in the highest of them.
const uInt32 TIA::messageGlyphs[36] = {
  0x0699F999, 0x0E99E99E, 0x06988896, 0x0E99999E, 0x0F88E88F, 0x0F88E888,  // A-F
  0x0698B996, 0x0999F999, 0x07222227, 0x072222A4, 0x09ACCAA9, 0x0888888F,  // G-L
  0x09FF9999, 0x09DDBB99, 0x06999996, 0x0E99E888, 0x069999B7, 0x0E99EA99,  // M-R
  0x06986196, 0x07222222, 0x09999996, 0x09999966, 0x09999FF9, 0x099FFF99,  // S-X
  0x09996244, 0x0F12488F, 0x069BD996, 0x02622227, 0x0691248F, 0x06916196,  // Y-3
  0x0AAAF222, 0x0F88E11E, 0x0698E996, 0x0F112244, 0x06996996, 0x06997196   // 4-9
};

// Built by every constructor, with the same content each time.
alignas(4) uInt32 TIA::playfieldMaskTable[2][160];
alignas(4) uInt8 TIA::playerMaskTable[4][2][8][320];
alignas(4) uInt8 TIA::missileMaskTable[4][8][4][320];
alignas(4) uInt8 TIA::ballMaskTable[4][4][320];
alignas(4) uInt8 TIA::zeroMaskTable[640];
uInt8 TIA::bitReverseTable[256];
uInt8 TIA::playerPositionResetWhenTable[8][160][160];
uInt16 TIA::collisionTable[64];

void TIA::buildPriorityEncoder()
{
  for(uInt32 half = 0; half < 2; ++half)
  {
    for(uInt32 j = 0; j < 256; ++j)
    {
      uInt8 slot = 0;
      if(j & PriorityBit)
      {
        if(j & (BLBit | PFBit))
          slot = 1;
        else if(j & (P0Bit | M0Bit))
          slot = 2;
        else if(j & (P1Bit | M1Bit))
          slot = 3;
      }
      else if(j & (P0Bit | M0Bit))
        slot = 2;
      else if(j & (P1Bit | M1Bit))
        slot = 3;
      else if((j & PFBit) && (j & ScoreBit))
        slot = static_cast<uInt8>(2 + half);
      else if(j & (BLBit | PFBit))
        slot = 1;
      myPriorityEncoder[half][j] = slot;
    }
  }
}

namespace {

// Copy offsets by NUSIZ mode; the count of copies is in copyCount. Wide
// players (modes 5 and 7) and their missiles have a single copy.
// clang-format off
const uInt32 copyOffsets[8][3] = {
  { 0 }, { 0, 16 }, { 0, 32 }, { 0, 16, 32 }, { 0, 64 }, { 0 }, { 0, 32, 64 }, { 0 }
};
// clang-format on
const uInt32 copyCount[8] = {1, 2, 2, 3, 2, 1, 3, 1};
const uInt32 playerCopyWidth[8] = {8, 8, 8, 8, 8, 16, 8, 32};

// Fills entries 160-319 of an alignment-0 row from entries 0-159, and the
// rows of alignments 1-3 (stride entries apart) with it shifted right.
void spreadAlignments(uInt8* row, size_t stride)
{
  std::memcpy(row + 160, row, 160);
  for(uInt32 a = 1; a < 4; ++a)
  {
    uInt8* shifted = row + a * stride;
    for(uInt32 i = 0; i < 320; ++i)
      shifted[i] = row[(i + 320 - a) % 320];
  }
}

}  // namespace

void TIA::buildBallMaskTable()
{
  for(uInt32 size = 0; size < 4; ++size)
  {
    uInt8* row = ballMaskTable[0][size];
    for(uInt32 d = 0; d < 160; ++d)
      row[d] = d < (1u << size) ? 1 : 0;
    spreadAlignments(row, 4 * 320);
  }
}

void TIA::buildCollisionTable()
{
  // Latch bit by pair, in the order of the read registers.
  // clang-format off
  static const uInt8 pairs[15][2] = {
    { M0Bit, P1Bit }, { M0Bit, P0Bit }, { M1Bit, P0Bit }, { M1Bit, P1Bit },
    { P0Bit, PFBit }, { P0Bit, BLBit }, { P1Bit, PFBit }, { P1Bit, BLBit },
    { M0Bit, PFBit }, { M0Bit, BLBit }, { M1Bit, PFBit }, { M1Bit, BLBit },
    { BLBit, PFBit }, { P0Bit, P1Bit }, { M0Bit, M1Bit }
  };
  // clang-format on
  for(uInt32 set = 0; set < 64; ++set)
  {
    uInt16 latches = 0;
    for(uInt32 bit = 0; bit < 15; ++bit)
    {
      if((set & pairs[bit][0]) && (set & pairs[bit][1]))
        latches |= static_cast<uInt16>(1u << bit);
    }
    collisionTable[set] = latches;
  }
}

void TIA::buildMissileMaskTable()
{
  for(uInt32 mode = 0; mode < 8; ++mode)
  {
    for(uInt32 size = 0; size < 4; ++size)
    {
      uInt8* row = missileMaskTable[0][mode][size];
      std::memset(row, 0, 160);
      for(uInt32 c = 0; c < copyCount[mode]; ++c)
      {
        for(uInt32 d = copyOffsets[mode][c]; d < copyOffsets[mode][c] + (1u << size); ++d)
          row[d % 160] = 1;
      }
      spreadAlignments(row, 8 * 4 * 320);
    }
  }
}

void TIA::buildPlayerMaskTable()
{
  for(uInt32 suppress = 0; suppress < 2; ++suppress)
  {
    for(uInt32 mode = 0; mode < 8; ++mode)
    {
      uInt8* row = playerMaskTable[0][suppress][mode];
      std::memset(row, 0, 160);
      if(mode == 5 || mode == 7)
      {
        // Wide players begin one pixel after their position.
        const uInt32 scale = mode == 5 ? 2 : 4;
        if(!suppress)
        {
          for(uInt32 d = 1; d <= 8 * scale; ++d)
            row[d] = static_cast<uInt8>(0x80 >> ((d - 1) / scale));
        }
      }
      else
      {
        for(uInt32 c = suppress; c < copyCount[mode]; ++c)
        {
          for(uInt32 k = 0; k < 8; ++k)
            row[(copyOffsets[mode][c] + k) % 160] = static_cast<uInt8>(0x80 >> k);
        }
      }
      spreadAlignments(row, 2 * 8 * 320);
    }
  }
}

void TIA::computePlayerPositionResetWhenTable()
{
  for(uInt32 mode = 0; mode < 8; ++mode)
  {
    for(uInt32 oldPosition = 0; oldPosition < 160; ++oldPosition)
    {
      uInt8* row = playerPositionResetWhenTable[mode][oldPosition];
      for(uInt32 newPosition = 0; newPosition < 160; ++newPosition)
      {
        const uInt32 d = (newPosition + 160 - oldPosition) % 160;
        uInt8 when = 0;
        for(uInt32 c = 0; c < copyCount[mode]; ++c)
        {
          const uInt32 start = copyOffsets[mode][c];
          if(d >= start && d < start + 4)
            when = 0xFF;
          else if(d >= start + 4 && d < start + 4 + playerCopyWidth[mode])
            when = 1;
        }
        row[newPosition] = when;
      }

      uInt32 s1 = 0, s2 = 0;
      for(uInt32 n = 0; n < 160; ++n)
      {
        if(row[n] == 0xFF)
          ++s1;
        else if(row[n] == 1)
          ++s2;
      }
      plarixAssert((s1 % 4 == 0) && (s2 % 8 == 0));
    }
  }
}

void TIA::buildBitReverseTable()
{
  for(uInt32 value = 0; value < 256; ++value)
  {
    uInt8 reversed = 0;
    for(uInt32 bit = 0; bit < 8; ++bit)
      reversed = static_cast<uInt8>((reversed << 1) | ((value >> bit) & 1));
    bitReverseTable[value] = reversed;
  }
}

void TIA::buildPlayfieldMaskTable()
{
  // The playfield bit shown at column c of the left half.
  auto bitAt = [](uInt32 c) -> uInt32 {
    if(c < 16)
      return c / 4;
    if(c < 48)
      return 11 - (c - 16) / 4;
    return 12 + (c - 48) / 4;
  };
  for(uInt32 x = 0; x < 160; ++x)
  {
    playfieldMaskTable[0][x] = 1u << bitAt(x % 80);
    playfieldMaskTable[1][x] = 1u << bitAt(x < 80 ? x : 159 - x);
  }
}
