// The TIA in whole frames: small 2600 programs of our own (tests/roms/tia_*.asm,
// assembled by the build) run in a Console, and rows of the finished frame
// are compared with the bytes the chip has to draw, worked out by hand from
// the processor cycle at which each program writes. Every frame program
// runs on both CPU engines: for the stores and plain reads these programs
// use, both engines make the access at the same cycle count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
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
#include "TIA.hxx"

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
  std::string text =
    "\"Cartridge.MD5\" \"" + md5Digest(image.data(), static_cast<uInt32>(image.size())) + "\"\n";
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

// The expected TIA pixels xStart to xStart + width - 1 of a line.
std::string expectedRuns(const std::vector<Span>& spans, uInt8 background, uInt32 xStart = 0,
                         uInt32 width = 160)
{
  std::vector<uInt8> row(160, background);
  for(const Span& span : spans)
    for(uInt32 x = span.first; x <= span.last; ++x)
      row[x] = span.colour;
  return runs(row.data() + xStart, width);
}

// Row of a 160-pixel frame: the spans given, the rest background.
void expectRow(const uInt8* frame, uInt32 row, const std::vector<Span>& spans, uInt8 background)
{
  EXPECT_EQ(runs(frame + row * 160, 160), expectedRuns(spans, background)) << "row " << row;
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

// A console around one of our programs, with a properties record for it.
std::unique_ptr<Headless> startProgram(const std::string& name, const Entries& entries)
{
  std::vector<uInt8> image = program(name);
  if(image.empty())
    ADD_FAILURE() << "test program " << name << ".bin was not built";
  return std::unique_ptr<Headless>(new Headless(image, recordFor(image, entries)));
}

// Frame programs, run on the engine named by the test parameter.
class TIAFrame : public ::testing::TestWithParam<const char*>
{
  protected:
    std::unique_ptr<Headless> start(const std::string& name, Entries entries = Entries())
    {
      entries.push_back({"Emulation.CPU", GetParam()});
      return startProgram(name, entries);
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, TIAFrame, ::testing::Values("Low", "High"));

// tia_position: rows 0-91.
// clang-format off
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
  // Two copies at 99 and 115: a reset into the start of the second copy
  // shows the new first copy at once; one into its body first finishes
  // the old copy; one past it leaves only the new second copy.
  {81, {{99, 106, P0}, {117, 124, P0}, {133, 140, P0}}},
  {82, {{117, 124, P0}, {133, 140, P0}}},
  {85, {{99, 106, P0}, {115, 122, P0}, {139, 146, P0}}},
  {86, {{123, 130, P0}, {139, 146, P0}}},
  {89, {{99, 106, P0}, {115, 122, P0}, {145, 152, P0}}},
  {90, {{129, 136, P0}, {145, 152, P0}}},
};
// clang-format on

TEST_P(TIAFrame, ObjectPositionsFollowTheCycleOfTheResetWrite)
{
  auto run = start("tia_position");
  run->runFrames(2);
  expectRows(run->frame(), 92, positionRows, BK);
}

// tia_hmove: rows 0-109. Colour 0 spans are HMOVE blanks.
// clang-format off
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
// clang-format on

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

// A 4K program written here: vertical sync, then from the start of window
// row 0 the lines of code added, then back to the vertical sync.
class LineProgram
{
  public:
    LineProgram()
    {
      code = {0x78, 0xD8, 0xA2, 0xFF, 0x9A};  // sei, cld, ldx #$FF, txs
      lda(BK), sta(TIA::COLUBK), lda(P0), sta(TIA::COLUP0);
      lda(2), sta(TIA::WSYNC), sta(TIA::VSYNC);
      sta(TIA::WSYNC), sta(TIA::WSYNC), sta(TIA::WSYNC), lda(0), sta(TIA::VSYNC);
      // 38 lines down: ldx #37, then sta WSYNC, dex, bne back, sta WSYNC.
      code.insert(code.end(), {0xA2, 37, 0x85, TIA::WSYNC, 0xCA, 0xD0, 0xFB});
      sta(TIA::WSYNC);
    }

    void lda(uInt8 value) { code.insert(code.end(), {0xA9, value}); }
    void sta(uInt8 reg) { code.insert(code.end(), {0x85, reg}); }
    // D7 of a read register into A: lda reg, and #$80.
    void readD7(uInt8 reg) { code.insert(code.end(), {0xA5, reg, 0x29, 0x80}); }

    // Waits the cycles (0 or at least 2) without touching the TIA.
    void sleep(uInt32 cycles)
    {
      if(cycles & 1)
      {
        code.insert(code.end(), {0x24, 0x80});  // bit $80
        cycles -= 3;
      }
      code.insert(code.end(), cycles / 2, 0xEA);
    }

    std::vector<uInt8> image() const
    {
      std::vector<uInt8> rom(4096, 0xEA);
      std::copy(code.begin(), code.end(), rom.begin());
      const size_t jump = code.size();
      rom[jump] = 0x4C;  // jmp to the colours after the start-up
      rom[jump + 1] = 0x05;
      rom[jump + 2] = 0xF0;
      rom[0xFFC] = 0x00;
      rom[0xFFD] = 0xF0;
      return rom;
    }

  private:
    std::vector<uInt8> code;
};

// Player 0 reset in one line, moved by an HMOVE in the next, shown with
// graphics $F1 in the third: where its copies land, bit 7 first.
struct MotionCase
{
    uInt8 nusiz;
    uInt32 resetCycle;  // the cycle the RESP0 write ends on: position 3c - 63
    uInt8 nibble;
    uInt32 hmoveCycle;  // the cycle the HMOVE write ends on
    std::vector<Span> shown;
};

// clang-format off
const MotionCase motionCases[] = {
  // Cycle 12: leftward motion gone, rightward whole.
  {0, 47, 0x1, 12, {{78, 81, P0}, {85, 85, P0}}},
  {0, 47, 0xC, 12, {{82, 85, P0}, {89, 89, P0}}},
  {0, 47, 0xF, 12, {{79, 82, P0}, {86, 86, P0}}},
  // Cycle 73: the extra motion clocks move 8 pixels further left.
  {0, 47, 0x8, 73, {{78, 81, P0}, {85, 85, P0}}},
  {0, 47, 0x9, 73, {{77, 80, P0}, {84, 84, P0}}},
  {0, 47, 0x3, 73, {{67, 70, P0}, {74, 74, P0}}},
  // 156 moved to 155: bits 7-4 at 155-158, bit 0 wraps to column 2.
  {0, 73, 0x1, 5, {{155, 158, P0}, {2, 2, P0}}},
  // Wide players start one pixel after their position 20.
  {5, 28, 0x1, 5, {{21, 28, P0}, {35, 36, P0}}},
  {7, 28, 0x1, 5, {{21, 36, P0}, {49, 52, P0}}},
  // Three close copies from 10.
  {3, 24, 0xF, 5, {{10, 13, P0}, {17, 17, P0}, {26, 29, P0}, {33, 33, P0},
                   {42, 45, P0}, {49, 49, P0}}},
};
// clang-format on

TEST_P(TIAFrame, MotionAndCopiesLandOnTheirColumns)
{
  LineProgram program;
  for(const MotionCase& c : motionCases)
  {
    program.lda(c.nusiz), program.sta(TIA::NUSIZ0);
    program.lda(uInt8(c.nibble << 4)), program.sta(TIA::HMP0);
    program.sleep(c.resetCycle - 13);
    program.sta(TIA::RESP0);
    program.sta(TIA::WSYNC);
    program.sleep(c.hmoveCycle - 3);
    program.sta(TIA::HMOVE);
    program.sta(TIA::WSYNC);
    program.lda(0xF1), program.sta(TIA::GRP0), program.sta(TIA::WSYNC);
    program.lda(0), program.sta(TIA::GRP0), program.sta(TIA::WSYNC);
  }
  const std::vector<uInt8> image = program.image();
  Headless run(image, recordFor(image, {{"Emulation.CPU", GetParam()}}));
  run.runFrames(2);
  for(size_t i = 0; i < std::size(motionCases); ++i)
  {
    const MotionCase& c = motionCases[i];
    SCOPED_TRACE("NUSIZ " + std::to_string(c.nusiz) + " HMOVE at " + std::to_string(c.hmoveCycle) +
                 " nibble " + std::to_string(c.nibble));
    expectRow(run.frame(), uInt32(4 * i + 2), c.shown, BK);
  }
}

// Missile 0 in its starfield steps (HMM0 7 to 6 63 clocks after an HMOVE)
// takes the steps' masks at line ends: 2 wide, then hidden. A NUSIZ0 write
// gives it its own mask back, also one of the value NUSIZ0 already holds.
TEST_P(TIAFrame, NusizWriteOfTheSameValueEndsAStarfieldMask)
{
  LineProgram program;
  program.sta(TIA::HMCLR), program.lda(0x70), program.sta(TIA::HMM0), program.sleep(44);
  program.sta(TIA::RESM0), program.sta(TIA::WSYNC);  // row 0: at 101
  program.sta(TIA::HMOVE), program.lda(0x60), program.sleep(16), program.sta(TIA::HMM0);
  program.sta(TIA::WSYNC);  // row 1: 94, then the first step to 61
  program.lda(2), program.sta(TIA::ENAM0), program.sta(TIA::WSYNC);   // row 2
  program.lda(0), program.sta(TIA::NUSIZ0), program.sta(TIA::WSYNC);  // row 3
  program.sta(TIA::ENAM0), program.sta(TIA::HMCLR), program.sta(TIA::HMOVE);
  program.sta(TIA::WSYNC);
  const std::vector<uInt8> image = program.image();
  Headless run(image, recordFor(image, {{"Emulation.CPU", GetParam()}}));
  run.runFrames(2);
  expectRows(run.frame(), 5,
             {{1, {{0, 7, 0}}}, {2, {{61, 62, P0}}}, {3, {{61, 61, P0}}}, {4, {{0, 7, 0}}}}, BK);
}

// Writes that change what the drawing reads, each in a few lines whose
// picture goes wrong when the write owes its drawing to a later access
// instead of drawing up to its clock first.
struct OwedDrawingCase
{
    const char* registerName;
    void (*code)(LineProgram& program);
    uInt32 rows;
    std::vector<RowCase> shown;
};

// Rows 0-2 of a write in the middle of a line: on row 0 the reset register
// places the object (a player at 27, a missile or the ball at 26), on row 1
// the enable register shows it and reg takes value at cycle 50 (column 82,
// past the object), on row 2 both take 0.
void midLineWrite(LineProgram& p, uInt8 reset, uInt8 enable, uInt8 shown, uInt8 reg, uInt8 value)
{
  p.lda(0), p.sta(TIA::NUSIZ1), p.sta(TIA::REFP1), p.lda(P1), p.sta(TIA::COLUP1);
  p.lda(PF), p.sta(TIA::COLUPF), p.sleep(9), p.sta(reset), p.sta(TIA::WSYNC);
  p.lda(shown), p.sta(enable), p.sleep(40), p.lda(value), p.sta(reg), p.sta(TIA::WSYNC);
  p.lda(0), p.sta(enable), p.sta(reg), p.sta(TIA::WSYNC);
}

const uInt8 CXP0FB = 0x02;

// clang-format off
const OwedDrawingCase owedDrawingCases[] = {
  // HMM0 7 to 6 21 cycles after an HMOVE at cycle 70, in the horizontal
  // blank of the next line, whose start the WSYNC between them left undrawn:
  // missile 0 at 56, moved to 44, steps from the end of row 2 on (to 11, two
  // wide, then hidden).
  {"HMM0", [](LineProgram& p) {
     p.sta(TIA::HMCLR), p.lda(0x70), p.sta(TIA::HMM0), p.sleep(29), p.sta(TIA::RESM0);
     p.sta(TIA::WSYNC);
     p.lda(2), p.sta(TIA::ENAM0), p.sleep(62), p.sta(TIA::HMOVE), p.lda(0x60), p.sta(TIA::WSYNC);
     p.sleep(12), p.sta(TIA::HMM0), p.sta(TIA::WSYNC);
     p.sta(TIA::WSYNC);
     p.sta(TIA::WSYNC);
     p.lda(0), p.sta(TIA::ENAM0), p.sta(TIA::HMCLR), p.sta(TIA::HMOVE), p.sta(TIA::WSYNC);
   }, 6, {{1, {{56, 56, P0}}}, {2, {{44, 44, P0}}}, {3, {{11, 12, P0}}}, {5, {{0, 7, 0}}}}},
  // Left of the write, the object as the old value draws it.
  {"COLUP0", [](LineProgram& p) { midLineWrite(p, TIA::RESP0, TIA::GRP0, 0xFF, TIA::COLUP0, P1); },
   3, {{1, {{27, 34, P0}}}}},
  {"COLUP1", [](LineProgram& p) { midLineWrite(p, TIA::RESP1, TIA::GRP1, 0xFF, TIA::COLUP1, P0); },
   3, {{1, {{27, 34, P1}}}}},
  {"COLUPF", [](LineProgram& p) { midLineWrite(p, TIA::RESBL, TIA::ENABL, 2, TIA::COLUPF, P0); },
   3, {{1, {{26, 26, PF}}}}},
  {"NUSIZ1", [](LineProgram& p) { midLineWrite(p, TIA::RESP1, TIA::GRP1, 0xFF, TIA::NUSIZ1, 5); },
   3, {{1, {{27, 34, P1}}}}},
  {"REFP1", [](LineProgram& p) { midLineWrite(p, TIA::RESP1, TIA::GRP1, 0xF0, TIA::REFP1, 8); },
   3, {{1, {{27, 30, P1}}}}},
  {"RESP1", [](LineProgram& p) { midLineWrite(p, TIA::RESP1, TIA::GRP1, 0xFF, TIA::RESP1, 0); },
   3, {{1, {{27, 34, P1}}}}},
  {"RESM1", [](LineProgram& p) { midLineWrite(p, TIA::RESM1, TIA::ENAM1, 2, TIA::RESM1, 0); },
   3, {{1, {{26, 26, P1}}}}},
  {"RESMP1", [](LineProgram& p) { midLineWrite(p, TIA::RESM1, TIA::ENAM1, 2, TIA::RESMP1, 2); },
   3, {{1, {{26, 26, P1}}}}},
  // Player 0 at 3 on the playfield's columns 0-15 of row 1, then CXCLR at
  // cycle 50: row 2 reads the latch clear and shows it as its background.
  {"CXCLR", [](LineProgram& p) {
     p.lda(PF), p.sta(TIA::COLUPF), p.lda(0xF0), p.sta(TIA::PF0), p.sta(TIA::RESP0);
     p.sta(TIA::WSYNC);
     p.lda(0xFF), p.sta(TIA::GRP0), p.sleep(42), p.sta(TIA::CXCLR), p.sta(TIA::WSYNC);
     p.readD7(CXP0FB), p.sta(TIA::COLUBK), p.lda(0), p.sta(TIA::GRP0), p.sta(TIA::PF0);
     p.sta(TIA::WSYNC);
     p.lda(BK), p.sta(TIA::COLUBK), p.sta(TIA::WSYNC);
   }, 4, {{0, {{0, 15, PF}, {80, 95, PF}}}, {1, {{0, 15, PF}, {80, 95, PF}, {3, 10, P0}}},
          {2, {{0, 159, 0}}}}},
};
// clang-format on

TEST_P(TIAFrame, WritesThatChangeWhatTheDrawingReadsDrawFirst)
{
  for(const OwedDrawingCase& c : owedDrawingCases)
  {
    SCOPED_TRACE(c.registerName);
    LineProgram program;
    c.code(program);
    const std::vector<uInt8> image = program.image();
    Headless run(image, recordFor(image, {{"Emulation.CPU", GetParam()}}));
    run.runFrames(2);
    expectRows(run.frame(), c.rows, c.shown, BK);
  }
}

// The test pattern of tia_playfield (PF0 $50, PF1 $81, PF2 $82) on the left
// half, and the right half repeated or reflected.
// clang-format off
const std::vector<Span> patternLeft = {
  {0, 3, PF}, {8, 11, PF}, {16, 19, PF}, {44, 47, PF}, {52, 55, PF}, {76, 79, PF}};

std::vector<Span> pattern(bool reflected)
{
  std::vector<Span> spans = patternLeft;
  for(const Span& span : patternLeft)
    spans.push_back(reflected ? Span{159 - span.last, 159 - span.first, PF}
                              : Span{span.first + 80, span.last + 80, PF});
  return spans;
}

// tia_playfield: rows 0-32.
const std::vector<RowCase> playfieldRows = {
  {0, pattern(false)},
  {1, pattern(true)},
  {2, pattern(true)},   // CTRLPF at hpos 144 switches the current line
  {3, pattern(false)},  // at hpos 147 it does not
  {4, pattern(true)},   // but the next line
  {5, pattern(false)},
  // PF0 = $F0 at cycles 24-27: drawn 4, 5, 2, 3 clocks late.
  {6, {{8, 15, PF}, {80, 95, PF}}},
  {7, {{12, 15, PF}, {80, 95, PF}}},
  {8, {{12, 15, PF}, {80, 95, PF}}},
  {9, {{80, 95, PF}}},
  // PF1 at cycle 30 (2 late), PF2 at 40 (4 late), PF1 at 33 (5 late).
  {10, {{24, 47, PF}, {96, 127, PF}}},
  {11, {{56, 79, PF}, {128, 159, PF}}},
  {12, {{36, 47, PF}, {96, 127, PF}}},
  // Score mode: the left half in COLUP0, the right in COLUP1; with the
  // priority bit the playfield keeps COLUPF.
  {14, {{0, 79, P0}, {80, 159, P1}}},
  {15, {{0, 159, PF}}},
  // P0 at 12 and P1 at 45 against PF1 = $FF.
  {16, {{16, 47, PF}, {96, 127, PF}}},
  {17, {{12, 19, P0}, {20, 44, PF}, {45, 52, P1}, {96, 127, PF}}},
  {18, {{12, 15, P0}, {16, 47, PF}, {48, 52, P1}, {96, 127, PF}}},
  {19, {{12, 15, P0}, {16, 47, PF}, {48, 52, P1}, {96, 127, PF}}},
  {20, {{12, 44, P0}, {45, 52, P1}, {96, 127, P1}}},
  // P0 wins over P1, with or without the priority bit.
  {22, {{12, 19, P0}, {20, 22, P1}}},
  {23, {{12, 19, P0}, {20, 22, P1}}},
  // In score mode a ball pixel on the playfield takes the half's score
  // colour, one off it COLUPF.
  {25, {{16, 47, P0}, {96, 127, P1}}},
  {26, {{16, 47, P0}, {48, 48, PF}, {96, 127, P1}}},
  // Missile 1 over the ball, and under it with the priority bit.
  {30, {{53, 55, PF}, {56, 63, P1}}},
  {31, {{53, 60, PF}, {61, 63, P1}}},
};
// clang-format on

TEST_P(TIAFrame, PlayfieldHalvesDelaysScoreAndPriorities)
{
  auto run = start("tia_playfield");
  run->runFrames(2);
  expectRows(run->frame(), 33, playfieldRows, BK);
}

// tia_players: rows 0-48. GRP0 = $F1 shows pixels 0-3 and 7 of a copy.
// clang-format off
const std::vector<RowCase> playerRows = {
  // NUSIZ0 modes 0-7 for player 0 at 30.
  {1, {{30, 33, P0}, {37, 37, P0}}},
  {2, {{30, 33, P0}, {37, 37, P0}, {46, 49, P0}, {53, 53, P0}}},
  {3, {{30, 33, P0}, {37, 37, P0}, {62, 65, P0}, {69, 69, P0}}},
  {4, {{30, 33, P0}, {37, 37, P0}, {46, 49, P0}, {53, 53, P0}, {62, 65, P0}, {69, 69, P0}}},
  {5, {{30, 33, P0}, {37, 37, P0}, {94, 97, P0}, {101, 101, P0}}},
  {6, {{31, 38, P0}, {45, 46, P0}}},
  {7, {{30, 33, P0}, {37, 37, P0}, {62, 65, P0}, {69, 69, P0}, {94, 97, P0}, {101, 101, P0}}},
  {8, {{31, 46, P0}, {59, 62, P0}}},
  // Reflected ($8F as drawn), twice the same write, double width.
  {9, {{30, 30, P0}, {34, 37, P0}}},
  {10, {{30, 30, P0}, {34, 37, P0}}},
  {11, {{31, 32, P0}, {39, 46, P0}}},
  {12, {{30, 33, P0}, {37, 37, P0}}},
  // Vertical delay of player 0, player 1 and the ball.
  {14, {{30, 33, P0}}},
  {15, {{34, 37, P0}}},
  {16, {{30, 33, P0}}},
  {17, {{30, 30, P0}, {32, 32, P0}, {34, 34, P0}, {36, 36, P0},
        {99, 99, P1}, {101, 101, P1}, {103, 103, P1}, {105, 105, P1}}},
  {19, {{99, 99, P1}, {101, 101, P1}, {103, 103, P1}, {105, 105, P1}}},
  {22, {{119, 119, PF}}},
  {23, {{119, 119, PF}}},
  // Missile 0 at 2: sizes 1, 2, 4, 8, then copies by mode and size.
  {25, {{2, 2, P0}}},
  {26, {{2, 3, P0}}},
  {27, {{2, 5, P0}}},
  {28, {{2, 9, P0}}},
  {29, {{2, 9, P0}, {34, 41, P0}, {66, 73, P0}}},
  {30, {{2, 3, P0}, {18, 19, P0}}},
  {31, {{2, 5, P0}, {66, 69, P0}}},
  {32, {{2, 5, P0}}},
  {33, {{2, 9, P0}}},
  {34, {{2, 2, P0}, {18, 18, P0}, {34, 34, P0}}},
  {36, {{2, 5, P1}, {34, 37, P1}}},
  // Player 1 at 99 in mode 6: the third copy wraps to column 3.
  {38, {{3, 6, P1}, {10, 10, P1}, {99, 102, P1}, {106, 106, P1}, {131, 134, P1}, {138, 138, P1}}},
  // Ball sizes 2, 4, 8.
  {40, {{119, 120, PF}}},
  {41, {{119, 122, PF}}},
  {42, {{119, 126, PF}}},
  // A locked missile is hidden; released, it sits at the player's centre.
  {45, {{34, 34, P0}}},
  {46, {{38, 38, P0}}},
  {47, {{46, 46, P0}}},
};
// clang-format on

TEST_P(TIAFrame, SizesCopiesReflectionAndVerticalDelay)
{
  auto run = start("tia_players");
  run->runFrames(2);
  expectRows(run->frame(), 49, playerRows, BK);
}

// The report rows of tia_collisions: the eight collision registers read in
// order, each shown as the background colour from its band's column on.
std::vector<Span> reportRow(const uInt8 (&colours)[8])
{
  std::vector<Span> spans;
  for(uInt32 n = 0; n < 8; ++n)
    spans.push_back({4 + 18 * n, n == 7 ? 159 : 21 + 18 * n, colours[n]});
  return spans;
}

struct CollisionCase
{
    const char* pair;
    uInt32 reportRow;
    uInt32 reg;  // the register that shows the latch: CXM0P 0 ... CXPPMM 7
    uInt8 bit;   // 0x80 for D7, 0x40 for D6
};

// clang-format off
const CollisionCase collisionCases[] = {
  {"M0-P1", 8, 0, 0x80},  {"M0-P0", 12, 0, 0x40},
  {"M1-P0", 16, 1, 0x80}, {"M1-P1", 20, 1, 0x40},
  {"P0-PF", 24, 2, 0x80}, {"P0-BL", 28, 2, 0x40},
  {"P1-PF", 32, 3, 0x80}, {"P1-BL", 36, 3, 0x40},
  {"M0-PF", 40, 4, 0x80}, {"M0-BL", 44, 4, 0x40},
  {"M1-PF", 48, 5, 0x80}, {"M1-BL", 52, 5, 0x40},
  {"BL-PF", 56, 6, 0x80},
  {"P0-P1", 60, 7, 0x80}, {"M0-M1", 64, 7, 0x40},
};
// clang-format on

TEST_P(TIAFrame, EveryPairOfObjectsSetsItsOwnLatch)
{
  auto run = start("tia_collisions");
  run->runFrames(2);
  for(const CollisionCase& c : collisionCases)
  {
    SCOPED_TRACE(c.pair);
    // Register n reads n in its low bits (the operand byte before the read).
    uInt8 colours[8] = {0x00, 0x00, 0x02, 0x02, 0x04, 0x04, 0x06, 0x06};
    colours[c.reg] |= c.bit;
    expectRow(run->frame(), c.reportRow, reportRow(colours), BK);
  }
}

TEST_P(TIAFrame, AllObjectsTogetherSetEveryLatchButOnlyWhenDrawn)
{
  auto run = start("tia_collisions");
  run->runFrames(2);
  const uInt8* frame = run->frame();
  // CXBLPF has no D6.
  const uInt8 all[8] = {0xC0, 0xC0, 0xC2, 0xC2, 0xC4, 0xC4, 0x86, 0xC6};
  expectRow(frame, 68, reportRow(all), BK);
  // Under VBLANK the objects draw colour 0 and latch nothing.
  expectRow(frame, 70, {{0, 159, 0}}, BK);
  expectRow(frame, 71, {{0, 159, 0}}, BK);
  const uInt8 none[8] = {0x00, 0x00, 0x02, 0x02, 0x04, 0x04, 0x06, 0x06};
  expectRow(frame, 73, reportRow(none), BK);
}

TEST_P(TIAFrame, UnusedReadRegistersGiveTheLastBusValue)
{
  auto run = start("tia_collisions");
  run->runFrames(2);
  expectRow(run->frame(), 75, {{4, 21, 0x0E}, {22, 39, 0x3E}, {40, 159, 0x30}}, BK);
  // CXM0P with no latch after $FF on the bus: $3F, drawn as $3E.
  expectRow(run->frame(), 82, {{16, 159, 0x3E}}, BK);
}

// A row of tia_inputs: the bands of INPT0, INPT1, INPT4, INPT5 and INPT2,
// each D7 of the input plus the register number.
std::vector<Span> inputRow(bool inpt0, bool inpt1, bool inpt4, bool inpt5, bool inpt2)
{
  return {{0, 69, uInt8(inpt0 ? 0x88 : 0x08)},
          {70, 87, uInt8(inpt1 ? 0x88 : 0x08)},
          {88, 105, uInt8(inpt4 ? 0x8C : 0x0C)},
          {106, 123, uInt8(inpt5 ? 0x8C : 0x0C)},
          {124, 159, uInt8(inpt2 ? 0x8A : 0x0A)}};
}

TEST_P(TIAFrame, PaddleChargesForItsResistanceAfterTheDumpIsReleased)
{
  auto run = start("tia_inputs", {{"Controller.Left", "Paddles"}});
  // 1.6 * 123661 * 1e-8 * 1190000 = 2354.5: charged after more than 2354
  // cycles. Row j reads INPT0 76 * (j + 1) - 2 cycles after the release:
  // 2354 on row 30 (not more), 2430 on row 31.
  run->event().set(Event::Paddle0Resistance, 123661);
  run->event().set(Event::Paddle1Resistance, 0);
  run->event().set(Event::RightJoystickFire, 1);
  run->runFrames(2);
  const uInt8* frame = run->frame();
  for(uInt32 row = 0; row < 45; ++row)
  {
    // Resistance 0 reads charged even while dumped; a Paddles controller's
    // pin 6 is always high; the right joystick's fire is held and its
    // analog pin is open.
    bool charged = row >= 31 && row <= 40;
    expectRow(frame, row, inputRow(charged, true, true, false, false), 0);
  }
}

TEST_P(TIAFrame, FireButtonsReadLowWhileHeld)
{
  auto run = start("tia_inputs");
  run->event().set(Event::LeftJoystickFire, 1);
  run->runFrames(2);
  for(uInt32 row : {0u, 44u})
    expectRow(run->frame(), row, inputRow(false, false, false, true, false), 0);
  run->event().set(Event::LeftJoystickFire, 0);
  run->event().set(Event::RightJoystickFire, 7);
  run->runFrames(1);
  expectRow(run->frame(), 0, inputRow(false, false, true, false, false), 0);
}

// tia_frame: row r shows line 38 + r in colour 2 * (38 + r) (mod 256), but
// for the playfield (COLUPF $C6) and VBLANK on rows 62 and 63; with orMask
// 1 every colour is odd.
void expectStripes(const uInt8* frame, uInt8 orMask)
{
  for(uInt32 r = 0; r < 210; ++r)
  {
    uInt8 colour = uInt8((2 * (38 + r)) | orMask);
    std::vector<Span> spans = {{0, 159, colour}};
    if(r == 62)
    {
      spans.push_back({0, 3, uInt8(0xC6 | orMask)});
      spans.push_back({52, 159, 0});
    }
    if(r == 63)
      spans.push_back({0, 21, 0});
    expectRow(frame, r, spans, 0);
  }
}

TEST_P(TIAFrame, VsyncClearedOneLineAfterTheSetEndsTheFrame)
{
  // Cleared 225 clocks after the set the frame goes on; set again and
  // cleared exactly 228 clocks later the frame ends, and that line is line
  // 0 of the next frame.
  auto run = start("tia_frame");
  run->runFrames(2);
  expectStripes(run->frame(), 0);
}

TEST_P(TIAFrame, ScanlineCountIsTheLinesBetweenFrameEnds)
{
  auto run = start("tia_frame");
  const uInt32 counts[] = {263, 262, 263, 262};
  run->runFrames(1);
  for(uInt32 count : counts)
  {
    run->runFrames(1);
    EXPECT_EQ(run->media().scanlineCount(), count);
  }
}

TEST_P(TIAFrame, PalColourLossAfterAnOddFrame)
{
  auto pal = start("tia_frame", {{"Display.Format", "PAL"}});
  pal->runFrames(3);  // after the 263 lines of frame 2
  expectStripes(pal->frame(), 1);
  pal->runFrames(1);  // after 262 lines
  expectStripes(pal->frame(), 0);

  for(const char* format : {"NTSC", "pal"})
  {
    SCOPED_TRACE(format);
    auto other = start("tia_frame", {{"Display.Format", format}});
    other->runFrames(3);
    expectStripes(other->frame(), 0);
  }
}

TEST_P(TIAFrame, FrameWithoutVsyncEndsAfter25000Instructions)
{
  // After one WSYNC every instruction is a 3-cycle JMP: 75,000 cycles,
  // 225,000 clocks a frame, 36 clocks short of 987 lines, so the line phase
  // at the frame end goes 183, 147, 111, 75, 39, 3 and then wraps.
  auto run = start("tia_novsync");
  const uInt32 counts[] = {987, 987, 987, 987, 987, 987, 986};
  for(uInt32 count : counts)
  {
    run->runFrames(1);
    EXPECT_EQ(run->media().scanlineCount(), count);
  }
}

// The overlay over tia_frame: "A B" from column 11, the glyph rows in
// rows 180-186 (row 179, the glyphs' top row, is empty).
struct GlyphRow
{
    uInt32 row;
    std::vector<uInt32> columns;
};

const GlyphRow overlayRows[] = {
  {179, {}},
  {180, {12, 13, 19, 20, 21}},
  {181, {11, 14, 19, 22}},
  {182, {11, 14, 19, 22}},
  {183, {11, 12, 13, 14, 19, 20, 21}},
  {184, {11, 14, 19, 22}},
  {185, {11, 14, 19, 22}},
  {186, {11, 14, 19, 20, 21}},
};

void expectOverlay(const uInt8* frame, bool shown)
{
  for(const GlyphRow& g : overlayRows)
  {
    std::vector<Span> spans = {{0, 159, uInt8(2 * (38 + g.row))}};
    if(shown)
      for(uInt32 x : g.columns)
        spans.push_back({x, x, 0x44});
    expectRow(frame, g.row, spans, 0);
  }
}

TEST_P(TIAFrame, MessageOverlayLastsItsFrames)
{
  auto run = start("tia_frame");
  run->runFrames(2);
  run->media().showMessage("a b", 2);
  // A paused frame does not count.
  run->media().setPaused(true);
  run->runFrames(1);
  run->media().setPaused(false);
  for(bool shown : {true, true, false})
  {
    run->runFrames(1);
    expectOverlay(run->frame(), shown);
  }
}

TEST_P(TIAFrame, AudioWritesReachTheSoundWithTheCyclesBetweenThem)
{
  auto run = start("tia_sound");
  run->runFrames(3);
  // Frame 1 ends at cycle 309 after the reset (line 4, cycle 5); frames
  // are 262 lines of 76 cycles, the six writes 5 cycles apart.
  // clang-format off
  const RecordingSound::Write expected[] = {
    {Sound::AUDC0, 0x11, 314}, {Sound::AUDC1, 0x22, 5}, {Sound::AUDF0, 0x33, 5},
    {Sound::AUDF1, 0x44, 5}, {Sound::AUDV0, 0x55, 5}, {Sound::AUDV1, 0xFF, 5},
    {Sound::AUDC0, 0x11, 262 * 76 - 25}, {Sound::AUDC1, 0x22, 5}, {Sound::AUDF0, 0x33, 5},
    {Sound::AUDF1, 0x44, 5}, {Sound::AUDV0, 0x55, 5}, {Sound::AUDV1, 0xFF, 5},
  };
  // clang-format on
  const std::vector<RecordingSound::Write>& writes = run->sound().writes();
  ASSERT_EQ(writes.size(), 12u);
  for(size_t i = 0; i < writes.size(); ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(writes[i].reg, expected[i].reg);
    EXPECT_EQ(writes[i].value, expected[i].value);
    EXPECT_EQ(writes[i].cycles, expected[i].cycles);
  }
}

TEST_P(TIAFrame, PausedFramesEmulateNothingAndMuteTheSound)
{
  auto run = start("tia_sound");
  run->runFrames(2);
  MediaSource& media = run->media();
  const uInt8* current = media.currentFrame();
  const uInt8* previous = media.previousFrame();
  EXPECT_TRUE(media.setPaused(true));
  EXPECT_FALSE(media.setPaused(true));
  run->runFrames(2);
  EXPECT_EQ(media.currentFrame(), current);
  EXPECT_EQ(media.previousFrame(), previous);
  EXPECT_EQ(run->sound().writes().size(), 6u);
  EXPECT_TRUE(media.setPaused(false));
  run->runFrames(1);
  EXPECT_EQ(media.currentFrame(), previous);
  EXPECT_EQ(run->sound().writes().size(), 12u);
  EXPECT_EQ(run->sound().mutes(), (std::vector<bool>{true, false}));
}

// tia_delays: rows 0-9.
const std::vector<RowCase> delayRows = {
  {0, {{0, 7, 0}}},                   // HMOVE blank from the line above
  {1, {{40, 159, 0x4A}}},             // COLUBK at hpos 108, no delay
  {3, {{30, 34, P0}}},                // GRP0 = 0 at hpos 102, 1 late
  {4, {{30, 33, P0}, {35, 37, P0}}},  // $F0 reflected from column 35
  {6, {{30, 37, P0}, {46, 48, P0}}},  // NUSIZ0 1 -> 0 at hpos 105, 12 late
  {8, {{0, 7, 0}, {8, 159, 0x4A}}},   // the blank covers 0-7 across the write
};

TEST_P(TIAFrame, WritesTakeEffectAfterTheirRegistersDelay)
{
  auto run = start("tia_delays");
  run->runFrames(2);
  expectRows(run->frame(), 10, delayRows, BK);
}

// The display window from the properties: rows are YStart - 38 lines
// further down the program's rows, columns start at XStart. HMOVE blanks
// reach into a window that starts left of column 8, and not into one
// further right.
struct Window
{
    const char* xStart;
    const char* width;
    const char* yStart;
    const char* height;
    bool blanks;
};

const Window windows[] = {
  {"4", "152", "38", "210", true},
  {"8", "144", "38", "210", false},
  {"0", "160", "40", "100", true},
  {"12", "100", "45", "60", false},
};

TEST_P(TIAFrame, DisplayWindowSelectsLinesAndColumns)
{
  for(const Window& w : windows)
  {
    SCOPED_TRACE(std::string("XStart ") + w.xStart + " YStart " + w.yStart);
    auto run = start("tia_hmove", {{"Display.XStart", w.xStart},
                                   {"Display.Width", w.width},
                                   {"Display.YStart", w.yStart},
                                   {"Display.Height", w.height}});
    run->runFrames(2);
    ASSERT_EQ(run->media().width(), uInt32(std::stoi(w.width)));
    ASSERT_EQ(run->media().height(), uInt32(std::stoi(w.height)));
    const uInt32 xStart = std::stoi(w.xStart);
    const uInt32 width = std::stoi(w.width);
    const uInt32 rowShift = std::stoi(w.yStart) - 38;
    std::vector<RowCase> cases = w.blanks ? hmoveRows : withoutBlanks(hmoveRows);
    std::vector<std::vector<Span>> wanted(110);
    for(const RowCase& c : cases)
      wanted[c.row] = c.spans;
    // The blank of an HMOVE on the line just above the window falls on
    // the window's first line.
    if(w.blanks && rowShift > 0)
      for(const Span& span : wanted[rowShift - 1])
        if(span.colour == 0)
          wanted[rowShift].push_back(span);
    for(uInt32 r = 0; r + rowShift < 110 && r < run->media().height(); ++r)
      EXPECT_EQ(runs(run->frame() + r * width, width),
                expectedRuns(wanted[r + rowShift], BK, xStart, width))
        << "row " << r;
  }
}

TEST_P(TIAFrame, PaddleChargeTimeRunsOnAcrossTheFrameChange)
{
  // 1.6 * 247243 * 1e-8 * 1190000 = 4707.5: charged after more than 4707
  // cycles. Released in the frame before, row j reads it 76 * (42 + j) - 5
  // cycles later: 4707 on row 20 (not more), 4783 on row 21.
  auto run = start("tia_paddle", {{"Controller.Left", "Paddles"}});
  run->event().set(Event::Paddle0Resistance, 247243);
  run->runFrames(3);
  for(uInt32 row = 0; row < 40; ++row)
    expectRow(run->frame(), row, {{0, 159, uInt8(row >= 21 ? 0x88 : 0x08)}}, 0);
}

TEST_P(TIAFrame, PlayfieldInAWindowOfAnyAlignment)
{
  // Playfield blocks and the score colours change at the same TIA columns
  // (multiples of 4, the half at 80) whatever the window's edges.
  const std::pair<const char*, const char*> windows[] = {{"3", "150"}, {"5", "77"}, {"0", "159"}};
  for(const auto& w : windows)
  {
    SCOPED_TRACE(std::string("XStart ") + w.first + " Width " + w.second);
    auto run = start("tia_playfield", {{"Display.XStart", w.first}, {"Display.Width", w.second}});
    run->runFrames(2);
    const uInt32 xStart = std::stoi(w.first);
    const uInt32 width = std::stoi(w.second);
    std::vector<std::vector<Span>> wanted(33);
    for(const RowCase& c : playfieldRows)
      wanted[c.row] = c.spans;
    for(uInt32 r = 0; r < 33; ++r)
      EXPECT_EQ(runs(run->frame() + r * width, width), expectedRuns(wanted[r], BK, xStart, width))
        << "row " << r;
  }
}

TEST_P(TIAFrame, CollisionsLatchOnlyInsideTheWindow)
{
  const uInt8 none[8] = {0x00, 0x00, 0x02, 0x02, 0x04, 0x04, 0x06, 0x06};
  const uInt8 players[8] = {0x00, 0x00, 0x02, 0x02, 0x04, 0x04, 0x06, 0x86};
  {
    auto run = start("tia_collisions");
    run->runFrames(2);
    expectRow(run->frame(), 80, reportRow(players), BK);
  }
  {
    // Columns 0-7 are left of the window: drawn, but they latch nothing.
    auto run = start("tia_collisions", {{"Display.XStart", "8"}, {"Display.Width", "152"}});
    run->runFrames(2);
    EXPECT_EQ(runs(run->frame() + 80 * 152, 152), expectedRuns(reportRow(none), BK, 8, 152));
  }
  {
    // The window starts at program row 7: the M0-P1 line (row 6) is above
    // it, the M0-P0 line (row 10) inside.
    auto run = start("tia_collisions", {{"Display.YStart", "45"}});
    run->runFrames(2);
    expectRow(run->frame(), 8 - 7, reportRow(none), BK);
    const uInt8 m0p0[8] = {0x40, 0x00, 0x02, 0x02, 0x04, 0x04, 0x06, 0x06};
    expectRow(run->frame(), 12 - 7, reportRow(m0p0), BK);
  }
}

struct PaletteCase
{
    const char* format;
    uInt32 index;
    uInt32 colour;
};

// Odd NTSC entries repeat the even one below; odd PAL entries are the grey
// of their luminance.
// clang-format off
const PaletteCase paletteCases[] = {
  {"NTSC", 0x00, 0x000000}, {"NTSC", 0x44, 0xB83232}, {"NTSC", 0x45, 0xB83232},
  {"NTSC", 0x1E, 0xFCFC54}, {"NTSC", 0x2B, 0xD2A44A}, {"NTSC", 0xC6, 0x48A048},
  {"NTSC", 0xFE, 0xFCE070},
  {"PAL", 0x44, 0xA06B32}, {"PAL", 0x45, 0x525252}, {"PAL", 0x2A, 0xDFC06F},
  {"PAL", 0x2B, 0xB6B6B6}, {"PAL", 0xC6, 0x7248BE}, {"PAL", 0xC7, 0x767676},
  {"PAL", 0x1E, 0xECECEC}, {"PAL", 0xE8, 0x979797},
  {"pal", 0x45, 0xB83232}, {"", 0x45, 0xB83232},
};
// clang-format on

TEST(TIAPalette, FollowsTheDisplayFormat)
{
  for(const PaletteCase& c : paletteCases)
  {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.index));
    auto run = startProgram("tia_novsync", {{"Display.Format", c.format}});
    EXPECT_EQ(run->media().palette()[c.index], c.colour);
  }
}

}  // namespace

// ---- TIASmoke ----
// The TIA's own checks: display-window and overlay limits, class tables,
// refused copies and clock stamps over a long session.

namespace {

// A 4K program: three lines of vertical sync in colour 0x1E, then 259
// lines of background 0x44; every frame is 262 lines. The VSYNC write
// that ends sync is the first thing of line 0, COLUBK follows it during
// horizontal blank, then a ball reset and a missile-0 motion write, which
// both look at the time since the last HMOVE (there is none; the ball is
// never enabled).
std::vector<uInt8> smokeImage()
{
  std::vector<uInt8> image(4096, 0xEA);
  const uInt8 code[] = {
    0x78,             // F000 sei
    0xD8,             // F001 cld
    0xA2, 0xFF,       // F002 ldx #$FF
    0x9A,             // F004 txs
    0xA9, 0x1E,       // F005 frame: lda #$1E
    0x85, 0x09,       // F007 sta COLUBK
    0xA9, 0x02,       // F009 lda #2
    0x85, 0x00,       // F00B sta VSYNC
    0x85, 0x02,       // F00D sta WSYNC
    0x85, 0x02,       // F00F sta WSYNC
    0x85, 0x02,       // F011 sta WSYNC
    0xA9, 0x00,       // F013 lda #0
    0x85, 0x00,       // F015 sta VSYNC
    0xA9, 0x44,       // F017 lda #$44
    0x85, 0x09,       // F019 sta COLUBK
    0x85, 0x14,       // F01B sta RESBL
    0x85, 0x22,       // F01D sta HMM0
    0x85, 0x02,       // F01F sta WSYNC
    0x85, 0x02,       // F021 sta WSYNC
    0x85, 0x02,       // F023 sta WSYNC
    0xA0, 0x00,       // F025 ldy #0
    0x85, 0x02,       // F027 line: sta WSYNC
    0x88,             // F029 dey
    0xD0, 0xFB,       // F02A bne line
    0x4C, 0x05, 0xF0  // F02C jmp frame
  };
  std::copy(std::begin(code), std::end(code), image.begin());
  image[0xFFC] = 0x00;
  image[0xFFD] = 0xF0;
  return image;
}

std::string smokeProperties(const std::vector<uInt8>& image, const std::string& entries)
{
  return "\"Cartridge.MD5\" \"" + md5Digest(image.data(), static_cast<uInt32>(image.size())) +
         "\"\n" + entries + "\"\"\n";
}

// Rows [first, last] of the frame all hold value.
::testing::AssertionResult rowsHold(MediaSource& media, uInt32 first, uInt32 last, uInt8 value)
{
  const uInt8* frame = media.currentFrame();
  for(uInt32 row = first; row <= last; ++row)
  {
    for(uInt32 column = 0; column < media.width(); ++column)
    {
      if(frame[row * media.width() + column] != value)
        return ::testing::AssertionFailure()
               << "row " << row << " column " << column << " holds "
               << int(frame[row * media.width() + column]) << ", not " << int(value);
    }
  }
  return ::testing::AssertionSuccess();
}

struct WindowCase
{
    const char* entries;
    uInt32 width;
    uInt32 height;
    // Rows first..last hold colour; up to three runs.
    struct
    {
        uInt32 first, last;
        uInt8 colour;
    } runs[3];
    uInt32 runCount;
};

}  // namespace

// The window comes from the properties file: heights are held to the
// buffers' 300 lines, negative values read as 0, a start line beyond any
// frame draws nothing, and a window wider than the line falls back to the
// full line.
TEST(TIASmoke, DisplayWindowFromProperties)
{
  // clang-format off
  const WindowCase cases[] = {
    { "", 160, 210, { { 0, 209, 0x44 } }, 1 },
    { "\"Display.YStart\" \"-38\"\n\"Display.Height\" \"1000\"\n", 160, 300,
      { { 0, 258, 0x44 }, { 259, 261, 0x1E }, { 262, 299, 0x00 } }, 3 },
    { "\"Display.YStart\" \"250\"\n\"Display.Height\" \"20\"\n", 160, 20,
      { { 0, 8, 0x44 }, { 9, 11, 0x1E }, { 12, 19, 0x00 } }, 3 },
    { "\"Display.Height\" \"-5\"\n", 160, 0, { }, 0 },
    { "\"Display.YStart\" \"99999999999\"\n", 160, 210, { { 0, 209, 0x00 } }, 1 },
    { "\"Display.XStart\" \"8\"\n\"Display.Width\" \"152\"\n", 152, 210, { { 0, 209, 0x44 } }, 1 },
    { "\"Display.XStart\" \"10\"\n\"Display.Width\" \"160\"\n", 160, 210, { { 0, 209, 0x44 } }, 1 },
    { "\"Display.XStart\" \"-4\"\n\"Display.Width\" \"100\"\n", 160, 210, { { 0, 209, 0x44 } }, 1 },
  };
  // clang-format on
  const std::vector<uInt8> image = smokeImage();
  for(const WindowCase& c : cases)
  {
    SCOPED_TRACE(c.entries);
    Headless machine(image, smokeProperties(image, c.entries));
    machine.runFrames(4);
    MediaSource& media = machine.media();
    EXPECT_EQ(media.scanlineCount(), 262u);
    ASSERT_EQ(media.width(), c.width);
    ASSERT_EQ(media.height(), c.height);
    for(uInt32 r = 0; r < c.runCount; ++r)
      EXPECT_TRUE(rowsHold(media, c.runs[r].first, c.runs[r].last, c.runs[r].colour));
  }
}

// The overlay clips to the frame: glyph rows above row 0 and columns past
// the window's width are dropped, the rest is drawn in colour 0x44 on the
// 0x1E background of the vertical-sync lines.
TEST(TIASmoke, OverlayClipsToTheFrame)
{
  struct OverlayCase
  {
      const char* entries;
      const char* message;
      // Expected rows of columns 10-15, '#' overlay, '.' background.
      const char* rows[8];
      uInt32 rowCount;
  };
  // YStart 259 shows the three 0x1E sync lines first, then rows the frame
  // never reaches (0).
  // clang-format off
  const OverlayCase cases[] = {
    // Height 28: glyph rows land on rows -3 to 4; the top three are cut.
    { "\"Display.YStart\" \"259\"\n\"Display.Height\" \"28\"\n", "a",
      { ".#..#.", ".####.", ".#..#.", ".#..#.", ".#..#." }, 5 },
    // Height 20: every glyph row lies above the frame.
    { "\"Display.YStart\" \"259\"\n\"Display.Height\" \"20\"\n", "a",
      { "......", "......", "......", "......", "......" }, 5 },
    // Width 13: only columns 11 and 12 of the glyph fit; none is drawn
    // since the character's cell does not fit.
    { "\"Display.YStart\" \"259\"\n\"Display.Height\" \"28\"\n\"Display.XStart\" \"0\"\n"
      "\"Display.Width\" \"13\"\n", "a",
      { "......", "......", "......" }, 3 },
  };
  // clang-format on
  const std::vector<uInt8> image = smokeImage();
  for(const OverlayCase& c : cases)
  {
    SCOPED_TRACE(c.entries);
    Headless machine(image, smokeProperties(image, c.entries));
    machine.runFrames(3);
    machine.media().showMessage(c.message, 1);
    machine.runFrames(1);
    MediaSource& media = machine.media();
    const uInt8* frame = media.currentFrame();
    for(uInt32 row = 0; row < c.rowCount; ++row)
    {
      const uInt8 background = row < 3 ? 0x1E : 0x00;
      for(uInt32 column = 10; column < 16 && column < media.width(); ++column)
      {
        const uInt8 expected = c.rows[row][column - 10] == '#' ? 0x44 : background;
        EXPECT_EQ(frame[row * media.width() + column], expected)
          << "row " << row << " column " << column;
      }
    }
  }
}

// The class tables are built by the constructor; a few entries each,
// worked out from the shapes of the objects.
TEST(TIASmoke, ClassTables)
{
  const std::vector<uInt8> image = smokeImage();
  Headless machine(image);
  (void)machine;

  EXPECT_EQ(TIA::collisionTable[0x07], 0x2003);
  EXPECT_EQ(TIA::collisionTable[0x30], 0x1000);
  EXPECT_EQ(TIA::collisionTable[0x3F], 0x7FFF);
  EXPECT_EQ(TIA::bitReverseTable[0x35], 0xAC);
  EXPECT_EQ(TIA::playfieldMaskTable[1][80], 1u << 19);
  EXPECT_EQ(TIA::playfieldMaskTable[0][159], 1u << 19);
  EXPECT_EQ(TIA::playerPositionResetWhenTable[1][100][118], 0xFF);
  EXPECT_EQ(TIA::playerPositionResetWhenTable[1][100][124], 1);
  EXPECT_EQ(TIA::playerPositionResetWhenTable[1][100][130], 0);
  EXPECT_EQ(TIA::playerPositionResetWhenTable[0][150][2], 0);
}

TEST(TIASmoke, CopyingStops)
{
  const std::vector<uInt8> image = smokeImage();
  Headless machine(image);
  TIA& tia = dynamic_cast<TIA&>(machine.media());
  EXPECT_DEATH({ TIA copy(tia); }, "false");
  const TIA& other = tia;
  EXPECT_DEATH({ tia = other; }, "false");
}

// The HMOVE stamp falls back by a frame's clocks at every frame change;
// past 36,000 frames of 262 lines the clocks since it no longer fit a
// 32-bit signed value. The RESBL and HMM0 writes of every frame measure
// them; the sanitizer build stops on any overflow.
TEST(TIASmoke, LongSessionWithoutHMOVE)
{
  const std::vector<uInt8> image = smokeImage();
  Headless machine(image);
  machine.sound().setRecording(false);
  machine.runFrames(40000);
  EXPECT_EQ(machine.media().scanlineCount(), 262u);
  EXPECT_TRUE(rowsHold(machine.media(), 0, 209, 0x44));
}
