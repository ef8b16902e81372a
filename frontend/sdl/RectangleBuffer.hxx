// The rectangles the SDL program fills in one frame, handed to the screen
// in one update. drawFrameChanges resets the buffer at the start of every
// frame and appends each rectangle it fills; the storage is kept between
// frames and grows only by doubling, so busy frames soon allocate nothing.
#ifndef RECTANGLEBUFFER_HXX
#define RECTANGLEBUFFER_HXX

#include <SDL.h>

#include "Types.hxx"

class RectangleBuffer
{
  public:
    // At least one entry.
    explicit RectangleBuffer(uInt32 capacity);
    ~RectangleBuffer();

    void append(const SDL_Rect& rect);
    SDL_Rect* data() { return myRects; }
    uInt32 count() const { return myCount; }
    // Empties the buffer and keeps its storage.
    void reset() { myCount = 0; }

  private:
    RectangleBuffer(const RectangleBuffer&) = delete;
    RectangleBuffer& operator=(const RectangleBuffer&) = delete;

    uInt32 myCapacity;
    uInt32 myCount;
    SDL_Rect* myRects;
};

#endif
