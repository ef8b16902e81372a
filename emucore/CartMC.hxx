// Cartridge of up to 128 KB ROM and 32 KB RAM shown in four 1 KB slots
// (0x1000, 0x1400, 0x1800, 0x1C00). Writing a block number to 0x3C-0x3F
// puts that block into slot 0-3: bit 7 set, a 1 KB ROM block; clear, a
// 512-byte RAM block, written through the slot's lower half and read
// through its upper half. The image sits at the end of the ROM, so its last
// 1 KB is block 0xFF. Touching 0x1FFC/0x1FFD (the reset vector) locks slot
// 3 to block 0xFF until the next access to 0x1000-0x1BFF. The scheme takes
// the page 0x0000-0x003F from the TIA, and every access to the window
// reaches it.
#ifndef CARTMC_HXX
#define CARTMC_HXX

#include "Cart.hxx"

class CartridgeMC : public Cartridge
{
  public:
    // An image larger than the ROM keeps only its last 131,072 bytes, which
    // hold the reset vector. The slots start with the ROM's last four
    // blocks, 0xFC to 0xFF.
    CartridgeMC(const uInt8* image, uInt32 size);
    ~CartridgeMC() override;

    const char* name() const override;
    void reset() override;
    void install(System& system) override;
    uInt8 peek(uInt16 address) override;
    void poke(uInt16 address, uInt8 value) override;

  private:
    void applyLock(uInt16 address);
    uInt8 blockAt(uInt16 address) const;
    uInt8& ramByte(uInt8 block, uInt16 address);

    uInt8 mySlotBlock[4];
    bool myTopSlotLocked;
    uInt8* myRam;
    uInt8* myRom;
};

#endif
