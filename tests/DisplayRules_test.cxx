/*
 * Pins down the arithmetic behind the window, the palette and the snapshot settings with tables of
 * worked cases. Each test hands plain numbers or a fresh Settings to the function it checks and
 * compares the result, so the order of the tests does not matter. The snapshot test is the one
 * that touches state shared by the whole process, the HOME variable, and its fixture puts that
 * back afterwards.
 */
#include "DisplayRules.hxx"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Props.hxx"
#include "Settings.hxx"

namespace {

// A frame pixel takes two screen pixels across for each zoom step and one down, so zoom z needs 2
// * z * frameWidth < screenWidth and z * frameHeight < screenHeight. Both comparisons are strict,
// and the result does not drop below 1.
TEST(LargestFittingZoom, TheWindowStaysSmallerThanTheScreenBothWays)
{
  struct Case
  {
      Int32 frameWidth, frameHeight, screenWidth, screenHeight, expected;
  };
  const Case cases[] = {
    // 960 x 630 fits 1024 x 768; 1280 wide would not.
    {160, 210, 1024, 768, 3},
    // 640 is not below 640: zoom 1.
    {160, 210, 640, 480, 1},
    // Zoom 6 is 1920 wide, not below 1920; zoom 5 is 1600 x 1050.
    {160, 210, 1920, 1080, 5},
    // The height decides: zoom 3 would be 630 high on a 600 high screen.
    {160, 210, 1600, 600, 2},
    // A screen smaller than zoom 1 still gets zoom 1.
    {160, 210, 300, 200, 1},
    // A frame of no width or height: no division by zero.
    {0, 210, 1024, 768, 1},
    {160, 0, 1024, 768, 1},
  };
  for(const Case& c : cases)
    EXPECT_EQ(largestFittingZoom(c.frameWidth, c.frameHeight, c.screenWidth, c.screenHeight),
              c.expected)
      << c.frameWidth << "x" << c.frameHeight << " on " << c.screenWidth << "x" << c.screenHeight;
}

TEST(ChooseZoom, NoZoomBecomesTwoAndTheMaximumBoundsARequest)
{
  struct Case
  {
      Int32 zoom, maxZoom, expected;
  };
  // A zoom of 0 means none was asked for: it becomes 2 and is then bounded like a request, so {0,
  // 1, 1} ends at 1. A request within the bound is kept, as in {1, 3, 1}.
  const Case cases[] = {{0, 3, 2}, {0, 2, 2}, {0, 1, 1}, {4, 3, 3}, {3, 3, 3}, {1, 3, 1}};
  for(const Case& c : cases)
  {
    Settings settings;
    settings.zoom = c.zoom;
    settings.maxZoom = c.maxZoom;
    chooseZoom(settings);
    EXPECT_EQ(settings.zoom, c.expected) << c.zoom << " of at most " << c.maxZoom;
  }
}

TEST(StepZoom, WrapsAroundAtBothEnds)
{
  struct Case
  {
      Int32 zoom;
      bool larger;
      Int32 expected;
  };
  // With a maximum of 3, a step up from 3 lands on 1 and a step down from 1 lands on 3, so the
  // result stays within 1 to 3.
  const Case cases[] = {{1, true, 2}, {3, true, 1}, {3, false, 2}, {1, false, 3}};
  for(const Case& c : cases)
  {
    Settings settings;
    settings.zoom = c.zoom;
    settings.maxZoom = 3;
    stepZoom(settings, c.larger);
    EXPECT_EQ(settings.zoom, c.expected) << c.zoom << (c.larger ? " larger" : " smaller");
  }
}

TEST(ZoomedSize, AFramePixelIsTwiceZoomWideAndZoomHighAndNoSideIsZero)
{
  struct Case
  {
      Int32 zoom, frameWidth, frameHeight, width, height;
  };
  // At zoom 2 a 160 x 210 frame is 160 * 2 * 2 = 640 wide and 210 * 2 = 420 high. A side that
  // would come out as 0 is raised to 1 while the other keeps its size.
  const Case cases[] = {
    {2, 160, 210, 640, 420}, {3, 160, 210, 960, 630}, {1, 0, 210, 1, 210}, {1, 160, 0, 320, 1}};
  for(const Case& c : cases)
  {
    Settings settings;
    settings.zoom = c.zoom;
    settings.frameWidth = c.frameWidth;
    settings.frameHeight = c.frameHeight;
    EXPECT_EQ(zoomedWidth(settings), c.width);
    EXPECT_EQ(zoomedHeight(settings), c.height);
  }
}

TEST(ZoomedRect, ScalesPositionAndSize)
{
  // Colour 7 comes first, then x, y, width and height. At zoom 2 the horizontal values grow by 4
  // (x 3 to 12, width 5 to 20) and the vertical ones by 2 (y 4 to 8, height 6 to 12).
  FrameRect rect = {7, 3, 4, 5, 6};
  ZoomedRect z = zoomedRect(rect, 2);
  EXPECT_EQ(z.x, 12);
  EXPECT_EQ(z.y, 8);
  EXPECT_EQ(z.width, 20);
  EXPECT_EQ(z.height, 12);
}

TEST(WindowTitle, QuotesTheCartridgeNameWithin511Characters)
{
  Properties properties;
  properties.set("Cartridge.Name", "Pitfall!");
  EXPECT_EQ(windowTitle(properties), "Plarix: \"Pitfall!\"");

  // The limit covers the whole title, the nine characters before the name included. The checks
  // look at the length and the start, so they leave open how a shortened title ends.
  properties.set("Cartridge.Name", std::string(600, 'n'));
  std::string title = windowTitle(properties);
  EXPECT_EQ(title.size(), 511u);
  EXPECT_EQ(title.substr(0, 10), "Plarix: \"n");
}

TEST(PaletteComponent, PausedHalvesTheScaledComponent)
{
  struct Case
  {
      uInt32 entry;
      int shift;
      uInt32 scale;
      bool paused;
      uInt32 expected;
  };
  // The shift selects one byte of the entry, which is multiplied by the scale and then halved when
  // paused. The order shows in the last row: 0x01 * 256 / 2 is 0x80, while halving first would
  // give 0.
  const Case cases[] = {
    {0xFF8001, 16, 256, false, 0xFF00},
    // X colours: the low bit of the scaled value is kept, 0xFF00 / 2.
    {0xFF8001, 16, 256, true, 0x7F80},
    {0xFF8001, 8, 1, false, 0x80},
    {0xFF8001, 8, 1, true, 0x40},
    {0xFF8001, 0, 1, true, 0},
    {0xFF8001, 0, 256, true, 0x80},
  };
  for(const Case& c : cases)
    EXPECT_EQ(paletteComponent(c.entry, c.shift, c.scale, c.paused), c.expected)
      << c.shift << " " << c.scale << " " << c.paused;
}

class SnapshotDefaults : public testing::Test
{
  protected:
    void SetUp() override
    {
      // The text is copied because a later setenv may change or release the storage that getenv
      // points to.
      const char* home = std::getenv("HOME");
      hadHome = home != nullptr;
      if(hadHome)
        savedHome = home;
    }
    void TearDown() override
    {
      // A HOME that was absent is removed again, since an empty one would be a different
      // environment for the tests that follow.
      if(hadHome)
        setenv("HOME", savedHome.c_str(), 1);
      else
        unsetenv("HOME");
    }

    bool hadHome = false;
    std::string savedHome;
};

TEST_F(SnapshotDefaults, TheHomeDirectoryAndRomNamesUnlessGiven)
{
  setenv("HOME", "/home/player", 1);
  Settings unset;
  setSnapshotDefaults(unset);
  EXPECT_EQ(unset.snapshotDirectory, "/home/player");
  EXPECT_EQ(unset.snapshotNaming, "romname");

  // HOME is still set here, so this shows that values already given win over the defaults.
  Settings given;
  given.snapshotDirectory = "/tmp/shots";
  given.snapshotNaming = "md5sum";
  setSnapshotDefaults(given);
  EXPECT_EQ(given.snapshotDirectory, "/tmp/shots");
  EXPECT_EQ(given.snapshotNaming, "md5sum");

  // An absent and an empty HOME must both leave the directory empty; the naming default does not
  // depend on HOME.
  for(bool empty : {false, true})
  {
    if(empty)
      setenv("HOME", "", 1);
    else
      unsetenv("HOME");
    Settings homeless;
    setSnapshotDefaults(homeless);
    EXPECT_EQ(homeless.snapshotDirectory, "") << "empty HOME: " << empty;
    EXPECT_EQ(homeless.snapshotNaming, "romname");
  }
}

}  // namespace
