/*
 * Exercises the RAM, ports, direction registers and interval timer of the M6532 inside a complete
 * Console, through reads and writes at System addresses. A Machine writes a properties file, loads
 * it, seeds Random and only then builds the Console, so controllers and RAM contents are known.
 * Input reaches the ports through the Machine's Event object, whose state shows in the next read.
 * For the timer, the cycle count is moved by hand before each access, because the result depends
 * on the cycle at which it happens.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Console.hxx"
#include "Event.hxx"
#include "M6532.hxx"
#include "MD5.hxx"
#include "PropsSet.hxx"
#include "Random.hxx"
#include "Sound.hxx"
#include "System.hxx"

namespace {

// A 4 KB cartridge of NOPs whose reset vector points at its start.
std::vector<uInt8> tinyRom()
{
  std::vector<uInt8> image(4096, 0xEA);
  // The last bytes of the image hold the vectors, so offset 0xFFC answers at 0xFFFC. The stored
  // address is 0xF000, where the 4 KB image begins.
  image[0xFFC] = 0x00;
  image[0xFFD] = 0xF0;
  return image;
}

// A console around the tiny ROM, its properties from a file holding the
// given text (empty: an empty file), with RAM filled from seed 0.
class Machine
{
  public:
    // Process id and test name keep tests that run in parallel from sharing a file. It works only
    // inside a running test, as current_test_info() returns null elsewhere, and two Machines alive
    // in one test would use the same path.
    explicit Machine(const std::string& properties = "")
      : myPath(::testing::TempDir() + "plarix-riot-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pro")
    {
      {
        // The inner scope closes the stream, so the text is on disk before mySet loads it.
        std::ofstream out(myPath.c_str(), std::ios::binary);
        out << properties;
      }
      mySet.load(myPath, &Console::fallbackProperties(), false);
      // Must come before the Console is built, since that is when the RAM gets its random
      // contents; the bytes expected by the first test depend on it.
      Random::setSeed(0);
      std::vector<uInt8> image = tinyRom();
      myConsole.reset(new Console(image.data(), image.size(), "tiny.bin", myEvent, mySet, mySound));
    }

    ~Machine()
    {
      myConsole.reset();
      std::remove(myPath.c_str());
    }

    System& system() { return myConsole->system(); }
    Console& console() { return *myConsole; }
    Event& event() { return myEvent; }

    // Moves the system cycle count to the given number of cycles after
    // the mark.
    void at(uInt32 mark, uInt32 cycles)
    {
      // Unsigned arithmetic wraps, so a mark before zero works: with mark 0 - 30 and the count at
      // 0, 65 cycles means adding 35. The target must not lie behind the current count, or almost
      // 2^32 cycles would be added.
      system().addCycles(mark + cycles - system().cycleCount());
    }

  private:
    std::string myPath;
    Event myEvent;
    Sound mySound;
    PropertiesSet mySet;
    // Declared last and so destroyed before the Event, Sound and PropertiesSet it was built with.
    std::unique_ptr<Console> myConsole;
};

// The digest of the same image ties the record to the tiny ROM, which is how the Console comes to
// use these controllers. The final line with an empty key ends the record.
std::string recordForTinyRom(const std::string& left, const std::string& right)
{
  std::vector<uInt8> image = tinyRom();
  return "\"Cartridge.MD5\" \"" + md5Digest(image.data(), image.size()) +
         "\"\n"
         "\"Controller.Left\" \"" +
         left +
         "\"\n"
         "\"Controller.Right\" \"" +
         right + "\"\n\"\"\n";
}

TEST(M6532, RamStartsFromTheSeedAndShowsAtEveryMirror)
{
  Machine machine;
  System& system = machine.system();
  EXPECT_EQ(system.peek(0x80), 0xA9);
  EXPECT_EQ(system.peek(0x81), 0x5F);
  EXPECT_EQ(system.peek(0x82), 0xFE);

  // Every address has bit 7 set and bits 9 and 12 clear; the remaining high bits do not matter.
  const uInt16 mirrors[] = {0x080, 0x180, 0x480, 0x580, 0x880, 0x980, 0xC80, 0xD80, 0x2080, 0xE180};
  for(uInt16 base : mirrors)
    EXPECT_EQ(system.peek(base), 0xA9) << std::hex << base;
  for(uInt16 writer : mirrors)
  {
    for(uInt16 offset : {0x00, 0x3F, 0x40, 0x7F})
    {
      // The value depends on writer and offset, so a byte left by the previous writer would be
      // noticed: 0x180 with offset 0x3F writes 0x18 ^ 0x3F = 0x27. The offsets are both ends of
      // the RAM and the two sides of its middle.
      uInt8 value = static_cast<uInt8>(writer >> 4) ^ offset;
      system.poke(writer + offset, value);
      for(uInt16 reader : mirrors)
        ASSERT_EQ(system.peek(reader + offset), value)
          << std::hex << "written at " << writer + offset << ", read at " << reader + offset;
    }
  }
}

TEST(M6532, ResetKeepsTheRam)
{
  Machine machine;
  System& system = machine.system();
  system.poke(0x80, 0x12);
  system.poke(0xFF, 0x34);
  system.reset();
  EXPECT_EQ(system.peek(0x80), 0x12);
  EXPECT_EQ(system.peek(0xFF), 0x34);
}

struct PortARead
{
    Event::Type event;
    uInt8 expected;
};

// Left joystick on bits 4-7, right on bits 0-3, a pressed direction low.
// clang-format off
const PortARead portAReads[] = {
  { Event::LeftJoystickUp, 0xEF },    { Event::LeftJoystickDown, 0xDF },
  { Event::LeftJoystickLeft, 0xBF },  { Event::LeftJoystickRight, 0x7F },
  { Event::RightJoystickUp, 0xFE },   { Event::RightJoystickDown, 0xFD },
  { Event::RightJoystickLeft, 0xFB }, { Event::RightJoystickRight, 0xF7 },
  { Event::LeftJoystickFire, 0xFF },  { Event::RightJoystickFire, 0xFF },
};
// clang-format on

TEST(M6532, PortAShowsTheJoystickPins)
{
  Machine machine;
  EXPECT_EQ(machine.system().peek(0x280), 0xFF);
  // Each event is released again before the next, so just one pin is low at a time. The fire
  // buttons are listed to show that they do not appear in this port.
  for(const PortARead& read : portAReads)
  {
    machine.event().set(read.event, 1);
    EXPECT_EQ(machine.system().peek(0x280), read.expected) << "event " << read.event;
    machine.event().set(read.event, 0);
  }
}

// All pins are set to output and driven with zeros, yet the read still shows the controllers'
// pins.
TEST(M6532, PortAReadIgnoresDirectionAndWrittenValue)
{
  Machine machine;
  System& system = machine.system();
  system.poke(0x281, 0xFF);
  system.poke(0x280, 0x00);
  EXPECT_EQ(system.peek(0x280), 0xFF);
  machine.event().set(Event::RightJoystickDown, 1);
  EXPECT_EQ(system.peek(0x280), 0xFD);
}

TEST(M6532, EveryPortAReadTurnsADrivingController)
{
  Machine machine(recordForTinyRom("Driving", "Joystick"));
  // The reads themselves turn the controller, so an additional peek anywhere in this test would
  // shift the step at read 20.
  machine.event().set(Event::LeftJoystickLeft, 1);
  // Pin 1 is bit 4: code 3 for reads 1-19, code 2 from read 20.
  for(int i = 1; i < 20; ++i)
    EXPECT_EQ(machine.system().peek(0x280) & 0x30, 0x30) << "read " << i;
  EXPECT_EQ(machine.system().peek(0x280) & 0x30, 0x20);
}

// The first keypad row whose key in column 0 the keypad reports, that is
// the first row driven low; -1 when none is.
int selectedRow(Machine& machine, Controller::Port port)
{
  Event::Type base = port == Controller::Left ? Event::LeftKeypad1 : Event::RightKeypad1;
  Controller& keypad = machine.console().controller(port);
  for(int row = 0; row < 4; ++row)
  {
    // Relies on the keypad events being numbered row by row with three keys each, so row 2 starts
    // at base + 6.
    Event::Type key = static_cast<Event::Type>(base + 3 * row);
    machine.event().set(key, 1);
    // The largest value on pin 9 is taken as a pressed key in a row driven low. When several rows
    // are low the first wins, which is why direction 0x00 gives row 0.
    bool seen = keypad.readAnalog(Controller::Pin9) == 0x7FFFFFFF;
    machine.event().set(key, 0);
    if(seen)
      return row;
  }
  return -1;
}

// A row is low when its bit is clear in either byte: direction 0xDD with value 0xFF has bits 5 and
// 1 clear, which selects row 1 on both sides.
struct PortAWrite
{
    uInt8 direction;
    uInt8 value;
    int leftRow;
    int rightRow;
};

// Bits 4-7 drive the left port's pins 1-4, bits 0-3 the right port's; a
// pin whose direction bit is 0 is driven low.
// clang-format off
const PortAWrite portAWrites[] = {
  { 0xFF, 0xFF, -1, -1 },
  { 0xF0, 0xE0, 0, 0 },
  { 0xFF, 0xEF, 0, -1 },
  { 0xFF, 0xDF, 1, -1 },
  { 0xFF, 0xBF, 2, -1 },
  { 0xFF, 0x7F, 3, -1 },
  { 0xFF, 0xFE, -1, 0 },
  { 0xFF, 0xFD, -1, 1 },
  { 0xFF, 0xFB, -1, 2 },
  { 0xFF, 0xF7, -1, 3 },
  { 0xF7, 0xFF, -1, 3 },
  { 0x7F, 0xFF, 3, -1 },
  { 0x00, 0xFF, 0, 0 },
  { 0xDD, 0xFF, 1, 1 },
  { 0xBB, 0xFF, 2, 2 },
};
// clang-format on

TEST(M6532, PortAWriteDrivesTheKeypadRowsThroughTheDirectionRegister)
{
  Machine machine(recordForTinyRom("Keyboard", "Keypad"));
  System& system = machine.system();
  for(const PortAWrite& write : portAWrites)
  {
    system.poke(0x281, write.direction);
    // Written after the direction, so that the new value goes out through the direction bits of
    // the same case.
    system.poke(0x280, write.value);
    EXPECT_EQ(selectedRow(machine, Controller::Left), write.leftRow)
      << std::hex << "direction " << int(write.direction) << " value " << int(write.value);
    EXPECT_EQ(selectedRow(machine, Controller::Right), write.rightRow)
      << std::hex << "direction " << int(write.direction) << " value " << int(write.value);
  }
}

// Port A's direction register reads back what was written, while port B's reads as zero and a
// write to port B changes nothing. Console switches pull their bit low: Select clears bit 1 of
// 0x3F, giving 0x3D, and Reset clears bit 0, giving 0x3E.
TEST(M6532, DirectionRegistersAndPortB)
{
  Machine machine;
  System& system = machine.system();
  system.poke(0x281, 0x55);
  EXPECT_EQ(system.peek(0x281), 0x55);
  system.poke(0x283, 0xFF);
  EXPECT_EQ(system.peek(0x283), 0x00);
  system.poke(0x282, 0x00);
  EXPECT_EQ(system.peek(0x282), 0x3F);
  machine.event().set(Event::SwitchSelect, 1);
  EXPECT_EQ(system.peek(0x282), 0x3D);
  machine.event().set(Event::SwitchSelect, 0);
  machine.event().set(Event::SwitchReset, 1);
  EXPECT_EQ(system.peek(0x282), 0x3E);
  system.reset();
  EXPECT_EQ(system.peek(0x281), 0x00);
}

TEST(M6532, RegistersAnswerAtEveryMirror)
{
  Machine machine;
  System& system = machine.system();
  // These addresses have bits 7 and 9 set and bit 12 clear.
  const uInt16 mirrors[] = {0x280, 0x2C0, 0x380, 0x680,  0x780, 0xA80,
                            0xB80, 0xE80, 0xF80, 0x2280, 0xEFC0};
  for(uInt16 writer : mirrors)
  {
    system.poke(writer + 1, static_cast<uInt8>(writer >> 4));
    for(uInt16 reader : mirrors)
    {
      ASSERT_EQ(system.peek(reader + 1), static_cast<uInt8>(writer >> 4))
        << std::hex << writer << " " << reader;
      // Bit 3 is ignored on reads, so offset 9 shows the same direction register as offset 1.
      ASSERT_EQ(system.peek(reader + 9), static_cast<uInt8>(writer >> 4))
        << std::hex << writer << " " << reader;
    }
  }
  EXPECT_EQ(system.peek(0xF82), 0x3F);
}

// The two reads are handled alike by the test; separate names only make the tables readable.
// Rebase sets the System's cycle count back to zero in the middle of a run.
enum Access
{
  Write,
  ReadTimer,
  ReadFlag,
  Rebase
};

struct TimerStep
{
    Access access;
    uInt16 address;
    uInt32 cycles;  // after the timer write of the case
    uInt8 value;    // written, or expected
};

// Steps run in order on one Machine, and reads can change its state. With 100 in TIM64T the timer
// shows 0x63 at cycle 1, drops every 64 cycles and passes zero at 100 * 64 + 1 = 6401. A timer
// read after that cycle clears the flag; a flag read does not.
struct TimerCase
{
    const char* what;
    std::vector<TimerStep> steps;
};

// clang-format off
const TimerCase timerCases[] = {
  { "100 to TIM64T",
    { { Write, 0x296, 0, 100 },
      { ReadTimer, 0x284, 1, 0x63 }, { ReadTimer, 0x284, 64, 0x63 },
      { ReadTimer, 0x284, 65, 0x62 }, { ReadTimer, 0x284, 6336, 0x01 },
      { ReadTimer, 0x284, 6337, 0x00 }, { ReadFlag, 0x285, 6337, 0x00 },
      { ReadTimer, 0x284, 6400, 0x00 }, { ReadFlag, 0x285, 6400, 0x00 },
      { ReadTimer, 0x284, 6401, 0xFF }, { ReadFlag, 0x285, 6401, 0x80 },
      { ReadTimer, 0x284, 6402, 0xFE }, { ReadFlag, 0x285, 6402, 0x00 },
      { ReadTimer, 0x284, 6465, 0xFD }, { ReadTimer, 0x284, 6529, 0xFC } } },
  { "first read long after the expiry",
    { { Write, 0x296, 0, 100 },
      { ReadFlag, 0x287, 6402, 0x80 }, { ReadFlag, 0x285, 6699, 0x80 },
      { ReadTimer, 0x284, 6700, 0xD0 }, { ReadFlag, 0x285, 6700, 0x00 },
      { ReadTimer, 0x286, 6764, 0xCF } } },
  { "10 to TIM1T",
    { { Write, 0x294, 0, 10 },
      { ReadTimer, 0x284, 1, 0x09 }, { ReadTimer, 0x284, 9, 0x01 },
      { ReadTimer, 0x284, 10, 0x00 }, { ReadTimer, 0x284, 11, 0xFF },
      { ReadFlag, 0x285, 11, 0x80 }, { ReadTimer, 0x284, 12, 0xFD },
      { ReadFlag, 0x285, 12, 0x00 }, { ReadTimer, 0x284, 13, 0xFC } } },
  { "1 to TIM8T",
    { { Write, 0x295, 0, 1 },
      { ReadTimer, 0x284, 1, 0x00 }, { ReadTimer, 0x284, 8, 0x00 },
      { ReadTimer, 0x284, 9, 0xFF }, { ReadFlag, 0x285, 9, 0x80 },
      { ReadTimer, 0x284, 10, 0xFE }, { ReadFlag, 0x285, 10, 0x00 } } },
  { "2 to T1024T",
    { { Write, 0x297, 0, 2 },
      { ReadTimer, 0x284, 1, 0x01 }, { ReadTimer, 0x284, 1024, 0x01 },
      { ReadTimer, 0x284, 1025, 0x00 }, { ReadTimer, 0x284, 2048, 0x00 },
      { ReadTimer, 0x284, 2049, 0xFF }, { ReadTimer, 0x284, 2050, 0xFE },
      { ReadTimer, 0x284, 3072, 0xFE }, { ReadTimer, 0x284, 3073, 0xFD } } },
  { "0 to TIM64T",
    { { Write, 0x296, 0, 0 },
      { ReadFlag, 0x285, 1, 0x80 }, { ReadTimer, 0x284, 1, 0xFF },
      { ReadTimer, 0x284, 2, 0xFE } } },
  { "a new write clears the flag",
    { { Write, 0x294, 0, 1 },
      { ReadFlag, 0x285, 5, 0x80 }, { Write, 0x294, 5, 3 },
      { ReadFlag, 0x285, 6, 0x00 }, { ReadTimer, 0x284, 6, 0x02 } } },
  { "0x284 and 0x287 do not start the timer, 0x29E does",
    { { Write, 0x29E, 0, 100 },
      { Write, 0x284, 10, 5 }, { Write, 0x287, 20, 5 },
      { ReadTimer, 0x284, 65, 0x62 } } },
  { "mirror 0xE95 starts TIM8T",
    { { Write, 0xE95, 0, 4 },
      { ReadTimer, 0x384, 9, 0x02 }, { ReadTimer, 0xEFE4, 32, 0x00 } } },
  { "rebase between the write and the read",
    { { Write, 0x296, 0, 100 }, { Rebase, 0, 30, 0 },
      { ReadTimer, 0x284, 65, 0x62 }, { Rebase, 0, 6000, 0 },
      { ReadTimer, 0x284, 6401, 0xFF }, { ReadTimer, 0x284, 6402, 0xFE },
      { Rebase, 0, 6410, 0 }, { ReadTimer, 0x284, 6465, 0xFD } } },
};
// clang-format on

TEST(M6532, IntervalTimer)
{
  for(const TimerCase& timerCase : timerCases)
  {
    // The last start lies 4096 cycles before the 32-bit count overflows, so the long cases run
    // across the wrap.
    for(uInt32 start : {0u, 5000u, 0xFFFFF000u})
    {
      Machine machine;
      System& system = machine.system();
      system.addCycles(start);
      uInt32 mark = start;
      for(const TimerStep& step : timerCase.steps)
      {
        machine.at(mark, step.cycles);
        switch(step.access)
        {
          case Write:
            // Only a write at cycle 0 sets the mark. Later writes leave it, so the steps after
            // them still count from the first one.
            system.poke(step.address, step.value);
            if(step.cycles == 0)
              mark = system.cycleCount();
            break;
          case Rebase:
            system.resetCycleCount();
            // With the count now at zero, the original write lies step.cycles in the past. The
            // wrapped mark keeps the later steps on their old scale.
            mark = 0 - step.cycles;
            break;
          default:
            EXPECT_EQ(system.peek(step.address), step.value)
              << timerCase.what << ", start " << start << ", read at " << std::hex << step.address
              << std::dec << " after " << step.cycles;
            break;
        }
      }
    }
  }
}

TEST(M6532, TimerAfterResetRunsAsIf100WereWrittenToTim64tAtCycleZero)
{
  Machine machine;
  System& system = machine.system();
  // The second pass resets a timer that has already expired, which shows that reset really
  // restarts it.
  for(int pass = 0; pass < 2; ++pass)
  {
    system.reset();
    ASSERT_EQ(system.cycleCount(), 0u);
    machine.at(0, 1);
    EXPECT_EQ(system.peek(0x284), 0x63);
    machine.at(0, 65);
    EXPECT_EQ(system.peek(0x284), 0x62);
    machine.at(0, 6401);
    EXPECT_EQ(system.peek(0x284), 0xFF);
    EXPECT_EQ(system.peek(0x285), 0x80);
  }
}

TEST(M6532, NameAndPageSizeCheck)
{
  Machine machine;
  M6532 riot(machine.console());
  EXPECT_STREQ(riot.name(), "M6532");
  // The statement runs in a child process that must die with a message matching this regular
  // expression, hence the escaped parentheses. Pages of 256 bytes are too coarse, as 0x1080 is not
  // a multiple of 256.
  EXPECT_DEATH(
    {
      System bigPages(13, 8);
      riot.install(bigPages);
    },
    "\\(0x1080 & mask\\) == 0");
}

}
