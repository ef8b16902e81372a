// The file-level state of the X11 program, shared by its main (frame loop,
// shut-down), its display code and its input code. Everything here is
// built before main starts and lives until the process ends; main creates
// the console and the settings, initDisplay the X resources and the
// snapshot writer, and shutDown releases them.
#ifndef X11STATE_HXX
#define X11STATE_HXX

#include <X11/Xlib.h>

#include "Event.hxx"
#include "Types.hxx"

class Console;
class Settings;
class Snapshot;

extern Console* console;
extern Settings* settings;
extern Snapshot* snapshot;

extern bool quitRequested;
extern bool paused;
extern bool redrawWholeFrame;
extern bool windowCentered;
extern Int32 stateSlot;

// The table given to the console, and the one that holds what the keys
// alone set (a joystick at rest gives the key's state back).
extern Event inputEvent;
extern Event keyboardEvent;

extern Display* display;
extern Int32 screenNumber;
extern Visual* visual;
extern Window window;
extern Colormap colormap;
extern Cursor normalCursor;
extern Cursor blankCursor;
extern GC paletteGCs[256];
extern long eventMask;
extern Atom deleteWindowAtom;
// "/dev/js0" and "/dev/js1"; negative while not open.
extern Int32 joystickFds[2];

void requestQuit();
void togglePause();

#endif
