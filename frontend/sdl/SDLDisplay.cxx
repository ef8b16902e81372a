// The SDL program's screen, palette and drawing; see SDLDisplay.hxx.
#include "SDLDisplay.hxx"

#include <X11/Xlib.h>

#include <cstring>
#include <iostream>
#include <new>

#include "Console.hxx"
#include "DisplayRules.hxx"
#include "FrameDraw.hxx"
#include "MediaSrc.hxx"
#include "PixelValue.hxx"
#include "RectangleBuffer.hxx"
#include "SDLInput.hxx"
#include "SDLState.hxx"
#include "Settings.hxx"
#include "Snapshot.hxx"

namespace {

const uInt32 initialRectangles = 512;
const Int32 largestZoom = 4;
const Int32 zoomWithoutX11 = 3;
const Uint32 fiveBitGreen = 0x03E0;

// Fills the finished rectangles of FrameDraw in the screen at the zoom (a
// frame pixel is 2 x zoom screen pixels wide and zoom high) and keeps them
// for the one update of the frame.
class ScreenDraw : public FrameDraw
{
  protected:
    void fillRect(const FrameRect& r) override
    {
      ZoomedRect z = zoomedRect(r, settings->zoom);
      SDL_Rect rect;
      rect.x = static_cast<Sint16>(z.x);
      rect.y = static_cast<Sint16>(z.y);
      rect.w = static_cast<Uint16>(z.width);
      rect.h = static_cast<Uint16>(z.height);
      // SDL_FillRect clips the rectangle it is given: keep the copy first.
      rectBuffer->append(rect);
      SDL_FillRect(screen, &rect, pixelValues[r.color]);
    }
};

ScreenDraw screenDraw;

void setCaption()
{
  SDL_WM_SetCaption(windowTitle(console->properties()).c_str(), "plarix");
}

// After a failed mode change the mode before it is opened again; when that
// fails too there is no screen left to play on and the program ends.
void reopenPreviousMode()
{
  if(openVideoMode(zoomedWidth(*settings), zoomedHeight(*settings)))
    redrawWholeFrame = true;
  else
  {
    displayLost = true;
    quitRequested = true;
  }
}

void setFullscreen(bool active)
{
  fullscreenActive = active;
  if(active)
    videoFlags |= SDL_FULLSCREEN;
  else
    videoFlags &= ~static_cast<Uint32>(SDL_FULLSCREEN);
}

void applyWindowPointer()
{
  grabMouse(settings->grabMouse);
  showCursor(!settings->hideCursor);
}

void applyFullscreenPointer()
{
  grabMouse(true);
  showCursor(false);
}

// The keys an X keymap covers, one bit each.
const int keymapBytes = 32;

// The keymap as it stood before the first events of the queue: the first
// queued press of a key says it was up, the first queued release down.
struct QueuedKeys
{
    char* keymap;
    int unread;
    bool seen[8 * keymapBytes];
};

Bool undoQueuedKey(Display*, XEvent* event, XPointer argument)
{
  QueuedKeys& queued = *reinterpret_cast<QueuedKeys*>(argument);
  if(queued.unread <= 0)
    return False;
  --queued.unread;
  if(event->type != KeyPress && event->type != KeyRelease)
    return False;
  unsigned int code = event->xkey.keycode;
  if(code >= 8 * keymapBytes || queued.seen[code])
    return False;
  queued.seen[code] = true;
  char bit = static_cast<char>(1 << (code % 8));
  if(event->type == KeyPress)
    queued.keymap[code / 8] = static_cast<char>(queued.keymap[code / 8] & ~bit);
  else
    queued.keymap[code / 8] = static_cast<char>(queued.keymap[code / 8] | bit);
  return False;
}

// What a video mode change does to SDL's keys:
// - it starts with a keyboard reset that posts a key-up, with no scancode,
//   for every key SDL holds (pollInput keeps those still down held);
// - it reads the server's keymap into its key state, without events, and
//   then takes the X events still queued from before the read on top of
//   it, so a press it already counts is dropped as no change;
// - it throws the queued X events away on the way into and out of full
//   screen, when it places the window itself and when it sets up a shared
//   memory image: a key released then stays down for SDL, which drops the
//   key's next press as no change.
// SDL takes its key state from a keymap notice: one goes ahead of the
// events still queued on SDL's own connection, which it reads next, with
// the server's keymap rolled back past them. The roll-back holds because a
// key's presses and releases alternate: the first queued event of a key
// tells its state before the queue.
void syncKeyState()
{
  if(!x11Available)
    return;

  wmInfo.info.x11.lock_func();
  Display* display = wmInfo.info.x11.display;
  // The whole event is cleared: an empty initialiser zeroes only the
  // union's first member.
  XEvent notice;
  std::memset(&notice, 0, sizeof notice);
  notice.xkeymap.type = KeymapNotify;
  notice.xkeymap.display = display;
  XQueryKeymap(display, notice.xkeymap.key_vector);
  // Only the events queued before the keymap's reply are older than it.
  QueuedKeys queued = {notice.xkeymap.key_vector, XEventsQueued(display, QueuedAlready), {}};
  XEvent unused;
  XCheckIfEvent(display, &unused, undoQueuedKey, reinterpret_cast<XPointer>(&queued));
  XPutBackEvent(display, &notice);
  wmInfo.info.x11.unlock_func();
}

// Palette entry index as an SDL colour; paused, every component is dimmed
// to half.
SDL_Color paletteColor(int index)
{
  uInt32 entry = console->mediaSource().palette()[index];
  SDL_Color color;
  color.r = static_cast<Uint8>(paletteComponent(entry, 16, 1, paused));
  color.g = static_cast<Uint8>(paletteComponent(entry, 8, 1, paused));
  color.b = static_cast<Uint8>(paletteComponent(entry, 0, 1, paused));
  color.unused = 0;
  return color;
}

}  // namespace

bool initDisplay()
{
  if(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0)
    return false;

  x11Available = false;
  wmInfo.version.major = 1;
  wmInfo.version.minor = 2;
  wmInfo.version.patch = 3;
  if(SDL_GetWMInfo(&wmInfo) > 0 && wmInfo.subsystem == SDL_SYSWM_X11)
    x11Available = true;

  videoFlags = SDL_HWSURFACE;
  if(settings->fullscreen)
    videoFlags |= SDL_FULLSCREEN;
  if(settings->ownColormap)
    videoFlags |= SDL_HWPALETTE;

  MediaSource& source = console->mediaSource();
  settings->frameWidth = static_cast<Int32>(source.width());
  settings->frameHeight = static_cast<Int32>(source.height());
  settings->maxZoom = maxZoomForScreen();
  chooseZoom(*settings);

  snapshot = new Snapshot();
  setSnapshotDefaults(*settings);

  rectBuffer = new(std::nothrow) RectangleBuffer(initialRectangles);
  if(rectBuffer == nullptr)
  {
    std::cerr << "ERROR: Unable to get memory for SDL rects" << std::endl;
    return false;
  }

  setCaption();
  if(!openVideoMode(zoomedWidth(*settings), zoomedHeight(*settings)))
    return false;
  buildPalette();

  if(settings->fullscreen)
  {
    applyFullscreenPointer();
    fullscreenActive = true;
  }
  else
    applyWindowPointer();

  if(settings->center && !settings->fullscreen)
    centerWindow();
  return true;
}

bool openVideoMode(Int32 width, Int32 height)
{
  screen = SDL_SetVideoMode(width, height, 0, videoFlags);
  noteKeyboardReset();
  if(screen == nullptr)
  {
    std::cerr << "ERROR: Unable to open SDL window: " << SDL_GetError() << std::endl;
    return false;
  }
  syncKeyState();
  screenDepth = screen->format->BitsPerPixel;
  // SDL counts a 5-5-5 screen as 16 bits; its green mask tells it apart.
  if(screenDepth == 16 && screen->format->Gmask == fiveBitGreen)
    screenDepth = 15;
  if(screenDepth == 8)
    loadIndexedColors();
  return true;
}

void loadIndexedColors()
{
  if(screenDepth != 8)
    return;

  SDL_Color colors[256];
  for(int i = 0; i < 256; ++i)
    colors[i] = paletteColor(i);
  SDL_SetColors(screen, colors, 0, 256);

  // In a shared colormap the colours land on whatever pixels the X server
  // gives, and SDL's palette then tells which pixel holds which colour: each
  // wanted colour is looked up in it.
  for(int i = 0; i < 256; ++i)
  {
    SDL_Color wanted = paletteColor(i);
    pixelValues[i] = SDL_MapRGB(screen->format, wanted.r, wanted.g, wanted.b);
  }
}

void buildPalette()
{
  if(screenDepth == 8)
  {
    loadIndexedColors();
    return;
  }
  if(!hasDirectPixels(screenDepth))
    return;

  const uInt32* palette = console->mediaSource().palette();
  for(int i = 0; i < 256; ++i)
    pixelValues[i] = directPixelValue(screenDepth, palette[i], paused);
}

void drawFrameChanges(MediaSource& source)
{
  // A mode change whose fallback failed as well leaves no screen; the loop
  // then ends at its next test.
  if(screen == nullptr)
    return;

  rectBuffer->reset();
  screenDraw.drawChanges(source.currentFrame(), source.previousFrame(),
                         static_cast<uInt32>(settings->frameWidth),
                         static_cast<uInt32>(settings->frameHeight), redrawWholeFrame);
  SDL_UpdateRects(screen, static_cast<int>(rectBuffer->count()), rectBuffer->data());
  redrawWholeFrame = false;
}

Int32 maxZoomForScreen()
{
  if(!x11Available)
    return zoomWithoutX11;

  Int32 width = settings->frameWidth;
  Int32 height = settings->frameHeight;
  if(width <= 0 || height <= 0)
    return 1;

  wmInfo.info.x11.lock_func();
  Display* display = wmInfo.info.x11.display;
  Int32 screenWidth = DisplayWidth(display, DefaultScreen(display));
  Int32 screenHeight = DisplayHeight(display, DefaultScreen(display));
  wmInfo.info.x11.unlock_func();

  Int32 n = largestFittingZoom(width, height, screenWidth, screenHeight);
  return n < largestZoom ? n : largestZoom;
}

void resizeWindow(bool larger)
{
  if(fullscreenActive)
    return;

  Int32 previous = settings->zoom;
  stepZoom(*settings, larger);

  if(!openVideoMode(zoomedWidth(*settings), zoomedHeight(*settings)))
  {
    settings->zoom = previous;
    reopenPreviousMode();
    return;
  }
  redrawWholeFrame = true;
  windowCentered = false;
  if(settings->center)
    centerWindow();
}

void toggleFullscreen()
{
  setFullscreen(!fullscreenActive);
  if(!openVideoMode(zoomedWidth(*settings), zoomedHeight(*settings)))
  {
    setFullscreen(!fullscreenActive);
    reopenPreviousMode();
    return;
  }

  if(fullscreenActive)
    applyFullscreenPointer();
  else
  {
    applyWindowPointer();
    if(settings->center)
      centerWindow();
  }
  redrawWholeFrame = true;
}

void centerWindow()
{
  if(!x11Available)
  {
    std::cerr << "Window centering only available under X11.\n";
    return;
  }
  if(fullscreenActive || windowCentered)
    return;

  wmInfo.info.x11.lock_func();
  Display* display = wmInfo.info.x11.display;
  // A window larger than the screen keeps its middle on the screen's, with
  // its edges off the screen.
  int x = (DisplayWidth(display, DefaultScreen(display)) - screen->w) / 2;
  int y = (DisplayHeight(display, DefaultScreen(display)) - screen->h) / 2;
  XMoveWindow(display, wmInfo.info.x11.wmwindow, x, y);
  wmInfo.info.x11.unlock_func();
  windowCentered = true;
}

void showCursor(bool show)
{
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void grabMouse(bool grab)
{
  SDL_WM_GrabInput(grab ? SDL_GRAB_ON : SDL_GRAB_OFF);
}
