// The main of both programs; see SharedMain.hxx.
#include "SharedMain.hxx"

#include <cstdlib>
#include <iostream>
#include <new>
#include <string>

#include "Cart.hxx"
#include "Console.hxx"
#include "FrontEndState.hxx"
#include "MediaSrc.hxx"
#include "PropsSet.hxx"
#include "Settings.hxx"
#include "SoundUnix.hxx"
#include "StartUp.hxx"

int runProgram(int argc, char* argv[], const ProgramParts& parts)
{
  settings = new(std::nothrow) Settings();
  if(settings == nullptr)
  {
    std::cerr << "ERROR: Couldn't create settings." << std::endl;
    parts.shutDown();
    return 1;
  }

  readSettingsFile();
  // An empty argument vector (argc 0, no program name either) has no last
  // argument to read.
  if(argc < 1 || !settings->parseCommandLine(argc, argv))
  {
    printUsage(parts.usageLines, parts.usageCount);
    std::exit(1);
  }

  // argc is at least 2 here, since parseCommandLine refuses 1, so this is never the program name.
  const char* file = argv[argc - 1];
  uInt32 size = 0;
  uInt8* image = readCartridge(file, size);
  if(image == nullptr)
  {
    parts.shutDown();
    return 1;
  }

  PropertiesSet propertiesSet;
  if(!loadPropertiesFile(propertiesSet))
  {
    delete[] image;
    parts.shutDown();
    return 1;
  }

  // Declared outside the try block so that it outlives the console, which shutDown releases before
  // this function returns.
  SoundUnix sound(settings->volume);
  std::string name = baseName(file);
  try
  {
    // If construction throws, console stays null and the shutDown below must cope with that.
    console = new Console(image, size, name.c_str(), inputEvent, propertiesSet, sound);
  }
  catch(const Cartridge::UnknownType& error)
  {
    std::cerr << error.what() << std::endl;
    delete[] image;
    parts.shutDown();
    return 1;
  }
  // From here on the console must not point into the image.
  delete[] image;

  if(!parts.initDisplay())
  {
    std::cerr << "ERROR: Couldn't set up display.\n";
    parts.shutDown();
    return 1;
  }
  parts.openJoysticks();

  FrameCounts counts;
  // At 60 frames per second the period is 1000000 / 60 = 16666 microseconds; Settings keeps the
  // rate within 1 to 300, so the divisor is never 0.
  runFrameLoop(console->mediaSource(), settings->framesPerSecond, quitRequested, paused,
               parts.steps, counts);
  // Must precede shutDown, which releases the console read here.
  if(settings->showInfo)
    printStatistics(*console, counts);
  parts.shutDown();
  return displayLost ? 1 : 0;
}
