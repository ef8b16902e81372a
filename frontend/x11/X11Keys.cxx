// The X11 program's key table and special keys; see X11Keys.hxx.
#include "X11Keys.hxx"

#include <X11/keysym.h>

#include "FrontEndState.hxx"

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

// Tested in this order, before the key table.
// clang-format off
const SpecialKey specialKeys[10] = {
  {XK_Escape, SpecialAction::requestQuit},
  {XK_equal,  SpecialAction::zoomLarger},
  {XK_minus,  SpecialAction::zoomSmaller},
  {XK_F9,     SpecialAction::requestStateSave},
  {XK_F10,    SpecialAction::cycleStateSlot},
  {XK_F11,    SpecialAction::requestStateLoad},
  {XK_F12,    SpecialAction::saveSnapshot},
  {XK_Pause,  SpecialAction::togglePause},
  {XK_g,      SpecialAction::toggleMouseGrab},
  {XK_h,      SpecialAction::toggleCursorHiding},
};
// clang-format on

Event inputEvent;
// Goes with inputEvent as the second half of the pair that handleKey and applyJoystickRecord in
// X11Input.cxx pass on; the mouse cases there use inputEvent alone. Since both are of type Event,
// exchanging them in the pair would compile without complaint. Pressing 2 passes the pair twice,
// for LeftKeypad2 and then LeftBoosterGripPin5, and releasing it runs the same two rows with
// pressed false. No key in specialKeys also has a row in keyBindings here, so releasing one, such
// as F9, leaves both tables untouched. A key added to both lists would have its press taken by the
// special key and only its release seen by the row.
Event keyboardEvent;
