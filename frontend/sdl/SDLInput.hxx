// The SDL program's input: SDL's key, mouse, window and joystick events,
// turned into front-end actions and into values of inputEvent. pollInput
// drains SDL's queue and never waits.
#ifndef SDLINPUT_HXX
#define SDLINPUT_HXX

#include <SDL.h>

#include <string>

#include "Event.hxx"
#include "Types.hxx"

// One row of the key table: while the SDL key symbol is down its event is
// 1; the message, when not empty, is shown as the key goes down.
struct KeyBinding
{
    SDLKey key;
    Event::Type event;
    std::string message;
};

extern KeyBinding keyBindings[55];

void pollInput();

#endif
