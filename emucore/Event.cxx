/*
 * Range-checks the number on reads and writes, since a caller can cast a computed integer to Type,
 * as the keypad does.
 */
#include "Event.hxx"

Event::Event()
  : myNumberOfTypes(numberOfTypes)
{
  for(Int32 i = 0; i < myNumberOfTypes; ++i)
    myValues[i] = 0;
}

Event::~Event()
{
}

Int32 Event::get(Type type) const
{
  if(type < 0 || type >= myNumberOfTypes)
    return 0;
  return myValues[type];
}

void Event::set(Type type, Int32 value)
{
  if(type < 0 || type >= myNumberOfTypes)
    return;
  myValues[type] = value;
}
