#include "System.hxx"

#include "M6502.hxx"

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
    myPeekOrigins(nullptr),
    myPokeOrigins(nullptr)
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
  myPeekOrigins = new uintptr_t[myNumberOfPages];
  myPokeOrigins = new uintptr_t[myNumberOfPages];
  PageAccess unclaimed = { nullptr, nullptr, &myDefaultDevice };
  for(uInt16 page = 0; page < myNumberOfPages; ++page)
    setPageAccess(page, unclaimed);
}

System::~System()
{
  for(uInt32 i = 0; i < myNumberOfDevices; ++i)
    delete myAttachedDevices[i];
  delete myCpu;
  delete[] myPageTable;
  delete[] myPeekOrigins;
  delete[] myPokeOrigins;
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
  uintptr_t pageStart = static_cast<uintptr_t>(page) << myPageShift;
  myPeekOrigins[page] =
      access.peekBase ? reinterpret_cast<uintptr_t>(access.peekBase) - pageStart : 0;
  myPokeOrigins[page] =
      access.pokeBase ? reinterpret_cast<uintptr_t>(access.pokeBase) - pageStart : 0;
}

const System::PageAccess& System::getPageAccess(uInt16 page) const
{
  plarixAssert(page < myNumberOfPages);
  return myPageTable[page];
}

uInt8 System::peekDevice(uInt16 address)
{
  uInt8 value = myPageTable[(address & myAddressMask) >> myPageShift].device->peek(address);
  myLastBusValue = value;
  return value;
}

void System::pokeDevice(uInt16 address, uInt8 value)
{
  myPageTable[(address & myAddressMask) >> myPageShift].device->poke(address, value);
  myLastBusValue = value;
}
