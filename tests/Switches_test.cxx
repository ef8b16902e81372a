/*
 * Checks the byte that Switches::read() builds, first from three console properties and then from
 * switch events. Each test gives one Event object to a Switches and changes it between reads, so a
 * read combines the current event values with the positions kept from earlier reads. Select and
 * Reset follow their events and pull their bits to 0 while pressed. The difficulty and colour
 * switches stay where they were put until the opposite event is seen.
 */
#include <gtest/gtest.h>

#include "Event.hxx"
#include "Props.hxx"
#include "Switches.hxx"

namespace {

// The strings are compared exactly. Only "B" clears a difficulty bit and only "Color" sets bit 3,
// so "b" counts as A and "color" as black and white. For "A", "B", "PAL" the constant bits give
// 0x37, and left A adds 0x40: 0x77.
struct PowerOn
{
    const char* leftDifficulty;
    const char* rightDifficulty;
    const char* televisionType;
    uInt8 expected;
};

// Bit 7 right difficulty A, bit 6 left A, bit 3 colour; bits 2, 4, 5 and
// the released Select (1) and Reset (0) are always 1 at power-on.
// clang-format off
const PowerOn powerOns[] = {
  { "B", "B", "Color", 0x3F },
  { "A", "B", "Color", 0x7F },
  { "B", "A", "Color", 0xBF },
  { "A", "A", "Color", 0xFF },
  { "B", "B", "BlackAndWhite", 0x37 },
  { "B", "B", "color", 0x37 },
  { "b", "B", "Color", 0x7F },
  { "B ", "B", "Color", 0x7F },
  { "", "", "", 0xF7 },
  { "A", "B", "PAL", 0x77 },
};
// clang-format on

TEST(Switches, PowerOnByteFromProperties)
{
  for(const PowerOn& row : powerOns)
  {
    Properties properties;
    properties.set("Console.LeftDifficulty", row.leftDifficulty);
    properties.set("Console.RightDifficulty", row.rightDifficulty);
    properties.set("Console.TelevisionType", row.televisionType);
    Event event;
    Switches switches(event, properties);
    EXPECT_EQ(switches.read(), row.expected)
      << row.leftDifficulty << "/" << row.rightDifficulty << "/" << row.televisionType;
  }
}

TEST(Switches, MissingKeysMeanPositionAAndBlackAndWhite)
{
  Properties properties;
  Event event;
  Switches switches(event, properties);
  // The constant bits 0x37 plus 0x40 and 0x80 for the two A positions, with bit 3 clear.
  EXPECT_EQ(switches.read(), 0xF7);
}

// A row's expected byte depends on the rows before it, so rows cannot be moved alone. Any nonzero
// value counts as pressed, -1 and 5 included. While both events of a pair are held, A wins over B
// and colour over black and white; once the winner is released, the other takes effect, as in the
// last row, where 0x3F falls back to 0x37.
struct Step
{
    Event::Type event;
    Int32 value;
    uInt8 expected;
};

// One console from the default positions (0x3F); each step sets one event
// and reads port B.
const Step steps[] = {
  {Event::SwitchSelect, 1, 0x3D},
  {Event::SwitchSelect, 0, 0x3F},
  {Event::SwitchReset, 1, 0x3E},
  {Event::SwitchSelect, -1, 0x3C},
  {Event::SwitchReset, 0, 0x3D},
  {Event::SwitchSelect, 0, 0x3F},
  {Event::SwitchLeftDifficultyA, 1, 0x7F},
  {Event::SwitchLeftDifficultyA, 0, 0x7F},
  {Event::SwitchLeftDifficultyB, 1, 0x3F},
  {Event::SwitchLeftDifficultyB, 0, 0x3F},
  {Event::SwitchRightDifficultyA, 1, 0xBF},
  {Event::SwitchRightDifficultyA, 0, 0xBF},
  {Event::SwitchLeftDifficultyA, 5, 0xFF},
  {Event::SwitchLeftDifficultyB, 1, 0xFF},
  {Event::SwitchLeftDifficultyA, 0, 0xBF},
  {Event::SwitchLeftDifficultyB, 0, 0xBF},
  {Event::SwitchRightDifficultyB, 1, 0x3F},
  {Event::SwitchRightDifficultyB, 0, 0x3F},
  {Event::SwitchBlackWhite, 1, 0x37},
  {Event::SwitchBlackWhite, 0, 0x37},
  {Event::SwitchColor, 1, 0x3F},
  {Event::SwitchColor, 0, 0x3F},
  {Event::SwitchBlackWhite, 1, 0x37},
  {Event::SwitchColor, 1, 0x3F},
  {Event::SwitchColor, 0, 0x37},
};

TEST(Switches, EventSequenceLatchesAndPushButtons)
{
  Properties properties;
  properties.set("Console.LeftDifficulty", "B");
  properties.set("Console.RightDifficulty", "B");
  properties.set("Console.TelevisionType", "Color");
  Event event;
  Switches switches(event, properties);
  int number = 0;
  for(const Step& step : steps)
  {
    event.set(step.event, step.value);
    EXPECT_EQ(switches.read(), step.expected)
      << "step " << number << ": event " << step.event << " = " << step.value;
    ++number;
  }
}

TEST(Switches, LatchedPositionWaitsForTheRead)
{
  Properties properties;
  Event event;
  Switches switches(event, properties);
  // A press and release between two reads is never seen.
  event.set(Event::SwitchColor, 1);
  // Had the press been latched, bit 3 would be set and the read would give 0xFF.
  event.set(Event::SwitchColor, 0);
  EXPECT_EQ(switches.read(), 0xF7);
}

}
