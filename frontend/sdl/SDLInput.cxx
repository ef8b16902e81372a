// The SDL program's keyboard, mouse and joystick input; see SDLInput.hxx.
#include "SDLInput.hxx"

#include "Console.hxx"
#include "InputRules.hxx"
#include "MediaSrc.hxx"
#include "SDLDisplay.hxx"
#include "SDLKeys.hxx"
#include "SDLState.hxx"
#include "Settings.hxx"
#include "Snapshot.hxx"

namespace {

// Each key's state as last applied to the event tables.
bool keyApplied[SDLK_LAST] = {};
// From a video mode change to the end of the pollInput that drains what
// SDL queued during it.
bool keyboardWasReset = false;

void setKeyRows(SDLKey key, bool pressed)
{
  keyApplied[key] = pressed;
  for(const KeyBinding& binding : keyBindings)
  {
    if(binding.key == key)
      applyKeyRow({inputEvent, keyboardEvent}, binding.event, binding.message, pressed,
                  console->mediaSource(), settings->framesPerSecond);
  }
}

void act(SpecialAction action)
{
  switch(action)
  {
    case SpecialAction::requestQuit: quitRequested = true; break;
    case SpecialAction::zoomLarger: resizeWindow(true); break;
    case SpecialAction::zoomSmaller: resizeWindow(false); break;
    case SpecialAction::toggleFullscreen: toggleFullscreen(); break;
    case SpecialAction::requestStateSave: requestStateSave(); break;
    case SpecialAction::cycleStateSlot: cycleStateSlot(stateSlot); break;
    case SpecialAction::requestStateLoad: requestStateLoad(); break;
    case SpecialAction::saveSnapshot: saveSnapshot(); break;
    case SpecialAction::togglePause: togglePause(); break;
    case SpecialAction::toggleMouseGrab:
      if(!fullscreenActive)
        toggleMouseGrab(*settings, grabMouse);
      break;
    case SpecialAction::toggleCursorHiding:
      if(!fullscreenActive)
        toggleCursorHiding(*settings, showCursor);
      break;
  }
}

// True when the key is one of the front end's own and has been acted on.
bool handleSpecialKey(const SDL_keysym& keysym)
{
  for(const SpecialKey& special : specialKeys)
  {
    bool modified = special.modifiers == KMOD_NONE || (keysym.mod & special.modifiers) != 0;
    if(special.key == keysym.sym && modified)
    {
      act(special.action);
      return true;
    }
  }
  return false;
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

void handleEvent(const SDL_Event& event)
{
  switch(event.type)
  {
    case SDL_KEYDOWN:
      if(!handleSpecialKey(event.key.keysym))
        setKeyRows(event.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      // The keyboard reset of a video mode change posts a key-up for every
      // key SDL holds, with no scancode, which an X key event always has.
      // Whether such a key is still down is known only once the queue is
      // drained.
      if(!keyboardWasReset || event.key.keysym.scancode != 0)
        setKeyRows(event.key.keysym.sym, false);
      break;
    case SDL_MOUSEMOTION: handleMotion(event.motion.xrel); break;
    case SDL_MOUSEBUTTONDOWN: setMousePaddleFire(inputEvent, *settings, true); break;
    case SDL_MOUSEBUTTONUP: setMousePaddleFire(inputEvent, *settings, false); break;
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

// With SDL's queue drained its key state is the keyboard's: a key held
// through a video mode change stays down, one released during it goes up.
// A key that went down during the change is not pressed here: its press
// may have been a special key's (Alt+Return).
void releaseKeysUpAfterReset()
{
  const Uint8* down = SDL_GetKeyState(nullptr);
  for(const KeyBinding& binding : keyBindings)
  {
    if(keyApplied[binding.key] && down[binding.key] == 0)
      setKeyRows(binding.key, false);
  }
}

}  // namespace

void noteKeyboardReset()
{
  keyboardWasReset = true;
}

void pollInput()
{
  SDL_Event event;
  while(SDL_PollEvent(&event))
  {
    handleEvent(event);
    handleJoystickEvent(event);
  }
  if(keyboardWasReset)
  {
    releaseKeysUpAfterReset();
    keyboardWasReset = false;
  }
}
