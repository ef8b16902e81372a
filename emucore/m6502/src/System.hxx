// System: the emulated address bus. It splits 2^n bytes into pages of 2^m
// bytes; each page either reads and writes a device-owned byte array
// directly (RAM, the selected ROM bank) or calls the serving Device. The
// console's has n = 13, m = 6; the CPU is attached before the devices, and
// the TIA resets the cycle count at the start of each frame. The System
// owns everything attached to it.
#ifndef SYSTEM_HXX
#define SYSTEM_HXX

#include "Device.hxx"
#include "NullDev.hxx"
#include "Types.hxx"

class M6502;

class System
{
  public:
    // Where the accesses of one page go. A null base sends that direction
    // of access to the device.
    struct PageAccess
    {
      const uInt8* peekBase;
      uInt8* pokeBase;
      Device* device;
    };

    System(uInt16 n, uInt16 m);
    virtual ~System();

    // A System owns its devices and CPU; a copy would delete them twice.
    System(const System&);
    System& operator=(const System&);

    void attach(Device* device);
    void attach(M6502* cpu);

    // Resets the cycle count, then every device in attach order, then the CPU.
    void reset();
    void resetCycleCount();

    void setPageAccess(uInt16 page, const PageAccess& access);
    const PageAccess& getPageAccess(uInt16 page) const;

    // Memory pages are served inline; device pages through one call kept
    // out of line, so the processor's dispatch stays small.
    PLARIX_ALWAYS_INLINE uInt8 peek(uInt16 address)
    {
      const PageAccess& access = myPageTable[(address & myAddressMask) >> myPageShift];
      if(__builtin_expect(access.peekBase == nullptr, 0))
        return peekDevice(*access.device, address);
      uInt8 value = access.peekBase[address & myPageMask];
      myLastBusValue = value;
      return value;
    }

    PLARIX_ALWAYS_INLINE void poke(uInt16 address, uInt8 value)
    {
      const PageAccess& access = myPageTable[(address & myAddressMask) >> myPageShift];
      if(__builtin_expect(access.pokeBase == nullptr, 0))
      {
        pokeDevice(*access.device, address, value);
        return;
      }
      access.pokeBase[address & myPageMask] = value;
      myLastBusValue = value;
    }

    M6502* cpu() const { return myCpu; }
    NullDevice& defaultDevice() { return myDefaultDevice; }
    uInt16 numberOfPages() const { return myNumberOfPages; }
    uInt16 pageShift() const { return myPageShift; }
    uInt16 pageMask() const { return myPageMask; }
    uInt32 cycleCount() const { return myCycleCount; }
    void addCycles(uInt32 amount) { myCycleCount += amount; }
    uInt8 lastBusValue() const { return myLastBusValue; }

  private:
    uInt8 peekDevice(Device& device, uInt16 address);
    void pokeDevice(Device& device, uInt16 address, uInt8 value);

    uInt16 myAddressMask;
    uInt16 myPageShift;
    uInt16 myPageMask;
    uInt16 myNumberOfPages;
    PageAccess* myPageTable;
    Device* myAttachedDevices[100];
    uInt32 myNumberOfDevices;
    M6502* myCpu;
    uInt32 myCycleCount;
    NullDevice myDefaultDevice;
    uInt8 myLastBusValue;
};

#endif
