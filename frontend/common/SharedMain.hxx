// The main of both programs: each program's main hands runProgram what sets
// it apart (its usage text, display, joysticks, shut-down and frame-loop
// steps), and runProgram assembles the system around the cartridge named
// last on the command line, runs the frame loop until the user quits and
// releases everything. It works on the state of FrontEndState.hxx.
#ifndef SHAREDMAIN_HXX
#define SHAREDMAIN_HXX

#include <cstddef>

#include "MainSteps.hxx"

// What sets one program apart.
struct ProgramParts
{
    const char* const* usageLines;
    std::size_t usageCount;
    // False, after its messages, when the program cannot show the frames.
    bool (*initDisplay)();
    void (*openJoysticks)();
    // Releases what main and initDisplay created; safe at any stage.
    void (*shutDown)();
    FrameLoopSteps steps;
};

// The status main returns: 0 after the frame loop, 1 when the program stops
// at start-up (no settings, a cartridge or "-pro" file that cannot be read,
// a "Cartridge.Type" that names no scheme, no display) or when the loop
// ended because the display was lost; without any argument the process ends
// with status 1 after the usage text.
int runProgram(int argc, char* argv[], const ProgramParts& parts);

#endif
