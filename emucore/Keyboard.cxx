/*
 * Remembers the driven row levels and, at a column read, looks up one key's event.
 */
#include "Keyboard.hxx"

namespace {

const Event::Type keypadBase[2] = {Event::LeftKeypad1, Event::RightKeypad1};
const int numberOfRows = 4;
const int numberOfColumns = 3;

}

Keyboard::Keyboard(Port port, const Event& event)
  : Controller(port, event),
    myRowSelect(0)
{
}

bool Keyboard::readDigital(DigitalPin pin)
{
  if(pin == Pin6)
    return !columnPressed(2);
  return true;
}

Int32 Keyboard::readAnalog(AnalogPin pin)
{
  int column = pin == Pin9 ? 0 : 1;
  // A held key keeps the line from charging; a released one lets it charge at once.
  return columnPressed(column) ? maxResistance : minResistance;
}

void Keyboard::writeDigital(DigitalPin pin, bool value)
{
  if(pin < Pin1 || pin > Pin4)
    return;
  uInt8 bit = 1 << pin;
  if(value)
    myRowSelect |= bit;
  else
    myRowSelect &= ~bit;
}

bool Keyboard::columnPressed(int column) const
{
  // The lowest selected row wins; after construction that is row 0, as the row bits start at 0.
  for(int row = 0; row < numberOfRows; ++row)
  {
    if((myRowSelect & (1 << row)) == 0)
    {
      // Right port, row 2, column 1: 44 + 3 x 2 + 1 = 51, RightKeypad8.
      Int32 key = keypadBase[portIndex()] + numberOfColumns * row + column;
      return myEvent.get(static_cast<Event::Type>(key)) != 0;
    }
  }
  return false;
}
