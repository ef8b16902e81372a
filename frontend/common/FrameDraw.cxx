// The run-collecting drawing of changed pixels; see FrameDraw.hxx.
#include "FrameDraw.hxx"

#include <cstring>
#include <utility>

void FrameDraw::drawChanges(const uInt8* current, const uInt8* previous,
                            uInt32 width, uInt32 height, bool wholeFrame)
{
  // The run arrays hold one run per pixel of a line at most.
  plarixAssert(width <= maxWidth);

  myPendingCount = 0;
  for(uInt32 y = 0; y < height; ++y)
  {
    collectRuns(current, previous, width, static_cast<uInt16>(y), wholeFrame);
    mergeWithPending();
    std::swap(myCurrentRuns, myPendingRuns);
    myPendingCount = myCurrentCount;
    current += width;
    previous += width;
  }
  for(uInt16 i = 0; i < myPendingCount; ++i)
    fillRect(myPendingRuns[i]);
}

void FrameDraw::collectRuns(const uInt8* current, const uInt8* previous,
                            uInt32 width, uInt16 y, bool wholeFrame)
{
  myCurrentCount = 0;
  for(uInt32 x = 0; x < width; x += 4)
  {
    uInt32 groupSize = width - x < 4 ? width - x : 4;
    // An unchanged group of four is skipped with one word comparison.
    if(!wholeFrame && std::memcmp(current + x, previous + x, groupSize) == 0)
      continue;

    for(uInt32 k = 0; k < groupSize; ++k)
    {
      if(wholeFrame || current[x + k] != previous[x + k])
        addPixel(current[x + k], static_cast<uInt16>(x + k), y);
    }
  }
}

void FrameDraw::addPixel(uInt8 color, uInt16 x, uInt16 y)
{
  // Only the last run of the line can grow; an unchanged pixel between two
  // changed ones leaves the last run ending before x.
  if(myCurrentCount > 0)
  {
    FrameRect& last = myCurrentRuns[myCurrentCount - 1];
    if(last.color == color && last.x + last.width == x)
    {
      ++last.width;
      return;
    }
  }
  myCurrentRuns[myCurrentCount++] = FrameRect{color, x, y, 1, 1};
}

void FrameDraw::mergeWithPending()
{
  uInt16 i = 0;
  for(uInt16 j = 0; j < myCurrentCount && i < myPendingCount; ++j)
  {
    FrameRect& run = myCurrentRuns[j];
    const FrameRect& pending = myPendingRuns[i];
    if(run.x == pending.x && run.width == pending.width && run.color == pending.color)
    {
      run.y = pending.y;
      run.height = pending.height + 1;
      ++i;
    }
    else if(run.x >= pending.x)
    {
      // The pending run breaks off here; the current run stays open and is
      // not compared with the pending runs after it.
      fillRect(pending);
      ++i;
    }
  }
  for(; i < myPendingCount; ++i)
    fillRect(myPendingRuns[i]);
}
