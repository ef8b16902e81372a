// Headless runner for tests and benchmarks: builds a Console around a ROM
// image (from a file or bytes), looks the cartridge up in an optional
// properties text written to a temporary file, as the programs do with
// their properties file, and feeds a RecordingSound. Runs frames and hands
// out the frame, which it can also write as a PNG file for a person to look
// at. Not part of the programs.
#ifndef HEADLESS_HXX
#define HEADLESS_HXX

#include <memory>
#include <string>
#include <vector>

#include "Console.hxx"
#include "Event.hxx"
#include "PropsSet.hxx"
#include "RecordingSound.hxx"
#include "Types.hxx"

class M6502;
class MediaSource;

class Headless
{
  public:
    // properties: the text of a properties file; empty means no file.
    explicit Headless(const std::vector<uInt8>& image, const std::string& properties = "");
    ~Headless();

    // The file's bytes, at most 512 KB as the programs read it; empty when
    // the file cannot be read.
    static std::vector<uInt8> readRom(const std::string& path);

    void runFrames(uInt32 count);

    Console& console();
    MediaSource& media();
    M6502& cpu();
    Event& event();
    RecordingSound& sound();

    // The frame just finished: media().height() rows of media().width().
    const uInt8* frame();
    // Digest of the frame bytes, for golden-frame checks.
    std::string frameDigest();
    // Writes the frame in the palette's colours; false on failure.
    bool writePng(const std::string& path);

  private:
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    Event myEvent;
    RecordingSound mySound;
    PropertiesSet myPropertiesSet;
    std::unique_ptr<Console> myConsole;
};

#endif
