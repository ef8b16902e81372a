/*
 * Checks the functions that turn key, joystick, paddle and mouse input into event values. Most
 * tests call one function with a few chosen inputs and read the result back from an Event, whose
 * values start at 0. Two tables take part: one receives the combined input, the other remembers
 * the keys that are down, so that a joystick at rest can hand control back to a held key. The last
 * tests cover the pointer toggles, whose callbacks record what they are given, and the state slot.
 */
#include "InputRules.hxx"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "MediaSrc.hxx"
#include "Settings.hxx"

namespace {

// Records the messages it is asked to show.
class MessageSource : public MediaSource
{
  public:
    std::vector<std::pair<std::string, Int32>> messages;
    void runFrame() override {}
    bool setPaused(bool) override { return true; }
    void showMessage(const std::string& message, Int32 duration) override
    {
      messages.emplace_back(message, duration);
    }
    const uInt8* currentFrame() const override { return nullptr; }
    const uInt8* previousFrame() const override { return nullptr; }
    const uInt32* palette() const override { return nullptr; }
    uInt32 height() const override { return 0; }
    uInt32 width() const override { return 0; }
    uInt32 scanlineCount() const override { return 0; }
};

class InputRulesTest : public testing::Test
{
  protected:
    // Only realPaddles is changed; mousePaddle keeps the default Settings, and the tests that pass
    // it rely on that default being a mouse mode.
    InputRulesTest() { realPaddles.paddleMode = Settings::realPaddles; }

    Event input;
    Event keyboard;
    // Declared after input and keyboard because members are built in declaration order. What a
    // function writes through tables shows up in these two events, which the tests read directly.
    InputTables tables{input, keyboard};
    // The mouse as paddle 0, and "-paddle real".
    Settings mousePaddle;
    Settings realPaddles;
};

TEST_F(InputRulesTest, AKeyRowSetsBothTablesAndShowsItsMessageOnThePressOnly)
{
  MessageSource source;
  applyKeyRow(tables, Event::SwitchColor, "Color Mode", true, source, 60);
  EXPECT_EQ(input.get(Event::SwitchColor), 1);
  EXPECT_EQ(keyboard.get(Event::SwitchColor), 1);
  applyKeyRow(tables, Event::SwitchColor, "Color Mode", false, source, 60);
  EXPECT_EQ(input.get(Event::SwitchColor), 0);
  EXPECT_EQ(keyboard.get(Event::SwitchColor), 0);
  applyKeyRow(tables, Event::SwitchSelect, "", true, source, 60);

  // Two seconds of frames, once.
  ASSERT_EQ(source.messages.size(), 1u);
  // The ASSERT above ends the test on a wrong count, so element 0 is not read from an empty
  // vector.
  EXPECT_EQ(source.messages[0].first, "Color Mode");
  EXPECT_EQ(source.messages[0].second, 120);
}

TEST_F(InputRulesTest, AxesCountBeyondAQuarterOfTheirRange)
{
  // The limit is strict: 16384, a quarter of 65536, still counts as centred, and 16385 is the
  // first value that gives a direction.
  struct Case
  {
      Int32 axis;
      Int32 value;
      Int32 left, right, up, down;
  };
  // clang-format off
  const Case cases[] = {
    {0, -16385, 1, 0, 0, 0}, {0, -16384, 0, 0, 0, 0}, {0, 16385, 0, 1, 0, 0},
    {0, 16384, 0, 0, 0, 0},  {1, -32767, 0, 0, 1, 0}, {1, 32767, 0, 0, 0, 1},
    // Only two axes are read.
    {2, 32767, 0, 0, 0, 0},
  };
  // clang-format on
  for(const Case& c : cases)
  {
    // New events for each case, so a direction set by one row cannot satisfy or spoil the next.
    Event fresh;
    Event keys;
    applyJoystickAxis({fresh, keys}, joystickInputs[0], c.axis, c.value, mousePaddle);
    EXPECT_EQ(fresh.get(Event::LeftJoystickLeft), c.left) << c.axis << " " << c.value;
    EXPECT_EQ(fresh.get(Event::LeftJoystickRight), c.right) << c.axis << " " << c.value;
    EXPECT_EQ(fresh.get(Event::LeftJoystickUp), c.up) << c.axis << " " << c.value;
    EXPECT_EQ(fresh.get(Event::LeftJoystickDown), c.down) << c.axis << " " << c.value;
  }
}

TEST_F(InputRulesTest, AStickAtRestGivesTheHeldKeyBack)
{
  // Set in the keyboard table alone, as for a held key. The full move left puts its own 1 in
  // input; the return to 0 must then restore the key's 1 instead of clearing the direction.
  keyboard.set(Event::RightJoystickLeft, 1);
  applyJoystickAxis(tables, joystickInputs[1], 0, -32767, mousePaddle);
  applyJoystickAxis(tables, joystickInputs[1], 0, 0, mousePaddle);
  EXPECT_EQ(input.get(Event::RightJoystickLeft), 1);
  EXPECT_EQ(input.get(Event::RightJoystickRight), 0);

  keyboard.set(Event::RightJoystickFire, 1);
  // The last 0 is a released button. Nothing has set fire in input yet, so the 1 can come only
  // from the keyboard table.
  applyJoystickButton(tables, joystickInputs[1], 0, 0, mousePaddle);
  EXPECT_EQ(input.get(Event::RightJoystickFire), 1);
}

TEST_F(InputRulesTest, ButtonsFireAndPinNineAndWithRealPaddlesTheirFireButtons)
{
  applyJoystickButton(tables, joystickInputs[1], 0, 1, realPaddles);
  applyJoystickButton(tables, joystickInputs[1], 1, 1, realPaddles);
  applyJoystickButton(tables, joystickInputs[1], 2, 1, realPaddles);
  // Checked after all three presses, so this shows what they set together, not which button set
  // which event.
  EXPECT_EQ(input.get(Event::RightJoystickFire), 1);
  EXPECT_EQ(input.get(Event::RightBoosterGripPin9), 1);
  EXPECT_EQ(input.get(Event::Paddle2Fire), 1);
  EXPECT_EQ(input.get(Event::Paddle3Fire), 1);

  applyJoystickButton(tables, joystickInputs[0], 0, 1, mousePaddle);
  EXPECT_EQ(input.get(Event::LeftJoystickFire), 1);
  EXPECT_EQ(input.get(Event::Paddle0Fire), 0);
}

TEST_F(InputRulesTest, WithRealPaddlesAnAxisIsAResistance)
{
  struct Case
  {
      Int32 value;
      Int32 expected;
  };
  // (value + 32767) x 1,000,000 / 65536, truncated.
  const Case cases[] = {{-32767, 0}, {0, 499984}, {32767, 999969}};
  for(const Case& c : cases)
  {
    // Axis 1 of the first joystick is paddle 1. At rest, 32767 x 1,000,000 / 65536 = 499984.7, cut
    // to 499984. The product does not fit in 32 bits, so it needs a wider type.
    applyJoystickAxis(tables, joystickInputs[0], 1, c.value, realPaddles);
    EXPECT_EQ(input.get(Event::Paddle1Resistance), c.expected) << c.value;
  }
  // A centred axis would be worth 499984 as a resistance, so the 0 shows that nothing was written.
  applyJoystickAxis(tables, joystickInputs[1], 0, 0, mousePaddle);
  EXPECT_EQ(input.get(Event::Paddle2Resistance), 0);
}

TEST_F(InputRulesTest, TheMouseColumnIsTheResistanceOfTheChosenPaddle)
{
  struct Case
  {
      Int32 paddleMode;
      Int32 frameWidth;
      Int32 x;
      Event::Type paddle;
      Int32 expected;
  };
  // Zoom 2: the window is 4 x frame width wide; the left edge is 1,000,000.
  const Case cases[] = {
    {0, 160, 0, Event::Paddle0Resistance, 1000000},
    {1, 160, 160, Event::Paddle1Resistance, 750000},
    {3, 160, 640, Event::Paddle3Resistance, 0},
    // "real" paddles and a window of no width leave the mouse out.
    {4, 160, 160, Event::Paddle0Resistance, 0},
    {2, 0, 0, Event::Paddle2Resistance, 0},
  };
  for(const Case& c : cases)
  {
    // A fresh event reads 0, which is how the rows that leave the mouse out are told from a
    // written resistance.
    Event fresh;
    Settings settings;
    settings.zoom = 2;
    settings.paddleMode = c.paddleMode;
    settings.frameWidth = c.frameWidth;
    // For x = 160 the window is 4 x 160 = 640 wide, and (640 - 160) x 1,000,000 / 640 = 750000. A
    // width of 0 has to be caught before this division.
    setMousePaddle(fresh, settings, c.x);
    EXPECT_EQ(fresh.get(c.paddle), c.expected) << c.paddleMode << " " << c.x;
  }
}

TEST_F(InputRulesTest, APointerOutsideTheWindowStaysInThePaddlesRange)
{
  // Without a limit on x, -1 would give 1,500,000 and 3 would give -500,000. The two extreme
  // values also show that x must be limited before it is subtracted, since 2 minus the smallest
  // Int32 overflows.
  struct Case
  {
      Int32 x;
      Int32 expected;
  };
  // A frame 1 pixel wide at zoom 1: the window is 2 pixels wide.
  const Case cases[] = {
    {1, 500000},
    {-1, 1000000},
    {3, 0},
    {std::numeric_limits<Int32>::min(), 1000000},
    {std::numeric_limits<Int32>::max(), 0},
  };
  for(const Case& c : cases)
  {
    Event fresh;
    Settings settings;
    settings.zoom = 1;
    settings.paddleMode = 1;
    settings.frameWidth = 1;
    setMousePaddle(fresh, settings, c.x);
    EXPECT_EQ(fresh.get(Event::Paddle1Resistance), c.expected) << c.x;
  }
}

TEST_F(InputRulesTest, TheMouseButtonIsTheChosenPaddlesFireButton)
{
  Settings settings;
  settings.paddleMode = 2;
  setMousePaddleFire(input, settings, true);
  EXPECT_EQ(input.get(Event::Paddle2Fire), 1);
  // This release also clears the event for the check below, where a leftover 1 would look like a
  // press in real-paddle mode.
  setMousePaddleFire(input, settings, false);
  EXPECT_EQ(input.get(Event::Paddle2Fire), 0);

  settings.paddleMode = Settings::realPaddles;
  setMousePaddleFire(input, settings, true);
  for(Event::Type fire :
      {Event::Paddle0Fire, Event::Paddle1Fire, Event::Paddle2Fire, Event::Paddle3Fire})
    EXPECT_EQ(input.get(fire), 0);
}

// What the program's pointer functions were last given.
std::vector<bool> grabs;
// Both vectors last as long as the process and are not cleared here, so another test that uses
// them must empty them first.
std::vector<bool> shows;
void recordGrab(bool grab)
{
  grabs.push_back(grab);
}
void recordShow(bool show)
{
  shows.push_back(show);
}

TEST(PointerKeys, EachPressTurnsTheSettingOverAndAppliesIt)
{
  Settings settings;
  settings.grabMouse = false;
  settings.hideCursor = true;
  toggleMouseGrab(settings, recordGrab);
  toggleMouseGrab(settings, recordGrab);
  toggleCursorHiding(settings, recordShow);
  // Two toggles bring the setting back to false; the recorded true, false shows that the callback
  // got the new value each time.
  EXPECT_FALSE(settings.grabMouse);
  EXPECT_FALSE(settings.hideCursor);
  EXPECT_EQ(grabs, (std::vector<bool>{true, false}));
  // The cursor was hidden: it is shown now.
  EXPECT_EQ(shows, std::vector<bool>{true});
}

TEST(StateKeys, TheSlotStepsToNineAndRoundAndStatesAreNotKept)
{
  // Slots run from 0 to 9, so 8 steps to 9 and the next step wraps to 0.
  Int32 slot = 8;
  cycleStateSlot(slot);
  EXPECT_EQ(slot, 9);
  cycleStateSlot(slot);
  EXPECT_EQ(slot, 0);

  testing::internal::CaptureStderr();
  requestStateSave();
  requestStateLoad();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "State saving not yet implemented\nState loading not yet implemented\n");
}

}  // namespace
