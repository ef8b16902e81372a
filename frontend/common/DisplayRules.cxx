// The display rules both programs share; see DisplayRules.hxx.
#include "DisplayRules.hxx"

#include <cstdio>
#include <cstdlib>

#include "Props.hxx"
#include "Settings.hxx"

void chooseZoom(Settings& settings)
{
  if(settings.zoom == 0)
    settings.zoom = settings.maxZoom < 2 ? 1 : 2;
  // Compared unsigned, so that a negative zoom counts as too large.
  else if(static_cast<uInt32>(settings.zoom) > static_cast<uInt32>(settings.maxZoom))
    settings.zoom = settings.maxZoom;
}

void stepZoom(Settings& settings, bool larger)
{
  if(larger)
    settings.zoom = settings.zoom == settings.maxZoom ? 1 : settings.zoom + 1;
  else
    settings.zoom = settings.zoom == 1 ? settings.maxZoom : settings.zoom - 1;
}

Int32 largestFittingZoom(Int32 frameWidth, Int32 frameHeight, Int32 screenWidth, Int32 screenHeight)
{
  if(frameWidth <= 0 || frameHeight <= 0)
    return 1;
  for(Int32 n = screenWidth / (2 * frameWidth); n >= 1; --n)
  {
    if(2 * n * frameWidth < screenWidth && n * frameHeight < screenHeight)
      return n;
  }
  return 1;
}

Int32 zoomedWidth(const Settings& settings)
{
  Int32 width = 2 * settings.zoom * settings.frameWidth;
  return width > 0 ? width : 1;
}

Int32 zoomedHeight(const Settings& settings)
{
  Int32 height = settings.zoom * settings.frameHeight;
  return height > 0 ? height : 1;
}

ZoomedRect zoomedRect(const FrameRect& rect, Int32 zoom)
{
  // The drawing takes the zoom as a 16-bit number, the width of the
  // rectangle fields it fills; chooseZoom keeps a real zoom far below that,
  // so the cut changes nothing.
  int z = static_cast<uInt16>(zoom);
  return {rect.x * 2 * z, rect.y * z, rect.width * 2 * z, rect.height * z};
}

std::string windowTitle(const Properties& properties)
{
  char title[512];
  std::snprintf(title, sizeof(title), "Plarix: \"%s\"", properties.get("Cartridge.Name").c_str());
  return title;
}

uInt32 paletteComponent(uInt32 entry, int shift, uInt32 scale, bool paused)
{
  return (((entry >> shift) & 0xFF) * scale) >> (paused ? 1 : 0);
}

void setSnapshotDefaults(Settings& settings)
{
  if(settings.snapshotDirectory.empty())
  {
    // An empty HOME counts as unset, as for the start-up files.
    const char* home = std::getenv("HOME");
    if(home != nullptr && *home != '\0')
      settings.snapshotDirectory = home;
  }
  if(settings.snapshotNaming.empty())
    settings.snapshotNaming = "romname";
}
