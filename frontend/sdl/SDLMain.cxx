// The SDL program plarix.sdl: main hands the shared runProgram SDL's
// display, then its joysticks, the input and the shut-down. The program's
// own file-level state (SDLState.hxx) is defined here.
#include <iostream>

#include "Console.hxx"
#include "RectangleBuffer.hxx"
#include "SDLDisplay.hxx"
#include "SDLInput.hxx"
#include "SDLState.hxx"
#include "Settings.hxx"
#include "SharedMain.hxx"
#include "Snapshot.hxx"

bool fullscreenActive = false;

SDL_Surface* screen = nullptr;
Int32 screenDepth = 0;
uInt32 pixelValues[256] = {};
Uint32 videoFlags = 0;
SDL_SysWMinfo wmInfo;
bool x11Available = false;
Int32 mouseX = 0;
RectangleBuffer* rectBuffer = nullptr;
SDL_Joystick* leftJoystick = nullptr;
SDL_Joystick* rightJoystick = nullptr;

namespace {

const char* const usageText[23] = {
  "",
  "SDL Plarix version 1.2",
  "",
  "Usage: plarix.sdl [option ...] file",
  "",
  "Valid options are:",
  "",
  "  -fps <number>           Display the given number of frames per second",
  "  -owncmap                Install a private colormap",
  "  -zoom <size>            Makes window be 'size' times normal (1 - 4)",
  "  -fullscreen             Play the game in fullscreen mode",
  "  -grabmouse              Keeps the mouse in the game window",
  "  -hidecursor             Hides the mouse cursor in the game window",
  "  -center                 Centers the game window onscreen",
  "  -volume <number>        Set the volume (0 - 100)",
  "  -paddle <0|1|2|3|real>  Indicates which paddle the mouse should emulate",
  "                          or that real Atari 2600 paddles are being used",
  "  -showinfo               Shows some game info on exit",
  "  -ssdir <path>           The directory to save snapshot files to",
  "  -ssname <name>          How to name the snapshot (romname or md5sum)",
  "  -sssingle               Generate single snapshot instead of many",
  "  -pro <props file>       Use the given properties file instead of plarix.pro",
  "",
};

void shutDown()
{
  delete console;
  console = nullptr;
  delete settings;
  settings = nullptr;
  delete snapshot;
  snapshot = nullptr;
  delete rectBuffer;
  rectBuffer = nullptr;

  // Only what SDL_Init started is shut down; SDL_Quit also leaves full
  // screen and closes the window.
  if(SDL_WasInit(SDL_INIT_EVERYTHING) != 0)
  {
    if(SDL_JoystickOpened(0))
      SDL_JoystickClose(leftJoystick);
    if(SDL_JoystickOpened(1))
      SDL_JoystickClose(rightJoystick);
    leftJoystick = rightJoystick = nullptr;
    SDL_Quit();
  }
}

// Opens SDL joystick index into the handle and reports it; side is "Left"
// or "Right".
void openJoystick(int index, SDL_Joystick*& handle, const char* side)
{
  handle = SDL_JoystickOpen(index);
  if(handle != nullptr)
    std::cout << side << " joystick is a " << SDL_JoystickName(index) << " with "
              << SDL_JoystickNumButtons(handle) << " buttons.\n";
  else
    std::cout << side << " joystick not present, use keyboard instead.\n";
}

bool openJoysticks()
{
  // Joystick events reach the event queue only when enabled before the
  // joysticks are opened.
  SDL_JoystickEventState(SDL_ENABLE);
  if(SDL_NumJoysticks() < 1)
  {
    std::cout << "No joysticks present, use the keyboard.\n";
    leftJoystick = rightJoystick = nullptr;
    return true;
  }
  openJoystick(0, leftJoystick, "Left");
  openJoystick(1, rightJoystick, "Right");
  return true;
}

void pausedWait()
{
  SDL_Delay(10);
}

}  // namespace

int main(int argc, char* argv[])
{
  ProgramParts parts = {usageText,   sizeof(usageText) / sizeof(usageText[0]),
                        initDisplay, [] { openJoysticks(); },
                        shutDown,    {pollInput, drawFrameChanges, pausedWait}};
  return runProgram(argc, argv, parts);
}
