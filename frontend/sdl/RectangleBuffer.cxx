// The SDL program's rectangle buffer; see RectangleBuffer.hxx.
#include "RectangleBuffer.hxx"

#include <algorithm>

RectangleBuffer::RectangleBuffer(uInt32 capacity)
  : myCapacity(capacity),
    myCount(0),
    myRects(nullptr)
{
  // Doubling an empty buffer would never make room.
  plarixAssert(capacity >= 1);
  myRects = new SDL_Rect[myCapacity];
}

RectangleBuffer::~RectangleBuffer()
{
  delete[] myRects;
}

void RectangleBuffer::append(const SDL_Rect& rect)
{
  if(myCount == myCapacity)
  {
    SDL_Rect* larger = new SDL_Rect[2 * myCapacity];
    std::copy(myRects, myRects + myCount, larger);
    delete[] myRects;
    myRects = larger;
    myCapacity *= 2;
  }
  myRects[myCount++] = rect;
}
