// Cartridge with a display processor chip: 8 KB of program ROM in two 4 KB
// banks (hot spots 0x1FF8 and 0x1FF9, bank 1 after install and reset), 2 KB
// of display ROM that the program reads only through eight data fetchers,
// and an 8-bit random-number register. The fetchers' registers are read at
// 0x1000-0x103F and written at 0x1040-0x107F. The register steps once at
// every access that reaches the scheme. The register pages, the hot-spot
// page and every write reach the scheme, program fetches go through the
// page table.
#ifndef CARTDPC_HXX
#define CARTDPC_HXX

#include "Cart.hxx"

class CartridgeDPC : public Cartridge
{
  public:
    CartridgeDPC(const uInt8* image, uInt32 size);

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void selectBank(uInt16 bank);
    void stepRandom();

  private:
    uInt8 readFetcher(uInt16 offset);
    void writeFetcher(uInt16 offset, uInt8 value);
    void updateFlag(uInt32 fetcher);
    uInt8 displayByte(uInt32 fetcher) const;
    void stepCounterDown(uInt32 fetcher);
    void accessHotSpot(uInt16 offset);

    uInt16 myBank;
    uInt8 myProgramRom[8192];
    uInt8 myDisplayRom[2048];
    uInt8 myFetcherBottom[8];
    uInt16 myFetcherCounter[8];
    uInt8 myFetcherFlag[8];
    uInt8 myRandom;
    uInt8 myFetcherTop[8];
};

#endif
