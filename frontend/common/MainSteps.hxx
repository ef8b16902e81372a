// The steps of the shared main (SharedMain.hxx): the usage text, reading
// the cartridge file, its base name, the frame loop and the "-showinfo"
// statistics. runProgram calls them with the program's file-level state and
// its own input, drawing and paused-wait steps.
#ifndef MAINSTEPS_HXX
#define MAINSTEPS_HXX

#include <cstddef>
#include <cstdint>
#include <string>

#include "Types.hxx"

class Console;
class MediaSource;

// The size of main's cartridge load buffer; a longer file gives only its
// first bytes.
constexpr uInt32 imageBufferSize = 524288;

// What the frame loop counts for the statistics. The time sum has 64 bits
// so that a long session does not wrap it.
struct FrameCounts
{
    uInt32 framesDrawn = 0;
    uint64_t frameTimeSum = 0;
};

// The program's own steps, called by the frame loop.
struct FrameLoopSteps
{
    void (*pollInput)();
    void (*drawFrameChanges)(MediaSource& source);
    // The sleep of a paused pass.
    void (*pausedWait)();
};

// Writes every line, each with a line end, to the standard error stream.
void printUsage(const char* const* lines, std::size_t count);

// Reads at most imageBufferSize bytes of the cartridge file into a new
// buffer and sets size to the number read; null, after the message, when
// the file cannot be opened or read (an empty file is read, with size 0).
uInt8* readCartridge(const char* file, uInt32& size);

// The text after the last "/" of the path, or the whole path.
std::string baseName(const std::string& path);

// Runs passes until quitRequested is set; the two flags are read afresh
// before every step that depends on them, since the input step sets them.
void runFrameLoop(MediaSource& source, Int32 framesPerSecond, const bool& quitRequested,
                  const bool& paused, const FrameLoopSteps& steps, FrameCounts& counts);

// Writes the statistics to the standard output stream.
void printStatistics(Console& console, const FrameCounts& counts);

#endif
