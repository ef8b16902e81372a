// The file-level state of the SDL program, shared by its main (frame loop,
// shut-down), its display code and its input code. main creates the console
// and the settings, initDisplay SDL, the video mode, the rectangle buffer
// and the snapshot writer, openJoysticks the joysticks; shutDown releases
// them all.
#ifndef SDLSTATE_HXX
#define SDLSTATE_HXX

#include <SDL.h>
#include <SDL_syswm.h>

#include "Event.hxx"
#include "Types.hxx"

class Console;
class RectangleBuffer;
class Settings;
class Snapshot;

extern Console* console;
extern Settings* settings;
extern Snapshot* snapshot;

extern bool quitRequested;
extern bool paused;
extern bool redrawWholeFrame;
extern bool windowCentered;
extern bool fullscreenActive;
extern Int32 stateSlot;

// The table given to the console, and the one that holds what the keys
// alone set (a joystick at rest gives the key's state back).
extern Event inputEvent;
extern Event keyboardEvent;

extern SDL_Surface* screen;
extern Int32 screenDepth;
// The screen pixel value of every palette index.
extern uInt32 pixelValues[256];
extern Uint32 videoFlags;
extern SDL_SysWMinfo wmInfo;
extern bool x11Available;
// The pointer column the mouse paddle follows, built from relative motion.
extern Int32 mouseX;
extern RectangleBuffer* rectBuffer;
extern SDL_Joystick* leftJoystick;
extern SDL_Joystick* rightJoystick;

// Inverts paused, mutes or restores the sound and redraws in the dimmed or
// full colours.
void togglePause();

#endif
