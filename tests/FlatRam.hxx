// FlatRam: test fixture, 64 KB of RAM that fills the whole address space of
// a System built with 16 address bits (System(16, m)). Every page reads and
// writes the array directly, so no device call is made; built to serve
// through device calls instead, it keeps the address of every read, for
// tests of which bytes an instruction touches. Shared by the 6502 machine
// tests (processor core and functional test, table-timed engine,
// disassembler, differential test) and the engine benchmark.
#ifndef FLATRAM_HXX
#define FLATRAM_HXX

#include <vector>

#include "Device.hxx"
#include "System.hxx"

class FlatRam : public Device
{
  public:
    explicit FlatRam(bool throughDevice = false)
      : myBytes(0x10000, 0),
        myThroughDevice(throughDevice)
    {
    }

    const char* name() const override { return "FlatRam"; }
    void reset() override {}

    void install(System& system) override
    {
      mySystem = &system;
      uInt32 pageSize = system.pageMask() + 1u;
      for(uInt32 address = 0; address < 0x10000; address += pageSize)
      {
        uInt8* base = myThroughDevice ? nullptr : &myBytes[address];
        System::PageAccess access = {base, base, this};
        system.setPageAccess(static_cast<uInt16>(address >> system.pageShift()), access);
      }
    }

    uInt8 peek(uInt16 address) override
    {
      reads.push_back(address);
      return myBytes[address];
    }
    void poke(uInt16 address, uInt8 value) override { myBytes[address] = value; }

    uInt8& operator[](uInt16 address) { return myBytes[address]; }

    void load(uInt16 start, const std::vector<uInt8>& bytes)
    {
      for(std::size_t i = 0; i < bytes.size(); ++i)
        myBytes[static_cast<uInt16>(start + i)] = bytes[i];
    }

    // Addresses read through device calls, in order.
    std::vector<uInt16> reads;

  private:
    std::vector<uInt8> myBytes;
    bool myThroughDevice;
};

#endif
