// Console assembly: what the properties choose (controllers, CPU engine,
// switches, cartridge), the digest kept in the properties, the devices on
// the bus, and the fallback record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Booster.hxx"
#include "Cart.hxx"
#include "Console.hxx"
#include "Driving.hxx"
#include "Headless.hxx"
#include "Joystick.hxx"
#include "Keyboard.hxx"
#include "M6502High.hxx"
#include "M6502Low.hxx"
#include "MD5.hxx"
#include "Paddles.hxx"
#include "Switches.hxx"
#include "System.hxx"

namespace {

// NOPs with the reset vector at 0xF000.
std::vector<uInt8> tinyImage(uInt32 size)
{
  // The size must be at least 0xFFE, because the two vector bytes below are written without a
  // bounds check.
  std::vector<uInt8> image(size, 0xEA);
  // The 6502 reads its reset vector low byte first, so offsets 0xFFC and 0xFFD hold 0x00 and then
  // 0xF0.
  image[0xFFC] = 0x00;
  image[0xFFD] = 0xF0;
  return image;
}

// md5sum of tinyImage(4096).
const char* const tinyImageDigest = "8c70dc7201eab01ef1e274885e7bdb7b";

// A properties file with one record for the image.
std::string recordFor(const std::vector<uInt8>& image,
                      const std::vector<std::pair<std::string, std::string>>& entries)
{
  // The digest is taken from the image itself, which is what makes the record match it. Names and
  // values are pasted between quotes without escaping, so an entry must not contain a quote.
  std::string text =
    "\"Cartridge.MD5\" \"" + md5Digest(image.data(), static_cast<uInt32>(image.size())) + "\"\n";
  for(const auto& entry : entries)
    text += "\"" + entry.first + "\" \"" + entry.second + "\"\n";
  return text + "\"\"\n";
}

// Tries each cast in turn and returns at the first that succeeds, so a class derived from another
// in the list would have to be tried before its base. An unlisted class gives "?", which matches
// no expectation.
std::string kindOf(Controller& controller)
{
  if(dynamic_cast<BoosterGrip*>(&controller))
    return "BoosterGrip";
  if(dynamic_cast<Driving*>(&controller))
    return "Driving";
  if(dynamic_cast<Keyboard*>(&controller))
    return "Keyboard";
  if(dynamic_cast<Paddles*>(&controller))
    return "Paddles";
  if(dynamic_cast<Joystick*>(&controller))
    return "Joystick";
  return "?";
}

std::string engineOf(Headless& run)
{
  if(dynamic_cast<M6502High*>(&run.cpu()))
    return "High";
  if(dynamic_cast<M6502Low*>(&run.cpu()))
    return "Low";
  return "?";
}

TEST(Console, WithoutPropertiesFileUsesTheDefaults)
{
  Headless run(tinyImage(4096));
  Console& console = run.console();
  EXPECT_EQ(kindOf(console.controller(Controller::Left)), "Joystick");
  EXPECT_EQ(kindOf(console.controller(Controller::Right)), "Joystick");
  // Both difficulty switches default to B, which leaves bits 6 and 7 clear; the other six bits
  // read as set, giving 0x3F.
  EXPECT_EQ(console.switches().read(), 0x3F);
  EXPECT_EQ(engineOf(run), "Low");
  EXPECT_EQ(console.properties().get("Cartridge.Name"), "Untitled");
  EXPECT_EQ(console.properties().get("Display.Height"), "210");
}

TEST(Console, KeepsTheImageDigestWhenTheFileHasNoRecord)
{
  Headless noFile(tinyImage(4096));
  EXPECT_EQ(noFile.console().properties().get("Cartridge.MD5"), tinyImageDigest);
  // This file is well formed but its record belongs to another digest. Its name must not leak into
  // this console, nor its MD5 value replace the one computed from the image.
  Headless otherRecord(
    tinyImage(4096),
    "\"Cartridge.MD5\" \"00000000000000000000000000000000\"\n\"Cartridge.Name\" \"Other\"\n\"\"\n");
  EXPECT_EQ(otherRecord.console().properties().get("Cartridge.MD5"), tinyImageDigest);
  EXPECT_EQ(otherRecord.console().properties().get("Cartridge.Name"), "Untitled");
}

TEST(Console, TakesTheRecordWithTheImageDigest)
{
  std::vector<uInt8> image = tinyImage(4096);
  Headless run(image,
               recordFor(image, {{"Cartridge.Name", "Tiny"}, {"Console.LeftDifficulty", "A"}}));
  EXPECT_EQ(run.console().properties().get("Cartridge.Name"), "Tiny");
  EXPECT_EQ(run.console().properties().get("Cartridge.MD5"), tinyImageDigest);
  // Left difficulty A sets bit 6: 0x3F | 0x40 = 0x7F. The right switch has no entry and stays at
  // B, so bit 7 remains clear.
  EXPECT_EQ(run.console().switches().read(), 0x7F);
}

TEST(Console, ControllersComeFromTheProperties)
{
  struct Case
  {
      const char* left;
      const char* right;
      const char* leftKind;
      const char* rightKind;
  };
  // Names must match exactly, including case and spaces: "paddles", "Driving " with its trailing
  // space and the empty string all end as a Joystick. "Keypad" and "Keyboard" both give the
  // Keyboard class.
  const Case cases[] = {
    {"Keypad", "Paddles", "Keyboard", "Paddles"},
    {"paddles", "Keyboard", "Joystick", "Keyboard"},
    {"Booster-Grip", "Driving", "BoosterGrip", "Driving"},
    {"Driving ", "Joystick", "Joystick", "Joystick"},
    {"", "booster-grip", "Joystick", "Joystick"},
    {"Paddles", "Keypad", "Paddles", "Keyboard"},
  };
  std::vector<uInt8> image = tinyImage(4096);
  for(const Case& c : cases)
  {
    Headless run(image,
                 recordFor(image, {{"Controller.Left", c.left}, {"Controller.Right", c.right}}));
    EXPECT_EQ(kindOf(run.console().controller(Controller::Left)), c.leftKind) << c.left;
    EXPECT_EQ(kindOf(run.console().controller(Controller::Right)), c.rightKind) << c.right;
  }
}

TEST(Console, ControllerAccessorAnswersLeftForAnythingButRight)
{
  std::vector<uInt8> image = tinyImage(4096);
  Headless run(image,
               recordFor(image, {{"Controller.Left", "Paddles"}, {"Controller.Right", "Driving"}}));
  Console& console = run.console();
  EXPECT_EQ(kindOf(console.controller(Controller::Left)), "Paddles");
  EXPECT_EQ(kindOf(console.controller(Controller::Right)), "Driving");
  // 7 is no named port. Comparing addresses proves that the very same left controller comes back,
  // which comparing kinds could not.
  EXPECT_EQ(&console.controller(static_cast<Controller::Port>(7)),
            &console.controller(Controller::Left));
}

// With no entry or "Auto-detect", a whole multiple of 8448 bytes picks the High engine: 16896 = 2
// x 8448 does, 8449 does not. An explicit "High" wins at either size tried, while "high" and the
// empty string give Low even at 8448.
TEST(Console, CpuEngineComesFromThePropertyAndTheImageSize)
{
  struct Case
  {
      const char* cpu;  // null: no "Emulation.CPU" entry
      uInt32 size;
      const char* engine;
  };
  // 8448 bytes is the size of a Supercharger load image.
  // clang-format off
  const Case cases[] = {
    {nullptr, 4096, "Low"}, {nullptr, 8448, "High"}, {nullptr, 16896, "High"},
    {"Auto-detect", 8448, "High"}, {"High", 4096, "High"}, {"High", 8448, "High"},
    {"Low", 8448, "Low"}, {"high", 8448, "Low"}, {"auto-detect", 8448, "Low"},
    {"", 8448, "Low"}, {"Auto-detect", 8449, "Low"},
  };
  // clang-format on
  for(const Case& c : cases)
  {
    std::vector<uInt8> image = tinyImage(c.size);
    // Naming the scheme keeps cartridge detection out of the test, so the odd sizes bear only on
    // the engine.
    std::vector<std::pair<std::string, std::string>> entries = {{"Cartridge.Type", "4K"}};
    // A null leaves the entry out, so the default stands in; an empty string is a real entry. That
    // is why the two differ at 8448 bytes.
    if(c.cpu != nullptr)
      entries.push_back({"Emulation.CPU", c.cpu});
    Headless run(image, recordFor(image, entries));
    EXPECT_EQ(engineOf(run), c.engine) << (c.cpu ? c.cpu : "(none)") << " " << c.size;
  }
}

TEST(Console, AttachesEveryDeviceAndResetsTheMachine)
{
  Headless run(tinyImage(4096));
  System& system = run.console().system();
  struct Page
  {
      uInt16 address;
      const char* device;
  };
  const Page pages[] = {
    {0x0000, "TIA"},   {0x0040, "TIA"},         {0x0080, "M6532"},
    {0x0280, "M6532"}, {0x1000, "Cartridge4K"}, {0x1FC0, "Cartridge4K"},
  };
  for(const Page& page : pages)
  {
    // Pages are 64 bytes, hence the shift by 6: 0x0280 becomes page 10, and 0x1FC0 becomes page
    // 127, the last of the 8 KB address space.
    const System::PageAccess& access = system.getPageAccess(page.address >> 6);
    EXPECT_STREQ(access.device->name(), page.device) << std::hex << page.address;
  }
  // The processor's reset read the vector last: its high byte, 0xF0.
  EXPECT_EQ(system.lastBusValue(), 0xF0);
  EXPECT_EQ(system.cycleCount(), 0u);
  EXPECT_EQ(&run.console().mediaSource(), &run.media());
}

TEST(Console, UnknownCartridgeTypeReachesTheCallerWithTheValueNamed)
{
  std::vector<uInt8> image = tinyImage(4096);
  std::string properties = recordFor(image, {{"Cartridge.Type", "f8"}});
  // A try block lets the message be checked as well as the type. The failure after the constructor
  // is reached only when nothing was thrown.
  try
  {
    Headless run(image, properties);
    ADD_FAILURE() << "a console was built";
  }
  catch(const Cartridge::UnknownType& error)
  {
    EXPECT_STREQ(
      error.what(),
      "ERROR: Cartridge type \"f8\" is unknown; set \"Cartridge.Type\" to a supported scheme");
  }
}

TEST(ConsoleFallback, IsOneRecordThatEveryCallRestores)
{
  const Properties& first = Console::fallbackProperties();
  // The cast writes into the shared record through its const reference. This has to come before
  // the second call, which must undo the change and still return the same object.
  const_cast<Properties&>(first).set("Cartridge.Name", "Changed");
  const Properties& second = Console::fallbackProperties();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.get("Cartridge.Name"), "Untitled");
}

TEST(ConsoleFallback, HoldsTheTwentyDefaultsInOrder)
{
  std::ostringstream saved;
  Console::fallbackProperties().save(saved);
  // The whole saved text is compared, so adding, renaming or reordering a default needs the same
  // change here.
  EXPECT_EQ(saved.str(), "\"Cartridge.Filename\" \"\"\n"
                         "\"Cartridge.MD5\" \"\"\n"
                         "\"Cartridge.Manufacturer\" \"\"\n"
                         "\"Cartridge.ModelNo\" \"\"\n"
                         "\"Cartridge.Name\" \"Untitled\"\n"
                         "\"Cartridge.Note\" \"\"\n"
                         "\"Cartridge.Rarity\" \"\"\n"
                         "\"Cartridge.Type\" \"Auto-detect\"\n"
                         "\"Console.LeftDifficulty\" \"B\"\n"
                         "\"Console.RightDifficulty\" \"B\"\n"
                         "\"Console.TelevisionType\" \"Color\"\n"
                         "\"Controller.Left\" \"Joystick\"\n"
                         "\"Controller.Right\" \"Joystick\"\n"
                         "\"Display.Format\" \"NTSC\"\n"
                         "\"Display.XStart\" \"0\"\n"
                         "\"Display.Width\" \"160\"\n"
                         "\"Display.YStart\" \"38\"\n"
                         "\"Display.Height\" \"210\"\n"
                         "\"Emulation.CPU\" \"Auto-detect\"\n"
                         "\"Emulation.HmoveBlanks\" \"Yes\"\n"
                         "\"\"\n");
}

TEST(ConsoleFallback, StandsBehindAnEmptyRecord)
{
  // The record has no entries of its own, so each lookup must fall through to the defaults passed
  // to its constructor.
  Properties record(&Console::fallbackProperties());
  EXPECT_EQ(record.get("Cartridge.Name"), "Untitled");
  EXPECT_EQ(record.get("Cartridge.Type"), "Auto-detect");
  EXPECT_EQ(record.get("Display.Height"), "210");
}

}  // namespace
