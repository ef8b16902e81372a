// The SDL program's keys: the key table, whose rows drive the console's
// inputs, and the special keys, which act on the front end itself. The
// unit also defines the two event tables of FrontEndState.hxx, after the
// key table, so that they are built after it and destroyed before it.
#ifndef SDLKEYS_HXX
#define SDLKEYS_HXX

#include <SDL.h>

#include <string>

#include "Event.hxx"

// One row of the key table: while the SDL key symbol is down its event is
// 1; the message, when not empty, is shown as the key goes down.
struct KeyBinding
{
    SDLKey key;
    Event::Type event;
    std::string message;
};

extern KeyBinding keyBindings[55];

enum class SpecialAction
{
  requestQuit,
  zoomLarger,
  zoomSmaller,
  toggleFullscreen,
  requestStateSave,
  cycleStateSlot,
  requestStateLoad,
  saveSnapshot,
  togglePause,
  toggleMouseGrab,
  toggleCursorHiding
};

// A special key acts when it goes down with one of its modifiers (a mask
// of KMOD_ values; with KMOD_NONE whatever is held) and then reaches no row
// of the key table; its release goes through the key table like any other.
struct SpecialKey
{
    SDLKey key;
    int modifiers;
    SpecialAction action;
};

extern const SpecialKey specialKeys[11];

#endif
