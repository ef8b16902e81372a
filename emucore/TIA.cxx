// The television interface adaptor; see TIA.hxx. Each access first draws
// the frame with the old state up to its colour clock (renderUpTo), or
// owes that drawing to a later access where its change cannot show.
#include "TIA.hxx"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Console.hxx"
#include "Control.hxx"
#include "M6502.hxx"
#include "Props.hxx"
#include "Sound.hxx"
#include "System.hxx"

namespace {

const Int32 ClocksPerScanline = 228;
const Int32 HorizontalBlankClocks = 68;
const uInt32 FrameBufferSize = 300 * 160;
const long MaximumHeight = 300;
// The largest "Display.YStart" whose window end still fits a colour clock.
const long MaximumYStart = 0x7FFFFFFF / ClocksPerScanline - MaximumHeight - 1;
const Int32 IdleVSYNCFinishClock = 0x7FFFFFFF;
// No drawing is owed (see owePicture).
const Int32 NothingDeferred = -0x7FFFFFFF - 1;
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

// Mask bytes of consecutive columns as one word of 4 or 8 bytes, the
// first column's in the low byte (the hosts we build for are
// little-endian).
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "column bytes need a little-endian host");
template<typename Word> Word loadColumns(const uInt8* bytes)
{
  Word word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The word with every byte 1.
template<typename Word> constexpr Word everyByte = static_cast<Word>(~static_cast<Word>(0)) / 0xFF;

// 0x80 in each byte of word that is not 0, 0 in the others.
template<typename Word> Word nonzeroBytes(Word word)
{
  return (((word & everyByte<Word> * 0x7F) + everyByte<Word> * 0x7F) | word) &
         everyByte<Word> * 0x80;
}

// The number of the one bit set in bit.
constexpr unsigned bitNumber(uInt32 bit)
{
  return bit > 1 ? 1 + bitNumber(bit >> 1) : 0;
}

}  // namespace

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
  myDeferredClock = NothingDeferred;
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
  myFirstCopySuppressed = false;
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
  const System::PageAccess access = {nullptr, nullptr, this};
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
  if(myDeferredClock != NothingDeferred)
    myDeferredClock = rebasedClock(myDeferredClock, cycles);
}

void TIA::runFrame()
{
  if(myPauseState)
    return;

  std::swap(myCurrentFrameBuffer, myPreviousFrameBuffer);

  // The line in progress carries on as line 0 of the new frame.
  const uInt32 phase =
    (mySystem->cycleCount() * 3 - static_cast<uInt32>(myClockWhenFrameStarted)) % ClocksPerScanline;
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
  // The frame is drawn as far as its last access asked.
  drawUpTo(myDeferredClock);
  myDeferredClock = NothingDeferred;

  myScanlineCountForLastFrame =
    (mySystem->cycleCount() * 3 - static_cast<uInt32>(myClockWhenFrameStarted)) / ClocksPerScanline;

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
// Mask selection and derived state.

const uInt8* TIA::playerMask(Int16 position, uInt8 nusiz, bool suppressFirstCopy)
{
  return &playerMaskTable[position & 3][suppressFirstCopy ? 1 : 0][nusiz & 7]
                         [160 - (position & 0xFC)];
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
  return static_cast<Int32>(
    (static_cast<uInt32>(clock) - static_cast<uInt32>(myClockWhenFrameStarted)) %
    ClocksPerScanline);
}

// The processor cycles since the frame's first line started. Modulo 4 it
// is the cycle in the line modulo 4, since a line has 76 cycles.
uInt32 TIA::cycleSinceFrameStart(Int32 clock) const
{
  return (static_cast<uInt32>(clock) - static_cast<uInt32>(myClockWhenFrameStarted)) / 3;
}

// ---------------------------------------------------------------------
// Write registers.

// A write of the value a register already holds changes no state at all.
bool TIA::keepsState(uInt8 reg, uInt8 value) const
{
  switch(reg)
  {
    case VBLANK: return value == myVBLANK;
    // The masks a NUSIZ write chooses are those in force, unless a RESP or
    // the starfield steps changed them since.
    case NUSIZ0: return value == myNUSIZ0 && !myFirstCopySuppressed && !myM0StarfieldEnabled;
    case NUSIZ1: return value == myNUSIZ1 && !myFirstCopySuppressed;
    case COLUP0: return colorOf(value) == myCOLUP0;
    case COLUP1: return colorOf(value) == myCOLUP1;
    case COLUPF: return colorOf(value) == myCOLUPF;
    case COLUBK: return colorOf(value) == myCOLUBK;
    case PF0: return (value >> 4) == (myPF & 0x0000F);
    case PF1: return (static_cast<uInt32>(value) << 4) == (myPF & 0x00FF0);
    case PF2: return (static_cast<uInt32>(value) << 12) == (myPF & 0xFF000);
    case GRP0: return value == myGRP0 && myDGRP1 == myGRP1;
    case GRP1: return value == myGRP1 && myDGRP0 == myGRP0 && myDENABL == myENABL;
    case ENAM0: return ((value & 0x02) != 0) == myENAM0;
    case ENAM1: return ((value & 0x02) != 0) == myENAM1;
    case ENABL: return ((value & 0x02) != 0) == myENABL;
    default: return reg > CXCLR;
  }
}

// A write may owe its drawing (owePicture) only when neither the drawing
// of a piece nor the line-end and starfield steps read or add to what the
// write changes: the owed pixels and line ends are drawn later, with the
// state the write left. A write that keeps every state (keepsState) may
// always; these registers may whatever the value, since they time the
// frame or the line, feed the sound, or set motion nibbles that only HMOVE
// reads, and HMOVE draws up to its own clock first. HMM0 is not among
// them: its write can start missile 0's starfield steps, and the line-end
// step reads that flag, so a line end owed from before the write would
// step missile 0 a line early. Nor is CXCLR: the drawing ORs collisions
// into the latches it clears, so owed pixels would set them again.
bool TIA::drawsNothing(uInt8 reg)
{
  // clang-format off
  switch(reg)
  {
    case VSYNC: case WSYNC: case RSYNC:
    case AUDC0: case AUDC1: case AUDF0: case AUDF1: case AUDV0: case AUDV1:
    case HMP0: case HMP1: case HMM1: case HMBL: case HMCLR:
      return true;
    default:
      return false;
  }
  // clang-format on
}

// The drawing a write that leaves the picture alone would do is owed
// until the next access that does change the picture or reads the chip,
// or the end of the frame: the state it uses is the same then, so the
// picture is the same, drawn in fewer and longer pieces.
void TIA::owePicture(Int32 clock)
{
  myDeferredClock = std::max(myDeferredClock, clock);
}

// The state change of a write; poke's only caller, inlined there.
inline PLARIX_ALWAYS_INLINE void TIA::writeRegister(uInt8 reg, uInt8 value, Int32 now)
{
  switch(reg)
  {
    case VSYNC: writeVSYNC(value, now); break;
    case VBLANK: writeVBLANK(value); break;
    case WSYNC: writeWSYNC(); break;
    case NUSIZ0:
      myNUSIZ0 = value;
      myCurrentP0Mask = playerMask(myPOSP0, myNUSIZ0, false);
      selectM0Mask();
      break;
    case NUSIZ1:
      myNUSIZ1 = value;
      myCurrentP1Mask = playerMask(myPOSP1, myNUSIZ1, false);
      selectM1Mask();
      break;
    case COLUP0: writeColor(myCOLUP0, value); break;
    case COLUP1: writeColor(myCOLUP1, value); break;
    case COLUPF: writeColor(myCOLUPF, value); break;
    case COLUBK: writeColor(myCOLUBK, value); break;
    case CTRLPF: writeCTRLPF(value, horizontalPosition(now)); break;
    case REFP0: writeREFP(myREFP0, myCurrentGRP0, value); break;
    case REFP1: writeREFP(myREFP1, myCurrentGRP1, value); break;
    case PF0: writePlayfield(0xFFFF0, static_cast<uInt32>(value) >> 4); break;
    case PF1: writePlayfield(0xFF00F, static_cast<uInt32>(value) << 4); break;
    case PF2: writePlayfield(0x00FFF, static_cast<uInt32>(value) << 12); break;
    case RESP0: writeRESP(myPOSP0, myCurrentP0Mask, myNUSIZ0, now, horizontalPosition(now)); break;
    case RESP1: writeRESP(myPOSP1, myCurrentP1Mask, myNUSIZ1, now, horizontalPosition(now)); break;
    case RESM0:
    case RESM1:
    case RESBL: writeRESMBL(reg, now, horizontalPosition(now)); break;
    case AUDC0: writeAudio(Sound::AUDC0, value); break;
    case AUDC1: writeAudio(Sound::AUDC1, value); break;
    case AUDF0: writeAudio(Sound::AUDF0, value); break;
    case AUDF1: writeAudio(Sound::AUDF1, value); break;
    case AUDV0: writeAudio(Sound::AUDV0, value); break;
    case AUDV1: writeAudio(Sound::AUDV1, value); break;
    case GRP0:
      myGRP0 = value;
      myDGRP1 = myGRP1;
      updatePlayerGraphics();
      break;
    case GRP1:
      myGRP1 = value;
      myDGRP0 = myGRP0;
      myDENABL = myENABL;
      updatePlayerGraphics();
      updateBallEnable();
      break;
    case ENAM0:
      myENAM0 = value & 0x02;
      setEnabled(M0Bit, myENAM0 && !myRESMP0);
      break;
    case ENAM1:
      myENAM1 = value & 0x02;
      setEnabled(M1Bit, myENAM1 && !myRESMP1);
      break;
    case ENABL:
      myENABL = value & 0x02;
      updateBallEnable();
      break;
    case HMP0: myHMP0 = value >> 4; break;
    case HMP1: myHMP1 = value >> 4; break;
    case HMM0: writeHMM0(value, now); break;
    case HMM1: myHMM1 = value >> 4; break;
    case HMBL: myHMBL = value >> 4; break;
    case VDELP0:
      myVDELP0 = value & 0x01;
      updatePlayerGraphics();
      break;
    case VDELP1:
      myVDELP1 = value & 0x01;
      updatePlayerGraphics();
      break;
    case VDELBL:
      myVDELBL = value & 0x01;
      updateBallEnable();
      break;
    case RESMP0:
      if(myRESMP0 && !(value & 0x02))
      {
        myPOSM0 = lockedMissilePosition(myPOSP0, myNUSIZ0);
        selectM0Mask();
      }
      myRESMP0 = value & 0x02;
      setEnabled(M0Bit, myENAM0 && !myRESMP0);
      break;
    case RESMP1:
      if(myRESMP1 && !(value & 0x02))
      {
        myPOSM1 = lockedMissilePosition(myPOSP1, myNUSIZ1);
        selectM1Mask();
      }
      myRESMP1 = value & 0x02;
      setEnabled(M1Bit, myENAM1 && !myRESMP1);
      break;
    case HMOVE: writeHMOVE(now, horizontalPosition(now)); break;
    case HMCLR: myHMP0 = myHMP1 = myHMM0 = myHMM1 = myHMBL = 0; break;
    case CXCLR: myCollision = 0; break;
    default: break;
  }
}

void TIA::poke(uInt16 address, uInt8 value)
{
  const uInt8 reg = address & 0x3F;
  const Int32 now = static_cast<Int32>(mySystem->cycleCount() * 3);
  Int32 delay = pokeDelayTable[reg];
  if(delay == DelayByCycle)
    delay = playfieldDelayTable[cycleSinceFrameStart(now) & 3];
  // The pixels up to the write show the state before it: drawn now, or
  // owed when the write changes nothing they read or add to (the rule at
  // drawsNothing).
  if(keepsState(reg, value))
  {
    owePicture(now + delay);
    return;
  }
  if(drawsNothing(reg))
    owePicture(now + delay);
  else
    renderUpTo(now + delay);
  writeRegister(reg, value, now);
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
  color = colorOf(value);
}

// A colour register's value: the index in all four bytes.
uInt32 TIA::colorOf(uInt8 value) const
{
  uInt32 index = value & 0xFE;
  if(myColorLossEnabled && (myScanlineCountForLastFrame & 1))
    index |= 0x01;
  return index * 0x01010101;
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
  if(when != 0xFF)
    myFirstCopySuppressed = true;
}

void TIA::writeRESMBL(uInt8 reg, Int32 now, Int32 hpos)
{
  Int16 position = static_cast<Int16>(hpos <= 67 ? 2 : (hpos - 64) % 160);
  const Int32 sinceHMOVE = now - myLastHMOVEClock;

  // Resets shortly after an HMOVE land where the motion clocks leave them.
  if(reg == RESM0)
  {
    if(sinceHMOVE == 60 && hpos == 69)
      position = 8;
    myPOSM0 = position;
    selectM0Mask();
  }
  else if(reg == RESM1)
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

  // Most HMOVEs leave most objects where they are (a kernel strobes it on
  // every line). The ball's and missile 1's masks follow from their state
  // alone, so those stay when the object does; missile 0's does too
  // unless the starfield steps, which end here, gave it another. The
  // players' masks are chosen anew, which shows the first copy again
  // after a RESP.
  const Int32* motion = hmoveMotionTable[cycle];
  myPOSP0 = wrapPosition(myPOSP0 + motion[myHMP0]);
  myPOSP1 = wrapPosition(myPOSP1 + motion[myHMP1]);
  selectPlayerMasks();
  if(motion[myHMM0] != 0 || myM0StarfieldEnabled)
  {
    myPOSM0 = wrapPosition(myPOSM0 + motion[myHMM0]);
    selectM0Mask();
  }
  if(motion[myHMM1] != 0)
  {
    myPOSM1 = wrapPosition(myPOSM1 + motion[myHMM1]);
    selectM1Mask();
  }
  if(motion[myHMBL] != 0)
  {
    myPOSBL = wrapPosition(myPOSBL + motion[myHMBL]);
    selectBallMask();
  }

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
  // clang-format off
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
  // clang-format on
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

  const long long chargeCycles = static_cast<long long>(((1.6 * resistance) * 1e-8) * 1190000.0);
  const uInt32 elapsed = mySystem->cycleCount() - myDumpDisabledCycle;
  return static_cast<long long>(elapsed) > chargeCycles ? 0x80 : 0;
}

// ---------------------------------------------------------------------
// Rendering.

// A catch-up of ahead clocks past the drawn position stays within its
// line: it runs no line-end step.
inline bool TIA::passesNoLineEnd(Int32 ahead) const
{
  return ahead < myClocksToEndOfScanLine;
}

// A catch-up of ahead clocks within the line stops at or left of the
// window's left edge: it draws no pixel.
inline bool TIA::endsLeftOfTheWindow(Int32 ahead) const
{
  return ClocksPerScanline - myClocksToEndOfScanLine + ahead <=
         HorizontalBlankClocks + static_cast<Int32>(myXStart);
}

void TIA::renderUpTo(Int32 clock)
{
  // Drawing owed to earlier writes goes at least as far as they asked.
  clock = std::max(clock, myDeferredClock);
  // A catch-up that passes no line end and draws no pixel shows nothing of
  // the state changing now, so it is owed like that of a write that
  // changes nothing.
  const Int32 ahead = clock - myClockAtLastUpdate;
  if(passesNoLineEnd(ahead) && endsLeftOfTheWindow(ahead))
  {
    myDeferredClock = clock;
    return;
  }
  myDeferredClock = NothingDeferred;
  drawUpTo(clock);
}

void TIA::drawUpTo(Int32 clock)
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

    // The blank reaches column 7 even when the piece stops short of it.
    // The bytes past the piece's end are this line's columns not drawn yet,
    // within its row: the piece that draws them stores over them and, the
    // flag staying set until a piece passes clock 75, blanks them again.
    if(myHMOVEBlankEnabled && windowStart <= 75 && h <= 75)
    {
      // Mostly the whole 8 columns: a length known here is one store, not a call.
      const size_t blanked = static_cast<size_t>(76 - std::max(h, windowStart));
      if(blanked == 8)
        std::memset(pieceStart, 0, 8);
      else
        std::memset(pieceStart, 0, blanked);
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
  if(myFirstCopySuppressed)
  {
    selectPlayerMasks();
    myFirstCopySuppressed = false;
  }

  if(myM0StarfieldEnabled)
    stepStarfield();
}

// Missile 0 moved by HMM0 writes that keep its motion clocks running:
// it jumps left every line end and is hidden one line in four.
void TIA::stepStarfield()
{
  static const Int16 steps[4] = {18, 33, 0, 17};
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

// Draws count pixels from column x on at myFramePointer, in groups of the
// four columns c to c + 3 with c a multiple of 4. Such a group lies in one
// playfield bit and one half of the line, and its mask bytes are one
// aligned word per object, so the object tests are made for four columns
// at once: each byte of the word set is the object set of its column.
// Where no object but the playfield shows, the group is one colour and one
// 32-bit store; elsewhere each column takes its latches and its colour
// from the tables. Only the first and the last group can be partly outside
// the piece; the whole groups between them test eight columns at a time,
// since most of a line shows no object but the playfield. The state is
// read into locals first: the pixel stores could alias any member.
template<uInt8 objects> void TIA::drawPiece(uInt32 x, uInt32 count)
{
  uInt8* const out = myFramePointer;
  const uInt8 colors[4] = {static_cast<uInt8>(myColor[0]), static_cast<uInt8>(myColor[1]),
                           static_cast<uInt8>(myColor[2]), static_cast<uInt8>(myColor[3])};
  // Nothing to draw: every column takes the background.
  if(objects == 0)
  {
    std::memset(out, colors[0], count);
    return;
  }

  const uInt32 pf = myPF;
  const uInt32* const pfMask = myCurrentPFMask;
  const uInt8* const blMask = myCurrentBLMask;
  const uInt8* const p1Mask = myCurrentP1Mask;
  const uInt8* const m1Mask = myCurrentM1Mask;
  const uInt8* const p0Mask = myCurrentP0Mask;
  const uInt8* const m0Mask = myCurrentM0Mask;
  const uInt8 grp0 = myCurrentGRP0;
  const uInt8 grp1 = myCurrentGRP1;
  const uInt8* const encoder[2] = {myPriorityEncoder[0] + myPlayfieldPriorityAndScore,
                                   myPriorityEncoder[1] + myPlayfieldPriorityAndScore};
  // The halves of the line differ only where score mode colours the
  // playfield, so loops without it use the left half's entries throughout.
  auto halfOf = [](uInt32 c) { return (objects & PFBit) && c >= 80 ? 1 : 0; };
  // The four pixels of a group that shows no object but the playfield, by
  // half and by whether the playfield covers the group.
  uInt32 plain[2][2];
  for(uInt32 half = 0; half < ((objects & PFBit) ? 2u : 1u); ++half)
  {
    plain[half][0] = colors[encoder[half][0]] * 0x01010101u;
    plain[half][1] = colors[encoder[half][PFBit]] * 0x01010101u;
  }
  // A single object collides with nothing.
  const bool collides = (objects & (objects - 1)) != 0;

  // clang-format off
  // The object bits of the objects other than the playfield, a byte per
  // column. Player bytes keep the graphics bit they show, made 0x80 and
  // moved down to the player's bit; missile and ball bytes are 0 or 1,
  // moved up to theirs. Inlined: the group loop would keep its state in
  // memory around a call.
  auto sprites = [=](uInt32 c, auto columns) PLARIX_ALWAYS_INLINE {
    typedef decltype(columns) Word;
    constexpr unsigned shown = bitNumber(0x80);
    const Word p0 = (objects & P0Bit) ? loadColumns<Word>(p0Mask + c) & (grp0 * everyByte<Word>) : 0;
    const Word p1 = (objects & P1Bit) ? loadColumns<Word>(p1Mask + c) & (grp1 * everyByte<Word>) : 0;
    const Word m0 = (objects & M0Bit) ? loadColumns<Word>(m0Mask + c) : 0;
    const Word m1 = (objects & M1Bit) ? loadColumns<Word>(m1Mask + c) : 0;
    const Word bl = (objects & BLBit) ? loadColumns<Word>(blMask + c) : 0;
    return nonzeroBytes(p0) >> (shown - bitNumber(P0Bit)) | m0 << bitNumber(M0Bit) |
           nonzeroBytes(p1) >> (shown - bitNumber(P1Bit)) | m1 << bitNumber(M1Bit) |
           bl << bitNumber(BLBit);
  };
  auto playfieldAt = [=](uInt32 c) PLARIX_ALWAYS_INLINE -> uInt32 {
    return ((objects & PFBit) && (pf & pfMask[c])) ? 1 : 0;
  };
  const uInt32 end = x + count;
  uInt16 collision = 0;
  // Columns c + first to c + last - 1 of the group at c, one by one: the
  // column's object set, its latches, the colour that wins there.
  auto drawColumns = [&](uInt32 c, uInt32 set, uInt32 first, uInt32 last, uInt32 half) PLARIX_ALWAYS_INLINE {
    set |= playfieldAt(c) * (PFBit * 0x01010101u);
    const uInt8* const encode = encoder[half];
    for(uInt32 k = first; k < last; ++k)
    {
      const uInt8 o = static_cast<uInt8>(set >> (8 * k));
      if(collides)
        collision |= collisionTable[o];
      out[c + k - x] = colors[encode[o]];
    }
  };

  uInt32 c = x & ~3u;
  if(c < x)
  {
    drawColumns(c, sprites(c, uInt32()), x - c, std::min(end - c, 4u), halfOf(c));
    c += 4;
  }
  // The whole groups, the line's halves in loops of their own, so that
  // each loop knows its colours.
  auto drawGroups = [&](uInt32 to, uInt32 half) PLARIX_ALWAYS_INLINE {
    const uInt32* const plainColor = plain[half];
    for(; c + 8 <= to; c += 8)
    {
      const std::uint64_t set = sprites(c, std::uint64_t());
      if(set == 0)
      {
        std::memcpy(out + (c - x), &plainColor[playfieldAt(c)], 4);
        std::memcpy(out + (c + 4 - x), &plainColor[playfieldAt(c + 4)], 4);
        continue;
      }
      for(uInt32 group = c; group < c + 8; group += 4)
      {
        const uInt32 groupSet = static_cast<uInt32>(set >> (8 * (group - c)));
        if(groupSet == 0)
          std::memcpy(out + (group - x), &plainColor[playfieldAt(group)], 4);
        else
          drawColumns(group, groupSet, 0, 4, half);
      }
    }
    // c and to are multiples of 4, so the eight-column steps leave one
    // whole group or nothing.
    if(c < to)
    {
      const uInt32 set = sprites(c, uInt32());
      if(set == 0)
        std::memcpy(out + (c - x), &plainColor[playfieldAt(c)], 4);
      else
        drawColumns(c, set, 0, 4, half);
      c += 4;
    }
  };
  // clang-format on
  const uInt32 wholeEnd = std::max(c, end & ~3u);
  if(objects & PFBit)
  {
    drawGroups(std::min(wholeEnd, std::max(c, 80u)), 0);
    drawGroups(wholeEnd, 1);
  }
  else
    drawGroups(wholeEnd, 0);
  if(c < end)
    drawColumns(c, sprites(c, uInt32()), 0, end - c, halfOf(c));
  myCollision |= collision;
}
