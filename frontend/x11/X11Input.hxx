// The X11 program's input: the window's X events (keys through the key
// table and the special keys of X11Keys.hxx, the mouse as a paddle) and the
// records of the Linux joystick devices, turned into values of inputEvent.
// pollInput never waits.
#ifndef X11INPUT_HXX
#define X11INPUT_HXX

void pollInput();

#endif
