// The X11 program's keyboard, mouse and joystick-device input; see
// X11Input.hxx.
#include "X11Input.hxx"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstring>
#include <iostream>

#include "Console.hxx"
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

// The inputs one joystick device drives: "/dev/js0" the left port,
// "/dev/js1" the right one.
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

const JoystickInputs joystickInputs[2] = {
  {Event::LeftJoystickFire, Event::LeftBoosterGripPin9, Event::LeftJoystickLeft,
   Event::LeftJoystickRight, Event::LeftJoystickUp, Event::LeftJoystickDown,
   {Event::Paddle0Fire, Event::Paddle1Fire},
   {Event::Paddle0Resistance, Event::Paddle1Resistance}},
  {Event::RightJoystickFire, Event::RightBoosterGripPin9, Event::RightJoystickLeft,
   Event::RightJoystickRight, Event::RightJoystickUp, Event::RightJoystickDown,
   {Event::Paddle2Fire, Event::Paddle3Fire},
   {Event::Paddle2Resistance, Event::Paddle3Resistance}},
};

const Event::Type mousePaddleResistance[4] = {
  Event::Paddle0Resistance, Event::Paddle1Resistance,
  Event::Paddle2Resistance, Event::Paddle3Resistance};
const Event::Type mousePaddleFire[4] = {
  Event::Paddle0Fire, Event::Paddle1Fire, Event::Paddle2Fire, Event::Paddle3Fire};

const int realPaddles = 4;
const int joystickRecordSize = 8;
const int joystickButton = 1;
const int joystickAxis = 2;
const int joystickInitialState = 0x80;
const int axisThreshold = 16384;

// Bytes of a record that a device has delivered only in part.
uInt8 joystickRecord[2][joystickRecordSize];
int joystickRecordBytes[2] = {0, 0};

bool handleSpecialKey(KeySym key)
{
  switch(key)
  {
    case XK_Escape: requestQuit(); break;
    case XK_equal: resizeWindow(true); break;
    case XK_minus: resizeWindow(false); break;
    case XK_F9: requestStateSave(); break;
    case XK_F10: cycleStateSlot(); break;
    case XK_F11: requestStateLoad(); break;
    case XK_F12: saveSnapshot(); break;
    case XK_Pause: togglePause(); break;
    case XK_g:
      settings->grabMouse = !settings->grabMouse;
      grabMouse(settings->grabMouse);
      break;
    case XK_h:
      settings->hideCursor = !settings->hideCursor;
      showCursor(!settings->hideCursor);
      break;
    default: return false;
  }
  return true;
}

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
    if(static_cast<KeySym>(binding.key) != key)
      continue;
    inputEvent.set(binding.event, pressed ? 1 : 0);
    keyboardEvent.set(binding.event, pressed ? 1 : 0);
    if(pressed && !binding.message.empty())
      console->mediaSource().showMessage(binding.message, 2 * settings->framesPerSecond);
  }
}

void handleMotion(const XMotionEvent& event)
{
  if(settings->paddleMode < 0 || settings->paddleMode > 3)
    return;
  // The window width; a window of no width gives no position.
  double width = 2.0 * settings->zoom * settings->frameWidth;
  if(width <= 0)
    return;
  Int32 resistance = static_cast<Int32>((width - event.x) * 1000000.0 / width);
  inputEvent.set(mousePaddleResistance[settings->paddleMode], resistance);
}

void handleButton(bool pressed)
{
  if(settings->paddleMode < 0 || settings->paddleMode > 3)
    return;
  inputEvent.set(mousePaddleFire[settings->paddleMode], pressed ? 1 : 0);
}

void handleWindowEvent(XEvent& event)
{
  switch(event.type)
  {
    case KeyPress:
    case KeyRelease: handleKey(event.xkey); break;
    case MotionNotify: handleMotion(event.xmotion); break;
    case ButtonPress: handleButton(true); break;
    case ButtonRelease: handleButton(false); break;
    case Expose: redrawWholeFrame = true; break;
    case UnmapNotify:
      if(!paused)
        togglePause();
      break;
    default: break;
  }
}

// A joystick input is 1 while its condition holds, else what the keys
// alone have set, so a held key still counts while the stick is at rest.
void setFromJoystick(Event::Type type, bool condition)
{
  inputEvent.set(type, condition ? 1 : keyboardEvent.get(type));
}

Int32 axisResistance(Int32 value)
{
  return static_cast<Int32>((value + 32767) * 1000000.0 / 65536);
}

void applyJoystickRecord(const JoystickInputs& inputs, const uInt8* record)
{
  int16_t value;
  std::memcpy(&value, record + 4, sizeof(value));
  int type = record[6] & ~joystickInitialState;
  int number = record[7];
  bool real = settings->paddleMode == realPaddles;

  if(type == joystickButton && number <= 1)
  {
    setFromJoystick(number == 0 ? inputs.fire : inputs.pin9, value != 0);
    if(real)
      inputEvent.set(inputs.paddleFire[number], value);
  }
  else if(type == joystickAxis && number <= 1)
  {
    setFromJoystick(number == 0 ? inputs.left : inputs.up, value < -axisThreshold);
    setFromJoystick(number == 0 ? inputs.right : inputs.down, value > axisThreshold);
    if(real)
      inputEvent.set(inputs.paddleResistance[number], axisResistance(value));
  }
}

// Reads what the device has; a record split over reads is completed first.
void readJoystick(int device)
{
  for(;;)
  {
    int have = joystickRecordBytes[device];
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
  if(XCheckTypedWindowEvent(display, window, ClientMessage, &event))
  {
    if(static_cast<Atom>(event.xclient.data.l[0]) == deleteWindowAtom)
    {
      requestQuit();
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

void requestStateSave()
{
  std::cerr << "State saving not yet implemented\n";
}

void cycleStateSlot()
{
  stateSlot = stateSlot == 9 ? 0 : stateSlot + 1;
}

void requestStateLoad()
{
  std::cerr << "State loading not yet implemented\n";
}
