// The X11 program's window: opening the display, the palette as one
// graphics context per colour, drawing the changed pixels of each frame at
// the zoom, and the window operations the keys reach (zoom, centring,
// cursor, pointer grab).
#ifndef X11DISPLAY_HXX
#define X11DISPLAY_HXX

#include "Types.hxx"

class MediaSource;

bool initDisplay();
void buildPalette();
void drawFrameChanges(MediaSource& source);
Int32 maxZoomForScreen();
bool createPointerCursors();
void resizeWindow(bool larger);
void centerWindow();
void showCursor(bool show);
void grabMouse(bool grab);

#endif
