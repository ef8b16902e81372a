// The X11 program's keyboard, mouse and joystick-device input; see
// X11Input.hxx.
#include "X11Input.hxx"

#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>

#include "Console.hxx"
#include "InputRules.hxx"
#include "MediaSrc.hxx"
#include "Settings.hxx"
#include "Snapshot.hxx"
#include "X11Display.hxx"
#include "X11Keys.hxx"
#include "X11State.hxx"

namespace {

// Layout of a Linux joystick record: a 4-byte time, a 2-byte signed value, a type byte and a
// number byte.
const int joystickRecordSize = 8;
const int joystickButton = 1;
const int joystickAxis = 2;
// Flag the driver adds to the type of the records that report the state at opening.
const int joystickInitialState = 0x80;

// Bytes of a record that a device has delivered only in part.
uInt8 joystickRecord[2][joystickRecordSize];
// Between calls each count is 0 to 7; a full record is applied at once and its count goes back to
// 0.
int joystickRecordBytes[2] = {0, 0};

void act(SpecialAction action)
{
  switch(action)
  {
    case SpecialAction::requestQuit: requestQuit(); break;
    case SpecialAction::zoomLarger: resizeWindow(true); break;
    case SpecialAction::zoomSmaller: resizeWindow(false); break;
    case SpecialAction::requestStateSave: requestStateSave(); break;
    case SpecialAction::cycleStateSlot: cycleStateSlot(stateSlot); break;
    case SpecialAction::requestStateLoad: requestStateLoad(); break;
    case SpecialAction::saveSnapshot: saveSnapshot(); break;
    case SpecialAction::togglePause: togglePause(); break;
    case SpecialAction::toggleMouseGrab: toggleMouseGrab(*settings, grabMouse); break;
    case SpecialAction::toggleCursorHiding: toggleCursorHiding(*settings, showCursor); break;
  }
}

bool handleSpecialKey(KeySym key)
{
  for(const SpecialKey& special : specialKeys)
  {
    if(static_cast<KeySym>(special.key) == key)
    {
      act(special.action);
      return true;
    }
  }
  return false;
}

// Only the key symbol from XLookupString is used, not the text. A press taken by a special key
// stops here, while a release goes straight to the table.
void handleKey(XKeyEvent& event)
{
  char text[20];
  KeySym key = 0;
  XLookupString(&event, text, sizeof(text), &key, nullptr);
  bool pressed = event.type == KeyPress;
  if(pressed && handleSpecialKey(key))
    return;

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
    case MotionNotify: setMousePaddle(inputEvent, *settings, event.xmotion.x); break;
    case ButtonPress: setMousePaddleFire(inputEvent, *settings, true); break;
    case ButtonRelease: setMousePaddleFire(inputEvent, *settings, false); break;
    // Nothing is drawn here, so several exposures in one drain just set the same flag.
    case Expose: redrawWholeFrame = true; break;
    case UnmapNotify:
      // The test keeps an unmap from resuming a game that is already paused. No event here resumes
      // it when the window returns.
      if(!paused)
        togglePause();
      break;
    default: break;
  }
}

void applyJoystickRecord(const JoystickInputs& inputs, const uInt8* record)
{
  int16_t value;
  // Copied bytewise, since the record is a plain byte array with no alignment promised for an
  // int16_t.
  std::memcpy(&value, record + 4, sizeof(value));
  // Clearing the flag lets opening-state records act like later changes: type 0x81 becomes 1, a
  // button.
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
  // Ends only when read returns 0 or fails, so the descriptor must be non-blocking for pollInput
  // not to wait. A partial record stays stored for the next call.
  for(;;)
  {
    int have = joystickRecordBytes[device];
    // With 5 bytes held, at most 3 are asked for, so a read never runs into the following record.
    ssize_t got = read(joystickFds[device], joystickRecord[device] + have,
                       static_cast<size_t>(joystickRecordSize - have));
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

void pollInput()
{
  XEvent event;
  // Client messages belong to no event mask, so the XCheckWindowEvent loop below would never
  // return one.
  if(XCheckTypedWindowEvent(display, window, ClientMessage, &event))
  {
    if(static_cast<Atom>(event.xclient.data.l[0]) == deleteWindowAtom)
    {
      requestQuit();
      // Events still queued and joystick data are left unread once quitting is requested.
      return;
    }
  }

  while(XCheckWindowEvent(display, window, eventMask, &event))
    handleWindowEvent(event);

  for(int device = 0; device < 2; ++device)
  {
    if(joystickFds[device] >= 0)
      readJoystick(device);
  }
}
