#include "Snapshot.hxx"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "Console.hxx"
#include "FrontEndState.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"
#include "Settings.hxx"

namespace {

// The numbered names end here, and a numbered name must fit 1023 bytes with
// its terminating zero: beyond either the snapshot is refused, so the search
// for a free name always ends.
const Int32 highestSnapshotNumber = 9999;
const std::string::size_type longestName = 1022;

void pngWriteCallback(png_structp png, png_bytep data, png_size_t length)
{
  std::fwrite(data, 1, length, static_cast<FILE*>(png_get_io_ptr(png)));
}

void pngFlushCallback(png_structp png)
{
  std::fflush(static_cast<FILE*>(png_get_io_ptr(png)));
}

void pngWarningCallback(png_structp, png_const_charp message)
{
  std::cerr << "Snapshot:  libpng warning: " << message << std::endl;
}

// Never returns into libpng: the write is abandoned through the jump set up
// in writeImage.
void pngErrorCallback(png_structp png, png_const_charp message)
{
  std::cerr << "Snapshot:  libpng error: " << message << std::endl;
  png_longjmp(png, 1);
}

// What a libpng write holds; kept outside writeImage so that nothing with a
// destructor lies between the jump and its target.
struct PngWrite
{
    png_structp png;
    png_infop info;
    png_bytep row;
};

void writeRows(PngWrite& write, const uInt8* frame, uInt32 width, uInt32 height, uInt32 zoom)
{
  for(uInt32 y = 0; y < height; ++y)
  {
    png_bytep out = write.row;
    for(uInt32 x = 0; x < width; ++x)
      for(uInt32 k = 0; k < 2 * zoom; ++k)
        *out++ = frame[y * width + x];
    for(uInt32 k = 0; k < zoom; ++k)
      png_write_row(write.png, write.row);
  }
}

bool writeImage(PngWrite& write, FILE* file, const uInt8* palette, const uInt8* frame, uInt32 width,
                uInt32 height, uInt32 zoom)
{
  write.png =
    png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngErrorCallback, pngWarningCallback);
  if(write.png == nullptr)
  {
    std::cerr << "Snapshot:  Couldn't allocate memory for PNG file\n";
    return false;
  }
  if(setjmp(png_jmpbuf(write.png)))
    return false;

  write.info = png_create_info_struct(write.png);
  if(write.info == nullptr)
  {
    std::cerr << "Snapshot:  Couldn't create image information for PNG file\n";
    return false;
  }
  png_set_write_fn(write.png, file, pngWriteCallback, pngFlushCallback);
  png_set_IHDR(write.png, write.info, 2 * zoom * width, zoom * height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colors[256];
  for(int i = 0; i < 256; ++i)
    colors[i] = png_color{palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]};
  png_set_PLTE(write.png, write.info, colors, 256);
  png_write_info(write.png, write.info);
  png_set_packing(write.png);

  write.row = static_cast<png_bytep>(png_malloc(write.png, 2 * zoom * width));
  writeRows(write, frame, width, height, zoom);
  png_write_end(write.png, write.info);
  return true;
}

// Opens the file for writing. An existing regular file is overwritten in
// place, so it keeps its mode, owner and other links, and its directory
// need not be writable; a missing one is created. A link at the name, or
// anything but a regular file, is refused rather than written through.
FILE* openFile(const std::string& fileName)
{
  // Without O_NONBLOCK a FIFO at the name would hold the program until a
  // reader came.
  int fd = open(fileName.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if(fd < 0 && errno == ENOENT)
    fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0664);
  else if(fd >= 0)
  {
    struct stat status;
    if(fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ftruncate(fd, 0) != 0 ||
       fcntl(fd, F_SETFL, 0) != 0)
    {
      close(fd);
      return nullptr;
    }
  }
  if(fd < 0)
    return nullptr;

  FILE* file = fdopen(fd, "wb");
  if(file == nullptr)
  {
    close(fd);
    unlink(fileName.c_str());
  }
  return file;
}

// A link counts as a name taken, wherever it points: a dangling one must
// not pass for free and then refuse the file.
bool exists(const std::string& name)
{
  struct stat status;
  return lstat(name.c_str(), &status) == 0;
}

bool isLink(const std::string& name)
{
  struct stat status;
  return lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The lowest free name: the path with ".png", else with "_1.png",
// "_2.png" ...; empty when none is left.
std::string freeNumberedName(const std::string& path)
{
  if(!exists(path + ".png"))
    return path + ".png";
  for(Int32 number = 1; number <= highestSnapshotNumber; ++number)
  {
    std::string name = path + "_" + std::to_string(number) + ".png";
    if(name.size() > longestName)
      return std::string();
    if(!exists(name))
      return name;
  }
  return std::string();
}

// Blanks become "_" in the whole path; in the name, which comes from the
// properties file, "/" does too, so the file stays in the directory.
std::string withUnderscores(std::string text, bool slashesToo)
{
  for(char& c : text)
    if(c == ' ' || (slashesToo && c == '/'))
      c = '_';
  return text;
}

}  // namespace

Snapshot::Snapshot()
  : myPngPalette(nullptr)
{
}

Snapshot::~Snapshot()
{
  delete[] myPngPalette;
}

bool Snapshot::buildPalette(const MediaSource& source)
{
  if(myPngPalette != nullptr)
    return true;
  myPngPalette = new(std::nothrow) uInt8[256 * 3];
  if(myPngPalette == nullptr)
  {
    std::cerr << "Snapshot:  Couldn't allocate memory for PNG palette\n";
    return false;
  }

  // The odd indices carry the colour of the even one below them.
  const uInt32* colors = source.palette();
  for(int i = 0; i < 256; ++i)
  {
    uInt32 color = colors[i & ~1];
    myPngPalette[3 * i] = static_cast<uInt8>(color >> 16);
    myPngPalette[3 * i + 1] = static_cast<uInt8>(color >> 8);
    myPngPalette[3 * i + 2] = static_cast<uInt8>(color);
  }
  return true;
}

bool Snapshot::writePng(const std::string& fileName, const MediaSource& source, Int32 zoom)
{
  const uInt8* frame = source.currentFrame();
  uInt32 width = source.width();
  uInt32 height = source.height();

  FILE* file = openFile(fileName);
  if(file == nullptr)
    return false;

  // Sizes beyond what a PNG can hold are refused before anything multiplies
  // them; a zoom of 0 is left to libpng, which reports the empty image.
  uint64_t imageWidth = 2 * static_cast<uint64_t>(zoom) * width;
  uint64_t imageHeight = static_cast<uint64_t>(zoom) * height;
  bool written = zoom >= 0 && imageWidth <= PNG_UINT_31_MAX && imageHeight <= PNG_UINT_31_MAX;

  PngWrite write = {nullptr, nullptr, nullptr};
  written = written && buildPalette(source) &&
            writeImage(write, file, myPngPalette, frame, width, height, static_cast<uInt32>(zoom));
  if(write.png != nullptr)
  {
    png_free(write.png, write.row);
    png_destroy_write_struct(&write.png, &write.info);
  }

  written = !std::ferror(file) && written;
  written = std::fclose(file) == 0 && written;
  if(!written)
    unlink(fileName.c_str());
  return written;
}

void saveSnapshot()
{
  saveSnapshot(snapshot, *settings, console->properties(), console->mediaSource());
}

void saveSnapshot(Snapshot* writer, const Settings& choice, const Properties& cartridge,
                  const MediaSource& source)
{
  if(writer == nullptr)
  {
    std::cerr << "Snapshot support disabled.\n";
    return;
  }

  std::string name;
  if(choice.snapshotNaming == "romname")
    name = cartridge.get("Cartridge.Name");
  else if(choice.snapshotNaming == "md5sum")
    name = cartridge.get("Cartridge.MD5");
  else
  {
    std::cerr << "ERROR: unknown name " << choice.snapshotNaming << " for snapshot type"
              << std::endl;
    return;
  }

  // An empty directory means the current one, never the file-system root.
  std::string directory = choice.snapshotDirectory.empty() ? "." : choice.snapshotDirectory;
  std::string path = withUnderscores(directory, false) + "/" + withUnderscores(name, true);

  std::string fileName;
  if(choice.multipleSnapshots)
    fileName = freeNumberedName(path);
  else
  {
    // A link planted at the name goes, and its target stays as it was; a
    // regular file is overwritten in place.
    fileName = path + ".png";
    if(isLink(fileName))
      unlink(fileName.c_str());
  }

  if(!fileName.empty() && writer->writePng(fileName, source, choice.zoom))
    std::cerr << "Snapshot saved as " << fileName << std::endl;
  else
    std::cerr << "Couldn't create snapshot " << (fileName.empty() ? path + ".png" : fileName)
              << std::endl;
}
