/*
 * Defines the shared globals and the pause toggle, which needs console to be set.
 */
#include "FrontEndState.hxx"

#include "Console.hxx"
#include "MediaSrc.hxx"

Console* console = nullptr;
Settings* settings = nullptr;
Snapshot* snapshot = nullptr;
bool quitRequested = false;
bool displayLost = false;
bool paused = false;
bool redrawWholeFrame = true;
bool windowCentered = false;
Int32 stateSlot = 0;

void togglePause()
{
  paused = !paused;
  console->mediaSource().setPaused(paused);
  // Reads paused, so it follows the flip.
  buildPalette();
  redrawWholeFrame = true;
}
