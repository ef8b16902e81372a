/*
 * Takes snapshots of made-up frames, reads the PNG files back with libpng and compares size,
 * palette and pixels with the frame. FakeMedia supplies the frames, and the SnapshotFiles fixture
 * gives each test a temporary directory, a writer, settings and cartridge properties. Some tests
 * call writePng() with a full path; the others go through saveSnapshot(), which builds the name
 * from the settings and properties, and check the message it prints on standard error. Cases that
 * need a lower privilege or a file size limit run in a child process. The last test uses the
 * argument-free saveSnapshot(), which works from the global pointers.
 */
#include "Snapshot.hxx"

#include <gtest/gtest.h>

#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Console.hxx"
#include "Event.hxx"
#include "FrontEndState.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "Props.hxx"
#include "PropsSet.hxx"
#include "Settings.hxx"
#include "Sound.hxx"

// The test's own front-end globals, which saveSnapshot() reads, in place of
// the library's (FrontEndState.cxx).
Snapshot* snapshot = nullptr;
Console* console = nullptr;

namespace {

// A frame source with a frame and a palette of the test's choosing.
class FakeMedia : public MediaSource
{
  public:
    // `frame` must hold width * height bytes, one palette index per pixel, row after row. An entry
    // packs red, green and blue from the high byte down: entry 0x10 is 0x10EF4A, from 0x10, 255 -
    // 0x10 and 0x10 ^ 0x5A.
    FakeMedia(uInt32 width, uInt32 height, std::vector<uInt8> frame)
      : myWidth(width),
        myHeight(height),
        myFrame(std::move(frame))
    {
      // Every channel differs between neighbouring entries.
      for(uInt32 i = 0; i < 256; ++i)
        myPalette[i] = (i << 16) | ((255 - i) << 8) | (i ^ 0x5A);
    }

    void runFrame() override {}
    bool setPaused(bool) override { return false; }
    void showMessage(const std::string&, Int32) override {}
    const uInt8* currentFrame() const override { return myFrame.data(); }
    const uInt8* previousFrame() const override { return myFrame.data(); }
    const uInt32* palette() const override { return myPalette; }
    uInt32 height() const override { return myHeight; }
    uInt32 width() const override { return myWidth; }
    uInt32 scanlineCount() const override { return 262; }

    // Public so that a test can alter an entry between two snapshots.
    uInt32 myPalette[256];

  private:
    uInt32 myWidth;
    uInt32 myHeight;
    std::vector<uInt8> myFrame;
};

// The 3 x 2 frame most tests use: every pixel of its own value, odd ones too.
FakeMedia smallMedia()
{
  // The odd indices 0x23, 0x81 and 0x07 show that pixels are stored unchanged, although the
  // written palette pairs its entries.
  return FakeMedia(3, 2, {0x10, 0x23, 0x4E, 0x81, 0xFE, 0x07});
}

// What was read from a PNG file. `ok` starts out false, so a file that can't be opened or decoded
// is told from a good one by that flag alone.
struct PngImage
{
    bool ok = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    int interlace = 0;
    int paletteSize = 0;
    png_color palette[256];
    std::vector<uInt8> pixels;

    // Holds for images of one byte per pixel; x and y are not checked against the size.
    uInt8 at(png_uint_32 x, png_uint_32 y) const { return pixels[y * width + x]; }
};

// No C++ object lives in this frame: libpng reports read errors by longjmp.
void readPngInto(FILE* file, PngImage* image)
{
  // The null handlers select libpng's own, which print the message and jump back to the setjmp
  // below.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Returns 0 at first and nonzero when an error jumps back. It has to stand before the reading
  // calls, which would otherwise have nowhere valid to jump to.
  if(setjmp(png_jmpbuf(png)))
  {
    image->ok = false;
    png_destroy_read_struct(&png, &info, nullptr);
    return;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_get_IHDR(png, info, &image->width, &image->height, &image->bitDepth, &image->colorType,
               &image->interlace, nullptr, nullptr);
  // The colours libpng hands out belong to `info`, so they are copied before the structures are
  // destroyed.
  png_colorp colors = nullptr;
  if(png_get_PLTE(png, info, &colors, &image->paletteSize) != 0)
    for(int i = 0; i < image->paletteSize && i < 256; ++i)
      image->palette[i] = colors[i];
  // The cast makes the product 64 bits wide where size_t is, instead of wrapping at 32.
  image->pixels.resize(static_cast<size_t>(image->width) * image->height);
  for(png_uint_32 y = 0; y < image->height; ++y)
    png_read_row(png, &image->pixels[y * image->width], nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  image->ok = true;
}

PngImage readPng(const std::string& name)
{
  PngImage image;
  FILE* file = std::fopen(name.c_str(), "rb");
  if(file == nullptr)
    return image;
  readPngInto(file, &image);
  std::fclose(file);
  return image;
}

bool exists(const std::string& name)
{
  // symlink_status looks at the link itself, so a dangling link counts as existing too.
  return std::filesystem::exists(std::filesystem::symlink_status(name));
}

std::string contents(const std::string& name)
{
  // A file that can't be opened reads as an empty string, which fails a comparison with "keep".
  std::ifstream in(name);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own directory and its own writer, so neither files nor a palette already
// taken carry over from one test to the next.
class SnapshotFiles : public testing::Test
{
  protected:
    void SetUp() override
    {
      // mkdtemp writes the unique suffix over the X characters, so this must be a writable array
      // and not a literal.
      char name[] = "/tmp/plarix-snapshot-XXXXXX";
      ASSERT_NE(mkdtemp(name), nullptr);
      myDir = name;
      myChoice.snapshotDirectory = myDir;
      myChoice.snapshotNaming = "romname";
      myChoice.zoom = 1;
      myCartridge.set("Cartridge.Name", "Three Word Name");
      myCartridge.set("Cartridge.MD5", "0123456789abcdef0123456789abcdef");
    }

    void TearDown() override { std::filesystem::remove_all(myDir); }

    // saveSnapshot with this test's writer, choice and cartridge; returns
    // what it reported.
    std::string save(const MediaSource& media)
    {
      testing::internal::CaptureStderr();
      saveSnapshot(&myWriter, myChoice, myCartridge, media);
      return testing::internal::GetCapturedStderr();
    }

    std::string myDir;
    Snapshot myWriter;
    Settings myChoice;
    Properties myCartridge;
};

// A frame pixel becomes 2 * zoom columns and zoom rows: 160 by 210 at zoom 2 gives 640 by 420. The
// frame holds a single index because only the size matters here.
TEST_F(SnapshotFiles, TheImageIsTwiceZoomWideAndZoomHighPerFramePixel)
{
  // clang-format off
  struct { uInt32 width, height; Int32 zoom; png_uint_32 imageWidth, imageHeight; } cases[] = {
    { 3, 2, 1, 6, 2 },
    { 3, 2, 2, 12, 4 },
    { 3, 2, 3, 18, 6 },
    { 160, 210, 2, 640, 420 },
  };
  // clang-format on
  for(const auto& c : cases)
  {
    SCOPED_TRACE(c.zoom);
    FakeMedia media(c.width, c.height, std::vector<uInt8>(c.width * c.height, 0x42));
    std::string name = myDir + "/size" + std::to_string(c.imageWidth) + ".png";
    ASSERT_TRUE(myWriter.writePng(name, media, c.zoom));
    PngImage image = readPng(name);
    ASSERT_TRUE(image.ok);
    EXPECT_EQ(image.width, c.imageWidth);
    EXPECT_EQ(image.height, c.imageHeight);
    EXPECT_EQ(image.bitDepth, 8);
    EXPECT_EQ(image.colorType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(image.interlace, PNG_INTERLACE_NONE);
  }
}

// Maps each image pixel back to its frame pixel. At zoom 3, pixel (13, 4) belongs to row 4 / 3 = 1
// and column 13 / 6 = 2, so it must hold frame[5], which is 0x07.
TEST_F(SnapshotFiles, EachFramePixelBecomesABlockOfItsIndex)
{
  FakeMedia media = smallMedia();
  const uInt8* frame = media.currentFrame();
  for(Int32 zoom : {1, 2, 3})
  {
    SCOPED_TRACE(zoom);
    std::string name = myDir + "/blocks" + std::to_string(zoom) + ".png";
    ASSERT_TRUE(myWriter.writePng(name, media, zoom));
    PngImage image = readPng(name);
    ASSERT_TRUE(image.ok);
    for(png_uint_32 y = 0; y < image.height; ++y)
      for(png_uint_32 x = 0; x < image.width; ++x)
        ASSERT_EQ(image.at(x, y), frame[(y / zoom) * 3 + x / (2 * zoom)]) << x << "," << y;
  }
}

TEST_F(SnapshotFiles, OddPaletteEntriesCarryTheEvenEntryBelow)
{
  FakeMedia media = smallMedia();
  ASSERT_TRUE(myWriter.writePng(myDir + "/palette.png", media, 1));
  PngImage image = readPng(myDir + "/palette.png");
  ASSERT_TRUE(image.ok);
  ASSERT_EQ(image.paletteSize, 256);
  for(int i = 0; i < 256; ++i)
  {
    // Clearing the low bit gives the even partner: entry 0x11 must carry the colour of 0x10, that
    // is red 0x10, green 0xEF and blue 0x4A.
    int even = i & ~1;
    EXPECT_EQ(image.palette[i].red, even) << i;
    EXPECT_EQ(image.palette[i].green, 255 - even) << i;
    EXPECT_EQ(image.palette[i].blue, even ^ 0x5A) << i;
  }
}

// The first writePng() fixes the palette, so a change to the source afterwards doesn't reach the
// second file. Only a new writer picks up the white entry, and it shows in 0x11 as well because
// that entry copies 0x10.
TEST_F(SnapshotFiles, ThePaletteIsTakenOnceForTheWritersLife)
{
  FakeMedia media = smallMedia();
  ASSERT_TRUE(myWriter.writePng(myDir + "/first.png", media, 1));
  media.myPalette[0x10] = 0x00FFFFFF;
  ASSERT_TRUE(myWriter.writePng(myDir + "/second.png", media, 1));
  PngImage image = readPng(myDir + "/second.png");
  ASSERT_TRUE(image.ok);
  EXPECT_EQ(image.palette[0x10].red, 0x10);
  EXPECT_EQ(image.palette[0x11].red, 0x10);

  Snapshot fresh;
  ASSERT_TRUE(fresh.writePng(myDir + "/third.png", media, 1));
  EXPECT_EQ(readPng(myDir + "/third.png").palette[0x11].red, 0xFF);
}

TEST_F(SnapshotFiles, ALibpngErrorLeavesNoFile)
{
  FakeMedia media = smallMedia();
  testing::internal::CaptureStderr();
  // Zoom 0 gives an image with no columns and no rows, which libpng refuses.
  EXPECT_FALSE(myWriter.writePng(myDir + "/empty.png", media, 0));
  // libpng warns about the empty image and then gives up on it.
  std::istringstream messages(testing::internal::GetCapturedStderr());
  std::string line;
  int errors = 0;
  while(std::getline(messages, line))
  {
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    bool error = line.rfind("Snapshot:  libpng error: ", 0) == 0;
    errors += error;
    EXPECT_TRUE(error || line.rfind("Snapshot:  libpng warning: ", 0) == 0) << line;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(exists(myDir + "/empty.png"));
}

// Each name is already taken by something other than a regular file, and writePng() must fail
// without changing it. The dangling link matters because opening it for creation would make the
// file "absent" outside the chosen name.
TEST_F(SnapshotFiles, ALinkOrASpecialFileIsNeverWrittenThrough)
{
  FakeMedia media = smallMedia();
  std::ofstream(myDir + "/target") << "keep";
  symlink((myDir + "/target").c_str(), (myDir + "/link.png").c_str());
  symlink((myDir + "/absent").c_str(), (myDir + "/dangling.png").c_str());
  // A FIFO without a reader must not hold the writer up either.
  mkfifo((myDir + "/fifo.png").c_str(), 0644);
  std::filesystem::create_directory(myDir + "/directory.png");
  for(const char* name : {"/link.png", "/dangling.png", "/fifo.png", "/directory.png"})
    EXPECT_FALSE(myWriter.writePng(myDir + name, media, 1)) << name;
  EXPECT_EQ(contents(myDir + "/target"), "keep");
  EXPECT_FALSE(exists(myDir + "/absent"));
  EXPECT_TRUE(std::filesystem::is_fifo(myDir + "/fifo.png"));
  EXPECT_TRUE(std::filesystem::is_directory(myDir + "/directory.png"));
}

TEST_F(SnapshotFiles, SingleModeOverwritesAFileInPlace)
{
  // The file may be written, its directory not: the snapshot goes into the
  // same file, which keeps its mode and its second name. Root may write
  // any directory, so the snapshot is taken as another user then.
  myChoice.multipleSnapshots = false;
  FakeMedia media = smallMedia();
  std::string name = myDir + "/Three_Word_Name.png";
  std::ofstream(name) << std::string(5000, 'x');
  // An unusual mode and a second hard link give the file marks that a newly created replacement
  // would lack.
  chmod(name.c_str(), 0600);
  ASSERT_EQ(link(name.c_str(), (myDir + "/second").c_str()), 0);
  if(geteuid() == 0)
  {
    // After the switch of user the child must own the file, since mode 0600 shuts out everybody
    // else.
    ASSERT_EQ(chown(name.c_str(), 65534, 65534), 0);
  }
  // Without write permission on the directory, nothing can be created, renamed or removed in it.
  chmod(myDir.c_str(), 0555);
  struct stat before;
  ASSERT_EQ(stat(name.c_str(), &before), 0);
  // The child gives up root for itself only, and the parent can still clean up. The group changes
  // first, because after setuid the process may no longer change it. Exit code 99 tells a failed
  // switch from a failed snapshot.
  EXPECT_EXIT(
    {
      if(geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        std::_Exit(99);
      saveSnapshot(&myWriter, myChoice, myCartridge, media);
      std::_Exit(0);
    },
    testing::ExitedWithCode(0), "^Snapshot saved as " + name + "\n$");
  // Removing the directory's entries in TearDown() needs write permission again.
  chmod(myDir.c_str(), 0700);

  struct stat after;
  ASSERT_EQ(stat(name.c_str(), &after), 0);
  // The same inode, mode and link count prove that the file was rewritten and not replaced; the
  // image must then be readable through the second name too.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0600u);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_TRUE(readPng(myDir + "/second").ok);
}

TEST_F(SnapshotFiles, AFailedWriteLeavesNoPartialFile)
{
  // Bytes that do not compress make an image far larger than the stream's
  // buffer, which fails while libpng writes; the small image fails only
  // when the file is closed.
  std::vector<uInt8> noise(160 * 210);
  // A fixed seed repeats the same noise on every run. The top byte is used because the low bits of
  // such a generator repeat after short periods.
  uInt32 seed = 1;
  for(uInt8& b : noise)
    b = static_cast<uInt8>((seed = seed * 1103515245u + 12345u) >> 24);
  FakeMedia large(160, 210, noise);
  FakeMedia small = smallMedia();
  const MediaSource* sources[] = {&large, &small};
  for(const MediaSource* media : sources)
  {
    std::string name = myDir + "/full.png";
    // The limit applies to the child alone. With SIGXFSZ ignored, a write past 100 bytes returns
    // an error instead of killing the process. Even the small image exceeds that, since its
    // palette takes 768 bytes. Exit code 0 requires both a false result and no file left under the
    // name.
    EXPECT_EXIT(
      {
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        bool written = myWriter.writePng(name, *media, 1);
        std::_Exit(!written && access(name.c_str(), F_OK) != 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "")
      << media->width();
  }
}

// The search starts from the plain name each time, so a deleted _1 is filled again before _3 is
// used.
TEST_F(SnapshotFiles, MultipleModeTakesTheLowestFreeNumber)
{
  FakeMedia media = smallMedia();
  std::string path = myDir + "/Three_Word_Name";
  EXPECT_EQ(save(media), "Snapshot saved as " + path + ".png\n");
  EXPECT_EQ(save(media), "Snapshot saved as " + path + "_1.png\n");
  EXPECT_EQ(save(media), "Snapshot saved as " + path + "_2.png\n");
  std::filesystem::remove(path + "_1.png");
  EXPECT_EQ(save(media), "Snapshot saved as " + path + "_1.png\n");
  EXPECT_EQ(save(media), "Snapshot saved as " + path + "_3.png\n");
  EXPECT_TRUE(readPng(path + "_3.png").ok);
}

// A link occupies its name whether or not its target exists: the dangling one blocks the plain
// name and the live one blocks _1, which leaves _2.
TEST_F(SnapshotFiles, MultipleModePassesOverLinks)
{
  FakeMedia media = smallMedia();
  std::string path = myDir + "/Three_Word_Name";
  symlink((myDir + "/absent").c_str(), (path + ".png").c_str());
  std::ofstream(myDir + "/target") << "keep";
  symlink((myDir + "/target").c_str(), (path + "_1.png").c_str());
  EXPECT_EQ(save(media), "Snapshot saved as " + path + "_2.png\n");
  EXPECT_FALSE(exists(myDir + "/absent"));
  EXPECT_EQ(contents(myDir + "/target"), "keep");
}

// The first round replaces the link with a regular file, and the later rounds replace that file.
// The target keeps its text, and no numbered name appears.
TEST_F(SnapshotFiles, SingleModeReplacesTheFileButNotThroughALink)
{
  myChoice.multipleSnapshots = false;
  FakeMedia media = smallMedia();
  std::string name = myDir + "/Three_Word_Name.png";
  std::ofstream(myDir + "/target") << "keep";
  symlink((myDir + "/target").c_str(), name.c_str());
  for(int i = 0; i < 3; ++i)
    EXPECT_EQ(save(media), "Snapshot saved as " + name + "\n");
  EXPECT_EQ(contents(myDir + "/target"), "keep");
  EXPECT_TRUE(readPng(name).ok);
  EXPECT_FALSE(exists(myDir + "/Three_Word_Name_1.png"));
}

TEST_F(SnapshotFiles, TheNamingChoosesTheProperty)
{
  FakeMedia media = smallMedia();
  // Has no values of its own, so the name comes from the fallback properties, which say
  // "Untitled".
  Properties fallbackOnly(&Console::fallbackProperties());
  // clang-format off
  struct { const char* naming; const Properties* cartridge; std::string file; } cases[] = {
    { "romname", &myCartridge, "Three_Word_Name.png" },
    { "md5sum", &myCartridge, "0123456789abcdef0123456789abcdef.png" },
    { "romname", &fallbackOnly, "Untitled.png" },
  };
  // clang-format on
  for(const auto& c : cases)
  {
    myChoice.snapshotNaming = c.naming;
    testing::internal::CaptureStderr();
    saveSnapshot(&myWriter, myChoice, *c.cartridge, media);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Snapshot saved as " + myDir + "/" + c.file + "\n");
    EXPECT_TRUE(readPng(myDir + "/" + c.file).ok) << c.file;
  }
}

TEST_F(SnapshotFiles, SlashesInTheNameStayInTheDirectory)
{
  // Slashes and blanks become underscores while dots stay, so "../A/B C" turns into the plain file
  // name ".._A_B_C".
  myCartridge.set("Cartridge.Name", "../A/B C");
  FakeMedia media = smallMedia();
  EXPECT_EQ(save(media), "Snapshot saved as " + myDir + "/.._A_B_C.png\n");
  EXPECT_TRUE(exists(myDir + "/.._A_B_C.png"));
}

TEST_F(SnapshotFiles, BlanksInTheDirectoryBecomeUnderscores)
{
  // The directory has to exist under its converted name, as blanks in the setting are replaced
  // before the file is opened. The second save fails because no "no_snaps" was made.
  std::filesystem::create_directory(myDir + "/my_snaps");
  myChoice.snapshotDirectory = myDir + "/my snaps";
  FakeMedia media = smallMedia();
  EXPECT_EQ(save(media), "Snapshot saved as " + myDir + "/my_snaps/Three_Word_Name.png\n");
  myChoice.snapshotDirectory = myDir + "/no snaps";
  EXPECT_EQ(save(media), "Couldn't create snapshot " + myDir + "/no_snaps/Three_Word_Name.png\n");
}

// A missing directory is reported through the full file name and is not created.
TEST_F(SnapshotFiles, AMissingDirectoryGivesNoSnapshot)
{
  myChoice.snapshotDirectory = myDir + "/missing";
  FakeMedia media = smallMedia();
  EXPECT_EQ(save(media), "Couldn't create snapshot " + myDir + "/missing/Three_Word_Name.png\n");
  EXPECT_FALSE(exists(myDir + "/missing"));
}

TEST_F(SnapshotFiles, AnEmptyDirectoryMeansTheCurrentOne)
{
  // The current directory belongs to the whole process, so it is put back before TearDown()
  // deletes the one in use here.
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(myDir);
  myChoice.snapshotDirectory = "";
  FakeMedia media = smallMedia();
  std::string report = save(media);
  std::filesystem::current_path(previous);
  EXPECT_EQ(report, "Snapshot saved as ./Three_Word_Name.png\n");
  EXPECT_TRUE(exists(myDir + "/Three_Word_Name.png"));
}

// The naming is judged only when a snapshot is taken; parsing the settings accepts any word.
// Neither refusal may leave a file behind.
TEST_F(SnapshotFiles, AnUnknownNamingOrNoWriterTakesNoSnapshot)
{
  FakeMedia media = smallMedia();
  myChoice.snapshotNaming = "bogus";
  EXPECT_EQ(save(media), "ERROR: unknown name bogus for snapshot type\n");
  myChoice.snapshotNaming = "romname";
  testing::internal::CaptureStderr();
  saveSnapshot(nullptr, myChoice, myCartridge, media);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Snapshot support disabled.\n");
  EXPECT_TRUE(std::filesystem::is_empty(myDir));
}

TEST_F(SnapshotFiles, TheSearchForAFreeNumberEnds)
{
  std::string path = myDir + "/Three_Word_Name";
  // The temporary stream creates an empty file and closes it at the end of the statement. With the
  // plain name and numbers 1 to 9999 taken, the search gives up and reports the plain name; once
  // 9999 is free, it is found.
  std::ofstream(path + ".png");
  for(int number = 1; number <= 9999; ++number)
    std::ofstream(path + "_" + std::to_string(number) + ".png");
  FakeMedia media = smallMedia();
  EXPECT_EQ(save(media), "Couldn't create snapshot " + path + ".png\n");
  std::filesystem::remove(path + "_9999.png");
  EXPECT_EQ(save(media), "Snapshot saved as " + path + "_9999.png\n");
}

TEST_F(SnapshotFiles, NumberedNamesBeyondTheNameBufferAreRefused)
{
  // A path of 1020 characters: its ".png" name exists, but every numbered
  // name would be longer than 1022 characters.
  std::string directory = myDir;
  // Long paths need several levels, since a single file name is usually limited to 255 bytes. The
  // loop ends with 779 to 979 characters, which leaves 40 to 240 for the name and room for ".png".
  while(directory.size() + 1 + 200 < 1020 - 40)
  {
    directory += "/" + std::string(200, 'd');
    std::filesystem::create_directory(directory);
  }
  std::string name(1020 - directory.size() - 1, 'n');
  std::string path = directory + "/" + name;
  ASSERT_EQ(path.size(), 1020u);
  std::ofstream(path + ".png");
  myChoice.snapshotDirectory = directory;
  myCartridge.set("Cartridge.Name", name);
  FakeMedia media = smallMedia();
  EXPECT_EQ(save(media), "Couldn't create snapshot " + path + ".png\n");
}

// Points the program's globals at a test's objects while it runs.
struct RunningConsole
{
    // Takes ownership of `running`, which must come from new; the settings and the writer are only
    // borrowed and must outlive this object.
    RunningConsole(Console* running, Settings* choice, Snapshot* writer)
    {
      console = running;
      settings = choice;
      snapshot = writer;
    }

    ~RunningConsole()
    {
      delete console;
      console = nullptr;
      settings = nullptr;
      snapshot = nullptr;
    }
};

TEST_F(SnapshotFiles, TheShortFormTakesTheRunningConsole)
{
  // NOPs with the reset vector at 0xF000, named in a one-record file.
  std::vector<uInt8> image(4096, 0xEA);
  // The vector is stored low byte first, and offset 0xFFC of a 4096-byte image answers at address
  // 0xFFFC.
  image[0xFFC] = 0x00;
  image[0xFFD] = 0xF0;
  // The record is found by the digest of the image, so the name "Tiny Game" in the result proves
  // that the lookup worked. The stream closes at the end of the statement, before load() reads the
  // file.
  std::ofstream(myDir + "/game.pro") << "\"Cartridge.MD5\" \"" << md5Digest(image.data(), 4096)
                                     << "\"\n\"Cartridge.Name\" \"Tiny Game\"\n\"\"\n";
  PropertiesSet set;
  set.load(myDir + "/game.pro", &Console::fallbackProperties(), false);
  Event event;
  Sound sound;
  myChoice.zoom = 2;
  // Declared after the event, properties and sound, so the console is deleted before the objects
  // it was built with.
  RunningConsole running(new Console(image.data(), 4096, "game.bin", event, set, sound), &myChoice,
                         &myWriter);
  MediaSource& media = console->mediaSource();
  // A frame is run first so that there is a picture to compare.
  media.runFrame();

  testing::internal::CaptureStderr();
  saveSnapshot();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Snapshot saved as " + myDir + "/Tiny_Game.png\n");

  PngImage png = readPng(myDir + "/Tiny_Game.png");
  ASSERT_TRUE(png.ok);
  // The default display window is 160 by 210 pixels.
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 420u);
  // At zoom 2 a frame pixel covers 4 columns and 2 rows: image pixel (639, 419) comes from column
  // 159 of row 209, the last of the frame.
  for(png_uint_32 y = 0; y < png.height; ++y)
    for(png_uint_32 x = 0; x < png.width; ++x)
      ASSERT_EQ(png.at(x, y), media.currentFrame()[(y / 2) * media.width() + x / 4])
        << x << "," << y;
}

}  // namespace
