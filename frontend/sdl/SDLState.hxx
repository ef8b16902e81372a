// The file-level state of the SDL program, shared by its main, its display
// code and its input code; the part both programs keep is in
// FrontEndState.hxx. initDisplay creates SDL, the video mode and the
// rectangle buffer, openJoysticks the joysticks; shutDown releases them
// all.
#ifndef SDLSTATE_HXX
#define SDLSTATE_HXX

#include <SDL.h>
#include <SDL_syswm.h>

#include "FrontEndState.hxx"
#include "Types.hxx"

class RectangleBuffer;

extern bool fullscreenActive;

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

#endif
