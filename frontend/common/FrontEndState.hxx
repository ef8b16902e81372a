// The file-level state both programs keep under the same names, shared by
// each program's main, display and input code and by the shared main. It is
// defined in FrontEndState.cxx, except the two event tables: each program
// defines them in its key-table file after its key table, so that they are
// built after it and destroyed before it.
#ifndef FRONTENDSTATE_HXX
#define FRONTENDSTATE_HXX

#include "Event.hxx"
#include "Types.hxx"

class Console;
class Settings;
class Snapshot;

extern Console* console;
extern Settings* settings;
extern Snapshot* snapshot;

extern bool quitRequested;
// Set with quitRequested when the program can no longer show frames after
// start-up; the program then ends with status 1.
extern bool displayLost;
extern bool paused;
extern bool redrawWholeFrame;
extern bool windowCentered;
extern Int32 stateSlot;

// The table given to the console, and the one that holds what the keys
// alone set (a joystick at rest gives the key's state back).
extern Event inputEvent;
extern Event keyboardEvent;

// Each program's display code builds its palette from the console's, the
// colours dimmed to half while paused.
void buildPalette();

// Inverts paused, mutes or restores the sound and redraws in the dimmed or
// full colours.
void togglePause();

#endif
