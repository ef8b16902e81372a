// The steps of the shared main; see MainSteps.hxx.
#include "MainSteps.hxx"

#include <fstream>
#include <iostream>

#include "Clock.hxx"
#include "Console.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"

void printUsage(const char* const* lines, std::size_t count)
{
  for(std::size_t i = 0; i < count; ++i)
    std::cerr << lines[i] << std::endl;
}

namespace {

void reportUnreadable(const char* file)
{
  std::cerr << "ERROR: Couldn't open " << file << "..." << std::endl;
}

}  // namespace

uInt8* readCartridge(const char* file, uInt32& size)
{
  std::ifstream in(file, std::ios::binary);
  if(!in)
  {
    reportUnreadable(file);
    return nullptr;
  }
  uInt8* image = new uInt8[imageBufferSize];
  in.read(reinterpret_cast<char*>(image), imageBufferSize);
  // A short file ends the read with eofbit and failbit; badbit, or failbit
  // without eofbit, is a read that failed, as on a directory, which opens
  // like a file.
  if(in.bad() || (in.fail() && !in.eof()))
  {
    delete[] image;
    reportUnreadable(file);
    return nullptr;
  }
  size = static_cast<uInt32>(in.gcount());
  return image;
}

std::string baseName(const std::string& path)
{
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void runFrameLoop(MediaSource& source, Int32 framesPerSecond, const bool& quitRequested,
                  const bool& paused, const FrameLoopSteps& steps, FrameCounts& counts)
{
  // Whole microseconds, rounded down: 60 frames per second give 16666. The rate must be at least
  // 1, which setFramesPerSecond ensures by keeping it within 1 to 300.
  uInt32 period = 1000000 / static_cast<uInt32>(framesPerSecond);
  while(!quitRequested)
  {
    steps.pollInput();
    if(paused)
    {
      // A paused pass runs no frame and leaves the counts alone, so time spent paused does not
      // lower the reported rate.
      steps.drawFrameChanges(source);
      steps.pausedWait();
      continue;
    }

    uInt32 start = currentMicroseconds();
    source.runFrame();
    steps.drawFrameChanges(source);
    steps.pollInput();
    // A busy wait, so that each frame starts as close to its time as can be.
    while(currentMicroseconds() - start < period)
      ;
    // Read again after the wait, so the sum covers the whole paced frame: 600 frames adding up to
    // 10000000 microseconds are reported as 60 frames/second.
    counts.frameTimeSum += currentMicroseconds() - start;
    ++counts.framesDrawn;
  }
}

void printStatistics(Console& console, const FrameCounts& counts)
{
  // Paused for the whole run, no frame ran and the rate is 0.
  double rate = 0.0;
  if(counts.framesDrawn > 0)
    rate = static_cast<double>(counts.framesDrawn) /
           (static_cast<double>(counts.frameTimeSum) / 1000000.0);

  const Properties& properties = console.properties();
  std::cout << "\n"
            << counts.framesDrawn << " total frames drawn\n"
            << rate << " frames/second\n"
            << console.mediaSource().scanlineCount() << " scanlines in last frame\n"
            << "\n"
            << "Cartridge Name: " << properties.get("Cartridge.Name") << "\n"
            << "Cartridge MD5:  " << properties.get("Cartridge.MD5") << "\n\n";
}
