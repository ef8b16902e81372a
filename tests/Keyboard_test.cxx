/*
 * Checks how a keypad controller is scanned. The program drives four row pins, a low level
 * selecting a row, and then reads three column lines, which show the pressed keys of the selected
 * row. Each test builds a Keyboard on one port with an Event, picks rows through selectRows, sets
 * key events and reads the columns, mostly through readColumns.
 */
#include <gtest/gtest.h>

#include "Keyboard.hxx"

namespace {

// clang-format off
const Controller::DigitalPin rowPins[4] = {
  Controller::Pin1, Controller::Pin2, Controller::Pin3, Controller::Pin4
};
// clang-format on

// Writes the four row pins; bit r of levels is the level of row r's pin.
void selectRows(Keyboard& keyboard, int levels)
{
  // Low selects, so a 0 bit picks the row: 0xD is binary 1101 and selects row 1 alone.
  for(int row = 0; row < 4; ++row)
    keyboard.writeDigital(rowPins[row], (levels >> row) & 1);
}

// What the three column lines show: column 0 on pin 9, column 1 on pin 5,
// column 2 on pin 6. A pressed key reads the maximum resistance on its
// analog pin and low on pin 6.
struct Columns
{
    bool pressed[3];
};

Columns readColumns(Keyboard& keyboard)
{
  Columns columns;
  columns.pressed[0] = keyboard.readAnalog(Controller::Pin9) == 0x7FFFFFFF;
  columns.pressed[1] = keyboard.readAnalog(Controller::Pin5) == 0x7FFFFFFF;
  // Pin 6 is digital and low when pressed, hence the negation; the other two columns are analog.
  columns.pressed[2] = !keyboard.readDigital(Controller::Pin6);
  return columns;
}

struct KeyRead
{
    const char* what;
    int rowLevels;    // levels written to pins 1-4 (bit 0 = pin 1); -1: none written
    Event::Type key;  // the one key held
    int column;       // the column it shows in, -1: none
};

// When several rows are low, the lowest-numbered one wins: 0x9 is binary 1001, which selects rows
// 1 and 2, and only row 1 is seen.
const KeyRead keyReads[] = {
  {"new keypad sees row 0: key 1", -1, Event::LeftKeypad1, 0},
  {"new keypad sees row 0: key 2", -1, Event::LeftKeypad2, 1},
  {"new keypad sees row 0: key 3", -1, Event::LeftKeypad3, 2},
  {"new keypad ignores row 1", -1, Event::LeftKeypad5, -1},
  {"new keypad ignores row 3", -1, Event::LeftKeypadPound, -1},
  {"row 1 selected: key 5", 0xD, Event::LeftKeypad5, 1},
  {"row 1 selected: key 4", 0xD, Event::LeftKeypad4, 0},
  {"row 1 selected: key 6", 0xD, Event::LeftKeypad6, 2},
  {"row 1 selected ignores key 2", 0xD, Event::LeftKeypad2, -1},
  {"row 2 selected: key 8", 0xB, Event::LeftKeypad8, 1},
  {"row 3 selected: key *", 0x7, Event::LeftKeypadStar, 0},
  {"row 3 selected: key 0", 0x7, Event::LeftKeypad0, 1},
  {"row 3 selected: key #", 0x7, Event::LeftKeypadPound, 2},
  {"row 3 selected ignores key 9", 0x7, Event::LeftKeypad9, -1},
  {"rows 1 and 2 selected: row 1 wins, key 4", 0x9, Event::LeftKeypad4, 0},
  {"rows 1 and 2 selected: key 7 unseen", 0x9, Event::LeftKeypad7, -1},
  {"rows 0 and 3 selected: key * unseen", 0x6, Event::LeftKeypadStar, -1},
  {"no row selected: key 1", 0xF, Event::LeftKeypad1, -1},
  {"no row selected: key #", 0xF, Event::LeftKeypadPound, -1},
  {"other keypad's key", 0x0, Event::RightKeypad1, -1},
};

TEST(Keyboard, RowSelectionLeftPort)
{
  for(const KeyRead& read : keyReads)
  {
    Event event;
    Keyboard keyboard(Controller::Left, event);
    // A negative value skips the writes, so these rows test the state a new keypad starts in,
    // which acts as row 0 selected.
    if(read.rowLevels >= 0)
      selectRows(keyboard, read.rowLevels);
    EXPECT_FALSE(readColumns(keyboard).pressed[0]) << read.what;
    event.set(read.key, 1);
    Columns columns = readColumns(keyboard);
    // A column of -1 matches no index, so all three columns must then read not pressed.
    for(int column = 0; column < 3; ++column)
      EXPECT_EQ(columns.pressed[column], column == read.column)
        << read.what << ", column " << column;
  }
}

TEST(Keyboard, RightPortReadsTheRightKeypad)
{
  Event event;
  Keyboard keyboard(Controller::Right, event);
  selectRows(keyboard, 0xB);
  // Key 9 of the other keypad sits in the same row and column, so it would show here if the port
  // were ignored.
  event.set(Event::LeftKeypad9, 1);
  EXPECT_FALSE(readColumns(keyboard).pressed[2]);
  event.set(Event::RightKeypad9, 1);
  Columns columns = readColumns(keyboard);
  EXPECT_FALSE(columns.pressed[0]);
  EXPECT_FALSE(columns.pressed[1]);
  EXPECT_TRUE(columns.pressed[2]);
}

TEST(Keyboard, ReleasedAndUnselectedColumnsReadNotPressed)
{
  Event event;
  // These are 24 event types, as many as two keypads of 12 keys have. With all of them set, only
  // the missing row selection keeps the columns clear.
  for(Int32 n = 32; n < 56; ++n)
    event.set(static_cast<Event::Type>(n), 1);
  Keyboard keyboard(Controller::Left, event);
  selectRows(keyboard, 0xF);
  EXPECT_EQ(keyboard.readAnalog(Controller::Pin9), 0);
  EXPECT_EQ(keyboard.readAnalog(Controller::Pin5), 0);
  EXPECT_TRUE(keyboard.readDigital(Controller::Pin6));

  Event released;
  Keyboard idle(Controller::Left, released);
  // Here row 0 is selected but no key is down. The exact 0 matters, as readColumns only tells the
  // maximum from other values.
  EXPECT_EQ(idle.readAnalog(Controller::Pin9), 0);
  EXPECT_EQ(idle.readAnalog(Controller::Pin5), 0);
  EXPECT_TRUE(idle.readDigital(Controller::Pin6));
}

TEST(Keyboard, RowPinsReadHighAndPinSixWritesChangeNothing)
{
  Event event;
  event.set(Event::LeftKeypad3, 1);
  Keyboard keyboard(Controller::Left, event);
  selectRows(keyboard, 0xE);
  keyboard.writeDigital(Controller::Pin6, true);
  // Row 0's pin was just written low, yet it reads high: the written level selects a row and is
  // not read back.
  for(Controller::DigitalPin pin : rowPins)
    EXPECT_TRUE(keyboard.readDigital(pin));
  EXPECT_FALSE(keyboard.readDigital(Controller::Pin6));
}

TEST(Keyboard, WritingOnePinKeepsTheOtherRows)
{
  Event event;
  event.set(Event::LeftKeypad8, 1);
  Keyboard keyboard(Controller::Left, event);
  selectRows(keyboard, 0xF);
  // Only row 2 goes low. If this write also lowered row 0 or 1, that row would win and key 8 would
  // not show.
  keyboard.writeDigital(Controller::Pin3, false);
  EXPECT_TRUE(readColumns(keyboard).pressed[1]);
  keyboard.writeDigital(Controller::Pin3, true);
  EXPECT_FALSE(readColumns(keyboard).pressed[1]);
}

}
