// The X11 program's keyboard, mouse and joystick-device input; see
// X11Input.hxx.
#include "X11Input.hxx"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstring>

#include "Console.hxx"
#include "InputRules.hxx"
#include "MediaSrc.hxx"
#include "Settings.hxx"
#include "Snapshot.hxx"
#include "X11Display.hxx"
#include "X11State.hxx"

// The same key may stand in several rows; every matching row acts.
KeyBinding keyBindings[55] = {
  {XK_1, Event::LeftKeypad1, ""},
  {XK_2, Event::LeftKeypad2, ""},
  {XK_3, Event::LeftKeypad3, ""},
  {XK_q, Event::LeftKeypad4, ""},
  {XK_w, Event::LeftKeypad5, ""},
  {XK_e, Event::LeftKeypad6, ""},
  {XK_a, Event::LeftKeypad7, ""},
  {XK_s, Event::LeftKeypad8, ""},
  {XK_d, Event::LeftKeypad9, ""},
  {XK_z, Event::LeftKeypadStar, ""},
  {XK_x, Event::LeftKeypad0, ""},
  {XK_c, Event::LeftKeypadPound, ""},
  {XK_8, Event::RightKeypad1, ""},
  {XK_9, Event::RightKeypad2, ""},
  {XK_0, Event::RightKeypad3, ""},
  {XK_i, Event::RightKeypad4, ""},
  {XK_o, Event::RightKeypad5, ""},
  {XK_p, Event::RightKeypad6, ""},
  {XK_k, Event::RightKeypad7, ""},
  {XK_l, Event::RightKeypad8, ""},
  {XK_semicolon, Event::RightKeypad9, ""},
  {XK_comma, Event::RightKeypadStar, ""},
  {XK_period, Event::RightKeypad0, ""},
  {XK_slash, Event::RightKeypadPound, ""},
  {XK_Down, Event::LeftJoystickDown, ""},
  {XK_Up, Event::LeftJoystickUp, ""},
  {XK_Left, Event::LeftJoystickLeft, ""},
  {XK_Right, Event::LeftJoystickRight, ""},
  {XK_space, Event::LeftJoystickFire, ""},
  {XK_Return, Event::LeftJoystickFire, ""},
  {XK_Control_L, Event::LeftJoystickFire, ""},
  {XK_z, Event::LeftBoosterGripPin9, ""},
  {XK_x, Event::LeftBoosterGripPin5, ""},
  {XK_w, Event::LeftJoystickUp, ""},
  {XK_s, Event::LeftJoystickDown, ""},
  {XK_a, Event::LeftJoystickLeft, ""},
  {XK_d, Event::LeftJoystickRight, ""},
  {XK_Tab, Event::LeftJoystickFire, ""},
  {XK_1, Event::LeftBoosterGripPin9, ""},
  {XK_2, Event::LeftBoosterGripPin5, ""},
  {XK_l, Event::RightJoystickDown, ""},
  {XK_o, Event::RightJoystickUp, ""},
  {XK_k, Event::RightJoystickLeft, ""},
  {XK_semicolon, Event::RightJoystickRight, ""},
  {XK_j, Event::RightJoystickFire, ""},
  {XK_n, Event::RightBoosterGripPin9, ""},
  {XK_m, Event::RightBoosterGripPin5, ""},
  {XK_F1, Event::SwitchSelect, ""},
  {XK_F2, Event::SwitchReset, ""},
  {XK_F3, Event::SwitchColor, "Color Mode"},
  {XK_F4, Event::SwitchBlackWhite, "BW Mode"},
  {XK_F5, Event::SwitchLeftDifficultyA, "Left Difficulty A"},
  {XK_F6, Event::SwitchLeftDifficultyB, "Left Difficulty B"},
  {XK_F7, Event::SwitchRightDifficultyA, "Right Difficulty A"},
  {XK_F8, Event::SwitchRightDifficultyB, "Right Difficulty B"},
};

// Defined after the key table so that they are built after it and
// destroyed before it.
Event inputEvent;
Event keyboardEvent;

namespace {

// In a record, as applyJoystickRecord reads it, bytes 4 and 5 hold the signed value, byte 6 the
// type and byte 7 the button or axis number.
const int joystickRecordSize = 8;
const int joystickButton = 1;
const int joystickAxis = 2;
// A flag added to the type, not a type of its own: 0x81 with it masked off is 1, a button.
const int joystickInitialState = 0x80;

// Bytes of a record that a device has delivered only in part.
uInt8 joystickRecord[2][joystickRecordSize];
// Between calls each count is 0 to 7; a full record is applied and its count reset at once.
int joystickRecordBytes[2] = {0, 0};

// Called for presses only. True means the key was used up and must not reach the key table.
bool handleSpecialKey(KeySym key)
{
  switch(key)
  {
    case XK_Escape: requestQuit(); break;
    case XK_equal: resizeWindow(true); break;
    case XK_minus: resizeWindow(false); break;
    case XK_F9: requestStateSave(); break;
    case XK_F10: cycleStateSlot(stateSlot); break;
    case XK_F11: requestStateLoad(); break;
    case XK_F12: saveSnapshot(); break;
    case XK_Pause: togglePause(); break;
    case XK_g: toggleMouseGrab(*settings, grabMouse); break;
    case XK_h: toggleCursorHiding(*settings, showCursor); break;
    default: return false;
  }
  return true;
}

// XLookupString supplies the key symbol; the text buffer is there for the call and its content is
// not used.
void handleKey(XKeyEvent& event)
{
  char text[20];
  KeySym key = 0;
  XLookupString(&event, text, sizeof(text), &key, nullptr);
  bool pressed = event.type == KeyPress;
  // The release of a special key goes on to the loop below, where it matches no row of the table
  // as it stands.
  if(pressed && handleSpecialKey(key))
    return;

  // No early exit: XK_w sets both LeftKeypad5 and LeftJoystickUp.
  for(const KeyBinding& binding : keyBindings)
  {
    if(static_cast<KeySym>(binding.key) == key)
      applyKeyRow({inputEvent, keyboardEvent}, binding.event, binding.message, pressed,
                  console->mediaSource(), settings->framesPerSecond);
  }
}

void handleWindowEvent(XEvent& event)
{
  switch(event.type)
  {
    case KeyPress:
    case KeyRelease: handleKey(event.xkey); break;
    // Uses the pointer's column within the window directly, so no running position has to be kept.
    case MotionNotify: setMousePaddle(inputEvent, *settings, event.xmotion.x); break;
    case ButtonPress: setMousePaddleFire(inputEvent, *settings, true); break;
    case ButtonRelease: setMousePaddleFire(inputEvent, *settings, false); break;
    // Only marks the frame, so a burst of Expose events costs a single full redraw at the next
    // drawFrameChanges.
    case Expose: redrawWholeFrame = true; break;
    // Being unmapped, as when iconified, pauses the game; mapping the window again has no case
    // here and does not resume it. The test keeps the toggle from resuming a game that is already
    // paused.
    case UnmapNotify:
      if(!paused)
        togglePause();
      break;
    default: break;
  }
}

void applyJoystickRecord(const JoystickInputs& inputs, const uInt8* record)
{
  int16_t value;
  // Copied bytewise because the byte array promises no alignment for a 16-bit read. The value is
  // in the machine's byte order: on a little-endian one, bytes 0x00 0x80 give -32768.
  std::memcpy(&value, record + 4, sizeof(value));
  // With the flag removed, records that report a starting state are applied just like later
  // changes. Types other than button and axis are ignored.
  int type = record[6] & ~joystickInitialState;
  int number = record[7];
  InputTables tables = {inputEvent, keyboardEvent};
  if(type == joystickButton)
    applyJoystickButton(tables, inputs, number, value, *settings);
  else if(type == joystickAxis)
    applyJoystickAxis(tables, inputs, number, value, *settings);
}

// Reads what the device has; a record split over reads is completed first.
void readJoystick(int device)
{
  // Loops until read has nothing more or fails. This relies on the descriptors being non-blocking;
  // otherwise the last read would hold up the whole program.
  for(;;)
  {
    int have = joystickRecordBytes[device];
    // Asks only for the rest of the current record: with 5 bytes held it reads at most 3, placed
    // at offset 5. A read therefore cannot run into the next record or past the buffer.
    ssize_t got = read(joystickFds[device], joystickRecord[device] + have,
                       static_cast<size_t>(joystickRecordSize - have));
    // A partial record stays in the buffer with its count, to be completed by a later poll.
    if(got <= 0)
      return;
    joystickRecordBytes[device] = have + static_cast<int>(got);
    if(joystickRecordBytes[device] == joystickRecordSize)
    {
      joystickRecordBytes[device] = 0;
      applyJoystickRecord(joystickInputs[device], joystickRecord[device]);
    }
  }
}

}  // namespace

// Takes what is waiting from the window first and the joysticks second. initDisplay must have set
// the window, eventMask and deleteWindowAtom.
void pollInput()
{
  XEvent event;
  // ClientMessage events belong to no event mask, so the XCheckWindowEvent loop below would not
  // return them and they need this separate check. At most one is taken per call.
  if(XCheckTypedWindowEvent(display, window, ClientMessage, &event))
  {
    // For a window manager protocol message the first data item names the protocol.
    if(static_cast<Atom>(event.xclient.data.l[0]) == deleteWindowAtom)
    {
      // Leaves at once; events still queued and joystick data are not read in this call.
      requestQuit();
      return;
    }
  }

  while(XCheckWindowEvent(display, window, eventMask, &event))
    handleWindowEvent(event);

  for(int device = 0; device < 2; ++device)
  {
    // A negative descriptor marks a joystick that is not open.
    if(joystickFds[device] >= 0)
      readJoystick(device);
  }
}
