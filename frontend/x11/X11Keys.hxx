// The X11 program's keys: the key table, whose rows drive the console's
// inputs, and the special keys, which act on the front end itself. The
// unit also defines the two event tables of FrontEndState.hxx, after the
// key table, so that they are built after it and destroyed before it.
#ifndef X11KEYS_HXX
#define X11KEYS_HXX

#include <string>

#include "Event.hxx"
#include "Types.hxx"

// One row of the key table: while the X key symbol is down its event is 1;
// the message, when not empty, is shown as the key goes down.
struct KeyBinding
{
    Int32 key;
    Event::Type event;
    std::string message;
};

extern KeyBinding keyBindings[55];

enum class SpecialAction
{
  requestQuit,
  zoomLarger,
  zoomSmaller,
  requestStateSave,
  cycleStateSlot,
  requestStateLoad,
  saveSnapshot,
  togglePause,
  toggleMouseGrab,
  toggleCursorHiding
};

// A special key acts when it goes down and then reaches no row of the key
// table; its release goes through the key table like any other.
struct SpecialKey
{
    Int32 key;
    SpecialAction action;
};

extern const SpecialKey specialKeys[10];

#endif
