// Drawing of changed pixels, shared by both front ends. Once per frame the
// front end hands it the current and the previous frame; it collects the
// changed pixels of each line into runs of one colour, merges a run with the
// run of the same place, width and colour on the line above into a taller
// rectangle, and passes every finished rectangle to the front end's fillRect,
// which scales it by the zoom and fills it with one request.
#ifndef FRAMEDRAW_HXX
#define FRAMEDRAW_HXX

#include "Types.hxx"

// A run of pixels of one colour, in frame pixels.
struct FrameRect
{
    uInt8 color;
    uInt16 x;
    uInt16 y;
    uInt16 width;
    uInt16 height;
};

class FrameDraw
{
  public:
    // The widest frame the TIA produces; a line holds at most one run per pixel.
    static constexpr uInt32 maxWidth = 160;

    virtual ~FrameDraw() = default;

    // Compares height lines of width bytes; every changed pixel (every pixel
    // with wholeFrame) ends up in exactly one rectangle passed to fillRect.
    void drawChanges(const uInt8* current, const uInt8* previous, uInt32 width, uInt32 height,
                     bool wholeFrame);

  protected:
    virtual void fillRect(const FrameRect& rect) = 0;

  private:
    void collectRuns(const uInt8* current, const uInt8* previous, uInt32 width, uInt16 y,
                     bool wholeFrame);
    // The pixels from x up to end that changed (all with wholeFrame).
    void addChangedPixels(const uInt8* current, const uInt8* previous, uInt32 x, uInt32 end,
                          uInt16 y, bool wholeFrame);
    void addPixel(uInt8 color, uInt16 x, uInt16 y);
    void mergeWithPending();

    FrameRect myRunsA[maxWidth];
    FrameRect myRunsB[maxWidth];
    FrameRect* myCurrentRuns = myRunsA;
    FrameRect* myPendingRuns = myRunsB;
    uInt16 myCurrentCount = 0;
    uInt16 myPendingCount = 0;
};

#endif
