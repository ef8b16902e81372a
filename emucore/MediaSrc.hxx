// The emulation core's picture output, implemented by the TIA. The front
// ends and the snapshot writer run the emulation one frame at a time
// through it and read the finished frames: height lines of width bytes,
// one palette index per pixel, lines top to bottom with nothing between
// them. The palette holds 256 colours as 0x00RRGGBB.
#ifndef MEDIASRC_HXX
#define MEDIASRC_HXX

#include <string>

#include "Types.hxx"

class MediaSource
{
  public:
    MediaSource();
    virtual ~MediaSource();

    // Emulates one whole frame; does nothing while paused.
    virtual void runFrame() = 0;
    // Enters (true) or leaves (false) the paused state and mutes or
    // restores the sound; returns whether the state changed.
    virtual bool setPaused(bool state) = 0;
    // Shows the text over the picture for the given number of frames.
    virtual void showMessage(const std::string& message, Int32 duration) = 0;
    // The frame pointers may change with every runFrame (two buffers are
    // swapped): fetch them again after each frame. Never freed by callers.
    virtual const uInt8* currentFrame() const = 0;
    virtual const uInt8* previousFrame() const = 0;
    virtual const uInt32* palette() const = 0;
    virtual uInt32 height() const = 0;
    virtual uInt32 width() const = 0;
    // Scanlines the last emulated frame took.
    virtual uInt32 scanlineCount() const = 0;

  private:
    MediaSource& operator=(const MediaSource&);
};

#endif
