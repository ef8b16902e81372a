// The input rules both programs share: what a key row, the mouse paddle and
// a joystick button or axis do to the event tables, and the pointer keys g
// and h and the state keys F9 to F11.
// Each program's input code calls them from its own event handling, with its
// own tables, settings and console.
#ifndef INPUTRULES_HXX
#define INPUTRULES_HXX

#include <string>

#include "Event.hxx"
#include "Types.hxx"

class MediaSource;
class Settings;

// The two event tables: the one given to the console, and the one that holds
// what the keys alone set (a joystick at rest gives the key's state back).
struct InputTables
{
    Event& input;
    Event& keyboard;
};

// The inputs one joystick drives: joystick 0 the left port, joystick 1 the
// right one.
struct JoystickInputs
{
    Event::Type fire;
    Event::Type pin9;
    Event::Type left;
    Event::Type right;
    Event::Type up;
    Event::Type down;
    Event::Type paddleFire[2];
    Event::Type paddleResistance[2];
};

extern const JoystickInputs joystickInputs[2];

// A key row's event follows the key in both tables; its message, when not
// empty, is shown for two seconds as the key goes down.
void applyKeyRow(InputTables tables, Event::Type event, const std::string& message, bool pressed,
                 MediaSource& source, Int32 framesPerSecond);

// The mouse at column x of a window 2 x zoom x frame width wide sets the
// resistance of the paddle "-paddle" names; nothing for "real" paddles or a
// window of no width.
void setMousePaddle(Event& input, const Settings& settings, Int32 x);
void setMousePaddleFire(Event& input, const Settings& settings, bool pressed);

// Buttons 0 and 1 and axes 0 and 1 count; others are ignored. A button's
// value is nonzero while pressed, an axis value runs from -32767 to 32767.
// With "-paddle real" they also drive the joystick's two paddles.
void applyJoystickButton(InputTables tables, const JoystickInputs& inputs, Int32 button,
                         Int32 value, const Settings& settings);
void applyJoystickAxis(InputTables tables, const JoystickInputs& inputs, Int32 axis, Int32 value,
                       const Settings& settings);

// The keys g and h: the "-grabmouse" or "-hidecursor" setting turns over
// and the program's grabMouse or showCursor applies the new state.
void toggleMouseGrab(Settings& settings, void (*grabMouse)(bool grab));
void toggleCursorHiding(Settings& settings, void (*showCursor)(bool show));

// The keys F9, F10 and F11.
void requestStateSave();
// The slot steps 0 to 9 and round again.
void cycleStateSlot(Int32& slot);
void requestStateLoad();

#endif
