// The TIA in whole frames: small 2600 programs of our own (tests/roms/tia_*.asm,
// assembled by the build) run in a Console, and rows of the finished frame
// are compared with the bytes the chip has to draw, worked out by hand from
// the processor cycle at which each program writes. Every frame program
// runs on both CPU engines: for the stores and plain reads these programs
// use, both engines make the access at the same cycle count.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Event.hxx"
#include "Headless.hxx"
#include "MD5.hxx"
#include "MediaSrc.hxx"
#include "RecordingSound.hxx"
#include "Sound.hxx"

namespace {

// The colours the programs give their objects (see the .asm files).
const uInt8 BK = 0x80;
const uInt8 P0 = 0x1E;
const uInt8 P1 = 0x36;
const uInt8 PF = 0xC6;

typedef std::vector<std::pair<std::string, std::string>> Entries;

std::vector<uInt8> program(const std::string& name)
{
  return Headless::readRom(std::string(PLARIX_BUILD_DIR) + "/tests/" + name + ".bin");
}

std::string recordFor(const std::vector<uInt8>& image, const Entries& entries)
{
  std::string text = "\"Cartridge.MD5\" \"" +
      md5Digest(image.data(), static_cast<uInt32>(image.size())) + "\"\n";
  for(const auto& entry : entries)
    text += "\"" + entry.first + "\" \"" + entry.second + "\"\n";
  return text + "\"\"\n";
}

// Pixels first-last (inclusive) in one colour; the rest of the row is the
// background.
struct Span
{
  uInt32 first;
  uInt32 last;
  uInt8 colour;
};

struct RowCase
{
  uInt32 row;
  std::vector<Span> spans;
};

// A row as its runs of equal bytes, "first-last:colour", so that a failure
// shows where the picture differs.
std::string runs(const uInt8* row, uInt32 width)
{
  std::ostringstream out;
  uInt32 start = 0;
  for(uInt32 x = 1; x <= width; ++x)
  {
    if(x == width || row[x] != row[start])
    {
      char text[24];
      std::snprintf(text, sizeof(text), "%u-%u:%02X ", start, x - 1, row[start]);
      out << text;
      start = x;
    }
  }
  return out.str();
}

std::string expectedRuns(const std::vector<Span>& spans, uInt8 background)
{
  std::vector<uInt8> row(160, background);
  for(const Span& span : spans)
    for(uInt32 x = span.first; x <= span.last; ++x)
      row[x] = span.colour;
  return runs(row.data(), 160);
}

// Rows 0 to count - 1 of a 160-pixel frame: the rows in the table as given,
// every other row all background.
void expectRows(const uInt8* frame, uInt32 count, const std::vector<RowCase>& cases,
    uInt8 background)
{
  std::vector<std::vector<Span>> wanted(count);
  for(const RowCase& c : cases)
    wanted[c.row] = c.spans;
  for(uInt32 r = 0; r < count; ++r)
    EXPECT_EQ(runs(frame + r * 160, 160), expectedRuns(wanted[r], background)) << "row " << r;
}

// Frame programs, run on the engine named by the test parameter.
class TIAFrame : public ::testing::TestWithParam<const char*>
{
  protected:
    std::unique_ptr<Headless> start(const std::string& name, Entries entries = Entries())
    {
      std::vector<uInt8> image = program(name);
      if(image.empty())
        ADD_FAILURE() << "test program " << name << ".bin was not built";
      entries.push_back({"Emulation.CPU", GetParam()});
      return std::unique_ptr<Headless>(new Headless(image, recordFor(image, entries)));
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, TIAFrame, ::testing::Values("Low", "High"));

// tia_position: rows 0-79.
const std::vector<RowCase> positionRows = {
  // RESP0 and RESP1: 3 in horizontal blank, else (hpos - 63) mod 160.
  {1, {{3, 10, P0}}},
  {4, {{3, 10, P0}}},
  {7, {{6, 13, P0}}},
  {10, {{57, 64, P0}}},
  {13, {{0, 3, P0}, {156, 159, P0}}},
  {16, {{57, 64, P1}}},
  // RESM0, RESM1, RESBL: 2 in horizontal blank, else (hpos - 64) mod 160.
  {19, {{2, 2, P0}}},
  {22, {{56, 56, P0}}},
  {25, {{155, 155, P1}}},
  {28, {{26, 26, PF}}},
  {31, {{2, 2, PF}}},
  // Resets at fixed distances from an HMOVE, which blanks columns 0-7.
  {33, {{0, 7, 0}}}, {34, {{8, 8, P0}}},
  {36, {{0, 7, 0}}}, {37, {{3, 3, P1}}},
  {39, {{0, 7, 0}}}, {40, {{10, 10, PF}}},
  {42, {{0, 7, 0}}}, {43, {{3, 3, PF}}},
  {45, {{0, 7, 0}}}, {46, {{6, 6, PF}}},
  {48, {{0, 7, 0}}}, {49, {{5, 5, PF}}},
  {51, {{0, 7, 0}}}, {52, {{2, 2, PF}}},
  {55, {{0, 7, 0}}}, {56, {{10, 10, PF}}},
  // Missile and ball resets draw 8 clocks late.
  {59, {{11, 18, P0}, {90, 93, P0}}},
  {62, {{11, 18, PF}, {90, 93, PF}}},
  // RESP0 while the player is drawn: within the copy, at its start, past it.
  {65, {{39, 46, P0}}}, {66, {{45, 52, P0}}},
  {69, {{42, 49, P0}}}, {70, {{42, 49, P0}}},
  {73, {{39, 46, P0}}}, {74, {{60, 67, P0}}},
  // NUSIZ0 right after the reset shows the suppressed copy again.
  {77, {{40, 71, P0}, {133, 149, P0}}}, {78, {{118, 149, P0}}},
};

TEST_P(TIAFrame, ObjectPositionsFollowTheCycleOfTheResetWrite)
{
  auto run = start("tia_position");
  run->runFrames(2);
  expectRows(run->frame(), 80, positionRows, BK);
}


// tia_hmove: rows 0-109. Colour 0 spans are HMOVE blanks.
const std::vector<RowCase> hmoveRows = {
  // HMOVE early in the line: the whole motion, and a blank on its line.
  {1, {{0, 7, 0}}}, {2, {{71, 78, P0}}},
  {5, {{0, 7, 0}}}, {6, {{86, 93, P0}}},
  {9, {{0, 7, 0}}}, {10, {{77, 84, P0}}},
  {13, {{0, 7, 0}}}, {14, {{79, 86, P0}}},
  // Cycles 4-20: at least the cycle's own motion.
  {17, {{0, 7, 0}}}, {18, {{73, 80, P0}}},
  {21, {{0, 7, 0}}}, {22, {{78, 85, P0}}},
  {25, {{0, 7, 0}}}, {26, {{86, 93, P0}}},
  {29, {{0, 7, 0}}}, {30, {{81, 88, P0}}},
  {33, {{0, 7, 0}}}, {34, {{84, 91, P0}}},
  {37, {{0, 7, 0}}}, {38, {{85, 92, P0}}},
  // Cycles 21-54: no motion, no blank.
  {42, {{78, 85, P0}}},
  {46, {{78, 85, P0}}},
  // Late HMOVEs: only leftward motion, more of it the later.
  {50, {{77, 84, P0}}},
  {54, {{78, 85, P0}}},
  {58, {{77, 84, P0}}},
  {62, {{70, 77, P0}}},
  {66, {{70, 77, P0}}},
  {70, {{63, 70, P0}}},
  {74, {{71, 78, P0}}},
  // Positions wrap at 160.
  {77, {{0, 7, 0}}}, {78, {{4, 11, P0}}},
  {81, {{0, 7, 0}}}, {82, {{0, 3, P0}, {156, 159, P0}}},
  // Cycle 75: full motion, the blank on the next line.
  {86, {{0, 7, 0}, {71, 78, P0}}},
  // Two HMOVEs move twice; after HMCLR nothing moves.
  {89, {{0, 7, 0}}}, {90, {{0, 7, 0}}}, {91, {{76, 83, P0}}},
  {94, {{0, 7, 0}}}, {95, {{78, 85, P0}}},
  // Each object by its own nibble.
  {98, {{0, 7, 0}}},
  {99, {{17, 17, P0}, {58, 65, P1}, {77, 84, P0}, {113, 113, P1}, {139, 139, PF}}},
  // The starfield steps of missile 0, stopped by the next HMOVE.
  {102, {{0, 7, 0}}},
  {103, {{61, 62, P0}}},
  {105, {{44, 44, P0}}},
  {106, {{26, 26, P0}}},
  {107, {{153, 154, P0}}},
  {108, {{153, 153, P0}}},
};

std::vector<RowCase> withoutBlanks(std::vector<RowCase> cases)
{
  for(RowCase& c : cases)
  {
    std::vector<Span> kept;
    for(const Span& span : c.spans)
      if(span.colour != 0)
        kept.push_back(span);
    c.spans = kept;
  }
  return cases;
}

TEST_P(TIAFrame, HorizontalMotionDependsOnTheCycleOfTheHMOVE)
{
  auto run = start("tia_hmove");
  run->runFrames(2);
  expectRows(run->frame(), 110, hmoveRows, BK);
}

TEST_P(TIAFrame, HmoveBlanksOnlyWhenThePropertyIsYes)
{
  for(const char* value : {"No", "yes", ""})
  {
    SCOPED_TRACE(value);
    auto run = start("tia_hmove", {{"Emulation.HmoveBlanks", value}});
    run->runFrames(2);
    expectRows(run->frame(), 110, withoutBlanks(hmoveRows), BK);
  }
}

}  // namespace
