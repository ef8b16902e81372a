// The SDL program's input: SDL's key, mouse, window and joystick events,
// turned into front-end actions (the special keys of SDLKeys.hxx) and into
// values of inputEvent. pollInput drains SDL's queue and never waits.
#ifndef SDLINPUT_HXX
#define SDLINPUT_HXX

void pollInput();
// Called after every SDL_SetVideoMode, which resets SDL's keyboard: the
// next pollInput then keeps the keys that are still down held.
void noteKeyboardReset();

#endif
