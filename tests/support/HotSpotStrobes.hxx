// A cartridge built in memory for the digest table and the instruction
// counts of bank switching.
#ifndef HOTSPOTSTROBES_HXX
#define HOTSPOTSTROBES_HXX

#include <vector>

#include "Types.hxx"

// Eight 4 KB banks (F4SC by size) of one program, each with a colour of
// its own at 0xFFF0. Its ISB $FFFF,X makes its dummy read at 0xFF00 + X - 1:
// with X from 0xF5 to 0xFC the hot spot of bank X - 0xF5. Each pass
// strobes one hot spot 16 times, so a bank is switched to once and then
// strobed while shown 15 times, and the background shows the bank. The
// table-timed engine makes no dummy reads and stays in bank 7.
std::vector<uInt8> hotSpotStrobes();

#endif
