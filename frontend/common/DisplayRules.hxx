// The display rules both programs share: the zoom chosen at start, stepped
// by the zoom keys and bounded by the screen; the window size at a zoom; the
// scaling of a drawn rectangle; the window title; the palette colours,
// dimmed while paused; and the snapshot defaults. Each program's display
// code calls them with its own settings and console.
#ifndef DISPLAYRULES_HXX
#define DISPLAYRULES_HXX

#include <string>

#include "FrameDraw.hxx"
#include "Types.hxx"

class Properties;
class Settings;

// A FrameDraw rectangle in window pixels.
struct ZoomedRect
{
    int x;
    int y;
    int width;
    int height;
};

// Zoom 0 (none asked for) becomes 2, or 1 when the screen holds no more; a
// zoom above maxZoom becomes maxZoom.
void chooseZoom(Settings& settings);

// The zoom keys step through 1 to maxZoom and round again.
void stepZoom(Settings& settings, bool larger);

// The largest zoom whose window is smaller than the screen in both
// directions; 1 when none is, or for a frame of no width or height.
Int32 largestFittingZoom(Int32 frameWidth, Int32 frameHeight, Int32 screenWidth,
                         Int32 screenHeight);

// The window at the zoom: a frame pixel is 2 x zoom pixels wide and zoom
// high. A frame of no width or height still gets one pixel, since X refuses
// a window of size 0 and SDL takes it for the whole screen.
Int32 zoomedWidth(const Settings& settings);
Int32 zoomedHeight(const Settings& settings);

ZoomedRect zoomedRect(const FrameRect& rect, Int32 zoom);

// "Plarix: " and the quoted cartridge name, held to 511 characters.
std::string windowTitle(const Properties& properties);

// One colour component of a palette entry (shift 16 red, 8 green, 0 blue)
// times scale; paused, it is dimmed to half.
uInt32 paletteComponent(uInt32 entry, int shift, uInt32 scale, bool paused);

// No "-ssdir" gives the home directory (when HOME is set and not empty),
// no "-ssname" "romname".
void setSnapshotDefaults(Settings& settings);

#endif
