/*
 * Checks how Settings takes its values from the command line and from a settings file. Tables pair
 * an input with one field and its expected text; fieldValue() turns any field into text by name,
 * and expectOthersAtDefault() then shows that no other field moved. Every table row starts from a
 * fresh Settings, so rows don't influence each other. Standard output is captured around most
 * parses, because unknown command line words are reported there while the settings file is read
 * silently.
 */
#include "Settings.hxx"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every field as text, by name, so that one table can check any of them.
std::string fieldValue(const Settings& s, const std::string& name)
{
  // Without boolalpha a bool prints as 0 or 1, which is why the tables write flags that way.
  std::ostringstream out;
  if(name == "fullscreen")
    out << s.fullscreen;
  else if(name == "grabMouse")
    out << s.grabMouse;
  else if(name == "center")
    out << s.center;
  else if(name == "showInfo")
    out << s.showInfo;
  else if(name == "hideCursor")
    out << s.hideCursor;
  else if(name == "ownColormap")
    out << s.ownColormap;
  else if(name == "multipleSnapshots")
    out << s.multipleSnapshots;
  else if(name == "volume")
    out << s.volume;
  else if(name == "framesPerSecond")
    out << s.framesPerSecond;
  else if(name == "paddleMode")
    out << s.paddleMode;
  else if(name == "propertiesFile")
    out << s.propertiesFile;
  else if(name == "snapshotDirectory")
    out << s.snapshotDirectory;
  else if(name == "snapshotNaming")
    out << s.snapshotNaming;
  else if(name == "zoom")
    out << s.zoom;
  else if(name == "maxZoom")
    out << s.maxZoom;
  else if(name == "frameHeight")
    out << s.frameHeight;
  else if(name == "frameWidth")
    out << s.frameWidth;
  else
    ADD_FAILURE() << "no field " << name;
  return out.str();
}

// clang-format off
const char* const allFields[] = {
  "fullscreen", "grabMouse", "center", "showInfo", "hideCursor", "ownColormap",
  "multipleSnapshots", "volume", "framesPerSecond", "paddleMode", "propertiesFile",
  "snapshotDirectory", "snapshotNaming", "zoom", "maxZoom", "frameHeight", "frameWidth"
};
// clang-format on

// Fails for every field other than `changed` that differs from the defaults.
void expectOthersAtDefault(const Settings& s, const std::string& changed)
{
  // A fresh object supplies the defaults, so this check needs no change when a default does. An
  // empty `changed` matches no name and so compares all the fields.
  Settings defaults;
  for(const char* name : allFields)
  {
    if(name != changed)
    {
      EXPECT_EQ(fieldValue(s, name), fieldValue(defaults, name)) << name;
    }
  }
}

// Runs "plarix.x11 <words...> game.bin".
bool parseWords(Settings& s, const std::vector<std::string>& words)
{
  // The array only borrows the characters of `words`, which therefore has to outlive the parse.
  std::vector<const char*> argv = {"plarix.x11"};
  for(const std::string& w : words)
    argv.push_back(w.c_str());
  argv.push_back("game.bin");
  return s.parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// multipleSnapshots is the one flag that starts out set, which is why its option and file key
// clear it instead. A new field needs a row here, a branch in fieldValue() and an entry in
// allFields.
TEST(Settings, DefaultsAreTheBuiltInValues)
{
  Settings s;
  // clang-format off
  const char* const expected[][2] = {
    { "fullscreen", "0" }, { "grabMouse", "0" }, { "center", "0" }, { "showInfo", "0" },
    { "hideCursor", "0" }, { "ownColormap", "0" }, { "multipleSnapshots", "1" },
    { "volume", "75" }, { "framesPerSecond", "60" }, { "paddleMode", "0" },
    { "propertiesFile", "" }, { "snapshotDirectory", "" }, { "snapshotNaming", "" },
    { "zoom", "0" }, { "maxZoom", "0" }, { "frameHeight", "0" }, { "frameWidth", "0" }
  };
  // clang-format on
  for(const auto& row : expected)
    EXPECT_EQ(fieldValue(s, row[0]), row[1]) << row[0];
}

// One command line and the single field it may change. `expected` is in the form that fieldValue()
// prints.
struct OptionCase
{
    std::vector<std::string> words;  // between the program name and the file
    const char* field;
    const char* expected;
};

// Bad values are treated differently by option: a frame rate outside 1 to 300 ends up as 60, a
// volume is clamped to 0 to 100, a zoom saturates at the 32-bit limits, and a bad paddle goes back
// to 0. The paddle rows set 2 first, because on its own a rejected value could not be told from
// the untouched default. 4294967298 is 2^32 + 2, which would pass as 2 if it wrapped.
const OptionCase optionCases[] = {
  {{"-fps", "25"}, "framesPerSecond", "25"},
  {{"-fps", "1"}, "framesPerSecond", "1"},
  {{"-fps", "300"}, "framesPerSecond", "300"},
  {{"-fps", "0"}, "framesPerSecond", "60"},
  {{"-fps", "301"}, "framesPerSecond", "60"},
  {{"-fps", "-30"}, "framesPerSecond", "60"},
  {{"-fps", "fast"}, "framesPerSecond", "60"},
  {{"-fps", "25fast"}, "framesPerSecond", "25"},
  {{"-fps", " +50"}, "framesPerSecond", "50"},
  // 2^32 + 25: wrapping to 32 bits would give 25.
  {{"-fps", "4294967321"}, "framesPerSecond", "60"},
  {{"-fps", "50", "-fps", "70"}, "framesPerSecond", "70"},
  {{"-volume", "-5"}, "volume", "0"},
  {{"-volume", "150"}, "volume", "100"},
  {{"-volume", "0"}, "volume", "0"},
  {{"-volume", "100"}, "volume", "100"},
  {{"-volume", "42"}, "volume", "42"},
  {{"-volume", "loud"}, "volume", "0"},
  {{"-volume", "4294967296"}, "volume", "100"},
  {{"-volume", "4294967295"}, "volume", "100"},
  {{"-paddle", "0"}, "paddleMode", "0"},
  {{"-paddle", "3"}, "paddleMode", "3"},
  {{"-paddle", "real"}, "paddleMode", "4"},
  {{"-paddle", "2", "-paddle", "7"}, "paddleMode", "0"},
  {{"-paddle", "2", "-paddle", "-1"}, "paddleMode", "0"},
  {{"-paddle", "2", "-paddle", "Real"}, "paddleMode", "0"},
  {{"-paddle", "2", "-paddle", "4294967298"}, "paddleMode", "0"},
  {{"-paddle", "1st"}, "paddleMode", "1"},
  {{"-zoom", "3"}, "zoom", "3"},
  {{"-zoom", "-2"}, "zoom", "-2"},
  {{"-zoom", "99999999999"}, "zoom", "2147483647"},
  {{"-zoom", "-99999999999"}, "zoom", "-2147483648"},
  {{"-ssdir", "/snap shots"}, "snapshotDirectory", "/snap shots"},
  {{"-ssname", "md5sum"}, "snapshotNaming", "md5sum"},
  {{"-ssname", "whatever"}, "snapshotNaming", "whatever"},
  {{"-pro", "my.pro"}, "propertiesFile", "my.pro"},
  // A value is taken whatever it looks like.
  {{"-pro", "-fps"}, "propertiesFile", "-fps"},
  {{"-owncmap"}, "ownColormap", "1"},
  {{"-fullscreen"}, "fullscreen", "1"},
  {{"-grabmouse"}, "grabMouse", "1"},
  {{"-hidecursor"}, "hideCursor", "1"},
  {{"-center"}, "center", "1"},
  {{"-showinfo"}, "showInfo", "1"},
  {{"-sssingle"}, "multipleSnapshots", "0"},
  {{"-showinfo", "-showinfo"}, "showInfo", "1"},
};

TEST(Settings, EachOptionSetsItsFieldOnly)
{
  for(const OptionCase& c : optionCases)
  {
    // Flags have no second word, so the trace must check the size before it reads one.
    SCOPED_TRACE(c.words[0] + " " + (c.words.size() > 1 ? c.words[1] : ""));
    Settings s;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(parseWords(s, c.words));
    // Empty output shows that each word was recognised, since an unknown one would be reported
    // here.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fieldValue(s, c.field), c.expected);
    expectOthersAtDefault(s, c.field);
  }
}

TEST(Settings, NoArgumentAtAllGivesFalse)
{
  Settings s;
  const char* argv[] = {"plarix.x11"};
  // With only the program name there is no cartridge to run, so the parse reports failure and
  // touches nothing.
  EXPECT_FALSE(s.parseCommandLine(1, argv));
  expectOthersAtDefault(s, "");
}

// The last word is not scanned as an option, so "-showinfo" in that place leaves the flag at 0. An
// option that needs a value still takes that word, and the parse succeeds all the same.
TEST(Settings, TheLastWordIsTheCartridgeEvenWhenItLooksLikeAnOption)
{
  // clang-format off
  struct { std::vector<const char*> argv; const char* field; const char* expected; } cases[] = {
    { { "plarix.x11", "game.bin" }, "", "" },
    { { "plarix.x11", "-showinfo" }, "showInfo", "0" },
    { { "plarix.x11", "-fps", "30", "-showinfo" }, "framesPerSecond", "30" },
    // A value option just before the file takes the file name as its value.
    { { "plarix.x11", "-ssdir", "game.bin" }, "snapshotDirectory", "game.bin" },
    { { "plarix.x11", "-volume", "50" }, "volume", "50" },
  };
  // clang-format on
  for(const auto& c : cases)
  {
    SCOPED_TRACE(c.argv.back());
    Settings s;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(s.parseCommandLine(static_cast<int>(c.argv.size()), c.argv.data()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Rows with an empty field name expect no change at all; fieldValue() would record a failure
    // for that name.
    if(*c.field != '\0')
    {
      EXPECT_EQ(fieldValue(s, c.field), c.expected);
    }
    expectOthersAtDefault(s, c.field);
  }
}

// An unknown option doesn't swallow the word after it, so ":0" gets a report of its own. Option
// names are case sensitive, hence the report for "-FPS", and the "-fps 30" that follows still
// takes effect.
TEST(Settings, UnknownWordsAreReportedAndTheScanGoesOn)
{
  Settings s;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(parseWords(s, {"-display", ":0", "-FPS", "-fps", "30"}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Undefined option -display\nUndefined option :0\nUndefined option -FPS\n");
  EXPECT_EQ(s.framesPerSecond, 30);
  expectOthersAtDefault(s, "framesPerSecond");
}

// Like OptionCase, but `text` is the whole content of a settings file.
struct FileCase
{
    const char* text;
    const char* field;
    const char* expected;
};

// Spaces and tabs are dropped everywhere in a line, so " f p s = 3 5 " reads as fps=35 and a
// directory loses its blanks. The line splits at its first equals sign, and a carriage return
// stays in a text value. Unlike on the command line, a bad or zero paddle keeps the earlier value.
// Flags change on 0 or 1 and ignore other numbers, but a word such as "yes" counts as 0. That is
// why many rows set a value first and then try to change it.
const FileCase fileCases[] = {
  {"fps=25\n", "framesPerSecond", "25"},
  {"fps=300", "framesPerSecond", "300"},
  {"fps=0\n", "framesPerSecond", "60"},
  {"fps=301\n", "framesPerSecond", "60"},
  {"fps=25\nfps=30\n", "framesPerSecond", "30"},
  {" f p s\t=\t3 5 \n", "framesPerSecond", "35"},
  {"fps=25\r\n", "framesPerSecond", "25"},
  {"fps=4294967321\n", "framesPerSecond", "60"},
  {";fps=25\n", "framesPerSecond", "60"},
  {"  \t;fps=25\n", "framesPerSecond", "60"},
  {"fps 25\n", "framesPerSecond", "60"},
  {"=25\n", "framesPerSecond", "60"},
  {"FPS=25\n", "framesPerSecond", "60"},
  {"\n\t\n fps=40\n", "framesPerSecond", "40"},
  {"volume=-5\n", "volume", "0"},
  {"volume=150\n", "volume", "100"},
  {"volume=33\n", "volume", "33"},
  {"volume=4294967296\n", "volume", "100"},
  {"volume=\n", "volume", "75"},
  {"paddle=2\n", "paddleMode", "2"},
  {"paddle=real\n", "paddleMode", "4"},
  {"paddle=2\npaddle=0\n", "paddleMode", "2"},
  {"paddle=3\npaddle=7\n", "paddleMode", "3"},
  {"paddle=3\npaddle=nothing\n", "paddleMode", "3"},
  {"zoom=3\n", "zoom", "3"},
  {"zoom=-1\n", "zoom", "-1"},
  {"owncmap=1\n", "ownColormap", "1"},
  {"owncmap=1\nowncmap=0\n", "ownColormap", "0"},
  {"owncmap=1\nowncmap=2\n", "ownColormap", "1"},
  {"owncmap=1\nowncmap=yes\n", "ownColormap", "0"},
  {"fullscreen=1\n", "fullscreen", "1"},
  {"fullscreen=1\nfullscreen=0\n", "fullscreen", "0"},
  {"grabmouse=1\n", "grabMouse", "1"},
  {"grabmouse=1\ngrabmouse=0\n", "grabMouse", "0"},
  {"hidecursor=1\n", "hideCursor", "1"},
  {"hidecursor=1\nhidecursor=0\n", "hideCursor", "0"},
  {"center=1\n", "center", "1"},
  {"center=1\ncenter=-1\n", "center", "1"},
  {"showinfo=1\n", "showInfo", "1"},
  {"showinfo=1\nshowinfo=0\n", "showInfo", "0"},
  {"sssingle=1\n", "multipleSnapshots", "0"},
  {"sssingle=1\nsssingle=0\n", "multipleSnapshots", "1"},
  {"sssingle=1\nsssingle=5\n", "multipleSnapshots", "0"},
  {"ssdir=/home/my snaps\n", "snapshotDirectory", "/home/mysnaps"},
  {"ssdir=/tmp\r\n", "snapshotDirectory", "/tmp\r"},
  {"ssname=a=b=c\n", "snapshotNaming", "a=b=c"},
  {"ssname=\n", "snapshotNaming", ""},
  // The properties file is chosen on the command line only.
  {"pro=my.pro\n", "propertiesFile", ""},
};

TEST(Settings, EachSettingsFileLineSetsItsFieldOnly)
{
  for(const FileCase& c : fileCases)
  {
    // The trace is the file text itself, which identifies the failing row.
    SCOPED_TRACE(c.text);
    Settings s;
    std::istringstream in(c.text);
    testing::internal::CaptureStdout();
    s.parseSettingsFile(in);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fieldValue(s, c.field), c.expected);
    expectOthersAtDefault(s, c.field);
  }
}

TEST(Settings, UnknownKeysAndMalformedLinesAreSkippedSilently)
{
  Settings s;
  // The valid volume line stands last, so it is reached only if every bad line before it was
  // skipped without ending the scan. The commented-out volume=5 must not count either.
  std::istringstream in("bogus=1\ndisplay=:0\nno equals here\n=\n;volume=5\nvolume=20\n");
  testing::internal::CaptureStdout();
  s.parseSettingsFile(in);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(s.volume, 20);
  expectOthersAtDefault(s, "volume");
}

// The file has to be parsed first for the command line to win. Flag options take no value and can
// only switch one way, so a showinfo=1 from the file stays on.
TEST(Settings, TheCommandLineOverridesTheFileButCannotResetAFlag)
{
  Settings s;
  std::istringstream in("fps=25\nshowinfo=1\n");
  s.parseSettingsFile(in);
  EXPECT_TRUE(parseWords(s, {"-fps", "50"}));
  EXPECT_EQ(s.framesPerSecond, 50);
  EXPECT_TRUE(s.showInfo);
}

}  // namespace
