#include "System.hxx"

#include "M6502.hxx"

namespace {

// Where the byte of bus address 0 would lie if the array at base served the
// whole bus from start on; 0 for no array. An array's origin of 0 would
// read as a page served by its device.
uintptr_t originOf(const uInt8* base, uInt32 start)
{
  if(base == nullptr)
    return 0;
  uintptr_t origin = reinterpret_cast<uintptr_t>(base) - start;
  plarixAssert(origin != 0);
  return origin;
}

// The array byte of bus address start, for an origin that is not 0.
uInt8* baseOf(uintptr_t origin, uInt32 start)
{
  return origin != 0 ? reinterpret_cast<uInt8*>(origin + start) : nullptr;
}

// An entry as bits, so that a run is compared by or-ing differences: a
// compare per entry costs a switch on every instruction a sixth more.
uintptr_t bitsOf(uintptr_t origin)
{
  return origin;
}

uintptr_t bitsOf(const Device* device)
{
  return reinterpret_cast<uintptr_t>(device);
}

}  // namespace

System::System(uInt16 n, uInt16 m)
  : myAddressMask(0),
    myPageShift(0),
    myPageMask(0),
    myNumberOfPages(0),
    myPageTable(nullptr),
    myNumberOfDevices(0),
    myCpu(nullptr),
    myCycleCount(0),
    myLastBusValue(0),
    myPeekOrigins(),
    myPokeOrigins(),
    myDevices()
{
  // Checked before any shift by n or m: a bad shape would make them undefined.
  plarixAssert((1 <= m) && (m <= n) && (n <= 16));

  myAddressMask = static_cast<uInt16>((1u << n) - 1);
  myPageShift = m;
  myPageMask = static_cast<uInt16>((1u << m) - 1);
  myNumberOfPages = static_cast<uInt16>(1u << (n - m));

  for(Device*& slot : myAttachedDevices)
    slot = nullptr;

  if(myPageShift < originShift)
    myPageTable = new PageAccess[myNumberOfPages];
  PageAccess unclaimed = {nullptr, nullptr, &myDefaultDevice};
  for(uInt16 page = 0; page < myNumberOfPages; ++page)
    setPageAccess(page, unclaimed);
}

System::~System()
{
  // The devices go before the CPU, so a device's destructor may still find it.
  for(uInt32 i = 0; i < myNumberOfDevices; ++i)
    delete myAttachedDevices[i];
  delete myCpu;
  delete[] myPageTable;
}

System::System(const System&)
{
  plarixAssert(false);
}

System& System::operator=(const System&)
{
  plarixAssert(false);
}

void System::attach(Device* device)
{
  plarixAssert(myNumberOfDevices < 100);
  myAttachedDevices[myNumberOfDevices++] = device;
  device->install(*this);
}

void System::attach(M6502* cpu)
{
  myCpu = cpu;
  cpu->install(*this);
}

void System::reset()
{
  resetCycleCount();
  for(uInt32 i = 0; i < myNumberOfDevices; ++i)
    myAttachedDevices[i]->reset();
  if(myCpu)
    myCpu->reset();
}

// Devices rebase their stamps while the count still holds its old value.
void System::resetCycleCount()
{
  for(uInt32 i = 0; i < myNumberOfDevices; ++i)
    myAttachedDevices[i]->rebaseCycles();
  myCycleCount = 0;
}

void System::setPageAccess(uInt16 page, const PageAccess& access)
{
  plarixAssert(page < myNumberOfPages);
  setPageRun(page, 1, access);
}

void System::setPageRun(uInt16 firstPage, uInt16 pageCount, const PageAccess& access)
{
  plarixAssert(pageCount > 0 && firstPage + pageCount <= myNumberOfPages);
  plarixAssert(access.device != 0);
  // Copied: a store into the tables may alias the caller's record, which
  // would then be loaded again after each.
  const PageAccess run = access;
  const uInt32 pageSize = myPageMask + 1u;
  if(myPageShift < originShift)
  {
    for(uInt32 i = 0; i < pageCount; ++i)
    {
      PageAccess& entry = myPageTable[firstPage + i];
      entry.peekBase = run.peekBase ? run.peekBase + i * pageSize : nullptr;
      entry.pokeBase = run.pokeBase ? run.pokeBase + i * pageSize : nullptr;
      entry.device = run.device;
    }
    return;
  }
  // The run's bases go on through one array per direction, so one origin
  // serves the whole run in each mirror.
  const uInt32 start = static_cast<uInt32>(firstPage) << myPageShift;
  const uInt32 pieces = (pageCount * pageSize) >> originShift;
  fillMirrors(myPeekOrigins, start, pieces,
              [run](uInt32 mirror) { return originOf(run.peekBase, mirror); });
  fillMirrors(myPokeOrigins, start, pieces,
              [run](uInt32 mirror) { return originOf(run.pokeBase, mirror); });
  fillMirrors(myDevices, start, pieces, [run](uInt32) { return run.device; });
}

// Every mirror holds what the first one holds (see the tables in
// System.hxx): when the first already holds the run's entries, so do the
// others. A bank switch changes the read origins alone.
template<class Entry, class EntryAt>
void System::fillMirrors(Entry* table, uInt32 start, uInt32 pieces, EntryAt entryAt)
{
  const Entry* first = table + (start >> originShift);
  const Entry entry = entryAt(start);
  if(first[0] == entry)
  {
    uintptr_t differs = 0;
#pragma GCC unroll 4
    for(uInt32 i = 1; i < pieces; ++i)
      differs |= bitsOf(first[i]) ^ bitsOf(entry);
    if(differs == 0)
      return;
  }
  const uInt32 mirrorSize = myAddressMask + 1u;
  for(uInt32 mirror = start; mirror < 0x10000; mirror += mirrorSize)
  {
    const Entry value = entryAt(mirror);
    Entry* entries = table + (mirror >> originShift);
    // Unrolled: a program may switch banks on every instruction.
#pragma GCC unroll 8
    for(uInt32 i = 0; i < pieces; ++i)
      entries[i] = value;
  }
}

System::PageAccess System::getPageAccess(uInt16 page) const
{
  plarixAssert(page < myNumberOfPages);
  if(myPageShift < originShift)
    return myPageTable[page];
  const uInt32 start = static_cast<uInt32>(page) << myPageShift;
  const uInt32 piece = start >> originShift;
  PageAccess access = {baseOf(myPeekOrigins[piece], start), baseOf(myPokeOrigins[piece], start),
                       myDevices[piece]};
  return access;
}

uInt8 System::peekThroughTable(uInt16 address)
{
  // An origin of 0 over a known device means the page has no array for reads, so the base needs no
  // test.
  if(Device* device = myDevices[address >> originShift])
  {
    uInt8 value = device->peek(address);
    myLastBusValue = value;
    return value;
  }
  const PageAccess& access = myPageTable[(address & myAddressMask) >> myPageShift];
  uInt8 value =
    access.peekBase ? access.peekBase[address & myPageMask] : access.device->peek(address);
  myLastBusValue = value;
  return value;
}

void System::pokeThroughTable(uInt16 address, uInt8 value)
{
  if(Device* device = myDevices[address >> originShift])
  {
    device->poke(address, value);
    // Set after the call, so during it the device still finds the previous bus value.
    myLastBusValue = value;
    return;
  }
  const PageAccess& access = myPageTable[(address & myAddressMask) >> myPageShift];
  if(access.pokeBase)
    access.pokeBase[address & myPageMask] = value;
  else
    access.device->poke(address, value);
  myLastBusValue = value;
}
