// The SDL program's screen: SDL and its video mode (window or full screen),
// the palette as one pixel value per colour, drawing the changed pixels of
// each frame at the zoom through a rectangle buffer, and the window
// operations the keys reach (zoom, full screen, centring, cursor, input
// grab).
#ifndef SDLDISPLAY_HXX
#define SDLDISPLAY_HXX

#include "Types.hxx"

class MediaSource;

bool initDisplay();
bool openVideoMode(Int32 width, Int32 height);
void loadIndexedColors();
void buildPalette();
void drawFrameChanges(MediaSource& source);
Int32 maxZoomForScreen();
void resizeWindow(bool larger);
void toggleFullscreen();
void centerWindow();
void showCursor(bool show);
void grabMouse(bool grab);

#endif
