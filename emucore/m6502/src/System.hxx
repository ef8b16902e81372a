// System: the emulated address bus. It splits 2^n bytes into pages of 2^m
// bytes; each page either reads and writes a device-owned byte array
// directly (RAM, the selected ROM bank) or calls the serving Device. The
// console's has n = 13, m = 6; the CPU is attached before the devices, and
// the TIA resets the cycle count at the start of each frame. The System
// owns everything attached to it.
#ifndef SYSTEM_HXX
#define SYSTEM_HXX

#include <cstdint>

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
    // Pages [firstPage, firstPage + pageCount) at once: the first takes
    // access, each next one the bases one page further into the same
    // arrays. A bank switch costs one call.
    void setPageRun(uInt16 firstPage, uInt16 pageCount, const PageAccess& access);
    // The record of the page as set, read back from the origin and device
    // tables when pages are 64 bytes or more.
    PageAccess getPageAccess(uInt16 page) const;

    // Memory pages are served inline from their origin; device pages
    // through one call kept out of line, so the processor's dispatch stays
    // small.
    PLARIX_ALWAYS_INLINE uInt8 peek(uInt16 address)
    {
      uintptr_t origin = myPeekOrigins[address >> originShift];
      if(__builtin_expect(origin == 0, 0))
        return peekThroughTable(address);
      uInt8 value = *reinterpret_cast<const uInt8*>(origin + address);
      myLastBusValue = value;
      return value;
    }

    PLARIX_ALWAYS_INLINE void poke(uInt16 address, uInt8 value)
    {
      uintptr_t origin = myPokeOrigins[address >> originShift];
      if(__builtin_expect(origin == 0, 0))
      {
        pokeThroughTable(address, value);
        return;
      }
      *reinterpret_cast<uInt8*>(origin + address) = value;
      myLastBusValue = value;
    }

    // A processor engine's hold on the bus for one run of its instruction
    // loop: the same accesses as peek and poke. Held in the engine's
    // locals, the System's address, the cycle count and the last bus value
    // stay in machine registers, where the System's own fields would be
    // loaded again after every byte stored (a byte store may alias any
    // object). The count and the last bus value go back to the System
    // before every access through the page table, since the devices served
    // there read and change them, and at writeBack, which the engine calls
    // before it leaves its loop.
    class Bus
    {
      public:
        explicit Bus(System& system)
          : mySystem(system),
            myCycleCount(system.myCycleCount),
            myLastBusValue(system.myLastBusValue)
        {
        }

        // The address is 16 bits wide, as the bus is: an index into the
        // origin tables cannot run past them.
        PLARIX_ALWAYS_INLINE uInt8 peek(uInt16 address)
        {
          uintptr_t origin = mySystem.myPeekOrigins[address >> originShift];
          if(__builtin_expect(origin == 0, 0))
          {
            writeBack();
            myLastBusValue = mySystem.peekThroughTable(address);
            myCycleCount = mySystem.myCycleCount;
            return myLastBusValue;
          }
          myLastBusValue = *reinterpret_cast<const uInt8*>(origin + address);
          return myLastBusValue;
        }

        PLARIX_ALWAYS_INLINE void poke(uInt16 address, uInt8 value)
        {
          uintptr_t origin = mySystem.myPokeOrigins[address >> originShift];
          if(__builtin_expect(origin == 0, 0))
          {
            writeBack();
            mySystem.pokeThroughTable(address, value);
            myCycleCount = mySystem.myCycleCount;
          }
          else
            *reinterpret_cast<uInt8*>(origin + address) = value;
          myLastBusValue = value;
        }

        void addCycles(uInt32 amount) { myCycleCount += amount; }

        void writeBack()
        {
          mySystem.myCycleCount = myCycleCount;
          mySystem.myLastBusValue = myLastBusValue;
        }

      private:
        System& mySystem;
        uInt32 myCycleCount;
        uInt8 myLastBusValue;
    };

    M6502* cpu() const { return myCpu; }
    NullDevice& defaultDevice() { return myDefaultDevice; }
    uInt16 numberOfPages() const { return myNumberOfPages; }
    uInt16 pageShift() const { return myPageShift; }
    uInt16 pageMask() const { return myPageMask; }
    uInt32 cycleCount() const { return myCycleCount; }
    void addCycles(uInt32 amount) { myCycleCount += amount; }
    uInt8 lastBusValue() const { return myLastBusValue; }

  private:
    // The access for entries whose origin is 0: straight to the device
    // that serves the 64 bytes, or through the page table when pages are
    // smaller.
    uInt8 peekThroughTable(uInt16 address);
    void pokeThroughTable(uInt16 address, uInt8 value);
    // Stores entryAt(s) over pieces entries from the run's start s in
    // each mirror of the address space.
    template<class Entry, class EntryAt>
    void fillMirrors(Entry* table, uInt32 start, uInt32 pieces, EntryAt entryAt);

    uInt16 myAddressMask;
    uInt16 myPageShift;
    uInt16 myPageMask;
    uInt16 myNumberOfPages;
    // Only for pages smaller than 64 bytes; larger ones are kept in the
    // origin and device tables alone.
    PageAccess* myPageTable;
    Device* myAttachedDevices[100];
    uInt32 myNumberOfDevices;
    M6502* myCpu;
    uInt32 myCycleCount;
    NullDevice myDefaultDevice;
    uInt8 myLastBusValue;

    // One entry per 64 bytes of the 16-bit bus, mirrors of the address
    // space included: where the array byte of bus address 0 would lie if
    // the array of the page there covered the whole bus, so that the byte
    // of address a is at origin + a. An access then needs no address mask,
    // no offset mask and a shift by a constant. 0 sends the access to the
    // device, for a direction that the page's device serves, and through
    // the page table for every access when pages are smaller than 64
    // bytes. A served page's origin is never 0 (setPageRun asserts it):
    // that would need its array to lie at an address below 64 KB, where
    // the system maps nothing.
    //
    // Every mirror of the origin and device tables holds what the first
    // holds, its origins lowered by the mirror's distance so that they
    // reach the same bytes; only setPageRun writes them, after the
    // constructor's zeros. fillMirrors leaves a run alone when the first
    // mirror holds it already.
    static constexpr uInt32 originShift = 6;
    uintptr_t myPeekOrigins[0x10000 >> originShift];
    uintptr_t myPokeOrigins[0x10000 >> originShift];
    // The device of the page over each 64 bytes, as the origins; null when
    // pages are smaller than 64 bytes.
    Device* myDevices[0x10000 >> originShift];
};

#endif
