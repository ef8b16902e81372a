// The run-collecting drawing of changed pixels; see FrameDraw.hxx.
#include "FrameDraw.hxx"

#include <cstddef>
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

namespace {

// The copies into words compile to one load each; the frame lines need not
// be aligned.
bool sameGroup(const uInt8* current, const uInt8* previous)
{
  uInt32 currentWord;
  uInt32 previousWord;
  std::memcpy(&currentWord, current, sizeof(currentWord));
  std::memcpy(&previousWord, previous, sizeof(previousWord));
  return currentWord == previousWord;
}

// The first column from x on, in steps of four up to end, whose group
// differs; end when none does.
uInt32 firstChangedGroup(const uInt8* current, const uInt8* previous, uInt32 x, uInt32 end)
{
  std::size_t group = x;
  while(group < end && sameGroup(current + group, previous + group))
    group += 4;
  return static_cast<uInt32>(group);
}

}  // namespace

void FrameDraw::collectRuns(const uInt8* current, const uInt8* previous,
                            uInt32 width, uInt16 y, bool wholeFrame)
{
  myCurrentCount = 0;
  // A line whose width is no multiple of four ends in a shorter group,
  // whose pixels are compared one by one.
  uInt32 fullGroupsEnd = width - width % 4;
  uInt32 x = 0;
  while(x < width)
  {
    // Unchanged groups of four are skipped with one word comparison each.
    if(!wholeFrame)
      x = firstChangedGroup(current, previous, x, fullGroupsEnd);

    uInt32 groupEnd = x + 4 < width ? x + 4 : width;
    for(; x < groupEnd; ++x)
    {
      if(wholeFrame || current[x] != previous[x])
        addPixel(current[x], static_cast<uInt16>(x), y);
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
