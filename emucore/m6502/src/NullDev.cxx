#include "NullDev.hxx"

#include <iostream>

NullDevice::NullDevice()
{
}

NullDevice::~NullDevice()
{
}

const char* NullDevice::name() const
{
  return "NULL";
}

void NullDevice::reset()
{
}

void NullDevice::install(System& system)
{
  mySystem = &system;
}

// The stream is left in hexadecimal output on purpose: the messages of
// every other unit that print numbers set their own base.
uInt8 NullDevice::peek(uInt16 address)
{
  std::cerr << std::hex << "NullDevice: peek(" << address << ")" << std::endl;
  return 0;
}

void NullDevice::poke(uInt16 address, uInt8 value)
{
  std::cerr << std::hex << "NullDevice: poke(" << address << "," << static_cast<unsigned>(value)
            << ")" << std::endl;
}
