// The SDL program's keyboard, mouse and joystick input; see SDLInput.hxx.
#include "SDLInput.hxx"

#include "Console.hxx"
#include "InputRules.hxx"
#include "MediaSrc.hxx"
#include "SDLDisplay.hxx"
#include "SDLState.hxx"
#include "Settings.hxx"
#include "Snapshot.hxx"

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

// Defined after the key table so that they are built after it and
// destroyed before it.
Event inputEvent;
// Handed along with inputEvent to the key and joystick rules; the mouse paddle rules are given
// inputEvent alone.
Event keyboardEvent;

namespace {

// Walks the whole table without stopping at the first match, so pressing SDLK_w acts on both the
// LeftKeypad5 and the LeftJoystickUp row. A key with no row does nothing.
void setKeyRows(SDLKey key, bool pressed)
{
  for(const KeyBinding& binding : keyBindings)
  {
    if(binding.key == key)
      applyKeyRow({inputEvent, keyboardEvent}, binding.event, binding.message, pressed,
                  console->mediaSource(), settings->framesPerSecond);
  }
}

// True when the key is one of the front end's own and has been acted on.
bool handleSpecialKey(const SDL_keysym& keysym)
{
  // Keys consumed here do not reach setKeyRows on the press. The release is not filtered, so
  // handleEvent passes it to the table in any case.
  switch(keysym.sym)
  {
    // Only a flag is set, so pollInput still works through the rest of the queue before it
    // returns.
    case SDLK_ESCAPE: quitRequested = true; break;
    case SDLK_EQUALS: resizeWindow(true); break;
    case SDLK_MINUS: resizeWindow(false); break;
    case SDLK_RETURN:
      // Without Alt, Return is a fire key.
      if((keysym.mod & KMOD_ALT) == 0)
        return false;
      // Breaking out leads to the true result, so Alt+Return does not press fire as well.
      toggleFullscreen();
      break;
    case SDLK_F9: requestStateSave(); break;
    case SDLK_F10: cycleStateSlot(stateSlot); break;
    case SDLK_F11: requestStateLoad(); break;
    case SDLK_F12: saveSnapshot(); break;
    case SDLK_PAUSE: togglePause(); break;
    // In full screen the grab stays as it is, but the key still counts as handled.
    case SDLK_g:
      if(!fullscreenActive)
        toggleMouseGrab(*settings, grabMouse);
      break;
    case SDLK_h:
      if(!fullscreenActive)
        toggleCursorHiding(*settings, showCursor);
      break;
    default: return false;
  }
  return true;
}

// Adds up relative motion into mouseX, which is counted in window pixels. At zoom 2 with a frame
// width of 160 the range is 0 to 640; a dx of 5 adds 10, or 15 when the pointer is both grabbed
// and hidden.
void handleMotion(Sint16 dx)
{
  Int32 zoom = settings->zoom;
  Int32 width = 2 * zoom * settings->frameWidth;
  // With the pointer grabbed and hidden the paddle moves half as fast again.
  if(settings->grabMouse && settings->hideCursor)
    mouseX = static_cast<Int32>(mouseX + dx * 1.5 * zoom);
  else
    mouseX += dx * zoom;
  // Without the clamp, motion past an edge would pile up and have to be undone before the paddle
  // moved back. As the zoom is read afresh for each motion, this also pulls in a column left over
  // from a larger zoom.
  mouseX = mouseX < 0 ? 0 : (mouseX > width ? width : mouseX);
  setMousePaddle(inputEvent, *settings, mouseX);
}

// Joystick events fall to the default case here, since pollInput offers the same event to
// handleJoystickEvent next.
void handleEvent(const SDL_Event& event)
{
  switch(event.type)
  {
    case SDL_KEYDOWN:
      if(!handleSpecialKey(event.key.keysym))
        setKeyRows(event.key.keysym.sym, true);
      break;
    // Releases skip handleSpecialKey, so a Return pressed as fire is still let go if Alt went down
    // in between.
    case SDL_KEYUP: setKeyRows(event.key.keysym.sym, false); break;
    case SDL_MOUSEMOTION: handleMotion(event.motion.xrel); break;
    case SDL_MOUSEBUTTONDOWN: setMousePaddleFire(inputEvent, *settings, true); break;
    case SDL_MOUSEBUTTONUP: setMousePaddleFire(inputEvent, *settings, false); break;
    // Losing only mouse or keyboard focus sets other state bits and does not pause. The paused
    // test matters because the call is a toggle: without it, iconifying a paused game would set it
    // running.
    case SDL_ACTIVEEVENT:
      // Iconified: the emulation pauses and does not resume by itself.
      if(event.active.gain == 0 && (event.active.state & SDL_APPACTIVE) != 0 && !paused)
        togglePause();
      break;
    case SDL_QUIT: quitRequested = true; break;
    default: break;
  }
}

// Only a joystick that was opened is listened to.
bool joystickOpen(Uint8 which)
{
  // This also limits which to 0 or 1 before the callers use it as an index into joystickInputs; a
  // third joystick is ignored.
  return (which == 0 && leftJoystick != nullptr) || (which == 1 && rightJoystick != nullptr);
}

void handleJoystickEvent(const SDL_Event& event)
{
  switch(event.type)
  {
    // Press and release share one path because the state field tells them apart and becomes the
    // value 1 or 0.
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if(joystickOpen(event.jbutton.which))
        applyJoystickButton({inputEvent, keyboardEvent}, joystickInputs[event.jbutton.which],
                            event.jbutton.button, event.jbutton.state == SDL_PRESSED ? 1 : 0,
                            *settings);
      break;
    // The axis position is passed on unscaled, in SDL's signed 16-bit range; applyJoystickAxis is
    // given the settings to interpret it with.
    case SDL_JOYAXISMOTION:
      if(joystickOpen(event.jaxis.which))
        applyJoystickAxis({inputEvent, keyboardEvent}, joystickInputs[event.jaxis.which],
                          event.jaxis.axis, event.jaxis.value, *settings);
      break;
    default: break;
  }
}

}  // namespace

void pollInput()
{
  SDL_Event event;
  while(SDL_PollEvent(&event))
  {
    // Both handlers see each event. The types they act on do not overlap, so no event is acted on
    // twice.
    handleEvent(event);
    handleJoystickEvent(event);
  }
}
