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

  myPageTable = new PageAccess[myNumberOfPages];
  PageAccess unclaimed = {nullptr, nullptr, &myDefaultDevice};
  for(uInt16 page = 0; page < myNumberOfPages; ++page)
    setPageAccess(page, unclaimed);
}

System::~System()
{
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
  plarixAssert(access.device != 0);
  myPageTable[page] = access;
  if(myPageShift < originShift)
    return;
  // The page's start in every mirror of the address space, then each of its
  // 64-byte pieces.
  for(uInt32 start = static_cast<uInt32>(page) << myPageShift; start < 0x10000;
      start += myAddressMask + 1u)
  {
    uintptr_t peekOrigin = originOf(access.peekBase, start);
    uintptr_t pokeOrigin = originOf(access.pokeBase, start);
    for(uInt32 piece = start >> originShift; piece < (start + myPageMask + 1u) >> originShift;
        ++piece)
    {
      myPeekOrigins[piece] = peekOrigin;
      myPokeOrigins[piece] = pokeOrigin;
      myDevices[piece] = access.device;
    }
  }
}

const System::PageAccess& System::getPageAccess(uInt16 page) const
{
  plarixAssert(page < myNumberOfPages);
  return myPageTable[page];
}

uInt8 System::peekThroughTable(uInt16 address)
{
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
