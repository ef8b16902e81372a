// The Supercharger: 6 KB of RAM in three 2 KB banks and a 2 KB boot ROM,
// shown in two 2 KB windows (0x1000-0x17FF, 0x1800-0x1FFF) by a bank
// configuration byte. The ROM file is a sequence of 8448-byte load images;
// the boot routine's fetch of 0x1850 copies the load that the byte at
// 0x0080 names into RAM. A program writes RAM, and sets the configuration,
// through a latch: an access to 0x1000-0x10FF latches the low byte of its
// address, which the fifth distinct bus access after it stores (RAM writes
// allowed), or which an access to 0x1FF8 applies as the configuration.
// Distinct accesses are counted by the bus-accurate processor engine, which
// the console chooses for this scheme. Every access to the window reaches
// the scheme.
#ifndef CARTAR_HXX
#define CARTAR_HXX

#include "Cart.hxx"

class M6502High;

class CartridgeAR : public Cartridge
{
  public:
    // Bytes in one load image: 32 data pages of 256 bytes and the header.
    static constexpr uInt32 loadImageSize = 8448;

    CartridgeAR(const uInt8* image, uInt32 size);
    ~CartridgeAR() override;

    const char* name() const override;
    void reset() override;
    void rebaseCycles() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

    void configureBanks(uInt8 configuration);
    void copyLoadToRam(uInt8 load);

  private:
    void buildBootRom();
    void runLatch(uInt16 address);
    uInt32 distinctAccesses() const;
    uInt8 shownByte(uInt16 address) const;
    const uInt8* findLoad(uInt8 load) const;
    void copyPages(const uInt8* loadImage);

    M6502High* myCpu;
    uInt32 myWindowOffset[2];
    uInt8 myImage[8192];
    uInt8 myHeader[256];
    uInt8* myLoadData;
    uInt8 myLoadCount;
    bool myRamWritable;
    bool myRomPowered;
    uInt32 myPowerOnCycle;
    uInt8 myLatchedValue;
    uInt32 myLatchAccessCount;
    bool myLatchPending;
};

#endif
