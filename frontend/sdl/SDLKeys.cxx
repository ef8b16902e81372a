// The SDL program's key table and special keys; see SDLKeys.hxx.
#include "SDLKeys.hxx"

#include "FrontEndState.hxx"

// The same key may stand in several rows; every matching row acts.
KeyBinding keyBindings[55] = {
  {SDLK_1, Event::LeftKeypad1, ""},
  {SDLK_2, Event::LeftKeypad2, ""},
  {SDLK_3, Event::LeftKeypad3, ""},
  {SDLK_q, Event::LeftKeypad4, ""},
  {SDLK_w, Event::LeftKeypad5, ""},
  {SDLK_e, Event::LeftKeypad6, ""},
  {SDLK_a, Event::LeftKeypad7, ""},
  {SDLK_s, Event::LeftKeypad8, ""},
  {SDLK_d, Event::LeftKeypad9, ""},
  {SDLK_z, Event::LeftKeypadStar, ""},
  {SDLK_x, Event::LeftKeypad0, ""},
  {SDLK_c, Event::LeftKeypadPound, ""},
  {SDLK_8, Event::RightKeypad1, ""},
  {SDLK_9, Event::RightKeypad2, ""},
  {SDLK_0, Event::RightKeypad3, ""},
  {SDLK_i, Event::RightKeypad4, ""},
  {SDLK_o, Event::RightKeypad5, ""},
  {SDLK_p, Event::RightKeypad6, ""},
  {SDLK_k, Event::RightKeypad7, ""},
  {SDLK_l, Event::RightKeypad8, ""},
  {SDLK_SEMICOLON, Event::RightKeypad9, ""},
  {SDLK_COMMA, Event::RightKeypadStar, ""},
  {SDLK_PERIOD, Event::RightKeypad0, ""},
  {SDLK_SLASH, Event::RightKeypadPound, ""},
  {SDLK_UP, Event::LeftJoystickUp, ""},
  {SDLK_DOWN, Event::LeftJoystickDown, ""},
  {SDLK_LEFT, Event::LeftJoystickLeft, ""},
  {SDLK_RIGHT, Event::LeftJoystickRight, ""},
  {SDLK_SPACE, Event::LeftJoystickFire, ""},
  {SDLK_RETURN, Event::LeftJoystickFire, ""},
  {SDLK_LCTRL, Event::LeftJoystickFire, ""},
  {SDLK_z, Event::LeftBoosterGripPin9, ""},
  {SDLK_x, Event::LeftBoosterGripPin5, ""},
  {SDLK_w, Event::LeftJoystickUp, ""},
  {SDLK_s, Event::LeftJoystickDown, ""},
  {SDLK_a, Event::LeftJoystickLeft, ""},
  {SDLK_d, Event::LeftJoystickRight, ""},
  {SDLK_TAB, Event::LeftJoystickFire, ""},
  {SDLK_1, Event::LeftBoosterGripPin9, ""},
  {SDLK_2, Event::LeftBoosterGripPin5, ""},
  {SDLK_o, Event::RightJoystickUp, ""},
  {SDLK_l, Event::RightJoystickDown, ""},
  {SDLK_k, Event::RightJoystickLeft, ""},
  {SDLK_SEMICOLON, Event::RightJoystickRight, ""},
  {SDLK_j, Event::RightJoystickFire, ""},
  {SDLK_n, Event::RightBoosterGripPin9, ""},
  {SDLK_m, Event::RightBoosterGripPin5, ""},
  {SDLK_F1, Event::SwitchSelect, ""},
  {SDLK_F2, Event::SwitchReset, ""},
  {SDLK_F3, Event::SwitchColor, "Color Mode"},
  {SDLK_F4, Event::SwitchBlackWhite, "BW Mode"},
  {SDLK_F5, Event::SwitchLeftDifficultyA, "Left Difficulty A"},
  {SDLK_F6, Event::SwitchLeftDifficultyB, "Left Difficulty B"},
  {SDLK_F7, Event::SwitchRightDifficultyA, "Right Difficulty A"},
  {SDLK_F8, Event::SwitchRightDifficultyB, "Right Difficulty B"},
};

// Tested in this order, before the key table. Without Alt, Return is a
// fire key.
// clang-format off
const SpecialKey specialKeys[11] = {
  {SDLK_ESCAPE, KMOD_NONE, SpecialAction::requestQuit},
  {SDLK_EQUALS, KMOD_NONE, SpecialAction::zoomLarger},
  {SDLK_MINUS,  KMOD_NONE, SpecialAction::zoomSmaller},
  {SDLK_RETURN, KMOD_ALT,  SpecialAction::toggleFullscreen},
  {SDLK_F9,     KMOD_NONE, SpecialAction::requestStateSave},
  {SDLK_F10,    KMOD_NONE, SpecialAction::cycleStateSlot},
  {SDLK_F11,    KMOD_NONE, SpecialAction::requestStateLoad},
  {SDLK_F12,    KMOD_NONE, SpecialAction::saveSnapshot},
  {SDLK_PAUSE,  KMOD_NONE, SpecialAction::togglePause},
  {SDLK_g,      KMOD_NONE, SpecialAction::toggleMouseGrab},
  {SDLK_h,      KMOD_NONE, SpecialAction::toggleCursorHiding},
};
// clang-format on

Event inputEvent;
// Second half of the pair {inputEvent, keyboardEvent} that SDLInput.cxx passes for key rows and
// for joystick button and axis events; mouse motion and mouse buttons are given inputEvent alone.
// Both objects have the type Event, so a pair written in the wrong order would still compile.
// Pressing z passes the pair twice, first for LeftKeypadStar and then for LeftBoosterGripPin9, in
// table order. Pressing Return with Alt held passes nothing, because the special key takes it
// first, but releasing Return still runs its LeftJoystickFire row with pressed false. The X11 key
// unit defines the same names, so a program can link only one of the two.
Event keyboardEvent;
