// The cartridge: the last device the console attaches to the bus. The
// console calls Cartridge::create once, with the ROM image and the
// cartridge's properties; it builds the bank-switching scheme that
// "Cartridge.Type" names, or the one detectType finds from the image.
// Each scheme derives from Cartridge and claims its pages on install; the
// helpers here do the page claiming they all share.
#ifndef CART_HXX
#define CART_HXX

#include <stdexcept>
#include <string>

#include "Device.hxx"
#include "Types.hxx"

class Properties;

class Cartridge : public Device
{
  public:
    // A "Cartridge.Type" that names no scheme built into this program; the
    // text names the value, for the program to show before it ends.
    class UnknownType : public std::runtime_error
    {
      public:
        explicit UnknownType(const std::string& type);
    };

    // Builds the scheme for the image; throws UnknownType when
    // "Cartridge.Type" names none.
    static Cartridge* create(const uInt8* image, uInt32 size, const Properties& properties);

    // The scheme code for the image, from its digest, size and contents.
    static std::string detectType(const uInt8* image, uInt32 size);

    Cartridge();
    virtual ~Cartridge();

  protected:
    // Pages [start, end) read straight from bytes + (address & offsetMask);
    // their writes reach poke.
    void claimReadPages(uInt16 start, uInt16 end, const uInt8* bytes, uInt16 offsetMask);
    // Pages [start, end) written straight into bytes + (address & offsetMask);
    // their reads reach peek.
    void claimWritePages(uInt16 start, uInt16 end, uInt8* bytes, uInt16 offsetMask);
    // Pages [start, end) whose every access reaches peek or poke.
    void claimDevicePages(uInt16 start, uInt16 end);
    // Start of the page holding the lowest hot spot (an address in the
    // 0x1000-0x1FFF window).
    uInt16 hotSpotPage(uInt16 lowestHotSpot) const;

    // Power-on contents of cartridge RAM.
    static void fillRandom(uInt8* ram, uInt32 size);

  private:
    // One call of claimPages.
    struct Claim
    {
        uInt16 start;
        uInt16 end;
        const uInt8* readBytes;
        uInt8* writeBytes;
        uInt16 offsetMask;
    };

    // Pages [start, end) with the direct bases into readBytes and
    // writeBytes at (address & offsetMask); a null array leaves its base
    // null, so those accesses reach peek or poke.
    void claimPages(uInt16 start, uInt16 end, const uInt8* readBytes, uInt8* writeBytes,
                    uInt16 offsetMask);
    bool holdsClaim(const Claim& claim) const;
    void remember(const Claim& claim);

    // Claims whose pages the page table still holds as they set them. The
    // cartridge is attached last, so after install only its own claims
    // change its pages; a program that strobes the hot spot of the bank
    // already shown then costs no page-table writes. Claims in the list
    // never overlap; dropping one only costs the next claim its writes.
    static const uInt32 claimCapacity = 8;
    Claim myClaims[claimCapacity];
    uInt32 myClaimCount;

    Cartridge(const Cartridge&);
    Cartridge& operator=(const Cartridge&);
};

#endif
