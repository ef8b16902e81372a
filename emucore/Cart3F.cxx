/*
 * Serves banked ROM from a padded heap copy that it owns. Writes to the low page reach poke, which
 * hands the value to selectBank; that records the bank for peek and remaps the lower half of the
 * window.
 */
#include "Cart3F.hxx"

#include <cstring>

#include "System.hxx"

namespace {

const uInt32 bankSize = 2048;

uInt32 wholeBanks(uInt32 size)
{
  // Rounds up: 5000 bytes give 2 + 1 = 3 banks. At least one bank keeps the modulo in selectBank
  // from dividing by zero.
  uInt32 banks = size / bankSize + (size % bankSize != 0 ? 1 : 0);
  return banks == 0 ? 1 : banks;
}

}  // namespace

Cartridge3F::Cartridge3F(const uInt8* image, uInt32 size)
  : myBank(0),
    myImage(nullptr),
    mySize(wholeBanks(size) * bankSize)
{
  myImage = new uInt8[mySize];
  std::memset(myImage, 0, mySize);
  std::memcpy(myImage, image, size);
}

Cartridge3F::~Cartridge3F()
{
  delete[] myImage;
}

const char* Cartridge3F::name() const
{
  return "Cartridge3F";
}

void Cartridge3F::reset()
{
  selectBank(0);
}

void Cartridge3F::install(System& system)
{
  mySystem = &system;
  uInt16 mask = system.pageMask();
  plarixAssert((0x1800 & mask) == 0);
  claimDevicePages(0x0000, 0x0040);
  // The upper half is claimed once; selectBank leaves it alone.
  claimReadPages(0x1800, 0x2000, myImage + fixedBankOffset(), 0x7FF);
  selectBank(0);
}

uInt8 Cartridge3F::peek(uInt16 address)
{
  uInt16 offset = address & 0xFFF;
  if(offset >= 0x800)
    return myImage[fixedBankOffset() + (offset & 0x7FF)];
  return myImage[myBank * bankSize + (offset & 0x7FF)];
}

void Cartridge3F::poke(uInt16 address, uInt8 value)
{
  if((address & 0xFFF) <= 0x3F)
    selectBank(value);
}

// With 4 banks, a value of 5 selects bank 1.
void Cartridge3F::selectBank(uInt16 bank)
{
  // Both branches give bank modulo the bank count; a bank the image holds,
  // the usual write, is taken without the division.
  if(bank * bankSize < mySize)
    myBank = bank;
  else
    myBank = bank % (mySize / bankSize);
  claimReadPages(0x1000, 0x1800, myImage + myBank * bankSize, 0x7FF);
}
