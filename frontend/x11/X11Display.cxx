// The X11 program's window, palette and drawing; see X11Display.hxx.
#include "X11Display.hxx"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "Console.hxx"
#include "FrameDraw.hxx"
#include "MediaSrc.hxx"
#include "Settings.hxx"
#include "Snapshot.hxx"
#include "X11State.hxx"

namespace {

// Fills the finished rectangles of FrameDraw at the zoom: a frame pixel is
// 2 x zoom window pixels wide and zoom high.
class WindowDraw : public FrameDraw
{
  protected:
    void fillRect(const FrameRect& r) override
    {
      int zoom = static_cast<uInt16>(settings->zoom);
      XFillRectangle(display, window, paletteGCs[r.color],
                     r.x * 2 * zoom, r.y * zoom, r.width * 2 * zoom, r.height * zoom);
    }
};

WindowDraw windowDraw;

// The window geometry. A frame of no width or height still gets a window
// of one pixel, since X refuses windows of size 0.
unsigned int windowWidth()
{
  Int32 width = 2 * settings->zoom * settings->frameWidth;
  return width > 0 ? static_cast<unsigned int>(width) : 1;
}

unsigned int windowHeight()
{
  Int32 height = settings->zoom * settings->frameHeight;
  return height > 0 ? static_cast<unsigned int>(height) : 1;
}

// Hints that ask the window manager to keep the window at exactly its
// geometry; null when Xlib has no memory for them.
XSizeHints* fixedSizeHints()
{
  XSizeHints* hints = XAllocSizeHints();
  if(hints != nullptr)
  {
    hints->flags = PSize | PMinSize | PMaxSize;
    hints->width = hints->min_width = hints->max_width = static_cast<int>(windowWidth());
    hints->height = hints->min_height = hints->max_height = static_cast<int>(windowHeight());
  }
  return hints;
}

void setWindowProperties()
{
  char title[512];
  std::snprintf(title, sizeof(title), "Plarix: \"%s\"",
                console->properties().get("Cartridge.Name").c_str());

  XSizeHints* hints = fixedSizeHints();
  XmbSetWMProperties(display, window, title, "plarix", nullptr, 0, hints, nullptr, nullptr);
  if(hints != nullptr)
    XFree(hints);
}

void chooseZoom()
{
  if(settings->zoom == 0)
    settings->zoom = settings->maxZoom < 2 ? 1 : 2;
  else if(static_cast<uInt32>(settings->zoom) > static_cast<uInt32>(settings->maxZoom))
    settings->zoom = settings->maxZoom;
}

long computeEventMask()
{
  long mask = KeyPressMask | KeyReleaseMask | ExposureMask | StructureNotifyMask |
              PropertyChangeMask;
  const Properties& properties = console->properties();
  bool paddles = properties.get("Controller.Left") == "Paddles" ||
                 properties.get("Controller.Right") == "Paddles";
  if(paddles && settings->paddleMode != 4)
    mask |= ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  return mask;
}

void waitForFirstExpose()
{
  XEvent event;
  do
    XNextEvent(display, &event);
  while(event.type != Expose);
}

void setSnapshotDefaults()
{
  if(settings->snapshotDirectory.empty())
  {
    const char* home = std::getenv("HOME");
    if(home != nullptr)
      settings->snapshotDirectory = home;
  }
  if(settings->snapshotNaming.empty())
    settings->snapshotNaming = "romname";
}

}  // namespace

bool initDisplay()
{
  display = XOpenDisplay(nullptr);
  if(display == nullptr)
  {
    std::cerr << "ERROR: Couldn't open X Windows display...\n";
    return false;
  }
  screenNumber = DefaultScreen(display);
  Window root = RootWindow(display, screenNumber);
  visual = DefaultVisual(display, screenNumber);

  MediaSource& source = console->mediaSource();
  settings->frameWidth = static_cast<Int32>(source.width());
  settings->frameHeight = static_cast<Int32>(source.height());
  settings->maxZoom = maxZoomForScreen();
  chooseZoom();

  window = XCreateSimpleWindow(display, root, 0, 0, windowWidth(), windowHeight(), 0, 0,
                               BlackPixel(display, screenNumber));
  if(window == 0)
    return false;

  if(!createPointerCursors())
  {
    std::cerr << "ERROR: Couldn't create cursors.\n";
    return false;
  }

  setWindowProperties();
  buildPalette();

  deleteWindowAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindowAtom, 1);

  if(settings->ownColormap)
    XSetWindowColormap(display, window, colormap);

  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  if(settings->center)
    centerWindow();
  waitForFirstExpose();

  eventMask = computeEventMask();
  grabMouse(settings->grabMouse);
  showCursor(!settings->hideCursor);
  XSelectInput(display, window, eventMask);

  snapshot = new Snapshot();
  setSnapshotDefaults();
  return true;
}

void buildPalette()
{
  if(settings->ownColormap && display != nullptr)
  {
    if(colormap != 0)
      XFreeColormap(display, colormap);
    colormap = XCreateColormap(display, window, visual, AllocNone);
    XSetWindowColormap(display, window, colormap);
  }

  // Paused, every component is dimmed to half.
  int shift = paused ? 1 : 0;
  Colormap target = settings->ownColormap ? colormap : DefaultColormap(display, screenNumber);
  const uInt32* palette = console->mediaSource().palette();
  for(int i = 0; i < 256; ++i)
  {
    XColor color;
    color.red = static_cast<unsigned short>((((palette[i] >> 16) & 0xFF) * 256) >> shift);
    color.green = static_cast<unsigned short>((((palette[i] >> 8) & 0xFF) * 256) >> shift);
    color.blue = static_cast<unsigned short>(((palette[i] & 0xFF) * 256) >> shift);
    color.flags = DoRed | DoGreen | DoBlue;
    // A colour the colormap has no room for is shown black.
    if(!XAllocColor(display, target, &color))
      color.pixel = BlackPixel(display, screenNumber);

    if(paletteGCs[i] != 0)
      XFreeGC(display, paletteGCs[i]);
    XGCValues values;
    values.foreground = color.pixel;
    paletteGCs[i] = XCreateGC(display, window, GCForeground, &values);
  }
}

void drawFrameChanges(MediaSource& source)
{
  windowDraw.drawChanges(source.currentFrame(), source.previousFrame(),
                         static_cast<uInt32>(settings->frameWidth),
                         static_cast<uInt32>(settings->frameHeight), redrawWholeFrame);
  redrawWholeFrame = false;
}

Int32 maxZoomForScreen()
{
  Int32 width = settings->frameWidth;
  Int32 height = settings->frameHeight;
  if(width <= 0 || height <= 0)
    return 1;

  Int32 screenWidth = DisplayWidth(display, screenNumber);
  Int32 screenHeight = DisplayHeight(display, screenNumber);
  for(Int32 n = screenWidth / (2 * width); n >= 1; --n)
  {
    if(2 * n * width < screenWidth && n * height < screenHeight)
      return n;
  }
  return 1;
}

bool createPointerCursors()
{
  if(display == nullptr || window == 0)
    return false;

  Pixmap pixmap = XCreatePixmap(display, window, 1, 1, 1);
  XGCValues values;
  values.function = GXclear;
  GC gc = XCreateGC(display, pixmap, GCFunction, &values);
  XFillRectangle(display, pixmap, gc, 0, 0, 1, 1);
  XColor black;
  black.pixel = 0;
  black.red = black.green = black.blue = 0;
  black.flags = DoRed | DoGreen | DoBlue;
  blankCursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
  XFreeGC(display, gc);
  XFreePixmap(display, pixmap);
  if(blankCursor == 0)
    return false;

  normalCursor = XCreateFontCursor(display, XC_left_ptr);
  return normalCursor != 0;
}

void resizeWindow(bool larger)
{
  if(larger)
    settings->zoom = settings->zoom == settings->maxZoom ? 1 : settings->zoom + 1;
  else
    settings->zoom = settings->zoom == 1 ? settings->maxZoom : settings->zoom - 1;

  XWindowChanges changes;
  changes.width = static_cast<int>(windowWidth());
  changes.height = static_cast<int>(windowHeight());
  XConfigureWindow(display, window, CWWidth | CWHeight, &changes);
  XSizeHints* hints = fixedSizeHints();
  if(hints != nullptr)
  {
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
  }

  redrawWholeFrame = true;
  windowCentered = false;
  if(settings->center)
    centerWindow();
}

void centerWindow()
{
  if(windowCentered)
    return;

  // A window larger than the screen goes to its top left corner.
  int x = (DisplayWidth(display, screenNumber) - static_cast<int>(windowWidth())) / 2;
  int y = (DisplayHeight(display, screenNumber) - static_cast<int>(windowHeight())) / 2;
  x = x < 0 ? 0 : x;
  y = y < 0 ? 0 : y;

  XWindowChanges changes;
  changes.x = x;
  changes.y = y;
  XConfigureWindow(display, window, CWX | CWY, &changes);

  XSizeHints* hints = XAllocSizeHints();
  if(hints != nullptr)
  {
    hints->flags = PPosition;
    hints->x = x;
    hints->y = y;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
  }
  windowCentered = true;
}

void showCursor(bool show)
{
  if(normalCursor == 0 || blankCursor == 0)
    return;
  XDefineCursor(display, window, show ? normalCursor : blankCursor);
}

void grabMouse(bool grab)
{
  if(!grab)
  {
    XUngrabPointer(display, CurrentTime);
    return;
  }
  int result = XGrabPointer(display, window, True, 0, GrabModeAsync, GrabModeAsync, window,
                            None, CurrentTime);
  if(result != GrabSuccess)
    std::cerr << "Couldn't grab mouse!!\n";
}
