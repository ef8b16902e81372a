// Cartridges built in memory for the digest table and the instruction
// counts of the worst case of bank switching: a switch on nearly every
// instruction. Neither program ends a frame itself; its frames end at the
// instruction limit. Now and then each copies a byte of the bank in view
// into COLUBK, so the frames show whether the page table follows the
// switches.
#ifndef BANKSWITCHLOOPS_HXX
#define BANKSWITCHLOOPS_HXX

#include <vector>

#include "Types.hxx"

// Two 4 KB banks (F8 by size) of one program: BIT $1FF8 and BIT $1FF9 in
// turn over the whole bank, then a jump back. After every 40 pairs it
// shows the colour at 0x1F10 of bank 1 and then of bank 0.
std::vector<uInt8> f8Alternating();

// Four 2 KB banks, to be run as 3F: read-modify-write instructions on
// 0x00-0x3F, where the scheme answers reads from the selected bank and
// takes every write as a bank number. Every bank reads there as its own
// number plus one, so INC and DEC, which write the byte read and then the
// new byte on the bus-accurate engine, switch banks with both writes. An
// INC moves the bank in view by two, a DEC leaves it; after every 61 of
// them, an odd number of INCs, it shows the colour at 0x1100 of the bank in
// view, so the colour alternates.
std::vector<uInt8> threeFModifying();

#endif
