// Snapshots of the running emulation as palette PNG files, written through
// libpng. The front end's display set-up creates the one writer (global
// snapshot) and its shut-down deletes it; the snapshot key calls
// saveSnapshot, which names the file after the cartridge and has the writer
// store the current frame at the window's scale: each frame pixel becomes a
// block of 2 x zoom by zoom image pixels.
#ifndef SNAPSHOT_HXX
#define SNAPSHOT_HXX

#include <string>

#include "Types.hxx"

class Console;
class MediaSource;
class Properties;
class Settings;

class Snapshot
{
  public:
    Snapshot();
    ~Snapshot();

    // Writes the source's current frame into the named file: an existing
    // regular file is overwritten in place, a missing one is created, a
    // link or any other kind of file is refused. True only when the whole
    // image was written and the file closed without error; after a failure
    // no file is left.
    bool writePng(const std::string& fileName, const MediaSource& source, Int32 zoom);

  private:
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    bool buildPalette(const MediaSource& source);

    // 256 entries of red, green, blue; built by the first snapshot and kept.
    uInt8* myPngPalette;
};

// Takes a snapshot of the running console with the globals snapshot,
// settings and console, reporting the outcome on the standard error stream.
void saveSnapshot();

// The same with its inputs given: the file goes to the choice's snapshot
// directory (the current directory when that is empty), named after the
// cartridge's "Cartridge.Name" or "Cartridge.MD5" as the choice's naming
// says.
void saveSnapshot(Snapshot* writer, const Settings& choice, const Properties& cartridge,
                  const MediaSource& source);

#endif
