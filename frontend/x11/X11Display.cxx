// The X11 program's window, palette and drawing; see X11Display.hxx.
#include "X11Display.hxx"

#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "Console.hxx"
#include "DisplayRules.hxx"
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
    // Uses the rectangle's colour as an index into paletteGCs, whose graphics contexts already
    // hold the foreground pixel. buildPalette must therefore have run before the first frame is
    // drawn.
    void fillRect(const FrameRect& r) override
    {
      ZoomedRect z = zoomedRect(r, settings->zoom);
      XFillRectangle(display, window, paletteGCs[r.color], z.x, z.y,
                     static_cast<unsigned int>(z.width), static_cast<unsigned int>(z.height));
    }
};

WindowDraw windowDraw;

// Hints that ask the window manager to keep the window at exactly its
// geometry; null when Xlib has no memory for them.
XSizeHints* fixedSizeHints()
{
  // The caller owns the result and releases it with XFree. The size comes from the zoom at the
  // time of the call, so a zoom change has to be stored in the settings first.
  XSizeHints* hints = XAllocSizeHints();
  if(hints != nullptr)
  {
    // Equal minimum and maximum sizes are what tell the window manager that the user may not
    // resize the window.
    hints->flags = PSize | PMinSize | PMaxSize;
    hints->width = hints->min_width = hints->max_width = zoomedWidth(*settings);
    hints->height = hints->min_height = hints->max_height = zoomedHeight(*settings);
  }
  return hints;
}

// Needs the console for the title and the final zoom for the size. Xlib accepts null hints, so
// running out of memory costs only the fixed size, and it copies them to the server, so they can
// be freed straight after.
void setWindowProperties()
{
  std::string title = windowTitle(console->properties());

  XSizeHints* hints = fixedSizeHints();
  XmbSetWMProperties(display, window, title.c_str(), "plarix", nullptr, 0, hints, nullptr, nullptr);
  if(hints != nullptr)
    XFree(hints);
}

// The result is used twice: to select events in initDisplay and to fetch them in pollInput.
// StructureNotifyMask brings the UnmapNotify that pauses the game.
long computeEventMask()
{
  long mask =
    KeyPressMask | KeyReleaseMask | ExposureMask | StructureNotifyMask | PropertyChangeMask;
  const Properties& properties = console->properties();
  bool paddles = properties.get("Controller.Left") == "Paddles" ||
                 properties.get("Controller.Right") == "Paddles";
  // Mouse events are asked for only when a port has paddles and the mouse stands in for them;
  // otherwise the server does not send them.
  if(paddles && settings->paddleMode != Settings::realPaddles)
    mask |= ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  return mask;
}

// A colour that a full colormap has no room for is shown in the nearest
// colour the colormap holds; its cells are read at the first such colour of
// a palette build, when no new cell can come any more. Only an indexed
// visual has cells to read; on the others the colour stays black.
class NearestColor
{
  public:
    explicit NearestColor(Colormap map)
      : myMap(map)
    {
    }

    unsigned long pixel(const XColor& wanted)
    {
      if(visual->c_class == TrueColor || visual->c_class == DirectColor)
        return BlackPixel(display, screenNumber);
      // Read once and kept for the later colours of the same build. buildPalette makes a new
      // object each time, so the next build reads the cells afresh.
      if(myCells.empty())
        readCells();

      unsigned long best = BlackPixel(display, screenNumber);
      double bestDistance = std::numeric_limits<double>::infinity();
      for(const XColor& cell : myCells)
      {
        // Doubles are needed because components reach 65535: three squared differences can total
        // 12,884,508,675, too much for 32 bits.
        double red = double(cell.red) - wanted.red;
        double green = double(cell.green) - wanted.green;
        double blue = double(cell.blue) - wanted.blue;
        double distance = red * red + green * green + blue * blue;
        // Squared distances order the cells just as real distances would, so no root is taken. On
        // a tie the lower cell number stays. For a wanted red of 1000, a cell at 900 (10000) beats
        // one at 1200 (40000).
        if(distance < bestDistance)
        {
          best = cell.pixel;
          bestDistance = distance;
        }
      }
      return best;
    }

  private:
    // XQueryColors looks up the colour for the pixel value already in each entry, so the cell
    // numbers must be filled in before the call.
    void readCells()
    {
      myCells.resize(static_cast<size_t>(visual->map_entries));
      for(size_t i = 0; i < myCells.size(); ++i)
        myCells[i].pixel = i;
      XQueryColors(display, myMap, myCells.data(), static_cast<int>(myCells.size()));
    }

    Colormap myMap;
    std::vector<XColor> myCells;
};

// Blocks until the window is visible, since anything drawn earlier would be lost. Other events met
// on the way are dropped.
void waitForFirstExpose()
{
  XEvent event;
  do
    XNextEvent(display, &event);
  while(event.type != Expose);
}

}  // namespace

// Needs console and settings to exist. Each step uses what the ones before it stored in the shared
// state, so the order matters: display, frame size, zoom, window, then cursors and palette.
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

  // maxZoomForScreen works from the frame size in the settings, so the size is stored first.
  MediaSource& source = console->mediaSource();
  settings->frameWidth = static_cast<Int32>(source.width());
  settings->frameHeight = static_cast<Int32>(source.height());
  settings->maxZoom = maxZoomForScreen();
  chooseZoom(*settings);

  window = XCreateSimpleWindow(
    display, root, 0, 0, static_cast<unsigned int>(zoomedWidth(*settings)),
    static_cast<unsigned int>(zoomedHeight(*settings)), 0, 0, BlackPixel(display, screenNumber));
  if(window == 0)
    return false;

  if(!createPointerCursors())
  {
    std::cerr << "ERROR: Couldn't create cursors.\n";
    return false;
  }

  setWindowProperties();
  // Must follow the window's creation, because the colormap and the graphics contexts are created
  // against it.
  buildPalette();

  // Registering this protocol makes the window manager send a ClientMessage when the user closes
  // the window, instead of cutting the connection; pollInput compares it with this atom.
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
  // A pointer grab fails while the window is not viewable, which is why it waits until after the
  // first Expose.
  grabMouse(settings->grabMouse);
  showCursor(!settings->hideCursor);
  // XSelectInput replaces the earlier mask rather than adding to it; Expose events keep coming
  // because eventMask includes them.
  XSelectInput(display, window, eventMask);

  snapshot = new Snapshot();
  setSnapshotDefaults(*settings);
  return true;
}

// The colours depend on paused, so a change of the pause state shows only after another build.
void buildPalette()
{
  if(settings->ownColormap && display != nullptr)
  {
    // Freeing the old private map gives up its cells, so the new one starts empty.
    if(colormap != 0)
      XFreeColormap(display, colormap);
    colormap = XCreateColormap(display, window, visual, AllocNone);
    XSetWindowColormap(display, window, colormap);
  }

  Colormap target = settings->ownColormap ? colormap : DefaultColormap(display, screenNumber);
  NearestColor nearest(target);
  const uInt32* palette = console->mediaSource().palette();
  for(int i = 0; i < 256; ++i)
  {
    XColor color;
    color.red = static_cast<unsigned short>(paletteComponent(palette[i], 16, 256, paused));
    color.green = static_cast<unsigned short>(paletteComponent(palette[i], 8, 256, paused));
    color.blue = static_cast<unsigned short>(paletteComponent(palette[i], 0, 256, paused));
    color.flags = DoRed | DoGreen | DoBlue;
    // XAllocColor fills in color.pixel itself on success. On failure the wanted components are
    // still in color for the search.
    if(!XAllocColor(display, target, &color))
      color.pixel = nearest.pixel(color);

    // Entries are zero before the first build; on later ones the old context is freed, or each
    // rebuild would leak 256 of them.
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
  // One full redraw answers an Expose or a resize; after it only pixels that differ between the
  // two frames are drawn.
  redrawWholeFrame = false;
}

Int32 maxZoomForScreen()
{
  return largestFittingZoom(settings->frameWidth, settings->frameHeight,
                            DisplayWidth(display, screenNumber),
                            DisplayHeight(display, screenNumber));
}

bool createPointerCursors()
{
  if(display == nullptr || window == 0)
    return false;

  // The one-bit pixmap is cleared to 0 and serves as both shape and mask; a mask bit of 0 shows
  // nothing, so the cursor is invisible.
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
  // The cursor does not depend on the pixmap once created, so both helpers can go, even when
  // creation failed.
  XFreeGC(display, gc);
  XFreePixmap(display, pixmap);
  if(blankCursor == 0)
    return false;

  normalCursor = XCreateFontCursor(display, XC_left_ptr);
  return normalCursor != 0;
}

void resizeWindow(bool larger)
{
  stepZoom(*settings, larger);

  XWindowChanges changes;
  changes.width = zoomedWidth(*settings);
  changes.height = zoomedHeight(*settings);
  XConfigureWindow(display, window, CWWidth | CWHeight, &changes);
  // The previous hints pin the window to the old size, so they are replaced to match the new zoom.
  XSizeHints* hints = fixedSizeHints();
  if(hints != nullptr)
  {
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
  }

  // Every pixel changes place with the zoom, so drawing differences is not enough. Clearing
  // windowCentered lets centerWindow act again instead of returning at once.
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
  int x = (DisplayWidth(display, screenNumber) - zoomedWidth(*settings)) / 2;
  // A window 420 high on a screen 768 high gets (768 - 420) / 2 = 174; one 900 high gets -66,
  // raised to 0 below.
  int y = (DisplayHeight(display, screenNumber) - zoomedHeight(*settings)) / 2;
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
  // With owner events on and an empty mask, events still arrive through the window's own
  // selection. The second window argument confines the pointer to the game window.
  int result =
    XGrabPointer(display, window, True, 0, GrabModeAsync, GrabModeAsync, window, None, CurrentTime);
  if(result != GrabSuccess)
    std::cerr << "Couldn't grab mouse!!\n";
}
