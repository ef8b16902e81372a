/*
 * Builds a console around a cartridge image held in memory and steps it frame by frame. The
 * constructor loads the properties first, because the console is built from them, and also hands
 * it the member event and sound. After runFrames, the digest and the PNG writer both read the
 * media source's current frame, so they describe whichever frame ran last.
 */
#include "Headless.hxx"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "M6502.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "System.hxx"

namespace {

const std::streamsize maxRomSize = 512 * 1024;

// A properties file in the temporary directory, removed again once the
// console has looked its cartridge up.
class TemporaryFile
{
  public:
    explicit TemporaryFile(const std::string& text)
    {
      char name[] = "/tmp/plarix-headless-XXXXXX";
      int fd = mkstemp(name);
      if(fd < 0)
        return;
      // Set only after mkstemp succeeds, so an empty name tells the destructor there is nothing to
      // unlink.
      myName = name;
      ssize_t written = write(fd, text.data(), text.size());
      close(fd);
      if(written != static_cast<ssize_t>(text.size()))
        std::fprintf(stderr, "Headless: could not write %s\n", name);
    }

    ~TemporaryFile()
    {
      if(!myName.empty())
        unlink(myName.c_str());
    }

    const std::string& name() const { return myName; }

  private:
    std::string myName;
};

// No C++ object lives in this frame: libpng reports errors by longjmp.
bool writeRgbPng(FILE* out, uInt32 width, uInt32 height, png_bytep* rows)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if(png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 at first, and nonzero when a later libpng call fails and jumps back here, so
  // both failures share this cleanup.
  if(info == nullptr || setjmp(png_jmpbuf(png)) != 0)
  {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Headless::Headless(const std::vector<uInt8>& image, const std::string& properties)
{
  std::unique_ptr<TemporaryFile> file;
  if(!properties.empty())
    file.reset(new TemporaryFile(properties));
  myPropertiesSet.load(file ? file->name() : std::string(), &Console::fallbackProperties(), false);
  myConsole.reset(new Console(image.data(), static_cast<uInt32>(image.size()), "headless", myEvent,
                              myPropertiesSet, mySound));
}

// Members go in reverse order of declaration, so the console is destroyed before the event,
// properties and sound it was built with.
Headless::~Headless()
{
}

std::vector<uInt8> Headless::readRom(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::vector<uInt8> image(maxRomSize);
  in.read(reinterpret_cast<char*>(image.data()), maxRomSize);
  // A short read still sets gcount: a 4096-byte file leaves 4096 entries, an unopened one 0.
  image.resize(static_cast<size_t>(in.gcount()));
  return image;
}

void Headless::runFrames(uInt32 count)
{
  for(uInt32 i = 0; i < count; ++i)
    media().runFrame();
}

Console& Headless::console()
{
  return *myConsole;
}

MediaSource& Headless::media()
{
  return myConsole->mediaSource();
}

M6502& Headless::cpu()
{
  return *myConsole->system().cpu();
}

Event& Headless::event()
{
  return myEvent;
}

RecordingSound& Headless::sound()
{
  return mySound;
}

const uInt8* Headless::frame()
{
  return media().currentFrame();
}

std::string Headless::frameDigest()
{
  // Hashes palette indexes, one byte per pixel, so a change of palette alone leaves the digest the
  // same.
  return md5Digest(frame(), media().width() * media().height());
}

bool Headless::writePng(const std::string& path)
{
  uInt32 width = media().width();
  uInt32 height = media().height();
  const uInt32* palette = media().palette();
  std::vector<png_byte> pixels(width * height * 3);
  std::vector<png_bytep> rows(height);
  for(uInt32 i = 0; i < width * height; ++i)
  {
    uInt32 colour = palette[frame()[i]];
    // Palette entries are 0xRRGGBB: 0x123456 is stored as 0x12, 0x34, 0x56.
    pixels[i * 3] = (colour >> 16) & 0xFF;
    pixels[i * 3 + 1] = (colour >> 8) & 0xFF;
    pixels[i * 3 + 2] = colour & 0xFF;
  }
  for(uInt32 y = 0; y < height; ++y)
    rows[y] = pixels.data() + y * width * 3;

  FILE* out = std::fopen(path.c_str(), "wb");
  if(out == nullptr)
    return false;
  bool written = writeRgbPng(out, width, height, rows.data());
  // fclose comes first so the file is closed even after a failed write, and a failed final flush
  // also returns false.
  return std::fclose(out) == 0 && written;
}
