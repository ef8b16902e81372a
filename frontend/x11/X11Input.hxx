// The X11 program's input: the window's X events (keys through the key
// table, the mouse as a paddle, the front end's own keys) and the records
// of the Linux joystick devices, turned into values of inputEvent.
// pollInput never waits.
#ifndef X11INPUT_HXX
#define X11INPUT_HXX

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

void pollInput();

#endif
