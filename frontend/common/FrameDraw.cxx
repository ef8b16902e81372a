// The run-collecting drawing of changed pixels; see FrameDraw.hxx.
#include "FrameDraw.hxx"

#include <cstddef>
#include <cstring>
#include <utility>

void FrameDraw::drawChanges(const uInt8* current, const uInt8* previous, uInt32 width,
                            uInt32 height, bool wholeFrame)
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

// The difference of the words at current and previous: a byte is nonzero
// where its pixel changed. The copies into words compile to one load each;
// the frame lines need not be aligned.
template<typename Word> Word changedBytes(const uInt8* current, const uInt8* previous)
{
  Word currentWord;
  Word previousWord;
  std::memcpy(&currentWord, current, sizeof(currentWord));
  std::memcpy(&previousWord, previous, sizeof(previousWord));
  return currentWord ^ previousWord;
}

// The first column from x on, in steps of eight, whose eight pixels are not
// all unchanged; a column with fewer than eight pixels left before width
// when there is none. Kept apart from the pixel code: in one loop with it
// the compiler left the skip short of registers, at twice the cost.
uInt32 firstChangedBlock(const uInt8* current, const uInt8* previous, uInt32 x, uInt32 width)
{
  std::size_t block = x;
  while(block + 8 <= width && changedBytes<uint64_t>(current + block, previous + block) == 0)
    block += 8;
  return static_cast<uInt32>(block);
}

}  // namespace

void FrameDraw::collectRuns(const uInt8* current, const uInt8* previous, uInt32 width, uInt16 y,
                            bool wholeFrame)
{
  myCurrentCount = 0;
  if(wholeFrame)
  {
    addChangedPixels(current, previous, 0, width, y, true);
    return;
  }

  // Unchanged pixels are skipped eight at a time, two groups of four per
  // word comparison: a still line of 160 pixels costs 20 comparisons
  // rather than 40. A block that differs is still decided group by group:
  // the halves of its difference, taken in memory order, are its groups.
  uInt32 x = firstChangedBlock(current, previous, 0, width);
  while(x + 8 <= width)
  {
    uint64_t blockDifference = changedBytes<uint64_t>(current + x, previous + x);
    uInt32 groupDifference[2];
    std::memcpy(groupDifference, &blockDifference, sizeof(groupDifference));
    if(groupDifference[0] != 0)
      addChangedPixels(current, previous, x, x + 4, y, false);
    if(groupDifference[1] != 0)
      addChangedPixels(current, previous, x + 4, x + 8, y, false);
    x = firstChangedBlock(current, previous, x + 8, width);
  }

  // Fewer than eight pixels remain: at most a group of four, then a shorter
  // group when the width is no multiple of four.
  for(; x < width; x += 4)
  {
    uInt32 groupEnd = x + 4 < width ? x + 4 : width;
    if(groupEnd - x == 4 && changedBytes<uInt32>(current + x, previous + x) == 0)
      continue;
    addChangedPixels(current, previous, x, groupEnd, y, false);
  }
}

void FrameDraw::addChangedPixels(const uInt8* current, const uInt8* previous, uInt32 x, uInt32 end,
                                 uInt16 y, bool wholeFrame)
{
  for(; x < end; ++x)
  {
    if(wholeFrame || current[x] != previous[x])
      addPixel(current[x], static_cast<uInt16>(x), y);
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
