// The file-level state of the X11 program, shared by its main, its display
// code and its input code; the part both programs keep is in
// FrontEndState.hxx. Everything here is built before main starts and lives
// until the process ends; initDisplay creates the X resources and shutDown
// releases them.
#ifndef X11STATE_HXX
#define X11STATE_HXX

#include <X11/Xlib.h>

#include "FrontEndState.hxx"
#include "Types.hxx"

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

#endif
