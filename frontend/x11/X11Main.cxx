// The X11 program plarix.x11: main hands the shared runProgram the X11
// display, the joystick devices, the input and the shut-down. The program's
// own file-level state (X11State.hxx) is defined here.
#include <fcntl.h>
#include <unistd.h>

#include "Console.hxx"
#include "Settings.hxx"
#include "SharedMain.hxx"
#include "Snapshot.hxx"
#include "X11Display.hxx"
#include "X11Input.hxx"
#include "X11State.hxx"

// Null or zero in these handles means "not created yet"; shutDown tests several of them for it
// before it releases anything.
Display* display = nullptr;
Int32 screenNumber = 0;
Visual* visual = nullptr;
Window window = 0;
Colormap colormap = 0;
Cursor normalCursor = 0;
Cursor blankCursor = 0;
GC paletteGCs[256] = {};
long eventMask = 0;
Atom deleteWindowAtom = 0;
// Not 0: an early shut-down must never close the standard input.
Int32 joystickFds[2] = {-1, -1};

namespace {

// The bound is written out: one more line than 23 does not compile, and one fewer would leave a
// null pointer at the end.
const char* const usageText[23] = {
  "",
  "X Plarix version 1.2",
  "",
  "Usage: plarix.x11 [option ...] file",
  "",
  "Valid options are:",
  "",
  "  -display <display>      Connect to the designated X display",
  "  -fps <number>           Display the given number of frames per second",
  "  -owncmap                Install a private colormap",
  "  -zoom <size>            Makes window be 'size' times normal (1 - 4)",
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

// The index is the same as in joystickFds.
const char* const joystickDevices[2] = {"/dev/js0", "/dev/js1"};

// Works after a start that got only part of the way: each handle is tested first or is a pointer
// that may be null. Each is then put back to its empty value, so a second call finds nothing to
// release.
void shutDown()
{
  delete console;
  console = nullptr;

  // The private colormap outlives the settings that tell of it.
  bool ownColormap = settings != nullptr && settings->ownColormap;
  delete settings;
  settings = nullptr;

  delete snapshot;
  snapshot = nullptr;

  if(normalCursor != 0)
    XFreeCursor(display, normalCursor);
  if(blankCursor != 0)
    XFreeCursor(display, blankCursor);
  normalCursor = blankCursor = 0;

  // Without the private colormap setting, or with no settings at all, the colormap is not freed,
  // only forgotten.
  if(ownColormap && display != nullptr && colormap != 0)
    XFreeColormap(display, colormap);
  colormap = 0;

  // By reference, so that the -1 reaches the array. The test is >= 0 because 0 is a valid
  // descriptor.
  for(Int32& fd : joystickFds)
  {
    if(fd >= 0)
      close(fd);
    fd = -1;
  }
}

// A device that cannot be opened is no error: open returns -1, the value that already means "not
// open".
void openJoysticks()
{
  // O_NONBLOCK makes a read with no record waiting return at once, which pollInput needs as it
  // must not wait. O_CLOEXEC keeps the descriptors out of programs started by exec.
  for(int i = 0; i < 2; ++i)
    joystickFds[i] = open(joystickDevices[i], O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

void pausedWait()
{
  // In microseconds: 10 ms, so a paused program wakes at most about 100 times a second.
  usleep(10000);
}

}  // namespace

// Only raises the flag and releases nothing, so the display and settings stay usable after it
// returns.
void requestQuit()
{
  quitRequested = true;
}

int main(int argc, char* argv[])
{
  // The entries are matched by position. The line count comes from the array, empty lines
  // included.
  ProgramParts parts = {usageText,   sizeof(usageText) / sizeof(usageText[0]),
                        initDisplay, openJoysticks,
                        shutDown,    {pollInput, drawFrameChanges, pausedWait}};
  return runProgram(argc, argv, parts);
}
