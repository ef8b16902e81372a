// The television interface adaptor; see TIA.hxx. Each access first draws
// the frame with the old state up to its colour clock (renderUpTo).
#include "TIA.hxx"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Console.hxx"
#include "Control.hxx"
#include "M6502.hxx"
#include "Props.hxx"
#include "Sound.hxx"
#include "System.hxx"

namespace {

// Object bits, as in myEnabledObjects and the collision and priority tables.
const uInt8 P0Bit = 0x01;
const uInt8 M0Bit = 0x02;
const uInt8 P1Bit = 0x04;
const uInt8 M1Bit = 0x08;
const uInt8 BLBit = 0x10;
const uInt8 PFBit = 0x20;
const uInt8 ScoreBit = 0x40;
const uInt8 PriorityBit = 0x80;

const Int32 ClocksPerScanline = 228;
const Int32 HorizontalBlankClocks = 68;
const uInt32 FrameBufferSize = 300 * 160;
const long MaximumHeight = 300;
// The largest "Display.YStart" whose window end still fits a colour clock.
const long MaximumYStart = 0x7FFFFFFF / ClocksPerScanline - MaximumHeight - 1;
const Int32 IdleVSYNCFinishClock = 0x7FFFFFFF;
// Stamps that fall back every frame stop here: a difference to the
// present clock then still fits 32 bits and is plainly very long ago.
const long long OldestClock = -0x40000000LL;
const uInt8 MessageColor = 0x44;

long readNumber(const Properties& properties, const char* key)
{
  return std::strtol(properties.get(key).c_str(), nullptr, 10);
}

Int32 rebasedClock(Int32 clock, uInt32 cycles)
{
  long long moved = static_cast<long long>(clock) - 3LL * cycles;
  return static_cast<Int32>(std::max(moved, OldestClock));
}

// HMOVE moves a position less than a line width past either edge.
Int16 wrapPosition(Int32 position)
{
  if(position > 159)
    position -= 160;
  else if(position < 0)
    position += 160;
  return static_cast<Int16>(position);
}

uInt32 load32(const void* source)
{
  uInt32 word;
  std::memcpy(&word, source, sizeof word);
  return word;
}

}  // namespace

alignas(4) uInt32 TIA::playfieldMaskTable[2][160];
alignas(4) uInt8 TIA::playerMaskTable[4][2][8][320];
alignas(4) uInt8 TIA::missileMaskTable[4][8][4][320];
alignas(4) uInt8 TIA::ballMaskTable[4][4][320];
alignas(4) uInt8 TIA::zeroMaskTable[640];
uInt8 TIA::bitReverseTable[256];
uInt8 TIA::playerPositionResetWhenTable[8][160][160];
uInt16 TIA::collisionTable[64];

// One drawing loop per set of enabled objects (index: myEnabledObjects).
// clang-format off
const TIA::PieceDrawer TIA::pieceDrawers[64] = {
  &TIA::drawPiece<0x00>, &TIA::drawPiece<0x01>, &TIA::drawPiece<0x02>, &TIA::drawPiece<0x03>,
  &TIA::drawPiece<0x04>, &TIA::drawPiece<0x05>, &TIA::drawPiece<0x06>, &TIA::drawPiece<0x07>,
  &TIA::drawPiece<0x08>, &TIA::drawPiece<0x09>, &TIA::drawPiece<0x0A>, &TIA::drawPiece<0x0B>,
  &TIA::drawPiece<0x0C>, &TIA::drawPiece<0x0D>, &TIA::drawPiece<0x0E>, &TIA::drawPiece<0x0F>,
  &TIA::drawPiece<0x10>, &TIA::drawPiece<0x11>, &TIA::drawPiece<0x12>, &TIA::drawPiece<0x13>,
  &TIA::drawPiece<0x14>, &TIA::drawPiece<0x15>, &TIA::drawPiece<0x16>, &TIA::drawPiece<0x17>,
  &TIA::drawPiece<0x18>, &TIA::drawPiece<0x19>, &TIA::drawPiece<0x1A>, &TIA::drawPiece<0x1B>,
  &TIA::drawPiece<0x1C>, &TIA::drawPiece<0x1D>, &TIA::drawPiece<0x1E>, &TIA::drawPiece<0x1F>,
  &TIA::drawPiece<0x20>, &TIA::drawPiece<0x21>, &TIA::drawPiece<0x22>, &TIA::drawPiece<0x23>,
  &TIA::drawPiece<0x24>, &TIA::drawPiece<0x25>, &TIA::drawPiece<0x26>, &TIA::drawPiece<0x27>,
  &TIA::drawPiece<0x28>, &TIA::drawPiece<0x29>, &TIA::drawPiece<0x2A>, &TIA::drawPiece<0x2B>,
  &TIA::drawPiece<0x2C>, &TIA::drawPiece<0x2D>, &TIA::drawPiece<0x2E>, &TIA::drawPiece<0x2F>,
  &TIA::drawPiece<0x30>, &TIA::drawPiece<0x31>, &TIA::drawPiece<0x32>, &TIA::drawPiece<0x33>,
  &TIA::drawPiece<0x34>, &TIA::drawPiece<0x35>, &TIA::drawPiece<0x36>, &TIA::drawPiece<0x37>,
  &TIA::drawPiece<0x38>, &TIA::drawPiece<0x39>, &TIA::drawPiece<0x3A>, &TIA::drawPiece<0x3B>,
  &TIA::drawPiece<0x3C>, &TIA::drawPiece<0x3D>, &TIA::drawPiece<0x3E>, &TIA::drawPiece<0x3F>
};
// clang-format on

TIA::TIA(const Console& console, Sound& sound)
  : myConsole(console),
    mySound(sound),
    myPauseState(false),
    myMessageFramesLeft(0),
    myLastSoundUpdateCycle(0),
    myColorLossEnabled(false),
    myCOLUBK(myColor[0]),
    myCOLUPF(myColor[1]),
    myCOLUP0(myColor[2]),
    myCOLUP1(myColor[3])
{
  myCurrentFrameBuffer = new uInt8[FrameBufferSize];
  myPreviousFrameBuffer = new uInt8[FrameBufferSize];

  buildPriorityEncoder();
  std::memset(zeroMaskTable, 0, sizeof zeroMaskTable);
  buildBallMaskTable();
  buildCollisionTable();
  buildMissileMaskTable();
  buildPlayerMaskTable();
  computePlayerPositionResetWhenTable();
  buildBitReverseTable();
  buildPlayfieldMaskTable();
}

TIA::~TIA()
{
  delete[] myCurrentFrameBuffer;
  delete[] myPreviousFrameBuffer;
}

TIA::TIA(const TIA& other)
  : Device(),
    MediaSource(),
    myConsole(other.myConsole),
    mySound(other.mySound),
    myCOLUBK(myColor[0]),
    myCOLUPF(myColor[1]),
    myCOLUP0(myColor[2]),
    myCOLUP1(myColor[3])
{
  plarixAssert(false);
}

TIA& TIA::operator=(const TIA&)
{
  plarixAssert(false);
  return *this;
}

const char* TIA::name() const
{
  return "TIA";
}

void TIA::reset()
{
  myLastSoundUpdateCycle = 0;
  std::memset(myCurrentFrameBuffer, 0, FrameBufferSize);
  std::memset(myPreviousFrameBuffer, 0, FrameBufferSize);
  myFramePointer = myCurrentFrameBuffer;

  readDisplayWindow();

  Int32 now = static_cast<Int32>(mySystem->cycleCount() * 3);
  myClockWhenFrameStarted = now;
  myClockStartDisplay = now + static_cast<Int32>(myStartDisplayOffset);
  myClockStopDisplay = now + static_cast<Int32>(myStopDisplayOffset);
  myClockAtLastUpdate = now;
  myClocksToEndOfScanLine = ClocksPerScanline;
  myVSYNCFinishClock = IdleVSYNCFinishClock;
  myScanlineCountForLastFrame = 0;

  myEnabledObjects = 0;
  myVSYNC = 0;
  myVBLANK = 0;
  myNUSIZ0 = 0;
  myNUSIZ1 = 0;
  myCOLUBK = myCOLUPF = myCOLUP0 = myCOLUP1 = 0;
  myPlayfieldPriorityAndScore = 0;
  myCTRLPF = 0;
  myREFP0 = myREFP1 = false;
  myPF = 0;
  myGRP0 = myGRP1 = myDGRP0 = myDGRP1 = 0;
  myENAM0 = myENAM1 = myENABL = myDENABL = false;
  myHMP0 = myHMP1 = myHMM0 = myHMM1 = myHMBL = 0;
  myVDELP0 = myVDELP1 = myVDELBL = false;
  myRESMP0 = myRESMP1 = false;
  myCollision = 0;
  myPOSP0 = myPOSP1 = myPOSM0 = myPOSM1 = myPOSBL = 0;
  myCurrentGRP0 = myCurrentGRP1 = 0;

  myCurrentBLMask = ballMask(0, 0);
  myCurrentM0Mask = missileMask(0, 0, 0);
  myCurrentM1Mask = missileMask(0, 0, 0);
  myCurrentP0Mask = playerMask(0, 0, false);
  myCurrentP1Mask = playerMask(0, 0, false);
  myCurrentPFMask = playfieldMaskTable[0];

  myLastHMOVEClock = 0;
  myHMOVEBlankEnabled = false;
  myM0StarfieldEnabled = false;
  myM0StarfieldCounter = 0;
  myDumpEnabled = false;
  myDumpDisabledCycle = 0;

  const Properties& properties = myConsole.properties();
  myAllowHMOVEBlanks = properties.get("Emulation.HmoveBlanks") == "Yes";
  myColorLossEnabled = properties.get("Display.Format") == "PAL";
}

// The window comes from the properties file: the height is held to the
// 300 lines the buffers have, negative values read as 0 and the offsets
// are kept within a colour clock's range.
void TIA::readDisplayWindow()
{
  const Properties& properties = myConsole.properties();
  long yStart = std::min(std::max(readNumber(properties, "Display.YStart"), 0L), MaximumYStart);
  long height = std::min(std::max(readNumber(properties, "Display.Height"), 0L), MaximumHeight);
  long xStart = readNumber(properties, "Display.XStart");
  long width = readNumber(properties, "Display.Width");
  if(xStart < 0 || width < 0 || xStart > 160 || width > 160 - xStart)
  {
    xStart = 0;
    width = 160;
  }

  myXStart = static_cast<uInt32>(xStart);
  myWidth = static_cast<uInt32>(width);
  myYStart = static_cast<uInt32>(yStart);
  myHeight = static_cast<uInt32>(height);
  myStartDisplayOffset = myYStart * ClocksPerScanline;
  myStopDisplayOffset = myStartDisplayOffset + myHeight * ClocksPerScanline;
}

void TIA::install(System& system)
{
  mySystem = &system;
  system.resetCycleCount();

  const uInt16 shift = system.pageShift();
  const System::PageAccess access = { nullptr, nullptr, this };
  for(uInt32 address = 0; address < 0x2000; address += (1u << shift))
  {
    if((address & 0x1080) == 0)
      system.setPageAccess(static_cast<uInt16>(address >> shift), access);
  }
}

void TIA::rebaseCycles()
{
  const uInt32 cycles = mySystem->cycleCount();
  myLastSoundUpdateCycle -= cycles;
  myDumpDisabledCycle -= cycles;

  myClockWhenFrameStarted = rebasedClock(myClockWhenFrameStarted, cycles);
  myClockStartDisplay = rebasedClock(myClockStartDisplay, cycles);
  myClockStopDisplay = rebasedClock(myClockStopDisplay, cycles);
  myClockAtLastUpdate = rebasedClock(myClockAtLastUpdate, cycles);
  myLastHMOVEClock = rebasedClock(myLastHMOVEClock, cycles);
  if(myVSYNCFinishClock != IdleVSYNCFinishClock)
    myVSYNCFinishClock = rebasedClock(myVSYNCFinishClock, cycles);
}

void TIA::runFrame()
{
  if(myPauseState)
    return;

  std::swap(myCurrentFrameBuffer, myPreviousFrameBuffer);

  // The line in progress carries on as line 0 of the new frame.
  const uInt32 phase = (mySystem->cycleCount() * 3 -
      static_cast<uInt32>(myClockWhenFrameStarted)) % ClocksPerScanline;
  mySystem->resetCycleCount();

  myClockWhenFrameStarted = -static_cast<Int32>(phase);
  myClockStartDisplay = myClockWhenFrameStarted + static_cast<Int32>(myStartDisplayOffset);
  myClockAtLastUpdate = myClockStartDisplay;
  myClockStopDisplay = myClockWhenFrameStarted + static_cast<Int32>(myStopDisplayOffset);
  myClocksToEndOfScanLine = ClocksPerScanline;
  myFramePointer = myCurrentFrameBuffer;

  if(myColorLossEnabled)
  {
    for(uInt32& color : myColor)
    {
      if(myScanlineCountForLastFrame & 1)
        color |= 0x01010101;
      else
        color &= 0xFEFEFEFE;
    }
  }

  mySystem->cpu()->execute(25000);

  myScanlineCountForLastFrame = (mySystem->cycleCount() * 3 -
      static_cast<uInt32>(myClockWhenFrameStarted)) / ClocksPerScanline;

  if(myMessageFramesLeft > 0)
  {
    drawMessage();
    --myMessageFramesLeft;
  }
}

bool TIA::setPaused(bool state)
{
  if(state == myPauseState)
    return false;
  myPauseState = state;
  mySound.mute(state);
  return true;
}

const uInt8* TIA::currentFrame() const
{
  return myCurrentFrameBuffer;
}

const uInt8* TIA::previousFrame() const
{
  return myPreviousFrameBuffer;
}

uInt32 TIA::height() const
{
  return myHeight;
}

uInt32 TIA::width() const
{
  return myWidth;
}

uInt32 TIA::scanlineCount() const
{
  return myScanlineCountForLastFrame;
}

const uInt32* TIA::palette() const
{
  return myConsole.properties().get("Display.Format") == "PAL" ? palPalette : ntscPalette;
}

void TIA::showMessage(const std::string& message, Int32 duration)
{
  myMessageText = message;
  for(char& c : myMessageText)
  {
    if(c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  myMessageFramesLeft = duration;
}

// Glyph pixels outside the frame are dropped, so any window size is safe.
void TIA::drawMessage()
{
  const long width = myWidth;
  const long height = myHeight;
  long x = static_cast<long>(myXStart) + 10;
  const long base = height - 24;

  long count = static_cast<long>(myMessageText.size());
  if(count * 5 + x >= width)
    count = std::max((width - x) / 5, 0L);

  for(long i = 0; i < count; ++i)
  {
    const char c = myMessageText[i];
    uInt32 glyph;
    if(c >= 'A' && c <= 'Z')
      glyph = messageGlyphs[c - 'A'];
    else if(c >= '0' && c <= '9')
      glyph = messageGlyphs[26 + (c - '0')];
    else
    {
      x += 3;
      continue;
    }

    for(long bit = 0; bit < 32; ++bit)
    {
      const long row = base - bit / 4;
      const long column = x + 4 - bit % 4;
      if(((glyph >> bit) & 1) && row >= 0 && row < height && column >= 0 && column < width)
        myCurrentFrameBuffer[row * width + column] = MessageColor;
    }
    x += 5;
  }
}

// ---------------------------------------------------------------------
// Class tables.

void TIA::buildPriorityEncoder()
{
  for(uInt32 half = 0; half < 2; ++half)
  {
    for(uInt32 j = 0; j < 256; ++j)
    {
      uInt8 slot = 0;
      if(j & PriorityBit)
      {
        if(j & (BLBit | PFBit))
          slot = 1;
        else if(j & (P0Bit | M0Bit))
          slot = 2;
        else if(j & (P1Bit | M1Bit))
          slot = 3;
      }
      else if(j & (P0Bit | M0Bit))
        slot = 2;
      else if(j & (P1Bit | M1Bit))
        slot = 3;
      else if((j & PFBit) && (j & ScoreBit))
        slot = static_cast<uInt8>(2 + half);
      else if(j & (BLBit | PFBit))
        slot = 1;
      myPriorityEncoder[half][j] = slot;
    }
  }
}

namespace {

// Copy offsets by NUSIZ mode; the count of copies is in copyCount. Wide
// players (modes 5 and 7) and their missiles have a single copy.
// clang-format off
const uInt32 copyOffsets[8][3] = {
  { 0 }, { 0, 16 }, { 0, 32 }, { 0, 16, 32 }, { 0, 64 }, { 0 }, { 0, 32, 64 }, { 0 }
};
// clang-format on
const uInt32 copyCount[8] = { 1, 2, 2, 3, 2, 1, 3, 1 };
const uInt32 playerCopyWidth[8] = { 8, 8, 8, 8, 8, 16, 8, 32 };

// Fills entries 160-319 of an alignment-0 row from entries 0-159, and the
// rows of alignments 1-3 (stride entries apart) with it shifted right.
void spreadAlignments(uInt8* row, size_t stride)
{
  std::memcpy(row + 160, row, 160);
  for(uInt32 a = 1; a < 4; ++a)
  {
    uInt8* shifted = row + a * stride;
    for(uInt32 i = 0; i < 320; ++i)
      shifted[i] = row[(i + 320 - a) % 320];
  }
}

}  // namespace

void TIA::buildBallMaskTable()
{
  for(uInt32 size = 0; size < 4; ++size)
  {
    uInt8* row = ballMaskTable[0][size];
    for(uInt32 d = 0; d < 160; ++d)
      row[d] = d < (1u << size) ? 1 : 0;
    spreadAlignments(row, 4 * 320);
  }
}

void TIA::buildCollisionTable()
{
  // Latch bit by pair, in the order of the read registers.
  // clang-format off
  static const uInt8 pairs[15][2] = {
    { M0Bit, P1Bit }, { M0Bit, P0Bit }, { M1Bit, P0Bit }, { M1Bit, P1Bit },
    { P0Bit, PFBit }, { P0Bit, BLBit }, { P1Bit, PFBit }, { P1Bit, BLBit },
    { M0Bit, PFBit }, { M0Bit, BLBit }, { M1Bit, PFBit }, { M1Bit, BLBit },
    { BLBit, PFBit }, { P0Bit, P1Bit }, { M0Bit, M1Bit }
  };
  // clang-format on
  for(uInt32 set = 0; set < 64; ++set)
  {
    uInt16 latches = 0;
    for(uInt32 bit = 0; bit < 15; ++bit)
    {
      if((set & pairs[bit][0]) && (set & pairs[bit][1]))
        latches |= static_cast<uInt16>(1u << bit);
    }
    collisionTable[set] = latches;
  }
}

void TIA::buildMissileMaskTable()
{
  for(uInt32 mode = 0; mode < 8; ++mode)
  {
    for(uInt32 size = 0; size < 4; ++size)
    {
      uInt8* row = missileMaskTable[0][mode][size];
      std::memset(row, 0, 160);
      for(uInt32 c = 0; c < copyCount[mode]; ++c)
      {
        for(uInt32 d = copyOffsets[mode][c]; d < copyOffsets[mode][c] + (1u << size); ++d)
          row[d % 160] = 1;
      }
      spreadAlignments(row, 8 * 4 * 320);
    }
  }
}

void TIA::buildPlayerMaskTable()
{
  for(uInt32 suppress = 0; suppress < 2; ++suppress)
  {
    for(uInt32 mode = 0; mode < 8; ++mode)
    {
      uInt8* row = playerMaskTable[0][suppress][mode];
      std::memset(row, 0, 160);
      if(mode == 5 || mode == 7)
      {
        // Wide players begin one pixel after their position.
        const uInt32 scale = mode == 5 ? 2 : 4;
        if(!suppress)
        {
          for(uInt32 d = 1; d <= 8 * scale; ++d)
            row[d] = static_cast<uInt8>(0x80 >> ((d - 1) / scale));
        }
      }
      else
      {
        for(uInt32 c = suppress; c < copyCount[mode]; ++c)
        {
          for(uInt32 k = 0; k < 8; ++k)
            row[(copyOffsets[mode][c] + k) % 160] = static_cast<uInt8>(0x80 >> k);
        }
      }
      spreadAlignments(row, 2 * 8 * 320);
    }
  }
}

void TIA::computePlayerPositionResetWhenTable()
{
  for(uInt32 mode = 0; mode < 8; ++mode)
  {
    for(uInt32 oldPosition = 0; oldPosition < 160; ++oldPosition)
    {
      uInt8* row = playerPositionResetWhenTable[mode][oldPosition];
      for(uInt32 newPosition = 0; newPosition < 160; ++newPosition)
      {
        const uInt32 d = (newPosition + 160 - oldPosition) % 160;
        uInt8 when = 0;
        for(uInt32 c = 0; c < copyCount[mode]; ++c)
        {
          const uInt32 start = copyOffsets[mode][c];
          if(d >= start && d < start + 4)
            when = 0xFF;
          else if(d >= start + 4 && d < start + 4 + playerCopyWidth[mode])
            when = 1;
        }
        row[newPosition] = when;
      }

      uInt32 s1 = 0, s2 = 0;
      for(uInt32 n = 0; n < 160; ++n)
      {
        if(row[n] == 0xFF)
          ++s1;
        else if(row[n] == 1)
          ++s2;
      }
      plarixAssert((s1 % 4 == 0) && (s2 % 8 == 0));
    }
  }
}

void TIA::buildBitReverseTable()
{
  for(uInt32 value = 0; value < 256; ++value)
  {
    uInt8 reversed = 0;
    for(uInt32 bit = 0; bit < 8; ++bit)
      reversed = static_cast<uInt8>((reversed << 1) | ((value >> bit) & 1));
    bitReverseTable[value] = reversed;
  }
}

void TIA::buildPlayfieldMaskTable()
{
  // The playfield bit shown at column c of the left half.
  auto bitAt = [](uInt32 c) -> uInt32 {
    if(c < 16)
      return c / 4;
    if(c < 48)
      return 11 - (c - 16) / 4;
    return 12 + (c - 48) / 4;
  };
  for(uInt32 x = 0; x < 160; ++x)
  {
    playfieldMaskTable[0][x] = 1u << bitAt(x % 80);
    playfieldMaskTable[1][x] = 1u << bitAt(x < 80 ? x : 159 - x);
  }
}

// ---------------------------------------------------------------------
// Mask selection and derived state.

const uInt8* TIA::playerMask(Int16 position, uInt8 nusiz, bool suppressFirstCopy)
{
  return &playerMaskTable[position & 3][suppressFirstCopy ? 1 : 0][nusiz & 7][160 - (position & 0xFC)];
}

const uInt8* TIA::missileMask(Int16 position, uInt8 nusiz, uInt8 size)
{
  return &missileMaskTable[position & 3][nusiz & 7][size & 3][160 - (position & 0xFC)];
}

const uInt8* TIA::ballMask(Int16 position, uInt8 size)
{
  return &ballMaskTable[position & 3][size & 3][160 - (position & 0xFC)];
}

void TIA::selectM0Mask()
{
  myCurrentM0Mask = missileMask(myPOSM0, myNUSIZ0, (myNUSIZ0 >> 4) & 3);
}

void TIA::selectM1Mask()
{
  myCurrentM1Mask = missileMask(myPOSM1, myNUSIZ1, (myNUSIZ1 >> 4) & 3);
}

void TIA::selectMissileMasks()
{
  selectM0Mask();
  selectM1Mask();
}

void TIA::selectBallMask()
{
  myCurrentBLMask = ballMask(myPOSBL, (myCTRLPF >> 4) & 3);
}

void TIA::selectPlayerMasks()
{
  myCurrentP0Mask = playerMask(myPOSP0, myNUSIZ0, false);
  myCurrentP1Mask = playerMask(myPOSP1, myNUSIZ1, false);
}

void TIA::updatePlayerGraphics()
{
  uInt8 graphics0 = myVDELP0 ? myDGRP0 : myGRP0;
  uInt8 graphics1 = myVDELP1 ? myDGRP1 : myGRP1;
  myCurrentGRP0 = myREFP0 ? bitReverseTable[graphics0] : graphics0;
  myCurrentGRP1 = myREFP1 ? bitReverseTable[graphics1] : graphics1;

  myEnabledObjects &= static_cast<uInt8>(~(P0Bit | P1Bit));
  if(myCurrentGRP0)
    myEnabledObjects |= P0Bit;
  if(myCurrentGRP1)
    myEnabledObjects |= P1Bit;
}

void TIA::updateBallEnable()
{
  setEnabled(BLBit, myVDELBL ? myDENABL : myENABL);
}

void TIA::setEnabled(uInt8 bit, bool enabled)
{
  if(enabled)
    myEnabledObjects |= bit;
  else
    myEnabledObjects &= static_cast<uInt8>(~bit);
}

Int32 TIA::horizontalPosition(Int32 clock) const
{
  return static_cast<Int32>((static_cast<uInt32>(clock) -
      static_cast<uInt32>(myClockWhenFrameStarted)) % ClocksPerScanline);
}

// ---------------------------------------------------------------------
// Write registers.

void TIA::poke(uInt16 address, uInt8 value)
{
  const uInt8 reg = address & 0x3F;
  const Int32 now = static_cast<Int32>(mySystem->cycleCount() * 3);
  const Int32 hpos = horizontalPosition(now);

  Int32 delay = pokeDelayTable[reg];
  if(delay < 0)
    delay = playfieldDelayTable[(hpos / 3) & 3];
  renderUpTo(now + delay);

  switch(reg)
  {
    case 0x00: writeVSYNC(value, now); break;
    case 0x01: writeVBLANK(value); break;
    case 0x02: writeWSYNC(); break;
    case 0x04:
      myNUSIZ0 = value;
      myCurrentP0Mask = playerMask(myPOSP0, myNUSIZ0, false);
      selectM0Mask();
      break;
    case 0x05:
      myNUSIZ1 = value;
      myCurrentP1Mask = playerMask(myPOSP1, myNUSIZ1, false);
      selectM1Mask();
      break;
    case 0x06: writeColor(myCOLUP0, value); break;
    case 0x07: writeColor(myCOLUP1, value); break;
    case 0x08: writeColor(myCOLUPF, value); break;
    case 0x09: writeColor(myCOLUBK, value); break;
    case 0x0A: writeCTRLPF(value, hpos); break;
    case 0x0B: writeREFP(myREFP0, myCurrentGRP0, value); break;
    case 0x0C: writeREFP(myREFP1, myCurrentGRP1, value); break;
    case 0x0D: writePlayfield(0xFFFF0, static_cast<uInt32>(value) >> 4); break;
    case 0x0E: writePlayfield(0xFF00F, static_cast<uInt32>(value) << 4); break;
    case 0x0F: writePlayfield(0x00FFF, static_cast<uInt32>(value) << 12); break;
    case 0x10: writeRESP(myPOSP0, myCurrentP0Mask, myNUSIZ0, now, hpos); break;
    case 0x11: writeRESP(myPOSP1, myCurrentP1Mask, myNUSIZ1, now, hpos); break;
    case 0x12:
    case 0x13:
    case 0x14: writeRESMBL(reg, now, hpos); break;
    case 0x15: writeAudio(Sound::AUDC0, value); break;
    case 0x16: writeAudio(Sound::AUDC1, value); break;
    case 0x17: writeAudio(Sound::AUDF0, value); break;
    case 0x18: writeAudio(Sound::AUDF1, value); break;
    case 0x19: writeAudio(Sound::AUDV0, value); break;
    case 0x1A: writeAudio(Sound::AUDV1, value); break;
    case 0x1B:
      myGRP0 = value;
      myDGRP1 = myGRP1;
      updatePlayerGraphics();
      break;
    case 0x1C:
      myGRP1 = value;
      myDGRP0 = myGRP0;
      myDENABL = myENABL;
      updatePlayerGraphics();
      updateBallEnable();
      break;
    case 0x1D:
      myENAM0 = value & 0x02;
      setEnabled(M0Bit, myENAM0 && !myRESMP0);
      break;
    case 0x1E:
      myENAM1 = value & 0x02;
      setEnabled(M1Bit, myENAM1 && !myRESMP1);
      break;
    case 0x1F:
      myENABL = value & 0x02;
      updateBallEnable();
      break;
    case 0x20: myHMP0 = value >> 4; break;
    case 0x21: myHMP1 = value >> 4; break;
    case 0x22: writeHMM0(value, now); break;
    case 0x23: myHMM1 = value >> 4; break;
    case 0x24: myHMBL = value >> 4; break;
    case 0x25:
      myVDELP0 = value & 0x01;
      updatePlayerGraphics();
      break;
    case 0x26:
      myVDELP1 = value & 0x01;
      updatePlayerGraphics();
      break;
    case 0x27:
      myVDELBL = value & 0x01;
      updateBallEnable();
      break;
    case 0x28:
      if(myRESMP0 && !(value & 0x02))
      {
        myPOSM0 = lockedMissilePosition(myPOSP0, myNUSIZ0);
        selectM0Mask();
      }
      myRESMP0 = value & 0x02;
      setEnabled(M0Bit, myENAM0 && !myRESMP0);
      break;
    case 0x29:
      if(myRESMP1 && !(value & 0x02))
      {
        myPOSM1 = lockedMissilePosition(myPOSP1, myNUSIZ1);
        selectM1Mask();
      }
      myRESMP1 = value & 0x02;
      setEnabled(M1Bit, myENAM1 && !myRESMP1);
      break;
    case 0x2A: writeHMOVE(now, hpos); break;
    case 0x2B: myHMP0 = myHMP1 = myHMM0 = myHMM1 = myHMBL = 0; break;
    case 0x2C: myCollision = 0; break;
    default: break;
  }
}

void TIA::writeVSYNC(uInt8 value, Int32 now)
{
  myVSYNC = value;
  if(value & 0x02)
    myVSYNCFinishClock = now + ClocksPerScanline;
  else if(now >= myVSYNCFinishClock)
  {
    myVSYNCFinishClock = IdleVSYNCFinishClock;
    mySystem->cpu()->stop();
  }
}

void TIA::writeVBLANK(uInt8 value)
{
  if(!(myVBLANK & 0x80) && (value & 0x80))
    myDumpEnabled = true;
  else if((myVBLANK & 0x80) && !(value & 0x80))
  {
    myDumpEnabled = false;
    myDumpDisabledCycle = mySystem->cycleCount();
  }
  myVBLANK = value;
}

// The processor is held until the next line starts.
void TIA::writeWSYNC()
{
  const uInt32 lineStartCycle = static_cast<uInt32>(myClockWhenFrameStarted / 3);
  const uInt32 cycle = (mySystem->cycleCount() - lineStartCycle) % 76;
  if(cycle != 0)
    mySystem->addCycles(76 - cycle);
}

void TIA::writeColor(uInt32& color, uInt8 value)
{
  uInt32 index = value & 0xFE;
  if(myColorLossEnabled && (myScanlineCountForLastFrame & 1))
    index |= 0x01;
  color = index * 0x01010101;
}

void TIA::writeCTRLPF(uInt8 value, Int32 hpos)
{
  myCTRLPF = value;
  myPlayfieldPriorityAndScore = static_cast<uInt8>((value & 0x06) << 5);
  // Too late in the line to change the right half already drawing.
  if(hpos <= 146)
    myCurrentPFMask = playfieldMaskTable[value & 0x01];
  selectBallMask();
}

void TIA::writeREFP(bool& reflect, uInt8& graphics, uInt8 value)
{
  const bool reflected = value & 0x08;
  if(reflected != reflect)
  {
    reflect = reflected;
    graphics = bitReverseTable[graphics];
  }
}

void TIA::writePlayfield(uInt32 keep, uInt32 bits)
{
  myPF = (myPF & keep) | bits;
  setEnabled(PFBit, myPF != 0);
}

void TIA::writeRESP(Int16& position, const uInt8*& mask, uInt8 nusiz, Int32 now, Int32 hpos)
{
  const Int16 newPosition = static_cast<Int16>(hpos <= 67 ? 3 : (hpos - 63) % 160);
  const uInt8 when = playerPositionResetWhenTable[nusiz & 7][position][newPosition];
  if(when == 1)
    renderUpTo(now + 11);
  position = newPosition;
  mask = playerMask(position, nusiz, when != 0xFF);
}

void TIA::writeRESMBL(uInt8 reg, Int32 now, Int32 hpos)
{
  Int16 position = static_cast<Int16>(hpos <= 67 ? 2 : (hpos - 64) % 160);
  const Int32 sinceHMOVE = now - myLastHMOVEClock;

  // Resets shortly after an HMOVE land where the motion clocks leave them.
  if(reg == 0x12)
  {
    if(sinceHMOVE == 60 && hpos == 69)
      position = 8;
    myPOSM0 = position;
    selectM0Mask();
  }
  else if(reg == 0x13)
  {
    if(sinceHMOVE == 9 && hpos == 18)
      position = 3;
    myPOSM1 = position;
    selectM1Mask();
  }
  else
  {
    if(sinceHMOVE == 54 && (hpos == 60 || hpos == 69))
      position = 10;
    else if(sinceHMOVE == 9 && hpos == 18)
      position = 3;
    else if(sinceHMOVE == 21 && hpos == 30)
      position = 6;
    else if(sinceHMOVE == 18 && hpos == 27)
      position = 5;
    myPOSBL = position;
    selectBallMask();
  }
}

void TIA::writeAudio(Sound::Register reg, uInt8 value)
{
  const uInt32 cycle = mySystem->cycleCount();
  mySound.writeRegister(reg, value, cycle - myLastSoundUpdateCycle);
  myLastSoundUpdateCycle = cycle;
}

// A missile released from its player starts at the player's centre.
Int16 TIA::lockedMissilePosition(Int16 player, uInt8 nusiz)
{
  const Int32 mode = nusiz & 7;
  const Int32 offset = mode == 5 ? 8 : (mode == 7 ? 16 : 4);
  return static_cast<Int16>((player + offset) % 160);
}

void TIA::writeHMM0(uInt8 value, Int32 now)
{
  const uInt8 nibble = value >> 4;
  if(now - myLastHMOVEClock == 63 && myHMM0 == 7 && nibble == 6)
  {
    myM0StarfieldEnabled = true;
    myM0StarfieldCounter = 0;
  }
  myHMM0 = nibble;
}

void TIA::writeHMOVE(Int32 now, Int32 hpos)
{
  const Int32 cycle = hpos / 3;
  if(myAllowHMOVEBlanks && hmoveBlankTable[cycle])
    myHMOVEBlankEnabled = true;

  const Int32* motion = hmoveMotionTable[cycle];
  myPOSP0 = wrapPosition(myPOSP0 + motion[myHMP0]);
  myPOSP1 = wrapPosition(myPOSP1 + motion[myHMP1]);
  myPOSM0 = wrapPosition(myPOSM0 + motion[myHMM0]);
  myPOSM1 = wrapPosition(myPOSM1 + motion[myHMM1]);
  myPOSBL = wrapPosition(myPOSBL + motion[myHMBL]);

  selectBallMask();
  selectPlayerMasks();
  selectMissileMasks();

  myLastHMOVEClock = now;
  myM0StarfieldEnabled = false;
}

// ---------------------------------------------------------------------
// Read registers.

uInt8 TIA::peek(uInt16 address)
{
  renderUpTo(static_cast<Int32>(mySystem->cycleCount() * 3));
  const uInt8 noise = mySystem->lastBusValue() & 0x3F;
  return static_cast<uInt8>(readInput(address & 0x0F) | noise);
}

// D7 and D6 of a read register; the chip drives no other bits.
uInt8 TIA::readInput(uInt8 reg)
{
  // The latches shown in D7 and D6 of CXM0P to CXPPMM.
  static const uInt16 latches[8][2] = {
    { 0x0001, 0x0002 }, { 0x0004, 0x0008 }, { 0x0010, 0x0020 }, { 0x0040, 0x0080 },
    { 0x0100, 0x0200 }, { 0x0400, 0x0800 }, { 0x1000, 0x0000 }, { 0x2000, 0x4000 }
  };

  switch(reg)
  {
    case 0x0: case 0x1: case 0x2: case 0x3:
    case 0x4: case 0x5: case 0x6: case 0x7:
      return static_cast<uInt8>(((myCollision & latches[reg][0]) ? 0x80 : 0) |
                                ((myCollision & latches[reg][1]) ? 0x40 : 0));
    case 0x8: return paddleInput(Controller::Left, Controller::Pin9);
    case 0x9: return paddleInput(Controller::Left, Controller::Pin5);
    case 0xA: return paddleInput(Controller::Right, Controller::Pin9);
    case 0xB: return paddleInput(Controller::Right, Controller::Pin5);
    case 0xC: return myConsole.controller(Controller::Left).readDigital(Controller::Pin6) ? 0x80 : 0;
    case 0xD: return myConsole.controller(Controller::Right).readDigital(Controller::Pin6) ? 0x80 : 0;
    default: return 0;
  }
}

// A paddle's capacitor charges through its resistance once VBLANK bit 7
// releases it; D7 rises when it is charged.
uInt8 TIA::paddleInput(Controller::Port port, Controller::AnalogPin pin)
{
  const Int32 resistance = myConsole.controller(port).readAnalog(pin);
  if(resistance == Controller::minResistance)
    return 0x80;
  if(resistance == Controller::maxResistance || myDumpEnabled)
    return 0;

  const long long chargeCycles =
      static_cast<long long>(((1.6 * resistance) * 1e-8) * 1190000.0);
  const uInt32 elapsed = mySystem->cycleCount() - myDumpDisabledCycle;
  return static_cast<long long>(elapsed) > chargeCycles ? 0x80 : 0;
}

// ---------------------------------------------------------------------
// Rendering.

void TIA::renderUpTo(Int32 clock)
{
  if(clock < myClockStartDisplay || myClockAtLastUpdate >= myClockStopDisplay ||
     myClockAtLastUpdate >= clock)
    return;

  const Int32 target = std::min(clock, myClockStopDisplay);
  const Int32 windowStart = HorizontalBlankClocks + static_cast<Int32>(myXStart);
  do
  {
    Int32 h = ClocksPerScanline - myClocksToEndOfScanLine;
    const Int32 lineEnd = myClockAtLastUpdate + myClocksToEndOfScanLine;
    Int32 n;
    if(target > lineEnd)
    {
      n = myClocksToEndOfScanLine;
      myClocksToEndOfScanLine = ClocksPerScanline;
      myClockAtLastUpdate = lineEnd;
    }
    else
    {
      n = target - myClockAtLastUpdate;
      myClocksToEndOfScanLine -= n;
      myClockAtLastUpdate = target;
    }

    if(h < windowStart)
    {
      const Int32 skipped = std::min(windowStart - h, n);
      h += skipped;
      n -= skipped;
    }

    uInt8* pieceStart = myFramePointer;
    if(n > 0)
    {
      if(myVBLANK & 0x02)
        std::memset(myFramePointer, 0, static_cast<size_t>(n));
      else
      {
        const PieceDrawer draw = pieceDrawers[myEnabledObjects];
        (this->*draw)(static_cast<uInt32>(h - HorizontalBlankClocks), static_cast<uInt32>(n));
      }
      myFramePointer += n;
    }

    // The blank reaches column 7 even when the piece stops short of it;
    // the flag stays set until a piece passes clock 75.
    if(myHMOVEBlankEnabled && windowStart <= 75 && h <= 75)
    {
      std::memset(pieceStart, 0, static_cast<size_t>(76 - std::max(h, windowStart)));
      if(h + n > 75)
        myHMOVEBlankEnabled = false;
    }

    if(myClocksToEndOfScanLine == ClocksPerScanline)
      endScanline();
  }
  while(myClockAtLastUpdate < target);
}

void TIA::endScanline()
{
  // Back over the pixels drawn right of the window.
  myFramePointer -= 160 - myXStart - myWidth;

  myCurrentPFMask = playfieldMaskTable[myCTRLPF & 0x01];
  selectPlayerMasks();

  if(myM0StarfieldEnabled)
    stepStarfield();
}

// Missile 0 moved by HMM0 writes that keep its motion clocks running:
// it jumps left every line end and is hidden one line in four.
void TIA::stepStarfield()
{
  static const Int16 steps[4] = { 18, 33, 0, 17 };
  myM0StarfieldCounter = (myM0StarfieldCounter + 1) % 4;
  myPOSM0 = static_cast<Int16>(myPOSM0 - steps[myM0StarfieldCounter]);
  if(myPOSM0 < 0)
    myPOSM0 = static_cast<Int16>(myPOSM0 + 160);

  // The first line of each step draws the missile with size bit 0 set:
  // 1 and 2 pixels give 2, 4 and 8 pixels give 8.
  if(myM0StarfieldCounter == 1)
    myCurrentM0Mask = missileMask(myPOSM0, myNUSIZ0, ((myNUSIZ0 >> 4) & 3) | 1);
  else if(myM0StarfieldCounter == 2)
    myCurrentM0Mask = zeroMaskTable;
  else
    selectM0Mask();
}

// Draws count pixels from column x on at myFramePointer. Four columns
// starting at a multiple of 4 lie in one playfield bit and one half of the
// line, so where no other object shows there they are one colour and one
// 32-bit store; everything else goes pixel by pixel. The state is read
// into locals first: the pixel stores could alias any member.
template <uInt8 objects>
void TIA::drawPiece(uInt32 x, uInt32 count)
{
  const uInt32 pf = myPF;
  const uInt32* pfMask = myCurrentPFMask;
  const uInt8* blMask = myCurrentBLMask;
  const uInt8* p1Mask = myCurrentP1Mask;
  const uInt8* m1Mask = myCurrentM1Mask;
  const uInt8* p0Mask = myCurrentP0Mask;
  const uInt8* m0Mask = myCurrentM0Mask;
  const uInt8 grp0 = myCurrentGRP0;
  const uInt8 grp1 = myCurrentGRP1;
  const uInt8 mode = myPlayfieldPriorityAndScore;
  const uInt32 colors[4] = { myColor[0], myColor[1], myColor[2], myColor[3] };
  const uInt8* encoder[2] = { myPriorityEncoder[0], myPriorityEncoder[1] };

  // True when no object but the playfield can show in columns c to c + 3.
  auto othersClear = [&](uInt32 c) {
    uInt32 masks = 0;
    if(objects & BLBit)
      masks |= load32(blMask + c);
    if(objects & P1Bit)
      masks |= load32(p1Mask + c);
    if(objects & M1Bit)
      masks |= load32(m1Mask + c);
    if(objects & P0Bit)
      masks |= load32(p0Mask + c);
    if(objects & M0Bit)
      masks |= load32(m0Mask + c);
    return masks == 0;
  };
  // Missile and ball masks hold 0 or 1, so their bits need no test.
  auto objectsAt = [&](uInt32 c) {
    uInt32 o = 0;
    if(objects & PFBit)
      o |= static_cast<uInt32>((pf & pfMask[c]) != 0) << 5;
    if(objects & BLBit)
      o |= static_cast<uInt32>(blMask[c]) << 4;
    if(objects & P1Bit)
      o |= static_cast<uInt32>((grp1 & p1Mask[c]) != 0) << 2;
    if(objects & M1Bit)
      o |= static_cast<uInt32>(m1Mask[c]) << 3;
    if(objects & P0Bit)
      o |= static_cast<uInt32>((grp0 & p0Mask[c]) != 0);
    if(objects & M0Bit)
      o |= static_cast<uInt32>(m0Mask[c]) << 1;
    return o;
  };

  uInt8* pixel = myFramePointer;
  const uInt32 end = x + count;
  uInt16 collision = 0;
  while(x < end)
  {
    if((x & 3) == 0 && x + 4 <= end && othersClear(x))
    {
      const uInt8 o = ((objects & PFBit) && (pf & pfMask[x])) ? PFBit : 0;
      const uInt32 color = colors[encoder[x >= 80][o | mode]];
      std::memcpy(pixel, &color, 4);
      pixel += 4;
      x += 4;
    }
    else
    {
      const uInt32 o = objectsAt(x);
      collision |= collisionTable[o];
      *pixel++ = static_cast<uInt8>(colors[encoder[x >= 80][o | mode]]);
      ++x;
    }
  }
  myCollision |= collision;
}
